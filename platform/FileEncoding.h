#pragma once
// How a subtitle file is encoded, decided when it is read, and the move
// between the file's bytes and the edit buffer's: the byte order mark comes
// off and goes back on, UTF-16 is held as UTF-8. A file read and written back
// unchanged is byte for byte the same, whatever it holds.
#include <string>
#include <string_view>

#include "platform/TextEncoding.h"

namespace cw {

class ITextCodec;

enum class FileEncoding { Cp949, Utf8, Utf8Bom, Utf16Le, Utf16Be };

// As the status bar shows it: "CP949", "UTF-8", "UTF-8 BOM", "UTF-16 LE",
// "UTF-16 BE".
std::string_view EncodingName(FileEncoding encoding);

// The encoding of the edit buffer's bytes: CP949 for a CP949 file, UTF-8 for
// all others.
TextEncoding BufferEncoding(FileEncoding encoding);
const ITextCodec& BufferCodec(FileEncoding encoding);

// A UTF-8 byte order mark, a UTF-16 LE or BE one, else strictly valid UTF-8
// with at least one byte above 0x7F, else CP949. The whole file decides, zero
// bytes and all.
FileEncoding DetectFileEncoding(std::string_view fileBytes);

struct FileText {
    FileEncoding encoding = FileEncoding::Cp949;
    // The edit buffer's bytes: no byte order mark, UTF-16 as UTF-8. An
    // unpaired surrogate is written in UTF-8's three-byte form (0xED
    // 0xA0..0xBF ...), which the UTF-8 codec shows as three stand-ins and
    // which goes back into the file as that surrogate.
    std::string text;
    // A UTF-16 file's odd last byte, written back after the text.
    std::string trailer;
};

// Detects the encoding and converts, every byte: a zero character (a zero
// byte, or a zero unit of UTF-16) is a zero byte of the text, as any other.
// Takes the bytes to spare a copy of a file that needs no conversion.
FileText DecodeFile(std::string fileBytes);

// The file's bytes for buffer bytes of BufferEncoding(encoding): the byte
// order mark, the text (as UTF-16 for UTF-16; a byte that is no character
// becomes U+FFFD there), the trailer. Takes the text to spare a copy.
std::string EncodeFile(std::string text, FileEncoding encoding, std::string_view trailer = {});

}  // namespace cw
