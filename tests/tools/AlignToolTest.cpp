// cuewright-sami align, run as a script would: against other subtitles, and
// against the sound of the generated fixture (scripts/make-align-fixture.sh).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "sami/CaptionTimeline.h"
#include "tests/tools/SamiToolFixture.h"

namespace {

using cw::test::Quote;
using cw::test::Result;
using cw::test::SamiTool;

// The path is built from the test data folder, so it does not depend on the directory the test is
// started in.
const std::string kScript = CUEWRIGHT_TEST_DATA "/../../scripts/make-align-fixture.sh";

// SubRip time with a comma before the milliseconds: 3723004 gives 01:02:03,004. Hours are not
// wrapped, while minutes and seconds are taken modulo 60.
std::string Clock(int ms) {
    char out[32];
    std::snprintf(out, sizeof out, "%02d:%02d:%02d,%03d", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, ms % 1000);
    return out;
}

// Cue k of 60 at ReferenceStart(k), 1.5 s long.
int ReferenceStart(int k) { return 3000 + k * 4100 + (k * 737) % 1900; }

// The uneven term in ReferenceStart keeps the gaps between cues irregular, so a shift by whole
// cues does not fit the pattern as well as the true one.
std::string ReferenceSrt() {
    std::string srt;
    for (int k = 0; k < 60; ++k)
        srt += std::to_string(k + 1) + "\r\n" + Clock(ReferenceStart(k)) + " --> " + Clock(ReferenceStart(k) + 1500) +
               "\r\nline\r\n\r\n";
    return srt;
}

// The same cues in CP949 with CR LF, each time t as ratio·t + lead.
std::string SamiOf(double ratio, int lead) {
    std::string text = "<SAMI>\r\n<BODY>\r\n";
    for (int k = 0; k < 60; ++k) {
        // The scaled time is cut to whole milliseconds before the lead is added. With ratio
        // 25/23.976 and lead 1500, the first start 3000 becomes 3128 + 1500 = 4628.
        const auto at = [&](int t) { return std::to_string(static_cast<int>(ratio * t) + lead); };
        text += "<SYNC Start=" + at(ReferenceStart(k)) + "><P Class=KRCC>\xC7\xD1\xB1\xDB\r\n";
        // A blank sync ends the caption after 1.5 s, so 60 cues make 120 syncs.
        text += "<SYNC Start=" + at(ReferenceStart(k) + 1500) + "><P Class=KRCC>&nbsp;\r\n";
    }
    return text + "</BODY>\r\n</SAMI>\r\n";
}

// The starts of a class's captions, in order.
std::vector<int> CaptionStarts(const std::string& text, const std::string& className) {
    std::vector<int> starts;
    // A class that is absent leaves the list empty, which the callers notice through their check
    // of the size. Blank syncs are left out because they end a caption and do not start one.
    const cw::CaptionTimeline timeline = cw::ReadCaptionTimeline(text);
    if (const cw::ClassStream* stream = timeline.Find(className))
        for (const cw::ClassSync& sync : stream->syncs)
            if (!sync.Blank()) starts.push_back(sync.start);
    return starts;
}

TEST_F(SamiTool, AlignRefusesAnUnclearReference) {
    const std::string file = Write("a.smi", SamiOf(1, 0));
    // Exactly one source of timing is wanted. No source, two sources, or a reference class beside
    // a sound file are errors in the command line, so the exit code is 2 and the usage is shown.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"align", file},
             {"align", "--audio", "m.wav", "--ref", "b.srt", file},
             {"align", "--audio", "m.wav", "--ref-class", "ENCC", file},
         }) {
        const Result r = Run(args);
        EXPECT_EQ(r.code, 2) << args.size();
        EXPECT_NE(r.err.find("usage:"), std::string::npos);
    }
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::string srt = Write("b.srt", ReferenceSrt());
    // These command lines are well formed but fail on what they name, such as a file or a class.
    // They exit with 1, and standard output stays empty so that a script does not take a partial
    // result for a subtitle.
    for (const Case& c : std::vector<Case>{
             {{"align", "--ref", Path("none.srt"), file}, "none.srt"},
             {{"align", "--ref", srt, "--ref-class", "ENCC", file}, "only a SAMI file has classes"},
             {{"align", "--ref", srt, "--class", "JPCC", file}, "no class JPCC"},
             {{"align", "--ref", file, "--ref-class", "ENCC", file}, "no class ENCC"},
             {{"align", "--audio", Path("none.wav"), file}, "none.wav"},
         }) {
        const Result r = Run(c.args);
        EXPECT_EQ(r.code, 1) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

TEST_F(SamiTool, AlignToASubRipReferenceMovesOnlyTheNumbers) {
    const std::string srt = Write("ref.srt", ReferenceSrt());
    // The input runs slow by 25/23.976 and 1.5 s late. Undoing it takes the inverse ratio,
    // 23.976/25 = 0.959040, which is the figure expected in the report.
    const std::string drifted = SamiOf(25 / 23.976, 1500);
    const Result r = Run({"align", "--ref", srt, Write("in.smi", drifted), "-o", Path("out.smi")});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("in.smi: 120 syncs moved, ratio 0.959040"), std::string::npos) << r.err;
    const std::string out = Read(Path("out.smi"));
    const std::vector<int> starts = CaptionStarts(out, "KRCC");
    // The size has to be asserted first, because the loop indexes 60 starts without checking.
    ASSERT_EQ(starts.size(), 60u);
    for (int k = 0; k < 60; ++k) EXPECT_NEAR(starts[static_cast<std::size_t>(k)], ReferenceStart(k), 10) << k;
    // Digits aside, every byte is the input's: CP949 text, CR LF lines.
    const auto strip = [](std::string s) {
        std::erase_if(s, [](char c) { return c >= '0' && c <= '9'; });
        return s;
    };
    EXPECT_EQ(strip(out), strip(drifted));
}

