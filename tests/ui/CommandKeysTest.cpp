// The keys that run the commands: the menus show them in one notation, with
// mnemonics unique within each menu, and each key runs its item from the
// editor and from the player window alike, the user's remapped keys too.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QWindow>
#include <map>
#include <set>

#include "app/ui/CCuewrightApp.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/commands/MainMenu.h"
#include "editor/ui/CCuewrightView.h"
#include "platform/ui/QtText.h"
#include "settings/ShortcutTable.h"
#include "settings/ui/SettingsDialog.h"
#include "settings/ui/ShortcutKeysPage.h"
#include "tests/common/FakeMediaControl.h"
#include "tests/ui/AppTestSupport.h"

namespace {

using cw::test::FakeMediaControl;

// The key an item shows after its tab; empty for none.
QString ShownKey(const QAction* action) {
    // indexOf gives -1 when the text holds no tab, and that case returns an empty string.
    // Otherwise the cut starts one past the tab, so a text ending in "\tF11" yields "F11". An item
    // that ends in a bare tab also counts as showing no key.
    const qsizetype tab = action->text().indexOf(QLatin1Char('\t'));
    return tab < 0 ? QString() : action->text().mid(tab + 1);
}

bool IsShortcutAction(std::string_view name) {
    // A linear search that compares by content, so the name may come from a different table than
    // the entry does.
    for (const cw::ShortcutInfo& entry : cw::kShortcutTable) {
        if (entry.command == name) return true;
    }
    return false;
}

class CommandKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes GoogleTest skip the test body. That matters because View()
        // goes through the main frame, which must exist before any other line of the fixture runs.
        ASSERT_TRUE(app.InitInstance({QStringLiteral("cuewright")}));
        View()->player.SetMedia(
            [this](CPlayer::PostToUi) {
                auto control = std::make_unique<FakeMediaControl>();
                control->AddMedia("/media/clip.avi", {60.0, 25.0, true});
                // The raw pointer has to be taken before the move on the next line empties the
                // unique_ptr. The fixture does not own it: it is null until the player asks for
                // its media, and good only while the player keeps that control.
                fake = control.get();
                return CPlayer::Media{std::move(control), nullptr};
            },
            [](QWidget*, cw::MediaFilter) { return std::optional<std::string>("/media/clip.avi"); });
        // Told which command each key runs; only those let through run.
        View()->Commands().SetWatcher([this](const cw::Command& command, cw::EventTime) {
            // The name is noted before the decision is made, so a blocked command still counts as
            // reached. With letThrough empty a test can press every key without any command taking
            // effect.
            ran.emplace_back(command.name);
            return letThrough.contains(std::string(command.name));
        });
        ActivateEditor();
    }

    CMainFrame* Frame() const { return app.MainFrame(); }
    CCuewrightView* View() const { return Frame()->GetActiveView(); }
    cw::IEditBuffer& Buffer() const { return View()->subtitleEdit.Buffer(); }
    QWidget* Player() const { return View()->player.window(); }

    // The ASSERT leaves just this helper, so on failure the focus is not set and the caller goes
    // on with the failure recorded.
    void ActivateEditor() {
        Frame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
        View()->subtitleEdit.setFocus();
    }
    // The open command must really run, because running it is what creates the player window and
    // fills in fake. Its name is taken out again straight away, so that later presses of its key
    // are recorded but do nothing. The media is left paused at 2.5, the state from which the play
    // key is later expected to reach Playing.
    void OpenPlayer() {
        letThrough.insert("media/open");
        ASSERT_TRUE(Frame()->RunCommand("media/open"));
        letThrough.erase("media/open");
        ASSERT_TRUE(View()->player.WindowExists());
        fake->Deliver();
        fake->Pause();
        fake->SetCurrentPosition(2.5);
    }
    // As after a click on its picture.
    void ActivatePlayer() {
        Player()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Player()));
    }
    // A key of the window system, to the active window: the shortcut map
    // first, then the focused widget.
    static void Press(QWidget* window, QKeyCombination key) {
        // windowHandle() is null for a child widget without a window of its own and for a window
        // not yet created, so callers must pass a top-level window that has been shown.
        QTest::keyClick(window->windowHandle(), key.key(), key.keyboardModifiers());
    }

    // Clearing first makes the result belong to this one press. It is a list rather than a single
    // name, so a key that runs two commands, or one command twice, fails the comparison, and a key
    // that runs none gives an empty list.
    std::vector<std::string> Ran(QWidget* window, QKeyCombination key) {
        ran.clear();
        Press(window, key);
        return ran;
    }

    // Declared before app, so the fresh directories are in place when the application is
    // constructed and are removed after it is destroyed.
    cw::test::FreshUserDirs dirs;
    CCuewrightApp app;
    FakeMediaControl* fake = nullptr;
    std::vector<std::string> ran;
    std::set<std::string> letThrough;
};

