// The purchases book window: the national and imported lists of the establishment's month, the book with
// its sums, the posting figures, and the registration of the book in the main window's tables. Its rules
// are in books/purchases/LibroCompras.h and ResumenF29Compras.h.

#include "books/purchases/ui/LibCom.h"

#include "books/purchases/ExportaCompras.h"
#include "books/purchases/LibroCompras.h"
#include "books/purchases/ResumenF29Compras.h"
#include "books/purchases/ui/LibComDet.h"
#include "books/purchases/ui/LibComIngTot.h"
#include "books/purchases/ui/LibComMonCtas.h"
#include "books/purchases/ui/LibComTotCentra.h"
#include "books/store/BasesLibros.h"
#include "books/store/BooksSession.h"
#include "books/store/CodigosMonto.h"
#include "books/store/Establecimientos.h"
#include "books/store/ui/AyudasLibro.h"
#include "common/SystemFiles.h"
#include "common/ui/DeferredPage.h"
#include "common/ui/GridModels.h"
#include "common/ui/InputControls.h"
#include "common/ui/ListDoubleClick.h"
#include "form29/F29Base.h"
#include "form29/Iepd.h"
#include "form29/MonthRecord.h"
#include "form29/feed/BookTotalsFile.h"
#include "form29/feed/PurchaseFigures.h"
#include "platform/db/Database.h"
#include "platform/msg/Messages.h"
#include "session/DialogProperties.h"
#include "session/F29State.h"
#include "session/FeedState.h"
#include "session/Period.h"
#include "session/Routines.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <span>

using vt::msg::Answer;
using vt::msg::Buttons;
using vt::msg::Icon;
using vt::ui::CellFormat;
using vt::ui::GridColumn;
namespace pur = vt::books::purchases;

namespace {

// The type text, the acknowledgement and the date as the grids show them.
QString decorated(const QString& sql, bool libro, bool totalizado, bool acuse = true)
{
    // Builds a CASE that turns types 0 to 9 into their caption and any other type into an empty
    // text. The captions go into the SQL as quoted literals, so documentTypeText must not return
    // one with an apostrophe.
    QString tipos = QStringLiteral("CASE L.nbTipoDoc");
    for (int t = 0; t <= 9; ++t)
        tipos += QStringLiteral(" WHEN %1 THEN '%2'").arg(t).arg(pur::documentTypeText(t, libro));
    tipos += QStringLiteral(" ELSE '' END");
    // Only the fields the grids show, so a month of tens of thousands of rows reads little.
    QString campos =
        QStringLiteral("L.nlNumItem, L.nlNumDocTXT, L.sRut, L.sRazon, L.ndTotDocumen, L.sCodDatoUsuario, ");
    // A field added to listColumns or bookColumns has to be selected here too, as the outer SELECT
    // passes on just what it names. The book reads its amounts and keys, the two lists the import
    // reference instead.
    if (libro)
        campos += QStringLiteral("L.nbtipoCompra, L.nlNumItemRefExp, L.RutRef, L.bNula, L.ndTotNeto, L.ndTotExento, "
                                 "L.ndIva, L.ndTotOtrosImpto, L.ndTotIvaRetenido, L.ndTotAnticipos, "
                                 "L.ndIvaIrrecuperable, ");
    else
        campos += QStringLiteral("L.cRefExp, ");
    // The given query becomes the subquery L. With acuse false, NULL stands where L.ARECIBO would,
    // so a source without that column still works: neither comparison holds and the cell is empty.
    // For a totalized month, a date of 2015-07-31 comes out as 07/2015.
    return QStringLiteral("SELECT ") + campos + tipos + QStringLiteral(" AS cTipoDoc, CASE WHEN ")
           + (acuse ? QStringLiteral("L.ARECIBO") : QStringLiteral("NULL")) + QStringLiteral(" = 1 THEN 'Si' WHEN ")
           + (acuse ? QStringLiteral("L.ARECIBO") : QStringLiteral("NULL"))
           + QStringLiteral(
               " = 0 THEN 'No' ELSE '' END AS cAcuse, CASE WHEN L.bDocE <> 0 THEN 'E' ELSE '' END AS cDocE, "
               "CASE WHEN L.dtFechaDoc IS NULL THEN '' ELSE ")
           // A month's total carries a month, not a day; a day is shown by the grid in the regional form.
           + (totalizado ? QStringLiteral("substr(L.dtFechaDoc, 6, 2) || '/' || substr(L.dtFechaDoc, 1, 4)")
                         : QStringLiteral("L.dtFechaDoc"))
           + QStringLiteral(" END AS cFecha FROM (") + sql + QStringLiteral(") AS L");
}

// The order of these columns is relied on elsewhere by number: ConfigurarTipoIngreso renames
// column 6 and hides 1, 5, 8 and 9. Moving or inserting one means changing those numbers as well.
std::vector<GridColumn> listColumns(bool importado, bool totalizado)
{
    const QString razon = totalizado ? QStringLiteral("Establecimiento") : QString::fromUtf8("Razón Social");
    std::vector<GridColumn> c = {
        {QString::fromUtf8("Nº Correlativo"), QStringLiteral("nlNumItem"), CellFormat::Text, 0, 95},
        {QString::fromUtf8("Nº Documento"), QStringLiteral("nlNumDocTXT"), CellFormat::Text, 0, 100},
        {QStringLiteral("Fecha"), QStringLiteral("cFecha"), totalizado ? CellFormat::Text : CellFormat::Date, 0, 80},
        {QStringLiteral("Tipo Documento"), QStringLiteral("cTipoDoc"), CellFormat::Text, 0, 150},
        importado ? GridColumn{QStringLiteral("Referencia"), QStringLiteral("cRefExp"), CellFormat::Text, 0, 100}
                  : GridColumn{QString(), QStringLiteral("cDocE"), CellFormat::Text, 0, 24},
        {QStringLiteral("RUT"), QStringLiteral("sRut"), CellFormat::Rut, 0, 95},
        {razon, QStringLiteral("sRazon"), CellFormat::Text, 0, 240},
        {QStringLiteral("Total Documento"), QStringLiteral("ndTotDocumen"), CellFormat::Amount, 0, 110},
        {QStringLiteral("Dato Usuario"), QStringLiteral("sCodDatoUsuario"), CellFormat::Text, 0, 85}};
    // Added last so that the national and imported lists share positions 0 to 8; the imported list
    // ends there and has no column 9.
    if (!importado)
        c.push_back({QStringLiteral("Acuse de Recibo"), QStringLiteral("cAcuse"), CellFormat::Text, 0, 105});
    return c;
}

// Twenty columns, 0 to 19, addressed by position in purchasesBookLayout, sumColumns and
// ConfigurarTipoIngreso. A change of order here has to be carried to those three.
std::vector<GridColumn> bookColumns(bool totalizado)
{
    return {
        {QString::fromUtf8("Nº Correlativo"), QStringLiteral("nlNumItem"), CellFormat::Text, 0, 95},
        {QStringLiteral("Nacional"), QStringLiteral("nbtipoCompra"), CellFormat::Text, 0, 60},
        {QStringLiteral("Ref Exp"), QStringLiteral("nlNumItemRefExp"), CellFormat::Text, 0, 60},
        {QStringLiteral("IdRut"), QStringLiteral("sRut"), CellFormat::Text, 0, 80},
        {QStringLiteral("Fecha"), QStringLiteral("cFecha"), totalizado ? CellFormat::Text : CellFormat::Date, 0, 80},
        {QString::fromUtf8("Nº Documento"), QStringLiteral("nlNumDocTXT"), CellFormat::Text, 0, 95},
        {QStringLiteral("Tipo Documento"), QStringLiteral("cTipoDoc"), CellFormat::Text, 0, 150},
        {QString(), QStringLiteral("cDocE"), CellFormat::Text, 0, 24},
        {QStringLiteral("Rut/Ref."), QStringLiteral("RutRef"), CellFormat::Text, 0, 95},
        {totalizado ? QStringLiteral("Establecimiento") : QString::fromUtf8("Razón Social"), QStringLiteral("sRazon"),
         CellFormat::Text, 0, 220},
        {QStringLiteral("Neto Afecto"), QStringLiteral("ndTotNeto"), CellFormat::Amount, 0, 100},
        {QStringLiteral("Exento y/o no gravado"), QStringLiteral("ndTotExento"), CellFormat::Amount, 0, 140},
        {QString::fromUtf8("IVA Crédito Fiscal"), QStringLiteral("ndIva"), CellFormat::Amount, 0, 115},
        {QStringLiteral("Otros Impuestos"), QStringLiteral("ndTotOtrosImpto"), CellFormat::Amount, 0, 105},
        {QStringLiteral("IVA Retenido"), QStringLiteral("ndTotIvaRetenido"), CellFormat::Amount, 0, 95},
        {QStringLiteral("Anticipos"), QStringLiteral("ndTotAnticipos"), CellFormat::Amount, 0, 90},
        {QStringLiteral("IVA Irrecuperable"), QStringLiteral("ndIvaIrrecuperable"), CellFormat::Amount, 0, 115},
        {QStringLiteral("Total documento"), QStringLiteral("ndTotDocumen"), CellFormat::Amount, 0, 110},
        {QStringLiteral("Dato Usuario"), QStringLiteral("sCodDatoUsuario"), CellFormat::Text, 0, 85},
        {QStringLiteral("Acuse Recibo"), QStringLiteral("cAcuse"), CellFormat::Text, 0, 90}};
}

// Starts from the book's own columns so that both grids agree position by position. The
// acknowledgement is dropped, leaving 0 to 18, and only 10 to 17, from the net to the document
// total, keep their field.
std::vector<GridColumn> sumColumns()
{
    auto c = bookColumns(false);
    c.pop_back();
    for (size_t i = 0; i < c.size(); ++i) {
        c[i].heading.clear();
        if (i < 10 || i > 17)
            c[i].field = QStringLiteral("-");
    }
    return c;
}

QTableView* grid(QWidget* padre, const QString& nombre)
{
    auto* g = new QTableView(padre);
    g->setObjectName(nombre);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->setDefaultSectionSize(22);
    g->verticalHeader()->hide();
    return g;
}

QPushButton* boton(QWidget* padre, const QString& texto, const QString& nombre)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    // Inside a QDialog a push button is an automatic default and would be pressed by Enter.
    // Turning that off keeps Enter in a grid or combo from setting off a command such as a
    // deletion.
    b->setAutoDefault(false);
    return b;
}

