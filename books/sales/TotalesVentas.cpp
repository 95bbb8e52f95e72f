// Sums of a month of the sales book: the charge and credit sides by tax column, the export amounts, the
// receipts and returns, the row counts of the four sales tables, and the month summary with its posting
// amounts (gTotalesVentas, session/SalesState.h).

#include "books/sales/TotalesVentas.h"

#include "books/sales/LibroVentas.h"
#include "books/sales/SignoVentas.h"
#include "books/sales/internal/SalesCommon.h"
#include "books/store/BasesLibros.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "session/SalesState.h"

#include <cmath>
#include <vector>

using namespace vt::books::sales;

namespace {

// One aggregate row: the sums as numbers (0 for Null), or nothing after a failure, which the
// caller reports in its own form.
bool sumRow(const QString& sql, std::vector<double>& sums, vt::db::Error& err)
{
    // Cleared before the query, so that after a failure or an empty result the caller finds no
    // figures of an earlier statement in a reused vector.
    sums.clear();
    auto rs = vt::books::booksDatabase().openRecordset(sql, err);
    if (failed(err))
        return false;
    // No row is a success with an empty vector; callers that index the result must pad it or test
    // for empty first.
    if (rs.eof())
        return true;
    for (int i = 0; i < rs.fieldCount(); ++i)
        sums.push_back(amountOf(rs.value(i)));
    return true;
}

// As sumRow, showing a failure as the sums do; an empty result gives zeros.
bool sums(const QString& sql, std::vector<double>& out, size_t n)
{
    // `n` is the number of figures the caller will index, which may exceed the columns selected.
    vt::db::Error err;
    if (!sumRow(sql, out, err)) {
        showSumError(err);
        return false;
    }
    // Pads with zeros up to `n`, so that reading any index below it is valid even when the
    // statement had fewer columns. boletasDevol relies on this when it asks for 5 figures from a
    // 4-column select.
    out.resize(n, 0);
    return true;
}

// Needed inside sums of several columns: in SQL a Null operand makes the whole expression Null and
// Sum then skips the row. A net of 1000 with a Null VAT would drop out entirely instead of
// counting 1000.
QString v(const char* column) { return QStringLiteral("IFNULL(") + QLatin1String(column) + QStringLiteral(", 0)"); }

// The 19 fields of a side, in the statement's order; 752 last so that it can be left out.
using Campo = double RegVtaNac::*;
// Pairs each SQL expression with the member that receives it, so the select list and the
// assignment in sumSide are driven by one table and cannot drift apart. A new column must go
// before ndvariable752, because sumSide drops the last entry for older periods.
const std::vector<std::pair<QString, Campo>>& sideColumns()
{
    static const std::vector<std::pair<QString, Campo>> columnas{
        {QStringLiteral("Sum(ndTotNeto)"), &RegVtaNac::ndTotNeto},
        {QStringLiteral("Sum(ndTotExento)"), &RegVtaNac::ndTotExento},
        {QStringLiteral("Sum(") + v("ndIVA") + QStringLiteral(" - ") + v("ndIVARetenido") + QStringLiteral(")"),
         &RegVtaNac::ndIVA},
        {QStringLiteral("Sum(ndBase_c522)"), &RegVtaNac::ndBase_c522},
        {QStringLiteral("Sum(ndImpto_c522)"), &RegVtaNac::ndImpto_c522},
        {QStringLiteral("Sum(ndBase_c526)"), &RegVtaNac::ndBase_c526},
        {QStringLiteral("Sum(ndImpto_c526)"), &RegVtaNac::ndImpto_c526},
        {QStringLiteral("Sum(ndImpto_c113)"), &RegVtaNac::ndImpto_c113},
        {QStringLiteral("Sum(ndImpto_c577)"), &RegVtaNac::ndImpto_c577},
        {QStringLiteral("Sum(ndImpto_c32)"), &RegVtaNac::ndImpto_c32},
        {QStringLiteral("Sum(ndImpto_c150)"), &RegVtaNac::ndImpto_c150},
        {QStringLiteral("Sum(ndImpto_c146)"), &RegVtaNac::ndImpto_c146},
        {QStringLiteral("Sum(ndBaseHarina)"), &RegVtaNac::ndBaseHarina},
        {QStringLiteral("Sum(nd12Harina)"), &RegVtaNac::nd12Harina},
        {QStringLiteral("Sum(ndBaseCarne)"), &RegVtaNac::ndBaseCarne},
        {QStringLiteral("Sum(nd5Carne)"), &RegVtaNac::nd5Carne},
        {QStringLiteral("Sum(ndRebaja65)"), &RegVtaNac::ndRebaja65},
        {QStringLiteral("Sum(ndIVAIrrecuperable)"), &RegVtaNac::ndIVAIrrecuperable},
        {QStringLiteral("Sum(ndvariable752)"), &RegVtaNac::ndvariable752},
    };
    return columnas;
}

// The other taxes that the receipts or returns add to a side.
constexpr Campo kOtrosBoletas[] = {&RegVtaNac::ndImpto_c113, &RegVtaNac::ndImpto_c577, &RegVtaNac::ndImpto_c32,
                                   &RegVtaNac::ndImpto_c150, &RegVtaNac::ndImpto_c146, &RegVtaNac::ndvariable752};

// Activity -1 means no filter; any other value, 0 included, is matched as a code.
QString activityClause(int16_t actividad)
{
    return actividad != -1 ? QStringLiteral(" AND nbActiv = ") + QString::number(actividad) : QString();
}

// Builds one side of the book in two statements: the national documents chosen by `tipos` fill the
// fields, then the other taxes of `tablaBoletas` are added to six of them. If the second statement
// fails, `reg` is left with the national part alone.
bool sumSide(int16_t alcance, int16_t mes, int32_t sucursal, int16_t actividad, RegVtaNac& reg, const QString& tipos,
             const QString& tablaBoletas)
{
    const bool con752 = fromPeriod("201410");
    const auto& columnas = sideColumns();
    // 19 columns from October 2014, 18 before, when ndvariable752 is not asked for.
    const size_t n = con752 ? columnas.size() : columnas.size() - 1;
    QStringList select;
    for (size_t i = 0; i < n; ++i)
        select << columnas[i].first;
    // Holds just the conditions both tables share; state, document type and activity are appended
    // for VentasFacturaNac alone.
    const QString filtro = QStringLiteral(" WHERE nMesWrk = ") + QString::number(mes) + QStringLiteral(" AND bNula = 0")
                           + establishmentClause(alcance != 0, sucursal);
    std::vector<double> s;
    if (!sums(QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) + QStringLiteral(" FROM VentasFacturaNac")
                  + filtro + QStringLiteral(" AND nEstadoFact = 2 AND ") + tipos + activityClause(actividad),
              s, n))
        return false;
    // Runs over the full table rather than the first `n` entries, so that before October 2014
    // ndvariable752 becomes 0 instead of keeping what the caller's record held.
    for (const auto& c : columnas)
        reg.*c.second = 0;
    for (size_t i = 0; i < n; ++i)
        reg.*columnas[i].second = s[i];

