#include "editor/ui/CEdit1.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <vector>

#include "platform/TextLimit.h"

namespace {

std::u16string_view View(const QString& s) {
    return {reinterpret_cast<const char16_t*>(s.utf16()), static_cast<std::size_t>(s.size())};
}

QColor ColorOf(const cw::RgbTriple& rgb) {
    const std::uint32_t v = rgb.Rgb();
    return QColor(static_cast<int>(v & 0xFFu), static_cast<int>((v >> 8) & 0xFFu), static_cast<int>((v >> 16) & 0xFFu));
}

// Bytes to widget text: lines split at CR LF only, joined with '\n' (the
// widget's block break); a lone CR or LF stays inside its line as a stand-in.
QString DecodeLines(std::string_view bytes, const cw::ITextCodec& codec, std::vector<int>* lengths) {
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

// Text from the clipboard or a drop: any of CR LF, CR, LF and the Unicode
// separators breaks a line. It ends at a NUL, as clipboard text always did.
QString NormalizeForeignText(QString text) {
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0) text.truncate(nul);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

// The bytes text (line breaks as '\n') adds once encoded.
std::size_t UserTextBytes(const QString& text, const cw::ITextCodec& codec) {
    return codec.EncodedLength(View(text)) + static_cast<std::size_t>(text.count(QLatin1Char('\n')));
}

}  // namespace

// One undo step for an edit and the fix-ups it may need: the splitting of the
// stand-in pairs it brought together, and the pairing of lone bytes it put
// side by side. Opened on a copy of the widget's cursor at the selection's
// start, closed once the edit is done by fixing up between there and where
// the caret ended. The edit may go through that copy. Inside an undo step of
// the buffer's own it joins the step's earlier edits.
class CEdit1::EditStep {
public:
    EditStep(CEdit1& edit, QTextCursor& cursor, bool open = true)
        : edit_(edit), cursor_(cursor), open_(open), at_(cursor.selectionStart()) {
        if (!open_) return;
        atOffset_ = edit.OffsetOfPosition(at_);
        if (edit.stepDepth_ > 0 && edit.stepBegun_)
            cursor_.joinPreviousEditBlock();
        else
            cursor_.beginEditBlock();
        if (edit.stepDepth_ > 0) edit.stepBegun_ = true;
    }
    ~EditStep() { Close(); }
    EditStep(const EditStep&) = delete;
    EditStep& operator=(const EditStep&) = delete;

    // Ends the step; true when lone bytes were paired.
    bool Close() {
        if (!open_) return false;
        open_ = false;
        const int caret = edit_.textCursor().position();
        edit_.SplitBreaksBetween(std::min(at_, caret) - 1, std::max(at_, caret) + 1);
        // The byte bookkeeping catches up as the block ends. Bytes before the
        // edit keep their offsets; the later place goes first, as its fix-up
        // moves nothing before it.
        cursor_.endEditBlock();
        const int end = edit_.OffsetOfPosition(edit_.textCursor().position());
        bool joined = edit_.JoinPairsAt(std::max(atOffset_, end));
        if (end != atOffset_) joined = edit_.JoinPairsAt(std::min(atOffset_, end)) || joined;
        return joined;
    }

private:
    CEdit1& edit_;
    QTextCursor& cursor_;
    bool open_;
    int at_;
    int atOffset_ = 0;
};

CEdit1::CEdit1(QWidget* parent) : QPlainTextEdit(parent) {
    TakeStandIns();
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setWordWrapMode(QTextOption::NoWrap);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(false);
    // The background is filled in paintEvent from the settings of the moment.
    viewport()->setAutoFillBackground(false);
    resetComposition_ = [] { QGuiApplication::inputMethod()->reset(); };
    connect(document(), &QTextDocument::contentsChange, this, &CEdit1::OnContentsChange);
}

CEdit1::~CEdit1() = default;

void CEdit1::SetSettings(const cw::EditorSettings* settings) {
    settings_ = settings;
    keys_.SetSettings(settings);
    viewport()->update();
}

void CEdit1::SetActionHandler(std::function<void(int action)> handler) { keys_.SetActionHandler(std::move(handler)); }

void CEdit1::SetActionHandler(std::function<void(int action, cw::EventTime pressed)> handler) {
    keys_.SetActionHandler(std::move(handler));
}

void CEdit1::SetAcceleratorKeys(const QList<QKeySequence>& keys) { keys_.SetAcceleratorKeys(keys); }

// ---- byte bookkeeping ----

void CEdit1::TakeStandIns() {
    crStandIn_ = QChar(codec_->StandIn('\r'));
    lfStandIn_ = QChar(codec_->StandIn('\n'));
    crLfStandIns_ = QString(crStandIn_) + lfStandIn_;
}

int CEdit1::EncodedLength(const QString& s) const { return static_cast<int>(codec_->EncodedLength(View(s))); }

void CEdit1::RebuildLengths() {
    const QTextDocument* doc = document();
    std::vector<int> lengths;
    lengths.reserve(static_cast<std::size_t>(doc->blockCount()));
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const QString text = b.text();
        if (text.contains(crLfStandIns_)) splitPending_ = true;
        lengths.push_back(EncodedLength(text));
    }
    lines_.Assign(std::move(lengths));
}

