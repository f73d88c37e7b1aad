#pragma once
// The multi-line edit control as the program uses it. Every position taken or
// returned is a byte offset into the text's bytes, in the document's encoding
// (CP949, or UTF-8; see Codec()). Lines end at CR LF only; a lone CR or LF is
// an ordinary byte of its line, as in the original edit control. An offset
// that falls inside a multi-byte character means that character's start.
// tests/common/EditBufferContract.h holds the behaviour every implementation
// must show.
#include <functional>
#include <string>
#include <string_view>

#include "platform/TextCodec.h"

namespace cw {

class IEditBuffer {
public:
    virtual ~IEditBuffer() = default;

    // Whole text. SetText clears the modification mark and the undo state and is
    // not bound by the text limit. The selection goes to 0.
    virtual std::string GetText() const = 0;
    virtual void SetText(std::string_view bytes) = 0;
    virtual int GetLength() const = 0;

    // The encoding of the bytes; CP949 until set. SetCodec keeps the bytes and
    // reads them anew in the new encoding: the selection snaps to its
    // characters, the undo state is cleared, the modification mark stays.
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
    // inserted bytes. Sets the modification mark. Obeys the text limit: what does
    // not fit is cut off (never inside a multi-byte character) and the max-text
    // handler runs once, after the change. canUndo == false makes this change
    // impossible to undo: an Undo right after it does nothing.
    virtual void ReplaceSel(std::string_view bytes, bool canUndo) = 0;
    virtual bool CanUndo() const = 0;
    virtual void Undo() = 0;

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

}  // namespace cw
