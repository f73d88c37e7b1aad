#pragma once
#include <string>

namespace cw::contract {

// Every byte value, zero included, then runs that are not valid CP949 (a lead byte
// before an invalid trail, 0x80, 0xFF, lone CR and LF, CR LF) or not valid
// UTF-8 (cut short, overlong, an encoded surrogate), characters of four
// bytes, U+F700 (CP949's stand-in for 0x00, a character in UTF-8), and a
// lead byte as the very last byte.
inline std::string ArbitraryBytes() {
    std::string bytes;
    for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
    bytes +=
        "\r\n\x81\x20\x80\xFF\xFF\x81\x41\xB0\xA1"
        "a\rb\nc\r\n\r\n\xEA\xB0\x80\xE2\x82\r\n\xC0\xAF\xED\xA0\x80\xF0\x9F\x98\x80\xEF\x9C\x80"
        "\xF0\x9F\x98\r\xC3\n\xC8\x7F\xFE";
    return bytes;
}

}  // namespace cw::contract