    // The same cut as above for the shorter list: position i here must match position i of
    // kOtrosBoletas, and both end in ndvariable752.
    const size_t m = con752 ? 6 : 5;
    QStringList otros;
    for (const char* c :
         {"ndImpto_c113", "ndImpto_c577", "ndImpto_c32", "ndImpto_c150", "ndImpto_c146", "ndvariable752"})
        otros << QStringLiteral("Sum(") + QLatin1String(c) + QLatin1Char(')');
    // Removing from the end keeps the remaining names aligned with kOtrosBoletas.
    while (static_cast<size_t>(otros.size()) > m)
        otros.removeLast();
    if (!sums(QStringLiteral("SELECT ") + otros.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + tablaBoletas
                  + filtro,
              s, m))
        return false;
    // Added to the national figure, not stored over it: 300 of ndImpto_c113 on invoices and 50 on
    // receipts leave 350. Callers must therefore not add the receipts' share of these taxes again.
    for (size_t i = 0; i < m; ++i)
        reg.*kOtrosBoletas[i] += s[i];
    return true;
}

} // namespace

bool SumaVtaNacCargos(int16_t alcance, int16_t mes, int32_t sucursal, int16_t actividad, RegVtaNac& reg)
{
    // Both credit notes, the one against vouchers (6) too, belong to the credit side alone, as the
    // book signs them and the declaration takes their VAT off the debit (709 off 538).
    return sumSide(alcance, mes, sucursal, actividad, reg, QStringLiteral("NOT ") + esNotaCreditoVenta(QString()),
                   QStringLiteral("VentasBoletas"));
}

