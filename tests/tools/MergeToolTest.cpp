// cuewright-sami merge, and the round trip of two languages: a Korean and an
// English SRT with cue times of their own, merged into one SAMI file and
// exported per class again, come back as they went in when FFmpeg reads
// them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Codec.h"
#include "platform/TextCodec.h"
#include "sami/DocumentClasses.h"
#include "sami/LayoutCode.h"
#include "sami/MergeLanguage.h"
#include "sami/import/SubtitleReader.h"
#include "settings/EditorSettings.h"
#include "tests/tools/SamiToolFixture.h"

namespace {

using cw::test::Quote;
using cw::test::Result;
using cw::test::SamiTool;
namespace fs = std::filesystem;

const std::string kKoreanSrt =
    "1\r\n00:00:01,000 --> 00:00:03,500\r\n안녕하세요\r\n\r\n"
    "2\r\n00:00:04,000 --> 00:00:06,000\r\n두 번째 줄\r\n둘째 줄\r\n\r\n";
const std::string kEnglishSrt =
    "1\n00:00:01,700 --> 00:00:03,000\nHello\n\n"
    "2\n00:00:03,100 --> 00:00:05,200\nSecond & last\n\n"
    "3\n00:00:07,000 --> 00:00:08,000\n<i>Late</i>\n";

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The layout code's header, as the tool writes it, in CP949.
std::string Cp949Header() {
    cw::EditorSettings settings;
    settings.layout = cw::InitialLayoutFields();
    return cw::BuildLayoutHeader(settings, cw::Cp949Codec());
}

class MergeTool : public SamiTool {
protected:
    // The Korean SRT as the editor opens it: a CP949 SAMI document of one class.
    std::string KoreanDocument() const {
        const cw::ImportResult korean = cw::FindSubtitleReader("ko.srt")->Read(kKoreanSrt);
        EXPECT_TRUE(korean.Ok()) << korean.error;
        return Write("movie.smi", cw::NewSamiDocument(korean.tracks.at(0).cues, "KRCC", "ko-KR", Cp949Header(),
                                                      cw::TextEncoding::Cp949));
    }

