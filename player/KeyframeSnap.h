#pragma once
// Stamps that land on a shot change: a stamp of the sync keys moves onto a
// keyframe of the video when one lies within reach.
#include <functional>
#include <vector>

#include "player/PositionSource.h"

namespace cw {

// The keyframe nearest ms when one lies within `within` ms (either side),
// else ms. keyframes are in time order.
int SnapToKeyframe(const std::vector<int>& keyframes, int ms, int within);

// The player as the sync commands see it, for one stamp. The commands write
// the position less a correction; that stamp is what snaps (SnapStamp), and
// GetPositionMs hands out the snapped stamp plus the given correction. Reach
// 0 leaves the position as it is. ReadPosition is the player's own.
class SnappedPosition final : public IPositionSource {
public:
    // The keyframes in [from, to), in time order.
    using Keyframes = std::function<std::vector<int>(int from, int to)>;

    SnappedPosition(const IPositionSource& player, Keyframes keyframes, int reachMs, int correctionMs);
    bool WindowExists() const override { return player_.WindowExists(); }
    int GetPositionMs() const override;
    PositionReading ReadPosition() const override { return player_.ReadPosition(); }
    int SnapStamp(int stampMs) const override;

private:
    const IPositionSource& player_;
    Keyframes keyframes_;
    int reach_;
    int correction_;
};

}  // namespace cw
