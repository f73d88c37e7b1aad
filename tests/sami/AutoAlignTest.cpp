/*
 * Checks the alignment of a subtitle to a medium, from reading cue times to rewriting the sync
 * numbers. AlignSpans compares the subtitle's spans with the spans of speech and returns a
 * TimeMap, which MapSyncNumbers applies to a text and MapAllSyncs to an edit buffer. MakeFilm
 * builds both span lists from a known distortion and keeps the true onsets, so a result can be
 * judged cue by cue. CaptionSpans and ReadCueSpans get such spans from captions and from subtitle
 * files, with overlapping cues joined.
 */
#include "sami/AutoAlign.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/MemoryEditBuffer.h"
#include "sami/CaptionTimeline.h"
#include "sami/CueSpans.h"

namespace cw {
namespace {

TEST(TimeMap, LinearAndThroughPoints) {
    const TimeMap linear = TimeMap::Linear(23.976 / 25, 2300);
    EXPECT_FALSE(linear.IsIdentity());
    EXPECT_EQ(linear.Map(0), 2300);
    // 23.976 / 25 is 0.95904, so 100000 ms scales to 95904 before the offset is added.
    EXPECT_EQ(linear.Map(100000), 2300 + 95904);
    EXPECT_TRUE(TimeMap().IsIdentity());
    EXPECT_TRUE(TimeMap::Linear(1, 0).IsIdentity());

    // A cut: flat between 10 s and 12 s, slope 1 elsewhere.
    const TimeMap cut({{0, 1000}, {10000, 11000}, {12000, 11000}, {20000, 19000}}, 1.0);
    struct Case {
        int in, out;
    };
    // Outside the points the map goes on at the slope given as the second argument: -500 is 500
    // before the first point and lands on 500, 30000 is 10000 past the last and lands on 29000. In
    // the flat part 11000 gives 11000, just as 10000 and 12000 do.
    for (const Case c : {Case{-500, 500}, {0, 1000}, {5000, 6000}, {11000, 11000}, {16000, 15000}, {30000, 29000}})
        EXPECT_EQ(cut.Map(c.in), c.out) << c.in;
    // Rounded to the ms, and held within the 32-bit range.
    EXPECT_EQ(TimeMap::Linear(0.5, 0).Map(3), 2);
    // A half goes away from zero: 1.5 gives 2 above, and -1.5 gives -2 here.
    EXPECT_EQ(TimeMap::Linear(0.5, 0).Map(-3), -2);
    EXPECT_EQ(TimeMap::Linear(2, 0).Map(std::numeric_limits<int>::max()), std::numeric_limits<int>::max());
    EXPECT_EQ(TimeMap::Linear(2, 0).Map(std::numeric_limits<int>::min()), std::numeric_limits<int>::min());
}

TEST(AutoAlign, CommonFrameRateRatiosHoldEveryPairOnceAndOne) {
    const std::vector<double> ratios = CommonFrameRateRatios();
    const double rates[] = {23.976, 24, 25, 29.97, 30};
    for (double a : rates)
        for (double b : rates) {
            int found = 0;
            // Different pairs can share a ratio: 23.976/24 and 29.97/30 are both 0.999, and each
            // rate over itself is 1. Exactly one match within the tolerance means such repeats are
            // merged, even where rounding makes them differ in the last bits.
            for (double r : ratios) found += std::abs(r - a / b) < 1e-9 ? 1 : 0;
            EXPECT_EQ(found, 1) << a << "/" << b;
        }
    for (std::size_t k = 1; k < ratios.size(); ++k) EXPECT_LT(ratios[k - 1], ratios[k]);
}

// A film's speech, cue by cue, drawn from a fixed seed.
struct Film {
    std::vector<TimeSpan> subtitle;   // the cues as the subtitle has them
    std::vector<TimeSpan> reference;  // where their speech is in the medium
    std::vector<int> truth;           // each cue's speech onset there; -1: cut out
};

struct Distortion {
    const char* name;
    double ratio;  // subtitle time × ratio = the medium's, before lead and cut
    int leadMs;    // the subtitle is this much late
    int cutMs;     // removed from the medium at 40 %; negative: a scene added
};

Film MakeFilm(const Distortion& d, int cues = 300) {
    // No draw depends on the distortion, so films with the same number of cues share the same
    // speech and differ only in how it is shifted, scaled or cut.
    std::uint32_t seed = 12345;
    // A linear congruential generator on wrapping unsigned numbers gives the same film on every
    // platform. The low 8 bits are dropped because they repeat with a short period. The result
    // runs from 0 to range - 1, so range must be above 0.
    const auto next = [&](int range) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(range));
    };
    Film film;
    std::vector<int> master, length;
    int t = 4000;
    for (int i = 0; i < cues; ++i) {
        master.push_back(t);
        // Speech lasts 800 to 3299 ms, and the pause after it 400 to 3399 ms.
        length.push_back(800 + next(2500));
        t += length.back() + 400 + next(3000);
    }
    // The cut point lies on the medium's clock, hence the ratio; t has by now reached the end of
    // the last pause.
    const double cutAt = 0.4 * t * d.ratio;
    for (int i = 0; i < cues; ++i) {
        // A cue stays up 150 to 749 ms after its speech, so it can overlap the next one when the
        // pause is short.
        const int linger = 150 + next(600);
        film.subtitle.push_back({master[i] + d.leadMs, master[i] + length[i] + linger + d.leadMs});
        // With 23.976 on 25 and a lead of 2300, the first cue, at 4000, is written at 6300 in the
        // subtitle, while its speech starts at 4000 × 0.95904 = 3836. Only the start is scaled;
        // the speech keeps its length.
        double at = master[i] * d.ratio;
        const double end = at + length[i];
        int onset = -1;
        // A cue that overlaps the removed stretch is lost whole. It still gets its -1 in truth
        // below, so that truth and subtitle keep the same indexes, while reference gets no entry
        // and is shorter.
        if (d.cutMs >= 0 && end > cutAt && at < cutAt + d.cutMs) {
            onset = -1;  // its speech is gone
        } else {
            // A positive cut pulls the later speech forward; a negative one pushes it back by the
            // length of the added scene.
            if (at >= cutAt) at -= d.cutMs;
            onset = static_cast<int>(std::lround(at));
            film.reference.push_back({onset, onset + length[i]});
        }
        film.truth.push_back(onset);
    }
    return film;
}

