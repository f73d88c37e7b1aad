#pragma once
// Hold-to-time: with the option on, the sync key writes its sync when it goes
// down, as always, and when it comes up after being held longer than the
// threshold, a blank sync at that moment, after the caption: the subtitler
// holds the key while the line is spoken. A quick tap is the plain key. The
// presses the keyboard repeats while the key is held write nothing.
#include <cstdint>
#include <optional>

#include "platform/EventClock.h"

namespace cw {

class ClassChoice;
class IEditBuffer;
class IPositionSource;

class HoldToTime {
public:
    // What a key-down of the sync key does.
    enum class Press { Run, Swallow };
    // timestampMs: the key event's time.
    Press OnPress(bool autoRepeat, std::uint64_t timestampMs);
    // True when the key was held longer than thresholdMs: the caller writes
    // the blank sync.
    bool OnRelease(bool autoRepeat, std::uint64_t timestampMs, int thresholdMs);

private:
    std::optional<std::uint64_t> downAt_;
};

// The blank sync of a held key let go, where the sync key left the caret
// (at the start of the line after the caption), corrected like the key's own
// stamp and, like it, at the moment the key came up (released; empty: now);
// the caret ends after it, where the next caption starts.
void OnReleaseHeldSync(IEditBuffer& edit, const IPositionSource& player, int syncGap, EventTime released = {});
// The same in the classes the timing keys write (editor/ClassChoice.h).
void OnReleaseHeldSync(IEditBuffer& edit, const IPositionSource& player, int syncGap, const ClassChoice& choice,
                       EventTime released = {});

}  // namespace cw
