// cuewright-sami over files in every encoding the editor opens, with CR LF and
// with LF line ends: each command reads them as the editor does, a text
// result goes back in the file's own encoding, byte order mark and line ends,
// and an input that is no SAMI text fails rather than give an empty result.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "sami/LayoutCode.h"
#include "sami/SamiFormat.h"
#include "sami/TagReorder.h"
#include "tests/common/EncodingCorpus.h"
#include "tests/tools/SamiToolFixture.h"

namespace {

using cw::FileEncoding;
using cw::test::ReadFile;
using cw::test::Result;
using cw::test::SamiTool;
namespace fs = std::filesystem;

struct Kind {
    FileEncoding encoding;
    bool lf;
};

std::string KindName(const Kind& kind) {
    return std::string(cw::EncodingName(kind.encoding)) + (kind.lf ? " LF" : " CR LF");
}

std::vector<Kind> Kinds() {
    std::vector<Kind> kinds;
    for (const FileEncoding encoding :
         {FileEncoding::Cp949, FileEncoding::Utf8, FileEncoding::Utf8Bom, FileEncoding::Utf16Le, FileEncoding::Utf16Be})
        for (const bool lf : {false, true}) kinds.push_back({encoding, lf});
    return kinds;
}

std::string_view Bom(FileEncoding encoding) {
    switch (encoding) {
        case FileEncoding::Utf8Bom:
            return "\xEF\xBB\xBF";
        case FileEncoding::Utf16Le:
            return "\xFF\xFE";
        case FileEncoding::Utf16Be:
            return "\xFE\xFF";
        default:
            return {};
    }
}

std::string WithLf(std::string text) {
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) text.erase(at, 1);
    return text;
}

// UTF-8 text with CR LF lines as a file of that kind holds it (iconv's
// conversion, not the program's).
std::string AsFile(const std::string& utf8, const Kind& kind) {
    return std::string(Bom(kind.encoding)) + cw::test::InFileEncoding(kind.lf ? WithLf(utf8) : utf8, kind.encoding);
}

std::string Replaced(std::string text, const std::vector<std::pair<std::string, std::string>>& changes) {
    for (const auto& [what, with] : changes) text.replace(text.find(what), what.size(), with);
    return text;
}

const std::string kBody =
    "<SYNC Start=1000><P Class=KRCC>\r\n안녕하세요, 자막입니다.\r\n"
    "<SYNC Start=2000><P Class=KRCC>\r\n똠방각하 뷁<br>둘째 줄\r\n"
    "<SYNC Start=3000><P Class=KRCC>&nbsp;\r\n";
const std::string kSami =
    "<SAMI>\r\n<HEAD>\r\n<TITLE>인코딩 시험</TITLE>\r\n</HEAD>\r\n<BODY>\r\n" + kBody + "</BODY>\r\n</SAMI>\r\n";
// Out of order, the last block running into the footer on its line.
const std::string kUnordered =
    "<SAMI><BODY>\r\n<SYNC Start=2000><P Class=KRCC>둘\r\n<SYNC Start=1000><P Class=KRCC>하나</BODY></SAMI>\r\n";

std::string Layout(const std::string& body) {
    return cw::FillHeader("", "09", "굴림", "normal", "white") + body + std::string(cw::kFooter);
}