void errorMessage(const vt::db::Error& err, Icon icono)
{
    vt::msg::MsgBox(QStringLiteral("Error ") + QString::number(err.number) + QStringLiteral(": ") + err.text,
                    Buttons::Ok, icono);
}

// The posting tab's figures: object name and the record's field.
struct Figura {
    // The name is the object name given to the field in creaCentralizacion and campo the member of
    // ResumenCompras it shows, so one loop can fill the whole tab.
    const char* nombre;
    double ResumenCompras::*campo;
};

} // namespace

namespace vt::books {

// Pairs of column position and width, where width 0 means hidden. The two layouts differ in column
// 19 alone: hidden for years before 2013, 90 wide from 2013 on.
const std::vector<BookLayoutColumn>& purchasesBookLayout(int anio)
{
    // Both layouts hide the key columns (origin, reference key, RUT key); the older one has no
    // acknowledgement.
    static const std::vector<BookLayoutColumn> antes = {
        {0, 95},   {1, 0},    {2, 0},    {3, 0},    {4, 80},  {5, 95},  {6, 150},  {7, 24},   {8, 95},  {9, 220},
        {10, 100}, {11, 140}, {12, 115}, {13, 105}, {14, 95}, {15, 90}, {16, 115}, {17, 110}, {18, 85}, {19, 0}};
    static const std::vector<BookLayoutColumn> desde2013 = {
        {0, 95},   {1, 0},    {2, 0},    {3, 0},    {4, 80},  {5, 95},  {6, 150},  {7, 24},   {8, 95},  {9, 220},
        {10, 100}, {11, 140}, {12, 115}, {13, 105}, {14, 95}, {15, 90}, {16, 115}, {17, 110}, {18, 85}, {19, 90}};
    return anio < 2013 ? antes : desde2013;
}

} // namespace vt::books

