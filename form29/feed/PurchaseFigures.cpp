// The purchase figures of a month (gF29Compras, session/FeedState.h) from the purchases book: document
// counts per line, the line sums after the proportional non-recoverable VAT, lines 13 to 16, the other and
// specific taxes, and the fuel-tax values that also reach the month record.

#include "form29/feed/PurchaseFigures.h"

#include "admin/TaxpayerRules.h"
#include "books/store/BasesLibros.h"
#include "books/store/ValoresMensuales.h"
#include "common/Conversions.h"
#include "form29/F29Base.h"
#include "form29/FuelTax.h"
#include "form29/Iepd.h"
#include "form29/feed/BookTotalsFile.h"
#include "form29/feed/StoredFigures.h"
#include "form29/feed/internal/FeedDb.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "session/BooksState.h"
#include "session/F29State.h"
#include "session/FeedState.h"
#include "session/Period.h"

#include <QDate>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <optional>

using vt::feed::num;
using vt::feed::sqlInt;

namespace {

const QString F = QStringLiteral("FacturaCompras.");

// The sums of one line; `filas` the rows of the establishments kept in detail.
struct LineSums {
    double filas = 0, totNeto = 0, netOtr = 0, netAct = 0, netRea = 0, netGto = 0, totIva = 0, ivaOtr = 0, ivaAct = 0,
           ivaRea = 0, ivaGto = 0, retTot = 0, retPar = 0;
};

// The VAT of the line's sums that the line's credit is worked from.
enum class LineVat : uint8_t {
    Business,   // of the business line: other, realizable and expense VAT
    FixedAsset, // of fixed assets
    Total,      // all of it
};

double lineVat(LineVat v, const LineSums& s)
{
    switch (v) {
    case LineVat::Business: return s.ivaOtr + s.ivaRea + s.ivaGto;
    case LineVat::FixedAsset: return s.ivaAct;
    case LineVat::Total: break;
    }
    return s.totIva;
}

void deduct(double iva, double almacenado, double& impto, double& impIni, double& cantidad, bool anulaCantidad);

// The month record's fields of one kind of note on purchase invoices.
struct NoteFields {
    double F29Compras::*cantidad;
    double F29Compras::*base;
    double F29Compras::*impto;
    double F29Compras::*inicial;
    double F29Compras::*retTot;
    double F29Compras::*retPar;
    double F29Compras::*noRet;
};
constexpr NoteFields kCreditNotes = {
    &F29Compras::ndNCFC_Cant,   &F29Compras::ndNCFC_Base,   &F29Compras::ndNCFC_Impto, &F29Compras::ndNCFC_ImptoIni,
    &F29Compras::ndNCFC_RetTot, &F29Compras::ndNCFC_RetPar, &F29Compras::ndNCFC_NoRet};
constexpr NoteFields kDebitNotes = {
    &F29Compras::ndNDFC_Cant,   &F29Compras::ndNDFC_Base,   &F29Compras::ndNDFC_Impto, &F29Compras::ndNDFC_ImptoIni,
    &F29Compras::ndNDFC_RetTot, &F29Compras::ndNDFC_RetPar, &F29Compras::ndNDFC_NoRet};

// The notes on purchase invoices count no documents without a net amount.
void invoiceNote(F29Compras& f, const NoteFields& k, double iva, const LineSums& s, double cantidad, double almacenado)
{
    f.*k.cantidad = s.totNeto == 0 ? 0 : cantidad;
    f.*k.base = s.totNeto;
    deduct(iva, almacenado, f.*k.impto, f.*k.inicial, f.*k.cantidad, true);
    f.*k.retTot = s.retTot;
    f.*k.retPar = s.retPar;
    f.*k.noRet = f.*k.impto - f.*k.retTot - f.*k.retPar;
}

// A line's figures in the month's purchase figures, from its sums, its document count and its
// stored proportional non-recoverable VAT.
using LineFigures = void (*)(F29Compras& f, const LineSums& s, LineVat iva, double cantidad, double almacenado);

// The figures a line's sum writes, set to 0 before the month is summed.
using LineReset = void (*)(F29Compras& f);

struct LineFields {
    const char* linea;
    const char* campoCuenta; // stored count of totalized establishments
    const char* campoIP;     // stored proportional non-recoverable VAT, or nullptr
    LineVat iva;             // the VAT of the line, and that the stored value is capped at
    LineFigures figuras;     // nullptr: the line is summed elsewhere
    LineReset limpia;
};

constexpr LineFields kLines[] = {
    {"L13", "ndNumDocElec", nullptr, LineVat::Total, nullptr, nullptr},
    {"L14", "ndNumDocAfeSin", nullptr, LineVat::Total, nullptr, nullptr},
    {"L15", "ndNumDocImpSin", nullptr, LineVat::Total, nullptr, nullptr},
    {"L16", "ndNumDocExeSin", nullptr, LineVat::Total, nullptr, nullptr},
    {"L17a", "ndNumDocFacEsp", "IPFACREC", LineVat::Business,
     [](F29Compras& f, const LineSums& s, LineVat iva, double cantidad, double almacenado) {
         f.ndFac_Cant = cantidad;
         f.ndFac_Base = s.netOtr + s.netRea + s.netGto;
         deduct(lineVat(iva, s), almacenado, f.ndFac_Impto, f.ndFac_ImptoIni, f.ndFac_Cant, false);
     },
     [](F29Compras& f) { f.ndFac_Cant = f.ndFac_Base = f.ndFac_Impto = f.ndFac_ImptoIni = 0; }},
    {"L17a1", "ndNumDocFcSuper", nullptr, LineVat::Total,
     [](F29Compras& f, const LineSums& s, LineVat, double cantidad, double) {
         f.ndc761 = cantidad;
         f.ndc762 = s.totIva - s.ivaAct;
     },
     [](F29Compras& f) { f.ndc761 = f.ndc762 = 0; }},
    {"L17a2", "ndNumDocFcINMUEBLE", nullptr, LineVat::Total,
     [](F29Compras& f, const LineSums& s, LineVat, double cantidad, double) {
         f.ndc765 = cantidad;
         f.ndc766 = s.totIva;
     },
     [](F29Compras& f) { f.ndc765 = f.ndc766 = 0; }},
    {"L17x", "ndNumDocFcc", "IPFACCOM", LineVat::Total,
     [](F29Compras& f, const LineSums& s, LineVat iva, double cantidad, double almacenado) {
         f.ndFco_Cant = cantidad;
         f.ndFco_Base = s.totNeto;
         deduct(lineVat(iva, s), almacenado, f.ndFco_Impto, f.ndFco_ImptoIni, f.ndFco_Cant, true);
         f.ImptoRetTot = s.retTot;
         f.ImptoRetPar = s.retPar;
         f.ImptoNoRet = s.totIva - s.retTot - s.retPar;
     },
     [](F29Compras& f) {
         f.ndFco_Cant = f.ndFco_Base = f.ndFco_Impto = f.ndFco_ImptoIni = f.ImptoRetTot = f.ImptoRetPar = f.DocTotAfe =
             f.ImptoTotAfe = 0;
     }},
    {"L17b", "ndNumDocNCFcc", "IPFACCOM", LineVat::Total,
     [](F29Compras& f, const LineSums& s, LineVat iva, double cantidad, double almacenado) {
         invoiceNote(f, kCreditNotes, lineVat(iva, s), s, cantidad, almacenado);
     },
     [](F29Compras& f) { f.ndNCFC_Cant = f.ndNCFC_Base = f.ndNCFC_Impto = f.ndNCFC_RetTot = f.ndNCFC_RetPar = 0; }},
    {"L17c", "ndNumDocNDFcc", "IPFACCOM", LineVat::Total,
     [](F29Compras& f, const LineSums& s, LineVat iva, double cantidad, double almacenado) {
         invoiceNote(f, kDebitNotes, lineVat(iva, s), s, cantidad, almacenado);
     },
     [](F29Compras& f) { f.ndNDFC_Cant = f.ndNDFC_Base = f.ndNDFC_Impto = f.ndNDFC_RetTot = f.ndNDFC_RetPar = 0; }},
    {"L18", "ndNumDocFacAct", "IPFACACT", LineVat::FixedAsset,
     [](F29Compras& f, const LineSums& s, LineVat iva, double cantidad, double almacenado) {
         f.ndFaa_Cant = cantidad;
         f.ndFaa_Base = s.netAct;
         deduct(lineVat(iva, s), almacenado, f.ndFaa_Impto, f.ndFaa_ImptoIni, f.ndFaa_Cant, false);
     },
     [](F29Compras& f) { f.ndFaa_Cant = f.ndFaa_Base = f.ndFaa_Impto = f.ndFaa_ImptoIni = 0; }},
    {"L19", "ndNumDocNCrTot", "IPNTACRE", LineVat::Total,
     [](F29Compras& f, const LineSums& s, LineVat iva, double cantidad, double almacenado) {
         f.ndNCr_Cant = cantidad;
         f.ndNCr_Base = s.totNeto;
         deduct(lineVat(iva, s), almacenado, f.ndNCr_Impto, f.ndNCr_ImptoIni, f.ndNCr_Cant, false);
     },
     [](F29Compras& f) { f.ndNCr_Cant = f.ndNCr_Base = f.ndNCr_Impto = f.ndNCr_ImptoIni = 0; }},
    {"L20", "ndNumDocNDeTot", "IPNTADEB", LineVat::Total,
     [](F29Compras& f, const LineSums& s, LineVat iva, double cantidad, double almacenado) {
         f.ndNDe_Cant = s.totNeto == 0 ? 0 : cantidad;
         f.ndNDe_Base = s.totNeto;
         deduct(lineVat(iva, s), almacenado, f.ndNDe_Impto, f.ndNDe_ImptoIni, f.ndNDe_Cant, false);
     },
     [](F29Compras& f) { f.ndNDe_Cant = f.ndNDe_Base = f.ndNDe_Impto = f.ndNDe_ImptoIni = 0; }},
    {"L21", "ndNumDocImpEsp", "IPIMPGIR", LineVat::Business,
     [](F29Compras& f, const LineSums& s, LineVat iva, double cantidad, double almacenado) {
         f.ndFig_Cant = cantidad;
         f.ndFig_Base = s.netOtr + s.netRea + s.netGto;
         deduct(lineVat(iva, s), almacenado, f.ndFig_Impto, f.ndFig_ImptoIni, f.ndFig_Cant, false);
     },
     [](F29Compras& f) { f.ndFig_Cant = f.ndFig_Base = f.ndFig_Impto = f.ndFig_ImptoIni = 0; }},
    {"L22", "ndNumDocImpAct", "IPIMPACT", LineVat::FixedAsset,
     [](F29Compras& f, const LineSums& s, LineVat iva, double cantidad, double almacenado) {
         f.ndFia_Cant = cantidad;
         f.ndFia_Base = s.netAct;
         deduct(lineVat(iva, s), almacenado, f.ndFia_Impto, f.ndFia_ImptoIni, f.ndFia_Cant, false);
     },
     [](F29Compras& f) { f.ndFia_Cant = f.ndFia_Base = f.ndFia_Impto = f.ndFia_ImptoIni = 0; }},
    {"L32", "ndNumDocCITE", nullptr, LineVat::Total,
     [](F29Compras& f, const LineSums& s, LineVat, double cantidad, double) {
         f.ndCITE_Cant = cantidad;
         f.ndc712 = s.ivaOtr;
     },
     [](F29Compras& f) { f.ndCITE_Cant = f.ndc712 = 0; }},
};

const LineFields* lineFields(const QString& linea)
{
    for (const LineFields& l : kLines)
        if (linea == QLatin1String(l.linea))
            return &l;
    return nullptr;
}

QString c(const char* condition) { return QStringLiteral(" AND ") + F + QLatin1String(condition); }

// The conditions of a line; `ajuste` gives those of the capping of the stored VAT.
QString lineConditions(const QString& linea, bool ajuste)
{
    const QString p = PeriodoActual();
    const QString netoGiro = QStringLiteral(" AND (") + F + QStringLiteral("ndNetoOtros > 0 OR ") + F
                             + QStringLiteral("ndNetoRealizable > 0 OR ") + F + QStringLiteral("ndNetoGastos > 0)");
    const QString ivaGiro = QStringLiteral(" AND (") + F + QStringLiteral("ndIvaOtros > 0 OR ") + F
                            + QStringLiteral("ndIvaRealizable > 0 OR ") + F + QStringLiteral("ndIvaGastos > 0)");
    const QString facturasGiro = c("nbTipoCompra = 30") + c("nbTipoDoc = 0") + netoGiro + ivaGiro;
    const QString importacion = c("nbTipoCompra = 31") + QStringLiteral(" AND (") + F
                                + QStringLiteral("nbTipoDoc = 0 OR ") + F + QStringLiteral("nbTipoDoc = 4)");
    const QString ivaCredito = QStringLiteral(" AND ") + F + QStringLiteral("ndIVA <> ") + F
                               + QStringLiteral("ndIVAIrrecuperable AND ") + F + QStringLiteral("ndIva > 0");
    if (linea == QLatin1String("L17a")) {
        QString s = facturasGiro;
        if (!ajuste && p >= QLatin1String("201507"))
            // A purchase stored without a mark (loaded before its period) is neither.
            s += c("bDocSuper IS NOT -1") + c("bINMUEBLE IS NOT -1");
        return s;
    }
    if (linea == QLatin1String("L17a1"))
        return facturasGiro + (p >= QLatin1String("201507") ? c("bDocSuper = -1") : QString());
    if (linea == QLatin1String("L17a2"))
        return facturasGiro + (p >= QLatin1String("201601") ? c("bINMUEBLE = -1") : QString());
    if (linea == QLatin1String("L17x"))
        return c("nbTipoCompra = 30") + QStringLiteral(" AND (") + F + QStringLiteral("nbTipoDoc = 3 OR ") + F
               + QStringLiteral("nbTipoDoc = 9) AND (") + F + QStringLiteral("ndIvaRetTot > 0 OR ") + F
               + QStringLiteral("ndIvaRetPar > 0)");
    if (linea == QLatin1String("L17b"))
        return c("nbTipoCompra = 30") + c("nbTipoDoc = 6");
    if (linea == QLatin1String("L17c"))
        return c("nbTipoCompra = 30") + c("nbTipoDoc = 7");
    if (linea == QLatin1String("L18"))
        return c("nbTipoCompra = 30") + c("nbTipoDoc = 0") + c("ndNetoActFijo > 0") + c("ndIvaActFijo > 0");
    const bool notasFactCompra = p >= QLatin1String("201901");
    if (linea == QLatin1String("L19")) {
        if (ajuste)
            return c("nbTipoDoc = 2");
        return c("ndTotNeto > 0")
               + (notasFactCompra ? QStringLiteral(" AND (") + F + QStringLiteral("nbTipoDoc = 2 OR ") + F
                                        + QStringLiteral("nbTipoDoc = 6)")
                                  : c("nbTipoDoc = 2"))
               + c("ndIVA > 0") + c("ndIVAIrrecuperable >= 0");
    }
    if (linea == QLatin1String("L20")) {
        if (ajuste || !notasFactCompra)
            return c("nbTipoDoc = 1");
        return QStringLiteral(" AND (") + F + QStringLiteral("nbTipoDoc = 1 OR ") + F
               + QStringLiteral("nbTipoDoc = 7)");
    }
    if (linea == QLatin1String("L21"))
        return importacion + netoGiro + ivaCredito;
    if (linea == QLatin1String("L22"))
        return importacion + c("ndNetoActFijo > 0") + ivaCredito;
    if (linea == QLatin1String("L32"))
        return c("nbTipoCompra = 30") + c("nbTipoDoc = 8");
    return {};
}

// The summed columns of a line and the names they are read by.
constexpr std::pair<const char*, const char*> kLineColumns[] = {
    {"ndTotNeto", "SumTotNeto"},       {"ndNetoOtros", "SumNetOtr"},    {"ndNetoActFijo", "SumNetAct"},
    {"ndNetoRealizable", "SumNetRea"}, {"ndNetoGastos", "SumNetGto"},   {"ndIVA", "SumTotIVA"},
    {"ndIvaOtros", "SumIvaOtr"},       {"ndIvaActFijo", "SumIvaAct"},   {"ndIvaRealizable", "SumIvaRea"},
    {"ndIvaGastos", "SumIvaGto"},      {"ndIvaRetTot", "SumIvaRetTot"}, {"ndIvaRetPar", "SumIvaRetPar"}};

QString lineWhere(int16_t alcance, int16_t nMes, int32_t suc, const QString& condiciones)
{
    return QStringLiteral(" WHERE ") + F + QStringLiteral("nMesWrk = ") + sqlInt(nMes) + QStringLiteral(" AND ") + F
           + QStringLiteral("bNula = 0") + condiciones
           + vt::feed::scopeCondition(alcance, F + QStringLiteral("nlNumItemSuc"), suc);
}

// The sums of a line; `conCuenta` also counts the rows of the establishments kept in detail that
// month (the count of CuentaDocumentosLinea, in the same pass over the month's documents).
QString lineSumSql(int16_t alcance, int16_t nMes, int32_t suc, const QString& condiciones, bool conCuenta = false)
{
    QString sql = QStringLiteral("SELECT ");
    for (const auto& [columna, nombre] : kLineColumns)
        sql += (sql.size() > 7 ? QStringLiteral(", Sum(") : QStringLiteral("Sum(")) + F + QLatin1String(columna)
               + QStringLiteral(") AS ") + QLatin1String(nombre);
    sql += conCuenta ? QStringLiteral(", Sum(CASE WHEN TbDetSucVta.nIngCom = 0 THEN 1 ELSE 0 END) AS nCantidad "
                                      "FROM FacturaCompras LEFT JOIN TbDetSucVta ON ")
                           + F + QStringLiteral("nlNumItemSuc = TbDetSucVta.nlNumItemSuc")
                     : QStringLiteral(" FROM FacturaCompras");
    return sql + lineWhere(alcance, nMes, suc, condiciones);
}

const QString kNoCredito = QStringLiteral(" AND FacturaCompras.nbTipoDoc <> 2 AND FacturaCompras.nbTipoDoc <> 6");
const QString kCredito = QStringLiteral(" AND (FacturaCompras.nbTipoDoc = 2 OR FacturaCompras.nbTipoDoc = 6)");

// The further conditions of the counts and sums of lines 13 to 16.
const QString kElectronicos = QStringLiteral(" AND FacturaCompras.bDocE = -1");
const QString kIrrecuperableCompras =
    QStringLiteral(" and FacturaCompras.ndIVAIrrecuperable > 0 AND FacturaCompras.nbTipoCompra = 30");
const QString kIrrecuperableCredito =
    kCredito + QStringLiteral(" AND FacturaCompras.nbTipoCompra = 30 AND FacturaCompras.ndIVAIrrecuperable > 0");
const QString kConExento = QStringLiteral(" AND FacturaCompras.ndTotExento > 0");
const QString kExentoCompras = QStringLiteral(" AND FacturaCompras.nbTipoCompra = 30") + kNoCredito + kConExento;
const QString kExentoCredito = kCredito + kConExento;
const QString kImportacionesConIrr =
    QStringLiteral(" and FacturaCompras.ndIVAIrrecuperable > 0 AND FacturaCompras.nbTipoCompra = 31");
const QString kImportacionesSinIrr =
    QStringLiteral(" and FacturaCompras.ndIVAIrrecuperable = 0 AND FacturaCompras.nbTipoCompra = 31");
const QString kImportaciones = QStringLiteral(" AND FacturaCompras.nbTipoCompra = 31");
const QString kExtraL15 = QStringLiteral(" AND (FacturaCompras.ndTotExento + FacturaCompras.ndIVAIrrecuperable) > 0");

// The month's document sums (ndNeto, ndExen, ndTotIVA, ndTotIRR) over further conditions.
struct KindSums {
    double neto = 0, exento = 0, iva = 0, irr = 0;
};

// The month pass of a driver run (below): a count or a sum it took, found by its line and
// conditions; false when no pass covers the request.
bool passCount(int16_t alcance, int16_t nMes, int32_t suc, const QString& linea, const QString& condicion,
               double& filas);
bool passKind(int16_t alcance, int16_t nMes, int32_t suc, const QString& condiciones, KindSums& s);

// The rows of the establishments kept in detail; false after a failure (shown).
bool countLineRows(int16_t alcance, int16_t nMes, int32_t suc, const QString& linea, const QString& condicion,
                   double& filas)
{
    filas = 0;
    if (passCount(alcance, nMes, suc, linea, condicion, filas))
        return true;
    vt::db::Error err;
    vt::feed::DetailsView vista(nMes, err);
    if (!vista.ok()) {
        vt::feed::showInfoError(err);
        return false;
    }
    QString sql = QStringLiteral("SELECT COUNT(*) AS nCantidad FROM FacturaCompras INNER JOIN TbDetSucVta ON ") + F
                  + QStringLiteral("nlNumItemSuc = TbDetSucVta.nlNumItemSuc WHERE ") + F + QStringLiteral("nMesWrk = ")
                  + sqlInt(nMes) + QStringLiteral(" AND ") + F
                  + QStringLiteral("bNula = 0 AND TbDetSucVta.nIngCom = 0");
    if (linea == QLatin1String("L15"))
        sql += kExtraL15;
    if (!condicion.trimmed().isEmpty())
        sql += condicion;
    sql += vt::feed::scopeCondition(alcance, F + QStringLiteral("nlNumItemSuc"), suc);
    vt::db::Recordset rs;
    if (!vt::feed::openBooks(rs, sql, err)) {
        vt::feed::showInfoError(err);
        return false;
    }
    if (!rs.eof())
        filas = num(rs.value(QStringLiteral("nCantidad")));
    return true;
}

double storedLineCount(int16_t alcance, int16_t nMes, int32_t suc, const QString& linea)
{
    const LineFields* l = lineFields(linea);
    if (!l)
        return 0;
    double total = 0;
    SumaValorMensual(alcance, 3, nMes, suc, QLatin1String(l->campoCuenta), total, 0);
    return total;
}

// The totals of the invoices with VAT withheld, from the current line figures.
void recomputeWithheldTotals()
{
    F29Compras& f = gF29Compras;
    if (PeriodoActual() < QLatin1String("201901")) {
        const double v = f.ndFco_Impto + f.ndNDFC_Impto - f.ndNCFC_Impto;
        f.DocTotAfe = v > 0 ? f.ndFco_Cant + f.ndNDFC_Cant + f.ndNCFC_Cant : 0;
        f.ImptoTotAfe = v > 0 ? v : 0;
        const double ret = f.ImptoRetTot + f.ndNDFC_RetTot - f.ndNCFC_RetTot;
        f.RetTotAfe = ret > 0 ? ret : 0;
        const double par = f.ImptoRetPar + f.ndNDFC_RetPar - f.ndNCFC_RetPar;
        f.RetParTotAfe = par > 0 ? par : 0;
        f.NoRetTotAfe = f.ImptoNoRet + f.ndNDFC_NoRet - f.ndNCFC_NoRet;
    } else {
        f.DocTotAfe = f.ndFco_Impto > 0 ? f.ndFco_Cant : 0;
        f.ImptoTotAfe = f.ndFco_Impto > 0 ? f.ndFco_Impto : 0;
        f.RetTotAfe = f.ImptoRetTot > 0 ? f.ImptoRetTot : 0;
        f.RetParTotAfe = f.ImptoRetPar > 0 ? f.ImptoRetPar : 0;
        f.NoRetTotAfe = f.ImptoNoRet;
    }
}

// The VAT of a line less its stored proportional VAT; a negative result gives 0 and, where the
// line says so, no documents.
void deduct(double iva, double almacenado, double& impto, double& impIni, double& cantidad, bool anulaCantidad)
{
    impIni = iva;
    if (iva - almacenado >= 0) {
        impto = iva - almacenado;
    } else {
        impto = 0;
        if (anulaCantidad)
            cantidad = 0;
    }
}

bool kindSums(int16_t alcance, int16_t nMes, int32_t suc, const QString& condiciones, KindSums& s)
{
    if (passKind(alcance, nMes, suc, condiciones, s))
        return true;
    const QString sql =
        QStringLiteral("SELECT SUM(") + F + QStringLiteral("ndTotNeto) AS ndNeto, SUM(") + F
        + QStringLiteral("ndTotExento) AS ndExen, SUM(") + F + QStringLiteral("ndIVA) AS ndTotIVA, SUM(") + F
        + QStringLiteral("ndIVAIrrecuperable) AS ndTotIRR FROM FacturaCompras WHERE ") + F
        + QStringLiteral("nMesWrk = ") + sqlInt(nMes) + QStringLiteral(" AND ") + F + QStringLiteral("bNula = 0")
        + vt::feed::scopeCondition(alcance, F + QStringLiteral("nlNumItemSuc"), suc) + condiciones;
    vt::db::Error err;
    vt::db::Recordset rs;
    if (!vt::feed::openBooks(rs, sql, err)) {
        vt::feed::noteError(err);
        return false;
    }
    s = KindSums{};
    if (!rs.eof()) {
        s.neto = num(rs.value(QStringLiteral("ndNeto")));
        s.exento = num(rs.value(QStringLiteral("ndExen")));
        s.iva = num(rs.value(QStringLiteral("ndTotIVA")));
        s.irr = num(rs.value(QStringLiteral("ndTotIRR")));
    }
    return true;
}

double netFromIrrecoverable(double irr) { return Redondear(irr / (gTasaIva / 100), 0); }

// The fuel-tax reads of the transfer in their failing forms: a failed one is the work's failure
// (StoredFigures.h), and the transfer then writes nothing. A month whose file was never widened
// with the fuel tables holds no fuel figures.
bool fuelRead(bool leido, const vt::db::Error& err)
{
    if (leido || err.number == vt::db::jet::TableNotFound)
        return true;
    vt::feed::workFailed(vt::f29::f29Database().path(), err);
    return false;
}

bool bracketRead(double& porcentaje)
{
    vt::db::Error err;
    return fuelRead(PorcentajeTramo544(porcentaje, err), err);
}

bool iepdRead(int16_t codigo, double& valor)
{
    vt::db::Error err;
    return fuelRead(ValorIEPDCodigo(codigo, valor, err), err);
}

// The month record's fields of the transfer, written only when every read behind them answered.
void writeMonthRecord(std::initializer_list<std::pair<const char*, double>> campos)
{
    if (!gRsF29.edit()) {
        vt::feed::workFailed(vt::f29::writeFailureText(vt::f29::f29Database().path(), gRsF29.lastError()));
        return;
    }
    for (const auto& [campo, valor] : campos)
        gRsF29.setValue(QLatin1String(campo), valor);
    if (!gRsF29.update()) {
        vt::feed::workFailed(vt::f29::writeFailureText(vt::f29::f29Database().path(), gRsF29.lastError()));
        gRsF29.cancelUpdate();
    }
}

// The fuel-tax transfer; `escribe` false keeps the month record and the file as they are.
void transferFuelTax(bool escribe)
{
    std::optional<vt::feed::StoredFigures> trabajo;
    if (escribe)
        trabajo.emplace();
    if (trabajo && !trabajo->ready())
        return;
    F29Compras& f = gF29Compras;
    bool fechasOtroMes = false;
    {
        vt::db::Error err;
        if (!ExistenComprasC544OtroMes(gMesTrabajo, fechasOtroMes, err)) {
            vt::feed::workFailed(vt::books::booksDatabase().path(), err);
            return;
        }
    }
    if (!gRsF29.isOpen() || PeriodoActual().toInt() < 201102)
        return;
    double& p = gPorcentajeCod544;
    double tramo = 0;
    if (!bracketRead(tramo))
        return;
    // The month's own bracket first; else the percentage held, which every road sets by the same
    // rule, or that rule's carried position when none is held.
    if (tramo > 0 || p == 0)
        p = vt::f29::porcentaje544DelMes(tramo, PeriodoActual().toInt(), fechasOtroMes,
                                         vt::session::f29.posicionCmbPor544)
                .porcentaje;
    const bool conFila = !gRsF29.eof();
    // The carriers' tax [A] as the fuel tax dialog computes it, not the documents' code 544 sum: the
    // base, with the variable component only when the income answer takes it in. So every writer
    // of the book totals gives "ndc544" one figure, whatever the percentage and the dates.
    const bool conVariable = LeeImpEsp() != 0;
    f.ndc544 = conVariable ? f.ndc745 + f.ndc744 : f.ndc744;
    // Purchases dated in another month make the credit the one typed in the fuel tax dialog, with
    // or without a percentage: it is read, never put to 0.
    if (p == 0 && !fechasOtroMes) {
        f.ndc729 = 0;
        f.ndc730 = 0;
        f.ndc544POR = 0;
        f.ndc744POR = 0;
        f.ndc745POR = 0;
        if (escribe && conFila && trabajo->sound())
            writeMonthRecord({{"ndc127A_lt", 0.0}, {"ndc544A_lt", 0.0}, {"ndc521", f.ndc521}});
    } else {
        if (fechasOtroMes) {
            if (!iepdRead(729, f.ndc729) || !iepdRead(730, f.ndc730) || !iepdRead(745, f.ndc745POR)
                || !iepdRead(744, f.ndc744POR))
                return;
            // The credit is the one its typed components declare, not one left by an earlier run.
            f.ndc544POR = f.ndc744POR + (conVariable ? f.ndc745POR : 0);
        } else {
            // Rounded as the fuel tax dialog rounds the credit (an exact half to even): the month
            // keeps one credit whichever of the two last worked it out.
            f.ndc744POR = vt::f29::redondeaPar(f.ndc744 * p);
            f.ndc745POR = vt::f29::redondeaPar(f.ndc745 * p);
            f.ndc544A = f.ndc744POR + (conVariable ? f.ndc745POR : 0);
            f.ndc544POR = f.ndc544A;
            if (f.ndc745 == 0 && (!iepdRead(729, f.ndc729) || !iepdRead(730, f.ndc730)))
                return;
        }
        if (escribe && conFila && trabajo->sound())
            writeMonthRecord({{"ndc544A", f.ndc544A}});
    }
    if (escribe && trabajo->sound())
        GrabaIniCompras(CarpetaTotalesLibros(), gSesionLibros.nMes, gSesionLibros.nAno);
}

template <class Rows>
LineSums readLineSums(const Rows& rs)
{
    auto v = [&rs](const char* name) { return num(rs.value(QLatin1String(name))); };
    LineSums s;
    s.totNeto = v("SumTotNeto");
    s.netOtr = v("SumNetOtr");
    s.netAct = v("SumNetAct");
    s.netRea = v("SumNetRea");
    s.netGto = v("SumNetGto");
    s.totIva = v("SumTotIVA");
    s.ivaOtr = v("SumIvaOtr");
    s.ivaAct = v("SumIvaAct");
    s.ivaRea = v("SumIvaRea");
    s.ivaGto = v("SumIvaGto");
    s.retTot = v("SumIvaRetTot");
    s.retPar = v("SumIvaRetPar");
    return s;
}

// The lines summed here, in the table's order: the month pass gives each its bit in that order.
constexpr auto kSummedLines = [] {
    std::array<const char*, std::size_t(std::count_if(std::begin(kLines), std::end(kLines),
                                                      [](const LineFields& l) { return l.figuras != nullptr; }))>
        r{};
    std::size_t n = 0;
    for (const LineFields& l : kLines)
        if (l.figuras)
            r[n++] = l.linea;
    return r;
}();

// The counts of lines 13 to 16 (line, further conditions) and their sums (conditions).
const std::pair<QString, QString> kPassCounts[] = {
    {QStringLiteral("L13"), kElectronicos},        {QStringLiteral("L14"), kIrrecuperableCompras},
    {QStringLiteral("L16"), kConExento},           {QStringLiteral("L15"), kImportacionesConIrr},
    {QStringLiteral("L15"), kImportacionesSinIrr}, {QStringLiteral("L15"), QString()}};
const QString kPassKinds[] = {kIrrecuperableCredito, kExentoCompras, kExentoCredito, kImportaciones};

// The values the pass adds up: the line columns, then these, then the other taxes.
enum PassValue : int {
    ValExento = int(std::size(kLineColumns)),
    ValIrr,
    ValOtros // first of the other taxes, in the order of OtherTaxes
};
constexpr int kOtherTaxCount = 21;
constexpr int kPassValues = ValOtros + kOtherTaxCount;

// Bits of the pass's mask: the lines, the counts, the sums, then the four electronic groups.
constexpr int kBitCounts = int(std::size(kSummedLines));
constexpr int kBitKinds = kBitCounts + int(std::size(kPassCounts));
constexpr int kBitElectronic = kBitKinds + int(std::size(kPassKinds)); // group g at kBitElectronic + g - 1

// One pass over the month's documents feeds every line, count and sum of a driver run, the other
// taxes and the code 544 by date: each row is grouped by the set of conditions it meets (a bit
// each), whether its establishment is kept in detail, its other-taxes group and the side of
// 30/06/2008 its date falls on; each figure adds up the groups it covers. A month of tens of
// thousands of documents is read once instead of once per figure.
struct MonthPass {
    struct Group {
        qint64 mascara = 0;
        bool detalle = false;
        int grupo = -1; // other taxes: 0 to 3, -1 without a document type
        int hasta = -1; // 1 dated up to 30/06/2008, 0 after, -1 without a date
        double filas = 0;
        std::array<double, kPassValues> v{};
    };
    bool activa = false;
    int16_t alcance = 0, mes = 0;
    int32_t sucursal = 0;
    bool desde201102 = false, desde201410 = false;
    std::vector<Group> grupos;
    bool covers(int16_t a, int16_t m, int32_t s) const { return activa && a == alcance && m == mes && s == sucursal; }
    double rows(int bit, bool soloDetalle) const
    {
        double n = 0;
        for (const Group& g : grupos)
            if ((g.mascara & (1LL << bit)) && (g.detalle || !soloDetalle))
                n += g.filas;
        return n;
    }
    double sum(int bit, int valor) const
    {
        double t = 0;
        for (const Group& g : grupos)
            if (g.mascara & (1LL << bit))
                t += g.v[size_t(valor)];
        return t;
    }
};

MonthPass& monthPass()
{
    static MonthPass pasada;
    return pasada;
}

const MonthPass* passFor(int16_t alcance, int16_t nMes, int32_t suc)
{
    const MonthPass& p = monthPass();
    return p.covers(alcance, nMes, suc) ? &p : nullptr;
}

bool passCount(int16_t alcance, int16_t nMes, int32_t suc, const QString& linea, const QString& condicion,
               double& filas)
{
    const MonthPass* p = passFor(alcance, nMes, suc);
    if (!p)
        return false;
    for (int i = 0; i < int(std::size(kPassCounts)); ++i)
        if (kPassCounts[i].first == linea && kPassCounts[i].second == condicion) {
            filas = p->rows(kBitCounts + i, true);
            return true;
        }
    return false;
}

bool passKind(int16_t alcance, int16_t nMes, int32_t suc, const QString& condiciones, KindSums& s)
{
    const MonthPass* p = passFor(alcance, nMes, suc);
    if (!p)
        return false;
    for (int i = 0; i < int(std::size(kPassKinds)); ++i)
        if (kPassKinds[i] == condiciones) {
            const int bit = kBitKinds + i;
            s = {p->sum(bit, 0), p->sum(bit, ValExento), p->sum(bit, 5), p->sum(bit, ValIrr)};
            return true;
        }
    return false;
}

// The other-taxes columns in the order of OtherTaxes; the withheld VAT comes negative on credit
// notes. The fuel-tax columns exist from 201102 and the last two from 201410.
QStringList otherTaxColumns(bool desde201102, bool desde201410)
{
    const QString signo = QStringLiteral(" * (CASE WHEN ") + F + QStringLiteral("nbTipoDoc = 2 OR ") + F
                          + QStringLiteral("nbTipoDoc = 6 THEN -1 ELSE 1 END)");
    QStringList c;
    for (const char* n :
         {"ndImpto_c28", "ndImpto_c575", "ndImpto_c576", "ndImpto_c574", "ndImpto_c33", "ndImpto_c580", "ndImpto_c149",
          "ndImpto_c582", "ndImpto_c85", "ndImpto_c127", "ndImpto_c544", "nd12Harina", "nd4Carne"})
        c << F + QLatin1String(n);
    c << F + QStringLiteral("ndIvaRetTot") + signo << F + QStringLiteral("ndIvaRetPar") + signo;
    for (const char* n : {"ndBase742", "ndVariable743", "ndBase744", "ndVariable745"})
        c << (desde201102 ? F + QLatin1String(n) : QStringLiteral("0"));
    for (const char* n : {"ndvariable753", "ndvariable754"})
        c << (desde201410 ? F + QLatin1String(n) : QStringLiteral("0"));
    return c;
}

// " AND x" as a condition of its own.
QString ownCondition(const QString& c)
{
    return c.trimmed().isEmpty() ? QStringLiteral("1") : QLatin1Char('(') + c.mid(5) + QLatin1Char(')');
}

// Takes the month pass of a run; on a failure it stays inactive and each figure is read on its
// own.
class MonthPassScope {
public:
    MonthPassScope(int16_t alcance, int16_t nMes, int32_t suc)
    {
        MonthPass& pasada = monthPass();
        pasada = MonthPass{};
        pasada.desde201102 = PeriodoActual().toInt() >= 201102;
        pasada.desde201410 = PeriodoActual() >= QLatin1String("201410");
        QStringList bits;
        for (int i = 0; i < int(std::size(kSummedLines)); ++i)
            bits << QStringLiteral("(CASE WHEN ") + ownCondition(lineConditions(QLatin1String(kSummedLines[i]), false))
                        + QStringLiteral(" THEN ") + sqlInt(1LL << i) + QStringLiteral(" ELSE 0 END)");
        for (int i = 0; i < int(std::size(kPassCounts)); ++i) {
            const auto& [linea, c] = kPassCounts[i];
            bits << QStringLiteral("(CASE WHEN ") + ownCondition(linea == QLatin1String("L15") ? kExtraL15 + c : c)
                        + QStringLiteral(" THEN ") + sqlInt(1LL << (kBitCounts + i)) + QStringLiteral(" ELSE 0 END)");
        }
        for (int i = 0; i < int(std::size(kPassKinds)); ++i)
            bits << QStringLiteral("(CASE WHEN ") + ownCondition(kPassKinds[i]) + QStringLiteral(" THEN ")
                        + sqlInt(1LL << (kBitKinds + i)) + QStringLiteral(" ELSE 0 END)");
        // The electronic documents' four groups: charges and credit notes with VAT that is not all
        // non-recoverable, then charges and credit notes without VAT but with non-recoverable VAT.
        const QString credito =
            QStringLiteral("(") + F + QStringLiteral("nbTipoDoc = 2 OR ") + F + QStringLiteral("nbTipoDoc = 6)");
        const QString iva = F + QStringLiteral("ndIVA"), irr = F + QStringLiteral("ndIVAIrrecuperable");
        const auto e = [](int g) { return sqlInt(1LL << (kBitElectronic + g - 1)); };
        bits << QStringLiteral("(CASE WHEN ") + F + QStringLiteral("bDocE = -1 AND ") + F
                    + QStringLiteral("nbTipoDoc IS NOT NULL THEN (CASE WHEN NOT ") + credito + QStringLiteral(" AND ")
                    + iva + QStringLiteral(" > 0 AND (") + iva + QStringLiteral(" <> ") + irr + QStringLiteral(" OR ")
                    + irr + QStringLiteral(" > 0) THEN ") + e(1) + QStringLiteral(" WHEN ") + credito
                    + QStringLiteral(" AND ") + iva + QStringLiteral(" > 0 AND ") + iva + QStringLiteral(" <> ") + irr
                    + QStringLiteral(" THEN ") + e(2) + QStringLiteral(" WHEN NOT ") + credito + QStringLiteral(" AND ")
                    + iva + QStringLiteral(" = 0 AND ") + irr + QStringLiteral(" > 0 THEN ") + e(3)
                    + QStringLiteral(" WHEN ") + credito + QStringLiteral(" AND ") + iva + QStringLiteral(" = 0 AND ")
                    + irr + QStringLiteral(" > 0 THEN ") + e(4) + QStringLiteral(" ELSE 0 END) ELSE 0 END)");
        // Keys: the mask, whether kept in detail, the other-taxes group, the side of 30/06/2008.
        const QStringList claves = {
            bits.join(QStringLiteral(" + ")),
            QStringLiteral("CASE WHEN Detalle.nlNumItemSuc IS NULL THEN 0 ELSE 1 END"),
            QStringLiteral("CASE WHEN ") + F + QStringLiteral("nbTipoDoc IS NULL THEN -1 WHEN ") + F
                + QStringLiteral("nbTipoDoc = 1 THEN 1 WHEN ") + F + QStringLiteral("nbTipoDoc = 2 THEN 2 WHEN ") + F
                + QStringLiteral("nbTipoDoc = 6 THEN 3 ELSE 0 END"),
            QStringLiteral("CASE WHEN ") + F + QStringLiteral("dtFechaDoc IS NULL THEN -1 WHEN ") + F
                + QStringLiteral("dtFechaDoc <= ? THEN 1 ELSE 0 END")};
        QStringList valores;
        for (const auto& [columna, nombre] : kLineColumns)
            valores << F + QLatin1String(columna);
        valores << F + QStringLiteral("ndTotExento") << irr << otherTaxColumns(pasada.desde201102, pasada.desde201410);
        const QString desde =
            QStringLiteral("FROM FacturaCompras LEFT JOIN (SELECT DISTINCT nlNumItemSuc FROM TbDetSucVta WHERE "
                           "nIngCom = 0) AS Detalle ON ")
            + F + QStringLiteral("nlNumItemSuc = Detalle.nlNumItemSuc") + lineWhere(alcance, nMes, suc, QString());
        vt::db::Error err;
        vt::feed::DetailsView vista(nMes, err);
        if (!vista.ok())
            return;
        // The mask is a function of these: worked out once per kind of document, not per row.
        vt::feed::SummedRows::RowKinds clases;
        clases.table = QStringLiteral("FacturaCompras");
        for (const char* n : {"nbTipoCompra", "nbTipoDoc", "bDocE", "bDocSuper", "bINMUEBLE"})
            clases.exact << F + QLatin1String(n);
        for (const char* n : {"ndTotNeto", "ndNetoOtros", "ndNetoActFijo", "ndNetoRealizable", "ndNetoGastos", "ndIVA",
                              "ndIvaOtros", "ndIvaActFijo", "ndIvaRealizable", "ndIvaGastos", "ndIvaRetTot",
                              "ndIvaRetPar", "ndTotExento", "ndIVAIrrecuperable"})
            clases.signs << F + QLatin1String(n);
        clases.signs << vt::feed::comparison(iva, irr)
                     << QStringLiteral("(") + F + QStringLiteral("ndTotExento + ") + irr + QStringLiteral(")");
        vt::feed::SummedRows rs;
        if (!rs.openGrouped(claves, valores, desde, clases, err, {QDate(2008, 6, 30)}))
            return;
        for (; !rs.eof(); rs.moveNext()) {
            MonthPass::Group g;
            g.mascara = rs.key(0);
            g.detalle = rs.key(1) == 1;
            g.grupo = int(rs.key(2));
            g.hasta = int(rs.key(3));
            g.filas = rs.rows();
            for (int i = 0; i < kPassValues; ++i)
                g.v[size_t(i)] = rs.sum(i);
            pasada.grupos.push_back(g);
        }
        pasada.alcance = alcance;
        pasada.mes = nMes;
        pasada.sucursal = suc;
        pasada.activa = true;
    }
    ~MonthPassScope() { monthPass() = MonthPass{}; }
    MonthPassScope(const MonthPassScope&) = delete;
    MonthPassScope& operator=(const MonthPassScope&) = delete;
};

LineSums passLineSums(const MonthPass& p, int bit)
{
    LineSums s;
    s.filas = p.rows(bit, true);
    double* campos[] = {&s.totNeto, &s.netOtr, &s.netAct, &s.netRea, &s.netGto, &s.totIva,
                        &s.ivaOtr,  &s.ivaAct, &s.ivaRea, &s.ivaGto, &s.retTot, &s.retPar};
    for (int i = 0; i < int(std::size(campos)); ++i)
        *campos[i] = p.sum(bit, i);
    return s;
}
} // namespace

