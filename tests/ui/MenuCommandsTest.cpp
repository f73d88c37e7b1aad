// The debugging tools, the layout items, the ruby tag and the export, run as
// the menu runs them: each reaches its window and its logic, and its edit is
// one step the user can undo.
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTreeWidget>

#include "app/ui/CCuewrightApp.h"
#include "app/ui/CCuewrightDoc.h"
#include "app/ui/CMainFrame.h"
#include "editor/ui/CCuewrightView.h"
#include "platform/Codec.h"
#include "platform/IniProfile.h"
#include "platform/ui/QtText.h"
#include "resources/Resources.h"
#include "sami/Export.h"
#include "sami/LayoutCode.h"
#include "sami/RubyTag.h"
#include "sami/SyncChecker.h"
#include "sami/TagErrors.h"
#include "sami/ui/ExportDialog.h"
#include "sami/ui/LayoutCodeDialog.h"
#include "sami/ui/LayoutCodeViewer.h"
#include "sami/ui/RubyReadingDialog.h"
#include "sami/ui/SyncCheckerWindow.h"
#include "tests/ui/AppTestSupport.h"

namespace {

namespace res = cw::res;
using cw::test::FreshUserDirs;
using cw::test::MessageCatcher;
using cw::test::ModalDriver;

// The 2000 blank comes after 5000, and the 5000 caption is the last one shown.
const std::string kUnordered =
    "<SYNC Start=1000><P>one\r\n<SYNC Start=5000><P>two\r\n<SYNC Start=2000><P>&nbsp;\r\n"
    "<SYNC Start=3000><P>three\r\n<SYNC Start=4000><P>&nbsp;\r\n";

// Gives each test a shown editor view on a profile file of its own, without the main frame. Tests
// put text in through Edit(), run a command by its id through view->Commands(), then look at the
// text, the selection, the messages or the window the command opened.
class MenuCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        profile = std::make_unique<cw::IniProfile>(dirs.ProfileFile());
        view = std::make_unique<CCuewrightView>(*profile);
        view->resize(600, 400);
        view->OnInitialUpdate();
        view->show();
    }

    // Looks the buffer up through the view on each call, so it remains right after a test has
    // replaced the view.
    cw::IEditBuffer& Edit() { return view->subtitleEdit.Buffer(); }
    // The selected bytes, or an empty string when there is only a caret.
    std::string Selected() {
        int start = 0;
        int end = 0;
        Edit().GetSel(start, end);
        return Edit().GetRange(start, end);
    }
    std::pair<int, int> Selection() {
        int start = 0;
        int end = 0;
        Edit().GetSel(start, end);
        return {start, end};
    }

    // The order of these three matters. Members are destroyed from the last to the first, so the
    // view goes before the profile it was built on, and the profile before the directories that
    // hold its file.
    FreshUserDirs dirs;
    std::unique_ptr<cw::IniProfile> profile;
    std::unique_ptr<CCuewrightView> view;
};

// One string per row, the line number and the finding joined by a colon, such as "2:" followed by
// the text. A single comparison then checks number, text, order and count.
QStringList Rows(const QTreeWidget* list) {
    QStringList rows;
    for (int k = 0; k < list->topLevelItemCount(); ++k) {
        rows << list->topLevelItem(k)->text(0) + QLatin1Char(':') + list->topLevelItem(k)->text(1);
    }
    return rows;
}

TEST_F(MenuCommandsTest, SyncChecker_ListsFindingsInTextOrderInAWindowThatLeavesTheEditorFree) {
    Edit().SetText(kUnordered);
    ASSERT_TRUE(view->Commands().Run("debug/sync-check"));
    cw::SyncCheckerWindow* window = view->syncCheckWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    // The command has already returned with its window open and nothing modal, so the user can go
    // on typing in the editor.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("싱크 체커"));

    QStringList expected;
    // The expected rows come from the checker's logic itself, so this compares the window with
    // that logic. The fixed line numbers below keep the two from being wrong together.
    for (const cw::Finding& finding : cw::CheckSyncs(kUnordered)) {
        expected << QString::number(finding.line) + QLatin1Char(':') + cw::ToQString(finding.text);
    }
    EXPECT_EQ(Rows(window->findingList()), expected);
    ASSERT_EQ(expected.size(), 2);
    EXPECT_TRUE(expected[0].startsWith(QStringLiteral("2:")));
    EXPECT_TRUE(expected[1].startsWith(QStringLiteral("3:")));
    EXPECT_EQ(window->summaryLabel()->text(), QStringLiteral("싱크 문제 2개"));

    // The command again brings back the same window.
    view->Commands().Run("debug/sync-check");
    EXPECT_EQ(view->syncCheckWindow(), window);
}

