#pragma once
// What the sync commands need of the player window.
namespace cw {

// One reading of the position, with what it takes to carry it back to the
// moment of a key press.
struct PositionReading {
    double ms = 0.0;       // seconds x 1000, not yet truncated
    double rate = 1.0;     // the speed the medium is set to (0.5 at half speed), also while paused
    bool running = false;  // the position advances with the wall clock (playing)
};

class IPositionSource {
public:
    virtual ~IPositionSource() = default;
    virtual bool WindowExists() const = 0;
    // The playback position in ms, seconds x 1000 truncated toward zero.
    virtual int GetPositionMs() const = 0;
    // A player that only knows whole ms stands still at normal speed.
    virtual PositionReading ReadPosition() const { return {static_cast<double>(GetPositionMs()), 1.0, false}; }
    // The stamp a sync command is about to write (ms, before it is held to
    // 0), moved where the player would have it: onto a keyframe, say.
    virtual int SnapStamp(int stampMs) const { return stampMs; }
};

}  // namespace cw
