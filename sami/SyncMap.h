#pragma once
// The straight-line maps of the batch correction, t′ = a·t + b: two syncs put
// at the times they should have, or a subtitle timed on one frame rate
// played at another.
#include <array>
#include <optional>
#include <string_view>

namespace cw {

struct LinearSyncMap {
    long double a = 1.0L;
    long double b = 0.0L;

    // Rounded to the ms, halves away from 0, within 32 bits. A time of 0 or
    // more never becomes negative: no player shows a caption before the start.
    int Map(int ms) const;
    bool operator==(const LinearSyncMap&) const = default;
};

// The line through from1 → to1 and from2 → to2; none when from1 == from2
// (two points at one time give no slope).
std::optional<LinearSyncMap> TwoPointSyncMap(int from1, int to1, int from2, int to2);

// A subtitle timed on a fromFps master, played on a toFps encode: t × from / to.
LinearSyncMap FrameRateSyncMap(double fromFps, double toFps);

// The rates offered in the dialog, as written.
inline constexpr std::array<std::string_view, 5> kCommonFrameRates = {"23.976", "24", "25", "29.97", "30"};

// A frame rate as typed: the NTSC rates as written (23.976 or 23.98, 29.97,
// 47.952, 59.94) are the exact ones (24000/1001 …); any other decimal number
// above 0 and up to 1000 is itself. None for anything else.
std::optional<double> ParseFrameRate(std::string_view text);

}  // namespace cw
