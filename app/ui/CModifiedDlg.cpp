/*
 * Asks the save question in a modal dialog with three buttons and reports the answer through
 * choice. Ask runs the dialog and returns choice, not the result of exec(), because Yes and No
 * both end in accept().
 */
#include "app/ui/CModifiedDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Document.h"
#include "app/ui/AppMessage.h"
#include "resources/Resources.h"

CModifiedDlg::CModifiedDlg(QWidget* parent) : QDialog(parent) {
    using namespace cw;
    setWindowTitle(QString());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(22, 18, 12, 12);
    layout->setSpacing(16);
    layout->addWidget(new QLabel(ToQt(res::kModifiedQuestion), this));
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    yes = new QPushButton(ToQt(res::kModifiedYes), this);
    no = new QPushButton(ToQt(res::kModifiedNo), this);
    cancel = new QPushButton(ToQt(res::kModifiedCancel), this);
    for (QPushButton* button : {yes, no, cancel}) {
        button->setMinimumWidth(75);
        buttons->addWidget(button);
    }
    // Enter answers Yes unless another button has the focus.
    yes->setDefault(true);
    yes->setAutoDefault(true);
    layout->addLayout(buttons);

    connect(yes, &QPushButton::clicked, this, [this] {
        choice = kChoiceYes;
        accept();
    });
    connect(no, &QPushButton::clicked, this, [this] {
        choice = kChoiceNo;
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &CModifiedDlg::reject);
    // Measured after all widgets are in the layout; earlier, the hint would be too small.
    setFixedSize(sizeHint());
}

// The Cancel button, Esc and the close box all arrive here, so each of them counts as Cancel.
void CModifiedDlg::reject() {
    choice = cw::kChoiceCancel;
    QDialog::reject();
}

int CModifiedDlg::Ask(QWidget* parent) {
    CModifiedDlg dialog(parent);
    dialog.exec();
    return dialog.choice;
}
