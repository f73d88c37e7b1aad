// The command records as the main frame builds on them: one record per name,
// the menu and toolbar naming records, every record reachable, and the user's
// shortcut actions naming commands that label the shortcut page.
#include <gtest/gtest.h>

#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "app/ui/commands/AppCommands.h"
#include "app/ui/commands/MainMenu.h"
#include "editor/ui/CCuewrightView.h"
#include "platform/IniProfile.h"
#include "settings/ShortcutTable.h"
#include "settings/ui/SettingsDialog.h"
#include "settings/ui/ShortcutKeysPage.h"
#include "tests/ui/AppTestSupport.h"
#include "tests/ui/DialogTestSupport.h"

namespace cw {
namespace {

class CommandRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        profile = std::make_unique<IniProfile>(dirs.ProfileFile());
        view = std::make_unique<CCuewrightView>(*profile);
        // The view brings its own commands; those of the file menu and help are added here so that
        // lookups cover the whole menu.
        Registry().Add(FileCommands());
        Registry().Add(HelpCommands());
    }
    CommandRunner& Registry() { return view->Commands(); }

    // The set drops duplicates silently, so it answers only whether a name is in the menu. The
    // test of the menu itself counts repeats.
    std::set<std::string_view> MenuItems() const {
        std::set<std::string_view> items;
        for (const MenuEntry& entry : kMainMenu) {
            if (entry.kind == MenuKind::Item) items.insert(entry.text);
        }
        return items;
    }

    // The order matters: the view is built on the profile and the profile on a file in these
    // directories, and destruction runs the other way round, view first.
    test::FreshUserDirs dirs;
    std::unique_ptr<IniProfile> profile;
    std::unique_ptr<CCuewrightView> view;
};

TEST_F(CommandRegistryTest, EveryRecordHasItsOwnNameOfMenuSlashVerb_AndAnAction) {
    // "timing/insert-sync" matches as "timing", "insert" and "-sync". Capitals, a second slash,
    // and a leading, trailing or doubled hyphen do not, since regex_match needs the whole name to
    // fit.
    const std::regex form("[a-z]+/[a-z0-9.]+(-[a-z0-9.]+)*");
    std::set<std::string_view> names;
    for (const Command* command : Registry().All()) {
        EXPECT_TRUE(std::regex_match(std::string(command->name), form)) << command->name;
        EXPECT_TRUE(names.insert(command->name).second) << command->name << " twice";
        EXPECT_NE(command->run, nullptr) << command->name;
    }
    // An unknown name is an ordinary result: Find gives null and Run gives false.
    EXPECT_EQ(Registry().Find("timing/no-such-command"), nullptr);
    EXPECT_FALSE(Registry().Run("timing/no-such-command"));
}

TEST_F(CommandRegistryTest, MenuNamesEachRecordOnce_WithItsText_AndItsPopupsClose) {
    std::set<std::string_view> items;
    // Counts the open popups: Popup, Item, End takes it through 1, 1, 0. An End too many drops it
    // below zero and stops the test inside the loop; a missing End leaves it above zero after the
    // loop.
    int depth = 0;
    for (const MenuEntry& entry : kMainMenu) {
        switch (entry.kind) {
            case MenuKind::Popup:
                EXPECT_FALSE(entry.text.empty());
                ++depth;
                break;
            case MenuKind::End:
                --depth;
                ASSERT_GE(depth, 0);
                break;
            case MenuKind::Separator:
                // A separator at the top level would stand in the menu bar itself, outside any
                // popup.
                EXPECT_GT(depth, 0);
                break;
            case MenuKind::Item: {
                const Command* command = Registry().Find(entry.text);
                ASSERT_NE(command, nullptr) << entry.text;
                EXPECT_FALSE(command->menuText.empty()) << entry.text;
                // The menu adds the key that runs it.
                EXPECT_EQ(command->menuText.find('\t'), std::string_view::npos) << entry.text;
                EXPECT_TRUE(items.insert(entry.text).second) << entry.text << " twice";
                break;
            }
        }
    }
    EXPECT_EQ(depth, 0);
}

TEST_F(CommandRegistryTest, ToolbarButtonsAreMenuCommandsWithAPictureAndATip_AndOnlyTheyHaveAPicture) {
    const std::set<std::string_view> items = MenuItems();
    std::set<std::string_view> buttons;
    for (std::string_view name : kToolbar) {
        // An empty name stands for no command, so there is no record to look up.
        if (name.empty()) continue;
        const Command* command = Registry().Find(name);
        ASSERT_NE(command, nullptr) << name;
        EXPECT_TRUE(items.contains(name)) << name;
        EXPECT_FALSE(command->icon.empty()) << name;
        EXPECT_FALSE(command->toolTip.empty()) << name;
        buttons.insert(name);
    }
    // The other direction: the loop above shows that each button has a picture, this one that no
    // record off the toolbar carries one.
    for (const Command* command : Registry().All()) {
        EXPECT_EQ(!command->icon.empty(), buttons.contains(command->name)) << command->name;
    }
}

