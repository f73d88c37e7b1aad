#include "editor/ui/CaptionPane.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include "editor/ui/SpellUnderliner.h"
#include "editor/ui/SubtitleEdit.h"
#include "platform/TextCodec.h"
#include "platform/ui/QtText.h"

namespace cw {

namespace {

QString TimeText(int ms) {
    const QString sign = ms < 0 ? QStringLiteral("-") : QString();
    const long long all = ms < 0 ? -static_cast<long long>(ms) : ms;
    return sign + QStringLiteral("%1:%2:%3.%4")
                      .arg(all / 3600000)
                      .arg(all / 60000 % 60, 2, 10, QLatin1Char('0'))
                      .arg(all / 1000 % 60, 2, 10, QLatin1Char('0'))
                      .arg(all % 1000, 3, 10, QLatin1Char('0'));
}

QString DurationText(int ms) { return QString::number(static_cast<double>(ms) / 1000.0, 'f', 3); }

constexpr std::string_view kCrLf = "\r\n";
// U+23CE in UTF-8, which a UTF-8 source may hold as itself.
constexpr std::string_view kMarkUtf8 = "\xE2\x8F\x8E";

}  // namespace

CaptionRowsModel::CaptionRowsModel(QObject* parent) : QAbstractTableModel(parent) {}

void CaptionRowsModel::SetRows(CaptionRows rows, std::string text, TextEncoding encoding) {
    encoding_ = encoding;
    text_ = std::move(text);
    const bool sameShape = rows.rows.size() == rows_.rows.size() && rows.columns == rows_.columns;
    if (!sameShape) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
        return;
    }
    rows_ = std::move(rows);
    if (!rows_.rows.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

bool CaptionRowsModel::Follow(const std::string& text, TextEncoding encoding) {
    if (encoding != encoding_ || !FollowTextChange(rows_, text_, text, encoding)) return false;
    text_ = text;
    if (!rows_.rows.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    return true;
}

void CaptionRowsModel::SetFindings(std::vector<Finding> findings) {
    AttachFindings(rows_, std::move(findings));
    if (!rows_.rows.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

const CaptionCell* CaptionRowsModel::Cell(const QModelIndex& index) const {
    if (!index.isValid() || index.column() < kFirstClassColumn) return nullptr;
    const auto row = static_cast<std::size_t>(index.row());
    const auto column = static_cast<std::size_t>(index.column() - kFirstClassColumn);
    if (row >= rows_.rows.size() || column >= rows_.columns.size()) return nullptr;
    return &rows_.Cell(row, column);
}

std::string CaptionRowsModel::Source(const CaptionCell& cell) const {
    if (!cell.Editable()) return {};
    const ByteRange r = cell.source.front();
    return text_.substr(r.begin, r.end - r.begin);
}

bool CaptionRowsModel::EditableInPlace(const CaptionCell& cell) const {
    if (!cell.Editable()) return false;
    const std::string source = Source(cell);
    return encoding_ != TextEncoding::Utf8 || source.find(kMarkUtf8) == std::string::npos ||
           source.find(kCrLf) == std::string::npos;
}

QString CaptionRowsModel::SourceText(const CaptionCell& cell) const {
    if (!cell.Editable()) return {};
    const std::string source = Source(cell);
    const ITextCodec& codec = CodecFor(encoding_);
    QString out;
    for (std::size_t from = 0;;) {
        const std::size_t to = source.find(kCrLf, from);
        out += QString::fromStdU16String(codec.DecodeLine(std::string_view(source).substr(from, to - from)));
        if (to == std::string::npos) break;
        out += QChar(kLineBreakMark);
        from = to + kCrLf.size();
    }
    return out;
}

std::string CaptionRowsModel::SourceBytes(const CaptionCell& cell, const QString& edited) const {
    const ITextCodec& codec = CodecFor(encoding_);
    const std::u16string text = edited.toStdU16String();
    const std::string source = Source(cell);
    const bool marksBreaks = source.find(kCrLf) != std::string::npos;
    const bool markIsText = encoding_ == TextEncoding::Utf8 && source.find(kMarkUtf8) != std::string::npos;
    if (markIsText && !marksBreaks) return codec.Encode(text);
    std::string out;
    for (std::size_t from = 0;;) {
        const std::size_t to = text.find(kLineBreakMark, from);
        out += codec.Encode(std::u16string_view(text).substr(from, to == std::u16string::npos ? to : to - from));
        if (to == std::u16string::npos) break;
        out += kCrLf;
        from = to + 1;
    }
    return out;
}

int CaptionRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.rows.size());
}

int CaptionRowsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kFirstClassColumn + static_cast<int>(rows_.columns.size());
}

QVariant CaptionRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const CaptionRow& row = rows_.rows[static_cast<std::size_t>(index.row())];
    const CaptionCell* cell = Cell(index);
    switch (role) {
        case Qt::DisplayRole:
            if (index.column() == kTimeColumn) return TimeText(row.time);
            if (index.column() == kDurationColumn) return row.duration ? DurationText(*row.duration) : QString();
            return cell ? QString::fromStdString(CellText(text_, encoding_, *cell)) : QString();
        case Qt::EditRole:
            return cell ? SourceText(*cell) : QVariant();
        case Qt::DecorationRole:
            if (index.column() == kTimeColumn && !row.findings.empty())
                return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
            return {};
        case Qt::ToolTipRole: {
            QStringList lines;
            if (cell && cell->state == CellState::GoesOn) lines << tr("앞 싱크에서 이어지는 자막");
            for (const RowFinding& finding : row.findings) lines << QString::fromStdString(finding.text);
            return lines.isEmpty() ? QVariant() : QVariant(lines.join(QLatin1Char('\n')));
        }
        case Qt::ForegroundRole:
            if (cell && cell->state == CellState::GoesOn)
                return QApplication::palette().brush(QPalette::Disabled, QPalette::Text);
            return {};
        case Qt::BackgroundRole:
            if (!row.findings.empty()) return QColor(255, 232, 224);
            return {};
        case Qt::TextAlignmentRole:
            if (index.column() < kFirstClassColumn) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
            return {};
        default:
            return {};
    }
}

QVariant CaptionRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section == kTimeColumn) return tr("시간");
    if (section == kDurationColumn) return tr("길이");
    const auto column = static_cast<std::size_t>(section - kFirstClassColumn);
    if (section < kFirstClassColumn || column >= rows_.columns.size()) return {};
    const DocumentClass& c = rows_.columns[column];
    return c.lang.empty() ? ToQString(c.name) : QStringLiteral("%1 (%2)").arg(ToQString(c.name), ToQString(c.lang));
}