TEST_F(CommandKeysTest, Menus_EachMnemonicIsUniqueWithinItsMenu) {
    // A std::function, because the lambda calls itself for submenus and so needs a name it can
    // capture by reference.
    std::function<void(const QString&, const QList<QAction*>&)> check = [&](const QString& where,
                                                                            const QList<QAction*>& actions) {
        // A new map for each call: the same letter may serve in two different menus, but not twice
        // among the items of one.
        std::map<int, QString> seen;
        for (const QAction* action : actions) {
            if (action->isSeparator() || !action->isVisible()) continue;
            if (const QKeySequence mnemonic = QKeySequence::mnemonic(action->text()); !mnemonic.isEmpty()) {
                // A text such as "&File" gives the mnemonic Alt+F, of which key() keeps the F.
                // emplace does not replace an existing entry, so on a clash first still points at
                // the earlier item and the message can name both.
                const auto [first, fresh] = seen.emplace(mnemonic[0].key(), action->text());
                EXPECT_TRUE(fresh) << where.toStdString() << ": " << action->text().toStdString() << " and "
                                   << first->second.toStdString();
            }
            // Done whether or not the item has a mnemonic of its own, so a submenu without one is
            // still searched.
            if (action->menu()) check(action->text(), action->menu()->actions());
        }
    };
    check(QStringLiteral("menu bar"), Frame()->menuBar()->actions());
}

// Each item of a command that has a key shows it, in Qt's portable notation,
// and that key, pressed in either window, runs the item's command.
TEST_F(CommandKeysTest, Menus_ShowTheKeyThatRunsEachItem_FromTheEditorAndFromThePlayer) {
    // Opened before the editor's round too, so both rounds run with the player window present.
    OpenPlayer();
    std::vector<std::pair<std::string, QKeyCombination>> shown;
    for (const cw::MenuEntry& entry : cw::kMainMenu) {
        if (entry.kind != cw::MenuKind::Item) continue;
        const std::string name(entry.text);
        const cw::Command* command = View()->Commands().Find(entry.text);
        ASSERT_NE(command, nullptr) << name;
        const QString key = ShownKey(Frame()->Action(entry.text));
        // Checked in both directions: a command with a key in its record or in the shortcut table
        // must show one, and a command with neither must show none.
        EXPECT_EQ(!key.isEmpty(), !command->keys[0].empty() || IsShortcutAction(name)) << name;
        if (key.isEmpty()) continue;
        const QKeySequence sequence = QKeySequence::fromString(key, QKeySequence::PortableText);
        // The round trip catches spellings that Qt can read but would not write: "ctrl+s" parses,
        // yet prints as "Ctrl+S" and fails. The count turns away sequences of several strokes such
        // as "Ctrl+K, Ctrl+C", since Press sends a single one.
        const bool oneNotation = sequence.count() == 1 && sequence.toString(QKeySequence::PortableText) == key;
        EXPECT_TRUE(oneNotation) << name << ": " << key.toStdString();
        if (oneNotation) shown.emplace_back(name, sequence[0]);
    }
    // A floor of 26 keeps the loops below from passing on a short or empty list.
    EXPECT_GE(shown.size(), 14u + 12u);

    for (const auto& [name, key] : shown) {
        // The result must be exactly this one name, so two items showing the same key cannot both
        // pass.
        EXPECT_EQ(Ran(Frame(), key), std::vector<std::string>{name})
            << "from the editor: " << QKeySequence(key).toString().toStdString();
    }
    ActivatePlayer();
    for (const auto& [name, key] : shown) {
        EXPECT_EQ(Ran(Player(), key), std::vector<std::string>{name})
            << "from the player: " << QKeySequence(key).toString().toStdString();
    }
    // Every record's key runs its command there too, those outside the menu
    // included.
    for (const cw::Command* command : View()->Commands().All()) {
        for (std::string_view key : command->keys) {
            // An empty entry in keys is an unused place, not a key.
            if (key.empty()) continue;
            const QKeySequence sequence = QKeySequence::fromString(cw::ToQString(key), QKeySequence::PortableText);
            // Taking sequence[0] relies on the key having parsed; CommandRegistryTest checks that
            // for each record.
            EXPECT_EQ(Ran(Player(), sequence[0]), std::vector<std::string>{std::string(command->name)}) << key;
        }
    }
}