void CuentaDocumentosLinea(int16_t alcance, int16_t nMes, int32_t nlNumItemSuc, double& cantidad, const QString& sLinea,
                           const QString& sCondicion)
{
    cantidad = 0;
    double filas = 0;
    if (!countLineRows(alcance, nMes, nlNumItemSuc, sLinea, sCondicion, filas))
        return;
    const double almacenado = storedLineCount(alcance, nMes, nlNumItemSuc, sLinea);
    if (sLinea == QLatin1String("L15") && gSesionLibros.nTipoIngreso == 1)
        cantidad = almacenado;
    else
        cantidad = filas + almacenado;
}

void SumaLineaComprasF29(int16_t alcance, int16_t nMes, int32_t nlNumItemSuc, const QString& sLinea)
{
    const LineFields* l = lineFields(sLinea);
    if (!l)
        return;
    LineSums sumas;
    const MonthPass* pasada = passFor(alcance, nMes, nlNumItemSuc);
    const auto* linea = std::find_if(std::begin(kSummedLines), std::end(kSummedLines),
                                     [&sLinea](const char* n) { return sLinea == QLatin1String(n); });
    if (pasada && linea != std::end(kSummedLines)) {
        sumas = passLineSums(*pasada, int(linea - std::begin(kSummedLines)));
    } else {
        const QString condiciones = lineConditions(sLinea, false);
        // The line's count (CuentaDocumentosLinea) and sums in one pass: a month of tens of
        // thousands of documents is read once per line, not twice.
        vt::db::Error err;
        auto vista = std::make_unique<vt::feed::DetailsView>(nMes, err);
        const bool conCuenta = vista->ok();
        if (!conCuenta) {
            vt::feed::showInfoError(err);
            vista.reset();
        }
        vt::db::Recordset rs;
        if (!vt::feed::openBooks(rs, lineSumSql(alcance, nMes, nlNumItemSuc, condiciones, conCuenta), err)) {
            vt::feed::noteError(err);
            return;
        }
        if (rs.eof())
            return;
        sumas = readLineSums(rs);
        sumas.filas = conCuenta ? num(rs.value(QStringLiteral("nCantidad"))) : 0;
    }
    const double cantidad = sumas.filas + storedLineCount(alcance, nMes, nlNumItemSuc, sLinea);
    double almacenado = 0;
    if (l->campoIP)
        SumaValorMensual(alcance, 3, nMes, nlNumItemSuc, QLatin1String(l->campoIP), almacenado, 0);
    if (l->figuras)
        l->figuras(gF29Compras, sumas, l->iva, cantidad, almacenado);
    recomputeWithheldTotals();
}

