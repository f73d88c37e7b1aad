#pragma once
// The reference edit buffer: the whole text as bytes, with the original edit
// control's one-step undo. Used by the logic's tests and benchmarks.
#include <string>
#include <vector>

#include "platform/EditBuffer.h"

namespace cw {

class MemoryEditBuffer final : public IEditBuffer {
public:
    MemoryEditBuffer() = default;
    explicit MemoryEditBuffer(std::string_view text) { SetText(text); }

    std::string GetText() const override { return text_; }
    void SetText(std::string_view bytes) override;
    int GetLength() const override { return static_cast<int>(text_.size()); }
    const ITextCodec& Codec() const override { return *codec_; }
    void SetCodec(const ITextCodec& codec) override;

    void GetSel(int& start, int& end) const override;
    void SetSel(int start, int end) override;
    int GetCaret() const override { return caret_; }

    int GetLineCount() const override;
    int LineFromChar(int pos) const override;
    int LineIndex(int line) const override;
    int LineLength(int line) const override;
    std::string GetLine(int line) const override;
    std::string GetRange(int start, int end) const override;

    void ReplaceSel(std::string_view bytes, bool canUndo) override;
    bool CanUndo() const override { return undoValid_; }
    void Undo() override;

    void Cut() override;
    void Copy() override;
    void Paste() override;
    void ScrollCaret() override { ++scrollCount_; }

    bool GetModify() const override { return modified_; }
    void SetModify(bool modified) override { modified_ = modified; }

    int GetLimitText() const override { return limit_; }
    void SetLimitText(int bytes) override { limit_ = bytes; }
    void SetMaxTextHandler(std::function<void()> handler) override { onMaxText_ = std::move(handler); }

    void SetRedraw(bool enabled) override { redraw_ = enabled; }

    // Test hooks.
    bool RedrawEnabled() const { return redraw_; }
    int ScrollCount() const { return scrollCount_; }
    static std::string& Clipboard();

private:
    void RebuildLines() const;
    int Clamp(int pos) const;

    int CharStart(int pos) const;

    const ITextCodec* codec_ = &Cp949Codec();
    std::string text_;
    int anchor_ = 0;
    int caret_ = 0;
    bool modified_ = false;
    int limit_ = 30000;  // the control's default before the view raises it
    std::function<void()> onMaxText_;
    bool redraw_ = true;
    int scrollCount_ = 0;

    // One-step undo: the text and selection before the last undoable change.
    bool undoValid_ = false;
    std::string undoText_;
    int undoAnchor_ = 0;
    int undoCaret_ = 0;

    // Line starts, rebuilt lazily after a change.
    mutable std::vector<int> lineStarts_;
    mutable bool linesDirty_ = true;
};

}  // namespace cw
