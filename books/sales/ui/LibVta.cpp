// LibVta: the sales book of the working month for one establishment (or the company): the national, export,
// receipt and dispatch-guide lists, the invoice, receipts and guide book views, and the commands that add,
// open and delete documents or a whole month of one list. Its rules are in books/sales/LibroVentas.h and
// TotalesVentas.h.

#include "books/sales/ui/LibVta.h"
#include "books/sales/ui/LibVtaDetGUIADESP.h"

#include "books/sales/ExportaVentas.h"
#include "books/sales/LibroVentas.h"
#include "books/sales/TotalesVentas.h"
#include "books/sales/ui/LibVtaDetBol.h"
#include "books/sales/ui/LibVtaDetDev.h"
#include "books/sales/ui/LibVtaDetExp.h"
#include "books/sales/ui/LibVtaDetNac.h"
#include "books/store/BasesLibros.h"
#include "books/store/BooksSession.h"
#include "books/store/CodigosMonto.h"
#include "books/store/Establecimientos.h"
#include "books/store/ParametrosLibros.h"
#include "books/store/ui/AyudasLibro.h"
#include "common/SystemFiles.h"
#include "common/ui/DeferredPage.h"
#include "common/ui/GridModels.h"
#include "common/ui/ListDoubleClick.h"
#include "form29/LineCode.h"
#include "form29/feed/BookTotalsFile.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"
#include "session/BooksState.h"
#include "session/Period.h"
#include "session/Routines.h"

#include <QComboBox>
#include <QFont>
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

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

using vt::books::sales::Consulta;
using vt::msg::Answer;
using vt::msg::Buttons;
using vt::msg::Icon;
using vt::ui::CellFormat;
using vt::ui::GridColumn;

namespace {

// The values 0 to 4 are also positions: claveActual, MuestraDialogoDocumento, EliminaRegistro and
// EliminaMes index parallel arrays of views, models, table names and question texts with them, so
// reordering them means reordering all of those arrays. They are not tab numbers past 1: Boletas
// and Devoluciones share tab 2, and Guias is on tab 3. SinLista marks a tab with no editable list
// and must be tested before any indexing.
enum Lista { Nacional = 0, Exportacion = 1, Boletas = 2, Devoluciones = 3, Guias = 4, SinLista = -1 };

// Design widths are in twips; 15 twips to a pixel.
int px(int twips) { return (twips + 7) / 15; }

// The caption is UTF-8 and the field name Latin-1. The width comes in twips and px turns it into
// pixels with integer division: 1667 gives (1667 + 7) / 15 = 111, and 503 gives 34.
GridColumn col(const char* titulo, const char* campo, int ancho, CellFormat f = CellFormat::Text)
{
    return {QString::fromUtf8(titulo), QLatin1String(campo), f, 0, px(ancho)};
}

// The value texts the lists show in place of stored codes, as extra fields over the list.
const char* const kTipos = "CASE L.nbTipoDoc WHEN 0 THEN 'Factura' WHEN 1 THEN 'Nota Débito' WHEN 2 THEN "
                           "'Nota Crédito' WHEN 3 THEN 'Factura Exenta' WHEN 4 THEN 'Otros' WHEN 5 THEN "
                           "'Factura Compra' WHEN 6 THEN 'Nota Créd. x Vale' WHEN 7 THEN 'Guia de Despacho' "
                           "WHEN 8 THEN 'Factura de Inicio' END AS sTipoDocTxt";
// The alias L is the one conTextos gives the wrapped list, and the closing " AS sActivTxt" is what
// lets conTextos tell that the grid field is computed. Changing either breaks the select. A CASE
// without ELSE yields Null, so a code outside 0 to 3 has no text.
const char* const kActividades = "CASE L.nbActiv WHEN 0 THEN 'Afecta a IVA Con PPM' WHEN 1 THEN "
                                 "'Afecta a IVA Sin PPM' WHEN 2 THEN 'Talleres Artesanales' WHEN 3 THEN "
                                 "'Actividades Mineras' END AS sActivTxt";

// Only the fields the grid shows (and the key), with the value texts computed over the list:
// a month's list carries every column of its table, too many to hold for tens of thousands of rows.
QString conTextos(const vt::books::sales::Consulta& c, const std::vector<GridColumn>& columnas,
                  const QStringList& extra)
{
    // The key is selected in every case and first, because claveActual and the models' key field
    // look it up by name even though its column is hidden. The loop then skips it, so that it is
    // not selected twice.
    QStringList campos{QStringLiteral("L.nlNumItem")};
    // Inside this loop c is a grid column and hides the Consulta parameter of the same name; after
    // the loop c is the Consulta again, and its sql and orden are used.
    for (const GridColumn& c : columnas) {
        // A field is computed when one of the extra expressions ends in " AS " plus its name, with
        // the same case. For instance sTipoDocTxt is matched by the end of kTipos and so is not
        // asked for as L.sTipoDocTxt, a column the inner list need not have. A grid that shows a
        // computed field must therefore be given its expression in extra.
        const bool calculado = std::any_of(
            extra.begin(), extra.end(), [&](const QString& e) { return e.endsWith(QStringLiteral(" AS ") + c.field); });
        // The field "-" stands for a column bound to nothing, as the sums lines use it. The key is
        // compared without regard to case because the book grids spell it nlnumItem.
        if (!calculado && c.field != QLatin1String("-")
            && c.field.compare(QLatin1String("nlNumItem"), Qt::CaseInsensitive) != 0)
            campos << QStringLiteral("L.") + c.field;
    }
    // The sort goes on the outer select, since SQL does not promise that the order of a subquery
    // reaches the query around it. Its terms must therefore make sense over L. With no order text
    // the ORDER BY is left out altogether.
    return QStringLiteral("SELECT ") + (campos + extra).join(QStringLiteral(", ")) + QStringLiteral(" FROM (") + c.sql
           + QStringLiteral(") AS L") + (c.orden.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + c.orden);
}

// Loads a grid's rows; a statement that fails leaves the rows it had and says the list was not read.
bool cargaModelo(vt::ui::QueryGridModel* m, const QString& sql, const QVariantList& params)
{
    // The statement is first tried inside a LIMIT 0 select, which makes the database compile it
    // and bind its parameters without delivering rows. A refused statement is thus noticed before
    // load touches the model, which is how the rows already shown survive.
    vt::db::Error err;
    vt::books::booksDatabase().openRecordset(QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(") LIMIT 0"),
                                             params, err);
    if (err.ok())
        m->load(vt::books::booksDatabase(), sql, params, err);
    // Both failures end here: the one of the trial, which skipped the load, and the one of the
    // load itself, which writes into the same err.
    if (!err.ok()) {
        vt::books::tellBookListUnread(vt::books::booksDatabase().path(), err);
        return false;
    }
    return true;
}

// The positions matter as much as the fields. AplicaTipoIngreso hides 1, 6, 8 and 10 (number, RUT,
// void mark, user code) when the book is entered in totals, MuestraListaNacionales renames heading
// 7, and enlaza hides 0. Inserting a column means adjusting those numbers.
std::vector<GridColumn> columnasNac()
{
    return {col("Nro. Interno", "nlNumItem", 1667),
            col("Nº Documento", "nlNumDoctxt", 1667),
            col("Fecha", "dtFechaDoc", 1773, CellFormat::Date),
            col("Tipo Documento", "sTipoDocTxt", 1693),
            col("E", "bDocE", 503, CellFormat::Check),
            col("Actividad", "sActivTxt", 3519),
            col("RUT", "sRut", 1931, CellFormat::Rut),
            col("Razón Social", "sNombre", 3704),
            col("Nula", "bNula", 741, CellFormat::Check),
            col("Total Documento", "ndTotDocumen", 2831, CellFormat::Amount),
            col("Dato Usuario", "sCodDatoUsuario", 1773),
            col("Del Giro", "sDelGiroTxt", 873)};
}

// It keeps the positions of the national list where other code counts on them: 1, 6, 8 and 10 are
// the columns hidden in totals and 7 is the heading that changes. Here 6 is the reference instead
// of the RUT, and the total is read from ndMontoPesos.
std::vector<GridColumn> columnasExp()
{
    return {col("Nro. Interno", "nlNumItem", 1535),
            col("Nº Documento", "nlNumDoctxt", 1667),
            col("Fecha", "dtFechaDoc", 1773, CellFormat::Date),
            col("Tipo Documento", "sTipoDocTxt", 1799),
            col("E", "bDocE", 609, CellFormat::Check),
            col("Actividad", "sActivTxt", 3519),
            col("Referencia", "sDescRef", 2831),
            col("Razón Social", "sNombre", 3704),
            col("Nula", "bNula", 741, CellFormat::Check),
            col("Total Documento", "ndMontoPesos", 2461, CellFormat::Amount),
            col("Dato Usuario", "sCodDatoUsuario", 1852)};
}

// AplicaTipoIngreso hides 3, 4, 9 and 10 in totals: the receipt range, the electronic mark and the
// void mark. sActivTxt and sTipoVtaTxt are no columns of the table; cargaLista supplies their
// expressions.
std::vector<GridColumn> columnasBol()
{
    return {col("NumItem", "nlNumItem", 1058),
            col("Fecha", "dtFechaDoc", 1746, CellFormat::Date),
            col("Caja/Maq. VCPME", "sCaja", 2117),
            col("Desde", "nlBoletaIni", 1931, CellFormat::Amount),
            col("Hasta", "nlBoletaFin", 1931, CellFormat::Amount),
            col("Actividad", "sActivTxt", 3519),
            col("Monto Bruto", "ndTotBruto", 3175, CellFormat::Amount),
            col("Monto Exento", "ndTotExento", 2831, CellFormat::Amount),
            col("Tipo Venta", "sTipoVtaTxt", 2990),
            col("E", "bDocE", 609, CellFormat::Check),
            col("Nula", "bNula", 1323, CellFormat::Check),
            col("Dato Usuario", "sCodDatoUsuario", 2725)};
}

// The returns follow the entry mode of the receipts, not one of their own: in totals, columns 2
// (receipt number) and 7 (electronic mark) are hidden. sMesDevTxt is the text that cargaLista
// derives from niMesDev.
std::vector<GridColumn> columnasDev()
{
    return {col("NumItem", "nlNumItem", 1058),
            col("Fecha", "dtFechaDoc", 1746, CellFormat::Date),
            col("Nro.Boleta", "nlNumBoleta", 1931, CellFormat::Amount),
            col("Actividad", "sActivTxt", 3519),
            col("Monto Bruto", "ndTotBruto", 3175, CellFormat::Amount),
            col("Monto Exento", "ndTotExento", 2831, CellFormat::Amount),
            col("Tipo de Devolucion", "sMesDevTxt", 3360),
            col("E", "bDocE", 609, CellFormat::Check),
            col("Dato Usuario", "sCodDatoUsuario", 2725)};
}

// There is no activity column here, and cargaLista accordingly leaves the activity expression out
// of the guide select. Adding one means changing both. The document total of a guide is its
// ndTotNeto.
std::vector<GridColumn> columnasGuia()
{
    return {col("Nro. Interno", "nlNumItem", 1667),
            col("Nº Documento", "nlNumDoctxt", 1667),
            col("Fecha", "dtFechaDoc", 1773, CellFormat::Date),
            col("Tipo Documento", "sTipoDocTxt", 2858),
            col("E", "bDocE", 503, CellFormat::Check),
            col("RUT", "sRut", 2540, CellFormat::Rut),
            col("Razón Social", "sNombre", 3704),
            col("Nula", "bNula", 741, CellFormat::Check),
            col("Total Documento", "ndTotNeto", 2831, CellFormat::Amount),
            col("Dato Usuario", "sCodDatoUsuario", 1773)};
}

// This layout serves twice, for the book and, through sumas, for its sums line, so that both have
// the same number of columns. The constructor binds the sums T1 to T8 (with T3b) to positions 9 to
// 17, and MuestraLibroFacturas renames heading 8; moving a column means changing those numbers
// too.
std::vector<GridColumn> columnasLibFac()
{
    return {col("NumItem", "nlnumItem", 3016),
            col("Fecha", "dtFechaDoc", 1826, CellFormat::Date),
            col("Tipo Doc.", "sTipoDocTxt", 2381),
            col("E", "bDocE", 556, CellFormat::Check),
            col("Nº de Documento", "nlNumDoctxt", 2487),
            col("Nula", "bNula", 1085, CellFormat::Check),
            col("Destino", "Origen", 2090),
            col("RUT ", "sRutRef", 1958),
            col("Razón Social", "sNombre", 3122),
            col("Exento y/o no Gravado", "ndTotExento", 3201, CellFormat::Amount),
            col("Neto Afecto", "ndTotNeto", 3201, CellFormat::Amount),
            col("IVA", "ndIVA", 3201, CellFormat::Amount),
            col("Iva Retenido", "ndIvaRetenido", 3201, CellFormat::Amount),
            col("Otros Imptos.", "ndTotOtrosImpto", 3201, CellFormat::Amount),
            col("Retención ", "ndTotRecargo", 3201, CellFormat::Amount),
            col("Rebaja 65%", "ndRebaja65", 3201, CellFormat::Amount),
            col("IVA Irrecuperable", "ndIvaIrrecuperable", 3201, CellFormat::Amount),
            col("Total Documentos", "ndTotDocumen", 3201, CellFormat::Amount),
            col("Dato Usuario", "sCodDatoUsuario", 2752)};
}

// A sums line: the book's columns without captions, the sums bound under their columns.
std::vector<GridColumn> sumas(std::vector<GridColumn> libro, const std::map<int, const char*>& campos)
{
    // The layout arrives as a copy and keeps its widths, which is what lines the sums up with the
    // book. With {9, "T1"}, column 9 becomes an amount read from T1, while a column missing from
    // the map gets the field "-" and stays blank.
    for (int i = 0; i < static_cast<int>(libro.size()); ++i) {
        libro[i].heading.clear();
        const auto it = campos.find(i);
        libro[i].field = it != campos.end() ? QLatin1String(it->second) : QStringLiteral("-");
        libro[i].format = it != campos.end() ? CellFormat::Amount : CellFormat::Text;
    }
    return libro;
}

// Positions 9 and 10, the exempt and gross amounts, carry T1 and T2 in the sums line. Column 11,
// the user code, is declared but preparaPestana hides it in the book and in the sums.
std::vector<GridColumn> columnasLibBol()
{
    return {col("Numitem", "nlNumItem", 2752),
            col("Fecha", "dtFechaDoc", 1905, CellFormat::Date),
            col("Caja", "caja", 2143),
            col("Desde", "nlBolIni", 1799),
            col("Hasta", "nlBolFin", 1799),
            col("Tipo Venta", "sTipoVtaTxt", 2778),
            col("E", "bDocE", 741, CellFormat::Check),
            col("Nula", "Nula", 979, CellFormat::Check),
            col("Tipo de Devolución", "sMesDevTxt", 3254),
            col("Exento y/o no Gravado", "ndTotExento", 3545, CellFormat::Amount),
            col("Monto Bruto", "ndTotBruto", 3545, CellFormat::Amount),
            col("Dato Usuario", "sCodDatoUsuario", 1905)};
}

// The amount is at position 7, where columnasLibGuiaSum puts its sum. That sums line has its own
// table of nine widths, so a change of columns here must be repeated there.
std::vector<GridColumn> columnasLibGuia()
{
    return {col("NumItem", "nlnumItem", 3016),
            col("Fecha", "dtFechaDoc", 1826, CellFormat::Date),
            col("E", "bDocE", 556, CellFormat::Check),
            col("Nº de Documento", "nlNumDoctxt", 2487),
            col("Nula", "bNula", 926, CellFormat::Check),
            col("RUT ", "sRutRef", 1958),
            col("Razón Social", "sNombre", 3122),
            col("Monto", "ndTotNeto", 3201, CellFormat::Amount),
            col("Dato Usuario", "sCodDatoUsuario", 2752)};
}

// The guide sums do not come from sumas and are not tied to their book by acopla, so the widths
// are given here by hand. Only position 7 is bound, to SUMNeto. The first column is narrow, 661
// twips or 44 pixels, and preparaPestana shows it: this line has no row selectors, and the column
// fills their place at the left.
std::vector<GridColumn> columnasLibGuiaSum()
{
    const int anchos[] = {661, 1799, 582, 2461, 926, 1958, 3149, 3175, 2752};
    std::vector<GridColumn> c;
    for (int i = 0; i < 9; ++i)
        c.push_back({QString(), i == 7 ? QStringLiteral("SUMNeto") : QStringLiteral("-"),
                     i == 7 ? CellFormat::Amount : CellFormat::Text, 0, px(anchos[i])});
    return c;
}

// The row selectors of a list: the lists' models give their rows no captions, so every section
// asks the same room and the first shown one gives the hint that Qt would take from up to 200 of
// them, again at each load, resize and hiding of the list.
class SelectoresFila : public QHeaderView {
public:
    // A header set by hand lacks what QTableView gives its own one, so clicking and highlighting
    // of sections are switched on here. Without them a click on a row selector would not select
    // the row.
    explicit SelectoresFila(QWidget* padre) : QHeaderView(Qt::Vertical, padre)
    {
        // As the view's own vertical header.
        setSectionsClickable(true);
        setHighlightSections(true);
    }
    // It measures the first visible section and lets it speak for the others, which holds as long
    // as the rows have no captions of different lengths. A model that returned vertical captions
    // would get a header too narrow for the longer ones.
    QSize sizeHint() const override
    {
        for (int i = 0; i < count(); ++i)
            if (!isSectionHidden(i))
                return sectionSizeFromContents(i);
        // With no rows, or with all of them hidden, the selectors ask for no room.
        return {0, 0};
    }
};

// A list's view without its model: it gets it when its tab first comes forward (preparaPestana).
QTableView* grid(QWidget* padre, const QString& nombre)
{
    // Selection is by whole single rows, so the current index stands for one document, which is
    // what claveActual relies on. Editing in place is off: a typed key opens the entry dialog
    // instead, through eventFilter.
    auto* g = new QTableView(padre);
    g->setObjectName(nombre);
    g->setVerticalHeader(new SelectoresFila(g));
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Without a model only the row height applies, which a sums line's height needs now.
    vt::ui::applyColumns(g, {});
    return g;
}

// Gives a view its model, with the columns' widths and the key column hidden.
void enlaza(QTableView* g, vt::ui::QueryGridModel* modelo)
{
    // The model goes in first because the view has no columns to size or hide until then. Hiding
    // column 0 does not hinder claveActual, which asks the model for nlNumItem by field name.
    g->setModel(modelo);
    vt::ui::applyColumns(g, modelo->columns());
    g->setColumnHidden(0, true);
}

// A view exactly one row high: the default row height plus the frame above and below. It takes no
// focus and shows no scroll bars, but its horizontal bar still keeps a position, and acopla moves
// that one to follow the book.
QTableView* sumGrid(QWidget* padre, const QString& nombre, bool selectores)
{
    auto* g = grid(padre, nombre);
    g->setFixedHeight(g->verticalHeader()->defaultSectionSize() + 2 * g->frameWidth());
    g->horizontalHeader()->hide();
    // The book grid's row selectors: an empty cell of their width keeps the sums under their columns.
    if (!selectores)
        g->verticalHeader()->hide();
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setFocusPolicy(Qt::NoFocus);
    return g;
}

QPushButton* boton(QWidget* padre, const QString& texto, const QString& nombre)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    // Qt makes the push buttons of a dialog auto-default, so Enter pressed in a list would click
    // one of them. Turning it off matters here because eventFilter lets Enter through.
    b->setAutoDefault(false);
    return b;
}

