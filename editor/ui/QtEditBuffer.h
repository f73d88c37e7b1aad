#pragma once
// The edit buffer interface over a QPlainTextEdit: byte offsets of the text
// in the document's encoding, mapped onto the widget's characters.
//
// Each widget block is one line. Per-block byte lengths are kept up to date
// from the document's change notifications, so mapping a byte offset to a
// widget position costs one line's worth of work plus a prefix walk from the
// last changed line, never a re-encoding of the text.
//
// A lone CR or LF, a zero byte, and a byte the encoding cannot read, shows in
// the widget as the codec's stand-in character. Whatever edits the widget, the buffer keeps
// its lines those of the text: a stand-in CR meeting a stand-in LF becomes a
// line break, and lone bytes brought side by side are read again as the
// character they form. Edits the buffer makes, and those the widget's owner
// wraps in an EditStep, get that fix-up inside their own undo step; any other
// edit gets it afterwards, as a step of its own.
#include <QChar>
#include <QObject>
#include <QString>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "editor/ui/UndoStepGrouper.h"
#include "platform/EditBuffer.h"
#include "platform/LineTable.h"

class QPlainTextEdit;
class QTextCursor;

namespace cw {

class QtEditBuffer : public QObject, public IEditBuffer {
    Q_OBJECT
public:
    // edit must outlive the buffer and keep its document.
    explicit QtEditBuffer(QPlainTextEdit& edit);
    ~QtEditBuffer() override;

    // IEditBuffer
    std::string GetText() const override;
    void SetText(std::string_view bytes) override;
    int GetLength() const override { return lines_.Total(); }
    const ITextCodec& Codec() const override { return *codec_; }
    void SetCodec(const ITextCodec& codec) override;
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
    void BeginUndoStep() override { grouper_.Begin(); }
    void EndUndoStep() override { grouper_.End(); }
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

    // ---- for the widget's own editing (keys, input method, drops) ----

    // One edit and its fix-ups as one undo step. Opened on a copy of the
    // widget's cursor at the selection's start, closed once the edit is done
    // by fixing up between there and where the caret ended; the edit may go
    // through that copy. Inside an undo step of the buffer's own it joins the
    // step's earlier edits. Opened with open == false it does nothing, for an
    // edit that cannot need a fix-up (see NearStandIns).
    class EditStep {
    public:
        EditStep(QtEditBuffer& buffer, QTextCursor& cursor, bool open = true);
        ~EditStep() { Close(); }
        EditStep(const EditStep&) = delete;
        EditStep& operator=(const EditStep&) = delete;

        // Ends the step; true when lone bytes were paired.
        bool Close();

    private:
        QtEditBuffer& buffer_;
        QTextCursor& cursor_;
        bool open_;
        int at_;
        int atOffset_ = 0;
    };

    // Changes made while one lives leave the modification mark alone: an
    // input method's composition shows on screen but is not in the text yet.
    class Unmarked {
    public:
        explicit Unmarked(QtEditBuffer& buffer) : buffer_(buffer) { ++buffer_.quiet_; }
        ~Unmarked() { --buffer_.quiet_; }
        Unmarked(const Unmarked&) = delete;
        Unmarked& operator=(const Unmarked&) = delete;

    private:
        QtEditBuffer& buffer_;
    };

    // Whether an edit of the widget's own at c may bring a stand-in CR and LF
    // together, and so needs an EditStep.
    bool NearStandIns(const QTextCursor& c) const;
    // The bytes text (line breaks as '\n') adds once encoded.
    std::size_t UserTextBytes(const QString& text) const;
    // Raises the text limit when adding bytes in place of the selection would
    // cross it; true when it did, and the caller reports it with NotifyMaxText
    // once the bytes are in.
    bool RaiseLimitFor(std::size_t added);
    void NotifyMaxText();
    // Inserts text typed, pasted or dropped by the user (line breaks as '\n')
    // in place of the selection, whole, and scrolls to the caret.
    void InsertUserText(const QString& text);
    // Runs whenever SetText has put a whole new text in.
    void SetTextReplacedHandler(std::function<void()> handler) { onTextReplaced_ = std::move(handler); }
    // Inside SetText, where the lines are not measured yet.
    bool Loading() const { return loading_; }

private:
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
    int OffsetOfPosition(int position) const;
    int PositionOfOffset(int offset) const;
    int SnapOffset(int offset) const;
    std::string BlockBytes(int block) const;

    QPlainTextEdit& edit_;
    std::function<void()> onMaxText_;
    std::function<void()> onTextReplaced_;

    const ITextCodec* codec_;  // CP949 until the document says otherwise
    // A stand-in CR directly before a stand-in LF encodes to CR LF, a line
    // break: no block may hold that pair, or the widget's lines and the
    // text's lines part.
    QChar crStandIn_;
    QChar lfStandIn_;
    QString crLfStandIns_;

    LineTable lines_;  // one line per block
    UndoStepGrouper grouper_;

    bool modified_ = false;
    int limit_ = 30000;     // the control's default until the view sets its own
    int quiet_ = 0;         // > 0: a change the modification mark must not see
    bool loading_ = false;  // SetText measures the lines itself
    bool splitPending_ = false;
};

}  // namespace cw
