/*
 * Asks for the SAMI class name and language of a subtitle, and when merging also for the tolerance
 * within which its cues join existing syncs. The controls themselves hold the state: the
 * constructor fills them from the proposal and Choice reads them out. accept lets the dialog close
 * only with a usable class name, so what Run returns after OK has passed that check. The language
 * is not checked and may be empty.
 */
#include "sami/ui/CaptionLanguageDialog.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/ui/AppMessage.h"
#include "platform/ui/DialogSupport.h"
#include "sami/import/SubtitleReader.h"

namespace cw {

namespace {

// Accepts an ASCII letter followed by ASCII letters, digits, '_' or '-'. "EN-2" passes; "2EN"
// fails on its first character and "EN CC" on the space. The 0x7F limit is needed because isLetter
// is also true for Hangul and other scripts.
bool IsClassName(const QString& name) {
    if (name.isEmpty() || !name.front().isLetter() || name.front().unicode() > 0x7F) return false;
    for (const QChar c : name)
        if (c.unicode() > 0x7F || !(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-')))
            return false;
    return true;
}

}  // namespace

CaptionLanguageDialog::CaptionLanguageDialog(Purpose purpose, const QString& fileName, const LanguageChoice& proposed,
                                             QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(purpose == Purpose::Merge ? tr("다른 언어 자막 합치기") : tr("자막 언어"));
    const DialogUnits du(this);

    auto* file = new QLabel(fileName, this);
    file->setObjectName(QStringLiteral("file"));
    classBox_ = new QLineEdit(ToQString(proposed.className), this);
    classBox_->setObjectName(QStringLiteral("className"));
    classBox_->setMinimumWidth(du.X(80));
    langBox_ = new QLineEdit(ToQString(proposed.lang), this);
    langBox_->setObjectName(QStringLiteral("lang"));
    // A language typed into an empty class field names the class too.
    connect(langBox_, &QLineEdit::editingFinished, this, [this] {
        // editingFinished comes on Return or loss of focus, not on each key, so the class is not
        // derived from a half-typed language. A class already present is left alone.
        if (classBox_->text().isEmpty()) classBox_->setText(ToQString(ClassForLanguage(FromQString(langBox_->text()))));
    });

    auto* form = new QFormLayout;
    form->setSpacing(du.Y(4));
    form->addRow(tr("파일"), file);
    form->addRow(tr("클래스 이름"), classBox_);
    form->addRow(tr("언어"), langBox_);
    if (purpose == Purpose::Merge) {
        toleranceBox_ = new QSpinBox(this);
        toleranceBox_->setObjectName(QStringLiteral("tolerance"));
        // The range must be set before the value: a QSpinBox starts with 0 to 99 and would cut a
        // proposed 300 down to 99. With this range, a proposal of 6000 shows as 5000.
        toleranceBox_->setRange(0, 5000);
        toleranceBox_->setSingleStep(50);
        toleranceBox_->setSuffix(QStringLiteral(" ms"));
        toleranceBox_->setValue(proposed.toleranceMs);
        toleranceBox_->setToolTip(tr("이만큼 가까운 싱크에서 시작하는 자막은 그 싱크에 함께 씁니다."));
        form->addRow(tr("같은 싱크로 볼 차이"), toleranceBox_);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(du.Margins(7, 7, 7, 7));
    layout->setSpacing(du.Y(7));
    layout->addLayout(form);
    layout->addLayout(MakeButtonRow(this, "확인", "취소"));
    (proposed.className.empty() ? classBox_ : langBox_)->setFocus();
}

LanguageChoice CaptionLanguageDialog::Choice() const {
    LanguageChoice choice;
    choice.className = FromQString(classBox_->text().trimmed());
    choice.lang = FromQString(langBox_->text().trimmed());
    // The box exists only for Purpose::Merge; when opening a file the tolerance is given as 0, not
    // as the struct's default of 300.
    choice.toleranceMs = toleranceBox_ ? toleranceBox_->value() : 0;
    return choice;
}

void CaptionLanguageDialog::accept() {
    // Trimmed just as in Choice, so the name checked is the name returned. A field of blanks
    // counts as empty and is refused.
    if (!IsClassName(classBox_->text().trimmed())) {
        ShowWarning(this, tr("클래스 이름은 ENCC처럼 영문자로 시작하고 영문자, 숫자, '_', '-'만 씁니다."));
        classBox_->setFocus();
        return;
    }
    QDialog::accept();
}

std::optional<LanguageChoice> CaptionLanguageDialog::Run(QWidget* parent, Purpose purpose, const QString& fileName,
                                                         const LanguageChoice& proposed) {
    CaptionLanguageDialog dialog(purpose, fileName, proposed, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Choice();
}

}  // namespace cw