TEST(AutoAlign, FindsRatioOffsetAndCutsOfSyntheticFilms) {
    const Distortion cases[] = {
        {"offset only", 1.0, 2300, 0},
        {"23.976 on 25, late, 12 s cut", 23.976 / 25, 2300, 12000},
        {"25 on 23.976, early", 25 / 23.976, -4100, 0},
        {"29.97 on 30, 20 s scene added", 29.97 / 30, 900, -20000},
        {"24 on 25, 5 s cut", 24.0 / 25, -700, 5000},
        // The first cues of the subtitle are before 0.
        {"8 s early", 1.0, -8000, 0},
    };
    for (const Distortion& d : cases) {
        SCOPED_TRACE(d.name);
        const Film film = MakeFilm(d);
        const AlignResult result = AlignSpans(film.subtitle, film.reference);
        // So small a tolerance asks for the exact ratio of the two rates; an estimate close to it
        // would fail.
        EXPECT_NEAR(result.ratio, d.ratio, 1e-9) << result.pieces << " pieces, " << result.squeezed << " squeezed";
        int kept = 0, close = 0;
        for (std::size_t i = 0; i < film.truth.size(); ++i) {
            // A cue whose speech was cut out has no true place to compare with.
            if (film.truth[i] < 0) continue;
            ++kept;
            close += std::abs(result.map.Map(film.subtitle[i].start) - film.truth[i]) <= 20 ? 1 : 0;
        }
        EXPECT_GE(close, kept - 1) << close << " of " << kept;
        // The map is monotone: no sync lands before an earlier one.
        std::vector<int> times;
        // Starts and ends go into one list, because cues may overlap and an end can come after the
        // next start.
        for (const TimeSpan& s : film.subtitle) times.insert(times.end(), {s.start, s.end});
        std::sort(times.begin(), times.end());
        for (std::size_t i = 1; i < times.size(); ++i)
            EXPECT_LE(result.map.Map(times[i - 1]), result.map.Map(times[i])) << times[i];
        EXPECT_GT(result.coverAfter, result.coverBefore);
        if (d.cutMs > 0) {
            // The subtitle still has the cues of the removed scene, but the medium has no time for
            // them, and the result has to report that.
            EXPECT_GE(result.squeezed, 1);
        }
    }
}