void AjustaIvaPropLineaF29(int16_t alcance, int16_t nMes, int32_t nlNumItemSuc, const QString& sLinea)
{
    const LineFields* l = lineFields(sLinea);
    if (!l || !l->campoIP)
        return;
    vt::db::Error err;
    vt::db::Recordset rs;
    if (!vt::feed::openBooks(rs, lineSumSql(alcance, nMes, nlNumItemSuc, lineConditions(sLinea, true)), err)) {
        vt::feed::noteError(err);
        return;
    }
    if (rs.eof())
        return;
    const double iva = lineVat(l->iva, readLineSums(rs));
    rs.close();
    const QString campo = QLatin1String(l->campoIP);
    double almacenado = 0;
    gNumErrBD = 0;
    LeeValorMensual(3, nMes, nlNumItemSuc, campo, almacenado);
    // A value that could not be read must not be written back as 0: that would erase it.
    if (gNumErrBD != 0)
        return;
    if (iva < almacenado)
        almacenado = iva;
    GrabaValorMensual(3, nMes, nlNumItemSuc, campo, almacenado);
}

void SumaDocElectronicosF29(int16_t alcance, int16_t nMes, int32_t nlNumItemSuc)
{
    F29Compras& f = gF29Compras;
    CuentaDocumentosLinea(alcance, nMes, nlNumItemSuc, f.ndDocElec, QStringLiteral("L13"), kElectronicos);
    // The four sums of the electronic documents in one pass, each group as its own condition:
    // 1 charges and 2 credit notes with VAT that is not all non-recoverable, 3 charges and 4
    // credit notes without VAT but with non-recoverable VAT.
    const QString credito = QStringLiteral("(C.nbTipoDoc = 2 OR C.nbTipoDoc = 6)");
    const QString sql =
        QStringLiteral("SELECT CASE WHEN NOT ") + credito
        + QStringLiteral(" AND C.ndIVA > 0 AND (C.ndIVA <> C.ndIVAIrrecuperable OR C.ndIVAIrrecuperable > 0) THEN 1 "
                         "WHEN ")
        + credito + QStringLiteral(" AND C.ndIVA > 0 AND C.ndIVA <> C.ndIVAIrrecuperable THEN 2 WHEN NOT ") + credito
        + QStringLiteral(" AND C.ndIVA = 0 AND C.ndIVAIrrecuperable > 0 THEN 3 WHEN ") + credito
        + QStringLiteral(" AND C.ndIVA = 0 AND C.ndIVAIrrecuperable > 0 THEN 4 ELSE 0 END AS Grupo, "
                         "C.ndTotNeto AS ndNeto, C.ndIVA AS ndTotIVA, C.ndIVAIrrecuperable AS ndTotIRR "
                         "FROM FacturaCompras AS C WHERE C.nMesWrk = ")
        + sqlInt(nMes) + QStringLiteral(" AND C.bNula = 0")
        + vt::feed::scopeCondition(alcance, QStringLiteral("C.nlNumItemSuc"), nlNumItemSuc)
        + QStringLiteral(" AND C.bDocE = -1 AND C.nbTipoDoc IS NOT NULL");
    KindSums g[5];
    if (const MonthPass* p = passFor(alcance, nMes, nlNumItemSuc)) {
        for (int i = 1; i <= 4; ++i) {
            const int bit = kBitElectronic + i - 1;
            g[i].neto = p->sum(bit, 0);
            g[i].iva = p->sum(bit, 5);
            g[i].irr = p->sum(bit, ValIrr);
        }
    }
    vt::db::Error err;
    vt::feed::SummedRows rs;
    if (!passFor(alcance, nMes, nlNumItemSuc) && !rs.open(sql, 1, err)) {
        vt::feed::noteError(err);
        return;
    }
    for (; !rs.eof(); rs.moveNext()) {
        const int grupo = rs.value(QStringLiteral("Grupo")).toInt();
        if (grupo < 1 || grupo > 4)
            continue;
        g[grupo].neto = num(rs.value(QStringLiteral("ndNeto")));
        g[grupo].iva = num(rs.value(QStringLiteral("ndTotIVA")));
        g[grupo].irr = num(rs.value(QStringLiteral("ndTotIRR")));
    }
    f.ndMonElec = g[1].neto - g[2].neto + g[3].neto - g[4].neto;
    f.ndc511 = g[1].iva - g[2].iva;
    f.ndc514 = g[1].irr - g[2].irr + g[3].irr - g[4].irr;
    for (double* x : {&f.ndMonElec, &f.ndc511, &f.ndc514})
        if (*x < 0)
            *x = 0;
}

