// Month counts and deletion per book, the "UltimoDia" value of a book, the layout version of a definitions
// database and the small services of the old credit-account dialogs.

#include "books/store/MesesLibros.h"

#include "books/store/BasesLibros.h"
#include "books/store/BooksSession.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "session/Routines.h"

#include <vector>

using vt::books::booksDatabase;
using vt::books::dbCallFailed;
using vt::books::showDbError;

namespace {

// Rows of the month; with `todas` the establishment 0 or below counts every establishment.
vt::session::MonthCountRoutine contar(const QString& tabla, bool todas)
{
    return [tabla, todas](double& cuenta, int16_t mes, int32_t sucursal) {
        cuenta = 0;
        QString sql = QStringLiteral("SELECT Count(*) FROM ") + tabla + QStringLiteral(" WHERE nMesWrk = ?");
        QVariantList params{mes};
        if (!todas || sucursal > 0) {
            sql += QStringLiteral(" AND nlNumItemSuc = ?");
            params << sucursal;
        }
        vt::db::Error err;
        const QVariant n = booksDatabase().scalar(sql, params, err);
        if (dbCallFailed(err)) {
            showDbError(err.number, err.text);
            return false;
        }
        cuenta = n.toDouble();
        return true;
    };
}

struct Borrado {
    QString sql;
    QVariantList params;
};

bool ejecuta(const std::vector<Borrado>& pasos)
{
    for (const Borrado& paso : pasos) {
        vt::db::Error err;
        if (!booksDatabase().execute(paso.sql, paso.params, err)) {
            dbCallFailed(err);
            showDbError(err.number, err.text);
            return false;
        }
    }
    return true;
}

// The month's documents of a table (with an extra condition) and their detail rows, and the
// book's "UltimoDia" when it has one.
vt::session::MonthDeleteRoutine eliminar(const QString& tabla, const QString& detalle, const QString& enlace,
                                         const QString& condicion, int libroUltimoDia)
{
    return [=](int16_t mes, int32_t sucursal) {
        const QString filtro = QStringLiteral(" WHERE nMesWrk = ? AND nlNumItemSuc = ?") + condicion;
        std::vector<Borrado> pasos;
        if (!detalle.isEmpty())
            pasos.push_back({QStringLiteral("DELETE FROM ") + detalle + QStringLiteral(" WHERE ") + enlace
                                 + QStringLiteral(" IN (SELECT nlNumItem FROM ") + tabla + filtro + QStringLiteral(")"),
                             {mes, sucursal}});
        pasos.push_back({QStringLiteral("DELETE FROM ") + tabla + filtro, {mes, sucursal}});
        if (libroUltimoDia != 0)
            pasos.push_back({QStringLiteral("DELETE FROM tbValoresMensuales WHERE nbLibro = ? AND nMesWrk = ? "
                                            "AND nlNumItemSuc = ? AND sCampo = 'UltimoDia'"),
                             {libroUltimoDia, mes, sucursal}});
        return ejecuta(pasos);
    };
}

vt::session::Routines rutinasPorOmision()
{
    vt::session::Routines r;
    r.ContarRemun = contar(QStringLiteral("Remuneraciones"), true);
    r.ContarReten = contar(QStringLiteral("Retenciones"), true);
    r.ContarComprasMes = contar(QStringLiteral("FacturaCompras"), true);
    r.ContarVtaNac = contar(QStringLiteral("VentasFacturaNac"), false);
    r.ContarVtaExp = contar(QStringLiteral("VentasFacturaExp"), false);
    r.ContarVtaBol = contar(QStringLiteral("VentasBoletas"), false);
    r.ContarVtaDev = contar(QStringLiteral("VentasDevolucion"), false);
    r.EliminaMesRemuneraciones = [](int16_t mes, int32_t sucursal) {
        return eliminar(QStringLiteral("Remuneraciones"), QStringLiteral("Rem_Desc"), QStringLiteral("nlNumItemRemun"),
                        {}, 0)(mes, sucursal)
               && ejecuta({{QStringLiteral("DELETE FROM tbValoresMensuales WHERE nbLibro = 1 AND nMesWrk = ? "
                                           "AND nlNumItemSuc = ? AND sCampo = 'ndCotizacMutual'"),
                            {mes, sucursal}}});
    };
    r.EliminaMesRetenciones = eliminar(QStringLiteral("Retenciones"), {}, {}, {}, 0);
    r.EliminarMesComprasNac = eliminar(QStringLiteral("FacturaCompras"), QStringLiteral("FacCompraDetalle"),
                                       QStringLiteral("nlNumItemFacCom"), QStringLiteral(" AND nbTipoCompra = 30"), 3);
    r.EliminarMesComprasImp = eliminar(QStringLiteral("FacturaCompras"), QStringLiteral("FacCompraDetalle"),
                                       QStringLiteral("nlNumItemFacCom"), QStringLiteral(" AND nbTipoCompra = 31"), 0);
    r.EliminaResumenF29Com = [](int16_t, int32_t) { return true; };
    r.EliminarMesVtaNac = eliminar(QStringLiteral("VentasFacturaNac"), QStringLiteral("DetFisNac"),
                                   QStringLiteral("nlNumItemDoc"), {}, 40);
    r.EliminarMesVtaExp = eliminar(QStringLiteral("VentasFacturaExp"), QStringLiteral("VentasFacExpDetalle"),
                                   QStringLiteral("nlNumItemFacExp"), {}, 41);
    r.EliminarMesVtaBoletas = eliminar(QStringLiteral("VentasBoletas"), QStringLiteral("VtaBolDetalle"),
                                       QStringLiteral("nlNumItemVtaBol"), {}, 42);
    r.EliminarMesVtaDevolucion = eliminar(QStringLiteral("VentasDevolucion"), QStringLiteral("VtaDevDetalle"),
                                          QStringLiteral("nlNumItemVtaBol"), {}, 43);
    return r;
}

// The routine a book module installed, or the plain one of this module.
template <class Rutina>
const Rutina* rutina(Rutina vt::session::Routines::*miembro)
{
    static const vt::session::Routines simples = rutinasPorOmision();
    const Rutina& instalada = vt::session::routines().*miembro;
    return instalada ? &instalada : &(simples.*miembro);
}

} // namespace

