// The stored layouts of the pre-printed Form 29 pages in the print-layout database Form_Imp.mdb (PAR,
// template in NEW): one FORMULARIO row per owner (the taxpayer's dotted RUT, or "TODOS" for all) and
// template file, its items in CODIGOS_FORM.

#include "printing/form29/FormLayouts.h"

#include "form29/CodeStore.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/folders/Folders.h"
#include "platform/fs/Files.h"
#include "printing/form29/ItemLists.h"
#include "printing/form29/PrintStore.h"
#include "session/FeedState.h"
#include "session/PrintState.h"

#include <QDir>
#include <QFile>
#include <array>

namespace {

// Header items of the front, in the order the loads walk them.
constexpr std::array<const char*, 13> kCabecera = {
    "Cod_15_Mes1", "Cod_15_mes2", "Cod_15_anio", "Cod_03_n1", "Cod_03_n2", "Cod_03_n3", "Cod_03_n4",
    "Cod_03_n5",   "Cod_03_n6",   "Cod_03_n7",   "Cod_03_n8", "Cod_03_dv", "TipoEmp"};

// Codes added to the front after layouts were first stored, by the period they start.
struct CodigosAgregados {
    const char* desde; // "" for any period
    // Unused places at the end are zero, so the array may only be read up to cantidad; reading
    // past it would add an item named "Cod_0".
    std::array<int16_t, 6> codigos;
    int cantidad;
};
static constexpr const auto& renta = vt::f29::kCodigosRenta2021;
// Periods are six-digit texts, and each group is tested on its own, so a later month collects
// several. For November 2014, "201411" takes the "" and "201410" groups and skips the other three.
constexpr std::array<CodigosAgregados, 5> kAgregados = {{{"", {721, 722, 723, 724, 730, 729}, 6},
                                                         {"201410", {751, 755, 756}, 3},
                                                         {"201503", {757, 758, 759, 760, 761, 762}, 6},
                                                         {"201601", {763, 764, 765, 766}, 4},
                                                         {"202109", {renta[0], renta[1], renta[2], renta[3]}, 4}}};

// Template rule: the first row whose period holds gives the file.
struct Plantilla {
    int16_t pagina;
    int desde; // YYYYMM
    const char* archivo;
};
// Order matters: within a page the rows run from the newest start to the oldest, because the first
// match wins. The row starting at 0 closes each page and catches every earlier month. A new
// template has to go above the rows of its page that start earlier.
constexpr std::array<Plantilla, 12> kPlantillas = {{{1, 201601, "Form292016.rpt"},
                                                    {1, 201507, "Form29201503.rpt"},
                                                    {1, 201503, "Form29201502.rpt"},
                                                    {1, 201411, "Form29201501.rpt"},
                                                    {1, 201410, "Form292014.rpt"},
                                                    {1, 201305, "Form292013.rpt"},
                                                    {1, 201102, "Form292011.rpt"},
                                                    {1, 201008, "Form292010.rpt"},
                                                    {1, 0, "Form2909.rpt"},
                                                    {2, 201410, "Form29Rev2014.rpt"},
                                                    {2, 201008, "Form29Rev2010.rpt"},
                                                    {2, 0, "Form29Rev.rpt"}}};

// Zero padding gives a fixed width, for example 2015 and 7 give "201507". That lets callers
// compare periods either as text or as numbers.
QString periodo(int16_t ano, int16_t mes)
{
    return QStringLiteral("%1%2").arg(ano, 4, 10, QLatin1Char('0')).arg(mes, 2, 10, QLatin1Char('0'));
}

// Appends the row the recordset stands on, with MUESTRA as the first name and CODIGO as the
// second. The VALOR column is not read: the printed text comes from the caller, as saveLayout
// stores 0 there.
void agrega(ListCod& codigos, const vt::db::Recordset& rs, const QString& valor)
{
    codigos.Add(rs.value(QStringLiteral("MUESTRA")).toString(), rs.value(QStringLiteral("CODIGO")).toString(),
                rs.value(QStringLiteral("LEFT")).toDouble(), rs.value(QStringLiteral("TOP")).toDouble(), valor, 0);
}

// TIDU divides a layout's items: 0 for header rows, the code number for the rest. ORDEN brings
// back the order in which saveLayout wrote them.
vt::db::Recordset filas(vt::db::Database& db, qint64 id, bool cabecera, vt::db::Error& err)
{
    return db.openRecordset(QStringLiteral("SELECT * FROM CODIGOS_FORM WHERE ID_FORMULARIO = ? AND ")
                                + (cabecera ? QStringLiteral("TIDU = 0") : QStringLiteral("TIDU > 0"))
                                + QStringLiteral(" ORDER BY ORDEN"),
                            {id}, err);
}

// The first row whose CODIGO is the name, compared letter for letter.
bool buscaCodigo(vt::db::Recordset& rs, const QString& codigo)
{
    // The cursor is part of the result: on a match it stays on that row for the caller to read, on
    // a miss it ends at eof. Each search restarts from the first row, so names can be looked up in
    // any order.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        if (rs.value(QStringLiteral("CODIGO")).toString() == codigo)
            return true;
    }
    return false;
}

} // namespace