double ProrrateaIvaIrrecuperable(int16_t alcance, int16_t nMes, int32_t nlNumItemSuc, const QString& sLinea)
{
    (void)sLinea;
    // Without such a document in the month's pass there is nothing to read.
    if (const MonthPass* p = passFor(alcance, nMes, nlNumItemSuc)) {
        const auto* cuenta = std::find_if(std::begin(kPassCounts), std::end(kPassCounts),
                                          [](const auto& c) { return c.second == kIrrecuperableCompras; });
        const int bit = kBitCounts + int(cuenta - std::begin(kPassCounts));
        const bool alguno = std::any_of(p->grupos.begin(), p->grupos.end(), [bit](const MonthPass::Group& g) {
            return (g.mascara & (1LL << bit)) && (g.grupo == 0 || g.grupo == 1); // a type, not a credit note
        });
        if (!alguno)
            return 0;
    }
    const QString sql =
        QStringLiteral("SELECT ndNetoRealizable, ndNetoActFijo, ndNetoOtros, ndNetoGastos, ndIvaRealizable, "
                       "ndIvaActFijo, ndIvaOtros, ndIvaGastos, ndIvaIrreRealizable, ndIvaIrreActFijo, ndIvaIrreOtros, "
                       "ndIvaIrreGastos FROM FacturaCompras WHERE FacturaCompras.nMesWrk = ")
        + sqlInt(nMes) + QStringLiteral(" AND FacturaCompras.bNula = 0")
        + vt::feed::scopeCondition(alcance, QStringLiteral("FacturaCompras.nlNumItemSuc"), nlNumItemSuc) + kNoCredito
        + QStringLiteral(" AND FacturaCompras.ndIVAIrrecuperable > 0 AND FacturaCompras.nbTipoCompra = 30");
    vt::db::Error err;
    vt::db::Recordset rs;
    if (!vt::feed::openBooks(rs, sql, err)) {
        vt::feed::noteError(err);
        return 0;
    }
    static const char* const kinds[] = {"Realizable", "ActFijo", "Otros", "Gastos"};
    double total = 0;
    for (; !rs.eof(); rs.moveNext())
        for (const char* k : kinds) {
            const double irr = num(rs.value(QStringLiteral("ndIvaIrre") + QLatin1String(k)));
            const double iva = num(rs.value(QStringLiteral("ndIva") + QLatin1String(k)));
            if (irr > 0 && iva > 0)
                total += netFromIrrecoverable(irr);
            else if (irr != 0)
                total += num(rs.value(QStringLiteral("ndNeto") + QLatin1String(k)));
        }
    return total;
}

