#include "sami/AutoAlign.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <numbers>

#include "platform/EditBuffer.h"
#include "platform/TextCodec.h"
#include "sami/BatchCorrection.h"
#include "sami/CaptionTimeline.h"
#include "sami/SamiFormat.h"
#include "sami/SamiMarkup.h"
#include "sami/SyncNumbers.h"

namespace cw {

TimeMap TimeMap::Linear(double ratio, double offsetMs) {
    TimeMap map;
    map.ratio_ = ratio;
    map.offset_ = offsetMs;
    map.identity_ = ratio == 1.0 && offsetMs == 0.0;
    return map;
}

TimeMap::TimeMap(std::vector<TimePoint> points, double ratio) : points_(std::move(points)), ratio_(ratio) {
    identity_ = points_.empty() && ratio_ == 1.0;
}

double TimeMap::At(double ms) const {
    if (points_.empty()) return ratio_ * ms + offset_;
    if (ms <= points_.front().from) return points_.front().to + ratio_ * (ms - points_.front().from);
    if (ms >= points_.back().from) return points_.back().to + ratio_ * (ms - points_.back().from);
    const auto after =
        std::upper_bound(points_.begin(), points_.end(), ms, [](double t, const TimePoint& p) { return t < p.from; });
    const TimePoint& a = *(after - 1);
    const TimePoint& b = *after;
    return a.to + (b.to - a.to) * (ms - a.from) / (b.from - a.from);
}

int TimeMap::Map(int ms) const {
    if (identity_) return ms;
    const double t = std::round(At(ms));
    if (!(t > std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (!(t < std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(t);
}

std::vector<double> CommonFrameRateRatios() {
    constexpr double kRates[] = {23.976, 24.0, 25.0, 29.97, 30.0};
    std::vector<double> ratios;
    for (double from : kRates)
        for (double to : kRates) ratios.push_back(from / to);
    std::sort(ratios.begin(), ratios.end());
    ratios.erase(std::unique(ratios.begin(), ratios.end(), [](double a, double b) { return std::abs(a - b) < 1e-9; }),
                 ratios.end());
    return ratios;
}

std::vector<TimeSpan> JoinSpans(std::span<const TimeSpan> spans) {
    std::vector<TimeSpan> sorted;
    for (const TimeSpan& s : spans)
        if (s.end > s.start) sorted.push_back(s);
    std::sort(sorted.begin(), sorted.end(), [](const TimeSpan& a, const TimeSpan& b) {
        return a.start != b.start ? a.start < b.start : a.end < b.end;
    });
    std::vector<TimeSpan> out;
    for (const TimeSpan& s : sorted) {
        if (!out.empty() && s.start < out.back().end)
            out.back().end = std::max(out.back().end, s.end);
        else
            out.push_back(s);
    }
    return out;
}

std::vector<TimeSpan> CaptionSpans(const CaptionTimeline& timeline, std::string_view className) {
    constexpr int kLastCaptionMs = 5000;
    std::vector<TimeSpan> spans;
    for (const ClassStream& stream : timeline.classes) {
        if (!className.empty() && !EqualsCaseBlind(stream.name, className)) continue;
        for (const ClassSync& sync : stream.syncs) {
            if (sync.Blank()) continue;
            const int end = sync.end ? *sync.end : AddSaturated(sync.start, kLastCaptionMs);
            if (end > sync.start) spans.push_back({sync.start, end});
        }
    }
    return JoinSpans(spans);
}

namespace {

// A radix-2 transform of one size, its tables made once; the real and
// imaginary parts in arrays of their own.
class Fft {
public:
    explicit Fft(std::size_t n) : n_(n), cos_(n / 2), sin_(n / 2), reversed_(n, 0) {
        for (std::size_t k = 0; k < n / 2; ++k) {
            const double angle = 2 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(n);
            cos_[k] = std::cos(angle);
            sin_[k] = std::sin(angle);
        }
        for (std::size_t i = 1, j = 0; i < n; ++i) {
            std::size_t bit = n >> 1;
            for (; j & bit; bit >>= 1) j ^= bit;
            j ^= bit;
            reversed_[i] = j;
        }
    }
    std::size_t Size() const { return n_; }

    // In place; the inverse without the 1/n.
    void Transform(double* re, double* im, bool inverse) const {
        for (std::size_t i = 1; i < n_; ++i)
            if (const std::size_t j = reversed_[i]; i < j) {
                std::swap(re[i], re[j]);
                std::swap(im[i], im[j]);
            }
        const double sign = inverse ? 1.0 : -1.0;
        for (std::size_t len = 2; len <= n_; len <<= 1) {
            const std::size_t half = len / 2, stride = n_ / len;
            for (std::size_t i = 0; i < n_; i += len) {
                double* ar = re + i;
                double* ai = im + i;
                for (std::size_t k = 0; k < half; ++k) {
                    const double wr = cos_[k * stride], wi = sign * sin_[k * stride];
                    const double vr = ar[k + half] * wr - ai[k + half] * wi;
                    const double vi = ar[k + half] * wi + ai[k + half] * wr;
                    ar[k + half] = ar[k] - vr;
                    ai[k + half] = ai[k] - vi;
                    ar[k] += vr;
                    ai[k] += vi;
                }
            }
        }
    }

private:
    std::size_t n_;
    std::vector<double> cos_, sin_;
    std::vector<std::size_t> reversed_;
};

// Within ±2^30 cells, far beyond any time a grid is made for.
int FloorDiv(double ms, int step) {
    return static_cast<int>(std::clamp(std::floor(ms / step), -1073741824.0, 1073741824.0));
}

// The reference on a grid of step ms from time 0: +1 where it is on, -1
// where it is off, so a cue is rewarded for covering it and charged for
// covering nothing. Before 0 and past its end it is off too: a cue gains
// nothing by leaving it.
struct ReferenceGrid {
    int step = 10;
    std::vector<int> prefix;    // prefix[g]: the sum of cells [0, g)
    std::vector<float> onsets;  // 1 on an onset, falling off linearly

    int Cells() const { return static_cast<int>(prefix.size()) - 1; }
    int Prefix(long long g) const { return prefix[static_cast<std::size_t>(std::clamp<long long>(g, 0, Cells()))]; }
    // The sum over cells [lo, hi).
    long long Sum(long long lo, long long hi) const {
        const long long outside =
            std::max(0LL, std::min(hi, 0LL) - lo) + std::max(0LL, hi - std::max<long long>(lo, Cells()));
        return Prefix(hi) - Prefix(lo) - outside;
    }
    float Onset(long long g) const { return g >= 0 && g < Cells() ? onsets[static_cast<std::size_t>(g)] : 0.0f; }
};

std::vector<int> Cells(const std::vector<TimeSpan>& on, int step, int count) {
    std::vector<int> cells(static_cast<std::size_t>(count), -1);
    for (const TimeSpan& s : on) {
        const int lo = std::clamp(FloorDiv(s.start, step), 0, count);
        const int hi = std::clamp(FloorDiv(s.end - 1, step) + 1, 0, count);
        std::fill(cells.begin() + lo, cells.begin() + hi, 1);
    }
    return cells;
}

ReferenceGrid MakeReferenceGrid(const std::vector<TimeSpan>& on, std::span<const TimeSpan> all, int step, int reachMs) {
    ReferenceGrid grid;
    grid.step = step;
    const int count = on.empty() ? 0 : std::max(0, FloorDiv(on.back().end - 1, step) + 1);
    const std::vector<int> cells = Cells(on, step, count);
    grid.prefix.assign(static_cast<std::size_t>(count) + 1, 0);
    for (int g = 0; g < count; ++g)
        grid.prefix[static_cast<std::size_t>(g) + 1] =
            grid.prefix[static_cast<std::size_t>(g)] + cells[static_cast<std::size_t>(g)];
    grid.onsets.assign(static_cast<std::size_t>(count), 0.0f);
    const int reach = std::max(1, reachMs / step);
    for (const TimeSpan& s : all) {
        if (s.end <= s.start) continue;
        const int at = FloorDiv(s.start, step);
        for (int d = -reach + 1; d < reach; ++d) {
            const int g = at + d;
            if (g < 0 || g >= count) continue;
            float& o = grid.onsets[static_cast<std::size_t>(g)];
            o = std::max(o, 1.0f - static_cast<float>(std::abs(d)) / static_cast<float>(reach));
        }
    }
    return grid;
}

struct Candidate {
    double ratio = 1.0;
    double offsetMs = 0.0;
    double score = 0.0;  // per cell of cue
};

// The whole-file offset of each ratio, by cross-correlation at a coarse step:
// the cue time on the reference's, which ranks offsets as the +1/-1 grid
// does when everything beyond the reference is off.
std::vector<Candidate> SearchRatios(const std::vector<TimeSpan>& cues, const std::vector<TimeSpan>& reference,
                                    const std::vector<double>& ratios, int step) {
    const int refCells = std::max(1, FloorDiv(reference.back().end - 1, step) + 1);
    const std::vector<int> refSigns = Cells(reference, step, refCells);
    std::vector<Candidate> out;
    std::unique_ptr<Fft> fft;
    std::vector<double> refRe, refIm, re, im;
    for (const double ratio : ratios) {
        const double first = ratio * cues.front().start;
        const int cueCells = std::max(1, FloorDiv(ratio * cues.back().end - first - 1, step) + 1);
        std::size_t size = 1;
        while (size < static_cast<std::size_t>(refCells) + static_cast<std::size_t>(cueCells)) size <<= 1;
        if (!fft || fft->Size() != size) {
            fft = std::make_unique<Fft>(size);
            refRe.assign(size, 0.0);
            refIm.assign(size, 0.0);
            for (int g = 0; g < refCells; ++g)
                refRe[static_cast<std::size_t>(g)] = refSigns[static_cast<std::size_t>(g)] > 0 ? 1.0 : 0.0;
            fft->Transform(refRe.data(), refIm.data(), false);
        }
        re.assign(size, 0.0);
        im.assign(size, 0.0);
        double total = 0;
        for (const TimeSpan& c : cues) {
            const int lo = std::clamp(FloorDiv(ratio * c.start - first, step), 0, cueCells);
            const int hi = std::clamp(FloorDiv(ratio * c.end - first - 1, step) + 1, lo, cueCells);
            std::fill(re.begin() + lo, re.begin() + hi, 1.0);
            total += hi - lo;
        }
        fft->Transform(re.data(), im.data(), false);
        // The reference's transform times the conjugate of the cues'.
        for (std::size_t k = 0; k < size; ++k) {
            const double r = refRe[k] * re[k] + refIm[k] * im[k];
            const double i = refIm[k] * re[k] - refRe[k] * im[k];
            re[k] = r;
            im[k] = i;
        }
        fft->Transform(re.data(), im.data(), true);
        // Lag k (cells, negative ones wrapped round) puts the first cue cell
        // on reference cell k.
        const std::size_t best = static_cast<std::size_t>(std::max_element(re.begin(), re.end()) - re.begin());
        const long long lag = best < static_cast<std::size_t>(refCells)
                                  ? static_cast<long long>(best)
                                  : static_cast<long long>(best) - static_cast<long long>(size);
        const double score = re[best] / static_cast<double>(size) / std::max(1.0, total);
        out.push_back({ratio, static_cast<double>(lag) * step - first, score});
    }
    std::sort(out.begin(), out.end(), [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
    return out;
}

struct Refined {
    Candidate candidate;
    std::vector<double> offsets;  // per cue, ms
    std::vector<double> scores;   // per cue, at its offset
    double total = -std::numeric_limits<double>::infinity();
};

// Each cue's offset by dynamic programming over offsets within searchMs of
// the whole-file one, a change between neighbours costing the penalty.
Refined Refine(const std::vector<TimeSpan>& cues, const ReferenceGrid& grid, const Candidate& candidate,
               const AlignOptions& options) {
    const int step = grid.step;
    const int reach = std::clamp(options.searchMs / step, 0, 16000);
    const int states = 2 * reach + 1;
    const long long base = std::llround(candidate.offsetMs / step) - reach;
    const double onsetWeight = static_cast<double>(options.onsetWeightMs) / step;
    const double penalty = static_cast<double>(options.changePenaltyMs) / step;
    // Among equal scores the offset nearest the whole-file one.
    const double lean = 1e-3;
    const std::size_t n = cues.size();
    std::vector<long long> lo(n), hi(n);
    for (std::size_t i = 0; i < n; ++i) {
        lo[i] = FloorDiv(candidate.ratio * cues[i].start, step) + base;
        hi[i] = std::max(lo[i], static_cast<long long>(FloorDiv(candidate.ratio * cues[i].end, step)) + base);
    }
    // The grid's sums and onsets over every cell a cue can reach, beyond
    // the reference included, so that the loop over the offsets reads
    // plain arrays.
    long long first = 0, past = 0;
    for (std::size_t i = 0; i < n; ++i) {
        first = i == 0 ? lo[i] : std::min(first, lo[i]);
        past = std::max(past, hi[i] + states);
    }
    const std::size_t cells = static_cast<std::size_t>(past - first + 1);
    std::vector<double> sums(cells), onsets(cells);
    for (std::size_t k = 0; k < cells; ++k) {
        const long long g = first + static_cast<long long>(k);
        sums[k] = static_cast<double>(g >= 0 ? grid.Sum(0, g) : -grid.Sum(g, 0));
        onsets[k] = onsetWeight * grid.Onset(g);
    }
    std::vector<double> leaning(static_cast<std::size_t>(states));
    for (int s = 0; s < states; ++s) leaning[static_cast<std::size_t>(s)] = lean * std::abs(s - reach);
    const auto scores = [&](std::size_t i, double* out) {
        const double* top = sums.data() + (hi[i] - first);
        const double* bottom = sums.data() + (lo[i] - first);
        const double* onset = onsets.data() + (lo[i] - first);
        for (int s = 0; s < states; ++s) out[s] += top[s] - bottom[s] + onset[s] - leaning[static_cast<std::size_t>(s)];
    };
    const auto score = [&](std::size_t i, int s) {
        const auto at = [&](long long g) { return static_cast<std::size_t>(g - first + s); };
        return sums[at(hi[i])] - sums[at(lo[i])] + onsets[at(lo[i])] - leaning[static_cast<std::size_t>(s)];
    };
    std::vector<double> value(static_cast<std::size_t>(states), 0.0), next(static_cast<std::size_t>(states));
    std::vector<std::uint8_t> jumped(n * static_cast<std::size_t>(states), 0);
    std::vector<int> bestOf(n, 0);
    scores(0, value.data());
    for (std::size_t i = 1; i < n; ++i) {
        const auto best = std::max_element(value.begin(), value.end());
        bestOf[i - 1] = static_cast<int>(best - value.begin());
        const double jump = *best - penalty;
        std::uint8_t* jumps = jumped.data() + i * static_cast<std::size_t>(states);
        for (std::size_t s = 0; s < static_cast<std::size_t>(states); ++s) {
            const bool takeJump = jump > value[s];
            jumps[s] = takeJump ? 1 : 0;
            next[s] = takeJump ? jump : value[s];
        }
        scores(i, next.data());
        value.swap(next);
    }
    Refined out;
    out.candidate = candidate;
    const auto last = std::max_element(value.begin(), value.end());
    out.total = *last;
    int s = static_cast<int>(last - value.begin());
    out.offsets.assign(n, 0.0);
    out.scores.assign(n, 0.0);
    for (std::size_t i = n; i-- > 0;) {
        out.offsets[i] = static_cast<double>(base + s) * step;
        out.scores[i] = score(i, s);
        if (i > 0 && jumped[i * static_cast<std::size_t>(states) + static_cast<std::size_t>(s)]) s = bestOf[i - 1];
    }
    return out;
}

// Where an offset drops by more than the gap between two cues (media cut
// out), cues on either side are left out of the map's points so that it
// stays monotone: those that lose least, the cues of the missing part
// having nothing to lose. kept[i] false: squeezed between its neighbours.
std::vector<bool> Squeeze(const std::vector<TimeSpan>& cues, const Refined& refined, double ratio) {
    const std::size_t n = cues.size();
    std::vector<bool> kept(n, true);
    const auto startAt = [&](std::size_t i) { return ratio * cues[i].start + refined.offsets[i]; };
    const auto endAt = [&](std::size_t i) { return ratio * cues[i].end + refined.offsets[i]; };
    // The stretches of one offset.
    std::vector<std::size_t> firsts{0};
    for (std::size_t i = 1; i < n; ++i)
        if (refined.offsets[i] != refined.offsets[i - 1]) firsts.push_back(i);
    firsts.push_back(n);
    constexpr std::size_t kMostLeftOut = 64;
    std::size_t keptFrom = 0;  // the first cue of the current stretch still kept
    for (std::size_t k = 0; k + 2 < firsts.size(); ++k) {
        const std::size_t aFirst = std::max(firsts[k], keptFrom), aEnd = firsts[k + 1], bEnd = firsts[k + 2];
        const std::size_t b = aEnd;
        keptFrom = b;
        if (startAt(b) >= endAt(aEnd - 1)) continue;
        double bestLoss = std::numeric_limits<double>::infinity();
        std::size_t bestP = 0, bestQ = 0;
        double lossA = 0;
        for (std::size_t p = 0; p < std::min(kMostLeftOut, aEnd - aFirst); ++p) {
            if (p > 0) lossA += refined.scores[aEnd - p];
            const double lastEnd = endAt(aEnd - 1 - p);
            double lossB = 0;
            for (std::size_t q = 0; q < std::min(kMostLeftOut, bEnd - b); ++q) {
                if (q > 0) lossB += refined.scores[b + q - 1];
                if (startAt(b + q) >= lastEnd) {
                    if (lossA + lossB < bestLoss) {
                        bestLoss = lossA + lossB;
                        bestP = p;
                        bestQ = q;
                    }
                    break;
                }
            }
        }
        if (bestLoss == std::numeric_limits<double>::infinity()) continue;  // left to the points' check
        for (std::size_t p = 1; p <= bestP; ++p) kept[aEnd - p] = false;
        for (std::size_t q = 0; q < bestQ; ++q) kept[b + q] = false;
        keptFrom = b + bestQ;
    }
    return kept;
}

double Cover(const std::vector<TimeSpan>& cues, const ReferenceGrid& grid, const TimeMap& map) {
    long long on = 0, all = 0;
    for (const TimeSpan& c : cues) {
        const long long lo = FloorDiv(map.At(c.start), grid.step);
        const long long hi = std::max(lo, static_cast<long long>(FloorDiv(map.At(c.end), grid.step)));
        on += (grid.Sum(lo, hi) + (hi - lo)) / 2;
        all += hi - lo;
    }
    return all > 0 ? static_cast<double>(on) / static_cast<double>(all) : 0.0;
}

// A caption on for longer says nothing of where its speech is.
constexpr int kLongestCueMs = 60000;

// The spans that can tell where the file goes: those near enough the other
// side for any ratio and offset tried (a stray sync a day out would only
// blow up the grids); cues cut to kLongestCueMs. The cues left out follow
// the map.
std::vector<TimeSpan> Usable(std::span<const TimeSpan> spans, long long otherEnd, bool cues) {
    constexpr long long kHourMs = 3600000;
    const long long last = otherEnd * 13 / 10 + kHourMs;
    std::vector<TimeSpan> out;
    for (const TimeSpan& c : spans) {
        if (c.start < -kHourMs || c.start > last) continue;
        const bool cut = cues && static_cast<long long>(c.end) - c.start > kLongestCueMs;
        out.push_back({c.start, cut ? c.start + kLongestCueMs : c.end});
    }
    return out;
}

}  // namespace

AlignResult AlignSpans(std::span<const TimeSpan> cueSpans, std::span<const TimeSpan> referenceSpans,
                       const AlignOptions& options) {
    AlignResult result;
    long long cuesEnd = 0;
    for (const TimeSpan& c : cueSpans)
        cuesEnd = std::max(cuesEnd, std::min<long long>(c.end, static_cast<long long>(c.start) + kLongestCueMs));
    const std::vector<TimeSpan> usableReference = Usable(referenceSpans, cuesEnd, false);
    const std::vector<TimeSpan> reference = JoinSpans(usableReference);
    if (reference.empty()) return result;
    const std::vector<TimeSpan> cues = JoinSpans(Usable(cueSpans, reference.back().end, true));
    if (cues.empty()) return result;
    const int step = std::max(1, options.stepMs);
    const ReferenceGrid grid = MakeReferenceGrid(reference, usableReference, step, options.onsetReachMs);
    result.coverBefore = Cover(cues, grid, TimeMap());

    const std::vector<double> ratios = options.ratios.empty() ? CommonFrameRateRatios() : options.ratios;
    const std::vector<Candidate> candidates =
        SearchRatios(cues, reference, ratios, std::max(step, options.coarseStepMs));
    Refined best;
    double bestPerCell = -std::numeric_limits<double>::infinity();
    const double onsetCells = static_cast<double>(options.onsetWeightMs) / step;
    for (std::size_t k = 0; k < candidates.size() && k < static_cast<std::size_t>(std::max(1, options.ratiosRefined));
         ++k) {
        Refined refined = Refine(cues, grid, candidates[k], options);
        // Scores per cell the cues could match at best, so that a ratio
        // that shrinks the cues is not charged for it.
        double most = 0;
        for (const TimeSpan& c : cues) most += candidates[k].ratio * (c.end - c.start) / step + onsetCells;
        const double perCell = refined.total / std::max(1.0, most);
        if (perCell > bestPerCell) {
            bestPerCell = perCell;
            best = std::move(refined);
        }
    }
    // The file as it is, one candidate more: the map found has to beat it
    // by more than one change of offset would cost.
    AlignOptions still = options;
    still.searchMs = 0;
    const Refined asIs = Refine(cues, grid, {1.0, 0.0, 0.0}, still);
    double most = 0;
    for (const TimeSpan& c : cues) most += static_cast<double>(c.end - c.start) / step + onsetCells;
    if ((bestPerCell - asIs.total / std::max(1.0, most)) * most <=
        static_cast<double>(options.changePenaltyMs) / step) {
        result.coverAfter = result.coverBefore;
        return result;
    }
    const double ratio = best.candidate.ratio;
    result.ratio = ratio;
    {
        // The offset most cues keep.
        std::vector<double> offsets = best.offsets;
        std::sort(offsets.begin(), offsets.end());
        std::size_t longest = 0;
        for (std::size_t i = 0, j = 0; i < offsets.size(); i = j) {
            for (j = i; j < offsets.size() && offsets[j] == offsets[i]; ++j) {
            }
            if (j - i > longest) {
                longest = j - i;
                result.offsetMs = offsets[i];
            }
        }
    }

    const std::vector<bool> kept = Squeeze(cues, best, ratio);
    std::vector<TimePoint> points;
    double moved = 0;
    const auto add = [&](double from, double to) {
        if (!points.empty() && (from <= points.back().from || to < points.back().to)) return;
        points.push_back({from, to});
        moved = std::max(moved, std::abs(to - from));
    };
    for (std::size_t i = 0; i < cues.size(); ++i) {
        if (!kept[i]) {
            ++result.squeezed;
            continue;
        }
        add(cues[i].start, ratio * cues[i].start + best.offsets[i]);
        add(cues[i].end, ratio * cues[i].end + best.offsets[i]);
        if (i == 0 || best.offsets[i] != best.offsets[i - 1]) ++result.pieces;
    }
    if (moved < options.minChangeMs && result.squeezed == 0) {
        result.coverAfter = result.coverBefore;
        return result;
    }
    result.map = TimeMap(std::move(points), ratio);
    result.coverAfter = Cover(cues, grid, result.map);
    return result;
}

int MapSyncValue(const TimeMap& map, int ms) {
    // A time the map puts before the start (a blank at 0 of a late
    // subtitle) stays at the start.
    const int to = map.Map(ms);
    return ms >= 0 && to < 0 ? 0 : to;
}

std::string MapSyncNumbers(std::string_view text, const TimeMap& map, TextEncoding encoding) {
    if (map.IsIdentity()) return std::string(text);
    return MapSyncNumberText(
        text, [&map](int ms) { return MapSyncValue(map, ms); }, encoding);
}

void MapAllSyncs(IEditBuffer& edit, const TimeMap& map) {
    if (map.IsIdentity()) return;
    BatchCorrectionFields all;
    all.mode = 1;
    MapSyncRange(edit, all, [&map](int ms) { return MapSyncValue(map, ms); });
}

}  // namespace cw