TEST_F(MenuCommandsTest, SyncChecker_EnterOrDoubleClickSelectsTheFindingInTheEditor) {
    Edit().SetText(kUnordered);
    view->Commands().Run("debug/sync-check");
    cw::SyncCheckerWindow* window = view->syncCheckWindow();
    QTreeWidget* list = window->findingList();
    // Lets the newly opened window handle its pending events before keys and clicks are sent to
    // its list.
    QApplication::processEvents();

    list->setFocus();
    // Row 1 is the second finding, the blank at 2000. Starting with the second row shows that
    // Enter goes to the current row and not simply to the first.
    list->setCurrentItem(list->topLevelItem(1));
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(Selected(), "<SYNC Start=2000>");
    EXPECT_EQ(Edit().LineFromChar(Edit().GetCaret()), 2);  // lines from 0
    EXPECT_TRUE(window->isVisible());                      // Enter pressed no button

    QTreeWidgetItem* first = list->topLevelItem(0);
    // A double click follows a click, as the mouse gives them.
    const QPoint on = list->visualItemRect(first).center();
    // visualItemRect() answers in the viewport's coordinates, so the clicks go to the viewport and
    // not to the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, on);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, on);
    EXPECT_EQ(Selected(), "<SYNC Start=5000>");
    // The editor's window is active again, with the caret in the editor.
    EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == view.get(); }));
    EXPECT_EQ(QApplication::focusWidget(), &view->subtitleEdit);
}

TEST_F(MenuCommandsTest, SyncChecker_AfterAnEditFindsTheFindingWhereItWentAndRerunsOnItsButton) {
    Edit().SetText(kUnordered);
    view->Commands().Run("debug/sync-check");
    cw::SyncCheckerWindow* window = view->syncCheckWindow();

    // The user goes on editing with the window open.
    const std::string added = "<SYNC Start=0><P>zero\r\n<SYNC Start=500><P>&nbsp;\r\n";
    // An insertion at the very start moves both findings down by two lines and by added.size()
    // bytes, which makes the positions the window found earlier out of date.
    Edit().SetSel(0, 0);
    Edit().ReplaceSel(added, true);
    EXPECT_TRUE(window->isVisible());
    // After the edit the summary must no longer give the old count as if it still held.
    EXPECT_NE(window->summaryLabel()->text(), QStringLiteral("싱크 문제 2개"));

    window->GoToRow(1);
    EXPECT_EQ(Selection().first, static_cast<int>(added.size() + kUnordered.find("<SYNC Start=2000")));
    EXPECT_EQ(Selected(), "<SYNC Start=2000>");
    EXPECT_TRUE(window->findingList()->topLevelItem(1)->text(0) == QStringLiteral("5"));

    // Fixed: 5000 becomes 1500, so the blank is in order and ends the last caption.
    const int at = static_cast<int>(Edit().GetText().find("5000"));
    Edit().SetSel(at, at + 4);
    Edit().ReplaceSel("1500", true);
    // The times now run 0, 500, 1000, 1500, 2000, 3000, 4000 and end with a blank, so no finding
    // is left. Going to the old row empties the list and leaves the caret at at + 4, where the
    // replacement put it.
    window->GoToRow(0);
    EXPECT_EQ(window->findingList()->topLevelItemCount(), 0);
    EXPECT_EQ(Selection(), std::make_pair(at + 4, at + 4));  // the gone finding selects nothing

    // Setting the whole text and pressing the button is the other way to a new result: two
    // findings for the unordered text, then none and the matching summary for the ordered one.
    Edit().SetText(kUnordered);
    window->recheckButton()->click();
    EXPECT_EQ(window->findingList()->topLevelItemCount(), 2);
    Edit().SetText("<SYNC Start=1000><P>one\r\n<SYNC Start=2000><P>&nbsp;\r\n");
    window->recheckButton()->click();
    EXPECT_EQ(window->findingList()->topLevelItemCount(), 0);
    EXPECT_EQ(window->summaryLabel()->text(), cw::ToQString(cw::kNoSyncFindingsText));
}

