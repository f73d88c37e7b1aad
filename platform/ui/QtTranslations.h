#pragma once
// The program speaks the user's language: its own texts are Korean, shown as
// written under a Korean UI locale (with Qt's Korean for the file dialogs,
// message-box buttons and the edit control's menu), and in English under any
// other, from cuewright_en.qm. The portable libraries' Translate goes through
// the same translators.
#include <QStringList>

class QCoreApplication;
class QTranslator;

namespace cw {

// Whether the first of the UI languages (QLocale::system().uiLanguages():
// LANGUAGE, LC_ALL, LC_MESSAGES, LANG) is Korean: "ko", "ko-KR", "ko_KR.UTF-8".
bool IsKoreanUiLanguage(const QStringList& uiLanguages);

// Where cuewright_en.qm is looked for: beside the program (the build tree)
// and in the installed share folder.
QStringList TranslationFolders();

struct InstalledTranslations {
    // Owned by the application; null where none was needed or found.
    QTranslator* program = nullptr;
    QTranslator* qt = nullptr;
    QTranslator* qtGaps = nullptr;
};

// Installs the translators for the languages given, and Translate's hook.
// Korean: Qt's Korean (package qt6-translations-l10n), none of the program's.
// Anything else: the program's English from the first folder that has it.
InstalledTranslations InstallTranslations(QCoreApplication& application, const QStringList& uiLanguages,
                                          const QStringList& folders = TranslationFolders());
// Takes them out again and deletes them, and Translate's hook (the tests
// switch languages).
void RemoveTranslations(InstalledTranslations& translations);

}  // namespace cw
