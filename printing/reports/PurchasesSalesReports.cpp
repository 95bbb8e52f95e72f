// The purchases and sales books through their report templates: the two report drivers, the sales Form 29
// summary report and the templates themselves, drawn by code (their work tables: ReportWorkTables.h; their
// parameter fields: ReportParameters.h).

#include "printing/reports/PurchasesSalesReports.h"
#include "printing/BookPrintRequest.h"

#include "books/purchases/ColumnasLibroCompras.h"
#include "books/sales/ColumnasLibroVentas.h"
#include "books/store/BooksSession.h"
#include "books/store/DefinitionsDb.h"
#include "common/Conversions.h"
#include "form29/CodeStore.h"
#include "form29/PurchaseSummaryRows.h"
#include "form29/SalesSummaryRows.h"
#include "form29/feed/PurchaseFigures.h"
#include "form29/feed/SalesFigures.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/folders/Folders.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"
#include "printing/books/BookEstablishments.h"
#include "printing/reports/BookReportControls.h"
#include "printing/reports/ReportControl.h"
#include "printing/reports/ReportParameters.h"
#include "printing/reports/ReportTemplates.h"
#include "printing/reports/ReportWorkTables.h"
#include "session/Period.h"
#include "session/PrintState.h"
#include "session/SalesState.h"

#include <iterator>
#include <tuple>

namespace {

using vt::msg::Icon;

// The templates are looked up in PAR, a sibling of the program's folder, whatever the working
// directory is. The folder is trimmed first, since a trailing blank would end up inside the path.
QString rutaPlantilla(const QString& archivo)
{
    return vt::folders::programFolder().trimmed() + QStringLiteral("/../PAR/") + archivo;
}

// A report step that failed ends the report, as the print dialog shows any error.
void muestraError(int numero, const QString& texto)
{
    // Number and text are joined into one line: 13 with "texto" reads "Error 13: texto". The box
    // waits for the user, so the caller goes on, normally to its return, after it is closed.
    vt::msg::MsgBox(QStringLiteral("Error ") + QString::number(numero) + QStringLiteral(": ") + texto,
                    vt::msg::Buttons::Ok, Icon::Critical, vt::msg::programTitle());
}

// Runs a report whose file, data files and parameters are already set. A result of 0 from the
// control is success; for another result the control's last error is shown here, so callers just
// stop on false and add no message of their own.
bool ejecuta(vt::report::ReportControl& c)
{
    c.setWindowState(2);
    if (c.setAction(1) == 0)
        return true;
    muestraError(c.LastErrorNumber, c.LastErrorString);
    return false;
}

// The book's name has to bring its own trailing blank, because the rest of the sentence is joined
// directly: "Compras " gives "El Libro de Compras no tiene datos...".
void sinDatos(const QString& libro)
{
    vt::msg::MsgBox(QStringLiteral("El Libro de ") + libro + QStringLiteral("no tiene datos asociados para imprimir."),
                    vt::msg::Buttons::Ok, Icon::Exclamation, vt::msg::programTitle());
}

// The establishments to print: false (after the warning) when all are printed and none is active
// in the month, so no work table is touched.
bool abreSucursales(int16_t libro, int16_t mes, int32_t sucursal, vt::db::Recordset& lista, QVector<int32_t>& suc)
{
    // The list is opened by the shared helper and stays open on success; the caller closes it. The
    // numbers are copied to `suc`, so loops over the establishments do not depend on the
    // recordset.
    AbreSucursalesImpresion(libro, mes, lista, sucursal);
    // A list that did not open ends the print with no warning from here.
    if (!lista.isOpen())
        return false;
    for (lista.moveFirst(); !lista.eof(); lista.moveNext())
        suc << vt::printing::establishmentNumber(lista);
    // Reading the numbers left the list at its end. It goes back to the first row because the
    // sales driver takes the establishment's heading text from the current row.
    if (!suc.isEmpty())
        lista.moveFirst();
    // An empty list is refused just for the print of all establishments. With one establishment
    // chosen the result is true even if `suc` is empty, as the drivers then work with the chosen
    // number.
    if (sucursal == 0 && suc.isEmpty()) {
        sinDatos(libro == 2 ? QStringLiteral("Compras ") : QStringLiteral("Ventas "));
        return false;
    }
    return true;
}

// The report engine reads the books file beside the program's folder, without "BIN\..".
QString sinBin(QString ruta)
{
    // Both spellings of the separator are removed, with the case as written. What surrounds the
    // match stays: "C:\APP\BIN\..\L.MDB" becomes "C:\APP\\L.MDB".
    ruta.remove(QStringLiteral("BIN\\.."));
    ruta.remove(QStringLiteral("BIN/.."));
    return ruta;
}

// The blank list of a set of parameters: the name followed directly by ";true".
void blancos(vt::report::ReportControl& c, const QStringList& nombres)
{
    // The names must already end in a semicolon, as nombres() leaves them: "20;" becomes
    // "20;;true", that is, name, empty value, flag. Each one takes the next index of the shared
    // counter, so the caller sets gIndiceParametroReporte beforehand and can go on from where it
    // stops.
    for (const QString& n : nombres)
        c.setParameterFields(gIndiceParametroReporte++, n + QStringLiteral(";true"));
}

// Adds the semicolon that blancos() relies on. Without it "20" would become "20;true" and the flag
// would stand in the place of the value.
QStringList nombres(std::initializer_list<const char*> lista)
{
    QStringList r;
    for (const char* n : lista)
        r << QString::fromLatin1(n) + QLatin1Char(';');
    return r;
}

// The codes of the purchases summary the report names by their number, as the summary lines list them.
QStringList codigosResumenCompras()
{
    // Rows with the MonthRecordCode rule are left out: their parameters carry the prefix "Cod"
    // before the number and are passed and drawn apart. In the others the count code, which a row
    // may lack, goes before the amount code.
    QStringList r;
    for (const vt::f29::PurchaseSummaryRow& f : vt::f29::purchaseSummaryRows())
        if (f.enReporte.rule != vt::f29::SummaryRule::MonthRecordCode) {
            if (f.codigoCuenta)
                r << QLatin1String(f.codigoCuenta);
            r << QLatin1String(f.codigoMonto);
        }
    return r;
}

// Built on the first call and kept. It comes from the same rows as the figures of
// codigosCompras(), so a code added to the summary table reaches both the blank parameters and the
// page without a change here.
const QStringList& codigosF29Compras()
{
    static const QStringList n = [] {
        QStringList r;
        for (const QString& c : codigosResumenCompras())
            r << c + QLatin1Char(';');
        return r;
    }();
    return n;
}

// These names have to agree with the parameter names in kCentraCompras, because the centralisation
// page finds its figures by them. A figure added to one list needs its name in the other, or the
// blank print leaves its field without a parameter.
const QStringList& centraCompras()
{
    static const QStringList n =
        nombres({"COMNACAR", "COMIAR", "COMNACAF", "COMIAF", "COMNACG", "COMIG",  "COMNACO", "COMIO", "TOTCOMPRA",
                 "DEVNACAR", "DEVIAR", "DEVNACAF", "DEVIAF", "DEVNACG", "DEVIG",  "DEVNACO", "DEVIO", "TOTDEV",
                 "CF",       "TOTCF",  "IRT",      "IRP",    "IRNC",    "TOTIR",  "OIIE",    "OIET",  "OIAS",
                 "OILPW",    "OIVCO",  "OIC",      "OIBA",   "TOTOI",   "HARINA", "CARNE",   "TOTHC", "IVAI",
                 "DR",       "HR",     "DAF",      "HAF",    "DG",      "HG",     "DO",      "HO",    "DICF",
                 "HICF",     "DI",     "HI",       "DOI",    "HOI",     "DA",     "HA",      "DIR",   "HIR",
                 "DP",       "HP",     "TOTD",     "TOTH"});
    return n;
}

// The same codes, in the same order, as the first part of codigosVentas(), which draws their
// fields. The two lists are written out separately and must be changed together.
const QStringList& codigosF29Ventas()
{
    static const QStringList n =
        nombres({"585", "20",  "586", "142", "714", "715", "515", "587", "720", "503", "502", "716", "717", "110",
                 "111", "512", "513", "509", "510", "708", "709", "516", "517", "500", "501", "522", "526", "113",
                 "577", "32",  "150", "146", "545", "546", "555", "126", "731", "732", "733", "734"});
    return n;
}

// The blank counterparts of the parameters in kCentraVentas. The names are the parameters and not
// the table columns, which differ in a few cases: "C65%" here is the column C65 there.
const QStringList& centraVentas()
{
    static const QStringList n =
        nombres({"C1",    "C2",     "C3",     "C4",       "C5",      "C6",     "C7",      "C8",      "C9",
                 "C10",   "C11",    "C12",    "C13",      "C14",     "C15",    "C16",     "L53",     "L54",
                 "L55",   "PISCO",  "VINOS",  "CERVEZAS", "BEBIDAS", "TOTART", "HARINA",  "CARNES",  "TOTHC",
                 "C65%",  "DEBE1",  "HABER1", "DEBE2",    "HABER2",  "DEBE3",  "HABER3",  "DEBE4",   "HABER4",
                 "DEBE5", "HABER5", "DEBE6",  "HABER6",   "DEBE7",   "HABER7", "TOTDEBE", "TOTHABER"});
    return n;
}

// The tail of the blank sales lists: a blank "ndvariable752" and the month's four store codes.
void colaPeriodoVentas(vt::report::ReportControl& c, int16_t mes)
{
    // Periods are year and month as six digits, so comparing them as text orders them by date. For
    // 201512 just the blank "ndvariable752" is added; from 201601 the four codes follow it.
    if (PeriodoActual() >= QLatin1String("201410"))
        blancos(c, {QStringLiteral("ndvariable752;")});
    // These four carry the month's amount even though the list around them is blank: the value is
    // read and formatted for the month, then trimmed so that no padding enters the parameter.
    if (PeriodoActual() >= QLatin1String("201601"))
        for (const char* codigo : {"763", "764", "758", "759"})
            c.setParameterFields(
                gIndiceParametroReporte++,
                QStringLiteral("Cod") + QLatin1String(codigo) + QLatin1Char(';')
                    + vt::locale::formatAmount(codigoDelMesEnReporte(c, QString::fromLatin1(codigo), mes)).trimmed()
                    + QStringLiteral(";true"));
}

// Portrait: the number of total columns and the captions of the first four.
void columnasVerticales(vt::report::ReportControl& c, int limite)
{
    // An asterisk in gColumnasTotalesVta marks the end of the columns in use. With the first one
    // at index 3, "COMB1;3;true" is passed; with none among the first `limite` entries, the number
    // is `limite` itself.
    int columnas = limite;
    for (int i = 0; i < limite; ++i)
        if (gColumnasTotalesVta[size_t(i)] == QLatin1String("*")) {
            columnas = i;
            break;
        }
    c.setParameterFields(gIndiceParametroReporte++,
                         QStringLiteral("COMB1;") + QString::number(columnas) + QStringLiteral(";true"));
    // Four captions are passed whatever the number above, since the portrait templates have fields
    // COLUM1 to COLUM4. An asterisk is sent as an empty caption, so the mark itself is not
    // printed.
    for (int i = 0; i < 4; ++i) {
        const QString& rotulo = gColumnasTotalesVta[size_t(i)];
        c.setParameterFields(gIndiceParametroReporte++,
                             QStringLiteral("COLUM") + QString::number(i + 1) + QLatin1Char(';')
                                 + (rotulo == QLatin1String("*") ? QString() : rotulo) + QStringLiteral(";true"));
    }
}

// One template name by working period: the first row whose bound the period reaches.
struct Edicion {
    // The lower bound of the edition, year and month. A table must list its rows from the newest
    // to the oldest and end with an empty bound, which any period reaches, even an empty one.
    const char* desde;
    // Up to four file names, in an order that belongs to each table: the function that owns the
    // table works out the column. Positions left out are null and must not be asked for.
    const char* nombres[4];
};

// Takes the first bound that is not later than the period. With the purchases table, "201803"
// fails "202001", reaches "201601" and gets the 2017 names. If the rows were in ascending order,
// the empty bound would match at once and hide the rest.
QString porPeriodo(const Edicion* ediciones, size_t n, const QString& periodo, int columna)
{
    for (size_t i = 0; i < n; ++i)
        if (periodo >= QLatin1String(ediciones[i].desde))
            return QString::fromLatin1(ediciones[i].nombres[columna]);
    // Reached just by a table without an empty bound; the tables in use here all end with one.
    return QString();
}

} // namespace

