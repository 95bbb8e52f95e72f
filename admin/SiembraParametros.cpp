// The values this release carries built in, stored at each start: the monthly indicators of October 2007 to
// December 2020, a few global constants and the six parameter types, then the database fix-ups guarded by
// section "PARACT" of Config.ini.

#include "admin/SiembraParametros.h"

#include "admin/AdminDb.h"
#include "admin/AdminOperation.h"
#include "admin/Constante.h"
#include "admin/ListTipoParametro.h"
#include "admin/Parametro.h"
#include "admin/TipoParametro.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/ini/Ini.h"
#include "platform/locale/Locale.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <tuple>

using vt::admin::AdminOperation;

namespace vt::admin {

namespace {

// The public monthly figures of the table's slots (UF of the month's last day, UTM, IPC index, the
// IPC points without an official figure derived and marked so) and the two factor series of 2009,
// generated from admin/data/monthly-indicators-2007-2020.csv. Slots whose figure was not found are
// not in it.
constexpr SeedEntry kMonthlyIndicators[] = {
#include "MonthlyIndicators.inc"
};

// The public figures of 2021 and 2022 (UF, UTM, IPC index and its monthly variation) that a new
// installation's parameter table holds, as the parameter service answers them; generated from
// admin/data/monthly-indicators-2021-2022.csv.
constexpr SeedEntry kInstallationIndicators[] = {
#include "InstallationIndicators.inc"
};

} // namespace

const std::vector<SeedEntry>& installationTable()
{
    static const std::vector<SeedEntry> table(std::begin(kInstallationIndicators), std::end(kInstallationIndicators));
    return table;
}

const std::vector<SeedEntry>& seedTable()
{
    static const std::vector<SeedEntry> table(std::begin(kMonthlyIndicators), std::end(kMonthlyIndicators));
    return table;
}

std::vector<SeedSlot> seedTableSlots()
{
    std::vector<SeedSlot> result;
    const auto period = [](int year, int month) { return year * 100 + month; };
    const auto ipcGap = [&](int p) { return (p >= 201701 && p <= 201812) || p == 202007 || p == 202008; };
    result.push_back({0, 2009, 4}); // the opening value of the 2009 factors comes first in 2009
    for (int year = 2007; year <= 2020; ++year) {
        for (int month = 1; month <= 12; ++month) {
            const int p = period(year, month);
            if (p < 200710)
                continue;
            if (p <= 202006)
                result.push_back({static_cast<int16_t>(month), static_cast<int16_t>(year), 1});
            if (!ipcGap(p))
                result.push_back({static_cast<int16_t>(month), static_cast<int16_t>(year), 3});
            if (year >= 2009)
                result.push_back({static_cast<int16_t>(month), static_cast<int16_t>(year), 2});
            if (year == 2009) {
                result.push_back({static_cast<int16_t>(month), static_cast<int16_t>(year), 4});
                result.push_back({static_cast<int16_t>(month), static_cast<int16_t>(year), 6});
            }
        }
    }
    // Month 0 of 2009 sorts before January 2009.
    std::stable_sort(result.begin(), result.end(), [](const SeedSlot& a, const SeedSlot& b) {
        return a.year * 100 + a.month < b.year * 100 + b.month;
    });
    return result;
}

} // namespace vt::admin

namespace {

double seedValue(const vt::admin::SeedEntry& e)
{
    return e.integerPart + FraccionDecimal(QString::fromLatin1(e.decimals));
}

bool seedOne(Parametro& parametro, const vt::admin::SeedEntry& e)
{
    const double value = seedValue(e);
    parametro.PAR_MES = e.month;
    parametro.PAR_ANIO = e.year;
    parametro.ID_TPA = e.type;
    parametro.PAR_Valor = value;
    parametro.PAR_REAL = 1;
    return parametro.GuardarParametroTipoMesAnio(e.year, e.type, e.month, value);
}

} // namespace

