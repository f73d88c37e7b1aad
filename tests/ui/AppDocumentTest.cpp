// New, Open, Save and the save question, through the real dialogs.
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

#include "app/ui/CCuewrightApp.h"
#include "app/ui/CCuewrightDoc.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/SaveQuestionDialog.h"
#include "editor/ui/CCuewrightView.h"
#include "platform/TextCodec.h"
#include "platform/ui/QtText.h"
#include "resources/Resources.h"
#include "tests/common/StaleTempFiles.h"
#include "tests/common/Unprivileged.h"
#include "tests/ui/AppTestSupport.h"

namespace {

using cw::test::FreshUserDirs;
using cw::test::ModalDriver;

// Each test gets a whole application started on user folders of its own. The usual path is to
// change the text, run New, close or a save, let a driver or a replaced callback answer the
// questions, and then compare the buffer, the bytes on disk and the number of Save As dialogs.
class AppDocumentTest : public ::testing::Test {
protected:
    // A failed start ends the test here, before its body runs. The replaced name prompt opens no
    // dialog: it counts the call, keeps the name the document proposed and returns whatever the
    // test has put in saveAsAnswer.
    void SetUp() override {
        ASSERT_TRUE(app.InitInstance({QStringLiteral("cuewright")}));
        doc()->promptSaveName = [this](QWidget*, const QString& proposed) {
            ++saveDialogs;
            proposedName = proposed;
            return saveAsAnswer;
        };
    }

    CCuewrightDoc* doc() const { return app.Document(); }
    SubtitleEdit& edit() const { return app.MainFrame()->GetActiveView()->subtitleEdit; }
    cw::IEditBuffer& buffer() const { return edit().Buffer(); }

    // Types text as the user would, which sets the modification mark.
    void Change(const char* text) {
        // The keys go in at the caret, so a test that wants them elsewhere has to set the
        // selection first. The assertion returns from this helper alone, and a test whose typing
        // left no mark still runs on, already failed.
        edit().setFocus();
        QTest::keyClicks(&edit(), QString::fromUtf8(text));
        ASSERT_TRUE(buffer().GetModify());
    }

