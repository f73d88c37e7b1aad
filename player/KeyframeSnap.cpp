/*
 * Moves a time onto the closest keyframe within reach. SnappedPosition takes the correction off
 * the player's position, asks its callback for the keyframes around that stamp alone, and adds the
 * correction back to the result. Times too near the int limits for this arithmetic go unsnapped.
 */
#include "player/KeyframeSnap.h"

#include <algorithm>
#include <climits>

namespace cw {

int SnapToKeyframe(const std::vector<int>& keyframes, int ms, int within) {
    const auto after = std::lower_bound(keyframes.begin(), keyframes.end(), ms);
    long best = ms;
    // One past the reach, so that the strict comparisons below still accept a keyframe exactly
    // `within` away.
    long bestDistance = static_cast<long>(within) + 1;
    if (after != keyframes.end() && *after - static_cast<long>(ms) < bestDistance) {
        best = *after;
        bestDistance = *after - static_cast<long>(ms);
    }
    // A tie stays with the later keyframe: 900 and 1100 around 1000 give 1100.
    if (after != keyframes.begin() && ms - static_cast<long>(*(after - 1)) < bestDistance) best = *(after - 1);
    return static_cast<int>(best);
}

SnappedPosition::SnappedPosition(const IPositionSource& player, Keyframes keyframes, int reachMs, int correctionMs)
    : player_(player), keyframes_(std::move(keyframes)), reach_(reachMs), correction_(correctionMs) {}

int SnappedPosition::GetPositionMs() const {
    const int position = player_.GetPositionMs();
    const long long stamp = static_cast<long long>(position) - correction_;
    if (stamp < INT_MIN || stamp > INT_MAX) return position;
    const int snapped = SnapStamp(static_cast<int>(stamp));
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(snapped) + correction_, INT_MIN, INT_MAX));
}

int SnappedPosition::SnapStamp(int stampMs) const {
    if (reach_ <= 0 || !keyframes_) return stampMs;
    if (stampMs < INT_MIN + reach_ || stampMs > INT_MAX - reach_ - 1) return stampMs;
    return SnapToKeyframe(keyframes_(stampMs - reach_, stampMs + reach_ + 1), stampMs, reach_);
}

}  // namespace cw
