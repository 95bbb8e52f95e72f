/*
 * Gives the import of books its database steps and checks: finding a branch, emptying a month,
 * registering persons and references, and testing a date. Values go into the SQL as parameters;
 * table and column names cannot, so they come from constant tables or must pass esColumnaFija
 * first. Most functions show a failed query themselves through muestraError and return false or
 * -1, while EliminaMesLibro hands the error to its caller. No state is kept between calls, and no
 * function here opens a transaction, so grouping several calls is up to the caller.
 */
#include "exchange/ImportServices.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/folders/Folders.h"
#include "platform/msg/Messages.h"

#include <QDateTime>
#include <QDir>
#include <QRandomGenerator>

namespace {

void muestraError(const vt::db::Error& err)
{
    vt::msg::MsgBox(err.text + QLatin1Char('\n') + QString::number(err.number), vt::msg::Buttons::Ok,
                    vt::msg::Icon::Critical);
}

// Entry-mode column of SucDetalles by book; receipt returns follow the receipts' column, receipts
// and dispatch guides are not tested.
QString columnaIngreso(int16_t libro)
{
    struct Modo {
        int16_t libro;
        const char* columna;
    };
    static constexpr Modo kModos[] = {{1, "nIngRem"},     {2, "nIngRet"},     {3, "nIngCom"},
                                      {40, "nIngVenNac"}, {41, "nIngVenExp"}, {43, "nIngVenBol"}};
    for (const Modo& m : kModos)
        if (m.libro == libro)
            return QString::fromLatin1(m.columna);
    // An empty name tells BuscaSucursalImportacion to leave out the entry-mode condition.
    return QString();
}

// Role columns a caller may name; anything else is refused before it reaches the SQL.
bool esColumnaFija(const QString& campo, std::initializer_list<const char*> permitidas)
{
    // The comparison is exact, including upper and lower case.
    for (const char* p : permitidas)
        if (campo == QLatin1String(p))
            return true;
    return false;
}

} // namespace

QString CarpetaContribuyente(const QString& rut)
{
    // cleanPath resolves the ".." in the text itself: a program folder "C:/App/Bin" gives
    // "C:/App", and the result is "C:/App/RUTS/" plus `rut`. Nothing is created or looked up on
    // disk.
    QString raiz = QDir::cleanPath(vt::folders::programFolder() + QStringLiteral("/.."));
    return raiz + QStringLiteral("/RUTS/") + rut;
}

int32_t BuscaSucursalImportacion(vt::db::Database& definiciones, int16_t libro, int16_t mes, const QString& codigo)
{
    if (codigo.isEmpty())
        return -1;
    QString sql = QStringLiteral("SELECT s.nlNumItem FROM Sucursales s INNER JOIN SucDetalles d ON d.nlNumItemSuc = "
                                 "s.nlNumItem WHERE s.sCodSuc = ? AND d.nMesWrk = ? AND d.nEstado = 1");
    const QString modo = columnaIngreso(libro);
    // Nz turns a null mode into 0, so a branch whose mode was never set also matches. The
    // condition adds no parameter, which keeps the two values below in step with their question
    // marks.
    if (!modo.isEmpty())
        sql += QStringLiteral(" AND Nz(d.") + modo + QStringLiteral(", 0) = 0");
    vt::db::Error err;
    const QVariant v = definiciones.scalar(sql, {codigo, mes}, err);
    if (!err.ok()) {
        muestraError(err);
        return -1;
    }
    return v.isNull() ? -1 : v.toInt();
}