    // Declared before app, so the folders exist when the application is constructed and outlive it
    // when the fixture is taken down.
    FreshUserDirs dirs;
    CCuewrightApp app;
    int saveDialogs = 0;
    QString proposedName;
    // Empty until a test sets it, and an empty name counts as a cancelled Save As.
    QString saveAsAnswer;
};

// The save question's buttons, clicked as soon as the dialog shows.
std::function<void(SaveQuestionDialog*)> Click(QPushButton* (SaveQuestionDialog::*button)() const) {
    // The pointer to the accessor is captured by value, so one helper serves the Yes, No and
    // Cancel buttons. The driver holding the result has to be built before the command, because
    // the command does not return while the question is open.
    return [button](SaveQuestionDialog* dialog) { (dialog->*button)()->click(); };
}

TEST_F(AppDocumentTest, UnchangedEditor_NewAndOpenAskNothing) {
    int asked = 0;
    // The comma expression counts the question and answers 2. The count has to stay 0, so the
    // answer goes unused. Replacing the callback also means that a wrongly asked question fails
    // the count and does not leave the test waiting at a dialog.
    doc()->askChoice = [&](QWidget*) { return ++asked, 2; };
    const std::string path = dirs.Path("plain.smi");
    cw::test::WriteAll(path, "plain");
    app.OnFileNew();
    EXPECT_TRUE(app.OpenDocumentFile(QString::fromStdString(path)));
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(buffer().GetText(), "plain");
}

TEST_F(AppDocumentTest, ChangedEditor_CancelKeepsTheText) {
    Change("keep me");
    // Starts as true so that the check below fails if the driver never reached the dialog.
    bool frameless = true;
    QString caption;
    // Flags and caption are copied out while the dialog is open; the click on Cancel ends it and
    // lets OnFileNew return.
    ModalDriver<SaveQuestionDialog> driver([&](SaveQuestionDialog* dialog) {
        frameless = dialog->windowFlags().testFlag(Qt::FramelessWindowHint);
        caption = dialog->windowTitle();
        dialog->cancelButton()->click();
    });
    app.OnFileNew();
    EXPECT_TRUE(driver.driven);
    // Framed by the window manager, captioned like the message boxes
    // (scripts/check-frames.sh sees the frame under a real one).
    EXPECT_FALSE(frameless);
    EXPECT_EQ(caption, cw::ToQString(cw::res::kAppTitle));
    // Cancel must leave both halves of the state alone: the text and the modification mark. A
    // cleared mark would let the next New throw the text away without a question.
    EXPECT_EQ(buffer().GetText(), "keep me");
    EXPECT_TRUE(buffer().GetModify());
    EXPECT_EQ(saveDialogs, 0);
}

TEST_F(AppDocumentTest, ChangedEditor_NoDiscardsWithoutSaving) {
    Change("throw away");
    ModalDriver<SaveQuestionDialog> driver(Click(&SaveQuestionDialog::noButton));
    app.OnFileNew();
    EXPECT_TRUE(driver.driven);
    // The empty buffer shows that New went on after the No, and the cleared mark that the new
    // document starts as unchanged.
    EXPECT_EQ(buffer().GetText(), "");
    EXPECT_FALSE(buffer().GetModify());
    EXPECT_EQ(saveDialogs, 0);
}

TEST_F(AppDocumentTest, ChangedNewDocument_YesShowsSaveAsAndStoresBeforeGoingOn) {
    Change("new text");
    // The answer must be in place before New runs, since the name is asked for inside that call,
    // after the click on Yes.
    saveAsAnswer = QString::fromStdString(dirs.Path("saved.smi"));
    ModalDriver<SaveQuestionDialog> driver(Click(&SaveQuestionDialog::yesButton));
    app.OnFileNew();
    EXPECT_TRUE(driver.driven);
    EXPECT_EQ(saveDialogs, 1);
    // A document without a path proposes the untitled name of the caption with .smi added.
    EXPECT_EQ(proposedName, QStringLiteral("제목 없음.smi"));
    EXPECT_EQ(cw::test::ReadAll(dirs.Path("saved.smi")), "new text");
    // The file above holds the old text while the buffer is empty and the caption untitled again:
    // the save came before the clearing, and New then ran to its end.
    EXPECT_EQ(buffer().GetText(), "");
    EXPECT_EQ(app.MainFrame()->windowTitle(), QStringLiteral("제목 없음 - Lantree / Cuewright"));
}

TEST_F(AppDocumentTest, ChangedNewDocument_YesThenCancelledSaveAsStopsTheNew) {
    Change("unsaved");
    // Yes followed by no file name leaves nothing stored, so New must treat it like Cancel and
    // keep the text.
    saveAsAnswer.clear();
    ModalDriver<SaveQuestionDialog> driver(Click(&SaveQuestionDialog::yesButton));
    app.OnFileNew();
    EXPECT_EQ(saveDialogs, 1);
    EXPECT_EQ(buffer().GetText(), "unsaved");
}

TEST_F(AppDocumentTest, ChangedLoadedDocument_YesWritesStraightToItsFile) {
    const std::string path = dirs.Path("loaded.smi");
    cw::test::WriteAll(path, "old");
    ASSERT_TRUE(app.OpenDocumentFile(QString::fromStdString(path)));
    // Puts the caret behind the three bytes of "old". Without this the keys would land at the
    // start of the loaded text and the file would not read "old and new".
    buffer().SetSel(3, 3);
    Change(" and new");
    ModalDriver<SaveQuestionDialog> driver(Click(&SaveQuestionDialog::yesButton));
    // Closing the window asks the same question as New. The document has a path, so Yes writes
    // there without asking for a name, and only then does the window go away.
    app.MainFrame()->close();
    EXPECT_TRUE(driver.driven);
    EXPECT_EQ(saveDialogs, 0);
    EXPECT_EQ(cw::test::ReadAll(path), "old and new");
    EXPECT_FALSE(app.MainFrame()->isVisible());
}

TEST_F(AppDocumentTest, ChangedEditor_CancelKeepsTheProgramRunning) {
    Change("x");
    ModalDriver<SaveQuestionDialog> driver(Click(&SaveQuestionDialog::cancelButton));
    // QWidget::close returns false when the window refuses the close event, which is how Cancel
    // reaches the caller.
    EXPECT_FALSE(app.MainFrame()->close());
    EXPECT_TRUE(app.MainFrame()->isVisible());
}

TEST_F(AppDocumentTest, SaveAndSaveAs_WriteTheBytesAndRenameTheDocument) {
    // The four escaped bytes are 한글 in CP949, the encoding of a new document. The buffer takes and
    // gives back the bytes as they are, so the saved file can be compared with the same literal.
    buffer().SetText("\xc7\xd1\xb1\xdb\r\nline two");
    saveAsAnswer = QString::fromStdString(dirs.Path("one.smi"));
    app.MainFrame()->RunCommand("file/save");  // no path yet: Save As
    EXPECT_EQ(saveDialogs, 1);
    EXPECT_EQ(cw::test::ReadAll(dirs.Path("one.smi")), "\xc7\xd1\xb1\xdb\r\nline two");
    EXPECT_EQ(app.MainFrame()->windowTitle(), QStringLiteral("one.smi - Lantree / Cuewright"));

    Change("!");
    app.MainFrame()->RunCommand("file/save");  // has a path now: no dialog
    EXPECT_EQ(saveDialogs, 1);
    EXPECT_FALSE(buffer().GetModify());
    // SetText left the caret at the start and saving did not move it, so the typed mark is the
    // first byte of the file.
    EXPECT_EQ(cw::test::ReadAll(dirs.Path("one.smi")).front(), '!');

    saveAsAnswer = QString::fromStdString(dirs.Path("two.smi"));
    app.MainFrame()->RunCommand("file/save-as");
    EXPECT_EQ(saveDialogs, 2);
    // Equal files show two things: Save As wrote the current text to the new name, and one.smi was
    // left as the last save made it.
    EXPECT_EQ(cw::test::ReadAll(dirs.Path("two.smi")), cw::test::ReadAll(dirs.Path("one.smi")));
    EXPECT_EQ(app.MainFrame()->windowTitle(), QStringLiteral("two.smi - Lantree / Cuewright"));
}

// The toolbar's Save while a syllable is being composed: the file gets the
// syllable the screen shows, committed once.
TEST_F(AppDocumentTest, SaveMidSyllable_WritesTheSyllableBeingComposed) {
    const std::string path = dirs.Path("typed.smi");
    cw::test::WriteAll(path, "AB");
    ASSERT_TRUE(app.OpenDocumentFile(QString::fromStdString(path)));
    // Shared by the composing event and the reset below, so both speak of the same syllable.
    QString pending = QString(QChar(0xD55C));  // 한, as the input method composes it
    int resets = 0;
    // Plays the part of an input method that is told to finish: it commits the pending syllable
    // through an event and then has nothing left. Clearing pending means that a second reset would
    // commit an empty string, and the count would still give it away.
    edit().SetCompositionReset([&] {
        ++resets;
        QInputMethodEvent commit(QString(), {});
        commit.setCommitString(pending);
        pending.clear();
        QApplication::sendEvent(&edit(), &commit);
    });
    // The caret stands between A and B, so the commit has to land there and not at an end of the
    // text.
    buffer().SetSel(1, 1);
    // Preedit text is drawn at the caret but is not part of the document. A save that did not
    // finish the composition first would write just "AB".
    QInputMethodEvent composing(pending, {});
    QApplication::sendEvent(&edit(), &composing);
    // Triggers the action itself, the way a toolbar click or a menu choice does.
    app.MainFrame()->Action("file/save")->trigger();
    // The literal is split because B is a hexadecimal digit: written in one piece, the escape
    // would read \xD1B and no longer be one byte.
    EXPECT_EQ(cw::test::ReadAll(path),
              "A\xC7\xD1"
              "B");
    EXPECT_EQ(resets, 1);
    EXPECT_FALSE(buffer().GetModify());
    // Every command finishes it first, and there is nothing left to finish.
    app.MainFrame()->Action("edit/select-all")->trigger();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(buffer().GetText(),
              "A\xC7\xD1"
              "B");
}

TEST_F(AppDocumentTest, ZeroLengthFile_OpensEmptyAndEverySaveGoesToIt) {
    // A file with text is opened first, so that a text or path kept from it would show when the
    // empty file follows.
    const std::string first = dirs.Path("first.smi");
    cw::test::WriteAll(first, "first text");
    ASSERT_TRUE(app.OpenDocumentFile(QString::fromStdString(first)));
    const std::string empty = dirs.Path("empty.smi");
    cw::test::WriteAll(empty, "");
    ASSERT_TRUE(app.OpenDocumentFile(QString::fromStdString(empty)));
    EXPECT_EQ(buffer().GetText(), "");
    EXPECT_FALSE(buffer().GetModify());
    EXPECT_EQ(app.MainFrame()->windowTitle(), QStringLiteral("empty.smi - Lantree / Cuewright"));

    // Saving the empty text must store zero bytes at the known path; being empty does not make the
    // document a new one that needs a name.
    app.MainFrame()->RunCommand("file/save");
    EXPECT_EQ(cw::test::ReadAll(empty), "");
    Change("+");
    app.MainFrame()->RunCommand("file/save");
    EXPECT_EQ(cw::test::ReadAll(empty), "+");
    // The caret is behind the "+" typed before, so the text is now "+-". This change is stored
    // through the question, the third way to the same file after the two plain saves.
    Change("-");
    ModalDriver<SaveQuestionDialog> driver(Click(&SaveQuestionDialog::yesButton));
    app.OnFileNew();
    EXPECT_TRUE(driver.driven);
    EXPECT_EQ(cw::test::ReadAll(empty), "+-");
    EXPECT_EQ(cw::test::ReadAll(first), "first text");
    EXPECT_EQ(saveDialogs, 0);
}

// A zero byte shows as a stand-in the user can see, type beside and delete,
// and goes back into the file as the byte it was; nothing is said about it.
TEST_F(AppDocumentTest, FileWithZeroBytes_ShowsThemAndSavesThemBack) {
    const struct {
        const char* name;
        // The contents are built with an explicit length, since a std::string made from a plain
        // literal would end at its first zero byte.
        std::string file;
        // Counts zero characters, not zero bytes. The UTF-16 file has four zero bytes, but one is
        // the upper half of "a" and one the lower half of U+AC00, so a single zero character is
        // left.
        int zeros;
        std::string typed;    // "+" typed right after the first zero
        std::string deleted;  // then the "+" and that zero deleted
    } cases[] = {
        {"CP949", std::string("abc\0\xB0\xA1\0", 7), 2, std::string("abc\0+\xB0\xA1\0", 8),
         std::string("abc\xB0\xA1\0", 6)},
        {"UTF-8", std::string("<P>\0\xEA\xB0\x80", 7), 1, std::string("<P>\0+\xEA\xB0\x80", 8),
         std::string("<P>\xEA\xB0\x80", 6)},
        {"UTF-16 LE",
         std::string("\xFF\xFE"
                     "a\0\0\0\0\xAC",
                     8),
         1,
         std::string("\xFF\xFE"
                     "a\0\0\0+\0\0\xAC",
                     10),
         std::string("\xFF\xFE"
                     "a\0\0\xAC",
                     6)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous round ended with a save, so New asks nothing and each encoding starts from
        // an empty document.
        app.OnFileNew();
        const std::string path = dirs.Path("zero.smi");
        cw::test::WriteAll(path, c.file);
        cw::test::MessageCatcher messages;
        ASSERT_TRUE(app.OpenDocumentFile(QString::fromStdString(path)));
        EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(QLatin1Char('\n')).toStdString();
        const QChar standIn(buffer().Codec().StandIn(0));
        const QString shown = edit().toPlainText();
        EXPECT_EQ(shown.count(QChar(0)), 0);
        EXPECT_EQ(shown.count(standIn), c.zeros);
        // Drawn with a width of its own.
        const int at = static_cast<int>(shown.indexOf(standIn));
        QTextCursor cursor(edit().document());
        cursor.setPosition(at);
        const int before = edit().cursorRect(cursor).left();
        cursor.setPosition(at + 1);
        EXPECT_GT(edit().cursorRect(cursor).left(), before);

        // Saved before any key, so the first comparison covers loading and storing alone.
        app.MainFrame()->RunCommand("file/save");
        EXPECT_EQ(cw::test::ReadAll(path), c.file);
        edit().setTextCursor(cursor);
        Change("+");
        app.MainFrame()->RunCommand("file/save");
        EXPECT_EQ(cw::test::ReadAll(path), c.typed);
        QTest::keyClick(&edit(), Qt::Key_Backspace);
        QTest::keyClick(&edit(), Qt::Key_Backspace);
        app.MainFrame()->RunCommand("file/save");
        EXPECT_EQ(cw::test::ReadAll(path), c.deleted);
    }
}

TEST_F(AppDocumentTest, NewAndOpen_RunTheViewsInitialUpdateAgain) {
    CCuewrightView* view = app.MainFrame()->GetActiveView();
    EXPECT_TRUE(doc()->logic.viewReady);
    // Values no fresh view has. They are gone after New only if the initial update ran again and
    // put 100000 and 500 back.
    view->subtitleEdit.Buffer().SetLimitText(210000);
    view->settings.syncGap = 1;
    app.OnFileNew();
    EXPECT_EQ(view->subtitleEdit.Buffer().GetLimitText(), 100000);
    EXPECT_EQ(view->settings.syncGap, 500);

    const std::string path = dirs.Path("again.smi");
    cw::test::WriteAll(path, "again");
    // Other values than in the first half, set again because New has already reset them, so that
    // Open is tested by itself.
    view->subtitleEdit.Buffer().SetLimitText(5);
    view->settings.reservedSentences[2] = "changed";
    ASSERT_TRUE(app.OpenDocumentFile(QString::fromStdString(path)));
    EXPECT_EQ(view->subtitleEdit.Buffer().GetLimitText(), 100000);
    EXPECT_EQ(view->settings.reservedSentences[2], "");
}

TEST_F(AppDocumentTest, DroppedFiles_OpenOneAfterAnotherEachAfterTheQuestion) {
    const std::string a = dirs.Path("a.smi");
    const std::string b = dirs.Path("b.smi");
    cw::test::WriteAll(a, "text a");
    cw::test::WriteAll(b, "text b");
    Change("typed");
    int asked = 0;
    doc()->askChoice = [&](QWidget*) {
        ++asked;
        return 1;  // 아니오
    };
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(a)), QUrl::fromLocalFile(QString::fromStdString(b))});
    // The event keeps a pointer to mime, which must live until the handler is done. The handler is
    // called through QObject because event() is protected in QWidget; being virtual, the call
    // still arrives at the frame.
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // Straight to the window's handler: offscreen there is no drag in progress
    // for the application to route the drop through.
    static_cast<QObject*>(app.MainFrame())->event(&drop);
    // The files may be opened after the handler has returned, so the event loop is run in steps of
    // 10 ms, for 5 seconds at most, until the second text is there.
    for (int i = 0; i < 500 && buffer().GetText() != "text b"; ++i) {
        QTest::qWait(10);
    }
    EXPECT_EQ(buffer().GetText(), "text b");
    EXPECT_EQ(asked, 1);  // the second file replaced an unchanged text
}

