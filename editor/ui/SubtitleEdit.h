#pragma once
// The subtitle edit control: a plain-text widget that paints in the user's
// colours, runs the user's shortcut keys and takes the input method's
// compositions. Its text is reached through Buffer(), the edit buffer
// interface in byte offsets of the text in the document's encoding
// (editor/ui/QtEditBuffer.h).
//
// The view wires it up once:
//     edit.SetSettings(&settings);                 // read at every paint and key press
//     edit.SetActionHandler([this](int a) { ... }); // 0..13, see ShortcutAction
//     edit.SetAcceleratorKeys(keys);               // the main window's shortcuts
//     edit.Buffer().SetMaxTextHandler([this] { OnMaxText(); });
#include <QKeySequence>
#include <QList>
#include <QPlainTextEdit>
#include <functional>
#include <memory>

#include "editor/ui/KeyDispatch.h"
#include "editor/ui/QtEditBuffer.h"
#include "platform/EditBuffer.h"
#include "settings/EditorSettings.h"

class QEventLoop;
class QMenu;

namespace cw {
class SpellUnderliner;
}

class SubtitleEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit SubtitleEdit(QWidget* parent = nullptr);
    ~SubtitleEdit() override;

    // The view's settings: colours and the shortcut table are read from here
    // at every paint and key press; nullptr paints in the palette's colours
    // and runs no shortcut.
    void SetSettings(const cw::EditorSettings* settings);
    // Runs with the index of the shortcut entry a key press matched, before
    // the widget handles the key itself.
    void SetActionHandler(std::function<void(int action)> handler);
    // Also told when the key went down, where the window system says.
    void SetActionHandler(std::function<void(int action, cw::EventTime pressed)> handler);
    // When the key of a press or release event happened, read from the
    // window system's stamp as for the shortcut it runs; empty where the
    // stamps are not trusted (see KeyDispatch::PressTime).
    cw::EventTime KeyTime(const QKeyEvent& e) { return keys_.PressTime(e); }
    // Whether those stamps are read (by default on X11 and Wayland only).
    void SetTrustKeyStamps(bool trust) { keys_.SetTrustStamps(trust); }
    // Keys the widget must leave to the window's shortcuts even where it has a
    // use for them (Tab, Shift+End, Ctrl+A, ...). Keypad keys count as their
    // main-keyboard twins, except digits: Ctrl+1 is not Ctrl with keypad 1,
    // which the widget keeps (and types nothing for).
    void SetAcceleratorKeys(const QList<QKeySequence>& keys);

    // The text, in byte offsets of the document's encoding.
    cw::IEditBuffer& Buffer() { return buffer_; }
    const cw::IEditBuffer& Buffer() const { return buffer_; }

    // Whether the input method is composing a syllable here: it shows on
    // screen but is not in the text yet.
    bool Composing() const { return composing_; }
    // Ends a running composition by committing the syllable where it is
    // shown, so that what follows (a click, a command) sees it in the text.
    // An input method that commits later is waited for, up to half a second.
    void FinishComposition();
    // How a composition is finished: the input method's reset, which commits
    // the syllable, at once or in a later message. Tests stand in for the
    // input method here.
    void SetCompositionReset(std::function<void()> reset) { resetComposition_ = std::move(reset); }

    // The misspelled words, underlined once the dictionaries are in
    // (cw::SpellDictionaries).
    cw::SpellUnderliner& Spelling() { return *spelling_; }
    // The context menu's spelling part for the word at the byte offset: the
    // dictionary's suggestions (each one undoable replacement) and
    // "사전에 추가", before the menu's own items. False when the word there
    // is no misspelled one.
    bool AddSpellingActions(QMenu& menu, int offset);

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    void PaintSpelling(const QRect& area);

    const cw::EditorSettings* settings_ = nullptr;
    cw::KeyDispatch keys_;
    cw::QtEditBuffer buffer_{*this};
    std::unique_ptr<cw::SpellUnderliner> spelling_;
    bool composing_ = false;
    std::function<void()> resetComposition_;
    // Inside FinishComposition, and whether the input method committed there.
    bool finishing_ = false;
    bool committedWhileFinishing_ = false;
    QEventLoop* commitWait_ = nullptr;
    bool flushingKeys_ = false;
};
