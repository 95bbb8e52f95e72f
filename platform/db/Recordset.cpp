// vt::db::Recordset — a Jet-style recordset, got from Database::openRecordset (read-only) or
// Database::openEditable (editable, over one table).

#include "platform/db/Recordset.h"

#include "platform/db/internal/DbInternal.h"

#include <QHash>

#include <sqlite3.h>

namespace vt::db {

using namespace detail;

namespace {
// Alias of the rowid column that learnShape puts in front of an editable SELECT. It stays out of
// the field names, because they are gathered from the shape's `first` column on.
const QString RowidField = QStringLiteral("__vt_rowid");
}

// Everything behind one Recordset. openRows fills it with the whole result, so moves just change
// `pos` over `rows`. addNew() or edit() opens a change in `pending` and `dirty`, setPending fills
// it, and update() writes it and brings `rows` into line. A move, a delete or cancelUpdate() drops
// the change unwritten. `names`, `columnOf`, `affinity`, `firstOfName`, `pending` and `dirty` are
// all indexed by field, so their lengths must agree.
struct RecordsetState {
    std::shared_ptr<Connection> conn;
    bool updatable = false; // its rows can be written back
    // The statement as the caller gave it, with its parameters and mode, kept so that requery()
    // can open the same rows again.
    QString sql;
    Params params;
    bool forEditing = false;
    QStringList names;
    // First of two look-ups: a name spelt exactly as selected wins over one that differs in case.
    // With fields "a" and "A", asking for "A" finds field 1 here, while `index` holds "a" -> 0.
    QHash<QString, int> exact; // name as selected -> field
    QHash<QString, int> index; // lower-cased name -> field
    // The insert statement of the last addNew(), kept for the next one with the same fields.
    Prepared insertStmt;
    // The `dirty` flags insertStmt was prepared for. Another set of fields needs other SQL, so
    // update() compares the two before it reuses the statement.
    std::vector<bool> insertMask;
    mutable Error lastError;

    // The rows, read when the recordset opens.
    struct Row {
        // Stays 0 in a read-only recordset, whose statement selects no rowid.
        qlonglong rowid = 0;
        std::vector<QVariant> v;
        bool deleted = false;
        // An added row: most are never read back, so its values are read from the file when first
        // read (what its columns stored, defaults included), not kept from the change.
        bool unread = false;
    };
    QString table;                  // as stored
    // Differs from the field's name under an alias: `total AS t` is named "t" and written to
    // "total". In a read-only recordset all are empty.
    std::vector<QString> columnOf;  // table column of each field; empty for computed fields
    std::vector<Affinity> affinity; // SQLite affinity of each field's column
    int keyField = -1;              // field holding the rowid alias (COUNTER), if selected
    // Mutable because value() is const, yet may have to fill in an added row the first time it is
    // read.
    mutable std::vector<Row> rows;
    // Runs from -1 (before the first row) to rows.size() (past the last); both ends mean no
    // current row.
    int pos = 0;
    mutable int nextField = 0; // the field a name is looked for first: fields are set in the same order row after row
    int firstSet = 0;          // the field the last change set first, where the next change's look-ups start
    bool setAny = false;       // the pending change has set a field
    std::vector<bool> firstOfName; // the field is the first of its name, as a look-up by name finds it
    enum class Mode { None, Adding, Editing } mode = Mode::None;
    // While a change is open, value() reads from here instead of from the row. `dirty` marks the
    // fields really set, and they alone are written.
    std::vector<QVariant> pending;
    std::vector<bool> dirty;
    // Rowid of the last row update() wrote, 0 before that. A requery() starts it again at 0, since
    // it replaces the whole state.
    qlonglong lastModified = 0;

    // Not the same as isOpen(): closing the Database empties `db` while this recordset still holds
    // the Connection, so the pointer has to be tested at each use.
    bool alive() const { return conn && conn->db; }

    // Returns false so that a caller can record the error and leave in one statement. Const, since
    // value() reports errors too.
    bool fail(int number, const QString& detail = {}) const
    {
        setError(lastError, number, detail);
        return false;
    }

    // A row deleted but not yet left still counts as current; callers test `deleted` separately.
    bool hasCurrent() const { return pos >= 0 && pos < int(rows.size()); }

