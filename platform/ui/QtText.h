#pragma once
// The program's texts are UTF-8; these are the only crossings into and out of
// Qt's strings.
#include <QString>
#include <string>
#include <string_view>

namespace cw {

inline QString ToQString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
inline std::string FromQString(const QString& text) { return text.toStdString(); }

}  // namespace cw
