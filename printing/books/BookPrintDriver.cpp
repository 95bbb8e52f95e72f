// The direct book print driver: the chosen book of the book print dialog printed page by page per
// establishment (and consolidated in a draft of several establishments), with its Form 29 summary and
// centralisation pages, "SIN MOVIMIENTO" pages when the user insists on an empty book, the page count of
// the header; or the chosen listing.

#include "printing/books/BookPrintDriver.h"

#include "books/purchases/LibroCompras.h"
#include "books/remunerations/RemListas.h"
#include "books/sales/ListadosVentas.h"
#include "books/sales/TotalesVentas.h"
#include "books/store/BooksSession.h"
#include "books/store/Establecimientos.h"
#include "books/withholdings/TotalesRet.h"
#include "platform/db/Recordset.h"
#include "platform/fs/Files.h"
#include "platform/msg/Messages.h"
#include "platform/print/Printers.h"
#include "printing/books/BookEstablishments.h"
#include "printing/books/BookSummaries.h"
#include "printing/books/BookTable.h"
#include "printing/books/ImpNolCom.h"
#include "printing/books/ImpNolRem.h"
#include "printing/books/ImpNolRet.h"
#include "printing/books/ImpNolVen.h"
#include "printing/books/Listings.h"
#include "printing/books/SalesCentralisation.h"
#include "printing/page/PrtWin.h"
#include "session/PrintState.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>

