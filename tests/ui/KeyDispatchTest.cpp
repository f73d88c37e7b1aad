// Key codes, shortcut ownership and typed text, decided before the edit
// control sees a key.
#include "editor/ui/KeyDispatch.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <chrono>
#include <memory>
#include <vector>

#include "settings/EditorSettings.h"

namespace {

using cw::KeyDispatch;

// Gives hand-built key events to the functions that decide about a key before the edit control
// does: its key code, whether the window or the control owns it, which shortcut action it runs and
// what text it types. Most tests are tables of a key, its modifiers and the expected answer.
// KeyDispatch holds state, so accelerators, settings, handler and stamp trust are set first, and
// some tests also check the answer before that. An event built here carries no time stamp.
QKeyEvent Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
    return QKeyEvent(QEvent::KeyPress, key, mods, text);
}

TEST(KeyCodeFromQt, MapsQtKeysToTheProfilesKeyCodes) {
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        int code;
    };
    const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
    // Function keys count up from 112, so F12 is 112 + 11 = 123 and F24 is 135, while F25 is past
    // the range and gives 0. A shifted symbol gives the code of the key it sits on: '!' is 49, the
    // same as '1'. The keypad flag changes the answer for one Qt key: '*' is the '8' key with
    // Shift but 106 on the keypad, and 0 is 48 or 96.
    const Case cases[] = {
        {Qt::Key_F1, Qt::NoModifier, 112},
        {Qt::Key_F12, Qt::NoModifier, 123},
        {Qt::Key_F24, Qt::NoModifier, 135},
        {Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier, 116},
        {Qt::Key_A, Qt::NoModifier, 65},
        {Qt::Key_Z, Qt::ShiftModifier, 90},
        {Qt::Key_0, Qt::NoModifier, 48},
        {Qt::Key_9, Qt::NoModifier, 57},
        {Qt::Key_0, keypad, 96},
        {Qt::Key_1, keypad, 97},
        {Qt::Key_9, keypad | Qt::ControlModifier, 105},
        {Qt::Key_Exclam, Qt::ShiftModifier, 49},
        {Qt::Key_At, Qt::ShiftModifier, 50},
        {Qt::Key_ParenRight, Qt::ShiftModifier, 48},
        {Qt::Key_Asterisk, Qt::ShiftModifier, '8'},
        {Qt::Key_Asterisk, keypad, 106},
        {Qt::Key_Plus, Qt::ShiftModifier, 187},
        {Qt::Key_Plus, keypad, 107},
        {Qt::Key_Minus, Qt::NoModifier, 189},
        {Qt::Key_Minus, keypad, 109},
        {Qt::Key_Period, keypad, 110},
        {Qt::Key_Slash, keypad, 111},
        {Qt::Key_Slash, Qt::NoModifier, 191},
        {Qt::Key_Colon, Qt::ShiftModifier, 186},
        {Qt::Key_QuoteDbl, Qt::ShiftModifier, 222},
        {Qt::Key_AsciiTilde, Qt::ShiftModifier, 192},
        {Qt::Key_BraceRight, Qt::ShiftModifier, 221},
        {Qt::Key_Return, Qt::NoModifier, 13},
        {Qt::Key_Enter, keypad, 13},
        {Qt::Key_Backtab, Qt::ShiftModifier, 9},
        {Qt::Key_Space, Qt::NoModifier, 32},
        {Qt::Key_Escape, Qt::NoModifier, 27},
        {Qt::Key_Delete, Qt::NoModifier, 46},
        {Qt::Key_Delete, keypad, 46},
        {Qt::Key_Left, Qt::NoModifier, 37},
        {Qt::Key_Control, Qt::ControlModifier, 17},
        {Qt::Key_Hangul, Qt::NoModifier, 21},
        {Qt::Key_Hangul_Hanja, Qt::NoModifier, 25},
        {Qt::Key_F25, Qt::NoModifier, 0},
        {Qt::Key_Meta, Qt::NoModifier, 0},
        {Qt::Key_unknown, Qt::NoModifier, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(cw::KeyCodeFromQt(c.key, c.mods), c.code) << std::hex << c.key;
}

TEST(IsKeypadCtrlDigit, OnlyCtrlWithADigitOfTheKeypad) {
    const Qt::KeyboardModifiers ctrlPad = Qt::ControlModifier | Qt::KeypadModifier;
    EXPECT_TRUE(cw::IsKeypadCtrlDigit(Qt::Key_1, ctrlPad));
    // Shift beside Ctrl does not matter, but Ctrl, the keypad flag and a digit must all be there;
    // each case below lacks one of them.
    EXPECT_TRUE(cw::IsKeypadCtrlDigit(Qt::Key_0, ctrlPad | Qt::ShiftModifier));
    EXPECT_FALSE(cw::IsKeypadCtrlDigit(Qt::Key_1, Qt::ControlModifier));
    EXPECT_FALSE(cw::IsKeypadCtrlDigit(Qt::Key_1, Qt::KeypadModifier));
    EXPECT_FALSE(cw::IsKeypadCtrlDigit(Qt::Key_Plus, ctrlPad));
}

TEST(KeyDispatch, Owner_AcceleratorsTakeTheirKeysButNotKeypadDigits) {
    KeyDispatch keys;
    // With no accelerators set, even Tab belongs to neither side.
    EXPECT_EQ(keys.OwnerOf(Key(Qt::Key_Tab)), KeyDispatch::Owner::Either);
    keys.SetAcceleratorKeys({QKeySequence(Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_1),
                             QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence("Ctrl+K, Ctrl+L")});
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        KeyDispatch::Owner owner;
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    // Ctrl+1 is an accelerator, yet the same Qt key from the keypad goes to the control. That
    // exception is for digits only: Ctrl+Plus from the keypad still goes to the window. Modifiers
    // have to match, so Shift+Tab is not taken by the Tab accelerator.
    const Case cases[] = {
        {Qt::Key_Tab, Qt::NoModifier, KeyDispatch::Owner::Window},
        {Qt::Key_Tab, Qt::ShiftModifier, KeyDispatch::Owner::Either},
        {Qt::Key_1, ctrl, KeyDispatch::Owner::Window},
        {Qt::Key_1, ctrl | Qt::KeypadModifier, KeyDispatch::Owner::Control},
        {Qt::Key_1, Qt::NoModifier, KeyDispatch::Owner::Either},
        {Qt::Key_Plus, ctrl | Qt::KeypadModifier, KeyDispatch::Owner::Window},  // keypad twin of an operator
        {Qt::Key_K, ctrl, KeyDispatch::Owner::Either},  // a sequence of two keys is no accelerator here
    };
    for (const Case& c : cases)
        EXPECT_EQ(keys.OwnerOf(Key(c.key, c.mods)), c.owner) << QKeySequence(c.key | c.mods).toString().toStdString();
}

TEST(KeyDispatch, RunShortcut_MatchesTheTableByKeyCodeAndCtrl) {
    KeyDispatch keys;
    cw::EditorSettings settings;
    std::vector<int> actions;
    keys.RunShortcut(Key(Qt::Key_F1));  // no settings or handler: nothing to run
    keys.SetSettings(&settings);
    keys.SetActionHandler([&](int action) { actions.push_back(action); });
    keys.RunShortcut(Key(Qt::Key_F1));
    // Shift is held as well and does not stop the match; Ctrl is what sets this press apart from
    // the plain F1 before it.
    keys.RunShortcut(Key(Qt::Key_F1, Qt::ControlModifier | Qt::ShiftModifier));
    keys.RunShortcut(Key(Qt::Key_F10));
    keys.RunShortcut(Key(Qt::Key_unknown));
    // Four presses with settings and handler in place record two actions, in the order pressed;
    // the two keys without a shortcut add nothing.
    EXPECT_EQ(actions, (std::vector<int>{0, 2}));
    // The handler stays set, so the count below stays at 2 only because the settings are gone.
    keys.SetSettings(nullptr);
    keys.RunShortcut(Key(Qt::Key_F1));
    EXPECT_EQ(actions.size(), 2u);
}

// A key event stamped as the X server stamps it: the monotonic clock in whole
// ms, 32 bits.
std::unique_ptr<QKeyEvent> StampedKey(int key, std::chrono::steady_clock::time_point pressed) {
    auto e = std::make_unique<QKeyEvent>(QEvent::KeyPress, key, Qt::NoModifier);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(pressed.time_since_epoch()).count();
    // Whole milliseconds modulo 2^32 wrap about every 49.7 days, so a stamp alone does not give
    // the full clock value; the code under test has to place it near the present time.
    e->setTimestamp(static_cast<quint64>(ms) % (1ULL << 32));
    return e;
}

TEST(KeyDispatch, RunShortcut_TellsWhenTheKeyWentDownWhereTheStampsAreTrusted) {
    KeyDispatch keys;
    cw::EditorSettings settings;
    keys.SetSettings(&settings);
    std::vector<cw::EventTime> pressed;
    // This handler takes the press time as its second argument, where the one in the test above
    // takes the action alone.
    keys.SetActionHandler([&](int, cw::EventTime at) { pressed.push_back(at); });
    // The press lies 40 ms back, so a handler given the time of the call instead would be off by
    // about 40 ms and fail the 1 ms check.
    const auto before = std::chrono::steady_clock::now() - std::chrono::milliseconds(40);

    keys.RunShortcut(*StampedKey(Qt::Key_F1, before));  // offscreen: its stamps are not the window system's
    keys.SetTrustStamps(true);
    keys.RunShortcut(*StampedKey(Qt::Key_F1, before));
    keys.RunShortcut(Key(Qt::Key_F2));  // a stamp of 0: none given
    ASSERT_EQ(pressed.size(), 3u);
    EXPECT_FALSE(pressed[0]);
    // Asserted rather than expected, since the time is dereferenced next.
    ASSERT_TRUE(pressed[1]);
    const double error = std::chrono::duration<double, std::milli>(*pressed[1] - before).count();
    // Cutting the stamp to whole milliseconds loses less than 1 ms, which the tolerance allows
    // for.
    EXPECT_NEAR(error, 0.0, 1.0);
    EXPECT_FALSE(pressed[2]);
}

TEST(KeyDispatch, TypedText_WhatTheControlWouldType) {
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        QString text;
        QString typed;
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    // The event's own text is not enough to go by: Ctrl+A brings "\x01" and Escape "\x1b", and
    // neither is typed. Ctrl with Alt is AltGr and does type, here the euro sign. Return brings
    // "\r" and types "\n", unless Ctrl is held. The last row is one character in two UTF-16 units,
    // and both must come through.
    const Case cases[] = {
        {Qt::Key_A, Qt::NoModifier, "a", "a"},
        {Qt::Key_A, Qt::ShiftModifier, "A", "A"},
        {Qt::Key_A, ctrl, "\x01", ""},
        {Qt::Key_1, ctrl | Qt::KeypadModifier, "1", ""},
        {Qt::Key_1, Qt::KeypadModifier, "1", "1"},
        {Qt::Key_E, ctrl | Qt::AltModifier, QString(QChar(0x20AC)), QString(QChar(0x20AC))},  // AltGr
        {Qt::Key_Return, Qt::NoModifier, "\r", "\n"},
        {Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier, "\r", "\n"},
        {Qt::Key_Return, ctrl, "\r", ""},
        {Qt::Key_Tab, Qt::NoModifier, "\t", "\t"},
        {Qt::Key_Escape, Qt::NoModifier, "\x1b", ""},
        {Qt::Key_Left, Qt::NoModifier, "", ""},
        {Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x200D)), QString(QChar(0x200D))},  // a format character
        {Qt::Key_unknown, Qt::NoModifier, QString::fromUtf16(u"\U0001F600"), QString::fromUtf16(u"\U0001F600")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyDispatch::TypedText(Key(c.key, c.mods, c.text)), c.typed)
            << QKeySequence(c.key | c.mods).toString().toStdString();
    }
}

TEST(KeyDispatch, TypesNothing_CtrlWithAKeypadKeyThatHasText) {
    const Qt::KeyboardModifiers ctrlPad = Qt::ControlModifier | Qt::KeypadModifier;
    EXPECT_TRUE(KeyDispatch::TypesNothing(Key(Qt::Key_1, ctrlPad, "1")));
    EXPECT_TRUE(KeyDispatch::TypesNothing(Key(Qt::Key_Plus, ctrlPad | Qt::ShiftModifier, "+")));
    // Alt makes it AltGr, which may type, so the key is not held back.
    EXPECT_FALSE(KeyDispatch::TypesNothing(Key(Qt::Key_1, ctrlPad | Qt::AltModifier, "1")));
    EXPECT_FALSE(KeyDispatch::TypesNothing(Key(Qt::Key_1, Qt::KeypadModifier, "1")));
    EXPECT_FALSE(KeyDispatch::TypesNothing(Key(Qt::Key_1, Qt::ControlModifier, "1")));
    // An arrow has no text to hold back, so the control can still use it to move.
    EXPECT_FALSE(KeyDispatch::TypesNothing(Key(Qt::Key_Up, ctrlPad)));
}

}  // namespace