// Builds the header, the tabs and the buttons, then sets the window up and loads its first tab.
// The heavier pages are only registered here. Tab positions are fixed by the order of the addTab
// calls, and MostrarPestanaCompras depends on them: 0 national, 1 imported, 2 book, 3 and 4 the
// form, 5 posting.
LibCom::LibCom(int tabInicial, QWidget* parent) : QDialog(parent), nIdTabIni(tabInicial)
{
    setObjectName(QStringLiteral("LibCom"));
    setWindowTitle(QStringLiteral("Compras"));
    auto* raiz = new QVBoxLayout(this);
    auto* arriba = new QHBoxLayout;
    const vt::books::BookWindowHeader cabecera = vt::books::createBookWindowHeader(this, QStringLiteral("cmbOrdenExp"));
    fraSucursales = cabecera.fraSucursales;
    cmbCodSuc = cabecera.cmbCodSuc;
    LblSinSuc = cabecera.LblSinSuc;
    fraOrden = cabecera.fraOrden;
    cmbOrden = cabecera.cmbOrden;
    cmbOrdenExp = cabecera.segundoOrden;
    fraTipoIng = cabecera.fraTipoIng;
    lblTipoIng = cabecera.lblTipoIng;
    LblSinSuc->setText(QString());
    vt::books::keepHeaderRoom(cabecera);
    arriba->addWidget(fraSucursales);
    arriba->addWidget(fraTipoIng);
    arriba->addWidget(fraOrden);
    arriba->addStretch();
    raiz->addLayout(arriba);

    TabCompras = new QTabWidget(this);
    TabCompras->setObjectName(QStringLiteral("TabCompras"));
    raiz->addWidget(TabCompras);

    // The grid and model parameters are references to the window's own pointers, so each call both
    // builds a page and fills in the members the other methods use.
    auto listaTab = [this](QTableView*& g, vt::ui::QueryGridModel*& m, const QString& nombre, bool importado) {
        auto* w = new QWidget(TabCompras);
        auto* l = new QVBoxLayout(w);
        g = grid(w, nombre);
        m = new vt::ui::QueryGridModel(listColumns(importado, false), this);
        // nlNumItem is the value currentItem reads from the chosen row, and with it the document
        // that is opened or deleted.
        m->setKeyField(QStringLiteral("nlNumItem"));
        g->setModel(m);
        vt::ui::applyColumns(g, m->columns());
        g->installEventFilter(this);
        l->addWidget(g);
        // The 1 and 0 passed here are the list's tab number, the same convention as currentItem
        // and loadList.
        vt::ui::onListDoubleClick(g, this, [this, importado] { AbrirDocumentoCompra(currentItem(importado ? 1 : 0)); });
        return w;
    };
    TabCompras->addTab(listaTab(grdComNac, datComNac, QStringLiteral("grdComNac"), false),
                       QStringLiteral("&Nacionales"));
    TabCompras->addTab(listaTab(grdComImp, datComImp, QStringLiteral("grdComImp"), true),
                       QStringLiteral("&Importadas"));

    auto* libro = new QWidget(TabCompras);
    auto* ll = new QVBoxLayout(libro);
    ll->setSpacing(0);
    grdComLib = grid(libro, QStringLiteral("grdComLib"));
    grdComSUM = grid(libro, QStringLiteral("grdComSUM"));
    // One row high, without heading or scroll bars and with no gap above it, the totals grid reads
    // as the last line of the book.
    grdComSUM->setFixedHeight(26);
    grdComSUM->horizontalHeader()->hide();
    grdComSUM->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grdComSUM->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ll->addWidget(grdComLib);
    ll->addWidget(grdComSUM);
    datComLib = new vt::ui::QueryGridModel(bookColumns(false), this);
    datComSUM = new vt::ui::QueryGridModel(sumColumns(), this);
    datComLib->setKeyField(QStringLiteral("nlNumItem"));
    grdComLib->setModel(datComLib);
    grdComSUM->setModel(datComSUM);
    // The totals stand under the book's columns as it scrolls sideways: the totals grid takes the
    // book's offset in pixels. Its own scroll bar could not follow the book to its right end, where
    // the book's last column (the totals have no column 19) is brought into view.
    grdComSUM->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // A column dragged wider in the book widens its total as well. The test leaves out column 19,
    // which the totals grid does not have.
    connect(grdComLib->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int i, int, int ancho) {
        if (i < datComSUM->columnCount())
            grdComSUM->horizontalHeader()->resizeSection(i, ancho);
        alignTotalsUnderBook();
    });
    connect(grdComLib->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { alignTotalsUnderBook(); });
    // A scroll of the totals grid itself (a cell it brings into view) goes back under the book.
    connect(grdComSUM->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { alignTotalsUnderBook(); });
    TabCompras->addTab(libro, QStringLiteral("&Libro de Compras"));

    // The Form 29 summary tabs and the posting tab are built when first shown.
    for (const int primeraFila : {0, 14}) {
        // The number is the first form row of the page: 0 to 13 on the front, 14 to 25 on the
        // back. It is captured by value because the page is built after this loop has ended.
        auto* pagina =
            new vt::ui::DeferredPage([this, primeraFila](QWidget* padre) { return creaPaginaF29(padre, primeraFila); },
                                     QStringLiteral("LibCom.F29.%1").arg(primeraFila), TabCompras);
        const char* titulo = primeraFila == 0 ? "&Resumen F29 (Anverso)" : "Resumen F29 (&Reverso)";
        TabCompras->addTab(pagina, QString::fromUtf8(titulo));
    }
    // cmdTotales is created together with this page, so code that can run before the tab is first
    // shown has to test the pointer.
    TabCompras->addTab(new vt::ui::DeferredPage([this](QWidget* padre) { return creaCentralizacion(padre); },
                                                QStringLiteral("LibCom.Centralizacion"), TabCompras),
                       QString::fromUtf8("&Centralización"));

    auto* pie = new QHBoxLayout;
    auto* ayuda = boton(this, QStringLiteral("L"), QStringLiteral("cmdLibro"));
    ayuda->setToolTip(QString::fromUtf8("Guía de Libros Auxiliares"));
    ayuda->setFixedWidth(30);
    cmdAdd = boton(this, QStringLiteral("&Agregar"), QStringLiteral("cmdAdd"));
    cmdDel = boton(this, QStringLiteral("&Eliminar"), QStringLiteral("cmdDel"));
    CmdDelMes = boton(this, QStringLiteral("Eliminar &Mes"), QStringLiteral("CmdDelMes"));
    cmdConsolidacion = boton(this, QString::fromUtf8("&Consolidación"), QStringLiteral("cmdConsolidacion"));
    CmdExpExcel = boton(this, QStringLiteral("Exp. Excel"), QStringLiteral("CmdExpExcel"));
    cmdCerrar = boton(this, QStringLiteral("&Cerrar"), QStringLiteral("cmdCerrar"));
    pie->addWidget(ayuda);
    pie->addWidget(cmdAdd);
    pie->addWidget(cmdDel);
    pie->addWidget(CmdDelMes);
    pie->addStretch();
    pie->addWidget(cmdConsolidacion);
    pie->addWidget(CmdExpExcel);
    pie->addWidget(cmdCerrar);
    raiz->addLayout(pie);
    resize(1180, 560);

    connect(cmdAdd, &QPushButton::clicked, this, [this] { AbrirDocumentoCompra(0); });
    connect(cmdDel, &QPushButton::clicked, this, &LibCom::eliminarDocumento);
    connect(CmdDelMes, &QPushButton::clicked, this, &LibCom::eliminarMes);
    connect(CmdExpExcel, &QPushButton::clicked, this, &LibCom::exportarLibro);
    connect(cmdCerrar, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(ayuda, &QPushButton::clicked, this, [] { vt::showBooksGuide(112); });
    // The consolidation and the posting summary are other windows; their commands wait for them.
    const auto& ventanas = vt::session::routines().windows;
    const auto consolidacion = ventanas.find(QStringLiteral("frmConsolidacion"));
    // The button is enabled only if a window is registered under that name and its entry can be
    // called. The click looks the entry up again instead of keeping the iterator from now.
    cmdConsolidacion->setEnabled(consolidacion != ventanas.end() && consolidacion->second);
    connect(cmdConsolidacion, &QPushButton::clicked, this, [] {
        const auto it = vt::session::routines().windows.find(QStringLiteral("frmConsolidacion"));
        if (it != vt::session::routines().windows.end() && it->second)
            it->second();
    });
    // The activated signal comes from a choice by the user, not from setCurrentIndex, so filling
    // the combo during setup causes no reload. Choosing the same establishment again does nothing
    // either.
    connect(cmbCodSuc, &QComboBox::activated, this, [this] {
        const int32_t s = cmbCodSuc->currentData().toInt();
        if (s != gSesionLibros.nlNumItemSuc) {
            gSesionLibros.nlNumItemSuc = s;
            ActualizarLibroCompras();
        }
    });
    // Both combos write the one session order, nOrden. MostrarListaCompras takes it again from the
    // combo of the tab being shown, so an order chosen for one list does not carry over to the
    // other.
    for (QComboBox* c : {cmbOrden, cmbOrdenExp})
        connect(c, &QComboBox::activated, this, [this, c] {
            const auto o = static_cast<int16_t>(c->currentData().toInt());
            if (o != gSesionLibros.nOrden) {
                gSesionLibros.nOrden = o;
                ActualizarLibroCompras();
            }
        });
    // Setup comes first because the load needs the establishment and order it leaves in
    // gSesionLibros. The page handler is connected last, so the initial tab choice made in setup
    // does not load a list by itself.
    if (ConfigurarVentanaCompras())
        ActualizarLibroCompras();
    vt::ui::onPageChosen(TabCompras, this, [this](int tab) { MostrarPestanaCompras(tab); });
}

LibCom::~LibCom() = default;