TEST_F(SamiTool, TextCommandsWriteBackInTheFilesEncodingBomAndLineEnds) {
    const struct {
        std::vector<std::string> args;
        std::string input;
        std::string expected;
    } cases[] = {
        {{"shift", "500"}, kSami, Replaced(kSami, {{"=1000", "=1500"}, {"=2000", "=2500"}, {"=3000", "=3500"}})},
        {{"shift", "-100", "--from", "2000"}, kSami, Replaced(kSami, {{"=2000", "=1900"}, {"=3000", "=2900"}})},
        {{"insert", "--at", "63000"},
         kSami,
         Replaced(kSami, {{"=1000", "=63000"}, {"=2000", "=64000"}, {"=3000", "=65000"}})},
        {{"layout"}, kBody, Layout(kBody)},
        {{"strip-layout"}, kSami, cw::StripLayoutCode(kSami)},
        {{"reorder"}, kUnordered, cw::ReorderSyncBlocks(kUnordered).text},
    };
    for (const auto& c : cases) ASSERT_NE(c.expected, c.input) << c.args.front() << " would change nothing";
    for (const Kind& kind : Kinds()) {
        for (const auto& c : cases) {
            std::string command;
            for (const std::string& a : c.args) command += a + " ";
            const std::string what = command + "of " + KindName(kind);
            std::vector<std::string> args = c.args;
            args.push_back(Write("in.smi", AsFile(c.input, kind)));
            const Result r = Run(args);
            EXPECT_EQ(r.code, 0) << what << ": " << r.err;
            EXPECT_EQ(r.out, AsFile(c.expected, kind)) << what;
        }
    }
}

// The header taken off and put back on keeps an LF file LF.
TEST_F(SamiTool, StripLayoutThenLayoutKeepsTheFilesLineEnds) {
    for (const Kind& kind : Kinds()) {
        const std::string stripped = Path("stripped.smi");
        Result r = Run({"strip-layout", "-o", stripped, Write("in.smi", AsFile(kSami, kind))});
        ASSERT_EQ(r.code, 0) << KindName(kind) << ": " << r.err;
        r = Run({"layout", stripped});
        EXPECT_EQ(r.code, 0) << KindName(kind) << ": " << r.err;
        EXPECT_EQ(r.out, AsFile(Layout(cw::StripLayoutCode(kSami)), kind)) << KindName(kind);
    }
}

// Every file of the corpus, odd bytes, unpaired surrogates and all, comes
// back byte for byte but for the syncs changed.
TEST_F(SamiTool, ShiftChangesOnlyTheSyncsOfEveryCorpusFile) {
    for (const cw::test::CorpusFile& corpus : cw::test::kEncodingCorpus) {
        const std::string path = cw::test::CorpusPath(corpus.name);
        std::string expected = ReadFile(path);
        for (const auto& [from, to] : {std::pair{"Start=1000", "Start=1250"}, std::pair{"Start=2000", "Start=2250"},
                                       std::pair{"Start=3000", "Start=3250"}})
            expected = cw::test::ReplacedInFile(expected, corpus.encoding, from, to);
        const Result r = Run({"shift", "250", path});
        EXPECT_EQ(r.code, 0) << corpus.name << ": " << r.err;
        EXPECT_TRUE(r.out == expected) << corpus.name;
    }
}

// Offsets count the file's own bytes: its byte order mark, its line ends,
// two bytes a UTF-16 unit.
TEST_F(SamiTool, SyncsGivesOffsetsInTheFileAsItIs) {
    for (const Kind& kind : Kinds()) {
        const std::string file = AsFile(kSami, kind);
        std::string expected;
        for (const std::string value : {"1000", "2000", "3000"}) {
            const std::string tag = cw::test::InFileEncoding("<SYNC Start=", kind.encoding);
            expected += std::to_string(file.find(tag + cw::test::InFileEncoding(value, kind.encoding)) + tag.size()) +
                        "\t" + value + "\n";
        }
        const Result r = Run({"syncs", Write("in.smi", file)});
        EXPECT_EQ(r.code, 0) << KindName(kind) << ": " << r.err;
        EXPECT_EQ(r.out, expected) << KindName(kind);
    }
}

