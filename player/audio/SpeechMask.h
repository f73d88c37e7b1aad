#pragma once
// Where a medium's audio holds speech, from its peaks alone: the energy of
// short windows against a noise floor that follows the recording (a running
// low percentile), speech where a window stands clearly above it. No model
// is involved, so music and loud effects count as speech too; what uses the
// spans (alignment) has to live with that.
//
//     std::vector<cw::SpeechSpan> speech = cw::FindSpeech(*peaks);
//
// Each span has an onset (where speech starts, to the window) and an end;
// pauses shorter than bridgeMs are inside a span, bursts shorter than
// shortestMs are left out. The peaks are read as stored, page by page: give
// it peaks whose scan is done (PeakState::Done), as a cache or a finished
// scan leaves them.
#include <span>
#include <vector>

namespace cw {

class AudioPeaks;

struct SpeechSpan {
    int onset = 0;  // ms, the first window above the floor
    int end = 0;    // ms, past the last one
    bool operator==(const SpeechSpan&) const = default;
};

struct SpeechMaskOptions {
    int windowMs = 10;
    // The noise floor: this percentile of the windows' levels within
    // floorMs around each window.
    int floorMs = 3000;
    double floorPercentile = 0.10;
    double aboveFloorDb = 9.0;
    // Each span then reaches out, at most edgeMs each way, over windows
    // still edgeDb above the floor.
    double edgeDb = 3.0;
    int edgeMs = 100;
    // Levels below this are never speech, whatever the floor: digital
    // silence and dither (dB of the mean square on the 16-bit scale; 20 is
    // about -70 dBFS).
    double quietestDb = 20.0;
    int bridgeMs = 250;
    int shortestMs = 100;
};

// The level of each window in dB (10·log10 of the mean square of the
// half peak-to-peak amplitude, plus one), over [0, LengthMs()); a millisecond
// not yet known counts as silence.
std::vector<float> WindowLevels(const AudioPeaks& peaks, int windowMs);

// The spans from window levels, windowMs each from time 0, in time order.
std::vector<SpeechSpan> SpeechFromLevels(std::span<const float> levels, const SpeechMaskOptions& options = {});

// Both steps.
std::vector<SpeechSpan> FindSpeech(const AudioPeaks& peaks, const SpeechMaskOptions& options = {});

}  // namespace cw
