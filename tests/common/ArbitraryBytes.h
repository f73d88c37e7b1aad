#pragma once
#include <string>

namespace cw::contract {

// Every byte value but zero, then runs that are not valid CP949: a lead byte
// before an invalid trail, 0x80, 0xFF, lone CR and LF, CR LF, and a lead
// byte as the very last byte.
inline std::string ArbitraryBytes() {
    std::string bytes;
    for (int b = 1; b < 256; ++b) bytes.push_back(static_cast<char>(b));
    bytes +=
        "\r\n\x81\x20\x80\xFF\xFF\x81\x41\xB0\xA1"
        "a\rb\nc\r\n\r\n\xC8\x7F\xFE";
    return bytes;
}

}  // namespace cw::contract