namespace {

using vt::msg::Icon;

// The layouts of one book print: the book's and, for a two-part print, the second part's.
struct Impresion {
    DisenoLibro diseno;
    MatricesLibro m1, m2;
};

bool ultimoEnOficial(bool oficial, double nSucursales, int contador)
{
    // Tells whether no further establishment follows. A single establishment is the last in a
    // draft too, but a draft of several never has one here, because consolidated pages come after
    // them. The callers take contador back for an establishment that printed nothing, so it can be
    // compared with nSucursales, which counts those with rows.
    return nSucursales == 1 || (oficial && contador == nSucursales);
}

// The header of the pages of a direct print of the request.
vt::printing::BookPageHeader cabeceraDe(const vt::printing::BookPrintRequest& pedido)
{
    return {pedido.draft() || !pedido.isBook, pedido.isBook, std::nullopt};
}

// The header's count of the book print under way: the pages a layout of the same print took, once one
// has been made (see paginasImpresas); before, the estimate of the counting steps.
std::optional<int16_t> gPaginasMedidas;
// The counts a run set, to know whether it ran under one count only.
std::optional<int16_t> gCuentaUsada;
// Set when one run asked for two different totals, so that some of its pages may carry a total the
// others do not.
bool gCuentaVario = false;

void fijaTotalPaginas(double estimado)
{
    // Once a layout has been measured its page count wins over the estimate. The estimate can be
    // fractional and is rounded: 3.6 gives 4.
    gTotalPaginas = gPaginasMedidas ? *gPaginasMedidas : int16_t(std::lround(estimado));
    // The comparison needs the count of the previous call, so it comes before gCuentaUsada is
    // overwritten. The first call of a run has nothing to compare with and leaves the flag alone.
    gCuentaVario = gCuentaVario || (gCuentaUsada && *gCuentaUsada != gTotalPaginas);
    gCuentaUsada = gTotalPaginas;
}

// What a box asked while a print is laid out anew answers: it is not shown, the first layout showed it.
class SinMensajes : public vt::msg::Service {
public:
    // Keeps a reference to the service it stands in for, so whoever installs it must keep the real
    // one alive until it is taken out again; paginasImpresas does so in its own pointer.
    explicit SinMensajes(vt::msg::Service& real) : real_(real) {}
    vt::msg::Answer box(const vt::msg::Box& pedido) override
    {
        using vt::msg::Answer;
        using vt::msg::Buttons;
        // The answer that declines is given for each kind of box that has one, so an unseen
        // question does not start anything.
        switch (pedido.buttons) {
        case Buttons::Ok: return Answer::Ok;
        case Buttons::YesNo: return Answer::No;
        case Buttons::AbortRetryIgnore: return Answer::Abort;
        default: return Answer::Cancel;
        }
    }
    std::optional<QString> input(const vt::msg::Input&) override { return std::nullopt; }
    void beep(vt::msg::Beep) override {}
    // Busy calls go through, so that a cursor pushed before the replacement and popped during it,
    // or the reverse, stays balanced.
    void pushBusy() override { real_.pushBusy(); }
    void popBusy() override { real_.popBusy(); }
    void runModal(QDialog&) override {}
    void endProgram(int codigo) override { real_.endProgram(codigo); }

private:
    vt::msg::Service& real_;
};

// Runs a book print (`cuerpo`) with "Pág. n de N" counting the pages it prints, whatever its rows,
// summaries, centralisation and establishment lines take: the print is laid out once under the
// counting steps' estimate, and drawn from that layout when it took the pages it was numbered with;
// else laid out again under the count found until the count stands (a "SIN MOVIMIENTO" page breaks on
// what the count says). A box the first layout asked is shown once: a layout anew answers it unseen.
void paginasImpresas(const std::function<void()>& cuerpo)
{
    // The count wanted is the number on the last page, not the pages of this run: starting at page
    // 3 and printing 4 pages gives 4 + 3 - 1 = 6.
    const int16_t primera = gNumeroPagina;
    const bool iniciada = gPaginaIniciada;
    // Without a measured count the first run numbers its pages with the estimate.
    gPaginasMedidas.reset();
    vt::printing::KeptPrint impresion;
    std::unique_ptr<vt::msg::Service> real;
    // At most four layouts. If the count still moves after that, the last layout is the one drawn.
    for (int vuelta = 0; vuelta < 4; ++vuelta) {
        // A new layout has to begin from the same state as the first, hence the rewind and the
        // restored page flag. The silent service goes in once, at the second run, because the
        // first may have shown boxes.
        if (vuelta > 0) {
            impresion.rewind();
            gPaginaIniciada = iniciada;
            if (!real)
                real = vt::msg::install(std::make_unique<SinMensajes>(vt::msg::service()));
        }
        gCuentaUsada.reset();
        gCuentaVario = false;
        const auto paginas = int16_t(impresion.run(cuerpo) + primera - 1);
        // A run under the one count it found (the estimate was right) is the print.
        const bool estable = gPaginasMedidas == paginas || (!gCuentaVario && gCuentaUsada == paginas);
        // Has to follow the test above, which compares these pages with the count the run was
        // numbered with. Set earlier, the test would succeed at once.
        gPaginasMedidas = paginas;
        if (estable)
            break;
    }
    // The real service is back before the drawing starts, so a message from the drawing itself
    // reaches the user.
    if (real)
        vt::msg::install(std::move(real));
    impresion.draw();
    // Cleared so that a later print begins from its own estimate and not from this count.
    gPaginasMedidas.reset();
}

// --- the book printers' steps, by book kind

void DefineNombreLibro(int16_t libro, QString& titulo, DisenoLibro& d, QString& texto, bool borrador)
{
    // Books 0 to 3 are remunerations, withholdings, purchases and sales; adding 10 gives the
    // consolidated one, and 31 to 34 are the sections of the sales book. Kinds that do not take
    // texto leave it as the caller had it, and an unknown kind changes nothing.
    switch (libro) {
    case 0:
    case 10: NombreLibroRem(titulo, d, borrador); break;
    case 1: NombreLibroRet(titulo, d, texto, borrador); break;
    case 2:
    case 12: TituloLibroCom(titulo, d, borrador); break;
    case 3:
    case 13:
    case 31:
    case 32:
    case 33:
    case 34: TituloLibroVen(libro, titulo, d, texto, borrador); break;
    case 11: NombreConsolidadoRet(titulo, d); break;
    default: break;
    }
}

bool AbreRegistrosLibro(vt::db::Recordset& rs, int16_t libro, int16_t mes, int32_t sucursal, bool detallado)
{
    // Serves the remunerations and withholdings books; purchases and sales get their rows from
    // ArmaTablaLibro. The consolidated kinds 10 and 11 take the whole month and ignore the
    // establishment.
    switch (libro) {
    case 0: return AbreRegistrosLibroRem(rs, mes, sucursal, detallado);
    case 1: return AbreRegistrosLibroRet(rs, mes, sucursal, detallado);
    case 10: return TotalesRemunPorSucursal(rs, mes);
    case 11: return AbreRegistrosConsolidadoRet(rs, mes);
    default: return false;
    }
}

// The five matrices of a remunerations or withholdings layout.
void defineMatricesRemRet(int16_t libro, MatricesLibro& m, const DisenoLibro& d, bool detallado)
{
    // The cells have to exist before the steps below fill them, since a definition outside the
    // matrix is refused.
    m.dimensiona(d);
    if (libro == 0 || libro == 10) {
        if (libro == 0) {
            TitulosLibroRem(m.titulos);
            CamposLibroRem(m.campos, detallado);
        } else {
            TitulosConsolidadoRem(m.titulos);
            CamposConsolidadoRem(m.campos);
        }
        TitulosTotalesLibroRem(m.titulosTotales, d.FilasTotal);
        // The page totals and the running totals get the same layout, so both print in the same
        // columns.
        TotalesLayoutLibroRem(m.totalesPagina);
        TotalesLayoutLibroRem(m.totalesAcumulados);
    } else if (libro == 1) {
        TitulosLibroRet(m.titulos);
        CamposLibroRet(m.campos);
        TitulosTotalesLibroRet(m.titulosTotales, d.FilasTotal);
        TotalesLayoutLibroRet(m.totalesPagina);
        TotalesLayoutLibroRet(m.totalesAcumulados);
    } else if (libro == 11) {
        TitulosConsolidadoRet(m.titulos);
        CamposConsolidadoRet(m.campos);
        TitulosTotalesConsolidadoRet(m.titulosTotales, d.FilasTotal);
        TotalesLayoutConsolidadoRet(m.totalesPagina);
        TotalesLayoutConsolidadoRet(m.totalesAcumulados);
    }
}

// The matrices of a purchases book or sales section for one part of its layout.
void defineMatricesComVen(int16_t libro, MatricesLibro& m, const DisenoLibro& d, ColumnasLibro& c, bool detallado)
{
    m.dimensiona(d);
    // The column set c is passed from step to step and on to the second part, so the calls keep
    // their order. Section 32 does not take it, and its columns therefore do not depend on which
    // ones hold data. Sections 33 and 34 share their steps, with libro telling them apart where
    // they differ.
    switch (libro) {
    case 2:
        TitulosColImpCom(m.titulos, c, d.ColumnasTitulo);
        CamposDetImpCom(m.campos, c, detallado, d.ColumnasDetalle);
        SubtitulosColImpCom(m.titulosTotales, d.FilasTotal, c, d.ColumnasTotal);
        FormatoTotImpCom(m.totalesPagina);
        FormatoTotImpCom(m.totalesAcumulados);
        break;
    case 31:
        TitulosColImpVenNac(m.titulos, c, d.ColumnasTitulo);
        CamposDetImpVenNac(m.campos, c, detallado, d.ColumnasDetalle);
        GeometriaTotImpVenNac(m.titulosTotales, d.FilasTotal, c, d.ColumnasTotal);
        FormatoTotImpVenNac(m.totalesPagina);
        FormatoTotImpVenNac(m.totalesAcumulados);
        break;
    case 32:
        TitulosColImpVenExp(m.titulos);
        CamposDetImpVenExp(m.campos, detallado);
        GeometriaTotImpVenExp(m.titulosTotales, d.FilasTotal);
        FormatoTotImpVenExp(m.totalesPagina);
        FormatoTotImpVenExp(m.totalesAcumulados);
        break;
    case 33:
    case 34:
        TitulosColImpVenBol(libro, m.titulos, c, d.ColumnasTitulo);
        CamposDetImpVenBol(libro, m.campos, c, d.ColumnasDetalle);
        GeometriaTotImpVenBol(m.titulosTotales, d.FilasTotal, c, d.ColumnasTotal);
        FormatoTotImpVenBol(m.totalesPagina);
        FormatoTotImpVenBol(m.totalesAcumulados);
        break;
    default: break;
    }
}

bool ArmaTablaLibro(vt::db::Recordset& rs1, int16_t libro, int16_t mes, int32_t sucursal, bool detallado,
                    ColumnasLibro& c, vt::db::Recordset& rs2)
{
    // rs2 receives rows for the kinds that take it; section 32 leaves it untouched. False means
    // there is no table to print.
    switch (libro) {
    case 2: return ArmarTablaImpCom(rs1, mes, sucursal, detallado, c, rs2);
    case 31: return ArmarTablaImpVenNac(rs1, mes, sucursal, detallado, c, rs2);
    case 32: return ArmarTablaImpVenExp(rs1, mes, sucursal, detallado);
    case 33: return ArmarTablaImpVenBol(rs1, mes, sucursal, detallado, c, rs2);
    case 34: return ArmarTablaImpVenDev(rs1, mes, sucursal, detallado, c, rs2);
    default: return false;
    }
}

int16_t TipoFormatoLibro(int16_t libro, const ColumnasLibro& c)
{
    // 1 is a single table and 2 a table printed in two parts. A kind without its own rule stays at
    // 1.
    int16_t tipo = 1;
    if (libro == 2)
        TipoFormatoImpCom(tipo, c.Cantidad);
    else if (libro >= 31 && libro <= 34)
        TipoFormatoImpVen(tipo, c, libro);
    return tipo;
}

// Pages of the print, rows of all establishments and those with rows; 0, or -1 after an error.
int16_t CuentaPaginas(double& paginas, double& nSucursales, int16_t libro, DisenoLibro& d,
                      vt::db::Recordset& sucursales, int16_t mes, bool conLibro, bool resumen, bool centralizacion,
                      bool borrador, ColumnasLibro& c, std::vector<bool>& marcas)
{
    double filas = 0;
    // Only the whole books 0 to 3 can be counted here; another kind returns -1 and its caller
    // prints nothing. The sections of the sales book are counted one by one in
    // ImprimirLibroVentas.
    switch (libro) {
    case 0:
        CuentaPaginasLibroRem(paginas, filas, nSucursales, sucursales, mes, d.FilasPorPagina, conLibro, resumen,
                              centralizacion, borrador, marcas);
        break;
    case 1:
        CuentaPaginasLibroRet(paginas, filas, nSucursales, sucursales, mes, d, conLibro, resumen, centralizacion,
                              borrador, marcas);
        break;
    case 2:
        ImprimirTotalesSucursalesCom(paginas, filas, nSucursales, sucursales, mes, d.FilasPorPagina, conLibro, resumen,
                                     centralizacion, borrador, c, marcas);
        break;
    case 3:
        ContarPaginasLibroVen(paginas, filas, nSucursales, d, sucursales, mes, conLibro, resumen, centralizacion,
                              borrador, c, marcas);
        break;
    default: return -1;
    }
    d.TotalFilas = filas;
    // The counting steps receive this same recordset, so it is put back on its first row for the
    // caller's loop.
    if (sucursales.isOpen())
        sucursales.moveFirst();
    return 0;
}

bool marcada(const std::vector<bool>& marcas, int32_t sucursal)
{
    // marcas is indexed by establishment number, not by position in the recordset. A number
    // outside it counts as not marked.
    return sucursal >= 0 && size_t(sucursal) < marcas.size() && marcas[size_t(sucursal)];
}

QString palabraLibro(int16_t libro)
{
    // Indexed directly, so libro must be 0 to 3; ImprimeLibroElegido checks that before it calls
    // imprimeLibro. The trailing blank joins the word to the message that follows.
    static const QString kPalabra[] = {QStringLiteral("Remuneraciones "), QStringLiteral("Retenciones "),
                                       QStringLiteral("Compras "), QStringLiteral("Ventas ")};
    return kPalabra[libro];
}

// The book of the dialog, with the draft question when it has no rows.
void imprimeLibro(const vt::printing::BookPrintRequest& pedido)
{
    const int16_t libro = pedido.book, mes = pedido.month;
    const bool remRet = libro == 0 || libro == 1;
    // Remunerations and withholdings print their Form 29 summary in a draft only, purchases and
    // sales in an official print as well. The centralisation belongs to drafts for all four.
    const bool resumen = remRet ? pedido.draft() && pedido.summaryPart : pedido.summaryPart;
    const bool centralizacion = pedido.draft() && pedido.centralisationPart;
    if (!remRet) {
        // The pages of one Form 29 summary: the purchases one runs onto a second landscape page, the
        // sales one only on the shorter landscape page of an official sheet.
        gPaginasResumenF29 = gOrientacionImpresora == 2 && (libro == 2 || pedido.official) ? 2 : 1;
        // Set anew for each print, because a four-column portrait table narrows them below and the
        // globals outlive the print.
        gAnchoColMonto = 2.6f;
        gAnchoColMontoVen = 3.0f;
        // The width matters only when the book's own pages are asked for on portrait paper; a
        // print of summaries alone skips the check.
        if (pedido.bookPart && gOrientacionImpresora == 1) {
            const int32_t sucursal = pedido.printedEstablishment();
            const int16_t columnas =
                libro == 2 ? ColumnasTotalesCompras(mes, sucursal) : ColumnasTotalesVtaNac(mes, sucursal);
            // A table wider than the portrait page would lose its right-hand columns at the edge.
            if (vt::printing::bookTableNeedsLandscape(libro, columnas)) {
                vt::msg::MsgBox(vt::printing::portraitWarning(), vt::msg::Buttons::Ok, Icon::Information,
                                vt::msg::programTitle());
                return;
            }
            // Four columns at 2.6 take 10.4, at 2.3 only 9.2, which leaves the rest of the
            // portrait line to the other columns.
            if (columnas == 4) {
                gAnchoColMonto = 2.3f;
                gAnchoColMontoVen = 2.7f;
            }
        }
    }
    // forzar asks for "SIN MOVIMIENTO" pages where there are no rows. The printers clear hayDatos
    // as they start, so after several layouts it holds the answer of the last one.
    auto imprime = [&](bool forzar) {
        bool hayDatos = false;
        paginasImpresas([&] {
            if (remRet)
                ImprimeLibroRemRet(pedido, resumen, centralizacion, hayDatos, forzar);
            else
                ImprimeLibroComVen(pedido, resumen, centralizacion, hayDatos, forzar);
        });
        return hayDatos;
    };
    // The first try runs without forcing, to learn whether there are rows before the user is asked
    // anything.
    if (imprime(false))
        return;
    const QString texto = QStringLiteral("El Libro de ") + palabraLibro(libro)
                          + QStringLiteral("no tiene datos asociados para imprimir.");
    // An empty official book is only reported; the offer to print it anyway is for drafts.
    if (pedido.official) {
        vt::msg::MsgBox(texto, vt::msg::Buttons::Ok, Icon::Exclamation, vt::msg::programTitle());
        return;
    }
    vt::msg::Box pregunta;
    pregunta.text =
        texto + QLatin1Char('\n')
        + (remRet ? QStringLiteral("¿Desea Imprimir el Libro?") : QStringLiteral("Desea Imprimir el Libro ? "))
        + QLatin1Char('\n');
    pregunta.buttons = vt::msg::Buttons::YesNo;
    pregunta.icon = Icon::Question;
    pregunta.title = vt::msg::programTitle();
    pregunta.defaultButton = 2;
    // The second run sets its own page counts. Its result is not needed, because an empty book has
    // no rows to report this time either.
    if (vt::msg::service().box(pregunta) == vt::msg::Answer::Yes)
        imprime(true);
}

void imprimeListado(int16_t indice, int16_t mes)
{
    // The index is the position in the dialog's list. Index 3 and those beyond 8 have no case and
    // print nothing.
    switch (indice) {
    case 0: ImprimeListadoCuentas(0, mes); break;
    case 1: ImprimeListadoCuentas(1, mes); break;
    case 2: ImprimeListadoOtrosDescuentos(); break;
    case 4: ImprimeListadoReferencias(); break;
    case 5: ImprimeListadoPersonas(QStringLiteral("bRemunerac"), QStringLiteral("LISTADO DE EMPLEADOS")); break;
    case 6: ImprimeListadoPersonas(QStringLiteral("bProveedor"), QStringLiteral("LISTADO DE PROVEEDORES")); break;
    case 7: ImprimeListadoPersonas(QStringLiteral("bCliente"), QStringLiteral("LISTADO DE CLIENTES")); break;
    case 8:
        ImprimeListadoPersonas(QStringLiteral("bRetenciones"),
                               QStringLiteral("LISTADO DE PERSONAS CON IMPUESTO RETENIDO"));
        break;
    default: break;
    }
}

} // namespace

