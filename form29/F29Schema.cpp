// The yearly Form 29 database: the template of the NEW folder built by code, the other templates delivered
// with it (the month-close DBF table and the PPM work database), the copy into the taxpayer folder, the
// table-ensuring steps of a period opening and the opening of the period's Form 29 data.

#include "form29/F29Schema.h"

#include "books/store/BooksSession.h"
#include "common/Conversions.h"
#include "form29/CodeStore.h"
#include "form29/F29Base.h"
#include "form29/Form29Steps.h"
#include "form29/LineCode.h"
#include "form29/MonthRecord.h"
#include "form29/PpmTables.h"
#include "form29/YearFiles.h"
#include "platform/db/AliasManager.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/dbf/Dbf.h"
#include "platform/folders/Folders.h"
#include "platform/fs/Files.h"
#include "session/Period.h"
#include "session/UserSession.h"

#include <QSet>

namespace {

// Text columns of the month record and their widths; every other listed column is DOUBLE.
int anchoTexto(const QString& columna)
{
    static const QHash<QString, int> anchos{
        {QStringLiteral("TIPPER"), 1},    {QStringLiteral("PORCENTAJE"), 1}, {QStringLiteral("CODSII"), 25},
        {QStringLiteral("ESTADO"), 2},    {QStringLiteral("ZONA"), 50},      {QStringLiteral("FOLIO1"), 15},
        {QStringLiteral("FOLIO2"), 15},   {QStringLiteral("DETALLE1"), 35},  {QStringLiteral("DETALLE2"), 35},
        {QStringLiteral("DETALLE3"), 35}, {QStringLiteral("DETALLE4"), 35},  {QStringLiteral("CHECKPAR"), 34},
    };
    // Looked up in upper case, so the spelling of the column does not matter. 0 means that the
    // column is not a text one, and f29MonthColumns then declares it DOUBLE.
    return anchos.value(columna.toUpper(), 0);
}

// The 34 entry-mode flag columns, in flag order.
const char* const kBanderas[] = {"L29SC",   "L29C125", "L30SC",   "L30C50",  "L34SC",   "L34C54",  "L35SC",
                                 "L35C56",  "L36C72",  "L37C132", "L37C134", "L38C156", "L38C157", "L39C159",
                                 "L40C68",  "L41SC",   "L43SC",   "L44C120", "L44C121", "L44C122", "L1C20",
                                 "L2C142",  "L7C131",  "L7C108",  "L8C110",  "L8C111",  "L9SC",    "L32SC",
                                 "L32C151", "L33SC",   "L33C153", "L31C48",  "L46C160", "L43C66"};

bool ejecuta(vt::db::Database& db, const QString& sql, vt::db::Error& err) { return db.execute(sql, err); }

// Every monthly table is named this way: base DETA1 and month 3 give DETA1_03.
QString tablaMes(const QString& base, int mes) { return base + QStringLiteral("_") + vt::f29::twoDigitMonth(mes); }

// Creates the nine detail tables of month m with their indexes. It stops at the first failure with
// the cause in err and undoes nothing itself; that is left to the transaction of
// createF29Template.
bool creaDetalles(vt::db::Database& db, int m, vt::db::Error& err)
{
    // Position t - 1 holds the columns of table DETAt, so the order of the entries decides which
    // table gets which layout. The counter COR is put in front of each when the table is created.
    static const char* const columnas[] = {
        "TIPO CHAR(4), RUT CHAR(12), NOMBRE CHAR(40), DETALLE CHAR(60), TASA DOUBLE, BASE DOUBLE, IMPTO DOUBLE",
        "TIPO CHAR(4), RUT CHAR(12), EMPLEADO CHAR(40), SUELDO DOUBLE, IMPTO DOUBLE",
        "TIPO CHAR(4), NOMBRE CHAR(40), DESCRIP CHAR(50), MONTO DOUBLE, CREDITO DOUBLE, IMPTO DOUBLE, TASA DOUBLE",
        "PATENTE CHAR(40), DESCRIP CHAR(50), TIPO CHAR(35), TASACION DOUBLE, PAGO CHAR(35), PPM DOUBLE",
        "TIPO CHAR(15), TASA DOUBLE, VTAMES DOUBLE, PPM DOUBLE",
        "ROL CHAR(15), NOMBRE CHAR(40), FECHA CHAR(10), MONTO DOUBLE",
        "NRO CHAR(15), FECHA CHAR(10), MONTO DOUBLE",
        "DETALLE CHAR(50), CREDITO DOUBLE",
        "EMB CHAR(20), FECHA1 CHAR(10), TIPO DOUBLE, USFOB DOUBLE, FOB DOUBLE, DECL CHAR(40), FECHA2 CHAR(10), "
        "EmbExtra CHAR(20)"};
    for (int t = 1; t <= 9; ++t) {
        const QString tabla = tablaMes(QStringLiteral("DETA%1").arg(t), m);
        if (!ejecuta(db, QStringLiteral("CREATE TABLE %1 (COR COUNTER, %2)").arg(tabla, QLatin1String(columnas[t - 1])),
                     err))
            return false;
        // All nine tables are indexed by COR, the first three also by TIPO and the first two by
        // RUT. Tables 4, 5 and 9 have a TIPO column as well, but no index on it.
        QStringList indices{QStringLiteral("COR")};
        if (t <= 3)
            indices << QStringLiteral("TIPO");
        if (t <= 2)
            indices << QStringLiteral("RUT");
        for (const QString& c : indices) {
            // The index carries a number of its own instead of the table's: for table 1 in month
            // 3, COR, TIPO and RUT give DETA7, DETA8 and DETA9.
            const QString nombre = QStringLiteral("DETA%1").arg(vt::f29::detailIndexNumber(t, c, m));
            // Only COR is unique, being the row counter; the same type or RUT may stand in several
            // rows.
            const QString sql = c == QLatin1String("COR")
                                    ? QStringLiteral("Create Unique Index %1 On %2 (COR);").arg(nombre, tabla)
                                    : QStringLiteral("Create Index %1 On %2 (%3);").arg(nombre, tabla, c);
            if (!ejecuta(db, sql, err))
                return false;
        }
    }
    return true;
}

// Columns of the COMDATA tables, declared DOUBLE by createF29Template.
const char* const kComdata[] = {
    "ndFac_Cant",    "ndFco_Cant",   "ndFaa_Cant",   "ndNCr_Cant",  "ndNDe_Cant",   "ndFig_Cant",   "ndFia_Cant",
    "ndFac_Base",    "ndFco_Base",   "ndFaa_Base",   "ndNCr_Base",  "ndNDe_Base",   "ndFig_Base",   "ndFia_Base",
    "ndFac_Impto",   "ndFco_Impto",  "ndFaa_Impto",  "ndNCr_Impto", "ndNDe_Impto",  "ndFig_Impto",  "ndFia_Impto",
    "DocTotAfe",     "DocParAfe",    "MonTotAfe",    "MonParAfe",   "IreTotAfe",    "IreParAfe",    "INRPARAFE",
    "ndc511_Cant",   "ndc514_Cant",  "ndc511_Base",  "ndc514_Base", "ndc511_Impto", "ndc514_Impto", "ndc511_INORec",
    "ndc514_INORec", "C_CANT_SUPER", "C_BASE_SUPER", "C_IMP_SUPER"};
// The withholding summary columns are not in the template: the layout upgrade of the first
// opening of a month adds them, and only then fills them from the detail columns.

} // namespace