void SumaComprasSinCreditoF29(int16_t alcance, int16_t nMes, int32_t nlNumItemSuc, const QString& sLinea)
{
    F29Compras& f = gF29Compras;
    KindSums s;
    if (sLinea == QLatin1String("L14")) {
        CuentaDocumentosLinea(alcance, nMes, nlNumItemSuc, f.ndc564, sLinea, kIrrecuperableCompras);
        f.ndc521 = ProrrateaIvaIrrecuperable(alcance, nMes, nlNumItemSuc, sLinea);
        if (!kindSums(alcance, nMes, nlNumItemSuc, kIrrecuperableCredito, s))
            return;
        f.ndc521 -= netFromIrrecoverable(s.irr);
        if (f.ndc521 <= 0) {
            f.ndc521 = 0;
            f.ndc564 = 0;
        }
    } else if (sLinea == QLatin1String("L16")) {
        CuentaDocumentosLinea(alcance, nMes, nlNumItemSuc, f.ndc584, sLinea, kConExento);
        if (!kindSums(alcance, nMes, nlNumItemSuc, kExentoCompras, s))
            return;
        f.ndc562 = s.exento;
        if (!kindSums(alcance, nMes, nlNumItemSuc, kExentoCredito, s))
            return;
        f.ndc562 -= s.exento;
        if (f.ndc562 <= 0) {
            f.ndc562 = 0;
            f.ndc584 = 0;
        }
    }
}

