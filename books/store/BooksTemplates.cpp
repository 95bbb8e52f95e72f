// Templates of the taxpayer's databases, built by code: a new installation lays them out in NEW/ and PAR/,
// and tests create them wherever they need one.

#include "books/store/BooksTemplates.h"
#include "platform/fs/Files.h"

#include "books/store/BooksLayout.h"
#include "books/store/DefinitionsDb.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/locale/Locale.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>

namespace vt::books {

namespace layout {

// On success db stays open on the new file, so a caller goes on to insert rows through the same
// object. Creating and opening are separate steps, and the first one that fails ends the work with
// err set by that step.
bool createDatabaseFile(const QString& path, const std::vector<Table>& tables, Generation generation, db::Database& db,
                        db::Error& err)
{
    if (!db::Database::createFile(path, err))
        return false;
    if (!db.open(path, err))
        return false;
    // The constructor reports through err instead of a result, so err has to be checked before the
    // first statement runs.
    db::Transaction tx(db, err);
    if (!err.ok())
        return false;
    // Tables are made in the order of the vector, and the statements of one table in the order
    // createStatements gives them. The first refused statement returns before the commit.
    for (const Table& table : tables) {
        for (const QString& sql : createStatements(table, generation)) {
            if (!db.execute(sql, err))
                return false;
        }
    }
    return tx.commit(err);
}

namespace {

// One entry feeds two tables in fillCodes: the code and its texts go to the description table, the
// code and its enabled mark to the parameter table.
struct Code {
    int code;
    const char* tributaria;
    const char* despliegue; // null: the same text
    int enabled;
    bool oneOff; // added by a one-off update of the definitions database
};

// The template's activities and codes; enabled marks are the defaults of a new taxpayer.
const Code kActividades[] = {
    {0, "Afecta a IVA Con PPM", nullptr, 1, false},
    {1, "Afecta a IVA Sin PPM", nullptr, 0, false},
    {2, "Talleres Artesanales", nullptr, 0, false},
    {3, "Actividades Mineras", nullptr, 0, false},
};

// Code 63 is marked oneOff, so an older-generation database is built without it. Code 64 has a
// display text shorter than its tax text; the others use one text for both.
const Code kCompras[] = {
    {11, "Neto Realizable", nullptr, 1, false},
    {12, "Neto Activo Fijo", nullptr, 1, false},
    {13, "Neto Gastos", nullptr, 1, false},
    {14, "Neto Otros", nullptr, 1, false},
    {21, "Exento Realizable", nullptr, 1, false},
    {22, "Exento Activo Fijo", nullptr, 1, false},
    {23, "Exento Gastos", nullptr, 1, false},
    {24, "Exento Otros", nullptr, 1, false},
    {41, "Impto. Adicional Art. 37 a, b, c", nullptr, 0, false},
    {42, "Impto. Art. 42 Licores", nullptr, 0, false},
    {43, "Impto. Art. 42 Vinos", nullptr, 0, false},
    {44, "Impto. Art. 42 Cervezas", nullptr, 0, false},
    {45, "Impto. Art. 42 Beb. Analcohólicas", nullptr, 0, false},
    {46, "Impto. Art. 42 Aguas Minerales", nullptr, 0, false},
    {47, "Impto. Art. 42 Otros", nullptr, 0, false},
    {48, "Impto. Específico Petróleo Diesel", nullptr, 0, false},
    {51, "IVA Anticipado Harina", nullptr, 0, false},
    {52, "IVA Anticipado Carne", nullptr, 0, false},
    {61, "IVA Retenido Total", nullptr, 0, false},
    {62, "IVA Retenido Parcial", nullptr, 0, false},
    {63, "Créd. Impto de Timbre", nullptr, 0, true},
    {64, "Beb. Analcohól. Alta Azúcar", "Beb. Analcohól. Alta Azúcr", 0, false},
};

// A code has meaning only together with its table: 51 is "IVA Anticipado Harina" among the
// purchases but "IVA Retenido Harina" here, and the high-sugar drinks are 64 there and 49 here.
// Code 80 is the entry that the older generation leaves out.
const Code kVentas[] = {
    {10, "Ventas Afectas", nullptr, 1, false},
    {20, "Ventas Exentas", nullptr, 1, false},
    {41, "Impto. Adicional Art. 37 a, b, c", nullptr, 0, false},
    {42, "Impto. Art. 42 Licores", nullptr, 0, false},
    {43, "Impto. Art. 42 Vinos", nullptr, 0, false},
    {44, "Impto. Art. 42 Cervezas", nullptr, 0, false},
    {45, "Impto. Art. 42 Beb. Analcohólicas", nullptr, 0, false},
    {46, "Impto. Art. 42 Aguas Minerales", nullptr, 0, false},
    {47, "Impto. Art. 42 Otros", nullptr, 0, false},
    {48, "Impto. Específico Petróleo Diesel", nullptr, 0, false},
    {49, "Beb. Analcohól. Alta Azúcar", "Beb. Analcohól. Alta Azúcr", 0, false},
    {51, "IVA Retenido Harina", nullptr, 0, false},
    {52, "IVA Retenido Carne", nullptr, 0, false},
    {60, "Crédito especial empresa constructora", nullptr, 0, false},
    {80, "Iva Retenido", nullptr, 0, true},
};

// The document type is numbered within its book: type 3 is "Factura Compra" in book 2 and "Factura
// Exenta" in book 3. A look-up by type alone would mix them.
struct Orden {
    int libro;
    int tipoDoc;
    int orden;
    int origen;
    const char* texto;
};

// Book 2 has two sets of rows, told apart by origen. Type 4, "Otros", has order 5 under origin 30
// and order 2 under origin 31, so book and type together do not identify a row there.
const Orden kOrdenImpresion[] = {
    {2, 0, 1, 30, "Factura"},
    {2, 1, 2, 30, "Nota Débito"},
    {2, 2, 3, 30, "Nota Crédito"},
    {2, 3, 4, 30, "Factura Compra"},
    {2, 4, 5, 30, "Otros"},
    {2, 5, 6, 30, "Factura Exenta"},
    {2, 6, 8, 30, "Nota Créd. F Comp"},
    {2, 7, 9, 30, "Nota Déb. F Comp"},
    {2, 8, 8, 30, "Créd. Impto. Timbre"},
    {2, 9, 10, 30, "Factura de Inicio"},
    {2, 0, 1, 31, "Factura"},
    {2, 4, 2, 31, "Otros"},
    {3, 0, 1, 0, "Factura"},
    {3, 1, 2, 0, "Nota de Débito"},
    {3, 2, 3, 0, "Nota de Crédito"},
    {3, 3, 4, 0, "Factura Exenta"},
    {3, 4, 5, 0, "Otros"},
    {3, 5, 6, 0, "Factura de Compra"},
    {3, 6, 7, 0, "Nota de crédito emitida por vale"},
    {3, 8, 8, 0, "Factura de Inicio"},
    {4, 0, 1, 0, "Factura"},
    {4, 1, 2, 0, "Nota Débito"},
    {4, 2, 3, 0, "Nota Crédito"},
    {5, 0, 1, 0, "Ventas con Boletas"},
    {5, 1, 2, 0, "Ventas Menores"},
    {5, 2, 3, 0, "Ventas Exentas"},
    {5, 3, 4, 0, "Vales comprobantes pago medios electrónicos(VCPME)"},
    {6, 0, 1, 0, "Igual o Inferior a 3 meses"},
    {6, 1, 2, 0, "Superior a 3 meses"},
    {6, 2, 3, 0, "Dev. Boletas Exentas"},
};

// Marks of the one-off updates that a current template already carries.
const char* const kMarcas[] = {"ACT_v200318", "ACT_v200530", "ACT_v200819", "ACT_v200911"};

// Lets callers write the bound values as a braced list, which converts to QVariantList here.
bool run(db::Database& db, const QString& sql, const QVariantList& params, db::Error& err)
{
    return db.execute(sql, params, err);
}

// Table and key names are placed in the SQL text, because an identifier cannot be a bound
// parameter; they must therefore be fixed names from the code. The codes and texts are bound. For
// the four activities this gives four description rows and eight parameter rows, one for each of
// the offices 0 and 1.
bool fillCodes(db::Database& db, const QString& desc, const QString& param, const QString& key, const Code* codes,
               std::size_t count, Generation generation, db::Error& err)
{
    const QString insDesc =
        QStringLiteral("INSERT INTO %1 (%2, cDescTributaria, cDescDespliegue) VALUES (?, ?, ?)").arg(desc, key);
    const QString insParam =
        QStringLiteral("INSERT INTO %1 (%2, nlNumItemSuc, nHabilitado) VALUES (?, ?, ?)").arg(param, key);
    for (std::size_t i = 0; i < count; ++i) {
        const Code& c = codes[i];
        // Skips the code before either insert, so that no parameter row is left without its
        // description.
        if (c.oneOff && generation == Generation::Older)
            continue;
        const QString trib = QString::fromUtf8(c.tributaria);
        // A null display text falls back to the tax text. Both go through fromUtf8 because the
        // literals hold accented letters, which a Latin-1 conversion would garble.
        const QString desp = c.despliegue ? QString::fromUtf8(c.despliegue) : trib;
        if (!run(db, insDesc, {c.code, trib, desp}, err))
            return false;
        // The template (0) and the head office (1).
        for (int suc : {0, 1})
            if (!run(db, insParam, {c.code, suc, c.enabled}, err))
                return false;
    }
    return true;
}

// Expects the tables of the same generation to exist and a transaction to be open, as
// buildWithRows arranges. It begins none itself and returns at the first failed insert.
bool fillDefinitions(db::Database& db, Generation generation, db::Error& err)
{
    // The head office gets number 1, the number that the monthly rows below and the parameter rows
    // of fillCodes also use. These three places have to change together.
    if (!run(db, QStringLiteral("INSERT INTO Sucursales (nlNumItem, sCodSuc, sNomSuc, sDireccion) VALUES (1, ?, ?, ?)"),
             {QStringLiteral("CASMAT"), QStringLiteral("Casa Matriz"), QString()}, err))
        return false;
    // The two statements differ in the three dispatch-guide columns, nOriGuiaDesp, nIngGuiaDesp
    // and nSucGuiaDesp. The older layout lacks them, so naming them there would make the insert
    // fail. The month is the one bound value.
    const QString detalle =
        generation == Generation::Current
            ? QStringLiteral(
                "INSERT INTO SucDetalles (nlNumItemSuc, nMesWrk, nEstado, nOriRem, nOriRet, nOriCom, "
                "nOriVenNac, nOriVenExp, nOriVenBol, nIngRem, nIngRet, nIngCom, nIngVenNac, nIngVenExp, "
                "nIngVenBol, nSucRem, nSucRet, nSucCom, nSucVenNac, nSucVenExp, nSucVenBol, nOriGuiaDesp, "
                "nIngGuiaDesp, nSucGuiaDesp) VALUES (1, ?, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
                "0, 0, 0, 0, 0, 0)")
            : QStringLiteral("INSERT INTO SucDetalles (nlNumItemSuc, nMesWrk, nEstado, nOriRem, nOriRet, nOriCom, "
                             "nOriVenNac, nOriVenExp, nOriVenBol, nIngRem, nIngRet, nIngCom, nIngVenNac, nIngVenExp, "
                             "nIngVenBol, nSucRem, nSucRet, nSucCom, nSucVenNac, nSucVenExp, nSucVenBol) VALUES (1, ?, "
                             "1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)");
    for (int mes = 1; mes <= 12; ++mes)
        if (!run(db, detalle, {mes}, err))
            return false;

    // The chain stops at the first failure, so err still describes that one and is not overwritten
    // by a later call. Activities are keyed by nCodActividad, purchases and sales by nCodMonto.
    if (!fillCodes(db, QStringLiteral("DescActividad"), QStringLiteral("ParamActividad"),
                   QStringLiteral("nCodActividad"), kActividades, std::size(kActividades), generation, err)
        || !fillCodes(db, QStringLiteral("DescCompra"), QStringLiteral("ParamCompra"), QStringLiteral("nCodMonto"),
                      kCompras, std::size(kCompras), generation, err)
        || !fillCodes(db, QStringLiteral("DescVenta"), QStringLiteral("ParamVenta"), QStringLiteral("nCodMonto"),
                      kVentas, std::size(kVentas), generation, err))
        return false;

    // The older generation drops the origin 30 rows of types 6, 7 and 8 in book 2. Type 9 of that
    // book stays, and so do types 6 and 8 of book 3, because the test names the book as well.
    for (const Orden& o : kOrdenImpresion) {
        // The print order rows of purchase types 6 to 8 came with a one-off update.
        if (generation == Generation::Older && o.libro == 2 && o.tipoDoc >= 6 && o.tipoDoc <= 8)
            continue;
        if (!run(db,
                 QStringLiteral("INSERT INTO OrdenImpresion (nbLibro, nbTipoDoc, nbOrdenImp, nbTipoOrigen, "
                                "sDescripImpre) VALUES (?, ?, ?, ?, ?)"),
                 {o.libro, o.tipoDoc, o.orden, o.origen, QString::fromUtf8(o.texto)}, err))
            return false;
    }

    const QString insParametro = QStringLiteral("INSERT INTO Parametros (sCampo, sValor) VALUES (?, ?)");
    // The value has to stay one to three digits, or hasDefinitionsLayout would refuse a database
    // built here.
    if (!run(db, insParametro, {QStringLiteral("Version"), QStringLiteral("1")}, err))
        return false;
    if (generation == Generation::Current) {
        // Taken once before the loop, so all the marks carry the same date even when midnight
        // passes meanwhile.
        const QString hoy = vt::locale::Format(QDate::currentDate(), QStringLiteral("dd/mm/yyyy"));
        for (const char* marca : kMarcas)
            if (!run(db, insParametro, {QString::fromLatin1(marca), hoy}, err))
                return false;
    }
    return true;
}

// The last line of each sub-section of the Form 50's additional-tax section, in the form's order.
constexpr int kUltimaLineaSeccionF50[] = {4, 10, 15, 22, 27, 32, 39, 42};

bool fillBooksParam(db::Database& db, db::Error& err)
{
    return vt::books::layOutForm50Lines(db, err) && vt::books::layOutWithholdingTypes(db, err);
}

// Works in two transactions: createDatabaseFile commits the tables first, then fill inserts its
// rows in a second one that is committed here. A fill function must therefore not commit itself.
// The error text stays local, so the caller learns only true or false.
template <typename Fill>
bool buildWithRows(const QString& path, const std::vector<Table>& tables, Generation generation, Fill fill)
{
    db::Database db;
    db::Error err;
    if (!createDatabaseFile(path, tables, generation, db, err))
        return false;
    db::Transaction tx(db, err);
    if (!err.ok())
        return false;
    if (!fill(db, err))
        return false;
    return tx.commit(err);
}

} // namespace

// The same generation goes to the layout and to the rows. Mixing them would insert into columns
// that the file does not have.
bool createDefinitionsDatabase(const QString& path, Generation generation)
{
    return buildWithRows(path, definitionsTables(), generation, [generation](db::Database& db, db::Error& err) {
        return fillDefinitions(db, generation, err);
    });
}

// The fill step does nothing, since a books database starts with tables but no rows.
bool createBooksDatabase(const QString& path, Generation generation)
{
    return buildWithRows(path, booksTables(), generation, [](db::Database&, db::Error&) { return true; });
}

// Only parts marked Base are required. An absent Upgrade table or column is no obstacle, because
// the upgrade adds it later. The search ends at the first gap, so missing names one item, not all.
bool hasDefinitionsLayout(vt::db::Database& db, QString& missing)
{
    missing.clear();
    for (const Table& table : definitionsTables()) {
        if (table.since != Since::Base)
            continue;
        if (!db.tableExists(table.name)) {
            missing = table.name;
            return false;
        }
        for (const Column& column : table.columns)
            if (column.since == Since::Base && !db.columnExists(table.name, column.name)) {
                missing = table.name + QLatin1Char('.') + column.name;
                return false;
            }
    }
    vt::db::Error err;
    // Only a version that reads back as itself: a sign, or more than three digits, would not name
    // the packages of this definition ("007") and would drop them.
    const QString version =
        db.scalar(QStringLiteral("SELECT sValor FROM Parametros WHERE sCampo = 'Version'"), err).toString().trimmed();
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,3}$"));
    // A failed query is refused like a bad value. "12" and "999" pass, while "-1", "1000" and an
    // empty text do not.
    if (!err.ok() || !digitos.match(version).hasMatch()) {
        missing = QStringLiteral("Parametros.Version");
        return false;
    }
    return true;
}

bool copyDefinitionsInto(vt::db::Database& source, const QString& target, QString& missing)
{
    missing.clear();
    // This check comes before falla exists and returns directly. Going through falla would delete
    // the file that was already there.
    if (QFile::exists(target)) {
        missing = target;
        return false;
    }
    // Ours, table by table: what source declares is only read for its rows.
    std::vector<Table> tablas;
    // Builds the list of tables to lay out before anything is written, so a source that lacks a
    // required part is refused without target being created. Legacy tables and columns are passed
    // over even when source has them, and their data is not copied.
    for (const Table& t : definitionsTables()) {
        if (t.since == Since::Legacy)
            continue;
        if (!source.tableExists(t.name)) {
            if (t.since == Since::Base) {
                missing = t.name;
                return false;
            }
            continue;
        }
        Table propia{t.name, {}, {}, t.since};
        // Turns false when an Upgrade column is absent from source. An Upgrade index may name such
        // a column and could then not be created, so those indexes are left out for this table,
        // while Base indexes are kept.
        bool completa = true;
        for (const Column& c : t.columns) {
            if (c.since == Since::Legacy)
                continue;
            if (source.columnExists(t.name, c.name))
                propia.columns.push_back(c);
            else if (c.since == Since::Base) {
                missing = t.name + QLatin1Char('.') + c.name;
                return false;
            } else
                completa = false;
        }
        for (const Index& i : t.indexes)
            if (i.since == Since::Base || (i.since == Since::Upgrade && completa))
                propia.indexes.push_back(i);
        tablas.push_back(std::move(propia));
    }
    db::Database db;
    db::Error err;
    // The database is closed before its file is deleted, because Windows refuses to delete an open
    // one. The journal goes too, since SQLite could take a leftover one for part of a later file
    // with the same name. It returns false so that callers can return its result directly.
    const auto falla = [&](const QString& que) {
        missing = que;
        db.close();
        vt::fs::removeFile(target);
        vt::fs::removeFile(target + QStringLiteral("-journal"));
        return false;
    };
    // Current is needed although some upgrade parts may be absent: tablas already leaves those
    // out, and Older would also drop the upgrade columns that source does have.
    if (!createDatabaseFile(target, tablas, Generation::Current, db, err))
        return falla(err.text);
    {
        db::Transaction tx(db, err);
        if (!err.ok())
            return falla(err.text);
        for (const Table& t : tablas) {
            // One list of names serves both the SELECT and the INSERT, so value k of a row belongs
            // to the same column on both sides, whatever column order source has.
            QStringList nombres, marcas;
            for (const Column& c : t.columns) {
                nombres << c.name;
                marcas << QStringLiteral("?");
            }
            const QString insercion = QStringLiteral("INSERT INTO ") + t.name + QStringLiteral(" (")
                                      + nombres.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                                      + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
            // The row callback returns nothing and so cannot stop the reading. After a refused row
            // this flag makes it skip the rest, which keeps err at the first failure. Read errors
            // go to lectura, apart from write errors.
            bool filasOk = true;
            db::Error lectura;
            const bool leido = source.forEachRow(
                QStringLiteral("SELECT ") + nombres.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + t.name, {},
                [&](const db::Database::RowView& fila) {
                    if (!filasOk)
                        return;
                    QVariantList valores;
                    for (int k = 0; k < fila.columns(); ++k)
                        valores << fila.value(k);
                    filasOk = db.execute(insercion, valores, err);
                },
                lectura);
            // Both results count: a read that broke off halfway would otherwise leave a table with
            // part of its rows and pass as complete.
            if (!leido || !filasOk)
                return falla(t.name);
        }
        if (!tx.commit(err))
            return falla(err.text);
    }
    // Another file than any before it, whatever generation the received one carried.
    if (!renewDefinitionsGeneration(db, err))
        return falla(err.text);
    return true;
}

} // namespace layout

