#pragma once
// What a key press means before the edit control handles it: the code the
// profile stores for the key, the user's shortcut it fires, whether the
// window's accelerators or the control take it, and what it would type.
// The control only passes its key events here and on to its base widget.
#include <QKeyCombination>
#include <QKeySequence>
#include <QList>
#include <QString>
#include <functional>

#include "platform/EventClock.h"

class QKeyEvent;

namespace cw {

struct EditorSettings;

// The key code the profile stores for a Qt key, a Windows virtual-key code:
// F1..F24 = 112..135, letters and digits their upper-case ASCII code, keypad
// digits 96..105 and keypad operators 106..111; 0 when the key has none.
int KeyCodeFromQt(int key, Qt::KeyboardModifiers modifiers);

// Ctrl with a digit of the numeric keypad, whatever else is held: Qt would
// take it for Ctrl with the main keyboard's digit.
bool IsKeypadCtrlDigit(int key, Qt::KeyboardModifiers modifiers);

class KeyDispatch {
public:
    // Who takes a key when the window's shortcuts are asked first.
    enum class Owner {
        Control,  // the control keeps it, even though an accelerator has its combination
        Window,   // the window's accelerator fires instead of the control's own use
        Either,   // no accelerator claims it: Qt's usual order
    };

    KeyDispatch();

    // Read at every key press; nullptr runs no shortcut.
    void SetSettings(const EditorSettings* settings) { settings_ = settings; }
    void SetActionHandler(std::function<void(int action)> handler);
    // Also told when the key went down (none where the window system gives
    // no usable stamp, as on the offscreen platform).
    void SetActionHandler(std::function<void(int action, EventTime pressed)> handler) {
        onAction_ = std::move(handler);
    }
    // Keypad keys count as their main-keyboard twins, except digits: Ctrl+1
    // is not Ctrl with keypad 1.
    void SetAcceleratorKeys(const QList<QKeySequence>& keys);

    Owner OwnerOf(const QKeyEvent& e) const;
    // Runs the handler with the shortcut entry the key press matches, if any.
    void RunShortcut(const QKeyEvent& e);
    // When the key of the event went down, on the steady clock.
    EventTime PressTime(const QKeyEvent& e);
    // Whether the window system's stamps are read (by default on X11 and
    // Wayland only).
    void SetTrustStamps(bool trust) { trustStamps_ = trust; }

    // What the control's own key handling would type for the key: a line
    // break for Enter, with or without Shift, else the key's text when the
    // control takes it as input; empty for every other key.
    static QString TypedText(const QKeyEvent& e);
    // Ctrl with a keypad key, which types nothing as Ctrl with any other key
    // does, though the base widget would type its text.
    static bool TypesNothing(const QKeyEvent& e);

private:
    const EditorSettings* settings_ = nullptr;
    std::function<void(int, EventTime)> onAction_;
    EventClock clock_;
    bool trustStamps_;
    QList<QKeyCombination> accelerators_;
};

}  // namespace cw
