#pragma once
// The models behind the windows' grids: QueryGridModel shows the rows of a query (read-only), and
// EditableGridModel holds rows the user edits in place, telling its window when a row has been
// accepted (the focus left a changed row, or Enter) so that the window writes it, as the grids
// bound to data did.

#include <QAbstractItemDelegate>
#include <QAbstractTableModel>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QVariant>
#include <deque>
#include <functional>
#include <vector>

class QTableView;

namespace vt::db {
class Database;
struct Error;
} // namespace vt::db

namespace vt::ui {

// How a column shows its value.
enum class CellFormat {
    Text,   // as stored, trimmed of trailing blanks
    Amount, // whole units "#,##0;(#,##0)" in the regional form, right-aligned
    Number, // the regional number text with the column's decimals, right-aligned
    Date,   // the regional short date
    Check,  // a check box from a Yes/No value (True = -1 or any non-zero)
    Rut,    // a plain nine-character RUT shown dotted, "&&.&&&.&&&-&"
};

struct GridColumn {
    QString heading;
    QString field; // name of the query field (QueryGridModel) or key of the cell (EditableGridModel)
    CellFormat format = CellFormat::Text;
    int decimals = 0;
    int width = 0; // in pixels; 0 leaves it to the view
    bool editable = false;
};

// The text a cell shows for a stored value.
QString cellText(const QVariant& value, const GridColumn& column);

// Read-only rows of one statement. The statement should select the shown fields (and the row's
// key, if the window needs it, under a field no column names).
//
// With a key field the rows are read as they are shown: load() reads the first page only; when the
// view scrolls past it (fetchMore) the keys of all rows are read in the statement's order, and the
// rows a page at a time as the view or value() reaches them. So the first screen of a month of any
// size costs the same, and a month scrolled through keeps a bounded number of pages read (the one
// read longest ago gives its rows back and is read again when it comes into sight). The key must be
// unique and not Null, the statement's order complete (ending in the key), and the database must
// stay open while the model shows its rows.
class QueryGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit QueryGridModel(std::vector<GridColumn> columns, QObject* parent = nullptr);

    void setKeyField(const QString& field) { keyField_ = field; }

    // Reads the rows again; false with err filled when the statement fails (the model is then empty).
    bool load(vt::db::Database& db, const QString& sql, const QVariantList& params, vt::db::Error& err);
    void clear();
    // Every row counted (rowCount() covers the whole statement), e.g. before selecting the last.
    void fetchAll();

    const std::vector<GridColumn>& columns() const { return columns_; }
    // Changes a column's heading (a window whose column means another thing in another mode).
    void setHeading(int column, const QString& heading);
    // A field of a row, also one no column shows; Null outside the rows or for an unknown field.
    QVariant value(int row, const QString& field) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    void setFields(const QStringList& fields);
    // Reads the page holding a row, when keyed and not yet read; false when it cannot be read.
    bool ensureRow(int row) const;

    std::vector<GridColumn> columns_;
    std::vector<int> columnField_; // field of each column in rows_, -1 when the query lacks it
    QStringList fields_;
    mutable std::vector<std::vector<QVariant>> rows_; // keyed: empty until its page is read

    QString keyField_;
    vt::db::Database* db_ = nullptr; // while rows remain to be read
    QString sql_;
    QVariantList params_;
    bool more_ = false;        // rows past the first page, not yet counted
    std::vector<qint64> keys_; // once counted: the key of every row, in order
    mutable std::vector<bool> pageRead_;
    mutable std::deque<size_t> readPages_; // the pages read, the oldest first
};

