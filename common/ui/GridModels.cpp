// The models behind the windows' grids: QueryGridModel shows the rows of a query (read-only), and
// EditableGridModel holds rows the user edits in place, telling its window when a row has been accepted
// (the focus left a changed row, or Enter) so that the window writes it, as the grids bound to data did.

#include "common/ui/GridModels.h"

#include "common/Rut.h"
#include "common/TypedAmount.h"
#include "common/ui/InputControls.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <deque>
#include <optional>
#include <unordered_map>

namespace vt::ui {

namespace {

bool rightAligned(CellFormat f) { return f == CellFormat::Amount || f == CellFormat::Number; }

bool isTrue(const QVariant& v)
{
    if (v.isNull())
        return false;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d != 0 : v.toBool();
}

QDate dateOf(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    // Stored dates are ISO text.
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

QVariant cellData(const QVariant& value, const GridColumn& column, int role)
{
    switch (role) {
    case Qt::DisplayRole: return column.format == CellFormat::Check ? QVariant() : QVariant(cellText(value, column));
    case Qt::EditRole: return value;
    case Qt::TextAlignmentRole:
        return rightAligned(column.format) ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                           : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::CheckStateRole:
        if (column.format == CellFormat::Check)
            return isTrue(value) ? Qt::Checked : Qt::Unchecked;
        return {};
    default: return {};
    }
}

QVariant heading(const std::vector<GridColumn>& columns, int section, Qt::Orientation orientation, int role)
{
    if (orientation != Qt::Horizontal || section < 0 || section >= static_cast<int>(columns.size()))
        return {};
    if (role == Qt::DisplayRole)
        return columns[static_cast<size_t>(section)].heading;
    if (role == Qt::TextAlignmentRole)
        return rightAligned(columns[static_cast<size_t>(section)].format) ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                                          : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

} // namespace

QString cellText(const QVariant& value, const GridColumn& column)
{
    if (value.isNull())
        return {};
    switch (column.format) {
    case CellFormat::Amount: return vt::locale::formatAmount(value.toDouble());
    case CellFormat::Number: return vt::locale::formatFixed(value.toDouble(), column.decimals, true);
    case CellFormat::Date: {
        const QDate d = dateOf(value);
        return d.isValid() ? vt::locale::shortDate(d) : value.toString();
    }
    case CellFormat::Check: return isTrue(value) ? QStringLiteral("1") : QStringLiteral("0");
    // A void document keeps an empty RUT: no dots and hyphen around nothing.
    case CellFormat::Rut: return vt::rutPrinted(value.toString());
    case CellFormat::Text: break;
    }
    QString t = value.toString();
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    return t;
}

// --- QueryGridModel ------------------------------------------------------------------------------

QueryGridModel::QueryGridModel(std::vector<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns))
{}

void QueryGridModel::setHeading(int column, const QString& heading)
{
    if (column < 0 || column >= static_cast<int>(columns_.size()))
        return;
    columns_[static_cast<size_t>(column)].heading = heading;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

namespace {

constexpr int kPageRows = 128;
// Pages kept read at most: a month of any size scrolled through holds no more rows than these.
constexpr size_t kKeptPages = 64;

QString quotedName(const QString& name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

} // namespace

void QueryGridModel::setFields(const QStringList& fields)
{
    fields_ = fields;
    for (size_t c = 0; c < columns_.size(); ++c) {
        columnField_[c] = -1;
        for (int f = 0; f < fields_.size(); ++f)
            if (fields_[f].compare(columns_[c].field, Qt::CaseInsensitive) == 0) {
                columnField_[c] = f;
                break;
            }
    }
}

bool QueryGridModel::load(vt::db::Database& db, const QString& sql, const QVariantList& params, vt::db::Error& err)
{
    beginResetModel();
    rows_.clear();
    fields_.clear();
    keys_.clear();
    pageRead_.clear();
    readPages_.clear();
    db_ = nullptr;
    more_ = false;
    columnField_.assign(columns_.size(), -1);
    // Keyed: one page and one row more, to know whether there are more.
    auto rs = keyField_.isEmpty() ? db.openRecordset(sql, params, err)
                                  : db.openRecordset(QStringLiteral("SELECT * FROM (") + sql
                                                         + QStringLiteral(") LIMIT ") + QString::number(kPageRows + 1),
                                                     params, err);
    if (err.ok()) {
        QStringList names;
        for (int f = 0; f < rs.fieldCount(); ++f)
            names << rs.fieldName(f);
        setFields(names);
        rows_.reserve(static_cast<size_t>(std::max(rs.recordCount(), 0)));
        for (; !rs.eof(); rs.moveNext()) {
            std::vector<QVariant> row(static_cast<size_t>(fields_.size()));
            for (int f = 0; f < fields_.size(); ++f)
                row[static_cast<size_t>(f)] = rs.value(f);
            rows_.push_back(std::move(row));
        }
        if (!keyField_.isEmpty() && rows_.size() > static_cast<size_t>(kPageRows)) {
            rows_.pop_back();
            db_ = &db;
            sql_ = sql;
            params_ = params;
            more_ = true;
        }
    }
    endResetModel();
    return err.ok();
}

bool QueryGridModel::canFetchMore(const QModelIndex& parent) const { return !parent.isValid() && more_; }

void QueryGridModel::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid() || !more_)
        return;
    more_ = false;
    std::vector<qint64> keys;
    vt::db::Error err;
    const bool read = db_->forEachRow(
        QStringLiteral("SELECT ") + quotedName(keyField_) + QStringLiteral(" FROM (") + sql_ + QLatin1Char(')'),
        params_, [&keys](const vt::db::Database::RowView& r) { keys.push_back(r.integer(0)); }, err);
    if (!read || keys.size() <= rows_.size()) {
        db_ = nullptr;
        return;
    }
    // The rows shown stay where they are unless the keys put other rows first (rows tied in the
    // order may come in another order, or the month changed): then they are read again by key.
    const size_t shown = rows_.size();
    const int keyIndex = static_cast<int>(
        fields_.indexOf(QRegularExpression(QRegularExpression::anchoredPattern(QRegularExpression::escape(keyField_)),
                                           QRegularExpression::CaseInsensitiveOption)));
    bool same = keyIndex >= 0;
    for (size_t i = 0; same && i < shown; ++i)
        same = rows_[i][static_cast<size_t>(keyIndex)].toLongLong() == keys[i];
    beginInsertRows({}, static_cast<int>(shown), static_cast<int>(keys.size()) - 1);
    keys_ = std::move(keys);
    rows_.resize(keys_.size());
    pageRead_.assign((keys_.size() + kPageRows - 1) / kPageRows, false);
    pageRead_[0] = same;
    readPages_.clear();
    if (same)
        readPages_.push_back(0);
    if (!same)
        for (size_t i = 0; i < shown; ++i)
            rows_[i].clear();
    endInsertRows();
    if (!same)
        emit dataChanged(index(0, 0), index(static_cast<int>(shown) - 1, columnCount() - 1));
}

void QueryGridModel::fetchAll()
{
    if (canFetchMore({}))
        fetchMore({});
}

bool QueryGridModel::ensureRow(int row) const
{
    if (keys_.empty() || db_ == nullptr || row < 0 || row >= static_cast<int>(keys_.size()))
        return true;
    const auto page = static_cast<size_t>(row / kPageRows);
    if (pageRead_[page])
        return true;
    // The page read longest ago gives its rows back; it is read again if it comes into sight.
    if (readPages_.size() >= kKeptPages) {
        const size_t oldest = readPages_.front();
        readPages_.pop_front();
        pageRead_[oldest] = false;
        for (size_t i = oldest * kPageRows; i < std::min(rows_.size(), (oldest + 1) * kPageRows); ++i)
            std::vector<QVariant>().swap(rows_[i]);
    }
    pageRead_[page] = true;
    readPages_.push_back(page);
    const size_t first = page * kPageRows;
    const size_t last = std::min(keys_.size(), first + kPageRows);
    QString sql = QStringLiteral("SELECT * FROM (") + sql_ + QStringLiteral(") WHERE ") + quotedName(keyField_)
                  + QStringLiteral(" IN (");
    QVariantList params = params_;
    std::unordered_map<qint64, size_t> position;
    for (size_t i = first; i < last; ++i) {
        sql += i == first ? QStringLiteral("?") : QStringLiteral(",?");
        params << keys_[i];
        position.emplace(keys_[i], i);
    }
    sql += QLatin1Char(')');
    vt::db::Error err;
    auto rs = db_->openRecordset(sql, params, err);
    if (!err.ok())
        return false;
    const int keyIndex = rs.fieldIndex(keyField_);
    for (; !rs.eof(); rs.moveNext()) {
        const auto it = position.find(rs.value(keyIndex).toLongLong());
        if (it == position.end())
            continue;
        std::vector<QVariant> values(static_cast<size_t>(fields_.size()));
        for (int f = 0; f < fields_.size() && f < rs.fieldCount(); ++f)
            values[static_cast<size_t>(f)] = rs.value(f);
        rows_[it->second] = std::move(values);
    }
    return true;
}

void QueryGridModel::clear()
{
    beginResetModel();
    rows_.clear();
    keys_.clear();
    pageRead_.clear();
    readPages_.clear();
    db_ = nullptr;
    more_ = false;
    endResetModel();
}

QVariant QueryGridModel::value(int row, const QString& field) const
{
    if (row < 0 || row >= static_cast<int>(rows_.size()) || !ensureRow(row))
        return {};
    const auto& values = rows_[static_cast<size_t>(row)];
    for (int f = 0; f < fields_.size() && f < static_cast<int>(values.size()); ++f)
        if (fields_[f].compare(field, Qt::CaseInsensitive) == 0)
            return values[static_cast<size_t>(f)];
    return {};
}

int QueryGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int QueryGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant QueryGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= static_cast<int>(rows_.size()))
        return {};
    ensureRow(index.row());
    const auto c = static_cast<size_t>(index.column());
    const int f = columnField_[c];
    const auto& values = rows_[static_cast<size_t>(index.row())];
    const QVariant v = f < 0 || f >= static_cast<int>(values.size()) ? QVariant() : values[static_cast<size_t>(f)];
    return cellData(v, columns_[c], role);
}