bool EliminaMesLibro(vt::db::Database& libros, int16_t libro, int16_t mes, int32_t sucursal, vt::db::Error& err)
{
    struct Libro {
        int16_t codigo;
        const char* tabla;
        const char* detalle; // rows of it left without their document go too
        const char* claveDetalle;
    };
    // A book without a detail table has null in the last two fields. A new book needs its row
    // here, or it ends in the unknown-book error below.
    static constexpr Libro kLibros[] = {
        {1, "Remuneraciones", "Rem_Desc", "nlNumItemRemun"},
        {2, "Retenciones", nullptr, nullptr},
        {3, "FacturaCompras", "FacCompraDetalle", "nlNumItemFacCom"},
        {40, "VentasFacturaNac", "DetFisNac", "nlNumItemDoc"},
        {41, "VentasFacturaExp", "VentasFacExpDetalle", "nlNumItemFacExp"},
        {42, "VentasBoletas", "VtaBolDetalle", "nlNumItemVtaBol"},
        {43, "VentasDevolucion", "VtaDevDetalle", "nlNumItemVtaBol"},
        {44, "VENTASGUIADESPACHO", nullptr, nullptr},
    };
    for (const Libro& l : kLibros) {
        if (l.codigo != libro)
            continue;
        const QString tabla = QString::fromLatin1(l.tabla);
        // The documents must go first: the detail statement finds its rows by their missing
        // document, and in the opposite order it would leave this month's details behind.
        if (!libros.execute(QStringLiteral("DELETE FROM ") + tabla
                                + QStringLiteral(" WHERE nMesWrk = ? AND nlNumItemSuc = ?"),
                            {mes, sucursal}, err))
            return false;
        if (!l.detalle)
            return true;
        const QString detalle = QString::fromLatin1(l.detalle);
        // Not limited to the month or branch: it removes every detail row whose document is no
        // longer in the table. If it fails, the documents have already been deleted within
        // whatever transaction the caller holds.
        return libros.execute(QStringLiteral("DELETE FROM ") + detalle + QStringLiteral(" WHERE ")
                                  + QString::fromLatin1(l.claveDetalle)
                                  + QStringLiteral(" NOT IN (SELECT nlNumItem FROM ") + tabla + QLatin1Char(')'),
                              err);
    }
    err.number = 5;
    err.text = QStringLiteral("Libro desconocido: %1").arg(libro);
    return false;
}

bool GrabaPersonaImportada(vt::db::Database& libros, const QString& rut, const QString& nombre,
                           const QString& direccion)
{
    vt::db::Error err;
    vt::db::Recordset rs = libros.openEditable(QStringLiteral("SELECT * FROM mPersonas WHERE sRut = ?"), {rut}, err);
    if (!err.ok()) {
        muestraError(err);
        return false;
    }
    const QString limpio = nombre.trimmed();
    // A blank name never overwrites a stored one. For a known person this is a success with
    // nothing written, address included; for an unknown one it is false without a message.
    if (limpio.isEmpty())
        return !rs.eof();
    const bool nueva = rs.eof();
    if (nueva) {
        rs.addNew();
        rs.setValue(QStringLiteral("sRut"), rut);
    } else
        rs.edit();
    rs.setValue(QStringLiteral("sNombre"), limpio);
    // An empty address leaves the stored one as it was.
    if (!direccion.isEmpty())
        rs.setValue(QStringLiteral("sDireccion"), direccion.trimmed());
    if (!rs.update()) {
        muestraError(rs.lastError());
        return false;
    }
    return true;
}

bool ActualizaCampoPersona(vt::db::Database& libros, const QString& rut, const QString& campo, int16_t valor)
{
    vt::db::Error err;
    // `campo` is joined into the SQL text, so the check must come before the statement. A refused
    // name fills `err` by hand and shares the message at the end with a failed statement.
    if (!esColumnaFija(campo, {"bRemunerac", "bRetenciones", "bProveedor", "bCliente"})) {
        err.number = 3265;
        err.text = QStringLiteral("Columna desconocida: ") + campo;
    } else if (libros.execute(QStringLiteral("UPDATE mPersonas SET ") + campo + QStringLiteral(" = ? WHERE sRut = ?"),
                              {valor, rut}, err))
        return true;
    muestraError(err);
    return false;
}