    void settle(Row& row) const
    {
        if (!row.unread)
            return;
        row.unread = false;
        // The row gets its full width before refresh() writes into it by field number. Computed
        // fields have no column to read back and stay Null.
        row.v.assign(columnOf.size(), QVariant());
        if (keyField >= 0)
            row.v[keyField] = row.rowid;
        if (alive())
            refresh(row);
    }

    // Reads one row's table columns again by rowid. The SELECT lists just the fields that have a
    // column, so `fields` maps result column k back to its field: with field 1 computed among
    // three, columns 0 and 1 go to fields 0 and 2.
    bool refresh(Row& row) const
    {
        QStringList cols;
        std::vector<int> fields;
        for (int i = 0; i < int(columnOf.size()); ++i)
            if (!columnOf[i].isEmpty()) {
                cols << quoteName(columnOf[i]);
                fields.push_back(i);
            }
        if (cols.isEmpty())
            return true;
        const QString sql =
            QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?1").arg(cols.join(u", "), quoteName(table));
        Error err;
        Statement st = prepare(conn, sql, err);
        if (!st) {
            lastError = err;
            return false;
        }
        sqlite3_bind_int64(st.get(), 1, row.rowid);
        if (sqlite3_step(st.get()) == SQLITE_ROW)
            for (size_t k = 0; k < fields.size(); ++k)
                row.v[fields[k]] = columnValue(st.get(), int(k));
        return true;
    }

    // The values set are let go when the next change starts, in place: a loader adds row after row.
    void dropPending() { mode = Mode::None; }

