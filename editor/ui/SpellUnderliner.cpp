/*
 * Finds misspelled words and keeps them as marks on the text blocks they stand in, ready for
 * painting. A background thread fills a checker and hands it to the dictionary object's own
 * thread, whose change signal then starts a full check. After that an edit re-checks the blocks it
 * touched, or schedules a full check when it is large or a new text is loading. The full check
 * also refreshes the document classes, which the per-line check and the lookup at an offset reuse.
 * The checker works in encoded bytes, while marks count UTF-16 units, so each result is converted.
 * Table cells are checked afresh at each paint.
 */
#include "editor/ui/SpellUnderliner.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

#include "editor/ui/QtEditBuffer.h"
#include "platform/Paths.h"
#include "platform/TextCodec.h"

namespace cw {

namespace {

// A caption's lines follow its <SYNC> closely; a line further from one than
// this is not looked at.
constexpr int kMostLinesBackToSync = 300;
// A change over more lines than this is checked whole.
constexpr int kMostLinesRecheckedAtOnce = 200;

// The view points into the string's own storage, so the string must stay alive and unchanged while
// the view is used.
std::u16string_view View(const QString& s) {
    return {reinterpret_cast<const char16_t*>(s.utf16()), static_cast<std::size_t>(s.size())};
}

// Tries each '<' in turn, so a tag later in the line counts too. The length test comes first:
// "<SYN" has 4 bytes where 5 are needed and is passed over.
bool HasSyncTag(std::string_view line) {
    for (std::size_t i = line.find('<'); i != std::string_view::npos; i = line.find('<', i + 1))
        if (i + 5 <= line.size() && EqualsCaseBlind(line.substr(i + 1, 4), "SYNC")) return true;
    return false;
}

class BlockMarks : public QTextBlockUserData {
public:
    std::vector<SpellMark> marks;
};

// The block takes ownership of the data and deletes what it held before. An empty list allocates
// nothing on a block without data; on one with data it replaces the old marks, and MarksOf reports
// that as null.
void SetMarks(QTextBlock block, std::vector<SpellMark> marks) {
    if (marks.empty() && !block.userData()) return;
    auto* data = new BlockMarks;
    data->marks = std::move(marks);
    block.setUserData(data);
}

}  // namespace

SpellDictionaries& SpellDictionaries::Instance() {
    static SpellDictionaries instance;
    return instance;
}

// Destroying a thread that is still joinable would end the program, and the loader uses this
// object, so destruction waits for the loading to finish.
SpellDictionaries::~SpellDictionaries() {
    if (loader_.joinable()) loader_.join();
}

// The flag has no lock, so calls must come from one thread. The loader fills a checker of its own
// and never touches checker_.
void SpellDictionaries::Load() {
    if (started_) return;
    started_ = true;
    loader_ = std::thread([this] {
        auto loaded = std::make_shared<SpellChecker>();
        for (const SpellLanguage language : {SpellLanguage::Korean, SpellLanguage::English})
            loaded->SetDictionary(language, LoadSystemDictionary(language));
        loaded->UserWords().Read(UserWordListPath());
        // Queued to the thread this object lives in, so checker_ is set there and needs no lock.
        // It is set before Changed, because the slots ask for it at once.
        QMetaObject::invokeMethod(
            this,
            [this, loaded] {
                checker_ = std::make_unique<SpellChecker>(std::move(*loaded));
                emit Changed();
            },
            Qt::QueuedConnection);
    });
}

// Does nothing until the dictionaries are in. The verdicts are dropped before the signal, since
// RecheckAll runs inside the emit and asks the checker again.
void SpellDictionaries::AddUserWord(const std::string& utf8) {
    if (!checker_) return;
    ProfilePath();  // makes the folder
    checker_->UserWords().Add(UserWordListPath(), utf8);
    checker_->ForgetVerdicts();
    emit Changed();
}

// The zero-interval single-shot timer merges several requests for a full check into one, run when
// control returns to the event loop.
SpellUnderliner::SpellUnderliner(QPlainTextEdit& widget, QtEditBuffer& buffer) : widget_(widget), buffer_(buffer) {
    recheckAll_.setSingleShot(true);
    recheckAll_.setInterval(0);
    connect(&recheckAll_, &QTimer::timeout, this, &SpellUnderliner::RecheckAll);
    connect(widget_.document(), &QTextDocument::contentsChange, this, &SpellUnderliner::OnContentsChange);
    connect(&SpellDictionaries::Instance(), &SpellDictionaries::Changed, this, &SpellUnderliner::RecheckAll);
}

// The pointer is into the block's data and holds only until that block's marks are next set or
// cleared.
const std::vector<SpellMark>* SpellUnderliner::MarksOf(const QTextBlock& block) {
    const auto* data = dynamic_cast<const BlockMarks*>(block.userData());
    return data && !data->marks.empty() ? &data->marks : nullptr;
}

// Stopping the timer spares a second pass when one was already pending. Old marks are cleared
// first, because the loop below visits only lines that have misspelled words.
void SpellUnderliner::RecheckAll() {
    recheckAll_.stop();
    SpellChecker* checker = SpellDictionaries::Instance().Checker();
    if (!checker) return;
    QTextDocument* doc = widget_.document();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        if (b.userData()) b.setUserData(nullptr);
    const std::string text = buffer_.GetText();
    const ITextCodec& codec = buffer_.Codec();
    classes_ = DocumentClasses(text, codec.Encoding());
    QTextBlock block;
    int lineStart = 0;
    QString blockText;
    std::vector<SpellMark> marks;
    // Marks gather until the line changes, then go to their block in one call. This relies on
    // words coming in text order: a return to an earlier line would replace its marks.
    for (const SpellWord& word : checker->Misspelled(text, codec.Encoding(), classes_)) {
        const int line = buffer_.LineFromChar(static_cast<int>(word.begin));
        if (!block.isValid() || block.blockNumber() != line) {
            if (block.isValid()) SetMarks(block, std::move(marks));
            marks.clear();
            block = doc->findBlockByNumber(line);
            if (!block.isValid()) break;
            lineStart = buffer_.LineIndex(line);
            blockText = block.text();
        }
        // With a line starting at byte 100 and four ASCII letters before a two-syllable Hangul
        // word in CP949, bytes 104 to 108 become 4 and 8 within the line, then units 4 and 6: a
        // mark from 4, length 2.
        const auto from = codec.OffsetToIndex(View(blockText), word.begin - static_cast<std::size_t>(lineStart));
        const auto to = codec.OffsetToIndex(View(blockText), word.end - static_cast<std::size_t>(lineStart));
        marks.push_back({static_cast<int>(from), static_cast<int>(to - from)});
    }
    // The loop stores a line's marks only on meeting the next line, so the last line is stored
    // here.
    if (block.isValid()) SetMarks(block, std::move(marks));
    widget_.viewport()->update();
}

void SpellUnderliner::OnContentsChange(int position, int charsRemoved, int charsAdded) {
    if (!SpellDictionaries::Instance().Checker() || (charsRemoved == 0 && charsAdded == 0)) return;
    // The pending full check will cover this change as well.
    if (recheckAll_.isActive()) return;
    // The buffer's line table is not measured yet during a load, so byte offsets and lines cannot
    // be asked for until later.
    if (buffer_.Loading()) {
        recheckAll_.start();
        return;
    }
    const QTextDocument* doc = widget_.document();
    // The count includes the final paragraph separator, so the last valid position is one less.
    // Clamping keeps both lookups inside the document, even when a removal reaches its end.
    const int lastChar = std::max(0, doc->characterCount() - 1);
    const QTextBlock first = doc->findBlock(std::clamp(position, 0, lastChar));
    const QTextBlock last = doc->findBlock(std::clamp(position + charsAdded, 0, lastChar));
    if (!first.isValid() || !last.isValid() || last.blockNumber() - first.blockNumber() > kMostLinesRecheckedAtOnce) {
        recheckAll_.start();
        return;
    }
    // The edit buffer has taken the change in already (it connected first).
    for (QTextBlock b = first; b.isValid(); b = b.next()) {
        RecheckBlock(b);
        if (b == last) break;
    }
}

// The caller has made sure that a checker exists. Only this block's marks are replaced.
void SpellUnderliner::RecheckBlock(const QTextBlock& block) {
    SpellChecker* checker = SpellDictionaries::Instance().Checker();
    const int line = block.blockNumber();
    // From the line of the nearest <SYNC> before, which sets where the
    // line's words begin to count and in which class.
    std::string context;
    // The search starts at the line itself, so a line with its own tag needs no context. Without a
    // tag in reach, the line loses its marks.
    int first = line;
    while (first >= 0 && line - first <= kMostLinesBackToSync && !HasSyncTag(buffer_.GetLine(first))) --first;
    if (first < 0 || line - first > kMostLinesBackToSync) {
        SetMarks(block, {});
        return;
    }
    for (int l = first; l < line; ++l) context += buffer_.GetLine(l) + "\r\n";
    // Offsets come back relative to the context. After one 20-byte line and its CR LF, begin is
    // 22, so a word at byte 25 starts at byte 3 of the line.
    const std::size_t begin = context.size();
    context += buffer_.GetLine(line);
    const ITextCodec& codec = buffer_.Codec();
    const QString blockText = block.text();
    std::vector<SpellMark> marks;
    for (const SpellWord& word : checker->Misspelled(context, codec.Encoding(), classes_, begin)) {
        const auto from = codec.OffsetToIndex(View(blockText), word.begin - begin);
        const auto to = codec.OffsetToIndex(View(blockText), word.end - begin);
        marks.push_back({static_cast<int>(from), static_cast<int>(to - from)});
    }
    SetMarks(block, std::move(marks));
}

// Passes the whole text, so the word's offsets are document offsets that the caller can select
// directly. Both ends count as inside: a word at bytes 104 to 108 is found from offset 108 too,
// with the caret just after it.
std::optional<SpellWord> SpellUnderliner::WordAt(int offset) {
    SpellChecker* checker = SpellDictionaries::Instance().Checker();
    if (!checker) return std::nullopt;
    const int line = buffer_.LineFromChar(offset);
    const auto lineStart = static_cast<std::size_t>(buffer_.LineIndex(line));
    const std::string text = buffer_.GetText();
    for (SpellWord& word : checker->Misspelled(text, buffer_.Codec().Encoding(), classes_, lineStart,
                                               lineStart + static_cast<std::size_t>(buffer_.LineLength(line))))
        if (word.begin <= static_cast<std::size_t>(offset) && static_cast<std::size_t>(offset) <= word.end)
            return std::move(word);
    return std::nullopt;
}

}  // namespace cw

