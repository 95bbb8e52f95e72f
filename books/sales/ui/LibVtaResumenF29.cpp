// The sales book window's two Form 29 summary pages: their controls, their filling from the feed
// and the front page's navigation to the sales-lines dialog.

#include "books/sales/ResumenF29Ventas.h"
#include "books/sales/WithheldSales.h"
#include "books/sales/ui/LibVta.h"
#include "books/sales/ui/LibVtaDetF29.h"
#include "books/store/BooksSession.h"
#include "common/ui/DeferredPage.h"
#include "common/ui/InputControls.h"
#include "form29/LineCode.h"
#include "form29/feed/SalesFigures.h"
#include "session/FeedState.h"
#include "session/Period.h"
#include "session/SalesState.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTabWidget>

namespace sales = vt::books::sales;

namespace {

// Design captions of the description labels, by index.
const std::map<int, const char*>& descripciones()
{
    // Keyed by the lbllineaF29 index of a table row, not by form line or code, and with no entries
    // from 18 to 24. creaPaginaF29 looks captions up with at(), which throws for an unknown index,
    // so a new table row needs its caption here too.
    static const std::map<int, const char*> d{
        {0, " Exportaciones"},
        {1, " Ventas y/o Serv. prestados Int. Exentos, o no grav. del giro"},
        {2, "Ventas con retención sobre el margen de comercialización (contrib. retenidos)"},
        {3, " Ventas y/o Servicios prestados exentos o No Gravados que no son del giro"},
        {4, " Facturas de Compra recibidas con retención total (contrib. retenidos)"},
        {5, " Facturas de Compra recibidas con retención parcial (Total neto según linea N° 14)"},
        {6, "  Facturas emitidas por ventas y servicios del giro"},
        {7, " Fact., N. de Déb. emitidas x ventas no del giro "},
        {8, " Boletas"},
        {9, " Notas de Débito emitidas al giro"},
        {10, " Notas de Crédito emitidas por Facturas del giro"},
        {11, " Notas de Crédito emitidas por Vales de máquina"},
        {12, "Notas de Créd. emitidas por ventas y servicios que no son del giro (act. fijo y otros)"},
        {13, " Facturas de Compra recibidas con retención parcial"},
        {14, "Liquidacion y  Liquidaciones de Facturas"},
        {15, "Bebidas analcohólicas elevado contenido azúcares (tasa 18%)"},
        {16, "  Facturas emitidas por la venta de bienes inmuebles afectas a IVA"},
        {17, " Comprobantes o Recibos de Pago generados en transacciones pagadas a través de medios electrónicos"},
        {25, " Débito Impto. Adicional Art.37 letras e), h), i), l)  (tasa 15%)"},
        {26, " Débito Impto. Adicional Art.37 letra j) (tasa 50%)"},
        {27, " Débito Impto. Adicional Art.37 letras a), b) y c)  (tasa 15%)"},
        {28, " Pisco, Licores, Whisky y Aguardiente"},
        {29, " Vinos, Champaña, Chichas (tasa 15%)"},
        {30, " Cervezas (tasa 15%)"},
        {31, " Bebidas analcohólicas (tasa 13%)"},
        {32, " Notas de Débito emitidas"},
        {33, " Notas de Crédito emitidas"},
        {34, " Notas de Crédito emitidas por vales de máquina"},
        {35, " Retención Anticipo de Cambio de Sujeto"},
        {36, " Crédito especial empresas constructoras"},
    };
    return d;
}

// Builds names such as "tnoMonto(12)". The page builder and the later lookups both go through it,
// so a control is found only while both use the same base name and index.
QString indice(const char* nombre, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(nombre)).arg(i); }