double FraccionDecimal(const QString& digitos)
{
    QString t = digitos.trimmed();
    const int n = static_cast<int>(t.size());
    if (n > 4)
        return 0; // beyond the 16-bit scale of the stored digits
    const double d = std::pow(10.0, n);
    if (t.isEmpty())
        t = QStringLiteral("0");
    bool ok = false;
    const int value = t.toInt(&ok);
    if (!ok || value < -32768 || value > 32767)
        return 0;
    return value / d;
}

void EliminaParametrosDuplicados()
{
    AdminOperation op;
    if (!op.open())
        return;
    vt::db::Transaction tx(op.db(), op.err);
    if (!op.err.ok())
        return;
    std::set<std::tuple<int, int, int>> restored;
    for (const auto& e : vt::admin::seedTable())
        if (!e.derived)
            restored.insert({e.type, e.year, e.month});
    std::vector<std::tuple<QVariant, QVariant, QVariant>> groups;
    {
        auto rs = op.db().openRecordset(QStringLiteral("SELECT ID_TPA, PAR_ANIO, PAR_MES FROM ADM_PARAMETRO "
                                                       "GROUP BY ID_TPA, PAR_ANIO, PAR_MES HAVING COUNT(*) > 1"),
                                        op.err);
        while (op.err.ok() && !rs.eof()) {
            groups.emplace_back(rs.value(0), rs.value(1), rs.value(2));
            rs.moveNext();
            op.err = rs.lastError();
        }
        if (!op.err.ok())
            return;
    }
    for (const auto& [tipo, anio, mes] : groups) {
        vt::db::Error err;
        if (restored.count({tipo.toInt(), anio.toInt(), mes.toInt()})) {
            // The seeding writes this month again right after.
            op.db().execute(
                QStringLiteral("DELETE FROM ADM_PARAMETRO WHERE ID_TPA = ? AND PAR_ANIO = ? AND PAR_MES = ?"),
                {tipo, anio, mes}, err);
        } else {
            // No built-in value to put back: keep the first copy rather than lose the month.
            op.db().execute(
                QStringLiteral("DELETE FROM ADM_PARAMETRO WHERE ID_TPA = ? AND PAR_ANIO = ? AND PAR_MES = ? "
                               "AND ID_PAR > (SELECT MIN(ID_PAR) FROM ADM_PARAMETRO WHERE ID_TPA = ? "
                               "AND PAR_ANIO = ? AND PAR_MES = ?)"),
                {tipo, anio, mes, tipo, anio, mes}, err);
        }
    }
    tx.commit(op.err);
}

bool SiembraParametro(int16_t mes, int16_t anio, int32_t entero, const QString& decimales, int16_t tipo)
{
    const QByteArray digits = decimales.toLatin1();
    Parametro parametro;
    return seedOne(parametro, {mes, anio, entero, digits.constData(), tipo});
}

void GuardaConstante(const QString& nombre, int32_t entero, const QString& decimales, const QString& tipo)
{
    const double value = entero + FraccionDecimal(decimales);
    Constante().Actualizar(nombre, vt::locale::CStr(value), tipo);
}

void GuardaTipoParametro(const QString& descripcion, int16_t id) { TipoParametro().Actualizar(descripcion, id); }

