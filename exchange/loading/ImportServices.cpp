// The services of the data loading that the injection of imported books calls: the taxpayer's folder, the
// establishment of a code, the month of a book cleared before a load, and the registration of persons and
// export/import references met in the loaded records.

#include "exchange/loading/internal/ImportServices.h"

#include "books/store/BooksSession.h"
#include "books/store/Referencias.h"
#include "books/store/RutKeys.h"
#include "form29/F29Base.h"
#include "form29/Iepd.h"
#include "platform/db/AliasManager.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/folders/Folders.h"
#include "platform/msg/Messages.h"
#include "session/F29State.h"
#include "session/InjectionState.h"
#include "session/Period.h"

#include <QDateTime>
#include <QDir>

namespace {

// Every call leaves its outcome for the loaders.
bool registra(const vt::db::Error& err)
{
    // The loaders read the outcome from these two globals, so a successful call overwrites them as
    // well. An earlier failure does not linger after a later call that went through here.
    gNumErrImport = err.number;
    gDesErrImport = err.text;
    return err.ok();
}

// Records the error before showing it, so callers that go straight here still leave gNumErrImport
// and gDesErrImport filled. The box holds the number, a line break and the text.
void muestraError(const vt::db::Error& err)
{
    registra(err);
    vt::msg::MsgBox(QString::number(err.number) + QStringLiteral("\r\n") + err.text, vt::msg::Buttons::Ok);
}

// Entry-mode column of SucDetalles by book; receipt returns follow the receipts' column, receipts
// and dispatch guides are not tested.
QString columnaIngreso(int16_t libro)
{
    struct Modo {
        int16_t libro;
        const char* columna;
    };
    // Books 42 and 44 have no entry, so they get an empty name and BuscaSucursalImportacion adds
    // no condition for them. A code added here makes that search stricter for its book.
    static constexpr Modo kModos[] = {{1, "nIngRem"},     {2, "nIngRet"},     {3, "nIngCom"},
                                      {40, "nIngVenNac"}, {41, "nIngVenExp"}, {43, "nIngVenBol"}};
    for (const Modo& m : kModos)
        if (m.libro == libro)
            return QString::fromLatin1(m.columna);
    return QString();
}

// Role columns a caller may name; anything else is refused before it reaches the SQL.
bool esColumnaFija(const QString& campo, std::initializer_list<const char*> permitidas)
{
    // The match is exact and case-sensitive. Callers paste the name into the statement, because a
    // column name cannot be bound as a ? parameter, so this list must hold each column they are
    // allowed to write.
    for (const char* p : permitidas)
        if (campo == QLatin1String(p))
            return true;
    return false;
}

// The fuel-tax rows of the month replaced; the open month record's figures that hang on them
// are cleared only when that month is the one open.
bool eliminaMesIepd(int16_t mes, vt::db::Error& err)
{
    // Without a period's Form 29 database open there are no fuel rows to follow the books.
    if (!vt::f29::f29AliasManager().isOpen(gAliasF29))
        return true;
    // Three steps in order: the IEPD rows of the month, its brackets, then the open record's
    // figures. The first failure stops the sequence and stays in err and in the import globals.
    vt::db::Database& f29 = vt::f29::f29Database();
    f29.execute(QStringLiteral("DELETE FROM IEPD WHERE MES = ?"), {mes}, err);
    if (!registra(err))
        return false;
    vt::f29::deleteMonthBrackets(mes, err);
    if (!registra(err))
        return false;
    if (mes != gMesTrabajo)
        return true;
    // When the clearing fails, registra records the error and its false becomes the answer. When
    // it succeeds, registra is not called and the outcome of the previous step stands.
    return vt::f29::clearFuelTaxFigures(err) || registra(err);
}

} // namespace

QString CarpetaContribuyente(const QString& rut) { return QDir::cleanPath(vt::folders::taxpayerFolder(rut)); }

