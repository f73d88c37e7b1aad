#pragma once
// The two rules that find sync numbers: the line rule (one line, its first
// 50 bytes of CP949) and the sync number scan (a whole text). Both read the
// document's bytes in its encoding, CP949 or UTF-8.
//
// Values are signed 32-bit. A digit run whose value does not fit reads as the
// nearest representable value (2147483647, or -2147483648 with a sign), and
// every sum saturates the same way, so a huge number can never wrap round
// into a small or negative time.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/TextEncoding.h"
#include "sami/SamiFormat.h"

namespace cw {

class IEditBuffer;

// The line rule looks for its pattern only in this many first bytes of a
// CP949 line; the number after a pattern found there is read to its end. A
// UTF-8 line's window holds the characters that many CP949 bytes would:
// ASCII one byte each, any other character two, so the same text finds the
// same syncs whichever encoding it is saved in.
inline constexpr int kLineSyncWindow = 50;
// The bytes of the line's window.
std::size_t LineSyncWindow(std::string_view line, TextEncoding encoding);

// Optional leading '-' then the run of digits '0'..'9'; "-" or "" reads 0.
// Anything after the run is ignored.
int ReadSyncValue(std::string_view number);

// a + b without overflow: the result saturates at the 32-bit limits.
int AddSaturated(int a, int b);

// The line rule on one line's bytes. begin..end is the number's extent
// (sign and digits, empty just after the '=' when there are neither).
struct LineSync {
    int begin = 0;
    int end = 0;
    int value = 0;
};
std::optional<LineSync> MatchLineSync(std::string_view line, TextEncoding encoding);

// The line rule on the editor: line -1 is the caret's line. When a sync is
// found its number is selected and scrolled into view and its value returned;
// otherwise -1 and nothing changes. A number that reads -1 also returns -1,
// with its selection made: callers treat it as "no sync".
int FindLineSync(IEditBuffer& edit, int line = -1);

// One number found by the scan: bytes [begin, end) of the scanned text.
struct SyncNumber {
    std::size_t begin = 0;
    std::size_t end = 0;
    int value = 0;
};

// The scan, one step: the next number at or after pos. marker says whether a
// sync marker is pending at pos and is updated; it is clear after a number.
// The R/r test before an '=' only looks inside text, so a region passed as
// its own view scans as if it started a text, and it takes an R only where a
// character starts: in CP949 an R can be the second byte of a Hangul or
// Hanja pair.
std::optional<SyncNumber> NextSyncNumber(std::string_view text, std::size_t pos, bool& marker, TextEncoding encoding);

// The scan over a whole text: every byte outside a number is copied, and for
// each number transform(out, number) appends its replacement.
template <typename Transform>
std::string RewriteSyncNumbers(std::string_view text, TextEncoding encoding, Transform&& transform) {
    std::string out;
    out.reserve(text.size() + text.size() / 16 + 16);
    std::size_t copied = 0;
    bool marker = false;
    while (auto number = NextSyncNumber(text, copied, marker, encoding)) {
        out.append(text.data() + copied, number->begin - copied);
        transform(out, *number);
        copied = number->end;
    }
    out.append(text.data() + copied, text.size() - copied);
    return out;
}

}  // namespace cw