TEST(AutoAlign, StraySyncsFarOutFollowTheMap) {
    const Film film = MakeFilm({"late", 1.0, 2300, 0});
    std::vector<TimeSpan> subtitle = film.subtitle;
    subtitle.push_back({90000000, 90004000});
    // The stray spans go at the end, so index 20 still means the same cue in both lists.
    subtitle.push_back({50000, 4000000});  // on for an hour
    const AlignResult result = AlignSpans(subtitle, film.reference);
    std::vector<TimeSpan> reference = film.reference;
    // This is close to the top of int, so sums made from it in 32 bits could overflow.
    reference.push_back({2000000000, 2000001000});
    EXPECT_EQ(AlignSpans(film.subtitle, reference).map.Map(film.subtitle[20].start), film.truth[20]);
    EXPECT_EQ(result.map.Map(subtitle[20].start), film.truth[20]);
    EXPECT_EQ(result.map.Map(90000000), 90000000 - 2300);
}

TEST(AutoAlign, ASubtitleInSyncOrAlmostIsLeftAlone) {
    const Film film = MakeFilm({"in sync", 1.0, 0, 0});
    for (const int nudge : {0, 30, -40}) {
        std::vector<TimeSpan> subtitle = film.subtitle;
        // Shifts of 30 and 40 ms are still left alone, while 200 ms below is corrected; the limit
        // lies somewhere between.
        for (TimeSpan& s : subtitle) s = {s.start + nudge, s.end + nudge};
        EXPECT_TRUE(AlignSpans(subtitle, film.reference).map.IsIdentity()) << nudge;
    }
    // 200 ms is a change worth making.
    std::vector<TimeSpan> late = film.subtitle;
    for (TimeSpan& s : late) s = {s.start + 200, s.end + 200};
    const AlignResult moved = AlignSpans(late, film.reference);
    ASSERT_FALSE(moved.map.IsIdentity());
    EXPECT_EQ(moved.map.Map(late[10].start), film.truth[10]);
    // One constant shift needs no break in the map.
    EXPECT_EQ(moved.pieces, 1);

    // A reference on all the time (music under the whole film) tells
    // nothing: the file stays.
    EXPECT_TRUE(AlignSpans(late, std::vector<TimeSpan>{{0, late.back().end + 10000}}).map.IsIdentity());
    EXPECT_TRUE(AlignSpans({}, film.reference).map.IsIdentity());
    EXPECT_TRUE(AlignSpans(film.subtitle, {}).map.IsIdentity());
}

TEST(AutoAlign, CaptionSpansJoinClassesAndEndTheLastCaption) {
    const std::string text =
        "<SYNC Start=1000><P Class=KRCC>가\r\n<P Class=ENCC>a\r\n"
        "<SYNC Start=2000><P Class=KRCC>&nbsp;\r\n"
        "<SYNC Start=2500><P Class=ENCC>&nbsp;\r\n"
        "<SYNC Start=4000><P Class=KRCC>나\r\n";
    const CaptionTimeline timeline = ReadCaptionTimeline(text, TextEncoding::Utf8);
    // Korean runs from 1000 to 2000 and English from 1000 to 2500, which joins to 1000 to 2500.
    // The caption at 4000 has no sync after it and gets 5000 ms. Class names match in either case,
    // as "krcc" shows below.
    EXPECT_EQ(CaptionSpans(timeline), (std::vector<TimeSpan>{{1000, 2500}, {4000, 9000}}));
    EXPECT_EQ(CaptionSpans(timeline, "krcc"), (std::vector<TimeSpan>{{1000, 2000}, {4000, 9000}}));
    EXPECT_EQ(CaptionSpans(timeline, "ENCC"), (std::vector<TimeSpan>{{1000, 2500}}));
    EXPECT_TRUE(CaptionSpans(timeline, "JPCC").empty());
}

