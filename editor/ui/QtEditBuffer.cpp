#include "editor/ui/QtEditBuffer.h"

#include "platform/TextCodec.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <vector>

#include "platform/TextLimit.h"

namespace cw {

namespace {

std::u16string_view View(const QString& s) {
    return {reinterpret_cast<const char16_t*>(s.utf16()), static_cast<std::size_t>(s.size())};
}

// Bytes to widget text: lines split at CR LF only, joined with '\n' (the
// widget's block break); a lone CR or LF stays inside its line as a stand-in.
QString DecodeLines(std::string_view bytes, const ITextCodec& codec, std::vector<int>* lengths) {
    QString out;
    out.reserve(static_cast<qsizetype>(bytes.size()));
    std::size_t pos = 0;
    for (;;) {
        const std::size_t br = bytes.find("\r\n", pos);
        const std::size_t end = br == std::string_view::npos ? bytes.size() : br;
        const std::u16string line = codec.DecodeLine(bytes.substr(pos, end - pos));
        out.append(reinterpret_cast<const QChar*>(line.data()), static_cast<qsizetype>(line.size()));
        if (lengths) lengths->push_back(static_cast<int>(end - pos));
        if (br == std::string_view::npos) break;
        out.append(QLatin1Char('\n'));
        pos = br + 2;
    }
    return out;
}

}  // namespace

QtEditBuffer::EditStep::EditStep(QtEditBuffer& buffer, QTextCursor& cursor, bool open)
    : buffer_(buffer), cursor_(cursor), open_(open), at_(cursor.selectionStart()) {
    if (!open_) return;
    atOffset_ = buffer.OffsetOfPosition(at_);
    buffer.grouper_.OpenBlock(cursor_);
}

bool QtEditBuffer::EditStep::Close() {
    if (!open_) return false;
    open_ = false;
    const int caret = buffer_.edit_.textCursor().position();
    buffer_.SplitBreaksBetween(std::min(at_, caret) - 1, std::max(at_, caret) + 1);
    // The byte bookkeeping catches up as the block ends. Bytes before the
    // edit keep their offsets; the later place goes first, as its fix-up
    // moves nothing before it.
    cursor_.endEditBlock();
    const int end = buffer_.OffsetOfPosition(buffer_.edit_.textCursor().position());
    bool joined = buffer_.JoinPairsAt(std::max(atOffset_, end));
    if (end != atOffset_) joined = buffer_.JoinPairsAt(std::min(atOffset_, end)) || joined;
    return joined;
}

QtEditBuffer::QtEditBuffer(QPlainTextEdit& edit) : edit_(edit), codec_(&Cp949Codec()) {
    TakeStandIns();
    connect(edit_.document(), &QTextDocument::contentsChange, this, &QtEditBuffer::OnContentsChange);
}

QtEditBuffer::~QtEditBuffer() = default;

// ---- byte bookkeeping ----

void QtEditBuffer::TakeStandIns() {
    crStandIn_ = QChar(codec_->StandIn('\r'));
    lfStandIn_ = QChar(codec_->StandIn('\n'));
    crLfStandIns_ = QString(crStandIn_) + lfStandIn_;
}

int QtEditBuffer::EncodedLength(const QString& s) const { return static_cast<int>(codec_->EncodedLength(View(s))); }

void QtEditBuffer::RebuildLengths() {
    const QTextDocument* doc = edit_.document();
    std::vector<int> lengths;
    lengths.reserve(static_cast<std::size_t>(doc->blockCount()));
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const QString text = b.text();
        if (text.contains(crLfStandIns_)) splitPending_ = true;
        lengths.push_back(EncodedLength(text));
    }
    lines_.Assign(std::move(lengths));
}

void QtEditBuffer::OnContentsChange(int position, int charsRemoved, int charsAdded) {
    if (loading_ || (charsRemoved == 0 && charsAdded == 0)) return;
    if (quiet_ == 0) modified_ = true;
    const QTextDocument* doc = edit_.document();
    const int newCount = doc->blockCount();
    const int oldCount = lines_.Count();
    const int lastChar = std::max(0, doc->characterCount() - 1);
    // Blocks before the one holding position and after the one holding the
    // end of the inserted text are untouched; only those in between are
    // measured again.
    const QTextBlock first = doc->findBlock(std::clamp(position, 0, lastChar));
    const QTextBlock last = doc->findBlock(std::clamp(position + charsAdded, 0, lastChar));
    if (!first.isValid() || !last.isValid()) {
        RebuildLengths();
        return;
    }
    const int f = first.blockNumber();
    const int l = last.blockNumber();
    const int lastOld = l + (oldCount - newCount);
    if (l < f || lastOld < f || lastOld >= oldCount) {
        RebuildLengths();
        return;
    }
    std::vector<int> fresh;
    fresh.reserve(static_cast<std::size_t>(l - f + 1));
    for (QTextBlock b = first;; b = b.next()) {
        const QString text = b.text();
        if (!splitPending_ && text.contains(crLfStandIns_)) {
            splitPending_ = true;
            QMetaObject::invokeMethod(this, &QtEditBuffer::SplitPendingBreaks, Qt::QueuedConnection);
        }
        fresh.push_back(EncodedLength(text));
        if (b == last) break;
    }
    lines_.Replace(f, lastOld - f + 1, fresh);
}