QVariant QueryGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return heading(columns_, section, orientation, role);
}

// --- EditableGridModel ---------------------------------------------------------------------------

EditableGridModel::EditableGridModel(std::vector<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns))
{}

void EditableGridModel::setRows(std::vector<Row> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    written_.clear();
    for (auto& r : rows_) {
        r.values.resize(columns_.size());
        written_.push_back(r.values);
    }
    dirty_.assign(rows_.size(), false);
    endResetModel();
}

void EditableGridModel::setKey(int row, const QVariant& key)
{
    if (row >= 0 && row < static_cast<int>(rows_.size()))
        rows_[static_cast<size_t>(row)].key = key;
}

void EditableGridModel::setCell(int row, int column, const QVariant& value)
{
    if (row < 0 || row >= static_cast<int>(rows_.size()) || column < 0 || column >= static_cast<int>(columns_.size()))
        return;
    rows_[static_cast<size_t>(row)].values[static_cast<size_t>(column)] = value;
    if (!isDirty(row))
        written_[static_cast<size_t>(row)][static_cast<size_t>(column)] = value;
    emit dataChanged(index(row, column), index(row, column));
}

void EditableGridModel::setAllowAdd(bool on)
{
    if (on == allowAdd_)
        return;
    const int last = static_cast<int>(rows_.size());
    if (on) {
        beginInsertRows({}, last, last);
        allowAdd_ = true;
        endInsertRows();
    } else {
        beginRemoveRows({}, last, last);
        allowAdd_ = false;
        endRemoveRows();
    }
}