// Lays out the labels and amount boxes of one summary page, empty, and names them by form row.
// showF29Rows later finds them by those names, so the names are the only link between the two.
QWidget* LibCom::creaPaginaF29(QWidget* padre, int primeraFila)
{
    auto* w = new QWidget(padre);
    auto* g = new QGridLayout(w);
    // These counts have to cover the positions that f29FrontRows and f29BackRows return.
    // showF29Rows looks up the widgets of each returned row and expects to find them.
    const int filas = primeraFila == 0 ? 14 : 12;
    // Column headings above the rows they head: (row, caption, first column, second column).
    struct Encabezado {
        int fila;
        const char *titulo, *primera, *segunda;
    };
    static const Encabezado anverso[] = {
        {0, "Compras y/o Servicios Utilizados", "Con Derecho a Créd.", "Sin Derecho a Créd."},
        {1, "Compras y/o Servicios Utilizados Sin derecho a Crédito Fiscal ", "Cantidad de Doc.s", "Monto Neto"},
        {4, "Compras y/o Servicios Utilizados Con derecho a Crédito Fiscal", "Cantidad de Doc.s",
         "Créditos, Recup. y Reintegro"}};
    // A null caption leaves the left side of the heading row empty; the two column captions are
    // placed in either case.
    static const Encabezado reverso[] = {
        {1, nullptr, "Total Crédito en fac. recibidas", "Crédito imputable del período"}};
    // r is the row of the layout and i the row of the form; each heading pushes r one further
    // ahead. On the front, with headings above rows 0, 1 and 4, form row 4 lands on layout row 7.
    int r = 0;
    for (int i = 0; i < filas; ++i) {
        const int n = primeraFila + i;
        // The two tables have different lengths, so they are viewed as spans to let a single loop
        // walk either one.
        for (const Encabezado& e :
             primeraFila == 0 ? std::span<const Encabezado>(anverso) : std::span<const Encabezado>(reverso)) {
            if (e.fila != i)
                continue;
            auto negrita = [w](const char* texto) {
                auto* l = new QLabel(QString::fromUtf8(texto), w);
                QFont f = l->font();
                f.setBold(true);
                l->setFont(f);
                return l;
            };
            if (e.titulo)
                g->addWidget(negrita(e.titulo), r, 0, 1, 2);
            g->addWidget(negrita(e.primera), r, 2, 1, 2, Qt::AlignRight);
            g->addWidget(negrita(e.segunda), r, 4, 1, 2, Qt::AlignRight);
            ++r;
        }
        auto etiqueta = [w](const QString& nombre, int n) {
            auto* l = new QLabel(w);
            l->setObjectName(nombre + QString::number(n));
            return l;
        };
        g->addWidget(etiqueta(QStringLiteral("lbllinea"), n), r, 0);
        g->addWidget(etiqueta(QStringLiteral("lblfrm"), n), r, 1);
        // Each form row owns two code and amount pairs, numbered 2n and 2n + 1. Row 14, the first
        // of the back, has lblCod28 with tnoMonto28 and lblCod29 with tnoMonto29.
        for (int k = 0; k < 2; ++k) {
            g->addWidget(etiqueta(QStringLiteral("lblCod"), n * 2 + k), r, 2 + k * 2);
            auto* m = new TextNumero(w);
            m->setObjectName(QStringLiteral("tnoMonto") + QString::number(n * 2 + k));
            m->setReadOnly(true);
            m->setNavegar(true);
            m->setMinimumWidth(120);
            connect(m, &TextNumero::Navegar, this, [this] { openCountsDialog(); });
            g->addWidget(m, r, 3 + k * 2);
        }
        ++r;
    }
    g->setColumnStretch(1, 1);
    g->setRowStretch(r, 1);
    return w;
}

// Builds the posting tab as frames of read-only figures. Nothing is computed here:
// MostrarCentralizacion fills the fields each time the tab is shown.
QWidget* LibCom::creaCentralizacion(QWidget* padre)
{
    auto* cen = new QWidget(padre);
    cen->setObjectName(QStringLiteral("fraCentralizacion"));
    auto* lc = new QGridLayout(cen);
    // Makes one titled frame from pairs of caption and object name and puts it at the given cell
    // of the page. The object name must match an entry of the table in MostrarCentralizacion, or
    // the field stays without a value.
    auto marco = [cen, lc](const QString& titulo, const std::vector<std::pair<const char*, const char*>>& filas,
                           int fila, int col) {
        auto* fra = new QGroupBox(titulo, cen);
        auto* g = new QGridLayout(fra);
        int r = 0;
        for (const auto& [texto, nombre] : filas) {
            g->addWidget(new QLabel(QString::fromUtf8(texto), fra), r, 0);
            auto* n = new TextNumero(fra);
            n->setObjectName(QLatin1String(nombre));
            n->setReadOnly(true);
            // The figures cannot be edited, so they are kept out of the Tab order and the focus
            // goes to the controls that act.
            n->setFocusPolicy(Qt::NoFocus);
            n->setMinimumWidth(120);
            g->addWidget(n, r++, 1);
        }
        lc->addWidget(fra, fila, col);
    };
    marco(QStringLiteral("Nacionales"),
          {{"Act. Realiz.:", "ndRealNac"},
           {"Act. Fijo:", "ndActFNac"},
           {"Gastos:", "ndGtosNac"},
           {"Otros:", "ndOtroNac"}},
          0, 0);
    marco(QStringLiteral("Importadas"),
          {{"Act. Realiz.:", "ndRealImp"},
           {"Act. Fijo:", "ndActFImp"},
           {"Gastos:", "ndGtosImp"},
           {"Otros:", "ndOtroImp"},
           {"Total Adquisiciones:", "ndTotCompras"}},
          0, 1);
    marco(QStringLiteral("Notas de Crédito Nacionales"),
          {{"Act. Realiz.:", "ndRealNCNac"},
           {"Act. Fijo:", "ndActFNCNac"},
           {"Gastos:", "ndGtosNCNac"},
           {"Otros:", "ndOtroNCNac"}},
          1, 0);
    marco(QString::fromUtf8("Notas de Crédito Importadas"),
          {{"Act. Realiz.:", "ndRealNCImp"},
           {"Act. Fijo:", "ndActFNCImp"},
           {"Gastos:", "ndGtosNCImp"},
           {"Otros:", "ndOtroNCImp"},
           {"Total Dev., Dctos, Otros:", "ndTotNC"}},
          1, 1);
    // The last field of this frame is not in the table of figures: MostrarCentralizacion fills it
    // apart, as the sum of the total and partial withholding.
    marco(QStringLiteral("IVA"),
          {{"IVA Créd.Fiscal : ", "ndTotIva"},
           {"IVA Irrecuperable : ", "ndTotIvaIrrec"},
           {"Total :", "ndTotRetTot"},
           {"Parcial :", "ndTotRetPar"},
           {"Total IVA Retenido", "ndTotIvaRetenido"}},
          0, 2);
    marco(QString::fromUtf8("Crédito Fiscal por Otros Impuestos"),
          {{"Impto. Específico", "ndTotImptoC127"},
           {"Impto. Específico Transportistas", "ndTotImptoC544"},
           {"Artículos Suntuarios:", "ndTotImptoC28"},
           {"Licores, Piscos y Whisky", "ndTotImptoC576"},
           {"Vinos, Champaña y otros:", "ndTotImptoC33"},
           {"Cervezas:", "ndTotImptoC149"},
           {"Beb. Analcohólicas:", "ndTotImptoC85"},
           {"Total Otros Imptos. :", "ndTotOtrosImpto"}},
          0, 3);
    marco(QStringLiteral("Retención o Recargo"),
          {{"12 % Harina:", "ndL46Harina"}, {"5% Carne:", "ndL46Carne"}, {"Total Anticipos", "ndTotAnticipos"}}, 1, 2);
    cmdTotales = boton(cen, QStringLiteral("Totales"), QStringLiteral("cmdTotales"));
    lc->addWidget(cmdTotales, 1, 3, Qt::AlignRight | Qt::AlignBottom);
    connect(cmdTotales, &QPushButton::clicked, this, [this] {
        // The mode is set before the dialog is constructed, so that the value is already in place
        // during its construction.
        gModoCentraCompras = 1;
        LibComTotCentra resumen(this);
        vt::msg::runModal(resumen);
    });
    return cen;
}