void SiembraConstantesAdmin()
{
    GuardaConstante(QStringLiteral("ANIO_TRIBUTARIO"), 2009, QStringLiteral("0"), QStringLiteral("INTEGER"));
    GuardaConstante(QStringLiteral("MES_ACTUAL"), QDate::currentDate().month(), QStringLiteral("0"),
                    QStringLiteral("INTEGER"));
    GuardaConstante(QStringLiteral("UTA"), 451, QStringLiteral("824"), QStringLiteral("DOUBLE"));
    GuardaConstante(QStringLiteral("REBAVALIN4"), 20086180, QStringLiteral("0"), QStringLiteral("INTEGER"));

    ListConstante constants;
    constants.Constantes();
    bool reapag = false, mesIni = false;
    for (const auto& c : constants) {
        reapag = reapag || c->CONST_NOMBRE == QLatin1String("REAPAG");
        mesIni = mesIni || c->CONST_NOMBRE == QLatin1String("MESINI_ACT");
    }
    if (reapag)
        GuardaConstante(QStringLiteral("REAPAG"), 0, QStringLiteral("0"), QStringLiteral("DOUBLE"));
    if (mesIni)
        GuardaConstante(QStringLiteral("MESINI_ACT"), 1, QStringLiteral("0"), QStringLiteral("INTEGER"));
    GuardaConstante(QStringLiteral("MESFIN_ACT"), 12, QStringLiteral("0"), QStringLiteral("INTEGER"));

    ListTipoParametro types;
    types.TiposParam();
    const std::pair<int16_t, const char*> wanted[] = {{1, "UF"},     {2, "UTM"},    {3, "IPC"},
                                                      {4, "FACTOR"}, {5, "VARIPC"}, {6, "FACTORFUT"}};
    for (const auto& [id, description] : wanted) {
        bool present = false;
        for (const auto& t : types.mCol)
            present = present || t->TPA_DESCRIPCION == QLatin1String(description);
        if (!present)
            GuardaTipoParametro(QString::fromLatin1(description), id);
    }
}

void CorrigeBaseAdmin()
{
    AdminOperation op;
    if (!op.open())
        return;
    vt::db::Error err;
    op.db().execute(QStringLiteral("ALTER TABLE ADM_NCONTRIB ADD COLUMN NC_CODAREAFAX CHAR(10)"), err);
    // Names already right are not written again (the mark read is not the one written, so this
    // runs at every start).
    const QString maule = QStringLiteral("7 Maule");
    op.db().execute(
        QStringLiteral(
            "UPDATE ADM_REGION SET REG_NOMBRE = ? WHERE ID_REGION = 8 AND REG_NOMBRE IS NOT ? COLLATE BINARY"),
        {maule, maule}, err);
    const QString eirl = QStringLiteral("Emp. Ind. Responsabilidad ltda. (EIRL)");
    op.db().execute(QStringLiteral("UPDATE ADM_TIPO_CONTRIB SET TC_DESCRIPCION = ? WHERE ID_TIPOCONTRIB = 6 "
                                   "AND TC_DESCRIPCION IS NOT ? COLLATE BINARY"),
                    {eirl, eirl}, err);
}

QString LeeMarcaPARACT()
{
    QString value = vt::ini::readString(vt::admin::configIniPath(), QStringLiteral("PARACT"), QStringLiteral("2020"),
                                        QString(), 100);
    value.remove(QChar(u'\0'));
    return value;
}

void EscribeMarcaPARACT()
{
    // A refused write leaves the mark unset; no part of the system reads it.
    vt::ini::writeString(vt::admin::configIniPath(), QStringLiteral("PARACT"), QStringLiteral("2021"),
                         QStringLiteral("si"));
}