    // A row deleted through this recordset goes when the position leaves it.
    bool purgeCurrentDeleted()
    {
        // Erasing shifts the following rows down, so `pos` then stands on the one that came next.
        // True tells moveNext() that it has already advanced. Since moves and added rows both
        // purge first, no more than one deleted row is held at a time.
        if (pos >= 0 && pos < int(rows.size()) && rows[pos].deleted) {
            rows.erase(rows.begin() + pos);
            return true;
        }
        return false;
    }
};

// ---- opening -----------------------------------------------------------------------------------------

namespace detail {

namespace {

// Matches in either case, and bare words only: a quoted name such as "count" is a Quoted token and
// is not taken for the keyword.
bool isUpper(const Token& t, const char* word)
{
    return t.kind == Token::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// Whether a SELECT can be an editable recordset over one table, judged from its words: no
// grouping, DISTINCT, set operation, join or aggregate.
bool looksUpdatable(const std::vector<Token>& toks, int* insertAt, QString* fromTable)
{
    if (toks.empty() || !isUpper(toks[0], "SELECT"))
        return false;
    static const char* const refused[] = {"GROUP",  "DISTINCT", "DISTINCTROW",  "UNION", "JOIN", "INTERSECT",
                                          "EXCEPT", "HAVING",   "COUNT",        "SUM",   "MAX",  "MIN",
                                          "AVG",    "TOTAL",    "GROUP_CONCAT", "WITH",  "TOP"};
    // Parenthesis depth. Words and commas inside parentheses are passed over, so a subquery or a
    // call's argument list does not count against the outer SELECT.
    int depth = 0;
    bool inFrom = false;
    for (size_t i = 0; i < toks.size(); ++i) {
        const Token& t = toks[i];
        if (t.kind == Token::Symbol) {
            if (t.text == u"(")
                ++depth;
            else if (t.text == u")")
                --depth;
            else if (t.text == u"," && depth == 0 && inFrom)
                return false; // FROM a, b
            continue;
        }
        // The first name after FROM is the table, quoted or bare. learnShape compares it with the
        // table SQLite reports, which is how a view is told apart.
        if (t.kind == Token::Quoted && depth == 0 && inFrom && fromTable->isEmpty())
            *fromTable = t.text;
        if (t.kind != Token::Word || depth != 0)
            continue; // a subquery may group, join or count as it likes
        for (const char* w : refused)
            if (isUpper(t, w))
                return false;
        {
            if (inFrom && fromTable->isEmpty())
                *fromTable = t.text;
            // Tested after the table name is taken, so the word FROM is not itself recorded as the
            // table. Leaving the FROM part at WHERE, ORDER or LIMIT keeps the comma of `ORDER BY
            // a, b` from reading as a second table.
            if (isUpper(t, "FROM"))
                inFrom = true;
            else if (isUpper(t, "WHERE") || isUpper(t, "ORDER") || isUpper(t, "LIMIT"))
                inFrom = false;
        }
    }
    *insertAt = toks[0].pos + toks[0].len;
    // ALL must directly follow SELECT, so the rowid column goes in after it.
    if (toks.size() > 1 && isUpper(toks[1], "ALL"))
        *insertAt = toks[1].pos + toks[1].len;
    return true;
}

// A recordset with an error but no connection: isOpen() is false, and lastError() still tells why
// the opening failed.
Recordset failed(Error& err)
{
    auto st = std::make_unique<RecordsetState>();
    st->lastError = err;
    return Recordset(std::move(st));
}

} // namespace

// Prepares `sql` (for editing: with the rowid in front where the rows come from one table) and
// learns its fields; an editable shape over a table of the file is kept for the next opening.
std::shared_ptr<RecordsetShape> learnShape(const std::shared_ptr<Connection>& conn, const QString& sql, bool forEditing,
                                           Statement& stmt, Error& err)
{
    auto shape = std::make_shared<RecordsetShape>();
    RecordsetShape* st = shape.get();
    int insertAt = 0;
    // First result column that is a field: 1 when the rowid leads the row, else 0.
    int first = 0;
    QString fromTable, augmentedText;
    if (forEditing && looksUpdatable(tokenize(sql), &insertAt, &fromTable)) {
        // For "SELECT a FROM t" insertAt is 6, which gives "SELECT rowid AS __vt_rowid, a FROM t".
        const QString augmented =
            sql.left(insertAt) + QStringLiteral(" rowid AS ") + RowidField + u',' + sql.mid(insertAt);
        // An error here does not fail the opening: the caller's own text is prepared further down,
        // and the recordset is then read-only.
        Error probe;
        stmt = prepare(conn, augmented, probe);
        if (stmt) {
            // Every field that comes from a table must come from the same one.
            QString table;
            bool ok = true;
            // Column 0 is the added rowid, so the check starts at 1. SQLite gives no table name
            // for a computed column, and such a column does not spoil the match.
            const int n = sqlite3_column_count(stmt.get());
            for (int i = 1; i < n && ok; ++i) {
                const char* t = sqlite3_column_table_name(stmt.get(), i);
                if (!t)
                    continue;
                const QString name = QString::fromUtf8(t);
                if (table.isEmpty())
                    table = name;
                else if (table.compare(name, Qt::CaseInsensitive) != 0)
                    ok = false;
            }
            const char* rowidTable = sqlite3_column_table_name(stmt.get(), 0);
            // A stored query (view) over the table is read-only: its rowid is not the table's.
            if (table.compare(fromTable, Qt::CaseInsensitive) != 0)
                ok = false;
            // A SELECT of computed fields alone leaves `table` empty and is not editable.
            if (ok && !table.isEmpty()
                && (!rowidTable || table.compare(QString::fromUtf8(rowidTable), Qt::CaseInsensitive) == 0)) {
                st->updatable = true;
                st->table = table;
                first = 1;
                augmentedText = augmented;
            } else {
                // Letting the statement go makes the test below prepare the SQL without the rowid.
                stmt.release();
            }
        }
    }
    if (!stmt) {
        stmt = prepare(conn, sql, err);
        if (!stmt)
            return nullptr;
    }

    // Counts the rowid too: three selected columns of an editable table give n = 4, first = 1 and
    // three fields.
    const int n = sqlite3_column_count(stmt.get());
    for (int i = first; i < n; ++i) {
        st->names << QString::fromUtf8(sqlite3_column_name(stmt.get(), i));
        const char* origin = st->updatable ? sqlite3_column_origin_name(stmt.get(), i) : nullptr;
        st->columnOf.push_back(origin ? QString::fromUtf8(origin) : QString());
    }
    // The first field of a repeated name keeps it, in both look-ups; later ones can be reached by
    // number only.
    for (int i = 0; i < st->names.size(); ++i) {
        const QString& name = st->names.at(i);
        if (!st->exact.contains(name))
            st->exact.insert(name, i);
        const QString key = name.toLower();
        if (!st->index.contains(key))
            st->index.insert(key, i);
    }
    const int fields = n - first;
    // Computed fields keep Blob; the loop below replaces it for fields that come from a column.
    st->affinity.assign(fields, Affinity::Blob);

    if (st->updatable) {
        struct Col {
            QString type;
            bool pk;
        };
        QHash<QString, Col> cols;
        int pkCount = 0;
        QString pkName;
        // Without its columns the fields' kinds are unknown: a held file fails the open, as the
        // statement itself would.
        int failure = SQLITE_OK;
        const auto& columnas = tableColumns(conn, st->table, &failure);
        if (failure != SQLITE_OK) {
            setSqliteError(err, conn->db, failure);
            return nullptr;
        }
        for (const auto& c : columnas) {
            cols.insert(c.name.toLower(), {c.type, c.primaryKey});
            if (c.primaryKey) {
                ++pkCount;
                pkName = c.name;
            }
        }
        // SQLite makes a column the rowid itself when it is the single primary key and its type is
        // exactly INTEGER. A key typed INT, or one of two columns, is kept apart from the rowid,
        // and keyField then stays -1.
        const bool rowidAlias =
            pkCount == 1 && cols.value(pkName.toLower()).type.compare(u"INTEGER", Qt::CaseInsensitive) == 0;
        for (int i = 0; i < fields; ++i) {
            const QString& c = st->columnOf[i];
            if (c.isEmpty())
                continue;
            const Col col = cols.value(c.toLower());
            st->affinity[i] = affinityOf(col.type);
            // If the key is selected twice, the first field stands for it.
            if (rowidAlias && c.compare(pkName, Qt::CaseInsensitive) == 0 && st->keyField < 0)
                st->keyField = i;
        }
    }

    // The text openRows prepares when it finds this shape again, so it must be the one that
    // `first` and `columnCount` were taken from.
    st->text = augmentedText.isEmpty() ? sql : augmentedText;
    st->first = first;
    st->columnCount = n;
    const char* database = st->updatable ? sqlite3_column_database_name(stmt.get(), 0) : nullptr;
    // A temporary table's layout changes without the file's schema changing.
    if (database && qstrcmp(database, "main") == 0)
        keepShape(*conn, sql, shape);
    return shape;
}

// Opens and reads to the end in one go. Rows that others change later are not seen until
// requery(), and the statement is not held while the caller moves about.
Recordset openRows(const std::shared_ptr<Connection>& conn, const QString& sql, const Params& params, bool forEditing,
                   Error& err)
{
    err.clear();
    if (!conn || !conn->db) {
        setError(err, jet::NotOpen, QString());
        return failed(err);
    }
    auto st = std::make_unique<RecordsetState>();
    st->conn = conn;
    st->sql = sql;
    st->params = params;
    st->forEditing = forEditing;

    Statement stmt;
    // Shapes are looked up for editing only; a read-only opening learns its fields each time.
    std::shared_ptr<const RecordsetShape> shape = forEditing ? knownShape(*conn, sql) : nullptr;
    if (shape) {
        // A refused or re-laid-out statement is learnt again, which also tells why.
        Error probe;
        stmt = prepare(conn, shape->text, probe);
        // The count includes the leading rowid. If it no longer matches, as when `SELECT *` meets
        // a table that gained a column, the stored field positions cannot be used.
        if (stmt && sqlite3_column_count(stmt.get()) != shape->columnCount)
            stmt.release();
        if (!stmt)
            shape.reset();
    }
    if (!shape) {
        auto learnt = learnShape(conn, sql, forEditing, stmt, err);
        if (!learnt)
            return failed(err);
        shape = std::move(learnt);
    }
    if (!bindParams(stmt.get(), params, err))
        return failed(err);

    // The state takes its own copy of the shape's lists, as the shape itself is shared with later
    // openings of the same SQL.
    st->updatable = shape->updatable;
    st->table = shape->table;
    st->names = shape->names;
    st->exact = shape->exact;
    st->index = shape->index;
    st->columnOf = shape->columnOf;
    st->affinity = shape->affinity;
    st->keyField = shape->keyField;
    st->firstOfName.resize(st->names.size());
    // True where a look-up by name would land on this very field. For fields a, b, a the flags are
    // true, true, false.
    for (int i = 0; i < st->names.size(); ++i)
        st->firstOfName[i] = st->exact.value(st->names.at(i)) == i;
    const int first = shape->first;
    const int n = shape->columnCount;
    const int fields = n - first;

    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        RecordsetState::Row row;
        // The rowid goes to the row itself and not among its values, so v[i] matches names[i].
        row.rowid = first ? sqlite3_column_int64(stmt.get(), 0) : 0;
        row.v.reserve(fields);
        for (int i = first; i < n; ++i)
            row.v.push_back(columnValue(stmt.get(), i));
        st->rows.push_back(std::move(row));
    }
    // An error part-way through gives no rows at all, rather than a result that looks complete but
    // is cut short.
    if (rc != SQLITE_DONE) {
        setSqliteError(err, conn->db, rc);
        return failed(err);
    }
    // Row 0 if there is one. With no rows, position 0 is already past the end, and eof() and bof()
    // are both true.
    st->pos = 0;
    return Recordset(std::move(st));
}

Recordset openReadOnly(const std::shared_ptr<Connection>& conn, const QString& sql, const Params& params, Error& err)
{
    return openRows(conn, sql, params, false, err);
}

Recordset openEditable(const std::shared_ptr<Connection>& conn, const QString& sql, const Params& params, Error& err)
{
    return openRows(conn, sql, params, true, err);
}

} // namespace detail

// ---- Recordset ------------------------------------------------------------------------------------------

Recordset::Recordset() = default;
Recordset::Recordset(std::unique_ptr<RecordsetState> state) : d_(std::move(state)) {}
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;

// Tells whether close() was called or the opening failed, not whether the Database is still open;
// alive() answers that.
bool Recordset::isOpen() const { return d_ && d_->conn; }

namespace {

// A move needs a recordset open on a live connection; it starts by clearing the last error and
// dropping a pending change.
bool startMove(RecordsetState* d)
{
    // On failure nothing is dropped: a change still pending stays as it was.
    if (!d || !d->conn || !d->alive())
        return d ? d->fail(jet::NotOpen) : false;
    d->lastError.clear();
    d->dropPending();
    return true;
}

} // namespace
bool Recordset::isEditable() const { return d_ && d_->updatable; }

void Recordset::close()
{
    if (!d_)
        return;
    // The statement is let go before the recordset gives up its connection. The state itself
    // remains, so the field names and the last error can still be read.
    d_->insertStmt = Prepared();
    d_->rows.clear();
    d_->dropPending();
    d_->conn.reset();
}

bool Recordset::eof() const
{
    if (!isOpen())
        return true;
    return d_->pos >= int(d_->rows.size());
}

bool Recordset::bof() const
{
    if (!isOpen())
        return true;
    return d_->pos < 0 || d_->rows.empty();
}

bool Recordset::moveFirst()
{
    // Succeeds on an empty recordset too; the caller learns from eof() that there is no row.
    if (!startMove(d_.get()))
        return false;
    d_->purgeCurrentDeleted();
    d_->pos = 0;
    return true;
}

bool Recordset::moveNext()
{
    if (!startMove(d_.get()))
        return false;
    // Stepping off the last row succeeds and gives eof(); the next call fails. With 3 rows, `pos`
    // goes 0, 1, 2, 3 and then stops.
    if (d_->pos >= int(d_->rows.size()))
        return d_->fail(jet::NoCurrentRecord);
    // Adding 1 after a purge would skip a row: with row 1 of 4 deleted, the former row 2 now sits
    // at 1, where `pos` already is.
    if (!d_->purgeCurrentDeleted())
        ++d_->pos;
    return true;
}

bool Recordset::movePrevious()
{
    if (!startMove(d_.get()))
        return false;
    if (d_->pos < 0)
        return d_->fail(jet::NoCurrentRecord);
    d_->purgeCurrentDeleted();
    // Right after a purge as well, since the rows before the current one have not shifted. From
    // row 0 it goes to -1, which is bof().
    --d_->pos;
    return true;
}

bool Recordset::moveLast()
{
    if (!startMove(d_.get()))
        return false;
    d_->purgeCurrentDeleted();
    // Worked out after the purge, which shortens the list. The lower bound keeps an empty
    // recordset at 0.
    d_->pos = qMax(0, int(d_->rows.size()) - 1);
    return true;
}

bool Recordset::moveTo(int row)
{
    if (!startMove(d_.get()))
        return false;
    // Purged before the range test, so `row` counts without the deleted row: standing on deleted
    // row 2 of 5, moveTo(3) reaches what was row 4.
    d_->purgeCurrentDeleted();
    if (row < 0 || row >= int(d_->rows.size()))
        return d_->fail(jet::NoCurrentRecord);
    d_->pos = row;
    return true;
}

int Recordset::currentRow() const
{
    if (!isOpen() || !d_->hasCurrent())
        return -1;
    return d_->pos;
}

int Recordset::recordCount() const
{
    if (!isOpen())
        return 0;
    int n = 0;
    // A deleted row the position has not left yet is still in the list, so the size alone would
    // count one too many.
    for (const auto& r : d_->rows)
        if (!r.deleted)
            ++n;
    return n;
}

int Recordset::fieldCount() const { return d_ ? int(d_->names.size()) : 0; }

QString Recordset::fieldName(int index) const
{
    return d_ && index >= 0 && index < d_->names.size() ? d_->names.at(index) : QString();
}

int Recordset::fieldIndex(const QString& name) const
{
    if (!d_)
        return -1;
    // Callers tend to name fields in the same order for each row, so the field after the last one
    // found is tried before any hashing. firstOfName must hold as well, or a repeated name would
    // give a different field depending on the call before.
    const int guess = d_->nextField;
    if (guess < d_->names.size() && d_->firstOfName[guess] && d_->names.at(guess) == name) {
        d_->nextField = guess + 1;
        return guess;
    }
    const auto it = d_->exact.constFind(name);
    if (it != d_->exact.constEnd())
        d_->nextField = it.value() + 1;
    // A match found only by ignoring case leaves the guess where it was.
    return it != d_->exact.constEnd() ? it.value() : d_->index.value(name.toLower(), -1);
}

bool Recordset::hasField(const QString& name) const { return fieldIndex(name) >= 0; }

QVariant Recordset::value(int index) const
{
    if (!d_)
        return {};
    if (index < 0 || index >= d_->names.size()) {
        d_->fail(jet::ItemNotFound, QString::number(index));
        return {};
    }
    // Comes before the test for a current row, so a row being added can be read back even in an
    // empty recordset. Fields not set yet read as Null; column defaults show after update().
    if (d_->mode != RecordsetState::Mode::None)
        return d_->pending[index];
    if (!d_->hasCurrent()) {
        d_->fail(jet::NoCurrentRecord);
        return {};
    }
    if (!d_->alive()) {
        d_->fail(jet::NotOpen);
        return {};
    }
    auto& row = d_->rows[d_->pos];
    if (row.deleted) {
        d_->fail(jet::RecordDeleted);
        return {};
    }
    // A loader that wants just the new key is spared a SELECT per row.
    if (row.unread && index == d_->keyField)
        return row.rowid; // the key of the row just added, read without the row
    d_->settle(row);
    return row.v[index];
}

QVariant Recordset::value(const QString& name) const
{
    const int i = fieldIndex(name);
    if (i < 0) {
        if (d_)
            d_->fail(jet::ItemNotFound, name);
        return {};
    }
    return value(i);
}

namespace {

// A field of the pending change set; the value is taken from the caller's, not copied.
bool setPending(RecordsetState* d, int index, QVariant& value)
{
    if (!d)
        return false;
    if (index < 0 || index >= d->names.size())
        return d->fail(jet::ItemNotFound, QString::number(index));
    if (d->mode == RecordsetState::Mode::None)
        return d->fail(jet::UpdateWithoutEdit);
    // An empty column name means a computed field, which has nowhere to be written.
    if (d->columnOf[index].isEmpty())
        return d->fail(jet::ReadOnly, d->names.at(index));
    // Remembers where this change began: if a row sets fields 3, 4 and 5, the next addNew() or
    // edit() starts its look-ups at 3.
    if (!d->setAny) {
        d->setAny = true;
        d->firstSet = index;
    }
    d->pending[index] = std::move(value);
    d->dirty[index] = true;
    d->lastError.clear();
    return true;
}

} // namespace

bool Recordset::setValue(const QString& name, QVariant value)
{
    const int i = fieldIndex(name);
    if (i < 0)
        return d_ ? d_->fail(jet::ItemNotFound, name) : false;
    return setPending(d_.get(), i, value);
}

bool Recordset::setValue(int index, QVariant value) { return setPending(d_.get(), index, value); }

bool Recordset::addNew()
{
    if (!isOpen() || !d_->alive())
        return d_ ? d_->fail(jet::NotOpen) : false;
    if (!d_->updatable)
        return d_->fail(jet::ReadOnly, d_->sql);
    d_->lastError.clear();
    // A change already open is replaced without being written. `pos` does not move until update(),
    // so cancelUpdate() leaves the caller on the same row.
    d_->mode = RecordsetState::Mode::Adding;
    d_->setAny = false;
    d_->nextField = d_->firstSet;
    const size_t n = size_t(d_->names.size());
    // The vector is reused from row to row, and just the values that were set are cleared.
    if (d_->pending.size() != n)
        d_->pending.assign(n, QVariant());
    else
        for (QVariant& v : d_->pending)
            if (v.isValid())
                v = QVariant();
    d_->dirty.assign(n, false);
    return true;
}

bool Recordset::edit()
{
    if (!isOpen() || !d_->alive())
        return d_ ? d_->fail(jet::NotOpen) : false;
    if (!d_->updatable)
        return d_->fail(jet::ReadOnly, d_->sql);
    if (!d_->hasCurrent())
        return d_->fail(jet::NoCurrentRecord);
    auto& row = d_->rows[d_->pos];
    if (row.deleted)
        return d_->fail(jet::RecordDeleted);
    // An added row must be read from the file first, as its values are copied into `pending`
    // below.
    d_->settle(row);
    d_->lastError.clear();
    d_->mode = RecordsetState::Mode::Editing;
    d_->setAny = false;
    d_->nextField = d_->firstSet;
    // The full row is copied so that value() gives the current contents of fields not yet set. The
    // row itself is untouched until update() succeeds.
    d_->pending = row.v;
    d_->dirty.assign(d_->names.size(), false);
    return true;
}

void Recordset::cancelUpdate()
{
    if (d_)
        d_->dropPending();
}

bool Recordset::editPending() const { return d_ && d_->mode != RecordsetState::Mode::None; }

// Where the statement cannot be prepared or run, the change stays open: the caller can correct a
// value and call again, or cancel.
bool Recordset::update()
{
    if (!isOpen() || !d_->alive())
        return d_ ? d_->fail(jet::NotOpen) : false;
    auto& s = *d_;
    if (s.mode == RecordsetState::Mode::None)
        return s.fail(jet::UpdateWithoutEdit);
    s.lastError.clear();
    const int n = int(s.names.size());

    if (s.mode == RecordsetState::Mode::Adding) {
        // With fields id, name and total, setting the last two gives the flags 0, 1, 1 and "INSERT
        // INTO t (name, total) VALUES (?, ?)". Following rows that set the same two fields go
        // straight to binding.
        if (!s.insertStmt.isValid() || s.insertMask != s.dirty) {
            QString sql;
            QStringList cols;
            for (int i = 0; i < n; ++i)
                if (s.dirty[i])
                    cols << quoteName(s.columnOf[i]);
            // SQLite takes no empty column list, so a row with nothing set needs this form.
            if (cols.isEmpty()) {
                sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteName(s.table));
            } else {
                QString marks;
                for (int i = 0; i < cols.size(); ++i)
                    marks += i ? QStringLiteral(", ?") : QStringLiteral("?");
                sql =
                    QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(quoteName(s.table), cols.join(u", "), marks);
            }
            // The old statement goes back to the cache before the new one is asked for. If that
            // preparation fails, insertStmt stays invalid and the next update() prepares again.
            s.insertStmt = Prepared();
            s.insertStmt = prepareKept(s.conn, sql, s.lastError);
            if (!s.insertStmt.isValid())
                return false;
            s.insertMask = s.dirty;
        }
        // Parameters are numbered over the set fields alone, in field order, as the column list
        // was built. Each is bound again on every run, so nothing is left over from the row
        // before.
        int b = 1;
        for (int i = 0; i < n; ++i)
            if (s.dirty[i])
                s.insertStmt.bind(b++, s.pending[i]);
        if (!s.insertStmt.run(s.lastError))
            return false;
        RecordsetState::Row row;
        // Read straight after the run, since another insert on the same connection would replace
        // it.
        row.rowid = s.conn->lastInsertId;
        row.unread = true;
        s.lastModified = row.rowid;
        // Must come before `pos` changes, as it looks at the row being left. With row 2 of 5
        // deleted, the list drops to 4, the new row makes it 5 and `pos` becomes 4.
        s.purgeCurrentDeleted();
        s.rows.push_back(std::move(row));
        s.pos = int(s.rows.size()) - 1;
        s.dropPending();
        return true;
    }

