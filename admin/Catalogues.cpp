// The country's catalogues in the administration database, laid out from the lists built into the program.

#include "admin/Catalogues.h"

#include "platform/db/Database.h"
#include "platform/db/Prepared.h"
#include "platform/db/Transaction.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace vt::admin {

namespace {

// One line of the lists: fields split at commas outside double quotes, a doubled quote kept as one.
QStringList csvFields(const QString& line)
{
    QStringList out;
    QString campo;
    bool entreComillas = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == QLatin1Char('"')) {
            // This test must come before the toggle below. Two quotes inside a quoted field stand
            // for one, and the ++i skips the second; toggling on each would close and reopen the
            // field and lose the character.
            if (entreComillas && i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
                campo += c;
                ++i;
            } else {
                entreComillas = !entreComillas;
            }
        } else if (c == QLatin1Char(',') && !entreComillas) {
            out << campo;
            campo.clear();
        } else {
            campo += c;
        }
    }
    // The last field has no comma after it, so it is added here. An empty line therefore gives one
    // empty field, and "a," gives two.
    out << campo;
    return out;
}

// The rows of a built-in list, its header line left out.
QList<QStringList> csvRows(const char* name)
{
    QFile f(QStringLiteral(":/catalogues/") + QLatin1String(name));
    QList<QStringList> rows;
    // A list that can't be opened looks the same as an empty one. layOutCatalogues tests for that
    // before it writes.
    if (!f.open(QIODevice::ReadOnly))
        return rows;
    // Lines are cut before quotes are read, so a quoted field cannot span two lines. Empty lines
    // go first, so a blank line at the top does not shift the header away from index 0.
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (int i = 1; i < lines.size(); ++i)
        rows << csvFields(lines[i]);
    return rows;
}

// Rows with fewer than two fields are dropped rather than reported; columns after the second are
// ignored.
QList<CatalogueActivity> activities(const char* name)
{
    QList<CatalogueActivity> out;
    for (const QStringList& f : csvRows(name))
        if (f.size() >= 2)
            out.append({f[0].trimmed(), f[1].trimmed()});
    return out;
}

// Ñuble's communes before the region: in Biobío, province of Ñuble, codes 084xx.
constexpr std::pair<const char*, const char*> kNubleBefore[] = {
    {"16101", "08401"}, {"16102", "08402"}, {"16202", "08403"}, {"16203", "08404"}, {"16302", "08405"},
    {"16103", "08406"}, {"16104", "08407"}, {"16204", "08408"}, {"16303", "08409"}, {"16105", "08410"},
    {"16106", "08411"}, {"16205", "08412"}, {"16107", "08413"}, {"16201", "08414"}, {"16206", "08415"},
    {"16301", "08416"}, {"16304", "08417"}, {"16108", "08418"}, {"16305", "08419"}, {"16207", "08420"},
    {"16109", "08421"}};
// Both constants are official region numbers, as in CatalogueRegion::number, not ID_REGION keys.
// The key comes from the map layOutRegions fills: on an empty table, number 8 is stored under key
// 7.
constexpr int kNuble = 16;
constexpr int kBiobio = 8;

// Upper case without accents, Ñ kept (and Ñ folded too when matching names typed either way).
QString plainUpper(const QString& s, bool foldEnie)
{
    // After the upper-casing, each character is decomposed and only its base letter kept: Ó
    // becomes O plus an accent, and the O stays, so "Concón" gives "CONCON". The final
    // simplified() trims the ends and reduces inner runs of spaces to one.
    QString out;
    for (const QChar c : s.toUpper()) {
        // Ñ has to be caught before the decomposition, which would turn it into N plus a tilde and
        // always leave a plain N.
        if (c == QChar(0x00D1)) {
            out += foldEnie ? QChar(QLatin1Char('N')) : c;
            continue;
        }
        const QString d = QString(c).normalized(QString::NormalizationForm_D);
        out += d.isEmpty() ? c : d[0];
    }
    return out.simplified();
}