bool EditableGridModel::isDirty(int row) const
{
    return row >= 0 && row < static_cast<int>(dirty_.size()) && dirty_[static_cast<size_t>(row)];
}

bool EditableGridModel::acceptRow(int row)
{
    // A window writes the row as it closes or moves on, also by a button's shortcut or its frame,
    // which take no focus from the cell's editor: what is typed there goes first.
    if (!handingOver_ && view_) {
        const QWidget* editor = openEditor();
        if (editor && view_->indexAt(editor->geometry().center()).row() == row && !commitEditor())
            return false;
    }
    return writeRow(row);
}

bool EditableGridModel::writeRow(int row)
{
    if (!isDirty(row))
        return true;
    bool accepted = true;
    {
        const bool antes = writing_;
        writing_ = true;
        emit rowAccepted(row, accepted);
        writing_ = antes;
    }
    rowRefused_ = -1;
    if (!accepted && row < static_cast<int>(rows_.size())) {
        rowRefused_ = row;
        rowRefusedAct_ = acts_;
        rowRefusedValues_ = rows_[static_cast<size_t>(row)].values;
    }
    if (accepted && row < static_cast<int>(dirty_.size())) {
        dirty_[static_cast<size_t>(row)] = false;
        written_[static_cast<size_t>(row)] = rows_[static_cast<size_t>(row)].values;
    }
    return accepted;
}