TEST_F(CommandRegistryTest, EveryRecordIsReachedFromTheMenuAKeyTheRecentFilesOrAShortcutAction) {
    const std::set<std::string_view> items = MenuItems();
    // Keyed by the parsed sequence rather than its text, so two spellings of one key still
    // collide.
    std::map<QKeySequence, std::string_view> claimed;
    for (const Command* command : Registry().All()) {
        bool hasKey = false;
        for (std::string_view key : command->keys) {
            if (key.empty()) continue;
            hasKey = true;
            // The length is passed because a string_view need not end in a null character.
            const QKeySequence sequence = QKeySequence::fromString(
                QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())), QKeySequence::PortableText);
            // Text that Qt cannot read gives an empty sequence, and the key would then never run
            // anything.
            EXPECT_FALSE(sequence.isEmpty()) << command->name << " " << key;
            const auto [at, fresh] = claimed.emplace(sequence, command->name);
            EXPECT_TRUE(fresh) << key << " claimed by " << at->second << " and " << command->name;
        }
        // The recent-file commands are excused by their prefix: they need neither a menu entry nor
        // a key. Shortcut actions need no exception, since the next test requires each of them to
        // be in the menu.
        const bool recent = command->name.starts_with("file/recent-");
        EXPECT_TRUE(items.contains(command->name) || hasKey || recent) << command->name;
    }
}

TEST_F(CommandRegistryTest, EachShortcutActionRunsItsOwnMenuCommand_AndOnlyTheirRecordsCarryALabel) {
    const std::set<std::string_view> items = MenuItems();
    std::set<std::string_view> actions;
    for (const ShortcutInfo& entry : kShortcutTable) {
        const Command* command = Registry().Find(entry.command);
        ASSERT_NE(command, nullptr) << entry.command;
        EXPECT_TRUE(items.contains(entry.command)) << entry.command;
        EXPECT_FALSE(command->shortcutLabel.empty()) << entry.command;
        // Two actions naming one command would give it two user keys, while the menu item has room
        // to show one.
        EXPECT_TRUE(actions.insert(entry.command).second) << entry.command << " twice";
    }
    // Run over all records, so a label left behind on a command that is no longer a shortcut
    // action fails too.
    for (const Command* command : Registry().All()) {
        EXPECT_EQ(!command->shortcutLabel.empty(), actions.contains(command->name)) << command->name;
    }
}

// A view without the application still runs its own commands; the file menu
// and help need the application and stay disabled, running nothing.
TEST_F(CommandRegistryTest, WithoutTheApplication_OnlyTheApplicationsCommandsAreDisabled) {
    std::set<std::string_view> appCommands;
    // The expected set comes from the same two lists that SetUp added, so a command added to
    // either is covered without a change here.
    for (const Command& command : FileCommands()) appCommands.insert(command.name);
    for (const Command& command : HelpCommands()) appCommands.insert(command.name);
    for (const Command* command : Registry().All()) {
        // Equality checks both sides at once: the application's commands are disabled and every
        // other record is enabled, even with nothing loaded in the view.
        EXPECT_EQ(Registry().Enabled(*command), !appCommands.contains(command->name)) << command->name;
    }
    EXPECT_FALSE(Registry().Run("file/save"));
    EXPECT_FALSE(Registry().Run("app/exit"));
}

// The settings command labels the shortcut page from the records.
TEST_F(CommandRegistryTest, SettingsCommand_LabelsTheShortcutPageFromTheRecords) {
    QStringList shown;
    // The labels are copied out while the dialog is open, because they go with it. reject() then
    // closes it, which lets the command return.
    test::ModalDriver<SettingsDialog> driver([&](SettingsDialog* dialog) {
        for (const QLabel* label : dialog->keysPage()->findChildren<QLabel*>()) shown << label->text();
        dialog->reject();
    });
    ASSERT_TRUE(Registry().Run("app/settings"));
    // Fatal, because the lines below index into the list. They pick labels by position, so
    // reordering the shortcut table means changing these indexes as well.
    ASSERT_GE(shown.size(), kShortcutCount);
    EXPECT_EQ(shown[0], QStringLiteral("SYNC 태그 삽입"));
    EXPECT_EQ(shown[9], QStringLiteral("동영상 재생 / 정지"));
    EXPECT_EQ(shown[13], QStringLiteral("편집중인 자막으로재생"));
}

}  // namespace
}  // namespace cw