void SumaImportacionesSinCreditoF29(int16_t alcance, int16_t nMes, int32_t nlNumItemSuc)
{
    F29Compras& f = gF29Compras;
    const QString linea = QStringLiteral("L15");
    if (gSesionLibros.nTipoIngreso != 0) {
        CuentaDocumentosLinea(alcance, nMes, nlNumItemSuc, f.ndc566, linea, QString());
    } else {
        double conIrr = 0, sinIrr = 0;
        countLineRows(alcance, nMes, nlNumItemSuc, linea, kImportacionesConIrr, conIrr);
        countLineRows(alcance, nMes, nlNumItemSuc, linea, kImportacionesSinIrr, sinIrr);
        f.ndc566 = conIrr + sinIrr + storedLineCount(alcance, nMes, nlNumItemSuc, linea);
    }
    KindSums s;
    if (!kindSums(alcance, nMes, nlNumItemSuc, kImportaciones, s))
        return;
    if (s.irr > 0 && s.iva > 0)
        f.ndc560 = netFromIrrecoverable(s.irr);
    else if (s.irr > 0 && s.iva == 0)
        f.ndc560 = s.neto;
    if (s.exento > 0)
        f.ndc560 += s.exento;
}

namespace {

struct OtherTaxes {
    double c28 = 0, c575 = 0, c576 = 0, c574 = 0, c33 = 0, c580 = 0, c149 = 0, c582 = 0, c85 = 0, c127 = 0, c544 = 0,
           harina = 0, carne = 0, retTot = 0, retPar = 0, b742 = 0, v743 = 0, b744 = 0, v745 = 0, v753 = 0, v754 = 0;
};

// The fields of OtherTaxes in the order the month pass adds them up.
constexpr double OtherTaxes::*kOtherTaxFields[] = {
    &OtherTaxes::c28,  &OtherTaxes::c575,   &OtherTaxes::c576,  &OtherTaxes::c574,   &OtherTaxes::c33,
    &OtherTaxes::c580, &OtherTaxes::c149,   &OtherTaxes::c582,  &OtherTaxes::c85,    &OtherTaxes::c127,
    &OtherTaxes::c544, &OtherTaxes::harina, &OtherTaxes::carne, &OtherTaxes::retTot, &OtherTaxes::retPar,
    &OtherTaxes::b742, &OtherTaxes::v743,   &OtherTaxes::b744,  &OtherTaxes::v745,   &OtherTaxes::v753,
    &OtherTaxes::v754};
static_assert(std::size(kOtherTaxFields) == kOtherTaxCount);

// The sums of the four groups of document types in one pass: 0 every type but 1, 2 and 6, 1 debit
// notes, 2 credit notes, 3 credit notes of purchase invoices.
bool otherTaxSums(int16_t alcance, int16_t nMes, int32_t suc, bool desde201102, bool desde201410,
                  std::array<OtherTaxes, 4>& grupos)
{
    if (const MonthPass* p = passFor(alcance, nMes, suc)) {
        grupos.fill(OtherTaxes{});
        for (const MonthPass::Group& g : p->grupos) {
            if (g.grupo < 0 || g.grupo > 3)
                continue;
            OtherTaxes& t = grupos[size_t(g.grupo)];
            for (int i = 0; i < kOtherTaxCount; ++i)
                t.*kOtherTaxFields[i] += g.v[size_t(ValOtros + i)];
        }
        return true;
    }
    // Credit notes bring their withheld VAT negative.
    const QString signo = QStringLiteral(" * (CASE WHEN C.nbTipoDoc = 2 OR C.nbTipoDoc = 6 THEN -1 ELSE 1 END)");
    QString sql = QStringLiteral("SELECT CASE WHEN C.nbTipoDoc = 1 THEN 1 WHEN C.nbTipoDoc = 2 THEN 2 WHEN "
                                 "C.nbTipoDoc = 6 THEN 3 ELSE 0 END AS Grupo, C.ndImpto_c28 AS SumImptoc28, "
                                 "C.ndImpto_c575 AS SumImptoc575, C.ndImpto_c576 AS SumImptoc576, C.ndImpto_c574 AS "
                                 "SumImptoc574, C.ndImpto_c33 AS SumImptoc33, C.ndImpto_c580 AS SumImptoc580, "
                                 "C.ndImpto_c149 AS SumImptoc149, C.ndImpto_c582 AS SumImptoc582, C.ndImpto_c85 AS "
                                 "SumImptoc85, C.ndImpto_c127 AS SumImptoc127, C.ndImpto_c544 AS SumImptoc544, "
                                 "C.nd12Harina AS SumImptoHarina, C.nd4Carne AS SumImptoCarne, C.ndIvaRetTot")
                  + signo + QStringLiteral(" AS SumIvaRetTot, C.ndIvaRetPar") + signo
                  + QStringLiteral(" AS SumIvaRetPar");
    if (desde201102)
        sql += QStringLiteral(", C.ndBase742 AS SumBase742, C.ndVariable743 AS SumVariable743, C.ndBase744 AS "
                              "SumBase744, C.ndVariable745 AS SumVariable745");
    if (desde201410)
        sql += QStringLiteral(", C.ndvariable753 AS Sumndvariable753, C.ndvariable754 AS Sumndvariable754");
    sql += QStringLiteral(" FROM FacturaCompras AS C WHERE C.nMesWrk = ") + sqlInt(nMes)
           + QStringLiteral(" AND C.bNula = 0")
           + vt::feed::scopeCondition(alcance, QStringLiteral("C.nlNumItemSuc"), suc)
           + QStringLiteral(" AND C.nbTipoDoc IS NOT NULL");
    vt::db::Error err;
    vt::feed::SummedRows rs;
    if (!rs.open(sql, 1, err)) {
        vt::feed::noteError(err);
        return false;
    }
    grupos.fill(OtherTaxes{});
    for (; !rs.eof(); rs.moveNext()) {
        const int g = rs.value(QStringLiteral("Grupo")).toInt();
        if (g < 0 || g > 3)
            continue;
        auto v = [&rs](const char* name) { return num(rs.value(QLatin1String(name))); };
        grupos[size_t(g)] = {v("SumImptoc28"),     v("SumImptoc575"), v("SumImptoc576"),   v("SumImptoc574"),
                             v("SumImptoc33"),     v("SumImptoc580"), v("SumImptoc149"),   v("SumImptoc582"),
                             v("SumImptoc85"),     v("SumImptoc127"), v("SumImptoc544"),   v("SumImptoHarina"),
                             v("SumImptoCarne"),   v("SumIvaRetTot"), v("SumIvaRetPar"),   v("SumBase742"),
                             v("SumVariable743"),  v("SumBase744"),   v("SumVariable745"), v("Sumndvariable753"),
                             v("Sumndvariable754")};
    }
    return true;
}

} // namespace

