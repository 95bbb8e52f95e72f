// The parameter fields of the purchases and sales book reports: headings, Form 29 codes, totals and posting
// summaries, receipts summary.

#include "printing/reports/ReportParameters.h"

#include "books/store/BooksSession.h"
#include "common/Conversions.h"
#include "form29/CodeStore.h"
#include "form29/F29Base.h"
#include "form29/PurchaseSummaryRows.h"
#include "form29/SalesSummaryRows.h"
#include "platform/db/Database.h"
#include "platform/db/HeldFile.h"
#include "platform/db/Recordset.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"
#include "printing/BookPrintRequest.h"
#include "printing/reports/BookReportControls.h"
#include "printing/reports/ReportControl.h"
#include "printing/reports/ReportWorkTables.h"
#include "session/F29State.h"
#include "session/FeedState.h"
#include "session/Period.h"
#include "session/PrintState.h"
#include "session/SalesState.h"

#include <QSet>
#include <cmath>
#include <utility>

namespace {

// Outer blanks left by formatAmount are stripped here, so a parameter's value begins and ends with
// the figure itself.
QString monto(double v) { return vt::locale::formatAmount(v).trimmed(); }
// The names whose values are built here must also stand in EsParametroTotal, which knows totals by
// name and not by the "$".
QString total(double v) { return QStringLiteral("$") + monto(v); }

// Field i: the parameter's name, ";", the value and ";true"; then the next index.
void pon(vt::report::ReportControl& c, int16_t& i, const QString& nombre, const QString& valor)
{
    // With nombre "C14" and valor "0" the entry reads "C14;0;true". The caller passes the bare
    // value; text that already has this form goes straight to setParameterFields instead.
    c.setParameterFields(i, nombre + QLatin1Char(';') + valor + QStringLiteral(";true"));
    // The index is the caller's own variable, so successive calls fill consecutive entries without
    // the caller counting.
    ++i;
}

} // namespace

// The company's data come from gEncabezadoImpresion and the year from gSesionLibros, so both must
// be filled before the call; only the month is passed in.
vt::printing::ReportHeading vt::printing::reportHeading(int16_t mes)
{
    // The values are given by position, in the order name, RUT, address, title. The runs of 56 and
    // 52 blanks push the colons to the right of their labels, so a changed label needs its run of
    // blanks adjusted too.
    const auto& e = gEncabezadoImpresion;
    return {QStringLiteral("Nombre o Razon Social de la Empresa   :   ") + e.Nombre + QLatin1Char(' ') + e.Paterno
                + QLatin1Char(' ') + e.Materno,
            QStringLiteral("RUT N°") + QString(56, QLatin1Char(' ')) + QStringLiteral(":   ") + e.Rut,
            QStringLiteral("Dirección") + QString(52, QLatin1Char(' ')) + QStringLiteral(":   ") + e.Calle
                + QLatin1Char(' ') + e.Numero + QLatin1Char(' '),
            NombreMes(mes) + QStringLiteral(" del ") + QString::number(gSesionLibros.nAno)};
}

// --- purchases

void TotalesComprasReporte(int16_t mes, int32_t sucursal)
{
    // Establishment 0 means no single one: 0 passes the pair 0, 0 and establishment 7 passes 1, 7.
    // The result lands in gTotalesComprasImpresion, not in gTotalesCompras, from which
    // ParametrosTotalesCompras takes its posting lines.
    CalcularTotalesCompras(sucursal != 0 ? 1 : 0, mes, sucursal, gTotalesComprasImpresion);
}