bool EditableGridModel::removeRow(int row)
{
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        return false;
    beginRemoveRows({}, row, row);
    rows_.erase(rows_.begin() + row);
    dirty_.erase(dirty_.begin() + row);
    written_.erase(written_.begin() + row);
    endRemoveRows();
    return true;
}

void EditableGridModel::attach(QTableView* view)
{
    view_ = view;
    view->setModel(this);
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, view](const QModelIndex& current, const QModelIndex& previous) {
                // The window putting the cursor on the row it is refusing leaves the row it takes it from
                // as it is: that row is judged when the user leaves it, not in a round of boxes.
                if (writing_)
                    return;
                if (!previous.isValid() || previous.row() == current.row() || acceptRow(previous.row()))
                    return;
                // Refused: back to the row, once the view has finished moving.
                const QModelIndex back = index(previous.row(), previous.column());
                QTimer::singleShot(0, view, [view, back] {
                    if (back.isValid())
                        view->setCurrentIndex(back);
                });
            });
    // The grid's keys, clicks and focus are followed from the application, ahead of every filter the
    // window installs on the grid or its editors: none of them can take the key that writes the row.
    qApp->removeEventFilter(this);
    qApp->installEventFilter(this);
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (!old || !inGrid(old))
            return;
        // The editor's commit can move the focus on from where the user sent it (a window that
        // disables the control clicked while a row is changed): the control the user chose counts.
        QWidget* destino = focusTarget_ ? focusTarget_.data() : now;
        focusTarget_ = nullptr;
        if (destino && destino->window() == view_->window())
            cancelling_ = leavesRowUnwritten(destino);
        if (leavesGridFor(destino))
            focusLeft(destino);
    });
    view->setProperty("vtEditableGrid", true);
    applyColumns(view, columns_);
}

void EditableGridModel::windowMouseEvent(QEvent* event)
{
    const auto* raton = static_cast<QMouseEvent*>(event);
    QWidget* ventana = view_->window();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // The click's act begins here: the focus it moves, and the commit of an editor it leaves, come
        // before its control sees it.
        ++acts_;
        pressCounted_ = raton->timestamp();
        pressWasCounted_ = true;
        pressTargetHidden_ = false;
        pressTarget_ = inGrid(QApplication::focusWidget()) ? ventana->childAt(raton->position().toPoint()) : nullptr;
        if (pressTarget_ && inGrid(pressTarget_))
            pressTarget_ = nullptr;
        break;
    case QEvent::MouseButtonRelease: {
        // A control the leave hid and showed again while its press was delivered (a window that puts its
        // buttons away while a row is changed) got the press, but the window lost it: the release would
        // reach nothing, and the user's click would do nothing.
        QPointer<QWidget> blanco = pressTarget_;
        const bool perdida = pressTargetHidden_;
        pressTarget_ = nullptr;
        pressTargetHidden_ = false;
        if (!blanco || !perdida || !blanco->isVisible() || !blanco->isEnabled())
            break;
        const QPointF local = blanco->mapFrom(ventana, raton->position());
        QMouseEvent suelta(QEvent::MouseButtonRelease, local, raton->scenePosition(), raton->globalPosition(),
                           raton->button(), raton->buttons(), raton->modifiers());
        releasedByGrid_ = blanco;
        releasedAt_ = raton->timestamp();
        QCoreApplication::sendEvent(blanco, &suelta);
        break;
    }
    default: break;
    }
}

bool EditableGridModel::isGridEnter(const QEvent* event) const
{
    // The next Enter's event may be built where the last one was: the time tells them apart.
    return event == gridEnter_ && static_cast<const QKeyEvent*>(event)->timestamp() == gridEnterAt_;
}

void EditableGridModel::leaveRowUnwrittenFor(QWidget* control) { unwritten_.emplace_back(control); }

bool EditableGridModel::inGrid(const QWidget* w) const { return view_ && w && (w == view_ || view_->isAncestorOf(w)); }

bool EditableGridModel::leavesRowUnwritten(const QWidget* w) const
{
    return std::any_of(unwritten_.begin(), unwritten_.end(),
                       [w](const QPointer<QWidget>& c) { return c && (c == w || c->isAncestorOf(w)); });
}

bool EditableGridModel::leavesGridFor(const QWidget* w) const
{
    if (!view_ || !w || inGrid(w) || w->window() != view_->window())
        return false;
    return !leavesRowUnwritten(w);
}