namespace vt::printing {

// Worked case: page 1 in June 2015 gives 201506, which fails 201601 and 201507 and meets 201503,
// so the answer is Form29201502.rpt. A page other than 1 or 2 gives an empty name.
QString plantillaPaginaF29(int16_t pagina, int16_t ano, int16_t mes)
{
    const int p = periodo(ano, mes).toInt();
    for (const Plantilla& f : kPlantillas) {
        if (f.pagina == pagina && p >= f.desde)
            return QString::fromLatin1(f.archivo);
    }
    return {};
}

QString formImpPath() { return vt::folders::programFolder() + QStringLiteral("/../PAR/Form_Imp.mdb"); }
QString formImpTemplatePath() { return vt::folders::programFolder() + QStringLiteral("/../NEW/Form_Imp.mdb"); }

bool createFormImpTemplate(const QString& path, vt::db::Error& err)
{
    if (!vt::db::Database::createFile(path, err))
        return false;
    vt::db::Database db;
    // The chain stops at the first statement that fails and leaves its error in err. ID_FORMULARIO
    // is a counter in FORMULARIO but a plain number in CODIGOS_FORM, where many items carry the
    // key of one layout.
    return db.open(path, err)
           && db.execute(QStringLiteral("CREATE TABLE FORMULARIO (ID_FORMULARIO COUNTER, RUT_Contrib TEXT(12), "
                                        "Archivo TEXT(50), MrgIzq DOUBLE, MrgDer DOUBLE, Fuente TEXT(100), "
                                        "Tamaño SHORT)"),
                         err)
           && db.execute(QStringLiteral("CREATE TABLE CODIGOS_FORM (ID_FORMULARIO LONG, CODIGO TEXT(50), "
                                        "MUESTRA TEXT(50), [LEFT] DOUBLE, [TOP] DOUBLE, VALOR DOUBLE, TIDU SHORT, "
                                        "ORDEN SHORT)"),
                         err)
           && db.execute(QStringLiteral("CREATE INDEX Formulario ON CODIGOS_FORM (ID_FORMULARIO)"), err);
}

std::optional<StoredLayout> findLayout(vt::db::Database& db, const QString& dueno, const QString& archivo,
                                       vt::db::Error& err)
{
    // If an owner has several rows for the same file, the lowest key is taken, so repeated calls
    // settle on the same layout.
    auto rs = db.openRecordset(QStringLiteral("SELECT * FROM FORMULARIO WHERE RUT_Contrib = ? AND Archivo = ? "
                                              "ORDER BY ID_FORMULARIO LIMIT 1"),
                               {dueno, archivo}, err);
    // A failed read and an absent layout both give an empty result; callers tell them apart by
    // testing err, as saveLayout does.
    if (!err.ok() || rs.eof())
        return std::nullopt;
    StoredLayout l;
    l.id = rs.value(QStringLiteral("ID_FORMULARIO")).toLongLong();
    l.archivo = rs.value(QStringLiteral("Archivo")).toString();
    l.mrgIzq = rs.value(QStringLiteral("MrgIzq")).toDouble();
    l.mrgDer = rs.value(QStringLiteral("MrgDer")).toDouble();
    l.fuente = rs.value(QStringLiteral("Fuente")).toString();
    l.tamano = int16_t(rs.value(QStringLiteral("Tamaño")).toInt());
    return l;
}

// Rows that match no item are passed over, and items without a row keep the position they had, so
// a true answer does not mean that anything moved.
bool loadStoredPositions(vt::db::Database& db, qint64 id, int16_t pagina, ListCod& codigos, vt::db::Error& err)
{
    // Compares MUESTRA with Nombre for header rows and with NomParam for codes. Only the first
    // matching item moves; a second one of the same name stays where it is.
    auto mueve = [&](const vt::db::Recordset& rs, bool porNombre) {
        const QString muestra = rs.value(QStringLiteral("MUESTRA")).toString();
        for (const auto& c : codigos) {
            if ((porNombre ? c->Nombre : c->NomParam) == muestra) {
                c->Izq = rs.value(QStringLiteral("LEFT")).toDouble();
                c->Arriba = rs.value(QStringLiteral("TOP")).toDouble();
                return;
            }
        }
    };
    // Header items belong to the front alone, so for the back this query is skipped.
    if (pagina == 1) {
        auto cabecera = filas(db, id, true, err);
        if (!err.ok())
            return false;
        // Walks the fixed names rather than the rows: a TIDU 0 row whose CODIGO is not among them
        // is ignored, and for a repeated CODIGO only the first row counts.
        for (const char* nombre : kCabecera) {
            if (buscaCodigo(cabecera, QString::fromLatin1(nombre)))
                mueve(cabecera, true);
        }
    }
    auto rs = filas(db, id, false, err);
    if (!err.ok())
        return false;
    for (; !rs.eof(); rs.moveNext())
        mueve(rs, false);
    return true;
}

// Any kind other than 1 maps to the general owner, not just 2 and 3.
QString layoutOwner(int16_t tipo, const QString& rut) { return tipo == 1 ? rut : kDuenoGeneral; }

bool saveLayout(vt::db::Database& db, int16_t tipo, const QString& rut, const QString& archivo, const Formulario& formu,
                vt::db::Error& err)
{
    const QString dueno = layoutOwner(tipo, rut);
    // Opened before the lookup, so that the search for the existing row and all the writes belong
    // to one transaction.
    vt::db::Transaction tx(db, err);
    if (!err.ok())
        return false;
    const auto existente = findLayout(db, dueno, archivo, err);
    if (!err.ok())
        return false;
    // The values are bound by position and serve both statements below: four settings, then owner
    // and file. The INSERT lists its columns in this order, and the UPDATE has the last two in its
    // WHERE. Changing the order here means changing both.
    const QVariantList ajustes{formu.MargenIzq, formu.MargenDer, formu.Fuente, formu.FontSize, dueno, archivo};
    qint64 id = 0;
    if (!existente) {
        if (!db.execute(QStringLiteral("INSERT INTO FORMULARIO (MrgIzq, MrgDer, Fuente, Tamaño, RUT_Contrib, Archivo) "
                                       "VALUES (?, ?, ?, ?, ?, ?)"),
                        ajustes, err))
            return false;
        id = db.lastInsertId();
    } else {
        id = existente->id;
        if (!db.execute(QStringLiteral("UPDATE FORMULARIO SET MrgIzq = ?, MrgDer = ?, Fuente = ?, Tamaño = ? "
                                       "WHERE RUT_Contrib = ? AND Archivo = ?"),
                        ajustes, err))
            return false;
    }
    // A row just inserted has no items yet, so the count is 0 and the deletions are skipped.
    const QVariant items =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM CODIGOS_FORM WHERE ID_FORMULARIO = ?"), {id}, err);
    if (!err.ok())
        return false;
    if (items.toLongLong() > 0) {
        // Items go before their FORMULARIO rows because the subquery finds them through those
        // rows; the other way round they would be left without an owner. The layout being saved is
        // spared here by its key and in the second statement by its owner, which for kind 3 is the
        // general one.
        if (tipo == 3
            && !(db.execute(QStringLiteral("DELETE FROM CODIGOS_FORM WHERE ID_FORMULARIO <> ? AND ID_FORMULARIO IN "
                                           "(SELECT ID_FORMULARIO FROM FORMULARIO WHERE Archivo = ?)"),
                            {id, archivo}, err)
                 && db.execute(QStringLiteral("DELETE FROM FORMULARIO WHERE Archivo = ? AND RUT_Contrib <> ?"),
                               {archivo, kDuenoGeneral}, err)))
            return false;
        if (!db.execute(QStringLiteral("DELETE FROM CODIGOS_FORM WHERE ID_FORMULARIO = ?"), {id}, err))
            return false;
    }
    // One counter runs over header items and codes alike, so each group may show gaps in ORDEN;
    // only the relative order matters when reading.
    int16_t orden = 0;
    for (const auto& c : *formu.Codigos) {
        // CODIGO takes NomParam and MUESTRA takes Nombre, the pairing agrega relies on when it
        // reads them back. TIDU is derived from NomParam and decides which of the two queries in
        // filas will return the row.
        if (!db.execute(QStringLiteral("INSERT INTO CODIGOS_FORM (ID_FORMULARIO, CODIGO, MUESTRA, [LEFT], [TOP], "
                                       "VALOR, TIDU, ORDEN) VALUES (?, ?, ?, ?, ?, 0, ?, ?)"),
                        {id, c->NomParam, c->Nombre, c->Izq, c->Arriba, codTidu(c->NomParam), orden++}, err))
            return false;
    }
    return tx.commit(err);
}

} // namespace vt::printing

