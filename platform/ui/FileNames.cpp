/*
 * Converts file names between raw bytes and QString so that decoding and then encoding gives the
 * same bytes. Both directions use the same base for bytes that are not valid UTF-8, and a dropped
 * URL is first turned back into bytes, then decoded the same way.
 */
#include "platform/ui/FileNames.h"

#include <QUrl>
#include <string_view>

#include "platform/Utf8.h"

namespace cw {

namespace {

constexpr char16_t kEscapeBase = 0xDC00;

}  // namespace

QString DecodeFileName(const QByteArray& bytes) {
    QString name;
    name.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte < 0x80) {
            name += QChar(byte);
            ++i;
            continue;
        }
        const Utf8Sequence sequence = ReadUtf8(std::string_view(bytes.constData(), bytes.size()), i);
        // A lone C7 becomes U+DCC7, which EncodeFileName turns back into C7.
        if (sequence.wellFormed) {
            name += QString::fromUcs4(&sequence.codePoint, 1);
            i += static_cast<qsizetype>(sequence.length);
        } else {
            // Each byte of an ill-formed part is kept on its own.
            name += QChar(static_cast<char16_t>(kEscapeBase + byte));
            ++i;
        }
    }
    return name;
}

QByteArray EncodeFileName(const QString& name) {
    QByteArray bytes;
    bytes.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t unit = name[i].unicode();
        // Both halves have to be converted and skipped together. U+1F480 is D83D DC80, and its
        // second half, met alone, would be taken for an escaped byte 80.
        const bool pairs = QChar::isHighSurrogate(unit) && i + 1 < name.size() && name[i + 1].isLowSurrogate();
        if (unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF) {
            bytes += static_cast<char>(unit - kEscapeBase);
        } else if (pairs) {
            bytes += name.mid(i, 2).toUtf8();
            ++i;
        } else {
            bytes += QString(QChar(unit)).toUtf8();
        }
    }
    return bytes;
}

QString LocalFileName(const QUrl& url) {
    // A URL that is no local file gives an empty name, which callers can test for.
    if (!url.isLocalFile()) {
        return {};
    }
    // The fully encoded path keeps a byte that is not UTF-8 as %XX.
    return DecodeFileName(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
}

}  // namespace cw
