// Files of every encoding through the running program: what the editor
// shows, what the status bar names, and what is saved after the user's keys.
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>

#include "app/ui/CCuewrightApp.h"
#include "app/ui/CCuewrightDoc.h"
#include "app/ui/CMainFrame.h"
#include "editor/ui/CCuewrightView.h"
#include "platform/FileEncoding.h"
#include "platform/LineEnding.h"
#include "platform/ui/QtText.h"
#include "resources/Resources.h"
#include "sami/SamiFormat.h"
#include "tests/common/EncodingCorpus.h"
#include "tests/ui/AppTestSupport.h"

namespace {

using cw::FileEncoding;
using cw::test::FreshUserDirs;

// Tests open a copy of a corpus file, edit it with keys or input method commits, save it, and
// compare the bytes with an expectation made from the original. The corpus itself is never written
// to.
class AppEncodingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(app.InitInstance({QStringLiteral("cuewright")}));
        // The window has to be active before keys are sent, since focus and shortcuts depend on
        // it.
        QApplication::setActiveWindow(app.MainFrame());
        ASSERT_TRUE(QTest::qWaitForWindowActive(app.MainFrame()));
    }

    CCuewrightDoc* doc() const { return app.Document(); }
    CCuewrightView* view() const { return app.MainFrame()->GetActiveView(); }
    SubtitleEdit& edit() const { return view()->subtitleEdit; }
    cw::IEditBuffer& buffer() const { return edit().Buffer(); }
    QString Pane() const { return app.MainFrame()->EncodingPane()->text(); }

    // A copy of the corpus file, opened as the user opens a file.
    std::string Open(const char* name) {
        const std::string path = dirs.Path(QString::fromUtf8(name));
        cw::test::WriteAll(path, cw::test::ReadAll(cw::test::CorpusPath(name)));
        // An EXPECT, because the ASSERT macros return without a value and cannot stand in a
        // function that returns a string.
        EXPECT_TRUE(app.OpenDocumentFile(QString::fromStdString(path)));
        return path;
    }
    void CaretBefore(std::string_view ascii) {
        // Finds the first occurrence as a byte offset into the buffer's text. A marker that is
        // missing gives npos, which becomes -1 in the cast and fails the assertion below.
        const int at = static_cast<int>(buffer().GetText().find(ascii));
        ASSERT_GE(at, 0) << ascii;
        buffer().SetSel(at, at);
        edit().setFocus();
    }
    void Save() { app.MainFrame()->RunCommand("file/save"); }
    // Key presses typing each character, as a keyboard layout gives them.
    void Type(const QString& text) {
        // Goes by UTF-16 unit, so a character beyond U+FFFF would arrive as two halves; the tests
        // send 😀 through Commit. The key code is 0, as the text of the event is what counts.
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(&edit(), &press);
        }
    }
    void Commit(const QString& text) {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(&edit(), &commit);
    }

    FreshUserDirs dirs;
    CCuewrightApp app;
};

TEST_F(AppEncodingTest, EveryFile_ShowsItsKoreanNamesItsEncodingAndSavesBackIdentical) {
    for (const cw::test::CorpusFile& corpus : cw::test::kEncodingCorpus) {
        SCOPED_TRACE(corpus.name);
        const std::string path = Open(corpus.name);
        // Read from the corpus and not from the opened copy, so the comparison does not rest on a
        // file the program may have touched.
        const std::string bytes = cw::test::ReadAll(cw::test::CorpusPath(corpus.name));
        const QString shown = edit().toPlainText();
        for (std::string_view korean : cw::test::kCorpusKorean) {
            EXPECT_TRUE(shown.contains(cw::ToQString(korean))) << korean;
        }
        // CP949 has no form for these characters, so the CP949 files cannot contain them as such.
        if (corpus.encoding != FileEncoding::Cp949) {
            EXPECT_TRUE(shown.contains(cw::ToQString(cw::test::kCorpusBeyondCp949)));
        }
        // LF files are held with CR LF lines, so their syncs are lines.
        const bool lf = std::string_view(corpus.name).ends_with("-lf.smi");
        EXPECT_EQ(Pane(), cw::ToQString(cw::EncodingName(corpus.encoding)) + (lf ? " LF" : ""));
        // The autosave copy has to carry the encoding and line ending too, or a text restored from
        // it would be stored in another form than its file.
        EXPECT_EQ(view()->autoSave.Copy().Encoding(), corpus.encoding);
        EXPECT_EQ(view()->autoSave.Copy().LineEnd(), lf ? cw::LineEnding::Lf : cw::LineEnding::CrLf);
        // The expected buffer is worked out without the editor: decode the bytes, then let
        // TakeLineEnding report the file's line ending and turn the text, in place, into the form
        // the editor holds. The order matters, as the comparison needs the converted text.
        std::string held = cw::DecodeFile(bytes).text;
        EXPECT_EQ(cw::TakeLineEnding(held), lf ? cw::LineEnding::Lf : cw::LineEnding::CrLf);
        EXPECT_TRUE(buffer().GetText() == held);
        EXPECT_GT(buffer().GetLineCount(), 10);

        // The mark is set without touching the text, so the save has to clear it and still write
        // the same bytes.
        buffer().SetModify(true);
        Save();
        EXPECT_FALSE(buffer().GetModify());
        EXPECT_TRUE(cw::test::ReadAll(path) == bytes);
    }
}