// Two sources meet here: the amounts come from the argument, the debit and credit lines from the
// global gTotalesCompras. Both must have been computed for the same month and establishment, or
// the summary and its posting would disagree on paper.
void ParametrosTotalesCompras(const ResumenCompras& t)
{
    const auto& p = gTotalesCompras.lineas;
    // The withheld VAT is a credit kept apart from the posting lines, so the credit sum starts
    // from it. With line credits of 100 and 50 and 30 withheld, TOTH gives 180, while the debit
    // sum starts at 0.
    const double haberRetenido = gTotalesCompras.ndIvaRetenido;
    double debe = 0, haber = haberRetenido;
    for (const auto& l : p) {
        debe += l.ndDebe;
        haber += l.ndHaber;
    }
    // `total` picks the format: true puts "$" before the amount, false leaves the bare figure.
    struct Campo {
        const char* nombre;
        double valor;
        bool total;
    };
    // Entries are given in this order. CF and TOTCF carry the same figure in the two formats. IRNC
    // is shown as a positive amount but taken off in TOTIR: 500 withheld with 80 of credit notes
    // gives 420. The posting lines are picked by fixed position, 0 to 8, so their order in
    // gTotalesCompras matters.
    const Campo campos[] = {{"COMNACAR", t.ndRealNac, false},
                            {"COMIAR", t.ndRealImp, false},
                            {"COMNACAF", t.ndActFNac, false},
                            {"COMIAF", t.ndActFImp, false},
                            {"COMNACG", t.ndGtosNac, false},
                            {"COMIG", t.ndGtosImp, false},
                            {"COMNACO", t.ndOtroNac, false},
                            {"COMIO", t.ndOtroImp, false},
                            {"TOTCOMPRA", t.ndTotCompras, true},
                            {"DEVNACAR", t.ndRealNCNac, false},
                            {"DEVIAR", t.ndRealNCImp, false},
                            {"DEVNACAF", t.ndActFNCNac, false},
                            {"DEVIAF", t.ndActFNCImp, false},
                            {"DEVNACG", t.ndGtosNCNac, false},
                            {"DEVIG", t.ndGtosNCImp, false},
                            {"DEVNACO", t.ndOtroNCNac, false},
                            {"DEVIO", t.ndOtroNCImp, false},
                            {"TOTDEV", t.ndTotNC, true},
                            {"CF", t.ndTotIva, false},
                            {"TOTCF", t.ndTotIva, true},
                            {"IRT", t.ndTotRetTot, false},
                            {"IRP", t.ndTotRetPar, false},
                            {"IRNC", t.ndTotRetNC, false},
                            {"TOTIR", t.ndTotIvaRetenido - t.ndTotRetNC, true},
                            {"OIIE", t.ndTotImptoC127, false},
                            {"OIET", t.ndc544A, false},
                            {"OIAS", t.ndTotImptoC28, false},
                            {"OILPW", t.ndTotImptoC576, false},
                            {"OIVCO", t.ndTotImptoC33, false},
                            {"OIC", t.ndTotImptoC149, false},
                            {"OIBA", t.ndTotImptoC85, false},
                            {"TOTOI", t.ndTotOtrosImpto, true},
                            {"HARINA", t.ndL46Harina, false},
                            {"CARNE", t.ndL46Carne, false},
                            {"TOTHC", t.ndTotAnticipos, true},
                            {"IVAI", t.ndTotIvaIrrec, true},
                            {"DR", p[0].ndDebe, false},
                            {"HR", p[0].ndHaber, false},
                            {"DAF", p[1].ndDebe, false},
                            {"HAF", p[1].ndHaber, false},
                            {"DG", p[2].ndDebe, false},
                            {"HG", p[2].ndHaber, false},
                            {"DO", p[3].ndDebe, false},
                            {"HO", p[3].ndHaber, false},
                            {"DICF", p[4].ndDebe, false},
                            {"HICF", p[4].ndHaber, false},
                            {"DI", p[5].ndDebe, false},
                            {"HI", p[5].ndHaber, false},
                            {"DOI", p[6].ndDebe, false},
                            {"HOI", p[6].ndHaber, false},
                            {"DA", p[7].ndDebe, false},
                            {"HA", p[7].ndHaber, false},
                            {"DIR", 0, false},
                            {"HIR", haberRetenido, false},
                            {"DP", p[8].ndDebe, false},
                            {"HP", p[8].ndHaber, false},
                            {"TOTD", debe, true},
                            {"TOTH", haber, true}};
    // Filling goes on from the entry where the previous filler stopped. From 8, the 58 fields take
    // entries 8 to 65, and 66 is stored back below for the next filler.
    int16_t i = gIndiceParametroReporte;
    for (const Campo& c : campos) {
        // The withheld VAT has no debit: its cell stays blank.
        const QString valor = QLatin1String(c.nombre) == QLatin1String("DIR") ? QString()
                              : c.total                                       ? total(c.valor)
                                                                              : monto(c.valor);
        pon(Cryst(), i, QString::fromLatin1(c.nombre), valor);
    }
    gIndiceParametroReporte = i;
}

