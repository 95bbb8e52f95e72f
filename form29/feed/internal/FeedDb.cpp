// What every computation of the feed shares: the books database, the numbers of a result, the three ways a
// failure is reported, and the month's establishment details that the counts join.

#include "form29/feed/internal/FeedDb.h"

#include "form29/feed/StoredFigures.h"

#include "books/store/BasesLibros.h"
#include "platform/db/Database.h"
#include "platform/db/HeldFile.h"
#include "platform/db/NullAsZero.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/fs/Files.h"
#include "platform/msg/Messages.h"
#include "session/BooksState.h"
#include "session/Period.h"

#include <cstring>
#include <optional>

namespace vt::feed {

namespace {
// Adds up rows of the books database by whole-number keys, builds small SQL fragments for those
// statements, passes failures on to the books layer or the running work, and exposes one month of
// SucDetalles as a temporary view. SummedRows fills one ordered map by either of two routes: row
// by row in open, or from a packed GroupSums result in openSummed; its readers then walk that map
// with an iterator. DetailsView and DetailsRun meet in one static record that says whose view is
// in place, for which month and on which connection. A DetailsRun must be constructed before the
// counts meant to share its view.
const QString kAttachName = QStringLiteral("DefDetalle");
}

double num(const QVariant& v)
{
    if (v.isNull())
        return 0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : 0;
}

QString sqlInt(qlonglong n) { return QString::number(n); }

// The text starts with " AND ", so it can only follow a condition already in the statement. With
// scope 1, column "c" and establishment 3 it gives " AND c = 3"; the column goes in as SQL text,
// not as a bound value.
QString scopeCondition(int16_t alcance, const QString& column, int32_t sucursal)
{
    if (alcance != 1)
        return {};
    return QStringLiteral(" AND ") + column + QStringLiteral(" = ") + sqlInt(sucursal);
}

QString comparison(const QString& a, const QString& b)
{
    // Without an ELSE, a Null on either side fails all three tests and the CASE yields Null. Both
    // texts are repeated in the statement, so they must be expressions that give the same value
    // each time.
    return QStringLiteral("(CASE WHEN %1 < %2 THEN -1 WHEN %1 = %2 THEN 0 WHEN %1 > %2 THEN 1 END)").arg(a, b);
}

// The month counts only within 2008: March 2008 is false, April 2008 is true, and January 2009 is
// true although its month is below 4.
bool fromApril2008() { return (gAnoTrabajo == 2008 && gMesTrabajo >= 4) || gAnoTrabajo >= 2009; }

bool openBooks(vt::db::Recordset& rs, const QString& sql, vt::db::Error& err)
{
    rs = vt::books::booksDatabase().openRecordset(sql, err);
    return !vt::books::dbCallFailed(err);
}

// Each row finds its group in the map by its key columns, so rows may arrive in any order. A Null
// key is held as {false, 0} and sorts before every real key, which is also where SQLite puts Null.
bool SummedRows::open(const QString& sql, int keyColumns, vt::db::Error& err, const QVariantList& params)
{
    groups_.clear();
    names_.clear();
    keyColumns_ = keyColumns;
    it_ = groups_.end();
    // One buffer serves every row: all its places are overwritten before each lookup, and the map
    // copies it when a group is new.
    std::vector<std::pair<bool, qint64>> key(static_cast<size_t>(keyColumns));
    const bool ok = vt::books::booksDatabase().forEachRow(
        sql, params,
        [&](const vt::db::Database::RowView& row) {
            const int columns = row.columns();
            // Names come from the first row only, since they are the same for the whole result.
            if (names_.empty())
                for (int i = 0; i < columns; ++i)
                    names_.push_back(row.name(i));
            for (int i = 0; i < keyColumns; ++i)
                key[size_t(i)] = {!row.isNull(i), row.isNull(i) ? 0 : row.integer(i)};
            Group& g = groups_[key];
            // The lookup creates a missing group with zero rows, so a zero count marks a group
            // that still needs its key and sum slots.
            if (g.rows == 0) {
                for (const auto& [valor, entero] : key)
                    g.key.push_back(valor ? QVariant(entero) : QVariant());
                g.sums.assign(size_t(columns - keyColumns), 0.0);
                g.summed.assign(size_t(columns - keyColumns), false);
            }
            ++g.rows;
            for (int i = keyColumns; i < columns; ++i) {
                // Skipping Null leaves the summed mark as it was: 5, Null, 7 gives 12, while Null,
                // Null stays unmarked and is later read as Null rather than 0.
                if (row.isNull(i))
                    continue;
                g.sums[size_t(i - keyColumns)] += row.number(i);
                g.summed[size_t(i - keyColumns)] = true;
            }
        },
        err);
    // A failure may come after some rows were added; the partial groups are dropped so that a
    // caller who reads on meets eof() and not half a total.
    if (!ok) {
        vt::books::dbCallFailed(err);
        groups_.clear();
        it_ = groups_.end();
        return false;
    }
    it_ = groups_.begin();
    return true;
}

namespace {

// One group of a GroupSums result.
struct SummedGroup {
    std::vector<std::pair<bool, qint64>> handed; // the k keys, then the r arguments
    qint64 rows = 0;
    std::vector<std::pair<bool, double>> sums;
};

// The groups of a GroupSums BLOB of `keys` k keys, `values` sums and `kept` r arguments; false on
// another layout.
bool readGroupSums(const QByteArray& blob, qint64 keys, qint64 values, qint64 kept, std::vector<SummedGroup>& out)
{
    // The layout is four 8-byte counts, then for each group its keys and kept arguments (a flag
    // byte and an 8-byte integer each), an 8-byte row count, and its sums (a flag byte and an
    // 8-byte double each). With 2 keys, 1 kept argument and 3 sums, a group takes 27 + 8 + 27 = 62
    // bytes, and a result of one group 94.
    qsizetype at = 0;
    // The type of the variable decides how many bytes are taken. The copy goes through memcpy
    // because the flag bytes leave the 8-byte values unaligned.
    const auto take = [&blob, &at](auto& v) {
        if (at + qsizetype(sizeof(v)) > blob.size())
            return false;
        std::memcpy(&v, blob.constData() + at, sizeof(v));
        at += qsizetype(sizeof(v));
        return true;
    };
    qint64 nKeys = 0, nValues = 0, nKept = 0, nGroups = 0;
    out.clear();
    if (!take(nKeys) || !take(nValues) || !take(nKept) || !take(nGroups) || nGroups < 0)
        return false;
    // Without a row the function never learnt its arguments.
    if (nGroups == 0)
        return at == blob.size();
    // The counts must match what the caller asked for before any group is read, because the sizes
    // below come from the caller's numbers.
    if (nKeys != keys || nValues != values || nKept != kept)
        return false;
    for (qint64 g = 0; g < nGroups; ++g) {
        SummedGroup group;
        group.handed.resize(size_t(keys + kept));
        for (auto& [valor, entero] : group.handed) {
            quint8 conValor = 0;
            if (!take(conValor) || !take(entero))
                return false;
            valor = conValor != 0;
        }
        if (!take(group.rows))
            return false;
        group.sums.resize(size_t(values));
        for (auto& [sumado, suma] : group.sums) {
            quint8 conSuma = 0;
            if (!take(conSuma) || !take(suma))
                return false;
            sumado = conSuma != 0;
        }
        out.push_back(std::move(group));
    }
    // Bytes left over after the last group mean another layout, just as too few do.
    return at == blob.size();
}

} // namespace

bool SummedRows::openGrouped(const QStringList& keys, const QStringList& values, const QString& from,
                             vt::db::Error& err, const QVariantList& params)
{
    return openSummed(keys, values, from, nullptr, err, params);
}

bool SummedRows::openGrouped(const QStringList& keys, const QStringList& values, const QString& from,
                             const RowKinds& kinds, vt::db::Error& err, const QVariantList& params)
{
    return openSummed(keys, values, from, &kinds, err, params);
}

// Without a sampled key, GroupSums returns the final groups. With one, it returns a group for each
// kind of row plus a rowid; a second statement reads the costly key from those rows, and kinds
// that turn out to have the same key are merged.
bool SummedRows::openSummed(const QStringList& keys, const QStringList& values, const QString& from,
                            const RowKinds* kinds, vt::db::Error& err, const QVariantList& params)
{
    groups_.clear();
    names_.clear();
    keyColumns_ = int(keys.size());
    it_ = groups_.end();
    // A sampled position outside the keys counts as none: every key is then worked out on every
    // row, and exact and signs are ignored.
    const int sampled = kinds && kinds->key >= 0 && kinds->key < keys.size() ? kinds->key : -1;
    QString roles;
    QStringList args;
    // Roles holds one letter per argument, in the same order as args, so the two must grow
    // together. Keys A, B, C with B sampled, one exact E, one separate sign S and values V, W give
    // "kkxcvvr" with A, C, E, S, V, W and the rowid.
    for (int i = 0; i < keys.size(); ++i)
        if (i != sampled) {
            roles += QLatin1Char('k');
            args << keys[i];
        }
    // Kept apart until the signs are handled, so that the letter of a value can still be changed
    // by its position.
    QString valueRoles(values.size(), QLatin1Char('v'));
    if (sampled >= 0) {
        for (const QString& e : kinds->exact) {
            roles += QLatin1Char('x');
            args << e;
        }
        // A sign taken from a summed value costs no further column.
        for (const QString& e : kinds->signs)
            if (const qsizetype v = values.indexOf(e); v >= 0) {
                // The match is on the exact text of the expression; the same value spelled
                // differently goes the other way, as an argument of its own.
                valueRoles[v] = QLatin1Char('s');
            } else {
                roles += QLatin1Char('c');
                args << e;
            }
    }
    roles += valueRoles;
    args << values;
    if (sampled >= 0) {
        roles += QLatin1Char('r');
        args << kinds->table + QStringLiteral(".rowid");
    }
    vt::db::Database& db = vt::books::booksDatabase();
    // The pass and the reading of its sample rows see one state of the file: no other connection
    // writes between them.
    std::optional<vt::db::Transaction> lectura;
    // When a transaction is already open on this connection, the two reads run inside it and none
    // is begun here.
    if (sampled >= 0 && db.transactionDepth() == 0) {
        lectura.emplace(db, err);
        if (!err.ok()) {
            vt::books::dbCallFailed(err);
            return false;
        }
    }
    const QString sql = QStringLiteral("SELECT GroupSums('") + roles + QStringLiteral("', ")
                        + args.join(QStringLiteral(", ")) + QStringLiteral(") ") + from;
    // The parameters are bound to this statement alone; the sample statement below passes none.
    const QByteArray blob = db.scalar(sql, params, err).toByteArray();
    if (!err.ok()) {
        vt::books::dbCallFailed(err);
        return false;
    }
    // The sampled key is not among the arguments of GroupSums, so each group comes back one key
    // short.
    const qint64 handedKeys = keys.size() - (sampled >= 0 ? 1 : 0);
    std::vector<SummedGroup> read;
    // The statement itself succeeded, so err is filled in here; otherwise the caller would get
    // false with no error to report.
    if (!readGroupSums(blob, handedKeys, values.size(), sampled >= 0 ? 1 : 0, read)) {
        err.number = vt::db::jet::Reserved;
        err.text = QStringLiteral("GroupSums dio un resultado ilegible.");
        vt::books::dbCallFailed(err);
        return false;
    }
    // The sampled key of each kind of row, read from the row the kind was first seen on.
    struct Sample {
        bool read = false;
        std::pair<bool, qint64> key;
    };
    // Keyed by rowid, which is the last handed value of each group. A rowid goes into the list
    // only on its first insertion, so the count of samples equals the count of rows expected back.
    std::map<qint64, Sample> muestras;
    if (sampled >= 0 && !read.empty()) {
        QStringList ids;
        for (const SummedGroup& g : read)
            if (muestras.emplace(g.handed.back().second, Sample{}).second)
                ids << sqlInt(g.handed.back().second);
        size_t leidas = 0;
        bool ajena = false;
        const QString id = kinds->table + QStringLiteral(".rowid");
        const bool ok = db.forEachRow(
            QStringLiteral("SELECT ") + id + QStringLiteral(", ") + keys[sampled] + QStringLiteral(" FROM ")
                + kinds->table + QStringLiteral(" WHERE ") + id + QStringLiteral(" IN (") + ids.join(QLatin1Char(','))
                + QLatin1Char(')'),
            {},
            [&](const vt::db::Database::RowView& row) {
                const auto it = muestras.find(row.integer(0));
                // A rowid that was not asked for, or one that comes twice, spoils the sample; the
                // flag carries that out of the callback.
                if (it == muestras.end() || it->second.read) {
                    ajena = true;
                    return;
                }
                ++leidas;
                it->second = {true, {!row.isNull(1), row.isNull(1) ? 0 : row.integer(1)}};
            },
            err);
        // A row missing from the sample would leave its kind unkeyed: the pass fails instead.
        if (ok && (ajena || leidas != muestras.size())) {
            err.number = vt::db::jet::Reserved;
            err.text = QStringLiteral("Las filas leídas cambiaron durante el cálculo.");
        }
        if (!err.ok()) {
            vt::books::dbCallFailed(err);
            return false;
        }
    }
    for (SummedGroup& g : read) {
        std::vector<std::pair<bool, qint64>> key(g.handed.begin(), g.handed.begin() + handedKeys);
        // The sampled key goes back to its own position, so key(i) follows the caller's order:
        // with B sampled out of A, B, C, the handed A, C becomes A, B, C.
        if (sampled >= 0)
            key.insert(key.begin() + sampled, muestras[g.handed.back().second].key);
        Group& group = groups_[key];
        if (group.rows == 0) {
            for (const auto& [valor, entero] : key)
                group.key.push_back(valor ? QVariant(entero) : QVariant());
            group.sums.assign(g.sums.size(), 0.0);
            group.summed.assign(g.sums.size(), false);
        }
        // Several kinds can share one key, so counts and sums are added and not assigned: kinds of
        // 4 and 6 rows with equal keys make one group of 10.
        group.rows += g.rows;
        for (size_t v = 0; v < g.sums.size(); ++v) {
            if (!g.sums[v].first)
                continue;
            group.sums[v] += g.sums[v].second;
            group.summed[v] = true;
        }
    }
    // The names stay empty on this route, so value() answers only "Filas" and the columns are read
    // with key() and sum().
    it_ = groups_.begin();
    return true;
}

// A Null key, a position out of range and the end of the groups all give -1, so a stored -1 cannot
// be told from them.
qint64 SummedRows::key(int i) const
{
    if (eof() || i < 0 || i >= keyColumns_)
        return -1;
    const auto& k = it_->first[size_t(i)];
    return k.first ? k.second : -1;
}

double SummedRows::sum(int i) const
{
    if (eof() || i < 0 || size_t(i) >= it_->second.sums.size())
        return 0;
    return it_->second.sums[size_t(i)];
}

// The first column with the name wins, whatever its case, and a column called "Filas" comes before
// the row count. An unknown name gives the same empty value as a Null sum.
QVariant SummedRows::value(const QString& name) const
{
    if (eof())
        return {};
    const Group& g = it_->second;
    for (size_t i = 0; i < names_.size(); ++i) {
        if (names_[i].compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (int(i) < keyColumns_)
            return g.key[i];
        // Sums are numbered after the keys: with 2 key columns, result column 3 is sum 1.
        const size_t v = i - size_t(keyColumns_);
        return g.summed[v] ? QVariant(g.sums[v]) : QVariant();
    }
    if (name == QLatin1String("Filas"))
        return QVariant(g.rows);
    return {};
}

// Inside a work that stores figures a failed read stores nothing of it; the work tells it once.
void noteError(const vt::db::Error& err)
{
    vt::books::noteDbMessage(err.number, err.text);
    workFailed(vt::books::booksDatabase().path(), err);
}

// Inside a work a held file is told once, by the work; another failure is told here and stores
// nothing of the work either.
void showInfoError(const vt::db::Error& err)
{
    if (storingFigures() && vt::db::heldByAnotherProgram(err))
        return workFailed(vt::books::booksDatabase().path(), err);
    // Does nothing outside a work, so this path needs no test of its own.
    workRefused();
    vt::msg::MsgBox(QStringLiteral("Error : ") + QString::number(static_cast<qlonglong>(err.number)) + QLatin1Char(' ')
                        + err.text,
                    vt::msg::Buttons::Ok, vt::msg::Icon::Information);
}

void showCriticalError(const vt::db::Error& err)
{
    if (storingFigures() && vt::db::heldByAnotherProgram(err))
        return workFailed(vt::books::booksDatabase().path(), err);
    workRefused();
    vt::books::showDbError(err.number, err.text);
}

namespace {

// One record for the whole program. Holders counts the living DetailsRun objects that share the
// view; a DetailsView that borrows it is not counted.
struct SharedDetails {
    int holders = 0;
    int16_t mes = 0;
    void* connection = nullptr; // the books database it was attached to, while that stays open
    bool ok = false;            // attached with the month's view, and not disturbed since
};

SharedDetails& sharedDetails()
{
    static SharedDetails s;
    return s;
}

// The view goes before the attachment it reads from. Errors are ignored because either may already
// be gone.
void dropDetails()
{
    vt::db::Database& db = vt::books::booksDatabase();
    vt::db::Error ignored;
    db.execute(QStringLiteral("DROP VIEW IF EXISTS temp.TbDetSucVta"), ignored);
    db.execute(QStringLiteral("DETACH DATABASE ") + kAttachName, ignored);
}

} // namespace

// The first run makes the view; a nested run of the same month only adds a holder. A run of
// another month holds nothing, and its counts attach their own details.
DetailsRun::DetailsRun(int16_t mes)
{
    SharedDetails& s = sharedDetails();
    if (s.holders > 0) {
        if (s.mes == mes) {
            ++s.holders;
            holds_ = true;
        }
        return;
    }
    vt::db::Error err;
    {
        DetailsView vista(mes, err);
        // On failure the run holds nothing, and the destructor of the local view clears whatever
        // was attached.
        if (!vista.ok())
            return;
        // Set only after the view is built, because the DetailsView constructor clears this mark
        // when it makes a view of its own.
        s.ok = true;
        s.mes = mes;
        s.connection = vt::books::booksDatabase().nativeHandle();
        s.holders = 1;
        holds_ = true;
        // The view outlives its maker: the run drops it.
        vista.keep();
    }
}

DetailsRun::~DetailsRun()
{
    SharedDetails& s = sharedDetails();
    // The order of the tests matters: a run that holds nothing must not lower the count of the
    // others.
    if (!holds_ || --s.holders > 0)
        return;
    // A cleared mark means a count of another month replaced the view and removes its own; a
    // different handle means the books were reopened, and the attachment went with the old
    // connection.
    if (s.ok && s.connection == vt::books::booksDatabase().nativeHandle())
        dropDetails();
    s = SharedDetails{};
}

DetailsView::DetailsView(int16_t mes, vt::db::Error& err)
{
    SharedDetails& s = sharedDetails();
    // Sharing needs a living run, an undisturbed view, the same month and the same connection; if
    // one is missing, the view is made again.
    if (s.holders > 0 && s.ok && s.mes == mes && s.connection == vt::books::booksDatabase().nativeHandle()) {
        ok_ = true;
        shared_ = true;
        return;
    }
    // Another month's view replaces the run's: later counts of the run make their own again.
    s.ok = false;
    vt::db::Database& db = vt::books::booksDatabase();
    vt::db::Error ignored;
    // A view or an attachment left by an interrupted count goes first.
    db.execute(QStringLiteral("DROP VIEW IF EXISTS temp.TbDetSucVta"), ignored);
    db.execute(QStringLiteral("DETACH DATABASE ") + kAttachName, ignored);
    // Attaching a missing file would create an empty database: refuse it as the open would.
    const QString path = vt::fs::findFile(gSesionLibros.sRutaDefinicion);
    if (path.isEmpty()) {
        err.number = 3024;
        err.text =
            QStringLiteral("No se pudo encontrar el archivo '") + gSesionLibros.sRutaDefinicion + QStringLiteral("'.");
        vt::books::dbCallFailed(err);
        return;
    }
    if (!db.execute(QStringLiteral("ATTACH DATABASE ? AS ") + kAttachName, {path}, err)) {
        vt::books::dbCallFailed(err);
        return;
    }
    // Noted at once, so the destructor detaches even when a later step fails.
    attached_ = true;
    // An entry mode left empty by an earlier release is a detailed book: the counts that test
    // "= 0" must keep that establishment.
    QStringList columnas;
    auto rs = db.openRecordset(QStringLiteral("SELECT name FROM pragma_table_info('SucDetalles', '") + kAttachName
                                   + QStringLiteral("')"),
                               err);
    for (; err.ok() && !rs.eof(); rs.moveNext())
        columnas << rs.value(0).toString();
    // Closed before the error test, so both outcomes release the statement; one still reading the
    // attached database would make SQLite refuse to detach it.
    rs.close();
    if (!err.ok()) {
        vt::books::dbCallFailed(err);
        return;
    }
    const QString lista = columnas.isEmpty() // no such table: the view's creation reports it
                              ? QStringLiteral("*")
                              : vt::db::selectReadingNullAsZero(columnas, [](const QString& c) {
                                    return c.startsWith(QLatin1String("nIng"), Qt::CaseInsensitive);
                                });
    // The month is written into the text because SQLite allows no parameters in a view.
    if (!db.execute(QStringLiteral("CREATE TEMP VIEW TbDetSucVta AS SELECT ") + lista + QStringLiteral(" FROM ")
                        + kAttachName + QStringLiteral(".SucDetalles WHERE SucDetalles.nMesWrk = ") + sqlInt(mes),
                    err)) {
        vt::books::dbCallFailed(err);
        return;
    }
    ok_ = true;
}

DetailsView::~DetailsView()
{
    // A shared view belongs to the run and a kept one has been handed to it; dropping either here
    // would take it from the run's later counts.
    if (shared_ || kept_)
        return;
    vt::db::Database& db = vt::books::booksDatabase();
    vt::db::Error ignored;
    db.execute(QStringLiteral("DROP VIEW IF EXISTS temp.TbDetSucVta"), ignored);
    if (attached_)
        db.execute(QStringLiteral("DETACH DATABASE ") + kAttachName, ignored);
}

} // namespace vt::feed
