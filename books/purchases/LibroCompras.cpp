// The purchases book of a month and establishment: the lists of the window's tabs, the book view with its
// row of sums, the counts other modules ask for, the month totals with their posting, and the document and
// month deletions.

#include "books/purchases/LibroCompras.h"

#include "books/purchases/ColumnasLibroCompras.h"
#include "books/purchases/ComprasStore.h"
#include "books/purchases/SignoCompras.h"
#include "books/store/BasesLibros.h"
#include "books/store/BookWindowRules.h"
#include "books/store/BooksSession.h"
#include "books/store/Establecimientos.h"
#include "books/store/MesesLibros.h"
#include "books/store/RutKeys.h"
#include "books/store/ValoresMensuales.h"
#include "form29/CodeStore.h"
#include "form29/F29Base.h"
#include "form29/MonthExtras.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/msg/Messages.h"
#include "session/FeedState.h"
#include "session/Period.h"
#include "session/SalesState.h"

#include <QRegularExpression>

#include <array>

using vt::books::booksDatabase;
using vt::books::definitionsDatabase;
using vt::msg::Buttons;
using vt::msg::Icon;

namespace vt::books::purchases {
TotalsState totals;

QString montoConSignoCompra(const QString& alias, const QString& monto)
{
    return QStringLiteral("(CASE WHEN ") + alias + QStringLiteral(".nbTipoDoc IN (2, 6) THEN -1 ELSE 1 END * ") + monto
           + QStringLiteral(")");
}
} // namespace vt::books::purchases

namespace {

QString signed_(const QString& columna)
{
    return vt::books::purchases::montoConSignoCompra(QStringLiteral("F"), QStringLiteral("F.") + columna);
}

const std::array<const char*, 8> kBookAmounts = {"ndTotNeto",          "ndTotExento",      "ndIva",
                                                 "ndTotOtrosImpto",    "ndTotIvaRetenido", "ndTotAnticipos",
                                                 "ndIvaIrrecuperable", "ndTotDocumen"};

// The RUT through the mask "&&.&&&.&&&-&", filled from the right.
const QString kRutMasked = QStringLiteral("LTrim(Cat(Mid(Right(Cat('         ', RTrim(F.sRut)), 9), 1, 2), '.', "
                                          "Mid(Right(Cat('         ', RTrim(F.sRut)), 9), 3, 3), '.', "
                                          "Mid(Right(Cat('         ', RTrim(F.sRut)), 9), 6, 3), '-', "
                                          "Mid(Right(Cat('         ', RTrim(F.sRut)), 9), 9, 1)))");
// A reference shows its number, empty for one without a RUT ("F...").
const QString kRefShown = QStringLiteral("IIf(E.sNumRef IS NULL OR Left(E.sNumRef, 1) = 'F', '', RTrim(E.sNumRef))");

QString bookColumns(const QString& rutRef, const QString& razon, bool acuse)
{
    QString s = QStringLiteral("SELECT F.nlNumItem, F.nbTipoCompra AS nbtipoCompra, ") + rutRef
                + QStringLiteral(" AS RutRef, F.sRut, F.nlNumItemRefExp, F.dtFechaDoc, F.nlNumDocTXT, F.nbTipoDoc, "
                                 "F.bDocE, F.bNula, F.sCodDatoUsuario, ")
                + razon + QStringLiteral(" AS sRazon");
    for (const char* c : kBookAmounts)
        s += QStringLiteral(", ") + signed_(QLatin1String(c)) + QStringLiteral(" AS ") + QLatin1String(c);
    if (acuse)
        s += QStringLiteral(", F.ARECIBO");
    return s;
}

QString sums(bool conSigno)
{
    QString s = QStringLiteral("SELECT ");
    for (size_t i = 0; i < kBookAmounts.size(); ++i) {
        const QString c = QLatin1String(kBookAmounts[i]);
        s += (i ? QStringLiteral(", Sum(") : QStringLiteral("Sum("))
             + (conSigno ? signed_(c) : QStringLiteral("F.") + c) + QStringLiteral(") AS ") + c;
    }
    return s + QStringLiteral(" FROM FacturaCompras AS F WHERE F.nMesWrk = ? AND F.nlNumItemSuc = ? AND F.bNula = 0");
}

bool openShown(vt::db::Recordset& rs, const vt::books::purchases::BookQuery& q, bool critico)
{
    vt::db::Error err;
    rs = booksDatabase().openEditable(q.ordered(), q.params, err);
    if (err.ok())
        return true;
    rs.close();
    vt::books::dbCallFailed(err);
    if (critico)
        vt::books::showDbError(err.number, err.text);
    else
        vt::msg::MsgBox(QString::number(err.number) + QStringLiteral("\r\n") + err.text, Buttons::Ok, Icon::None);
    return false;
}

void failed(const vt::db::Error& err)
{
    vt::books::dbCallFailed(err);
    vt::books::showDbError(err.number, err.text);
}

double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

} // namespace