int QtEditBuffer::OffsetOfPosition(int position) const {
    const QTextBlock block = edit_.document()->findBlock(position);
    if (!block.isValid()) return lines_.Total();
    const QString text = block.text();
    const auto index = static_cast<std::size_t>(std::max(0, position - block.position()));
    return lines_.Start(block.blockNumber()) + static_cast<int>(codec_->IndexToOffset(View(text), index));
}

int QtEditBuffer::PositionOfOffset(int offset) const {
    const auto [b, rel] = lines_.PlaceOf(offset);
    const QTextBlock block = edit_.document()->findBlockByNumber(b);
    // Between CR and LF there is no widget position: the line's end stands for it.
    if (rel >= lines_.Length(b)) return block.position() + block.length() - 1;
    return block.position() +
           static_cast<int>(codec_->OffsetToIndex(View(block.text()), static_cast<std::size_t>(rel)));
}

int QtEditBuffer::SnapOffset(int offset) const {
    const auto [b, rel] = lines_.PlaceOf(offset);
    const int start = lines_.Start(b);
    if (rel >= lines_.Length(b)) return start + rel;  // the CR and LF are single bytes
    const QString text = edit_.document()->findBlockByNumber(b).text();
    const std::size_t index = codec_->OffsetToIndex(View(text), static_cast<std::size_t>(rel));
    return start + static_cast<int>(codec_->IndexToOffset(View(text), index));
}

std::string QtEditBuffer::BlockBytes(int block) const {
    return codec_->Encode(View(edit_.document()->findBlockByNumber(block).text()));
}

void QtEditBuffer::SplitBreaksBetween(int from, int to) {
    QTextDocument* doc = edit_.document();
    QTextBlock b = doc->findBlock(std::max(0, from));
    QTextCursor c(doc);
    while (b.isValid() && b.position() <= to) {
        const qsizetype at = b.text().indexOf(crLfStandIns_);
        if (at < 0) {
            b = b.next();
            continue;
        }
        c.setPosition(b.position() + static_cast<int>(at));
        c.setPosition(b.position() + static_cast<int>(at) + 2, QTextCursor::KeepAnchor);
        c.insertText(QStringLiteral("\n"));
        b = c.block();  // the rest of the old block
    }
}

void QtEditBuffer::SplitPendingBreaks() {
    if (!splitPending_) return;
    splitPending_ = false;
    // An edit this control did not wrap (the context menu's undo, say): the
    // fix-up is an undo step of its own.
    SplitBreaksBetween(0, edit_.document()->characterCount());
}

bool QtEditBuffer::IsHighStandIn(char16_t u) const { return codec_->IsStandIn(u) && u - codec_->StandIn(0) >= 0x80; }

