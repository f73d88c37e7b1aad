/*
 * Cross-checks the tables kCommands, kMenu, kToolbar and kAccelerators, which refer to one another
 * by integer id. The tests walk one table and look its ids up in another, so they fail when one is
 * edited and the rest no longer agree. FindCommand answers an unknown id with a row whose id is 0,
 * so 0 can't name a command.
 */
#include <gtest/gtest.h>

#include <set>

#include "resources/Resources.h"

namespace cw::res {
namespace {

// Id 0 is ruled out first: a failed lookup also has id 0, so the comparison alone would take it
// for a row.
bool HasRow(int id) { return id != 0 && FindCommand(id).id == id; }

TEST(CommandTable, EveryRowHasItsOwnId) {
    std::set<int> ids;
    for (const CommandInfo& command : kCommands) {
        EXPECT_NE(command.id, 0);
        EXPECT_TRUE(ids.insert(command.id).second) << command.id << " twice";
    }
    EXPECT_EQ(FindCommand(12345).id, 0);
    EXPECT_TRUE(FindCommand(12345).menuText.empty());
}

TEST(CommandTable, MenuNamesEachRowOnce_AndItsPopupsClose) {
    std::set<int> items;
    int depth = 0;
    for (const MenuEntry& entry : kMenu) {
        switch (entry.kind) {
            case MenuKind::Popup:
                EXPECT_FALSE(entry.popupText.empty());
                ++depth;
                break;
            case MenuKind::End:
                --depth;
                // Checked at each End, because the final count alone would miss an End before its
                // Popup: -1, then back to 0.
                ASSERT_GE(depth, 0);
                break;
            case MenuKind::Separator:
                EXPECT_GT(depth, 0);
                break;
            case MenuKind::Item:
                EXPECT_TRUE(HasRow(entry.id)) << entry.id;
                EXPECT_FALSE(FindCommand(entry.id).menuText.empty()) << entry.id;
                EXPECT_TRUE(items.insert(entry.id).second) << entry.id << " twice";
                break;
        }
    }
    EXPECT_EQ(depth, 0);
}

TEST(CommandTable, ToolbarButtonsAreMenuCommandsWithAPictureAndATip) {
    std::set<int> buttons;
    for (int id : kToolbar) {
        if (id == 0) {
            continue;
        }
        EXPECT_TRUE(IsMenuCommand(id)) << id;
        EXPECT_FALSE(FindCommand(id).icon.empty()) << id;
        EXPECT_FALSE(FindCommand(id).toolTip.empty()) << id;
        buttons.insert(id);
    }
    // A picture no button shows is a stale row.
    for (const CommandInfo& command : kCommands) {
        // Holds both ways: a row has a picture exactly when a toolbar button uses its id.
        EXPECT_EQ(!command.icon.empty(), buttons.contains(command.id)) << command.id;
    }
}

TEST(CommandTable, EveryRowIsReachedFromTheMenuAnAcceleratorOrTheRecentFileList) {
    std::set<int> reached;
    for (const Accelerator& accelerator : kAccelerators) {
        EXPECT_TRUE(HasRow(accelerator.id)) << accelerator.keys;
        reached.insert(accelerator.id);
    }
    for (int i = 0; i < kRecentFileCount; ++i) {
        // The recent-file ids are consecutive, counted up from the first.
        reached.insert(ID_FILE_MRU_FILE1 + i);
    }
    for (const CommandInfo& command : kCommands) {
        EXPECT_TRUE(IsMenuCommand(command.id) || reached.contains(command.id)) << command.id;
    }
}

}  // namespace
}  // namespace cw::res
