// The report route of the book print dialog: the heading of the taxpayer, the check that the book has rows,
// and the withholdings and remunerations books through their report templates (drawn by code here) on the
// report control Cryst.

#include "printing/reports/BookReports.h"
#include "printing/BookPrintRequest.h"
#include "printing/books/BookEstablishments.h"
#include "printing/reports/BookReportControls.h"

#include "books/purchases/LibroCompras.h"
#include "books/remunerations/ColumnasLibroRemuneraciones.h"
#include "books/remunerations/RemListas.h"
#include "books/remunerations/RemTotales.h"
#include "books/sales/ImprimeVentas.h"
#include "books/sales/ListadosVentas.h"
#include "books/store/BooksSession.h"
#include "books/store/Establecimientos.h"
#include "books/withholdings/ColumnasLibroRetenciones.h"
#include "books/withholdings/TotalesRet.h"
#include "common/Conversions.h"
#include "platform/db/HeldFile.h"
#include "platform/db/Recordset.h"
#include "platform/folders/Folders.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"
#include "printing/books/BookTable.h"
#include "printing/books/ImpNolCom.h"
#include "printing/books/ImpNolVen.h"
#include "printing/reports/PurchasesSalesReports.h"
#include "printing/reports/ReportControl.h"
#include "printing/reports/ReportParameters.h"
#include "printing/reports/ReportTemplates.h"
#include "session/Period.h"
#include "session/PrintState.h"
#include "session/UserSession.h"

#include <iterator>

namespace {

using vt::msg::Icon;

void muestraError(const QString& texto)
{
    vt::msg::MsgBox(QStringLiteral("Error ") + texto, vt::msg::Buttons::Ok, Icon::Critical, vt::msg::programTitle());
}

// The trim lets the callers put '$' right against the first character of the amount.
QString monto(double v) { return vt::locale::formatAmount(v).trimmed(); }

// The templates' folder PAR lies beside the program's folder: from /app/BIN the path is
// /app/BIN/../PAR/ and the file name.
QString rutaPlantilla(const QString& archivo)
{
    return vt::folders::programFolder().trimmed() + QStringLiteral("/../PAR/") + archivo;
}

// Indexes 0 to 9 of both book reports: the heading, then the part switches and the draft mark.
QStringList cabeceraReporte(const vt::printing::BookPrintRequest& pedido)
{
    const auto h = vt::printing::reportHeading(pedido.month);
    const auto p = vt::printing::requestParameters(pedido);
    // Each entry is "name;value;true" and its place in the list is its parameter index, so an
    // entry added or moved here shifts what the two builders append from index 10 on. PARAM1 takes
    // gTextoSucursal, which EjecutaReporteLibro must have set for this book beforehand.
    return {p.month,
            QStringLiteral("PARAM1;") + gTextoSucursal + QStringLiteral(";true"),
            QStringLiteral("Nombre;") + h.nombre + QStringLiteral(";true"),
            QStringLiteral("Rut;") + h.rut + QStringLiteral(";true"),
            QStringLiteral("Direccion;") + h.direccion + QStringLiteral(";true"),
            QStringLiteral("TITULO;") + h.titulo + QStringLiteral(";true"),
            p.establishment,
            p.summaryPart,
            p.centralisationPart,
            p.draft};
}

// Sort field 0 by the dialog's order; entry order leaves the template's.
void ordenReporte(vt::report::ReportControl& c, int16_t orden, bool conDia)
{
    // The index is the dialog's order number. Element 0 only fills the place, since the test below
    // starts at 1.
    static const QString kOrden[] = {QString(), QStringLiteral("+{mPersonas.sRut}"),
                                     QStringLiteral("+{mPersonas.sNombre}"),
                                     QStringLiteral("+{Retenciones.dtFechaDoc}")};
    // Order 3 sorts by a field of the Retenciones table, so it counts only when conDia is true.
    // For remunerations it leaves the template's order, as does a number out of range.
    if (orden >= 1 && orden <= (conDia ? 3 : 2))
        c.setSortFields(0, kOrden[orden]);
}

// Runs a control that is already filled in. A failure is shown here and not returned, so the
// caller cannot tell a failed report from a printed one.
void ejecutaReporte(vt::report::ReportControl& c, const QString& titulo)
{
    c.setWindowTitle(titulo);
    c.setWindowState(2);
    // The books alias stays open: the templates read the file beside it.
    if (c.setAction(1) != 0)
        muestraError(QString::number(c.LastErrorNumber) + QStringLiteral(": ") + c.LastErrorString);
}

void pasaParametros(vt::report::ReportControl& c, const QStringList& parametros)
{
    for (int i = 0; i < parametros.size(); ++i)
        c.setParameterFields(i, parametros[i]);
}

// Answers false for sales and unknown books without touching cuenta. Sales are counted section by
// section in EjecutaReporteLibro instead.
bool contar(int16_t libro, double& cuenta, int16_t mes, int32_t sucursal)
{
    switch (libro) {
    case 0: return ContarRemun(cuenta, mes, sucursal);
    case 1: return ContarReten(cuenta, mes, sucursal);
    case 2: return ContarComprasMes(cuenta, mes, sucursal);
    default: return false;
    }
}

} // namespace