namespace cw {

void DrawSpellingWave(QPainter& painter, qreal x1, qreal x2, qreal y) {
    constexpr qreal kStep = 2.0;
    QPainterPath path(QPointF(x1, y));
    bool up = true;
    // The bound runs one step past x2 and the point is cut back to it, so the wave ends exactly
    // there: from 0 to 5 the points fall at 2, 4 and 5.
    for (qreal x = x1 + kStep; x < x2 + kStep; x += kStep, up = !up) path.lineTo(std::min(x, x2), up ? y - 1.5 : y);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xE0, 0x20, 0x20), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
}

SpellingDelegate::SpellingDelegate(LanguageOf language, QObject* parent)
    : QStyledItemDelegate(parent), language_(std::move(language)) {}

// Gives no marks without a checker, a language function or a language for the cell.
std::vector<SpellMark> SpellingDelegate::Marks(const QModelIndex& index) const {
    std::vector<SpellMark> marks;
    SpellChecker* checker = SpellDictionaries::Instance().Checker();
    const std::optional<SpellLanguage> language = language_ ? language_(index) : std::nullopt;
    if (!checker || !language) return marks;
    const std::string utf8 = index.data(Qt::DisplayRole).toString().toStdString();
    for (const SpellWord& word : ShownSpellWords(utf8, *language)) {
        if (checker->Correct(word)) continue;
        // Decoding the bytes before the word gives its start in UTF-16 units. After two Hangul
        // syllables of 3 bytes each, byte 6 becomes unit 2.
        const auto from = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(word.begin)).size();
        const auto length =
            QString::fromUtf8(utf8.data() + word.begin, static_cast<qsizetype>(word.end - word.begin)).size();
        marks.push_back({static_cast<int>(from), static_cast<int>(length)});
    }
    return marks;
}

void SpellingDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    const std::vector<SpellMark> marks = Marks(index);
    if (marks.empty()) return;
    QStyleOptionViewItem item = option;
    // Fills the copy with the cell's text and font, which the measuring below needs.
    initStyleOption(&item, index);
    const QWidget* widget = option.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
    // The text as the style lays it out: a small margin, centred vertically.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QFontMetricsF metrics(item.font);
    const qreal left = textRect.left() + margin;
    // With a text area 20 high at top 0, a font height of 14 and an ascent of 11, this gives 3 +
    // 11 + 2 = 16.
    const qreal baseline = textRect.top() + (textRect.height() - metrics.height()) / 2 + metrics.ascent() + 2.0;
    const QString& text = item.text;
    painter->save();
    // Keeps the wave of a word that runs past the text area from being drawn over neighbouring
    // cells.
    painter->setClipRect(textRect);
    for (const SpellMark& mark : marks) {
        const qreal x1 = left + metrics.horizontalAdvance(text.left(mark.from));
        const qreal x2 = left + metrics.horizontalAdvance(text.left(mark.from + mark.length));
        DrawSpellingWave(*painter, x1, x2, baseline);
    }
    painter->restore();
}

}  // namespace cw
