// The editor view on its own: layout, initial update, text limit, autosave
// and the destroy handling.
#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include "editor/ui/CCuewrightView.h"
#include "platform/IniProfile.h"
#include "platform/Paths.h"
#include "tests/ui/AppTestSupport.h"

namespace {

using cw::test::FreshUserDirs;
using cw::test::MessageCatcher;

// Each test gets its own user directories and a view that has not had its initial update. The
// tests call OnInitialUpdate themselves, so they can first write to the profile what the view is
// to read from it.
class ViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        profile = std::make_unique<cw::IniProfile>(dirs.ProfileFile());
        view = std::make_unique<CCuewrightView>(*profile);
        view->resize(600, 400);
    }

    // Declared first and so destroyed last: the profile's file lies in these directories, and the
    // view was built on the profile.
    FreshUserDirs dirs;
    std::unique_ptr<cw::IniProfile> profile;
    std::unique_ptr<CCuewrightView> view;
};

TEST_F(ViewTest, ArrangeControls_EditFillsAllButTheBottom30PixelsButtonsInTheCorners) {
    view->OnInitialUpdate();
    view->show();
    struct Case {
        int w, h;
    };
    // At 600 x 400 the edit is 370 high and the buttons start at y 375. At 200 x 120 the forward
    // button starts at x 50 and overlaps the back button, which runs to 150: the corners are kept
    // even where the two don't fit side by side.
    for (Case c : {Case{600, 400}, Case{1000, 250}, Case{200, 120}}) {
        view->resize(c.w, c.h);
        // Lets pending resize and layout events through before the geometry is read.
        QCoreApplication::processEvents();
        EXPECT_EQ(view->subtitleEdit.geometry(), QRect(0, 0, c.w, c.h - 30)) << c.w;
        EXPECT_EQ(view->nudgeBackButton.geometry(), QRect(0, c.h - 25, 150, 24)) << c.w;
        EXPECT_EQ(view->nudgeForwardButton.geometry(), QRect(c.w - 150, c.h - 25, 150, 24)) << c.w;
    }
    EXPECT_EQ(view->nudgeBackButton.text(), QStringLiteral("<<-100ms"));
    EXPECT_EQ(view->nudgeForwardButton.text(), QStringLiteral("+100ms>>"));
}

// Nothing is cut at the limit: the insertion goes in whole and the limit
// rises to the new length + 10,000. The user is told once per document, as
// news for the status bar: a box would take the keys the user goes on typing.
TEST_F(ViewTest, TextLimit_InsertionGoesInWholeAndTheUserIsToldOncePerDocumentWithoutABox) {
    const QString told = QStringLiteral("키키로씨 자막 보다 더 큰 자막이라니!!!");
    view->OnInitialUpdate();
    // Ten short of the 100,000 limit. The sync line is 30 characters, so it ends at 100,020 and
    // takes the limit to 110,020.
    view->subtitleEdit.Buffer().SetText(std::string(99990, 'a'));
    view->subtitleEdit.Buffer().SetSel(99990, 99990);
    MessageCatcher messages;
    QSignalSpy notices(view.get(), &CCuewrightView::notice);
    view->Commands().Run("timing/insert-sync");
    const std::string line = "<SYNC START=0><P CLASS=KRCC>\r\n";
    EXPECT_EQ(view->subtitleEdit.Buffer().GetRange(99990, 99990 + static_cast<int>(line.size())), line);
    const int length = view->subtitleEdit.Buffer().GetLength();
    EXPECT_EQ(length, 99990 + static_cast<int>(line.size()));
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0][0].toString(), told);
    EXPECT_EQ(view->subtitleEdit.Buffer().GetLimitText(), length + 10000);

    // These 10,000 fill the text exactly to 110,020, which is still within the limit. The "d" is
    // the one over: length 110,021, limit 120,021. Had reaching the limit been enough to raise it,
    // the result would be one less.
    view->subtitleEdit.Buffer().ReplaceSel(std::string(10000, 'c'), true);
    view->subtitleEdit.Buffer().ReplaceSel("d", true);
    EXPECT_EQ(view->subtitleEdit.Buffer().GetLimitText(), length + 10001 + 10000);
    // The second rise is silent, as this document has had its notice.
    EXPECT_EQ(notices.size(), 1);

    // A new document: the old notice goes, and the next rise is news again.
    view->OnInitialUpdate();
    ASSERT_EQ(notices.size(), 2);
    EXPECT_EQ(notices[1][0].toString(), QString());
    // Exactly at the limit that OnInitialUpdate put back, so the single "e" is what crosses it.
    view->subtitleEdit.Buffer().SetText(std::string(100000, 'a'));
    view->subtitleEdit.Buffer().ReplaceSel("e", true);
    ASSERT_EQ(notices.size(), 3);
    EXPECT_EQ(notices[2][0].toString(), told);
    view->OnInitialUpdate();
    view->OnInitialUpdate();
    EXPECT_EQ(notices.size(), 4);  // nothing left to take away the second time
    EXPECT_TRUE(messages.seen.empty()) << messages.Texts().join(QLatin1Char('/')).toStdString();
}