QLabel* cabecera(QWidget* padre, const char* texto)
{
    auto* l = new QLabel(QString::fromUtf8(texto), padre);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

// Builds either page from its row table, leaving lines and figures for aplicaPagina. The front
// grid holds line, caption, count code, count, amount code and amount in columns 0 to 5; the back
// has no count columns, so its code and amount sit in 2 and 3. The returned scroll area belongs to
// padre, while FrmResAnv or FrmResRev keeps the inner widget for later lookups.
QWidget* LibVta::creaPaginaF29(QWidget* padre, bool anverso)
{
    auto* area = new QScrollArea(padre);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    // The long captions wrap rather than push the amounts out of sight.
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* frm = new QWidget(area);
    frm->setObjectName(anverso ? QStringLiteral("FrmResAnv") : QStringLiteral("FrmResRev"));
    (anverso ? FrmResAnv : FrmResRev) = frm;
    auto* g = new QGridLayout(frm);
    g->setVerticalSpacing(3);
    const auto& filas = anverso ? sales::filasAnversoF29() : sales::filasReversoF29();
    // Grid row, which runs ahead of the table index because headings take rows too. On the front
    // page a heading sits in row 0, table rows 0 to 5 in rows 1 to 6, the second heading in row 7
    // and table row 6 in row 8.
    int r = 0;
    auto encabezados = [&](const char* seccion, const char* cantidad, const char* monto) {
        if (seccion)
            g->addWidget(cabecera(frm, seccion), r, 0, 1, 2);
        if (cantidad)
            g->addWidget(cabecera(frm, cantidad), r, 2, 1, 2, Qt::AlignRight);
        g->addWidget(cabecera(frm, monto), r, anverso ? 4 : 2, 1, 2, Qt::AlignRight);
        ++r;
    };
    if (anverso)
        encabezados("Ventas y/o Servicios prestados que No Generan Débito ", "Cantidad de documentos", "Monto Neto");
    for (size_t i = 0; i < filas.size(); ++i) {
        const sales::FilaPaginaF29& f = filas[i];
        // The section break is tied to the table position, here and for the back page below.
        // Inserting or removing a row above it in filasAnversoF29 or filasReversoF29 means moving
        // this index as well.
        if (anverso && i == 6)
            encabezados("Ventas y/o Servicios prestados que Generan Débito ", "Cantidad de documentos", "Débitos");
        if (!anverso && i == 3)
            encabezados(nullptr, nullptr, "Débitos");
        auto* linea = new QLabel(frm);
        linea->setObjectName(indice("lbllinea", f.lbllinea));
        linea->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        linea->setMinimumWidth(28);
        g->addWidget(linea, r, 0);
        auto* glosa = new QLabel(QString::fromUtf8(descripciones().at(f.lbllineaF29)), frm);
        glosa->setObjectName(indice("lbllineaF29", f.lbllineaF29));
        glosa->setWordWrap(true);
        g->addWidget(glosa, r, 1);
        const int columnaMonto = anverso ? 4 : 2;
        // Adds a code label and its figure box side by side. It uses the current row f and grid
        // row r by reference, so it is only valid within this pass of the loop.
        auto caja = [&](int codigo, int numCaja, int numEtiqueta, int columna) {
            auto* cod = new QLabel(QString::number(codigo), frm);
            cod->setObjectName(indice("lblCod", numEtiqueta));
            cod->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            cod->setMinimumWidth(30);
            g->addWidget(cod, r, columna);
            auto* m = new TextNumero(frm);
            m->setObjectName(indice("tnoMonto", numCaja));
            // The figures are computed, not typed; the box serves to show them and, where allowed,
            // to open their detail.
            m->setReadOnly(true);
            m->setAlignment(Qt::AlignRight);
            m->setMaximo(9999999999999.0);
            // Codes 731 and 733 have a floor of zero, while the other boxes accept negative
            // figures. The test is on the row's key code, so it covers the count box and the
            // amount box alike.
            m->setMinimo(f.codigoClave == 731 || f.codigoClave == 733 ? 0.0 : -99999999999999.0);
            m->setFixedWidth(130);
            // Only the front page opens the detail of a line; the machine-voucher notes show theirs.
            const bool navega = anverso && f.codigoClave != 708;
            // Navigation needs an enabled box, so boxes that open nothing are disabled as well:
            // the whole back page and the row of code 708.
            m->setEnabled(navega);
            m->setNavegar(navega);
            // numCaja is captured by value because the connection outlives this loop;
            // NavegaResumenF29 later works out code and caption from that number alone.
            if (navega)
                connect(m, &TextNumero::Navegar, this, [this, numCaja] { NavegaResumenF29(numCaja); });
            g->addWidget(m, r, columna + 1);
        };
        // A negative cajaCantidad marks a row without a document count, which then gets only its
        // amount. aplicaPagina makes the same test before looking for the count's controls.
        if (f.cajaCantidad >= 0)
            caja(f.codigoCantidad, f.cajaCantidad, f.lblCodCantidad, 2);
        caja(f.codigoMonto, f.cajaMonto, f.lblCodMonto, columnaMonto);
        ++r;
    }
    // Spare width goes to the wrapping captions, and the empty row after the last one takes the
    // spare height, which keeps the rows together at the top.
    g->setColumnStretch(1, 1);
    g->setRowStretch(r, 1);
    area->setWidget(frm);
    return area;
}

namespace {

// Puts a page's rows and figures into its controls.
void aplicaPagina(QWidget* frm, const std::vector<sales::FilaPaginaF29>& tabla, const sales::PaginaF29& p)
{
    // Controls are found by object name under the page's frame, so the page must already be built
    // and the table must be the one it was built from.
    auto etiqueta = [frm](const char* nombre, int i) { return frm->findChild<QLabel*>(indice(nombre, i)); };
    auto caja = [frm](int i) { return frm->findChild<TextNumero*>(indice("tnoMonto", i)); };
    for (size_t i = 0; i < tabla.size(); ++i) {
        const sales::FilaPaginaF29& t = tabla[i];
        // Table and state are matched by position: p.filas must have one entry for each table row,
        // in the same order.
        const sales::EstadoFilaF29& e = p.filas[i];
        std::vector<QWidget*> controles{etiqueta("lbllinea", t.lbllinea), etiqueta("lbllineaF29", t.lbllineaF29),
                                        etiqueta("lblCod", t.lblCodMonto), caja(t.cajaMonto)};
        if (t.cajaCantidad >= 0) {
            controles.push_back(etiqueta("lblCod", t.lblCodCantidad));
            controles.push_back(caja(t.cajaCantidad));
        }
        // A hidden row leaves its grid row empty, so the rows below close the gap.
        for (QWidget* c : controles)
            c->setVisible(e.visible);
        etiqueta("lbllinea", t.lbllinea)->setText(e.linea);
        // An empty description leaves the label as it stands, which on the first fill is its
        // design caption.
        if (!e.descripcion.isEmpty())
            etiqueta("lbllineaF29", t.lbllineaF29)->setText(e.descripcion);
        // A blank row keeps its place and its line text but loses caption and codes, and its boxes
        // are disabled so they cannot open a detail. This comes after the description is set, so
        // blanking wins over it.
        if (e.enBlanco) {
            etiqueta("lbllineaF29", t.lbllineaF29)->setText(QString());
            etiqueta("lblCod", t.lblCodMonto)->setText(QString());
            caja(t.cajaMonto)->setEnabled(false);
            if (t.cajaCantidad >= 0) {
                etiqueta("lblCod", t.lblCodCantidad)->setText(QString());
                caja(t.cajaCantidad)->setEnabled(false);
            }
        }
    }
    // Figures go by box number rather than by row, so a box with no entry in p.cajas keeps the
    // value it had.
    for (const auto& [i, valor] : p.cajas)
        caja(i)->setValue(valor);
}

// Takes the code as a number and looks its line up as text. It is handed to both summary functions
// as their line lookup and also serves the navigation below.
int lineaDe(int codigo) { return TraerLineaCodigoF29(QString::number(codigo)); }

} // namespace

void LibVta::MuestraResumenF29Anverso()
{
    // The page's controls are built on first use. This must come first, because aplicaPagina below
    // looks them up inside FrmResAnv.
    vt::ui::ensureBuilt(tabVentas->widget(7));
    TotalesVentasF29(1, gSesionLibros.nMes, gSesionLibros.nlNumItemSuc);
    // A month without a margin-sales record must not show the figures of a month read earlier.
    for (double F29Ventas::*c :
         {&F29Ventas::ndDocRMCCP, &F29Ventas::ndDocRMCSP, &F29Ventas::ndDocRMCTA, &F29Ventas::ndDocRMCAM,
          &F29Ventas::ndMonRMCCP, &F29Ventas::ndMonRMCSP, &F29Ventas::ndMonRMCTA, &F29Ventas::ndMonRMCAM})
        gF29Ventas.*c = 0;
    LeeVentasRMC();

    // Starts from its defaults, which stand if the book has no sales with withholding or, for the
    // three counts further down, if the entry mode is not 0.
    sales::NotasRetenidasF29 n;
    if (ExistenVentasConRetencion()) {
        for (int16_t tipo : {int16_t(1), int16_t(2)}) {
            // Declared inside the loop so that each type starts from zero. Of the results only the
            // two nets and the partial withholding are used here.
            double netoPar = 0, ivaPar = 0, retPar = 0, netoTot = 0, ivaTot = 0, retTot = 0, netoSin = 0, ivaSin = 0;
            int32_t cantPar = 0, cantTot = 0;
            SumaVtaNacRetencion(gSesionLibros.nMes, tipo, netoPar, ivaPar, retPar, netoTot, ivaTot, retTot, netoSin,
                                ivaSin, cantPar, cantTot);
            // Type 1 adds and type 2 subtracts: total-withholding nets of 1000 and 300 leave
            // ajusteTotal at 700. The partial withholdings are not netted but kept apart, one for
            // each type.
            const double signo = tipo == 1 ? 1 : -1;
            n.ajusteTotal += signo * netoTot;
            n.ajusteParcial += signo * netoPar;
            (tipo == 1 ? n.retParcialDebito : n.retParcialCredito) = retPar;
        }
    }
    // The national book's own mode, whatever book tab was shown last.
    const int tipoIngreso = nModoVenNac;
    // The three counts of total-withholding documents are taken only in mode 0.
    if (tipoIngreso == 0) {
        n.notasRetTotal = CuentaNotasRetTotal();
        n.debitosRetTotal = CuentaDocRetTotal(1);
        n.creditosRetTotal = CuentaDocRetTotal(2);
    }
    aplicaPagina(FrmResAnv, sales::filasAnversoF29(),
                 sales::resumenF29Anverso(gF29Ventas, PeriodoActual(), tipoIngreso, n, lineaDe));
}

// Same path as the front page, with the additional-tax figures as its source and no withholding
// adjustments. Tab 8 must be built before its controls are filled.
void LibVta::MuestraResumenF29Reverso()
{
    vt::ui::ensureBuilt(tabVentas->widget(8));
    OtrosImptosVentasF29(1, gSesionLibros.nMes, gSesionLibros.nlNumItemSuc);
    aplicaPagina(FrmResRev, sales::filasReversoF29(), sales::resumenF29Reverso(gF29Ventas, PeriodoActual(), lineaDe));
}

void LibVta::NavegaResumenF29(int caja)
{
    int codigo = 0, glosa = 0;
    // Boxes without a detail give false and nothing happens; otherwise codigo and glosa receive
    // the form code and the index of the caption label.
    if (!sales::navegacionF29(caja, codigo, glosa))
        return;
    // The dialog call below receives none of this, so line, title and code are left in globals and
    // must be set before it.
    gLineaF29Ventas = static_cast<int16_t>(lineaDe(codigo));
    // The title is made from the caption now on screen, which aplicaPagina may have changed from
    // the design text.
    gTituloF29Ventas = sales::tituloLineaF29(gLineaF29Ventas, codigo,
                                             FrmResAnv->findChild<QLabel*>(indice("lbllineaF29", glosa))->text());
    gCodigoF29Ventas = QString::number(codigo);
    vt::books::showLibVtaDetF29(1);
    // Once the dialog call returns, the whole front page is computed again, so changes made in the
    // detail show up in its figures.
    MuestraResumenF29Anverso();
}