namespace vt::books::purchases {

QString documentTypeText(int tipoDoc, bool libro)
{
    static const char* const kLista[] = {"Factura",
                                         "Nota de Débito",
                                         "Nota de Crédito",
                                         "Factura Compras",
                                         "Otros Doc.",
                                         "Facturas Exentas",
                                         "Nota Cred. Fact. Compra",
                                         "Nota Deb. Fact. Compra",
                                         "Cred. Impto. Timbre",
                                         "Factura de Inicio"};
    static const char* const kLibro[] = {"Factura Exenta", "Nota Cred. Fact Compra", "Nota Deb. Fact Compra",
                                         "Créd. Impto Timbre"};
    if (libro && tipoDoc >= 5 && tipoDoc <= 8)
        return QString::fromUtf8(kLibro[tipoDoc - 5]);
    if (tipoDoc < 0 || tipoDoc > 9)
        return QString();
    return QString::fromUtf8(kLista[tipoDoc]);
}

QString BookQuery::ordered() const { return vt::books::sortedRows(sql, orderBy); }

BookQuery detailedList(int16_t mes, int32_t sucursal, int16_t tipoCompra, int16_t orden)
{
    const bool nacional = tipoCompra == 30;
    BookQuery q;
    q.sql = nacional ? QStringLiteral("SELECT F.*, P.sNombre AS sRazon, ' ' AS cRefExp FROM FacturaCompras AS F "
                                      "LEFT JOIN mPersonas AS P ON F.sRut = P.sRut ")
                     : QStringLiteral("SELECT F.*, E.sNombre AS sRazon, ") + kRefShown
                           + QStringLiteral(" AS cRefExp FROM FacturaCompras AS F LEFT JOIN ReferenciaExp AS E "
                                            "ON F.nlNumItemRefExp = E.nlNumItem ");
    q.sql += QStringLiteral("WHERE F.nMesWrk = ? AND F.nlNumItemSuc = ? AND F.nbTipoCompra = ?");
    q.params = {mes, sucursal, nacional ? 30 : 31};
    const QString campos =
        CampoOrden(orden, nacional ? QStringLiteral("RUT") : QStringLiteral("REF"), QStringLiteral("L")).trimmed();
    if (!campos.isEmpty())
        q.orderBy = campos + QStringLiteral(", L.nlNumItem");
    return q;
}

BookQuery totalizedList(int16_t mes, int32_t sucursal, int16_t tipoCompra, bool rutEnBlanco)
{
    BookQuery q;
    q.sql = QStringLiteral("SELECT F.*, ? AS sRazon, ")
            + (rutEnBlanco ? QStringLiteral("' '") : QStringLiteral("F.sRut"))
            + QStringLiteral(" AS cRutReg, ' ' AS cRefExp FROM FacturaCompras AS F "
                             "WHERE F.nMesWrk = ? AND F.nlNumItemSuc = ? AND F.nbTipoCompra = ?");
    q.params = {NombreSucursal(sucursal), mes, sucursal, tipoCompra};
    return q;
}

BookQuery bookView(int16_t mes, int32_t sucursal, int16_t tipoIngreso, int16_t orden, int16_t anio)
{
    const bool acuse = anio >= 2014;
    const QString filtro = QStringLiteral(" WHERE F.nMesWrk = ? AND F.nlNumItemSuc = ? AND F.nbTipoCompra = ");
    BookQuery q;
    if (tipoIngreso == 1) {
        const QString nombre = NombreSucursal(sucursal);
        q.sql = bookColumns(QStringLiteral("''"), QStringLiteral("?"), acuse)
                + QStringLiteral(" FROM FacturaCompras AS F") + filtro + QStringLiteral("30 UNION ALL ")
                + bookColumns(QStringLiteral("''"), QStringLiteral("?"), acuse)
                + QStringLiteral(" FROM FacturaCompras AS F") + filtro + QStringLiteral("31 ORDER BY nlNumItem");
        q.params = {nombre, mes, sucursal, nombre, mes, sucursal};
        return q;
    }
    q.sql = bookColumns(kRutMasked, QStringLiteral("P.sNombre"), acuse)
            + QStringLiteral(" FROM FacturaCompras AS F LEFT JOIN mPersonas AS P ON F.sRut = P.sRut") + filtro
            + QStringLiteral("30 UNION ALL ") + bookColumns(kRefShown, QStringLiteral("E.sNombre"), acuse)
            + QStringLiteral(" FROM FacturaCompras AS F LEFT JOIN ReferenciaExp AS E ON F.nlNumItemRefExp = "
                             "E.nlNumItem")
            + filtro + QStringLiteral("31");
    q.params = {mes, sucursal, mes, sucursal};
    switch (orden) {
    case 0: q.sql += QStringLiteral(" ORDER BY nlNumItem"); break;
    case 1: q.sql += QStringLiteral(" ORDER BY RutRef, nlNumItemRefExp"); break;
    case 3: q.sql += QStringLiteral(" ORDER BY sCodDatoUsuario"); break;
    case 4: q.sql += QStringLiteral(" ORDER BY RutRef, nlNumItemRefExp, sCodDatoUsuario"); break;
    case 5: q.sql += QStringLiteral(" ORDER BY sCodDatoUsuario, RutRef, nlNumItemRefExp"); break;
    default: break;
    }
    return q;
}

BookQuery bookSums(int16_t mes, int32_t sucursal) { return {sums(true), {mes, sucursal}}; }
BookQuery printedSums(int16_t mes, int32_t sucursal) { return {sums(false), {mes, sucursal}}; }

} // namespace vt::books::purchases

using namespace vt::books::purchases;

bool AbrirComprasDetallado(vt::db::Recordset& rs, int16_t mes, int32_t sucursal, int16_t tipoCompra)
{
    return openShown(rs, detailedList(mes, sucursal, tipoCompra, gSesionLibros.nOrden), false);
}

bool AbrirComprasTotalizado(vt::db::Recordset& rs, int16_t mes, int32_t sucursal, int16_t tipoCompra,
                            int16_t rutEnBlanco)
{
    return openShown(rs, totalizedList(mes, sucursal, tipoCompra, rutEnBlanco != 0), false);
}

bool AbrirLibroCompras(vt::db::Recordset& rs, int16_t mes, int32_t sucursal, int16_t tipoIngreso, int16_t orden)
{
    return openShown(rs, bookView(mes, sucursal, tipoIngreso, orden, gSesionLibros.nAno), false);
}

bool AbrirSumasLibroCompras(vt::db::Recordset& rs, int16_t mes, int32_t sucursal)
{
    return openShown(rs, bookSums(mes, sucursal), true);
}

bool AbrirSumasImpresionCompras(vt::db::Recordset& rs, int16_t mes, int32_t sucursal)
{
    return openShown(rs, printedSums(mes, sucursal), true);
}