// The returns come in with a positive sign, like the credit notes; it is the caller that subtracts
// this side from the charges.
bool SumaVtaNacAbonos(int16_t alcance, int16_t mes, int32_t sucursal, int16_t actividad, RegVtaNac& reg)
{
    return sumSide(alcance, mes, sucursal, actividad, reg, esNotaCreditoVenta(QString()),
                   QStringLiteral("VentasDevolucion"));
}

bool SumaVtaExpMes(int16_t alcance, int16_t mes, int32_t sucursal, int16_t actividad, double& monto,
                   double& notasCredito, double& facturas)
{
    // Zeroed first, so after a failure the figures not yet reached read 0 while those already
    // summed stay.
    monto = notasCredito = facturas = 0;
    const QString filtro = QStringLiteral(" FROM VentasFacturaExp WHERE nMesWrk = ") + QString::number(mes)
                           + QStringLiteral(" AND bNula = 0") + establishmentClause(alcance != 0, sucursal)
                           + activityClause(actividad);
    std::vector<double> s;
    // Takes in the types other than 2, while the count further down is limited to type 0; the
    // amount and the number of invoices can thus cover different documents.
    if (!sums(QStringLiteral("SELECT Sum(ndMontoPesos)") + filtro + QStringLiteral(" AND nbTipoDoc <> 2"), s, 1))
        return false;
    monto = s[0];
    if (!sums(QStringLiteral("SELECT Sum(ndMontoPesos)") + filtro + QStringLiteral(" AND nbTipoDoc = 2"), s, 1))
        return false;
    notasCredito = s[0];
    if (!sums(QStringLiteral("SELECT Count(*)") + filtro + QStringLiteral(" AND nbTipoDoc = 0"), s, 1))
        return false;
    facturas = s[0];
    return true;
}

