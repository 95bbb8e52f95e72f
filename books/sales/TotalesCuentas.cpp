// Sales totals by credit account: the month's detail lines of the national, export, receipt and return
// books summed for one account, every account or the lines without one, and the list of the credit accounts
// with movement.

#include "books/sales/TotalesCuentas.h"

#include "books/sales/SignoVentas.h"
#include "books/sales/internal/SalesCommon.h"
#include "books/store/BasesLibros.h"
#include "common/Conversions.h"
#include "platform/db/AliasManager.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "session/BooksState.h"

#include <algorithm>
#include <map>

using namespace vt::books::sales;

namespace {

struct Libro {
    const char* detalle;
    const char* documento;
    const char* enlace;
    const char* monto;
    bool conEstado; // national documents of state 2 only
    // The document's own amounts of the line kinds (taxed or whole, exempt): what its lines break down.
    const char* afecto;
    const char* exento;
};
constexpr Libro kNac{"DetFisNac", "VentasFacturaNac", "nlNumItemDoc", "ndTotalMonto", true, "ndTotNeto", "ndTotExento"};
constexpr Libro kExp{
    "VentasFacExpDetalle", "VentasFacturaExp", "nlNumItemFacExp", "ndMontoPesos", false, "ndMontoPesos", nullptr};
constexpr Libro kBol{"VtaBolDetalle", "VentasBoletas", "nlNumItemVtaBol", "ndTotalMonto",
                     false,           "ndTotNeto",     "ndTotExento"};
constexpr Libro kDev{"VtaDevDetalle", "VentasDevolucion", "nlNumItemVtaBol", "ndTotalMonto",
                     false,           "ndTotNeto",        "ndTotExento"};

// The month's documents of the book that count (not void; national ones of state 2).
QString documentsWhere(const Libro& l, int16_t alcance, int16_t mes, int32_t sucursal)
{
    return QStringLiteral(" WHERE v.nMesWrk = ") + QString::number(mes) + QStringLiteral(" AND v.bNula = 0")
           + (l.conEstado ? QStringLiteral(" AND v.nEstadoFact = 2") : QString())
           + (alcance == 1 ? QStringLiteral(" AND v.nlNumItemSuc = ") + QString::number(sucursal) : QString());
}

QString fromJoin(const Libro& l, int16_t alcance, int16_t mes, int32_t sucursal)
{
    return QStringLiteral(" FROM ") + QLatin1String(l.detalle) + QStringLiteral(" AS d INNER JOIN ")
           + QLatin1String(l.documento) + QStringLiteral(" AS v ON d.") + QLatin1String(l.enlace)
           + QStringLiteral(" = v.nlNumItem") + documentsWhere(l, alcance, mes, sucursal);
}

QString accountClause(int16_t selector, int32_t cuenta)
{
    if (selector == 1)
        return QStringLiteral(" AND d.nlNumItemCta <> -1");
    if (selector == -1)
        return QStringLiteral(" AND d.nlNumItemCta = -1");
    return QStringLiteral(" AND d.nlNumItemCta = ") + QString::number(cuenta);
}

// One sum; false, with the error shown, on a failure.
bool sumOf(const QString& sql, double& out)
{
    vt::db::Error err;
    const QVariant v = vt::books::booksDatabase().scalar(sql, err);
    if (failed(err)) {
        showListError(err);
        return false;
    }
    out = amountOf(v);
    return true;
}

QString signedSum(const Libro& l)
{
    return QStringLiteral("SELECT Sum(")
           + montoConSignoVenta(QStringLiteral("v"), QStringLiteral("d.") + QLatin1String(l.monto))
           + QStringLiteral(")");
}

// What the month's documents carry without an account: their own amount of the kind (`columna`) less
// their lines with an account (`lineas`, the kind's condition), whether or not a line without
// account was stored for it. An amount typed straight into a document whose field offers the
// breakdown leaves no such line, and the income by account must still add up to the book's.
bool withoutAccount(const Libro& l, const char* columna, const QString& lineas, bool conSigno, int16_t alcance,
                    int16_t mes, int32_t sucursal, double& out)
{
    out = 0;
    const QString monto = QStringLiteral("v.") + QLatin1String(columna);
    const QString documentos = QStringLiteral("SELECT Sum(")
                               + (conSigno ? montoConSignoVenta(QStringLiteral("v"), monto) : monto)
                               + QStringLiteral(") FROM ") + QLatin1String(l.documento) + QStringLiteral(" AS v")
                               + documentsWhere(l, alcance, mes, sucursal);
    const QString conCuenta =
        (conSigno ? signedSum(l) : QStringLiteral("SELECT Sum(d.") + QLatin1String(l.monto) + QStringLiteral(")"))
        + fromJoin(l, alcance, mes, sucursal) + QStringLiteral(" AND d.nlNumItemCta <> -1") + lineas;
    double total = 0, repartido = 0;
    if (!sumOf(documentos, total) || !sumOf(conCuenta, repartido))
        return false;
    out = total - repartido;
    return true;
}

bool matches(int16_t selector, int32_t cuenta, int32_t linea)
{
    if (selector == 1)
        return linea != -1;
    if (selector == -1)
        return linea == -1;
    return linea == cuenta;
}

// The taxed lines of the month's receipts (or returns) chosen by the selector: their gross sum and
// their sum net of the VAT each row carries. A row's VAT is shared over its taxed lines in
// proportion to their amounts, the shares rounded so that they add up to it: the lines of the
// accounts and those without one then net to the row's own net, as the book sums it, instead of
// each account's sum being divided anew. A row's line without account is what its taxed amount
// leaves after its lines with an account, in the place of a stored one or after them when none was
// stored (an amount typed straight into the field, without opening its breakdown).
bool netOfRowVat(const Libro& l, const QString& iva, int16_t alcance, int16_t mes, int32_t sucursal, int16_t selector,
                 int32_t cuenta, double& bruto, double& neto)
{
    bruto = neto = 0;
    vt::db::Error err;
    auto rs = vt::books::booksDatabase().openRecordset(
        QStringLiteral("SELECT v.nlNumItem, d.nlNumItemCta, d.ndTotalMonto, ") + iva + QStringLiteral(", v.")
            + QLatin1String(l.afecto) + QStringLiteral(" FROM ") + QLatin1String(l.documento)
            + QStringLiteral(" AS v LEFT JOIN ") + QLatin1String(l.detalle) + QStringLiteral(" AS d ON d.")
            + QLatin1String(l.enlace) + QStringLiteral(" = v.nlNumItem AND d.nbTipoMonto = 0")
            + documentsWhere(l, alcance, mes, sucursal) + QStringLiteral(" ORDER BY v.nlNumItem, d.rowid"),
        err);
    struct Linea {
        int32_t cuenta;
        double monto;
    };
    std::vector<Linea> lineas;
    double ivaFila = 0, montoFila = 0;
    auto cierraFila = [&] {
        double conCuenta = 0;
        for (const Linea& x : lineas)
            if (x.cuenta != -1)
                conCuenta += x.monto;
        const double sinCuenta = montoFila - conCuenta;
        const auto guardada = std::find_if(lineas.begin(), lineas.end(), [](const Linea& x) { return x.cuenta == -1; });
        if (guardada != lineas.end())
            guardada->monto = sinCuenta;
        else if (sinCuenta != 0)
            lineas.push_back({-1, sinCuenta});
        double total = 0;
        for (const Linea& x : lineas)
            total += x.monto;
        double acumulado = 0, repartido = 0;
        for (const Linea& x : lineas) {
            acumulado += x.monto;
            const double hasta = total != 0 ? Redondear(ivaFila * acumulado / total, 0) : 0;
            if (matches(selector, cuenta, x.cuenta)) {
                bruto += x.monto;
                neto += x.monto - (hasta - repartido);
            }
            repartido = hasta;
        }
        lineas.clear();
    };
    QVariant fila;
    bool hayFila = false;
    for (; err.ok() && !rs.eof(); rs.moveNext()) {
        if (hayFila && rs.value(0) != fila)
            cierraFila();
        hayFila = true;
        fila = rs.value(0);
        ivaFila = amountOf(rs.value(3));
        montoFila = amountOf(rs.value(4));
        // A line's account, -1 for the one without; a row without lines has none.
        if (!rs.value(1).isNull())
            lineas.push_back({rs.value(1).toInt(), amountOf(rs.value(2))});
    }
    if (failed(err)) {
        showListError(err);
        bruto = neto = 0;
        return false;
    }
    if (hayFila)
        cierraFila();
    return true;
}

} // namespace

