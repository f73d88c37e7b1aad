#include "editor/ui/KeyDispatch.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <algorithm>
#include <iterator>

#include "settings/ShortcutTable.h"

namespace cw {

namespace {

struct KeyCode {
    int key;     // Qt::Key
    int code;    // as the profile stores it
    int keypad;  // the code on the numeric keypad where it differs, else 0
};

// Sorted by Qt key. Function keys, letters and digits are ranges, below.
constexpr KeyCode kKeyCodes[] = {
    {Qt::Key_Space, 32, 0},
    // Shifted digits report the symbol; the key underneath is still the
    // digit (US/Korean layout).
    {Qt::Key_Exclam, '1', 0},
    {Qt::Key_QuoteDbl, 222, 0},
    {Qt::Key_NumberSign, '3', 0},
    {Qt::Key_Dollar, '4', 0},
    {Qt::Key_Percent, '5', 0},
    {Qt::Key_Ampersand, '7', 0},
    {Qt::Key_Apostrophe, 222, 0},
    {Qt::Key_ParenLeft, '9', 0},
    {Qt::Key_ParenRight, '0', 0},
    {Qt::Key_Asterisk, '8', 106},
    {Qt::Key_Plus, 187, 107},
    {Qt::Key_Comma, 188, 0},
    {Qt::Key_Minus, 189, 109},
    {Qt::Key_Period, 190, 110},
    {Qt::Key_Slash, 191, 111},
    {Qt::Key_Colon, 186, 0},
    {Qt::Key_Semicolon, 186, 0},
    {Qt::Key_Less, 188, 0},
    {Qt::Key_Equal, 187, 0},
    {Qt::Key_Greater, 190, 0},
    {Qt::Key_Question, 191, 0},
    {Qt::Key_At, '2', 0},
    {Qt::Key_BracketLeft, 219, 0},
    {Qt::Key_Backslash, 220, 0},
    {Qt::Key_BracketRight, 221, 0},
    {Qt::Key_AsciiCircum, '6', 0},
    {Qt::Key_Underscore, 189, 0},
    {Qt::Key_QuoteLeft, 192, 0},
    {Qt::Key_BraceLeft, 219, 0},
    {Qt::Key_Bar, 220, 0},
    {Qt::Key_BraceRight, 221, 0},
    {Qt::Key_AsciiTilde, 192, 0},
    {Qt::Key_Escape, 27, 0},
    {Qt::Key_Tab, 9, 0},
    {Qt::Key_Backtab, 9, 0},
    {Qt::Key_Backspace, 8, 0},
    {Qt::Key_Return, 13, 0},
    {Qt::Key_Enter, 13, 0},
    {Qt::Key_Insert, 45, 0},
    {Qt::Key_Delete, 46, 0},
    {Qt::Key_Pause, 19, 0},
    {Qt::Key_Print, 44, 0},
    {Qt::Key_Clear, 12, 0},
    {Qt::Key_Home, 36, 0},
    {Qt::Key_End, 35, 0},
    {Qt::Key_Left, 37, 0},
    {Qt::Key_Up, 38, 0},
    {Qt::Key_Right, 39, 0},
    {Qt::Key_Down, 40, 0},
    {Qt::Key_PageUp, 33, 0},
    {Qt::Key_PageDown, 34, 0},
    {Qt::Key_Shift, 16, 0},
    {Qt::Key_Control, 17, 0},
    {Qt::Key_Alt, 18, 0},
    {Qt::Key_CapsLock, 20, 0},
    {Qt::Key_NumLock, 144, 0},
    {Qt::Key_ScrollLock, 145, 0},
    {Qt::Key_Menu, 93, 0},
    {Qt::Key_Hangul, 21, 0},
    {Qt::Key_Hangul_Hanja, 25, 0},
};
static_assert(std::ranges::is_sorted(kKeyCodes, {}, &KeyCode::key));

bool IsDigit(int key) { return key >= Qt::Key_0 && key <= Qt::Key_9; }

}  // namespace

int KeyCodeFromQt(int key, Qt::KeyboardModifiers modifiers) {
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 112 + (key - Qt::Key_F1);
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return key;  // Qt's letter codes are upper-case ASCII
    if (IsDigit(key)) return keypad ? 96 + (key - Qt::Key_0) : key;
    const auto* found = std::ranges::lower_bound(kKeyCodes, key, {}, &KeyCode::key);
    if (found == std::end(kKeyCodes) || found->key != key) return 0;
    return keypad && found->keypad != 0 ? found->keypad : found->code;
}

bool IsKeypadCtrlDigit(int key, Qt::KeyboardModifiers modifiers) {
    return modifiers.testFlag(Qt::KeypadModifier) && modifiers.testFlag(Qt::ControlModifier) && IsDigit(key);
}

void KeyDispatch::SetAcceleratorKeys(const QList<QKeySequence>& keys) {
    accelerators_.clear();
    for (const QKeySequence& seq : keys) {
        if (seq.count() == 1) accelerators_.append(seq[0]);
    }
}

KeyDispatch::Owner KeyDispatch::OwnerOf(const QKeyEvent& e) const {
    const auto key = static_cast<Qt::Key>(e.key());
    const Qt::KeyboardModifiers mods = e.modifiers();
    if (!accelerators_.contains(QKeyCombination(mods & ~Qt::KeypadModifier, key))) return Owner::Either;
    // Only the main keyboard's digits are accelerators; the shortcut map
    // would otherwise match a keypad digit against them.
    if (mods.testFlag(Qt::KeypadModifier) && IsDigit(key)) return Owner::Control;
    return Owner::Window;
}

void KeyDispatch::SetActionHandler(std::function<void(int action)> handler) {
    if (!handler) {
        onAction_ = {};
        return;
    }
    onAction_ = [handler = std::move(handler)](int action, EventTime) { handler(action); };
}

KeyDispatch::KeyDispatch()
    // The offscreen platform and the test tools stamp events with a clock of
    // their own making, or with nothing.
    : trustStamps_(QGuiApplication::platformName() == QLatin1String("xcb") ||
                   QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {}

EventTime KeyDispatch::PressTime(const QKeyEvent& e) {
    const auto now = std::chrono::steady_clock::now();
    if (!trustStamps_) return std::nullopt;
    return clock_.Place(e.timestamp(), now);
}

void KeyDispatch::RunShortcut(const QKeyEvent& e) {
    // Every press, typing too, helps tie a clock of unknown origin to ours.
    const EventTime pressed = PressTime(e);
    if (!settings_ || !onAction_) return;
    const int code = KeyCodeFromQt(e.key(), e.modifiers());
    if (code == 0) return;
    // Only Ctrl takes part in the match.
    const int action = FindShortcutAction(*settings_, code, e.modifiers().testFlag(Qt::ControlModifier));
    if (action >= 0) onAction_(action, pressed);
}

QString KeyDispatch::TypedText(const QKeyEvent& e) {
    const Qt::KeyboardModifiers mods = e.modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    // The widget's Shift+Enter soft break has no place in a CR LF text.
    if (e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter)
        return (mods == Qt::NoModifier || mods == Qt::ShiftModifier) ? QStringLiteral("\n") : QString();
    const QString text = e.text();
    if (text.isEmpty()) return {};
    const QChar c = text.at(0);
    if (c.category() == QChar::Other_Format) return text;
    // Ctrl types nothing, with a keypad key too; AltGr (Ctrl+Alt) does.
    if (mods == Qt::ControlModifier || mods == (Qt::ShiftModifier | Qt::ControlModifier)) return {};
    if (c.isPrint() || c.category() == QChar::Other_PrivateUse || c == QLatin1Char('\t')) return text;
    if (c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate()) return text;
    return {};
}

bool KeyDispatch::TypesNothing(const QKeyEvent& e) {
    const Qt::KeyboardModifiers mods = e.modifiers();
    const Qt::KeyboardModifiers rest = mods & ~Qt::KeypadModifier;
    return mods.testFlag(Qt::KeypadModifier) && !e.text().isEmpty() &&
           (rest == Qt::ControlModifier || rest == (Qt::ControlModifier | Qt::ShiftModifier));
}

}  // namespace cw