namespace {

// Returns the text from FROM onwards, to be put straight after a select list; further conditions
// can be appended with AND. Void rows are left out here for the sums built on it.
QString monthFilter(const char* tabla, int16_t mes, bool filtra, int32_t sucursal)
{
    return QStringLiteral(" FROM ") + QLatin1String(tabla) + QStringLiteral(" WHERE nMesWrk = ") + QString::number(mes)
           + QStringLiteral(" AND bNula = 0") + establishmentClause(filtra, sucursal);
}

// In these tables ndTotNeto includes the VAT, so the net is the difference: 1190 stored with a VAT
// of 190 gives 1000. The order exempt, net, VAT, other taxes is what boletasDevol reads by index.
const QString kBoletas4 = QStringLiteral("SELECT Sum(ndTotExento), Sum(") + v("ndTotNeto") + QStringLiteral(" - ")
                          + v("ndIVA") + QStringLiteral("), Sum(ndIVA), Sum(ndTotOtrosImpto)");

// Here scope 1 alone filters by establishment, whereas the other sums of this kind filter on any
// non-zero scope. The record is filled statement by statement, so after a failure it holds the
// groups summed up to then.
bool boletasDevol(int16_t alcance, int16_t mes, int32_t sucursal, SumasBoletasDevol& s, bool sinVcpme)
{
    // The reset below would wipe these three figures, and before February 2015 no statement
    // refills them; saving them lets the caller's values survive.
    const double vcpme[3] = {s.ndVcpmeMonAfe, s.ndVcpmeMonIva, s.ndVcpmeMonIla};
    s = SumasBoletasDevol{};
    s.ndVcpmeMonAfe = vcpme[0];
    s.ndVcpmeMonIva = vcpme[1];
    s.ndVcpmeMonIla = vcpme[2];
    const bool filtra = alcance == 1;
    const bool con752 = fromPeriod("201410");
    const bool desde201502 = fromPeriod("201502");
    const QString boletas = monthFilter("VentasBoletas", mes, filtra, sucursal);
    const QString select = kBoletas4 + (con752 ? QStringLiteral(", Sum(ndvariable752)") : QString());
    std::vector<double> r;
    // Type 3 receipts are excluded only when asked for and from February 2015. Otherwise they stay
    // in these totals, even though the next statement also reports them apart.
    if (!sums(select + boletas + (sinVcpme && desde201502 ? QStringLiteral(" AND nbTipoVta <> 3") : QString()), r, 5))
        return false;
    s.ndBolMonExe = r[0];
    s.ndBolMonAfe = r[1];
    s.ndBolMonIva = r[2];
    s.ndBolMonIla = r[3];
    s.ndBolMon752 = con752 ? r[4] : 0;
    // Reuses the select of the receipts for type 3 alone; the exempt sum in r[0] and the 752
    // figure are not taken.
    if (desde201502) {
        if (!sums(select + boletas + QStringLiteral(" AND nbTipoVta = 3"), r, 5))
            return false;
        s.ndVcpmeMonAfe = r[1];
        s.ndVcpmeMonIva = r[2];
        s.ndVcpmeMonIla = r[3];
    }
    const QString devol = monthFilter("VentasDevolucion", mes, filtra, sucursal);
    // Returns are split by niMesDev. Class 0 carries its VAT in ndIVA, so the receipts' select
    // fits it unchanged.
    if (!sums(kBoletas4 + devol + QStringLiteral(" AND niMesDev = 0"), r, 4))
        return false;
    s.ndDevInfExe = r[0];
    s.ndDevInfAfe = r[1];
    s.ndDevInfIva = r[2];
    s.ndDevInfIla = r[3];
    // Class 1 has its VAT in ndIvaIrrecuperable, so that column is taken off to reach the net and
    // the recoverable VAT is set to 0 below.
    if (!sums(QStringLiteral("SELECT Sum(ndTotExento), Sum(") + v("ndTotNeto") + QStringLiteral(" - ")
                  + v("ndIvaIrrecuperable") + QStringLiteral("), Sum(ndTotOtrosImpto)") + devol
                  + QStringLiteral(" AND niMesDev = 1"),
              r, 3))
        return false;
    s.ndDevSupExe = r[0];
    s.ndDevSupAfe = r[1];
    s.ndDevSupIva = 0;
    s.ndDevSupIla = r[2];
    // For class 2 the exempt amount is the one figure reported.
    if (!sums(QStringLiteral("SELECT Sum(ndTotExento)") + devol + QStringLiteral(" AND niMesDev = 2"), r, 1))
        return false;
    s.ndDevMonExe = r[0];
    return true;
}

bool boletas(int16_t alcance, int16_t mes, int32_t sucursal, SumasBoletas& s, const QString& extra)
{
    // The VAT is selected before the net here, the reverse of kBoletas4, so the two lists of
    // indexes are not interchangeable.
    std::vector<double> r;
    if (!sums(QStringLiteral("SELECT Sum(ndTotExento), Sum(ndIVA), Sum(") + v("ndTotNeto") + QStringLiteral(" - ")
                  + v("ndIVA") + QStringLiteral("), Sum(ndTotOtrosImpto)")
                  + monthFilter("VentasBoletas", mes, alcance != 0, sucursal) + extra,
              r, 4))
        return false;
    s.ndSumExento = r[0];
    s.ndSumIva = r[1];
    s.ndSumNeto = r[2];
    s.ndSumOtrosImptos = r[3];
    return true;
}

} // namespace

bool SumaBoletasDevol(int16_t alcance, int16_t mes, int32_t sucursal, SumasBoletasDevol& s)
{
    return boletasDevol(alcance, mes, sucursal, s, false);
}

bool SumaBoletasDevolSinVCPME(int16_t alcance, int16_t mes, int32_t sucursal, SumasBoletasDevol& s)
{
    return boletasDevol(alcance, mes, sucursal, s, true);
}

bool SumaBoletasMes(int16_t alcance, int16_t mes, int32_t sucursal, SumasBoletas& s)
{
    return boletas(alcance, mes, sucursal, s, QString());
}