// Answers the establishment's nlNumItem, or -1 when the code is empty, no row matches or the query
// fails. The establishment needs a detail row for the month with nEstado = 1 and, for books with
// an entry-mode column, that column at 0.
int32_t BuscaSucursalImportacion(vt::db::Database& definiciones, int16_t libro, int16_t mes, const QString& codigo)
{
    // Leaves before any query, so the import globals keep the outcome of the call before this one.
    if (codigo.isEmpty())
        return -1;
    QString sql = QStringLiteral("SELECT s.nlNumItem FROM Sucursales s INNER JOIN SucDetalles d ON d.nlNumItemSuc = "
                                 "s.nlNumItem WHERE s.sCodSuc = ? AND d.nMesWrk = ? AND d.nEstado = 1");
    const QString modo = columnaIngreso(libro);
    // Nz turns a Null mode into 0, so an establishment whose mode was never set passes the test.
    // For book 3 the added text is " AND Nz(d.nIngCom, 0) = 0".
    if (!modo.isEmpty())
        sql += QStringLiteral(" AND Nz(d.") + modo + QStringLiteral(", 0) = 0");
    vt::db::Error err;
    const QVariant v = definiciones.scalar(sql, {codigo, mes}, err);
    if (!registra(err)) {
        muestraError(err);
        return -1;
    }
    return v.isNull() ? -1 : v.toInt();
}

// Empties one book for a month and establishment ahead of a load: first the documents, then the
// detail rows they leave behind, then the fuel rows when the book is purchases. It stops at the
// first error, and what was deleted before that is not restored here.
bool EliminaMesLibro(vt::db::Database& libros, int16_t libro, int16_t mes, int32_t sucursal, vt::db::Error& err)
{
    struct Libro {
        int16_t codigo;
        const char* tabla;
        const char* detalle; // rows of it left without their document go too
        const char* claveDetalle;
    };
    static constexpr Libro kLibros[] = {
        {1, "Remuneraciones", "Rem_Desc", "nlNumItemRemun"},
        {2, "Retenciones", nullptr, nullptr},
        {3, "FacturaCompras", "FacCompraDetalle", "nlNumItemFacCom"},
        {40, "VentasFacturaNac", "DetFisNac", "nlNumItemDoc"},
        {41, "VentasFacturaExp", "VentasFacExpDetalle", "nlNumItemFacExp"},
        {42, "VentasBoletas", "VtaBolDetalle", "nlNumItemVtaBol"},
        {43, "VentasDevolucion", "VtaDevDetalle", "nlNumItemVtaBol"},
        // The guides of a process replace the month's earlier ones like any other book.
        {44, "VENTASGUIADESPACHO", nullptr, nullptr},
    };
    // Clears the caller's error and the globals first, so a book code missing from the table
    // returns true with no old error still showing.
    err = {};
    registra(err);
    const Libro* l = nullptr;
    for (const Libro& x : kLibros)
        if (x.codigo == libro)
            l = &x;
    if (!l)
        return true;
    const QString tabla = QString::fromLatin1(l->tabla);
    libros.execute(QStringLiteral("DELETE FROM ") + tabla + QStringLiteral(" WHERE nMesWrk = ? AND nlNumItemSuc = ?"),
                   {mes, sucursal}, err);
    if (!registra(err))
        return false;
    // This must follow the delete of the documents: while they still exist, NOT EXISTS is false
    // for their rows and nothing would go. It has no month or establishment filter, so a detail
    // row without its document goes whatever load it came from.
    if (l->detalle) {
        const QString detalle = QString::fromLatin1(l->detalle);
        const QString clave = QString::fromLatin1(l->claveDetalle);
        libros.execute(QStringLiteral("DELETE FROM ") + detalle + QStringLiteral(" WHERE NOT EXISTS (SELECT 1 FROM ")
                           + tabla + QStringLiteral(" C WHERE C.nlNumItem = ") + detalle + QLatin1Char('.') + clave
                           + QLatin1Char(')'),
                       err);
        if (!registra(err))
            return false;
    }
    // The period in force decides, not the month being cleared: at 201102 the fuel rows stay
    // untouched, from 201103 on they are deleted for mes.
    if (libro == 3 && PeriodoActual().toInt() >= 201103)
        return eliminaMesIepd(mes, err);
    return true;
}

