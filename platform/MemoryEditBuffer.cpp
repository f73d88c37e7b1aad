/*
 * Holds a text as one byte string and keeps a selection, a lazily built table of line starts and
 * an undo and redo history beside it. Edits go through ReplaceSel, which changes the bytes with
 * Apply and files the replacement with Record; Undo and Redo replay the filed replacements through
 * Apply again. Offsets are bytes, and the codec decides which of them start a character. Recorded
 * edits hold plain offsets, so whatever changes the text without recording it must drop the
 * history.
 */
#include "platform/MemoryEditBuffer.h"

#include <algorithm>

#include "platform/TextCodec.h"
#include "platform/TextLimit.h"

namespace cw {

MemoryEditBuffer::MemoryEditBuffer() : codec_(&Cp949Codec()) {}

MemoryEditBuffer::MemoryEditBuffer(std::string_view text) : MemoryEditBuffer() { SetText(text); }

// One string shared by every buffer in the process, so text copied in one can be pasted into
// another.
std::string& MemoryEditBuffer::Clipboard() {
    static std::string clipboard;
    return clipboard;
}

int MemoryEditBuffer::Clamp(int pos) const { return std::clamp(pos, 0, static_cast<int>(text_.size())); }

int MemoryEditBuffer::CharStart(int pos) const {
    return static_cast<int>(codec_->CharStart(text_, static_cast<std::size_t>(Clamp(pos))));
}

// Keeps only a pointer, so the codec must outlive its use here. The bytes stay as they are, which
// leaves the line table valid, but an offset that started a character before may now fall inside
// one, so both selection ends are moved to a start again.
void MemoryEditBuffer::SetCodec(const ITextCodec& codec) {
    codec_ = &codec;
    anchor_ = CharStart(anchor_);
    caret_ = CharStart(caret_);
    DropHistory();
}

void MemoryEditBuffer::RebuildLines() const {
    if (!linesDirty_) return;
    lineStarts_.clear();
    lineStarts_.push_back(0);
    const std::size_t n = text_.size();
    // Writing the bound as i + 1 < n keeps an empty text from wrapping the unsigned size. For
    // "a\r\nb" the table becomes 0, 3; a lone CR or LF starts no line.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        if (text_[i] == '\r' && text_[i + 1] == '\n') {
            lineStarts_.push_back(static_cast<int>(i + 2));
            ++i;
        }
    }
    linesDirty_ = false;
}

void MemoryEditBuffer::SetText(std::string_view bytes) {
    text_.assign(bytes);
    anchor_ = caret_ = 0;
    modified_ = false;
    DropHistory();
    linesDirty_ = true;
}

void MemoryEditBuffer::GetSel(int& start, int& end) const {
    start = std::min(anchor_, caret_);
    end = std::max(anchor_, caret_);
}

// A start of -1 collapses the selection to the caret and ignores end; a negative end means the end
// of the text. Other values are clamped to the text.
void MemoryEditBuffer::SetSel(int start, int end) {
    if (start == -1) {
        anchor_ = caret_;
        return;
    }
    const int len = static_cast<int>(text_.size());
    if (end < 0) end = len;
    // An offset inside a multi-byte character means that character's start.
    anchor_ = CharStart(start);
    caret_ = CharStart(end);
}

int MemoryEditBuffer::GetLineCount() const {
    RebuildLines();
    return static_cast<int>(lineStarts_.size());
}

int MemoryEditBuffer::LineFromChar(int pos) const {
    RebuildLines();
    if (pos < 0) pos = std::min(anchor_, caret_);
    pos = Clamp(pos);
    auto it = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), pos);
    return static_cast<int>(it - lineStarts_.begin()) - 1;
}

int MemoryEditBuffer::LineIndex(int line) const {
    RebuildLines();
    if (line < 0) line = LineFromChar(caret_);
    if (line >= static_cast<int>(lineStarts_.size())) return -1;
    return lineStarts_[static_cast<std::size_t>(line)];
}

int MemoryEditBuffer::LineLength(int line) const {
    RebuildLines();
    if (line < 0) line = LineFromChar(caret_);
    const int count = static_cast<int>(lineStarts_.size());
    if (line >= count) return 0;
    const int start = lineStarts_[static_cast<std::size_t>(line)];
    // A later line starts right after this one's CR LF, hence the 2 taken off; the last line runs
    // to the end of the text.
    const int end =
        line + 1 < count ? lineStarts_[static_cast<std::size_t>(line) + 1] - 2 : static_cast<int>(text_.size());
    return end - start;
}

std::string MemoryEditBuffer::GetLine(int line) const {
    if (line < 0) line = LineFromChar(caret_);
    const int start = LineIndex(line);
    if (start < 0) return {};
    return text_.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(LineLength(line)));
}