bool SumaBoletasVCPME(int16_t alcance, int16_t mes, int32_t sucursal, SumasBoletas& s)
{
    // Before October 2014 the condition is empty and the result equals SumaBoletasMes.
    return boletas(alcance, mes, sucursal, s, fromPeriod("201410") ? QStringLiteral(" AND nbTipoVta = 3") : QString());
}

bool SumaDevolucionesTipo(int16_t alcance, int16_t mes, int32_t sucursal, int16_t clase, SumasBoletas& s)
{
    // Both VAT columns come off the gross, so one expression serves recoverable and
    // non-recoverable returns alike: 1190 with 190 in either column nets to 1000. Class -1 sums
    // the classes together.
    std::vector<double> r;
    if (!sums(QStringLiteral("SELECT Sum(ndTotExento), Sum(") + v("ndTotNeto") + QStringLiteral(" - ") + v("ndIVA")
                  + QStringLiteral(" - ") + v("ndIvaIrrecuperable")
                  + QStringLiteral("), Sum(ndIVA), Sum(ndIvaIrrecuperable)")
                  + monthFilter("VentasDevolucion", mes, alcance != 0, sucursal)
                  + (clase != -1 ? QStringLiteral(" AND niMesDev = ") + QString::number(clase) : QString()),
              r, 4))
        return false;
    s.ndSumExento = r[0];
    s.ndSumNeto = r[1];
    s.ndSumIva = r[2];
    s.ndSumIvaIrrec = r[3];
    s.ndSumAfecto = s.ndSumNeto - s.ndSumIva;
    return true;
}

namespace {

bool count(const char* tabla, const char* columna, double& cuenta, int16_t mes, int32_t sucursal)
{
    // Stays 0 if the query fails; the false result tells that apart from an empty month.
    cuenta = 0;
    vt::db::Error err;
    // Counts stored rows, void ones included, and always for one establishment: there is no scope
    // here. The column name serves as the alias by which the count is read back.
    auto rs = vt::books::booksDatabase().openRecordset(QStringLiteral("SELECT Count(*) AS ") + QLatin1String(columna)
                                                           + QStringLiteral(" FROM ") + QLatin1String(tabla)
                                                           + QStringLiteral(" WHERE nMesWrk = ? AND nlNumItemSuc = ?"),
                                                       {mes, sucursal}, err);
    if (failed(err)) {
        showListError(err);
        return false;
    }
    cuenta = amountOf(rs.value(QLatin1String(columna)));
    return true;
}

} // namespace

bool ContarVtaNac(double& cuenta, int16_t mes, int32_t sucursal)
{
    return count("VentasFacturaNac", "tVtaNac", cuenta, mes, sucursal);
}
bool ContarVtaExp(double& cuenta, int16_t mes, int32_t sucursal)
{
    return count("VentasFacturaExp", "tVtaExp", cuenta, mes, sucursal);
}
bool ContarVtaBol(double& cuenta, int16_t mes, int32_t sucursal)
{
    return count("VentasBoletas", "tVtaBol", cuenta, mes, sucursal);
}
bool ContarVtaDev(double& cuenta, int16_t mes, int32_t sucursal)
{
    return count("VentasDevolucion", "tVtaDev", cuenta, mes, sucursal);
}