// The checker and the exports see the same text in every kind of file.
TEST_F(SamiTool, CheckAndExportReadEveryKindOfFileAlike) {
    // A caption of 100 ms, too short (which says it all), and a <FONT> never
    // closed.
    const std::string text = Replaced(kSami, {{"=2000", "=1100"}, {"뷁<br>", "뷁<font color=red><br>"}});
    const Result cp949 = Run({"check", Write("in.smi", AsFile(text, {FileEncoding::Cp949, false}))});
    std::vector<std::string> found;
    for (std::size_t at = 0; at < cp949.out.size(); at = cp949.out.find('\n', at) + 1)
        found.push_back(cp949.out.substr(at, cp949.out.find('\t', cp949.out.find('\t', at) + 1) - at));
    EXPECT_EQ(found, (std::vector<std::string>{"6\tshort", "9\tfont-unclosed"})) << cp949.out;
    const Result srt = Run({"export", "--to", "srt", Write("in.smi", AsFile(kSami, {FileEncoding::Cp949, false}))});
    ASSERT_EQ(srt.code, 0) << srt.err;
    for (const std::string_view line : {"안녕하세요, 자막입니다.", "똠방각하 뷁", "둘째 줄"})
        EXPECT_NE(srt.out.find(line), std::string::npos) << line << " in\n" << srt.out;

    for (const Kind& kind : Kinds()) {
        Result r = Run({"check", Write("in.smi", AsFile(text, kind))});
        EXPECT_EQ(r.code, 1) << KindName(kind) << ": " << r.err;
        EXPECT_EQ(r.out, cp949.out) << KindName(kind);
        r = Run({"export", "--to", "srt", Write("in.smi", AsFile(kSami, kind))});
        EXPECT_EQ(r.code, 0) << KindName(kind) << ": " << r.err;
        EXPECT_EQ(r.out, srt.out) << KindName(kind);
    }
}

// Nothing any command could read: each fails with the reason, writes no
// output and leaves -o's file unmade.
TEST_F(SamiTool, InputThatIsNoSamiTextFailsWithTheReason) {
    std::mt19937 random(20270102);
    std::string noise(4096, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    const struct {
        std::string path;
        std::string input;  // standard input, for "-"
        std::string reason;
    } cases[] = {
        {Write("noise.bin", noise), "", "it holds binary data, not text"},
        {"-", noise, "it holds binary data, not text"},
        {Write("zeros.smi", std::string(4096, '\0')), "", "it holds only zero bytes"},
        {Write("utf16.smi", cw::test::InFileEncoding(kSami, FileEncoding::Utf16Le)), "",
         "it looks like UTF-16 without a byte order mark, which UTF-16 files need"},
        {Write("plain.txt", "1\r\n00:00:01,000 --> 00:00:02,000\r\n안녕\r\n"), "", "it has no <SAMI> or <SYNC> tag"},
        {Path("missing.smi"), "", ""},
    };
    const std::vector<std::vector<std::string>> commands = {
        {"shift", "5"}, {"insert", "--at", "0"},   {"layout"},  {"syncs"},
        {"check"},      {"export", "--to", "srt"}, {"reorder"}, {"strip-layout"},
    };
    for (const auto& c : cases) {
        const std::string name = c.path == "-" ? "standard input" : c.path;
        std::string message =
            "cuewright-sami: " + name + " is not SAMI text in CP949, UTF-8 or UTF-16: " + c.reason + "\n";
        if (c.path == Path("missing.smi")) message = "cuewright-sami: " + name + " was not found.\n";
        for (std::vector<std::string> args : commands) {
            const std::string what = args.front() + " of " + name;
            args.insert(args.end(), {"-o", Path("out"), c.path});
            const Result r = Run(args, c.input);
            EXPECT_EQ(r.code, 1) << what;
            EXPECT_EQ(r.err, message) << what;
            EXPECT_EQ(r.out, "") << what;
            EXPECT_FALSE(fs::exists(Path("out"))) << what;
        }
    }
    // An empty file is an empty text, as the editor opens it.
    const Result empty = Run({"shift", "5", Write("empty.smi", "")});
    EXPECT_EQ(empty.code, 0) << empty.err;
    EXPECT_EQ(empty.out, "");
}

}  // namespace
