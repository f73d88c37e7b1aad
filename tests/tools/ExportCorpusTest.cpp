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

// The .cues files lie in the same folder, hence the filter on the extension. Sorting makes the
// order independent of the file system.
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
        // Takes off one carriage return, so files with either line ending, and FFmpeg's output,
        // compare equal.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// One caption as it should be exported. Times are in milliseconds, suffix is the language part of
// the export's file name, and text holds all the caption's lines joined by the ASS line break \N.
struct ExpectedCue {
    std::string suffix;
    int start = 0;
    int end = 0;
    std::string text;
};

// NAME.cues: "suffix TAB start TAB end TAB text" a line, '#' lines aside;
// the text has "\N" between lines and "\\" for a backslash.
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
        // A row without numbers makes std::stoi throw, so a damaged .cues file fails the test
        // instead of being skipped.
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

// Every comparison is made on this one form, so a failure prints as readable rows. The times are
// long long to take the results of llround as well as plain ints.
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

// Keeps the order of first appearance and not an alphabetical one, since the first test compares
// it with the order ExportClasses gives.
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
        // Nine fields stand before the text of a Dialogue line, so the text starts after the ninth
        // comma; any later comma belongs to the text. A line with fewer commas is kept whole, so
        // that it shows up as a mismatch.
        for (int comma = 0; comma < 9 && at != std::string::npos; ++comma) at = line.find(',', at + 1);
        texts.push_back(at == std::string::npos ? line : line.substr(at + 1));
    }
    return texts;
}

// Lines as the .cues files write them.
std::string RowText(const std::vector<cw::CaptionLine>& lines) {
    std::string text;
    for (const cw::CaptionLine& line : lines) {
        if (!text.empty()) text += "\\N";
        for (const char c : cw::PlainLine(line)) text += c == '\\' ? std::string("\\\\") : std::string(1, c);
    }
    return text;
}

constexpr std::string_view kWordJoiner = "\xE2\x81\xA0";

// What libass draws of ASS text, as the .cues files write it: override
// blocks go; \N breaks the line, \n is a blank (wrap style 0, as here), \h
// a no-break space, \{ and \} braces, any other backslash itself; a word
// joiner draws nothing (LibassFrames.EachExportIsDrawnAsItsText renders it).
std::string ShownByLibass(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (c == '{') {
            const std::size_t close = text.find('}', i);
            if (close != std::string::npos) {
                i = close;
                continue;
            }
        }
        if (text.compare(i, kWordJoiner.size(), kWordJoiner) == 0) {
            i += kWordJoiner.size() - 1;
        } else if (c != '\\') {
            out += c;
        } else if (next == 'N') {
            out += "\\N";
            ++i;
        } else if (next == 'n' || next == 'h' || next == '{' || next == '}') {
            out += next == 'n' ? " " : next == 'h' ? "\xC2\xA0" : std::string(1, next);
            ++i;
        } else {
            out += "\\\\";
        }
    }
    return out;
}