// Prints a book's pages inside another report, with that report's header. It sets up the page,
// orientation and numbering itself instead of relying on the dialog's print, and ends by clearing
// the page header. The request's bookPart still has to be set, since both book printers skip the
// detail without it.
void vt::printing::printBookDetailPages(const BookPrintRequest& pedido, const ReportPageHeader& cabecera)
{
    const int16_t libro = pedido.book, mes = pedido.month;
    // Returns before the page is set up, so an unknown book leaves the page state and the header
    // untouched.
    if (libro < 0 || libro > 3)
        return;
    const int32_t sucursal = pedido.printedEstablishment();
    // The report's job has its own page: the page layer takes its paper and the default area.
    QString impresora;
    if (ConfiguraPagina(impresora, {}) == 0) {
        AreaPaginaPorDefecto();
        // 1 is portrait; an orientation other than 1 is taken as landscape.
        gOrientacionImpresora = vt::print::service().info().orientation == 1 ? 1 : 2;
        gNumeroPagina = 1;
        // Cleared so that the test after the print can tell whether a page was begun at all.
        gPaginaIniciada = false;
        BookPageHeader encabezado = cabeceraDe(pedido);
        encabezado.report = cabecera;
        // The header must be in place before the first layout, since pages are laid out with it.
        setBookPageHeader(encabezado);
        if (CargaEncabezadoImpresion()) {
            CargaTiposDocImpresion(libro);
            gAnchoColMonto = 2.6f;
            gAnchoColMontoVen = 3.0f;
            // The same narrowing as in imprimeLibro. The test for libro >= 2 comes first, so the
            // columns are counted only for purchases and sales.
            if (libro >= 2 && gOrientacionImpresora == 1
                && (libro == 2 ? ColumnasTotalesCompras(mes, sucursal) : ColumnasTotalesVtaNac(mes, sucursal)) == 4) {
                gAnchoColMonto = 2.3f;
                gAnchoColMontoVen = 2.7f;
            }
            bool hayDatos = false;
            // Both summary switches are off and so is forzar: the report gets the book's pages
            // alone, and a book without rows adds no "SIN MOVIMIENTO" page.
            paginasImpresas([&] {
                if (libro <= 1)
                    ImprimeLibroRemRet(pedido, false, false, hayDatos, false);
                else
                    ImprimeLibroComVen(pedido, false, false, hayDatos, false);
            });
            // The page layer draws a page's header as it ends the page: the last one ends here.
            if (gPaginaIniciada)
                ImprimeEncabezadoPagina();
        }
        // The report's header belongs to these pages only.
        setBookPageHeader(cabeceraDe(pedido));
    }
    // Also reached when the page could not be configured, so no header is left over for the next
    // print.
    LimpiaEncabezadoPagina();
}