// --- template choice

QString vt::printing::purchasesTemplate(const QString& periodo, bool horizontal, bool todas)
{
    // Columns: landscape one, landscape all, portrait one, portrait all.
    static const Edicion kEdiciones[] = {
        {"202001", {"COMPRASH_2020.rpt", "COMPRASH_Todos_2020.rpt", "ComprasV_2020.rpt", "ComprasV_Todos_2020.rpt"}},
        {"201601", {"COMPRASH_2017.rpt", "COMPRASH_Todos_2017.rpt", "ComprasV_2017.rpt", "ComprasV_Todos_2017.rpt"}},
        // No portrait edition before 2016: the landscape one prints those months.
        {"", {"COMPRASH_2015.rpt", "COMPRASH_Todos_2015.rpt", "COMPRASH_2015.rpt", "COMPRASH_Todos_2015.rpt"}}};
    // Landscape starts at column 0 and portrait at 2, and the print of all establishments adds
    // one: portrait for all is 2 + 1 = 3.
    return porPeriodo(kEdiciones, std::size(kEdiciones), periodo, (horizontal ? 0 : 2) + (todas ? 1 : 0));
}

// Has one name per edition, since the consolidated report exists just for the print of all
// establishments. A month such as 201512 misses the first two bounds and takes the 201410 edition.
QString vt::printing::purchasesConsolidatedTemplate(const QString& periodo)
{
    static const Edicion kEdiciones[] = {{"202001", {"ComprasF29Centra_Todos_2020.rpt"}},
                                         {"201601", {"ComprasF29Centra_Todos_2016.rpt"}},
                                         {"201410", {"ComprasF29Centra_Todos_2014.rpt"}},
                                         {"", {"ComprasF29Centra_Todos.rpt"}}};
    return porPeriodo(kEdiciones, std::size(kEdiciones), periodo, 0);
}

// The section number is the position in the sales driver's table of sections: 0 national, 1
// exports, 2 receipts, and anything else the returns. The orientation counts for section 0 alone;
// the other sections ignore it.
QString vt::printing::salesSectionTemplate(int seccion, const QString& periodo, bool horizontal, bool todas)
{
    const int columna = todas ? 1 : 0;
    switch (seccion) {
    case 0: {
        static const Edicion kNacional[] = {{"",
                                             {"VNACIONALES_2014.rpt", "VNACIONALES_todos_2014.rpt",
                                              "VNACIONALESH_2014.rpt", "VNACIONALESH_todos_2014.rpt"}}};
        // Portrait comes first in this table, the opposite of the purchases one, so it is
        // landscape that adds 2. The table has a single row with an empty bound, which is why the
        // registration can ask for these names with an empty period.
        return porPeriodo(kNacional, 1, periodo, (horizontal ? 2 : 0) + columna);
    }
    case 1: {
        static const Edicion kExportaciones[] = {{"", {"VEXPORTACIONES.rpt", "VEXPORTACIONES_todos.rpt"}}};
        return porPeriodo(kExportaciones, 1, periodo, columna);
    }
    case 2: {
        static const Edicion kBoletas[] = {{"201410", {"VBOLETAS_2014.rpt", "VBOLETAS_todos_2014.rpt"}},
                                           {"", {"VBOLETAS.rpt", "VBOLETAS_todos.rpt"}}};
        return porPeriodo(kBoletas, std::size(kBoletas), periodo, columna);
    }
    default: {
        static const Edicion kDevoluciones[] = {{"201410", {"Devoluciones_2014.rpt", "Devoluciones_todos_2014.rpt"}},
                                                {"", {"Devoluciones.rpt", "Devoluciones_todos.rpt"}}};
        return porPeriodo(kDevoluciones, std::size(kDevoluciones), periodo, columna);
    }
    }
}

// Both prints change edition at the same three months: 201410, 201601 and 202001. registraVentas()
// draws a template for each of the resulting names, so a new edition here needs a period of its
// own in that loop.
QString vt::printing::salesSummaryTemplate(const QString& periodo, bool todas)
{
    static const Edicion kEdiciones[] = {{"202001", {"VentasF29CENTRA_2020.rpt", "VentasF29CENTRA_todos_2020.rpt"}},
                                         {"201601", {"VentasF29CENTRA_2016.rpt", "VentasF29CENTRA_todos_2016.rpt"}},
                                         {"201410", {"VentasF29CENTRA_2014.rpt", "VentasF29CENTRA_todos_2014.rpt"}},
                                         {"", {"VentasF29CENTRA.rpt", "VentasF29CENTRA_todos.rpt"}}};
    return porPeriodo(kEdiciones, std::size(kEdiciones), periodo, todas ? 1 : 0);
}

// --- purchases