// As the user enters a number: the old one selected and typed over, then Enter.
void TypeInto(QSpinBox* field, int value) {
    // selectAll() makes the typed digits replace the old number instead of being added to it, and
    // Return finishes the entry as it does for a user.
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, QString::number(value));
    QTest::keyClick(field, Qt::Key_Return);
}

TEST_F(MenuCommandsTest, SyncChecker_ALimitChangedInItsFieldChecksAgainAndIsStoredForTheNextRun) {
    // Three characters for 400 ms, then half a character for 3 s: nothing at the defaults.
    Edit().SetText("<SYNC Start=1000><P>abcdef\r\n<SYNC Start=1400><P>a\r\n<SYNC Start=4400><P>&nbsp;\r\n");
    view->Commands().Run("debug/sync-check");
    cw::SyncCheckerWindow* window = view->syncCheckWindow();
    // The list has the focus on opening, so arrow keys and Enter work on the findings at once.
    EXPECT_EQ(window->focusWidget(), window->findingList());
    const cw::SyncCheckLimits defaults;
    struct Case {
        std::size_t field;
        int value;
        int fallback;
        QString row;
    };
    // Each limit is set just beyond what the text holds, so exactly one finding appears. The first
    // caption lasts 400 ms, under 500; the second 3 s, over 2; six Latin letters count as 3
    // characters, over 2; and 3 characters in 0.4 s make 7.5 a second, over 7.
    const Case cases[] = {
        {0, 500, defaults.minDurationMs, QStringLiteral("1:자막이 400ms 동안만 표시됩니다 (최소 500ms)")},
        {1, 2000, defaults.maxDurationMs, QStringLiteral("2:빈 싱크 없이 3초 동안 표시됩니다 (최대 2초)")},
        {2, 2, defaults.maxLineWidth, QStringLiteral("1:한 줄이 3자입니다 (최대 2자)")},
        {3, 7, defaults.maxWidthPerSecond, QStringLiteral("1:읽기 속도가 초당 7.5자입니다 (최대 7자)")},
    };
    ASSERT_EQ(Rows(window->findingList()), QStringList{});
    for (const Case& c : cases) {
        // The index is shared: limitField(i) edits the setting in row i of kSyncCheckSettings,
        // which also names the key it is stored under.
        const cw::SyncCheckSetting& setting = cw::kSyncCheckSettings[c.field];
        SCOPED_TRACE(setting.key);
        QSpinBox* field = window->limitField(c.field);
        EXPECT_EQ(field->value(), c.fallback);
        TypeInto(field, c.value);
        EXPECT_EQ(Rows(window->findingList()), QStringList{c.row});
        // A new IniProfile reads the file again, so this sees what was really written and not a
        // value held in memory by the view's profile. The fallback of -1 would show a missing key.
        EXPECT_EQ(cw::IniProfile(dirs.ProfileFile()).GetProfileInt(cw::kSyncCheckSection, setting.key, -1), c.value);
        EXPECT_TRUE(window->isVisible());  // Enter pressed no button
        // Back to the default, so the next case starts from an empty list and its finding can come
        // only from its own limit.
        TypeInto(field, c.fallback);
        EXPECT_EQ(Rows(window->findingList()), QStringList{});
    }

    // A minimum above the maximum comes down to it.
    TypeInto(window->limitField(0), 20000);
    EXPECT_EQ(window->limitField(0)->value(), 10000);
    EXPECT_EQ(window->findingList()->topLevelItemCount(), 2);
    EXPECT_EQ(cw::IniProfile(dirs.ProfileFile()).GetProfileInt(cw::kSyncCheckSection, "MinDuration", -1), 10000);

    // The next run's window starts from what was stored.
    view.reset();
    profile = std::make_unique<cw::IniProfile>(dirs.ProfileFile());
    view = std::make_unique<CCuewrightView>(*profile);
    view->OnInitialUpdate();
    // The new view starts without the old text. The same text gives two findings again, this time
    // from the stored minimum and with nothing typed into a field.
    Edit().SetText("<SYNC Start=1000><P>abcdef\r\n<SYNC Start=1400><P>a\r\n<SYNC Start=4400><P>&nbsp;\r\n");
    view->Commands().Run("debug/sync-check");
    EXPECT_EQ(view->syncCheckWindow()->limitField(0)->value(), 10000);
    EXPECT_EQ(view->syncCheckWindow()->findingList()->topLevelItemCount(), 2);
}