// Appends to the list without emptying it first. Items enter in three runs: header items in
// kCabecera order, added codes the layout does not hold, then the stored codes by ORDEN.
bool CargaConfigCodigosANV(vt::db::Database& db, qint64 id, ListCod& codigos, int16_t ano, int16_t mes,
                           vt::db::Error& err)
{
    auto cabecera = filas(db, id, true, err);
    if (!err.ok())
        return false;
    // The test is on header rows alone: without them the initial items are used even if code rows
    // are stored, and those are not read.
    if (cabecera.eof()) {
        CargaItemsAnversoF29(codigos);
        return true;
    }
    for (const char* nombre : kCabecera) {
        const QString codigo = QString::fromLatin1(nombre);
        if (buscaCodigo(cabecera, codigo))
            agrega(codigos, cabecera, vt::printing::headerItemText(codigo));
    }
    auto rs = filas(db, id, false, err);
    if (!err.ok())
        return false;
    // With header rows but no code rows the list ends here, without the added codes either.
    if (rs.eof())
        return true;
    const QString p = periodo(ano, mes);
    for (const CodigosAgregados& grupo : kAgregados) {
        // Comparing as text works because both sides have six digits; the empty start is never
        // greater than a period, so its group applies to every month.
        if (p < QLatin1String(grupo.desde))
            continue;
        for (int i = 0; i < grupo.cantidad; ++i) {
            const QString nombre = QStringLiteral("Cod_") + QString::number(grupo.codigos[size_t(i)]);
            // Only codes the layout lacks are added, otherwise the loop below would list them
            // twice. The layout has no position for them, so both coordinates are given as -1.
            if (!buscaCodigo(rs, nombre))
                codigos.Add(nombre, nombre, -1, -1, vt::printing::frontItemText(grupo.codigos[size_t(i)]), 0);
        }
    }
    // The searches above leave the cursor on a match or at the end, so without this rewind stored
    // codes would be missed.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        agrega(codigos, rs, vt::printing::frontItemText(int16_t(rs.value(QStringLiteral("TIDU")).toInt())));
    return true;
}