// A film's subtitles are often over 100 KB: the first key typed stays, and
// so do the ones after it.
TEST_F(ViewTest, TextLimit_KeysTypedIntoALongFileAreKept) {
    view->OnInitialUpdate();
    // Setting the text may exceed the limit without raising it. The "b" does that, from 200,001 to
    // 210,001, and the "c" then fits, which is why the limit expected below ends in 1 and not in
    // 2.
    view->subtitleEdit.Buffer().SetText(std::string(200000, 'a'));
    MessageCatcher messages;
    QSignalSpy notices(view.get(), &CCuewrightView::notice);
    QTest::keyClicks(&view->subtitleEdit, QStringLiteral("bc"));
    EXPECT_EQ(view->subtitleEdit.Buffer().GetLength(), 200002);
    EXPECT_EQ(view->subtitleEdit.Buffer().GetRange(0, 2), "bc");
    EXPECT_EQ(view->subtitleEdit.Buffer().GetLimitText(), 210001);
    EXPECT_EQ(notices.size(), 1);
    EXPECT_TRUE(messages.seen.empty());
}

TEST_F(ViewTest, OnInitialUpdate_ResetsTheLimitAndRereadsEverySetting) {
    // Written before the initial update, since that is when the view reads them.
    profile->WriteProfileInt("General", "Gap", 700);
    profile->WriteProfileString("Memo", "3", "stored sentence");
    profile->WriteProfileString("General", "gp", "14");
    view->OnInitialUpdate();
    EXPECT_EQ(view->settings.syncGap, 700);
    EXPECT_EQ(view->editorFont().pointSize(), 14);

    // Changed in memory only. The second update has to overwrite these from the profile, or one
    // document's changes would carry over into the next.
    view->settings.syncGap = 1;
    view->settings.reservedSentences[3] = "changed";
    view->settings.editFontSize = "30";
    view->subtitleEdit.Buffer().SetLimitText(250000);
    view->player.jumpStep = 1;
    view->OnInitialUpdate();
    EXPECT_EQ(view->subtitleEdit.Buffer().GetLimitText(), 100000);
    EXPECT_EQ(view->settings.syncGap, 700);
    EXPECT_EQ(view->settings.reservedSentences[3], "stored sentence");
    EXPECT_EQ(view->editorFont().pointSize(), 14);
    EXPECT_EQ(view->subtitleEdit.font().pointSize(), 14);
    // The test stored no jump step, so 5000 is what the update falls back on, in place of the 1
    // set above.
    EXPECT_EQ(view->player.jumpStep, 5000);
    EXPECT_TRUE(view->autoSave.Timer().isActive());
    EXPECT_EQ(view->autoSave.Timer().interval(), 1000);
}

// The size is stored as text, so it may hold anything. "09" reads as 9, and "x", which has no
// leading digits, leaves the size of a default QFont.
TEST_F(ViewTest, EditorFont_TakesFaceAndLeadingDigitsOfTheSize) {
    profile->WriteProfileString("General", "gf", "NanumGothic");
    profile->WriteProfileString("General", "gp", "09");
    view->OnInitialUpdate();
    EXPECT_EQ(view->editorFont().family(), QStringLiteral("NanumGothic"));
    EXPECT_EQ(view->editorFont().pointSize(), 9);

    profile->WriteProfileString("General", "gp", "x");
    view->OnInitialUpdate();
    EXPECT_EQ(view->editorFont().pointSize(), QFont().pointSize());
}

// Tick is called directly, so the test depends neither on the one-second timer nor on an event
// loop. A text of 1000 bytes is left unwritten and one of 1001 is written.
TEST_F(ViewTest, OnTimer_WritesTextsLongerThan1000BytesAndReportsARepeatedFailureOnce) {
    view->OnInitialUpdate();
    const std::string autosave = cw::AutoSavePath();
    view->subtitleEdit.Buffer().SetText(std::string(1000, 'x'));
    view->autoSave.Tick();
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(autosave)));
    view->subtitleEdit.Buffer().SetText(std::string(1001, 'y'));
    view->autoSave.Tick();
    EXPECT_EQ(cw::test::ReadAll(autosave), std::string(1001, 'y'));

    // The autosave file's place taken by a directory: every write fails.
    QFile::remove(QString::fromStdString(autosave));
    // The directory has a child so that it is not empty: neither opening the path for writing nor
    // renaming a file over it can succeed.
    QDir().mkpath(QString::fromStdString(autosave + "/blocker"));
    MessageCatcher messages;
    view->autoSave.Tick();
    view->autoSave.Tick();
    view->autoSave.Tick();
    // Three failed ticks, one message. With a tick every second, a message for each would make the
    // editor unusable while the disk stays as it is.
    EXPECT_EQ(messages.seen.size(), 1u);
    EXPECT_EQ(view->subtitleEdit.Buffer().GetLength(), 1001);
}

