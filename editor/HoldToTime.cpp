/*
 * Remembers when a key went down, decides at its release whether the hold was long enough, and,
 * when the caller then asks for it, writes a blank sync at the corrected time of release.
 */
#include "editor/HoldToTime.h"

#include "editor/ClassChoice.h"
#include "editor/ClassTiming.h"
#include "editor/Stamp.h"
#include "platform/EditBuffer.h"
#include "sami/SamiFormat.h"

namespace cw {

HoldToTime::Press HoldToTime::OnPress(bool autoRepeat, std::uint64_t timestampMs) {
    if (autoRepeat) return Press::Swallow;
    downAt_ = timestampMs;
    return Press::Run;
}

bool HoldToTime::OnRelease(bool autoRepeat, std::uint64_t timestampMs, int thresholdMs) {
    // Repeats come as a release and a press each on some systems.
    if (autoRepeat || !downAt_) return false;
    const std::uint64_t downAt = *downAt_;
    // The press is used up here, so another release without a new press returns false.
    downAt_.reset();
    // The order is tested first because the unsigned difference would wrap to a huge hold. With a
    // threshold of 300 and a press at 1000, a release at 1300 is a tap, one at 1301 a hold.
    return timestampMs > downAt && timestampMs - downAt > static_cast<std::uint64_t>(thresholdMs < 0 ? 0 : thresholdMs);
}

void OnReleaseHeldSync(IEditBuffer& edit, const IPositionSource& player, int syncGap, EventTime released) {
    edit.ReplaceSel(BlankSyncLineText(CorrectedPosition(player, syncGap, released)), false);
}

void OnReleaseHeldSync(IEditBuffer& edit, const IPositionSource& player, int syncGap, const ClassChoice& choice,
                       EventTime released) {
    edit.ReplaceSel(ClassBlankSyncLineText(CorrectedPosition(player, syncGap, released), choice.Written()), false);
}

}  // namespace cw
