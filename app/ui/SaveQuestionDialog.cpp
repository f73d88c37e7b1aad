/*
 * Asks whether to save, in a modal dialog sized in dialog units, and hands the answer back as a
 * number. Each button's handler sets choice before it closes the dialog, and Ask returns that
 * field once exec() ends. The result of exec() would not do, since Yes and No both accept.
 */
#include "app/ui/SaveQuestionDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Document.h"
#include "platform/ui/AppMessage.h"
#include "platform/ui/DialogSupport.h"
#include "platform/ui/QtText.h"
#include "resources/Resources.h"

// A window of its own that every window manager frames, with the program's
// name as caption, like the message boxes.
SaveQuestionDialog::SaveQuestionDialog(QWidget* parent) : QDialog(parent) {
    using namespace cw;
    setWindowTitle(ToQString(res::kAppTitle));
    // The question 15 units in, the buttons 7 units from the edges and 13
    // under the question, 10 apart.
    const DialogUnits du(this);
    auto* layout = new QVBoxLayout(this);
    // The left margin of 7 units and the question's own 8 add up to its indent of 15, while the
    // buttons keep the plain 7.
    layout->setContentsMargins(du.Margins(7, 11, 7, 7));
    layout->setSpacing(du.Y(13));
    auto* question = new QLabel(cw::TrText("Resources", res::kModifiedQuestion), this);
    question->setContentsMargins(du.X(8), 0, 0, 0);
    layout->addWidget(question);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(du.X(10));
    yes_ = new QPushButton(cw::TrText("Resources", res::kModifiedYes), this);
    no_ = new QPushButton(cw::TrText("Resources", res::kModifiedNo), this);
    cancel_ = new QPushButton(cw::TrText("Resources", res::kModifiedCancel), this);
    for (QPushButton* button : {yes_, no_, cancel_}) {
        // A minimum only: a longer translated text can widen its button.
        button->setMinimumSize(du.X(50), du.Y(14));
        buttons->addWidget(button);
    }
    yes_->setDefault(true);
    yes_->setAutoDefault(true);
    layout->addLayout(buttons);

    connect(yes_, &QPushButton::clicked, this, [this] {
        choice = kChoiceYes;
        accept();
    });
    connect(no_, &QPushButton::clicked, this, [this] {
        choice = kChoiceNo;
        accept();
    });
    connect(cancel_, &QPushButton::clicked, this, &SaveQuestionDialog::reject);
    // The layout keeps the dialog at its size hint, so the user cannot resize it and it follows
    // changes in its contents.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Overridden because QDialog sends Esc and the close box here without any button being clicked.
void SaveQuestionDialog::reject() {
    choice = cw::kChoiceCancel;
    QDialog::reject();
}

int SaveQuestionDialog::Ask(QWidget* parent) {
    SaveQuestionDialog dialog(parent);
    dialog.exec();
    return dialog.choice;
}
