/*
 * Builds straight-line time maps and applies them to sync times. TwoPointSyncMap and
 * FrameRateSyncMap work out the slope and offset, and Map puts one time through them.
 * ParseFrameRate turns typed text into a rate above 0, so its result can serve as the divisor in
 * FrameRateSyncMap.
 */
#include "sami/SyncMap.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace cw {

int LinearSyncMap::Map(int ms) const {
    const long double exact = a * static_cast<long double>(ms) + b;
    // Infinity times 0 gives NaN, which the comparisons below would let through to the cast; the
    // time stays as it was.
    if (std::isnan(exact)) return ms;
    long double rounded = std::round(exact);
    if (ms >= 0 && rounded < 0) rounded = 0;
    // The limits are tested before the cast, since converting an out-of-range value to int is
    // undefined.
    if (rounded >= static_cast<long double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (rounded <= static_cast<long double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(rounded);
}

std::optional<LinearSyncMap> TwoPointSyncMap(int from1, int to1, int from2, int to2) {
    if (from1 == from2) return std::nullopt;
    LinearSyncMap map;
    // Subtracting in long double avoids int overflow. For 1000 → 2000 and 3000 → 6000, a is 4000 /
    // 2000 = 2 and b is 2000 - 2 * 1000 = 0.
    map.a = (static_cast<long double>(to2) - to1) / (static_cast<long double>(from2) - from1);
    map.b = static_cast<long double>(to1) - map.a * from1;
    return map;
}

LinearSyncMap FrameRateSyncMap(double fromFps, double toFps) {
    LinearSyncMap map;
    map.a = static_cast<long double>(fromFps) / static_cast<long double>(toFps);
    return map;
}

std::optional<double> ParseFrameRate(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    struct Ntsc {
        std::string_view written;
        double exact;
    };
    static constexpr Ntsc kNtsc[] = {
        {"23.976", 24000.0 / 1001.0}, {"23.98", 24000.0 / 1001.0},  {"29.97", 30000.0 / 1001.0},
        {"59.94", 60000.0 / 1001.0},  {"47.952", 48000.0 / 1001.0},
    };
    for (const Ntsc& n : kNtsc)
        if (text == n.written) return n.exact;
    // Digits and at most one point: no sign, exponent or "inf".
    bool point = false, digit = false;
    for (const char c : text) {
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            digit = true;
        } else {
            return std::nullopt;
        }
    }
    if (!digit) return std::nullopt;
    double value = 0.0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
    // Zero passes the digit check above, so it is turned away here.
    if (!(value > 0.0) || value > 1000.0) return std::nullopt;
    return value;
}

}  // namespace cw
