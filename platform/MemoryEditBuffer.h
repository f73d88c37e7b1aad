#pragma once
// The reference edit buffer: the whole text as bytes, with an undo history
// that behaves as the Qt edit control's does. Used by the logic's tests and
// benchmarks.
#include <string>
#include <vector>

#include "platform/EditBuffer.h"

namespace cw {

class MemoryEditBuffer final : public IEditBuffer {
public:
    MemoryEditBuffer();  // empty, CP949
    explicit MemoryEditBuffer(std::string_view text);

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
    bool CanUndo() const override { return !undo_.empty(); }
    void Undo() override;
    bool CanRedo() const override { return !redo_.empty(); }
    void Redo() override;
    void BeginUndoStep() override;
    void EndUndoStep() override;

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
    // One replacement: what stood at pos and what replaced it.
    struct Edit {
        int pos;
        std::string removed;
        std::string inserted;
    };
    struct Step {
        int caretBefore;  // the caret before the step's first change
        std::vector<Edit> edits;
    };

    void RebuildLines() const;
    int Clamp(int pos) const;
    // Replaces count bytes at pos, keeping the line table in step.
    void Apply(int pos, int count, std::string_view bytes);
    void Record(Edit edit);
    void DropHistory();
    // pos, or the end of the multi-byte character pos falls inside.
    int AfterCharacter(int pos) const;

    int CharStart(int pos) const;

    const ITextCodec* codec_;
    std::string text_;
    int anchor_ = 0;
    int caret_ = 0;
    bool modified_ = false;
    int limit_ = 30000;  // the control's default before the view raises it
    std::function<void()> onMaxText_;
    bool redraw_ = true;
    int scrollCount_ = 0;

    std::vector<Step> undo_;
    std::vector<Step> redo_;
    int stepDepth_ = 0;      // open BeginUndoStep calls
    bool stepOpen_ = false;  // undo_.back() is the step they gather

    // Line starts, rebuilt lazily after a change.
    mutable std::vector<int> lineStarts_;
    mutable bool linesDirty_ = true;
};

}  // namespace cw
