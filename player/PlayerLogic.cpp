/*
 * Turns the player window's actions into calls on IMediaControl and does the arithmetic around
 * them: time conversion, read-outs, layout and stored placement. The control's position unit is
 * shared state: GetPositionMs and SeekBy count on seconds, so the two frame functions switch to
 * frames and back again within one call. Conversions to int saturate, since engine values are
 * doubles of any size. Play, pause and speed changes depend on the control's ready state, and the
 * two event handlers manage the start point.
 */
#include "player/PlayerLogic.h"

#include <climits>
#include <cmath>
#include <cstdio>

#include "platform/Profile.h"
#include "platform/ScreenPlacement.h"

namespace cw {

int SecondsToMs(double seconds) { return TruncateMs(seconds * 1000.0); }

int TruncateMs(double ms) {
    if (std::isnan(ms)) return 0;
    // Far below what a position can carry (ns), far above the error of the
    // multiplication.
    if (const double whole = std::round(ms); std::fabs(ms - whole) < 1e-6) ms = whole;
    // The limits are tested before the cast, because casting a double outside the int range is
    // undefined. Infinities pass the rounding unchanged and end here too.
    if (ms >= 2147483647.0) return INT_MAX;
    if (ms <= -2147483648.0) return INT_MIN;
    return static_cast<int>(ms);
}

std::string FormatPositionMs(int ms) { return std::to_string(ms); }

// Takes off hours, minutes and seconds in turn and cuts the rest to hundredths without rounding:
// 3723456 ms leaves 123456 after 1 h, 3456 after 2 min and 456 after 3 s, shown as "01 : 02 :
// 03.45".
std::string FormatPositionClock(int ms) {
    const int h = ms / 3600000;
    int r = ms % 3600000;
    const int m = r / 60000;
    r %= 60000;
    const int s = r / 1000;
    r %= 1000;
    const int cs = r / 10;
    char text[64];
    std::snprintf(text, sizeof text, "%02d : %02d : %02d.%02d", h, m, s, cs);
    return text;
}

// The video fills all but the bottom 40 pixels. The clock keeps to the left edge and the other
// three fields to the right one: at 400 x 300 the video is 400 x 260, the label starts at x 200,
// the ms field at 285 and its unit at 350.
PlayerLayout ComputePlayerLayout(int w, int h) {
    PlayerLayout layout;
    layout.mediaControl = {0, 0, w, h - 40};
    layout.positionLabel = {w - 200, h - 25, 75, 20};
    layout.msLabel = {w - 50, h - 25, 25, 20};
    layout.positionMsEdit = {w - 115, h - 25, 50, 20};
    layout.positionClockEdit = {10, h - 25, 75, 20};
    return layout;
}

namespace {
constexpr const char* kSection = "Player";
}

// The fallback values match the defaults of PlayerPlacement, so a missing key reads the same as a
// fresh placement.
PlayerPlacement ReadPlayerPlacement(const IProfile& profile) {
    PlayerPlacement p;
    p.cy = profile.GetProfileInt(kSection, "cy", 300);
    p.cx = profile.GetProfileInt(kSection, "cx", 400);
    p.y = profile.GetProfileInt(kSection, "y", 0);
    p.x = profile.GetProfileInt(kSection, "x", 0);
    return p;
}

void WritePlayerPlacement(IProfile& profile, const PlayerPlacement& placement) {
    profile.BeginUpdate();
    profile.WriteProfileInt(kSection, "x", placement.x);
    profile.WriteProfileInt(kSection, "y", placement.y);
    profile.WriteProfileInt(kSection, "cx", placement.cx);
    profile.WriteProfileInt(kSection, "cy", placement.cy);
    profile.EndUpdate();
}

// Reads each key with two different defaults: a missing key hands back both and they differ, a
// stored one gives the same number twice. One stored key is enough.
bool HasPlayerPlacement(const IProfile& profile) {
    for (const char* key : {"x", "y", "cx", "cy"}) {
        // A stored number reads the same whatever the default.
        if (profile.GetProfileInt(kSection, key, INT_MIN) == profile.GetProfileInt(kSection, key, INT_MAX)) return true;
    }
    return false;
}

PlayerPlacement FirstPlayerPlacement(const PixelRect& mainFrame, const std::vector<PixelRect>& screens) {
    PlayerPlacement p;
    auto placed = PlaceBeside(mainFrame, p.cx, p.cy, screens);
    // Without room beside it, over the main window's text rather than its
    // caption and menus.
    if (!placed) placed = PlaceInCorner(mainFrame, p.cx, p.cy, screens);
    if (placed) p = {placed->left, placed->top, placed->width, placed->height};
    return p;
}

int GetPositionMs(const IMediaControl& control) { return SecondsToMs(control.CurrentPosition()); }

// The sum is taken in 64 bits, as OnReplay and OnSkip may pass a step near the int limits.
void SeekBy(IMediaControl& control, int deltaMs) {
    long long t = static_cast<long long>(deltaMs) + GetPositionMs(control);
    if (t < 0) t = 0;
    control.SetCurrentPosition(static_cast<double>(t) * 0.001);
}

void ToggleHalfSpeed(IMediaControl& control) { ToggleSpeed(control, 0.5); }

void ToggleSpeed(IMediaControl& control, double rate) {
    if (control.ReadyState() != kReadyComplete) return;
    // Compared with the requested rate, not with normal speed: at 1.5 a request for 0.5 sets 0.5,
    // and a second one returns to 1.0.
    control.SetRate(control.Rate() == rate ? 1.0 : rate);
}

int GetFramePosition(IMediaControl& control) {
    control.SetPositionUnit(PositionUnit::Frames);
    const double frame = control.CurrentPosition();
    // Back to seconds before any return below, or later ms readings and seeks would be taken in
    // frames.
    control.SetPositionUnit(PositionUnit::Seconds);
    // Frames are whole numbers; saturate like the ms conversion.
    if (std::isnan(frame)) return 0;
    if (frame >= 2147483647.0) return INT_MAX;
    if (frame <= -2147483648.0) return INT_MIN;
    return static_cast<int>(frame);
}

void SetFramePosition(IMediaControl& control, int frame) {
    control.SetPositionUnit(PositionUnit::Frames);
    control.SetCurrentPosition(static_cast<double>(frame));
    control.SetPositionUnit(PositionUnit::Seconds);
}

bool TogglePlayPause(IMediaControl& control) {
    if (control.ReadyState() != kReadyComplete) return false;
    switch (control.PlayState()) {
        case PlaybackState::Stopped:
        case PlaybackState::Paused:
            control.Play();
            break;
        case PlaybackState::Playing:
            control.Pause();
            break;
        default:
            break;
    }
    return true;
}

// The start point is dropped once the medium is no longer stopped; while it is stopped, the point
// stays for the playback to come.
void OnPositionChange(IMediaControl& control) {
    if (control.PlayState() != PlaybackState::Stopped) control.SetStartPoint(0.0);
}

void OnEndOfStream(IMediaControl& control) {
    control.Stop();
    // Cleared here explicitly, because OnPositionChange leaves the start point alone in the
    // stopped state.
    control.SetStartPoint(0.0);
    control.SetCurrentPosition(0.0);
}

}  // namespace cw
