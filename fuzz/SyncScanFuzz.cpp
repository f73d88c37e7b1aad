// The sync number scan and the line rule on any bytes, each against a plain
// reading of its rule: the scan takes the first '-' or digit after an '='
// whose byte two before is R or r starting a CP949 character; the line rule looks for "<SYNC START="
// (any case) ending within a line's first 50 bytes and reads the number after
// it whole. The editor's line rule must agree with the rule on the line.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/Codec.h"
#include "platform/MemoryEditBuffer.h"
#include "sami/SamiFormat.h"
#include "sami/SyncNumbers.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

long long ClampToInt(long long v) {
    return std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

// An optional '-' and then digits up to the first other byte; no digits, as in a lone "-", give 0.
// Holding the sum at 2^40 keeps v * 10 from overflowing on a long run of digits, and 2^40 is far
// enough outside int that the result still saturates: "99999999999999" ends as 2147483647.
int ReferenceValue(std::string_view number) {
    const bool negative = !number.empty() && number[0] == '-';
    long long v = 0;
    for (std::size_t i = negative ? 1 : 0; i < number.size() && IsDigit(number[i]); ++i)
        v = std::min(v * 10 + (number[i] - '0'), 1LL << 40);
    // The sign goes on before the clamp, or "-2147483648" would come out as -2147483647.
    return static_cast<int>(ClampToInt(negative ? -v : v));
}

std::vector<cw::SyncNumber> ReferenceScan(std::string_view text, cw::TextEncoding encoding) {
    // Where characters start, walking them from the text's start; an ASCII
    // byte always starts one in UTF-8.
    std::vector<bool> starts(text.size(), encoding == cw::TextEncoding::Utf8);
    // A CP949 trail byte can have the value of an ASCII letter, so an 'R' counts only where this
    // walk lands. Each step is 1 or 2 bytes.
    if (encoding == cw::TextEncoding::Cp949)
        for (std::size_t i = 0; i < text.size(); i += cw::Cp949CharSize(text, i)) starts[i] = true;
    std::vector<cw::SyncNumber> found;
    bool marker = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!marker) {
            // The byte between the R and the '=' is not looked at: in "START=12" the '=' at 5
            // finds the R at 3. Once set, the marker stays through other bytes, further '='
            // included, until a number is taken. i >= 2 keeps the unsigned index from wrapping.
            marker = text[i] == '=' && i >= 2 && Upper(text[i - 2]) == 'R' && starts[i - 2];
            continue;
        }
        if (text[i] != '-' && !IsDigit(text[i])) continue;
        cw::SyncNumber number;
        number.begin = i;
        // The first byte is taken as it is, so a '-' with no digit after it is a number of length
        // 1, and a later '-' ends the number.
        for (++i; i < text.size() && IsDigit(text[i]);) ++i;
        number.end = i;
        number.value = ReferenceValue(text.substr(number.begin, number.end - number.begin));
        found.push_back(number);
        marker = false;
        // In "START=R1=2" the '=' after the 1 also has an R two bytes before it; without the step
        // back the 2 would be missed.
        --i;  // the byte after the number may be the next '='
    }
    return found;
}

std::optional<cw::LineSync> ReferenceLineRule(std::string_view line) {
    const std::string_view pattern = "<SYNC START=";
    // The pattern is 12 bytes long, so the last start tried is 38, ending at exactly 50; the
    // digits may run on past that. Adding on the left keeps a line shorter than the pattern from
    // wrapping.
    for (std::size_t m = 0; m + pattern.size() <= std::min<std::size_t>(line.size(), 50); ++m) {
        bool same = true;
        for (std::size_t k = 0; k < pattern.size() && same; ++k) same = Upper(line[m + k]) == pattern[k];
        if (!same) continue;
        std::size_t end = m + pattern.size();
        if (end < line.size() && line[end] == '-') ++end;
        while (end < line.size() && IsDigit(line[end])) ++end;
        cw::LineSync sync;
        sync.begin = static_cast<int>(m + pattern.size());
        sync.end = static_cast<int>(end);
        // With no number after the '=' the match still counts, with begin equal to end and value
        // 0.
        sync.value = ReferenceValue(line.substr(m + pattern.size(), end - m - pattern.size()));
        return sync;
    }
    return std::nullopt;
}