void ImprimeLibroComprasReporte(const vt::printing::BookPrintRequest& pedido)
{
    const int16_t mes = pedido.month;
    // Zero stands for all the establishments, and this one value decides the template, the data
    // files and whether figures travel as parameters or in the work tables.
    const int32_t sucursal = pedido.printedEstablishment();
    const QString libros = gSesionLibros.sRutaLibros;
    const QString definiciones = gSesionLibros.sRutaDefinicion;
    const bool todas = sucursal == 0;
    // The view comes first because the order step and the report's own rows work on it: the
    // template selects from QFacCompras.
    CreaVistaFacCompras();
    AgregarOrdenImpCompras();
    vt::db::Recordset lista;
    QVector<int32_t> sucursales;
    // Leaving here, before the work tables are created, keeps those of an earlier print as they
    // were.
    if (!abreSucursales(2, mes, sucursal, lista, sucursales))
        return;
    // The numbers are already in `sucursales`, so the recordset is not held open while the work
    // tables are rebuilt.
    lista.close();

    vt::db::Error err;
    // The second table is not attempted when the first fails, so `err` describes the step that
    // stopped the print.
    if (!CreaTablaResumenF29Compras(err) || !CreaTablaCuentasCompras(err)) {
        muestraError(err.number, err.text);
        return;
    }
    // Indexed by type minus one: type 1 is "Realizable" and type 4 "Otros". The text is stored
    // with the rows and printed in the TIPO column of the accounts report.
    static const char* const kTipos[] = {"Realizable", "Activo Fijo", "Gastos", "Otros"};
    // Adds the account totals of the four purchase types to the accounts table. `filtro` and `suc`
    // choose what is added up, while `codigo` is the number the rows are stored under. The count
    // and the rows are new for each type, so nothing of one type is carried into the next.
    auto cuentas = [mes](int16_t filtro, int32_t suc, int32_t codigo) {
        for (int16_t tipo = 1; tipo <= 4; ++tipo) {
            int32_t n = 0;
            QVector<FilaCuentaCompras> filas;
            TotalesComprasPorCuenta(n, filas, filtro, mes, suc, tipo);
            LlenaCuentasCompras(QString::fromLatin1(kTipos[tipo - 1]), codigo, n, filas);
        }
    };
    if (!todas) {
        // LlenaResumenF29Compras is given no figures, just the establishment, the month and the
        // centralisation flag. It therefore has to come right after the two totals for the same
        // establishment.
        TotalesComprasF29(1, mes, sucursal);
        TotalesComprasReporte(mes, sucursal);
        // A false ends the whole print, with no message shown from this function.
        if (!LlenaResumenF29Compras(int16_t(sucursal), mes, pedido.centralisationPart))
            return;
        cuentas(1, sucursal, sucursal);
    } else {
        // Every establishment gets its own row in the summary table, from which the template
        // prints one page a row. The totals are recalculated inside the loop because each pass
        // replaces the figures of the one before.
        for (const int32_t e : sucursales) {
            TotalesComprasF29(1, mes, e);
            TotalesComprasReporte(mes, e);
            if (!LlenaResumenF29Compras(int16_t(e), mes, pedido.centralisationPart))
                return;
        }
        TotalesComprasF29(0, mes, 0);
        TotalesComprasReporte(mes, 0);
        if (!LlenaResumenF29Compras(99, mes, pedido.centralisationPart))
            return;
        // The accounts are kept for the whole book and not by establishment, also under 99.
        cuentas(0, 0, 99);
    }
    // Asked as soon as the table is filled; the answer decides, after the other reports have run,
    // whether the accounts report follows.
    const bool hayCuentas = HayCuentasCompras();

    const auto h = vt::printing::reportHeading(mes);
    const auto pp = vt::printing::requestParameters(pedido);
    const QString& borrador = pp.draft;
    const QString& centra = pp.centralisationPart;
    auto& c = Cryst();
    // The sales driver uses this same control for its national section, so what an earlier report
    // left, parameters included, is cleared before anything is set.
    c.Reset();
    c.setBookRequest(pedido);
    c.setReportFileName(
        rutaPlantilla(vt::printing::purchasesTemplate(PeriodoActual(), gReporteHorizontal == 1, todas)));
    // The position is the data file's index in the template. Index 2 must stay on the definitions:
    // the closing pages look up the establishments' names there. The print of one establishment
    // sets the first five, the print of all also 5 and 6.
    const QString ubicaciones[] = {libros, libros, definiciones, libros, libros, definiciones, libros};
    for (int i = 0; i < (todas ? 7 : 5); ++i)
        c.setDataFiles(i, sinBin(ubicaciones[i]));
    c.setWindowShowPrintSetupBtn(true);
    c.setWindowTitle(QStringLiteral("LIBRO DE COMPRAS"));
    // Ten strings for indexes 0 to 9, each already in the form name, value, flag. Their places are
    // fixed, so an entry added here would shift the rest and run into index 10, which is set
    // below.
    const QStringList fijos = {pp.month,
                               pp.establishment,
                               QStringLiteral("PARAM1;") + gTextoSucursal + QStringLiteral(";true"),
                               QStringLiteral("Nombre;") + h.nombre + QStringLiteral(";true"),
                               QStringLiteral("Rut;") + h.rut + QStringLiteral(";true"),
                               QStringLiteral("Direccion;") + h.direccion + QStringLiteral(";true"),
                               QStringLiteral("TITULO;") + h.titulo + QStringLiteral(";true"),
                               borrador,
                               pp.bookPart,
                               pp.summaryPart};
    for (int i = 0; i < fijos.size(); ++i)
        c.setParameterFields(i, fijos[i]);
    // Starts at 11 because index 10 is kept for the centralisation switch, which is set on its own
    // further down.
    gIndiceParametroReporte = 11;
    // In the print of all establishments the closing pages read the work table, so no figures are
    // passed and the counter stays at 11.
    if (!todas) {
        if (pedido.summaryPart) {
            ParametrosF29Compras(mes);
        } else {
            // With the summary not asked for, its parameters are still passed, blank, so the
            // template's fields do not keep values of an earlier print.
            blancos(c, codigosF29Compras());
            // These six belong to the forms in use from 201601; for earlier months they are not
            // passed.
            if (PeriodoActual() >= QLatin1String("201601"))
                blancos(c, nombres({"Cod753", "Cod754", "Cod761", "Cod762", "Cod765", "Cod766"}));
        }
    }
    // Uses its fixed index and leaves the counter alone, so the centralisation figures continue
    // right behind the summary's.
    c.setParameterFields(10, centra);
    if (!todas) {
        // The figures are the ones left in gTotalesComprasImpresion by the totals above; otherwise
        // the same names go blank.
        if (pedido.centralisationPart)
            ParametrosTotalesCompras(gTotalesComprasImpresion);
        else
            blancos(c, centraCompras());
    }
    // The purchases templates take their title from this parameter instead of a fixed text, so
    // without it the heading would have none. Its index depends on how many parameters went
    // before.
    c.setParameterFields(gIndiceParametroReporte++, QStringLiteral("TITULO1;LIBRO DE COMPRAS;true"));
    // Just the portrait template has columns chosen by caption; the landscape one has its columns
    // fixed. The purchases book has up to eight total columns to look through.
    if (gReporteHorizontal == 0)
        columnasVerticales(c, 8);
    // A failed book report also cancels the consolidated and the accounts reports.
    if (!ejecuta(c))
        return;

    // The consolidated report needs more than one establishment. With exactly one active, the
    // print of all goes straight on to the accounts report.
    if (todas && sucursales.size() > 1) {
        const QString plantilla = vt::printing::purchasesConsolidatedTemplate(PeriodoActual());
        // The template's name is announced in a box that has to be closed before the report opens.
        vt::msg::MsgBox(QStringLiteral("Reporte: ") + plantilla, vt::msg::Buttons::Ok, Icon::None,
                        vt::msg::programTitle());
        auto& c1 = Cryst1();
        c1.Reset();
        c1.setBookRequest(pedido);
        c1.setReportFileName(rutaPlantilla(plantilla));
        // The order is the reverse of the main report's first files: 0 is the definitions and 1
        // the books. It has to match the pages of this template, which read their table from file
        // 1 and the establishments from file 0.
        c1.setDataFiles(0, definiciones);
        c1.setDataFiles(1, libros);
        c1.setWindowShowPrintSetupBtn(true);
        c1.setWindowTitle(QStringLiteral("RESUMEN F-29 Y CENTRALIZACION CONSOLIDADO."));
        // Seven parameters at indexes 0 to 6, with none for the figures, since these pages read
        // the work table. The summary switch goes in its summaryPartLower form here, unlike in the
        // main report.
        const QStringList p = {QStringLiteral("Nombre;") + h.nombre + QStringLiteral(";true"),
                               QStringLiteral("Rut;") + h.rut + QStringLiteral(";true"),
                               QStringLiteral("Direccion;") + h.direccion + QStringLiteral(";true"),
                               QStringLiteral("TITULO;") + h.titulo + QStringLiteral(";true"),
                               borrador,
                               pp.summaryPartLower,
                               centra};
        for (int i = 0; i < p.size(); ++i)
            c1.setParameterFields(i, p[i]);
        if (!ejecuta(c1))
            return;
    }

    // Needs both account rows and the centralisation asked for, and applies to one establishment
    // as well as to all.
    if (hayCuentas && pedido.centralisationPart) {
        auto& c2 = Cryst2();
        c2.Reset();
        c2.setBookRequest(pedido);
        c2.setReportFileName(rutaPlantilla(QStringLiteral("Cuentas_Compras.rpt")));
        c2.setWindowShowPrintSetupBtn(true);
        c2.setWindowTitle(QStringLiteral("DETALLE DE CUENTAS PARA COMPRA."));
        c2.setDataFiles(0, libros);
        const QStringList p = {QStringLiteral("TITULO1;LIBRO DE COMPRAS;true"),
                               QStringLiteral("PARAM1;") + gTextoSucursal + QStringLiteral(";true"),
                               QStringLiteral("Nombre;") + h.nombre + QStringLiteral(";true"),
                               QStringLiteral("Rut;") + h.rut + QStringLiteral(";true"),
                               QStringLiteral("Direccion;") + h.direccion + QStringLiteral(";true"),
                               QStringLiteral("TITULO;") + h.titulo + QStringLiteral(";true"),
                               borrador};
        for (int i = 0; i < p.size(); ++i)
            c2.setParameterFields(i, p[i]);
        // The books file has to be given twice, to the report and to its subreport. Between the
        // two setSubreportToChange calls the settings go to the subreport; the second call returns
        // to the main report, which must happen before it is run.
        const QString sub = c2.GetNthSubreportName(0);
        c2.setSubreportToChange(sub);
        c2.setDataFiles(0, libros);
        c2.setSubreportToChange(QString());
        // Nothing comes after this report, so its result is not needed: a failure has already been
        // shown by ejecuta().
        ejecuta(c2);
    }
}

// --- sales

void ImprimeResumenF29VentasReporte(const vt::printing::BookPrintRequest& pedido)
{
    // Prints figures that are already calculated and calculates none itself.
    // ImprimeLibroVentasReporte() has to have run its totals for the same month and establishment
    // first, as gResumenVentasReporte and the work table are taken as they stand.
    const int16_t mes = pedido.month;
    const int32_t sucursal = pedido.printedEstablishment();
    const auto pp = vt::printing::requestParameters(pedido);
    const bool todas = sucursal == 0;
    const auto h = vt::printing::reportHeading(mes);
    // Has a control of its own, apart from those of the book sections, so resetting it does not
    // disturb a section just shown.
    auto& c = Cryst4();
    c.Reset();
    c.setBookRequest(pedido);
    c.setWindowTitle(QStringLiteral("Resumen F-29"));
    c.setReportFileName(rutaPlantilla(vt::printing::salesSummaryTemplate(PeriodoActual(), todas)));
    // Data files are needed just when the pages read the work table: 0 holds the books with that
    // table and 1 the definitions with the establishments, as the template's pages expect. For one
    // establishment everything comes from the parameters.
    if (todas) {
        c.setDataFiles(0, gSesionLibros.sRutaLibros);
        c.setDataFiles(1, gSesionLibros.sRutaDefinicion);
    }
    c.setWindowShowPrintSetupBtn(true);
    const QStringList p = {QStringLiteral("PARAM1;") + gTextoSucursal + QStringLiteral(";true"),
                           QStringLiteral("Nombre;") + h.nombre + QStringLiteral(";true"),
                           QStringLiteral("Rut;") + h.rut + QStringLiteral(";true"),
                           QStringLiteral("Direccion;") + h.direccion + QStringLiteral(";true"),
                           QStringLiteral("TITULO;") + h.titulo + QStringLiteral(";true"),
                           pp.draft};
    for (int i = 0; i < p.size(); ++i)
        c.setParameterFields(i, p[i]);
    // Indexes 6 and 7 are kept for the two part switches, and the variable list starts at 8. The
    // heading above fills 0 to 5.
    gIndiceParametroReporte = 8;
    c.setParameterFields(6, pp.summaryPart);
    // For one establishment both parts always send their parameters, with figures or blank,
    // because the same template holds both pages whatever was asked for.
    if (!todas) {
        if (pedido.summaryPart) {
            ParametrosF29Ventas(mes);
        } else {
            blancos(c, codigosF29Ventas());
            // The codes tied to the period are not in codigosF29Ventas(), so the blank list is
            // completed here with those of the working period.
            colaPeriodoVentas(c, mes);
        }
    }
    // Placed at its own index between the two lists without moving the counter, as in the
    // purchases report.
    c.setParameterFields(7, pp.centralisationPart);
    if (!todas) {
        if (pedido.centralisationPart) {
            // Uses the totals of the driver's last call to TotalesVentasReporte(), which for one
            // establishment are that establishment's.
            ParametrosCentralizacionVentas(gResumenVentasReporte);
        } else {
            blancos(c, centraVentas());
            colaPeriodoVentas(c, mes);
        }
    }
    ejecuta(c);
}