QString vt::printing::portraitWarning()
{
    return QStringLiteral(
               "Recuerde que la impresión en modalidad vertical, ha sido diseñada para imprimir las columnas "
               "Neto, Iva y Total Doc. ")
           + QLatin1Char('\r')
           + QStringLiteral("Si usted tiene otras columnas como por ejemplo: Exento, Iva Irrecuperable, Otros Imptos. "
                            "Deberá elegir modalidad horizontal.");
}

void ImprimeLibroElegido(const vt::printing::BookPrintRequest& pedido)
{
    // Read before anything is printed, because imprimeLibro chooses column widths and summary
    // pages by it.
    gOrientacionImpresora = vt::print::service().info().orientation == 1 ? 1 : 2;
    if (!CargaEncabezadoImpresion())
        return;
    vt::msg::BusyCursor reloj;
    // Numbering starts at 1, and the page flag is cleared so that the end of this function can
    // tell whether there is a document to end.
    gNumeroPagina = 1;
    gPaginaIniciada = false;
    vt::printing::setBookPageHeader(cabeceraDe(pedido));
    if (pedido.isBook) {
        // The print order of the document kinds is registered before the book is counted and laid
        // out. Books 0 and 1 have none, and the call does nothing for them.
        CargaTiposDocImpresion(pedido.book);
        if (pedido.book >= 0 && pedido.book <= 3)
            imprimeLibro(pedido);
    } else {
        // For a listing, pedido.book is the index in the list of listings, not a book number.
        imprimeListado(pedido.book, pedido.month);
    }
    // A portrait warning, or an empty book the user declined, may leave no page begun, and then no
    // document is ended.
    if (gPaginaIniciada)
        TerminaDocumento(false);
}

