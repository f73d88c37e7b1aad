#pragma once
// The player window's operations on the media control, its read-out and its
// layout, free of any window system.
#include <string>
#include <vector>

#include "platform/PixelRect.h"
#include "player/MediaControl.h"

namespace cw {

class IProfile;

// Seconds to ms, truncated toward zero; saturates at the int range (NaN is 0)
// so a wild engine value cannot overflow.
int SecondsToMs(double seconds);
// The same from ms. A value a rounding error away from a whole ms is that ms:
// a frame at 8.04 s times 1000 gives 8039.999..., and it starts at 8040.
int TruncateMs(double ms);

// The two read-outs: "%d" and "%02d : %02d : %02d.%02d" (h, m, s, cs).
std::string FormatPositionMs(int ms);
std::string FormatPositionClock(int ms);

using PlayerRect = PixelRect;

struct PlayerLayout {
    PlayerRect mediaControl;
    PlayerRect positionLabel;  // "Position"
    PlayerRect msLabel;        // "ms"
    PlayerRect positionMsEdit;
    PlayerRect positionClockEdit;
};

// For a client area of w x h; a height under 40 gives the video a zero or
// negative height, as computed.
PlayerLayout ComputePlayerLayout(int w, int h);

// Outer frame rectangle in screen pixels, section "Player".
struct PlayerPlacement {
    int x = 0;
    int y = 0;
    int cx = 400;
    int cy = 300;
    bool operator==(const PlayerPlacement&) const = default;
};
PlayerPlacement ReadPlayerPlacement(const IProfile& profile);
void WritePlayerPlacement(IProfile& profile, const PlayerPlacement& placement);
// Whether any of the placement's keys is stored.
bool HasPlayerPlacement(const IProfile& profile);
// The placement before one is stored: the default size beside the main
// window's frame (see PlaceBeside), else in the bottom right corner of its
// screen (PlaceInCorner), else the default placement.
PlayerPlacement FirstPlayerPlacement(const PixelRect& mainFrame, const std::vector<PixelRect>& screens);

int GetPositionMs(const IMediaControl& control);
// delta in ms from the current position, never before 0, no upper limit.
void SeekBy(IMediaControl& control, int deltaMs);
// 0.5 <-> 1.0, only with a file loaded.
void ToggleHalfSpeed(IMediaControl& control);
// rate, or 1.0 when already at rate; only with a file loaded.
void ToggleSpeed(IMediaControl& control, double rate);
int GetFramePosition(IMediaControl& control);
void SetFramePosition(IMediaControl& control, int frame);
// Play or pause a loaded file (other play states: nothing). False when no file
// is loaded, so the caller asks for one.
bool TogglePlayPause(IMediaControl& control);

// The control's events as the window answers them.
void OnPositionChange(IMediaControl& control);
void OnEndOfStream(IMediaControl& control);

}  // namespace cw
