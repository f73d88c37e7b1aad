#pragma once
// The subtitle edit control: a plain-text widget that speaks the edit buffer
// interface in byte offsets of the text in the document's encoding, paints in
// the user's colours and runs the user's shortcut keys.
//
// The view wires it up once:
//     edit.SetSettings(&settings);                 // read at every paint and key press
//     edit.SetActionHandler([this](int a) { ... }); // 0..13, see ShortcutAction
//     edit.SetAcceleratorKeys(keys);               // the main window's shortcuts
//     edit.SetMaxTextHandler([this] { OnMaxText(); });
//
// Each widget block is one line. Per-block byte lengths are kept up to date
// from the document's change notifications, so mapping a byte offset to a
// widget position costs one line's worth of work plus a prefix walk from the
// last changed line, never a re-encoding of the text.
#include <QKeySequence>
#include <QList>
#include <QPlainTextEdit>
#include <functional>
#include <string>
#include <string_view>

#include "editor/ui/KeyDispatch.h"
#include "platform/EditBuffer.h"
#include "platform/LineTable.h"
#include "platform/TextCodec.h"
#include "settings/EditorSettings.h"

class CEdit1 : public QPlainTextEdit, public cw::IEditBuffer {
    Q_OBJECT
public:
    explicit CEdit1(QWidget* parent = nullptr);
    ~CEdit1() override;

    // The view's settings: colours and the shortcut table are read from here
    // at every paint and key press; nullptr paints in the palette's colours
    // and runs no shortcut.
    void SetSettings(const cw::EditorSettings* settings);
    // Runs with the index of the shortcut entry a key press matched, before
    // the widget handles the key itself.
    void SetActionHandler(std::function<void(int action)> handler);
    // Also told when the key went down, where the window system says.
    void SetActionHandler(std::function<void(int action, cw::EventTime pressed)> handler);
    // Keys the widget must leave to the window's shortcuts even where it has a
    // use for them (Tab, Shift+End, Ctrl+A, ...). Keypad keys count as their
    // main-keyboard twins, except digits: Ctrl+1 is not Ctrl with keypad 1,
    // which the widget keeps (and types nothing for).
    void SetAcceleratorKeys(const QList<QKeySequence>& keys);

    // cw::IEditBuffer
    std::string GetText() const override;
    void SetText(std::string_view bytes) override;
    int GetLength() const override { return lines_.Total(); }
    const cw::ITextCodec& Codec() const override { return *codec_; }
    void SetCodec(const cw::ITextCodec& codec) override;
    void GetSel(int& start, int& end) const override;
    void SetSel(int start, int end) override;
    int GetCaret() const override;
    int GetLineCount() const override { return lines_.Count(); }
    int LineFromChar(int pos) const override;
    int LineIndex(int line) const override;
    int LineLength(int line) const override;
    std::string GetLine(int line) const override;
    std::string GetRange(int start, int end) const override;
    void ReplaceSel(std::string_view bytes, bool canUndo) override;
    bool CanUndo() const override;
    void Undo() override;
    bool CanRedo() const override;
    void Redo() override;
    void BeginUndoStep() override;
    void EndUndoStep() override;
    void Cut() override;
    void Copy() override;
    void Paste() override;
    void ScrollCaret() override;
    bool GetModify() const override { return modified_; }
    void SetModify(bool modified) override { modified_ = modified; }
    int GetLimitText() const override { return limit_; }
    void SetLimitText(int bytes) override { limit_ = bytes; }
    void SetMaxTextHandler(std::function<void()> handler) override { onMaxText_ = std::move(handler); }
    void SetRedraw(bool enabled) override;

    // Whether the input method is composing a syllable here: it shows on
    // screen but is not in the text yet.
    bool Composing() const { return composing_; }
    // Ends a running composition by committing the syllable where it is
    // shown, so that what follows (a click, a command) sees it in the text.
    void FinishComposition();
    // How a composition is finished: the input method's reset, which commits
    // the syllable. Tests stand in for the input method here.
    void SetCompositionReset(std::function<void()> reset) { resetComposition_ = std::move(reset); }

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    class EditStep;

    // The codec's stand-ins for a lone CR and LF.
    void TakeStandIns();
    int EncodedLength(const QString& s) const;
    void OnContentsChange(int position, int charsRemoved, int charsAdded);
    void RebuildLengths();
    // Turns every stand-in CR LF pair an edit brought together into a real
    // line break: in the blocks holding positions from..to, inside the edit's
    // own undo step; SplitPendingBreaks catches edits made elsewhere.
    void SplitBreaksBetween(int from, int to);
    // Lone bytes just before byte offset may now form a character with the
    // bytes after it: the characters from there on are decoded again as the
    // text has them, inside the edit's own undo step.
    // True when it changed anything.
    bool JoinPairsAt(int offset);
    // A stand-in of a byte above 0x7F, which may be part of a character.
    bool IsHighStandIn(char16_t u) const;
    void SplitPendingBreaks();
    bool NearStandIns(const QTextCursor& c) const;
    int OffsetOfPosition(int position) const;
    int PositionOfOffset(int offset) const;
    int SnapOffset(int offset) const;
    std::string BlockBytes(int block) const;
    // Raises the text limit when adding bytes in place of the selection would
    // cross it; true when it did, and the caller reports it once the bytes
    // are in.
    bool RaiseLimitFor(std::size_t added);
    // Inserts text typed, pasted or dropped by the user.
    void InsertUserText(const QString& text);
    void NotifyMaxText();

    const cw::EditorSettings* settings_ = nullptr;
    cw::KeyDispatch keys_;
    std::function<void()> onMaxText_;

    const cw::ITextCodec* codec_ = &cw::Cp949Codec();
    // A stand-in CR directly before a stand-in LF encodes to CR LF, a line
    // break: no block may hold that pair, or the widget's lines and the
    // text's lines part.
    QChar crStandIn_;
    QChar lfStandIn_;
    QString crLfStandIns_;

    cw::LineTable lines_;  // one line per block

    bool modified_ = false;
    int limit_ = 30000;     // the control's default until the view sets its own
    int quiet_ = 0;         // > 0: a change the modification mark must not see
    bool loading_ = false;  // SetText measures the lines itself
    bool splitPending_ = false;
    int stepDepth_ = 0;       // open BeginUndoStep calls
    bool stepBegun_ = false;  // the step they gather has its first edit
    bool composing_ = false;
    std::function<void()> resetComposition_;
};
