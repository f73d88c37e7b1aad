#include "sami/SyncNumbers.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/Codec.h"
#include "platform/EditBuffer.h"
#include "platform/TextCodec.h"
#include "platform/Utf8.h"

namespace cw {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int Saturate(std::int64_t v) {
    return static_cast<int>(
        std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

int ReadSyncValue(std::string_view number) {
    std::size_t i = 0;
    const bool negative = !number.empty() && number[0] == '-';
    if (negative) i = 1;
    // Past 2^31 the value is pinned; keep reading so the run is consumed.
    constexpr std::int64_t cap = std::int64_t{1} << 31;
    std::int64_t v = 0;
    for (; i < number.size() && IsDigit(number[i]); ++i) {
        v = v * 10 + (number[i] - '0');
        if (v > cap) v = cap;
    }
    return Saturate(negative ? -v : v);
}

int AddSaturated(int a, int b) { return Saturate(std::int64_t{a} + b); }

std::size_t LineSyncWindow(std::string_view line, TextEncoding encoding) {
    constexpr auto kWindow = static_cast<std::size_t>(kLineSyncWindow);
    if (encoding == TextEncoding::Cp949) return std::min(line.size(), kWindow);
    std::size_t units = 0;
    std::size_t i = 0;
    while (i < line.size()) {
        const bool ascii = static_cast<unsigned char>(line[i]) < 0x80;
        // A character that does not fit whole is left out, as CP949 leaves
        // out the lead byte cut off from its pair.
        if (units + (ascii ? 1 : 2) > kWindow) break;
        units += ascii ? 1 : 2;
        i += ascii ? 1 : ReadUtf8(line, i).length;
    }
    return std::min(i, line.size());
}

std::optional<LineSync> MatchLineSync(std::string_view line, TextEncoding encoding) {
    const std::string_view window = line.substr(0, LineSyncWindow(line, encoding));
    // Upper-casing only single-byte letters and matching "<SYNC START=" is
    // the same as a case-blind match here: the byte before each pattern
    // letter is ASCII, so no letter of a match can be a trail byte.
    const std::size_t m = FindCaseBlind(window, kSyncPattern);
    if (m == std::string_view::npos) return std::nullopt;
    // The number itself is read whole, even where it runs past the window:
    // re-timing only its first digits would leave the rest behind as part
    // of a different time.
    const std::size_t begin = m + kSyncPattern.size();
    std::size_t k = begin;
    if (k < line.size() && line[k] == '-') ++k;
    while (k < line.size() && IsDigit(line[k])) ++k;
    LineSync found;
    found.begin = static_cast<int>(begin);
    found.end = static_cast<int>(k);
    found.value = ReadSyncValue(line.substr(begin, k - begin));
    return found;
}

int FindLineSync(IEditBuffer& edit, int line) {
    if (line < 0) line = edit.LineFromChar(-1);
    const int start = edit.LineIndex(line);
    if (start < 0) return -1;
    // Only the window is read, never the whole line or text, unless a number
    // runs on past it. A read ending inside a double-byte character loses
    // that character's lead byte, which can be neither part of the pattern
    // nor a digit.
    const TextEncoding encoding = edit.Codec().Encoding();
    const int lineLength = edit.LineLength(line);
    // Two bytes of UTF-8 for each byte of the window: no more than it holds.
    int length = std::min(lineLength, encoding == TextEncoding::Cp949 ? kLineSyncWindow : 2 * kLineSyncWindow);
    std::string head = edit.GetRange(start, start + length);
    std::optional<LineSync> found = MatchLineSync(head, encoding);
    while (found && found->end >= static_cast<int>(head.size()) && length < lineLength) {
        length = lineLength - length > length ? 2 * length : lineLength;
        head = edit.GetRange(start, start + length);
        found = MatchLineSync(head, encoding);
    }
    if (!found) return -1;
    edit.SetSel(start + found->begin, start + found->end);
    edit.ScrollCaret();
    return found->value;
}

std::optional<SyncNumber> NextSyncNumber(std::string_view text, std::size_t pos, bool& marker, TextEncoding encoding) {
    const char* data = text.data();
    const std::size_t n = text.size();
    std::size_t i = pos;
    while (i < n) {
        if (!marker) {
            // Only an '=' can set the marker; skip straight to the next one.
            const void* hit = std::memchr(data + i, '=', n - i);
            if (hit == nullptr) return std::nullopt;
            const std::size_t q = static_cast<std::size_t>(static_cast<const char*>(hit) - data);
            // UTF-8 never uses an ASCII byte inside a character; CP949 does.
            if (q >= 2 && (data[q - 2] == 'R' || data[q - 2] == 'r') &&
                (encoding == TextEncoding::Utf8 || Cp949CharStart(text, q - 2) == q - 2))
                marker = true;
            i = q + 1;
            continue;
        }
        while (i < n && data[i] != '-' && !IsDigit(data[i])) ++i;
        if (i == n) return std::nullopt;
        SyncNumber number;
        number.begin = i++;
        while (i < n && IsDigit(data[i])) ++i;
        number.end = i;
        number.value = ReadSyncValue(text.substr(number.begin, i - number.begin));
        marker = false;
        return number;
    }
    return std::nullopt;
}

}  // namespace cw