Qt::ItemFlags CaptionRowsModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (const CaptionCell* cell = Cell(index); cell && EditableInPlace(*cell)) flags |= Qt::ItemIsEditable;
    return flags;
}

bool CaptionRowsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !Cell(index) || !onEdit) return false;
    onEdit(index, value.toString());
    return true;
}

CaptionPane::CaptionPane(SubtitleEdit& edit, QWidget* parent) : QWidget(parent), edit_(edit), table_(this) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(&table_);

    model_.onEdit = [this](const QModelIndex& index, const QString& edited) { Commit(index, edited); };
    table_.setModel(&model_);
    // The captions' misspelled words underlined as in the text, each in its
    // column's language.
    table_.setItemDelegate(new SpellingDelegate(
        [this](const QModelIndex& index) -> std::optional<SpellLanguage> {
            const auto column = index.column() - CaptionRowsModel::kFirstClassColumn;
            const auto& columns = model_.Rows().columns;
            if (column < 0 || static_cast<std::size_t>(column) >= columns.size()) return std::nullopt;
            return SpellLanguageFor(columns[static_cast<std::size_t>(column)].lang);
        },
        &table_));
    connect(&SpellDictionaries::Instance(), &SpellDictionaries::Changed, &table_,
            [this] { table_.viewport()->update(); });
    table_.setSelectionBehavior(QAbstractItemView::SelectRows);
    table_.setSelectionMode(QAbstractItemView::SingleSelection);
    table_.setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    table_.setWordWrap(false);
    table_.setTextElideMode(Qt::ElideRight);
    table_.verticalHeader()->hide();
    // Every row one line high: the view lays out thousands without measuring.
    table_.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_.verticalHeader()->setDefaultSectionSize(table_.fontMetrics().height() + 6);
    // The time and the duration as wide as their longest form; the
    // languages share the rest.
    QHeaderView& header = *table_.horizontalHeader();
    header.setSectionResizeMode(QHeaderView::Stretch);
    header.setMinimumSectionSize(40);
    table_.installEventFilter(this);

    refresh_.setSingleShot(true);
    refresh_.setInterval(0);
    connect(&refresh_, &QTimer::timeout, this, &CaptionPane::Refresh);
    check_.setSingleShot(true);
    check_.setInterval(kCheckDelayMs);
    connect(&check_, &QTimer::timeout, this, &CaptionPane::CheckNow);
    connect(&edit_, &QPlainTextEdit::textChanged, this, &CaptionPane::OnTextChanged);
    connect(&edit_, &QPlainTextEdit::cursorPositionChanged, this, &CaptionPane::OnCaretMoved);
    connect(table_.selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { OnRowChosen(current); });
    Refresh();
    FitFixedColumns();
    connect(&model_, &QAbstractItemModel::modelReset, this, &CaptionPane::FitFixedColumns);
}

void CaptionPane::FitFixedColumns() {
    QHeaderView& header = *table_.horizontalHeader();
    const QFontMetrics metrics = table_.fontMetrics();
    const int margin = 2 * table_.style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 12;
    const int icon = table_.style()->pixelMetric(QStyle::PM_SmallIconSize) + 4;
    const struct {
        int column;
        QString widest;
        int extra;
    } fixed[] = {{CaptionRowsModel::kTimeColumn, QStringLiteral("0:00:00.000"), icon},
                 {CaptionRowsModel::kDurationColumn, QStringLiteral("000.000"), 0}};
    for (const auto& f : fixed) {
        if (f.column >= model_.columnCount()) continue;
        header.setSectionResizeMode(f.column, QHeaderView::Fixed);
        const int title =
            metrics.horizontalAdvance(model_.headerData(f.column, Qt::Horizontal, Qt::DisplayRole).toString());
        header.resizeSection(f.column, std::max(metrics.horizontalAdvance(f.widest) + f.extra, title) + margin);
    }
}