// Both ends move back to a character start, so a character that end cuts through is left out
// whole.
std::string MemoryEditBuffer::GetRange(int start, int end) const {
    start = CharStart(start);
    end = CharStart(end);
    if (end <= start) return {};
    return text_.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

void MemoryEditBuffer::Apply(int pos, int count, std::string_view bytes) {
    if (bytes.empty() && count == 0) return;
    if (linesDirty_) {
        text_.replace(static_cast<std::size_t>(pos), static_cast<std::size_t>(count), bytes);
        return;
    }
    // Keep the line table in step without a full rescan: only CR LF pairs
    // touching the replaced span can change.
    const int s = pos;
    const int e = pos + count;
    const int m = static_cast<int>(bytes.size());
    const int delta = m - count;
    // A start p stands for a CR at p - 2 and an LF at p - 1, so the pairs touching the span s to e
    // have p from s + 1 to e + 1. Those entries are erased and the later ones shifted. Inserting
    // at 5 between a CR at 4 and its LF erases start 6.
    auto first = std::lower_bound(lineStarts_.begin(), lineStarts_.end(), s + 1);
    auto last = std::upper_bound(first, lineStarts_.end(), e + 1);
    for (auto it = last; it != lineStarts_.end(); ++it) *it += delta;
    first = lineStarts_.erase(first, last);
    text_.replace(static_cast<std::size_t>(s), static_cast<std::size_t>(count), bytes);
    std::vector<int> added;
    // Begins one byte before the new bytes and ends with their last one, because a CR or LF at
    // either edge can pair with its neighbour in the kept text.
    const int from = std::max(0, s - 1);
    const int to = std::min(s + m - 1, static_cast<int>(text_.size()) - 2);
    for (int i = from; i <= to; ++i) {
        if (text_[static_cast<std::size_t>(i)] == '\r' && text_[static_cast<std::size_t>(i) + 1] == '\n')
            added.push_back(i + 2);
    }
    lineStarts_.insert(first, added.begin(), added.end());
}

int MemoryEditBuffer::AfterCharacter(int pos) const {
    const auto at = static_cast<std::size_t>(pos);
    const std::size_t start = codec_->CharStart(text_, at);
    return start == at ? pos : static_cast<int>(start + codec_->CharSize(text_, start));
}

void MemoryEditBuffer::Record(Edit edit) {
    redo_.clear();
    if (stepDepth_ > 0 && stepOpen_) {
        undo_.back().edits.push_back(std::move(edit));
        return;
    }
    // ReplaceSel moves the caret only after this call, so caret_ is still the position before the
    // change. A step gets its first edit as it is made and is therefore never empty, which Undo
    // and Redo rely on.
    undo_.push_back(Step{caret_, {}});
    undo_.back().edits.push_back(std::move(edit));
    stepOpen_ = stepDepth_ > 0;
}

void MemoryEditBuffer::DropHistory() {
    undo_.clear();
    redo_.clear();
    stepOpen_ = false;
}

void MemoryEditBuffer::BeginUndoStep() {
    // No step is made yet; the first Record does that, so a group without changes leaves nothing
    // to undo. Nested calls join the outermost group.
    if (stepDepth_++ == 0) stepOpen_ = false;
}

void MemoryEditBuffer::EndUndoStep() {
    if (stepDepth_ > 0 && --stepDepth_ == 0) stepOpen_ = false;
}

void MemoryEditBuffer::ReplaceSel(std::string_view bytes, bool canUndo) {
    int s = 0, e = 0;
    GetSel(s, e);
    const int limit = LimitFor(limit_, text_.size(), static_cast<std::size_t>(e - s), bytes.size());
    const bool raised = limit != limit_;
    limit_ = limit;
    if (!bytes.empty() || e > s) {
        // The removed bytes must be copied before Apply overwrites them.
        Edit edit{s, text_.substr(static_cast<std::size_t>(s), static_cast<std::size_t>(e - s)), std::string(bytes)};
        Apply(s, e - s, bytes);
        if (canUndo) Record(std::move(edit));
    }
    if (!canUndo) DropHistory();
    anchor_ = caret_ = AfterCharacter(s + static_cast<int>(bytes.size()));
    modified_ = true;
    // Called last, so the handler finds the text, selection and limit already updated.
    if (raised && onMaxText_) onMaxText_();
}

void MemoryEditBuffer::Undo() {
    if (undo_.empty()) return;
    Step step = std::move(undo_.back());
    undo_.pop_back();
    // An edit made later in the same group must start its own step, not join the older one now at
    // the back.
    stepOpen_ = false;
    // Newest first, since each offset refers to the text as the edits before it left it.
    for (auto it = step.edits.rbegin(); it != step.edits.rend(); ++it)
        Apply(it->pos, static_cast<int>(it->inserted.size()), it->removed);
    // Back where the caret was before the step, unless that was where its
    // first change began: then after what that change had removed.
    const Edit& first = step.edits.front();
    anchor_ = caret_ =
        step.caretBefore != first.pos ? step.caretBefore : first.pos + static_cast<int>(first.removed.size());
    redo_.push_back(std::move(step));
    modified_ = true;
}

void MemoryEditBuffer::Redo() {
    if (redo_.empty()) return;
    Step step = std::move(redo_.back());
    redo_.pop_back();
    stepOpen_ = false;
    for (const Edit& edit : step.edits) Apply(edit.pos, static_cast<int>(edit.removed.size()), edit.inserted);
    const Edit& last = step.edits.back();
    anchor_ = caret_ = AfterCharacter(last.pos + static_cast<int>(last.inserted.size()));
    undo_.push_back(std::move(step));
    modified_ = true;
}

void MemoryEditBuffer::Copy() {
    int s = 0, e = 0;
    GetSel(s, e);
    if (e > s) Clipboard() = GetRange(s, e);
}

void MemoryEditBuffer::Cut() {
    int s = 0, e = 0;
    GetSel(s, e);
    if (e <= s) return;
    // Must precede ReplaceSel, which removes the selected bytes.
    Copy();
    ReplaceSel({}, true);
}

void MemoryEditBuffer::Paste() {
    const std::string clip = Clipboard();
    if (!clip.empty()) ReplaceSel(clip, true);
}

}  // namespace cw