// Gathers the month's sums, nets the credit side against the charge side into `resumen`, then
// derives the posting amounts. The result is inverted against the sums it calls: true means that
// at least one of them failed.
bool TotalesLibroVentas(int16_t alcance, int16_t mes, int32_t sucursal, ResumenVentasMes& resumen)
{
    // CalcularCentralizacionVentas writes one side of each debit and credit pair and leaves the
    // other alone, so the earlier month's amounts must be cleared first. The scope is set after
    // the reset, which would erase it.
    gTotalesVentas = CentralizacionVentas{};
    gTotalesVentas.nFiltroSuc = alcance;
    RegVtaNac a;
    RegVtaNac b;
    SumasBoletas r;
    SumasBoletas d;
    double x1 = 0;
    double x2 = 0;
    double facturas = 0;
    bool ok = SumaVtaNacCargos(alcance, mes, sucursal, -1, a);
    // The call stands before `&& ok` so that it runs even when an earlier sum failed; the other
    // way round, short-circuiting would skip it.
    ok = SumaVtaNacAbonos(alcance, mes, sucursal, -1, b) && ok;
    ok = SumaBoletasMes(alcance, mes, sucursal, r) && ok;
    ok = SumaDevolucionesTipo(alcance, mes, sucursal, -1, d) && ok;
    ok = SumaVtaExpMes(alcance, mes, sucursal, -1, x1, x2, facturas) && ok;

    ResumenVentasMes& s = resumen;
    s.ndNetoFacturas = a.ndTotNeto;
    s.ndNetoBoletas = r.ndSumNeto;
    s.ndExento = r.ndSumExento + a.ndTotExento;
    s.ndExportaciones = x1;
    s.ndNetoNotasCredito = b.ndTotNeto;
    s.ndNetoDevoluciones = d.ndSumNeto;
    s.ndExentoDevoluciones = d.ndSumExento + b.ndTotExento;
    s.ndExportNotasCredito = x2;
    s.ndIvaFacturas = a.ndIVA - b.ndIVA;
    s.ndIvaBoletas = r.ndSumIva - d.ndSumIva;
    // From here to ndImpto146 no term for receipts or returns is needed, as sumSide has already
    // added theirs to `a` and `b` where they carry the tax.
    s.ndImpto522 = a.ndImpto_c522 - b.ndImpto_c522;
    s.ndImpto526 = a.ndImpto_c526 - b.ndImpto_c526;
    s.ndImpto113 = a.ndImpto_c113 - b.ndImpto_c113;
    s.ndImpto577 = a.ndImpto_c577 - b.ndImpto_c577;
    s.ndImpto32 = a.ndImpto_c32 - b.ndImpto_c32;
    s.ndImpto150 = a.ndImpto_c150 - b.ndImpto_c150;
    s.ndImpto146 = a.ndImpto_c146 - b.ndImpto_c146;
    s.ndHarina12 = a.nd12Harina - b.nd12Harina;
    s.ndCarne5 = a.nd5Carne - b.nd5Carne;
    const double credito = std::abs(a.ndRebaja65 - b.ndRebaja65);
    // The credit takes the sign opposite to the invoices' VAT: with a VAT of 190 and a credit of
    // 65 it is -65, with a VAT of zero or less it is 65.
    s.ndCredito65 = s.ndIvaFacturas > 0 ? -credito : credito;
    // Stored as zero or negative whatever the sign of the difference, and likewise for the
    // returns, so that the two can be added without cancelling out.
    s.ndIvaIrrecFacturas = -std::abs(a.ndIVAIrrecuperable - b.ndIVAIrrecuperable);
    s.ndIvaIrrecBoletas = -std::abs(d.ndSumIvaIrrec);
    s.ndImpto752 = std::abs(a.ndvariable752 - b.ndvariable752);

    CalcularCentralizacionVentas(alcance, mes, sucursal, s);
    return !ok;
}

