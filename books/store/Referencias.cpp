// The export and import references register (ReferenciaExp of the books database, alias "Nol"):
// counterparts named without a RUT, with the user's number or a generated "F" + 15 digits.

#include "books/store/Referencias.h"

#include "books/store/BasesLibros.h"
#include "books/store/BooksSession.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

using vt::books::booksDatabase;
using vt::books::dbCallFailed;

namespace {

// Any book other than 2 and 3 falls through to the sales flag, including 4, the number
// ReferenciaUsadaEnLibro uses for export sales.
QString columnaFlag(int16_t libro)
{
    if (libro == 3)
        return QStringLiteral("bLibroCompra");
    if (libro == 2)
        return QStringLiteral("bLibroReten");
    return QStringLiteral("bLibroVenta");
}

// Leading digits of a text, as the engine's Val reads a plain number.
qlonglong digitosIniciales(const QString& s)
{
    // "000000000000041" gives 41 and "12-A" gives 12; a text with no leading digit gives 0, since
    // converting an empty text yields 0.
    const QString t = s.trimmed();
    int fin = 0;
    while (fin < t.size() && t.at(fin).isDigit())
        ++fin;
    return t.left(fin).toLongLong();
}

// The column name is pasted into the statement, so it must be a literal of this file. A missing
// row and a failed read both return an invalid QVariant, which the callers turn into an empty
// text.
QVariant columnaReferencia(const QString& columna, int32_t clave)
{
    vt::db::Error err;
    auto rs = booksDatabase().openRecordset(
        QStringLiteral("SELECT ") + columna + QStringLiteral(" FROM ReferenciaExp WHERE nlNumItem = ?"), {clave}, err);
    if (dbCallFailed(err) || rs.eof())
        return {};
    return rs.value(0);
}

} // namespace

// Finds or creates the reference, by its number when one is given and otherwise by name, marks it
// for the book and returns its key. numero is also an output: with a blank number it receives the
// stored or generated one. A failure leaves clave at 0 and a noted message, with no box shown
// here.
void RegistraReferenciaExp(int16_t libro, int32_t& clave, QString& numero, const QString& nombre,
                           const QString& direccion)
{
    clave = 0;
    vt::db::Database& db = booksDatabase();
    vt::db::Error err;
    vt::db::Recordset rs;
    auto falla = [&](const vt::db::Error& e) {
        rs.close();
        vt::books::recordBooksError(e);
        vt::books::noteDbMessage(e.number, e.text);
    };

    if (!numero.trimmed().isEmpty()) {
        // The cut to 16 characters fits a generated number exactly: "F" and 15 digits.
        rs = db.openEditable(QStringLiteral("SELECT * FROM ReferenciaExp WHERE sNumRef = ?"),
                             {numero.trimmed().left(16)}, err);
        if (!err.ok())
            return falla(err);
        // Stored as it is looked up, so the key read back below finds the row.
        const bool ok =
            rs.eof() ? (rs.addNew() && rs.setValue(QStringLiteral("sNumRef"), numero.trimmed().left(16))) : rs.edit();
        if (!ok)
            return falla(rs.lastError());
    } else {
        // Without a number the name decides: a counterpart already registered under it keeps its
        // row and number instead of receiving a new one.
        rs = db.openEditable(QStringLiteral("SELECT * FROM ReferenciaExp WHERE sNombre = ?"),
                             {nombre.trimmed().left(60)}, err);
        if (!err.ok())
            return falla(err);
        if (rs.eof()) {
            const QString nuevo = SiguienteNumRefExp();
            // SiguienteNumRefExp reports failure only as an empty text, so the error is rebuilt
            // from the globals it left behind.
            if (nuevo.isEmpty())
                return falla(vt::db::Error{static_cast<int>(gNumErrBD), gDesErrBD});
            if (!rs.addNew() || !rs.setValue(QStringLiteral("sNumRef"), nuevo))
                return falla(rs.lastError());
            // The caller gets the generated number, and the key look-up at the end needs it as
            // well.
            numero = nuevo;
        } else {
            numero = rs.value(QStringLiteral("sNumRef")).toString();
            if (!rs.edit())
                return falla(rs.lastError());
        }
    }
    // Yes/No columns are never Null in Jet: a new reference starts with every book off.
    for (const char* flag : {"bLibroCompra", "bLibroReten", "bLibroVenta"})
        if (rs.hasField(QString::fromLatin1(flag)) && rs.value(QString::fromLatin1(flag)).isNull())
            rs.setValue(QString::fromLatin1(flag), false);
    // Only this book's flag is turned on and the others are left alone, so a reference first used
    // in purchases (3) and later in sales (4) ends up marked for both. Nothing is stored until
    // update(), the last step of the chain.
    if (!rs.setValue(QStringLiteral("sNombre"), nombre) || !rs.setValue(QStringLiteral("sDireccion"), direccion)
        || !rs.setValue(columnaFlag(libro), true) || !rs.update())
        return falla(rs.lastError());
    rs.close();

    // New and existing rows share this look-up. The number is trimmed and cut as it was for
    // storing; a different form could miss the row just written.
    const QVariant k = db.scalar(QStringLiteral("SELECT nlNumItem FROM ReferenciaExp WHERE sNumRef = ?"),
                                 {numero.trimmed().left(16)}, err);
    if (!err.ok())
        return falla(err);
    clave = static_cast<int32_t>(k.toLongLong());
}

