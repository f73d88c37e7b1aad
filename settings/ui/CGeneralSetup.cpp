#include "settings/ui/CGeneralSetup.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/ui/DialogSupport.h"
#include "settings/GeneralPage.h"
#include "settings/ui/CSetup1.h"
#include "settings/ui/CSetup2.h"
#include "settings/ui/CSetup3.h"

namespace cw {

CGeneralSetup::CGeneralSetup(const EditorSettings& settings, QWidget* parent) : QDialog(parent), edited(settings) {
    setWindowTitle(QStringLiteral("Dialog"));
    const DialogUnits du(this);

    tabWidget = new QTabWidget(this);
    tabWidget->setObjectName(QStringLiteral("tabs"));
    setup1 = new CSetup1;
    setup2 = new CSetup2;
    setup3 = new CSetup3;
    setup3->LoadFrom(settings);
    tabWidget->addTab(setup1, ToQString("기본 설정"));
    tabWidget->addTab(setup2, ToQString("예약 문장"));
    tabWidget->addTab(setup3, ToQString("사용자 키"));
    tabWidget->setCurrentIndex(0);

    LoadSetup1(settings, setup1->fields);
    setup2->sentences = settings.reservedSentences;
    setup1->UpdateData(false);
    setup2->UpdateData(false);
    setup3->UpdateData(false);

    // The tab 7 units in from every side, the buttons 3 units under it.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(du.Margins(7, 7, 7, 7));
    layout->setSpacing(du.Y(3));
    layout->addWidget(tabWidget);
    layout->addLayout(MakeButtonRow(this, "확인", "취소"));
    resize(sizeHint().expandedTo(QSize(du.X(252), du.Y(230))));

    connect(tabWidget, &QTabWidget::currentChanged, this, &CGeneralSetup::OnSelchangeTab);
}

bool CGeneralSetup::Run(QWidget* parent, EditorSettings& settings) {
    CGeneralSetup dialog(settings, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    dialog.StoreInto(settings);
    return true;
}

void CGeneralSetup::StoreInto(EditorSettings& settings) const {
    settings.syncGap = edited.syncGap;
    settings.editFontFace = edited.editFontFace;
    settings.editFontSize = edited.editFontSize;
    settings.backColor = edited.backColor;
    settings.textColor = edited.textColor;
    settings.holdToTime = edited.holdToTime;
    settings.snapToKeyframes = edited.snapToKeyframes;
    settings.reservedSentences = edited.reservedSentences;
    settings.shortcutKeys = edited.shortcutKeys;
    settings.shortcutCtrl = edited.shortcutCtrl;
}

void CGeneralSetup::OnSelchangeTab(int index) {
    // The tab widget has already shown the new page; leaving the key page
    // runs its check, which warns but lets the change go ahead.
    const int left = shownTab;
    shownTab = index;
    if (left == 2 && index != 2) {
        setup3->OnShowWindow(false);
    }
}

void CGeneralSetup::accept() {
    if (!setup3->ValidateKeys()) {
        return;
    }
    // A refused read (only the sync correction can be refused here) has shown
    // its message; the value it could not read keeps its previous one.
    setup1->UpdateData(true);
    setup2->UpdateData(true);
    StoreSetup1(setup1->fields, edited);
    edited.reservedSentences = setup2->sentences;
    edited.shortcutKeys = setup3->keyCodes;
    edited.shortcutCtrl = setup3->ctrlFlags;
    QDialog::accept();
}

}  // namespace cw
