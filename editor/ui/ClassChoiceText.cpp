#include "editor/ui/ClassChoiceText.h"

#include <QCoreApplication>

#include "editor/ClassChoice.h"

namespace cw {
namespace {

// The languages subtitles are mostly written in, by their own name; any
// other by its code as the header gives it.
QString LanguageName(const std::string& lang) {
    const std::string primary = PrimaryLanguage(lang);
    if (primary == "ko") return QCoreApplication::translate("ClassChoice", "한국어");
    if (primary == "en") return QCoreApplication::translate("ClassChoice", "영어");
    if (primary == "ja") return QCoreApplication::translate("ClassChoice", "일본어");
    if (primary == "zh") return QCoreApplication::translate("ClassChoice", "중국어");
    return QString::fromStdString(lang);
}

}  // namespace

QString ClassChoiceText(const ClassChoice& choice, int index) {
    if (choice.IsAllChoice(index)) return QCoreApplication::translate("ClassChoice", "모든 언어");
    if (index < 0 || static_cast<std::size_t>(index) >= choice.Classes().size()) return {};
    const DocumentClass& c = choice.Classes()[static_cast<std::size_t>(index)];
    const QString name = QString::fromStdString(c.name);
    if (c.lang.empty()) return name;
    return QStringLiteral("%1 (%2)").arg(name, LanguageName(c.lang));
}

QString ClassChoiceText(const ClassChoice& choice) { return ClassChoiceText(choice, choice.Chosen()); }

}  // namespace cw
