/*
 * Checks the conversion between function key names and key codes, and the rules a shortcut table
 * must meet. ValidateKeys turns each row's name and Ctrl tick into a code and a flag, fills both
 * arrays, and refuses the table if a name is unknown or two rows share key and Ctrl state.
 * ShortcutTableValid judges codes and flags that are already numbers. The tests start mostly from
 * the default table and spoil one row.
 */
#include <gtest/gtest.h>

#include <limits>

#include "settings/EditorSettings.h"
#include "settings/ShortcutPage.h"

namespace cw {
namespace {

TEST(FunctionKeys, NamesAndCodesMapBothWaysForF1ToF12Only) {
    ASSERT_EQ(FunctionKeyNames().size(), 12u);
    for (int k = 0; k < 12; ++k) {
        const std::string name = "F" + std::to_string(k + 1);
        EXPECT_EQ(FunctionKeyNames()[static_cast<std::size_t>(k)], name);
        EXPECT_EQ(KeyNameToCode(name), 112 + k);
        EXPECT_EQ(KeyCodeToName(112 + k), name);
        EXPECT_EQ(FunctionKeyCode(k), 112 + k);
        EXPECT_EQ(FunctionKeyIndex(112 + k), k);
    }
    // Names must match exactly, with no trimming, case folding or leading zeros. Code 0 stands for
    // no key.
    for (const char* name : {"f5", "F 5", "", "F0", "F13", "F1 ", " F1", "F01"}) {
        EXPECT_EQ(KeyNameToCode(name), 0) << '"' << name << '"';
    }
    // 111 and 124 are the neighbours of F1 and F12. For the smallest int, subtracting 112 before
    // the range check would overflow.
    for (int code : {0, 111, 124, 65, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        EXPECT_EQ(KeyCodeToName(code), "") << code;
        EXPECT_EQ(FunctionKeyIndex(code), -1) << code;
    }
    EXPECT_EQ(FunctionKeyCode(-1), 0);
    EXPECT_EQ(FunctionKeyCode(12), 0);
}

// A code outside F1 to F12 becomes an empty name, which ValidateKeys refuses.
std::array<std::string, kShortcutCount> NamesOf(const ShortcutInts& codes) {
    std::array<std::string, kShortcutCount> names;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        names[i] = KeyCodeToName(codes[i]);
    }
    return names;
}

// Only the flag value 1 counts as a tick; 2 or -1 would give an unticked row.
std::array<bool, kShortcutCount> TicksOf(const ShortcutInts& flags) {
    std::array<bool, kShortcutCount> ticks{};
    for (std::size_t i = 0; i < flags.size(); ++i) {
        ticks[i] = flags[i] == 1;
    }
    return ticks;
}

TEST(ValidateKeys, DefaultTablePassesAndComesBackUnchanged) {
    const EditorSettings defaults;
    ShortcutInts codes{};
    ShortcutInts flags{};
    EXPECT_TRUE(ValidateKeys(NamesOf(defaults.shortcutKeys), TicksOf(defaults.shortcutCtrl), codes, flags));
    EXPECT_EQ(codes, defaults.shortcutKeys);
    EXPECT_EQ(flags, defaults.shortcutCtrl);
}

TEST(ValidateKeys, SameKeyIsRefusedOnlyWithTheSameCtrlState) {
    const EditorSettings defaults;
    auto names = NamesOf(defaults.shortcutKeys);
    auto ticks = TicksOf(defaults.shortcutCtrl);
    ShortcutInts codes{};
    ShortcutInts flags{};
    // The default table has F5 twice, in row 7 without Ctrl and in row 8 with it; the tick is all
    // that keeps them apart.
    ticks[8] = false;  // </FONT> now on plain F5, like <FONT>
    EXPECT_FALSE(ValidateKeys(names, ticks, codes, flags));
    // The arrays hold what was read even when the table is refused.
    EXPECT_EQ(codes[8], 116);
    EXPECT_EQ(flags[8], 0);
    ticks[7] = true;  // <FONT> moves to Ctrl+F5 instead
    names[7] = "F5";
    EXPECT_TRUE(ValidateKeys(names, ticks, codes, flags));
}

TEST(ValidateKeys, AnEntryThatIsNoFunctionKeyIsRefused) {
    const EditorSettings defaults;
    for (const char* bad : {"f5", "F 5", "", "F13"}) {
        auto names = NamesOf(defaults.shortcutKeys);
        // Only the last row is spoilt, so the refusal comes from the name and not from a clash,
        // and the check has to reach the end of the table.
        names[13] = bad;
        ShortcutInts codes{};
        ShortcutInts flags{};
        EXPECT_FALSE(ValidateKeys(names, TicksOf(defaults.shortcutCtrl), codes, flags)) << '"' << bad << '"';
        EXPECT_EQ(codes[13], 0);
    }
}

TEST(ValidateKeys, FourteenDistinctCombinationsOfTwelveKeysAndCtrlPass) {
    std::array<std::string, kShortcutCount> names;
    std::array<bool, kShortcutCount> ticks{};
    for (std::size_t i = 0; i < names.size(); ++i) {
        names[i] = "F" + std::to_string(i % 12 + 1);  // F1 and F2 come back with Ctrl
        // Rows 12 and 13 wrap round to F1 and F2, since 12 % 12 + 1 is 1, and the tick sets them
        // apart from rows 0 and 1.
        ticks[i] = i >= 12;
    }
    ShortcutInts codes{};
    ShortcutInts flags{};
    EXPECT_TRUE(ValidateKeys(names, ticks, codes, flags));
    names[13] = "F10";  // F1 and F10 are different keys, but F10 without Ctrl is taken
    ticks[13] = false;
    EXPECT_FALSE(ValidateKeys(names, ticks, codes, flags));
}

TEST(ShortcutTableValid, RegistryValuesOutsideTheKeyListAreJudgedByValue) {
    ShortcutInts codes{};
    ShortcutInts flags{};
    for (std::size_t i = 0; i < codes.size(); ++i) {
        // Codes 200 to 213 are no function keys, and the flag 2 below is neither on nor off, yet
        // the table passes because its rows differ. A code of 0 is still refused.
        codes[i] = static_cast<int>(200 + i);
    }
    flags[0] = 2;
    EXPECT_TRUE(ShortcutTableValid(codes, flags));
    codes[5] = 0;
    EXPECT_FALSE(ShortcutTableValid(codes, flags));
}

}  // namespace
}  // namespace cw