bool TotalCuentaNac(int16_t alcance, int16_t mes, int32_t sucursal, int16_t selector, int32_t cuenta, double& afecto,
                    double& exento)
{
    afecto = exento = 0;
    if (selector == -1)
        return withoutAccount(kNac, kNac.afecto, QStringLiteral(" AND d.nbTipoMonto = 0"), true, alcance, mes, sucursal,
                              afecto)
               && withoutAccount(kNac, kNac.exento, QStringLiteral(" AND d.nbTipoMonto = 1"), true, alcance, mes,
                                 sucursal, exento);
    const QString base = signedSum(kNac) + fromJoin(kNac, alcance, mes, sucursal) + accountClause(selector, cuenta);
    return sumOf(base + QStringLiteral(" AND d.nbTipoMonto = 0"), afecto)
           && sumOf(base + QStringLiteral(" AND d.nbTipoMonto = 1"), exento);
}

bool TotalCuentaExp(int16_t alcance, int16_t mes, int32_t sucursal, int16_t selector, int32_t cuenta, double& monto)
{
    monto = 0;
    if (selector == -1)
        return withoutAccount(kExp, kExp.afecto, QString(), true, alcance, mes, sucursal, monto);
    return sumOf(signedSum(kExp) + fromJoin(kExp, alcance, mes, sucursal) + accountClause(selector, cuenta), monto);
}