void CaptionPane::SetKeyHandler(std::function<bool(const QKeyEvent&)> handler) { keyHandler_ = std::move(handler); }

bool CaptionPane::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &table_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        // Enter edits the caption, as a double click does; the Enter that
        // closes the field comes here from it and is not one.
        if (event->type() == QEvent::KeyPress && table_.hasFocus() &&
            (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && key.modifiers() == Qt::NoModifier) {
            table_.edit(table_.currentIndex());
            return true;
        }
        // The editor's command keys (F1 and the rest) work from here too.
        if (keyHandler_ && keyHandler_(key)) return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CaptionPane::OnTextChanged() {
    stale_ = true;
    // A hidden pane reads the text when it shows again.
    if (!isHidden()) refresh_.start();
}

void CaptionPane::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Refresh();
}

void CaptionPane::Refresh() {
    refresh_.stop();
    if (!stale_) return;
    stale_ = false;
    IEditBuffer& buffer = edit_.Buffer();
    const TextEncoding encoding = buffer.Codec().Encoding();
    QScrollBar* scroll = table_.verticalScrollBar();
    const int scrolled = scroll->value();
    std::string text = buffer.GetText();
    // Typing inside a caption moves offsets only; the full reading follows
    // with the checker, once the keys rest.
    if (read_ && model_.Follow(text, encoding)) {
        followed_ = true;
    } else {
        Read(std::move(text), encoding);
    }
    scroll->setValue(scrolled);
    check_.start();
    SelectRow(RowAtOffset(model_.Rows(), static_cast<std::size_t>(buffer.GetCaret())));
}

void CaptionPane::Read(std::string text, TextEncoding encoding) {
    CaptionRows rows = ReadCaptionRows(text, encoding);
    CarryFindings(model_.Rows(), rows);
    model_.SetRows(std::move(rows), std::move(text), encoding);
    read_ = true;
    followed_ = false;
}

void CaptionPane::CheckNow() {
    Refresh();
    check_.stop();
    if (followed_) {
        std::string text = model_.Text();
        Read(std::move(text), edit_.Buffer().Codec().Encoding());
    }
    model_.SetFindings(
        CheckSyncs(model_.Text(), edit_.Buffer().Codec().Encoding(), limits ? limits() : SyncCheckLimits{}));
}

void CaptionPane::OnCaretMoved() {
    if (following_ || stale_) return;  // a reading to come selects the caret's row
    SelectRow(RowAtOffset(model_.Rows(), static_cast<std::size_t>(edit_.Buffer().GetCaret())));
}

void CaptionPane::SelectRow(int row) {
    following_ = true;
    QItemSelectionModel& selection = *table_.selectionModel();
    if (row < 0) {
        selection.clear();
    } else if (row != table_.currentIndex().row() || !selection.isRowSelected(row, {})) {
        const int column = std::max(table_.currentIndex().column(), 0);
        const QModelIndex target = model_.index(row, column);
        selection.setCurrentIndex(target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        table_.scrollTo(target);
    }
    following_ = false;
}

void CaptionPane::OnRowChosen(const QModelIndex& current) {
    // Rows about to be read again are not the text's: the reading selects the caret's row.
    if (following_ || !current.isValid() || stale_) return;
    const CaptionRows& rows = model_.Rows();
    IEditBuffer& buffer = edit_.Buffer();
    if (RowAtOffset(rows, static_cast<std::size_t>(buffer.GetCaret())) == current.row()) return;
    const int offset = static_cast<int>(rows.rows[static_cast<std::size_t>(current.row())].offset);
    following_ = true;
    buffer.SetSel(offset, offset);
    buffer.ScrollCaret();
    following_ = false;
}

void CaptionPane::StepMoment(int step) {
    Refresh();
    following_ = true;
    StepCaretByMoment(edit_.Buffer(), model_.Rows(), step);
    following_ = false;
    OnCaretMoved();
}

void CaptionPane::Commit(const QModelIndex& index, const QString& edited) {
    const CaptionCell* found = model_.Cell(index);
    if (!found || stale_) return;
    const CaptionCell cell = *found;
    const std::string bytes = model_.SourceBytes(cell, edited);
    std::size_t offset = model_.Rows().rows[static_cast<std::size_t>(index.row())].offset;
    IEditBuffer& buffer = edit_.Buffer();
    if (!ReplaceCaptionSource(buffer, cell, bytes)) return;
    // The caret stays on the row edited, wherever the cue's first words are.
    std::size_t shifted = offset;
    for (const ByteRange& r : cell.source)
        if (r.begin < offset) shifted = shifted + bytes.size() - (r.end - r.begin);
    following_ = true;
    buffer.SetSel(static_cast<int>(shifted), static_cast<int>(shifted));
    following_ = false;
}

}  // namespace cw