// One array for the whole process: TextosResumenF29Retenciones fills it and
// withholdingsReportParameters reads it. It keeps the texts of the last summary until the next
// one, so it may be read only for a request that has just computed its summary.
std::array<QString, 10>& vt::printing::textosF29Retenciones()
{
    static std::array<QString, 10> textos;
    return textos;
}

// Shared in the same way between TextosResumenF29Remuneraciones and remunerationsReportParameters.
std::array<QString, 4>& vt::printing::textosF29Remuneraciones()
{
    static std::array<QString, 4> textos;
    return textos;
}

void ImprimeLibrosReporte(const vt::printing::BookPrintRequest& pedido)
{
    vt::msg::BusyCursor reloj;
    DespachaImpresionReporte(pedido);
}

// With any other value of gTipoImpresion nothing is printed and no message is shown.
void DespachaImpresionReporte(const vt::printing::BookPrintRequest& pedido)
{
    if (gTipoImpresion == 1)
        ImprimeLibroElegidoReporte(pedido);
}

// Prepares what the chosen book needs, runs it, and tells the user when it had no rows. The
// heading comes first: if it cannot be loaded the print ends here without a message of its own.
void ImprimeLibroElegidoReporte(const vt::printing::BookPrintRequest& pedido)
{
    if (!CargaEncabezadoReporte())
        return;
    vt::msg::BusyCursor reloj;
    if (!pedido.isBook)
        return;
    const int16_t libro = pedido.book;
    CargaTiposDocImpresion(libro);
    bool impreso = false;
    // Only purchases and sales choose their orientation by the number of amount columns. Books 0
    // and 1 leave gReporteHorizontal alone, as their templates set a fixed page size.
    if (libro == 2 || libro == 3) {
        const int32_t sucursal = pedido.printedEstablishment();
        const int16_t columnas =
            libro == 2 ? ColumnasTotalesCompras(pedido.month, sucursal) : ColumnasTotalesVtaNac(pedido.month, sucursal);
        // The sales detail pages are the direct book's table, wider than the portrait page from three
        // amount columns on.
        gReporteHorizontal = vt::printing::bookTableNeedsLandscape(libro, columnas) ? 1 : 0;
    }
    // Besides stopping unknown books, this keeps libro within the four words of kPalabra below.
    if (libro < 0 || libro > 3)
        return;
    EjecutaReporteLibro(pedido, impreso);
    // impreso says that rows were found, not that pages came out. A report that fails shows its
    // own error and does not reach this message.
    if (!impreso) {
        static const QString kPalabra[] = {QStringLiteral("Remuneraciones "), QStringLiteral("Retenciones "),
                                           QStringLiteral("Compras "), QStringLiteral("Ventas ")};
        vt::msg::MsgBox(QStringLiteral("El Libro de ") + kPalabra[libro]
                            + QStringLiteral("no tiene datos asociados para imprimir."),
                        vt::msg::Buttons::Ok, Icon::Exclamation, vt::msg::programTitle());
    }
}

// Counts the rows first and prints only a book that has some. Books 0 to 2 are counted whole and
// book 3 by its four sections. impreso is set before the printing, so it stays true when the
// report itself fails.
void EjecutaReporteLibro(const vt::printing::BookPrintRequest& pedido, bool& impreso)
{
    impreso = false;
    const int16_t libro = pedido.book, mes = pedido.month;
    const int32_t sucursal = pedido.printedEstablishment();
    // Every template of the book (its sections, summaries, consolidated pages) in one job.
    vt::report::ReportJob trabajo;
    // A read another program's hold refused, even one answered as an empty month, leaves figures
    // of the book unread: nothing of it is printed.
    const vt::db::HeldFileWatch retenidos;
    // Ends the job once the templates have run. The watch is asked here, after the reads of the
    // counts, totals and rows, because a refusal may come at any of them. The cancellation must
    // come before finish(), which closes the job in either case and answers 0 when there is no
    // error to show.
    const auto termina = [&trabajo, &retenidos] {
        if (retenidos.met()) {
            trabajo.cancel();
            vt::msg::MsgBox(retenidos.text() + QStringLiteral("\nNo se imprime el libro."), vt::msg::Buttons::Ok,
                            vt::msg::Icon::Critical, vt::msg::programTitle());
        }
        QString fallo;
        if (const int n = trabajo.finish(fallo))
            vt::msg::MsgBox(QStringLiteral("Error ") + QString::number(n) + QStringLiteral(": ") + fallo,
                            vt::msg::Buttons::Ok, vt::msg::Icon::Critical, vt::msg::programTitle());
    };
    if (libro >= 0 && libro <= 2) {
        // Starting from 0, a count that stores nothing is taken as a book without rows. The
        // function then returns with impreso false and the caller shows the message.
        double cuenta = 0;
        contar(libro, cuenta, mes, sucursal);
        if (cuenta <= 0)
            return;
        impreso = true;
        vt::db::Recordset rs;
        // Only the first establishment row gives the line for PARAM1. With no row the text is
        // emptied, so that the line of an earlier print does not appear on this one. It must be
        // set before the book's function below, which builds the parameters from it.
        AbreSucursalesImpresion(libro, mes, rs, sucursal);
        gTextoSucursal = rs.isOpen() && !rs.eof() ? TextoSucursalReporte(rs, pedido) : QString();
        rs.close();
        if (libro == 0)
            ImprimeLibroRemuneracionesReporte(pedido);
        else if (libro == 1)
            ImprimeLibroRetencionesReporte(pedido);
        else
            ImprimeLibroComprasReporte(pedido);
        termina();
        return;
    }
    if (libro != 3)
        return;
    // In the order of the sections 31 to 34, since the loop pairs them by index.
    bool* const kSwitches[] = {&gHayVtaNacional, &gHayVtaExportacion, &gHayVtaBoleta, &gHayVtaDevolucion};
    // All four sections are counted even after one has rows, because each switch must be set anew
    // for this month and establishment. Counts of 12, 0, 5 and 0 leave the first and third
    // switches true, the others false, and impreso true.
    for (int16_t i = 0; i < 4; ++i) {
        // Declared inside the loop so that a section whose count stores nothing does not take the
        // count of the section before it.
        double cuenta = 0;
        CuentaVentasSeccion(int16_t(31 + i), cuenta, mes, sucursal);
        *kSwitches[i] = cuenta > 0;
        impreso = impreso || cuenta > 0;
    }
    if (impreso)
        ImprimeLibroVentasReporte(pedido);
    // Reached also when no section has rows, so a read that was refused is still reported.
    termina();
}