TEST_F(MenuCommandsTest, SyncChecker_TheEnglishLimitsHaveFieldsOfTheirOwn) {
    // 24 characters of English for 2 s: within the English defaults, far
    // over the Korean ones.
    Edit().SetText(
        "<SAMI><HEAD><STYLE><!--\r\n.ENCC {Name:English; lang:en-US;}\r\n--></STYLE></HEAD><BODY>\r\n"
        "<SYNC Start=1000><P Class=ENCC>abcdefghijklmnopqrstuvwx\r\n<SYNC Start=3000><P Class=ENCC>&nbsp;\r\n");
    view->Commands().Run("debug/sync-check");
    cw::SyncCheckerWindow* window = view->syncCheckWindow();
    ASSERT_EQ(Rows(window->findingList()), QStringList{});
    // Pins the rows behind limitField(4) and limitField(5). If the table were reordered, the test
    // would stop here instead of typing into the wrong fields.
    ASSERT_EQ(cw::kSyncCheckSettings[4].key, "EnglishLineChars");
    ASSERT_EQ(cw::kSyncCheckSettings[5].key, "EnglishCharsPerSecond");
    // For this class each Latin letter counts as one character, so 24 letters exceed 23. The line
    // is 4 because the header takes up the first three.
    TypeInto(window->limitField(4), 23);
    EXPECT_EQ(Rows(window->findingList()), QStringList{QStringLiteral("4:한 줄이 24자입니다 (최대 23자)")});
    // 24 characters over 2 s are 12 a second, one above the new limit. The finding about the
    // line's length stays, so one caption can have two rows.
    TypeInto(window->limitField(5), 11);
    EXPECT_EQ(Rows(window->findingList()), (QStringList{QStringLiteral("4:한 줄이 24자입니다 (최대 23자)"),
                                                        QStringLiteral("4:읽기 속도가 초당 12자입니다 (최대 11자)")}));
    // Opened only now, after both fields were changed, so it reads the file with the two values in
    // it.
    const cw::IniProfile stored(dirs.ProfileFile());
    EXPECT_EQ(stored.GetProfileInt(cw::kSyncCheckSection, "EnglishLineChars", -1), 23);
    EXPECT_EQ(stored.GetProfileInt(cw::kSyncCheckSection, "EnglishCharsPerSecond", -1), 11);
}

TEST_F(MenuCommandsTest, TagErrorSearch_SelectsEachErrorFromTheCaretOnWrapsOnceAndSaysWhatItIs) {
    // One error per line: an entity in the first, and in the second a FONT that is never closed.
    const std::string text = "<SYNC Start=1000><P>a &foo; b\r\n<SYNC Start=2000><P><FONT color=red>c\r\n";
    Edit().SetText(text);
    const std::vector<cw::Finding> errors = cw::FindTagErrors(text);
    ASSERT_EQ(errors.size(), 2u);
    MessageCatcher messages;
    // Each run searches on from where the last one left the selection. The third finds nothing
    // further on, starts again at the top and selects the first error once more.
    for (std::size_t k : {0u, 1u, 0u}) {
        ASSERT_TRUE(view->Commands().Run("debug/find-tag-error"));
        EXPECT_EQ(Selection(), std::make_pair(static_cast<int>(errors[k].begin), static_cast<int>(errors[k].end)));
        ASSERT_FALSE(messages.seen.empty());
        EXPECT_EQ(messages.seen.back().text,
                  QStringLiteral("%1번 줄: %2").arg(errors[k].line).arg(cw::ToQString(errors[k].text)));
    }
    // One message per run, so going back to the top brings no extra question or notice.
    EXPECT_EQ(messages.seen.size(), 3u);
    EXPECT_EQ(Selected(), "&foo;");

    Edit().SetText("<SYNC Start=1000><P>a\r\n");
    view->Commands().Run("debug/find-tag-error");
    EXPECT_EQ(messages.seen.back().text, cw::ToQString(cw::kNoTagErrorsText));
    // With nothing found the selection is left alone, here the caret at the start where the new
    // text put it.
    EXPECT_EQ(Selection(), std::make_pair(0, 0));
}