// Ties a sums line to its book grid: same widths, same horizontal scroll.
void acopla(QTableView* libro, QTableView* suma)
{
    // Both views must already have their models, or there are no columns to copy. The loop stops
    // at the shorter of the two. It must run once per pair, since a second call would connect the
    // signals again; preparaPestana ensures that by calling it when it has just bound both.
    for (int i = 0; i < libro->model()->columnCount() && i < suma->model()->columnCount(); ++i)
        suma->setColumnWidth(i, libro->columnWidth(i));
    QObject::connect(libro->horizontalHeader(), &QHeaderView::sectionResized, suma,
                     [suma](int i, int, int ancho) { suma->horizontalHeader()->resizeSection(i, ancho); });
    // The tie goes one way, from the book to its sums, as the sums line cannot be scrolled by
    // hand.
    QObject::connect(libro->horizontalScrollBar(), &QScrollBar::valueChanged, suma->horizontalScrollBar(),
                     &QScrollBar::setValue);
    // A scroll bar clamps a value to its current range, so a position sent while the sums line
    // still had a shorter range would be cut. Sending it again when the book's range changes
    // brings the two together.
    QObject::connect(libro->horizontalScrollBar(), &QScrollBar::rangeChanged, suma,
                     [libro, suma] { suma->horizontalScrollBar()->setValue(libro->horizontalScrollBar()->value()); });
}

// A list's entry dialog from the table of windows; empty while its module is not installed.
std::function<void()> dialogo(const char* nombre)
{
    // The table is searched at each call, so a window registered later is found. The empty
    // function is a result callers use: they convert it to bool to decide whether a button is
    // enabled, without opening anything.
    const auto& w = vt::session::routines().windows;
    const auto it = w.find(QLatin1String(nombre));
    return it != w.end() ? it->second : std::function<void()>();
}