void CheckScan(std::string_view text, cw::TextEncoding encoding) {
    const std::vector<cw::SyncNumber> expected = ReferenceScan(text, encoding);
    std::vector<cw::SyncNumber> got;
    bool marker = false;
    std::size_t pos = 0;
    // pos and marker carry the scan's state from call to call. A number that is non-empty and not
    // before pos moves pos forward, which is what brings the loop to its end.
    while (const auto number = cw::NextSyncNumber(text, pos, marker, encoding)) {
        FUZZ_CHECK(number->begin >= pos && number->end > number->begin && number->end <= text.size());
        FUZZ_CHECK(!marker);
        FUZZ_CHECK(got.size() < expected.size());
        got.push_back(*number);
        pos = number->end;
    }
    FUZZ_CHECK(got.size() == expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        FUZZ_CHECK(got[i].begin == expected[i].begin && got[i].end == expected[i].end);
        FUZZ_CHECK(got[i].value == expected[i].value);
        const std::string_view digits = text.substr(got[i].begin, got[i].end - got[i].begin);
        FUZZ_CHECK(cw::ReadSyncValue(digits) == got[i].value);
    }
    // Copying every number as it stood gives the text back.
    const std::string same =
        cw::RewriteSyncNumbers(text, encoding, [&](std::string& out, const cw::SyncNumber& number) {
            out.append(text.substr(number.begin, number.end - number.begin));
        });
    FUZZ_CHECK(same == text);
}

void CheckLines(std::string_view text) {
    cw::MemoryEditBuffer edit;
    edit.SetLimitText(0);
    edit.SetText(text);
    const int lines = std::min(edit.GetLineCount(), 64);
    for (int line = 0; line < lines; ++line) {
        const std::string bytes = edit.GetLine(line);
        const std::optional<cw::LineSync> expected = ReferenceLineRule(bytes);
        const std::optional<cw::LineSync> got = cw::MatchLineSync(bytes, cw::TextEncoding::Cp949);
        FUZZ_CHECK(got.has_value() == expected.has_value());
        if (got)
            FUZZ_CHECK(got->begin == expected->begin && got->end == expected->end && got->value == expected->value);

        // FindLineSync selects what it finds, so without this reset a line with no match would
        // show the selection left by an earlier line.
        edit.SetSel(0, 0);
        const int value = cw::FindLineSync(edit, line);
        int start = -1, end = -1;
        edit.GetSel(start, end);
        // A value of -1 can also be a number read from the line, so got decides which outcome to
        // expect.
        if (!got) {
            FUZZ_CHECK(value == -1 && start == 0 && end == 0);
            continue;
        }
        FUZZ_CHECK(value == got->value);
        FUZZ_CHECK(start == edit.LineIndex(line) + got->begin && end == edit.LineIndex(line) + got->end);
    }
}

void CheckNumbers(std::string_view text) {
    if (text.size() < 8) return;
    int a = 0, b = 0;
    for (int i = 0; i < 4; ++i) {
        // The shift is done unsigned because the int may already be negative. The high byte comes
        // first, and FF FF FF FF ends as -1.
        a = static_cast<int>(static_cast<unsigned>(a) << 8 | static_cast<unsigned char>(text[i]));
        b = static_cast<int>(static_cast<unsigned>(b) << 8 | static_cast<unsigned char>(text[4 + i]));
    }
    // The reference sum is taken in long long, where two ints cannot overflow: 2147483647 and 1
    // must give 2147483647.
    FUZZ_CHECK(cw::AddSaturated(a, b) == ClampToInt(static_cast<long long>(a) + b));
    FUZZ_CHECK(cw::ReadSyncValue(cw::FormatInt(a)) == a);
    const std::optional<cw::LineSync> sync = cw::MatchLineSync(cw::SyncLineText(a), cw::TextEncoding::Cp949);
    FUZZ_CHECK(sync && sync->value == a);
    FUZZ_CHECK(cw::MatchLineSync(cw::BlankSyncLineText(b), cw::TextEncoding::Cp949)->value == b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckScan(text, cw::TextEncoding::Cp949);
    CheckScan(text, cw::TextEncoding::Utf8);
    CheckLines(text);
    CheckNumbers(text);
    return 0;
}
