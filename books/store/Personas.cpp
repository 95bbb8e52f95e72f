// The persons register (mPersonas of the books database, alias "Nol"; the previous year's register under
// "NolAntes").

#include "books/store/Personas.h"

#include "books/store/AniosAnteriores.h"
#include "books/store/BasesLibros.h"
#include "books/store/BooksSession.h"
#include "books/store/RutKeys.h"
#include "common/Rut.h"
#include "platform/db/AliasManager.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QStringList>
#include <QVariant>

using vt::books::booksDatabase;
using vt::books::dbCallFailed;

namespace {

// The role columns of GrabaPersona's roles 1 to 4.
constexpr const char* kRoles[] = {"bRemunerac", "bRetenciones", "bProveedor", "bCliente"};

const char* columnaRol(int16_t rol) { return rol >= 1 && rol <= 4 ? kRoles[rol - 1] : nullptr; }

// The statements of GrabaPersona, their texts made once (a load stores a person a document): the
// look-up of the person's name, address and roles; the insert, with or without the address; the
// update, by address and role.
struct SentenciasPersona {
    // Also under a short key of before (its file not rewritten yet): the key form's row first.
    static QString busca(qsizetype formas)
    {
        return QStringLiteral("SELECT rowid, sNombre, sDireccion, bRemunerac, bRetenciones, bProveedor, bCliente "
                              "FROM mPersonas WHERE ")
               + vt::books::rutFormsIn(QStringLiteral("sRut"), formas)
               + (formas > 1 ? QStringLiteral(" ORDER BY length(sRut) DESC LIMIT 1") : QStringLiteral(" LIMIT 1"));
    }
    QString buscaUna = busca(1);
    QString agrega[2], cambia[2][5];
};

const SentenciasPersona& sentenciasPersona()
{
    static const SentenciasPersona s = [] {
        SentenciasPersona t;
        for (int16_t rol = 0; rol <= 4; ++rol) {
            const char* marca = columnaRol(rol);
            for (int conDireccion = 0; conDireccion <= 1; ++conDireccion)
                t.cambia[conDireccion][rol] =
                    QStringLiteral("UPDATE mPersonas SET sNombre = ?")
                    + (conDireccion ? QStringLiteral(", sDireccion = ?") : QString())
                    + (marca ? QStringLiteral(", ") + QLatin1String(marca) + QStringLiteral(" = ?") : QString())
                    + QStringLiteral(" WHERE rowid = ?");
        }
        for (int conDireccion = 0; conDireccion <= 1; ++conDireccion)
            t.agrega[conDireccion] =
                QStringLiteral("INSERT INTO mPersonas (sRut, bProveedor, bCliente, bRemunerac, bRetenciones, sNombre")
                + (conDireccion ? QStringLiteral(", sDireccion) VALUES (?, ?, ?, ?, ?, ?, ?)")
                                : QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?)"));
        return t;
    }();
    return s;
}

} // namespace

bool GrabaPersona(const QString& rut, const QString& nombre, const QString& direccion, int16_t rol)
{
    // Looked up under the key the row is stored with, so a dotted or unpadded RUT finds its row.
    const QString clave = vt::rutKey(rut);
    if (clave.isEmpty()) {
        gMensaje = QStringLiteral("Error : DEBE INGRESAR RUT ");
        return true;
    }
    const SentenciasPersona& sql = sentenciasPersona();
    const int16_t rolConocido = columnaRol(rol) ? rol : 0;
    const bool conDireccion = !direccion.isEmpty() || rol == 2;
    vt::db::Database& db = booksDatabase();
    vt::db::Error err;
    bool nuevo = true, igual = false;
    QVariant fila;
    const QVariantList formas = vt::books::rutFormsValues(clave);
    db.forEachRow(
        formas.size() == 1 ? sql.buscaUna : SentenciasPersona::busca(formas.size()), formas,
        [&](const vt::db::Database::RowView& r) {
            nuevo = false;
            fila = r.integer(0);
            // A person already stored with this very name, address and role is left as it is: the
            // write would store the same values.
            const auto texto = [&r](int columna, const QString& esperado) {
                const QVariant v = r.value(columna);
                return !v.isNull() && v.typeId() == QMetaType::QString && v.toString() == esperado;
            };
            const auto marcado = [&r](int columna) {
                const QVariant v = r.value(columna);
                return !v.isNull() && v.toLongLong() == -1;
            };
            igual = texto(1, nombre) && (!conDireccion || texto(2, direccion))
                    && (rolConocido == 0 || marcado(2 + rolConocido));
        },
        err);
    if (dbCallFailed(err)) {
        vt::books::noteDbMessage(err.number, err.text);
        return true;
    }
    if (igual)
        return false;
    bool ok = false;
    if (nuevo) {
        // Yes/No columns are never Null in Jet: a new person starts with every role off.
        QVariantList valores{clave, rol == 3, rol == 4, rol == 1, rol == 2, nombre};
        if (conDireccion)
            valores << direccion;
        ok = db.execute(sql.agrega[conDireccion ? 1 : 0], valores, err);
    } else {
        QVariantList valores{nombre};
        if (conDireccion)
            valores << direccion;
        if (rolConocido)
            valores << true;
        valores << fila;
        ok = db.execute(sql.cambia[conDireccion ? 1 : 0][rolConocido], valores, err);
    }
    if (!ok) {
        vt::books::recordBooksError(err);
        vt::books::noteDbMessage(err.number, err.text);
        return true;
    }
    return false;
}

