#include "app/ui/SaveQuestionDialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Document.h"
#include "platform/ui/AppMessage.h"
#include "platform/ui/DialogSupport.h"
#include "platform/ui/QtText.h"
#include "resources/Resources.h"

// The question has no caption: a raised panel without a title bar.
SaveQuestionDialog::SaveQuestionDialog(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    using namespace cw;
    setWindowTitle(QString());
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setLineWidth(2);
    outer->addWidget(frame);
    // The question 15 units in, the buttons 7 units from the edges and 13
    // under the question, 10 apart.
    const DialogUnits du(this);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(du.Margins(7, 11, 7, 7));
    layout->setSpacing(du.Y(13));
    auto* question = new QLabel(cw::TrText("Resources", res::kModifiedQuestion), frame);
    question->setContentsMargins(du.X(8), 0, 0, 0);
    layout->addWidget(question);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(du.X(10));
    yes_ = new QPushButton(cw::TrText("Resources", res::kModifiedYes), frame);
    no_ = new QPushButton(cw::TrText("Resources", res::kModifiedNo), frame);
    cancel_ = new QPushButton(cw::TrText("Resources", res::kModifiedCancel), frame);
    for (QPushButton* button : {yes_, no_, cancel_}) {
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
    outer->setSizeConstraint(QLayout::SetFixedSize);
}

void SaveQuestionDialog::reject() {
    choice = cw::kChoiceCancel;
    QDialog::reject();
}

int SaveQuestionDialog::Ask(QWidget* parent) {
    SaveQuestionDialog dialog(parent);
    dialog.exec();
    return dialog.choice;
}
