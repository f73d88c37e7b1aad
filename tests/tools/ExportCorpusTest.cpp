// The corpus of real-shaped SAMI files: what the export means to write is
// written down beside each file (NAME.cues), and FFmpeg, a reader that is
// not ours, must read every exported SRT, WebVTT and ASS file as exactly that.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "sami/Export.h"
#include "sami/export/AssWriter.h"
#include "sami/export/ExportWriter.h"
#include "tests/tools/SamiToolFixture.h"

namespace {

using cw::test::Quote;
using cw::test::ReadFile;
using cw::test::Result;
using cw::test::SamiTool;
namespace fs = std::filesystem;

const fs::path kCorpus = fs::path(CUEWRIGHT_TEST_DATA) / "sami-corpus";

std::vector<fs::path> CorpusFiles() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(kCorpus))
        if (entry.path().extension() == ".smi") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

struct ExpectedCue {
    std::string suffix;
    int start = 0;
    int end = 0;
    std::string text;
};

// NAME.cues: "suffix TAB start TAB end TAB text" a line, '#' lines aside.
std::vector<ExpectedCue> ReadExpected(const fs::path& smi) {
    fs::path cues = smi;
    cues.replace_extension(".cues");
    std::vector<ExpectedCue> expected;
    for (const std::string& line : SplitLines(ReadFile(cues.string()))) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        ExpectedCue cue;
        std::string start;
        std::string end;
        std::getline(fields, cue.suffix, '\t');
        std::getline(fields, start, '\t');
        std::getline(fields, end, '\t');
        std::getline(fields, cue.text);
        cue.start = std::stoi(start);
        cue.end = std::stoi(end);
        expected.push_back(cue);
    }
    return expected;
}

// What each format keeps of the cues, a row per format of ExportWriters().
struct FormatRow {
    std::string_view name;
    bool centiseconds;  // times at the nearest centisecond, else at the millisecond
    bool overrideTags;  // ASS override tags, which FFmpeg must give back as written
};
constexpr FormatRow kFormats[] = {
    {"srt", false, false},
    {"vtt", false, false},
    {"ass", true, true},
};

const FormatRow* RowOf(const cw::ExportWriter& writer) {
    for (const FormatRow& row : kFormats)
        if (row.name == writer.Name()) return &row;
    return nullptr;
}

TEST(ExportCorpus, EveryFormatHasItsRowHere) {
    for (const cw::ExportWriter* writer : cw::ExportWriters()) EXPECT_NE(RowOf(*writer), nullptr) << writer->Name();
    for (const FormatRow& row : kFormats) EXPECT_NE(cw::FindExportWriter(row.name), nullptr) << row.name;
}

std::string Row(const std::string& suffix, long long start, long long end, const std::string& text) {
    return suffix + "\t" + std::to_string(start) + "\t" + std::to_string(end) + "\t" + text;
}

std::vector<std::string> ExpectedRows(const std::vector<ExpectedCue>& cues, const std::string& suffix,
                                      bool centiseconds) {
    std::vector<std::string> rows;
    for (const ExpectedCue& c : cues) {
        if (c.suffix != suffix) continue;
        if (centiseconds)
            rows.push_back(Row(suffix, cw::AssCentiseconds(c.start) * 10LL, cw::AssCentiseconds(c.end) * 10LL, c.text));
        else
            rows.push_back(Row(suffix, c.start, c.end, c.text));
    }
    return rows;
}

std::vector<std::string> Suffixes(const std::vector<ExpectedCue>& cues) {
    std::vector<std::string> suffixes;
    for (const ExpectedCue& c : cues)
        if (std::find(suffixes.begin(), suffixes.end(), c.suffix) == suffixes.end()) suffixes.push_back(c.suffix);
    return suffixes;
}

// The text field of each "Dialogue:" line of an ASS script.
std::vector<std::string> DialogueTexts(const std::string& script) {
    std::vector<std::string> texts;
    for (const std::string& line : SplitLines(script)) {
        if (line.rfind("Dialogue:", 0) != 0) continue;
        std::size_t at = 0;
        for (int comma = 0; comma < 9 && at != std::string::npos; ++comma) at = line.find(',', at + 1);
        texts.push_back(at == std::string::npos ? line : line.substr(at + 1));
    }
    return texts;
}

// What a reader shows of ASS text: override blocks go, "\N" stays.
std::string WithoutOverrides(const std::string& text) {
    std::string out;
    bool inBlock = false;
    for (const char c : text) {
        if (c == '{')
            inBlock = true;
        else if (c == '}')
            inBlock = false;
        else if (!inBlock)
            out += c;
    }
    return out;
}

