#pragma once
// The program's texts are UTF-8; these are the only crossings into and out of
// Qt's strings.
#include <QCoreApplication>
#include <QString>
#include <string>
#include <string_view>

#include "platform/Translate.h"

namespace cw {

inline QString ToQString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
inline std::string FromQString(const QString& text) { return text.toStdString(); }

// A text marked with CW_TR_NOOP (resources, command records), translated in
// its context.
inline QString TrText(const char* context, std::string_view text) {
    return QCoreApplication::translate(context, std::string(text).c_str());
}

}  // namespace cw