TEST(AppStart, RemovesTempFilesThatKilledSavesLeftInItsOwnFolders) {
    FreshUserDirs dirs;
    const std::string autosave = cw::AutoSavePath();
    // The folder is everything up to and including the last slash of the autosave path. The name
    // is made like that of a temporary file whose process has ended, which marks it as left over.
    const std::string stale =
        autosave.substr(0, autosave.rfind('/') + 1) + cw::test::TempNameOf("AutoSave.smi", cw::test::GonePid());
    cw::test::WriteAll(stale, "left by a killed autosave");
    // Proves that the file was there before the start; otherwise its absence afterwards would say
    // nothing.
    ASSERT_EQ(cw::test::ReadAll(stale), "left by a killed autosave");
    CCuewrightApp app;
    ASSERT_TRUE(app.InitInstance({QStringLiteral("cuewright")}));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(stale)));
}

// A 0444 file is read-only for root too, who may write any file. Run as the
// user the tests run as, and again as one without root rights in a process of
// its own, as a fork of this one would hold Qt's threads but not run them.
void SaveOntoReadOnlyDocument() {
    // Builds its own folders and application, as the function runs outside the fixture and may run
    // twice in one test.
    FreshUserDirs dirs;
    CCuewrightApp app;
    ASSERT_TRUE(app.InitInstance({QStringLiteral("cuewright")}));
    CCuewrightDoc* doc = app.Document();
    SubtitleEdit& edit = app.MainFrame()->GetActiveView()->subtitleEdit;
    cw::IEditBuffer& buffer = edit.Buffer();
    const std::string path = dirs.Path("locked.smi");
    cw::test::WriteAll(path, "old");
    ASSERT_TRUE(app.OpenDocumentFile(QString::fromStdString(path)));
    edit.setFocus();
    QTest::keyClicks(&edit, QStringLiteral("typed"));
    ASSERT_TRUE(buffer.GetModify());
    // The mode changes after loading and typing, so opening works as usual and the refusal comes
    // at the write.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    const QString denied = QStringLiteral("%1에 접근할 수 없습니다.").arg(QString::fromStdString(path));

    cw::test::MessageCatcher messages;
    doc->askChoice = [](QWidget*) { return cw::kChoiceYes; };
    // Yes leads to a refused write, so New must stop: one message naming the file, and the typed
    // text kept in front of the old.
    app.OnFileNew();
    EXPECT_EQ(messages.Texts(), QStringList{denied});
    EXPECT_EQ(buffer.GetText(), "typedold");

    int saveDialogs = 0;
    // Answers with the locked file itself, so Save As meets the same refusal and a second, equal
    // message follows the first.
    doc->promptSaveName = [&](QWidget*, const QString&) {
        ++saveDialogs;
        return QString::fromStdString(path);
    };
    app.MainFrame()->RunCommand("file/save");
    EXPECT_EQ(saveDialogs, 1) << "a read-only file is saved through Save As";
    EXPECT_EQ(messages.Texts(), (QStringList{denied, denied}));
    // A refused save must not clear the mark, or the next New would drop the typed text without
    // asking.
    EXPECT_TRUE(buffer.GetModify());
    EXPECT_EQ(cw::test::ReadAll(path), "old");
}

TEST(AppReadOnlyDocument, YesAndSaveAsOntoItAreRefusedAndTheNewStops) {
    if (::geteuid() == 0) {
        SCOPED_TRACE("as root");
        SaveOntoReadOnlyDocument();
    }
    // True means that the other process has done the run and this one is finished. Otherwise the
    // check runs here, under the current user.
    if (cw::test::RerunAsUnprivilegedUser()) return;
    SaveOntoReadOnlyDocument();
}

}  // namespace
