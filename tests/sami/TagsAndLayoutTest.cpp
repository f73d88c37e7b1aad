/*
 * Checks the exact bytes of the SAMI text the editor writes: sync lines, the header and footer,
 * font tags and the layout command. Settings and dialog fields hold UTF-8, while the text is CP949
 * in these tests, so font names and titles are compared in their converted form. OnInsertFontTag
 * and OnInsertLayoutCode both store the dialog fields in the settings and write to the buffer. The
 * layout command replaces everything up to and including the opening body tag and adds a footer if
 * no closing body tag is there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/MemoryEditBuffer.h"
#include "platform/TextCodec.h"
#include "sami/FontTags.h"
#include "sami/LayoutCode.h"
#include "sami/SamiFormat.h"
#include "settings/EditorSettings.h"
#include "tests/common/PaintLockProbe.h"

namespace cw {
namespace {

const std::string kGulim = "\xB1\xBC\xB8\xB2";  // 굴림 in CP949
const std::string kHan = "\xC7\xD1\xB1\xDB";    // 한글

// The header as it must read with the defaults of the layout dialog and an
// empty title, spelled out line by line.
std::string ExpectedHeader(const std::string& title, const std::string& size) {
    // Title and size go in as given, so a Korean title must already be CP949. The face, weight and
    // colour are fixed.
    return "<SAMI>\r\n<HEAD>\r\n<TITLE>" + title +
           "</TITLE>\r\n<STYLE TYPE=\"text/css\">\r\n<!--\r\nP {\r\n"
           "\tmargin-left:8pt;\r\n\tmargin-right:8pt;\r\n\tmargin-bottom:2pt;\r\n\tmargin-top:2pt;\r\n"
           "\ttext-align:center;\r\n\tfont-size:" +
           size + "pt;\r\n\tfont-family:'" + kGulim +
           "';\r\n\tfont-weight:normal;\r\n\tcolor:white;\r\n}\r\n"
           ".KRCC {Name:Korean; lang:kr-KR; SAMIType:CC;}\r\n#STDPrn { Name:Standard Print;}\r\n"
           "#LargePrn {Name:Large Print;}\r\n#SmallPrn {Name:Small Print;}\r\n-->\r\n</STYLE>\r\n</HEAD>\r\n"
           "<BODY>\r\n";
}

TEST(SamiFormat, BodyStringsAreExact) {
    EXPECT_EQ(SyncLineText(1500), "<SYNC START=1500><P CLASS=KRCC>\r\n");
    EXPECT_EQ(SyncLineText(-500), "<SYNC START=-500><P CLASS=KRCC>\r\n");
    EXPECT_EQ(BlankSyncLineText(0), "<SYNC START=0><P CLASS=KRCC>&nbsp;\r\n");
    EXPECT_EQ(kFooter, "\r\n</BODY>\r\n</SAMI>");
    // The first value lands on the first placeholder and "x" on %d; the last %s has no value left
    // and stays as it is.
    EXPECT_EQ(FillPlaceholders("%s-%d-%s", {"%s", "x"}), "%s-x-%s");  // values are not filled again
}

TEST(SamiFormat, HeaderHasTwentyFourLinesWithTabsOnSevenToFifteen) {
    const std::string header = FillHeader("", "09", kGulim, "normal", "white");
    EXPECT_EQ(header, ExpectedHeader("", "09"));
    std::vector<std::string> lines;
    std::size_t pos = 0;
    // pos moves past each CR LF. It reaches the end of the header just when the last line is
    // closed as well, and the check after the loop relies on that.
    for (std::size_t at; (at = header.find("\r\n", pos)) != std::string::npos; pos = at + 2)
        lines.push_back(header.substr(pos, at - pos));
    EXPECT_EQ(pos, header.size());  // CR LF after the last line too
    ASSERT_EQ(lines.size(), 24u);
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i][0] == '\t', i >= 6 && i <= 14) << "line " << i + 1;
    EXPECT_EQ(lines[2], "<TITLE></TITLE>");
}

TEST(FontTags, FourFormsPutItalicBeforeBold) {
    struct Case {
        int bold;
        int italic;
        std::string tag;
    };
    // Ends right after "12pt;" because each optional style brings its own leading space. Without
    // them the quote follows at once.
    const std::string open = "<FONT color=\"white\" face=\"" + kGulim + "\" style=\"font-size: 12pt;";
    const std::vector<Case> cases = {
        {0, 0, open + "\">"},
        {0, 1, open + " font-style: italic;\">"},
        {1, 0, open + " font-weight: Bold;\">"},
        {1, 1, open + " font-style: italic; font-weight: Bold;\">"},
    };
    for (const Case& c : cases) {
        EditorSettings settings;
        settings.fontTag.color = "white";
        // Given in UTF-8 here but expected as the CP949 bytes of kGulim, so BuildFontTag has to
        // convert it through the codec.
        settings.fontTag.face = "굴림";
        settings.fontTag.size = "12";
        settings.fontTag.bold = c.bold;
        settings.fontTag.italic = c.italic;
        EXPECT_EQ(BuildFontTag(settings, Cp949Codec()), c.tag);
    }
}

TEST(FontTags, InsertStoresDialogFieldsAndReplacesSelection) {
    EditorSettings settings;
    MemoryEditBuffer edit(kHan + "abc");
    // The selection covers "abc", after the 4 bytes of Korean text.
    edit.SetSel(4, 7);
    FontTagFields fields;
    fields.face = "바탕";
    fields.color = " blue";
    fields.size = "";
    fields.bold = 1;
    OnInsertFontTag(edit, settings, fields);
    EXPECT_EQ(settings.fontTag.color, " blue");
    EXPECT_EQ(settings.fontTag.face, "바탕");
    EXPECT_EQ(settings.fontTag.size, "");
    EXPECT_EQ(settings.fontTag.bold, 1);
    EXPECT_EQ(settings.fontTag.italic, 0);
    // The fields are used as typed: the blank before "blue" stays, and an empty size leaves
    // "font-size: pt;" rather than falling back to a default.
    EXPECT_EQ(edit.GetText(),
              kHan + "<FONT color=\" blue\" face=\"\xB9\xD9\xC5\xC1\" style=\"font-size: pt; font-weight: Bold;\">");
    EXPECT_EQ(edit.GetCaret(), edit.GetLength());
}

TEST(FontTags, CloseTagAndLineBreakInsertAtCaret) {
    MemoryEditBuffer edit("ab");
    edit.SetSel(1, 1);
    OnInsertFontEnd(edit);
    OnInsertLineBreak(edit);
    EXPECT_EQ(edit.GetText(), "a</FONT><BR>b");
    // 1 + 7 bytes of "</FONT>" + 4 of "<BR>": each insertion leaves the caret behind its text, so
    // the second follows the first.
    EXPECT_EQ(edit.GetCaret(), 12);
    EXPECT_TRUE(edit.GetModify());
}

TEST(LayoutCode, EmptyTextGetsHeaderThenFooter) {
    testing::PaintLockProbe edit("");
    EditorSettings settings;
    OnInsertLayoutCode(edit, settings, InitialLayoutFields());
    EXPECT_EQ(edit.GetText(), ExpectedHeader("", "09") + "\r\n</BODY>\r\n</SAMI>");
    EXPECT_EQ(edit.GetCaret(), edit.GetLength());
    // The header and the footer are one change each. Both happen under a single paint lock, and
    // redrawing is on again afterwards.
    EXPECT_EQ(edit.changes, 2);
    EXPECT_EQ(edit.unlockedChanges, 0);
    EXPECT_EQ(edit.locks, 1);
    EXPECT_TRUE(edit.inner.RedrawEnabled());
    // A fresh EditorSettings has a title and another face, so these checks show that the dialog
    // fields replaced them.
    EXPECT_EQ(settings.layout.title, "");
    EXPECT_EQ(settings.layout.face, "굴림");
    EXPECT_EQ(settings.layout.size, "09");
    EXPECT_EQ(settings.layout.color, "white");
    EXPECT_EQ(settings.layout.style, "normal");
}

TEST(LayoutCode, RunningAgainAddsOneEmptyLineAfterBodyEachTime) {
    MemoryEditBuffer edit("");
    EditorSettings settings;
    LayoutFields fields = InitialLayoutFields();
    OnInsertLayoutCode(edit, settings, fields);
    fields.title = "제목";
    fields.size = "7";
    OnInsertLayoutCode(edit, settings, fields);
    const std::string header = ExpectedHeader("\xC1\xA6\xB8\xF1", "7");
    // The cut ends right after "<BODY>", so the CR LF behind the old tag stays, and the new header
    // brings its own. That adds one empty line per run.
    EXPECT_EQ(edit.GetText(), header + "\r\n\r\n</BODY>\r\n</SAMI>");
    // The closing tag is already there, so nothing is appended and the caret stays at the end of
    // the header.
    EXPECT_EQ(edit.GetCaret(), static_cast<int>(header.size()));  // no second footer
    OnInsertLayoutCode(edit, settings, fields);
    EXPECT_EQ(edit.GetText(), header + "\r\n\r\n\r\n</BODY>\r\n</SAMI>");
}

TEST(LayoutCode, CutsAtFirstBodyOfAnyCaseAndLooksOnlyForBodyClose) {
    struct Case {
        const char* name;
        std::string text;
        std::string after;  // what follows the new header
    };
    // Without a body tag nothing is cut and the header goes in front. With one, "lost" and the tag
    // itself go, and the kept text starts at the CR LF after it. A lone "</SAMI>" does not count
    // as a footer, so that text ends up with two.
    const std::vector<Case> cases = {
        {"captions only", "<SYNC START=1>" + kHan, "<SYNC START=1>" + kHan + "\r\n</BODY>\r\n</SAMI>"},
        {"body in the middle of captions", "lost\r\n<body>\r\nkept\r\n</body>", "\r\nkept\r\n</body>"},
        {"SAMI close alone gets a footer", "x\r\n</SAMI>", "x\r\n</SAMI>\r\n</BODY>\r\n</SAMI>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryEditBuffer edit(c.text);
        EditorSettings settings;
        OnInsertLayoutCode(edit, settings, InitialLayoutFields());
        EXPECT_EQ(edit.GetText(), ExpectedHeader("", "09") + c.after);
    }
}

}  // namespace
}  // namespace cw