namespace {

using Slot = std::tuple<int, int, int>; // type, year, month

// The slots of a table the seeding leaves as they are: those holding exactly their value in one row
// (a start finds nearly all of them so, and writing them again would change nothing), and those of
// derived entries that hold some value other than 0 in one row. With wholeTable the read covers every row and
// also answers the duplicate check the seeding makes first: empty when some slot is held twice,
// or a row's slot is no plain whole number (the check's grouping is then left to the database).
std::optional<std::set<Slot>> slotsInPlace(vt::db::Database& db, const std::vector<vt::admin::SeedEntry>& tabla,
                                           bool wholeTable, vt::db::Error& err)
{
    std::set<Slot> inPlace;
    if (tabla.empty() && !wholeTable)
        return inPlace;
    QString sql =
        QStringLiteral("SELECT ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR, typeof(PAR_VALOR) IN ('real', 'integer'), "
                       "typeof(ID_TPA) = 'integer' AND typeof(PAR_ANIO) = 'integer' "
                       "AND typeof(PAR_MES) = 'integer' FROM ADM_PARAMETRO");
    QVariantList params;
    if (!wholeTable) {
        const auto [first, last] = std::minmax_element(tabla.begin(), tabla.end(),
                                                       [](const auto& a, const auto& b) { return a.year < b.year; });
        sql += QStringLiteral(" WHERE PAR_ANIO >= ? AND PAR_ANIO <= ?");
        params = {first->year, last->year};
    }
    // The number a slot holds; none when it holds no number or is held twice.
    std::map<Slot, std::optional<double>> held;
    bool unique = true;
    db.forEachRow(
        sql, params,
        [&](const vt::db::Database::RowView& row) {
            const bool plainKeys = row.integer(5) == 1;
            const auto key = [&](int column) {
                return plainKeys ? static_cast<int>(row.integer(column)) : row.value(column).toInt();
            };
            const Slot slot{key(0), key(1), key(2)};
            const bool number = row.integer(4) == 1;
            const auto [it, fresh] = held.try_emplace(slot, number ? std::optional(row.number(3)) : std::nullopt);
            if (!fresh)
                it->second.reset();
            unique = unique && fresh && plainKeys;
        },
        err);
    if (!err.ok() || (wholeTable && !unique))
        return std::nullopt;
    for (const auto& e : tabla) {
        const Slot slot{e.type, e.year, e.month};
        const auto it = held.find(slot);
        if (it == held.end() || !it->second)
            continue;
        // A derived figure gives way to any value the slot holds (typed, or given by the service).
        if (e.derived ? *it->second != 0 : *it->second == seedValue(e))
            inPlace.insert(slot);
    }
    return inPlace;
}

enum class Outcome { Stored, Failed, HasDuplicates };

// Stores a table of values in one connection and one transaction. With checkDuplicates, a table
// holding a slot twice is left untouched (HasDuplicates) for the duplicates to go first.
Outcome seedAll(const std::vector<vt::admin::SeedEntry>& tabla, bool checkDuplicates)
{
    AdminOperation op;
    if (!op.open())
        return op.fail(), Outcome::Failed;
    vt::db::Transaction tx(op.db(), op.err);
    if (!op.err.ok())
        return op.fail(), Outcome::Failed;
    const auto inPlace = slotsInPlace(op.db(), tabla, checkDuplicates, op.err);
    if (!op.err.ok())
        return op.fail(), Outcome::Failed;
    if (!inPlace)
        return Outcome::HasDuplicates;
    Parametro parametro;
    parametro.useConnection(&op.db());
    for (const auto& entry : tabla)
        if (!inPlace->count({entry.type, entry.year, entry.month}) && !seedOne(parametro, entry))
            return op.fail(parametro.lastError().text), Outcome::Failed;
    parametro.useConnection(nullptr);
    return tx.commit(op.err) || op.fail() ? Outcome::Stored : Outcome::Failed;
}

} // namespace

bool SiembraParametrosInstalacion() { return seedAll(vt::admin::installationTable(), false) == Outcome::Stored; }

bool SiembraParametrosAdmin()
{
    const vt::admin::AdminRun run;
    const QString mark = LeeMarcaPARACT();
    // One read of the table answers both the duplicate check and what the seeding finds in place;
    // only a table that holds duplicates is read again once they are gone.
    Outcome seeded = seedAll(vt::admin::seedTable(), true);
    if (seeded == Outcome::HasDuplicates) {
        EliminaParametrosDuplicados();
        seeded = seedAll(vt::admin::seedTable(), false);
    }
    if (seeded != Outcome::Stored)
        return false;
    SiembraConstantesAdmin();
    if (mark != QLatin1String("si")) {
        CorrigeBaseAdmin();
        EscribeMarcaPARACT();
    }
    return true;
}
