/*
 * Wraps a MemoryEditBuffer so that a test can run editing code on it and then read how that code
 * behaved. Calls go through to the wrapped buffer, and a few bump a counter on the way. SetText
 * and ReplaceSel pass through Count, which asks the wrapped buffer whether redrawing is on at that
 * moment, so SetRedraw has to be forwarded for the tally to mean anything.
 */
#pragma once
// An edit buffer that forwards to the in-memory one and counts the changes
// made while painting was not locked, and the reads of the whole text.
#include "platform/MemoryEditBuffer.h"

namespace cw::testing {

class PaintLockProbe final : public IEditBuffer {
public:
    explicit PaintLockProbe(std::string_view text) : inner(text) {}

    std::string GetText() const override {
        ++wholeTextReads;
        return inner.GetText();
    }
    void SetText(std::string_view bytes) override {
        // Counted before the text changes, so the redraw state seen is the one the change starts
        // under.
        Count();
        inner.SetText(bytes);
    }
    int GetLength() const override { return inner.GetLength(); }
    const ITextCodec& Codec() const override { return inner.Codec(); }
    void SetCodec(const ITextCodec& codec) override { inner.SetCodec(codec); }
    void GetSel(int& start, int& end) const override { inner.GetSel(start, end); }
    void SetSel(int start, int end) override { inner.SetSel(start, end); }
    int GetCaret() const override { return inner.GetCaret(); }
    int GetLineCount() const override { return inner.GetLineCount(); }
    int LineFromChar(int pos) const override { return inner.LineFromChar(pos); }
    int LineIndex(int line) const override { return inner.LineIndex(line); }
    int LineLength(int line) const override { return inner.LineLength(line); }
    std::string GetLine(int line) const override { return inner.GetLine(line); }
    std::string GetRange(int start, int end) const override { return inner.GetRange(start, end); }
    void ReplaceSel(std::string_view bytes, bool canUndo) override {
        Count();
        inner.ReplaceSel(bytes, canUndo);
    }
    bool CanUndo() const override { return inner.CanUndo(); }
    // Undo, redo, cut and paste run inside the wrapped buffer and add nothing to changes or
    // unlockedChanges.
    void Undo() override { inner.Undo(); }
    bool CanRedo() const override { return inner.CanRedo(); }
    void Redo() override { inner.Redo(); }
    void BeginUndoStep() override { inner.BeginUndoStep(); }
    void EndUndoStep() override { inner.EndUndoStep(); }
    void Cut() override { inner.Cut(); }
    void Copy() override { inner.Copy(); }
    void Paste() override { inner.Paste(); }
    void ScrollCaret() override { inner.ScrollCaret(); }
    bool GetModify() const override { return inner.GetModify(); }
    void SetModify(bool modified) override { inner.SetModify(modified); }
    int GetLimitText() const override { return inner.GetLimitText(); }
    void SetLimitText(int bytes) override { inner.SetLimitText(bytes); }
    void SetMaxTextHandler(std::function<void()> handler) override { inner.SetMaxTextHandler(std::move(handler)); }
    void SetRedraw(bool enabled) override {
        // Two calls with false in a row add two; a call with true leaves the tally alone.
        if (!enabled) ++locks;
        inner.SetRedraw(enabled);
    }

    // Public, so a test can reach the buffer directly; edits made that way are not counted.
    MemoryEditBuffer inner;
    int changes = 0;
    int unlockedChanges = 0;
    int locks = 0;
    // Mutable because GetText is const; GetLine and GetRange do not add to it.
    mutable int wholeTextReads = 0;

private:
    void Count() {
        ++changes;
        if (inner.RedrawEnabled()) ++unlockedChanges;
    }
};

}  // namespace cw::testing