void ImprimeLibroVentasReporte(const vt::printing::BookPrintRequest& pedido)
{
    const int16_t mes = pedido.month;
    const int32_t sucursal = pedido.printedEstablishment();
    const QString libros = gSesionLibros.sRutaLibros;
    const QString definiciones = gSesionLibros.sRutaDefinicion;
    const bool todas = sucursal == 0;
    double numErr = 0;
    // The document numbers are put in order before the view is created and the figures are read,
    // since both the rows and the totals come from the same documents.
    NormalizaNumDocTxtVentas(numErr);
    CreaVistaFacVentasNac();
    // The list first: with no establishment active the work tables are left as they are.
    vt::db::Recordset lista;
    QVector<int32_t> sucursales;
    // Book 3 is sales. On false nothing has been created yet except the view.
    if (!abreSucursales(3, mes, sucursal, lista, sucursales))
        return;
    vt::db::Error err;
    // Two work tables, one for the receipts summary and one for the Form 29 summary. They are
    // created in both kinds of print, though just the print of all fills them here.
    if (!CreaTablaResumenBoletas(err) || !CreaTablaResumenF29Ventas(err)) {
        muestraError(err.number, err.text);
        return;
    }
    // Emptied first, so that a print whose list has no rows does not show the establishment text
    // of the one before. Otherwise the text comes from the current row, the first one, and for
    // that reason the list is closed after this and not before.
    gTextoSucursal.clear();
    if (!lista.eof())
        gTextoSucursal = TextoSucursalReporte(lista, pedido);
    lista.close();

    // Gets its values just in the print of one establishment. In the print of all, the receipts
    // summary is read from its work table and these sums are not used.
    SumasBoletasDevol sumas;
    if (!todas) {
        // CalculaVentasF29 takes filter 1 with the establishment's number, and filter 0 with 0 for
        // the whole book. LeeVentasRMC comes after it in both kinds of print.
        CalculaVentasF29(1, mes, sucursal);
        LeeVentasRMC();
        sumas = vt::printing::receiptSums(1, mes, sucursal);
        TotalesVentasReporte(mes, sucursal, gResumenVentasReporte);
    } else {
        // For each establishment the two calculations run before its rows are stored, as the fill
        // of the Form 29 table is not given any figures. The receipts table gets its row in the
        // same pass.
        for (const int32_t e : sucursales) {
            CalculaVentasF29(1, mes, e);
            TotalesVentasReporte(mes, e, gResumenVentasReporte);
            // The second fill is skipped if the first fails, so the error shown is that of the
            // table that failed. Either failure ends the print before any report is opened.
            if (!LlenaResumenF29Ventas(int16_t(e), mes, pedido.centralisationPart, err)
                || !LlenaResumenBoletas(1, mes, e, err)) {
                muestraError(err.number, err.text);
                return;
            }
        }
        // The whole book is calculated last and stored as row 99, so the totals left in
        // gResumenVentasReporte are those of all establishments. The receipts table gets no such
        // row: its summary prints by establishment.
        CalculaVentasF29(0, mes, 0);
        LeeVentasRMC();
        TotalesVentasReporte(mes, 0, gResumenVentasReporte);
        if (!LlenaResumenF29Ventas(99, mes, pedido.centralisationPart, err)) {
            muestraError(err.number, err.text);
            return;
        }
    }

    // Lives until the function returns, so the wait cursor covers the sections and the summary,
    // and ends as well when a failed section returns early.
    vt::msg::BusyCursor reloj;
    if (pedido.bookPart) {
        struct Seccion {
            bool hay;
            vt::report::ReportControl& control;
            const char* titulo;
        };
        // The position in this table is also the section number given to salesSectionTemplate()
        // and tested below, so the order cannot change. Receipts and returns share Cryst2 and run
        // one after the other; the Reset in the loop clears the first before the second is set.
        const Seccion secciones[] = {{gHayVtaNacional, Cryst(), "Nacionales"},
                                     {gHayVtaExportacion, Cryst1(), "Exportaciones"},
                                     {gHayVtaBoleta, Cryst2(), "Boletas"},
                                     {gHayVtaDevolucion, Cryst2(), "Devolución de boleta"}};
        for (int s = 0; s < 4; ++s) {
            // A section without documents is skipped, and the others still print.
            if (!secciones[s].hay)
                continue;
            auto& c = secciones[s].control;
            c.Reset();
            c.setBookRequest(pedido);
            c.setWindowTitle(QString::fromUtf8(secciones[s].titulo));
            c.setReportFileName(
                rutaPlantilla(vt::printing::salesSectionTemplate(s, PeriodoActual(), gReporteHorizontal == 1, todas)));
            // National and export sections read books, definitions and books, plus the definitions
            // again for all establishments. Receipts and returns need just the books for one
            // establishment; for all, the definitions go in file 1, where their summary page looks
            // up the establishments.
            if (s < 2) {
                c.setDataFiles(0, libros);
                c.setDataFiles(1, definiciones);
                c.setDataFiles(2, libros);
                if (todas)
                    c.setDataFiles(3, definiciones);
            } else {
                c.setDataFiles(0, libros);
                if (todas) {
                    c.setDataFiles(1, definiciones);
                    c.setDataFiles(2, libros);
                }
            }
            ParametrosEncabezadoReporte(pedido, c);
            // The parameters that belong to a section start at index 8, behind the heading's.
            gIndiceParametroReporte = 8;
            if (s == 0 && gReporteHorizontal == 0) {
                // Up to nine total columns in the sales book, one more than in purchases, and
                // again just in portrait.
                columnasVerticales(c, 9);
            } else if (s == 2) {
                // Receipts and returns templates both close with the same summary. In the print of
                // all the receipts one is switched off when there are returns, because the returns
                // template shows it without a switch; with no returns it is switched on here. The
                // summary thus prints once.
                if (!todas)
                    ParametrosResumenBoletas(sumas, 0);
                else
                    c.setParameterFields(8, gHayVtaDevolucion ? QStringLiteral("RESUMENBOLETA;false;true")
                                                              : QStringLiteral("RESUMENBOLETA;True;true"));
            } else if (s == 3 && !todas) {
                ParametrosResumenBoletas(sumas, 1);
            }
            // A failure here also leaves out the remaining sections and the Form 29 summary.
            if (!ejecuta(c))
                return;
        }
    }
    // One report holds the summary and the centralisation pages, so either request is enough to
    // run it, and the switches it is passed tell which were asked for.
    if (pedido.summaryPart || pedido.centralisationPart)
        ImprimeResumenF29VentasReporte(pedido);
}

// --- templates

