#pragma once
// Qt's own texts (file dialogs, message-box buttons, the edit control's
// context menu) in Korean, like the rest of the program, whatever the locale.
class QCoreApplication;
class QTranslator;

namespace cw {

// The installed translator, owned by the application; null when Qt's Korean
// translations are not installed (package qt6-translations-l10n).
QTranslator* InstallQtKoreanTranslations(QCoreApplication& application);

}  // namespace cw
