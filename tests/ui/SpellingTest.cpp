// The spelling underlines and their menu over the real dictionaries, and the
// line-break commands, as the editor runs them.
#include <QMenu>
#include <QTest>
#include <QTextBlock>
#include <filesystem>

#include "editor/ui/CCuewrightView.h"
#include "editor/ui/CaptionPane.h"
#include "editor/ui/SpellUnderliner.h"
#include "platform/Codec.h"
#include "platform/IniProfile.h"
#include "platform/Paths.h"
#include "tests/ui/AppTestSupport.h"
#include "tests/ui/DialogTestSupport.h"

namespace {

using cw::test::FreshUserDirs;
using cw::test::MessageCatcher;

// Drives a real view over SAMI text in CP949 and checks the marks, menu entries and edited bytes
// that come out. The fixture builds a new profile and view for each test. Places are found by
// searching the encoded text, so buffer offsets are CP949 bytes, while marks count characters of
// the widget's text. The spelling test must load the dictionaries before it looks for marks, and
// its later steps build on the text and word list the earlier ones leave.
const std::string kHeader = cw::Utf8ToCp949(
    "<SAMI>\r\n<HEAD>\r\n<TITLE>됬어</TITLE>\r\n<STYLE TYPE=\"text/css\">\r\n<!--\r\n"
    ".KRCC { Name:Korean; lang:ko-KR; }\r\n-->\r\n</STYLE>\r\n</HEAD>\r\n<BODY>\r\n");

// A caption takes two lines, the SYNC line and the text line, so the next caption's text is two
// lines below this one's.
std::string Caption(int ms, const std::string& utf8) {
    return "<SYNC Start=" + std::to_string(ms) + "><P Class=KRCC>\r\n" + cw::Utf8ToCp949(utf8) + "\r\n";
}

class EditorSpelling : public ::testing::Test {
protected:
    void SetUp() override {
        profile = std::make_unique<cw::IniProfile>(dirs.ProfileFile());
        view = std::make_unique<CCuewrightView>(*profile);
        view->resize(600, 400);
        view->OnInitialUpdate();
        view->show();
    }

    cw::IEditBuffer& Edit() { return view->subtitleEdit.Buffer(); }
    // The underlined words of a line, as the widget shows them.
    QStringList Underlined(int line) {
        const QTextBlock block = view->subtitleEdit.document()->findBlockByNumber(line);
        QStringList words;
        // Null marks and an empty list both come out as no words.
        if (const auto* marks = cw::SpellUnderliner::MarksOf(block))
            for (const cw::SpellMark& mark : *marks) words << block.text().mid(mark.from, mark.length);
        return words;
    }
    static bool LoadDictionaries() {
        cw::SpellDictionaries::Instance().Load();
        // Turns the event loop while it waits, up to 30 seconds, and gives false if no checker has
        // appeared by then.
        return QTest::qWaitFor([] { return cw::SpellDictionaries::Instance().Checker() != nullptr; }, 30000);
    }

