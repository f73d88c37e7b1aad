#pragma once
// Automatic alignment of a whole subtitle to a reference: the speech of the
// medium (spans from player/audio/SpeechMask.h, handed over as TimeSpans) or
// the captions of another subtitle. Portable, no audio code here.
//
//     cw::CaptionTimeline timeline = cw::ReadCaptionTimeline(text);
//     cw::AlignResult result = cw::AlignSpans(cw::CaptionSpans(timeline), reference);
//     if (!result.map.IsIdentity()) text = cw::MapSyncNumbers(text, result.map, timeline.encoding);
//
// The method: every ratio of the common frame rates (23.976, 24, 25, 29.97,
// 30, both ways, and 1) is tried, the whole-file offset of each found by
// cross-correlating the subtitle's occupancy with the reference's (FFT, at a
// coarse step); the best few ratios are then refined cue by cue: each cue
// takes an offset within searchMs of the whole-file one, where its span
// covers the reference and its start meets a reference onset, and a change
// of offset between neighbouring cues costs changePenaltyMs, so the file
// keeps one offset except where a cut or an added scene moves the rest of it.
// Cues that a cut leaves no room for are squeezed between their neighbours.
// The file as it stands is a candidate too: a map has to beat it by more
// than one change of offset costs.
//
// The result is a monotone piecewise linear map of times; one that moves no
// cue by minChangeMs or more is the identity, and the text is then left as
// it was.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/TextEncoding.h"

namespace cw {

class IEditBuffer;
struct CaptionTimeline;

// A stretch of time in ms, [start, end).
struct TimeSpan {
    int start = 0;
    int end = 0;
    bool operator==(const TimeSpan&) const = default;
};

struct TimePoint {
    double from = 0;  // ms, the subtitle's time
    double to = 0;    // ms, where it goes
};

// t ↦ t′: through the points (from strictly ascending, to ascending), by
// straight lines between them and at slope `ratio` before the first and
// after the last. No points: t′ = ratio·t + offset.
class TimeMap {
public:
    TimeMap() = default;  // the identity
    static TimeMap Linear(double ratio, double offsetMs);
    TimeMap(std::vector<TimePoint> points, double ratio);

    double At(double ms) const;
    // At(ms) rounded to the ms, within the 32-bit range.
    int Map(int ms) const;
    bool IsIdentity() const { return identity_; }
    double Ratio() const { return ratio_; }
    const std::vector<TimePoint>& Points() const { return points_; }

private:
    std::vector<TimePoint> points_;
    double ratio_ = 1.0;
    double offset_ = 0.0;
    bool identity_ = true;
};

struct AlignOptions {
    // The grid of the refinement; the whole-file search runs at coarseStepMs.
    int stepMs = 10;
    int coarseStepMs = 100;
    // Empty: the ratios of the common frame-rate pairs, and 1.
    std::vector<double> ratios;
    // How many of the best ratios of the whole-file search are refined.
    int ratiosRefined = 3;
    // How far a cue's offset may go from the whole-file one.
    int searchMs = 30000;
    // A change of offset between two cues costs as much as this much of a
    // cue's span matched to the reference.
    int changePenaltyMs = 15000;
    // A cue start on a reference onset counts as this much span matched,
    // falling off to nothing onsetReachMs away.
    int onsetWeightMs = 1000;
    int onsetReachMs = 200;
    // A map that moves no cue start or end by this much is the identity.
    int minChangeMs = 50;
};

struct AlignResult {
    TimeMap map;  // the identity when nothing is to move
    double ratio = 1.0;
    double offsetMs = 0.0;  // t′ = ratio·t + offsetMs for the most cues
    int pieces = 0;         // stretches of cues that keep one offset
    int squeezed = 0;       // cues squeezed where a cut left no room
    // The share of the cues' time on the reference's, before and after.
    double coverBefore = 0.0;
    double coverAfter = 0.0;
};

// The ratios tried when AlignOptions::ratios is empty, ascending, each once.
std::vector<double> CommonFrameRateRatios();

// The captions of every class (className empty) or of one (case-blind), as
// the time they are on screen: overlapping captions of several classes are
// one span; a last caption without an end lasts 5 seconds; blanks are no
// span.
std::vector<TimeSpan> CaptionSpans(const CaptionTimeline& timeline, std::string_view className = {});

// Sorted by start, overlapping spans joined, empty ones left out; spans that
// only touch stay apart (each start is an onset).
std::vector<TimeSpan> JoinSpans(std::span<const TimeSpan> spans);

// cues and reference in any order; they may overlap.
AlignResult AlignSpans(std::span<const TimeSpan> cues, std::span<const TimeSpan> reference,
                       const AlignOptions& options = {});

// A sync number through the map: one of 0 or more that the map puts below 0
// becomes 0.
int MapSyncValue(const TimeMap& map, int ms);

// Every sync number of the text through the map; every other byte, and a
// number whose value stays, as it was. The identity gives the text back.
std::string MapSyncNumbers(std::string_view text, const TimeMap& map, TextEncoding encoding);

// The same on the editor, as one step Ctrl+Z takes back; nothing at all for
// the identity. The caret goes to the top.
void MapAllSyncs(IEditBuffer& edit, const TimeMap& map);

}  // namespace cw