void OtrosImptosComprasF29(int16_t alcance, int16_t nMes, int32_t nlNumItemSuc)
{
    F29Compras& f = gF29Compras;
    const bool d201102 = PeriodoActual().toInt() >= 201102;
    const bool d201410 = PeriodoActual() >= QLatin1String("201410");
    std::array<OtherTaxes, 4> grupos;
    if (!otherTaxSums(alcance, nMes, nlNumItemSuc, d201102, d201410, grupos))
        return;
    // 1. Every document but debit and credit notes and credit notes of purchase invoices.
    const OtherTaxes* t = &grupos[0];
    f.ndc127 = t->c127;
    f.ndc544 = t->c544;
    f.ndc28 = t->c28;
    f.ndc575 = t->c575;
    f.ndc576 = t->c576;
    f.ndc574 = t->c574;
    f.ndc33 = t->c33;
    f.ndc580 = t->c580;
    f.ndc149 = t->c149;
    f.ndc582 = t->c582;
    f.ndc85 = t->c85;
    f.ndImpCarne = t->carne;
    f.ndImpHarina = t->harina;
    f.ndc39 = t->retTot;
    f.ndc554 = t->retPar;
    if (f.ndc554 < 0 && std::fabs(f.ndc554) < f.ndc39)
        f.ndc39 -= std::fabs(f.ndc554);
    if (d201102) {
        f.ndc742 = t->b742;
        f.ndc743 = t->v743;
        f.ndc744 = t->b744;
        f.ndc745 = t->v745;
    }
    if (d201410) {
        f.ndc753 = t->v753;
        f.ndc754 = t->v754;
    }
    // 2. Debit notes.
    t = &grupos[1];
    f.ndc127 += t->c127;
    f.ndc544 += t->c544;
    f.ndc28 += t->c28;
    f.ndc551 = t->c576 + t->c33 + t->c149 + t->c85 + (d201410 ? t->v754 : 0);
    f.ndImpCarne += t->carne;
    f.ndImpHarina += t->harina;
    f.ndc39 += t->retTot;
    f.ndc554 += t->retPar;
    if (d201102) {
        f.ndc742 += t->b742;
        f.ndc743 += t->v743;
        f.ndc744 += t->b744;
        f.ndc745 += t->v745;
    }
    // 3. Credit notes: their withheld VAT comes negative from the sign factor.
    t = &grupos[2];
    f.ndc127 -= t->c127;
    f.ndc544 -= t->c544;
    f.ndc28 -= t->c28;
    f.ndc559 = t->c576 + t->c33 + t->c149 + t->c85 + (d201410 ? t->v754 : 0);
    f.ndImpCarne -= t->carne;
    f.ndImpHarina -= t->harina;
    f.ndc39 += t->retTot;
    f.ndc554 += t->retPar;
    if (d201102) {
        f.ndc742 -= t->b742;
        f.ndc743 -= t->v743;
        f.ndc744 -= t->b744;
        f.ndc745 -= t->v745;
    }
    // 4. Credit notes of purchase invoices: only their withheld VAT.
    t = &grupos[3];
    f.ndc736 += std::fabs(t->retPar) + std::fabs(t->retTot);
    f.ndc556 = f.ndImpHarina + f.ndImpCarne;
    if (!gRsF29.isOpen() || gRsF29.eof()) {
        vt::books::noteDbMessage(3021, QStringLiteral("No hay un registro activo."));
        return;
    }
    f.ndc544A = num(gRsF29.value(QStringLiteral("ndc544A")));
    // Inside a run the transfer writes only for the whole taxpayer and the working month: the
    // month record and the file hold that month's totals, never one establishment's or another
    // month's.
    transferFuelTax(alcance != 1 && nMes == gMesTrabajo);
}