TEST_F(MenuCommandsTest, TagReorder_IsOneEditTheUserCanUndoAndReportsTheBlocksMoved) {
    Edit().SetText(kUnordered);
    MessageCatcher messages;
    ASSERT_TRUE(view->Commands().Run("debug/reorder-tags"));
    // The blocks move whole, with their captions and line ends, so the result can be compared byte
    // for byte.
    EXPECT_EQ(Edit().GetText(),
              "<SYNC Start=1000><P>one\r\n<SYNC Start=2000><P>&nbsp;\r\n<SYNC Start=3000><P>three\r\n"
              "<SYNC Start=4000><P>&nbsp;\r\n<SYNC Start=5000><P>two\r\n");
    ASSERT_EQ(messages.seen.size(), 1u);
    // Taking the 5000 block to the end is enough to order the other four, so the count is 1
    // although every block after it changes its place.
    EXPECT_EQ(messages.seen[0].text, QStringLiteral("싱크 블록 1개를 시간 순서로 옮겼습니다."));
    // News, with the information icon and the program's name as caption.
    EXPECT_EQ(messages.seen[0].icon, QMessageBox::Information);
    EXPECT_EQ(messages.seen[0].caption, cw::ToQString(res::kAppTitle));
    EXPECT_TRUE(Edit().GetModify());
    // A single Undo has to bring back the whole text. A reorder made of several edits would stop
    // halfway.
    Edit().Undo();
    EXPECT_EQ(Edit().GetText(), kUnordered);

    // In order already: said so, and the text is not touched.
    const std::string ordered = "<SYNC Start=1000><P>one\r\n<SYNC Start=2000><P>&nbsp;\r\n";
    Edit().SetText(ordered);
    view->Commands().Run("debug/reorder-tags");
    EXPECT_EQ(messages.seen.back().text, cw::ToQString(res::kBlocksInOrder));
    EXPECT_EQ(messages.seen.back().icon, QMessageBox::Information);
    EXPECT_EQ(Edit().GetText(), ordered);
    // Setting the text leaves the buffer unmodified, so a flag set here could come only from the
    // command writing the same text back.
    EXPECT_FALSE(Edit().GetModify());
}

TEST_F(MenuCommandsTest, LayoutRemove_TakesBackWhatInsertWroteAsOneUndoableEdit) {
    const std::string body = "<SYNC Start=1000><P Class=KRCC>one\r\n";
    Edit().SetText(body);
    // Inserted by a direct call, not through the menu, so no dialog opens and the test concerns
    // the removal alone.
    cw::OnInsertLayoutCode(Edit(), view->settings, cw::InitialLayoutFields());
    const std::string withLayout = Edit().GetText();
    // If the insertion wrote nothing, the comparison after the removal would hold without proving
    // anything.
    ASSERT_NE(withLayout, body);

    MessageCatcher messages;
    ASSERT_TRUE(view->Commands().Run("markup/layout-remove"));
    EXPECT_EQ(Edit().GetText(), body);
    // A removal that works is silent; the one message below belongs to the text without a layout.
    EXPECT_TRUE(messages.seen.empty());
    Edit().Undo();
    EXPECT_EQ(Edit().GetText(), withLayout);

    Edit().SetText(body);
    view->Commands().Run("markup/layout-remove");
    ASSERT_EQ(messages.seen.size(), 1u);
    EXPECT_EQ(messages.seen[0].text, cw::ToQString(res::kNoLayoutCode));
    EXPECT_FALSE(Edit().GetModify());
}