// Loads the same heading as the direct print and then replaces its RUT. The order matters, as the
// session's RUT has to be the one that remains. On false the RUT is not replaced.
bool CargaEncabezadoReporte()
{
    // As the direct print's heading, with the RUT as the books session holds it.
    if (!CargaEncabezadoImpresion())
        return false;
    gEncabezadoImpresion.Rut = gSesionLibros.sRut;
    return true;
}

// Takes only the sales sections 31 to 34. For another number it answers false and leaves cuenta as
// it was.
bool CuentaVentasSeccion(int16_t seccion, double& cuenta, int16_t mes, int32_t sucursal)
{
    if (seccion < 31 || seccion > 34)
        return false;
    return ContarVtaSeccionMes(seccion, cuenta, mes, sucursal);
}

// --- withholdings

void TextosResumenF29Retenciones(int16_t mes, int32_t sucursal)
{
    // Must run before withholdingsReportParameters, which reads the texts stored here.
    // Establishment 0 stands for all of them, so the first argument below is 1 only when a single
    // one is asked for.
    TotRetF29 t;
    // It stores code 155 only for the working month's whole total.
    TotalesRetencionesF29(sucursal != 0 ? 1 : 0, mes, sucursal, t);
    auto& x = vt::printing::textosF29Retenciones();
    // Base and withheld amount alternate, line by line, in the order of the names in kF29 of
    // withholdingsReportParameters. The two are matched by index alone, so a change in one needs
    // the same change in the other. Only the two totals carry '$'.
    x = {monto(t.BIL30C50),
         monto(t.MRL30C50),
         monto(t.BIL32C151),
         monto(t.MRL32C151),
         monto(t.BIL33C153),
         monto(t.MRL33C153),
         monto(t.BIL35C56),
         monto(t.MRL35C56),
         QStringLiteral("$") + monto(t.TotalBI),
         QStringLiteral("$") + monto(t.TotalMR)};
}

// Lays the group totals out in the order of kCentra in withholdingsReportParameters. The totals
// fall at indexes 2, 7 and 14, the three places where that function adds '$'.
void CalculaCentralizacionRetenciones(int16_t mes, int32_t sucursal, std::array<double, 15>& totales)
{
    TotRetGrupo g;
    TotalesRetencionesGrupo(sucursal != 0 ? 1 : 0, mes, sucursal, g);
    totales = {g.L32C151A, g.L33C153A, g.TotalA,   g.L30C50A, g.L35C56A,  g.L37C135A, g.L38C157A, g.TotalA2,
               g.L30C50B,  g.L32C151B, g.L33C153B, g.L35C56B, g.L37C135B, g.L38C157B, g.TotalB};
}

