/*
 * Pins the lookup from a key press to an index in the shortcut table. FindShortcutAction compares
 * the key and the Ctrl state with those stored in the settings, whose defaults describe the
 * default shortcuts, and returns the matching index or -1. That index doubles as the action's
 * number, so the first test holds the table and the enum to one order.
 */
#include <gtest/gtest.h>

#include "settings/ShortcutTable.h"

namespace cw {
namespace {

constexpr int F(int n) { return 111 + n; }  // F1 is 112

TEST(ShortcutTable, EntriesSitAtTheirActionsIndex) {
    for (int i = 0; i < kShortcutCount; ++i) EXPECT_EQ(static_cast<int>(kShortcutTable[i].action), i);
    EXPECT_EQ(kShortcutTable[static_cast<int>(ShortcutAction::InsertSync)].command, "timing/insert-sync");
    EXPECT_EQ(kShortcutTable[static_cast<int>(ShortcutAction::PlayEdited)].command, "media/play-edited");
}

TEST(FindShortcutAction, DefaultTable_TellsSharedKeysApartByCtrl) {
    const EditorSettings defaults;
    struct Case {
        int key;
        bool ctrl;
        int expected;
    };
    const Case cases[] = {
        {F(1), false, 0}, {F(1), true, 2},    {F(2), false, 1},   {F(2), true, 3},   {F(3), false, 9},
        {F(3), true, 12}, {F(4), false, 10},  {F(4), true, 11},   {F(5), false, 7},  {F(5), true, 8},
        {F(6), false, 4}, {F(7), false, 6},   {F(8), false, 5},   {F(9), false, 13}, {F(6), true, -1},
        {F(9), true, -1}, {F(10), false, -1}, {F(11), false, -1}, {F(12), true, -1}, {'A', false, -1},
        {0, false, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindShortcutAction(defaults, c.key, c.ctrl), c.expected) << "key " << c.key << " ctrl " << c.ctrl;
}

TEST(FindShortcutAction, StoredKeyZeroOrCtrlFlagTwo_NeverMatch) {
    EditorSettings s;
    // Zero means no key here: even a press reported as key 0 finds nothing.
    s.shortcutKeys[0] = 0;
    EXPECT_EQ(FindShortcutAction(s, 0, false), -1);
    EXPECT_EQ(FindShortcutAction(s, F(1), false), -1);

    s = EditorSettings{};
    // The flag must equal 0 or 1; 2 is not read as "Ctrl held".
    s.shortcutCtrl[0] = 2;
    EXPECT_EQ(FindShortcutAction(s, F(1), false), -1);
    EXPECT_EQ(FindShortcutAction(s, F(1), true), 2);  // the Ctrl entry still fires
    s.shortcutCtrl[0] = -1;
    EXPECT_EQ(FindShortcutAction(s, F(1), false), -1);
}

TEST(FindShortcutAction, DuplicateEntries_LowerIndexWins) {
    EditorSettings s;
    s.shortcutKeys[5] = F(10);
    s.shortcutKeys[3] = F(10);
    // Entry 3 needs Ctrl by default, so the flag is cleared to make it a true duplicate of entry
    // 5.
    s.shortcutCtrl[3] = 0;
    EXPECT_EQ(FindShortcutAction(s, F(10), false), 3);
    s.shortcutKeys[13] = F(1);  // same as entry 0
    EXPECT_EQ(FindShortcutAction(s, F(1), false), 0);
}

}  // namespace
}  // namespace cw