bool QtEditBuffer::JoinPairsAt(int offset) {
    const auto [b, rel] = lines_.PlaceOf(offset);
    if (rel <= 0 || rel > lines_.Length(b)) return false;
    const QTextBlock block = edit_.document()->findBlockByNumber(b);
    const QString text = block.text();
    const auto at = static_cast<qsizetype>(codec_->OffsetToIndex(View(text), static_cast<std::size_t>(rel)));
    // A multi-byte character takes at most three bytes before the place: a
    // UTF-8 lead may wait there behind lone continuations.
    qsizetype start = at;
    // The second half of a surrogate pair is no stand-in, whatever its value.
    while (start > 0 && at - start < 3 && IsHighStandIn(text[start - 1].unicode()) &&
           !(start > 1 && text[start - 2].isHighSurrogate()))
        --start;
    if (start == at) return false;
    // The pairing can shift along a run of double-byte characters and lone
    // bytes in CP949, whose lead bytes may also be trail bytes; a UTF-8
    // character never starts with a continuation, so there it ends the run.
    // A byte below 0x80 ends any pair, and a character written as a
    // reference starts with one.
    const bool cp949 = codec_->Encoding() == TextEncoding::Cp949;
    qsizetype end = start;
    while (end < text.size()) {
        const char16_t u = text[end].unicode();
        if (u < 0x80 || (codec_->IsStandIn(u) && !IsHighStandIn(u))) {
            ++end;
            break;
        }
        if (!IsHighStandIn(u) && (!cp949 || codec_->EncodedLength(std::u16string_view(&u, 1)) != 2)) break;
        ++end;
    }
    const std::u16string_view run =
        View(text).substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
    const std::u16string fresh = codec_->DecodeLine(codec_->Encode(run));
    if (fresh == run) return false;
    QTextCursor c(edit_.document());
    c.setPosition(block.position() + static_cast<int>(start));
    c.setPosition(block.position() + static_cast<int>(end), QTextCursor::KeepAnchor);
    c.joinPreviousEditBlock();
    c.insertText(QString(reinterpret_cast<const QChar*>(fresh.data()), static_cast<qsizetype>(fresh.size())));
    c.endEditBlock();
    return true;
}

bool QtEditBuffer::NearStandIns(const QTextCursor& c) const {
    QTextBlock b = edit_.document()->findBlock(c.selectionStart());
    if (b.previous().isValid()) b = b.previous();
    const QTextBlock last = edit_.document()->findBlock(c.selectionEnd()).next();
    for (; b.isValid(); b = b.next()) {
        const QString text = b.text();
        if (text.contains(crStandIn_) || text.contains(lfStandIn_)) return true;
        if (b == last) break;
    }
    return false;
}

// ---- IEditBuffer ----

std::string QtEditBuffer::GetText() const {
    // One pass over the raw text: walking the blocks costs a tree lookup each.
    const QString raw = edit_.document()->toRawText();
    const std::u16string_view all = View(raw);
    std::string out;
    out.reserve(static_cast<std::size_t>(lines_.Total()));
    const auto blocks = static_cast<std::size_t>(lines_.Count());
    std::size_t from = 0;
    for (std::size_t b = 0; b < blocks; ++b) {
        std::size_t to = all.find(char16_t{0x2029}, from);
        if (to == std::u16string_view::npos) to = all.size();
        if (b > 0) out += "\r\n";
        out += codec_->Encode(all.substr(from, to - from));
        from = std::min(all.size(), to + 1);
    }
    return out;
}

void QtEditBuffer::SetText(std::string_view bytes) {
    std::vector<int> lengths;
    const QString text = DecodeLines(bytes, *codec_, &lengths);
    loading_ = true;
    edit_.setPlainText(text);
    loading_ = false;
    lines_.Assign(std::move(lengths));
    // A character the widget would itself take for a break (none that the
    // codec produces) would put blocks and lines out of step.
    if (edit_.document()->blockCount() != lines_.Count()) RebuildLengths();
    modified_ = false;
    if (onTextReplaced_) onTextReplaced_();
}

void QtEditBuffer::SetCodec(const ITextCodec& codec) {
    if (&codec == codec_) return;
    const QTextCursor c = edit_.textCursor();
    const int anchor = OffsetOfPosition(c.anchor());
    const int caret = OffsetOfPosition(c.position());
    const bool modified = modified_;
    const std::string bytes = GetText();
    codec_ = &codec;
    TakeStandIns();
    SetText(bytes);
    SetSel(anchor, caret);
    modified_ = modified;
}

void QtEditBuffer::GetSel(int& start, int& end) const {
    const QTextCursor c = edit_.textCursor();
    start = OffsetOfPosition(c.selectionStart());
    end = c.hasSelection() ? OffsetOfPosition(c.selectionEnd()) : start;
}

void QtEditBuffer::SetSel(int start, int end) {
    QTextCursor c = edit_.textCursor();
    if (start == -1) {
        c.clearSelection();
    } else {
        if (end < 0) end = lines_.Total();
        c.setPosition(PositionOfOffset(start));
        c.setPosition(PositionOfOffset(end), QTextCursor::KeepAnchor);
    }
    edit_.setTextCursor(c);
}

int QtEditBuffer::GetCaret() const { return OffsetOfPosition(edit_.textCursor().position()); }

int QtEditBuffer::LineFromChar(int pos) const {
    if (pos < 0) return edit_.document()->findBlock(edit_.textCursor().selectionStart()).blockNumber();
    return lines_.LineOf(pos);
}

int QtEditBuffer::LineIndex(int line) const {
    if (line < 0) line = edit_.textCursor().blockNumber();
    if (line >= GetLineCount()) return -1;
    return lines_.Start(line);
}