// Builds the whole parameter list: the heading at 0 to 9, the Form 29 texts at 10 to 19, the
// centralisation at 20 to 34 and the book switch at 35. Parts that were not asked for still send
// their entries, so the indexes after them do not move.
QStringList vt::printing::withholdingsReportParameters(const BookPrintRequest& pedido,
                                                       const std::array<double, 15>& centra)
{
    QStringList p = cabeceraReporte(pedido);
    static const char* const kF29[] = {"F2930BASE", "F29COD50",  "F2932BASE", "F29COD151",  "F2933BASE",
                                       "F29COD153", "F2935BASE", "F29COD56",  "F29TOTBASE", "F29TOTRETENIDO"};
    const auto& textos = textosF29Retenciones();
    for (int i = 0; i < 10; ++i) {
        // Without the summary a lone double quote is sent in place of the amount. The stored texts
        // are not used then, as they may belong to an earlier print.
        const QString valor = pedido.summaryPart ? textos[size_t(i)] : QStringLiteral("\"");
        // The last one is declared with a blank before its semicolon.
        p << QString::fromLatin1(kF29[i]) + QLatin1Char(';') + valor
                 + (i == 9 ? QStringLiteral(" ;true") : QStringLiteral(";true"));
    }
    static const char* const kCentra[] = {"CENHONORARIO", "CENPARTICIPACIONES", "CENTOTHP",      "CENCAPMOVI",
                                          "CENACTMINERA", "CENREMUTIL",         "CENOTROREMEXT", "CENTOTDOR",
                                          "CENDRCAPMOV",  "CENDRHON",           "CENDRPAR",      "CENDRMIN",
                                          "CENIMPADIC35", "CENIMPADICOT",       "CENTOTDR"};
    for (int i = 0; i < 15; ++i) {
        // Stays empty when the centralisation was not asked for, so the page gets no figures
        // rather than zeros.
        QString valor;
        if (pedido.centralisationPart) {
            valor = monto(centra[size_t(i)]);
            if (i == 2 || i == 7 || i == 14)
                valor.prepend(QLatin1Char('$'));
        }
        p << QString::fromLatin1(kCentra[i]) + QLatin1Char(';') + valor + QStringLiteral(";true");
    }
    p << requestParameters(pedido).bookPart;
    return p;
}

// Computes only the parts that were asked for, then fills the control and runs it. The summary
// goes through the shared texts and the centralisation through the local array, and both must be
// ready before the parameter list is built.
void ImprimeLibroRetencionesReporte(const vt::printing::BookPrintRequest& pedido)
{
    const int16_t mes = pedido.month;
    const int32_t sucursal = pedido.printedEstablishment();
    if (pedido.summaryPart)
        TextosResumenF29Retenciones(mes, sucursal);
    // Stays at zero when the part is off. The builder does not read it in that case.
    std::array<double, 15> centra{};
    if (pedido.centralisationPart)
        CalculaCentralizacionRetenciones(mes, sucursal, centra);
    auto& c = Cryst();
    // Cryst is one control for both books, kept for the whole run of the program, so it is cleared
    // before anything is set on it.
    c.Reset();
    c.setBookRequest(pedido);
    c.setReportFileName(rutaPlantilla(QStringLiteral("Retenciones_2011.rpt")));
    c.setDataFiles(0, gSesionLibros.sRutaLibros);
    c.setDataFiles(1, gSesionLibros.sRutaLibros);
    c.setWindowShowPrintSetupBtn(true);
    pasaParametros(c, vt::printing::withholdingsReportParameters(pedido, centra));
    ordenReporte(c, pedido.order, true);
    // While the subreport is selected the next data file goes to it and not to the main report.
    // The selection is undone before the report is run.
    c.setSubreportToChange(QStringLiteral("ResumenRetenciones.rpt"));
    c.setDataFiles(0, gSesionLibros.sRutaLibros);
    c.setSubreportToChange(QString());
    ejecutaReporte(c, QStringLiteral("Libro de Retenciones"));
}

// --- remunerations

void TextosResumenF29Remuneraciones(int16_t mes, int32_t sucursal)
{
    // Must run before remunerationsReportParameters, which takes its four summary texts from what
    // is stored here.
    TotalesRemF29 t;
    // It stores codes 751 and 49 only for the working month's whole total.
    TotalesRemuneracionesF29(sucursal != 0 ? 1 : 0, mes, sucursal, t);
    // The third text is the sum of the first two: 80000 of single tax and 20000 of extra
    // withholding give 100000. The four follow the order of kF29 in remunerationsReportParameters.
    vt::printing::textosF29Remuneraciones() = {monto(t.ImptoUnico), monto(t.MayRetSolicitada),
                                               QStringLiteral("$") + monto(t.ImptoUnico + t.MayRetSolicitada),
                                               QStringLiteral("$") + monto(t.CotizacAdicio)};
}

// The order of the 25 amounts is a contract with remunerationsReportParameters, whose kCentra
// names them by their 1-based position. SueldoBase is 1, Liquido is 19 and SeguroDesEmp is 25. An
// amount inserted in the middle would shift the numbers of those after it.
void CalculaCentralizacionRemuneraciones(int16_t mes, int32_t sucursal, std::array<double, 25>& x)
{
    TotalesRem t;
    TotalesRemuneraciones(sucursal != 0 ? 1 : 0, mes, sucursal, t);
    x = {t.SueldoBase,      t.HorasExtras,      t.Gratificacion,   t.Bonos,        t.Regalias,
         t.OtrasRemTrib,    t.TotalHaberTrib,   t.Colacion,        t.Movilizacion, t.AsignacFam,
         t.OtrosIngNoRenta, t.TotalHaberNoTrib, t.TotalHaber,      t.CotizSalud,   t.CotizPension,
         t.ImptoUnico,      t.MayRetSolicitada, t.OtrosDescuentos, t.Liquido,      t.CotizacAdicio,
         t.CotizacMutual,   t.DepositoAPV,      t.CotizacVol,      t.SeguroDesPer, t.SeguroDesEmp};
}