int32_t ObtieneReferenciaImportada(vt::db::Database& libros, const QString& numero, const QString& nombre)
{
    vt::db::Error err;
    // Shows its own failure, so callers return its result as it is. The new item number is read
    // straight after the insert, before another insert can replace it.
    auto agrega = [&](const QString& clave) -> int32_t {
        if (!libros.execute(QStringLiteral("INSERT INTO ReferenciaExp (sNumRef, sNombre) VALUES (?, ?)"),
                            {clave, nombre.trimmed()}, err)) {
            muestraError(err);
            return -1;
        }
        return static_cast<int32_t>(libros.lastInsertId());
    };
    // Here a blank name is accepted, unlike for a given number that is not found.
    if (numero.isEmpty()) {
        // A generated key nobody typed: "F" and fifteen digits, retried while taken.
        for (int intento = 0; intento < 20; ++intento) {
            QString clave = QStringLiteral("F");
            for (int i = 0; i < 15; ++i)
                clave += QChar(u'0' + QRandomGenerator::global()->bounded(10));
            const QVariant hay =
                libros.scalar(QStringLiteral("SELECT nlNumItem FROM ReferenciaExp WHERE sNumRef = ?"), {clave}, err);
            // A failed query ends the attempts and is shown after the loop. Twenty taken keys in a
            // row give -1 with no message.
            if (!err.ok())
                break;
            if (hay.isNull())
                return agrega(clave);
        }
        if (!err.ok())
            muestraError(err);
        return -1;
    }
    const QVariant item =
        libros.scalar(QStringLiteral("SELECT nlNumItem FROM ReferenciaExp WHERE sNumRef = ?"), {numero}, err);
    if (!err.ok()) {
        muestraError(err);
        return -1;
    }
    if (!item.isNull()) {
        // An existing reference is renamed only by a non-blank name; otherwise its number is
        // returned with the stored name kept.
        if (!nombre.trimmed().isEmpty()
            && !libros.execute(QStringLiteral("UPDATE ReferenciaExp SET sNombre = ? WHERE nlNumItem = ?"),
                               {nombre.trimmed(), item}, err)) {
            muestraError(err);
            return -1;
        }
        return item.toInt();
    }
    // Gives -1 without a message, as no query has failed.
    if (nombre.trimmed().isEmpty())
        return -1;
    return agrega(numero);
}

bool ActualizaCampoReferencia(vt::db::Database& libros, const QString& numero, const QString& campo, int16_t valor)
{
    vt::db::Error err;
    // Same order as in ActualizaCampoPersona: the column name is checked before it becomes part of
    // the SQL.
    if (!esColumnaFija(campo, {"bLibroCompra", "bLibroVenta"})) {
        err.number = 3265;
        err.text = QStringLiteral("Columna desconocida: ") + campo;
    } else if (libros.execute(QStringLiteral("UPDATE ReferenciaExp SET ") + campo
                                  + QStringLiteral(" = ? WHERE sNumRef = ?"),
                              {valor, numero}, err))
        return true;
    muestraError(err);
    return false;
}

bool EsFechaValida(const QString& dia, const QString& mes, const QString& anio)
{
    // The "dd/MM/yyyy" format needs the leading zeros: "5", "3" and "2024" become "05/03/2024".
    // Text that is not a number, or is negative, is passed on unchanged and fails the parse. No
    // century is added, so year "24" is read as 0024.
    const auto relleno = [](const QString& t, int ancho) {
        bool ok = false;
        const int n = t.trimmed().toInt(&ok);
        return ok && n >= 0 ? QStringLiteral("%1").arg(n, ancho, 10, QLatin1Char('0')) : t;
    };
    const QString texto = relleno(dia, 2) + QLatin1Char('/') + relleno(mes, 2) + QLatin1Char('/') + relleno(anio, 4);
    return QDate::fromString(texto, QStringLiteral("dd/MM/yyyy")).isValid();
}
