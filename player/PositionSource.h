#pragma once
// What the sync commands need of the player window.
namespace cw {

class IPositionSource {
public:
    virtual ~IPositionSource() = default;
    virtual bool WindowExists() const = 0;
    // The playback position in ms, seconds x 1000 truncated toward zero.
    virtual int GetPositionMs() const = 0;
};

}  // namespace cw