TEST(ExportCorpus, CuesAreWhatIsWrittenBesideEachFile) {
    const std::vector<fs::path> files = CorpusFiles();
    ASSERT_GE(files.size(), 6u);
    for (const fs::path& file : files) {
        const std::string text = ReadFile(file.string());
        std::vector<std::string> got;
        for (const cw::ExportClass& c : cw::ExportClasses(text)) {
            for (const cw::Cue& cue : cw::ExportCues(text, c.name)) {
                std::string shown;
                for (const cw::CaptionLine& line : cue.lines)
                    shown += (shown.empty() ? "" : "\\N") + cw::PlainLine(line);
                got.push_back(Row(c.suffix, cue.start, cue.end, shown));
            }
        }
        std::vector<std::string> expected;
        const std::vector<ExpectedCue> cues = ReadExpected(file);
        for (const std::string& suffix : Suffixes(cues))
            for (const std::string& row : ExpectedRows(cues, suffix, false)) expected.push_back(row);
        EXPECT_EQ(got, expected) << file.filename();
    }
}

class ExportRoundTrip : public SamiTool {
protected:
    static bool HaveFfmpeg() {
        return std::system("command -v ffmpeg >/dev/null 2>&1 && command -v ffprobe >/dev/null 2>&1") == 0;
    }

    // FFmpeg's reading of one exported file as rows: the times of its packets
    // (ffprobe, to the millisecond) and the text its decoder shows.
    std::vector<std::string> ReadWithFfmpeg(const std::string& path, const std::string& suffix) const {
        const Result times =
            Shell("ffprobe -v error -of csv=p=0 -show_entries packet=pts_time,duration_time " + Quote(path));
        const Result decoded = Shell("ffmpeg -nostdin -v error -i " + Quote(path) + " -f ass -");
        EXPECT_EQ(times.code, 0) << times.err;
        EXPECT_EQ(decoded.code, 0) << decoded.err;
        const std::vector<std::string> texts = DialogueTexts(decoded.out);
        const std::vector<std::string> packets = SplitLines(times.out);
        EXPECT_EQ(packets.size(), texts.size()) << path << "\n" << times.out << decoded.out;
        std::vector<std::string> rows;
        for (std::size_t i = 0; i < packets.size() && i < texts.size(); ++i) {
            const std::size_t comma = packets[i].find(',');
            const long long start = std::llround(std::stod(packets[i].substr(0, comma)) * 1000);
            const long long duration = std::llround(std::stod(packets[i].substr(comma + 1)) * 1000);
            rows.push_back(Row(suffix, start, start + duration, WithoutOverrides(texts[i])));
        }
        return rows;
    }
};

TEST_F(ExportRoundTrip, FfmpegReadsEveryExportAsMeant) {
    if (!HaveFfmpeg())
        GTEST_SKIP() << "ffmpeg and ffprobe are not on PATH; the round trip needs Debian's ffmpeg "
                        "(scripts/install-deps.sh installs it).";
    for (const fs::path& file : CorpusFiles()) {
        const std::vector<ExpectedCue> expected = ReadExpected(file);
        const std::vector<std::string> suffixes = Suffixes(expected);
        for (const cw::ExportWriter* writer : cw::ExportWriters()) {
            const FormatRow* format = RowOf(*writer);
            ASSERT_NE(format, nullptr) << writer->Name();
            const std::string extension(writer->Extension());
            const std::string out = Path(file.stem().string() + "." + extension);
            const Result r = Run({"export", "--to", std::string(writer->Name()), "-o", out, file.string()});
            ASSERT_EQ(r.code, 0) << file << ": " << r.err;
            for (const std::string& suffix : suffixes) {
                // One class goes to OUT itself; several to OUT named per language.
                const std::string path = suffixes.size() == 1 ? out : cw::ExportFileName(out, suffix, *writer);
                if (suffixes.size() > 1) {
                    EXPECT_NE(r.out.find(path + "\n"), std::string::npos) << r.out;
                }
                EXPECT_EQ(ReadWithFfmpeg(path, suffix), ExpectedRows(expected, suffix, format->centiseconds))
                    << file.filename() << " as " << extension << " (" << suffix << ")";
                if (format->overrideTags) {
                    // The override tags come back exactly as written.
                    const Result decoded = Shell("ffmpeg -nostdin -v error -i " + Quote(path) + " -f ass -");
                    EXPECT_EQ(DialogueTexts(decoded.out), DialogueTexts(Read(path))) << file.filename();
                }
            }
        }
    }
}

}  // namespace