TEST(AutoAlign, OnlyTheSyncNumbersChange) {
    const std::string text =
        "<SAMI><BODY>\r\n<SYNC Start=0100><P Class=KRCC>10 sync=20\r\n<!-- <SYNC Start=5000> -->\r\n"
        "<sync start=5000><P Class=KRCC>&nbsp;\r\n</BODY></SAMI>\r\n";
    // 100 stays where it is (its bytes too, leading zero and all); 5000 moves,
    // in the comment too, as the scan finds it there.
    const TimeMap map({{100, 100}, {5000, 5250}}, 1.0);
    // The 20 in "10 sync=20" is caption text outside a sync tag, so it stays.
    EXPECT_EQ(MapSyncNumbers(text, map, TextEncoding::Cp949),
              "<SAMI><BODY>\r\n<SYNC Start=0100><P Class=KRCC>10 sync=20\r\n<!-- <SYNC Start=5250> -->\r\n"
              "<sync start=5250><P Class=KRCC>&nbsp;\r\n</BODY></SAMI>\r\n");
    EXPECT_EQ(MapSyncNumbers(text, TimeMap(), TextEncoding::Cp949), text);
    // Nothing of 0 or more goes below 0.
    EXPECT_EQ(MapSyncNumbers("<SYNC Start=0><SYNC Start=1000><SYNC Start=5000><SYNC Start=-5>",
                             TimeMap::Linear(1, -2300), TextEncoding::Cp949),
              "<SYNC Start=0><SYNC Start=0><SYNC Start=2700><SYNC Start=-2305>");
}

TEST(AutoAlign, MapAllSyncsIsOneUndoStepAndNoneForTheIdentity) {
    const std::string text = "<SYNC Start=1000><P>a\r\n<SYNC Start=3000><P>&nbsp;\r\n";
    MemoryEditBuffer edit;
    edit.SetText(text);
    MapAllSyncs(edit, TimeMap());
    EXPECT_FALSE(edit.CanUndo());
    MapAllSyncs(edit, TimeMap::Linear(23.976 / 25, 2300));
    // 1000 × 0.95904 + 2300 is 3259.04, and 3000 gives 5177.12; both are rounded to the nearest
    // ms.
    EXPECT_EQ(edit.GetText(), "<SYNC Start=3259><P>a\r\n<SYNC Start=5177><P>&nbsp;\r\n");
    edit.Undo();
    EXPECT_EQ(edit.GetText(), text);
    // Nothing is left after one Undo, so both numbers were changed in a single step.
    EXPECT_FALSE(edit.CanUndo());
}

TEST(CueSpans, ReadsTheTimesOfEachFormat) {
    struct Case {
        const char* name;
        std::string text;
        CueFormat format;
        std::vector<TimeSpan> spans;
    };
    // The two WebVTT cues overlap and come back as one span, 5100 to 7000. In the ASS text the
    // Format line puts End before Start, so the fields must be found by name, and the comma in
    // "Hi, there" must not count as a field break.
    const std::vector<Case> cases = {
        {"SubRip",
         "1\r\n00:00:01,500 --> 00:00:03,000\r\nHi\r\n\r\n2\r\n01:00:00,000 --> 01:00:02,250\r\nYo\r\n",
         CueFormat::SubRip,
         {{1500, 3000}, {3600000, 3602250}}},
        {"WebVTT, no hours, settings",
         "WEBVTT\n\n00:05.100 --> 00:06.000 align:start\nA\n\n00:05.500 --> 00:07.000\nB\n",
         CueFormat::WebVtt,
         {{5100, 7000}}},
        {"ASS, fields in their own order",
         "[Script Info]\n[Events]\nFormat: Layer, End, Start, Style, Text\n"
         "Dialogue: 0,0:00:04.50,0:00:02.25,Default,Hi, there\n",
         CueFormat::Ass,
         {{2250, 4500}}},
        {"SAMI",
         "<SAMI><BODY><SYNC Start=700><P Class=ENCC>x<SYNC Start=900><P Class=ENCC>&nbsp;</BODY></SAMI>",
         CueFormat::Sami,
         {{700, 900}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DetectCueFormat(c.text), c.format);
        const CueSpansRead read = ReadCueSpans(c.text, TextEncoding::Utf8);
        EXPECT_EQ(read.error, "");
        EXPECT_EQ(read.spans, c.spans);
    }
    // Three ways to fail: a text of no known format, a class asked of SubRip, which has none, and
    // a class that the SAMI text does not contain.
    EXPECT_NE(ReadCueSpans("just words\n", TextEncoding::Utf8).error, "");
    EXPECT_NE(ReadCueSpans("1\n00:00:01,000 --> 00:00:02,000\nA\n", TextEncoding::Utf8, "KRCC").error, "");
    EXPECT_NE(ReadCueSpans("<SYNC Start=1><P Class=ENCC>x", TextEncoding::Utf8, "KRCC").error, "");
}

}  // namespace
}  // namespace cw