// The heading takes indexes 0 to 9, the Form 29 texts 10 to 13, the 27 centralisation entries 14
// to 40 and the book switch 41. As for withholdings, parts left out still send their entries to
// hold the places.
QStringList vt::printing::remunerationsReportParameters(const BookPrintRequest& pedido, const std::array<double, 25>& a)
{
    QStringList p = cabeceraReporte(pedido);
    static const char* const kF29[] = {"F29IUT;", "F29MRS;", "F29L35C48;", "F29L86C48;"};
    const auto& textos = textosF29Remuneraciones();
    for (int i = 0; i < 4; ++i)
        p << QString::fromLatin1(kF29[i]) + (pedido.summaryPart ? textos[size_t(i)] : QStringLiteral("\""))
                 + QStringLiteral(";true");
    // Amount numbers (1-based) of each centralisation entry, 0 for the computed totals; '$' marks a total.
    struct Centra {
        // The name together with its semicolon. The blank some entries have before the semicolon
        // belongs to the name: the template's fields use the same names with the blank.
        const char* prefijo;
        // 0 is the sum of the worker's deductions and -1 the sum of the employer's items. Neither
        // is among the 25 amounts, so both are added up in the loop.
        int amount;
        bool total;
    };
    // The place in this table sets the parameter index and the number only picks the amount, so
    // the numbers need not be in sequence: 22 to 24 come before 16.
    static const Centra kCentra[] = {
        {"CENSB;", 1, false},    {"CENHE;", 2, false},    {"CENG;", 3, false},     {"CENBP;", 4, false},
        {"CENR;", 5, false},     {"CENORT;", 6, false},   {"CENTHT;", 7, true},    {"CENC;", 8, false},
        {"CENM;", 9, false},     {"CENA;", 10, false},    {"CENOINR;", 11, false}, {"CENTHNT;", 12, true},
        {"CENTH;", 13, true},    {"CENCS;", 14, false},   {"CENCP;", 15, false},   {"CENDA;", 22, false},
        {"CENCV;", 23, false},   {"CENSD ;", 24, false},  {"CENIU ;", 16, false},  {"CENMRS ;", 17, false},
        {"CENOD ;", 18, false},  {"CENTD ;", 0, true},    {"CENLP ;", 19, true},   {"CEN2CA ;", 20, false},
        {"CENACE ;", 21, false}, {"CENSDE ;", 25, false}, {"CENTO ;", -1, true}};
    // Turns a 1-based amount number into an index. It must not be called with 0 or -1, which the
    // loop handles in branches of their own.
    auto am = [&a](int n) { return a[size_t(n - 1)]; };
    for (const Centra& c : kCentra) {
        QString valor;
        if (pedido.centralisationPart) {
            if (c.amount > 0)
                valor = monto(am(c.amount));
            else if (c.amount == 0)
                valor = monto(am(15) + am(14) + am(16) + am(17) + am(18) + am(22) + am(23) + am(24));
            else // the employer's items as a plain number, without separators
                valor = QString::number(am(20) + am(21) + am(25), 'g', 15).trimmed();
            if (c.total)
                valor.prepend(QLatin1Char('$'));
        }
        p << QString::fromLatin1(c.prefijo) + valor + QStringLiteral(";true");
    }
    p << requestParameters(pedido).bookPart;
    return p;
}

// Follows the same steps as the withholdings print: the requested figures first, then the shared
// control cleared, filled and run.
void ImprimeLibroRemuneracionesReporte(const vt::printing::BookPrintRequest& pedido)
{
    const int16_t mes = pedido.month;
    const int32_t sucursal = pedido.printedEstablishment();
    if (pedido.summaryPart)
        TextosResumenF29Remuneraciones(mes, sucursal);
    std::array<double, 25> centra{};
    if (pedido.centralisationPart)
        CalculaCentralizacionRemuneraciones(mes, sucursal, centra);
    auto& c = Cryst();
    c.Reset();
    c.setBookRequest(pedido);
    c.setReportFileName(rutaPlantilla(QStringLiteral("Remuneraciones.rpt")));
    c.setDataFiles(0, gSesionLibros.sRutaLibros);
    c.setWindowShowPrintSetupBtn(true);
    // False because this book has no order by date, so order 3 keeps the template's own.
    ordenReporte(c, pedido.order, false);
    pasaParametros(c, vt::printing::remunerationsReportParameters(pedido, centra));
    ejecutaReporte(c, QStringLiteral("REMUNERACIONES"));
}