void LibCom::showEvent(QShowEvent* event)
{
    // Any maximized or minimized state is dropped before the base class handles the event, so the
    // window appears at its normal size.
    setWindowState(Qt::WindowNoState);
    QDialog::showEvent(event);
}

// Chooses the establishment, fills the order combos and selects the starting tab, leaving the
// first two choices in gSesionLibros for the queries. It loads no documents; the constructor does
// that once this returns true.
bool LibCom::ConfigurarVentanaCompras()
{
    CentrarForm(*this);
    LlenaComboSucursales(*this);
    // With one entry there is nothing to choose, so a label takes the place of the combo. The
    // combo still holds the entry, and prefijoSucursal and finPregunta later look at whether it is
    // hidden.
    if (cmbCodSuc->count() == 1) {
        cmbCodSuc->hide();
        LblSinSuc->show();
        // No establishment defined: the window still sets itself up, with nothing to choose.
        if (cmbCodSuc->itemData(0).toInt() == 9) {
            // The value 9 marks the lone entry that stands for "nothing defined". The
            // establishment in the session is left as it was, and the tabs are disabled.
            LblSinSuc->setText(QString::fromUtf8("Sin Definición"));
            TabCompras->setEnabled(false);
        } else {
            cmbCodSuc->setCurrentIndex(0);
            gSesionLibros.nlNumItemSuc = cmbCodSuc->itemData(0).toInt();
            // Establishment 1 is the company itself and is shown as EMPRESA without a frame title.
            // Any other lone establishment is shown under its own name.
            const bool empresa = gSesionLibros.nlNumItemSuc == 1;
            fraSucursales->setTitle(empresa ? QString() : QStringLiteral("Sucursal : "));
            LblSinSuc->setText(empresa ? QStringLiteral("EMPRESA") : cmbCodSuc->itemText(0));
        }
    } else if (cmbCodSuc->count() > 1) {
        cmbCodSuc->setCurrentIndex(0);
        gSesionLibros.nlNumItemSuc = cmbCodSuc->itemData(0).toInt();
    }
    // aux lives only for this call and is discarded with whatever it was given. The window's
    // import combo is filled by hand below with two orders, 0 for entry and 3 for the user's
    // datum.
    QComboBox aux;
    LlenaComboOrden(*this, 3, aux);
    cmbOrdenExp->clear();
    cmbOrdenExp->addItem(QStringLiteral("<Ingreso>"), 0);
    cmbOrdenExp->addItem(QStringLiteral("Dato Usuario"), 3);
    gSesionLibros.nOrden = 0;
    cmbOrden->setCurrentIndex(0);
    cmbOrdenExp->setCurrentIndex(0);
    // nIdTabIni uses the purchase origin, not a tab number: 31 opens the imported list, and
    // anything else, 0 included, the national one.
    TabCompras->setCurrentIndex(nIdTabIni == 31 ? 1 : 0);
    return true;
}

// Reads whether the establishment's month is entered in detail or as totals and adapts headings,
// columns and tabs to it. It must run after applyBookLayout, which shows again the book columns
// hidden here.
void LibCom::ConfigurarTipoIngreso()
{
    gSesionLibros.nTipoIngreso = TipoIngresoLibro(gSesionLibros.nlNumItemSuc, gSesionLibros.nMes, 3);
    const bool totalizado = gSesionLibros.nTipoIngreso != 0;
    lblTipoIng->setText(totalizado ? QStringLiteral("TOTALIZADO") : QStringLiteral("DETALLADO"));
    const QString razon = totalizado ? QStringLiteral("Establecimiento") : QString::fromUtf8("Razón Social");
    datComNac->setHeading(6, razon);
    datComImp->setHeading(6, razon);
    datComLib->setHeading(9, razon);
    // Tab 2 is the book by document, which a month entered as totals does not offer.
    TabCompras->setTabEnabled(2, !totalizado);
    if (totalizado) {
        // Counts the document types a totalized month can hold: nine, less one for each of the two
        // amounts that is not enabled for the establishment. With both disabled it is 7, and
        // AbrirDocumentoCompra then allows 14 national records.
        mTiposTotalizados = 9;
        if (!HayMontoCompraHabilitado(gSesionLibros.nlNumItemSuc, 60))
            --mTiposTotalizados;
        if (!HayMontoCompraHabilitado(gSesionLibros.nlNumItemSuc, 20))
            --mTiposTotalizados;
    }
    gSesionLibros.nLibroOtroOrigen = 0;
    // Document number, RUT and user datum describe a single document, so a totalized month hides
    // them. The same call with false brings them back when a detailed month or establishment
    // follows.
    for (int c : {5, 1, 8}) {
        grdComNac->setColumnHidden(c, totalizado);
        grdComImp->setColumnHidden(c, totalizado);
    }
    // Only the national list has an acknowledgement at position 9, so this one stays outside the
    // loop.
    grdComNac->setColumnHidden(9, totalizado);
    // The same three data as in the lists, at the book's positions: 8 the RUT or reference, 5 the
    // number, 18 the user datum. The totals hide them too, or their amounts would no longer stand
    // under the right columns.
    for (int c : {8, 5, 18}) {
        grdComLib->setColumnHidden(c, totalizado);
        grdComSUM->setColumnHidden(c, totalizado);
    }
}

// Applies the year's widths and hidden columns to the book and the totals together. The last
// layout applied is remembered, so a repeated call changes nothing and keeps widths the user has
// dragged.
void LibCom::applyBookLayout()
{
    const int layout = gSesionLibros.nAno < 2013 ? 0 : 1;
    if (layout == layoutAplicado_)
        return;
    layoutAplicado_ = layout;
    for (const auto& c : vt::books::purchasesBookLayout(gSesionLibros.nAno)) {
        const bool oculto = c.width == 0;
        // The width is worked out once from the book's heading and given to both grids, since the
        // totals grid has empty headings of its own.
        const int ancho = vt::ui::columnWidthForHeading(grdComLib, c.column, c.width);
        grdComLib->setColumnHidden(c.column, oculto);
        // A hidden column gets no width, as setting one would be pointless while it stays out of
        // sight.
        if (!oculto)
            grdComLib->setColumnWidth(c.column, ancho);
        // Column 19 is in the layout but not in the totals, which end at 18.
        if (c.column < datComSUM->columnCount()) {
            grdComSUM->setColumnHidden(c.column, oculto);
            if (!oculto)
                grdComSUM->setColumnWidth(c.column, ancho);
        }
    }
}

// Reloads the window after a change of establishment or order. The models are emptied first, so
// that no rows of the earlier choice remain on a tab that is not loaded again until it is shown.
void LibCom::ActualizarLibroCompras()
{
    const int tab = TabCompras->currentIndex();
    datComNac->clear();
    datComImp->clear();
    datComLib->clear();
    datComSUM->clear();
    // -1 matches neither layout, which makes applyBookLayout run in full. That undoes the columns
    // a totalized month had hidden before ConfigurarTipoIngreso decides again.
    layoutAplicado_ = -1;
    applyBookLayout();
    ConfigurarTipoIngreso();
    MostrarPestanaCompras(tab);
}