bool ContarComprasMes(double& cuenta, int16_t mes, int32_t sucursal)
{
    cuenta = 0;
    QString sql = QStringLiteral("SELECT Count(*) AS tCompra FROM FacturaCompras WHERE nMesWrk = ?");
    QVariantList p{mes};
    if (sucursal > 0) {
        sql += QStringLiteral(" AND nlNumItemSuc = ?");
        p << sucursal;
    }
    vt::db::Error err;
    const QVariant v = booksDatabase().scalar(sql, p, err);
    if (!err.ok()) {
        failed(err);
        return false;
    }
    cuenta = num(v);
    return true;
}

bool AlcanzaTopeComprasMes(int32_t sucursal, const QString& tabla, int16_t limite, int16_t nacional)
{
    // The table is a name, never a statement of its own.
    static const QRegularExpression nombre(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    vt::db::Error err;
    if (!nombre.match(tabla).hasMatch()) {
        err.set(3078, QStringLiteral("No se encuentra la tabla '") + tabla + QStringLiteral("'."));
        failed(err);
        return false;
    }
    const QVariant v = booksDatabase().scalar(
        QStringLiteral("SELECT Count(*) FROM ") + tabla
            + QStringLiteral(" WHERE nlNumItemSuc = ? AND nMesWrk = ? AND nbTipoCompra = ? AND bNula = 0"),
        {sucursal, gSesionLibros.nMes, nacional != 0 ? 30 : 31}, err);
    if (!err.ok()) {
        failed(err);
        return false;
    }
    return !v.isNull() && v.toDouble() >= limite;
}

// ---- month totals

namespace {

const std::array<const char*, 4> kKinds = {"ActFijo", "Realizable", "Gastos", "Otros"};
const std::array<const char*, 13> kTaxes = {
    "ndIVA",        "ndIVAIrrecuperable", "ndImpto_c127", "ndImpto_c544", "ndImpto_c28", "ndImpto_c576", "ndImpto_c33",
    "ndImpto_c149", "ndImpto_c85",        "ndIvaRetTot",  "ndIvaRetPar",  "nd12Harina",  "nd4Carne"};

QString sumWhen(const QString& condicion, const QString& expresion, const QString& nombre)
{
    return QStringLiteral(", Sum(CASE WHEN ") + condicion + QStringLiteral(" THEN ") + expresion
           + QStringLiteral(" ELSE 0 END) AS ") + nombre;
}

// The Form 29 code-544 amount the feed keeps in the asked month's record; 0 without an open
// Form 29 database.
bool readC544A(int16_t mes, double& valor, vt::db::Error& err)
{
    valor = 0;
    auto& db = vt::f29::f29Database();
    if (!db.isOpen())
        return true;
    const QVariant v = db.scalar(QStringLiteral("SELECT ndc544A FROM F29_") + vt::f29::twoDigitMonth(mes), err);
    valor = num(v);
    return err.ok();
}

} // namespace

bool SumarTotalesMesCompras(int16_t nFiltroSuc, int16_t nMes, int32_t nlNumItemSuc, ResumenCompras& r)
{
    r = ResumenCompras{};
    const bool con754 = PeriodoActual() >= QLatin1String("201410");
    const QString plain = QStringLiteral("nbTipoDoc NOT IN (2, 6)");
    const QString notes = QStringLiteral("nbTipoDoc IN (2, 6)");
    QString sql = QStringLiteral("SELECT Count(*) AS n");
    for (int tipo : {30, 31})
        for (const char* k : kKinds) {
            const QString expr = QStringLiteral("Nz(ndNeto%1, 0) + Nz(ndExen%1, 0)").arg(QLatin1String(k));
            const QString base = QStringLiteral("nbTipoCompra = %1 AND ").arg(tipo);
            sql += sumWhen(base + plain, expr, QStringLiteral("P%1%2").arg(tipo).arg(QLatin1String(k)));
            sql += sumWhen(base + notes, expr, QStringLiteral("N%1%2").arg(tipo).arg(QLatin1String(k)));
        }
    auto taxes = std::vector<QString>(kTaxes.begin(), kTaxes.end());
    if (con754)
        taxes.emplace_back(QStringLiteral("ndvariable754"));
    for (const QString& t : taxes) {
        sql += sumWhen(plain, QStringLiteral("Nz(") + t + QStringLiteral(", 0)"), QStringLiteral("P_") + t);
        sql += sumWhen(QStringLiteral("nbTipoDoc = 2"), QStringLiteral("Nz(") + t + QStringLiteral(", 0)"),
                       QStringLiteral("N_") + t);
    }
    for (const char* t : {"ndIVA", "ndIvaRetTot", "ndIvaRetPar"})
        sql += sumWhen(QStringLiteral("nbTipoDoc = 6"), QStringLiteral("Nz(%1, 0)").arg(QLatin1String(t)),
                       QStringLiteral("S_") + QLatin1String(t));
    sql += QStringLiteral(" FROM FacturaCompras WHERE nMesWrk = ? AND bNula = 0");
    QVariantList p{nMes};
    if (nFiltroSuc == 1) {
        sql += QStringLiteral(" AND nlNumItemSuc = ?");
        p << nlNumItemSuc;
    }
    vt::db::Error err;
    auto rs = booksDatabase().openRecordset(sql, p, err);
    double c544A = 0;
    if (err.ok())
        readC544A(nMes, c544A, err);
    if (!err.ok()) {
        rs.close();
        vt::books::dbCallFailed(err);
        gMensaje = QStringLiteral("Error ") + QString::number(err.number) + QStringLiteral(": ") + err.text;
        vt::msg::MsgBox(gMensaje, Buttons::Ok, Icon::Information);
        return false;
    }
    auto v = [&rs](const QString& nombre) { return num(rs.value(nombre)); };
    auto kind = [&v](char lado, int tipo, const char* k) {
        return v(QStringLiteral("%1%2%3").arg(QLatin1Char(lado)).arg(tipo).arg(QLatin1String(k)));
    };
    r.ndActFNac = kind('P', 30, "ActFijo");
    r.ndRealNac = kind('P', 30, "Realizable");
    r.ndGtosNac = kind('P', 30, "Gastos");
    r.ndOtroNac = kind('P', 30, "Otros");
    r.ndActFNCNac = kind('N', 30, "ActFijo");
    r.ndRealNCNac = kind('N', 30, "Realizable");
    r.ndGtosNCNac = kind('N', 30, "Gastos");
    r.ndOtroNCNac = kind('N', 30, "Otros");
    r.ndActFImp = kind('P', 31, "ActFijo");
    r.ndRealImp = kind('P', 31, "Realizable");
    r.ndGtosImp = kind('P', 31, "Gastos");
    r.ndOtroImp = kind('P', 31, "Otros");
    r.ndActFNCImp = kind('N', 31, "ActFijo");
    r.ndRealNCImp = kind('N', 31, "Realizable");
    r.ndGtosNCImp = kind('N', 31, "Gastos");
    r.ndOtroNCImp = kind('N', 31, "Otros");

    double proporcional = 0;
    for (const char* clave : {"IPFACREC", "IPFACCOM", "IPFACACT", "IPNTACRE", "IPNTADEB", "IPIMPGIR", "IPIMPACT"}) {
        double s = 0;
        SumaValorMensual(nFiltroSuc, 3, nMes, nlNumItemSuc, QLatin1String(clave), s, 0);
        proporcional += s;
    }
    if (proporcional < 0)
        proporcional = 0;
    auto neto = [&v](const char* t) {
        return v(QStringLiteral("P_") + QLatin1String(t)) - v(QStringLiteral("N_") + QLatin1String(t));
    };
    r.ndTotIva = neto("ndIVA") - proporcional;
    r.ndTotIvaIrrec = neto("ndIVAIrrecuperable") + proporcional;
    r.ndTotImptoC127 = neto("ndImpto_c127");
    r.ndTotImptoC544 = neto("ndImpto_c544");
    r.ndc544A = c544A;
    r.ndTotImptoC28 = neto("ndImpto_c28");
    r.ndTotImptoC576 = neto("ndImpto_c576");
    r.ndTotImptoC33 = neto("ndImpto_c33");
    r.ndTotImptoC149 = neto("ndImpto_c149");
    r.ndTotImptoC85 = neto("ndImpto_c85");
    if (con754)
        r.sumImpto754 = neto("ndvariable754");
    r.ndTotOtrosImpto = r.ndTotImptoC127 + r.ndc544A + r.ndTotImptoC28 + r.ndTotImptoC576 + r.ndTotImptoC33
                        + r.ndTotImptoC149 + r.ndTotImptoC85 + (con754 ? r.sumImpto754 : 0.0);
    r.ndL46Harina = neto("nd12Harina");
    r.ndL46Carne = neto("nd4Carne");
    r.ndTotAnticipos = r.ndL46Harina + r.ndL46Carne;
    r.ndTotRetTot = neto("ndIvaRetTot");
    r.ndTotRetPar = neto("ndIvaRetPar");
    r.ndTotIvaRetenido = r.ndTotRetTot + r.ndTotRetPar;
    r.ndTotRetNC = v(QStringLiteral("S_ndIvaRetTot")) + v(QStringLiteral("S_ndIvaRetPar"));
    r.ndTotIva -= v(QStringLiteral("S_ndIVA"));
    r.ndTotCompras =
        r.ndRealNac + r.ndActFNac + r.ndGtosNac + r.ndOtroNac + r.ndRealImp + r.ndActFImp + r.ndGtosImp + r.ndOtroImp;
    r.ndTotNC = r.ndRealNCNac + r.ndActFNCNac + r.ndGtosNCNac + r.ndOtroNCNac + r.ndRealNCImp + r.ndActFNCImp
                + r.ndGtosNCImp + r.ndOtroNCImp;
    return true;
}

void CalcularCentralizacionCompras(const ResumenCompras& r)
{
    auto& c = gTotalesCompras;
    const double v[8] = {(r.ndRealImp + r.ndRealNac) - (r.ndRealNCImp + r.ndRealNCNac),
                         (r.ndActFImp + r.ndActFNac) - (r.ndActFNCImp + r.ndActFNCNac),
                         (r.ndGtosImp + r.ndGtosNac) - (r.ndGtosNCImp + r.ndGtosNCNac),
                         (r.ndOtroImp + r.ndOtroNac) - (r.ndOtroNCImp + r.ndOtroNCNac),
                         r.ndTotIva,
                         r.ndTotIvaIrrec,
                         r.ndTotOtrosImpto,
                         r.ndTotAnticipos};
    double saldo = 0;
    for (int i = 0; i < 8; ++i) {
        c.lineas[i] = {};
        if (v[i] > 0)
            c.lineas[i].ndDebe = v[i];
        else if (v[i] < 0)
            c.lineas[i].ndHaber = -v[i];
        saldo += v[i];
    }
    c.ndIvaRetenido = std::abs(r.ndTotRetTot + r.ndTotRetPar - r.ndTotRetNC);
    saldo -= c.ndIvaRetenido;
    c.lineas[8] = {};
    if (saldo > 0)
        c.lineas[8].ndHaber = saldo;
    else if (saldo < 0)
        c.lineas[8].ndDebe = -saldo;
}

void CalcularTotalesCompras(int16_t nFiltroSuc, int16_t nMes, int32_t nlNumItemSuc, ResumenCompras& r)
{
    SumarTotalesMesCompras(nFiltroSuc, nMes, nlNumItemSuc, r);
    CalcularCentralizacionCompras(r);
}

// ---- deletions

namespace {

struct CountReset {
    const char* campo;
    const char* codigoCant;
    const char* codigoIva;
};
constexpr CountReset kSuper{"ndNumDocFcSuper", "761", "762"};
constexpr CountReset kInmueblePurchase{"ndNumDocFcINMUEBLE", "765", "766"};
constexpr CountReset kInmuebleSale{"ndNumDocInmueble", "763", "764"};

// Book codes of the monthly values: 3 purchases, 4 national sales.
bool resetCount(const CountReset& r, int16_t libroValores, int16_t mes, int32_t sucursal, vt::db::Error& err)
{
    return booksDatabase().execute(QStringLiteral("UPDATE tbValoresMensuales SET ndValor = 0 WHERE sCampo = ? AND "
                                                  "nMesWrk = ? AND nbLibro = ? AND nlNumItemSuc = ?"),
                                   {QLatin1String(r.campo), mes, libroValores, sucursal}, err);
}

void resetCodes(const CountReset& r, int16_t mes)
{
    // The code store writes the working month only.
    if (mes != gMesTrabajo)
        return;
    double numErr = 0;
    GrabarCodigoF29(QLatin1String(r.codigoCant), 0, numErr);
    GrabarCodigoF29(QLatin1String(r.codigoIva), 0, numErr);
}

struct DocMarks {
    bool found = false;
    bool super = false;
    bool inmueble = false;
    int16_t mes = 0;
    int32_t sucursal = 0;
};

DocMarks readMarks(int32_t item, int16_t libro, vt::db::Error& err)
{
    DocMarks m;
    const QString sql = libro == 1 ? QStringLiteral("SELECT bDocSuper, bINMUEBLE, nMesWrk, nlNumItemSuc FROM "
                                                    "FacturaCompras WHERE nlNumItem = ?")
                                   : QStringLiteral("SELECT 0 AS bDocSuper, bINMUEBLE, nMesWrk, nlNumItemSuc FROM "
                                                    "VentasFacturaNac WHERE nlNumItem = ?");
    auto rs = booksDatabase().openRecordset(sql, {item}, err);
    if (!err.ok() || rs.eof())
        return m;
    m.found = true;
    m.super = rs.value(0).toInt() != 0;
    m.inmueble = rs.value(1).toInt() != 0;
    m.mes = static_cast<int16_t>(rs.value(2).toInt());
    m.sucursal = rs.value(3).toInt();
    return m;
}

// The counts' rows of the document's own book, establishment and month; false on a failed update.
bool resetMarks(const DocMarks& m, int16_t libro, std::vector<const CountReset*>& codigos, vt::db::Error& err)
{
    std::vector<const CountReset*> r;
    if (libro == 1) {
        if (m.super)
            r.push_back(&kSuper);
        if (m.inmueble)
            r.push_back(&kInmueblePurchase);
    } else if (m.inmueble) {
        r.push_back(&kInmuebleSale);
    }
    for (const CountReset* c : r) {
        if (!resetCount(*c, libro == 1 ? 3 : 4, m.mes, m.sucursal, err))
            return false;
        codigos.push_back(c);
    }
    return true;
}

} // namespace

void ReiniciarValoresSuperInmueble(int32_t nlNumItem, int16_t libro)
{
    if (libro != 1 && libro != 2)
        return;
    vt::db::Error err;
    const DocMarks m = readMarks(nlNumItem, libro, err);
    if (!m.found)
        return;
    std::vector<const CountReset*> codigos;
    if (!resetMarks(m, libro, codigos, err))
        vt::books::dbCallFailed(err);
    for (const CountReset* c : codigos)
        resetCodes(*c, m.mes);
}

bool EliminarDocumentoCompra(int32_t nlNumItem)
{
    vt::db::Error err;
    std::vector<const CountReset*> codigos;
    DocMarks m;
    {
        vt::db::Transaction tx(booksDatabase(), err);
        if (err.ok())
            m = readMarks(nlNumItem, 1, err);
        if (err.ok() && m.found)
            resetMarks(m, 1, codigos, err);
        if (err.ok())
            booksDatabase().execute(QStringLiteral("DELETE FROM FacCompraDetalle WHERE nlNumItemFacCom = ?"),
                                    {nlNumItem}, err);
        if (err.ok())
            booksDatabase().execute(QStringLiteral("DELETE FROM FacturaCompras WHERE nlNumItem = ?"), {nlNumItem}, err);
        if (err.ok())
            tx.commit(err);
    }
    if (!err.ok()) {
        failed(err);
        return false;
    }
    for (const CountReset* c : codigos)
        resetCodes(*c, m.mes);
    return true;
}

bool EliminarMesCompras(int16_t mes, int32_t sucursal, int16_t tipoCompra)
{
    vt::db::Error err;
    {
        vt::db::Transaction tx(booksDatabase(), err);
        if (err.ok())
            booksDatabase().execute(
                QStringLiteral("DELETE FROM FacCompraDetalle WHERE nlNumItemFacCom IN (SELECT nlNumItem FROM "
                               "FacturaCompras WHERE nMesWrk = ? AND nlNumItemSuc = ? AND nbTipoCompra = ?)"),
                {mes, sucursal, tipoCompra}, err);
        if (err.ok())
            booksDatabase().execute(QStringLiteral("DELETE FROM FacturaCompras WHERE nMesWrk = ? AND nlNumItemSuc = "
                                                   "? AND nbTipoCompra = ?"),
                                    {mes, sucursal, tipoCompra}, err);
        if (err.ok())
            booksDatabase().execute(
                QStringLiteral("UPDATE tbValoresMensuales SET ndValor = 0 WHERE nMesWrk = ? AND nbLibro = 3 AND "
                               "nlNumItemSuc = ? AND sCampo IN ('ndNumDocFcINMUEBLE', 'ndNumDocFcSuper', "
                               "'ndNumDocFacEsp', 'ndNumDocElec', 'ndNumDocExeSin', 'ndNumDocFacAct', "
                               "'ndNumDocNCrTot')"),
                {mes, sucursal}, err);
        if (err.ok())
            tx.commit(err);
    }
    if (!err.ok()) {
        failed(err);
        return false;
    }
    // The Form 29 summary and codes are the working month's: another month's are not touched.
    if (mes == gMesTrabajo) {
        auto& f29 = vt::f29::f29Database();
        if (f29.isOpen()) {
            const QString tabla = QStringLiteral("COMDATA_") + vt::f29::twoDigitMonth(mes);
            // The summary row is replaced as a whole: never left empty by a failure between the two.
            vt::db::Error e;
            vt::db::Transaction tx(f29, e);
            if (e.ok() && vt::f29::layBlankPurchaseSummary(f29, tabla, e))
                tx.commit(e);
            if (!e.ok()) {
                failed(e);
                return false;
            }
        }
        for (const CountReset* c : {&kInmueblePurchase, &kSuper})
            resetCodes(*c, mes);
        gF29Compras.ndc761 = gF29Compras.ndc762 = gF29Compras.ndc765 = gF29Compras.ndc766 = 0;
    }
    gSesionLibros.nTipoIngreso = TipoIngresoLibro(gSesionLibros.nlNumItemSuc, gSesionLibros.nMes, 3);
    if (gSesionLibros.nTipoIngreso == 1) {
        BorraUltimoDia(3);
        gF29Compras.ndDocElec = gF29Compras.ndMonElec = gF29Compras.ndc511 = 0;
        gF29Compras.ndFac_Cant = gF29Compras.ndFac_Base = gF29Compras.ndFac_Impto = 0;
        gF29Compras.ndFco_Cant = gF29Compras.ndFco_Base = gF29Compras.ndFco_Impto = 0;
        gF29Compras.ndNCr_Cant = 0;
    }
    return true;
}

// ---- month sums by account

namespace {

// One sum over the month's documents that count (not void), of the establishment when nFiltroSuc is 1:
// `desde` the tables after FROM, the documents named F; `condicion` further conditions, or nothing.
bool monthSum(const QString& suma, const QString& desde, int16_t nFiltroSuc, int16_t nMes, int32_t sucursal,
              const QString& condicion, QVariantList p, double& total)
{
    total = 0;
    QString sql = QStringLiteral("SELECT Sum(") + suma + QStringLiteral(") FROM ") + desde
                  + QStringLiteral(" WHERE F.nMesWrk = ? AND F.bNula = 0")
                  + (condicion.isEmpty() ? QString() : QStringLiteral(" AND ") + condicion);
    p.prepend(nMes);
    if (nFiltroSuc == 1) {
        sql += QStringLiteral(" AND F.nlNumItemSuc = ?");
        p << sucursal;
    }
    vt::db::Error err;
    const QVariant v = booksDatabase().scalar(sql, p, err);
    if (!err.ok()) {
        failed(err);
        return false;
    }
    total = num(v);
    return true;
}

bool sumLines(int16_t nFiltroSuc, int16_t nMes, int32_t sucursal, const QString& condicion, QVariantList p,
              double& total)
{
    return monthSum(vt::books::purchases::montoConSignoCompra(QStringLiteral("F"), QStringLiteral("D.ndMonto")),
                    QStringLiteral("FacCompraDetalle AS D INNER JOIN FacturaCompras AS F ON "
                                   "D.nlNumItemFacCom = F.nlNumItem"),
                    nFiltroSuc, nMes, sucursal, condicion, std::move(p), total);
}

bool sumPair(int16_t nFiltroSuc, int16_t nMes, int32_t sucursal, int16_t tipoCta, bool conCuenta, double& neto,
             double& exento)
{
    neto = exento = 0;
    const QString cuenta = conCuenta ? QStringLiteral("D.nlNumItemCta <> -1") : QStringLiteral("D.nlNumItemCta = -1");
    return sumLines(nFiltroSuc, nMes, sucursal, cuenta + QStringLiteral(" AND D.nbTipoMonto = 0 AND D.nbTipoCta = ?"),
                    {tipoCta}, neto)
           && sumLines(nFiltroSuc, nMes, sucursal,
                       cuenta + QStringLiteral(" AND D.nbTipoMonto = 1 AND D.nbTipoCta = ?"), {tipoCta}, exento);
}

// What the month's documents of a purchase kind carry without an account: their own amount of the kind
// less their lines with an account, whether or not a line without account was stored. An amount typed
// straight into a kind whose field offers the breakdown, a loaded document or a month stored before
// the lines were kept leave no such line, and the accounts must still add up to the book's purchases.
bool withoutAccount(int16_t nFiltroSuc, int16_t nMes, int32_t sucursal, int16_t tipoCta, int16_t tipoMonto,
                    const QString& columna, double& out)
{
    out = 0;
    double documentos = 0;
    if (!monthSum(signed_(columna), QStringLiteral("FacturaCompras AS F"), nFiltroSuc, nMes, sucursal, QString(), {},
                  documentos))
        return false;
    double conCuenta = 0;
    if (!sumLines(nFiltroSuc, nMes, sucursal,
                  QStringLiteral("D.nlNumItemCta <> -1 AND D.nbTipoMonto = ? AND D.nbTipoCta = ?"),
                  {tipoMonto, tipoCta}, conCuenta))
        return false;
    out = documentos - conCuenta;
    return true;
}

} // namespace

bool SumarMontoCtaCompras(int16_t nFiltroSuc, int16_t nMes, int32_t nlNumItemSuc, int32_t nlNumItemCta,
                          int16_t nbTipoMonto, int16_t nbTipoCta, double& ndTotal)
{
    return sumLines(nFiltroSuc, nMes, nlNumItemSuc,
                    QStringLiteral("D.nlNumItemCta = ? AND D.nbTipoMonto = ? AND D.nbTipoCta = ?"),
                    {nlNumItemCta, nbTipoMonto, nbTipoCta}, ndTotal);
}

bool SumarMontoCuentaCompras(int16_t nMes, int32_t nlNumItemCta, double& ndTotal)
{
    return sumLines(0, nMes, 0, QStringLiteral("D.nlNumItemCta = ?"), {nlNumItemCta}, ndTotal);
}

bool SumarMontoConCtaCompras(int16_t nFiltroSuc, int16_t nMes, int32_t nlNumItemSuc, int16_t nbTipoCta, double& ndNeto,
                             double& ndExento)
{
    return sumPair(nFiltroSuc, nMes, nlNumItemSuc, nbTipoCta, true, ndNeto, ndExento);
}

bool SumarMontoSinCtaCompras(int16_t nFiltroSuc, int16_t nMes, int32_t nlNumItemSuc, int16_t nbTipoCta, double& ndNeto,
                             double& ndExento)
{
    ndNeto = ndExento = 0;
    if (nbTipoCta < 1 || nbTipoCta > 4)
        return sumPair(nFiltroSuc, nMes, nlNumItemSuc, nbTipoCta, false, ndNeto, ndExento);
    static constexpr const char* kNetos[] = {"ndNetoRealizable", "ndNetoActFijo", "ndNetoGastos", "ndNetoOtros"};
    static constexpr const char* kExentos[] = {"ndExenRealizable", "ndExenActFijo", "ndExenGastos", "ndExenOtros"};
    const auto k = static_cast<size_t>(nbTipoCta - 1);
    return withoutAccount(nFiltroSuc, nMes, nlNumItemSuc, nbTipoCta, 0, QLatin1String(kNetos[k]), ndNeto)
           && withoutAccount(nFiltroSuc, nMes, nlNumItemSuc, nbTipoCta, 1, QLatin1String(kExentos[k]), ndExento);
}

void SumarColumnaCompras(int16_t nFiltroSuc, int16_t nMes, int32_t nlNumItemSuc, const QString& sColumna,
                         double& ndTotal)
{
    ndTotal = 0;
    // Only a column name reaches the statement.
    static const QRegularExpression nombre(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!nombre.match(sColumna).hasMatch())
        return;
    QString sql = QStringLiteral("SELECT Sum(CASE WHEN nbTipoDoc = 2 THEN -1 ELSE 1 END * ") + sColumna
                  + QStringLiteral(") FROM FacturaCompras WHERE nMesWrk = ? AND bNula = 0");
    QVariantList p{nMes};
    if (nFiltroSuc == 1) {
        sql += QStringLiteral(" AND nlNumItemSuc = ?");
        p << nlNumItemSuc;
    }
    vt::db::Error err;
    const QVariant v = booksDatabase().scalar(sql, p, err);
    if (err.ok())
        ndTotal = num(v);
}

bool ValidarDocCompraCarga(RegCom& doc, int32_t& nCodError)
{
    nCodError = 0;
    QString sql = QStringLiteral("SELECT Count(*) FROM FacturaCompras WHERE nMesWrk = ? AND nlNumItemSuc = ? AND "
                                 "nbTipoCompra = ? AND nbTipoDoc = ? AND Trim(nlNumDoctxt) = ?");
    QVariantList p{doc.nMesWrk, doc.nlNumItemSuc, doc.nbTipoCompra, doc.nbTipoDoc, doc.nlNumDocTXT.trimmed()};
    // A yes/no column is never Null in the books' own files; a row written without it reads false.
    if (doc.nbTipoCompra == 30) {
        sql += QStringLiteral(" AND ") + vt::books::rutFormsIn(QStringLiteral("sRut"), doc.sRut)
               + QStringLiteral(" AND Coalesce(bDocE, 0) = ?");
        p << vt::books::rutFormsValues(doc.sRut) << (doc.bDocE ? -1 : 0);
    } else if (doc.nbTipoCompra == 31) {
        sql += QStringLiteral(" AND nlNumItemRefExp = ?");
        p << doc.nlNumItemRefExp;
    }
    vt::db::Error err;
    const QVariant iguales = booksDatabase().scalar(sql, p, err);
    if (!err.ok()) {
        nCodError = 1;
        return false;
    }
    bool valido = true;
    if (num(iguales) > 0) {
        nCodError = 2;
        valido = false;
    }
    // A loaded document carries only its parts; its totals are computed here, over every tax the
    // package may hold.
    doc.ndTotNeto = doc.ndNetoActFijo + doc.ndNetoOtros + doc.ndNetoRealizable + doc.ndNetoGastos;
    doc.ndTotExento = doc.ndExenActFijo + doc.ndExenOtros + doc.ndExenRealizable + doc.ndExenGastos;
    doc.ndIVA = doc.ndIvaActFijo + doc.ndIvaOtros + doc.ndIvaRealizable + doc.ndIvaGastos;
    doc.ndIVAIrrecuperable = doc.ndIvaIrreActFijo + doc.ndIvaIrreOtros + doc.ndIvaIrreRealizable + doc.ndIvaIrreGastos;
    doc.ndTotOtrosImpto = doc.ndImpto_c575 + doc.ndImpto_c28 + doc.ndImpto_c576 + doc.ndImpto_c574 + doc.ndImpto_c33
                          + doc.ndImpto_c580 + doc.ndImpto_c149 + doc.ndImpto_c582 + doc.ndImpto_c85 + doc.ndImpto_c127
                          + doc.ndImpto_c544 + doc.ndvariable753;
    doc.ndTotAnticipos = doc.nd4Carne + doc.nd12Harina;
    doc.ndTotIvaRetenido = doc.ndIvaRetPar + doc.ndIvaRetTot;
    doc.ndTotDocumen = doc.ndTotExento + doc.ndTotNeto + doc.ndIVA + doc.ndIVAIrrecuperable + doc.ndTotOtrosImpto
                       + doc.ndTotAnticipos - doc.ndTotIvaRetenido;
    if (doc.ndTotDocumen < 0) {
        nCodError = 3;
        doc.ndTotDocumen = 0;
        valido = false;
    }
    return valido;
}

namespace vt::books::purchases {

bool accountsWithMovement(int16_t alcance, int16_t mes, int32_t sucursal, int16_t tipoCta, BookQuery& q)
{
    // The chart of accounts lies in another file: its rows enter the statement as values.
    vt::db::Error err;
    auto cuentas =
        definitionsDatabase().openRecordset(QStringLiteral("SELECT nlNumItem, sNumero, sNombre FROM Cuentas"), err);
    if (!err.ok()) {
        failed(err);
        return false;
    }
    QStringList filas;
    QVariantList p;
    for (; !cuentas.eof(); cuentas.moveNext()) {
        filas << QStringLiteral("(?, ?, ?)");
        p << cuentas.value(0) << cuentas.value(1) << cuentas.value(2);
    }
    q.sql = QStringLiteral("WITH Tmp2(nlNumItem, sNumero, sNombre) AS (")
            + (filas.isEmpty() ? QStringLiteral("SELECT NULL, NULL, NULL WHERE 0")
                               : QStringLiteral("VALUES ") + filas.join(QLatin1Char(',')))
            + QStringLiteral("), Tmp1 AS (SELECT D.nlNumItemCta FROM FacCompraDetalle AS D INNER JOIN FacturaCompras "
                             "AS F ON D.nlNumItemFacCom = F.nlNumItem WHERE F.nMesWrk = ? AND F.bNula = 0 AND "
                             "D.nbTipoCta = ?");
    p << mes << tipoCta;
    if (alcance == 1) {
        q.sql += QStringLiteral(" AND F.nlNumItemSuc = ?");
        p << sucursal;
    }
    q.sql += QStringLiteral(" GROUP BY D.nlNumItemCta) SELECT T1.nlNumItemCta, T2.sNumero AS cNumCta, T2.sNombre AS "
                            "cDescripcion FROM Tmp2 AS T2 INNER JOIN Tmp1 AS T1 ON T2.nlNumItem = T1.nlNumItemCta");
    q.params = p;
    return true;
}

} // namespace vt::books::purchases

bool AbrirCtasConMovCompras(int16_t alcance, vt::db::Recordset& rs, int16_t mes, int32_t sucursal, int16_t tipoCta)
{
    BookQuery q;
    if (!accountsWithMovement(alcance, mes, sucursal, tipoCta, q)) {
        rs.close();
        return false;
    }
    vt::db::Error err;
    rs = booksDatabase().openRecordset(q.sql, q.params, err);
    if (!err.ok()) {
        rs.close();
        failed(err);
        return false;
    }
    return true;
}

// ---- Form 29 summary helpers

int16_t ColumnasTotalesCompras(int16_t nMes, int32_t nlNumItemSuc)
{
    for (int i = 0; i < 7; ++i)
        gColumnasTotalesVta[static_cast<size_t>(i)] = QStringLiteral("*");
    for (size_t i = 7; i < gColumnasTotalesVta.size(); ++i)
        gColumnasTotalesVta[i].clear();
    // The total columns are all the table's rows, in the direct print's order.
    static constexpr auto kColumnas = vt::books::purchases::columnasComprasImpresas();
    QString sql = QStringLiteral("SELECT ");
    for (size_t i = 0; i < kColumnas.size(); ++i)
        sql += (i ? QStringLiteral(", Sum(") : QStringLiteral("Sum(")) + QLatin1String(kColumnas[i]->columna)
               + QStringLiteral(")");
    sql += QStringLiteral(" FROM FacturaCompras WHERE nMesWrk = ?");
    QVariantList p{nMes};
    if (nlNumItemSuc != 0) {
        sql += QStringLiteral(" AND nlNumItemSuc = ?");
        p << nlNumItemSuc;
    }
    vt::db::Error err;
    auto rs = booksDatabase().openRecordset(sql, p, err);
    if (!err.ok()) {
        failed(err);
        return 3;
    }
    int16_t n = 0;
    for (size_t i = 0; i < kColumnas.size() && !rs.eof(); ++i)
        if (num(rs.value(static_cast<int>(i))) > 0)
            gColumnasTotalesVta[static_cast<size_t>(n++)] = QLatin1String(kColumnas[i]->titulo);
    return n;
}

void EliminaResumenF29Com(int16_t nMes, int32_t nlNumItemSuc, bool mostrarAviso)
{
    struct Figura {
        QString campo;
        bool mesSiguiente;
        QString linea;
    };
    std::vector<Figura> figuras = {
        {QStringLiteral("NumUTMHarinaCOM"), true,
         QStringLiteral("- Nro. de UTM's, remanente mes anterior para Harina.")},
        {QStringLiteral("ndDevHarinaCOM"), false, QString::fromUtf8("- Devolución solicitada para Harina.")},
        {QStringLiteral("NumUTMCarneCOM"), true, QStringLiteral("- Nro. de UTM's, remanente mes anterior para Carne.")},
        {QStringLiteral("ndDevCarneCOM"), false, QString::fromUtf8("- Devolución solicitada para Carne.")},
        {QStringLiteral("ndCantFacL12COM"), false, QStringLiteral("- Cantidad de Facturas recibidas.")},
        {QStringLiteral("ndCreFiscL12COM"), false, QString::fromUtf8(" Ajuste crédito fiscal L12.")}};
    for (int l = 13; l <= 20; ++l)
        figuras.push_back(
            {QStringLiteral("ndImptoL%1COM").arg(l), false, QString::fromUtf8(" Ajuste crédito fiscal L%1.").arg(l)});
    QString lista;
    int cuenta = 0;
    for (const auto& f : figuras) {
        double suma = 0;
        SumaValorMensual(1, 3, nMes, nlNumItemSuc, f.campo, suma, 0);
        if (suma <= 0)
            continue;
        BorraValorMensual(3, nMes, nlNumItemSuc, f.campo);
        if (f.mesSiguiente)
            BorraValorMensual(3, static_cast<int16_t>(nMes + 1), nlNumItemSuc, f.campo);
        lista += f.linea + QStringLiteral("\r\n");
        ++cuenta;
    }
    if (mostrarAviso && cuenta > 0)
        vt::msg::MsgBox(QString::fromUtf8("Al utilizar esta opción se eliminaran los datos ingresados en forma directa "
                                          "en Resumen Formulario 29, correspondientes a :  ")
                            + QStringLiteral("\r\n") + lista + QStringLiteral("\r\n")
                            + QString::fromUtf8("Verifique la eliminación correspondiente."),
                        Buttons::Ok, Icon::Information);
}