// --- the two templates: a heading on every page, the book's rows of the month and establishment
// ("LIBRO"), then the Form 29 summary ("F29") and the centralisation ("CENTRA") pages.

namespace {

using vt::report::TemplateColumn;
using vt::report::TemplateField;
using vt::report::TemplatePage;
using vt::report::TemplateText;

// The left margin of the page contents and the step between the lines of a closing page, in twips
// like the page sizes.
constexpr int kIzq = 400, kFila = 260;

void cabeceraPlantilla(vt::report::ReportTemplate& t, const QString& titulo)
{
    // A landscape letter page, 11 by 8.5 inches at 1440 twips each. The size is set before the
    // texts because the draft mark is placed from the right edge: 15840 - 400 - 1400 puts it at
    // 14040.
    t.pageWidth = 15840;
    t.pageHeight = 12240;
    t.texts << TemplateText{kIzq, 300, titulo};
    t.fields << TemplateField{QStringLiteral("TITULO"), kIzq + 6000, 300, 4000, 1}
             << vt::report::companyNameField(kIzq, 14000) << TemplateField{QStringLiteral("Rut"), kIzq, 960, 14000, 1}
             << TemplateField{QStringLiteral("Direccion"), kIzq, 1220, 14000, 1}
             << vt::report::establishmentField(kIzq, 14000);
    // The draft mark the report passes, as the purchases and sales templates print it.
    t.texts << TemplateText{t.pageWidth - kIzq - 1400, 300, QStringLiteral("BORRADOR"), QStringLiteral("BORRADOR")};
    t.lines << vt::report::TemplateLine{kIzq, vt::report::kReglaCabecera, 15400, vt::report::kReglaCabecera};
}

// A closing page of figure captions and their fields, one line each.
TemplatePage paginaFiguras(const QString& switchName, const QString& titulo,
                           const QVector<std::pair<QString, QString>>& figuras)
{
    TemplatePage p;
    // The page depends on this switch parameter, "F29" or "CENTRA" in the calls below.
    p.shownBy = switchName;
    p.texts << TemplateText{kIzq, 2300, titulo};
    // The first figure stands at 2800 and the next at 3060. The longest list, with 27 figures,
    // ends at 9560 on a page 12240 high. Nothing here starts a second page, so a much longer list
    // would run off the bottom.
    int y = 2800;
    for (const auto& [rotulo, parametro] : figuras) {
        p.texts << TemplateText{kIzq, y, rotulo};
        // The parameter name is the only link to the value. It has to be spelled as in the
        // report's parameter list, trailing blanks included.
        p.fields << TemplateField{parametro, kIzq + 7000, y, 2500, 2};
        y += kFila;
    }
    return p;
}

// The columns of a row list, with their captions at `y`; amounts in the program's format.
QVector<TemplateColumn> columnas(const QVector<std::tuple<QString, QString, int>>& c, int y,
                                 QVector<TemplateText>& rotulos)
{
    QVector<TemplateColumn> r;
    // Columns are set side by side from the left margin. The first four withholdings columns,
    // 1300, 1100, 1300 and 4200 wide, start at 400, 1700, 2800 and 4100, and the next one at 8300.
    // No width is checked against the page, so the caller's list has to fit it.
    int x = kIzq;
    for (const auto& [campo, rotulo, ancho] : c) {
        // The kind of a column is read from the prefix of its field name: ".nd" is an amount and
        // ".dt" a date. "Retenciones.nlNumDoc" matches neither and gets no format, so document
        // numbers print without separators.
        const bool monto = campo.contains(QLatin1String(".nd"));
        // The caption takes the x of its column, so both stay aligned when a width changes.
        rotulos << TemplateText{x, y, rotulo};
        const bool fecha = campo.contains(QLatin1String(".dt"));
        // The 100 twips taken off the width keep a gap before the next column. The amount format
        // puts negative figures in parentheses.
        r << TemplateColumn{campo, x, ancho - 100, int16_t(monto ? 2 : 1),
                            monto   ? QStringLiteral("#,##0;(#,##0)")
                            : fecha ? QStringLiteral("dd/mm/yyyy")
                                    : QString()};
        x += ancho;
    }
    return r;
}

} // namespace