// Goes through the establishments once and prints for each its book, then its summary, then its
// centralisation, so the pages of one establishment stay together. A draft with rows in several
// ends with the consolidated pages in the same order. CuentaPaginas has to run before the loop: it
// gives nSucursales and the marks that decide which establishments have a summary.
void ImprimeLibroRemRet(const vt::printing::BookPrintRequest& pedido, bool resumen, bool centralizacion, bool& hayDatos,
                        bool forzar)
{
    const int16_t libro = pedido.book, mes = pedido.month;
    const int32_t sucursalImpresa = pedido.printedEstablishment();
    // Cleared at each call, because paginasImpresas may run this function several times with the
    // same variable.
    hayDatos = false;
    vt::db::Recordset sucursales;
    AbreSucursalesImpresion(libro, mes, sucursales, sucursalImpresa);
    Impresion imp;
    QString titulo, texto;
    DefineNombreLibro(libro, titulo, imp.diseno, texto, pedido.draft());
    double paginas = 0, nSucursales = 0;
    std::vector<bool> marcas;
    ColumnasLibro columnas;
    if (CuentaPaginas(paginas, nSucursales, libro, imp.diseno, sucursales, mes, pedido.bookPart, resumen,
                      centralizacion, pedido.draft(), columnas, marcas)
        != 0)
        return;
    fijaTotalPaginas(paginas);
    int contador = 0;
    // Remembers whether some establishment needed the compact type, so that the consolidated page
    // uses it too.
    bool compactoVisto = false;
    QString tituloParte;
    for (; sucursales.isOpen() && !sucursales.eof(); sucursales.moveNext()) {
        bool nuevaPagina = true;
        // Raised first and taken back below when nothing was printed. With rows in the first and
        // third of three establishments nSucursales is 2: the first counts 1, the second goes to 2
        // and back to 1, and the third reaches 2 and is the last.
        ++contador;
        const int32_t sucursal = vt::printing::establishmentNumber(sucursales);
        const bool tieneDatos = LibroTieneRegistros(libro, mes, sucursal);
        const bool ultimo = ultimoEnOficial(pedido.official, nSucursales, contador);
        if (pedido.bookPart) {
            DefineNombreLibro(libro, titulo, imp.diseno, texto, pedido.draft());
            // The last establishment's book ends without a page break when no summary or
            // centralisation follows, which would otherwise leave an empty page.
            if (ultimo && !resumen && !centralizacion)
                imp.diseno.NuevaPaginaAlFinal = 0;
            bool compacto = false;
            if (libro == 0)
                TotalHaberExcedeColumna(mes, sucursal, compacto);
            else
                BrutoExcedeColumna(mes, sucursal, compacto);
            bool impreso = false;
            ImprimeSucursalRemRet(impreso, libro, mes, sucursalImpresa, sucursales, imp.diseno, forzar, true, titulo,
                                  texto, false, compacto);
            hayDatos = hayDatos || impreso;
            compactoVisto = compactoVisto || compacto;
            // nuevaPagina goes to the closing call below, so that the summary printed there does
            // not break the page after the last establishment either.
            if (impreso && ultimo && !resumen && !centralizacion)
                nuevaPagina = false;
            if (!impreso)
                --contador;
            // Only the withholdings book closes with pages here; for remunerations the call prints
            // nothing.
            ImprimeCierreLibro(libro, mes, sucursal, nuevaPagina, imp.diseno, pedido.draft());
        }
        // Counts rows even when the book itself was not asked for, so a print of summaries alone
        // is not reported as empty.
        hayDatos = hayDatos || tieneDatos;
        if (resumen) {
            if (ultimo && !centralizacion)
                nuevaPagina = false;
            if (marcada(marcas, sucursal)) {
                TituloResumenLibro(libro, 200, tituloParte);
                ImprimeParteLibro(libro, 200, mes, sucursales, titulo, tituloParte, nuevaPagina, false);
            } else if (!pedido.bookPart) {
                // Taken back here only if the book part did not run, since that part has already
                // corrected the counter for an establishment without rows.
                --contador;
            }
        }
        if (centralizacion) {
            if (ultimo)
                nuevaPagina = false;
            if (marcada(marcas, sucursal)) {
                TituloResumenLibro(libro, 100, tituloParte);
                ImprimeParteLibro(libro, 100, mes, sucursales, titulo, tituloParte, nuevaPagina, false);
            } else if (!pedido.bookPart && !resumen) {
                // The same correction for a print of the centralisation alone; an earlier part
                // would already have made it.
                --contador;
            }
        }
    }
    // The consolidated pages: a draft of more than one establishment with rows.
    if (pedido.draft() && nSucursales > 1) {
        // The loop left the recordset past its end, where ImprimeSucursalRemRet returns at once
        // and ImprimeParteLibro leaves out the title.
        sucursales.moveFirst();
        bool nuevaPagina = true;
        int16_t consolidado = 0;
        TipoLibroConsolidado(consolidado, libro);
        Impresion cons;
        DefineNombreLibro(consolidado, titulo, cons.diseno, texto, pedido.draft());
        if (pedido.bookPart) {
            if (!resumen && !centralizacion) {
                cons.diseno.NuevaPaginaAlFinal = 0;
                nuevaPagina = false;
            }
            QString tituloConsolidado;
            TituloResumenLibro(consolidado, consolidado, tituloConsolidado);
            bool impreso = false;
            ImprimeSucursalRemRet(impreso, consolidado, mes, sucursalImpresa, sucursales, cons.diseno, forzar, true,
                                  titulo, tituloConsolidado, true, compactoVisto);
            // The consolidated book has one row per establishment, so 45 of them at 20 a page
            // leave 5 on the last. ImprimeCierreLibro uses the figure for the withholdings
            // summary, so it is set before that call. The test avoids a division by zero.
            if (cons.diseno.FilasPorPagina > 0)
                cons.diseno.FilasUltimaPagina = int16_t(std::lround(nSucursales) % cons.diseno.FilasPorPagina);
            ImprimeCierreLibro(consolidado, mes, 0, nuevaPagina, cons.diseno, pedido.draft());
        }
        if (resumen) {
            TituloResumenLibro(consolidado, 200, tituloParte);
            // centralizacion stands in the place of nuevaPagina: the page breaks after the summary
            // only if the centralisation follows.
            ImprimeParteLibro(consolidado, 200, mes, sucursales, titulo, tituloParte, centralizacion, true);
        }
        if (centralizacion) {
            TituloResumenLibro(consolidado, 100, tituloParte);
            ImprimeParteLibro(consolidado, 100, mes, sucursales, titulo, tituloParte, false, true);
        }
    }
    sucursales.close();
}

