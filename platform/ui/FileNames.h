#pragma once
// File names between the file system's bytes and Qt's text without loss. A
// name that is valid UTF-8 is its text; each byte that is not part of a valid
// UTF-8 sequence (a CP949 name from an old archive) becomes the lone
// surrogate U+DC00 + byte and turns back into that byte, where Qt's own
// conversion would put U+FFFD in its place and lose the name.
#include <QByteArray>
#include <QString>
#include <string>

class QUrl;

namespace cw {

QString DecodeFileName(const QByteArray& bytes);
QByteArray EncodeFileName(const QString& name);
inline std::string FileNameBytes(const QString& name) { return EncodeFileName(name).toStdString(); }
inline QString FileNameText(const std::string& bytes) { return DecodeFileName(QByteArray::fromStdString(bytes)); }

// A local file's name from a dropped URL, its percent-encoded bytes kept.
QString LocalFileName(const QUrl& url);

}  // namespace cw