// Marks the control as failed rather than stopping the caller: the fillers go on setting
// parameters, and it is the later run that refuses to print. The text names the database file by
// its path.
void fallaLecturaF29(vt::report::ReportControl& c, const vt::db::Error& err)
{
    c.failRead(err.number, vt::db::readFailureText(vt::f29::f29Database().path(), err));
}

// After a failed read the value returned is only a filler for the parameter, since the control is
// already marked and the run will print nothing.
double codigoDelMesEnReporte(vt::report::ReportControl& c, const QString& codigo, int mes)
{
    double valor = 0;
    vt::db::Error err;
    if (!vt::f29::readCodeOfMonth(codigo, mes, valor, err))
        fallaLecturaF29(c, err);
    return valor;
}

// For a year without a process the user is told, yet the filling still goes on, so that the plain
// codes are given to the report as empty values.
void ParametrosF29Compras(int16_t mes)
{
    // The limit is exclusive: 2005 has no process, 2006 has one.
    const bool sinProceso = gAnoTrabajo < 2006;
    if (sinProceso)
        vt::msg::MsgBox(QStringLiteral("No Existe Proceso de impresión para año tributario"), vt::msg::Buttons::Ok,
                        vt::msg::Icon::Exclamation, QStringLiteral("RESUMEN F29"));
    int16_t i = gIndiceParametroReporte;
    vt::db::Error err;
    const std::vector<vt::f29::CodedFigure> figuras =
        vt::f29::purchaseCodeFigures(&vt::f29::PurchaseSummaryRow::enReporte, gF29Compras, PeriodoActual(), mes, err);
    // The error is reported once for the whole set of figures; the loop below still passes on
    // whatever was returned.
    if (!err.ok())
        fallaLecturaF29(Cryst(), err);
    for (const vt::f29::CodedFigure& c : figuras) {
        // The codes of later forms are named apart and given only where there is a process.
        if (c.deRegistro && sinProceso)
            continue;
        // A figure marked deRegistro with code X is named "CodX", any other just "X", so the two
        // kinds cannot take each other's field.
        pon(Cryst(), i, c.deRegistro ? QStringLiteral("Cod") + c.codigo : c.codigo,
            sinProceso ? QString() : monto(c.valor));
    }
    gIndiceParametroReporte = i;
}

// --- sales

void TotalesVentasReporte(int16_t mes, int32_t sucursal, ResumenVentasMes& resumen)
{
    // Same establishment flag as for purchases, but the result goes to the caller's structure
    // instead of a global.
    TotalesLibroVentas(sucursal != 0 ? 1 : 0, mes, sucursal, resumen);
}