// Rows edited in place. Each row is a list of values in column order plus a key the window keeps
// (its stored item number; Null for a row not yet written). Whatever the column's editor, its text
// reaches the model before a row is accepted: on Enter, on leaving the row, and through
// finishEditing() before a window writes or totals its rows.
class EditableGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Row {
        QVariant key;
        std::vector<QVariant> values;
    };

    explicit EditableGridModel(std::vector<GridColumn> columns, QObject* parent = nullptr);

    void setRows(std::vector<Row> rows);
    const std::vector<Row>& rows() const { return rows_; }
    const std::vector<GridColumn>& columns() const { return columns_; }
    void setKey(int row, const QVariant& key);
    // Sets a cell the window computes (a looked-up description, an amount cut to its cap), also
    // of a read-only column; it does not mark the row changed.
    void setCell(int row, int column, const QVariant& value);
    // A blank row at the end that the user can fill (the grid's new-row line).
    void setAllowAdd(bool on);
    bool isNewRow(int row) const { return allowAdd_ && row == static_cast<int>(rows_.size()); }
    // The row's values were changed since it was last accepted.
    bool isDirty(int row) const;
    // Checks a typed value before it is stored in the cell; an empty message accepts it.
    std::function<QString(int row, int column, const QVariant& value)> checkCell;
    // Runs after checkCell: may rewrite the value before it is stored (a negative amount to 0,
    // a tax to its cap); false refuses it, the window having said why.
    std::function<bool(int row, int column, QVariant& value)> reviseCell;

    // Declares the row accepted: the text of an open editor on the row handed over, then rowAccepted
    // when it changed; false when the cell or the row was refused (the row then stays changed).
    bool acceptRow(int row);
    bool removeRow(int row);

    // Follows a view: the changed row is accepted when the current row moves away from it, on Enter
    // (before any filter of the window sees the key, which then goes no further than the grid: never
    // to the window's default button), when the focus or a click leaves the grid for another control
    // of its window, on a shortcut of the window and when the window is closed. Refused, the row (and
    // a refused cell's text) stays for the user and the control that took the focus or the click or
    // the shortcut does nothing this once; a refused close leaves the window open.
    void attach(QTableView* view);
    // A control that takes the focus from the grid without the row being written: the button that
    // drops the row's changes.
    void leaveRowUnwrittenFor(QWidget* control);
    // Hands the text of the view's open cell editor over (the editor closed) and accepts the current
    // row: what a window's button does before it writes, totals or closes. False when the cell or the
    // row was refused (the window has said why; the editor or the row stays for the user).
    bool finishEditing();
    // Hands the open editor's text over and closes it, the row left as it is; false when refused.
    bool commitEditor();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // The window writes the row; it sets `accepted` false to refuse it (and says why itself).
    void rowAccepted(int row, bool& accepted);
    // A typed value was refused; emitted once the editor's commit has returned, so that the window may
    // show its box and move the cursor.
    void cellRefused(int row, int column, const QString& message);
    // A typed value was stored in the cell (not emitted for setCell).
    void cellStored(int row, int column);

