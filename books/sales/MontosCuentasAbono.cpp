// A sales entry's two amounts by credit account (LibVtaDetNacMonCtas, LibVtaDetBolDevMonCtas): the store
// keeps one line per account and amount kind (nbTipoMonto 0 net or gross, 1 exempt) in DetFisNac for a
// national document, VtaBolDetalle for receipts and VtaDevDetalle for returns; the dialogs show one row per
// account with both amounts.

#include "books/sales/MontosCuentasAbono.h"

#include "books/sales/BoletasDevoluciones.h"
#include "books/sales/VentasNac.h"
#include "books/store/BasesLibros.h"
#include "books/store/BooksSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/msg/Messages.h"
#include "session/BooksState.h"

#include <map>

namespace {

// Turns the store's separate net and exempt lines into one row per account and back.
// LeerMontosCuentasAbono merges the lines, RevisarNetoExento judges the amounts typed, and
// GrabarMontosCuentaAbono writes a row through grabaLinea inside one transaction. Deleting is a
// write with both amounts at 0.
const QString kDescripcion = QStringLiteral("Detalle Doc.Ing.BV-NOL");

void muestraError(const vt::db::Error& err)
{
    vt::msg::MsgBox(vt::books::dbErrorText(err.number, err.text), vt::msg::Buttons::Ok, vt::msg::Icon::Critical);
}

// Writes one amount kind of one account, through the update call of its book. The national line
// also needs a quantity, a description and a unit price, so it is stored as 1 unit at the full
// amount.
bool grabaLinea(LibroCuentasAbono libro, int32_t doc, int32_t cuenta, int16_t tipo, double monto)
{
    if (libro != LibroCuentasAbono::Nacional) {
        // Cleared first so that the box below cannot show the text of an earlier failure.
        gMensaje.clear();
        if (gBARegVtaBolDev_UpdateDetalle(libro == LibroCuentasAbono::Boletas ? 42 : 43,
                                          {doc, cuenta, static_cast<uint8_t>(tipo), monto}))
            return true;
        vt::msg::MsgBox(gMensaje, vt::msg::Buttons::Ok, vt::msg::Icon::Critical);
        return false;
    }
    RegVtaNacDetalle linea;
    linea.nlNumItemDoc = doc;
    linea.nlNumItemCta = cuenta;
    linea.nbTipoMonto = tipo;
    linea.ndTotalMonto = monto;
    linea.ndCantidad = 1;
    linea.sDescripcion = kDescripcion;
    linea.ndPrecioUnitario = monto;
    return gBARegVtaNac_UpdateDetalle(linea);
}

} // namespace

bool LeerMontosCuentasAbono(LibroCuentasAbono libro, int32_t nlNumItemDoc, std::vector<MontosCuentaAbono>& filas)
{
    // Emptied before the query, so a failed read leaves no rows of another document.
    filas.clear();
    const bool nacional = libro == LibroCuentasAbono::Nacional;
    const QString tabla = nacional                              ? QStringLiteral("DetFisNac")
                          : libro == LibroCuentasAbono::Boletas ? QStringLiteral("VtaBolDetalle")
                                                                : QStringLiteral("VtaDevDetalle");
    vt::db::Error err;
    auto rs = vt::books::booksDatabase().openRecordset(
        QStringLiteral("SELECT nlNumItemCta, nbTipoMonto, ndTotalMonto FROM %1 WHERE %2 = ? AND nlNumItemCta > 0 "
                       "ORDER BY nlNumItemCta")
            .arg(tabla, nacional ? QStringLiteral("nlNumItemDoc") : QStringLiteral("nlNumItemVtaBol")),
        {nlNumItemDoc}, err);
    if (!err.ok()) {
        muestraError(err);
        return false;
    }
    // Joins both kinds of an account in one row and keeps the rows in account order.
    std::map<int32_t, MontosCuentaAbono> porCuenta;
    for (; !rs.eof(); rs.moveNext()) {
        const auto cuenta = static_cast<int32_t>(rs.value(0).toLongLong());
        // A new account starts with both amounts at 0. Several lines of one kind are added up, and
        // any kind other than 1 counts as net.
        MontosCuentaAbono& f = porCuenta[cuenta];
        f.cuenta = cuenta;
        (rs.value(1).toInt() == 1 ? f.exento : f.neto) += rs.value(2).toDouble();
    }
    for (const auto& [cuenta, f] : porCuenta)
        filas.push_back(f);
    return true;
}

// The first rule broken decides the message: net -5 with exempt -3 reports the net. One amount may
// be 0 if the other is positive, so 0 and 10 pass.
RevisionNetoExento RevisarNetoExento(double neto, double exento)
{
    if (neto > 0 && exento > 0)
        return {};
    if (neto < 0)
        return {QStringLiteral("El Monto Neto debe ser ser positivo."), 0, false};
    if (exento < 0)
        return {QStringLiteral("El Monto Exento debe ser ser positivo."), 1, false};
    if (neto == 0 && exento == 0)
        return {QStringLiteral("Al menos uno de los Montos, Neto o Exento debe ser distinto de cero."), 0, true};
    return {};
}

bool GrabarMontosCuentaAbono(LibroCuentasAbono libro, int32_t nlNumItemDoc, int32_t anterior,
                             const MontosCuentaAbono& fila)
{
    vt::db::Error err;
    // The early returns below leave without a commit; the promise that a failure writes nothing
    // depends on that.
    vt::db::Transaction tx(vt::books::booksAliasManager(), err);
    if (!err.ok()) {
        muestraError(err);
        return false;
    }
    // Changing account 7 to 9 with net 100 writes four lines: 0 for both kinds of 7, then 100 and
    // 0 for 9. With the same account these zero writes are skipped, as the two below already
    // replace its lines.
    if (anterior != 0 && anterior != fila.cuenta
        && !(grabaLinea(libro, nlNumItemDoc, anterior, 0, 0) && grabaLinea(libro, nlNumItemDoc, anterior, 1, 0)))
        return false;
    if (!grabaLinea(libro, nlNumItemDoc, fila.cuenta, 0, fila.neto)
        || !grabaLinea(libro, nlNumItemDoc, fila.cuenta, 1, fila.exento))
        return false;
    if (tx.commit(err))
        return true;
    muestraError(err);
    return false;
}

bool BorrarMontosCuentaAbono(LibroCuentasAbono libro, int32_t nlNumItemDoc, int32_t cuenta)
{
    // Goes straight to the write, since RevisarNetoExento would refuse a row with both amounts at
    // 0. No former account is given, so only the lines of this one are touched.
    return GrabarMontosCuentaAbono(libro, nlNumItemDoc, 0, {cuenta, 0, 0});
}