// The short form of RegistraReferenciaExp: it works by number alone, leaves the address and the
// book flags as they are, and shows its errors in a box. A blank number stores nothing and returns
// clave 0.
void GrabaReferenciaExp(const QString& numero, const QString& nombre, int32_t& clave)
{
    clave = 0;
    if (numero.trimmed().isEmpty())
        return;
    vt::db::Error err;
    auto rs =
        booksDatabase().openEditable(QStringLiteral("SELECT * FROM ReferenciaExp WHERE sNumRef = ?"), {numero}, err);
    if (dbCallFailed(err)) {
        vt::books::showDbError(err.number, err.text);
        return;
    }
    const bool ok = (rs.eof() ? (rs.addNew() && rs.setValue(QStringLiteral("sNumRef"), numero)) : rs.edit())
                    && rs.setValue(QStringLiteral("sNombre"), nombre) && rs.update();
    if (!ok) {
        const vt::db::Error fallo = rs.lastError();
        rs.close();
        vt::books::recordBooksError(fallo);
        vt::books::showDbError(fallo.number, fallo.text);
        return;
    }
    // Read from the recordset after update() and before close(), while it still stands on the
    // stored row.
    clave = static_cast<int32_t>(rs.value(QStringLiteral("nlNumItem")).toLongLong());
    rs.close();
}

// Proposes a number without reserving it: until a row is stored with it, another call returns the
// same one.
QString SiguienteNumRefExp()
{
    QString siguiente = QStringLiteral("F000000000000001");
    vt::db::Error err;
    // Only numbers of the generated form count: a user's number that merely begins with "F"
    // would otherwise sort above them and the next number would repeat one in use.
    auto rs = booksDatabase().openRecordset(
        QStringLiteral(
            "Select Max(right(sNumRef,15)) as sNum from ReferenciaExp where sNumRef like 'F###############'"),
        err);
    if (dbCallFailed(err))
        return {};
    if (!rs.eof()) {
        const QString sNum = rs.value(QStringLiteral("sNum")).toString();
        // Max over no matching rows still returns one row, holding Null; sNum is then empty and
        // the first number of the series stands.
        if (!sNum.isEmpty()) {
            // With "F000000000000041" as the highest, the 15 digits read as 41, the next is 42,
            // and padding on the left gives "F000000000000042". The fixed width matters because
            // Max compares texts: without the zeros "9" would sort above "10".
            const QString cifras = QString::number(digitosIniciales(sNum.right(15)) + 1);
            siguiente = QStringLiteral("F") + (QStringLiteral("000000000000000") + cifras).right(15);
        }
    }
    return siguiente;
}

// 0 means no such reference or a failed read; only the failure is recorded as a database error.
// The number is trimmed and cut as RegistraReferenciaExp stores it.
int32_t NumItemReferenciaExp(const QString& numero)
{
    vt::db::Error err;
    const QVariant k = booksDatabase().scalar(QStringLiteral("SELECT nlNumItem FROM ReferenciaExp WHERE sNumRef = ?"),
                                              {numero.trimmed().left(16)}, err);
    dbCallFailed(err);
    return static_cast<int32_t>(k.toLongLong());
}