    // "start-end:text" for each packet FFmpeg reads of a subtitle file,
    // lines joined by "\N", override blocks left out.
    std::vector<std::string> ReadWithFfmpeg(const std::string& path) const {
        const Result times =
            Shell("ffprobe -v error -of csv=p=0 -show_entries packet=pts_time,duration_time " + Quote(path));
        const Result decoded = Shell("ffmpeg -nostdin -v error -i " + Quote(path) + " -f ass -");
        EXPECT_EQ(times.code, 0) << times.err;
        EXPECT_EQ(decoded.code, 0) << decoded.err;
        std::vector<std::string> texts;
        for (const std::string& line : SplitLines(decoded.out)) {
            if (line.rfind("Dialogue:", 0) != 0) continue;
            std::size_t at = 0;
            for (int comma = 0; comma < 9 && at != std::string::npos; ++comma) at = line.find(',', at + 1);
            std::string text;
            bool inBlock = false;
            for (const char c : line.substr(at + 1)) {
                if (c == '{' || c == '}')
                    inBlock = c == '{';
                else if (!inBlock)
                    text += c;
            }
            texts.push_back(text);
        }
        const std::vector<std::string> packets = SplitLines(times.out);
        EXPECT_EQ(packets.size(), texts.size()) << times.out << decoded.out;
        std::vector<std::string> rows;
        for (std::size_t i = 0; i < packets.size() && i < texts.size(); ++i) {
            const std::size_t comma = packets[i].find(',');
            const long long start = std::llround(std::stod(packets[i].substr(0, comma)) * 1000);
            const long long duration = std::llround(std::stod(packets[i].substr(comma + 1)) * 1000);
            rows.push_back(std::to_string(start) + "-" + std::to_string(start + duration) + ":" + texts[i]);
        }
        return rows;
    }
};

TEST_F(MergeTool, TwoLanguagesRoundTripThroughOneSamiFile) {
    if (std::system("command -v ffmpeg >/dev/null 2>&1 && command -v ffprobe >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "ffmpeg and ffprobe are not on PATH (scripts/install-deps.sh installs them)";
    const std::string document = KoreanDocument();
    const std::string english = Write("movie.en.srt", kEnglishSrt);
    const std::string ko = Write("movie.ko.srt", kKoreanSrt);
    // What FFmpeg reads of the inputs is what it must read of the exports.
    const std::vector<std::string> koreanIn = ReadWithFfmpeg(ko);
    const std::vector<std::string> englishIn = ReadWithFfmpeg(english);
    ASSERT_EQ(koreanIn, (std::vector<std::string>{"1000-3500:안녕하세요", "4000-6000:두 번째 줄\\N둘째 줄"}));
    ASSERT_EQ(englishIn.size(), 3u);

    // Class and language from the name.
    const Result merged = Run({"merge", document, english, "-o", Path("merged.smi")});
    ASSERT_EQ(merged.code, 0) << merged.err;
    const std::string text = Read(Path("merged.smi"));
    EXPECT_EQ(cw::DetectTextEncoding(text), cw::TextEncoding::Cp949);
    EXPECT_EQ(cw::DocumentClasses(text, cw::TextEncoding::Cp949),
              (std::vector<cw::DocumentClass>{{"KRCC", "kr-KR"}, {"ENCC", "en-US"}}));

    const Result exported = Run({"export", "--to", "srt", Path("merged.smi")});
    ASSERT_EQ(exported.code, 0) << exported.err;
    EXPECT_EQ(exported.out, Path("merged.ko.srt") + "\n" + Path("merged.en.srt") + "\n");
    EXPECT_EQ(ReadWithFfmpeg(Path("merged.ko.srt")), koreanIn);
    EXPECT_EQ(ReadWithFfmpeg(Path("merged.en.srt")), englishIn);

    // Straight from the two SRT files: the Korean one made a SAMI file first.
    const Result direct = Run({"merge", ko, english, "-o", Path("direct.smi")});
    ASSERT_EQ(direct.code, 0) << direct.err;
    EXPECT_EQ(Read(Path("direct.smi")), text);

    // The class is there now: a second merge is refused and writes nothing.
    const Result again =
        Run({"merge", Path("merged.smi"), english, "--class", "encc", "--lang", "en-US", "-o", Path("twice.smi")});
    EXPECT_EQ(again.code, 1);
    EXPECT_EQ(again.err, "cuewright-sami: " + Path("merged.smi") + ": 이 문서에는 이미 ENCC 자막이 있습니다.\n");
    EXPECT_FALSE(fs::exists(Path("twice.smi")));
}

TEST_F(MergeTool, OptionsAndFailures) {
    const std::string document = KoreanDocument();
    const std::string vtt = Write("other.vtt", "WEBVTT\n\n00:01.000 --> 00:02.000\nHi\n");
    // Standard input and output, the document's LF lines kept, a tolerance given.
    std::string lf = Read(document);
    for (std::size_t at; (at = lf.find("\r\n")) != std::string::npos;) lf.replace(at, 2, "\n");
    const Result out = Run({"merge", "-", vtt, "--class=JPCC", "--lang", "ja-JP", "--tolerance", "0"}, lf);
    ASSERT_EQ(out.code, 0) << out.err;
    EXPECT_EQ(out.out.find('\r'), std::string::npos);
    EXPECT_NE(out.out.find("<SYNC START=1000><P CLASS=KRCC>"), std::string::npos) << out.out;
    EXPECT_NE(out.out.find(".JPCC {Name:Japanese; lang:ja-JP; SAMIType:CC;}\n"), std::string::npos);

    struct Case {
        std::vector<std::string> args;
        int code;
        std::string err;  // the start of standard error
    } const cases[] = {
        {{"merge", document}, 2, "cuewright-sami: merge needs FILE and OTHER\nusage:"},
        {{"merge", document, vtt}, 2, "cuewright-sami: give --class NAME: " + vtt + "'s name has no language"},
        {{"merge", document, vtt, "--class", "X", "--tolerance", "-5"}, 2, "cuewright-sami: --tolerance needs"},
        {{"merge", document, vtt, "--colour", "X"}, 2, "cuewright-sami: unknown option '--colour' for merge"},
        {{"merge", document, Path("a.txt")}, 2, "cuewright-sami: " + Path("a.txt") + ": not a subtitle"},
        {{"merge", document, Path("none.srt"), "--class", "ENCC"}, 1, "cuewright-sami: "},
        {{"merge", document, Write("bad.srt", "1\n00:00:0x --> 1\nx\n"), "--class", "ENCC"},
         1,
         "cuewright-sami: " + Path("bad.srt") + ": 2번째 줄: 시간을 읽을 수 없습니다"},
    };
    for (const Case& c : cases) {
        const Result r = Run(c.args);
        EXPECT_EQ(r.code, c.code) << c.args.back() << r.err;
        EXPECT_EQ(r.err.substr(0, c.err.size()), c.err);
        EXPECT_TRUE(r.out.empty());
    }
}

}  // namespace
