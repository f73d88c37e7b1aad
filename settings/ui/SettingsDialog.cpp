#include "settings/ui/SettingsDialog.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/ui/DialogSupport.h"
#include "settings/GeneralPage.h"
#include "settings/ui/GeneralSettingsPage.h"
#include "settings/ui/ReservedSentencesPage.h"
#include "settings/ui/ShortcutKeysPage.h"

namespace cw {

SettingsDialog::SettingsDialog(const EditorSettings& settings, const ShortcutLabels& labels, QWidget* parent)
    : QDialog(parent), edited_(settings) {
    setWindowTitle(tr("환경설정"));
    const DialogUnits du(this);

    tabWidget_ = new QTabWidget(this);
    tabWidget_->setObjectName(QStringLiteral("tabs"));
    generalPage_ = new GeneralSettingsPage;
    sentencesPage_ = new ReservedSentencesPage;
    keysPage_ = new ShortcutKeysPage(labels);
    keysPage_->LoadFrom(settings);
    tabWidget_->addTab(generalPage_, tr("기본 설정"));
    tabWidget_->addTab(sentencesPage_, tr("예약 문장"));
    tabWidget_->addTab(keysPage_, tr("사용자 키"));
    tabWidget_->setCurrentIndex(0);

    LoadGeneralPage(settings, generalPage_->fields);
    sentencesPage_->sentences = settings.reservedSentences;
    generalPage_->ShowFields();
    sentencesPage_->ShowSentences();
    keysPage_->ShowKeyNames();

    // The tab 7 units in from every side, the buttons 3 units under it.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(du.Margins(7, 7, 7, 7));
    layout->setSpacing(du.Y(3));
    layout->addWidget(tabWidget_);
    layout->addLayout(MakeButtonRow(this, tr("확인"), tr("취소")));
    resize(sizeHint().expandedTo(QSize(du.X(252), du.Y(230))));

    connect(tabWidget_, &QTabWidget::currentChanged, this, &SettingsDialog::OnTabChanged);
}

bool SettingsDialog::Run(QWidget* parent, EditorSettings& settings, const ShortcutLabels& labels) {
    SettingsDialog dialog(settings, labels, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    dialog.StoreInto(settings);
    return true;
}

void SettingsDialog::StoreInto(EditorSettings& settings) const {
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

void SettingsDialog::OnTabChanged(int index) {
    // The tab widget has already shown the new page; leaving the key page
    // runs its check, which warns but lets the change go ahead.
    const int left = shownTab_;
    shownTab_ = index;
    if (left == 2 && index != 2) {
        keysPage_->OnPageLeft();
    }
}

void SettingsDialog::accept() {
    if (!keysPage_->ValidateKeys()) {
        return;
    }
    // A refused read (only the sync correction can be refused here) has shown
    // its message; the value it could not read keeps its previous one.
    generalPage_->ReadFields();
    sentencesPage_->ReadSentences();
    StoreGeneralPage(generalPage_->fields, edited_);
    edited_.reservedSentences = sentencesPage_->sentences;
    edited_.shortcutKeys = keysPage_->keyCodes;
    edited_.shortcutCtrl = keysPage_->ctrlFlags;
    QDialog::accept();
}

}  // namespace cw