namespace vt::f29 {

// Gives every detail index of the year a number of its own, from 1 to 168, for m from 1 to 12.
// Table 1 takes 1 to 36, table 2 takes 37 to 60 for COR and RUT and 157 to 168 for TIPO, table 3
// takes 61 to 84, and tables 4 to 9 take twelve each from 85 to 156. A changed formula must not
// make two ranges meet.
int detailIndexNumber(int tabla, const QString& columna, int m)
{
    const QString c = columna.toUpper();
    switch (tabla) {
    case 1: return c == QLatin1String("COR") ? 3 * m - 2 : c == QLatin1String("TIPO") ? 3 * m - 1 : 3 * m;
    case 2: return c == QLatin1String("COR") ? 35 + 2 * m : c == QLatin1String("TIPO") ? 156 + m : 36 + 2 * m;
    case 3: return c == QLatin1String("COR") ? 59 + 2 * m : 60 + 2 * m;
    // Tables 4 to 9 are indexed by COR alone, so the column is not looked at. Table 5 in month 2
    // gives 84 + 12 + 2 = 98.
    default: return 84 + 12 * (tabla - 4) + m;
    }
}

const QStringList& salesConceptColumns()
{
    // Built on the first call and shared afterwards. Eight families times four classes give 32
    // names, with the class changing fastest: DOCTOTAFE, DOCTOTNOA, DOCTOTTAR, DOCTOTMIN,
    // DOCPARAFE and so on.
    static const QStringList columnas = [] {
        QStringList c;
        for (const char* familia : {"DOCTOT", "DOCPAR", "MONTOT", "MONPAR", "IRETOT", "IREPAR", "INRTOT", "INRPAR"})
            for (const char* clase : {"AFE", "NOA", "TAR", "MIN"})
                c << QLatin1String(familia) + QLatin1String(clase);
        return c;
    }();
    return columnas;
}

// Only composes the names and CREATE statements of the month's four work tables and runs none of
// them, so ensureMonthWorkTables can test each name before it creates the table.
std::vector<std::pair<QString, QString>> monthWorkTables(int mes)
{
    // Takes the list by value: the suffix is added to a copy, and the shared list of
    // salesConceptColumns keeps its plain names.
    auto dobles = [](QStringList nombres) {
        for (QString& n : nombres)
            n += QStringLiteral(" DOUBLE");
        return nombres.join(QStringLiteral(", "));
    };
    const QStringList& ventas = salesConceptColumns();
    // The same ten roots return in AJUSTES with the suffix _8, while createOldForm29Table gives
    // them the suffixes _0 to _6.
    QStringList sinPpm;
    for (const char* f :
         {"TIDU02", "TIDU04", "TIDU12", "TIDU13", "TIDU14", "TIDU15", "TIDU16", "TIDU17", "BOLMON", "FACMON"})
        sinPpm << QLatin1String(f) + QStringLiteral("_7");
    QStringList tolmar{QStringLiteral("L7C108COM")};
    for (const char* lc : {"L12C109", "L13C28", "L13C113", "L14C147", "L14C148", "L15C27", "L15C45", "L16C33", "L16C32",
                           "L17C149", "L17C150", "L18C85", "L18C146", "L19C87", "L19C31"}) {
        // The older layout created line 12 sales first and the other lines purchases first.
        const bool ventasPrimero = QLatin1String(lc) == QLatin1String("L12C109");
        tolmar << QLatin1String(lc) + QLatin1String(ventasPrimero ? "VTA" : "COM")
               << QLatin1String(lc) + QLatin1String(ventasPrimero ? "COM" : "VTA");
    }
    for (const char* a : {"L7AJUSTEL8", "L7AJUSTEL9", "L7AJUSTEL12", "L8AJUSTEL7", "L8AJUSTEL9", "L8AJUSTEL12",
                          "L9AJUSTEL7", "L9AJUSTEL8", "L9AJUSTEL12", "L25COM", "L25VTA", "L25C42COM", "L25C42VTA"})
        tolmar << QString::fromLatin1(a);
    // The class goes into the middle of the name: Tidu02%1_F with CP gives Tidu02CP_F. Five groups
    // times four classes add 20 columns.
    for (const char* grupo : {"Tidu02%1_F", "Tidu04%1_NumF", "Tidu04%1_MonF", "Tidu04%1_NumB", "Tidu04%1_MonB"})
        for (const char* clase : {"CP", "SP", "T", "M"})
            tolmar << QString::fromLatin1(grupo).arg(QLatin1String(clase));
    QStringList ajustes{QStringLiteral("TIDU108")};
    for (const char* f :
         {"TIDU02", "TIDU04", "TIDU12", "TIDU13", "TIDU14", "TIDU15", "TIDU16", "TIDU17", "BOLMON", "FACMON"})
        ajustes << QLatin1String(f) + QStringLiteral("_8");
    ajustes << QStringLiteral("oTotAfe");

    std::vector<std::pair<QString, QString>> tablas;
    auto agrega = [&](const char* raiz, const QString& columnas) {
        const QString nombre = tablaMes(QString::fromLatin1(raiz), mes);
        tablas.emplace_back(nombre, QStringLiteral("CREATE TABLE %1 (%2)").arg(nombre, columnas));
    };
    agrega("VTADATA", QStringLiteral("CONCEPTO TEXT(9), ") + dobles(ventas));
    agrega("SINPPM", dobles(sinPpm));
    agrega("TOLMAR", dobles(tolmar));
    agrega("AJUSTES", dobles(ajustes));
    return tablas;
}

// Goes through all twelve months and creates only what is missing, so it serves a new template as
// well as a database already in use. A table that exists is left as it is, even if its columns
// differ. The first failed CREATE ends the run with its cause in err.
bool ensureMonthWorkTables(vt::db::Database& db, vt::db::Error& err)
{
    for (int m = 1; m <= 12; ++m)
        for (const auto& [nombre, sql] : monthWorkTables(m))
            if (!db.tableExists(nombre) && !db.execute(sql, err))
                return false;
    return true;
}

QStringList f29MonthColumns()
{
    // An empty first name is taken as the sign that the list of field names has not been loaded
    // yet.
    if (gNombresCamposF29[1].isEmpty())
        CargaNombresCamposF29();
    QStringList nombres;
    for (int i = 1; i <= kF29FieldCount; ++i)
        nombres << gNombresCamposF29[i];
    for (const char* extra : {"AJPOSndc127", "AJNEGndc127", "IngUsrMin", "TM_ING", "TM_SUG", "ndc127", "ndc544",
                              "ndc742", "ndc743", "ndc744", "ndc745", "ndc724_ANT", "ndc737Tr",
                              // read and written by the recalculation
                              "ndc738", "ndc739", "ndc740", "ndc741", "A20326", "A20351"})
        nombres << QString::fromLatin1(extra);
    for (const char* bandera : kBanderas)
        nombres << QString::fromLatin1(bandera);
    nombres << QStringLiteral("CHECKPAR");

    QStringList columnas;
    QSet<QString> vistos;
    for (const QString& n : nombres) {
        // The lists overlap and column names are compared without regard to case, since a repeated
        // column would make CREATE TABLE fail. The first occurrence gives the position and the
        // spelling.
        if (vistos.contains(n.toUpper()))
            continue;
        vistos.insert(n.toUpper());
        // Recognises a flag column by its shape: an L, then a digit, eight characters at most.
        // L29C125 becomes CHAR(1); a name without that shape goes through anchoTexto, so ZONA
        // becomes CHAR(50) and ndc127 DOUBLE.
        const bool bandera = n.startsWith(QLatin1Char('L')) && n.size() <= 8 && n.at(1).isDigit();
        const int ancho = bandera ? 1 : anchoTexto(n);
        columnas << (ancho > 0 ? QStringLiteral("%1 CHAR(%2)").arg(n).arg(ancho) : n + QStringLiteral(" DOUBLE"));
    }
    return columnas;
}

// The NEW folder stands beside the program folder, not inside it.
QString newFolderPath() { return vt::fs::nativePath(vt::folders::programFolder() + QStringLiteral("/../NEW/")); }

// The name of a yearly database without its two year digits, so the template cannot be mistaken
// for the file of a year.
QString f29TemplateName() { return gPrefijoBDF29 + QStringLiteral(".mdb"); }

// Builds the twelve months of the database in one transaction, committed only when every table and
// index was made. After a failure the file created at path still exists, which is why
// ensureF29DatabaseFile runs this through buildWhole and not on the final name.
bool createF29Template(const QString& path, vt::db::Error& err)
{
    if (!vt::db::Database::createFile(path, err))
        return false;
    vt::db::Database db;
    if (!db.open(path, err))
        return false;
    // Declared after db, so it is destroyed first and ends while the database is still open.
    vt::db::Transaction tx(db, err);
    if (!err.ok())
        return false;
    const QString columnas = f29MonthColumns().join(QStringLiteral(", "));
    QStringList comdata;
    for (const char* c : kComdata)
        comdata << QString::fromLatin1(c) + QStringLiteral(" DOUBLE");
    bool ok = true;
    for (int m = 1; m <= 12 && ok; ++m) {
        // The && chain stops at the first statement that fails, and ok then ends the month loop
        // too, so err keeps the cause of that failure.
        ok = ejecuta(db, QStringLiteral("CREATE TABLE %1 (%2)").arg(tablaMes(QStringLiteral("F29"), m), columnas), err)
             && creaDetalles(db, m, err)
             && ejecuta(db,
                        QStringLiteral("CREATE TABLE %1 (TasaPPM DOUBLE, CalcTasaPPM DOUBLE, INGUSR INTEGER, "
                                       "TotVta DOUBLE, oTotAFe DOUBLE, Ajuste DOUBLE, OtrosPPM DOUBLE, "
                                       "TotRetiros DOUBLE)")
                            .arg(tablaMes(QStringLiteral("PPM"), m)),
                        err)
             && ejecuta(db,
                        QStringLiteral("CREATE TABLE %1 (%2)")
                            .arg(tablaMes(QStringLiteral("COMDATA"), m), comdata.join(QStringLiteral(", "))),
                        err);
    }
    // The work tables are made inside the same transaction, by the same routine that later
    // completes older databases, so both get the same layout.
    if (!ok || !ensureMonthWorkTables(db, err))
        return false;
    return tx.commit(err);
}

// Creates the FORM29_mm table of one month in the older layout, with a single statement. It shares
// kBanderas with the present month record, so a change to that list reaches both layouts.
bool createOldForm29Table(vt::db::Database& db, int mes, vt::db::Error& err)
{
    QStringList c;
    auto d = [&c](const QString& n) { c << n + QStringLiteral(" DOUBLE"); };
    // Padded to two digits: TIDU01 to TIDU99. From 100 on the numbers are joined as they are.
    for (int i = 1; i <= 99; ++i)
        d(QStringLiteral("TIDU") + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    for (int i = 100; i <= 107; ++i)
        d(QStringLiteral("TIDU%1").arg(i));
    // Suffix outside, root inside: the ten columns ending in _0 come first, then those ending in
    // _1, up to _6.
    for (int k = 0; k <= 6; ++k)
        for (const char* b :
             {"TIDU02", "TIDU04", "TIDU12", "TIDU14", "TIDU13", "TIDU15", "TIDU17", "TIDU16", "FACMON", "BOLMON"})
            d(QStringLiteral("%1_%2").arg(QLatin1String(b)).arg(k));
    d(QStringLiteral("TASAL44"));
    d(QStringLiteral("TOTRETIROS"));
    c << QStringLiteral("PORCENTAJE CHAR(1)") << QStringLiteral("NUCID CHAR(25)") << QStringLiteral("CODSII CHAR(25)")
      << QStringLiteral("ESTADO CHAR(2)");
    for (const char* n : {"FACMON", "BOLMON", "TOTVTA", "TOTFOB", "UTOTFOB"})
        d(QString::fromLatin1(n));
    c << QStringLiteral("ZONA CHAR(50)") << QStringLiteral("FOLIO1 CHAR(15)") << QStringLiteral("FOLIO2 CHAR(15)");
    for (const char* n : {"MONDEV", "REMACU", "MCREFIS", "DEVSOLUTM"})
        d(QString::fromLatin1(n));
    for (int i = 1; i <= 4; ++i)
        c << QStringLiteral("DETALLE%1 CHAR(35)").arg(i);
    for (int i = 1; i <= 4; ++i)
        d(QStringLiteral("AJUSTE%1").arg(i));
    for (const char* b : kBanderas)
        c << QString::fromLatin1(b) + QStringLiteral(" CHAR(1)");
    d(QStringLiteral("UTMACT"));
    d(QStringLiteral("UTMSIG"));
    d(QStringLiteral("TASAIVA"));
    c << QStringLiteral("CHECKPAR CHAR(34)");
    d(QStringLiteral("COMHAR"));
    c << QStringLiteral("TIPPER CHAR(1)");
    return db.execute(
        QStringLiteral("CREATE TABLE FORM29_%1 (%2)").arg(twoDigitMonth(mes), c.join(QStringLiteral(", "))), err);
}

// Creates the PPM work database with its single table TASVARPPM. On failure the file may remain
// without the table, so copyTaxpayerTemplates calls it through buildWhole.
bool createPpmMinTemplate(const QString& path, vt::db::Error& err)
{
    static const char* const meses[] = {"ENE", "FEB", "MAR", "ABR", "MAY", "JUN",
                                        "JUL", "AGO", "SEP", "OCT", "NOV", "DIC"};
    QStringList c{QStringLiteral("ANIO LONG")};
    // Five families times twelve months give 60 columns, a family at a time: PPMENE to PPMDIC,
    // then TASAENE to TASADIC, and so on.
    for (const char* pref : {"PPM", "TASA", "IPC", "PPMMin", "TASAMin"})
        for (const char* m : meses)
            c << QLatin1String(pref) + QLatin1String(m) + QStringLiteral(" DOUBLE");
    c << QStringLiteral("Base DOUBLE") << QStringLiteral("Impto DOUBLE") << QStringLiteral("TASAFINAL DOUBLE")
      << QStringLiteral("TASAMinFINAL DOUBLE");
    if (!vt::db::Database::createFile(path, err))
        return false;
    vt::db::Database db;
    return db.open(path, err)
           && db.execute(QStringLiteral("CREATE TABLE TASVARPPM (%1)").arg(c.join(QStringLiteral(", "))), err);
}

namespace {

const QString kMonthCloseTable = QStringLiteral("TolCier.dbf");
const QString kMonthCloseIndex = QStringLiteral("TolCi_01.idx");

bool createMonthCloseTable(const QString& path)
{
    // Year and month are text of fixed width, so the index key ANIO+MES joins them, 2021 and 03
    // giving 202103, and its order is that of the calendar.
    QList<vt::dbf::FieldDef> campos{{QStringLiteral("ANIO"), 'C', 4, 0}, {QStringLiteral("MES"), 'C', 2, 0}};
    // The number in the name is the flag position: the entry-mode switch writes flag 27 to
    // Check27, so these names must follow the numbering of the flags.
    for (int i = 1; i <= 34; ++i)
        campos.append({QStringLiteral("Check%1").arg(i), 'N', 2, 0});
    // The whole flag text of the 34 lines.
    campos.append({QStringLiteral("CheckTot"), 'C', 34, 0});
    // Amounts up to 13 whole digits; rates keep 6 decimals.
    for (int i = 1; i <= 15; ++i)
        campos.append({QStringLiteral("Valor%1").arg(i), 'N', 20, 6});
    return vt::dbf::Engine::createTable(path, campos) == vt::dbf::Status::Ok;
}

} // namespace

bool monthCloseTemplateWhole(const QString& folder)
{
    const QString carpeta = folder + QLatin1Char('/');
    const QString tabla = vt::fs::findFile(carpeta + kMonthCloseTable);
    // Both files are needed: a table without its index counts as no template and is made again.
    if (tabla.isEmpty() || !vt::fs::isFile(carpeta + kMonthCloseIndex))
        return false;
    // A table only held by someone now is not judged.
    vt::dbf::Engine e;
    // Opened through an engine of its own, so the table selected in the shared engine does not
    // change. Only an open that ends in BadFormat condemns the template.
    return e.use(tabla, QStringLiteral("PLANTILLA"), vt::dbf::kModeShared) >= 1
           || e.lastStatus() != vt::dbf::Status::BadFormat;
}

bool makeMonthCloseTemplate(const QString& folder)
{
    const QString carpeta = folder + QLatin1Char('/');
    const QString indice = vt::fs::resolveForWrite(carpeta + kMonthCloseIndex);
    const QString tabla = vt::fs::resolveForWrite(carpeta + kMonthCloseTable);
    if (indice.isEmpty() || tabla.isEmpty())
        return false;
    // What an earlier release's index, made in place, left beside it goes with the index replaced.
    vt::fs::removePartLeftovers(indice);
    // Both under temporary names; the index goes into place first and the table, whose presence
    // the copies go by, last: a kill between leaves an index without its table, made again.
    return vt::fs::buildWhole(tabla, [&](const QString& tablaAparte) {
        // The nesting sets the order: the index is built from the table while that still has its
        // temporary name, and the table takes its final name only after the inner build has
        // succeeded. A failed index therefore fails the table as well.
        return createMonthCloseTable(tablaAparte) && vt::fs::buildWhole(indice, [&](const QString& indiceAparte) {
                   return vt::dbf::Engine::createIndex(tablaAparte, indiceAparte, QStringLiteral("ANIO+MES"))
                          == vt::dbf::Status::Ok;
               });
    });
}

bool ensureMonthCloseFiles(const QString& folder)
{
    const QString nuevo = newFolderPath();
    const QString carpeta = folder + QLatin1Char('/');
    bool ok = true;
    // Each file whenever it is missing: a table copied without its index (a kill between the two
    // copies) gets it now. The index first, so that the table is the last to arrive.
    for (const QString& nombre : {kMonthCloseIndex, kMonthCloseTable}) {
        // A file already in the folder is never replaced, since it may hold the taxpayer's closed
        // months.
        if (vt::fs::isFile(carpeta + nombre))
            continue;
        // The template is checked again for each missing file and made only when it is not whole.
        // If it cannot be made, the loop still tries the other file and the result stays false.
        if (!monthCloseTemplateWhole(nuevo) && !makeMonthCloseTemplate(nuevo)) {
            ok = false;
            continue;
        }
        // The copy stands before && ok, so an earlier failure does not keep it from being tried.
        ok = bool(vt::fs::copyFile(nuevo + nombre, carpeta + nombre, false)) && ok;
    }
    return ok;
}

// Brings the taxpayer folder the files that the year needs and it does not have yet. Each step is
// tried even when an earlier one failed, and the result is true only when all of them succeeded.
bool copyTaxpayerTemplates(int anio)
{
    const QString carpeta = vt::session::taxpayerFolder();
    vt::fs::ensureFolder(carpeta);
    const QString nuevo = newFolderPath();
    vt::fs::ensureFolder(nuevo);
    bool ok = true;
    if (!vt::fs::isFile(f29DatabasePath(anio))) {
        // The month-close files go first because the yearly database decides whether this block
        // runs. If the work is cut off between the two calls, the database is still missing and
        // the next call comes back here.
        ok = ensureMonthCloseFiles(carpeta) && ok;
        ok = ensureF29DatabaseFile(anio) && ok;
    }
    const QString ppm = carpeta + QStringLiteral("PPM_MIN.MDB");
    // The name carries no year: one PPM database serves the taxpayer for all years, so it is
    // tested apart from the yearly file.
    if (!vt::fs::isFile(ppm)) {
        const QString plantillaPpm = nuevo + QStringLiteral("PPM_MIN.MDB");
        if (!vt::fs::isFile(plantillaPpm))
            ok = vt::fs::buildWhole(plantillaPpm,
                                    [](const QString& p) {
                                        vt::db::Error err;
                                        return createPpmMinTemplate(p, err);
                                    })
                 && ok;
        ok = bool(vt::fs::copyFile(plantillaPpm, ppm, false)) && ok;
    }
    return ok;
}

namespace {

// Suffixes of the files that SQLite keeps beside a database while it has changes under way.
const char* const kJournals[] = {"-journal", "-wal", "-shm"};

// A template is renamed into place whole. One an earlier release made in place and was killed
// making has a journal beside it or no tables yet: a copy of it would be broken.
bool isWholeTemplate(const QString& path)
{
    if (path.isEmpty())
        return false;
    for (const char* journal : kJournals)
        if (vt::fs::isFile(path + QLatin1String(journal)))
            return false;
    return holdsTables(path);
}

} // namespace

// Makes sure the database of the year exists, copying it from the template, which is built first
// when it is missing or not whole. A database already there is accepted by its presence alone; its
// tables are left to ensureF29Tables.
bool ensureF29DatabaseFile(int anio)
{
    if (vt::fs::isFile(f29DatabasePath(anio)))
        return true;
    const QString nuevo = newFolderPath();
    vt::fs::ensureFolder(nuevo);
    QString plantilla = vt::fs::findFile(nuevo + f29TemplateName());
    if (!isWholeTemplate(plantilla)) {
        // The journal goes with the file: left beside the new template it would be played over it.
        if (plantilla.isEmpty())
            plantilla = vt::fs::resolveForWrite(nuevo + f29TemplateName());
        vt::fs::deleteFile(plantilla);
        for (const char* journal : kJournals)
            vt::fs::deleteFile(plantilla + QLatin1String(journal));
        if (!vt::fs::buildWhole(plantilla, [](const QString& p) {
                vt::db::Error err;
                return createF29Template(p, err);
            }))
            return false;
    }
    return bool(vt::fs::copyFile(plantilla, f29DatabasePath(anio), false));
}

// Brings the open database up to the layout its period needs; the alias must be open already. The
// result and codigos tell only of the codes 751 to 754, while the statements of
// AseguraTablaL36COD544 and AseguraTablaCOD156 leave their outcome in the shared error pair.
bool ensureF29Tables(vt::db::Error& codigos)
{
    const QString periodo = PeriodoActual();
    double numErr = 0;
    bool ok = true;
    // Periods are text of year and month with a fixed width, so comparing them as text follows the
    // calendar. For 202103 the child tables and L36COD544 are ensured, and COD156 is not.
    if (periodo >= QLatin1String("201410")) {
        CreaTablaF29Child(numErr);
        ok = AseguraCodigos751a754(codigos);
        fncModTablaPPM();
    }
    CreaTablaF29PPM0(numErr);
    if (periodo >= QLatin1String("200907"))
        AseguraTablaL36COD544();
    if (periodo >= QLatin1String("202109"))
        AseguraTablaCOD156();
    CargaLineasCodigosF29(numErr);
    // Databases made before the month work tables were part of the template get them here.
    vt::db::Error err;
    ensureMonthWorkTables(f29Database(), err);
    return ok;
}

void ensureF29Tables()
{
    vt::db::Error ignorado;
    ensureF29Tables(ignorado);
}

bool openF29Period(vt::db::Error& err)
{
    auto& gestor = f29AliasManager();
    // The recordset belongs to the database about to be closed, so it is closed before its alias.
    // A failure to close the alias is ignored, as on the first opening there may be nothing to
    // close.
    gRsF29.close();
    vt::db::Error ignorado;
    gestor.closeAlias(gAliasF29, ignorado);
    if (!gestor.openAlias(f29DatabasePath(gAnoTrabajo), gAliasF29, err, true))
        return false;
    // The feed only updates the rows of 752-754: a month opened without them would count them as 0.
    if (!ensureF29Tables(err))
        return false;
    // Only now is the month table read: the steps above may still change the layout of the
    // database.
    gRsF29 = f29Database().openEditable(QStringLiteral("SELECT * FROM F29_") + workingMonthTwoDigits(), err);
    if (!err.ok())
        return false;
    // A new month has its table but no row. The row is added here and made current, because code
    // such as escribeRegistro edits the first row and does not create one.
    if (gRsF29.eof()) {
        if (!AgregaRegistroF29Mes()) {
            // When the recordset gives no error number, 3000 stands in, so that err does not come
            // back with number 0 beside a false result.
            err.set(gRsF29.lastError().number ? gRsF29.lastError().number : 3000, lastRecordError());
            return false;
        }
        gRsF29.moveFirst();
    }
    auto& ppm = ppmAliasManager();
    ppm.closeAlias(QString::fromLatin1(kPpmAlias), ignorado);
    // The period counts as open only when the PPM database opens too. On failure here the Form 29
    // alias and recordset stay open.
    return ppm.openAlias(vt::session::taxpayerFolder() + QStringLiteral("PPM_MIN.MDB"), QString::fromLatin1(kPpmAlias),
                         err, true);
}

} // namespace vt::f29

namespace {

// Runs one statement of the table-ensuring steps, keeping its outcome in the shared pair.
bool ejecutaAnotando(const QString& sql)
{
    vt::db::Error err;
    const bool ok = vt::f29::f29Database().execute(sql, err);
    // Overwritten by every statement, successful ones included, so the pair tells only of the last
    // one run.
    gNumErrBD = err.number;
    gDesErrBD = err.text;
    // A table of the month's layout left missing keeps the month from being shown.
    vt::f29::noteLayoutFailure(err);
    return ok;
}

// An alias-manager failure ends the step: roll back whatever transaction is open.
bool gestorDisponible()
{
    // Called before any statement of a step: with the alias closed the step ends here, with the
    // reason in the shared error pair and nothing executed.
    if (vt::f29::f29AliasManager().isOpen(gAliasF29))
        return true;
    gNumErrBD = vt::db::jet::NotOpen;
    gDesErrBD = QStringLiteral("Alias no abierto: ") + gAliasF29;
    // The transaction undone may have been begun by a caller, so after a false result the caller
    // cannot count on its earlier writes.
    if (gNumErrBD > 0 && vt::f29::f29AliasManager().transactionDepth() > 0) {
        vt::db::Error rb;
        vt::f29::f29AliasManager().rollbackTrans(rb);
    }
    return false;
}

} // namespace

void AseguraTablaL36COD544()
{
    if (!gestorDisponible())
        return;
    // A new table starts with TRAMO1 to TRAMO4; the loop below adds TRAMO5 to TRAMO9 to new and
    // existing tables alike, so both end with the same nine.
    if (!ExisteTablaF29(QStringLiteral("L36COD544")))
        ejecutaAnotando(QStringLiteral("CREATE TABLE L36COD544 (AGNO INTEGER, MES INTEGER, TRAMO1 DOUBLE, TRAMO2 "
                                       "DOUBLE ,TRAMO3 DOUBLE,TRAMO4 DOUBLE,SUMA DOUBLE, MUESTRA544A DOUBLE)"));
    // A column already there is refused as it is read, before any lock: no failure of the layout.
    for (int t = 5; t <= 9; ++t)
        ejecutaAnotando(QStringLiteral(" ALTER TABLE L36COD544 ADD TRAMO%1 DOUBLE ").arg(t));
}

void AseguraTablaCOD156()
{
    if (!gestorDisponible())
        return;
    // Unlike L36COD544, this table is created with all its columns at once, and one that exists is
    // not altered.
    if (!ExisteTablaF29(QStringLiteral("COD156")))
        ejecutaAnotando(QStringLiteral("CREATE TABLE COD156 (AGNO INTEGER, MES INTEGER, ndChkPrestamo DOUBLE, "
                                       "ndPrestamo DOUBLE, POSITIVO DOUBLE, NEGATIVO DOUBLE, TOTAL156 DOUBLE)"));
}
