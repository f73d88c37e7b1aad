#include "settings/ui/CGeneralSetup.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/ui/DialogSupport.h"
#include "settings/GeneralPage.h"
#include "settings/ui/CSetup1.h"
#include "settings/ui/CSetup2.h"
#include "settings/ui/CSetup3.h"

namespace cw {

CGeneralSetup::CGeneralSetup(const EditorSettings& settings, const ShortcutLabels& labels, QWidget* parent)
    : QDialog(parent), edited_(settings) {
    setWindowTitle(QStringLiteral("Dialog"));
    const DialogUnits du(this);

    tabWidget_ = new QTabWidget(this);
    tabWidget_->setObjectName(QStringLiteral("tabs"));
    setup1_ = new CSetup1;
    setup2_ = new CSetup2;
    setup3_ = new CSetup3(labels);
    setup3_->LoadFrom(settings);
    tabWidget_->addTab(setup1_, ToQString("기본 설정"));
    tabWidget_->addTab(setup2_, ToQString("예약 문장"));
    tabWidget_->addTab(setup3_, ToQString("사용자 키"));
    tabWidget_->setCurrentIndex(0);

    LoadSetup1(settings, setup1_->fields);
    setup2_->sentences = settings.reservedSentences;
    setup1_->UpdateData(false);
    setup2_->UpdateData(false);
    setup3_->UpdateData(false);

    // The tab 7 units in from every side, the buttons 3 units under it.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(du.Margins(7, 7, 7, 7));
    layout->setSpacing(du.Y(3));
    layout->addWidget(tabWidget_);
    layout->addLayout(MakeButtonRow(this, "확인", "취소"));
    resize(sizeHint().expandedTo(QSize(du.X(252), du.Y(230))));

    connect(tabWidget_, &QTabWidget::currentChanged, this, &CGeneralSetup::OnSelchangeTab);
}

bool CGeneralSetup::Run(QWidget* parent, EditorSettings& settings, const ShortcutLabels& labels) {
    CGeneralSetup dialog(settings, labels, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    dialog.StoreInto(settings);
    return true;
}

void CGeneralSetup::StoreInto(EditorSettings& settings) const {
    settings.syncGap = edited_.syncGap;
    settings.editFontFace = edited_.editFontFace;
    settings.editFontSize = edited_.editFontSize;
    settings.backColor = edited_.backColor;
    settings.textColor = edited_.textColor;
    settings.holdToTime = edited_.holdToTime;
    settings.snapToKeyframes = edited_.snapToKeyframes;
    settings.reservedSentences = edited_.reservedSentences;
    settings.shortcutKeys = edited_.shortcutKeys;
    settings.shortcutCtrl = edited_.shortcutCtrl;
}

void CGeneralSetup::OnSelchangeTab(int index) {
    // The tab widget has already shown the new page; leaving the key page
    // runs its check, which warns but lets the change go ahead.
    const int left = shownTab_;
    shownTab_ = index;
    if (left == 2 && index != 2) {
        setup3_->OnShowWindow(false);
    }
}

void CGeneralSetup::accept() {
    if (!setup3_->ValidateKeys()) {
        return;
    }
    // A refused read (only the sync correction can be refused here) has shown
    // its message; the value it could not read keeps its previous one.
    setup1_->UpdateData(true);
    setup2_->UpdateData(true);
    StoreSetup1(setup1_->fields, edited_);
    edited_.reservedSentences = setup2_->sentences;
    edited_.shortcutKeys = setup3_->keyCodes;
    edited_.shortcutCtrl = setup3_->ctrlFlags;
    QDialog::accept();
}

}  // namespace cw