    // Members are destroyed in reverse order, so the view goes before the profile it was built on,
    // and dirs outlives both.
    FreshUserDirs dirs;
    std::unique_ptr<cw::IniProfile> profile;
    std::unique_ptr<CCuewrightView> view;
};

TEST_F(EditorSpelling, MisspelledWordsAreUnderlinedAndTheMenuMendsThem) {
    if (!std::filesystem::exists("/usr/share/hunspell/ko.dic")) GTEST_SKIP() << "hunspell-ko is not installed";
    const std::string text = kHeader + Caption(1000, "<font color=\"됬어\">됬어</font> 괜찮아") +
                             Caption(2000, "몇일 뒤에 봐요") + Caption(3000, "&nbsp;") + "</BODY>\r\n</SAMI>\r\n";
    Edit().SetText(text);
    ASSERT_TRUE(LoadDictionaries());
    // Marks are read directly below, so anything still queued after the load gets its turn first.
    QTest::qWait(0);
    QCoreApplication::processEvents();
    const int first = Edit().LineFromChar(static_cast<int>(text.find("<font")));
    // The TITLE holds 됬어 too, so a check that ran over the header would leave a mark here.
    EXPECT_EQ(Underlined(2), QStringList{}) << "the header is never checked";
    // The word stands twice in this line, but just the shown text gives a mark, not the color
    // attribute.
    EXPECT_EQ(Underlined(first), QStringList{QStringLiteral("됬어")});
    EXPECT_EQ(Underlined(first + 2), QStringList{QStringLiteral("몇일")});

    // Typing re-checks the line typed in.
    const int wrong = static_cast<int>(text.find(cw::Utf8ToCp949("몇일")));
    // Both spellings are two characters of two bytes each, so the offset in wrong still holds
    // after the swap and serves again for the caption pane.
    Edit().SetSel(wrong, wrong + 4);
    Edit().ReplaceSel(cw::Utf8ToCp949("며칠"), true);
    EXPECT_EQ(Underlined(first + 2), QStringList{});
    EXPECT_EQ(Underlined(first), QStringList{QStringLiteral("됬어")});

    // The first suggestion replaces the word as one undoable step.
    const int word = Edit().LineIndex(first) + static_cast<int>(Edit().GetLine(first).rfind(cw::Utf8ToCp949("됬어")));
    QMenu menu;
    menu.addAction(QStringLiteral("own item"));
    // word + 1 falls between the two bytes of 됬; a position inside the word must find it too.
    ASSERT_TRUE(view->subtitleEdit.AddSpellingActions(menu, word + 1));
    ASSERT_GE(menu.actions().size(), 3);
    EXPECT_EQ(menu.actions().front()->text(), QStringLiteral("됐어"));
    // Spelling entries go ahead of what the menu already held.
    EXPECT_EQ(menu.actions().back()->text(), QStringLiteral("own item"));
    const std::string before = Edit().GetText();
    menu.actions().front()->trigger();
    EXPECT_NE(Edit().GetText().find(cw::Utf8ToCp949("됬어\">됐어</font>")), std::string::npos);
    EXPECT_EQ(Underlined(first), QStringList{});
    Edit().Undo();
    EXPECT_EQ(Edit().GetText(), before);
    EXPECT_EQ(Underlined(first), QStringList{QStringLiteral("됬어")});

    // "사전에 추가" keeps the word in the config folder's list.
    QMenu again;
    ASSERT_TRUE(view->subtitleEdit.AddSpellingActions(again, word));
    QAction* learn = nullptr;
    for (QAction* action : again.actions())
        if (action->text() == QStringLiteral("사전에 추가")) learn = action;
    ASSERT_NE(learn, nullptr);
    learn->trigger();
    EXPECT_EQ(Underlined(first), QStringList{});
    std::string words;
    ASSERT_TRUE(cw::ReadWholeFile(cw::UserWordListPath(), words));
    // The list is UTF-8, unlike the CP949 subtitle text, so the literal is compared without
    // conversion.
    EXPECT_EQ(words, "됬어\n");
    QMenu none;
    EXPECT_FALSE(view->subtitleEdit.AddSpellingActions(none, word));

    // The caption pane marks the same words in its captions.
    view->ShowCaptionPane(true);
    cw::CaptionPane& pane = *view->captionPane();
    pane.Refresh();
    auto* delegate = qobject_cast<cw::SpellingDelegate*>(pane.Table().itemDelegate());
    ASSERT_NE(delegate, nullptr);
    const QModelIndex second = pane.Model().index(1, cw::CaptionRowsModel::kFirstClassColumn);
    ASSERT_EQ(second.data().toString(), QStringLiteral("며칠 뒤에 봐요"));
    EXPECT_TRUE(delegate->Marks(second).empty());
    Edit().SetSel(wrong, wrong + 4);
    Edit().ReplaceSel(cw::Utf8ToCp949("몇일"), true);
    pane.Refresh();
    const std::vector<cw::SpellMark> marks = delegate->Marks(second);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(second.data().toString().mid(marks[0].from, marks[0].length), QStringLiteral("몇일"));
    EXPECT_TRUE(delegate->Marks(pane.Model().index(1, cw::CaptionRowsModel::kTimeColumn)).empty());
}

TEST_F(EditorSpelling, BreakLineTogglesTheCaretsCaptionAndBreaksWideLinesAfterShowingThem) {
    const std::string wide = "가나다라마바사아 자차카타파하가나다 라마";
    const std::string text = kHeader + Caption(1000, "나는 오늘 학교에 갔다") + Caption(2000, wide) +
                             Caption(3000, "가나다 라마") + "</BODY>\r\n</SAMI>\r\n";
    Edit().SetText(text);
    const int caret = static_cast<int>(text.find(cw::Utf8ToCp949("오늘")));
    // The caret picks the caption, not the place: it stands before 오늘, yet the break replaces the
    // space after it, with 5 characters before and 6 after.
    Edit().SetSel(caret, caret);
    ASSERT_TRUE(view->Commands().Run("markup/break-line"));
    EXPECT_NE(Edit().GetText().find(cw::Utf8ToCp949("나는 오늘<BR>학교에 갔다")), std::string::npos);
    // The second run turns the BR back into a space, so the text matches byte for byte.
    ASSERT_TRUE(view->Commands().Run("markup/break-line"));
    EXPECT_EQ(Edit().GetText(), text);

    MessageCatcher catcher;
    ASSERT_TRUE(view->Commands().Run("markup/break-wide-lines"));
    // The captions are 12, 21 and 6 characters long with their spaces, and just the second counts
    // as wide.
    ASSERT_EQ(catcher.seen.size(), 1u);
    EXPECT_EQ(catcher.seen[0].text, QStringLiteral("긴 줄 1곳을 나눕니다."));
    const std::string broken = Edit().GetText();
    // Of its two spaces the first is taken, giving 8 and 12 characters; the second would leave 18
    // and 2.
    EXPECT_NE(broken.find(cw::Utf8ToCp949("가나다라마바사아<BR>자차카타파하가나다 라마")), std::string::npos);
    EXPECT_NE(broken.find(cw::Utf8ToCp949("가나다 라마")), std::string::npos);
    Edit().Undo();
    EXPECT_EQ(Edit().GetText(), text);
}

}  // namespace