// Starts from everything disabled or hidden and lets the branch of the chosen tab turn on what it
// uses. A control added to one tab has to be switched off up here, or it stays active on the
// others.
void LibCom::MostrarPestanaCompras(int tab)
{
    for (QTableView* g : {grdComNac, grdComImp, grdComLib, grdComSUM})
        g->setEnabled(false);
    for (QPushButton* b : {cmdAdd, cmdDel, CmdDelMes}) {
        b->setEnabled(false);
        b->hide();
    }
    fraOrden->hide();
    cmbOrden->hide();
    cmbOrdenExp->hide();
    fraTipoIng->hide();
    // A deferred page has no widgets until this call. It has to come before the branches, because
    // showF29Rows and MostrarCentralizacion look for their widgets by name and use them at once.
    vt::ui::ensureBuilt(TabCompras->widget(tab));
    if (cmdTotales)
        cmdTotales->setEnabled(false);
    CmdExpExcel->setEnabled(false);
    if (tab == 0 || tab == 1) {
        MostrarListaCompras(tab);
    } else if (tab == 2) {
        // Export is offered on the book tab alone; the line above the branches disabled it for the
        // rest.
        CmdExpExcel->setEnabled(true);
        MostrarLibroCompras();
    } else if (tab == 3 || tab == 4) {
        showF29Rows(tab == 3);
    } else if (tab == 5) {
        MostrarCentralizacion();
    }
}

// Recomputes the month's totals for the form and writes one page of rows into the widgets made by
// creaPaginaF29. It runs on each visit to the tab, so changes made in the lists show up here.
void LibCom::showF29Rows(bool anverso)
{
    TotalesComprasF29(1, gSesionLibros.nMes, gSesionLibros.nlNumItemSuc);
    // Stays 0 when the month record is not open or has no row. It reaches the screen only on the
    // front of a totalized month, where it becomes the code 544 amount.
    double c544A = 0;
    if (gRsF29.isOpen() && !gRsF29.eof())
        c544A = gRsF29.value(QStringLiteral("ndc544A")).toDouble();
    const QString periodo = PeriodoActual();
    const auto filas = anverso ? pur::f29FrontRows(gF29Compras, periodo, gSesionLibros.nTipoIngreso, c544A)
                               : pur::f29BackRows(gF29Compras, periodo);
    // Rows come numbered from 0 on both pages, while the widgets count on from the front. Back row
    // 3 is therefore lbllinea17.
    const int primera = anverso ? 0 : 14;
    for (size_t i = 0; i < filas.size(); ++i) {
        const auto& f = filas[i];
        const int n = primera + static_cast<int>(i);
        auto* linea = findChild<QLabel*>(QStringLiteral("lbllinea") + QString::number(n));
        auto* glosa = findChild<QLabel*>(QStringLiteral("lblfrm") + QString::number(n));
        linea->setText(f.linea);
        glosa->setText(f.glosa);
        linea->setVisible(f.visible);
        glosa->setVisible(f.visible);
        const QString codigos[2] = {f.codigo1, f.codigo2};
        const double montos[2] = {f.monto1, f.monto2};
        for (int k = 0; k < 2; ++k) {
            auto* cod = findChild<QLabel*>(QStringLiteral("lblCod") + QString::number(n * 2 + k));
            auto* m = findChild<TextNumero*>(QStringLiteral("tnoMonto") + QString::number(n * 2 + k));
            cod->setText(codigos[k]);
            cod->setVisible(f.visible);
            // A blank row of a later form keeps its disabled fields; a single-code row has one.
            m->setVisible(f.visible && (!codigos[k].isEmpty() || !f.enabled));
            // A disabled box shows the 0 that f29FrontRows leaves in a row belonging to a later
            // form version.
            m->setEnabled(f.enabled);
            m->setValue(montos[k]);
        }
    }
}

// The dialog may change data behind the summary, so the front rows are computed again once it
// closes instead of keeping the old figures.
void LibCom::openCountsDialog()
{
    LibComIngTot dialogo(PeriodoActual(), 1, this);
    vt::msg::runModal(dialogo);
    showF29Rows(true);
}