private:
    // The open cell editor of the followed view; null when none is open.
    QWidget* openEditor() const;
    bool inGrid(const QWidget* w) const;
    // Another control of the grid's window, one that does not leave the row unwritten.
    bool leavesGridFor(const QWidget* w) const;
    // A control that leaves the row unwritten (leaveRowUnwrittenFor), or a part of one.
    bool leavesRowUnwritten(const QWidget* w) const;
    // Enter typed in the grid: the open editor's text handed over and the row accepted (not when the
    // text is refused); takenFromEditor: the key goes no further, and the editor taken is closed.
    // False when the text was refused.
    bool enterTyped(bool takenFromEditor);
    // Tab or Shift+Tab in the open editor: its text handed over; false when refused.
    bool tabTaken();
    // The focus went from the grid to another control of its window.
    void focusLeft(QWidget* now);
    // The clicks on the grid's window, as they reach it before any of its controls.
    void windowMouseEvent(QEvent* event);
    // A refused row or cell keeps the grid: the focus back in it (on a refused cell, its editor
    // open again with the text refused).
    void backToGrid(bool cellRefused);
    bool handOver(QWidget* editor);
    // Closes the view's editor; the focus it held for its window stays in the grid.
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint);
    // cellRefused, once the event under way (the editor's commit) has been answered.
    void tellRefusal(const QModelIndex& index, const QString& message);
    // acceptRow without the hand-over: rowAccepted when the row changed.
    bool writeRow(int row);

    std::vector<GridColumn> columns_;
    std::vector<Row> rows_;
    std::vector<bool> dirty_;
    // Each row's values as last loaded or written: what a cell shows while its typed text is no number.
    std::vector<std::vector<QVariant>> written_;
    bool allowAdd_ = false;
    QPointer<QTableView> view_;                // the view followed by attach()
    std::vector<QPointer<QWidget>> unwritten_; // leaveRowUnwrittenFor
    bool refused_ = false;                     // a typed value refused since the hand-over began
    bool refusalPending_ = false;              // a refusal queued, not yet told
    bool writing_ = false;                     // the window is judging a row (rowAccepted)
    int refusals_ = 0;                         // cells refused, counted to tell whether the focus leaving refused one
    int refusalsAtFocusOut_ = 0;
    Qt::FocusReason focusOutReason_ = Qt::OtherFocusReason;
    QPointer<QWidget> focusTarget_; // where the focus went as it left the grid
    bool leaving_ = false;          // the focus leaving the grid is being answered
    // The user's last command in the window is its cancel (a control that leaves the row unwritten,
    // Escape): a close that follows hands nothing over.
    bool cancelling_ = false;
    // The last refused cell and what was typed there, and the user's act (key or click in the window)
    // it was refused in.
    QPersistentModelIndex refusedIndex_;
    QVariant refusedValue_;
    unsigned acts_ = 0;
    unsigned refusedAct_ = 0;
    // The row last refused by its window, in which act, and what it held then.
    int rowRefused_ = -1;
    unsigned rowRefusedAct_ = 0;
    std::vector<QVariant> rowRefusedValues_;
    // The time of the click counted as it reached the window: the focus it moves (and the commit of an
    // editor left) comes before its widget sees it, and belongs to it.
    quint64 pressCounted_ = 0;
    bool pressWasCounted_ = false;
    // A click that leaves the grid: the control under it, and whether the leave hid it while the press was
    // being delivered (the window then loses the press and its release would reach nothing).
    QPointer<QWidget> pressTarget_;
    bool pressTargetHidden_ = false;
    QPointer<QWidget> releasedByGrid_;
    quint64 releasedAt_ = 0;
    // The Enter key under way whose row was accepted in the grid; the same event reaching the
    // grid's window past it is stopped there.
    const QEvent* gridEnter_ = nullptr;
    quint64 gridEnterAt_ = 0;
    bool isGridEnter(const QEvent* event) const;
    bool handingOver_ = false;  // an editor's text on its way to setData
    bool recordRepeat_ = false; // Enter's hand-over under way
    // What Enter handed over: the commit the editor's own Enter queued brings it again.
    QPersistentModelIndex repeatIndex_;
    QVariant repeatValue_;
    const QObject* repeatEditor_ = nullptr; // the editor it was typed in (compared, never used)
};

// The drop-down of a code cell: an editable list of "code description" lines; choosing a line (or
// typing) puts the code, the line's first word, into the cell.
class CodeListDelegate : public QStyledItemDelegate {
public:
    CodeListDelegate(QStringList lines, const QString& editorName, QObject* parent);
    void setLines(QStringList lines) { lines_ = std::move(lines); }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    QStringList lines_;
    QString editorName_;
};

// Sets the view's column widths and headings from the columns; a column is never narrower than
// its heading.
void applyColumns(QTableView* view, const std::vector<GridColumn>& columns);
// The width for a column of the view: at least the given one, and enough for its heading in bold
// (the header turns the headings of a selected row bold).
int columnWidthForHeading(const QTableView* view, int column, int width);

} // namespace vt::ui
