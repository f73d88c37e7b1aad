#pragma once
// The pane of captions beside the text: one row per moment of the file, with
// its time, its duration and each class's caption in a column of its own,
// the checker's findings marked in the row. It is a view of the text, read
// again after every change (coalesced, so typing never waits for it); the
// selected row and the caret follow each other, and a caption edited in
// place is one undoable edit of that caption's bytes.
#include <QAbstractTableModel>
#include <QTableView>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "sami/CaptionRows.h"

class QKeyEvent;
class SubtitleEdit;

namespace cw {

class CaptionRowsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int kTimeColumn = 0;
    static constexpr int kDurationColumn = 1;
    static constexpr int kFirstClassColumn = 2;

    explicit CaptionRowsModel(QObject* parent = nullptr);

    // New rows keep the view's selection and scroll position when their
    // shape (rows and columns) is the same.
    void SetRows(CaptionRows rows, std::string text, TextEncoding encoding);
    const CaptionRows& Rows() const { return rows_; }
    // The text the rows were read from.
    const std::string& Text() const { return text_; }
    // The rows of the text after a change that FollowTextChange follows;
    // false for any other, which needs a reading.
    bool Follow(const std::string& text, TextEncoding encoding);
    // The checker's findings of the text the rows were read from.
    void SetFindings(std::vector<Finding> findings);
    // The cell of a caption column; null for the time and duration columns.
    const CaptionCell* Cell(const QModelIndex& index) const;

    // What the in-place editor shows for a caption's source: its bytes with
    // markup kept, each line break inside as kLineBreakMark (unless the
    // source holds that character itself); and the bytes an edited field
    // stands for, in the document's encoding.
    static constexpr char16_t kLineBreakMark = u'\u23CE';
    QString SourceText(const CaptionCell& cell) const;
    std::string SourceBytes(const CaptionCell& cell, const QString& edited) const;
    // A caption whose source has both line breaks and the mark is edited
    // in the text only.
    bool EditableInPlace(const CaptionCell& cell) const;

    // An edit committed, with the cell's index and the field's text.
    std::function<void(const QModelIndex&, const QString&)> onEdit;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    std::string Source(const CaptionCell& cell) const;

    CaptionRows rows_;
    std::string text_;
    TextEncoding encoding_ = TextEncoding::Cp949;
};

class CaptionPane : public QWidget {
    Q_OBJECT

public:
    explicit CaptionPane(SubtitleEdit& edit, QWidget* parent = nullptr);

    QTableView& Table() { return table_; }
    CaptionRowsModel& Model() { return model_; }
    // Reads the text now, if it changed since the last reading. The
    // checker looks at it once the text has stayed the same for a moment
    // (it takes longer than a frame in a long file); its findings stay on
    // their moments' rows until then.
    void Refresh();
    bool RefreshPending() const { return stale_; }
    void CheckNow();
    bool CheckPending() const { return check_.isActive(); }
    static constexpr int kCheckDelayMs = 250;
    // Alt+Up/Down: the caret and the row one moment back or on.
    void StepMoment(int step);
    // The key presses and releases the table does not take for itself go
    // here first (the editor's command keys); true takes the key.
    void SetKeyHandler(std::function<bool(const QKeyEvent&)> handler);
    // The checker's limits for the findings; the defaults without it.
    std::function<SyncCheckLimits()> limits;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Read(std::string text, TextEncoding encoding);
    void FitFixedColumns();
    void OnTextChanged();
    void OnCaretMoved();
    void OnRowChosen(const QModelIndex& current);
    void SelectRow(int row);
    void Commit(const QModelIndex& index, const QString& edited);

    SubtitleEdit& edit_;
    CaptionRowsModel model_;
    QTableView table_;
    QTimer refresh_;
    QTimer check_;
    std::function<bool(const QKeyEvent&)> keyHandler_;
    bool stale_ = true;
    bool read_ = false;
    // The rows followed a change without reading the text since.
    bool followed_ = false;
    // While the pane itself moves the caret or the selection.
    bool following_ = false;
};

}  // namespace cw