    // Editing: write the changed fields only.
    auto& row = s.rows[s.pos];
    QStringList sets;
    for (int i = 0; i < n; ++i)
        if (s.dirty[i])
            sets << quoteName(s.columnOf[i]) + QStringLiteral(" = ?");
    // Nothing was set, so no statement runs and lastModified keeps its value.
    if (sets.isEmpty()) {
        s.dropPending();
        return true;
    }
    // All values are checked before the statement is prepared, so a refused one leaves the row in
    // the file as it was.
    for (int i = 0; i < n; ++i)
        if (s.dirty[i] && !storableValue(s.pending[i], s.lastError))
            return false;
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(quoteName(s.table), sets.join(u", "));
    Statement st = prepare(s.conn, sql, s.lastError);
    if (!st)
        return false;
    // The set fields come first and the rowid last: with two fields set they are parameters 1 and
    // 2, and the rowid is 3.
    int b = 1;
    for (int i = 0; i < n; ++i)
        if (s.dirty[i])
            bindValue(st.get(), b++, s.pending[i]);
    sqlite3_bind_int64(st.get(), b, row.rowid);
    if (!runToEnd(s.conn, st.get(), s.lastError))
        return false;
    // The row in memory takes each value in the form its column's affinity gives it, without being
    // read again. Whatever a trigger writes to other fields is not seen until requery().
    for (int i = 0; i < n; ++i)
        if (s.dirty[i])
            row.v[i] = storedValue(s.pending[i], s.affinity[i]);
    // Writing the key column changes the rowid itself. Without this, the next edit or delete of
    // the row would look for it under its old number.
    if (s.keyField >= 0 && s.dirty[s.keyField])
        row.rowid = row.v[s.keyField].toLongLong();
    s.lastModified = row.rowid;
    s.dropPending();
    return true;
}