bool EditableGridModel::eventFilter(QObject* watched, QEvent* event)
{
    if (!view_)
        return QAbstractTableModel::eventFilter(watched, event);
    const bool pulsacion = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (!watched->isWidgetType()) {
        if (watched == view_->window()->windowHandle())
            windowMouseEvent(event);
        return QAbstractTableModel::eventFilter(watched, event);
    }
    auto* w = static_cast<QWidget*>(watched);
    const bool enVentana = w->window() == view_->window();
    switch (event->type()) {
    case QEvent::KeyPress: {
        // The keys of another window (a box up over the grid's) leave the Enter under way as it is.
        if (!enVentana && !inGrid(w))
            break;
        ++acts_;
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Escape out of the grid cancels the window, as a control that leaves the row unwritten does (in
        // the grid it drops the cell's editing only); another key goes on working.
        if (enVentana)
            cancelling_ = key == Qt::Key_Escape && !inGrid(w);
        // Tab or Shift+Tab typed in the cell's editor: its text is handed over first, as Enter hands it. A
        // refused text stays in the editor for the user to mend, as after Enter; the view would close it and
        // move on, the text dropped.
        if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && w != view_ && inGrid(w) && !tabTaken()) {
            event->accept();
            return true;
        }
        if (key != Qt::Key_Return && key != Qt::Key_Enter) {
            gridEnter_ = nullptr;
        } else if (inGrid(w)) {
            // The key goes from the editor up through the grid: its row is accepted once.
            if (!isGridEnter(event)) {
                gridEnter_ = event;
                gridEnterAt_ = static_cast<QKeyEvent*>(event)->timestamp();
                // Typed in the cell's editor, the key is the grid's alone: the editor's own Enter would
                // commit once more, later, maybe to an editor a box of the hand-over saw closed.
                const bool delEditor = w != view_ && w->window() == view_->window() && openEditor();
                const bool tomada = enterTyped(delEditor);
                if (delEditor) {
                    event->accept();
                    // The text taken, its editor closed and the row written, the window's own Enter
                    // follows, as the key typed on the grid (a detail list begins its next line, an
                    // account grid moves on).
                    if (tomada && view_ && !isDirty(view_->currentIndex().row())) {
                        const auto* tecla = static_cast<QKeyEvent*>(event);
                        QKeyEvent otra(QEvent::KeyPress, tecla->key(), tecla->modifiers(), tecla->text(),
                                       tecla->isAutoRepeat(), static_cast<ushort>(tecla->count()));
                        QCoreApplication::sendEvent(view_, &otra);
                        gridEnter_ = nullptr;
                    }
                    return true;
                }
            }
        } else if (isGridEnter(event) && w->isAncestorOf(view_)) {
            // Past the grid and its window's filters, an Enter of the grid presses no default button.
            event->accept();
            return true;
        } else {
            gridEnter_ = nullptr;
        }
        break;
    }
    case QEvent::KeyRelease:
        // The release of an Enter that raised a box comes to the box while it is up: the Enter still
        // goes on to no default button once the box is answered.
        if (enVentana || inGrid(w))
            gridEnter_ = nullptr;
        break;
    case QEvent::FocusOut:
        // A box taking the focus is not the user leaving the cell: its editor is neither handed over
        // again (a second box) nor closed under the hand-over that raised the box.
        if (w != view_ && inGrid(w) && vt::msg::boxUp()) {
            const auto razon = static_cast<QFocusEvent*>(event)->reason();
            if (razon == Qt::ActiveWindowFocusReason || razon == Qt::PopupFocusReason)
                return true;
        }
        if (inGrid(w)) {
            refusalsAtFocusOut_ = refusals_;
            focusOutReason_ = static_cast<QFocusEvent*>(event)->reason();
            focusTarget_ = QApplication::focusWidget();
        }
        break;
    case QEvent::Hide:
        if (pressTarget_ && (w == pressTarget_ || w->isAncestorOf(pressTarget_)))
            pressTargetHidden_ = true;
        break;
    case QEvent::MouseButtonRelease:
        // Given already by the grid to a control its leave hid under the press.
        if (w == releasedByGrid_ && static_cast<QMouseEvent*>(event)->timestamp() == releasedAt_) {
            releasedByGrid_ = nullptr;
            return true;
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (enVentana) {
            if (!pressWasCounted_ || static_cast<QMouseEvent*>(event)->timestamp() != pressCounted_)
                ++acts_;
            pressWasCounted_ = false;
            cancelling_ = leavesRowUnwritten(w);
        }
        // A click on a control that takes no focus (the focus, moving, has been answered already).
        if (!leaving_ && inGrid(QApplication::focusWidget()) && leavesGridFor(w)) {
            // The row this click's own focus change left and its window refused, unchanged since, was told
            // then (the focus back in the grid once the box was gone): the click does nothing more.
            const bool dicha = view_ && rowRefused_ == view_->currentIndex().row() && rowRefusedAct_ == acts_
                               && rowRefused_ < static_cast<int>(rows_.size())
                               && rowRefusedValues_ == rows_[static_cast<size_t>(rowRefused_)].values;
            if (dicha || !finishEditing()) {
                dropClickUnderWay(w);
                return true;
            }
        }
        break;
    case QEvent::Shortcut:
        if (enVentana)
            cancelling_ = leavesRowUnwritten(w);
        if (!leaving_ && leavesGridFor(w) && !finishEditing())
            return true;
        break;
    case QEvent::Close:
        // A window closed by its cancel (a control that leaves the row unwritten, Escape) writes
        // nothing: what it worked on may be gone already.
        if (w->isAncestorOf(view_) && !cancelling_ && !finishEditing()) {
            event->ignore();
            return true;
        }
        break;
    default: break;
    }
    return QAbstractTableModel::eventFilter(watched, event);
}

bool EditableGridModel::enterTyped(bool takenFromEditor)
{
    // The text is handed over first, so that the row written holds it; a commit of the same text the
    // view or the editor's own Enter brings meanwhile is let go. A refused cell leaves the row as it is.
    QWidget* editor = openEditor();
    bool tomada = true;
    if (editor) {
        recordRepeat_ = true;
        tomada = handOver(editor);
        recordRepeat_ = false;
        repeatEditor_ = editor;
        connect(editor, &QObject::destroyed, this, [this, editor] {
            if (repeatEditor_ == editor)
                repeatIndex_ = QPersistentModelIndex();
        });
    }
    const QPointer<QWidget> abierto(editor);
    if (tomada)
        writeRow(view_->currentIndex().row());
    if (!takenFromEditor)
        return tomada;
    // The key taken from the editor: taken, the editor closes as Enter closes it; refused, it stays
    // with the text for the user to mend. No commit of the editor's own follows.
    if (tomada && abierto && abierto == openEditor())
        closeEditor(abierto, QAbstractItemDelegate::SubmitModelCache);
    repeatIndex_ = QPersistentModelIndex();
    return tomada;
}

bool EditableGridModel::tabTaken()
{
    QWidget* editor = openEditor();
    if (!editor)
        return true;
    // The view's own commit of the same text, with the key, is let go.
    recordRepeat_ = true;
    const bool tomada = handOver(editor);
    recordRepeat_ = false;
    repeatEditor_ = editor;
    connect(editor, &QObject::destroyed, this, [this, editor] {
        if (repeatEditor_ == editor)
            repeatIndex_ = QPersistentModelIndex();
    });
    if (!tomada)
        repeatIndex_ = QPersistentModelIndex();
    return tomada;
}

void EditableGridModel::tellRefusal(const QModelIndex& index, const QString& message)
{
    const int row = index.row();
    const int column = index.column();
    // A value set by the window itself is refused at once.
    if (!handingOver_ && (!view_ || !view_->indexWidget(index))) {
        emit cellRefused(row, column, message);
        return;
    }
    // The text comes from inside the view's commit of the cell's editor: a box up there (or a cursor move
    // its window makes as it tells it) would close and free that editor under the commit. The refusal is
    // told once the commit has returned; refusals meanwhile make no second box.
    if (refusalPending_)
        return;
    refusalPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this, row, column, message] {
            refusalPending_ = false;
            emit cellRefused(row, column, message);
        },
        Qt::QueuedConnection);
}