// Prints purchases or sales part by part: first the book of each establishment, then a pass for
// the summaries and another for the centralisations. This differs from ImprimeLibroRemRet, which
// keeps an establishment's parts together. A draft of several establishments gets consolidated
// pages for the summary and the centralisation, not for the book itself.
void ImprimeLibroComVen(const vt::printing::BookPrintRequest& pedido, bool resumen, bool centralizacion, bool& hayDatos,
                        bool forzar)
{
    const int16_t libro = pedido.book, mes = pedido.month;
    hayDatos = false;
    vt::db::Recordset sucursales;
    AbreSucursalesImpresion(libro, mes, sucursales, pedido.printedEstablishment());
    Impresion imp;
    QString titulo, texto, tituloParte;
    DefineNombreLibro(libro, titulo, imp.diseno, texto, pedido.draft());
    double paginas = 0, nSucursales = 0;
    std::vector<bool> marcas;
    ColumnasLibro columnas;
    if (CuentaPaginas(paginas, nSucursales, libro, imp.diseno, sucursales, mes, pedido.bookPart, resumen,
                      centralizacion, pedido.draft(), columnas, marcas)
        != 0)
        return;
    // A print that goes on from a later page keeps the total already set, unless a layout has been
    // measured.
    if (gNumeroPagina == 1 || gPaginasMedidas)
        fijaTotalPaginas(paginas);
    if (pedido.bookPart) {
        int contador = 0;
        for (; sucursales.isOpen() && !sucursales.eof(); sucursales.moveNext()) {
            ++contador;
            // Here the last establishment ends the book in a draft as well, since no consolidated
            // book pages follow; only a summary or centralisation still needs the break.
            const bool nuevaPagina = resumen || centralizacion || !(nSucursales == 1 || contador == nSucursales);
            // -1 and 0 are the yes and no of the layout's numeric switches.
            imp.diseno.NuevaPaginaAlFinal = nuevaPagina ? -1 : 0;
            const int32_t sucursal = vt::printing::establishmentNumber(sucursales);
            int16_t impreso = 0;
            int16_t compacto = 0;
            if (libro == 2) {
                // The same column set serves all establishments, so the marks of the previous one
                // are wiped before this one's are taken.
                LimpiaColumnasConDatos(columnas, 8);
                ImprimirTotalesCom(mes, sucursal, columnas, compacto);
                ImprimeLibroSucursal(impreso, 2, mes, sucursales, imp.diseno, columnas, forzar, true, titulo, texto,
                                     false, compacto != 0);
            } else {
                LimpiaColumnasConDatos(columnas, 8);
                // The sales book makes a layout for each of its four sections itself, so it gets
                // the page-break decision as an argument instead of through imp.diseno.
                ImprimirLibroVentas(impreso, mes, sucursales, columnas, forzar, titulo, compacto, nuevaPagina,
                                    pedido.draft());
            }
            hayDatos = hayDatos || impreso != 0;
            // An establishment that printed nothing must not count towards the last one.
            if (impreso == 0)
                --contador;
            // For sales this reads the section flags that ImprimirLibroVentas has just left for
            // this establishment, so it cannot move ahead of that call.
            ImprimeCierreLibro(libro, mes, sucursal, nuevaPagina, imp.diseno, pedido.draft());
        }
    }
    int16_t consolidado = 0;
    TipoLibroConsolidado(consolidado, libro);
    const bool conConsolidado = pedido.draft() && nSucursales > 1;
    // One pass over the establishments per part, each followed by its consolidated page.
    auto pasada = [&](int16_t parte, bool hayOtra) {
        // The book part or the previous pass left the recordset at its end.
        sucursales.moveFirst();
        int contador = 0;
        TituloResumenLibro(libro, parte, tituloParte);
        for (; sucursales.isOpen() && !sucursales.eof(); sucursales.moveNext()) {
            bool nuevaPagina = true;
            const int32_t sucursal = vt::printing::establishmentNumber(sucursales);
            const bool tieneDatos = LibroTieneRegistros(libro, mes, sucursal);
            ++contador;
            // hayOtra says that another pass follows; then the last page of this one still needs
            // its break.
            if (ultimoEnOficial(pedido.official, nSucursales, contador) && !hayOtra)
                nuevaPagina = false;
            if (marcada(marcas, sucursal))
                ImprimeParteLibro(libro, parte, mes, sucursales, titulo, tituloParte, nuevaPagina, false);
            else
                --contador;
            // Looks at the rows and not at what was printed, so the user is not asked about an
            // empty book when only this part was chosen.
            hayDatos = hayDatos || tieneDatos;
        }
        if (conConsolidado) {
            // Back on a row, so that the consolidated page gets its title line.
            sucursales.moveFirst();
            QString tituloConsolidado, parteConsolidado;
            DisenoLibro d;
            // The consolidated title goes into variables of its own, because titulo is still
            // needed by the next pass. The layout d is filled but not used for printing here.
            DefineNombreLibro(consolidado, tituloConsolidado, d, texto, pedido.draft());
            TituloResumenLibro(consolidado, parte, parteConsolidado);
            ImprimeParteLibro(consolidado, parte, mes, sucursales, tituloConsolidado, parteConsolidado, hayOtra, true);
        }
    };
    // The summary pass (200) is told whether the centralisation (100) follows, and that one is the
    // last.
    if (resumen)
        pasada(200, centralizacion);
    if (centralizacion)
        pasada(100, false);
    sucursales.close();
}

void ImprimeSucursalRemRet(bool& impreso, int16_t libro, int16_t mes, int32_t sucursalImpresa,
                           vt::db::Recordset& sucursales, DisenoLibro& d, bool forzar, bool paginaSinMovimiento,
                           const QString& titulo, const QString& subtitulo, bool sinSucursal, bool compacto)
{
    impreso = false;
    // Everything below reads the current row, so without one nothing is printed and impreso stays
    // false.
    if (!sucursales.isOpen() || sucursales.eof())
        return;
    const int32_t sucursal = vt::printing::establishmentNumber(sucursales);
    int16_t codigo = 0;
    CodigoLibroDatos(codigo, libro);
    // The way the month's data were entered decides between detailed rows and totals; 0 stands for
    // detailed. It is asked with the data code, so the consolidated book 10 uses the same code as
    // book 0.
    const bool detallado = TipoIngresoLibro(sucursal, mes, codigo) == 0;
    vt::db::Recordset rs;
    AbreRegistrosLibro(rs, libro, mes, sucursal, detallado);
    // Also moves rs to its first row, which is where the printing starts.
    if (CuentaRegistrosLibro(d, rs) != 0)
        return;
    if (d.TotalRegistros > 0) {
        MatricesLibro m;
        defineMatricesRemRet(libro, m, d, detallado);
        IniciaPaginaLibro(mes, titulo, sucursales, sinSucursal, subtitulo);
        ImprimeLibroDirecto(rs, d, m, !sinSucursal, sucursales, subtitulo, compacto);
        rs.close();
        impreso = true;
    } else if (forzar) {
        // An empty establishment takes one page, so the total becomes the number of establishments
        // to print: three give 3. CuentaSucursalesLibro leaves the figure alone for the
        // consolidated kinds, which then keep the current total. impreso stays false, because no
        // rows were printed.
        double paginas = gTotalPaginas;
        CuentaSucursalesLibro(paginas, libro, mes, sucursalImpresa);
        fijaTotalPaginas(paginas);
        if (paginaSinMovimiento) {
            IniciaPaginaLibro(mes, titulo, sucursales, sinSucursal, subtitulo);
            ImprimeSinMovimiento();
        } else {
            ImprimeSeccionSinMovimiento(libro, mes, titulo, sucursales, subtitulo);
        }
    }
}