// Builds a table of five rows by five columns, the digit of each name being the row: receipts,
// three kinds of deduction, and the net in row 5. The shared index only gives the first entry here
// and is not moved on.
void ParametrosResumenBoletas(const SumasBoletasDevol& s, uint8_t omite)
{
    const QString blanco = QStringLiteral(" ");
    // Deductions are stored positive and shown negative. Exempt receipts of 1000 with deductions
    // of 100, 50 and 20 show 1000, -100, -50, -20 and a net of 830. The VAT of row 3 goes in the
    // IRREC column, so it lowers IRREC5 and not IVA5: VAT of 190 with 19 in row 2 and 38 in row 3
    // gives IVA5 171 and IRREC5 -38. Row 4 has an exempt amount only.
    const std::pair<const char*, QString> campos[] = {
        {"EXENTO1", monto(s.ndBolMonExe)},
        {"AFECTO1", monto(s.ndBolMonAfe)},
        {"IVA1", monto(s.ndBolMonIva)},
        {"IRREC1", monto(0)},
        {"OTROS1", monto(s.ndBolMonIla)},
        {"EXENTO2", monto(-s.ndDevInfExe)},
        {"AFECTO2", monto(-s.ndDevInfAfe)},
        {"IVA2", monto(-s.ndDevInfIva)},
        {"IRREC2", monto(0)},
        {"OTROS2", monto(-s.ndDevInfIla)},
        {"EXENTO3", monto(-s.ndDevSupExe)},
        {"AFECTO3", monto(-s.ndDevSupAfe)},
        {"IVA3", monto(0)},
        {"IRREC3", monto(-s.ndDevSupIva)},
        {"OTROS3", monto(-s.ndDevSupIla)},
        {"EXENTO4", monto(-s.ndDevMonExe)},
        {"AFECTO4", blanco},
        {"IVA4", blanco},
        {"IRREC4", blanco},
        {"OTROS4", blanco},
        {"EXENTO5", total(s.ndBolMonExe - s.ndDevInfExe - s.ndDevSupExe - s.ndDevMonExe)},
        {"AFECTO5", total(s.ndBolMonAfe - s.ndDevInfAfe - s.ndDevSupAfe)},
        {"IVA5", total(s.ndBolMonIva - s.ndDevInfIva)},
        {"IRREC5", total(-s.ndDevSupIva)},
        {"OTROS5", total(s.ndBolMonIla - (s.ndDevSupIla + s.ndDevInfIla))}};
    int16_t i = gIndiceParametroReporte;
    for (const auto& [nombre, valor] : campos)
        pon(Cryst2(), i, QString::fromLatin1(nombre), valor);
    // Takes the entry after the 25 amounts, and only when omite is 0. The value is the reverse of
    // gHayVtaDevolucion: false when it is set, True when not.
    if (omite == 0)
        Cryst2().setParameterFields(i, gHayVtaDevolucion ? QStringLiteral("RESUMENBOLETA;false;true")
                                                         : QStringLiteral("RESUMENBOLETA;True;true"));
}

// The rows and their rules come from the shared sales summary table; this function only decides
// the parameter's name and the source of its figure. gF29Ventas must be computed, and gRsF29
// placed on the month's record, before the call.
void ParametrosF29Ventas(int16_t mes)
{
    using R = vt::f29::SummaryRule;
    const F29Ventas& v = gF29Ventas;
    auto& c = Cryst4();
    int16_t i = gIndiceParametroReporte;
    const QString periodo = PeriodoActual();
    for (const vt::f29::SalesSummaryRow& r : vt::f29::salesSummaryRows()) {
        const vt::f29::PlaceRule& regla = r.enReporte;
        // A skipped row uses up no index, so the entry number of a code depends on the period.
        if (!vt::f29::shownIn(r, regla, periodo))
            continue;
        switch (regla.rule) {
        // Reads the record already open, from the column "ndc" plus the code. A closed recordset
        // or one at its end gives 0 and is not a read failure, unlike the two rules below.
        case R::MonthRecordColumn:
            for (const char* codigo : {r.codigoCuenta, r.codigoMonto}) {
                const QString columna = QStringLiteral("ndc") + QLatin1String(codigo);
                pon(c, i, QLatin1String(codigo),
                    monto(gRsF29.isOpen() && !gRsF29.eof() ? gRsF29.value(columna).toDouble() : 0));
            }
            break;
        // Here the month is looked up by code, and a failed read stops the print. Only the
        // amount's code is given, under a name of its own.
        case R::MonthRecordVariable:
            pon(c, i, QStringLiteral("ndvariable") + QLatin1String(r.codigoMonto),
                monto(codigoDelMesEnReporte(c, QLatin1String(r.codigoMonto), mes)));
            break;
        case R::MonthRecordCode:
            for (const char* codigo : {r.codigoCuenta, r.codigoMonto})
                pon(c, i, QStringLiteral("Cod") + QLatin1String(codigo),
                    monto(codigoDelMesEnReporte(c, QLatin1String(codigo), mes)));
            break;
        // The remaining rules take their figures from salesSummaryFigures, whose result is
        // dereferenced at once: a new rule needs a case above or an answer there.
        default: {
            const auto x = *vt::f29::salesSummaryFigures(r, regla.rule, v, periodo);
            // Kept because i moves on once the count is set, and the count's entry may have to be
            // given again.
            const int16_t enCuenta = i;
            if (r.codigoCuenta)
                pon(c, i, QLatin1String(r.codigoCuenta), monto(x.cuenta));
            // A count without an amount is not shown as such: with count 5 and amount 0, the same
            // entry is given a second time with "0". The amount that follows still goes in the
            // next entry.
            if (regla.rule == R::HiddenWithoutAmount && x.monto == 0)
                c.setParameterFields(enCuenta, QLatin1String(r.codigoCuenta) + QStringLiteral(";0;true"));
            pon(c, i, QLatin1String(r.codigoMonto), monto(x.monto));
        }
        }
    }
    gIndiceParametroReporte = i;
}

