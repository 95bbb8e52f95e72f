#include "form29/feed/internal/FeedDb.h"

#include "books/store/BasesLibros.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/fs/Files.h"
#include "platform/msg/Messages.h"
#include "session/BooksState.h"
#include "session/Period.h"

#include <cstring>

namespace vt::feed {

namespace {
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

QString scopeCondition(int16_t alcance, const QString& column, int32_t sucursal)
{
    if (alcance != 1)
        return {};
    return QStringLiteral(" AND ") + column + QStringLiteral(" = ") + sqlInt(sucursal);
}

bool fromApril2008() { return (gAnoTrabajo == 2008 && gMesTrabajo >= 4) || gAnoTrabajo >= 2009; }

bool openBooks(vt::db::Recordset& rs, const QString& sql, vt::db::Error& err)
{
    rs = vt::books::booksDatabase().openRecordset(sql, err);
    return !vt::books::dbCallFailed(err);
}

bool SummedRows::open(const QString& sql, int keyColumns, vt::db::Error& err, const QVariantList& params)
{
    groups_.clear();
    names_.clear();
    keyColumns_ = keyColumns;
    it_ = groups_.end();
    std::vector<std::pair<bool, qint64>> key(static_cast<size_t>(keyColumns));
    const bool ok = vt::books::booksDatabase().forEachRow(
        sql, params,
        [&](const vt::db::Database::RowView& row) {
            const int columns = row.columns();
            if (names_.empty())
                for (int i = 0; i < columns; ++i)
                    names_.push_back(row.name(i));
            for (int i = 0; i < keyColumns; ++i)
                key[size_t(i)] = {!row.isNull(i), row.isNull(i) ? 0 : row.integer(i)};
            Group& g = groups_[key];
            if (g.rows == 0) {
                for (const auto& [valor, entero] : key)
                    g.key.push_back(valor ? QVariant(entero) : QVariant());
                g.sums.assign(size_t(columns - keyColumns), 0.0);
                g.summed.assign(size_t(columns - keyColumns), false);
            }
            ++g.rows;
            for (int i = keyColumns; i < columns; ++i) {
                if (row.isNull(i))
                    continue;
                g.sums[size_t(i - keyColumns)] += row.number(i);
                g.summed[size_t(i - keyColumns)] = true;
            }
        },
        err);
    if (!ok) {
        vt::books::dbCallFailed(err);
        groups_.clear();
        it_ = groups_.end();
        return false;
    }
    it_ = groups_.begin();
    return true;
}

bool SummedRows::openGrouped(const QStringList& keys, const QStringList& values, const QString& from,
                             vt::db::Error& err, const QVariantList& params)
{
    groups_.clear();
    names_.clear();
    keyColumns_ = int(keys.size());
    it_ = groups_.end();
    const QString sql = QStringLiteral("SELECT GroupSums(") + QString::number(keys.size()) + QStringLiteral(", ")
                        + (keys + values).join(QStringLiteral(", ")) + QStringLiteral(") ") + from;
    const QByteArray blob = vt::books::booksDatabase().scalar(sql, params, err).toByteArray();
    if (!err.ok()) {
        vt::books::dbCallFailed(err);
        return false;
    }
    qsizetype at = 0;
    const auto take = [&blob, &at](auto& v) {
        if (at + qsizetype(sizeof(v)) > blob.size())
            return false;
        std::memcpy(&v, blob.constData() + at, sizeof(v));
        at += qsizetype(sizeof(v));
        return true;
    };
    qint64 nKeys = 0, nValues = 0, nGroups = 0;
    if (!take(nKeys) || !take(nValues) || !take(nGroups) || nKeys != keys.size() || nValues != values.size())
        nGroups = 0;
    for (qint64 g = 0; g < nGroups; ++g) {
        std::vector<std::pair<bool, qint64>> key(static_cast<size_t>(nKeys));
        Group group;
        for (auto& [valor, entero] : key) {
            quint8 conValor = 0;
            take(conValor);
            take(entero);
            valor = conValor != 0;
            group.key.push_back(valor ? QVariant(entero) : QVariant());
        }
        take(group.rows);
        for (qint64 v = 0; v < nValues; ++v) {
            quint8 sumado = 0;
            double suma = 0;
            take(sumado);
            take(suma);
            group.summed.push_back(sumado != 0);
            group.sums.push_back(suma);
        }
        groups_.emplace(std::move(key), std::move(group));
    }
    it_ = groups_.begin();
    return true;
}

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
        const size_t v = i - size_t(keyColumns_);
        return g.summed[v] ? QVariant(g.sums[v]) : QVariant();
    }
    if (name == QLatin1String("Filas"))
        return QVariant(g.rows);
    return {};
}

void noteError(const vt::db::Error& err) { vt::books::noteDbMessage(err.number, err.text); }

void showInfoError(const vt::db::Error& err)
{
    vt::msg::MsgBox(QStringLiteral("Error : ") + QString::number(static_cast<qlonglong>(err.number)) + QLatin1Char(' ')
                        + err.text,
                    vt::msg::Buttons::Ok, vt::msg::Icon::Information);
}

void showCriticalError(const vt::db::Error& err) { vt::books::showDbError(err.number, err.text); }

namespace {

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

void dropDetails()
{
    vt::db::Database& db = vt::books::booksDatabase();
    vt::db::Error ignored;
    db.execute(QStringLiteral("DROP VIEW IF EXISTS temp.TbDetSucVta"), ignored);
    db.execute(QStringLiteral("DETACH DATABASE ") + kAttachName, ignored);
}

} // namespace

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
        if (!vista.ok())
            return;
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
    if (!holds_ || --s.holders > 0)
        return;
    if (s.ok && s.connection == vt::books::booksDatabase().nativeHandle())
        dropDetails();
    s = SharedDetails{};
}

DetailsView::DetailsView(int16_t mes, vt::db::Error& err)
{
    SharedDetails& s = sharedDetails();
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
    attached_ = true;
    if (!db.execute(QStringLiteral("CREATE TEMP VIEW TbDetSucVta AS SELECT * FROM ") + kAttachName
                        + QStringLiteral(".SucDetalles WHERE SucDetalles.nMesWrk = ") + sqlInt(mes),
                    err)) {
        vt::books::dbCallFailed(err);
        return;
    }
    ok_ = true;
}

DetailsView::~DetailsView()
{
    if (shared_ || kept_)
        return;
    vt::db::Database& db = vt::books::booksDatabase();
    vt::db::Error ignored;
    db.execute(QStringLiteral("DROP VIEW IF EXISTS temp.TbDetSucVta"), ignored);
    if (attached_)
        db.execute(QStringLiteral("DETACH DATABASE ") + kAttachName, ignored);
}

} // namespace vt::feed