void EditableGridModel::focusLeft(QWidget* now)
{
    if (leaving_)
        return;
    const bool antes = leaving_;
    leaving_ = true;
    // The editor's text reached the model as it lost the focus; a refused one was told then.
    const bool celdaRehusada = refusals_ != refusalsAtFocusOut_;
    const bool escrita = !celdaRehusada && writeRow(view_->currentIndex().row());
    refusalsAtFocusOut_ = refusals_;
    if (!escrita) {
        if (focusOutReason_ == Qt::MouseFocusReason)
            dropClickUnderWay(now);
        backToGrid(celdaRehusada);
    } else if (now && QApplication::focusWidget() != now && now->isEnabled() && now->isVisible()) {
        // The row written, the focus goes where the user sent it.
        now->setFocus(focusOutReason_);
    }
    leaving_ = antes;
}

void EditableGridModel::backToGrid(bool cellRefused)
{
    if (!view_)
        return;
    view_->setFocus(Qt::OtherFocusReason);
    if (!cellRefused || !refusedIndex_.isValid())
        return;
    const QModelIndex celda(refusedIndex_);
    view_->setCurrentIndex(celda);
    // The refused cell's editor may still be open.
    QWidget* editor = openEditor();
    if (!editor) {
        view_->edit(celda);
        editor = openEditor();
    }
    auto* combo = qobject_cast<QComboBox*>(editor);
    auto* linea = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(editor);
    if (linea && refusedValue_.typeId() == QMetaType::QString)
        linea->setText(refusedValue_.toString());
}