// salesPostingLines takes no argument, so its lines must already belong to the same month and
// establishment as the summary passed in.
void ParametrosCentralizacionVentas(const ResumenVentasMes& r)
{
    const auto l = vt::printing::salesPostingLines();
    // Gives the side of a posting line that holds the amount: {120, 0} gives 120 and {0, 300}
    // gives 300.
    auto debeOHaber = [](const std::pair<double, double>& x) { return x.first > 0 ? x.first : x.second; };
    double debe = 0, haber = 0;
    for (const auto& x : l) {
        debe += x.first;
        haber += x.second;
    }
    const QString cero = QStringLiteral("0");
    const std::pair<const char*, QString> campos[] = {
        {"C1", monto(r.ndNetoFacturas)},
        {"C2", monto(r.ndNetoBoletas)},
        {"C3", monto(r.ndExento)},
        {"C4", monto(r.ndExportaciones)},
        {"C5", total(r.ndNetoFacturas + r.ndNetoBoletas + r.ndExento + r.ndExportaciones)},
        {"C6", monto(r.ndNetoNotasCredito)},
        {"C7", monto(r.ndNetoDevoluciones)},
        {"C8", monto(r.ndExentoDevoluciones)},
        {"C9", monto(r.ndExportNotasCredito)},
        {"C10", total(r.ndNetoNotasCredito + r.ndNetoDevoluciones + r.ndExentoDevoluciones + r.ndExportNotasCredito)},
        {"C11", monto(r.ndIvaFacturas)},
        {"C12", monto(r.ndIvaIrrecFacturas)},
        {"C13", monto(r.ndIvaBoletas)},
        {"C14", cero},
        {"C15", total(r.ndIvaFacturas + r.ndIvaBoletas)},
        {"C16", cero},
        {"L53", monto(r.ndImpto522)},
        {"L54", monto(r.ndImpto526)},
        {"L55", monto(r.ndImpto113)},
        {"PISCO", monto(r.ndImpto577)},
        {"VINOS", monto(r.ndImpto32)},
        {"CERVEZAS", monto(r.ndImpto150)},
        {"BEBIDAS", monto(r.ndImpto146)},
        {"TOTART", total(debeOHaber(l[5]))},
        {"HARINA", monto(r.ndHarina12)},
        {"CARNES", monto(r.ndCarne5)},
        {"TOTHC", total(debeOHaber(l[6]))},
        {"C65%", total(std::abs(r.ndCredito65))},
        {"DEBE1", monto(l[0].first)},
        {"HABER1", monto(l[0].second)},
        {"DEBE2", monto(l[1].first)},
        {"HABER2", monto(l[1].second)},
        {"DEBE3", monto(l[2].first)},
        {"HABER3", monto(l[2].second)},
        {"DEBE4", monto(l[3].first)},
        {"HABER4", monto(l[3].second)},
        {"DEBE5", monto(l[4].first)},
        {"HABER5", monto(l[4].second)},
        {"DEBE6", monto(l[5].first)},
        {"HABER6", monto(l[5].second)},
        {"DEBE7", monto(l[6].first)},
        {"HABER7", monto(l[6].second)},
        {"TOTDEBE", total(debe)},
        {"TOTHABER", total(haber)}};
    int16_t i = gIndiceParametroReporte;
    for (const auto& [nombre, valor] : campos)
        pon(Cryst4(), i, QString::fromLatin1(nombre), valor);
    gIndiceParametroReporte = i;
}