TEST(ExportCorpus, CuesAreWhatIsWrittenBesideEachFile) {
    const std::vector<fs::path> files = CorpusFiles();
    ASSERT_GE(files.size(), 7u);
    for (const fs::path& file : files) {
        const std::string text = ReadFile(file.string());
        std::vector<std::string> got;
        for (const cw::ExportClass& c : cw::ExportClasses(text)) {
            for (const cw::Cue& cue : cw::ExportCues(text, c.name))
                got.push_back(Row(c.suffix, cue.start, cue.end, RowText(cue.lines)));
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
    // (ffprobe, to the millisecond) and the text its decoder gives libass.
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
            rows.push_back(Row(suffix, start, start + duration, ShownByLibass(texts[i])));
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

// A frame rendered by libass, through FFmpeg's subtitles filter, at a moment
// of the script: gray bytes, empty when FFmpeg failed.
class LibassFrames : public ExportRoundTrip {
protected:
    std::string Frame(const std::string& script, double seconds) const {
        const std::string filter = "setpts=PTS+" + std::to_string(seconds) + "/TB,subtitles=filename='" + script + "'";
        const Result r = Shell("ffmpeg -nostdin -v error -f lavfi -i color=black:s=640x360:r=25 -vf " + Quote(filter) +
                               " -frames:v 1 -f rawvideo -pix_fmt gray -");
        EXPECT_EQ(r.code, 0) << r.err;
        return r.code == 0 ? r.out : std::string();
    }

    static bool Drawn(const std::string& frame) {
        return std::any_of(frame.begin(), frame.end(), [](char c) { return c != 0; });
    }

    // The script FFmpeg makes of a subtitle file, up to its events' format
    // line, and then one line of text a second from 1 s on.
    std::string ReferenceScript(const std::string& exported, const std::vector<std::string>& texts) const {
        const Result converted = Shell("ffmpeg -nostdin -v error -i " + Quote(exported) + " -f ass -");
        EXPECT_EQ(converted.code, 0) << converted.err;
        std::string script;
        for (const std::string& line : SplitLines(converted.out)) {
            script += line + "\n";
            if (line.rfind("Format: Layer", 0) == 0) break;
        }
        for (std::size_t i = 0; i < texts.size(); ++i)
            script += "Dialogue: 0,0:00:0" + std::to_string(i + 1) + ".00,0:00:0" + std::to_string(i + 2) +
                      ".00,Default,,0,0,0,," + texts[i] + "\n";
        return Write("reference.ass", script);
    }
};

// Each case's caption as written in SAMI, and the same text written by hand
// for libass. ASS has no escape for a backslash before N, n or h: the
// reference parts them with a zero-width space, a character the writers do
// not use, after checking that it draws nothing.
const std::string kZeroWidthSpace = "\xE2\x80\x8B";
struct DrawnCase {
    std::string sami;
    std::string reference;
    bool inSrt = true;  // SRT has no escape for braces, and FFmpeg hands them on
};
const DrawnCase kDrawnCases[] = {
    {"&lt;tag&gt; &lt;/i&gt;&lt;br&gt;&lt;b&gt;x&lt;/b&gt; &lt;3", "<tag> </i><br><b>x</b> <3"},
    {"C:\\New\\hello\\next <i>end\\</i>\\", "C:\\" + kZeroWidthSpace + "New\\" + kZeroWidthSpace + "hello\\" +
                                                kZeroWidthSpace + "next {\\i1}end\\" + kZeroWidthSpace + "{\\i0}\\"},
    {std::string("zero\0byte", 9), "zerobyte"},
    {"{x} a\\{b}", "\\{x\\} a\\" + kZeroWidthSpace + "\\{b\\}", false},
};

TEST_F(LibassFrames, EachExportIsDrawnAsItsText) {
    if (!HaveFfmpeg()) GTEST_SKIP() << "ffmpeg is not on PATH (scripts/install-deps.sh installs it).";
    {
        const std::string guard = ReferenceScript(Write("guard.srt", "1\n00:00:01,000 --> 00:00:03,000\nx\n"),
                                                  {"Ne", "N" + kZeroWidthSpace + "e"});
        const std::string plain = Frame(guard, 1.5);
        EXPECT_TRUE(Drawn(plain));
        EXPECT_EQ(plain, Frame(guard, 2.5)) << "a zero-width space draws something";
    }
    std::string sami = "<SAMI><BODY>\r\n";
    std::vector<std::string> references;
    for (const DrawnCase& c : kDrawnCases) {
        references.push_back(c.reference);
        sami += "<SYNC Start=" + std::to_string(1000 * references.size()) + "><P>" + c.sami + "\r\n";
    }
    sami += "<SYNC Start=" + std::to_string(1000 * (references.size() + 1)) + "><P>&nbsp;\r\n</BODY></SAMI>\r\n";
    for (const cw::ExportWriter* writer : cw::ExportWriters()) {
        const std::vector<cw::ExportedFile> files = cw::ExportSami(sami, *writer);
        ASSERT_EQ(files.size(), 1u);
        const std::string exported = Write("drawn." + std::string(writer->Extension()), files[0].bytes);
        const std::string reference = ReferenceScript(exported, references);
        for (std::size_t i = 0; i < references.size(); ++i) {
            if (!kDrawnCases[i].inSrt && writer->Name() == "srt") continue;
            const double at = static_cast<double>(i) + 1.5;
            const std::string want = Frame(reference, at);
            EXPECT_TRUE(Drawn(want)) << references[i];
            EXPECT_TRUE(Frame(exported, at) == want) << writer->Name() << ": " << kDrawnCases[i].sami;
        }
    }
}