void SumaCompras544Fecha(int16_t alcance, int16_t nMes, int32_t nlNumItemSuc, uint8_t flag)
{
    F29Compras& f = gF29Compras;
    double& cifra = flag != 0 ? f.ndc544Hasta0608 : f.ndc544Desde0708;
    if (const MonthPass* p = passFor(alcance, nMes, nlNumItemSuc)) {
        // Type 6 counts among the other documents here.
        cifra = 0;
        for (const MonthPass::Group& g : p->grupos)
            if (g.grupo >= 0 && g.hasta == (flag != 0 ? 1 : 0))
                cifra += (g.grupo == 2 ? -1 : 1) * g.v[size_t(ValOtros + 10)]; // code 544
        return;
    }
    // The limit is bound as a date, whatever the regional date format.
    const QString fecha =
        flag != 0 ? QStringLiteral(" AND C.dtFechaDoc <= ?") : QStringLiteral(" AND C.dtFechaDoc > ?");
    // Other documents (type 6 among them), debit notes and credit notes in one pass.
    const QString sql = QStringLiteral("SELECT CASE WHEN C.nbTipoDoc = 1 THEN 1 WHEN C.nbTipoDoc = 2 THEN 2 ELSE 0 END "
                                       "AS Grupo, Sum(C.ndImpto_c544) AS SumImptoc544 FROM FacturaCompras AS C WHERE "
                                       "C.nMesWrk = ")
                        + sqlInt(nMes) + QStringLiteral(" AND C.bNula = 0")
                        + vt::feed::scopeCondition(alcance, QStringLiteral("C.nlNumItemSuc"), nlNumItemSuc) + fecha
                        + QStringLiteral(" AND C.nbTipoDoc IS NOT NULL GROUP BY Grupo");
    vt::db::Error err;
    auto rs = vt::books::booksDatabase().openRecordset(sql, {QDate(2008, 6, 30)}, err);
    if (vt::books::dbCallFailed(err)) {
        vt::feed::noteError(err);
        return;
    }
    double sumas[3] = {};
    for (; !rs.eof(); rs.moveNext()) {
        const int g = rs.value(QStringLiteral("Grupo")).toInt();
        if (g >= 0 && g <= 2)
            sumas[g] = num(rs.value(QStringLiteral("SumImptoc544")));
    }
    cifra = sumas[0] + sumas[1] - sumas[2];
}

void TraspasaIEPDF29() { transferFuelTax(true); }

void TotalesComprasF29(int16_t alcance, int16_t nMes, int32_t nlNumItemSuc)
{
    // The month's totals for the whole taxpayer end in the fuel transfer's writes: one work with
    // the reads they are computed from.
    std::optional<vt::feed::StoredFigures> trabajo;
    if (alcance != 1 && nMes == gMesTrabajo)
        trabajo.emplace();
    if (trabajo && !trabajo->ready())
        return;
    F29Compras& f = gF29Compras;
    // Every figure below from one pass over the month.
    const MonthPassScope pasada(alcance, nMes, nlNumItemSuc);
    f.ndDocElec = f.ndMonElec = f.ndc511 = f.ndc514 = 0;
    SumaDocElectronicosF29(alcance, nMes, nlNumItemSuc);
    // Each stored proportional VAT is capped once, by the first line that reads it.
    if (alcance == 1)
        for (const LineFields* l = std::begin(kLines); l != std::end(kLines); ++l)
            if (l->campoIP && std::none_of(std::begin(kLines), l, [l](const LineFields& antes) {
                    return antes.campoIP && std::strcmp(antes.campoIP, l->campoIP) == 0;
                }))
                AjustaIvaPropLineaF29(alcance, nMes, nlNumItemSuc, QLatin1String(l->linea));
    f.ndc564 = f.ndc521 = 0;
    SumaComprasSinCreditoF29(alcance, nMes, nlNumItemSuc, QStringLiteral("L14"));
    f.ndc566 = f.ndc560 = 0;
    SumaImportacionesSinCreditoF29(alcance, nMes, nlNumItemSuc);
    f.ndc584 = f.ndc562 = 0;
    SumaComprasSinCreditoF29(alcance, nMes, nlNumItemSuc, QStringLiteral("L16"));
    for (const LineFields& l : kLines)
        if (l.figuras) {
            l.limpia(f);
            SumaLineaComprasF29(alcance, nMes, nlNumItemSuc, QLatin1String(l.linea));
        }
    f.ndc127 = f.ndc544 = 0;
    f.ndc28 = f.ndc575 = f.ndc576 = f.ndc574 = f.ndc33 = f.ndc580 = f.ndc149 = f.ndc582 = f.ndc85 = f.ndc551 =
        f.ndc559 = 0;
    f.ndc556 = f.ndc39 = f.ndc554 = f.ndc736 = 0;
    if (PeriodoActual().toInt() >= 201102)
        f.ndc742 = f.ndc743 = f.ndc744 = f.ndc745 = 0;
    f.ndCantidad = 0;
    OtrosImptosComprasF29(alcance, nMes, nlNumItemSuc);
    SumaCompras544Fecha(alcance, nMes, nlNumItemSuc, 0);
    SumaCompras544Fecha(alcance, nMes, nlNumItemSuc, 1);
}