namespace {

bool columnaPersona(vt::db::Database& db, const QString& columna, const QString& rut, QString& valor,
                    vt::db::Error& err)
{
    valor.clear();
    // A short key of before (its file not rewritten yet) is the key form's person.
    auto rs = db.openRecordset(QStringLiteral("SELECT ") + columna + QStringLiteral(" FROM mPersonas WHERE ")
                                   + vt::books::rutFormsIn(QStringLiteral("sRut"), rut)
                                   + vt::books::rutFormsKeyFirst(QStringLiteral("sRut"), rut),
                               vt::books::rutFormsValues(rut), err);
    if (dbCallFailed(err))
        return false;
    if (!rs.eof())
        valor = rs.value(0).toString();
    return true;
}

QString columnaPersona(vt::db::Database& db, const QString& columna, const QString& rut)
{
    vt::db::Error err;
    QString valor;
    columnaPersona(db, columna, rut, valor, err);
    return valor;
}

} // namespace

QString NombrePersona(const QString& rut) { return columnaPersona(booksDatabase(), QStringLiteral("sNombre"), rut); }

bool vt::books::personName(const QString& rut, QString& nombre, vt::db::Error& err)
{
    return columnaPersona(booksDatabase(), QStringLiteral("sNombre"), rut, nombre, err);
}

bool vt::books::EntryPersonReads::read(const char* columna, const QString& rut, QString& valor, bool anterior)
{
    vt::db::Error err;
    QString leido;
    const QString col = QLatin1String(columna);
    bool ok = columnaPersona(booksDatabase(), col, rut, leido, err);
    // The previous year's register not opening is "not there"; a read of it that fails is not.
    if (ok && anterior && leido.trimmed().isEmpty() && AbrirBaseAnioAnterior())
        ok = columnaPersona(*gGestorBDAnterior->database(QStringLiteral("NolAntes")), col, rut, leido, err);
    if (!ok) {
        err_ = err;
        vt::books::showDbError(err.number, err.text);
        return false;
    }
    valor = leido;
    return true;
}

bool vt::books::EntryPersonReads::name(const QString& rut, QString& nombre, bool anterior)
{
    if (!read("sNombre", rut, nombre, anterior))
        return false;
    err_.clear();
    return true;
}

bool vt::books::EntryPersonReads::address(const QString& rut, QString& direccion)
{
    return read("sDireccion", rut, direccion, true);
}

bool vt::books::EntryPersonReads::saveable() const
{
    if (err_.ok())
        return true;
    vt::books::showDbError(err_.number, err_.text);
    return false;
}

QString DireccionPersona(const QString& rut)
{
    return columnaPersona(booksDatabase(), QStringLiteral("sDireccion"), rut);
}

QString NombrePersonaAnterior(const QString& rut)
{
    if (!AbrirBaseAnioAnterior())
        return {};
    return columnaPersona(*gGestorBDAnterior->database(QStringLiteral("NolAntes")), QStringLiteral("sNombre"), rut);
}

QString DireccionPersonaAnterior(const QString& rut)
{
    if (!AbrirBaseAnioAnterior())
        return {};
    return columnaPersona(*gGestorBDAnterior->database(QStringLiteral("NolAntes")), QStringLiteral("sDireccion"), rut);
}

bool HayPersonasRol(const QString& campoRol)
{
    static const QStringList roles{QStringLiteral("bProveedor"), QStringLiteral("bCliente"),
                                   QStringLiteral("bRemunerac"), QStringLiteral("bRetenciones")};
    if (!roles.contains(campoRol, Qt::CaseInsensitive)) {
        vt::books::showDbError(vt::db::jet::ItemNotFound, campoRol);
        return false;
    }
    vt::db::Error err;
    const QVariant n = booksDatabase().scalar(
        QStringLiteral("SELECT Count(*) FROM mPersonas WHERE ") + campoRol + QStringLiteral(" <> 0"), {}, err);
    if (dbCallFailed(err)) {
        vt::books::showDbError(err.number, err.text);
        return false;
    }
    return n.toLongLong() > 0;
}

bool EnlazaPersonas(vt::db::Recordset& control, const QString& orden)
{
    // The ordering becomes part of the statement, so only the window's own orderings pass.
    static const QStringList ordenes{QStringLiteral("sRut"),
                                     QStringLiteral("sNombre"),
                                     QStringLiteral("bRemunerac, sRut"),
                                     QStringLiteral("bProveedor, sRut"),
                                     QStringLiteral("bCliente, sRut"),
                                     QStringLiteral("bRetenciones, sRut")};
    if (control.isOpen())
        control.close();
    if (!ordenes.contains(orden)) {
        gNumErrBD = vt::db::jet::InvalidArgument;
        gDesErrBD = QStringLiteral("Orden no válido: ") + orden;
        return false;
    }
    vt::db::Error err;
    control = booksDatabase().openEditable(QStringLiteral("SELECT * FROM mPersonas ORDER BY ") + orden, err);
    return !dbCallFailed(err);
}

QString SqlMaxRutGenerado()
{
    return QStringLiteral("Select Max(right(sRut,7)) as cRut from mpersonas where sRut like 'R*'");
}

namespace vt::books {

QString nextGeneratedRut()
{
    vt::db::Error err;
    auto rs = booksDatabase().openEditable(SqlMaxRutGenerado(), err);
    if (dbCallFailed(err))
        return {};
    qlonglong ultimo = 0;
    if (!rs.eof()) {
        const QString c = rs.value(QStringLiteral("cRut")).toString().trimmed();
        // Leading digits only, as the engine's Val reads them.
        int fin = 0;
        while (fin < c.size() && c.at(fin).isDigit())
            ++fin;
        ultimo = c.left(fin).toLongLong();
    }
    return QStringLiteral("R") + QStringLiteral("%1").arg(ultimo + 1, 7, 10, QLatin1Char('0'));
}

} // namespace vt::books