TEST_F(AppEncodingTest, EveryFile_AfterF7F1AndKoreanTypedHoldsOnlyThoseChanges) {
    for (const cw::test::CorpusFile& corpus : cw::test::kEncodingCorpus) {
        SCOPED_TRACE(corpus.name);
        const std::string path = Open(corpus.name);
        // Carried through all three edits. Each step changes one place in it, so a later save that
        // disturbed an earlier edit, or anything else in the file, would fail the comparison.
        std::string expected = cw::test::ReadAll(path);

        // An LF file's lines are lines of the editor too, and stay LF.
        const bool lf = std::string_view(corpus.name).ends_with("-lf.smi");
        CaretBefore("<SYNC Start=2000>");
        // F7 moves the sync at the caret 100 ms earlier: 2000 becomes 1900.
        QTest::keyClick(&edit(), Qt::Key_F7);
        Save();
        expected = cw::test::ReplacedInFile(expected, corpus.encoding, "<SYNC Start=2000>", "<SYNC Start=1900>");
        EXPECT_TRUE(cw::test::ReadAll(path) == expected) << "F7";

        CaretBefore("<SYNC Start=3000>");
        QTest::keyClick(&edit(), Qt::Key_F1);
        Save();
        // F1 puts a whole sync line in front of the one at the caret. The line is converted to the
        // file's own ending, so an LF file must not gain a CR LF.
        const std::string sync = cw::GiveLineEnding(cw::SyncLineText(0),  // no medium: position 0
                                                    lf ? cw::LineEnding::Lf : cw::LineEnding::CrLf);
        expected = cw::test::ReplacedInFile(expected, corpus.encoding, "<SYNC Start=3000>", sync + "<SYNC Start=3000>");
        EXPECT_TRUE(cw::test::ReadAll(path) == expected) << "F1";

        CaretBefore("</BODY>");
        // Two ways of input side by side: 가나 as key presses and 다뷁 as an input method commit. They
        // must join in the order typed, in front of the tag.
        Type(QStringLiteral("가나"));
        Commit(QStringLiteral("다뷁"));
        Save();
        expected = cw::test::ReplacedInFile(expected, corpus.encoding, "</BODY>", "가나다뷁</BODY>");
        const std::string saved = cw::test::ReadAll(path);
        EXPECT_TRUE(saved == expected) << "typed";
        // iconv accepts the saved file exactly when it accepted the original: the edits add
        // nothing invalid, and invalid bytes that were there before are still there.
        EXPECT_EQ(cw::test::IconvFileText(saved, corpus.encoding).has_value(), corpus.valid);
    }
}

TEST_F(AppEncodingTest, CharactersCp949LacksAreTypedAsThemselvesOnlyInUnicodeFiles) {
    const std::string utf16 = Open("utf16le-crlf.smi");
    CaretBefore("</BODY>");
    Commit(QStringLiteral("😀é"));
    Save();
    EXPECT_NE(cw::test::IconvFileText(cw::test::ReadAll(utf16), FileEncoding::Utf16Le)->find("😀é</BODY>"),
              std::string::npos);

    const std::string cp949 = Open("cp949-crlf.smi");
    CaretBefore("</BODY>");
    Commit(QStringLiteral("😀"));
    Save();
    // 128512 is the decimal value of U+1F600, the character committed above. Where the encoding
    // has no form for it, it is written as a numeric reference.
    EXPECT_NE(cw::test::ReadAll(cp949).find("&#128512;</BODY>"), std::string::npos);
}

