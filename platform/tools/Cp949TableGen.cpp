// Writes platform/Cp949Table.cpp to standard output from glibc iconv "CP949":
//
//     cuewright-cp949-table > platform/Cp949Table.cpp
//
// A test compares its output with the committed file. It fails, writing
// nothing, when the converter breaks what the table's comment promises.
#include <iconv.h>

#include <cstdint>
#include <cstdio>
#include <set>
#include <string>

#include "platform/Cp949Table.h"

namespace {

constexpr int kPairs = 17048;
constexpr int kPerLine = 12;

// Windows maps the two user-defined rows, which glibc rejects, in order to
// the private use area.
std::uint16_t UserDefined(int lead, int trail) {
    if (trail < 0xA1 || trail > 0xFE) return 0;
    if (lead == 0xC9) return static_cast<std::uint16_t>(0xE000 + trail - 0xA1);
    if (lead == 0xFE) return static_cast<std::uint16_t>(0xE05E + trail - 0xA1);
    return 0;
}

// The one UTF-16 unit iconv makes of the pair; 0 when it rejects it, -1 when
// the pair becomes more than one unit.
long Convert(iconv_t cd, int lead, int trail) {
    char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    char out[8];
    char* ip = in;
    char* op = out;
    std::size_t il = sizeof in, ol = sizeof out;
    const std::size_t r = iconv(cd, &ip, &il, &op, &ol);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (r == static_cast<std::size_t>(-1) || il != 0) return 0;
    if (sizeof out - ol != 2) return -1;
    return static_cast<unsigned char>(out[0]) | static_cast<unsigned char>(out[1]) << 8;
}

const char kHead[] =
    "// Windows code page 949 (UHC): entry [lead - 0x81][trail - 0x41] is the\n"
    "// UTF-16 unit of that pair, 0 where the pair is no character. Generated from\n"
    "// glibc iconv \"CP949\" (17048 pairs, all in the BMP, one to one, none in the\n"
    "// private use area), plus the two user-defined rows, which glibc rejects and\n"
    "// Windows maps to the private use area: 0xC9A1..0xC9FE -> U+E000..U+E05D and\n"
    "// 0xFEA1..0xFEFE -> U+E05E..U+E0BB. Checked pair by pair by the codec tests.\n"
    "// Written by platform/tools/Cp949TableGen.cpp: regenerate, do not edit.\n"
    "#include \"platform/Cp949Table.h\"\n"
    "\n"
    "namespace cw {\n"
    "\n"
    "// clang-format off\n"
    "const std::uint16_t kCp949DecodeTable[kCp949LeadCount][kCp949TrailCount] = {\n";

const char kTail[] =
    "};\n"
    "// clang-format on\n"
    "\n"
    "}  // namespace cw\n";

}  // namespace

int main() {
    const iconv_t cd = iconv_open("UTF-16LE", "CP949");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        std::fputs("cuewright-cp949-table: glibc has no CP949 converter\n", stderr);
        return 1;
    }
    std::string text = kHead;
    std::set<long> seen;
    int pairs = 0;
    bool ok = true;
    for (int lead = cw::kCp949FirstLead; lead < cw::kCp949FirstLead + cw::kCp949LeadCount; ++lead) {
        char line[64];
        std::snprintf(line, sizeof line, "    // lead 0x%02X\n    {\n", lead);
        text += line;
        for (int i = 0; i < cw::kCp949TrailCount; ++i) {
            const int trail = cw::kCp949FirstTrail + i;
            long unit = Convert(cd, lead, trail);
            if (unit != 0) {
                ++pairs;
                // Outside the BMP, in the private use area, or twice.
                if (unit < 0 || (unit >= 0xE000 && unit <= 0xF8FF) || !seen.insert(unit).second) ok = false;
                if (UserDefined(lead, trail) != 0) ok = false;
            } else {
                unit = UserDefined(lead, trail);
            }
            std::snprintf(line, sizeof line, "%s0x%04lX,", i % kPerLine == 0 ? "        " : " ", unit);
            text += line;
            if (i % kPerLine == kPerLine - 1 || i == cw::kCp949TrailCount - 1) text += "\n";
        }
        text += "    },\n";
    }
    iconv_close(cd);
    text += kTail;
    if (!ok || pairs != kPairs) {
        std::fprintf(stderr, "cuewright-cp949-table: iconv gives %d pairs, not %d one-to-one BMP pairs\n", pairs,
                     kPairs);
        return 1;
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}