bool ContarMesLibros(int32_t sucursal, int16_t mes, int16_t libro, double& total)
{
    total = 0;
    using R = vt::session::Routines;
    std::vector<const vt::session::MonthCountRoutine*> cuentas;
    switch (libro) {
    case 0:
        cuentas = {rutina(&R::ContarRemun),  rutina(&R::ContarReten),  rutina(&R::ContarComprasMes),
                   rutina(&R::ContarVtaNac), rutina(&R::ContarVtaExp), rutina(&R::ContarVtaBol),
                   rutina(&R::ContarVtaDev)};
        break;
    case 1: cuentas = {rutina(&R::ContarRemun)}; break;
    case 2: cuentas = {rutina(&R::ContarReten)}; break;
    case 3: cuentas = {rutina(&R::ContarComprasMes)}; break;
    case 40: cuentas = {rutina(&R::ContarVtaNac)}; break;
    case 41: cuentas = {rutina(&R::ContarVtaExp)}; break;
    case 43: cuentas = {rutina(&R::ContarVtaBol), rutina(&R::ContarVtaDev)}; break;
    default: return true;
    }
    bool ok = true;
    for (const auto* c : cuentas) {
        double n = 0;
        ok = (*c)(n, mes, sucursal) && ok;
        total += n;
    }
    return ok;
}

double TotalMesLibros(int32_t sucursal, int16_t mes, int16_t libro)
{
    double total = 0;
    ContarMesLibros(sucursal, mes, libro, total);
    return total;
}

bool BorraMesLibros(int32_t sucursal, int16_t mes, int16_t libro)
{
    using R = vt::session::Routines;
    std::vector<const vt::session::MonthDeleteRoutine*> pasos;
    switch (libro) {
    case 0:
        pasos = {rutina(&R::EliminaMesRemuneraciones), rutina(&R::EliminaMesRetenciones),
                 rutina(&R::EliminarMesComprasNac),    rutina(&R::EliminarMesComprasImp),
                 rutina(&R::EliminaResumenF29Com),     rutina(&R::EliminarMesVtaNac),
                 rutina(&R::EliminarMesVtaExp),        rutina(&R::EliminarMesVtaBoletas),
                 rutina(&R::EliminarMesVtaDevolucion)};
        break;
    case 1: pasos = {rutina(&R::EliminaMesRemuneraciones)}; break;
    case 2: pasos = {rutina(&R::EliminaMesRetenciones)}; break;
    case 3:
        pasos = {rutina(&R::EliminarMesComprasNac), rutina(&R::EliminarMesComprasImp),
                 rutina(&R::EliminaResumenF29Com)};
        break;
    case 40: pasos = {rutina(&R::EliminarMesVtaNac)}; break;
    case 41: pasos = {rutina(&R::EliminarMesVtaExp)}; break;
    case 43: pasos = {rutina(&R::EliminarMesVtaBoletas), rutina(&R::EliminarMesVtaDevolucion)}; break;
    default: return true;
    }
    // Each routine shows its own failure; the first one that fails ends the deletion.
    for (const auto* paso : pasos)
        if (!(*paso)(mes, sucursal))
            return false;
    return true;
}