void CEdit1::OnContentsChange(int position, int charsRemoved, int charsAdded) {
    if (loading_ || (charsRemoved == 0 && charsAdded == 0)) return;
    if (quiet_ == 0) modified_ = true;
    const QTextDocument* doc = document();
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
            QMetaObject::invokeMethod(this, &CEdit1::SplitPendingBreaks, Qt::QueuedConnection);
        }
        fresh.push_back(EncodedLength(text));
        if (b == last) break;
    }
    lines_.Replace(f, lastOld - f + 1, fresh);
}

int CEdit1::OffsetOfPosition(int position) const {
    const QTextBlock block = document()->findBlock(position);
    if (!block.isValid()) return lines_.Total();
    const QString text = block.text();
    const auto index = static_cast<std::size_t>(std::max(0, position - block.position()));
    return lines_.Start(block.blockNumber()) + static_cast<int>(codec_->IndexToOffset(View(text), index));
}

int CEdit1::PositionOfOffset(int offset) const {
    const auto [b, rel] = lines_.PlaceOf(offset);
    const QTextBlock block = document()->findBlockByNumber(b);
    // Between CR and LF there is no widget position: the line's end stands for it.
    if (rel >= lines_.Length(b)) return block.position() + block.length() - 1;
    return block.position() +
           static_cast<int>(codec_->OffsetToIndex(View(block.text()), static_cast<std::size_t>(rel)));
}

int CEdit1::SnapOffset(int offset) const {
    const auto [b, rel] = lines_.PlaceOf(offset);
    const int start = lines_.Start(b);
    if (rel >= lines_.Length(b)) return start + rel;  // the CR and LF are single bytes
    const QString text = document()->findBlockByNumber(b).text();
    const std::size_t index = codec_->OffsetToIndex(View(text), static_cast<std::size_t>(rel));
    return start + static_cast<int>(codec_->IndexToOffset(View(text), index));
}

std::string CEdit1::BlockBytes(int block) const {
    return codec_->Encode(View(document()->findBlockByNumber(block).text()));
}