QWidget* EditableGridModel::openEditor() const
{
    if (!view_)
        return nullptr;
    const QWidget* viewport = view_->viewport();
    // The grids open no persistent editors: a visible child of the viewport over a cell is its editor.
    const auto isEditor = [this](QWidget* w) {
        return w->isVisible() && view_->indexAt(w->geometry().center()).isValid();
    };
    // The focus is in the editor while it is typed in; a button that takes no focus leaves it there.
    QWidget* w = QApplication::focusWidget();
    while (w && w->parentWidget() != viewport)
        w = w->parentWidget();
    if (w && isEditor(w))
        return w;
    for (QWidget* c : viewport->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (isEditor(c))
            return c;
    return nullptr;
}

bool EditableGridModel::handOver(QWidget* editor)
{
    refused_ = false;
    // The view finds the editor's cell and its delegate writes the text through setData; a window
    // that writes the row as the cell is stored does not hand it over again.
    const bool antes = handingOver_;
    handingOver_ = true;
    emit view_->itemDelegate()->commitData(editor);
    handingOver_ = antes;
    return !refused_;
}

bool EditableGridModel::commitEditor()
{
    QWidget* editor = openEditor();
    if (!editor)
        return true;
    // Refused, the editor keeps what was typed for the user to mend.
    if (!handOver(editor))
        return false;
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

void EditableGridModel::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // The view gives the focus back to itself only from an editor that has it now: one that had it when a
    // box came up over the window (the window gets it back once the box is gone) would leave it to the
    // window's next control.
    QWidget* foco = editor->window()->focusWidget();
    const bool conFoco = foco && (foco == editor || editor->isAncestorOf(foco));
    emit view_->itemDelegate()->closeEditor(editor, hint);
    if (conFoco && view_ && view_->isVisible() && view_->isEnabled())
        view_->setFocus(Qt::OtherFocusReason);
}

bool EditableGridModel::finishEditing()
{
    if (!commitEditor())
        return false;
    return !view_ || writeRow(view_->currentIndex().row());
}

int EditableGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size()) + (allowAdd_ ? 1 : 0);
}

int EditableGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant EditableGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const auto c = static_cast<size_t>(index.column());
    const QVariant v = isNewRow(index.row()) ? QVariant() : rows_[static_cast<size_t>(index.row())].values[c];
    const GridColumn& column = columns_[c];
    if (role == Qt::DisplayRole && rightAligned(column.format) && v.typeId() == QMetaType::QString) {
        // A typed text is read as the amount fields read it: "1.5" is no 1,5 shown rounded to 2. One
        // that makes no number shows the figure last written; the editor keeps the text.
        if (const auto n = vt::typedAmount(v))
            return cellText(*n, column);
        const QVariant& escrito = written_[static_cast<size_t>(index.row())][c];
        if (escrito.typeId() != QMetaType::QString)
            return cellText(escrito, column);
    }
    return cellData(v, column, role);
}