namespace {

using vt::report::ReportTemplate;
using vt::report::TemplateColumn;
using vt::report::TemplateField;
using vt::report::TemplateLine;
using vt::report::TemplatePage;
using vt::report::TemplateRows;
using vt::report::TemplateText;

// Left margin and line height in twips, 1440 to the inch: 240 is a sixth of an inch. The right
// margin is taken equal to the left one, so the usable width is the page's minus twice kIzq.
constexpr int kIzq = 400, kFila = 240;

// A figure of a summary page: its caption (Arial, points), the parameter of one establishment's print
// and the work-table column of the all-establishments print.
struct Figura {
    // Not explicit, so the tables below can list their figures as plain brace groups. The caption
    // is read as UTF-8 for its accents, the two names as Latin-1. The texts are copied, so the
    // pointers need to live just for the call.
    Figura(const char* r, const char* p, const char* c, int16_t tamano = 9)
        : rotulo(QString::fromUtf8(r)), parametro(QString::fromLatin1(p)), columna(QString::fromLatin1(c)),
          tamanoRotulo(tamano)
    {}
    QString rotulo, parametro, columna;
    int16_t tamanoRotulo;
};

// A code's line is long: the code pages print their captions smaller, clear of the figures.
constexpr int16_t kRotuloCodigo = 7;
// The figures of a closing page print in Arial 9.
constexpr int16_t kTamanoCifra = 9;

// Sets the page size and draws the heading shared by the book templates. It has to be the first
// step of a template, because filas() and pagina() take their measures from the page size set
// here. With `campoTitulo` the title is a parameter; otherwise it is the fixed text.
void cabecera(ReportTemplate& t, bool horizontal, const QString& titulo, const QString& campoTitulo = QString())
{
    // Letter paper in twips: 12240 by 15840 is 8.5 by 11 inches, swapped for landscape.
    t.pageWidth = horizontal ? 15840 : 12240;
    t.pageHeight = horizontal ? 12240 : 15840;
    const int ancho = t.pageWidth - 2 * kIzq;
    if (campoTitulo.isEmpty())
        t.texts << TemplateText{kIzq, 300, titulo};
    else
        t.fields << TemplateField{campoTitulo, kIzq, 300, 5000, 1};
    t.fields << TemplateField{QStringLiteral("TITULO"), kIzq + 5200, 300, 4000, 1}
             << vt::report::companyNameField(kIzq, ancho) << TemplateField{QStringLiteral("Rut"), kIzq, 960, ancho, 1}
             << TemplateField{QStringLiteral("Direccion"), kIzq, 1220, ancho, 1}
             << vt::report::establishmentField(kIzq, ancho);
    // Set against the right margin: in portrait it starts at 12240 - 400 - 1400 = 10440.
    t.texts << TemplateText{t.pageWidth - kIzq - 1400, 300, QStringLiteral("BORRADOR"), QStringLiteral("BORRADOR")};
    t.lines << TemplateLine{kIzq, vt::report::kReglaCabecera, t.pageWidth - kIzq, vt::report::kReglaCabecera};
}

// The row list of a book section: the month's rows of the establishment printed (0: all).
TemplateRows filas(ReportTemplate& t, const QString& tabla, const QString& clave,
                   const QVector<std::tuple<QString, QString, int>>& columnas)
{
    TemplateRows r;
    r.table = tabla;
    // `clave` replaces both %1, while {MES} and {CODSUC} stay in the text for the report engine to
    // fill. For VentasBoletas it begins "VentasBoletas.nMesWrk = {MES}". With {CODSUC} at 0 the
    // second condition holds for any row, which gives all the establishments.
    r.where = QStringLiteral("%1.nMesWrk = {MES} AND ({CODSUC} = 0 OR %1.nlNumItemSuc = {CODSUC})").arg(clave);
    // Establishment first, then date, with the item number to settle rows of the same day, so the
    // order is the same on each print.
    r.orderBy = clave + QStringLiteral(".nlNumItemSuc, ") + clave + QStringLiteral(".dtFechaDoc, ") + clave
                + QStringLiteral(".nlNumItem");
    // The rows start 280 twips below their captions at 2120 and end 600 above the foot of the
    // page: at 15240 in portrait.
    r.top = 2400;
    r.bottom = t.pageHeight - 600;
    int x = kIzq;
    // The kind of column is told from the field's name alone. A column taking its place in a list
    // must therefore keep the table prefix with its dot, or an amount would be laid out as text.
    for (const auto& [campo, rotulo, ancho] : columnas) {
        // "{COLUMn}": the amount column whose caption the report passes.
        const bool elegida = campo.startsWith(QLatin1Char('{'));
        const bool monto = elegida || campo.contains(QLatin1String(".nd"));
        const bool fecha = campo.contains(QLatin1String(".dt"));
        // The braces are taken off, so "{COLUM1}" prints the parameter COLUM1, which
        // columnasVerticales() passes. Its caption is not known when the template is drawn, so the
        // field is aligned to the right instead of having its position worked out.
        if (elegida)
            r.captionFields << TemplateField{campo.mid(1, campo.size() - 2), x, 2120, ancho - 100, 2};
        else
            r.captions << TemplateText{monto ? x + ancho - 100 - int(rotulo.size()) * 95 : x, 2120, rotulo};
        // A column prints in its width less 100 twips, which leaves a gap to the next. Amounts are
        // aligned to the right with negatives in parentheses. For their captions the start is
        // estimated at 95 twips a character: "Neto" in a 1000 column at x 5000 starts at 5520.
        r.columns << TemplateColumn{campo, x, ancho - 100, int16_t(monto ? 2 : 1),
                                    monto   ? QStringLiteral("#,##0;(#,##0)")
                                    : fecha ? QStringLiteral("dd/mm/yyyy")
                                            : QString()};
        x += ancho;
    }
    return r;
}

// A summary page of captions and amounts in two columns; `deTabla` reads each row of that table
// of data file `archivo` (one page a row, headed by its establishment from the Sucursales of data
// file `sucursales`) instead of the parameters.
TemplatePage pagina(const ReportTemplate& t, const QString& interruptor, const QString& titulo,
                    const QVector<Figura>& figuras, const QString& deTabla = QString(), int archivo = 0,
                    int sucursales = -1)
{
    // The same figures serve both kinds of print. Without `deTabla` each field is named by its
    // parameter; with it, by its column, and the page is repeated for the table's rows in order of
    // establishment.
    TemplatePage p;
    p.shownBy = interruptor;
    p.table = deTabla;
    p.dataFile = archivo;
    // A page of parameters has no rows to head, so it asks for no establishments file.
    p.establishmentsFile = deTabla.isEmpty() ? -1 : sucursales;
    p.orderBy = deTabla.isEmpty() ? QString() : QStringLiteral("nlNumItemSuc");
    p.texts << TemplateText{kIzq, 2300, titulo};
    int y = 2800;
    // The line with the establishment's number pushes the figures down by 360 twips, from 2800 to
    // 3160.
    if (!deTabla.isEmpty()) {
        p.texts << TemplateText{kIzq, y, QStringLiteral("Establecimiento (99: todos)")};
        p.fields << TemplateField{QStringLiteral("nlNumItemSuc"), kIzq + 3300, y, 1500, 2};
        y += kFila + 120;
    }
    // The left column takes the odd one: five figures go three on the left and two on the right,
    // and the fourth starts again at the top. The order of the list is thus read down the left
    // column and then down the right.
    const int mitad = (int(figuras.size()) + 1) / 2;
    const int columna = (t.pageWidth - 2 * kIzq) / 2;
    for (int i = 0; i < figuras.size(); ++i) {
        // Amounts are 2200 wide and end 400 twips before the next column starts. The peso sign is
        // decided by the parameter's name even when the value comes from the table, so totals look
        // alike in both prints.
        const int x = kIzq + (i < mitad ? 0 : columna);
        const int fy = y + (i < mitad ? i : i - mitad) * kFila;
        // A smaller caption sits on its figure's line: lowered by the difference of their ascents
        // (Arial's is 0.905 of its size; 20 twips a point).
        const int16_t tamano = figuras[i].tamanoRotulo;
        // For a 7 point caption beside a 9 point figure this is 2 * 181 / 10 = 36 twips lower; at
        // equal sizes it is 0.
        p.texts << TemplateText{x, fy + (kTamanoCifra - tamano) * 181 / 10, figuras[i].rotulo, QString(), tamano};
        // Every figure prints a figure: the withheld VAT's debit, passed empty, reads 0.
        p.fields << TemplateField{deTabla.isEmpty() ? figuras[i].parametro : figuras[i].columna,
                                  x + columna - 2600,
                                  fy,
                                  2200,
                                  2,
                                  QStringLiteral("0"),
                                  EsParametroTotal(figuras[i].parametro) ? QStringLiteral("$") : QString()};
    }
    return p;
}

// "Cód. 511  L14. Iva por Documentos electrónicos recibidos": the code first, as the declaration
// is read, then its line as the book's own summary page names it; a code that page does not print
// reads "Código" and its number.
QString rotuloCodigo(const QString& codigo)
{
    const QString cabeza = QStringLiteral("Cód. ") + codigo + QStringLiteral("  ");
    // Purchases rows are looked at first, and a row counts just when it belongs to a printed
    // group. A purchases row without one does not end the search: the code can still be found
    // among the sales rows.
    if (const vt::f29::PurchaseSummaryRow* r = vt::f29::purchaseSummaryRow(codigo); r && r->impreso.grupo != 0)
        return cabeza + QStringLiteral("L%1. ").arg(r->impreso.linea) + QString::fromUtf8(r->impreso.glosa);
    // A sales row answers for its count code as well as its amount code. The count code may be
    // missing, so it is tested before it is compared. The caption is used as it stands, without
    // the line number that the purchases ones get in front.
    for (const vt::f29::SalesSummaryRow& r : vt::f29::salesSummaryRows())
        if (r.impreso.grupo != 0
            && (codigo == QLatin1String(r.codigoMonto) || (r.codigoCuenta && codigo == QLatin1String(r.codigoCuenta))))
            return cabeza + QString::fromUtf8(r.impreso.glosa);
    return QStringLiteral("Código ") + codigo;
}

QVector<Figura> codigos(std::initializer_list<const char*> lista)
{
    // Captions, parameters and columns of plain Form 29 codes: the code's line, "511", "COD511".
    QVector<Figura> r;
    // The parameter is the bare number and the column has the prefix "COD". The temporary byte
    // arrays last until the end of the statement, by which time Figura has copied them.
    for (const char* c : lista)
        r << Figura{rotuloCodigo(QString::fromLatin1(c)).toUtf8().constData(), c, (QByteArray("COD") + c).constData(),
                    kRotuloCodigo};
    return r;
}

// The parameter names follow the two ways the driver passes them: the bare number for the ordinary
// codes, and "Cod" with the number for the MonthRecordCode rows, which add their two codes at the
// end. The table column has "COD" in both cases.
QVector<Figura> codigosCompras()
{
    QVector<Figura> r;
    for (const QString& c : codigosResumenCompras())
        r << Figura{rotuloCodigo(c).toUtf8().constData(), c.toLatin1().constData(), ("COD" + c.toLatin1()).constData(),
                    kRotuloCodigo};
    // The codes of later forms, named apart.
    for (const vt::f29::PurchaseSummaryRow& f : vt::f29::purchaseSummaryRows())
        if (f.enReporte.rule == vt::f29::SummaryRule::MonthRecordCode)
            for (const char* c : {f.codigoCuenta, f.codigoMonto})
                r << Figura{(QByteArray("Código ") + c).constData(), (QByteArray("Cod") + c).constData(),
                            (QByteArray("COD") + c).constData(), kRotuloCodigo};
    return r;
}

// Caption, parameter and work-table column of each centralisation figure. The order is the
// printing order: with 58 entries the first 29 fill the left column. The parameter names must stay
// equal to those of centraCompras(), while the columns are those of IMP_COMPRAS_RESUMEN_F29.
const QVector<Figura> kCentraCompras = {{"Compras nacionales Realizable", "COMNACAR", "CNVN_AR"},
                                        {"Compras importadas Realizable", "COMIAR", "CIVN_AR"},
                                        {"Compras nacionales Activo Fijo", "COMNACAF", "CNVN_AF"},
                                        {"Compras importadas Activo Fijo", "COMIAF", "CIVN_AF"},
                                        {"Compras nacionales Gastos", "COMNACG", "CNVN_G"},
                                        {"Compras importadas Gastos", "COMIG", "CIVN_G"},
                                        {"Compras nacionales Otros", "COMNACO", "CNVN_O"},
                                        {"Compras importadas Otros", "COMIO", "CIVN_O"},
                                        {"Total compras", "TOTCOMPRA", "TOT_COMPRAS"},
                                        {"N. Crédito nacionales Realizable", "DEVNACAR", "DNVN_AR"},
                                        {"N. Crédito importadas Realizable", "DEVIAR", "DIVN_AR"},
                                        {"N. Crédito nacionales Activo Fijo", "DEVNACAF", "DNVN_AF"},
                                        {"N. Crédito importadas Activo Fijo", "DEVIAF", "DIVN_AF"},
                                        {"N. Crédito nacionales Gastos", "DEVNACG", "DNVN_G"},
                                        {"N. Crédito importadas Gastos", "DEVIG", "DIVN_G"},
                                        {"N. Crédito nacionales Otros", "DEVNACO", "DNVN_O"},
                                        {"N. Crédito importadas Otros", "DEVIO", "DIVN_O"},
                                        {"Total notas de crédito", "TOTDEV", "TOT_DDO"},
                                        {"IVA crédito fiscal", "CF", "ICF_MONTO"},
                                        {"Total crédito fiscal", "TOTCF", "ICF_TOTAL"},
                                        {"IVA retenido total", "IRT", "IRT"},
                                        {"IVA retenido parcial", "IRP", "IRP"},
                                        {"IVA retenido N. Créd. F. Compra", "IRNC", "IRNC"},
                                        {"Total IVA retenido", "TOTIR", "ITOTAL"},
                                        {"Impuesto cód. 127", "OIIE", "IE"},
                                        {"Impuesto específico", "OIET", "IET"},
                                        {"Impuesto cód. 28", "OIAS", "AS1"},
                                        {"Impuesto cód. 576", "OILPW", "LPW"},
                                        {"Impuesto cód. 33", "OIVCO", "VCO"},
                                        {"Impuesto cód. 149", "OIC", "CERVEZAS"},
                                        {"Impuesto cód. 85", "OIBA", "BA"},
                                        {"Total otros impuestos", "TOTOI", "TOT_OI"},
                                        {"Anticipo IVA harina", "HARINA", "HARINA"},
                                        {"Anticipo IVA carne", "CARNE", "CARNE"},
                                        {"Total anticipos", "TOTHC", "TOT_A"},
                                        {"IVA irrecuperable", "IVAI", "IVA_IRRE"},
                                        {"Debe Realizable", "DR", "DEBE1"},
                                        {"Haber Realizable", "HR", "HABER1"},
                                        {"Debe Activo Fijo", "DAF", "DEBE2"},
                                        {"Haber Activo Fijo", "HAF", "HABER2"},
                                        {"Debe Gastos", "DG", "DEBE3"},
                                        {"Haber Gastos", "HG", "HABER3"},
                                        {"Debe Otros", "DO", "DEBE4"},
                                        {"Haber Otros", "HO", "HABER4"},
                                        {"Debe IVA Crédito Fiscal", "DICF", "DEBE5"},
                                        {"Haber IVA Crédito Fiscal", "HICF", "HABER5"},
                                        {"Debe IVA Irrecuperable", "DI", "DEBE6"},
                                        {"Haber IVA Irrecuperable", "HI", "HABER6"},
                                        {"Debe Otros Impuestos", "DOI", "DEBE7"},
                                        {"Haber Otros Impuestos", "HOI", "HABER7"},
                                        {"Debe Anticipos", "DA", "DEBE8"},
                                        {"Haber Anticipos", "HA", "HABER8"},
                                        {"Debe IVA Retenido", "DIR", "DEBE9"},
                                        {"Haber IVA Retenido", "HIR", "HABER9"},
                                        {"Debe Proveedores", "DP", "DEBE10"},
                                        {"Haber Proveedores", "HP", "HABER10"},
                                        {"Total Debe", "TOTD", "TOTDEBE"},
                                        {"Total Haber", "TOTH", "TOTHABER"}};

// Starts with the codes whose parameter is the bare number, repeated from codigosF29Ventas(), and
// adds five that need their names written out.
QVector<Figura> codigosVentas()
{
    QVector<Figura> r =
        codigos({"585", "20",  "586", "142", "714", "715", "515", "587", "720", "503", "502", "716", "717", "110",
                 "111", "512", "513", "509", "510", "708", "709", "516", "517", "500", "501", "522", "526", "113",
                 "577", "32",  "150", "146", "545", "546", "555", "126", "731", "732", "733", "734"});
    // These names are matched by text with what colaPeriodoVentas() passes: "Cod763" as parameter
    // but "COD763" as column, and "ndvariable752" for both. The same figures are drawn in each
    // edition, whatever the period.
    for (const auto& [codigo, parametro, columna] : {std::tuple{"Código 752", "ndvariable752", "ndvariable752"},
                                                     {"Código 763", "Cod763", "COD763"},
                                                     {"Código 764", "Cod764", "COD764"},
                                                     {"Código 758", "Cod758", "COD758"},
                                                     {"Código 759", "Cod759", "COD759"}})
        r << Figura{codigo, parametro, columna, kRotuloCodigo};
    return r;
}

// As in purchases, each entry is caption, parameter and column, here of IMP_VENTA_RESUMEN_F29.
// Parameter and column are mostly the same word but not always: TOTART reads TOTALART, HARINA
// reads HARINAS and C65% reads C65, so both have to be checked when one is changed.
const QVector<Figura> kCentraVentas = {{"Neto facturas nacionales", "C1", "C1"},
                                       {"Neto boletas", "C2", "C2"},
                                       {"Exento", "C3", "C3"},
                                       {"Exportaciones", "C4", "C4"},
                                       {"Total ventas", "C5", "C5"},
                                       {"Neto notas de crédito", "C6", "C6"},
                                       {"Neto devoluciones", "C7", "C7"},
                                       {"Exento devoluciones", "C8", "C8"},
                                       {"Notas de crédito exportación", "C9", "C9"},
                                       {"Total notas de crédito y devoluciones", "C10", "C10"},
                                       {"IVA facturas", "C11", "C11"},
                                       {"IVA irrecuperable", "C12", "C12"},
                                       {"IVA boletas", "C13", "C13"},
                                       {"IVA irrecuperable boletas", "C14", "C14"},
                                       {"Total IVA débito fiscal", "C15", "C15"},
                                       {"Total IVA irrecuperable", "C16", "C16"},
                                       {"Impuesto cód. 522", "L53", "L53"},
                                       {"Impuesto cód. 526", "L54", "L54"},
                                       {"Impuesto cód. 113", "L55", "L55"},
                                       {"Licores (577)", "PISCO", "PISCO"},
                                       {"Vinos (32)", "VINOS", "VINOS"},
                                       {"Cervezas (150)", "CERVEZAS", "CERVEZAS"},
                                       {"Bebidas analcohólicas (146)", "BEBIDAS", "BEBIDAS"},
                                       {"Total impuestos adicionales", "TOTART", "TOTALART"},
                                       {"Retención harina", "HARINA", "HARINAS"},
                                       {"Retención carne", "CARNES", "CARNES"},
                                       {"Total retenciones", "TOTHC", "TOTHC"},
                                       {"Crédito 65% empresas constructoras", "C65%", "C65"},
                                       {"Debe Clientes", "DEBE1", "DEBE1"},
                                       {"Haber Clientes", "HABER1", "HABER1"},
                                       {"Debe Crédito 65%", "DEBE2", "DEBE2"},
                                       {"Haber Crédito 65%", "HABER2", "HABER2"},
                                       {"Debe IVA Irrecuperable", "DEBE3", "DEBE3"},
                                       {"Haber IVA Irrecuperable", "HABER3", "HABER3"},
                                       {"Debe Ventas", "DEBE4", "DEBE4"},
                                       {"Haber Ventas", "HABER4", "HABER4"},
                                       {"Debe IVA Débito Fiscal", "DEBE5", "DEBE5"},
                                       {"Haber IVA Débito Fiscal", "HABER5", "HABER5"},
                                       {"Debe Otros Impuestos", "DEBE6", "DEBE6"},
                                       {"Haber Otros Impuestos", "HABER6", "HABER6"},
                                       {"Debe Retención o Recargo", "DEBE7", "DEBE7"},
                                       {"Haber Retención o Recargo", "HABER7", "HABER7"},
                                       {"Total Debe", "TOTDEBE", "TOTDEBE"},
                                       {"Total Haber", "TOTHABER", "TOTHABER"}};

// The receipts summary: five rows (receipts, the three kinds of returns, the total) of five
// amounts; from parameters EXENTO1... or from a row of IMP_RESUMENBOLETAS.
TemplatePage resumenBoletas(const QString& interruptor, bool deTabla)
{
    // An empty `interruptor` leaves the page without a switch, which is how the returns template
    // uses it. With `deTabla` there is one page for each establishment's row; otherwise a single
    // page from the parameters.
    TemplatePage p;
    p.shownBy = interruptor;
    p.texts << TemplateText{kIzq, 2300, QStringLiteral("RESUMEN DE BOLETAS Y DEVOLUCIONES")};
    static const char* const kColumnas[] = {"Exento", "Afecto", "IVA", "IVA Irrec.", "Otros Imptos."};
    static const char* const kFilas[] = {"Boletas", "Dev. Igual o Inferior a 3 Meses", "Superior a 3 Meses",
                                         "Dev. Boletas Exentas", "Total"};
    // The parameter is this name plus the row's number from 1: the non-recoverable VAT of the
    // third row is IRREC3.
    static const char* const kNombres[] = {"EXENTO", "AFECTO", "IVA", "IRREC", "OTROS"};
    // The table's columns by row and column; empty where the table keeps no figure.
    static const char* const kTabla[5][5] = {{"ndBolMonExe", "ndBolMonAfe", "ndBolMonIva", "", "ndBolMonIla"},
                                             {"ndDevInfExe", "ndDevInfAfe", "ndDevInfIva", "", "ndDevInfIla"},
                                             {"ndDevSupExe", "ndDevSupAfe", "", "ndDevSupIva", "ndDevSupIla"},
                                             {"ndDevMonExe", "", "", "", ""},
                                             {"TotalExento", "TotalAfecto", "TotalIVA", "", "TotalILA"}};
    int y = 2800;
    if (deTabla) {
        p.table = QStringLiteral("IMP_RESUMENBOLETAS");
        p.orderBy = QStringLiteral("nlNumItemSuc");
        p.establishmentsFile = 1; // the definitions, beside the books
        p.texts << TemplateText{kIzq, y, QStringLiteral("Establecimiento")};
        p.fields << TemplateField{QStringLiteral("nlNumItemSuc"), kIzq + 2000, y, 1000, 2};
        y += kFila + 120;
    }
    // The first amount starts at 3400 and the fifth ends at 3400 + 6000 + 1400 = 10800, inside the
    // portrait page's right margin at 11840.
    const int x0 = kIzq + 3000, ancho = 1500;
    for (int j = 0; j < 5; ++j)
        p.texts << TemplateText{x0 + j * ancho + 200, y, QString::fromUtf8(kColumnas[j])};
    for (int i = 0; i < 5; ++i) {
        // The column captions take the first line, so row 0 goes one line lower.
        const int fy = y + (i + 1) * kFila;
        p.texts << TemplateText{kIzq, fy, QString::fromUtf8(kFilas[i])};
        for (int j = 0; j < 5; ++j) {
            const QString nombre =
                deTabla ? QString::fromLatin1(kTabla[i][j]) : QString::fromLatin1(kNombres[j]) + QString::number(i + 1);
            // Combinations without a column in the table get no field and stay blank on paper: the
            // VAT of returns over three months appears under "IVA Irrec." and not under "IVA".
            // With parameters all 25 fields are drawn.
            if (!nombre.isEmpty())
                p.fields << TemplateField{nombre, x0 + j * ancho, fy, ancho - 100, 2};
        }
    }
    return p;
}

// Draws the purchases templates: the book in both orientations, for one and for all
// establishments, then the consolidated summary and the accounts detail. File names, data file
// indexes and parameter names have to agree with what ImprimeLibroComprasReporte() sets.
void registraCompras()
{
    using vt::books::purchases::kColumnasCompras;
    const QString vista = QStringLiteral("QFacCompras.");
    QVector<std::tuple<QString, QString, int>> horizontal = {
        {QStringLiteral("QFacCompras.dtFechaDoc"), QStringLiteral("Fecha"), 1050},
        {QStringLiteral("QFacCompras.nbTipoDoc"), QStringLiteral("Tipo"), 500},
        {QStringLiteral("QFacCompras.nlNumDocTxt"), QStringLiteral("N° Doc."), 950},
        {QStringLiteral("QFacCompras.sRUT"), QStringLiteral("RUT"), 1150},
        {QStringLiteral("mPersonas.sNombre"), QStringLiteral("Nombre"), 2150}};
    // Goes through the positions 1, 2, 3... and adds the column that claims each, so the printed
    // order is that of ordenApaisado and not of the table. Columns without a report caption are
    // left out, and so is a position above the number of columns.
    for (int orden = 1; orden <= int(std::size(kColumnasCompras)); ++orden)
        for (const auto& c : kColumnasCompras)
            if (c.tituloInforme && c.ordenApaisado == orden)
                horizontal.append(
                    {vista + QLatin1String(c.columna), QString::fromUtf8(c.tituloInforme), c.anchoApaisado});
    // Portrait drops the document type, and its amounts are not fixed here: the four names in
    // braces take their caption, and with it their field, from the parameters of each print.
    QVector<std::tuple<QString, QString, int>> vertical = {
        {QStringLiteral("QFacCompras.dtFechaDoc"), QStringLiteral("Fecha"), 1050},
        {QStringLiteral("QFacCompras.nlNumDocTxt"), QStringLiteral("N° Doc."), 950},
        {QStringLiteral("QFacCompras.sRUT"), QStringLiteral("RUT"), 1150},
        {QStringLiteral("mPersonas.sNombre"), QStringLiteral("Nombre"), 2250}};
    for (const char* elegida : {"{COLUM1}", "{COLUM2}", "{COLUM3}", "{COLUM4}"})
        vertical.append({QLatin1String(elegida), QString(), vt::books::purchases::kAnchoVertical});
    // The captions of the purchases book's total columns and what each prints.
    QHash<QString, QString> columnasCompras;
    // Joins a caption passed in COLUM1 to COLUM4 with the field to print below it. The captions in
    // gColumnasTotalesVta have to be written exactly like `titulo`, or the column is not found.
    for (const auto& c : kColumnasCompras)
        columnasCompras.insert(QString::fromUtf8(c.titulo), vista + QLatin1String(c.columna));
    for (const bool apaisado : {true, false})
        for (const bool todas : {false, true})
            for (const char* periodo : {"202001", "201601", "201501"}) {
                ReportTemplate t;
                // The name comes from the function the driver uses to ask for the file, with a
                // period taken from inside each edition: 201501 stands for any month before
                // 201601.
                t.file = vt::printing::purchasesTemplate(QString::fromLatin1(periodo), apaisado, todas);
                cabecera(t, apaisado, QString(), QStringLiteral("TITULO1"));
                // The left join keeps a document in the book even when its RUT has no row in
                // mPersonas; just the name is then missing.
                TemplateRows r = filas(t,
                                       QStringLiteral("QFacCompras LEFT JOIN mPersonas ON mPersonas.sRut = "
                                                      "QFacCompras.sRUT"),
                                       QStringLiteral("QFacCompras"), apaisado ? horizontal : vertical);
                // The rows can be switched off, so the closing pages can print without the book's
                // detail.
                r.shownBy = QStringLiteral("LIBRO");
                r.directBook = 2;
                if (!apaisado)
                    r.fieldOfCaption = columnasCompras;
                t.rows = r;
                // An empty name makes pagina() use the parameters; this is the point where the
                // templates for one and for all establishments part.
                const QString tabla = todas ? QStringLiteral("IMP_COMPRAS_RESUMEN_F29") : QString();
                // The definitions are the report's data file 2.
                t.closingPages << pagina(t, QStringLiteral("F29"), QStringLiteral("RESUMEN FORMULARIO 29 - COMPRAS"),
                                         codigosCompras(), tabla, 0, 2)
                               << pagina(t, QStringLiteral("CENTRA"),
                                         QStringLiteral("CENTRALIZACION DEL LIBRO DE COMPRAS"), kCentraCompras, tabla,
                                         0, 2);
                vt::report::registerTemplate(t);
            }
    // One period for each consolidated edition, the last being the month before 201410. The pages
    // always read the work table, from data file 1, with the establishments in file 0, as the
    // driver sets them for this report.
    for (const char* periodo : {"202001", "201601", "201410", "201409"}) {
        ReportTemplate t;
        t.file = vt::printing::purchasesConsolidatedTemplate(QString::fromLatin1(periodo));
        cabecera(t, true, QStringLiteral("RESUMEN F-29 Y CENTRALIZACION CONSOLIDADO"));
        const QString tabla = QStringLiteral("IMP_COMPRAS_RESUMEN_F29");
        t.closingPages << pagina(t, QStringLiteral("F29"), QStringLiteral("RESUMEN FORMULARIO 29 - COMPRAS"),
                                 codigosCompras(), tabla, 1, 0)
                       << pagina(t, QStringLiteral("CENTRA"), QStringLiteral("CENTRALIZACION DEL LIBRO DE COMPRAS"),
                                 kCentraCompras, tabla, 1, 0);
        vt::report::registerTemplate(t);
    }
    ReportTemplate cuentas;
    cuentas.file = QStringLiteral("Cuentas_Compras.rpt");
    cabecera(cuentas, false, QString(), QStringLiteral("TITULO1"));
    // The title, the captions and the rows below the header's rule: above it stands the establishment's
    // line, two lines of it for a long name and address.
    const int titulo = vt::report::kReglaCabecera + 70, rotulos = titulo + 300;
    cuentas.texts << TemplateText{kIzq, titulo, QStringLiteral("DETALLE DE CUENTAS")};
    TemplateRows r;
    // No condition is set on the rows: the table is created again for each purchases print, so
    // whatever it holds belongs to the print in hand.
    r.table = QStringLiteral("IMP_CUENTAS_COMPRAS");
    r.top = rotulos + 280;
    r.bottom = cuentas.pageHeight - 600;
    int x = kIzq;
    // Field, caption, width and whether it is an amount. The widths add up to 10600, within the
    // 11440 available between the portrait margins.
    const std::tuple<const char*, const char*, int, bool> columnas[] = {{"TIPO", "Tipo", 1500, false},
                                                                        {"Numero", "Cuenta", 1000, false},
                                                                        {"NOMBRE", "Nombre", 4500, false},
                                                                        {"EXENTO", "Exento", 1800, true},
                                                                        {"NETO", "Neto", 1800, true}};
    for (const auto& [campo, rotulo, ancho, monto] : columnas) {
        // The same estimate of 95 twips a character as in filas(). qstrlen counts bytes, which is
        // the number of characters as long as the captions are plain ASCII.
        r.captions << TemplateText{monto ? x + ancho - 100 - int(qstrlen(rotulo)) * 95 : x, rotulos,
                                   QString::fromLatin1(rotulo)};
        r.columns << TemplateColumn{QString::fromLatin1(campo), x, ancho - 100, int16_t(monto ? 2 : 1),
                                    monto ? QStringLiteral("#,##0;(#,##0)") : QString()};
        x += ancho;
    }
    cuentas.rows = r;
    vt::report::registerTemplate(cuentas);
}

// Draws the templates of the four sales sections and of the Form 29 summary, each for one and for
// all establishments. The column lists are prepared once at the top and shared by the editions
// registered in the loops below.
void registraVentas()
{
    using vt::books::sales::kColumnasNacionales;
    const QString vista = QStringLiteral("QFacVentasNac.");
    QVector<std::tuple<QString, QString, int>> nacionalH = {
        {QStringLiteral("QFacVentasNac.dtFechaDoc"), QStringLiteral("Fecha"), 1050},
        {QStringLiteral("QFacVentasNac.nbTipoDoc"), QStringLiteral("Tipo"), 500},
        {QStringLiteral("QFacVentasNac.nlNumDocTxt"), QStringLiteral("N° Doc."), 950},
        {QStringLiteral("QFacVentasNac.sRUT"), QStringLiteral("RUT"), 1150},
        {QStringLiteral("mPersonas.sNombre"), QStringLiteral("Nombre"), 2150}};
    // The same walk by printed position as in purchases, over the national sales columns.
    for (int orden = 1; orden <= int(std::size(kColumnasNacionales)); ++orden)
        for (const auto& c : kColumnasNacionales)
            if (c.tituloInforme && c.ordenApaisado == orden)
                nacionalH.append({vista + QLatin1String(c.campo), QString::fromUtf8(c.tituloInforme), c.anchoApaisado});
    // The name is narrower than in the purchases book, 1700 against 2250, since the portrait page
    // carries a fifth amount, the total.
    QVector<std::tuple<QString, QString, int>> nacionalV = {
        {QStringLiteral("QFacVentasNac.dtFechaDoc"), QStringLiteral("Fecha"), 1050},
        {QStringLiteral("QFacVentasNac.nlNumDocTxt"), QStringLiteral("N° Doc."), 950},
        {QStringLiteral("QFacVentasNac.sRUT"), QStringLiteral("RUT"), 1150},
        {QStringLiteral("mPersonas.sNombre"), QStringLiteral("Nombre"), 1700}};
    for (const char* elegida : {"{COLUM1}", "{COLUM2}", "{COLUM3}", "{COLUM4}"})
        nacionalV.append({QLatin1String(elegida), QString(), vt::books::sales::kAnchoVertical});
    // The total is always printed, at the right of the four chosen columns, and so has its field
    // and caption fixed in the template.
    const auto& total = vt::books::sales::columnaNacional(vt::books::sales::LugarDirecto::Total);
    nacionalV.append(
        {vista + QLatin1String(total.campo), QString::fromUtf8(total.tituloInforme), vt::books::sales::kAnchoVertical});
    // The captions of the national sales' total columns and what each prints.
    QHash<QString, QString> columnasVentas;
    // Columns without a list caption cannot be chosen for the portrait print, so they are left out
    // of the lookup.
    for (const auto& c : kColumnasNacionales)
        if (c.tituloListado)
            columnasVentas.insert(QString::fromUtf8(c.tituloListado), vista + QLatin1String(c.campo));
    QVector<std::tuple<QString, QString, int>> exportacion = {
        {QStringLiteral("VentasFacturaExp.dtFechaDoc"), QStringLiteral("Fecha"), 1200},
        {QStringLiteral("VentasFacturaExp.nbTipoDoc"), QStringLiteral("Tipo"), 700},
        {QStringLiteral("VentasFacturaExp.nlNumDocTxt"), QStringLiteral("N° Doc."), 1200},
        {QStringLiteral("VentasFacturaExp.sNombreMoneda"), QStringLiteral("Moneda"), 2600}};
    for (const auto& c : vt::books::sales::kColumnasExportacion)
        exportacion.append({QStringLiteral("VentasFacturaExp.") + QLatin1String(c.columna),
                            QString::fromUtf8(c.tituloInforme), c.anchoInforme});
    // A row is a range of receipts, from first to last with their quantity, instead of a document
    // with a RUT and a name.
    QVector<std::tuple<QString, QString, int>> boletas = {
        {QStringLiteral("VentasBoletas.dtFechaDoc"), QStringLiteral("Fecha"), 1200},
        {QStringLiteral("VentasBoletas.nlBoletaIni"), QStringLiteral("Desde"), 1300},
        {QStringLiteral("VentasBoletas.nlBoletaFin"), QStringLiteral("Hasta"), 1300},
        {QStringLiteral("VentasBoletas.niCantidad"), QStringLiteral("Cant."), 900}};
    QVector<std::tuple<QString, QString, int>> devoluciones = {
        {QStringLiteral("VentasDevolucion.dtFechaDoc"), QStringLiteral("Fecha"), 1200},
        {QStringLiteral("VentasDevolucion.nlNumBoleta"), QStringLiteral("Boleta"), 1300},
        {QStringLiteral("VentasDevolucion.nbTipoVta"), QStringLiteral("Tipo"), 800}};
    for (const auto& c : vt::books::sales::kColumnasBoletas) {
        // A column without a report caption prints in neither book.
        if (!c.tituloInforme)
            continue;
        const QString titulo = QString::fromUtf8(c.tituloInforme);
        // Receipts take just the columns marked for them, while returns take every column with a
        // caption, so an amount can appear in one report and not in the other.
        if (c.enInformeBoletas)
            boletas.append({QStringLiteral("VentasBoletas.") + QLatin1String(c.columna), titulo, c.anchoInforme});
        devoluciones.append({QStringLiteral("VentasDevolucion.") + QLatin1String(c.columna), titulo, c.anchoInforme});
    }
    for (const bool todas : {false, true}) {
        for (const bool apaisado : {false, true}) {
            ReportTemplate t;
            // The period can be left empty: this section has one edition, with an empty bound, and
            // an empty period reaches it.
            t.file = vt::printing::salesSectionTemplate(0, QString(), apaisado, todas);
            cabecera(t, apaisado, QStringLiteral("LIBRO DE VENTAS - DOCUMENTOS NACIONALES"));
            t.rows =
                filas(t, QStringLiteral("QFacVentasNac LEFT JOIN mPersonas ON mPersonas.sRut = QFacVentasNac.sRUT"),
                      QStringLiteral("QFacVentasNac"), apaisado ? nacionalH : nacionalV);
            // `rows` has to be assigned before this, as the members are reached through it.
            // Landscape needs no lookup by caption because its columns are fixed.
            if (!apaisado)
                t.rows->fieldOfCaption = columnasVentas;
            t.rows->directBook = 3;
            vt::report::registerTemplate(t);
        }
        // Exports have neither a landscape template nor editions by period, so one template for
        // each kind of print is enough.
        ReportTemplate e;
        e.file = vt::printing::salesSectionTemplate(1, QString(), false, todas);
        cabecera(e, false, QStringLiteral("LIBRO DE VENTAS - EXPORTACIONES"));
        e.rows = filas(e, QStringLiteral("VentasFacturaExp"), QStringLiteral("VentasFacturaExp"), exportacion);
        e.rows->directBook = 3;
        vt::report::registerTemplate(e);
        // Two periods are enough for the two editions: 201410 reaches the first bound and 201409
        // falls to the earlier names.
        for (const char* periodo : {"201410", "201409"}) {
            ReportTemplate b;
            b.file = vt::printing::salesSectionTemplate(2, QString::fromLatin1(periodo), false, todas);
            cabecera(b, false, QStringLiteral("LIBRO DE VENTAS - BOLETAS"));
            b.rows = filas(b, QStringLiteral("VentasBoletas"), QStringLiteral("VentasBoletas"), boletas);
            b.rows->directBook = 3;
            // Has the switch RESUMENBOLETA, which the sales driver sets to false when a returns
            // report follows in the print of all establishments.
            b.closingPages << resumenBoletas(QStringLiteral("RESUMENBOLETA"), todas);
            vt::report::registerTemplate(b);
            ReportTemplate d;
            d.file = vt::printing::salesSectionTemplate(3, QString::fromLatin1(periodo), false, todas);
            cabecera(d, false, QStringLiteral("LIBRO DE VENTAS - DEVOLUCIONES DE BOLETAS"));
            d.rows = filas(d, QStringLiteral("VentasDevolucion"), QStringLiteral("VentasDevolucion"), devoluciones);
            d.rows->directBook = 3;
            // No switch here: whenever the returns report prints, the summary closes it.
            d.closingPages << resumenBoletas(QString(), todas);
            vt::report::registerTemplate(d);
        }
        // One month from each of the four editions of salesSummaryTemplate(). The pages are the
        // same in the four, and just the file name differs.
        for (const char* periodo : {"202001", "201601", "201410", "201409"}) {
            ReportTemplate s;
            s.file = vt::printing::salesSummaryTemplate(QString::fromLatin1(periodo), todas);
            cabecera(s, true, QStringLiteral("RESUMEN F-29 Y CENTRALIZACION - VENTAS"));
            // For all establishments the table is in data file 0 and the establishments in file 1,
            // the order ImprimeResumenF29VentasReporte() uses. For one, both indexes are ignored
            // in favour of the parameters.
            const QString tabla = todas ? QStringLiteral("IMP_VENTA_RESUMEN_F29") : QString();
            s.closingPages << pagina(s, QStringLiteral("F29"), QStringLiteral("RESUMEN FORMULARIO 29 - VENTAS"),
                                     codigosVentas(), tabla, 0, 1)
                           << pagina(s, QStringLiteral("CENTRA"), QStringLiteral("CENTRALIZACION DEL LIBRO DE VENTAS"),
                                     kCentraVentas, tabla, 0, 1);
            vt::report::registerTemplate(s);
        }
    }
}

} // namespace

// Hands the engine a function that draws the templates instead of the templates themselves. The
// figure tables at file level, such as kCentraCompras, must already be built when that function
// runs.
void vt::printing::registerBookReports()
{
    vt::report::registerTemplateSource([] {
        registraCompras();
        registraVentas();
    });
}