int QtEditBuffer::LineLength(int line) const {
    if (line < 0) line = edit_.textCursor().blockNumber();
    if (line >= GetLineCount()) return 0;
    return lines_.Length(line);
}

std::string QtEditBuffer::GetLine(int line) const {
    if (line < 0) line = edit_.textCursor().blockNumber();
    if (line >= GetLineCount()) return {};
    return BlockBytes(line);
}

std::string QtEditBuffer::GetRange(int start, int end) const {
    start = SnapOffset(start);
    end = SnapOffset(end);
    if (end <= start) return {};
    const int first = lines_.LineOf(start);
    const int last = lines_.LineOf(end - 1);
    const int lineCount = GetLineCount();
    std::string out;
    out.reserve(static_cast<std::size_t>(end - start));
    for (int b = first; b <= last; ++b) {
        std::string piece = BlockBytes(b);
        if (b + 1 < lineCount) piece += "\r\n";
        const int pieceStart = lines_.Start(b);
        const int from = std::max(start, pieceStart) - pieceStart;
        const int to = std::min(end, pieceStart + static_cast<int>(piece.size())) - pieceStart;
        if (to > from) out.append(piece, static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
    }
    return out;
}

bool QtEditBuffer::RaiseLimitFor(std::size_t added) {
    int s = 0, e = 0;
    GetSel(s, e);
    const int limit =
        LimitFor(limit_, static_cast<std::size_t>(lines_.Total()), static_cast<std::size_t>(e - s), added);
    if (limit == limit_) return false;
    limit_ = limit;
    return true;
}

void QtEditBuffer::NotifyMaxText() {
    if (onMaxText_) onMaxText_();
}

void QtEditBuffer::ReplaceSel(std::string_view bytes, bool canUndo) {
    int s = 0, e = 0;
    GetSel(s, e);
    const bool raised = RaiseLimitFor(bytes.size());
    const QString text = DecodeLines(bytes, *codec_, nullptr);
    QTextCursor c = edit_.textCursor();
    bool joined = false;
    {
        EditStep step(*this, c);
        if (c.hasSelection()) c.removeSelectedText();
        if (!text.isEmpty()) c.insertText(text);
        joined = step.Close();
    }
    if (joined) {
        // The bytes paired with lone bytes beside them: the caret goes after
        // them, or after the character they end inside, as in the text.
        const int end = s + static_cast<int>(bytes.size());
        int position = PositionOfOffset(end);
        if (SnapOffset(end) != end) position += edit_.document()->characterAt(position).isHighSurrogate() ? 2 : 1;
        c.setPosition(position);
    }
    edit_.setTextCursor(c);
    if (!canUndo) {
        edit_.document()->clearUndoRedoStacks();
        grouper_.Forget();
    }
    modified_ = true;
    if (raised) NotifyMaxText();
}

bool QtEditBuffer::CanUndo() const { return edit_.document()->isUndoAvailable(); }

// Every state on the undo stack has its breaks split, so undo needs no fix-up.
void QtEditBuffer::Undo() { edit_.undo(); }

bool QtEditBuffer::CanRedo() const { return edit_.document()->isRedoAvailable(); }

void QtEditBuffer::Redo() { edit_.redo(); }

void QtEditBuffer::Cut() {
    QTextCursor c = edit_.textCursor();
    EditStep step(*this, c);
    edit_.cut();
}

void QtEditBuffer::Copy() { edit_.copy(); }

void QtEditBuffer::Paste() { edit_.paste(); }

void QtEditBuffer::ScrollCaret() { edit_.ensureCursorVisible(); }

void QtEditBuffer::SetRedraw(bool enabled) {
    edit_.setUpdatesEnabled(enabled);
    if (enabled) edit_.viewport()->update();
}

// ---- the widget's own editing ----

std::size_t QtEditBuffer::UserTextBytes(const QString& text) const {
    return codec_->EncodedLength(View(text)) + static_cast<std::size_t>(text.count(QLatin1Char('\n')));
}

void QtEditBuffer::InsertUserText(const QString& text) {
    const bool raised = RaiseLimitFor(UserTextBytes(text));
    QTextCursor c = edit_.textCursor();
    {
        EditStep step(*this, c);
        if (c.hasSelection()) c.removeSelectedText();
        if (!text.isEmpty()) c.insertText(text);
    }
    edit_.setTextCursor(c);
    edit_.ensureCursorVisible();
    if (raised) NotifyMaxText();
}

}  // namespace cw