void CEdit1::SplitBreaksBetween(int from, int to) {
    QTextDocument* doc = document();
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

void CEdit1::SplitPendingBreaks() {
    if (!splitPending_) return;
    splitPending_ = false;
    // An edit this control did not wrap (the context menu's undo, say): the
    // fix-up is an undo step of its own.
    SplitBreaksBetween(0, document()->characterCount());
}

bool CEdit1::IsHighStandIn(char16_t u) const { return codec_->IsStandIn(u) && u - codec_->StandIn(0) >= 0x80; }

bool CEdit1::JoinPairsAt(int offset) {
    const auto [b, rel] = lines_.PlaceOf(offset);
    if (rel <= 0 || rel > lines_.Length(b)) return false;
    const QTextBlock block = document()->findBlockByNumber(b);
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
    const bool cp949 = codec_->Encoding() == cw::TextEncoding::Cp949;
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
    QTextCursor c(document());
    c.setPosition(block.position() + static_cast<int>(start));
    c.setPosition(block.position() + static_cast<int>(end), QTextCursor::KeepAnchor);
    c.joinPreviousEditBlock();
    c.insertText(QString(reinterpret_cast<const QChar*>(fresh.data()), static_cast<qsizetype>(fresh.size())));
    c.endEditBlock();
    return true;
}

bool CEdit1::NearStandIns(const QTextCursor& c) const {
    QTextBlock b = document()->findBlock(c.selectionStart());
    if (b.previous().isValid()) b = b.previous();
    const QTextBlock last = document()->findBlock(c.selectionEnd()).next();
    for (; b.isValid(); b = b.next()) {
        const QString text = b.text();
        if (text.contains(crStandIn_) || text.contains(lfStandIn_)) return true;
        if (b == last) break;
    }
    return false;
}

// ---- IEditBuffer ----

std::string CEdit1::GetText() const {
    // One pass over the raw text: walking the blocks costs a tree lookup each.
    const QString raw = document()->toRawText();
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

void CEdit1::SetText(std::string_view bytes) {
    std::vector<int> lengths;
    const QString text = DecodeLines(bytes, *codec_, &lengths);
    loading_ = true;
    setPlainText(text);
    loading_ = false;
    lines_.Assign(std::move(lengths));
    // A character the widget would itself take for a break (none that the
    // codec produces) would put blocks and lines out of step.
    if (document()->blockCount() != lines_.Count()) RebuildLengths();
    modified_ = false;
    composing_ = false;
}

void CEdit1::SetCodec(const cw::ITextCodec& codec) {
    if (&codec == codec_) return;
    const QTextCursor c = textCursor();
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

void CEdit1::GetSel(int& start, int& end) const {
    const QTextCursor c = textCursor();
    start = OffsetOfPosition(c.selectionStart());
    end = c.hasSelection() ? OffsetOfPosition(c.selectionEnd()) : start;
}

void CEdit1::SetSel(int start, int end) {
    QTextCursor c = textCursor();
    if (start == -1) {
        c.clearSelection();
    } else {
        if (end < 0) end = lines_.Total();
        c.setPosition(PositionOfOffset(start));
        c.setPosition(PositionOfOffset(end), QTextCursor::KeepAnchor);
    }
    setTextCursor(c);
}

int CEdit1::GetCaret() const { return OffsetOfPosition(textCursor().position()); }

int CEdit1::LineFromChar(int pos) const {
    if (pos < 0) return document()->findBlock(textCursor().selectionStart()).blockNumber();
    return lines_.LineOf(pos);
}

int CEdit1::LineIndex(int line) const {
    if (line < 0) line = textCursor().blockNumber();
    if (line >= GetLineCount()) return -1;
    return lines_.Start(line);
}

int CEdit1::LineLength(int line) const {
    if (line < 0) line = textCursor().blockNumber();
    if (line >= GetLineCount()) return 0;
    return lines_.Length(line);
}

std::string CEdit1::GetLine(int line) const {
    if (line < 0) line = textCursor().blockNumber();
    if (line >= GetLineCount()) return {};
    return BlockBytes(line);
}

std::string CEdit1::GetRange(int start, int end) const {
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

bool CEdit1::RaiseLimitFor(std::size_t added) {
    int s = 0, e = 0;
    GetSel(s, e);
    const int limit =
        cw::LimitFor(limit_, static_cast<std::size_t>(lines_.Total()), static_cast<std::size_t>(e - s), added);
    if (limit == limit_) return false;
    limit_ = limit;
    return true;
}

void CEdit1::NotifyMaxText() {
    if (onMaxText_) onMaxText_();
}

void CEdit1::ReplaceSel(std::string_view bytes, bool canUndo) {
    int s = 0, e = 0;
    GetSel(s, e);
    const bool raised = RaiseLimitFor(bytes.size());
    const QString text = DecodeLines(bytes, *codec_, nullptr);
    QTextCursor c = textCursor();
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
        if (SnapOffset(end) != end) position += document()->characterAt(position).isHighSurrogate() ? 2 : 1;
        c.setPosition(position);
    }
    setTextCursor(c);
    if (!canUndo) {
        document()->clearUndoRedoStacks();
        stepBegun_ = false;
    }
    modified_ = true;
    if (raised) NotifyMaxText();
}

bool CEdit1::CanUndo() const { return document()->isUndoAvailable(); }

// Every state on the undo stack has its breaks split, so undo needs no fix-up.
void CEdit1::Undo() { undo(); }

bool CEdit1::CanRedo() const { return document()->isRedoAvailable(); }

void CEdit1::Redo() { redo(); }

// Each edit closes its own block, so that the byte bookkeeping follows it;
// the later edits of the step join the first one's block.
void CEdit1::BeginUndoStep() {
    if (stepDepth_++ == 0) stepBegun_ = false;
}

void CEdit1::EndUndoStep() {
    if (stepDepth_ > 0) --stepDepth_;
}

void CEdit1::Cut() {
    QTextCursor c = textCursor();
    EditStep step(*this, c);
    cut();
}

void CEdit1::Copy() { copy(); }

void CEdit1::Paste() { paste(); }

void CEdit1::ScrollCaret() { ensureCursorVisible(); }

void CEdit1::SetRedraw(bool enabled) {
    setUpdatesEnabled(enabled);
    if (enabled) viewport()->update();
}

// ---- user input ----

void CEdit1::InsertUserText(const QString& text) {
    const bool raised = RaiseLimitFor(UserTextBytes(text, *codec_));
    QTextCursor c = textCursor();
    {
        EditStep step(*this, c);
        if (c.hasSelection()) c.removeSelectedText();
        if (!text.isEmpty()) c.insertText(text);
    }
    setTextCursor(c);
    ensureCursorVisible();
    if (raised) NotifyMaxText();
}

bool CEdit1::event(QEvent* e) {
    if (e->type() == QEvent::ShortcutOverride) {
        switch (keys_.OwnerOf(*static_cast<QKeyEvent*>(e))) {
            case cw::KeyDispatch::Owner::Control:
                e->accept();
                return true;
            case cw::KeyDispatch::Owner::Window:
                e->ignore();
                return false;
            case cw::KeyDispatch::Owner::Either:
                break;
        }
    }
    return QPlainTextEdit::event(e);
}

void CEdit1::keyPressEvent(QKeyEvent* e) {
    // A key the input method let through ends its composition first.
    FinishComposition();
    keys_.RunShortcut(*e);
    // The key always goes on to the widget; what it types goes in whole,
    // the limit raised first when it would cross it.
    const QString typed = cw::KeyDispatch::TypedText(*e);
    bool raised = false;
    if (!typed.isEmpty() && !isReadOnly()) {
        const bool isBreak = typed == QLatin1String("\n");
        if (isBreak && e->modifiers().testFlag(Qt::ShiftModifier)) {
            InsertUserText(typed);
            e->accept();
            return;
        }
        raised = RaiseLimitFor(UserTextBytes(typed, *codec_));
    }
    {
        // Next to a stand-in CR or LF the widget's own edit may join the two
        // into a line break: then it and its fix-up go into one undo step.
        QTextCursor c = textCursor();
        EditStep step(*this, c, NearStandIns(c));
        if (cw::KeyDispatch::TypesNothing(*e)) {
            QKeyEvent silent(e->type(), e->key(), e->modifiers(), QString(), e->isAutoRepeat(),
                             static_cast<quint16>(e->count()));
            QPlainTextEdit::keyPressEvent(&silent);
            e->setAccepted(silent.isAccepted());
        } else {
            QPlainTextEdit::keyPressEvent(e);
        }
    }
    if (raised) NotifyMaxText();
}

void CEdit1::inputMethodEvent(QInputMethodEvent* e) {
    // Composition alone changes nothing: only a commit, or the selection a
    // new composition replaces, marks the text as changed.
    const int charsBefore = document()->characterCount();
    const int bytesBefore = lines_.Total();
    const QString commit = e->commitString();
    const bool raised =
        !commit.isEmpty() && !isReadOnly() && RaiseLimitFor(UserTextBytes(NormalizeForeignText(commit), *codec_));
    ++quiet_;
    {
        QTextCursor c = textCursor();
        EditStep step(*this, c, NearStandIns(c));
        QPlainTextEdit::inputMethodEvent(e);
    }
    --quiet_;
    composing_ = !e->preeditString().isEmpty();
    if (!commit.isEmpty() || document()->characterCount() != charsBefore || lines_.Total() != bytesBefore)
        modified_ = true;
    if (raised) NotifyMaxText();
}

void CEdit1::mousePressEvent(QMouseEvent* e) {
    // Left to the widget, the syllable on screen would vanish, and the input
    // method would commit it later at the caret the click put elsewhere.
    FinishComposition();
    QPlainTextEdit::mousePressEvent(e);
}

void CEdit1::FinishComposition() {
    if (!composing_) return;
    if (resetComposition_) resetComposition_();
}

void CEdit1::paintEvent(QPaintEvent* e) {
    if (settings_) {
        const QColor back = ColorOf(settings_->backColor);
        const QColor text = ColorOf(settings_->textColor);
        QPalette pal = palette();
        if (pal.color(QPalette::Base) != back || pal.color(QPalette::Text) != text) {
            pal.setColor(QPalette::Base, back);
            pal.setColor(QPalette::Text, text);
            setPalette(pal);
        }
    }
    {
        QPainter painter(viewport());
        painter.fillRect(e->rect(), palette().color(QPalette::Base));
    }
    QPlainTextEdit::paintEvent(e);
}

void CEdit1::insertFromMimeData(const QMimeData* source) {
    if (!source || !source->hasText() || isReadOnly()) return;
    InsertUserText(NormalizeForeignText(source->text()));
}

QMimeData* CEdit1::createMimeDataFromSelection() const {
    auto* mime = new QMimeData;
    QString text = textCursor().selectedText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    mime->setText(text);
    return mime;
}