// The entry dialog of a list (the export, receipt and return ones in the entry mode of their tab).
std::function<void()> dialogoDocumento(int lista, LibVta* ventana)
{
    if (lista == Nacional)
        return [ventana] { vt::books::showNationalSalesEntry(ventana->nTipoActividad, ventana); };
    // The guide dialog is created here and shown only if its Cargar succeeds; otherwise it is
    // dropped and control returns to the list.
    if (lista == Guias)
        return [ventana] {
            LibVtaDetGUIADESP guia(ventana);
            if (guia.Cargar())
                vt::msg::runModal(guia);
        };
    if (lista == Exportacion || lista == Boletas || lista == Devoluciones)
        return [ventana, lista] {
            // The entry mode is written when the dialog is opened, not when the function is made,
            // because actualizaComandos makes these functions just to see whether they exist.
            // Receipts and returns share nModoVenBol.
            gSesionLibros.nModoIngreso = lista == Exportacion ? ventana->nModoVenExp : ventana->nModoVenBol;
            if (lista == Exportacion)
                vt::books::showExportEntry(ventana->nTipoActividad, ventana);
            else if (lista == Boletas)
                vt::books::showReceiptEntry(ventana->nTipoActividad, ventana);
            else
                vt::books::showReceiptReturnEntry(ventana->nTipoActividad, ventana);
        };
    // For SinLista the result is empty, which the callers read as no dialog to open.
    return {};
}

} // namespace