// Unlike the front, the back takes no period and adds no later codes: what is stored is what gets
// listed.
bool CargaConfigCodigosREV(vt::db::Database& db, qint64 id, ListCod& codigos, vt::db::Error& err)
{
    auto rs = filas(db, id, false, err);
    if (!err.ok())
        return false;
    if (rs.eof()) {
        CargaItemsReversoF29(codigos);
        return true;
    }
    for (; !rs.eof(); rs.moveNext())
        agrega(codigos, rs, TextoCodigoImpresion(int16_t(rs.value(QStringLiteral("TIDU")).toInt())));
    return true;
}

// The comparison is case-sensitive, and the names themselves mix cases: "Cod_15_Mes1" and
// "Cod_15_mes2" match, "Cod_15_mes1" does not.
bool TIDUSENCERO(const QString& nombre)
{
    for (const char* c : kCabecera) {
        if (nombre == QLatin1String(c))
            return true;
    }
    return false;
}

// Drops the first four characters whatever they are: "Cod_721" gives 721. A remainder that is not
// a number gives 0, which saveLayout would store as a header row.
int16_t codTidu(const QString& nombre) { return TIDUSENCERO(nombre) ? int16_t(0) : int16_t(nombre.mid(4).toInt()); }

bool AbreFormImp(vt::db::Database& db, vt::db::Error& err)
{
    const QString ruta = vt::printing::formImpPath();
    // This branch ends in false even when the copy succeeds, and leaves db as it was; the caller
    // has to call again to get it open.
    if (!QFile::exists(ruta)) {
        // Never over an existing file; the next call opens the copy.
        const auto copia = vt::fs::copyFile(vt::printing::formImpTemplatePath(), ruta, false);
        err.set(copia ? 3024 : copia.errorNumber(), copia ? QStringLiteral("No se encontró ") + ruta : copia.message);
        return false;
    }
    // Closes whatever db had open before, so the same object can be passed in repeatedly.
    db.close();
    return db.open(ruta, err);
}
