/*
 * Turns a medium's speech into the reference spans that align matches captions against, and words
 * the status line for the outcome. SpeechOfMedium goes from peaks to speech spans and stops at the
 * first step that fails with a message in error, so the spans count only while error is empty. A
 * build without the audio library keeps the same functions and answers with an error instead.
 */
#include "sami/cli/AlignTool.h"

#include <cmath>
#include <cstdio>
#include <memory>

#ifdef CUEWRIGHT_HAS_AUDIO
#include "player/audio/AudioPeaks.h"
#include "player/audio/MediumPeaks.h"
#include "player/audio/SpeechMask.h"
#endif

namespace cw {

bool AlignToolHasAudio() {
#ifdef CUEWRIGHT_HAS_AUDIO
    return true;
#else
    return false;
#endif
}

ReferenceRead SpeechOfMedium(const std::string& path) {
    ReferenceRead read;
#ifdef CUEWRIGHT_HAS_AUDIO
    MediumPeaks medium;
    medium.Open(path);
    const std::shared_ptr<const AudioPeaks> peaks = medium.Peaks();
    if (!peaks) {
        read.error = path + " is not a media file";
        return read;
    }
    // State and HasAudio are read only after Wait has returned, as the peaks may still be in the
    // making before that.
    medium.Wait();
    if (peaks->State() != PeakState::Done) {
        read.error =
            path + ": " + (peaks->Error().empty() ? std::string("the sound could not be read") : peaks->Error());
        return read;
    }
    if (!peaks->HasAudio()) {
        read.error = path + " has no sound";
        return read;
    }
    for (const SpeechSpan& s : FindSpeech(*peaks)) read.spans.push_back({s.onset, s.end});
    // Finding no speech is an error too, so an empty error promises at least one span.
    if (read.spans.empty()) read.error = "no speech found in " + path;
#else
    read.error = "this cuewright-sami was built without the audio library: --audio " + path + " cannot be read";
#endif
    return read;
}

std::string AlignSummary(std::string_view name, const AlignResult& result, int syncsMoved) {
    // snprintf cuts a longer line at 511 characters. The name goes in with a length because a
    // string_view need not end in a zero.
    char line[512];
    if (result.map.IsIdentity()) {
        std::snprintf(line, sizeof line, "%.*s: in sync, unchanged (%.0f%% of the cue time on the reference)",
                      static_cast<int>(name.size()), name.data(), 100 * result.coverBefore);
        return line;
    }
    std::snprintf(line, sizeof line,
                  "%.*s: %d syncs moved, ratio %.6f, offset %+.0f ms, %d piece%s, %d cue%s squeezed; "
                  "%.0f%% -> %.0f%% of the cue time on the reference",
                  static_cast<int>(name.size()), name.data(), syncsMoved, result.ratio, result.offsetMs, result.pieces,
                  result.pieces == 1 ? "" : "s", result.squeezed, result.squeezed == 1 ? "" : "s",
                  100 * result.coverBefore, 100 * result.coverAfter);
    return line;
}

}  // namespace cw