bool createBooksDatabase(const QString& path) { return layout::createBooksDatabase(path, layout::Generation::Current); }

bool createDefinitionsDatabase(const QString& path)
{
    return layout::createDefinitionsDatabase(path, layout::Generation::Current);
}

bool layOutForm50Lines(vt::db::Database& db, vt::db::Error& err)
{
    int linea = 1;
    for (int seccion = 1; seccion <= int(std::size(layout::kUltimaLineaSeccionF50)); ++seccion)
        for (; linea <= layout::kUltimaLineaSeccionF50[seccion - 1]; ++linea)
            if (!db.execute(QStringLiteral("INSERT INTO Form50_v31 (nLinea, nSeccion) SELECT ?, ? WHERE NOT EXISTS "
                                           "(SELECT 1 FROM Form50_v31 WHERE nLinea = ?)"),
                            {linea, seccion, linea}, err))
                return false;
    return true;
}

namespace {

// A withholding type of the data file; -1 for a line or a rate the file leaves empty.
struct TipoRetencion {
    int id;
    int grupo;
    int lineaF50;
    const char* descripcion;
    const char* glosa;
    const char* glosaImpre;
    // Indexed by version less 31, so tasas[2] is the rate for ParRetenciones_v33.
    double tasas[6]; // ParRetenciones_v31 to _v36, in percent
};
constexpr TipoRetencion kTiposRetencion[] = {
#include "WithholdingTypes.inc"
};

// Only a negative value becomes Null; 0 is kept as a real value. Line numbers pass through here as
// well as rates.
QVariant vacioSiFalta(double v) { return v < 0 ? QVariant() : QVariant(v); }

} // namespace