bool GrabaUltimoDia(int16_t libro, int16_t dia)
{
    vt::db::Error err;
    auto rs = booksDatabase().openEditable(
        QStringLiteral("SELECT * FROM tbValoresMensuales WHERE nbLibro = ? AND nMesWrk = ? AND nlNumItemSuc = ? "
                       "AND sCampo = 'UltimoDia'"),
        {libro, gSesionLibros.nMes, gSesionLibros.nlNumItemSuc}, err);
    if (dbCallFailed(err))
        return true;
    const bool ok = (rs.eof() ? rs.addNew() : rs.edit()) && rs.setValue(QStringLiteral("nbLibro"), libro)
                    && rs.setValue(QStringLiteral("nMesWrk"), gSesionLibros.nMes)
                    && rs.setValue(QStringLiteral("nlNumItemSuc"), gSesionLibros.nlNumItemSuc)
                    && rs.setValue(QStringLiteral("sCampo"), QStringLiteral("UltimoDia"))
                    && rs.setValue(QStringLiteral("ndValor"), dia) && rs.update();
    if (!ok)
        dbCallFailed(rs.lastError());
    rs.close();
    return !ok;
}

void BorraUltimoDia(int16_t libro)
{
    vt::db::Error err;
    booksDatabase().execute(QStringLiteral("DELETE FROM tbValoresMensuales WHERE nbLibro = ? AND sCampo = 'UltimoDia' "
                                           "AND nMesWrk = ? AND nlNumItemSuc = ?"),
                            {libro, gSesionLibros.nMes, gSesionLibros.nlNumItemSuc}, err);
    dbCallFailed(err);
}

bool VersionDefinicion(vt::db::Database& db, int16_t& version)
{
    version = 0;
    vt::db::Error err;
    auto rs = db.openRecordset(QStringLiteral("SELECT sValor FROM Parametros WHERE sCampo = 'Version'"), err);
    vt::books::recordDefinitionsError(err);
    if (!err.ok())
        return false;
    if (rs.eof())
        return true;
    bool numerico = false;
    const int v = rs.value(0).toString().trimmed().toInt(&numerico);
    if (!numerico || v < -32768 || v > 32767) {
        gNumErrDef = 13;
        gDesErrDef = QStringLiteral("No coinciden los tipos");
        return false;
    }
    version = static_cast<int16_t>(v);
    return true;
}

int16_t OpcionDatoImpresion() { return 0; }

double SumaCampoRecordset(vt::db::Recordset& rs, int16_t campo)
{
    // An editable recordset holds its rows: walk them and go back to where the caller was.
    if (!rs.isOpen() || !rs.isEditable() || rs.recordCount() == 0)
        return 0;
    const int posicion = rs.currentRow();
    double suma = 0;
    bool ok = true;
    for (int fila = 0; fila < rs.recordCount() && ok; ++fila) {
        ok = rs.moveTo(fila);
        const QVariant v = rs.value(campo);
        bool numerico = false;
        const double d = v.toDouble(&numerico);
        ok = ok && !v.isNull() && numerico;
        suma += d;
    }
    if (posicion >= 0)
        rs.moveTo(posicion);
    else
        rs.moveLast(), rs.moveNext();
    return ok ? suma : 0;
}

namespace {

QString columnaCuentaAbono(const QString& columna, int32_t clave)
{
    vt::db::Error err;
    auto rs = booksDatabase().openRecordset(
        QStringLiteral("SELECT ") + columna + QStringLiteral(" FROM CuentasAbono WHERE nlNumItem = ?"), {clave}, err);
    if (dbCallFailed(err) || rs.eof())
        return {};
    return rs.value(0).toString();
}

} // namespace

void NombreCuentaAbono(QString& nombre, int32_t clave)
{
    nombre = columnaCuentaAbono(QStringLiteral("sNombre"), clave);
}

void NumeroCuentaAbono(QString& numero, int32_t clave)
{
    numero = columnaCuentaAbono(QStringLiteral("sNumero"), clave);
}

bool ValidaDetalleCtaNac(const QVariant&) { return false; }

bool ValidaDetalleCtaExp(const QVariant&) { return false; }