void ImprimeLibroSucursal(int16_t& impreso, int16_t libro, int16_t mes, vt::db::Recordset& sucursales, DisenoLibro& d,
                          ColumnasLibro& columnas, bool forzar, bool paginaSinMovimiento, const QString& titulo,
                          const QString& texto, bool sinSucursal, bool compacto)
{
    impreso = 0;
    if (!sucursales.isOpen() || sucursales.eof())
        return;
    const int32_t sucursal = vt::printing::establishmentNumber(sucursales);
    int16_t codigo = 0;
    CodigoLibroDatos(codigo, libro);
    const bool detallado = TipoIngresoLibro(sucursal, mes, codigo) == 0;
    // Decided from the columns the caller has already marked as holding data, so the marking has
    // to come before this function is called.
    const int16_t tipo = TipoFormatoLibro(libro, columnas);
    vt::db::Recordset rs1, rs2;
    // A table that cannot be built leaves impreso at 0, and not even a forced page is printed.
    if (!ArmaTablaLibro(rs1, libro, mes, sucursal, detallado, columnas, rs2))
        return;
    CuentaRegistrosLibro(d, rs1);
    if (d.TotalRegistros > 0) {
        MatricesLibro m1, m2;
        // The layout steps place the amount columns of the first part, then go on from there.
        columnas.Colocadas = 0;
        columnas.PrimerJuego = 0;
        columnas.Ultima = 0;
        defineMatricesComVen(libro, m1, d, columnas, detallado);
        // Uses the position counters as the first call left them. Calling it before the first
        // part, or resetting the counters in between, would put the wrong columns in each half.
        if (tipo == 2)
            defineMatricesComVen(libro, m2, d, columnas, detallado);
        IniciaPaginaLibro(mes, titulo, sucursales, sinSucursal, texto);
        if (tipo == 2)
            ImprimeLibroDosPartes(d, rs1, rs2, m1, m2, !sinSucursal, sucursales, texto, compacto);
        else
            ImprimeLibroDirecto(rs1, d, m1, !sinSucursal, sucursales, texto, compacto);
        impreso = -1;
    } else if (forzar) {
        // The purchases book calls with paginaSinMovimiento true and the sales sections with
        // false, so both come to the full page in the other branch.
        if (paginaSinMovimiento && libro != 2 && libro != 31) {
            ImprimeSeccionSinMovimiento(libro, mes, titulo, sucursales, texto);
        } else {
            IniciaPaginaLibro(mes, titulo, sucursales, sinSucursal, texto);
            ImprimeSinMovimiento();
        }
    }
}

// Works in two rounds: the first counts the rows of all four sections, the second prints them.
// They cannot be joined, because a section's page break depends on whether later sections have
// rows. The recordset must be on an establishment's row.
void ImprimirLibroVentas(int16_t& impreso, int16_t mes, vt::db::Recordset& sucursales, ColumnasLibro& c,
                         bool imprimeVacio, const QString& titulo, int16_t& letraChica, bool masSigue, bool borrador)
{
    const auto id = static_cast<int32_t>(sucursales.value(QStringLiteral("nlNumItem")).toLongLong());
    // Cleared so that the closing step sees the sections of this establishment and not those of
    // the one before.
    gSeccionesConDatosVen = {};
    std::array<DisenoLibro, 4> disenos{};
    std::array<QString, 4> subtitulos;
    for (std::size_t i = 0; i < vt::printing::kSalesSections.size(); ++i) {
        QString t;
        TituloLibroVen(vt::printing::kSalesSections[i], t, disenos[i], subtitulos[i], borrador);
        std::vector<bool> marcas;
        double p = 0, filas = 0;
        ContarPaginasSucursalVen(p, filas, vt::printing::kSalesSections[i], mes, id, disenos[i].FilasPorPagina, true, c,
                                 marcas);
        disenos[i].TotalFilas = filas;
        gSeccionesConDatosVen[i] = filas > 0;
    }
    // A page break after a section only when something prints after it.
    const auto& con = gSeccionesConDatosVen;
    // With rows in sections 0 and 3 only, section 0 gets -1 because section 3 still follows, and
    // section 3 gets 0.
    disenos[0].NuevaPaginaAlFinal = (con[1] || con[2] || con[3] || masSigue) ? -1 : 0;
    disenos[1].NuevaPaginaAlFinal = (con[2] || con[3] || masSigue) ? -1 : 0;
    disenos[2].NuevaPaginaAlFinal = con[3] ? -1 : 0;
    disenos[3].NuevaPaginaAlFinal = 0;
    for (std::size_t i = 0; i < vt::printing::kSalesSections.size(); ++i) {
        int16_t limite = 0;
        // Marks the columns of this section just before it prints, since all sections share c. It
        // also gives letraChica, which is passed on as the compact type.
        MarcarColumnasConDatosVen(vt::printing::kSalesSections[i], mes, id, c, limite, letraChica);
        ImprimeLibroSucursal(impreso, vt::printing::kSalesSections[i], mes, sucursales, disenos[i], c, imprimeVacio,
                             false, titulo, subtitulos[i], false, letraChica != 0);
    }
    // Each section's print sets impreso back to 0 first, so after the loop it speaks for the last
    // section alone. This makes it -1 if any of the four had rows.
    if (con[0] || con[1] || con[2] || con[3])
        impreso = -1;
}

void ImprimeParteLibro(int16_t libro, int16_t parte, int16_t mes, vt::db::Recordset& sucursales, const QString& titulo,
                       const QString& tituloParte, bool nuevaPagina, bool sinSucursal)
{
    const bool enFila = sucursales.isOpen() && !sucursales.eof();
    if (enFila)
        IniciaPaginaLibro(mes, titulo, sucursales, sinSucursal, tituloParte);
    // A consolidated part, or a recordset without a current row, passes establishment 0.
    // AbreSucursalesImpresion reads the same 0 as all establishments.
    const int32_t sucursal =
        (libro >= 10 && libro <= 13) || !enFila ? 0 : vt::printing::establishmentNumber(sucursales);
    // 12 becomes 2, so a consolidated part uses the content of its own book. The sales sections 31
    // to 34 do not fit this rule, and the callers pass whole books only.
    const int16_t base = libro >= 10 ? int16_t(libro - 10) : libro;
    ImprimeContenidoParte(base, libro, parte, mes, sucursal);
    if (nuevaPagina)
        NuevaPagina();
}

void ImprimeCierreLibro(int16_t libro, int16_t mes, int32_t sucursal, bool nuevaPagina, const DisenoLibro& diseno,
                        bool borrador)
{
    // Kinds 0, 2 and 10 have no closing pages and fall through without printing. The consolidated
    // withholdings book 11 takes its last-page rows from the layout, which ImprimeLibroRemRet has
    // filled by then.
    if (libro == 1) {
        int16_t filas = 0;
        FilasUltimaPaginaRet(filas, mes, sucursal, diseno);
        ImprimeResumenImptoRet(1, mes, sucursal, nuevaPagina, filas, borrador);
    } else if (libro == 11) {
        ImprimeResumenImptoRet(11, mes, 0, nuevaPagina, diseno.FilasUltimaPagina, borrador);
    } else if (libro == 3 && (gSeccionesConDatosVen[2] || gSeccionesConDatosVen[3])) {
        // Receipts or returns were printed for the establishment.
        ImprimeResumenBoletas(sucursal > 0 ? 1 : 0, mes, sucursal, nuevaPagina, borrador);
    }
}