TEST_F(AppEncodingTest, SaveWithEncoding_WarnsForCp949AndTakesTheNewEncodingOn) {
    const std::string path = Open("utf8-crlf.smi");
    const std::string original = cw::test::ReadAll(path);
    ASSERT_TRUE(app.MainFrame()->Action("file/save-with-encoding")->isEnabled());
    // Starts with a value other than the file's encoding, so the later comparison proves that the
    // prompt was given UTF-8.
    FileEncoding offered = FileEncoding::Cp949;
    // Captured by reference, like goOn below, so the test steers each later run of the command by
    // changing the variable.
    FileEncoding answer = FileEncoding::Cp949;
    doc()->promptEncoding = [&](QWidget*, FileEncoding current) {
        offered = current;
        return std::optional<FileEncoding>(answer);
    };
    std::size_t warned = 0;
    bool goOn = false;
    doc()->confirmReferences = [&](QWidget*, std::size_t references) {
        warned = references;
        return goOn;
    };

    // é, ñ, 😀 and U+F700 have no CP949 form; Cancel keeps everything.
    app.MainFrame()->RunCommand("file/save-with-encoding");
    EXPECT_EQ(offered, FileEncoding::Utf8);
    EXPECT_EQ(warned, 4u);
    EXPECT_TRUE(cw::test::ReadAll(path) == original);
    EXPECT_EQ(Pane(), QStringLiteral("UTF-8"));

    // The same question, now confirmed. The refused run changed neither file nor encoding, so this
    // one starts from the same state.
    goOn = true;
    app.MainFrame()->RunCommand("file/save-with-encoding");
    const std::string saved = cw::test::ReadAll(path);
    EXPECT_TRUE(cw::test::IconvFileText(saved, FileEncoding::Cp949).has_value());
    EXPECT_NE(saved.find("&#128512;"), std::string::npos);
    EXPECT_EQ(Pane(), QStringLiteral("CP949"));
    // The encoding shows in three places, the pane, the document and the autosave copy, and a
    // change has to reach them all.
    EXPECT_EQ(doc()->logic.Encoding(), FileEncoding::Cp949);
    EXPECT_EQ(view()->autoSave.Copy().Encoding(), FileEncoding::Cp949);
    EXPECT_TRUE(edit().toPlainText().contains(QStringLiteral("안녕하세요")));

    // No warning where nothing is lost; UTF-16 gets its mark.
    warned = 0;
    // The text holds references by now, not the characters CP949 lacks, and UTF-16 can store all
    // of it.
    answer = FileEncoding::Utf16Le;
    app.MainFrame()->RunCommand("file/save-with-encoding");
    EXPECT_EQ(warned, 0u);
    EXPECT_EQ(cw::test::ReadAll(path).substr(0, 2), "\xFF\xFE");
    EXPECT_EQ(Pane(), QStringLiteral("UTF-16 LE"));

    // A new document is CP949 again.
    app.OnFileNew();
    // No question came up on the way here, as the save had cleared the mark.
    EXPECT_EQ(Pane(), QStringLiteral("CP949"));
}

TEST_F(AppEncodingTest, SaveWithEncoding_OfANewDocumentAsksForTheName) {
    int saveDialogs = 0;
    const std::string path = dirs.Path(QStringLiteral("new.smi"));
    doc()->promptSaveName = [&](QWidget*, const QString&) {
        ++saveDialogs;
        return QString::fromStdString(path);
    };
    doc()->promptEncoding = [](QWidget*, FileEncoding) { return std::optional<FileEncoding>(FileEncoding::Utf8Bom); };
    edit().setFocus();
    Type(QStringLiteral("한글"));
    app.MainFrame()->RunCommand("file/save-with-encoding");
    EXPECT_EQ(saveDialogs, 1);
    // The three bytes in front are the UTF-8 mark, which the chosen encoding puts before the text.
    EXPECT_EQ(cw::test::ReadAll(path), "\xEF\xBB\xBF한글");
    EXPECT_EQ(Pane(), QStringLiteral("UTF-8 BOM"));

    // An empty optional is a cancelled prompt. The command stops before the name and the write, so
    // the dialog count stays at 1 and the pane keeps its encoding.
    doc()->promptEncoding = [](QWidget*, FileEncoding) { return std::optional<FileEncoding>(); };
    app.MainFrame()->RunCommand("file/save-with-encoding");  // cancelled: nothing
    EXPECT_EQ(saveDialogs, 1);
    EXPECT_EQ(Pane(), QStringLiteral("UTF-8 BOM"));
}

}  // namespace