// A stored region row is the list's region of that number when its name starts with the number
// ("7 Maule") or is the list's name.
int regionNumberOf(const QString& stored)
{
    const QString nombre = stored.trimmed();
    // With "7 Maule" the blank is at 1 and the text before it reads as 7. With "Los Lagos" the
    // text "Los" is no number, so the names are compared instead.
    const int blanco = nombre.indexOf(QLatin1Char(' '));
    bool esNumero = false;
    const int numero = nombre.left(blanco).toInt(&esNumero);
    // Without a blank indexOf gives -1 and left(-1) returns the whole text, so a name that is just
    // "7" would convert; asking for a blank after the first character keeps that case out.
    if (blanco > 0 && esNumero)
        return numero;
    for (const CatalogueRegion& r : catalogueRegions())
        if (plainUpper(r.name, true) == plainUpper(nombre, true))
            return r.number;
    // Zero tells layOutRegions that the row matches no region; its id still counts as taken.
    return 0;
}

// Lays out one region list; numberToId receives the key of every region of the list.
bool layOutRegions(db::Database& database, bool from2019, QHash<int, int32_t>& numberToId, db::Error& err)
{
    const QString tabla = from2019 ? QStringLiteral("ADM_REGION2019") : QStringLiteral("ADM_REGION");
    // usados holds the id of each row in the table, matched or not, so that no new region lands on
    // one. hallados holds only the rows recognised as a region, by region number.
    QSet<int32_t> usados;
    QHash<int, int32_t> hallados;
    if (!database.forEachRow(
            QStringLiteral("SELECT ID_REGION, REG_NOMBRE FROM %1 ORDER BY ID_REGION").arg(tabla), {},
            [&](const db::Database::RowView& row) {
                const auto id = static_cast<int32_t>(row.integer(0));
                usados.insert(id);
                const int numero = regionNumberOf(row.value(1).toString());
                // Rows arrive by ascending id, so when two rows stand for the same region the one
                // with the lower id is kept.
                if (numero > 0 && !hallados.contains(numero))
                    hallados.insert(numero, id);
            },
            err))
        return false;
    for (const CatalogueRegion& r : catalogueRegions()) {
        const int orden = from2019 ? r.order : r.orderBefore;
        // A region outside this list gets neither a row nor an entry in numberToId. communeOfYear
        // moves the communes of region 16 to region 8 for the years that use the older list, so
        // they look up 8 there.
        if (orden == 0)
            continue;
        if (hallados.contains(r.number)) {
            // A region laid out before keeps its key and name; its place follows the list.
            const int32_t id = hallados.value(r.number);
            numberToId.insert(r.number, id);
            // The condition spares a write when the order already matches. The IS NULL part is
            // needed because in SQL a comparison with NULL is never true, so a row without an
            // order would be passed over.
            if (!database.execute(QStringLiteral("UPDATE %1 SET REG_ORDEN = ? WHERE ID_REGION = ? AND "
                                                 "(REG_ORDEN IS NULL OR REG_ORDEN <> ?)")
                                      .arg(tabla),
                                  {orden, id, orden}, err))
                return false;
            continue;
        }
        // The preferred key may belong to a row that matched no region. If 8 is taken and the
        // highest id in use is 15, the region gets 16. One pass is enough, since nothing in the
        // set exceeds its maximum.
        int32_t id = preferredRegionId(r.number);
        while (usados.contains(id))
            id = *std::max_element(usados.begin(), usados.end()) + 1;
        const QString sql =
            from2019 ? QStringLiteral("INSERT INTO ADM_REGION2019 (ID_REGION, REG_NOMBRE, REG_ESTADO, REG_ORDEN, ANIO) "
                                      "VALUES (?, ?, 1, ?, 2019)")
                     : QStringLiteral("INSERT INTO ADM_REGION (ID_REGION, REG_NOMBRE, REG_ESTADO, REG_ORDEN) "
                                      "VALUES (?, ?, 1, ?)");
        if (!database.execute(sql, {id, storedRegionName(r), orden}, err))
            return false;
        // Recorded at once so that the next regions see this key as taken: if 16 has just been
        // given away, region 16 finds it in use and moves to 17 or above.
        usados.insert(id);
        numberToId.insert(r.number, id);
    }
    return true;
}