bool Recordset::deleteCurrent()
{
    if (!isOpen() || !d_->alive())
        return d_ ? d_->fail(jet::NotOpen) : false;
    auto& s = *d_;
    if (!s.updatable)
        return s.fail(jet::ReadOnly, s.sql);
    if (!s.hasCurrent())
        return s.fail(jet::NoCurrentRecord);
    auto& row = s.rows[s.pos];
    if (row.deleted)
        return s.fail(jet::RecordDeleted);
    // A change begun on this row is given up, even if the delete then fails.
    s.dropPending();
    s.lastError.clear();
    Statement st =
        prepare(s.conn, QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoteName(s.table)), s.lastError);
    if (!st)
        return false;
    sqlite3_bind_int64(st.get(), 1, row.rowid);
    if (!runToEnd(s.conn, st.get(), s.lastError))
        return false;
    // Marked, not erased, so the position holds: value() and edit() report the row as deleted
    // until a move or an added row purges it.
    row.deleted = true;
    return true;
}

bool Recordset::requery()
{
    if (!isOpen() || !d_->alive())
        return d_ ? d_->fail(jet::NotOpen) : false;
    Error err;
    // Opened apart from the present state, so that if it fails the old rows and position remain
    // and just the error is taken over.
    Recordset fresh = detail::openRows(d_->conn, d_->sql, d_->params, d_->forEditing, err);
    if (!err.ok()) {
        d_->lastError = err;
        return false;
    }
    // Replaces the state whole: the position returns to the first row, and any pending change and
    // the kept insert statement go with the old one.
    d_ = std::move(fresh.d_);
    return true;
}

qlonglong Recordset::lastModifiedKey() const { return d_ ? d_->lastModified : 0; }

const Error& Recordset::lastError() const
{
    // A default-made or moved-from Recordset has no state, and the reference returned needs an
    // object that outlives the call.
    static const Error none;
    return d_ ? d_->lastError : none;
}

} // namespace vt::db