TEST_F(MenuCommandsTest, LayoutSetup_ShowsTheStoredFieldsAndStoresTheNewOnesWithoutWriting) {
    view->settings.layout.title = "영화";
    view->settings.layout.color = "yellow";
    Edit().SetText("text");
    QString shownTitle;
    QString shownColor;
    // The driver is set up before the command runs, because the command does not return until its
    // dialog closes. What the dialog shows is copied into locals and checked afterwards, when the
    // dialog may be gone.
    ModalDriver<cw::LayoutCodeDialog> driver([&](cw::LayoutCodeDialog* dialog) {
        shownTitle = dialog->titleEdit()->text();
        shownColor = dialog->colorCombo()->currentText();
        dialog->titleEdit()->setText(QStringLiteral("새 제목"));
        dialog->accept();
    });
    ASSERT_TRUE(view->Commands().Run("markup/layout-setup"));
    EXPECT_TRUE(driver.driven);
    EXPECT_EQ(shownTitle, QStringLiteral("영화"));
    EXPECT_EQ(shownColor, QStringLiteral("yellow"));
    EXPECT_EQ(view->settings.layout.title, "새 제목");
    // The colour was not touched in the dialog, so accepting must hand it back as it was and not
    // reset it.
    EXPECT_EQ(view->settings.layout.color, "yellow");
    EXPECT_EQ(Edit().GetText(), "text");
    EXPECT_FALSE(Edit().GetModify());
    // Kept over the next New or Open, which reads the settings again.
    view->OnInitialUpdate();
    EXPECT_EQ(view->settings.layout.title, "새 제목");

    // Cancel keeps what was stored.
    ModalDriver<cw::LayoutCodeDialog> cancel([](cw::LayoutCodeDialog* dialog) {
        dialog->titleEdit()->setText(QStringLiteral("dropped"));
        dialog->reject();
    });
    view->Commands().Run("markup/layout-setup");
    EXPECT_EQ(view->settings.layout.title, "새 제목");
}

TEST_F(MenuCommandsTest, LayoutView_ShowsReadOnlyTheHeaderAndFooterInsertWouldWrite) {
    view->settings.layout.title = "영화";
    // Taken from the same settings before the command runs, so the dialog is compared with the
    // code built for this title and not with a fixed text.
    const cw::LayoutCodeText code = cw::LayoutCodeView(view->settings);
    QString header;
    QString footer;
    bool readOnly = false;
    ModalDriver<cw::LayoutCodeViewer> driver([&](cw::LayoutCodeViewer* dialog) {
        header = dialog->headerView()->toPlainText();
        footer = dialog->footerView()->toPlainText();
        readOnly = dialog->headerView()->isReadOnly() && dialog->footerView()->isReadOnly();
        dialog->accept();
    });
    ASSERT_TRUE(view->Commands().Run("markup/layout-view"));
    EXPECT_TRUE(driver.driven);
    EXPECT_TRUE(readOnly);
    // A plain text edit gives its lines back with "\n" alone, while the layout code has "\r\n".
    // The carriage returns are removed before comparing.
    EXPECT_EQ(header, cw::ToQString(code.header).remove(QLatin1Char('\r')));
    EXPECT_EQ(footer, cw::ToQString(code.footer).remove(QLatin1Char('\r')));
    EXPECT_TRUE(header.contains(QStringLiteral("영화")));
    EXPECT_TRUE(footer.contains(QStringLiteral("</SAMI>")));
}