// Reads the codes and names the year already has, then inserts the communes of the list that match
// none of them. regiones must come from the region table that serves this year, since ID_REGION is
// taken from it.
bool layOutCommunes(db::Database& database, int16_t anio, const QHash<int, int32_t>& regiones, db::Error& err)
{
    QSet<QString> codigos;
    QSet<QString> nombres;
    if (!database.forEachRow(
            QStringLiteral("SELECT COM_CODIGO, COM_NOMBRE FROM ADM_COMUNA WHERE COM_ANIO = ?"), {anio},
            [&](const db::Database::RowView& row) {
                codigos.insert(row.value(0).toString().trimmed());
                // Names are folded with Ñ as N, as in the comparison below, so a row typed "VINA
                // DEL MAR" counts as Viña del Mar.
                nombres.insert(plainUpper(row.value(1).toString(), true));
            },
            err))
        return false;
    // Prepared once and run again for each commune; the four values are bound anew before every
    // run.
    db::Prepared ins = database.prepareStatement(
        QStringLiteral("INSERT INTO ADM_COMUNA (ID_REGION, COM_CODIGO, COM_NOMBRE, COM_ANIO, COM_ESTADO) "
                       "VALUES (?, ?, ?, ?, 1)"),
        err);
    if (!ins.isValid())
        return false;
    for (const CatalogueCommune& general : catalogueCommunes()) {
        // For 2015 the entry 16101 of region 16 becomes 08401 of region 8, and the stored codes
        // are compared in that form.
        const CatalogueCommune c = communeOfYear(general, anio);
        // The name is looked up with the code of the general list, because the special cases in
        // storedCommuneName are written with those codes.
        const QString nombre = storedCommuneName(general.code, general.name);
        // Both forms of the name are tested since they can differ: commune 05103 is stored as "CON
        // - CON", while its official name folds to "CONCON". A match by code or by either name
        // leaves the existing row alone.
        if (codigos.contains(c.code) || nombres.contains(plainUpper(nombre, true))
            || nombres.contains(plainUpper(c.name, true)))
            continue;
        // Turns the region number into the key of this year's region table; the two differ for 7
        // and 8 on an empty table.
        ins.bindInteger(1, regiones.value(c.region));
        ins.bindText(2, c.code);
        ins.bindText(3, nombre);
        ins.bindInteger(4, anio);
        if (!ins.run(err))
            return false;
    }
    return true;
}

// Same scheme as layOutCommunes, but a row is recognised by its code alone, so a description
// changed in the database neither hides an activity nor brings in a second row.
bool layOutActivities(db::Database& database, int16_t anio, db::Error& err)
{
    QSet<QString> codigos;
    if (!database.forEachRow(
            QStringLiteral("SELECT ACT_CODIGO FROM ADM_ACTIVIDAD WHERE ACT_ANIO = ?"), {anio},
            [&](const db::Database::RowView& row) { codigos.insert(row.value(0).toString().trimmed().toUpper()); },
            err))
        return false;
    db::Prepared ins = database.prepareStatement(
        QStringLiteral("INSERT INTO ADM_ACTIVIDAD (ACT_CODIGO, ACT_ANIO, ACT_DESCRIPCION, ACT_ESTADO) "
                       "VALUES (?, ?, ?, 1)"),
        err);
    if (!ins.isValid())
        return false;
    for (const CatalogueActivity& a : catalogueActivities(anio)) {
        if (codigos.contains(a.code))
            continue;
        ins.bindText(1, a.code);
        ins.bindInteger(2, anio);
        // Only the case changes here; accents stay, unlike in the commune names.
        ins.bindText(3, a.description.toUpper());
        if (!ins.run(err))
            return false;
    }
    return true;
}

