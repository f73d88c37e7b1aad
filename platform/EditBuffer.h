#pragma once
// The multi-line edit control as the program uses it. Every position taken or
// returned is a byte offset into the text's bytes, in the document's encoding
// (CP949, or UTF-8; see Codec()). Lines end at CR LF only; a lone CR or LF is
// an ordinary byte of its line, kept and saved as it came. An offset
// that falls inside a multi-byte character means that character's start.
// tests/common/EditBufferContract.h holds the behaviour every implementation
// must show.
#include <functional>
#include <string>
#include <string_view>

namespace cw {

class ITextCodec;

class IEditBuffer {
public:
    virtual ~IEditBuffer() = default;

    // Whole text. SetText clears the modification mark and the undo history and
    // is not bound by the text limit. The selection goes to 0.
    virtual std::string GetText() const = 0;
    virtual void SetText(std::string_view bytes) = 0;
    virtual int GetLength() const = 0;

    // The encoding of the bytes; CP949 until set. SetCodec keeps the bytes and
    // reads them anew in the new encoding: the selection snaps to its
    // characters, the undo history is cleared, the modification mark stays.
    virtual const ITextCodec& Codec() const = 0;
    virtual void SetCodec(const ITextCodec& codec) = 0;

    // Selection: anchor at start, caret at end. end == -1 means the end of the
    // text; start == -1 removes the selection and leaves the caret where it is.
    // Positions are clamped to the text. GetSel returns the lower offset first.
    virtual void GetSel(int& start, int& end) const = 0;
    virtual void SetSel(int start, int end) = 0;
    virtual int GetCaret() const = 0;

    // Lines are numbered from 0; there is always at least one.
    virtual int GetLineCount() const = 0;
    // pos == -1: the caret's line, or the line of the selection's start when
    // text is selected.
    virtual int LineFromChar(int pos) const = 0;
    // Offset of the line's first byte; line == -1 is the caret's line; -1 when
    // the line does not exist.
    virtual int LineIndex(int line) const = 0;
    // Length in bytes without the line break; line == -1 is the caret's line;
    // 0 for a line that does not exist.
    virtual int LineLength(int line) const = 0;
    // The line's bytes without its line break; empty for a missing line.
    virtual std::string GetLine(int line) const = 0;
    // Bytes [start, end) of the text, clamped.
    virtual std::string GetRange(int start, int end) const = 0;

    // Replaces the selection (or inserts at the caret); the caret ends after the
    // inserted bytes, or after the character they form when they join a lone
    // byte beside them into one multi-byte character. Sets the modification
    // mark. Nothing is ever cut at the text limit: an insertion that would take
    // the text past it first raises the limit to the new length + 10,000, goes
    // in whole, and then the max-text handler runs, once.
    // canUndo == true makes the change a step of the undo history; false drops
    // the whole history, so that an Undo right after it does nothing.
    virtual void ReplaceSel(std::string_view bytes, bool canUndo) = 0;

    // The undo history has any number of steps. Undo takes the last step back
    // and puts the caret back where it was before the step's first change
    // (after the text it restored when that change began at the caret); Redo
    // makes the step again, the caret after what it inserted last. A change
    // after an Undo drops the steps it could have redone.
    virtual bool CanUndo() const = 0;
    virtual void Undo() = 0;
    virtual bool CanRedo() const = 0;
    virtual void Redo() = 0;
    // The changes made between the two calls are one step; pairs may nest, the
    // outermost decides. Use UndoStep rather than calling them by hand.
    virtual void BeginUndoStep() = 0;
    virtual void EndUndoStep() = 0;

    virtual void Cut() = 0;
    virtual void Copy() = 0;
    virtual void Paste() = 0;
    virtual void ScrollCaret() = 0;

    virtual bool GetModify() const = 0;
    virtual void SetModify(bool modified) = 0;

    virtual int GetLimitText() const = 0;
    virtual void SetLimitText(int bytes) = 0;
    virtual void SetMaxTextHandler(std::function<void()> handler) = 0;

    // Painting lock for multi-step rewrites: false stops repainting, true
    // resumes it and repaints.
    virtual void SetRedraw(bool enabled) = 0;
};

// SetText in another encoding, without reading the old text in the new one.
inline void SetTextAs(IEditBuffer& edit, std::string_view bytes, const ITextCodec& codec) {
    if (&edit.Codec() != &codec) {
        edit.SetText({});
        edit.SetCodec(codec);
    }
    edit.SetText(bytes);
}

// Makes every change to edit during its lifetime one undo step.
class UndoStep {
public:
    explicit UndoStep(IEditBuffer& edit) : edit_(edit) { edit_.BeginUndoStep(); }
    ~UndoStep() { edit_.EndUndoStep(); }
    UndoStep(const UndoStep&) = delete;
    UndoStep& operator=(const UndoStep&) = delete;

private:
    IEditBuffer& edit_;
};

}  // namespace cw