bool EditableGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    if (role == Qt::EditRole && repeatIndex_.isValid() && repeatIndex_ == index && repeatValue_ == value) {
        repeatIndex_ = QPersistentModelIndex();
        return true;
    }
    if (recordRepeat_ && role == Qt::EditRole) {
        repeatIndex_ = QPersistentModelIndex(index);
        repeatValue_ = value;
    }
    const auto c = static_cast<size_t>(index.column());
    QVariant v = value;
    if (role == Qt::CheckStateRole)
        v = value.toInt() == Qt::Checked ? -1 : 0;
    else if (role != Qt::EditRole)
        return false;
    // A click on the box of another row toggles it without making that row current: it becomes
    // current first, so the row left is accepted and this one is accepted when it is left in turn.
    if (role == Qt::CheckStateRole && view_ && view_->model() == this && view_->currentIndex().row() != index.row()) {
        const int dejada = view_->currentIndex().row();
        view_->setCurrentIndex(index);
        if (isDirty(dejada))
            return false; // the row left was refused: the click does not land
    }
    // The editor Tab opens on the new-row line hands its empty text over when it is left, as does a
    // window's button: with nothing typed there is nothing for the window to judge, and no row.
    if (role == Qt::EditRole && isNewRow(index.row()) && v.toString().isEmpty())
        return true;
    if (checkCell) {
        const QString message = checkCell(index.row(), index.column(), v);
        if (!message.isEmpty()) {
            // The same text of the same cell handed over again within the user's act (the window moving
            // the cursor off the editor the refusal left open) was told already: one box for one act.
            const bool dicho = refusedIndex_ == index && refusedValue_ == v && refusedAct_ == acts_;
            refused_ = true;
            ++refusals_;
            refusedIndex_ = QPersistentModelIndex(index);
            refusedValue_ = v;
            refusedAct_ = acts_;
            if (!dicho)
                tellRefusal(index, message);
            return false;
        }
    }
    // Blanks typed there that the window's check lets pass make no row either (it would be a row
    // without its account, refused at once).
    if (role == Qt::EditRole && isNewRow(index.row()) && v.toString().trimmed().isEmpty())
        return true;
    // What the window says of a text the view hands over from inside the commit of the cell's editor (its
    // revision, what it does as the cell is stored) is told once the commit has returned, as a refusal is.
    std::optional<vt::msg::NoticesAfterThisEvent> despues;
    if (handingOver_ || (view_ && view_->indexWidget(index)))
        despues.emplace();
    if (reviseCell) {
        // As for the check: the same text of the same cell the window refused within the user's act is
        // refused again without asking it, which would tell it again.
        const bool rehusado = refusedIndex_ == index && refusedValue_ == value && refusedAct_ == acts_;
        if (rehusado || !reviseCell(index.row(), index.column(), v)) {
            refused_ = true;
            ++refusals_;
            refusedIndex_ = QPersistentModelIndex(index);
            refusedValue_ = value;
            refusedAct_ = acts_;
            return false;
        }
    }
    int row = index.row();
    if (isNewRow(row)) {
        // Typing into the new-row line makes it a row; a new blank line follows it.
        beginInsertRows({}, row + 1, row + 1);
        rows_.push_back(Row{QVariant(), std::vector<QVariant>(columns_.size())});
        dirty_.push_back(false);
        written_.emplace_back(columns_.size());
        endInsertRows();
    }
    rows_[static_cast<size_t>(row)].values[c] = v;
    dirty_[static_cast<size_t>(row)] = true;
    emit dataChanged(index, index);
    emit cellStored(row, index.column());
    return true;
}

Qt::ItemFlags EditableGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const GridColumn& column = columns_[static_cast<size_t>(index.column())];
    if (column.editable)
        f |= column.format == CellFormat::Check ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return f;
}

QVariant EditableGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return heading(columns_, section, orientation, role);
}

CodeListDelegate::CodeListDelegate(QStringList lines, const QString& editorName, QObject* parent)
    : QStyledItemDelegate(parent), lines_(std::move(lines)), editorName_(editorName)
{}

QWidget* CodeListDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(editorName_);
    combo->setEditable(true);
    combo->addItems(lines_);
    return combo;
}

void CodeListDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    static_cast<QComboBox*>(editor)->setEditText(index.data(Qt::EditRole).toString());
}

void CodeListDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const QString text = static_cast<QComboBox*>(editor)->currentText().trimmed();
    model->setData(index, text.section(QLatin1Char(' '), 0, 0), Qt::EditRole);
}

int columnWidthForHeading(const QTableView* view, int column, int width)
{
    if (!view->model())
        return width;
    QFont negrita = view->horizontalHeader()->font();
    negrita.setBold(true);
    const QString titulo = view->model()->headerData(column, Qt::Horizontal).toString();
    const int margen = 2 * view->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, view) + 4;
    return std::max(width, QFontMetrics(negrita).horizontalAdvance(titulo) + margen);
}

void applyColumns(QTableView* view, const std::vector<GridColumn>& columns)
{
    for (size_t c = 0; c < columns.size(); ++c)
        if (columns[c].width > 0)
            view->setColumnWidth(static_cast<int>(c),
                                 columnWidthForHeading(view, static_cast<int>(c), columns[c].width));
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
}

} // namespace vt::ui