// Inserts or updates the reference with this number. Answers 0 with its key in item, or 19 with
// item unchanged and the error in the import globals. Unlike ObtieneReferenciaImportada, it shows
// no message.
int16_t GrabaReferenciaImportada(vt::db::Database& libros, const QString& numero, const QString& nombre,
                                 const QString& campo, int32_t& item)
{
    vt::db::Error err;
    // An empty campo is accepted and means that no book switch is written. Any other name must be
    // one of the two switches.
    if (!campo.isEmpty() && !esColumnaFija(campo, {"bLibroCompra", "bLibroVenta"})) {
        err.number = 3265;
        err.text = QStringLiteral("Columna desconocida: ") + campo;
        registra(err);
        return 19;
    }
    vt::db::Recordset rs =
        libros.openEditable(QStringLiteral("SELECT * FROM ReferenciaExp WHERE sNumRef = ?"), {numero}, err);
    if (!registra(err))
        return 19;
    // The && chain stops at the first call that fails, so update runs only when every value was
    // accepted. sNumRef is written just for a new row, since an existing one was found by it. The
    // switch is stored as -1, this database's true value.
    const bool ok = (rs.eof() ? rs.addNew() && rs.setValue(QStringLiteral("sNumRef"), numero) : rs.edit())
                    && rs.setValue(QStringLiteral("sNombre"), nombre) && (campo.isEmpty() || rs.setValue(campo, -1))
                    && rs.update();
    if (!ok) {
        registra(rs.lastError());
        return 19;
    }
    // The key is read after update, once the row has been written.
    item = static_cast<int32_t>(rs.lastModifiedKey());
    return 0;
}

// Surrounding blanks are accepted, but each part must be a whole number. Leap years count: 29, 2,
// 2024 is valid, while 29, 2, 2023 is not.
bool EsFechaValida(const QString& dia, const QString& mes, const QString& anio)
{
    bool okD = false, okM = false, okA = false;
    const int d = dia.trimmed().toInt(&okD), m = mes.trimmed().toInt(&okM), a = anio.trimmed().toInt(&okA);
    return okD && okM && okA && QDate::isValid(a, m, d);
}

// Creates or updates the person, searching both forms of the rut with the key form first. Answers
// false when the search or the write fails, which is also shown, or when there is no name and the
// person is unknown, which is not.
bool GrabaPersonaImportada(vt::db::Database& libros, const QString& rut, const QString& nombre,
                           const QString& direccion)
{
    vt::db::Error err;
    // A short key of before (its file not rewritten) is the person of the key form: no second one.
    vt::db::Recordset rs = libros.openEditable(QStringLiteral("SELECT * FROM mPersonas WHERE ")
                                                   + vt::books::rutFormsIn(QStringLiteral("sRut"), rut)
                                                   + vt::books::rutFormsKeyFirst(QStringLiteral("sRut"), rut),
                                               vt::books::rutFormsValues(rut), err);
    if (!registra(err)) {
        muestraError(err);
        return false;
    }
    // A blank name writes nothing, so the stored name survives. The answer then just tells whether
    // the person already exists.
    if (nombre.trimmed().isEmpty())
        return !rs.eof();
    const bool nueva = rs.eof();
    if (nueva) {
        rs.addNew();
        rs.setValue(QStringLiteral("sRut"), rut);
    } else
        rs.edit();
    rs.setValue(QStringLiteral("sNombre"), nombre);
    // An empty address leaves the stored one alone. The remunerations loader relies on this, as it
    // passes none.
    if (!direccion.isEmpty())
        rs.setValue(QStringLiteral("sDireccion"), direccion.trimmed());
    if (!rs.update()) {
        muestraError(rs.lastError());
        return false;
    }
    return true;
}