// Can be run again on the same database, because the insert skips an id that exists and the update
// touches only a rate that is 0 or Null. With 10 in the file, a stored 0 becomes 10 and a stored
// 12 stays. It opens no transaction, so a caller that wants all or nothing must hold one, as
// buildWithRows does.
bool layOutWithholdingTypes(vt::db::Database& db, vt::db::Error& err)
{
    // The range and the six elements of tasas belong together: a further version needs a longer
    // array and a rate for every type.
    for (int version = 31; version <= 36; ++version) {
        const QString tabla = QStringLiteral("ParRetenciones_v%1").arg(version);
        for (const TipoRetencion& t : kTiposRetencion) {
            const QVariant tasa = vacioSiFalta(t.tasas[version - 31]);
            if (!db.execute(QStringLiteral("INSERT INTO ") + tabla
                                + QStringLiteral(" (lId, nbGrpRetenc, lLineaF50, cDescripcion, fTasa, cGlosa, "
                                                 "cGlosaImpre) SELECT ?, ?, ?, ?, ?, ?, ? WHERE NOT EXISTS (SELECT 1 "
                                                 "FROM ")
                                + tabla + QStringLiteral(" WHERE lId = ?)"),
                            {t.id, t.grupo, vacioSiFalta(t.lineaF50), QString::fromUtf8(t.descripcion), tasa,
                             QString::fromUtf8(t.glosa), QString::fromUtf8(t.glosaImpre), t.id},
                            err))
                return false;
            // An earlier layout left the rates at 0: the file's fills them, an office's own stays.
            if (!tasa.isNull()
                && !db.execute(QStringLiteral("UPDATE ") + tabla
                                   + QStringLiteral(" SET fTasa = ? WHERE lId = ? AND (fTasa IS NULL OR fTasa = 0)"),
                               {tasa, t.id}, err))
                return false;
        }
    }
    return true;
}

bool createBooksParamDatabase(const QString& path)
{
    return layout::buildWithRows(path, layout::booksParamTables(), layout::Generation::Current, layout::fillBooksParam);
}

} // namespace vt::books
