#pragma once
// The files of tests/data/encodings: one short Korean subtitle in every
// encoding a document may have, each with CR LF and with LF line ends. Some
// hold what their encoding cannot: CP949 bytes that start no character, a
// UTF-8 BOM file with invalid bytes, a UTF-16 file with an unpaired
// surrogate. And glibc iconv, a decoder independent of the program's, to
// tell whether bytes are valid in an encoding.
#include <iconv.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/FileEncoding.h"

namespace cw::test {

struct CorpusFile {
    const char* name;
    FileEncoding encoding;
    bool valid;  // every byte a character of the encoding
};

inline constexpr CorpusFile kEncodingCorpus[] = {
    {"cp949-crlf.smi", FileEncoding::Cp949, true},
    {"cp949-lf.smi", FileEncoding::Cp949, true},
    {"cp949-invalid-crlf.smi", FileEncoding::Cp949, false},
    {"cp949-invalid-lf.smi", FileEncoding::Cp949, false},
    {"utf8-crlf.smi", FileEncoding::Utf8, true},
    {"utf8-lf.smi", FileEncoding::Utf8, true},
    {"utf8-bom-crlf.smi", FileEncoding::Utf8Bom, true},
    {"utf8-bom-lf.smi", FileEncoding::Utf8Bom, false},
    {"utf16le-crlf.smi", FileEncoding::Utf16Le, true},
    {"utf16le-lf.smi", FileEncoding::Utf16Le, false},
    {"utf16be-crlf.smi", FileEncoding::Utf16Be, true},
    {"utf16be-lf.smi", FileEncoding::Utf16Be, true},
};

// Lines of Korean every file of the corpus shows.
inline constexpr std::string_view kCorpusKorean[] = {"인코딩 시험", "안녕하세요, 자막입니다.", "똠방각하 뷁"};
// A line only the Unicode files have: characters CP949 lacks.
inline constexpr std::string_view kCorpusBeyondCp949 = "그 밖의 글자: é ñ 😀 \uF700 ①";

inline std::string CorpusPath(const char* name) { return std::string(CUEWRIGHT_TEST_DATA) + "/encodings/" + name; }

// iconv's name for the encoding, after the byte order mark.
inline const char* IconvName(FileEncoding encoding) {
    switch (encoding) {
        case FileEncoding::Cp949:
            return "CP949";
        case FileEncoding::Utf16Le:
            return "UTF-16LE";
        case FileEncoding::Utf16Be:
            return "UTF-16BE";
        default:
            return "UTF-8";
    }
}

inline std::size_t BomLength(FileEncoding encoding) {
    switch (encoding) {
        case FileEncoding::Utf8Bom:
            return 3;
        case FileEncoding::Utf16Le:
        case FileEncoding::Utf16Be:
            return 2;
        default:
            return 0;
    }
}

// Bytes from one encoding to another, by iconv; nothing when they are not
// valid in `from` or cannot be written in `to`.
inline std::optional<std::string> IconvConvert(std::string_view bytes, const char* from, const char* to) {
    const iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string in(bytes);
    std::string out(bytes.size() * 4 + 16, '\0');
    char* ip = in.data();
    char* op = out.data();
    std::size_t il = in.size(), ol = out.size();
    const std::size_t r = iconv(cd, &ip, &il, &op, &ol);
    iconv_close(cd);
    if (r == static_cast<std::size_t>(-1) || il != 0) return std::nullopt;
    out.resize(out.size() - ol);
    return out;
}

// A file's text after its byte order mark as UTF-8, when valid in its encoding.
inline std::optional<std::string> IconvFileText(std::string_view file, FileEncoding encoding) {
    return IconvConvert(file.substr(BomLength(encoding)), IconvName(encoding), "UTF-8");
}

// UTF-8 text as the file's encoding writes it (no byte order mark).
inline std::string InFileEncoding(std::string_view utf8, FileEncoding encoding) {
    return IconvConvert(utf8, "UTF-8", IconvName(encoding)).value_or("(not encodable)");
}

// The file with the first `what` (UTF-8) replaced by `with`, both written
// in its encoding: what a file must be after exactly that edit.
inline std::string ReplacedInFile(std::string file, FileEncoding encoding, std::string_view what,
                                  std::string_view with) {
    const std::string from = InFileEncoding(what, encoding);
    const std::size_t at = file.find(from, BomLength(encoding));
    if (at == std::string::npos) return "(" + std::string(what) + " not found)";
    return file.replace(at, from.size(), InFileEncoding(with, encoding));
}

}  // namespace cw::test