// Describes the two book templates and registers them under the file names that the print
// functions give to the control. It has to run before either book is printed. The parameter names
// in the closing pages must agree with those the two parameter builders send.
void vt::printing::registerBookTemplates()
{
    // arg() replaces every %1 with the table's name and leaves {MES} and {CODSUC} in place for the
    // values of the report. With CODSUC 0 the second condition holds for every row, and with 3
    // only for the rows of establishment 3.
    const QString condicion = QStringLiteral("%1.nMesWrk = {MES} AND ({CODSUC} = 0 OR %1.nlNumItemSuc = {CODSUC})");
    {
        vt::report::ReportTemplate t;
        t.file = QStringLiteral("Retenciones_2011.rpt");
        cabeceraPlantilla(t, QStringLiteral("LIBRO DE RETENCIONES Y HONORARIOS"));
        vt::report::TemplateRows filas;
        // The left join keeps a row whose RUT has no entry in mPersonas: it is listed without a
        // name, where an inner join would drop it from the book.
        filas.table = QStringLiteral("Retenciones LEFT JOIN mPersonas ON mPersonas.sRut = Retenciones.sRut");
        filas.where = condicion.arg(QStringLiteral("Retenciones"));
        // By item number unless ordenReporte sets a sort field for the dialog's order.
        filas.orderBy = QStringLiteral("Retenciones.nlNumItem");
        filas.shownBy = QStringLiteral("LIBRO");
        // The same book number that requests carry in book: 1 for withholdings here, 0 for
        // remunerations below.
        filas.directBook = 1;
        // The rows start below the captions, which columnas places at 2120, and stop at 11600,
        // short of the page's 12240.
        filas.top = 2400;
        filas.bottom = 11600;
        QVector<std::tuple<QString, QString, int>> cols{
            {QStringLiteral("Retenciones.dtFechaDoc"), QStringLiteral("Fecha"), 1300},
            {QStringLiteral("Retenciones.nlNumDoc"), QStringLiteral("N° Doc."), 1100},
            {QStringLiteral("Retenciones.sRut"), QStringLiteral("RUT"), 1300},
            {QStringLiteral("mPersonas.sNombre"), QStringLiteral("Nombre"), 4200}};
        // Adds the amount columns from the book's own column table, with the caption and width
        // given there for the report. A column without a report caption is left out.
        for (const auto& c : vt::books::withholdings::kColumnasRetenciones)
            if (c.tituloInforme)
                cols.append({QStringLiteral("Retenciones.") + QLatin1String(c.campo),
                             QString::fromUtf8(c.tituloInforme), c.anchoInforme});
        // Also fills filas.captions, so it must come before filas is copied into the template.
        filas.columns = columnas(cols, 2120, filas.captions);
        t.rows = filas;
        // The second name of each pair is one of kF29 in withholdingsReportParameters. Those names
        // are fixed identifiers and do not follow the line numbers shown in the captions.
        t.closingPages << paginaFiguras(QStringLiteral("F29"),
                                        QStringLiteral("RESUMEN PARA FORMULARIO 29 DE IMPUESTOS RETENIDOS"),
                                        {{QStringLiteral("Línea 35 base (cód. 50)"), QStringLiteral("F2930BASE")},
                                         {QStringLiteral("Línea 35 retenido (cód. 50)"), QStringLiteral("F29COD50")},
                                         {QStringLiteral("Línea 37 base (cód. 151)"), QStringLiteral("F2932BASE")},
                                         {QStringLiteral("Línea 37 retenido (cód. 151)"), QStringLiteral("F29COD151")},
                                         {QStringLiteral("Línea 38 base (cód. 153)"), QStringLiteral("F2933BASE")},
                                         {QStringLiteral("Línea 38 retenido (cód. 153)"), QStringLiteral("F29COD153")},
                                         {QStringLiteral("Línea 40 base (cód. 56)"), QStringLiteral("F2935BASE")},
                                         {QStringLiteral("Línea 40 retenido (cód. 56)"), QStringLiteral("F29COD56")},
                                         {QStringLiteral("Total base"), QStringLiteral("F29TOTBASE")},
                                         {QStringLiteral("Total retenido"), QStringLiteral("F29TOTRETENIDO")}});
        // These fifteen names are the ones in kCentra of withholdingsReportParameters. A name that
        // differs there would leave its line without the figure.
        t.closingPages << paginaFiguras(
            QStringLiteral("CENTRA"), QStringLiteral("CENTRALIZACION DEL LIBRO DE RETENCIONES"),
            {{QStringLiteral("Honorarios"), QStringLiteral("CENHONORARIO")},
             {QStringLiteral("Participaciones"), QStringLiteral("CENPARTICIPACIONES")},
             {QStringLiteral("Total honorarios y participaciones"), QStringLiteral("CENTOTHP")},
             {QStringLiteral("Capitales mobiliarios"), QStringLiteral("CENCAPMOVI")},
             {QStringLiteral("Actividad minera"), QStringLiteral("CENACTMINERA")},
             {QStringLiteral("Remesas de utilidades"), QStringLiteral("CENREMUTIL")},
             {QStringLiteral("Otras remesas al exterior"), QStringLiteral("CENOTROREMEXT")},
             {QStringLiteral("Total"), QStringLiteral("CENTOTDOR")},
             {QStringLiteral("Retención capitales mobiliarios"), QStringLiteral("CENDRCAPMOV")},
             {QStringLiteral("Retención honorarios"), QStringLiteral("CENDRHON")},
             {QStringLiteral("Retención participaciones"), QStringLiteral("CENDRPAR")},
             {QStringLiteral("Retención minera"), QStringLiteral("CENDRMIN")},
             {QStringLiteral("Impuesto adicional 35%"), QStringLiteral("CENIMPADIC35")},
             {QStringLiteral("Impuesto adicional otras tasas"), QStringLiteral("CENIMPADICOT")},
             {QStringLiteral("Total retenciones"), QStringLiteral("CENTOTDR")}});
        vt::report::registerTemplate(t);
        vt::report::ReportTemplate resumen;
        // Only the file name is filled in. It is the name ImprimeLibroRetencionesReporte selects
        // as subreport.
        resumen.file = QStringLiteral("ResumenRetenciones.rpt");
        vt::report::registerTemplate(resumen);
    }
    {
        vt::report::ReportTemplate t;
        t.file = QStringLiteral("Remuneraciones.rpt");
        cabeceraPlantilla(t, QStringLiteral("LIBRO DE REMUNERACIONES"));
        vt::report::TemplateRows filas;
        filas.table = QStringLiteral("Remuneraciones LEFT JOIN mPersonas ON mPersonas.sRut = Remuneraciones.sRut");
        filas.where = condicion.arg(QStringLiteral("Remuneraciones"));
        filas.orderBy = QStringLiteral("Remuneraciones.nlNumItem");
        filas.shownBy = QStringLiteral("LIBRO");
        filas.directBook = 0;
        filas.top = 2400;
        filas.bottom = 11600;
        QVector<std::tuple<QString, QString, int>> cols{
            {QStringLiteral("Remuneraciones.sRut"), QStringLiteral("RUT"), 1300},
            {QStringLiteral("mPersonas.sNombre"), QStringLiteral("Nombre"), 3600}};
        using vt::books::remunerations::kColumnasRemuneraciones;
        // Places the columns by their report order and not by their place in the table: entries
        // numbered 2, 0 and 1 give the third, then the first, and leave out the second. The
        // table's size is enough as the upper limit as long as the numbers run from 1 without
        // gaps.
        for (int orden = 1; orden <= int(std::size(kColumnasRemuneraciones)); ++orden)
            for (const auto& c : kColumnasRemuneraciones)
                if (c.ordenInforme == orden)
                    cols.append({QStringLiteral("Remuneraciones.") + QLatin1String(c.campo),
                                 QString::fromUtf8(c.tituloInforme), c.anchoInforme});
        filas.columns = columnas(cols, 2120, filas.captions);
        t.rows = filas;
        t.closingPages << paginaFiguras(
            QStringLiteral("F29"),
            QStringLiteral("RESUMEN PARA FORMULARIO 29 DEL IMPUESTO UNICO Y COTIZACION ADICIONAL"),
            {{QStringLiteral("Impuesto único trabajadores"), QStringLiteral("F29IUT")},
             {QStringLiteral("Mayor retención solicitada"), QStringLiteral("F29MRS")},
             {QStringLiteral("Línea 35 (cód. 48)"), QStringLiteral("F29L35C48")},
             {QStringLiteral("Línea 86 (cód. 160)"), QStringLiteral("F29L86C48")}});
        // Captions and parameter names of the centralisation page, in printing order. The trailing
        // blank of names such as "CENSD " is part of the name that remunerationsReportParameters
        // sends, so trimming it here would break the match.
        static const char* const kCentra[][2] = {{"Sueldo base", "CENSB"},
                                                 {"Horas extras", "CENHE"},
                                                 {"Gratificación", "CENG"},
                                                 {"Bonos", "CENBP"},
                                                 {"Regalías", "CENR"},
                                                 {"Otras rem. tributables", "CENORT"},
                                                 {"Total haber tributable", "CENTHT"},
                                                 {"Colación", "CENC"},
                                                 {"Movilización", "CENM"},
                                                 {"Asignación familiar", "CENA"},
                                                 {"Otros ingresos no renta", "CENOINR"},
                                                 {"Total haber no tributable", "CENTHNT"},
                                                 {"Total haber", "CENTH"},
                                                 {"Cotización salud", "CENCS"},
                                                 {"Cotización previsional", "CENCP"},
                                                 {"Depósito APV", "CENDA"},
                                                 {"Cotización voluntaria", "CENCV"},
                                                 {"Seguro desempleo trabajador", "CENSD "},
                                                 {"Impuesto único", "CENIU "},
                                                 {"Mayor retención solicitada", "CENMRS "},
                                                 {"Otros descuentos", "CENOD "},
                                                 {"Total descuentos", "CENTD "},
                                                 {"Líquido a pagar", "CENLP "},
                                                 {"Cotización adicional", "CEN2CA "},
                                                 {"Aporte empleador mutual", "CENACE "},
                                                 {"Seguro desempleo empleador", "CENSDE "},
                                                 {"Total otros aportes", "CENTO "}};
        QVector<std::pair<QString, QString>> figuras;
        // The captions hold accented letters and are read as UTF-8, while the names are plain
        // ASCII.
        for (const auto& c : kCentra)
            figuras << std::pair{QString::fromUtf8(c[0]), QString::fromLatin1(c[1])};
        t.closingPages << paginaFiguras(QStringLiteral("CENTRA"),
                                        QStringLiteral("TOTAL CENTRALIZACION DEL LIBRO DE REMUNERACIONES"), figuras);
        vt::report::registerTemplate(t);
    }
}