TEST_F(MenuCommandsTest, RubyTag_AsksForTheReadingOnlyWithASelection) {
    const std::string base = cw::Utf8ToCp949("漢字");
    Edit().SetText("a" + base + "b");
    // Positions count bytes of the CP949 text. The two characters take two bytes each, so the
    // selection runs from 1 to 5, between the "a" and the "b".
    Edit().SetSel(1, 1 + static_cast<int>(base.size()));
    ModalDriver<cw::RubyReadingDialog> asked([](cw::RubyReadingDialog* dialog) {
        dialog->readingEdit()->setText(QStringLiteral("한자"));
        dialog->accept();
    });
    ASSERT_TRUE(view->Commands().Run("markup/ruby"));
    EXPECT_TRUE(asked.driven);
    // The reading is typed as Unicode but goes into the text as CP949, like the base around which
    // the tag is built.
    EXPECT_EQ(Edit().GetText(), "a" + cw::RubyTagText(base, cw::Utf8ToCp949("한자")) + "b");
    Edit().Undo();
    EXPECT_EQ(Edit().GetText(), "a" + base + "b");

    // Cancel inserts nothing.
    Edit().SetSel(1, 1 + static_cast<int>(base.size()));
    ModalDriver<cw::RubyReadingDialog> cancelled([](cw::RubyReadingDialog* dialog) { dialog->reject(); });
    view->Commands().Run("markup/ruby");
    EXPECT_TRUE(cancelled.driven);
    EXPECT_EQ(Edit().GetText(), "a" + base + "b");

    // No selection: the empty pattern, the caret where the base goes, no question.
    Edit().SetSel(0, 0);
    // This driver is expected to stay unused. Should a dialog open after all, it rejects it, so
    // the test fails on the check below instead of waiting for ever.
    ModalDriver<cw::RubyReadingDialog> unasked([](cw::RubyReadingDialog* dialog) { dialog->reject(); });
    view->Commands().Run("markup/ruby");
    // Gives a dialog that was opened late its chance to appear before the driver is asked.
    QApplication::processEvents();
    EXPECT_FALSE(unasked.driven);
    EXPECT_EQ(Edit().GetText(), cw::RubyTagText({}, {}) + "a" + base + "b");
    // Six bytes in, the caret stands inside the inserted pattern at the place for the base, not
    // behind the pattern.
    EXPECT_EQ(Selection(), std::make_pair(6, 6));
}

// The export runs from the file menu with the document's name.
class ExportCommandTest : public ::testing::Test {
protected:
    // The application has to be initialised and the file written before it can be opened. The
    // assertions are fatal, so a test does not run on without its document.
    void SetUp() override {
        ASSERT_TRUE(app.InitInstance({QStringLiteral("cuewright")}));
        cw::test::WriteAll(Path("movie.smi"), kText);
        ASSERT_TRUE(app.OpenDocumentFile(cw::ToQString(Path("movie.smi"))));
    }

    std::string Path(const char* name) const { return dirs.Path(QString::fromLatin1(name)); }

    // Two classes with two languages make the export write two files. The Korean caption is stored
    // as CP949, so the export has to convert it.
    const std::string kText =
        "<SAMI><HEAD><STYLE><!--\r\n.KRCC {lang:ko-KR;}\r\n.ENCC {lang:en-US;}\r\n--></STYLE></HEAD><BODY>\r\n"
        "<SYNC Start=1000><P Class=KRCC>" +
        cw::Utf8ToCp949("하나") + "<P Class=ENCC>one\r\n<SYNC Start=2000><P Class=KRCC>&nbsp;<P Class=ENCC>&nbsp;\r\n" +
        "</BODY></SAMI>\r\n";
    // Declared before the application and so destroyed after it, while the opened document still
    // lies in these directories.
    FreshUserDirs dirs;
    CCuewrightApp app;
};