// Sets one book switch of a person. The inner SELECT has the same conditions and order as
// GrabaPersonaImportada, so with LIMIT 1 it picks the row that function edits. valor is bound
// first because its ? stands before those of the rut.
bool ActualizaCampoPersona(vt::db::Database& libros, const QString& rut, const QString& campo, int16_t valor)
{
    vt::db::Error err;
    if (!esColumnaFija(campo, {"bRemunerac", "bRetenciones", "bProveedor", "bCliente"})) {
        err.number = 3265;
        err.text = QStringLiteral("Columna desconocida: ") + campo;
    } else if (libros.execute(QStringLiteral("UPDATE mPersonas SET ") + campo
                                  + QStringLiteral(" = ? WHERE rowid = (SELECT rowid FROM mPersonas WHERE ")
                                  + vt::books::rutFormsIn(QStringLiteral("sRut"), rut)
                                  + vt::books::rutFormsKeyFirst(QStringLiteral("sRut"), rut)
                                  + QStringLiteral(" LIMIT 1)"),
                              QVariantList{valor} + vt::books::rutFormsValues(rut), err))
        return registra(err);
    // A refused column and a failed UPDATE both end here, so either one is recorded and shown.
    muestraError(err);
    return false;
}

// Answers the nlNumItem of the reference, adding it when needed, or -1. An empty number gets a new
// key; a known number takes the new name unless that is blank; an unknown number needs a name to
// be added.
int32_t ObtieneReferenciaImportada(vt::db::Database& libros, const QString& numero, const QString& nombre)
{
    vt::db::Error err;
    auto agrega = [&](const QString& clave) -> int32_t {
        if (!libros.execute(QStringLiteral("INSERT INTO ReferenciaExp (sNumRef, sNombre) VALUES (?, ?)"),
                            {clave, nombre}, err)) {
            muestraError(err);
            return -1;
        }
        registra(err);
        return static_cast<int32_t>(libros.lastInsertId());
    };
    if (numero.isEmpty()) {
        // SiguienteNumRefExp reports failure through gNumErrBD, so it is zeroed first. Otherwise
        // an error left by earlier work would be taken for a failure of this call.
        gNumErrBD = 0;
        const QString clave = SiguienteNumRefExp();
        if (gNumErrBD != 0) {
            err.number = static_cast<int>(gNumErrBD);
            err.text = gDesErrBD;
            muestraError(err);
            return -1;
        }
        return agrega(clave);
    }
    const QVariant item =
        libros.scalar(QStringLiteral("SELECT nlNumItem FROM ReferenciaExp WHERE sNumRef = ?"), {numero}, err);
    if (!registra(err)) {
        muestraError(err);
        return -1;
    }
    if (!item.isNull()) {
        if (!nombre.trimmed().isEmpty()
            && !libros.execute(QStringLiteral("UPDATE ReferenciaExp SET sNombre = ? WHERE nlNumItem = ?"),
                               {nombre, item}, err)) {
            muestraError(err);
            return -1;
        }
        return item.toInt();
    }
    // This -1 comes without a message and with the globals showing the successful search, so the
    // caller cannot rely on gNumErrImport to notice it.
    if (nombre.isEmpty())
        return -1;
    return agrega(numero);
}

// Same pattern as ActualizaCampoPersona, but the row is found by the exact sNumRef. The number
// must therefore be the stored one, which for a generated reference is not the text of the record.
bool ActualizaCampoReferencia(vt::db::Database& libros, const QString& numero, const QString& campo, int16_t valor)
{
    vt::db::Error err;
    if (!esColumnaFija(campo, {"bLibroCompra", "bLibroVenta"})) {
        err.number = 3265;
        err.text = QStringLiteral("Columna desconocida: ") + campo;
    } else if (libros.execute(QStringLiteral("UPDATE ReferenciaExp SET ") + campo
                                  + QStringLiteral(" = ? WHERE sNumRef = ?"),
                              {valor, numero}, err))
        return registra(err);
    muestraError(err);
    return false;
}