// The name is compared in capitals, so "totd" counts as a total too; the entries of the set must
// therefore be written in capitals. A field newly set through total() answers false until it is
// added here.
bool EsParametroTotal(const QString& nombre)
{
    // The parameters set through total() above.
    static const QSet<QString> totales = {
        QStringLiteral("TOTCOMPRA"), QStringLiteral("TOTDEV"),  QStringLiteral("TOTCF"),   QStringLiteral("TOTIR"),
        QStringLiteral("TOTOI"),     QStringLiteral("TOTHC"),   QStringLiteral("IVAI"),    QStringLiteral("TOTD"),
        QStringLiteral("TOTH"),      QStringLiteral("EXENTO5"), QStringLiteral("AFECTO5"), QStringLiteral("IVA5"),
        QStringLiteral("IRREC5"),    QStringLiteral("OTROS5"),  QStringLiteral("C5"),      QStringLiteral("C10"),
        QStringLiteral("C15"),       QStringLiteral("TOTART"),  QStringLiteral("C65%"),    QStringLiteral("TOTDEBE"),
        QStringLiteral("TOTHABER")};
    return totales.contains(nombre.toUpper());
}

// Fills entries 0 to 7 and leaves gIndiceParametroReporte alone, so a filler called afterwards on
// the same control needs that index at 8 or more to keep these. gTextoSucursal must be set
// beforehand.
void ParametrosEncabezadoReporte(const vt::printing::BookPrintRequest& pedido, vt::report::ReportControl& control)
{
    control.setWindowShowPrintSetupBtn(true);
    const auto h = vt::printing::reportHeading(pedido.month);
    const auto p = vt::printing::requestParameters(pedido);
    int16_t i = 0;
    // The request's texts already carry name, value and ";true", so they skip pon, which would
    // wrap them a second time.
    control.setParameterFields(i++, p.month);
    control.setParameterFields(i++, p.establishment);
    pon(control, i, QStringLiteral("PARAM1"), gTextoSucursal);
    pon(control, i, QStringLiteral("Nombre"), h.nombre);
    pon(control, i, QStringLiteral("Direccion"), h.direccion);
    pon(control, i, QStringLiteral("Rut"), h.rut);
    pon(control, i, QStringLiteral("TITULO"), h.titulo);
    control.setParameterFields(i, p.draft);
}

// Depends on the request alone and sets nothing: the caller chooses which texts to use and at
// which entries.
vt::printing::RequestParameters vt::printing::requestParameters(const BookPrintRequest& pedido)
{
    // Same form as pon gives, returned as text: establishment 3 becomes "CODSUC;3;true".
    const auto campo = [](const char* nombre, const QString& valor) {
        return QString::fromLatin1(nombre) + QLatin1Char(';') + valor + QStringLiteral(";true");
    };
    const auto siNo = [](bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); };
    // Filled by position, so the order must follow the members of RequestParameters. F29 appears
    // twice on purpose of spelling: the first says "TRUE" and the second "true" when the summary
    // is asked for, and both say "false" otherwise.
    return {campo("MES", QString::number(pedido.month)),
            campo("CODSUC", QString::number(pedido.printedEstablishment())),
            campo("BORRADOR", siNo(pedido.draft())),
            campo("LIBRO", siNo(pedido.bookPart)),
            campo("F29", pedido.summaryPart ? QStringLiteral("TRUE") : QStringLiteral("false")),
            campo("F29", siNo(pedido.summaryPart)),
            campo("CENTRA", siNo(pedido.centralisationPart))};
}