// Turns the summary into posting amounts, putting each on the debit or credit side by its sign.
// Assumes gTotalesVentas was reset beforehand, and that `s` was computed for the same scope, month
// and establishment, because part of the total is read again from the database.
void CalcularCentralizacionVentas(int16_t alcance, int16_t mes, int32_t sucursal, const ResumenVentasMes& s)
{
    CentralizacionVentas& c = gTotalesVentas;
    // Exports come from the summary; the rest are silent sums, where a failed query counts as 0
    // without notice.
    const double t = TotalFacturasNacMes(alcance, mes, sucursal) + (s.ndExportaciones - s.ndExportNotasCredito)
                     + (TotalBoletasMes(alcance, mes, sucursal) - TotalDevolucionesMes(alcance, mes, sucursal));
    // The sign in the summary is dropped because the side chosen below expresses it.
    const double credito = std::abs(s.ndCredito65);
    // The credit is split off the clients' amount: a total of 1190 with a credit of 65 posts 1125
    // to clients and 65 to the credit, both on the debit side.
    if (t > 0) {
        c.ndClientesDebe = std::abs(t) - credito;
        c.ndCredEspDebe = credito;
    } else {
        c.ndClientesHaber = std::abs(t) - credito;
        c.ndCredEspHaber = credito;
    }
    c.ndIvaIrrecDebe = std::abs(s.ndIvaIrrecFacturas + s.ndIvaIrrecBoletas);
    // Net and exempt income without VAT. The conditional below selects the field to assign, so a
    // result of 900 goes to the credit side and -900 goes to the debit side as 900.
    const double ingresos =
        (s.ndNetoBoletas + s.ndNetoFacturas + s.ndExento + s.ndExportaciones)
        - (s.ndNetoDevoluciones + s.ndNetoNotasCredito + s.ndExentoDevoluciones + s.ndExportNotasCredito);
    (ingresos > 0 ? c.ndIngresosHaber : c.ndIngresosDebe) = std::abs(ingresos);
    // Both terms already have credit notes and returns taken off.
    const double iva = s.ndIvaBoletas + s.ndIvaFacturas;
    (iva > 0 ? c.ndIvaDebFiscalHaber : c.ndIvaDebFiscalDebe) = std::abs(iva);
    // ndImpto752 is reported in the summary but does not enter this amount.
    const double otros =
        s.ndImpto113 + s.ndImpto577 + s.ndImpto32 + s.ndImpto150 + s.ndImpto146 + s.ndImpto522 + s.ndImpto526;
    (otros > 0 ? c.ndOtrosImptosHaber : c.ndOtrosImptosDebe) = std::abs(otros);
    const double recargo = s.ndCarne5 + s.ndHarina12;
    (recargo > 0 ? c.ndRetRecargoHaber : c.ndRetRecargoDebe) = std::abs(recargo);
}

namespace {

// A silent sum: 0 on a failure.
double silentSum(const QString& sql)
{
    // A failed query and a month without rows both give 0, so callers cannot tell them apart.
    std::vector<double> r;
    vt::db::Error err;
    if (!sumRow(sql, r, err) || r.empty())
        return 0;
    return r[0];
}

} // namespace

double TotalFacturasNacMes(int16_t alcance, int16_t mes, int32_t sucursal)
{
    const QString filtro =
        monthFilter("VentasFacturaNac", mes, alcance != 0, sucursal) + QStringLiteral(" AND nEstadoFact = 2");
    // The six columns are added within each row, so without the IFNULL wrappers one empty tax
    // column would remove the whole document from the total. For national documents ndTotNeto is
    // without VAT, hence the separate ndIVA term.
    const QString comun = v("ndTotNeto") + QStringLiteral(" + ") + v("ndTotExento") + QStringLiteral(" + ") + v("ndIVA")
                          + QStringLiteral(" + ") + v("ndTotOtrosImpto") + QStringLiteral(" + ") + v("ndTotRecargo")
                          + QStringLiteral(" + ") + v("ndIVAIrrecuperable");
    const double cargos =
        silentSum(QStringLiteral("SELECT Sum(") + comun + QStringLiteral(" - ") + v("ndIVARetenido")
                  + QStringLiteral(")") + filtro + QStringLiteral(" AND NOT ") + esNotaCreditoVenta(QString()));
    const double abonos = silentSum(QStringLiteral("SELECT Sum(") + comun + QStringLiteral(")") + filtro
                                    + QStringLiteral(" AND ") + esNotaCreditoVenta(QString()));
    return cargos - abonos;
}

double TotalBoletasMes(int16_t alcance, int16_t mes, int32_t sucursal)
{
    // No VAT term, unlike the national total: the receipts' ndTotNeto already contains it, and
    // adding ndIVA would count it twice.
    return silentSum(QStringLiteral("SELECT Sum(") + v("ndTotNeto") + QStringLiteral(" + ") + v("ndTotExento")
                     + QStringLiteral(" + ") + v("ndTotOtrosImpto") + QStringLiteral(")")
                     + monthFilter("VentasBoletas", mes, alcance != 0, sucursal));
}

double TotalDevolucionesMes(int16_t alcance, int16_t mes, int32_t sucursal)
{
    // Void returns are left out as in every other returns sum.
    return silentSum(QStringLiteral("SELECT Sum(") + v("ndTotNeto") + QStringLiteral(" + ") + v("ndTotExento")
                     + QStringLiteral(" + ") + v("ndTotOtrosImpto") + QStringLiteral(")")
                     + monthFilter("VentasDevolucion", mes, alcance != 0, sucursal));
}