TEST_F(ViewTest, OnDestroy_RemovesThePreviewFileAndStoresEverySetting) {
    view->OnInitialUpdate();
    const std::string preview = cw::PreviewPath();
    cw::test::WriteAll(preview, "preview");
    view->settings.syncGap = 321;
    view->settings.reservedSentences[0] = "kept";
    view->OnDestroy();
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(preview)));
    // A second profile object reads the file afresh, so the values have to have reached the disk
    // and not just the first object's memory.
    cw::IniProfile stored(dirs.ProfileFile());
    EXPECT_EQ(stored.GetProfileInt("General", "Gap", 0), 321);
    EXPECT_EQ(stored.GetProfileString("Memo", "0", ""), "kept");
    // The test did not touch this key. A value other than the fallback 0 shows that settings left
    // alone are written out as well.
    EXPECT_EQ(stored.GetProfileInt("ShortCut", "key13", 0), 120);
}

TEST_F(ViewTest, OnDestroy_PreviewThatCannotBeRemoved_IsReportedAndSettingsAreStoredAnyway) {
    view->OnInitialUpdate();
    const std::string preview = cw::PreviewPath();
    // A directory with something in it stands where the preview file would be, so removing it as a
    // file fails.
    QDir().mkpath(QString::fromStdString(preview + "/inside"));
    view->settings.syncGap = 654;
    MessageCatcher messages;
    view->OnDestroy();
    // One message and no more, and the stored 654 below shows that the failure did not end
    // OnDestroy early.
    EXPECT_EQ(messages.seen.size(), 1u);
    cw::IniProfile stored(dirs.ProfileFile());
    EXPECT_EQ(stored.GetProfileInt("General", "Gap", 0), 654);
}

TEST_F(ViewTest, ShortcutKey_RunsTheActionsCommandOnTheView) {
    view->OnInitialUpdate();
    view->show();
    view->subtitleEdit.Buffer().SetText("a\r\nb");
    view->subtitleEdit.Buffer().SetSel(0, 0);
    // The shortcut is tried as a key pressed in the edit, the place where a user's keys arrive
    // while typing.
    view->subtitleEdit.setFocus();
    // F6: line break tag, even without a player window.
    QTest::keyClick(&view->subtitleEdit, Qt::Key_F6);
    EXPECT_EQ(view->subtitleEdit.Buffer().GetText().substr(0, 4), "<BR>");
}

// F1 with the caret on the lowest line in view: the sync line goes in above it and the caret moves
// on to the next caption, which lies below the edge. The edit has to scroll by itself to keep the
// caret visible.
TEST_F(ViewTest, F1_OnTheLastShownLine_ScrollsTheNextLineIntoView) {
    view->OnInitialUpdate();
    view->show();
    std::string text;
    // Enough lines to run well past the 400-pixel view, so there is a next line out of sight.
    for (int i = 0; i < 200; ++i) text += "caption " + std::to_string(i) + "\r\n";
    SubtitleEdit& edit = view->subtitleEdit;
    cw::IEditBuffer& buffer = edit.Buffer();
    buffer.SetText(text);
    edit.setFocus();
    QCoreApplication::processEvents();
    const QRect shown = edit.viewport()->rect();
    // Probes one line height above the bottom edge, so that the line found is not one the edge
    // cuts through. The block number serves as a line number for the buffer below.
    const int last = edit.cursorForPosition(QPoint(1, shown.bottom() - edit.fontMetrics().height())).blockNumber();
    buffer.SetSel(buffer.LineIndex(last), buffer.LineIndex(last));
    // Without the caret in view beforehand, the check at the end would say nothing about scrolling
    // caused by the key.
    ASSERT_TRUE(shown.contains(edit.cursorRect()));
    QTest::keyClick(&edit, Qt::Key_F1);
    // The sync line went in above: the caret is two lines further down.
    EXPECT_EQ(buffer.LineFromChar(-1), last + 2);
    EXPECT_TRUE(shown.contains(edit.cursorRect())) << edit.cursorRect().y() << " of " << shown.height();
}
}  // namespace