QString NombreReferenciaExp(int32_t clave) { return columnaReferencia(QStringLiteral("sNombre"), clave).toString(); }

QString DireccionReferenciaExp(int32_t clave)
{
    return columnaReferencia(QStringLiteral("sDireccion"), clave).toString();
}

bool EsNumRefGenerado(const QString& numero)
{
    // The initial letter alone decides, in either case: "F12" and "factura 7" count as generated
    // too, which is why mensajeNumRefGenerado tells the user not to begin with it.
    return numero.trimmed().startsWith(QLatin1Char('F'), Qt::CaseInsensitive);
}

QString sqlNumRefGenerado(const QString& columna)
{
    // The SQL counterpart of EsNumRefGenerado, to be changed together with it. Coalesce turns a
    // Null number into an empty text, so the condition is false rather than Null and can also be
    // negated. The column is pasted in, so it must be a name from the program.
    return QStringLiteral("Trim(Coalesce(") + columna + QStringLiteral(", '')) LIKE 'F%'");
}

QString mensajeNumRefGenerado()
{
    return QString::fromUtf8("La Referencia no puede comenzar con \"F\": así comienzan las referencias que el "
                             "programa numera, y no se mostraría en los libros ni en sus impresiones. Ingrese otra "
                             "Referencia.");
}

QString NumRefExpUsuario(int32_t clave)
{
    const QString n = columnaReferencia(QStringLiteral("sNumRef"), clave).toString();
    // A generated number is internal and is answered as empty, the same as a reference that does
    // not exist; "A-150" comes back as stored.
    if (EsNumRefGenerado(n))
        return {};
    return n;
}

namespace {

bool hayFilas(const QString& sql, const QVariantList& params)
{
    vt::db::Error err;
    const QVariant n = booksDatabase().scalar(sql, params, err);
    if (dbCallFailed(err)) {
        vt::books::showDbError(err.number, err.text);
        // A failed count has been shown and then answers like an empty table, so False does not
        // prove that there are no rows.
        return false;
    }
    return n.toLongLong() > 0;
}

} // namespace

bool HayReferenciasExp() { return hayFilas(QStringLiteral("SELECT Count(*) FROM ReferenciaExp"), {}); }

bool ReferenciaUsadaEnLibro(int32_t clave, int16_t libro)
{
    QString tabla;
    switch (libro) {
    case 2: tabla = QStringLiteral("Retenciones"); break;
    case 3: tabla = QStringLiteral("FacturaCompras"); break;
    case 4: tabla = QStringLiteral("VentasFacturaExp"); break;
    // Other books have no table to search here and answer False without a query.
    default: return false;
    }
    return hayFilas(QStringLiteral("SELECT Count(*) FROM ") + tabla + QStringLiteral(" WHERE nlNumItemRefExp = ?"),
                    {clave});
}

bool AsignaReferenciaExp(const QString& libroPaquete, int32_t documento, int32_t referencia)
{
    QString tabla;
    // The codes are compared exactly, so "cim" is not recognised. An unknown code returns False
    // without a box, unlike a failed update.
    if (libroPaquete == QLatin1String("CIM"))
        tabla = QStringLiteral("FacturaCompras");
    else if (libroPaquete == QLatin1String("RET"))
        tabla = QStringLiteral("Retenciones");
    else if (libroPaquete == QLatin1String("VEX"))
        tabla = QStringLiteral("VentasFacturaExp");
    else
        return false;
    vt::db::Error err;
    booksDatabase().execute(QStringLiteral("UPDATE ") + tabla
                                + QStringLiteral(" SET nlNumItemRefExp = ? WHERE nlNumItem = ?"),
                            {referencia, documento}, err);
    if (dbCallFailed(err)) {
        vt::books::showDbError(err.number, err.text);
        return false;
    }
    // True means that the statement ran: an update whose documento matches no row also ends here.
    return true;
}

bool EnlazaReferenciasExp(vt::db::Recordset& control)
{
    // The recordset belongs to the caller and may still be bound from an earlier call, so it is
    // closed before being replaced. A failure to open is recorded but not shown.
    if (control.isOpen())
        control.close();
    vt::db::Error err;
    control = booksDatabase().openEditable(QStringLiteral("SELECT * FROM ReferenciaExp ORDER BY nlNumItem"), err);
    return !dbCallFailed(err);
}