// Prints the notice under a page title that the caller has already started with IniciaPaginaLibro.
void ImprimeSinMovimiento()
{
    vt::printing::FontRecord f;
    DefineFuente(f, QStringLiteral("Arial"), 12, -1);
    AplicaFuente(f);
    SaltaLineas(2);
    PosicionaX(1.0f);
    QString t = QStringLiteral("SIN MOVIMIENTO");
    ImprimeTexto(t, 27, 1);
    SaltaLineas(2);
    // Breaks the page only while the total says more pages follow, so the last one leaves no blank
    // sheet behind. This makes the layout depend on gTotalPaginas, which is why paginasImpresas
    // repeats it until the count stands.
    if (gNumeroPagina < gTotalPaginas)
        NuevaPagina();
}

void ImprimeSeccionSinMovimiento(int16_t libro, int16_t mes, const QString& titulo, vt::db::Recordset& sucursales,
                                 const QString& texto)
{
    // The first sales section opens the page and the others write their line below it. The
    // subtitle is left empty because the line itself names the section.
    if (libro == 31)
        IniciaPaginaLibro(mes, titulo, sucursales, false, QString());
    vt::printing::FontRecord f;
    DefineFuente(f, QStringLiteral("Arial"), 10, -1);
    AplicaFuente(f);
    SaltaLineas(2);
    PosicionaX(1.0f);
    QString t = texto + QStringLiteral("   :   SIN MOVIMIENTO");
    ImprimeTexto(t, 27, 1);
    SaltaLineas(2);
}

bool LibroTieneRegistros(int16_t libro, int16_t mes, int32_t sucursal)
{
    double total = 0, c = 0;
    bool ok = true;
    auto suma = [&](bool (*contar)(double&, int16_t, int32_t)) {
        c = 0;
        // contar stands first so that it runs even after an earlier failure. One failed count is
        // enough to make the answer false, whatever the total.
        ok = contar(c, mes, sucursal) && ok;
        total += c;
    };
    switch (libro) {
    case 0: suma(ContarRemun); break;
    case 1: suma(ContarReten); break;
    case 2: suma(ContarComprasMes); break;
    // The sales book has rows if at least one of its four sections has.
    case 3:
        suma(ContarVtaNac);
        suma(ContarVtaExp);
        suma(ContarVtaBol);
        suma(ContarVtaDev);
        break;
    case 31: suma(ContarVtaNac); break;
    case 32: suma(ContarVtaExp); break;
    case 33: suma(ContarVtaBol); break;
    case 34: suma(ContarVtaDev); break;
    default: return false;
    }
    return ok && total > 0;
}

void CuentaSucursalesLibro(double& paginas, int16_t libro, int16_t mes, int32_t sucursal)
{
    // The consolidated kinds 10 to 13 leave paginas as it was, which ImprimeSucursalRemRet relies
    // on.
    if (!((libro >= 0 && libro <= 3) || (libro >= 31 && libro <= 34)))
        return;
    vt::db::Recordset rs;
    AbreSucursalesImpresion(libro, mes, rs, sucursal);
    // One page for each establishment; a recordset that did not open counts as 0.
    paginas = rs.isOpen() ? rs.recordCount() : 0;
}

void TituloResumenLibro(int16_t libro, int16_t parte, QString& titulo)
{
    struct Titulos {
        int16_t libro;
        const char *resumen, *centralizacion;
    };
    static const Titulos kTitulos[] = {
        {0, "RESUMEN PARA FORMULARIO 29 DEL IMPUESTO UNICO Y COTIZACION ADICIONAL",
         "TOTAL CENTRALIZACION DEL LIBRO DE REMUNERACIONES"},
        {1, "RESUMEN PARA FORMULARIO 29 DE IMPUESTOS RETENIDOS", "CENTRALIZACION DEL LIBRO DE RETENCIONES"},
        {2, "RESUMEN PARA FORMULARIO 29 DEL LIBRO DE COMPRAS", "CENTRALIZACION DEL LIBRO DE COMPRAS"},
        {3, "RESUMEN PARA FORMULARIO 29 DEL LIBRO DE VENTAS", "TOTAL CENTRALIZACION DEL LIBRO DE VENTAS"},
        {10, "RESUMEN PARA FORMULARIO 29 DEL IMPUESTO UNICO Y COTIZACION ADICIONAL CONSOLIDADO",
         "TOTAL CENTRALIZACION DEL LIBRO DE REMUNERACIONES CONSOLIDADO"},
        {11, "RESUMEN PARA FORMULARIO 29 DE IMPUESTOS RETENIDOS CONSOLIDADO",
         "CENTRALIZACION DEL LIBRO DE RETENCIONES CONSOLIDADO"},
        {12, "RESUMEN PARA FORMULARIO 29 DEL LIBRO DE COMPRAS CONSOLIDADO",
         "CENTRALIZACION DEL LIBRO DE COMPRAS CONSOLIDADO"},
        {13, "RESUMEN PARA FORMULARIO 29 DEL LIBRO DE VENTAS CONSOLIDADO",
         "TOTAL CENTRALIZACION DEL LIBRO DE VENTAS CONSOLIDADO"}};
    // Cleared first, so a pair without a title gives an empty text and not the one from the
    // previous call.
    titulo.clear();
    // A part equal to the book number asks for the title of the consolidated book itself, which
    // exists for 10 and 11. Part 200 is the Form 29 summary and 100 the centralisation, both taken
    // from the table.
    if (parte == libro && libro == 10)
        titulo = QStringLiteral("RESUMEN LIBRO DE REMUNERACIONES CONSOLIDADO");
    else if (parte == libro && libro == 11)
        titulo = QStringLiteral("RESUMEN LIBRO DE RETENCIONES CONSOLIDADO");
    for (const Titulos& t : kTitulos)
        if (t.libro == libro && (parte == 200 || parte == 100))
            titulo = QString::fromUtf8(parte == 200 ? t.resumen : t.centralizacion);
}

void CodigoLibroDatos(int16_t& codigo, int16_t libro)
{
    // A book and its consolidated form share a code, since they read the same data: 2 and 12 both
    // give 3. The sales sections have their own, so 33 gives 42. Another number leaves codigo
    // unchanged, so callers set it to 0 beforehand.
    if (libro >= 0 && libro <= 3)
        codigo = int16_t(libro + 1);
    else if (libro >= 10 && libro <= 13)
        codigo = int16_t(libro - 9);
    else if (libro >= 31 && libro <= 34)
        codigo = int16_t(libro + 9);
}

void TipoLibroConsolidado(int16_t& consolidado, int16_t libro)
{
    // 2 gives 12. A number outside 0 to 3 leaves the caller's value in place.
    if (libro >= 0 && libro <= 3)
        consolidado = int16_t(libro + 10);
}

bool ExisteRutaArchivo(const QString& /*ignorado*/, const QString& ruta)
{
    // Trimming serves only the test for a blank path; the file is looked up under the path exactly
    // as given.
    return !ruta.trimmed().isEmpty() && vt::fs::isFile(ruta);
}
