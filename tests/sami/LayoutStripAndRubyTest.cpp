/*
 * Checks that the SAMI header and footer can be put around a text, shown in a view and taken off
 * again without loss, and that a ruby tag goes in at the selection. The strip tests feed the
 * insert command's own output back, so the two have to agree byte for byte. The commands work on
 * the buffer and have to leave one undo step; the text functions beneath them are also called
 * alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Codec.h"
#include "platform/MemoryEditBuffer.h"
#include "platform/TextCodec.h"
#include "sami/LayoutCode.h"
#include "sami/RubyTag.h"
#include "sami/SamiFormat.h"
#include "settings/EditorSettings.h"

namespace cw {
namespace {

const std::string kHan = "\xC7\xD1\xB1\xDB";  // 한글

TEST(LayoutStrip, UndoesTheInsertCommandOnEveryBody) {
    const std::vector<std::string> bodies = {
        "",
        "\r\n",
        "a",
        "a\r\n",
        "\r\n\r\n<SYNC START=1000><P CLASS=KRCC>\r\n" + kHan + "\r\n<SYNC START=2000><P CLASS=KRCC>&nbsp;\r\n",
        "</SAMI>",  // the insert command adds a whole footer after it
    };
    for (const std::string& body : bodies) {
        MemoryEditBuffer edit(body);
        EditorSettings settings;
        OnInsertLayoutCode(edit, settings, InitialLayoutFields());
        // If the insertion did nothing, the comparison below would hold without anything being
        // stripped. ASSERT rules that out first.
        ASSERT_NE(edit.GetText(), body);
        EXPECT_EQ(StripLayoutCode(edit.GetText()), body) << body;
    }
}

TEST(LayoutStrip, FooterPartsAreFoundAloneAndInAnyCase) {
    // Either closing tag is enough for a footer, but only blank space may follow it. Just one line
    // end before it goes as well, so "x" with two keeps one.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"x\r\n</body>\r\n</sami>\r\n  ", "x"},
        {"x\r\n</SAMI>", "x"},
        {"x</BODY>", "x"},
        {"x\r\n\r\n</BODY>", "x\r\n"},  // one line end belongs to the footer
        {"x\r\n", "x\r\n"},
        {"<body>\r\n\r\nx", "\r\nx"},
        {"<SAMI><HEAD></HEAD><BODY>x</SAMI> y", "x</SAMI> y"},  // not at the end: kept
    };
    for (const auto& [text, stripped] : cases) EXPECT_EQ(StripLayoutCode(text), stripped) << text;
}

TEST(LayoutStrip, CommandIsOneChangeToUndoAndNothingWithoutLayout) {
    const std::string before = "<SAMI><BODY>\r\nx\r\n</BODY>\r\n</SAMI>";
    MemoryEditBuffer edit(before);
    // A selection inside the header must not limit the command: the whole text is stripped and the
    // caret goes to 0.
    edit.SetSel(7, 9);
    EXPECT_TRUE(OnRemoveLayoutCode(edit));
    EXPECT_EQ(edit.GetText(), "x");
    EXPECT_EQ(edit.GetCaret(), 0);
    ASSERT_TRUE(edit.CanUndo());
    edit.Undo();
    EXPECT_EQ(edit.GetText(), before);

    MemoryEditBuffer plain("x\r\n");
    EXPECT_FALSE(OnRemoveLayoutCode(plain));
    // When there is nothing to remove, the buffer must not be written, or the document would count
    // as modified.
    EXPECT_FALSE(plain.GetModify());
}

TEST(LayoutCode, ViewShowsWhatInsertWritesFromTheStoredFields) {
    EditorSettings settings;
    LayoutFields fields = InitialLayoutFields();
    fields.title = "제목";
    fields.face = "바탕";
    settings.layout = fields;

    const LayoutCodeText view = LayoutCodeView(settings);
    // The header is built in CP949, the view is UTF-8, so one side is converted before they are
    // compared.
    EXPECT_EQ(view.header, Cp949ToUtf8(BuildLayoutHeader(settings, Cp949Codec())));
    EXPECT_NE(view.header.find("<TITLE>제목</TITLE>"), std::string::npos);
    EXPECT_NE(view.header.find("바탕"), std::string::npos);
    EXPECT_EQ(view.footer, kFooter);

    MemoryEditBuffer edit("");
    OnInsertLayoutCode(edit, settings, fields);
    EXPECT_EQ(Cp949ToUtf8(edit.GetText()), view.header + view.footer);
}

TEST(RubyTag, SelectionIsWrappedWithItsReading) {
    MemoryEditBuffer edit("a" + kHan + "b");
    // Bytes 1 to 5 cover the two Korean characters at two bytes each.
    edit.SetSel(1, 5);
    EXPECT_TRUE(RubyTagNeedsReading(edit));
    OnInsertRubyTag(edit, "\xC7\xD1");
    EXPECT_EQ(edit.GetText(), "a<RUBY>" + kHan + "<RT>\xC7\xD1</RT></RUBY>b");
    EXPECT_EQ(edit.GetCaret(), static_cast<int>(edit.GetText().size()) - 1);
    ASSERT_TRUE(edit.CanUndo());
    edit.Undo();
    EXPECT_EQ(edit.GetText(), "a" + kHan + "b");
}

TEST(RubyTag, WithoutSelectionTheEmptyPatternWaitsForTheBase) {
    MemoryEditBuffer edit("ab");
    edit.SetSel(1, 1);
    EXPECT_FALSE(RubyTagNeedsReading(edit));
    OnInsertRubyTag(edit);
    EXPECT_EQ(edit.GetText(), "a<RUBY><RT></RT></RUBY>b");
    // Offset 7 is 1 byte of "a" plus 6 of "<RUBY>", so typing puts the base before <RT>.
    EXPECT_EQ(edit.GetCaret(), 7);
    EXPECT_EQ(RubyTagText("x", "y"), "<RUBY>x<RT>y</RT></RUBY>");
}

}  // namespace
}  // namespace cw