// The models of all the lists and books are created here, while of the views just the national one
// is. Code that clears models or changes headings can therefore run for a tab nobody has opened,
// but code that touches a view must first test it for null or go through preparaPestana. The
// signals are connected last, once the tabs exist.
LibVta::LibVta(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LibVta"));
    setWindowTitle(QStringLiteral("Ventas"));
    auto* raiz = new QVBoxLayout(this);

    tlbVistas = new QWidget(this);
    tlbVistas->setObjectName(QStringLiteral("tlbVistas"));
    auto* barra = new QHBoxLayout(tlbVistas);
    barra->setContentsMargins(0, 0, 0, 0);
    const vt::books::BookWindowHeader cabecera =
        vt::books::createBookWindowHeader(tlbVistas, QStringLiteral("cmbOrdenExp"));
    fraSucursales = cabecera.fraSucursales;
    cmbCodSuc = cabecera.cmbCodSuc;
    LblSinSuc = cabecera.LblSinSuc;
    fraOrden = cabecera.fraOrden;
    cmbOrden = cabecera.cmbOrden;
    // The export list has a sort combo of its own; cmbOrden serves the national and the guide
    // lists. MuestraPestana shows the one that belongs to the tab at the front.
    cmbOrdenExp = cabecera.segundoOrden;
    fraTipoIng = cabecera.fraTipoIng;
    lblTipoIng = cabecera.lblTipoIng;
    CmdExpExcel = boton(tlbVistas, QStringLiteral("Exp. Excel"), QStringLiteral("CmdExpExcel"));
    cmdConsolidacion = boton(tlbVistas, QString::fromUtf8("&Consolidación"), QStringLiteral("cmdConsolidacion"));
    barra->addWidget(fraSucursales);
    barra->addWidget(fraOrden);
    barra->addWidget(fraTipoIng);
    barra->addStretch();
    barra->addWidget(CmdExpExcel);
    barra->addWidget(cmdConsolidacion);
    raiz->addWidget(tlbVistas);

    tabVentas = new QTabWidget(this);
    tabVentas->setObjectName(QStringLiteral("tabVentas"));
    raiz->addWidget(tabVentas, 1);

    auto pagina = [this](const QString& titulo) {
        auto* w = new QWidget(tabVentas);
        tabVentas->addTab(w, titulo);
        auto* l = new QVBoxLayout(w);
        return std::pair{w, l};
    };
    // The other lists and the books are built when first shown (at once in the process's first
    // window): their views stay null until then.
    auto paginaDiferida = [this](const QString& titulo, const char* tipo,
                                 std::function<void(QWidget*, QVBoxLayout*)> crea) {
        const auto construye = [crea = std::move(crea)](QWidget* padre) {
            auto* w = new QWidget(padre);
            crea(w, new QVBoxLayout(w));
            return w;
        };
        tabVentas->addTab(
            new vt::ui::DeferredPage(construye, QStringLiteral("LibVta.") + QLatin1String(tipo), tabVentas), titulo);
    };
    // The models belong to the window and not to a view, so they exist before the deferred pages
    // are built.
    auto modelo = [this](std::vector<GridColumn> c) { return new vt::ui::QueryGridModel(std::move(c), this); };

    datVtaNac = modelo(columnasNac());
    datVtaExp = modelo(columnasExp());
    datVtaBol = modelo(columnasBol());
    datVtaDev = modelo(columnasDev());
    datVtaGuiaD = modelo(columnasGuia());
    // Each list reads one table: its item number is the row's key.
    for (auto* m : {datVtaNac, datVtaExp, datVtaBol, datVtaDev, datVtaGuiaD})
        m->setKeyField(QStringLiteral("nlNumItem"));
    datLibFac = modelo(columnasLibFac());
    // The rows of the invoice book are told apart by nlClave, not by the item number. No column of
    // the grid shows that field, so MuestraLibroFacturas has to add it to the select explicitly.
    datLibFac->setKeyField(QStringLiteral("nlClave"));
    // The numbers are positions in columnasLibFac: 9 is the exempt amount, 10 the net, 11 the VAT,
    // 12 the withheld VAT, and so on up to the document total at 17.
    datLibFacSUM = modelo(sumas(
        columnasLibFac(),
        {{9, "T1"}, {10, "T2"}, {11, "T3"}, {12, "T3b"}, {13, "T4"}, {14, "T5"}, {15, "T6"}, {16, "T7"}, {17, "T8"}}));
    datLibBol = modelo(columnasLibBol());
    datLibBolSUM = modelo(sumas(columnasLibBol(), {{9, "T1"}, {10, "T2"}}));
    datLibGuiaD = modelo(columnasLibGuia());
    datLibGUIADSUM = modelo(columnasLibGuiaSum());

    {
        // The national page is built at once, unlike the others, so grdVtaNac is the one list view
        // that is never null after construction.
        auto [w, l] = pagina(QStringLiteral(" &Nacionales"));
        grdVtaNac = grid(w, QStringLiteral("grdVtaNac"));
        l->addWidget(grdVtaNac);
        atiendeLista(grdVtaNac, Nacional);
    }
    paginaDiferida(QStringLiteral("&Exportaciones"), "Exportaciones", [this](QWidget* w, QVBoxLayout* l) {
        grdVtaExp = grid(w, QStringLiteral("grdVtaExp"));
        l->addWidget(grdVtaExp);
        atiendeLista(grdVtaExp, Exportacion);
    });
    // This tab carries two lists, so the tab number does not say which of them a command is meant
    // for; nGrillaBolDev does, and atiendeLista and eventFilter keep it up to date for both views.
    paginaDiferida(QStringLiteral("&Boletas"), "Boletas", [this](QWidget* w, QVBoxLayout* l) {
        auto* t1 = new QLabel(QStringLiteral("Ventas con Boletas"), w);
        t1->setAlignment(Qt::AlignCenter);
        grdVtaBol = grid(w, QStringLiteral("grdVtaBol"));
        auto* t2 = new QLabel(QStringLiteral("Devoluciones"), w);
        t2->setAlignment(Qt::AlignCenter);
        grdVtaDev = grid(w, QStringLiteral("grdVtaDev"));
        l->addWidget(t1);
        l->addWidget(grdVtaBol, 3);
        l->addWidget(t2);
        l->addWidget(grdVtaDev, 2);
        atiendeLista(grdVtaBol, Boletas);
        atiendeLista(grdVtaDev, Devoluciones);
        auto* fra = new QGroupBox(QStringLiteral("Total General Boletas"), w);
        fra->setObjectName(QStringLiteral("Frame5"));
        auto* g = new QGridLayout(fra);
        // One column per figure, the taxed amount above the exempt one, to leave the lists their room.
        g->addWidget(new QLabel(QStringLiteral("Afecto :"), fra), 1, 0);
        g->addWidget(new QLabel(QStringLiteral("Exento :"), fra), 2, 0);
        // Each entry gives a caption and the object names of its taxed and exempt labels.
        // ActualizaTotalesBoletas finds the labels by these names and does not test the result, so
        // a name changed here must be changed there as well.
        const char* columnas[][3] = {{"Ventas con Boletas", "lblVentasConBoletas", "lblVentasConBoletasExe"},
                                     {"Ventas Menores", "lblVentasMenores", "lblVentasMenoresExe"},
                                     {"Dev. de más de 3 meses", "lblDevPost", "lblDevPostExe"},
                                     {"Dev. de 3 meses anteriores", "lblDevAnt", "lblDevAntExe"},
                                     {"Dev. del mes", "lblDevMes", "lblDevMesExe"},
                                     {"Total", "lblTotales", "lblTotalesExe"}};
        for (int c = 0; c < 6; ++c) {
            g->addWidget(new QLabel(QString::fromUtf8(columnas[c][0]), fra), 0, c + 1, Qt::AlignRight);
            for (int r = 1; r <= 2; ++r) {
                auto* v = new QLabel(QStringLiteral("0 "), fra);
                v->setObjectName(QLatin1String(columnas[c][r]));
                v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                v->setMinimumWidth(120);
                g->addWidget(v, r, c + 1);
            }
        }
        // The six figures take grid columns 1 to 6 after the row captions; the empty seventh one
        // absorbs the spare width and keeps the figures together at the left.
        g->setColumnStretch(7, 1);
        l->addWidget(fra);
    });
    paginaDiferida(QString::fromUtf8("&Guías de Despacho"), "Guias", [this](QWidget* w, QVBoxLayout* l) {
        GrdGuia = grid(w, QStringLiteral("GrdGuia"));
        l->addWidget(GrdGuia);
        atiendeLista(GrdGuia, Guias);
    });
    paginaDiferida(QStringLiteral("Libro &Facturas"), "LibroFacturas", [this](QWidget* w, QVBoxLayout* l) {
        grdLibFac = grid(w, QStringLiteral("grdLibFac"));
        grdLibFacSUM = sumGrid(w, QStringLiteral("grdLibFacSUM"), true);
        l->addWidget(grdLibFac);
        l->addWidget(grdLibFacSUM);
    });
    paginaDiferida(QStringLiteral(" Libro B&oletas"), "LibroBoletas", [this](QWidget* w, QVBoxLayout* l) {
        grdLibBol = grid(w, QStringLiteral("grdLibBol"));
        grdLibBolSUM = sumGrid(w, QStringLiteral("grdLibBolSUM"), true);
        l->addWidget(grdLibBol);
        l->addWidget(grdLibBolSUM);
        auto* fra = new QGroupBox(QStringLiteral("Resumen Ventas con Boletas"), w);
        fra->setObjectName(QStringLiteral("Frame3"));
        auto* g = new QGridLayout(fra);
        const char* cabeceras[] = {"Total Exento", "Total Neto Afecto", "IVA Debito Fiscal", "Otros Impuestos"};
        for (int c = 0; c < 4; ++c)
            g->addWidget(new QLabel(QString::fromUtf8(cabeceras[c]), fra), 0, c + 1, Qt::AlignRight);
        // A null name means that the row has no such figure: exempt receipt returns have an exempt
        // amount and nothing else. MuestraLibroBoletas writes to the named labels without testing
        // them, so both places must agree.
        const char* filas[][5] = {{"Ventas con Boletas:", "lblBolExen", "lblBolAfecto", "lblBolIva", "lblBolILA"},
                                  {"Ventas con VCMPE", "lblVcpmeExe", "lblVcpmeAfe", "lblVcpmeIVA", "lblVcpmeIla"},
                                  {"Devolución igual o inferior 3 meses:", "lblInferiorExen", "lblInferiorAfecto",
                                   "lblInferiorIva", "lblInferiorILA"},
                                  {"Devolución superiores 3 meses:", "lblSuperiorExen", "lblSuperiorAfecto",
                                   "lblSuperiorIva", "lblsuperiorILA"},
                                  {"Devolución Boletas Exentas:", "LblDevExen", nullptr, nullptr, nullptr},
                                  {"Totales :", "lblTotalExen", "lblTotalAfecto", "lblTotalIva", "lblTotalILA"}};
        for (int r = 0; r < 6; ++r) {
            auto* cap = new QLabel(QString::fromUtf8(filas[r][0]), fra);
            // The caption of the VCPME row needs a name because habilitaVcpme greys it together
            // with its four figures.
            if (r == 1)
                cap->setObjectName(QStringLiteral("Label1"));
            g->addWidget(cap, r + 1, 0);
            for (int c = 1; c <= 4; ++c) {
                if (!filas[r][c])
                    continue;
                auto* v = new QLabel(QStringLiteral("0 "), fra);
                v->setObjectName(QLatin1String(filas[r][c]));
                v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                v->setMinimumWidth(120);
                g->addWidget(v, r + 1, c);
            }
        }
        g->setColumnStretch(5, 1);
        l->addWidget(fra);
        // RefrescaVentana has normally run before this page is built and found none of these
        // labels, so their state must be set again here.
        habilitaVcpme();
    });
    paginaDiferida(QString::fromUtf8("Libro G&uías Despacho"), "LibroGuias", [this](QWidget* w, QVBoxLayout* l) {
        grdLibGuia = grid(w, QStringLiteral("grdLibGuia"));
        grdLibGuiaDSUM = sumGrid(w, QStringLiteral("grdLibGuiaDSUM"), false);
        l->addWidget(grdLibGuia);
        l->addWidget(grdLibGuiaDSUM);
    });
    // The Form 29 summary pages need the feed's sales figures; without them they stay off. They are
    // built when first shown.
    const auto paginaF29 = [this](bool anverso) {
        return new vt::ui::DeferredPage([this, anverso](QWidget* padre) { return creaPaginaF29(padre, anverso); },
                                        anverso ? QStringLiteral("LibVta.F29.Anv") : QStringLiteral("LibVta.F29.Rev"),
                                        tabVentas);
    };
    tabVentas->addTab(paginaF29(true), QStringLiteral("Resumen &F29  Anv."));
    tabVentas->addTab(paginaF29(false), QStringLiteral("Resumen F29  &Rev."));
    // The posting tab is built when first shown, as the Form 29 pages.
    tabVentas->addTab(new vt::ui::DeferredPage([this](QWidget* padre) { return creaCentralizacion(padre); },
                                               QStringLiteral("LibVta.Centralizacion"), tabVentas),
                      QString::fromUtf8("&Centralización"));

    auto* pie = new QHBoxLayout;
    Libro = boton(this, QStringLiteral("L"), QStringLiteral("Libro"));
    Libro->setFont(QFont(QStringLiteral("Times New Roman"), font().pointSize() + 2, QFont::Bold));
    Libro->setToolTip(QString::fromUtf8("Guía de Libros Auxiliares"));
    Libro->setFixedWidth(30);
    cmdAdd = boton(this, QStringLiteral("&Agregar"), QStringLiteral("cmdAdd"));
    cmdDel = boton(this, QStringLiteral("&Eliminar"), QStringLiteral("cmdDel"));
    CmdDelMes = boton(this, QStringLiteral("Eliminar &Mes"), QStringLiteral("CmdDelMes"));
    cmdCerrar = boton(this, QStringLiteral("&Cerrar"), QStringLiteral("cmdCerrar"));
    pie->addWidget(Libro);
    pie->addStretch();
    pie->addWidget(cmdAdd);
    pie->addWidget(cmdDel);
    pie->addWidget(CmdDelMes);
    pie->addSpacing(24);
    pie->addWidget(cmdCerrar);
    raiz->addLayout(pie);
    resize(1320, px(8500));

    // The key 0 asks for a new document; a double click or a typed key passes the key of the
    // current row instead.
    connect(cmdAdd, &QPushButton::clicked, this, [this] { AbreDocumento(0); });
    connect(cmdDel, &QPushButton::clicked, this, &LibVta::EliminaRegistro);
    connect(CmdDelMes, &QPushButton::clicked, this, &LibVta::EliminaMes);
    connect(cmdCerrar, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(Libro, &QPushButton::clicked, this, [] { vt::showBooksGuide(112); });
    // The export does not read the grid: it opens the book again for the session's month and
    // establishment, so it does not depend on how many rows the grid has fetched. Tabs 4, 5 and 6
    // are the three books, and nothing is written when the book cannot be opened.
    connect(CmdExpExcel, &QPushButton::clicked, this, [this] {
        const int16_t mes = gSesionLibros.nMes;
        const int32_t suc = gSesionLibros.nlNumItemSuc;
        vt::db::Recordset rs;
        switch (tabVentas->currentIndex()) {
        case 4:
            if (AbrirLibroVentas(rs, mes, suc, nModoVenNac, nModoVenExp))
                ExportarLibroFacturas(rs);
            break;
        case 5:
            if (AbrirLibroBoletas(rs, mes, suc))
                ExportarLibroBoletas(rs);
            break;
        case 6:
            if (AbrirLibroGuiaDesp(rs, mes, suc))
                ExportarLibroGuias(rs);
            break;
        default: break;
        }
    });
    connect(cmdConsolidacion, &QPushButton::clicked, this, [] {
        if (auto f = dialogo("frmConsolidacion"))
            f();
    });
    // Connected after the tabs were added, because adding the first tab already changes the
    // current one. Until cargar has finished a change of tab just builds the page and binds its
    // model; the rows come later from RefrescaVentana, which keeps the first tab from being read
    // twice.
    connect(tabVentas, &QTabWidget::currentChanged, this, [this](int tab) {
        preparaPestana(tab);
        if (cargado_)
            MuestraPestana(tab);
    });
    // The activated signal comes from a choice by the user and not from filling the combo or
    // setting its index in code, so PreparaVentana does not start a refresh here. Choosing the
    // same establishment again reads nothing.
    connect(cmbCodSuc, &QComboBox::activated, this, [this] {
        const int32_t s = cmbCodSuc->currentData().toInt();
        if (s != gSesionLibros.nlNumItemSuc) {
            gSesionLibros.nlNumItemSuc = s;
            RefrescaVentana();
        }
    });
    // The two combos write the same session field, nOrden. That is enough because MuestraPestana
    // takes the value again from the tab's own combo whenever a tab is shown.
    for (QComboBox* c : {cmbOrden, cmbOrdenExp})
        connect(c, &QComboBox::activated, this, [this, c] {
            const auto o = static_cast<int16_t>(c->currentData().toInt());
            if (o != gSesionLibros.nOrden) {
                gSesionLibros.nOrden = o;
                RefrescaVentana();
            }
        });
}

void LibVta::atiendeLista(QTableView* g, int lista)
{
    g->installEventFilter(this);
    // On the receipts tab the list must be noted before the document is opened, since
    // MuestraDialogoDocumento knows just the tab and picks receipts or returns by nGrillaBolDev: 0
    // for the first, 1 for the second.
    vt::ui::onListDoubleClick(g, this, [this, lista] {
        if (lista == Boletas || lista == Devoluciones)
            nGrillaBolDev = lista == Boletas ? 0 : 1;
        AbreDocumento(claveActual(lista));
    });
}

QWidget* LibVta::creaCentralizacion(QWidget* padre)
{
    auto* w = new QWidget(padre);
    auto* l = new QVBoxLayout(w);
    auto* FrmCentra = new QWidget(w);
    FrmCentra->setObjectName(QStringLiteral("FrmCentra"));
    auto* g = new QGridLayout(FrmCentra);
    // Builds one frame and names its labels by a pattern that MuestraCentralizacion uses to find
    // them: base name plus row number, as lblTotDev(0) to lblTotDev(4). A second base name adds a
    // second column of figures and a heading row, which moves the first caption down to row 1.
    auto marco = [FrmCentra](const char* nombre, const char* titulo, const char* etiqueta,
                             std::initializer_list<const char*> filas, const char* segunda = nullptr) {
        auto* fra = new QGroupBox(QString::fromUtf8(titulo), FrmCentra);
        fra->setObjectName(QLatin1String(nombre));
        auto* fg = new QGridLayout(fra);
        int r = 0;
        if (segunda) {
            fg->addWidget(new QLabel(QString::fromUtf8("Débito Fiscal"), fra), 0, 1, Qt::AlignRight);
            fg->addWidget(new QLabel(QStringLiteral("Irrecuperable "), fra), 0, 2, Qt::AlignRight);
            r = 1;
        }
        int i = 0;
        for (const char* fila : filas) {
            auto* cap = new QLabel(QString::fromUtf8(fila), fra);
            // Captions are named apart from the figures, so that looking up a figure never finds
            // its caption. Row 2 of lblTotRecCentra, for example, has the caption
            // lblTotRecCentraTexto(2) and the figure lblTotRecCentra(2).
            cap->setObjectName(QStringLiteral("%1Texto(%2)").arg(QLatin1String(etiqueta)).arg(i));
            // The three luxury-tax captions keep their own control names: the refresh relabels them.
            if (qstrcmp(etiqueta, "lblTotOtrImptos") == 0 && i < 3)
                cap->setObjectName(QStringLiteral("lblTexotrImptos(%1)").arg(std::array{6, 0, 1}[size_t(i)]));
            fg->addWidget(cap, r, 0);
            for (int c = 0; c < (segunda ? 2 : 1); ++c) {
                auto* v = new QLabel(QStringLiteral("0 "), fra);
                const char* base = c == 0 ? etiqueta : segunda;
                // A frame with a single row gives its figure the bare name, without a number. This
                // is the case of lblTotCredito65, which MuestraCentralizacion fills directly and
                // not as part of a series.
                v->setObjectName(filas.size() == 1 ? QLatin1String(base)
                                                   : QStringLiteral("%1(%2)").arg(QLatin1String(base)).arg(i));
                v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                v->setMinimumWidth(110);
                fg->addWidget(v, r, c + 1);
            }
            ++r;
            ++i;
        }
        fg->setRowStretch(r, 1);
        return fra;
    };
    g->addWidget(marco("fraIngresos", "Ventas", "lblTotIngresos",
                       {"Nacionales con Facturas  :", "Nacionales con Boletas  :", "Nacionales Exentas y/o no grav. :",
                        "Exportaciones :", "Total :"}),
                 0, 0);
    g->addWidget(marco("fraDevol", "Devoluciones, Descuentos y Otros", "lblTotDev",
                       {"Nacionales con Facturas :", "Nacionales con Boletas  :", "Nacionales Exentas y/o no grav. :",
                        "Exportaciones  :", "Total :"}),
                 1, 0);
    g->addWidget(marco("FraIvaCentra", "IVA", "lblTotIVACentra", {"Vtas. c/Facturas:", "Vtas. c/ Boletas:", "Total  :"},
                       "lblTotIVAIrrecuperable"),
                 2, 0);
    g->addWidget(marco("fraOtrImptos", "Débito Fiscal por Otros Impuestos", "lblTotOtrImptos",
                       {"Art. Suntuarios (L62) :", "Art. Suntuarios (L63) :", "Art. Suntuarios (L64) :",
                        "Pisco, Licores, Whisky y A.",
                        "Vinos, Champ. y Otros :", "Cervezas :", "Beb. Analcohólicas :", "Total :"}),
                 0, 1, 2, 1);
    g->addWidget(marco("fraRecargoCentra", "Retención o Recargo", "lblTotRecCentra",
                       {"12% por ventas de harina :", "5% por ventas de carne :", "Total :"}),
                 2, 1);
    g->addWidget(marco("Frame9", "Crédito especial empresa constructora", "lblTotCredito65", {"Crédito 65% :"}), 3, 1);
    cmdTotales = boton(w, QStringLiteral("&Totales"), QStringLiteral("cmdTotales"));
    l->addWidget(FrmCentra);
    l->addStretch();
    l->addWidget(cmdTotales, 0, Qt::AlignRight);
    connect(cmdTotales, &QPushButton::clicked, this, [] {
        if (auto f = dialogo("LibVtaTotCentra"))
            f();
    });
    // The page is built when it is first shown, usually after RefrescaVentana tried to relabel
    // captions that did not exist yet, so the relabelling is done once more here.
    rotulaSuntuarios();
    return w;
}

// The caller must have set nIdTabIni and nTipoActividad. PreparaVentana chooses the tab,
// RefrescaVentana reads the entry modes and then the rows, and cargado_ is raised last: from then
// on a change of tab loads by itself. Raised earlier, the first tab would be loaded before the
// modes are known.
void LibVta::cargar()
{
    if (!PreparaVentana())
        RefrescaVentana();
    CentrarForm(*this);
    cargado_ = true;
}

bool LibVta::PreparaVentana()
{
    cmdCerrar->show();
    cmdConsolidacion->show();
    // An empty function from dialogo means that the window is not installed, and the button is
    // then shown but disabled.
    cmdConsolidacion->setEnabled(static_cast<bool>(dialogo("frmConsolidacion")));
    LlenaComboSucursales(*this);
    // With a single entry there is nothing to choose, so a label takes the place of the combo. Its
    // data decides the text: 9 means no establishment is defined, and the bar and the tabs are
    // disabled; 1 is the company itself; any other value shows the name of the entry. The hidden
    // combo is also what prefijoMensaje and palabraPregunta go by later.
    if (cmbCodSuc->count() == 1) {
        cmbCodSuc->hide();
        LblSinSuc->show();
        const int dato = cmbCodSuc->itemData(0).toInt();
        if (dato == 9) {
            LblSinSuc->setText(QString::fromUtf8("Sin Definición"));
            tlbVistas->setEnabled(false);
            tabVentas->setEnabled(false);
        } else {
            cmbCodSuc->setCurrentIndex(0);
            if (dato == 1) {
                fraSucursales->setTitle(QString());
                LblSinSuc->setText(QStringLiteral("EMPRESA"));
            } else {
                fraSucursales->setTitle(QStringLiteral("Sucursal : "));
                LblSinSuc->setText(cmbCodSuc->itemText(0));
            }
        }
    } else {
        cmbCodSuc->setCurrentIndex(0);
    }
    cmbOrdenExp->clear();
    LlenaComboOrden(*this, 4, *cmbOrdenExp);
    // The session's order and both combos start from the same place, so that what the combos show
    // agrees with how the first list is sorted. Setting the index in code does not fire the
    // handlers connected to activated.
    gSesionLibros.nOrden = 0;
    cmbOrden->setCurrentIndex(0);
    cmbOrdenExp->setCurrentIndex(0);
    int tab = 0;
    // Translates the code of the list asked for into a tab: 41 exports, 42 and 43 the tab of
    // receipts and returns, 44 guides, and any other value the national list. AplicaTipoIngreso
    // passes 40, 41, 42 and 44 to TipoIngresoLibro for the same lists.
    switch (nIdTabIni) {
    case 41: tab = 1; break;
    case 42:
    case 43: tab = 2; break;
    case 44: tab = 3; break;
    default: tab = 0; break;
    }
    tabVentas->setCurrentIndex(tab);
    return false;
}

// Used at the start and after a change of establishment or order. The modes must come first,
// because MuestraPestana chooses queries, captions and commands by them. All five lists are
// emptied although one tab at most is reloaded: otherwise the others would keep the rows of the
// former establishment until they were shown again.
void LibVta::RefrescaVentana()
{
    const int tab = tabVentas->currentIndex();
    AplicaTipoIngreso();
    for (auto* m : {datVtaNac, datVtaExp, datVtaBol, datVtaDev, datVtaGuiaD})
        m->clear();
    MuestraPestana(tab);
    habilitaVcpme();
    rotulaSuntuarios();
}

void LibVta::habilitaVcpme()
{
    // Receipts paid by electronic means exist from February 2015.
    const bool vcpme = PeriodoActual() >= QLatin1String("201502");
    for (const char* n : {"Label1", "lblVcpmeExe", "lblVcpmeAfe", "lblVcpmeIVA", "lblVcpmeIla"})
        if (auto* l = findChild<QLabel*>(QLatin1String(n)))
            l->setEnabled(vcpme);
}

void LibVta::rotulaSuntuarios()
{
    // From 2020 the luxury-tax captions name the Form 29 line of their code.
    if (PeriodoActual() < QLatin1String("202001"))
        return;
    // The numbers are those of the caption names given in creaCentralizacion, where the first
    // three rows are called 6, 0 and 1. So the first caption goes with code 522, the second with
    // 526 and the third with 113, the same order in which MuestraCentralizacion fills the figures.
    static constexpr std::array<std::pair<int, const char*>, 3> suntuarios{{{6, "522"}, {0, "526"}, {1, "113"}}};
    for (const auto& [i, codigo] : suntuarios)
        if (auto* l = findChild<QLabel*>(QStringLiteral("lblTexotrImptos(%1)").arg(i)))
            l->setText(QStringLiteral("Art. Suntuarios ") + QString::number(TraerLineaCodigoF29(QLatin1String(codigo)))
                       + QStringLiteral(" :"));
}

// Reads how each book is entered for the establishment and month, 0 being detailed and any other
// value totalized, and shows or hides columns to match. It must run again whenever the
// establishment changes, since nothing else updates the four modes.
void LibVta::AplicaTipoIngreso()
{
    const int32_t suc = gSesionLibros.nlNumItemSuc;
    const int16_t mes = gSesionLibros.nMes;
    nModoVenNac = static_cast<uint8_t>(TipoIngresoLibro(suc, mes, 40));
    if (nModoVenNac != 0) {
        const bool desdeAbril2008 = (gAnoTrabajo == 2008 && gMesTrabajo >= 4) || gAnoTrabajo >= 2009;
        // The number of rows a finished month of totals has: 12 or 5 per activity depending on the
        // period, one less when amount 20 is not enabled. In 2010, without that amount and with
        // two activities, it is (12 - 1) * 2 = 22. AbreDocumento uses it to refuse a new entry
        // once the month is complete.
        int16_t filas = desdeAbril2008 ? 12 : 5;
        if (!HayMontoVentaHabilitado(suc, 20))
            --filas;
        nFilasTotalizadas = static_cast<int16_t>(filas * CuentaActividadesHabilitadas(suc));
    }
    nModoVenExp = static_cast<uint8_t>(TipoIngresoLibro(suc, mes, 41));
    nModoVenBol = static_cast<uint8_t>(TipoIngresoLibro(suc, mes, 42));
    nModoGuiaDesp = static_cast<uint8_t>(TipoIngresoLibro(suc, mes, 44));

    const auto modo = [this](QTableView* g, std::initializer_list<int> columnas, bool detallado) {
        auto& ocultas = columnasModo_[g];
        for (int c : columnas) {
            ocultas[c] = !detallado;
            if (g && g->model())
                g->setColumnHidden(c, !detallado);
        }
    };
    modo(grdVtaNac, {1, 6, 8, 10}, nModoVenNac == 0);
    modo(grdVtaExp, {1, 6, 8, 10}, nModoVenExp == 0);
    modo(grdVtaBol, {3, 4, 9, 10}, nModoVenBol == 0);
    modo(grdVtaDev, {2, 7}, nModoVenBol == 0);
    // The invoice book joins national and export documents, so its columns follow the mode just
    // when both are entered the same way. When the modes differ, this step leaves the columns as
    // they are.
    if (nModoVenNac == nModoVenExp) {
        modo(grdLibFac, {3, 4, 6, 17}, nModoVenNac == 0);
        modo(grdLibFacSUM, {3, 4, 6, 17}, nModoVenNac == 0);
    }
    modo(grdLibBol, {3, 4, 6, 10}, nModoVenBol == 0);
    modo(grdLibBolSUM, {3, 4, 6, 10}, nModoVenBol == 0);
}

// Makes a tab ready to receive rows: it builds the page if needed, binds the models and sets the
// hidden columns. It can be called as often as wanted, and is, by the change of tab and again by
// MuestraPestana, because a view that already has a model is left alone.
void LibVta::preparaPestana(int tab)
{
    vt::ui::ensureBuilt(tabVentas->widget(tab));
    std::vector<QTableView*> enlazadas;
    // Answers true just the first time, when the view had no model. The callers below use that to
    // do one-time work, such as tying a sums line to its book.
    const auto vista = [&](QTableView* g, vt::ui::QueryGridModel* m) {
        if (g->model())
            return false;
        enlaza(g, m);
        enlazadas.push_back(g);
        return true;
    };
    switch (tab) {
    case 0: vista(grdVtaNac, datVtaNac); break;
    case 1: vista(grdVtaExp, datVtaExp); break;
    case 2:
        vista(grdVtaBol, datVtaBol);
        vista(grdVtaDev, datVtaDev);
        break;
    case 3: vista(GrdGuia, datVtaGuiaD); break;
    case 4:
        if (vista(grdLibFac, datLibFac) && vista(grdLibFacSUM, datLibFacSUM))
            acopla(grdLibFac, grdLibFacSUM);
        break;
    case 5:
        if (vista(grdLibBol, datLibBol) && vista(grdLibBolSUM, datLibBolSUM)) {
            grdLibBol->setColumnHidden(11, true);
            grdLibBolSUM->setColumnHidden(11, true);
            acopla(grdLibBol, grdLibBolSUM);
        }
        break;
    case 6:
        vista(grdLibGuia, datLibGuiaD);
        // enlaza hides column 0 as a key, but in the guide sums that column is the blank one at
        // the left, so it is shown again.
        if (vista(grdLibGuiaDSUM, datLibGUIADSUM))
            grdLibGuiaDSUM->setColumnHidden(0, false);
        break;
    default: break;
    }
    // The entry modes' columns, as they were set while the view had no model; last, as the sums
    // lines took their widths with every column shown.
    for (QTableView* g : enlazadas)
        for (const auto& [c, oculta] : columnasModo_[g])
            g->setColumnHidden(c, oculta);
}

// Starts from everything off, with lists disabled and commands, sort combos and export hidden, and
// lets the routine of the tab turn on what it needs. A new tab therefore has to enable its own
// controls. The rows are read again at each showing, so coming back to a tab gives current data.
void LibVta::MuestraPestana(int tab)
{
    preparaPestana(tab);
    for (QTableView* g : {grdVtaNac, grdVtaExp, grdVtaBol, grdVtaDev, GrdGuia, grdLibFac, grdLibBol, grdLibFacSUM,
                          grdLibBolSUM, grdLibGuia})
        if (g)
            g->setEnabled(false);
    for (QPushButton* b : {cmdAdd, cmdDel, CmdDelMes}) {
        b->setEnabled(false);
        b->hide();
    }
    fraOrden->hide();
    cmbOrden->hide();
    cmbOrdenExp->hide();
    fraTipoIng->hide();
    if (cmdTotales)
        cmdTotales->setEnabled(false);
    CmdExpExcel->setEnabled(false);
    CmdExpExcel->hide();
    // Publishes the entry mode of the tab in the session. The list routines take their captions
    // from it and AbreDocumento its completeness test, so it must be set before the list is shown.
    auto tipo = [](int16_t modo) {
        gSesionLibros.nTipoIngreso = modo;
        gSesionLibros.nLibroOtroOrigen = 0;
    };
    switch (tab) {
    case 0:
        // Three tabs sort by the one session field nOrden, so each sets it from its own combo
        // before loading. The receipts tab does not, as its queries take no order.
        gSesionLibros.nOrden = static_cast<int16_t>(cmbOrden->currentData().toInt());
        tipo(nModoVenNac);
        MuestraListaNacionales();
        break;
    case 1:
        gSesionLibros.nOrden = static_cast<int16_t>(cmbOrdenExp->currentData().toInt());
        tipo(nModoVenExp);
        MuestraListaExportaciones();
        break;
    case 2:
        tipo(nModoVenBol);
        MuestraListaBoletas();
        break;
    case 3:
        gSesionLibros.nOrden = static_cast<int16_t>(cmbOrden->currentData().toInt());
        tipo(nModoGuiaDesp);
        // When amount 21 is not enabled for the establishment, the message is all that happens:
        // the list stays disabled and the commands stay hidden, as they were left above.
        if (HayMontoVentaHabilitado(gSesionLibros.nlNumItemSuc, 21))
            MuestraListaGuias();
        else
            vt::msg::MsgBox(QStringLiteral("No tiene acceso para el Ingreso de Guias de Despachos, para configurar "
                                           "dirijase al Asistente Contador"),
                            Buttons::Ok, Icon::None);
        break;
    case 4:
        CmdExpExcel->setText(QStringLiteral("Exp.Excel Lib. Factura"));
        MuestraLibroFacturas();
        break;
    case 5:
        CmdExpExcel->setText(QStringLiteral("Exp.Excel Lib. Boletas"));
        MuestraLibroBoletas();
        break;
    case 6:
        CmdExpExcel->setText(QStringLiteral("Exp.Excel Lib. G.Despacho"));
        MuestraLibroGuias();
        break;
    case 7: MuestraResumenF29Anverso(); break;
    case 8: MuestraResumenF29Reverso(); break;
    case 9: MuestraCentralizacion(); break;
    default: break;
    }
}

void LibVta::actualizaComandos()
{
    for (QPushButton* b : {cmdAdd, cmdDel, CmdDelMes}) {
        b->show();
        b->setEnabled(true);
    }
    // Adding needs the list's entry dialog, which another module installs.
    const int lista = listaAlFrente();
    // The opening function is made and tested but not run. Deleting needs no entry dialog, so the
    // other two buttons stay enabled whatever the result.
    cmdAdd->setEnabled(lista != SinLista && static_cast<bool>(dialogoDocumento(lista, this)));
}

// Reads one list for the session's month, establishment and order, whether or not its view exists,
// since the rows go into the model. The commands call it again after saving or deleting. When it
// fails, cargaModelo has already told the user.
bool LibVta::cargaLista(int lista)
{
    const int16_t mes = gSesionLibros.nMes;
    const int32_t suc = gSesionLibros.nlNumItemSuc;
    const int16_t orden = gSesionLibros.nOrden;
    Consulta c;
    vt::ui::QueryGridModel* m = nullptr;
    // The activity text is common to four of the lists and goes in from the start; the guides
    // replace the whole list of extras further down.
    QStringList extra{QString::fromUtf8(kActividades)};
    switch (lista) {
    case Nacional:
        c = nModoVenNac == 0 ? vt::books::sales::nationalDetailed(mes, suc, orden)
                             : vt::books::sales::nationalTotalized(mes, suc);
        // DELGIRO is stored the other way round from its caption: 0 is shown as 'Si' and 1 as
        // 'No'. A query for sales within the line of business has to ask for 0.
        extra << QString::fromUtf8(kTipos)
              << QStringLiteral("CASE L.DELGIRO WHEN 0 THEN 'Si' WHEN 1 THEN 'No' END AS sDelGiroTxt");
        m = datVtaNac;
        break;
    case Exportacion:
        c = nModoVenExp == 0 ? vt::books::sales::exportDetailed(mes, suc, orden)
                             : vt::books::sales::exportTotalized(mes, suc);
        extra << QString::fromUtf8(kTipos);
        m = datVtaExp;
        break;
    case Boletas:
        c = vt::books::sales::receiptsMonth(mes, suc);
        extra << QStringLiteral("CASE L.nbTipoVta WHEN 0 THEN 'Ventas con Boletas' WHEN 1 THEN 'Ventas Menores' "
                                "WHEN 2 THEN 'Ventas Exentas' WHEN 3 THEN 'VCPME' END AS sTipoVtaTxt");
        m = datVtaBol;
        break;
    case Devoluciones:
        c = vt::books::sales::returnsMonth(mes, suc);
        extra << QString::fromUtf8("CASE L.niMesDev WHEN 0 THEN 'Igual o Inferior a 3 Meses' WHEN 1 THEN "
                                   "'Superior a 3 meses' WHEN 2 THEN 'Dev. Boletas Exentas' END AS sMesDevTxt");
        m = datVtaDev;
        break;
    case Guias:
        c = vt::books::sales::guideList(mes, suc, orden);
        // Assigned, not appended, so that the activity expression is dropped: the guide grid has
        // no column for it.
        extra = QStringList{QString::fromUtf8(kTipos)};
        m = datVtaGuiaD;
        break;
    default: return false;
    }
    return cargaModelo(m, conTextos(c, m->columns(), extra), c.params);
}

void LibVta::MuestraListaNacionales()
{
    fraTipoIng->show();
    grdVtaNac->setEnabled(true);
    const bool detallado = gSesionLibros.nTipoIngreso == 0;
    lblTipoIng->setText(detallado ? QStringLiteral("DETALLADO") : QStringLiteral("TOTALIZADO"));
    // The same column serves both modes: it names the customer in a detailed book and the
    // establishment in a totalized one, so its caption follows the mode. The sort combo is
    // likewise offered just for detailed entry, as the totalized query takes no order.
    datVtaNac->setHeading(7, detallado ? QString::fromUtf8("Razón Social") : QStringLiteral("Establecimiento"));
    fraOrden->setVisible(detallado);
    cmbOrden->setVisible(detallado);
    cargaLista(Nacional);
    // The invoice book cannot be chosen while the national book is totalized.
    tabVentas->setTabEnabled(4, detallado);
    actualizaComandos();
}

void LibVta::MuestraListaExportaciones()
{
    fraTipoIng->show();
    grdVtaExp->setEnabled(true);
    const bool detallado = gSesionLibros.nTipoIngreso == 0;
    lblTipoIng->setText(detallado ? QStringLiteral("DETALLADO") : QStringLiteral("TOTALIZADO"));
    // As in the national list, column 7 holds the establishment when the book is in totals. The
    // sort combo shown is the export one.
    datVtaExp->setHeading(7, detallado ? QString::fromUtf8("Razón Social") : QStringLiteral("Establecimiento"));
    cargaLista(Exportacion);
    fraOrden->setVisible(detallado);
    cmbOrdenExp->setVisible(detallado);
    actualizaComandos();
}

void LibVta::MuestraListaBoletas()
{
    fraTipoIng->show();
    grdVtaBol->setEnabled(true);
    grdVtaDev->setEnabled(true);
    lblTipoIng->setText(gSesionLibros.nTipoIngreso != 0 ? QStringLiteral("TOTALIZADO") : QStringLiteral("DETALLADO"));
    // Both lists are loaded before the totals under them, although the totals come from a query of
    // their own and not from the rows in the grids.
    cargaLista(Boletas);
    cargaLista(Devoluciones);
    ActualizaTotalesBoletas();
    actualizaComandos();
}

// Requires the receipts page to be built, since the labels are used without a test. That holds for
// its callers: they run when that tab is shown or after a command on one of its lists.
void LibVta::ActualizaTotalesBoletas()
{
    const auto t = vt::books::sales::receiptTotals(gSesionLibros.nMes, gSesionLibros.nAno, gSesionLibros.nlNumItemSuc);
    // Each figure is shown in whole pesos, and the totals add the figures as shown.
    auto pon = [this](const char* nombre, double v, bool devolucion) {
        // The rounded value is what pon returns and what the totals add. Two figures of 100.4 are
        // shown as 100 and 100 and total 200; adding first and rounding later would give 201,
        // which would not match the column.
        const double r = std::round(v);
        const QString texto = vt::locale::formatAmount(r);
        findChild<QLabel*>(QLatin1String(nombre))
            ->setText(devolucion ? QStringLiteral("(") + texto + QStringLiteral(") ") : texto + QStringLiteral(" "));
        return r;
    };
    // Returns are passed as positive amounts, shown in brackets and subtracted here. With sales of
    // 1,000, minor sales of 200 and returns of 50, 30 and 20, the total is 1,100.
    const double total = pon("lblVentasConBoletas", t.ventas, false) + pon("lblVentasMenores", t.menores, false)
                         - pon("lblDevPost", t.devPost, true) - pon("lblDevAnt", t.devAnt, true)
                         - pon("lblDevMes", t.devMes, true);
    const double totalExe = pon("lblVentasConBoletasExe", t.ventasExe, false)
                            + pon("lblVentasMenoresExe", t.menoresExe, false) - pon("lblDevPostExe", t.devPostExe, true)
                            - pon("lblDevAntExe", t.devAntExe, true) - pon("lblDevMesExe", t.devMesExe, true);
    pon("lblTotales", total, false);
    pon("lblTotalesExe", totalExe, false);
}

void LibVta::MuestraCentralizacion()
{
    // The posting summary window is another module's: the command waits until it is installed.
    cmdTotales->setEnabled(static_cast<bool>(dialogo("LibVtaTotCentra")));
    ResumenVentasMes t;
    // TotalesLibroVentas answers true when it fails, the reverse of the list routines. After the
    // message the labels are still written, from whatever t holds.
    if (TotalesLibroVentas(1, gSesionLibros.nMes, gSesionLibros.nlNumItemSuc, t))
        vt::msg::MsgBox(QString::fromUtf8("Error no se realizaron los cálculos"), Buttons::Ok, Icon::None);
    auto pon = [this](const QString& nombre, double v) {
        if (auto* l = findChild<QLabel*>(nombre))
            l->setText(vt::locale::formatAmount(v) + QStringLiteral(" "));
        return v;
    };
    // Each frame's last label is the sum of those above it.
    auto serie = [&](const char* base, std::initializer_list<double> valores) {
        // The values fill labels 0, 1, 2 and so on, and the sum goes to the next number: four
        // values take (0) to (3) and their sum (4). The number and order of the values must
        // therefore match the captions given in creaCentralizacion, whose last row is the total.
        double suma = 0;
        int i = 0;
        for (double v : valores)
            suma += pon(QStringLiteral("%1(%2)").arg(QLatin1String(base)).arg(i++), v);
        pon(QStringLiteral("%1(%2)").arg(QLatin1String(base)).arg(i), suma);
    };
    serie("lblTotIngresos", {t.ndNetoFacturas, t.ndNetoBoletas, t.ndExento, t.ndExportaciones});
    serie("lblTotDev", {t.ndNetoNotasCredito, t.ndNetoDevoluciones, t.ndExentoDevoluciones, t.ndExportNotasCredito});
    serie("lblTotIVACentra", {t.ndIvaFacturas, t.ndIvaBoletas});
    serie("lblTotIVAIrrecuperable", {t.ndIvaIrrecFacturas, t.ndIvaIrrecBoletas});
    // Seven taxes fill rows 0 to 6 and their sum row 7, the "Total :" caption. The first three
    // follow the order 522, 526, 113 by which rotulaSuntuarios names their captions.
    serie("lblTotOtrImptos",
          {t.ndImpto522, t.ndImpto526, t.ndImpto113, t.ndImpto577, t.ndImpto32, t.ndImpto150, t.ndImpto146});
    serie("lblTotRecCentra", {t.ndHarina12, t.ndCarne5});
    pon(QStringLiteral("lblTotCredito65"), t.ndCredito65);
}

void LibVta::MuestraListaGuias()
{
    fraTipoIng->show();
    GrdGuia->setEnabled(true);
    fraOrden->show();
    cmbOrden->show();
    // Guides are always shown as detailed; nModoGuiaDesp goes to the session but does not change
    // this list.
    lblTipoIng->setText(QStringLiteral("DETALLADO"));
    cargaLista(Guias);
    actualizaComandos();
}

namespace {

bool cargaVista(vt::ui::QueryGridModel* m, const Consulta& c, const QStringList& extra = {})
{
    // Without extras the query runs as it is, with its own order, and must return the names the
    // model's columns use. With extras it is wrapped by conTextos, which trims it to the fields
    // shown.
    return cargaModelo(m, extra.isEmpty() ? c.ordenada() : conTextos(c, m->columns(), extra), c.params);
}

} // namespace

void LibVta::MuestraLibroFacturas()
{
    CmdExpExcel->show();
    CmdExpExcel->setEnabled(true);
    grdLibFac->setEnabled(true);
    grdLibFacSUM->setEnabled(true);
    fraTipoIng->show();
    // Three captions for two modes: when the national and export books are entered differently,
    // rows of both kinds stand in one list, and column 8 can be a customer or an establishment.
    // When they agree, either mode speaks for both.
    if (nModoVenNac != nModoVenExp) {
        lblTipoIng->setText(QStringLiteral("DET./TOT."));
        datLibFac->setHeading(8, QString::fromUtf8("Razón Soc./Establec."));
    } else if (nModoVenNac != 0) {
        lblTipoIng->setText(QStringLiteral("TOTALIZADO"));
        datLibFac->setHeading(8, QStringLiteral("Establecimiento"));
    } else {
        lblTipoIng->setText(QStringLiteral("DETALLADO"));
        datLibFac->setHeading(8, QString::fromUtf8("Razón Social"));
    }
    const int16_t mes = gSesionLibros.nMes;
    const int32_t suc = gSesionLibros.nlNumItemSuc;
    // The book is read just when fillEmptyWithheldVat succeeds; otherwise the grid keeps the rows
    // it had. The sums below are read in either case. nlClave is listed as an extra because the
    // grid has no column for it and the model needs it as the row key.
    if (vt::books::sales::fillEmptyWithheldVat())
        cargaVista(datLibFac, vt::books::sales::invoiceBook(mes, suc, nModoVenNac, nModoVenExp),
                   {QString::fromUtf8(kTipos), QStringLiteral("L.nlClave AS nlClave")});
    cargaVista(datLibFacSUM, vt::books::sales::invoiceBookSums(mes, suc));
    // acopla passes on changes of the book's scroll bar, and a reload of the sums need not cause
    // one, so the position is copied once by hand.
    grdLibFacSUM->horizontalScrollBar()->setValue(grdLibFac->horizontalScrollBar()->value());
}

void LibVta::MuestraLibroBoletas()
{
    CmdExpExcel->show();
    CmdExpExcel->setEnabled(true);
    grdLibBol->setEnabled(true);
    grdLibBolSUM->setEnabled(true);
    const int16_t mes = gSesionLibros.nMes;
    const int32_t suc = gSesionLibros.nlNumItemSuc;
    cargaVista(datLibBol, vt::books::sales::receiptsBook(mes, suc),
               {QString::fromUtf8("CASE L.TipoVta WHEN 0 THEN 'Ventas con Boletas' WHEN 1 THEN 'Ventas Menores' "
                                  "WHEN 2 THEN 'Ventas Exentas' WHEN -1 THEN 'Devolución Boletas' WHEN 3 THEN 'VCPME' "
                                  "END AS sTipoVtaTxt"),
                QString::fromUtf8("CASE L.MesDev WHEN 0 THEN 'Igual o inferior a 3 meses' WHEN 1 THEN "
                                  "'Posterior a 3 meses' WHEN 2 THEN 'Dev. Boletas Exentas' END AS sMesDevTxt")});
    cargaVista(datLibBolSUM, vt::books::sales::receiptsBookSums(mes, suc));
    grdLibBolSUM->horizontalScrollBar()->setValue(grdLibBol->horizontalScrollBar()->value());

    SumasBoletasDevol t;
    SumaBoletasDevolSinVCPME(1, mes, suc, t);
    auto pon = [this](const char* nombre, double v) {
        findChild<QLabel*>(QLatin1String(nombre))->setText(vt::locale::formatAmount(v) + QStringLiteral(" "));
    };
    pon("lblBolExen", t.ndBolMonExe);
    pon("lblBolAfecto", t.ndBolMonAfe);
    pon("lblBolIva", t.ndBolMonIva);
    pon("lblBolILA", t.ndBolMonIla);
    pon("lblVcpmeAfe", t.ndVcpmeMonAfe);
    pon("lblVcpmeIVA", t.ndVcpmeMonIva);
    pon("lblVcpmeIla", t.ndVcpmeMonIla);
    // Returns come as positive amounts and are shown negative in this summary, whereas the
    // receipts tab shows them in brackets.
    pon("lblInferiorExen", -t.ndDevInfExe);
    pon("lblInferiorAfecto", -t.ndDevInfAfe);
    pon("lblInferiorIva", -t.ndDevInfIva);
    pon("lblInferiorILA", -t.ndDevInfIla);
    pon("lblSuperiorExen", -t.ndDevSupExe);
    pon("lblSuperiorAfecto", -t.ndDevSupAfe);
    pon("lblSuperiorIva", -t.ndDevSupIva);
    pon("lblsuperiorILA", -t.ndDevSupIla);
    pon("LblDevExen", -t.ndDevMonExe);
    // The totals subtract the positive return amounts, not the negated ones shown. Exempt receipts
    // of 1,000 with returns of 100, 50 and 30 leave 820. The returns of exempt receipts enter this
    // total alone, as they have no taxed amount, VAT or other tax.
    pon("lblTotalExen", t.ndBolMonExe - (t.ndDevInfExe + t.ndDevSupExe + t.ndDevMonExe));
    pon("lblTotalAfecto", t.ndBolMonAfe + t.ndVcpmeMonAfe - (t.ndDevInfAfe + t.ndDevSupAfe));
    pon("lblTotalIva", t.ndBolMonIva + t.ndVcpmeMonIva - (t.ndDevInfIva + t.ndDevSupIva));
    pon("lblTotalILA", t.ndBolMonIla + t.ndVcpmeMonIla - (t.ndDevInfIla + t.ndDevSupIla));
}

void LibVta::MuestraLibroGuias()
{
    CmdExpExcel->show();
    CmdExpExcel->setEnabled(true);
    grdLibGuia->setEnabled(true);
    grdLibGuiaDSUM->setEnabled(true);
    fraTipoIng->show();
    lblTipoIng->setText(QStringLiteral("DETALLADO"));
    // The guide book needs no computed texts, so both queries run unwrapped and bring their own
    // column names.
    cargaVista(datLibGuiaD, vt::books::sales::guideBook(gSesionLibros.nMes, gSesionLibros.nlNumItemSuc));
    cargaVista(datLibGUIADSUM, vt::books::sales::guideBookSums(gSesionLibros.nMes, gSesionLibros.nlNumItemSuc));
}

int LibVta::listaAlFrente() const
{
    // On the receipts tab the answer depends on the list that had the focus or was used last,
    // which nGrillaBolDev remembers even while a button is being clicked. The books, the Form 29
    // pages and the posting tab have no list to act on.
    switch (tabVentas->currentIndex()) {
    case 0: return Nacional;
    case 1: return Exportacion;
    case 2: return nGrillaBolDev == 0 ? Boletas : nGrillaBolDev == 1 ? Devoluciones : SinLista;
    case 3: return Guias;
    default: return SinLista;
    }
}

int32_t LibVta::claveActual(int lista) const
{
    const vt::ui::QueryGridModel* m[] = {datVtaNac, datVtaExp, datVtaBol, datVtaDev, datVtaGuiaD};
    QTableView* g[] = {grdVtaNac, grdVtaExp, grdVtaBol, grdVtaDev, GrdGuia};
    // The null test covers the lists whose page has not been built yet.
    if (lista < 0 || lista > 4 || !g[lista])
        return 0;
    const QModelIndex i = g[lista]->currentIndex();
    // Without a current row the result is 0, which the callers take in different ways:
    // EliminaRegistro does nothing, and AbreDocumento opens a new document.
    if (!i.isValid())
        return 0;
    return m[lista]->value(i.row(), QStringLiteral("nlNumItem")).toString().trimmed().toInt();
}

QString LibVta::prefijoMensaje() const
{
    // Establishment 1 is called head office when the combo is in use, that is, when there are
    // several to choose from, and company when PreparaVentana hid the combo because there was just
    // one. isHidden tells what was asked of the combo itself, whether or not the window is on
    // screen.
    if (gSesionLibros.nlNumItemSuc == 1)
        return !cmbCodSuc->isHidden() ? QStringLiteral("La Casa Matriz, ") : QStringLiteral("La Empresa, ");
    return QStringLiteral("La Sucursal seleccionada,");
}

QString LibVta::palabraPregunta() const
{
    if (gSesionLibros.nlNumItemSuc == 1)
        return !cmbCodSuc->isHidden() ? QStringLiteral("Casa Matriz?") : QStringLiteral("Empresa?");
    return QStringLiteral("Sucursal seleccionada?");
}

void LibVta::AbreDocumento(int32_t clave)
{
    const int tab = tabVentas->currentIndex();
    // The key travels to the entry dialog through this global, so it must be set before the dialog
    // is opened; 0 tells it to start a new document.
    gIdRegistro = clave;
    // This stops just new entries in the totalized national list, and just when the month already
    // has the nFilasTotalizadas rows worked out by AplicaTipoIngreso. Opening an existing row
    // passes, since its key is not 0.
    if (clave == 0 && tab == 0 && gSesionLibros.nTipoIngreso == 1
        && HayRegistrosSucursalMes(gSesionLibros.nlNumItemSuc, QStringLiteral("VentasFacturaNac"), nFilasTotalizadas)) {
        vt::msg::MsgBox(prefijoMensaje()
                            + QString::fromUtf8("se definió como ingreso de datos Totalizado, por lo tanto Ud. ya ha "
                                                "completado el ingreso de datos."),
                        Buttons::Ok, Icon::Information);
        return;
    }
    MuestraDialogoDocumento(tab);
}

void LibVta::MuestraDialogoDocumento(int tab)
{
    const int lista = tab == 2   ? (nGrillaBolDev == 0   ? Boletas
                                    : nGrillaBolDev == 1 ? Devoluciones
                                                         : SinLista)
                      : tab <= 1 ? tab
                      : tab == 3 ? Guias
                                 : SinLista;
    if (lista == SinLista)
        return;
    // The dialog is looked up before any connection is changed, so that leaving here needs no
    // restoring.
    const auto abre = dialogoDocumento(lista, this);
    if (!abre)
        return;
    // The dialog works on its own connections; the window's come back when it closes, and also
    // when they could not be opened, or the window would go on without its own.
    if (!AbrirBasesLibros()) {
        vt::msg::MsgBox(gMensaje, Buttons::Ok, Icon::Critical);
        RecuperaGestorAlias();
        return;
    }
    abre();
    if (!RecuperaGestorAlias()) {
        vt::msg::MsgBox(gMensaje, Buttons::Ok, Icon::Critical);
        return;
    }
    // The list is read after RecuperaGestorAlias has brought back the window's connections, not
    // before, because cargaLista uses the books database of the window.
    cargaLista(lista);
    // The general total stands under the two lists: a receipt or a return just saved is in it.
    if (lista == Boletas || lista == Devoluciones)
        ActualizaTotalesBoletas();
    QTableView* g[] = {grdVtaNac, grdVtaExp, grdVtaBol, grdVtaDev, GrdGuia};
    auto* m = static_cast<vt::ui::QueryGridModel*>(g[lista]->model());
    // The model can hold part of its rows at first, so rowCount gives the true last row just after
    // all are fetched. That row becomes the current one, at column 1 because column 0 is hidden.
    m->fetchAll();
    if (m->rowCount() > 0)
        g[lista]->setCurrentIndex(m->index(m->rowCount() - 1, 1));
    g[lista]->setFocus();
    cmdAdd->setFocus();
}

void LibVta::EliminaRegistro()
{
    static const char* const palabras[] = {"ventas nacionales, para la ", "ventas de exportación, para la ",
                                           "ventas con boletas, para la ", "devolución de boletas, para la ",
                                           "Guia de Despacho, para la "};
    const int lista = listaAlFrente();
    if (lista == SinLista)
        return;
    // Key 0 means that no row is current, and no question is asked then.
    const int32_t clave = claveActual(lista);
    if (clave == 0)
        return;
    if (vt::msg::MsgBox(QString::fromUtf8("¿Está seguro de eliminar el registro seleccionado de ")
                            + QString::fromUtf8(palabras[lista]) + palabraPregunta(),
                        Buttons::YesNo, Icon::Question)
        != Answer::Yes) {
        if (cmdAdd->isEnabled())
            cmdAdd->setFocus();
        return;
    }
    // The table name comes from this fixed list and the key is bound as a parameter, so nothing
    // typed by the user enters the statement text. The order is that of Lista.
    static const char* const tablas[] = {"VentasFacturaNac", "VentasFacturaExp", "VentasBoletas", "VentasDevolucion",
                                         "VENTASGUIADESPACHO"};
    // The document and its lines go together or not at all.
    vt::db::Database& db = vt::books::booksDatabase();
    vt::db::Error err;
    {
        vt::db::Transaction tx(db, err);
        // ok starts from the opening of the transaction: if that failed, nothing is executed. From
        // here on a false ok leaves without a commit, and the transaction undoes the deletion when
        // it goes out of scope.
        bool ok = err.ok()
                  && db.execute(QStringLiteral("DELETE FROM ") + QLatin1String(tablas[lista])
                                    + QStringLiteral(" WHERE nlNumItem = ?"),
                                {clave}, err);
        if (ok) {
            switch (lista) {
            case Nacional: ok = EliminarDetVtaNac(clave, -1); break;
            case Exportacion: ok = EliminarDetVtaExp(clave); break;
            case Boletas: ok = EliminarDetVtaBol(clave); break;
            case Devoluciones: ok = EliminarDetVtaDev(clave); break;
            // Guides have no lines to delete here; removing the row is the whole job.
            default: break;
            }
            if (ok && !tx.commit(err))
                ok = false;
            if (!ok && err.ok())
                return; // the line deletion showed its own message; the rollback restores the row
        }
        if (!ok) {
            vt::books::dbCallFailed(err);
            vt::books::sales::showError(err.number, err.text);
            return;
        }
    }
    // Reached just after a successful commit and outside the block of the transaction, so the list
    // is read from what was finally stored.
    cargaLista(lista);
    if (lista == Boletas || lista == Devoluciones)
        ActualizaTotalesBoletas();
}

void LibVta::EliminaMes()
{
    static const char* const palabras[] = {"ventas nacionales, para la ", "ventas de Exportación, para la ",
                                           "ventas con boletas, para la ", "devolución de boletas, para la ",
                                           "Guias de Despachos, para la "};
    const int lista = listaAlFrente();
    if (lista == SinLista) {
        cmdAdd->setFocus();
        return;
    }
    const vt::ui::QueryGridModel* m[] = {datVtaNac, datVtaExp, datVtaBol, datVtaDev, datVtaGuiaD};
    // An empty list ends here without a question. The check looks at the rows in the model, while
    // the deletion below goes by month and establishment.
    if (m[lista]->rowCount() == 0)
        return;
    if (vt::msg::MsgBox(QString::fromUtf8("¿Está seguro de eliminar la información mensual de ")
                            + QString::fromUtf8(palabras[lista]) + palabraPregunta(),
                        Buttons::YesNo, Icon::Question)
        != Answer::Yes) {
        if (cmdAdd->isEnabled())
            cmdAdd->setFocus();
        return;
    }
    const int16_t mes = gSesionLibros.nMes;
    const int32_t suc = gSesionLibros.nlNumItemSuc;
    // Declared after the question, so the busy cursor covers the deletion and the reload but not
    // the time the user takes to answer.
    vt::msg::BusyCursor reloj;
    switch (lista) {
    case Nacional: EliminarMesVtaNac(mes, suc); break;
    case Exportacion: EliminarMesVtaExp(mes, suc); break;
    case Boletas: EliminarMesVtaBoletas(mes, suc); break;
    case Devoluciones: EliminarMesVtaDevolucion(mes, suc); break;
    case Guias: EliminarMesGuiaDesp(mes, suc); break;
    default: break;
    }
    cargaLista(lista);
    if (lista == Boletas || lista == Devoluciones)
        ActualizaTotalesBoletas();
    cmdAdd->setFocus();
}

bool LibVta::eventFilter(QObject* watched, QEvent* event)
{
    // Focus is what links the Delete buttons to one of the two lists of the receipts tab: the last
    // one entered stays noted when the focus moves on to a button.
    if (event->type() == QEvent::FocusIn) {
        if (watched == grdVtaBol)
            nGrillaBolDev = 0;
        else if (watched == grdVtaDev)
            nGrillaBolDev = 1;
    }
    // A typed key opens the current row as a double click does; Enter never does, and Tab not in
    // the national and guide lists.
    if (event->type() == QEvent::KeyPress) {
        const std::pair<QObject*, int> listas[] = {{grdVtaNac, Nacional},
                                                   {grdVtaExp, Exportacion},
                                                   {grdVtaBol, Boletas},
                                                   {grdVtaDev, Devoluciones},
                                                   {GrdGuia, Guias}};
        // A view not built yet is null in this table and cannot match, because the watched object
        // never is.
        for (const auto& [g, lista] : listas) {
            if (g != watched)
                continue;
            auto* k = static_cast<QKeyEvent*>(event);
            // Returning false hands the key on to the view, which handles it as usual.
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
                return false;
            if (k->key() == Qt::Key_Tab && (lista == Nacional || lista == Guias))
                return false;
            // Keys that produce no text, such as arrows and function keys, are left to the view,
            // or the user could not move through the list. Tab is let past this test by name, so
            // in the other lists it opens the row whatever text it carries.
            if (k->text().isEmpty() && k->key() != Qt::Key_Tab)
                return false;
            if (lista == Boletas || lista == Devoluciones)
                nGrillaBolDev = lista == Boletas ? 0 : 1;
            // With no current row the key is 0 and a new document is opened. The true below keeps
            // the view from also handling the key, for example as a search by letter.
            AbreDocumento(claveActual(lista));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The Close button, Escape and the window's own close box all end in done, since QDialog turns the
// last two into reject, which calls it. That makes it the one place for work due at closing. The
// eleven models are emptied before the figures are passed on.
void LibVta::done(int result)
{
    for (auto* m : {datVtaNac, datVtaExp, datVtaBol, datVtaDev, datVtaGuiaD, datLibFac, datLibFacSUM, datLibBol,
                    datLibBolSUM, datLibGuiaD, datLibGUIADSUM})
        m->clear();
    // The month's sales figures go to the Form 29 on every closing.
    TraspasaLibroF29(gSesionLibros.nMes, gSesionLibros.nAno, 4);
    QDialog::done(result);
}

namespace vt::books {

// The two fields are set before cargar, which picks the first tab from nIdTabIni. apertura is
// declared first and so outlives the window. If finish answers false the window is destroyed
// without being shown; done is not called then, and no figures go to the Form 29.
void showLibVta(int16_t nIdTabIni, int16_t nTipoActividad)
{
    vt::books::BookOpening apertura;
    LibVta ventana;
    ventana.nIdTabIni = nIdTabIni;
    ventana.nTipoActividad = nTipoActividad;
    ventana.cargar();
    if (apertura.finish())
        vt::msg::runModal(ventana);
}

} // namespace vt::books