bool TotalCuentaBolDev(int16_t alcance, int16_t mes, int32_t sucursal, int16_t selector, int32_t cuenta, double& afecto,
                       double& exento)
{
    afecto = exento = 0;
    auto exentoDe = [&](const Libro& l, double& out) {
        if (selector == -1)
            return withoutAccount(l, l.exento, QStringLiteral(" AND d.nbTipoMonto = 1"), false, alcance, mes, sucursal,
                                  out);
        return sumOf(QStringLiteral("SELECT Sum(d.ndTotalMonto)") + fromJoin(l, alcance, mes, sucursal)
                         + accountClause(selector, cuenta) + QStringLiteral(" AND d.nbTipoMonto = 1"),
                     out);
    };
    // A return's VAT is its debit or its non-recoverable part, by its class.
    double brutoBol = 0, netoBol = 0, brutoDev = 0, netoDev = 0, exentoBol = 0, exentoDev = 0;
    if (!netOfRowVat(kBol, QStringLiteral("v.ndIVA"), alcance, mes, sucursal, selector, cuenta, brutoBol, netoBol)
        || !exentoDe(kBol, exentoBol)
        || !netOfRowVat(kDev, QStringLiteral("Nz(v.ndIVA, 0) + Nz(v.ndIvaIrrecuperable, 0)"), alcance, mes, sucursal,
                        selector, cuenta, brutoDev, netoDev)
        || !exentoDe(kDev, exentoDev))
        return false;
    afecto = (brutoBol > 0 ? netoBol : 0) - (brutoDev > 0 ? netoDev : 0);
    exento = exentoBol - exentoDev;
    return true;
}

bool TotalesPorCuentaVta(int16_t alcance, int16_t mes, int32_t sucursal, std::vector<CuentaVentaMes>& cuentas)
{
    cuentas.clear();
    // The accounts live in the definitions database: its open alias, or a connection of our own.
    vt::db::Database propia;
    vt::db::Database* def = nullptr;
    vt::db::Error err;
    if (gGestorBD && gGestorBD->isOpen(QStringLiteral("DefL"))) {
        def = gGestorBD->database(QStringLiteral("DefL"));
    } else {
        propia.open(gSesionLibros.sRutaDefinicion, err, vt::db::OpenOptions{true});
        def = &propia;
    }
    std::vector<CuentaVentaMes> lista;
    if (err.ok()) {
        auto rs = def->openRecordset(QStringLiteral("SELECT nlNumItem, sNumero, sNombre FROM Cuentas WHERE "
                                                    "nTipoCuenta = 2 ORDER BY nlNumItem"),
                                     err);
        for (; err.ok() && !rs.eof(); rs.moveNext()) {
            CuentaVentaMes c;
            c.nlNumCta = rs.value(0).toInt();
            c.cNumCta = rs.value(1).toString();
            c.cDescripcion = rs.value(2).toString();
            lista.push_back(c);
        }
    }
    if (failed(err)) {
        showListError(err);
        return false;
    }

    // Per book, one grouped statement: account -> sum of the lines with an account.
    const std::pair<const Libro*, QVariant CuentaVentaMes::*> libros[] = {
        {&kNac, &CuentaVentaMes::ndMonNac},
        {&kExp, &CuentaVentaMes::ndMonExp},
        {&kBol, &CuentaVentaMes::ndMonBol},
        {&kDev, &CuentaVentaMes::ndMonDev},
    };
    std::map<int32_t, CuentaVentaMes*> porCuenta;
    for (CuentaVentaMes& c : lista)
        porCuenta.emplace(c.nlNumCta, &c);
    for (const auto& [libro, campo] : libros) {
        auto rs = vt::books::booksDatabase().openRecordset(QStringLiteral("SELECT d.nlNumItemCta, Sum(d.")
                                                               + QLatin1String(libro->monto) + QStringLiteral(")")
                                                               + fromJoin(*libro, alcance, mes, sucursal)
                                                               + QStringLiteral(" AND d.nlNumItemCta <> -1 GROUP BY "
                                                                                "d.nlNumItemCta"),
                                                           err);
        for (; err.ok() && !rs.eof(); rs.moveNext()) {
            const auto it = porCuenta.find(rs.value(0).toInt());
            if (it != porCuenta.end())
                it->second->*campo = QVariant(amountOf(rs.value(1)));
        }
        if (failed(err)) {
            showListError(err);
            return false;
        }
    }
    auto mayorQueCero = [](const QVariant& v) { return !v.isNull() && v.toDouble() > 0; };
    auto conMovimiento = [](const QVariant& v) { return !v.isNull() && v.toDouble() != 0; };
    for (CuentaVentaMes& c : lista) {
        if (!conMovimiento(c.ndMonNac) && !conMovimiento(c.ndMonExp) && !conMovimiento(c.ndMonBol)
            && !conMovimiento(c.ndMonDev))
            continue;
        c.bNac = mayorQueCero(c.ndMonNac);
        c.bExp = mayorQueCero(c.ndMonExp);
        c.bBol = mayorQueCero(c.ndMonBol) || mayorQueCero(c.ndMonDev);
        cuentas.push_back(c);
    }
    return true;
}