// Fills one of the two lists from the query that fits the entry mode. The answer tells the caller
// whether the month's documents are known, which decides if adding and deleting are allowed.
bool LibCom::loadList(int tab)
{
    const bool totalizado = gSesionLibros.nTipoIngreso != 0;
    // 30 is the national origin and 31 the imported one, the same values that clsCompra holds in
    // nbTipoCompra.
    const int16_t tipo = tab == 0 ? 30 : 31;
    const auto q = totalizado
                       ? pur::totalizedList(gSesionLibros.nMes, gSesionLibros.nlNumItemSuc, tipo, false)
                       : pur::detailedList(gSesionLibros.nMes, gSesionLibros.nlNumItemSuc, tipo, gSesionLibros.nOrden);
    auto* modelo = tab == 0 ? datComNac : datComImp;
    vt::db::Error err;
    // The order is added after wrapping, outside the subquery, because the order of a subquery is
    // not guaranteed in the result. Whatever orderBy names therefore has to be reachable from the
    // wrapped query.
    QString sql = decorated(q.sql, false, totalizado);
    if (!q.orderBy.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + q.orderBy;
    if (!modelo->load(vt::books::booksDatabase(), sql, q.params, err)) {
        vt::books::tellBookListUnread(vt::books::booksDatabase().path(), err);
        // The month's documents are not known: nothing to show, add to or delete from.
        modelo->clear();
        (tab == 0 ? grdComNac : grdComImp)->setEnabled(false);
        for (QPushButton* b : {cmdAdd, cmdDel, CmdDelMes})
            b->setEnabled(false);
        return false;
    }
    return true;
}

// Shows the commands of a list, loads it and then enables them by the result. A month entered as
// totals has no order to choose, so its order frame stays hidden.
void LibCom::MostrarListaCompras(int tab)
{
    fraTipoIng->show();
    for (QPushButton* b : {cmdAdd, cmdDel, CmdDelMes})
        b->show();
    QComboBox* orden = tab == 0 ? cmbOrden : cmbOrdenExp;
    // Taken before loadList, which passes nOrden to the detailed query. Otherwise the list would
    // be read in the order last used by the other tab.
    gSesionLibros.nOrden = static_cast<int16_t>(orden->currentData().toInt());
    (tab == 0 ? grdComNac : grdComImp)->setEnabled(true);
    const bool detallado = gSesionLibros.nTipoIngreso == 0;
    const bool leida = loadList(tab);
    if (leida && detallado)
        orden->show();
    fraOrden->setVisible(detallado);
    // After a failed read the buttons stay visible but disabled, since the rows they would act on
    // are unknown.
    for (QPushButton* b : {cmdAdd, cmdDel, CmdDelMes})
        b->setEnabled(leida);
}

// Loads the book and then its totals, which come from a query of their own and not from adding up
// the rows on screen.
void LibCom::MostrarLibroCompras()
{
    grdComLib->setEnabled(true);
    grdComSUM->setEnabled(true);
    const bool totalizado = gSesionLibros.nTipoIngreso != 0;
    const auto q = pur::bookView(gSesionLibros.nMes, gSesionLibros.nlNumItemSuc, gSesionLibros.nTipoIngreso,
                                 gSesionLibros.nOrden, gSesionLibros.nAno);
    vt::db::Error err;
    // For years before 2014 the last argument is false, so the query never names ARECIBO and the
    // acknowledgement comes out empty.
    if (!datComLib->load(vt::books::booksDatabase(), decorated(q.sql, true, totalizado, gSesionLibros.nAno >= 2014),
                         q.params, err)) {
        // The failure is reported to the books layer before the message opens, and the totals are
        // not read, as there would be no book above them.
        vt::books::dbCallFailed(err);
        errorMessage(err, Icon::Exclamation);
        return;
    }
    const auto s = pur::bookSums(gSesionLibros.nMes, gSesionLibros.nlNumItemSuc);
    datComSUM->load(vt::books::booksDatabase(), s.sql, s.params, err);
    // Widths may have changed since the totals were last shown, so they are copied again from the
    // book before the offsets are matched.
    for (int c = 0; c < datComSUM->columnCount(); ++c)
        grdComSUM->setColumnWidth(c, grdComLib->columnWidth(c));
    alignTotalsUnderBook();
}

// QTableView places its cells by the offset of its header, so moving the header moves the cells
// without a scroll bar. setOffset shifts the header only; the viewport has to be told to repaint.
void LibCom::alignTotalsUnderBook()
{
    grdComSUM->horizontalHeader()->setOffset(grdComLib->horizontalHeader()->offset());
    grdComSUM->viewport()->update();
}

// Computes the month's totals into gResumenCompras and copies them to the fields by name. The
// Totales button is disabled meanwhile, so the summary it opens cannot be asked for over
// unfinished figures.
void LibCom::MostrarCentralizacion()
{
    cmdTotales->setEnabled(false);
    CalcularTotalesCompras(1, gSesionLibros.nMes, gSesionLibros.nlNumItemSuc, gResumenCompras);
    // Each entry ties an object name from creaCentralizacion to its member. A new figure needs
    // both a field there and a line here; a name without a field is passed over by the loop.
    static const Figura figuras[] = {{"ndRealNac", &ResumenCompras::ndRealNac},
                                     {"ndActFNac", &ResumenCompras::ndActFNac},
                                     {"ndGtosNac", &ResumenCompras::ndGtosNac},
                                     {"ndOtroNac", &ResumenCompras::ndOtroNac},
                                     {"ndRealImp", &ResumenCompras::ndRealImp},
                                     {"ndActFImp", &ResumenCompras::ndActFImp},
                                     {"ndGtosImp", &ResumenCompras::ndGtosImp},
                                     {"ndOtroImp", &ResumenCompras::ndOtroImp},
                                     {"ndTotCompras", &ResumenCompras::ndTotCompras},
                                     {"ndRealNCNac", &ResumenCompras::ndRealNCNac},
                                     {"ndActFNCNac", &ResumenCompras::ndActFNCNac},
                                     {"ndGtosNCNac", &ResumenCompras::ndGtosNCNac},
                                     {"ndOtroNCNac", &ResumenCompras::ndOtroNCNac},
                                     {"ndRealNCImp", &ResumenCompras::ndRealNCImp},
                                     {"ndActFNCImp", &ResumenCompras::ndActFNCImp},
                                     {"ndGtosNCImp", &ResumenCompras::ndGtosNCImp},
                                     {"ndOtroNCImp", &ResumenCompras::ndOtroNCImp},
                                     {"ndTotNC", &ResumenCompras::ndTotNC},
                                     {"ndTotIva", &ResumenCompras::ndTotIva},
                                     {"ndTotIvaIrrec", &ResumenCompras::ndTotIvaIrrec},
                                     {"ndTotRetTot", &ResumenCompras::ndTotRetTot},
                                     {"ndTotRetPar", &ResumenCompras::ndTotRetPar},
                                     {"ndTotImptoC127", &ResumenCompras::ndTotImptoC127},
                                     {"ndTotImptoC544", &ResumenCompras::ndTotImptoC544},
                                     {"ndTotImptoC28", &ResumenCompras::ndTotImptoC28},
                                     {"ndTotImptoC576", &ResumenCompras::ndTotImptoC576},
                                     {"ndTotImptoC33", &ResumenCompras::ndTotImptoC33},
                                     {"ndTotImptoC149", &ResumenCompras::ndTotImptoC149},
                                     {"ndTotImptoC85", &ResumenCompras::ndTotImptoC85},
                                     {"ndTotOtrosImpto", &ResumenCompras::ndTotOtrosImpto},
                                     {"ndL46Harina", &ResumenCompras::ndL46Harina},
                                     {"ndL46Carne", &ResumenCompras::ndL46Carne},
                                     {"ndTotAnticipos", &ResumenCompras::ndTotAnticipos}};
    for (const auto& f : figuras)
        if (auto* n = findChild<TextNumero*>(QLatin1String(f.nombre)))
            n->setValue(gResumenCompras.*(f.campo));
    // This total has no entry in the table above and is added up here: 300 withheld in full and
    // 200 in part show as 500.
    if (auto* n = findChild<TextNumero*>(QStringLiteral("ndTotIvaRetenido")))
        n->setValue(gResumenCompras.ndTotRetTot + gResumenCompras.ndTotRetPar);
    cmdTotales->setEnabled(true);
}

bool LibCom::eventFilter(QObject* watched, QEvent* event)
{
    // A typed key on a list opens the current row, as a double click does; Enter does not.
    if (event->type() == QEvent::KeyPress && (watched == grdComNac || watched == grdComImp)) {
        // Arrow and function keys carry no text and pass on to the grid for moving about. A key
        // that does open the row is consumed, so the grid does not also start a search with it.
        // With no current row the item is 0, which starts a new document.
        auto* k = static_cast<QKeyEvent*>(event);
        if (!k->text().isEmpty() && k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) {
            AbrirDocumentoCompra(currentItem(watched == grdComNac ? 0 : 1));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Gives the key of the current row of a list, or 0 when no row is current. AbrirDocumentoCompra
// takes 0 as a new document, and eliminarDocumento as nothing to delete.
int32_t LibCom::currentItem(int tab) const
{
    const auto* modelo = tab == 0 ? datComNac : datComImp;
    const QModelIndex i = (tab == 0 ? grdComNac : grdComImp)->currentIndex();
    if (!i.isValid())
        return 0;
    return modelo->value(i.row(), QStringLiteral("nlNumItem")).toString().trimmed().toInt();
}

QString LibCom::prefijoSucursal() const
{
    if (gSesionLibros.nlNumItemSuc != 1)
        return QStringLiteral("La Sucursal seleccionada,");
    return !cmbCodSuc->isHidden() ? QStringLiteral("La Empresa, ") : QStringLiteral("La Casa Matriz, ");
}

QString LibCom::finPregunta() const
{
    if (gSesionLibros.nlNumItemSuc != 1)
        return QStringLiteral("Sucursal seleccionada?");
    return !cmbCodSuc->isHidden() ? QStringLiteral("Casa Matriz?") : QStringLiteral("Empresa?");
}

// Opens the entry dialog for an existing document or, with 0, for a new one. The item travels in
// the global gIdRegistro, because showPurchaseEntry is handed only the origin.
void LibCom::AbrirDocumentoCompra(int32_t item)
{
    const int tab = TabCompras->currentIndex();
    gIdRegistro = item;
    if (item == 0) {
        const bool nacional = tab == 0;
        // A totalized month holds a limited number of records: two for each type on the national
        // list, so 18 when all nine types are in use, and two on the imported one. Existing
        // records skip this test and can still be opened when the month is full.
        if (AlcanzaTopeComprasMes(gSesionLibros.nlNumItemSuc, QStringLiteral("FacturaCompras"),
                                  static_cast<int16_t>(nacional ? 2 * mTiposTotalizados : 2), nacional ? 1 : 0)
            && gSesionLibros.nTipoIngreso == 1) {
            vt::msg::MsgBox(prefijoSucursal()
                                + QString::fromUtf8("se definió como ingreso de datos Totalizado, por lo tanto Ud. ya "
                                                    "ha completado el ingreso de datos."),
                            Buttons::Ok, Icon::Information);
            return;
        }
    }
    EditarDocumentoCompra(tab);
}

// Runs the entry dialog and then reloads the list, whether or not the dialog could be opened.
void LibCom::EditarDocumentoCompra(int tab)
{
    // The dialog works on a private books manager; the window's comes back afterwards.
    if (AbrirBasesLibros()) {
        vt::books::showPurchaseEntry(tab == 1 ? 31 : 30);
    } else {
        vt::msg::MsgBox(gMensaje, Buttons::Ok, Icon::Critical);
    }
    // Needed on both paths and before loadList, which reads through the window's own books
    // database again.
    RecuperaGestorAlias();
    loadList(tab);
    auto* g = tab == 0 ? grdComNac : grdComImp;
    auto* m = tab == 0 ? datComNac : datComImp;
    // The model may hold only part of the rows at first, so the rest is fetched before the last
    // one is selected. Without it, rowCount would point at the last row read so far. An empty list
    // selects nothing.
    m->fetchAll();
    if (m->rowCount() > 0)
        g->setCurrentIndex(m->index(m->rowCount() - 1, 0));
    cmdAdd->setFocus();
}

// Deletes the month's IEPD rows from the Form 29 database and then clears the fuel tax figures.
// The establishment and the flag are unnamed and unused: the month alone decides what goes.
void LibCom::gBAComEliminarMesIEPD(int16_t nMes, int32_t, bool)
{
    auto& f29 = vt::f29::f29Database();
    vt::db::Error err;
    f29.execute(QStringLiteral("DELETE FROM IEPD WHERE MES = ?"), {nMes}, err);
    vt::f29::clearFuelTaxFigures(err);
}

// As with the IEPD rows, only the month is used; the other two parameters just keep the signature
// alike.
void LibCom::gBAComEliminarMesL36COD544(int16_t nMes, int32_t, bool)
{
    vt::db::Error err;
    vt::f29::deleteMonthBrackets(nMes, err);
}

// Asks before deleting the current document, then reloads the list if the deletion succeeded.
// Nothing is touched until the answer is yes.
void LibCom::eliminarDocumento()
{
    const int tab = TabCompras->currentIndex();
    const int32_t item = currentItem(tab);
    if (item == 0)
        return;
    const QString clase =
        tab == 0 ? QStringLiteral("compras nacionales, para la ") : QStringLiteral("compras importadas, para la ");
    if (vt::msg::MsgBox(QString::fromUtf8("¿Está seguro de eliminar el registro seleccionado de ") + clase
                            + finPregunta(),
                        Buttons::YesNo, Icon::Question)
        != Answer::Yes) {
        // setFocus has no useful effect on a disabled button, hence the test before giving the
        // focus back.
        if (cmdAdd->isEnabled())
            cmdAdd->setFocus();
        return;
    }
    // Deleting from the national list also drops the month's IEPD rows and its code 544 brackets.
    // Deleting an import leaves both alone.
    if (tab == 0) {
        gBAComEliminarMesIEPD(gSesionLibros.nMes, gSesionLibros.nlNumItemSuc, true);
        gBAComEliminarMesL36COD544(gSesionLibros.nMes, gSesionLibros.nlNumItemSuc, true);
    }
    if (EliminarDocumentoCompra(item))
        loadList(tab);
}

// Removes the whole month of the list on screen for the current establishment. An empty list
// returns before the question is asked.
void LibCom::eliminarMes()
{
    const int tab = TabCompras->currentIndex();
    if ((tab == 0 ? datComNac : datComImp)->rowCount() == 0)
        return;
    const QString clase =
        tab == 0 ? QStringLiteral("compras nacionales, para la ") : QStringLiteral("compras importadas, para la ");
    if (vt::msg::MsgBox(QString::fromUtf8("¿Está seguro de eliminar la información mensual de ") + clase
                            + finPregunta(),
                        Buttons::YesNo, Icon::Question)
        != Answer::Yes) {
        if (cmdAdd->isEnabled())
            cmdAdd->setFocus();
        return;
    }
    // The busy cursor lasts until the method returns. It is created after the question so that the
    // user answers with the normal pointer.
    vt::msg::BusyCursor reloj;
    // The month's Form 29 purchase summary is removed for either list, while the IEPD rows and the
    // brackets go with the national one only.
    EliminaResumenF29Com(gSesionLibros.nMes, gSesionLibros.nlNumItemSuc, true);
    if (tab == 0) {
        gBAComEliminarMesIEPD(gSesionLibros.nMes, gSesionLibros.nlNumItemSuc, true);
        gBAComEliminarMesL36COD544(gSesionLibros.nMes, gSesionLibros.nlNumItemSuc, true);
    }
    // The origin limits the deletion to the list on screen, so clearing the national month keeps
    // the imports and the other way round.
    if (EliminarMesCompras(gSesionLibros.nMes, gSesionLibros.nlNumItemSuc, tab == 0 ? 30 : 31)) {
        loadList(tab);
        (tab == 0 ? grdComNac : grdComImp)->setFocus();
        cmdAdd->setFocus();
    }
}

// Builds the query again from the same five session values that MostrarLibroCompras uses, so the
// export covers the month, establishment and order on screen. It is the plain book query, without
// the captions decorated adds for the grid.
void LibCom::exportarLibro()
{
    const auto q = pur::bookView(gSesionLibros.nMes, gSesionLibros.nlNumItemSuc, gSesionLibros.nTipoIngreso,
                                 gSesionLibros.nOrden, gSesionLibros.nAno);
    ExportarLibroCompras(q);
}

bool LibCom::CerrarListasCompras()
{
    for (auto* m : {datComNac, datComImp, datComLib, datComSUM})
        m->clear();
    return true;
}

// The Close button, Escape and the title bar all end here, because QDialog routes a rejection
// through done. That makes it the one place to pass the month's book on to the Form 29.
void LibCom::done(int r)
{
    // A second call only closes the dialog: the lists are released and the month passed to the
    // form a single time.
    if (!cerrado_) {
        cerrado_ = true;
        // The lists are emptied before the transfer, so the window's models no longer hold rows
        // while the form is brought up to date.
        CerrarListasCompras();
        TraspasaLibroF29(gSesionLibros.nMes, gSesionLibros.nAno, 3);
    }
    QDialog::done(r);
}

namespace vt::books {

// Places two openers in the main window's table, each under the name other code uses to ask for
// the window. Nothing is built until an entry is called, and each call builds a new dialog.
void registerPurchasesWindows()
{
    auto& r = vt::session::routines();
    r.windows[QStringLiteral("LibCom")] = [] {
        // The start tab an opener left, used once.
        QVariantMap& p = vt::session::dialogProperties(QStringLiteral("LibCom"));
        // take removes the value as it reads it, so the next opening without one gets 0 and starts
        // on the national list.
        const int tab = p.take(QStringLiteral("nIdTabIni")).toInt();
        // Created before the window, because the LibCom constructor already reads the books. What
        // finish answers then decides whether the window is run or simply destroyed.
        vt::books::BookOpening apertura;
        LibCom ventana(tab);
        if (apertura.finish())
            vt::msg::runModal(ventana);
    };
    // The opener leaves mnOrigen, mnTipoMonto and mnTipoCargo, and the document in gDocCompra.
    r.windows[QStringLiteral("LibVtaMonCtas")] = [] {
        const QVariantMap& p = vt::session::dialogProperties(QStringLiteral("LibVtaMonCtas"));
        auto d = LibComMonCtas::comoLibVtaMonCtas();
        d->mnOrigen = static_cast<int16_t>(p.value(QStringLiteral("mnOrigen"), 1).toInt());
        // Anything other than 0 is brought to 1, so the dialog sees just two kinds of amount. A
        // property that was not left counts as 0.
        d->mnTipoMonto = static_cast<int16_t>(p.value(QStringLiteral("mnTipoMonto"), 0).toInt() == 0 ? 0 : 1);
        d->mnTipoCargo = static_cast<int16_t>(p.value(QStringLiteral("mnTipoCargo"), 1).toInt());
        // Loading comes after the three properties are set, since they say which amounts are to be
        // shown.
        d->Cargar();
        vt::msg::runModal(*d);
    };
}

} // namespace vt::books