TEST_F(CommandKeysTest, Menus_ShowTheKeysRemappedInTheSettings_WhichRunTheirItems) {
    // Without this the watcher would stop the command and no dialog would appear for the driver to
    // work on.
    letThrough.insert("app/settings");
    cw::test::ModalDriver<cw::SettingsDialog> driver([](cw::SettingsDialog* dialog) {
        dialog->tabs()->setCurrentIndex(2);
        dialog->keysPage()->keyCombo(static_cast<int>(cw::ShortcutAction::InsertSync))->setEditText("F11");
        // The box adds Ctrl to the key the action already has, F6, which is why the menu is
        // expected to show Ctrl+F6 below.
        dialog->keysPage()->ctrlBox(static_cast<int>(cw::ShortcutAction::InsertLineBreak))->setChecked(true);
        dialog->findChild<QPushButton*>("ok")->click();
    });
    ASSERT_TRUE(Frame()->RunCommand("app/settings"));
    ASSERT_TRUE(driver.driven);

    // Found by position: the timing menu has to stay second in the menu bar for this test to open
    // the right one.
    QMenu* timing = Frame()->menuBar()->actions().at(1)->menu();
    ASSERT_NE(timing, nullptr);
    // popup() returns at once, unlike exec(), and emits aboutToShow first, so the texts are read
    // from a menu that has been opened after the change.
    timing->popup(Frame()->geometry().center());
    EXPECT_EQ(Frame()->Action("timing/insert-sync")->text(), QStringLiteral("싱크태그 넣기\tF11"));
    EXPECT_EQ(Frame()->Action("markup/line-break")->text(), QStringLiteral("줄바꿈 태그 넣기\tCtrl+F6"));
    // An action left alone in the dialog keeps its key, so the remapping must not disturb its
    // neighbours.
    EXPECT_EQ(Frame()->Action("timing/insert-blank-sync")->text(), QStringLiteral("공백태그 넣기\tF2"));
    // An open popup takes the keyboard, so it has to go before keys are pressed in the frame.
    timing->hide();

    ActivateEditor();
    EXPECT_EQ(Ran(Frame(), Qt::Key_F11), std::vector<std::string>{"timing/insert-sync"});
    // The old key must be released as well: F1 ran the sync command before the change, and plain
    // F6 must not run the line break now that it needs Ctrl.
    EXPECT_EQ(Ran(Frame(), Qt::Key_F1), std::vector<std::string>{});
    EXPECT_EQ(Ran(Frame(), Qt::ControlModifier | Qt::Key_F6), std::vector<std::string>{"markup/line-break"});
    EXPECT_EQ(Ran(Frame(), Qt::Key_F6), std::vector<std::string>{});
}

// The commands run as from the editor, on the editor's text; the player keeps
// the keys that type, and Escape, which closes it.
TEST_F(CommandKeysTest, PlayerWindow_CommandKeysWorkOnTheEditorsText_TypingDoesNothing_EscapeCloses) {
    OpenPlayer();
    // The assignment replaces the whole set. These commands really run, since this test looks at
    // their effect on the text and the player, not just at their names.
    letThrough = {"timing/insert-sync", "edit/undo", "edit/tab", "edit/select-all", "media/play-pause"};
    Buffer().SetText("first\r\nsecond");
    // "first\r\n" is 7 characters long, so the caret stands right before "second" and the sync
    // line goes in between the two.
    Buffer().SetSel(7, 7);
    ActivatePlayer();

    Press(Player(), Qt::Key_F1);
    EXPECT_EQ(Buffer().GetText(), "first\r\n<SYNC START=2000><P CLASS=KRCC>\r\nsecond");
    for (const Qt::Key typed : {Qt::Key_X, Qt::Key_Space, Qt::Key_Return}) Press(Player(), typed);
    Press(Player(), Qt::Key_Tab);
    // The tab lands after the new line and before "second": the caret moved along with the
    // insertion, and the three typing keys left no trace.
    EXPECT_EQ(Buffer().GetText(), "first\r\n<SYNC START=2000><P CLASS=KRCC>\r\n\tsecond");
    // Two undo steps, one for each command: the first takes back the tab, the second the sync
    // line.
    Press(Player(), Qt::ControlModifier | Qt::Key_Z);
    Press(Player(), Qt::ControlModifier | Qt::Key_Z);
    EXPECT_EQ(Buffer().GetText(), "first\r\nsecond");

    Press(Player(), Qt::Key_F3);
    EXPECT_EQ(View()->player.PlayState(), cw::PlaybackState::Playing);

    // A read-out of the player clicked: the keys still run the commands.
    auto* readout = Player()->findChild<QLineEdit*>(QStringLiteral("positionMsEdit"));
    ASSERT_NE(readout, nullptr);
    QTest::mouseClick(readout, Qt::LeftButton);
    // If the field did not have the focus, the check that Ctrl+A passes it by would prove nothing.
    ASSERT_TRUE(readout->hasFocus());
    Press(Player(), Qt::ControlModifier | Qt::Key_A);
    int start = 0, end = 0;
    Buffer().GetSel(start, end);
    // Everything in the editor is selected, and the next check shows that the field with the focus
    // did not take the key for itself.
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, Buffer().GetLength()));
    EXPECT_FALSE(readout->hasSelectedText());

    EXPECT_EQ(Buffer().GetText(), "first\r\nsecond");
    // Forgets the commands of the earlier presses, so an empty list afterwards means that Escape
    // ran none.
    ran.clear();
    Press(Player(), Qt::Key_Escape);
    EXPECT_TRUE(ran.empty());
    EXPECT_FALSE(View()->player.WindowExists());
}

}  // namespace