TEST_F(SamiTool, AlignLeavesASubtitleInSyncByteForByte) {
    const std::string srt = Write("ref.srt", ReferenceSrt());
    // Every time is 20 ms late, yet that counts as in sync: the tool must not rewrite a file for
    // so small an offset.
    const std::string synced = SamiOf(1, 20);
    const Result r = Run({"align", "--ref", srt, Write("in.smi", synced), "-o", Path("out.smi")});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Read(Path("out.smi")), synced);
    EXPECT_NE(r.err.find("in.smi: in sync, unchanged"), std::string::npos) << r.err;
}

// The goals, on 200 cues of synthetic speech over about 13 minutes with
// noise: a subtitle timed for 23.976 fps on a 25 fps encode, 2.3 s late, 12 s
// of the medium cut out at 40 %. Measured over the cues whose speech the
// medium still has.
TEST_F(SamiTool, AlignMeetsTheGoalsOnTheGeneratedFixture) {
    const std::string fixture = Path("fixture");
    const Result made = Shell("bash " + Quote(kScript) + " " + Quote(fixture));
    // Exit code 77 from the script means that the fixture cannot be made here, so the test is
    // skipped. Other nonzero codes are failures.
    if (made.code == 77) GTEST_SKIP() << made.err;
    ASSERT_EQ(made.code, 0) << made.err;
    const auto file = [&](const std::string& name) { return fixture + "/" + name; };
    std::map<int, int> truth;
    std::istringstream lines(Read(file("truth.tsv")));
    for (std::string line; std::getline(lines, line);) {
        const std::size_t tab = line.find('\t');
        // Each line holds a cue number, a tab and the onset in ms, or "-" where there is no onset.
        // Such cues stay out of the map, which leaves 196 of the 200.
        if (line.substr(tab + 1) != "-") truth[std::stoi(line.substr(0, tab))] = std::stoi(line.substr(tab + 1));
    }
    ASSERT_EQ(truth.size(), 196u);
    // Gives the percentage of cues in truth whose caption starts within ms of the speech. Cue
    // numbers count from 1 and the list from 0, hence the cue - 1.
    const auto withinMs = [&](const std::string& path, int ms) {
        const std::vector<int> starts = CaptionStarts(Read(path), "KRCC");
        EXPECT_EQ(starts.size(), 200u);
        // A cue past the end of the list adds nothing but still counts in the divisor, so lost
        // captions lower the result.
        int close = 0;
        for (const auto& [cue, onset] : truth)
            if (cue <= static_cast<int>(starts.size()))
                close += std::abs(starts[static_cast<std::size_t>(cue - 1)] - onset) <= ms ? 1 : 0;
        return 100.0 * close / static_cast<double>(truth.size());
    };
    // The peaks go to a cache of the test's own.
    const std::string cache = "XDG_CACHE_HOME=" + Quote(Path("cache")) + " ";
    // The drifted file has to be clearly wrong beforehand, or the later percentages would prove
    // nothing. Below 10 % means at most 19 of the 196 cues.
    EXPECT_LT(withinMs(file("drifted.smi"), 100), 10.0);

    Result r = Run({"align", "--ref", file("reference.smi"), file("drifted.smi"), "-o", Path("by-ref.smi")});
    ASSERT_EQ(r.code, 0) << r.err;
    const double byRef = withinMs(Path("by-ref.smi"), 100);
    std::printf("against the English subtitle: %.1f %% of the cues within 100 ms\n%s", byRef, r.err.c_str());
    // At least 193 of the 196 cues must be close, so three may miss.
    EXPECT_GE(byRef, 98.0);
    // In sync already: written back as it was.
    r = Run({"align", "--ref", file("reference.smi"), "--class", "KRCC", file("synced.smi"), "-o", Path("same.smi")});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Read(Path("same.smi")), Read(file("synced.smi")));

    r = Run({"align", "--audio", file("media.flac"), file("drifted.smi"), "-o", Path("by-sound.smi")}, "", cache);
    // The skip comes only after the checks against the reference subtitle, so a build without
    // audio support still runs those.
    if (r.err.find("without the audio library") != std::string::npos) GTEST_SKIP() << r.err;
    ASSERT_EQ(r.code, 0) << r.err;
    const double bySound = withinMs(Path("by-sound.smi"), 100);
    std::printf("against the sound: %.1f %% of the cues within 100 ms\n%s", bySound, r.err.c_str());
    // The bound is looser than for the subtitle reference: 187 of the 196 cues are enough, so nine
    // may miss.
    EXPECT_GE(bySound, 95.0);
    r = Run({"align", "--audio", file("media.flac"), file("synced.smi"), "-o", Path("same.smi")}, "", cache);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Read(Path("same.smi")), Read(file("synced.smi")));
}

}  // namespace