// The taxpayer types, the same in the catalogue up to 2020 and in the one from 2021. The ids the
// program's rules test come first: 6 the EIRL, 7 a natural person (and the loan repayment of code
// 156), 8 and 10 listed among persons, 1, 2, 4 and 5 the kinds the older masters' codes name, whose
// class letters decide the participations of the certificates. Then the usual others.
struct TaxpayerType {
    int32_t id;
    const char* descripcion;
    const char* persona; // "N" natural person, "J" any other
};
// The ids are inserted as written, gaps at 3 and 9 included. Types are matched by id only, so
// renumbering an entry would add a second row to databases that already have the old id.
constexpr TaxpayerType kTaxpayerTypes[] = {
    {1, "Sociedad de Responsabilidad Limitada", "J"},
    {2, "Sociedad Anónima", "J"},
    {4, "Comunidad", "J"},
    {5, "Sociedad de Personas (Colectiva o en Comandita)", "J"},
    {6, "Emp. Ind. Responsabilidad ltda. (EIRL)", "J"},
    {7, "Persona Natural", "N"},
    {8, "Persona Natural de Segunda Categoría (Profesional Independiente)", "N"},
    {10, "Sucesión (Herencia Yacente o Comunidad Hereditaria)", "J"},
    {11, "Sociedad por Acciones (SpA)", "J"},
    {12, "Sociedad en Comandita por Acciones", "J"},
    {13, "Sociedad de Profesionales", "J"},
    {14, "Cooperativa", "J"},
    {15, "Corporación o Fundación", "J"},
    {16, "Asociación Gremial u Organización sin Fines de Lucro", "J"},
    {17, "Agencia de Sociedad Extranjera", "J"},
};
// The check in cataloguesComplete and the inserts in layOutTaxpayerTypes both walk this array, so
// they cover the same tables. The names are put into the SQL text because a table name cannot be a
// bound parameter.
constexpr const char* kTaxpayerTypeTables[] = {"ADM_TIPO_CONTRIB", "ADM_TIPO_CONTRIB2021"};

// The ids of the list a type table lacks.
bool missingTaxpayerTypes(db::Database& database, const char* table, QList<TaxpayerType>& missing, db::Error& err)
{
    // Types are appended to missing without clearing it, so callers pass an empty list for each
    // table.
    QSet<int32_t> ids;
    if (!database.forEachRow(
            QStringLiteral("SELECT ID_TIPOCONTRIB FROM %1").arg(QLatin1String(table)), {},
            [&](const db::Database::RowView& row) { ids.insert(int32_t(row.integer(0))); }, err))
        return false;
    for (const TaxpayerType& t : kTaxpayerTypes)
        if (!ids.contains(t.id))
            missing << t;
    return true;
}

// Adds the types a table lacks; a type already there, by id, keeps its text.
bool layOutTaxpayerTypes(db::Database& database, db::Error& err)
{
    // The missing types are collected before the first insert, so no row is added to a table while
    // it is being read.
    for (const char* table : kTaxpayerTypeTables) {
        QList<TaxpayerType> faltan;
        if (!missingTaxpayerTypes(database, table, faltan, err))
            return false;
        for (const TaxpayerType& t : faltan)
            if (!database.execute(
                    QStringLiteral("INSERT INTO %1 (ID_TIPOCONTRIB, TC_DESCRIPCION, TC_ESTADO, TC_PERSONA) "
                                   "VALUES (?, ?, 1, ?)")
                        .arg(QLatin1String(table)),
                    QVariantList{t.id, QString::fromUtf8(t.descripcion), QString::fromLatin1(t.persona)}, err))
                return false;
    }
    return true;
}