TEST_F(ExportCommandTest, WritesOneUtf8FilePerLanguageBesideTheChosenName) {
    QString proposed;
    QStringList listedFirst;
    QStringList listed;
    ModalDriver<cw::ExportDialog> driver([&](cw::ExportDialog* dialog) {
        proposed = dialog->pathEdit()->text();
        // The list is read before and after the click on the format, to show that the names follow
        // the chosen format while the dialog is open.
        for (int k = 0; k < dialog->fileList()->count(); ++k) listedFirst << dialog->fileList()->item(k)->text();
        dialog->formatRadio(*cw::FindExportWriter("vtt"))->click();
        for (int k = 0; k < dialog->fileList()->count(); ++k) listed << dialog->fileList()->item(k)->text();
        dialog->accept();
    });
    app.MainFrame()->RunCommand("file/export");
    ASSERT_TRUE(driver.driven);
    // The proposal is the document's own path with its extension replaced. Each listed name puts
    // the language before the extension: "movie.srt" becomes "movie.ko.srt" and "movie.en.srt".
    EXPECT_EQ(proposed, cw::ToQString(Path("movie.srt")));
    EXPECT_EQ(listedFirst, (QStringList{"movie.ko.srt", "movie.en.srt"}));
    EXPECT_EQ(listed, (QStringList{"movie.ko.vtt", "movie.en.vtt"}));

    // Exports the same text directly, so the files on disk must match the exporter's bytes
    // exactly, in the same order of languages.
    const std::vector<cw::ExportedFile> files = cw::ExportSami(kText, *cw::FindExportWriter("vtt"));
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(cw::test::ReadAll(Path("movie.ko.vtt")), files[0].bytes);
    EXPECT_EQ(cw::test::ReadAll(Path("movie.en.vtt")), files[1].bytes);
    // The literal here is UTF-8 while the document holds the word as CP949, so finding it proves
    // the conversion.
    EXPECT_NE(files[0].bytes.find("하나"), std::string::npos);
    EXPECT_EQ(cw::test::ReadAll(Path("movie.smi")), kText);
    EXPECT_EQ(app.MainFrame()->statusBar()->currentMessage(),
              QStringLiteral("내보냈습니다: movie.ko.vtt, movie.en.vtt"));

    // The next export opens with the format chosen last.
    ModalDriver<cw::ExportDialog> again([&](cw::ExportDialog* dialog) {
        proposed = dialog->pathEdit()->text();
        dialog->reject();
    });
    app.MainFrame()->RunCommand("file/export");
    EXPECT_EQ(proposed, cw::ToQString(Path("movie.vtt")));
}

TEST_F(ExportCommandTest, AsksBeforeReplacingAndRefusesNoName) {
    // Only the English target exists beforehand, so the question must name that file and not the
    // Korean one.
    cw::test::WriteAll(Path("movie.en.srt"), "old");
    MessageCatcher messages;
    bool stayedOpen = false;
    bool refusedEmpty = false;
    ModalDriver<cw::ExportDialog> driver([&](cw::ExportDialog* dialog) {
        dialog->accept();  // the question is answered No
        stayedOpen = dialog->isVisible();
        // An empty name is refused with a message and the dialog stays open, so the user can
        // correct it. The final reject() is what ends the command.
        dialog->pathEdit()->clear();
        dialog->accept();
        refusedEmpty = dialog->isVisible();
        dialog->reject();
    });
    app.MainFrame()->RunCommand("file/export");
    ASSERT_TRUE(driver.driven);
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(refusedEmpty);
    ASSERT_EQ(messages.seen.size(), 2u);
    EXPECT_EQ(messages.seen[0].text, cw::ToQString(res::kExportReplaceQuestion) + QStringLiteral("\n\n") +
                                         cw::ToQString(Path("movie.en.srt")));
    EXPECT_EQ(messages.seen[1].text, cw::ToQString(res::kExportNoTarget));
    EXPECT_EQ(cw::test::ReadAll(Path("movie.en.srt")), "old");
    // Answering No stops the whole export. The Korean file is not written either, although nothing
    // stood in its way.
    EXPECT_FALSE(QFileInfo::exists(cw::ToQString(Path("movie.ko.srt"))));
}

TEST_F(ExportCommandTest, AFileThatCannotBeWrittenIsReportedWithItsFileError) {
    MessageCatcher messages;
    // The folder is never created, so opening a file in it for writing fails.
    const std::string target = Path("missing") + "/subs.srt";
    ModalDriver<cw::ExportDialog> driver([&](cw::ExportDialog* dialog) {
        // Stands in for the file chooser, so that the browse button yields this path at once and
        // no second dialog has to be driven.
        dialog->promptTarget = [&](QWidget*, const QString&, const cw::ExportWriter&) { return cw::ToQString(target); };
        dialog->browseButton()->click();
        dialog->accept();
    });
    app.MainFrame()->RunCommand("file/export");
    ASSERT_TRUE(driver.driven);
    // One message although two languages were due: it names the first file, "subs.ko.srt", and no
    // second warning follows for the English one.
    ASSERT_EQ(messages.seen.size(), 1u);
    EXPECT_EQ(messages.seen[0].text, cw::ToQString(Path("missing") + "/subs.ko.srt 파일을 찾을 수 없습니다."));
    EXPECT_EQ(messages.seen[0].icon, QMessageBox::Warning);
}

}  // namespace