// Rows of a catalogue per year from the first covered one.
QHash<int, int> countsByYear(db::Database& database, const QString& sql, int16_t lastYear, db::Error& err)
{
    // The statement must select the year first and the count second, and take the first and last
    // year as its two parameters. A year without rows has no entry, which value() reads as 0.
    // Failures are left in err for the caller to test.
    QHash<int, int> out;
    database.forEachRow(
        sql, {kFirstCatalogueYear, lastYear},
        [&](const db::Database::RowView& row) { out.insert(int(row.integer(0)), int(row.integer(1))); }, err);
    return out;
}

} // namespace

const QList<CatalogueRegion>& catalogueRegions()
{
    // A local static is filled on the first call and kept for the life of the process, so the
    // returned reference stays valid, and so does an empty list if the file could not be opened.
    static const QList<CatalogueRegion> regiones = [] {
        QList<CatalogueRegion> out;
        for (const QStringList& f : csvRows("regions.csv"))
            if (f.size() >= 6)
                out.append({f[0].toInt(), f[2].trimmed(), f[4].toInt(), f[5].toInt()});
        return out;
    }();
    return regiones;
}

const QList<CatalogueCommune>& catalogueCommunes()
{
    // The region is read as a number but the code stays text; as a number 05103 would lose its
    // leading zero and no longer match the stored codes.
    static const QList<CatalogueCommune> comunas = [] {
        QList<CatalogueCommune> out;
        for (const QStringList& f : csvRows("communes.csv"))
            if (f.size() >= 4)
                out.append({f[2].trimmed(), f[0].toInt(), f[3].trimmed()});
        return out;
    }();
    return comunas;
}

const QList<CatalogueActivity>& catalogueActivities(int16_t anio)
{
    // Both lists are loaded on the first call, whichever year is asked for. 2017 gets the older
    // list and 2018 the current one, a year before the communes change over.
    static const QList<CatalogueActivity> vigentes = activities("activities-2018.csv");
    static const QList<CatalogueActivity> anteriores = activities("activities-older.csv");
    return anio >= kFirstYearOfCiiu4 ? vigentes : anteriores;
}

int32_t preferredRegionId(int number)
{
    // The exchange has to go both ways, or two regions would prefer the same key: 7 gives 8, 8
    // gives 7, and 13 stays 13.
    if (number == 7)
        return 8;
    if (number == 8)
        return 7;
    return number;
}

// regionNumberOf reads this form back: it takes 7 from "7 Maule", so a later run finds the row and
// does not insert it again.
QString storedRegionName(const CatalogueRegion& r) { return QString::number(r.number) + QLatin1Char(' ') + r.name; }

// The code expected is that of the general list, not the earlier one of a given year. Outside the
// two fixed names, "Ñuñoa" gives "ÑUÑOA".
QString storedCommuneName(const QString& code, const QString& official)
{
    if (code == QLatin1String("13101"))
        return QStringLiteral("SANTIAGO CENTRO");
    if (code == QLatin1String("05103"))
        return QStringLiteral("CON - CON");
    return plainUpper(official, false);
}

CatalogueCommune communeOfYear(const CatalogueCommune& c, int16_t anio)
{
    // Only region 16 up to and including 2018 is translated; from 2019 on, the entry is returned
    // as the list has it.
    if (anio > kLastYearBeforeNuble || c.region != kNuble)
        return c;
    for (const auto& [nuevo, anterior] : kNubleBefore)
        if (c.code == QLatin1String(nuevo))
            return {QString::fromLatin1(anterior), kBiobio, c.name};
    return c;
}

bool isCatalogueTable(const QString& table)
{
    // Letter case does not matter, so "adm_comuna" is recognised. The taxpayer type tables are not
    // among these names.
    for (const char* t : {"ADM_REGION", "ADM_REGION2019", "ADM_COMUNA", "ADM_ACTIVIDAD"})
        if (table.compare(QLatin1String(t), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Compares row counts for regions, communes and activities, and ids for the taxpayer types. False
// means either that something is lacking or that a query failed; err tells the two apart.
bool cataloguesComplete(db::Database& database, int16_t lastYear, db::Error& err)
{
    const QVariant antes = database.scalar(QStringLiteral("SELECT COUNT(*) FROM ADM_REGION"), err);
    const QVariant desde2019 = database.scalar(QStringLiteral("SELECT COUNT(*) FROM ADM_REGION2019"), err);
    const QHash<int, int> comunas = countsByYear(
        database,
        QStringLiteral("SELECT COM_ANIO, COUNT(*) FROM ADM_COMUNA WHERE COM_ANIO BETWEEN ? AND ? GROUP BY COM_ANIO"),
        lastYear, err);
    const QHash<int, int> actividades = countsByYear(
        database,
        QStringLiteral("SELECT ACT_ANIO, COUNT(*) FROM ADM_ACTIVIDAD WHERE ACT_ANIO BETWEEN ? AND ? GROUP BY ACT_ANIO"),
        lastYear, err);
    if (!err.ok())
        return false;
    // Counts the regions that belong to one of the two lists. It uses the same order fields as
    // layOutRegions, which skips a region whose order is 0.
    const auto enLista = [](bool from2019) {
        int n = 0;
        for (const CatalogueRegion& r : catalogueRegions())
            n += (from2019 ? r.order : r.orderBefore) > 0 ? 1 : 0;
        return n;
    };
    // Tested with less-than rather than equality, so rows beyond the built-in list do not make the
    // catalogue look incomplete.
    if (antes.toInt() < enLista(false) || desde2019.toInt() < enLista(true))
        return false;
    for (const char* table : kTaxpayerTypeTables) {
        QList<TaxpayerType> faltan;
        if (!missingTaxpayerTypes(database, table, faltan, err) || !faltan.isEmpty())
            return false;
    }
    for (int16_t anio = kFirstCatalogueYear; anio <= lastYear; ++anio)
        if (comunas.value(anio) < catalogueCommunes().size()
            || actividades.value(anio) < catalogueActivities(anio).size())
            return false;
    return true;
}

// The regions go first because the communes need their keys, and a single commit at the end covers
// all the tables. A run over complete catalogues inserts nothing, so it can be repeated.
bool layOutCatalogues(db::Database& database, int16_t lastYear, db::Error& err)
{
    // Tested before the transaction opens: without these lists the loops below would insert no
    // region or commune and still report success.
    if (catalogueRegions().isEmpty() || catalogueCommunes().isEmpty()) {
        err.number = 3011;
        err.text = QStringLiteral("No se encontraron las listas de regiones y comunas del programa.");
        return false;
    }
    db::Transaction tx(database, err);
    if (!err.ok())
        return false;
    // One map per region table, since the same region can have a different key in each.
    QHash<int, int32_t> regionesAntes;
    QHash<int, int32_t> regiones2019;
    if (!layOutRegions(database, false, regionesAntes, err) || !layOutRegions(database, true, regiones2019, err))
        return false;
    for (int16_t anio = kFirstCatalogueYear; anio <= lastYear; ++anio) {
        // The limit must be the one communeOfYear uses. Up to 2018 the communes of Ñuble carry
        // region 8 and are looked up in the older table's map; from 2019 they carry 16, which is
        // looked up in the other.
        const QHash<int, int32_t>& regiones = anio > kLastYearBeforeNuble ? regiones2019 : regionesAntes;
        if (!layOutCommunes(database, anio, regiones, err) || !layOutActivities(database, anio, err))
            return false;
    }
    if (!layOutTaxpayerTypes(database, err))
        return false;
    return tx.commit(err);
}

} // namespace vt::admin
