// The withholdings book window (LibRet): the month's documents of the establishment, the book with its
// totals and the Form 29 figures. Its rules are in books/withholdings/ListadosRet.h and TotalesRet.h.

#include "books/store/BasesLibros.h"
#include "books/store/BooksSession.h"
#include "books/store/Establecimientos.h"
#include "books/store/ParametrosLibros.h"
#include "books/store/ui/AyudasLibro.h"
#include "books/withholdings/ExportaRet.h"
#include "books/withholdings/ListadosRet.h"
#include "books/withholdings/TotalesRet.h"
#include "books/withholdings/internal/WithholdingsDb.h"
#include "books/withholdings/ui/RetencionesUi.h"
#include "common/Conversions.h"
#include "common/SystemFiles.h"
#include "common/ui/DeferredPage.h"
#include "common/ui/GridModels.h"
#include "common/ui/InputControls.h"
#include "form29/LineCode.h"
#include "form29/feed/BookTotalsFile.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"
#include "printing/Despacha.h"
#include "printing/FormPrinters.h"
#include "session/Period.h"
#include "session/PrintState.h"
#include "session/Routines.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <array>
#include <cmath>
#include <memory>

using vt::msg::Answer;
using vt::msg::Buttons;
using vt::msg::Icon;
using vt::ui::CellFormat;
using vt::ui::GridColumn;

namespace {

// Columns of the three book grids; the first carries the row's key.
std::vector<GridColumn> columnasF29(bool totalizado)
{
    // Positions matter here: DefineTipoIngreso hides columns by number (0 for the key, then 1, 5
    // and 8 in totals mode), and columnasF50 replaces position 1. A column inserted in the middle
    // shifts all of these. nDiaPago is not a field of the listing itself; withDay adds it.
    return {{QStringLiteral("NumItem"), QStringLiteral("nlNumItem")},
            {QStringLiteral("R.U.T."), QStringLiteral("sRut"), CellFormat::Rut, 0, 90},
            {totalizado ? QStringLiteral("Establecimiento") : QStringLiteral("Nombre"), QStringLiteral("sNombre"),
             CellFormat::Text, 0, 220},
            {QString::fromUtf8("Dirección"), QStringLiteral("sDireccion"), CellFormat::Text, 0, 180},
            {QString::fromUtf8("DÍa de Pago"), QStringLiteral("nDiaPago"), CellFormat::Text, 0, 90},
            {QString::fromUtf8("Nº Documento"), QStringLiteral("nlNumDoctxt"), CellFormat::Text, 0, 95},
            {QStringLiteral("Tipo"), QStringLiteral("cTipoRet"), CellFormat::Text, 0, 150},
            {QStringLiteral("Neto"), QStringLiteral("ndNeto"), CellFormat::Amount, 0, 95},
            {QStringLiteral("Dato Usuario"), QStringLiteral("sCodDatoUsuario"), CellFormat::Text, 0, 80}};
}

// Starts from the detailed F29 columns, so the two lists share their order and widths. It takes no
// mode, because this model is made once in the constructor and not rebuilt when the entry mode
// changes.
std::vector<GridColumn> columnasF50()
{
    auto c = columnasF29(false);
    // Position 1 is the R.U.T. column. It is replaced by a plain text column because a foreign tax
    // id does not follow the R.U.T. layout.
    c[1] = {QStringLiteral("TAX ID"), QStringLiteral("cRefExp"), CellFormat::Text, 0, 110};
    return c;
}

// The thirteen columns of the whole book. The five amounts must stay together at positions 7 to
// 11, because columnasSumas finds them there, and DefineTipoIngreso hides columns by their
// position.
std::vector<GridColumn> columnasLibro(bool totalizado)
{
    return {
        {QStringLiteral("NumItem"), QStringLiteral("nlNumItem")},
        {QStringLiteral("Rut/Tax Id"), QStringLiteral("cRutRef"), CellFormat::Text, 0, 110},
        {totalizado ? QStringLiteral("Establecimiento") : QStringLiteral("Nombre"), QStringLiteral("sNombre"),
         CellFormat::Text, 0, 200},
        {QString::fromUtf8("Dirección"), QStringLiteral("sDireccion"), CellFormat::Text, 0, 160},
        {QString::fromUtf8("DÍa de Pago"), QStringLiteral("nDiaPago"), CellFormat::Text, 0, 90},
        {QString::fromUtf8("Nº Documento"), QStringLiteral("nlNumDoctxt"), CellFormat::Text, 0, 95},
        {QStringLiteral("Tipo"), QStringLiteral("cTipoRet"), CellFormat::Text, 0, 140},
        {QStringLiteral("Monto Bruto"), QStringLiteral("ndBruto"), CellFormat::Amount, 0, 95},
        {QStringLiteral("Impuesto Retenido"), QStringLiteral("ndImpto"), CellFormat::Amount, 0, 125},
        {QString::fromUtf8("Retención  3% préstamo 2020"), QStringLiteral("ndPrestamo"), CellFormat::Amount, 0, 190},
        {QString::fromUtf8("Crédito"), QStringLiteral("ndCredito"), CellFormat::Amount, 0, 95},
        {QStringLiteral("Neto"), QStringLiteral("ndNeto"), CellFormat::Amount, 0, 95},
        {QStringLiteral("Dato Usuario"), QStringLiteral("sCodDatoUsuario"), CellFormat::Text, 0, 80}};
}

// Builds the one-row totals grid from the book's own columns, so that widths and formats agree and
// each sum can sit under its amount. The names in the array are the aliases that the sum statement
// in CargaLista gives, in column order.
std::vector<GridColumn> columnasSumas()
{
    auto c = columnasLibro(false);
    const char* sumas[] = {"ndSUMBruto", "ndSUMImpto", "ndSumPrestamo", "ndSUMCredito", "ndSUMNeto"};
    // The bound equals the number of columns in columnasLibro and must change with it. Positions 7
    // to 11 take their sums, so i = 9 gives sumas[2], ndSumPrestamo; the other positions get the
    // field "-", which the sum statement does not return.
    for (int i = 0; i < 13; ++i) {
        c[i].heading.clear();
        c[i].field = i >= 7 && i <= 11 ? QLatin1String(sumas[i - 7]) : QStringLiteral("-");
    }
    return c;
}

// A listing with the day of payment as the grid shows it ("dd").
QString withDay(const QString& sql)
{
    // The listing becomes a subquery, so it must be a complete SELECT that returns dtFechaDoc. The
    // wrapper adds no placeholders, so the listing's parameters bind in the same order as before.
    return QStringLiteral("SELECT L.*, Format(L.dtFechaDoc, 'dd') AS nDiaPago FROM (") + sql + QStringLiteral(") AS L");
}

// The trailing space keeps the last digit off the edge of the right-aligned labels.
QString amountLabel(double v) { return vt::locale::formatAmount(v) + QStringLiteral(" "); }

// Common set-up for the four tables. Cells cannot be edited in place, since changes go through the
// detail windows, and with single-row selection the current row is the one that opening and
// deleting act on.
QTableView* grid(QWidget* padre, const QString& nombre)
{
    auto* g = new QTableView(padre);
    g->setObjectName(nombre);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->setDefaultSectionSize(22);
    return g;
}

QPushButton* boton(QWidget* padre, const QString& texto, const QString& nombre)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    // Qt makes the push buttons of a dialog automatic defaults, so Enter could press one while the
    // focus is in a grid. Turning that off leaves Enter without such an effect.
    b->setAutoDefault(false);
    return b;
}

// A read-only amount box that starts at zero. Its object name is more than a label: the Muestra
// methods find the box again through findChild with the same name.
TextNumero* caja(QWidget* padre, const QString& nombre)
{
    auto* n = new TextNumero(padre);
    n->setObjectName(nombre);
    n->setReadOnly(true);
    n->setMinimumWidth(120);
    n->setValue(0);
    return n;
}

} // namespace

// Builds the window, loads the first list and only then listens for tab changes. The F50 and sums
// models must exist before RecargaLibro runs, because DefineTipoIngreso applies their columns and
// RecargaLibro clears them.
LibRet::LibRet(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LibRet"));
    setWindowTitle(QStringLiteral("Retenciones"));
    auto* raiz = new QVBoxLayout(this);
    auto* arriba = new QHBoxLayout;
    const vt::books::BookWindowHeader cabecera = vt::books::createBookWindowHeader(this);
    // The header's widgets are kept in members because later methods work on them directly:
    // InicializaVentana fills the combos, and MuestraPestana and CargaLista show or hide the order
    // and entry-mode frames.
    fraSucursales = cabecera.fraSucursales;
    cmbCodSuc = cabecera.cmbCodSuc;
    LblSinSuc = cabecera.LblSinSuc;
    fraOrden = cabecera.fraOrden;
    cmbOrden = cabecera.cmbOrden;
    cmbAux = cabecera.segundoOrden;
    fraTipoIng = cabecera.fraTipoIng;
    lblTipoIng = cabecera.lblTipoIng;
    vt::books::keepHeaderRoom(cabecera);
    arriba->addWidget(fraSucursales);
    arriba->addWidget(fraOrden);
    arriba->addWidget(fraTipoIng);
    arriba->addStretch();
    raiz->addLayout(arriba);

    // The order in which tabs are added is a contract. MuestraPestana chooses what to load by
    // index: 0 and 1 are the two parts, 2 the book, 3 and 4 the form summaries and 5 the
    // centralization.
    tabRet = new QTabWidget(this);
    tabRet->setObjectName(QStringLiteral("tabRet"));
    raiz->addWidget(tabRet);

    // Tabs 0 and 1: the two parts.
    auto parteTab = [this](QTableView*& g, const QString& nombre, QPushButton*& add, QPushButton*& del,
                           QPushButton*& delMes, const QString& sufijo) {
        // One builder serves both parts. The grid and button parameters are references to member
        // pointers, so the call fills in the window's own members as well as returning the page.
        auto* w = new QWidget(tabRet);
        auto* l = new QVBoxLayout(w);
        g = grid(w, nombre);
        l->addWidget(g);
        auto* b = new QHBoxLayout;
        add = boton(w, QStringLiteral("&Agregar"), QStringLiteral("cmdAdd") + sufijo);
        del = boton(w, QStringLiteral("&Eliminar"), QStringLiteral("cmdDel") + sufijo);
        delMes = boton(w, QStringLiteral("Eliminar &Mes"),
                       sufijo.isEmpty() ? QStringLiteral("CmdDelMes") : QStringLiteral("cmdDelMes") + sufijo);
        b->addWidget(add);
        b->addWidget(del);
        b->addWidget(delMes);
        b->addStretch();
        l->addLayout(b);
        return w;
    };
    tabRet->addTab(parteTab(grdRet, QStringLiteral("grdRet"), cmdAdd, cmdDel, CmdDelMes, QString()),
                   QStringLiteral("Retenciones F29"));
    tabRet->addTab(
        parteTab(grdRetF50, QStringLiteral("grdRetF50"), cmdAddF50, cmdDelF50, cmdDelMesF50, QStringLiteral("F50")),
        QStringLiteral("Retenciones F50"));
    // The two lists' models are made for the entry mode as the book loads (DefineTipoIngreso).
    DatRetF50 = new vt::ui::QueryGridModel(columnasF50(), this);
    // The F50 model lives as long as the window. Unlike the F29 and book models, it is kept by
    // DefineTipoIngreso, because its headings do not depend on the entry mode.
    grdRetF50->setModel(DatRetF50);

    // Tab 2: the whole book with its sums.
    auto* libro = new QWidget(tabRet);
    auto* ll = new QVBoxLayout(libro);
    grdRetLib = grid(libro, QStringLiteral("grdRetLib"));
    grdRetLibSUM = grid(libro, QStringLiteral("grdRetLibSUM"));
    // High enough for a single 22-pixel row and its frame, since the sums are one record.
    grdRetLibSUM->setFixedHeight(26);
    grdRetLibSUM->horizontalHeader()->hide();
    grdRetLibSUM->verticalHeader()->hide();
    // The totals grid has no scroll bar to use; it follows the book grid through the connections
    // below.
    grdRetLibSUM->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ll->addWidget(grdRetLib);
    ll->addWidget(grdRetLibSUM);
    tabRet->addTab(libro, QStringLiteral("&Libro "));
    datRetSUM = new vt::ui::QueryGridModel(columnasSumas(), this);
    grdRetLibSUM->setModel(datRetSUM);
    // When a column of the book is resized, its total takes the same width. The link goes one way,
    // as the sums grid has no visible header to drag.
    connect(grdRetLib->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int i, int, int ancho) { grdRetLibSUM->horizontalHeader()->resizeSection(i, ancho); });
    connect(grdRetLib->horizontalScrollBar(), &QScrollBar::valueChanged, grdRetLibSUM->horizontalScrollBar(),
            &QScrollBar::setValue);

    // The summaries and the posting are built when first shown.
    const auto diferida = [this](QWidget* (LibRet::*crea)(QWidget*), const char* tipo, const QString& titulo) {
        // The page keeps a pointer to the member function that builds it and calls it on first
        // show. Until then members such as cmbSecF50 and CmdTotalRETC point to nothing, which is
        // why RecargaLibro and MuestraPestana test them first.
        tabRet->addTab(new vt::ui::DeferredPage([this, crea](QWidget* padre) { return (this->*crea)(padre); },
                                                QStringLiteral("LibRet.") + QLatin1String(tipo), tabRet),
                       titulo);
    };
    diferida(&LibRet::creaResumenF29, "F29", QStringLiteral("Resumen &F29"));
    diferida(&LibRet::creaResumenF50, "F50", QStringLiteral("Resumen F50"));
    diferida(&LibRet::creaCentralizacion, "Centralizacion", QString::fromUtf8("&Centralización"));

    auto* pie = new QHBoxLayout;
    auto* ayuda = boton(this, QStringLiteral("L"), QStringLiteral("Libro"));
    ayuda->setToolTip(QString::fromUtf8("Guía de Libros Auxiliares"));
    ayuda->setFixedWidth(30);
    CmdInf = boton(this, QStringLiteral("&Informe"), QStringLiteral("CmdInf"));
    CmdExpExcel = boton(this, QStringLiteral("Exp. Excel"), QStringLiteral("CmdExpExcel"));
    cmdCerrar = boton(this, QStringLiteral("&Cerrar"), QStringLiteral("cmdCerrar"));
    pie->addWidget(ayuda);
    pie->addStretch();
    pie->addWidget(CmdInf);
    pie->addWidget(CmdExpExcel);
    pie->addWidget(cmdCerrar);
    raiz->addLayout(pie);
    resize(1180, 600);

    // Item 0 means a new record; IngresaRetencion then applies its checks before it opens the
    // detail window.
    connect(cmdAdd, &QPushButton::clicked, this, [this] { IngresaRetencion(1, 0); });
    connect(cmdAddF50, &QPushButton::clicked, this, [this] { IngresaRetencion(2, 0); });
    // A double click anywhere on a part's grid, rows or none, opens its current row (a new one
    // when there is none).
    for (QTableView* g : {grdRet, grdRetF50}) {
        // Both objects need the filter: Qt sends key presses to the table itself but mouse events
        // to its viewport.
        g->installEventFilter(this);
        g->viewport()->installEventFilter(this);
    }
    connect(cmdDel, &QPushButton::clicked, this, [this] { eliminaRegistro(1); });
    connect(cmdDelF50, &QPushButton::clicked, this, [this] { eliminaRegistro(2); });
    connect(CmdDelMes, &QPushButton::clicked, this, [this] { eliminaMes(1); });
    connect(cmdDelMesF50, &QPushButton::clicked, this, [this] { eliminaMes(2); });
    // The activated signal comes from a choice by the user, not from setCurrentIndex, so filling
    // the combo does not start a reload. The comparison avoids reading the book again when the
    // same establishment is picked.
    connect(cmbCodSuc, &QComboBox::activated, this, [this] {
        const int32_t s = cmbCodSuc->currentData().toInt();
        if (s != gSesionLibros.nlNumItemSuc) {
            gSesionLibros.nlNumItemSuc = s;
            RecargaLibro();
        }
    });
    // Works as the establishment combo does: the order goes into the session first, because
    // RecargaLibro takes its settings from there and not from the combo.
    connect(cmbOrden, &QComboBox::activated, this, [this] {
        const auto o = static_cast<int16_t>(cmbOrden->currentData().toInt());
        if (o != gSesionLibros.nOrden) {
            gSesionLibros.nOrden = o;
            RecargaLibro();
        }
    });
    connect(CmdExpExcel, &QPushButton::clicked, this, &LibRet::exportaLibro);
    connect(CmdInf, &QPushButton::clicked, this, &LibRet::exportaF50);
    connect(ayuda, &QPushButton::clicked, this, [] { vt::showBooksGuide(84); });
    connect(cmdCerrar, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });

    // A false result lets the first load go ahead. The combos must be filled and the session's
    // order set before the book is read.
    if (!InicializaVentana())
        RecargaLibro();
    // Connected last, so that adding the tabs and the first load do not call MuestraPestana a
    // second time or before the models exist.
    vt::ui::onPageChosen(tabRet, this, [this](int tab) { MuestraPestana(tab); });
    CmdInf->hide();
    tabRet->setTabText(0, QStringLiteral("Retenc.F29"));
    tabRet->setTabText(1, QStringLiteral("Retenc.F50"));
}

// Lays out five rows of caption, base, code and amount withheld. The widgets are not kept in
// members: MuestraResumenF29 finds them by object name, so the names built here and the names used
// there must agree.
QWidget* LibRet::creaResumenF29(QWidget* padre)
{
    auto* f29 = new QWidget(padre);
    auto* l29 = new QVBoxLayout(f29);
    auto* fra29 = new QGroupBox(QStringLiteral("Retenciones de Impuestos"), f29);
    fra29->setObjectName(QStringLiteral("FraRetencionesF29"));
    auto* g29 = new QGridLayout(fra29);
    g29->addWidget(new QLabel(QStringLiteral("Base Imponible"), fra29), 0, 1);
    g29->addWidget(new QLabel(QStringLiteral("Monto Retenido"), fra29), 0, 3);
    // Each row holds the caption, the middle part of the two box names and the code label. The
    // line numbers in the first four captions are starting values, which MuestraResumenF29
    // replaces for later periods.
    const char* filas29[][4] = {{"L44 Retención 1a. Categoría :", "BIL30C50", "MRL30C50", "C.50 :"},
                                {"L46 Retención 2a. Categoría :", "BIL32C151", "MRL32C151", "C.151 :"},
                                {"L47 Retención a Directores :", "BIL33C153", "MRL33C153", "C.153 :"},
                                {"L49 Retención a Mineros :", "BIL35C56", "MRL35C56", "C.56 :"},
                                {"Total :", "TotalBI", "TotalMR", ""}};
    // Row 0 of the layout holds the headings, so entry i goes to row i + 1. Entry 0 gives the
    // boxes tnoBIL30C50F29 and tnoMRL30C50F29 and the caption lblF29Linea0.
    for (int i = 0; i < 5; ++i) {
        auto* cap = new QLabel(QString::fromUtf8(filas29[i][0]), fra29);
        cap->setObjectName(QStringLiteral("lblF29Linea") + QString::number(i));
        g29->addWidget(cap, i + 1, 0);
        g29->addWidget(caja(fra29, QStringLiteral("tno") + QLatin1String(filas29[i][1]) + QStringLiteral("F29")), i + 1,
                       1);
        g29->addWidget(new QLabel(QLatin1String(filas29[i][3]), fra29), i + 1, 2);
        g29->addWidget(caja(fra29, QStringLiteral("tno") + QLatin1String(filas29[i][2]) + QStringLiteral("F29")), i + 1,
                       3);
    }
    l29->addWidget(fra29);
    l29->addStretch();
    return f29;
}

// Builds both layouts of the Form 50 summary once, as two frames. MuestraSeccionF50 shows one at a
// time and refills the second frame for every section after the first.
QWidget* LibRet::creaResumenF50(QWidget* padre)
{
    auto* f50 = new QWidget(padre);
    auto* l50 = new QVBoxLayout(f50);
    auto* sec = new QHBoxLayout;
    sec->addWidget(new QLabel(QStringLiteral("Secciones Formulario 50 :"), f50));
    cmbSecF50 = new QComboBox(f50);
    cmbSecF50->setObjectName(QStringLiteral("cmbSecF50"));
    sec->addWidget(cmbSecF50);
    cmdImprimirF50 = boton(f50, QStringLiteral("&Imprimir..."), QStringLiteral("cmdImprimirF50"));
    sec->addStretch();
    sec->addWidget(cmdImprimirF50);
    l50->addLayout(sec);
    // Builds a frame of five rows of labels. "desde" is the number given to the first row's labels
    // and "primera" the grid column where the headings begin. The two frames use 0 to 4 and 5 to
    // 9, so they can share base names such as lblCod1 and each label can still be found.
    auto seccion = [f50](const QString& nombre, const QString& titulo, const QStringList& cabeceras,
                         const QStringList& etiquetas, int desde, int primera) {
        auto* fra = new QGroupBox(titulo, f50);
        fra->setObjectName(nombre);
        auto* g = new QGridLayout(fra);
        // Each heading spans two grid columns, a code and its value. In the first frame heading 1
        // starts at 0 + 1 * 2 = 2, over lblCod1 and lblF50Base; in the second the headings start
        // at 2, because line and description have none.
        for (int c = 0; c < cabeceras.size(); ++c)
            g->addWidget(new QLabel(cabeceras[c], fra), 0, primera + c * 2, 1, 2,
                         c == 0 && primera == 0 ? Qt::AlignLeft : Qt::AlignRight);
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < etiquetas.size(); ++c) {
                auto* l = new QLabel(fra);
                // The row number is part of the name: the third row of the second frame gives
                // lblF50Base(7), since 5 + 2 = 7.
                l->setObjectName(etiquetas[c] + QLatin1Char('(') + QString::number(desde + r) + QLatin1Char(')'));
                // The amounts are aligned to the right. The "Impto" test covers both lblF50Impto
                // and lblF50TasaImptoRet, while lblCredA63 has neither word in its name and is
                // listed apart.
                if (etiquetas[c].contains(QStringLiteral("Base")) || etiquetas[c].contains(QStringLiteral("Impto"))
                    || etiquetas[c] == QStringLiteral("lblCredA63"))
                    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                if (etiquetas[c] == QStringLiteral("lblF50_Desc"))
                    l->setMinimumWidth(260);
                g->addWidget(l, r + 1, c);
            }
        return fra;
    };
    fraTipo1 =
        seccion(QStringLiteral("fraTipo1"), QStringLiteral("Impuesto Adicional y Retenciones / L1-L5"),
                {QStringLiteral("Lín 1 a 5 Tasa 35%"), QStringLiteral("Base Imponible"),
                 QStringLiteral("Impuesto Retenido"), QString::fromUtf8("Crédito Art. 63"), QStringLiteral("Impuesto")},
                {QStringLiteral("lblF50_Lin"), QStringLiteral("lblF50_Desc"), QStringLiteral("lblCod1"),
                 QStringLiteral("lblF50Base"), QStringLiteral("lblCod2"), QStringLiteral("lblF50TasaImptoRet"),
                 QStringLiteral("lblCod3"), QStringLiteral("lblCredA63"), QStringLiteral("lblCod4"),
                 QStringLiteral("lblF50Impto"), QStringLiteral("lblSigno")},
                0, 0);
    // Here the rate comes before the base, so lblF50TasaImptoRet stands in the first pair. The
    // same label name holds the tax withheld in the first frame and the rate text in this one.
    fraTipo2 = seccion(QStringLiteral("fraTipo2"), QString::fromUtf8("Sección II"),
                       {QStringLiteral("Tasa"), QStringLiteral("Base Imponible"), QStringLiteral("Impuesto")},
                       {QStringLiteral("lblF50_Lin"), QStringLiteral("lblF50_Desc"), QStringLiteral("lblCod1"),
                        QStringLiteral("lblF50TasaImptoRet"), QStringLiteral("lblCod2"), QStringLiteral("lblF50Base"),
                        QStringLiteral("lblCod4"), QStringLiteral("lblF50Impto"), QStringLiteral("lblSigno")},
                       5, 2);
    l50->addWidget(fraTipo1);
    l50->addWidget(fraTipo2);
    l50->addStretch();

    connect(cmbSecF50, &QComboBox::activated, this, &LibRet::MuestraSeccionF50);
    // The print dialog and the Form 50 printer are other modules': the command waits for both.
    cmdImprimirF50->setEnabled(vt::session::routines().windows.count(QStringLiteral("prtImpre")) > 0
                               && vt::printing::formPrinters().has(vt::printing::FormPrint::Form50Draft));
    connect(cmdImprimirF50, &QPushButton::clicked, this, [] { vt::printing::printForm50Draft(1); });
    // Both frames stay hidden until MuestraSeccionF50 has put figures in one of them.
    fraTipo1->hide();
    fraTipo2->hide();
    llenaSeccionesF50();
    return f50;
}

// Builds the three frames of the centralization. As in the F29 summary, the boxes are reached
// later by name: "tno", the field and "CEN", so "L32C151A" becomes tnoL32C151ACEN.
QWidget* LibRet::creaCentralizacion(QWidget* padre)
{
    auto* cen = new QWidget(padre);
    auto* lc = new QGridLayout(cen);
    auto marco = [cen](const QString& nombre, const QString& titulo,
                       const std::vector<std::pair<const char*, const char*>>& filas) {
        auto* fra = new QGroupBox(titulo, cen);
        fra->setObjectName(nombre);
        auto* g = new QGridLayout(fra);
        int r = 0;
        for (const auto& [texto, campo] : filas) {
            g->addWidget(new QLabel(QString::fromUtf8(texto), fra), r, 0);
            g->addWidget(caja(fra, QStringLiteral("tno") + QLatin1String(campo) + QStringLiteral("CEN")), r, 1);
            ++r;
        }
        return fra;
    };
    lc->addWidget(
        marco(QStringLiteral("FraHonPartC"), QStringLiteral("Honorarios y/o Participaciones"),
              {{"Honorarios :", "L32C151A"}, {"Participaciones a Directores :", "L33C153A"}, {"Total :", "TotalA"}}),
        0, 0);
    lc->addWidget(marco(QStringLiteral("Frame2"), QStringLiteral("Otras Rentas"),
                        {{"Capitales Mobiliarios :", "L30C50A"},
                         {"Actividad Minera :", "L35C56A"},
                         {"Remesas Utilidades :", "L37C135A"},
                         {"Otras Remesas al Exterior :", "L38C157A"},
                         {"Total :", "TotalA2"}}),
                  1, 0);
    // This frame spans both rows of the right-hand column, beside the two frames of bases. Its
    // fields end in B and theirs in A, except that the second base total is TotalA2, to keep it
    // apart from TotalA.
    lc->addWidget(marco(QStringLiteral("FraRetencionesC"), QStringLiteral("Retenciones"),
                        {{"Capitales Mobiliarios :", "L30C50B"},
                         {"Honorarios :", "L32C151B"},
                         {"Participaciones a Directores :", "L33C153B"},
                         {"Mineros :", "L35C56B"},
                         {"Impto. Adicional 35 % :", "L37C135B"},
                         {"Impto. Adicional Otras Tasas :", "L38C157B"},
                         {"Total :", "TotalB"}}),
                  0, 1, 2, 1);
    CmdTotalRETC = boton(cen, QStringLiteral("&Totales"), QStringLiteral("CmdTotalRETC"));
    lc->addWidget(CmdTotalRETC, 2, 1, Qt::AlignRight);
    connect(CmdTotalRETC, &QPushButton::clicked, this, [this] {
        // A new window is made on each click, and its constructor reads the totals, so the figures
        // are those of the month and establishment in the session at that moment.
        LibRetTotCentra ventana(this);
        vt::msg::runModal(ventana);
    });
    return cen;
}

// Fills the establishment and order combos and settles how the establishment is shown. It loads no
// records; the constructor does that afterwards.
bool LibRet::InicializaVentana()
{
    CentrarForm(*this);
    LlenaComboSucursales(*this);
    // With a single establishment there is nothing to choose, so a label takes the place of the
    // combo. That the combo is hidden is used again later: textoSucursal and finPregunta read it
    // to choose between "Casa Matriz" and "Empresa".
    if (cmbCodSuc->count() == 1) {
        cmbCodSuc->hide();
        LblSinSuc->show();
        // The combo's data is the establishment number. A lone 9 stands for no establishment
        // defined: the tabs are disabled and the state is kept in sinSucursales_.
        if (cmbCodSuc->itemData(0).toInt() == 9) {
            LblSinSuc->setText(QString::fromUtf8("Sin Definición"));
            tabRet->setEnabled(false);
            sinSucursales_ = true;
        } else {
            cmbCodSuc->setCurrentIndex(0);
            // Number 1 as the sole entry is the company itself, so the frame loses its "Sucursal"
            // title. Any other number is shown by its own text.
            if (cmbCodSuc->itemData(0).toInt() == 1) {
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
    LlenaComboOrden(*this, 2, *cmbAux);
    cmbOrden->setCurrentIndex(0);
    // The session outlives the window and may hold the order of an earlier one. Setting the
    // combo's index does not emit activated, so the value is reset here by hand.
    gSesionLibros.nOrden = 0;
    return false;
}

// Sets the book up again after a change of establishment or order, and on opening. It loads the
// first list alone; the other tabs read their data when they are chosen.
void LibRet::RecargaLibro()
{
    {
        // The list is shown below, once the book is set up again.
        const QSignalBlocker quieto(tabRet);
        // The signals are blocked because the tab change would otherwise call MuestraPestana,
        // which is called at the end anyway, and would do so before the mode and models are
        // renewed. The page itself still switches.
        tabRet->setCurrentIndex(0);
    }
    // Must come before the clears: on opening, this call is what creates datRet.
    DefineTipoIngreso();
    datRet->clear();
    DatRetF50->clear();
    datRetSUM->clear();
    // The combo exists once the F50 summary has been shown for the first time. Its frames are
    // hidden so that figures of the previous establishment do not stay in view.
    if (cmbSecF50) {
        llenaSeccionesF50();
        fraTipo1->hide();
        fraTipo2->hide();
    }
    MuestraPestana(0);
}

// The position of each entry is the section number that MuestraSeccionF50 receives, so the two
// must change together. Years after 2002 have nine entries (0 to 8); earlier ones have seven, with
// L31-L34 last at index 6.
void LibRet::llenaSeccionesF50()
{
    cmbSecF50->clear();
    for (const char* r : {"L1-L5", "L6-L10", "L11-L15", "L16-L20", "L21-L25", "L26-L30"})
        cmbSecF50->addItem(QStringLiteral(" Impto. Adic. y Retenciones / ") + QLatin1String(r));
    if (gSesionLibros.nAno > 2002)
        for (const char* r : {"L31-L35", "L36-L40", "L41-L42"})
            cmbSecF50->addItem(QStringLiteral(" Impto. Adic. y Retenciones / ") + QLatin1String(r));
    else
        cmbSecF50->addItem(QStringLiteral(" Impto. Adic. y Retenciones / L31-L34"));
}

// Takes the entry mode and the origin of the book for the session's month and establishment into
// the session, then fits the grids to them. The other methods read the mode from the session, so
// this runs before any list is loaded.
void LibRet::DefineTipoIngreso()
{
    gSesionLibros.nTipoIngreso = TipoIngresoLibro(gSesionLibros.nlNumItemSuc, gSesionLibros.nMes, 2);
    const bool totalizado = gSesionLibros.nTipoIngreso != 0;
    lblTipoIng->setText(totalizado ? QStringLiteral("TOTALIZADO") : QStringLiteral("DETALLADO"));
    // In totals mode the book tab cannot be chosen, as the two parts already hold just totals.
    tabRet->setTabEnabled(2, !totalizado);
    gSesionLibros.nLibroOtroOrigen = LibroDeOtroOrigen(gSesionLibros.nlNumItemSuc, gSesionLibros.nMes, 2);
    // The models keep their headings: build them again for the mode.
    delete datRet;
    // The member is assigned again at once, so no dangling pointer is left. On the first run there
    // is no old model, and deleting a null pointer does nothing. When a view's model is destroyed,
    // Qt gives the view an empty one until setModel is called.
    datRet = new vt::ui::QueryGridModel(columnasF29(totalizado), this);
    grdRet->setModel(datRet);
    delete datRetLib;
    datRetLib = new vt::ui::QueryGridModel(columnasLibro(totalizado), this);
    grdRetLib->setModel(datRetLib);
    vt::ui::applyColumns(grdRet, datRet->columns());
    vt::ui::applyColumns(grdRetF50, DatRetF50->columns());
    vt::ui::applyColumns(grdRetLib, datRetLib->columns());
    vt::ui::applyColumns(grdRetLibSUM, datRetSUM->columns());
    // The sums stay under their columns, which their headings may have widened.
    for (int i = 0; i < datRetSUM->columnCount() && i < datRetLib->columnCount(); ++i)
        grdRetLibSUM->setColumnWidth(i, grdRetLib->columnWidth(i));
    // Columns are hidden after the widths are copied, because Qt reports a hidden column's width
    // as 0. Column 0 holds the record key, which stays in the model for currentItem.
    for (QTableView* g : {grdRet, grdRetF50, grdRetLib, grdRetLibSUM})
        g->setColumnHidden(0, true);
    // R.U.T., document number and user code belong to single documents, so they go in totals mode.
    // The flag is passed in both modes, which brings the columns back when the establishment
    // changes to a detailed one.
    for (int c : {1, 5, 8})
        grdRet->setColumnHidden(c, totalizado);
    // The book and its sums hide the same positions, otherwise the totals would slide out from
    // under their amounts.
    for (int c : {1, 5, 11}) {
        grdRetLib->setColumnHidden(c, totalizado);
        grdRetLibSUM->setColumnHidden(c, totalizado);
    }
}

// Turns off the grids, the entry buttons and the order and mode frames, then lets the branch for
// the chosen tab turn on what it needs. A control added for one tab has to be switched off here as
// well, or it would stay on when the user moves to another.
void LibRet::MuestraPestana(int tab)
{
    for (QTableView* g : {grdRet, grdRetF50, grdRetLib, grdRetLibSUM})
        g->setEnabled(false);
    for (QPushButton* b : {cmdAdd, cmdDel, CmdDelMes, cmdAddF50, cmdDelF50, cmdDelMesF50}) {
        b->setEnabled(false);
        b->hide();
    }
    fraOrden->hide();
    fraTipoIng->hide();
    // Has to come before the branches below: the summary methods look up widgets that do not exist
    // until the page is built.
    vt::ui::ensureBuilt(tabRet->widget(tab));
    if (CmdTotalRETC)
        CmdTotalRETC->setEnabled(false);
    CmdExpExcel->setEnabled(false);
    CmdExpExcel->hide();
    if (tab <= 2) {
        CmdInf->setVisible(tab == 1);
        if (tab == 2) {
            CmdExpExcel->show();
            CmdExpExcel->setEnabled(true);
        }
        CargaLista(tab);
    } else if (tab == 3) {
        MuestraResumenF29();
    } else if (tab == 4) {
        MuestraResumenF50();
    } else if (tab == 5) {
        MuestraCentralizacion();
    }
}

// Reads one part into its model: 1 for F29, 2 for F50, 3 for the whole book. It returns false when
// the listing cannot be prepared or read; a failed read is reported to the user here, so callers
// need not do it.
bool LibRet::loadPart(int parte)
{
    const bool totalizado = gSesionLibros.nTipoIngreso != 0;
    // The two listings differ in their SQL but come back in the same shape, text and parameters,
    // so the rest of the method does not depend on the mode.
    const auto q = totalizado ? vt::books::totalizedListing(gSesionLibros.nMes, gSesionLibros.nlNumItemSuc, parte)
                              : vt::books::detailedListing(gSesionLibros.nMes, gSesionLibros.nlNumItemSuc, parte);
    if (!vt::books::prepareListing())
        return false;
    vt::ui::QueryGridModel* model = parte == 1 ? datRet : parte == 2 ? DatRetF50 : datRetLib;
    vt::db::Error err;
    // A listing that fails leaves the grid as it was: its first row is read apart first, which
    // costs the same for a month of any size.
    vt::ui::QueryGridModel prueba(model->columns());
    model->setKeyField(QStringLiteral("nlNumItem"));
    // The trial and the real read use the same text and parameters, apart from the LIMIT. The
    // second runs if the first succeeds, so a faulty statement is caught before the visible model
    // is touched.
    if (!prueba.load(vt::books::ret::nol(), withDay(q.sql) + QStringLiteral(" LIMIT 1"), q.params, err)
        || !model->load(vt::books::ret::nol(), withDay(q.sql), q.params, err)) {
        vt::books::tellBookListUnread(vt::books::ret::nol().path(), err);
        return false;
    }
    return true;
}

// Loads the list of tabs 0 to 2 and turns on its controls. It relies on MuestraPestana having just
// switched everything off.
void LibRet::CargaLista(int tab)
{
    fraTipoIng->show();
    // Parts count from 1 and tabs from 0, so tab 2 asks for part 3, the whole book.
    const int parte = tab + 1;
    loadPart(parte);
    // The order of the rows can be chosen for documents, not for totals.
    fraOrden->setVisible(gSesionLibros.nTipoIngreso == 0);
    // A book that comes from another origin can be looked at but not changed here: the buttons
    // further down are shown and left disabled.
    const bool abierto = gSesionLibros.nLibroOtroOrigen == 0;
    if (tab == 2) {
        grdRetLib->setEnabled(true);
        grdRetLibSUM->setEnabled(true);
        // The sums grid has a column for this alias in every period, so the statement must return
        // it even when there is no loan withholding. An empty text is selected then.
        const QString prestamo =
            vt::books::ret::loanPeriod() ? QStringLiteral("Sum(ndPrestamo)") : QStringLiteral("''");
        vt::db::Error err;
        // Sums both parts together, as no part is named in the filter. Without GROUP BY the
        // statement gives one row even for a month with no records, so the totals grid keeps its
        // row.
        datRetSUM->load(
            vt::books::ret::nol(),
            QStringLiteral("SELECT Sum(ndBruto) AS ndSUMBruto, Sum(ndImpto) AS ndSUMImpto, "
                           "Sum(ndCredito) AS ndSUMCredito, Sum(ndNeto) AS ndSUMNeto, ")
                + prestamo
                + QStringLiteral(" AS ndSumPrestamo FROM Retenciones WHERE nMesWrk = ? AND nlNumItemSuc = ?"),
            {gSesionLibros.nMes, gSesionLibros.nlNumItemSuc}, err);
        // The linked scroll bars pass on changes of position only, so after a load the sums are
        // moved to where the book stands.
        grdRetLibSUM->horizontalScrollBar()->setValue(grdRetLib->horizontalScrollBar()->value());
    } else {
        QTableView* g = gridOf(parte);
        g->setEnabled(true);
        const bool f29 = parte == 1;
        const std::array<QPushButton*, 3> botones =
            f29 ? std::array<QPushButton*, 3>{cmdAdd, cmdDel, CmdDelMes}
                : std::array<QPushButton*, 3>{cmdAddF50, cmdDelF50, cmdDelMesF50};
        for (QPushButton* b : botones) {
            b->show();
            b->setEnabled(abierto);
        }
    }
}

// Gives the two part grids their mouse and keyboard shortcuts. It works on an empty grid as well,
// where the table would report no row: currentItem then gives 0 and a new record is opened.
bool LibRet::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick
        && (watched == grdRet->viewport() || watched == grdRetF50->viewport())) {
        const int parte = watched == grdRet->viewport() ? 1 : 2;
        IngresaRetencion(parte, currentItem(parte));
        // Returning true ends the event here, so the table does not handle the same double click
        // again.
        return true;
    }
    // A typed key on a part's grid opens the current row, as a double click does; Enter does not.
    if (event->type() == QEvent::KeyPress && (watched == grdRet || watched == grdRetF50)) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Arrow and function keys carry no text, so they pass through and still move around the
        // grid.
        if (!k->text().isEmpty() && k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) {
            const int parte = watched == grdRet ? 1 : 2;
            IngresaRetencion(parte, currentItem(parte));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Any part other than 1 gives the F50 grid. The whole book, part 3, must not be passed here or to
// addOf, since it has its own grid and no entry buttons.
QTableView* LibRet::gridOf(int parte) const { return parte == 1 ? grdRet : grdRetF50; }
QPushButton* LibRet::addOf(int parte) const { return parte == 1 ? cmdAdd : cmdAddF50; }

// Gives the key of the current row, or 0 when there is none or the value is not a number. Callers
// depend on that 0: IngresaRetencion takes it as a new record and eliminaRegistro as nothing to
// delete.
int32_t LibRet::currentItem(int parte) const
{
    const auto* model = parte == 1 ? datRet : DatRetF50;
    const QModelIndex i = gridOf(parte)->currentIndex();
    if (!i.isValid())
        return 0;
    return model->value(i.row(), QStringLiteral("nlNumItem")).toString().trimmed().toInt();
}

// Establishment 1 is called the head office when there are several and the company when it stands
// alone. A hidden combo is the sign of a single one; isHidden is used because it reports an
// explicit hide even if the window itself is not on screen.
QString LibRet::textoSucursal() const
{
    if (gSesionLibros.nlNumItemSuc == 1)
        return !cmbCodSuc->isHidden() ? QStringLiteral("La Casa Matriz, ") : QStringLiteral("La Empresa, ");
    return QStringLiteral("La Sucursal seleccionada,");
}

// Makes the same choice as textoSucursal, worded for the end of a question.
QString LibRet::finPregunta() const
{
    if (gSesionLibros.nlNumItemSuc == 1)
        return !cmbCodSuc->isHidden() ? QStringLiteral("Casa Matriz?") : QStringLiteral("Empresa?");
    return QStringLiteral("Sucursal seleccionada?");
}

// Decides whether the detail window may open. An existing record opens in every case; the two
// refusals below concern new records.
void LibRet::IngresaRetencion(int parte, int32_t item)
{
    // The number is passed to the detail window through this global, so it must be set before
    // AbreDetalle on every path, with 0 for a new record.
    gIdRegistro = item;
    if (item != 0) {
        AbreDetalle(parte);
        return;
    }
    if (gSesionLibros.nLibroOtroOrigen != 0) {
        vt::msg::MsgBox(textoSucursal()
                            + QString::fromUtf8(" está inhabilitada para ingresar datos desde este producto."),
                        Buttons::Ok, Icon::Information);
        return;
    }
    // In totals mode one record makes up the whole month of a part. If the part already has it, a
    // second one is refused; the existing one can still be opened from the grid.
    if (gSesionLibros.nTipoIngreso == 1
        && HayRegistrosMes(parte == 1 ? QStringLiteral("RetencionesF29") : QStringLiteral("RetencionesF50"),
                           parte == 1 ? 4 : 35)) {
        vt::msg::MsgBox(textoSucursal()
                            + QString::fromUtf8("se definió como ingreso de datos Totalizado, por lo tanto Ud. ya ha "
                                                "completado el ingreso de datos."),
                        Buttons::Ok, Icon::Information);
        return;
    }
    AbreDetalle(parte);
}

// Runs the detail window of the part and then reads the list again whatever its result was. The
// sums are not refreshed here, as they are loaded each time the book tab is chosen.
void LibRet::AbreDetalle(int parte)
{
    if (parte == 1) {
        LibRetDet d(this);
        vt::msg::runModal(d);
    } else {
        LibRetDetF50 d(this);
        vt::msg::runModal(d);
    }
    loadPart(parte);
    gridOf(parte)->setFocus();
    // The grid has already taken the focus. The add button takes it over when the book can be
    // edited; otherwise that button is disabled and the focus stays on the grid.
    if (gSesionLibros.nLibroOtroOrigen == 0)
        addOf(parte)->setFocus();
}

// Asks before deleting the current row's record. With no current row it ends without a message.
// The list is read again after a successful deletion and is left alone when EliminaRetencion
// reports failure.
void LibRet::eliminaRegistro(int parte)
{
    const int32_t item = currentItem(parte);
    if (item == 0)
        return;
    if (vt::msg::MsgBox(QString::fromUtf8("¿Está seguro de eliminar el registro seleccionado de ")
                            + QStringLiteral("retenciones, para la ") + finPregunta(),
                        Buttons::YesNo, Icon::Question)
        == Answer::No) {
        // A disabled button cannot take the focus, so it is tested first.
        if (addOf(parte)->isEnabled())
            addOf(parte)->setFocus();
        return;
    }
    if (EliminaRetencion(item))
        loadPart(parte);
}

// Deletes all the records of one part for the session's month and establishment; the other part
// stays. An empty list ends the method before the question is asked.
void LibRet::eliminaMes(int parte)
{
    if ((parte == 1 ? datRet : DatRetF50)->rowCount() == 0)
        return;
    if (vt::msg::MsgBox(QString::fromUtf8("¿Está seguro de eliminar la información mensual de ")
                            + QStringLiteral("retenciones, para la ") + finPregunta(),
                        Buttons::YesNo, Icon::Question)
        == Answer::No) {
        if (addOf(parte)->isEnabled())
            addOf(parte)->setFocus();
        return;
    }
    // The pointer is declared out here so that the busy cursor lasts until the method ends, reload
    // included. It is created after the question, which is therefore answered with the normal
    // cursor.
    std::unique_ptr<vt::msg::BusyCursor> reloj;
    if (parte == 1)
        reloj = std::make_unique<vt::msg::BusyCursor>();
    if (EliminaMesRetenciones(gSesionLibros.nMes, gSesionLibros.nlNumItemSuc, parte)) {
        loadPart(parte);
        addOf(parte)->setFocus();
    }
}

// Fills the page made by creaResumenF29, which must already be built. The totals are worked out
// again each time the tab is chosen.
void LibRet::MuestraResumenF29()
{
    // The period is text in year-month form, so comparing strings follows the calendar: "201506"
    // sorts before "201507" and keeps the built-in captions. From that month on, the line number
    // is looked up by its code.
    if (PeriodoActual() >= QStringLiteral("201507")) {
        const char* filas[][2] = {{"50", " Retención 1a. Categoría"},
                                  {"151", " Retención 2a. Categoría"},
                                  {"153", " Retención a Directores"},
                                  {"56", " Retención a Mineros"}};
        for (int i = 0; i < 4; ++i)
            findChild<QLabel*>(QStringLiteral("lblF29Linea") + QString::number(i))
                ->setText(QStringLiteral("L") + QString::number(TraerLineaCodigoF29(QLatin1String(filas[i][0])))
                          + QString::fromUtf8(filas[i][1]));
    }
    TotRetF29 t;
    TotalesRetencionesF29(1, gSesionLibros.nMes, gSesionLibros.nlNumItemSuc, t);
    const std::pair<const char*, double> cajas[] = {
        {"BIL30C50", t.BIL30C50},   {"MRL30C50", t.MRL30C50},   {"BIL32C151", t.BIL32C151}, {"MRL32C151", t.MRL32C151},
        {"BIL33C153", t.BIL33C153}, {"MRL33C153", t.MRL33C153}, {"BIL35C56", t.BIL35C56},   {"MRL35C56", t.MRL35C56},
        {"TotalBI", t.TotalBI},     {"TotalMR", t.TotalMR}};
    // The first part of each pair must be a name used in creaResumenF29. The box found is used
    // straight away, so a name changed in one place has to be changed in the other.
    for (const auto& [nombre, valor] : cajas)
        findChild<TextNumero*>(QStringLiteral("tno") + QLatin1String(nombre) + QStringLiteral("F29"))->setValue(valor);
}

// Works out the lines once for the month; a change of section afterwards reads gLineasF50 again
// without a new calculation. The last call is needed because setting the combo's index does not
// emit activated.
void LibRet::MuestraResumenF50()
{
    CalculaLineasF50(1, gSesionLibros.nMes, gSesionLibros.nlNumItemSuc);
    cmbSecF50->setCurrentIndex(0);
    MuestraSeccionF50(0);
}

// Puts one section of Form 50 on screen. Section 0 has its own frame with the withheld tax and the
// credit; all later ones share the second frame and overwrite its labels.
void LibRet::MuestraSeccionF50(int s)
{
    auto label = [this](const char* nombre, int i) {
        return findChild<QLabel*>(QLatin1String(nombre) + QLatin1Char('(') + QString::number(i) + QLatin1Char(')'));
    };
    if (s == 0) {
        fraTipo2->hide();
        for (int r = 0; r < 5; ++r) {
            // The lines are used from element 1, so the first section shows elements 1 to 5 in the
            // labels numbered 0 to 4.
            const LineaF50& l = gLineasF50[r + 1];
            label("lblF50_Lin", r)->setText(QString::number(l.nLinea));
            label("lblF50_Desc", r)->setText(l.cDescripc);
            label("lblCod1", r)->setText(l.cCod1);
            label("lblF50Base", r)->setText(amountLabel(l.ndBase));
            label("lblCod2", r)->setText(l.Cod2);
            label("lblF50TasaImptoRet", r)->setText(amountLabel(l.ndImptoRet));
            label("lblCod3", r)->setText(l.Cod3);
            label("lblCredA63", r)->setText(amountLabel(l.ndCredito63));
            label("lblCod4", r)->setText(l.Cod4);
            label("lblF50Impto", r)->setText(amountLabel(l.ndImpuesto));
            label("lblSigno", r)->setText(QStringLiteral("+"));
        }
        fraTipo1->show();
        return;
    }
    fraTipo1->hide();
    static const char* rangos[] = {"",        "L6-L10",  "L11-L15", "L16-L20", "L21-L25",
                                   "L26-L30", "L31-L35", "L36-L40", "L41-L42"};
    const bool antiguo = gSesionLibros.nAno <= 2002;
    QString rango = QLatin1String(rangos[std::min(s, 8)]);
    // Index 6 is the one entry whose range depends on the year, in step with llenaSeccionesF50.
    if (s == 6 && antiguo)
        rango = QStringLiteral("L31-L34");
    fraTipo2->setTitle(QStringLiteral("Impuesto Adicional y Retenciones / ") + rango);
    for (int r = 0; r < 5; ++r) {
        const int i = r + 5;
        // Finds the element for row r of section s: section 1 begins at 5 * 1 + 0 + 1 = 6 and
        // section 6 at 31. The labels keep the numbers 5 to 9 in every section, which is why i and
        // n are separate.
        const int n = 5 * s + r + 1;
        const LineaF50& l = gLineasF50[std::min(n, 47)];
        const bool oculta = r == 4 && s == 6 && antiguo;
        // Visibility is set in both directions, because the same labels serve all the sections and
        // a row hidden for one must come back for the next.
        for (const char* nombre : {"lblF50_Lin", "lblF50_Desc", "lblCod1", "lblF50TasaImptoRet", "lblCod2",
                                   "lblF50Base", "lblCod4", "lblF50Impto", "lblSigno"})
            label(nombre, i)->setVisible(!oculta);
        label("lblF50_Lin", i)->setText(QString::number(l.nLinea));
        label("lblF50_Desc", i)->setText(l.cDescripc);
        label("lblCod1", i)->setText(l.cCod1);
        // Comes after the loop so as to refine what it set: a line without a first code hides that
        // label even when its row is visible.
        label("lblCod1", i)->setVisible(!oculta && !l.cCod1.trimmed().isEmpty());
        label("lblF50TasaImptoRet", i)->setText(l.cTasa);
        label("lblCod2", i)->setText(l.Cod2);
        label("lblF50Base", i)->setText(amountLabel(l.ndBase));
        // This frame has three code and value pairs instead of five, and the code beside the tax
        // is the line's third one; the first frame shows Cod4 there.
        label("lblCod4", i)->setText(l.Cod3);
        label("lblF50Impto", i)->setText(amountLabel(l.ndImpuesto));
        label("lblSigno", i)->setText(QStringLiteral("+"));
    }
    fraTipo2->show();
}

// Fills the frames built by creaCentralizacion. The button can be used without a null test because
// MuestraPestana has built the page by then; it also disabled the button a moment before.
void LibRet::MuestraCentralizacion()
{
    CmdTotalRETC->setEnabled(true);
    TotRetGrupo t;
    TotalesRetencionesGrupo(1, gSesionLibros.nMes, gSesionLibros.nlNumItemSuc, t);
    const std::pair<const char*, double> cajas[] = {
        {"L32C151A", t.L32C151A}, {"L33C153A", t.L33C153A}, {"TotalA", t.TotalA},     {"L30C50A", t.L30C50A},
        {"L35C56A", t.L35C56A},   {"L37C135A", t.L37C135A}, {"L38C157A", t.L38C157A}, {"TotalA2", t.TotalA2},
        {"L30C50B", t.L30C50B},   {"L32C151B", t.L32C151B}, {"L33C153B", t.L33C153B}, {"L35C56B", t.L35C56B},
        {"L37C135B", t.L37C135B}, {"L38C157B", t.L38C157B}, {"TotalB", t.TotalB}};
    for (const auto& [nombre, valor] : cajas)
        findChild<TextNumero*>(QStringLiteral("tno") + QLatin1String(nombre) + QStringLiteral("CEN"))->setValue(valor);
}

// Opens the records of part 3, the whole book, afresh for the export and does not use the rows in
// the grid. If they cannot be opened, nothing is exported.
void LibRet::exportaLibro()
{
    vt::db::Recordset rs;
    const bool ok = gSesionLibros.nTipoIngreso != 0
                        ? AbrirRetencionesMesTotalizado(rs, gSesionLibros.nMes, gSesionLibros.nlNumItemSuc, 3)
                        : AbrirRetencionesMes(rs, gSesionLibros.nMes, gSesionLibros.nlNumItemSuc, 3);
    if (ok)
        ExportaLibroRetExcel(rs);
}

// Does the same for part 2, the Form 50 withholdings, in whichever entry mode the session has.
void LibRet::exportaF50()
{
    vt::db::Recordset rs;
    const bool ok = gSesionLibros.nTipoIngreso != 0
                        ? AbrirRetencionesMesTotalizado(rs, gSesionLibros.nMes, gSesionLibros.nlNumItemSuc, 2)
                        : AbrirRetencionesMes(rs, gSesionLibros.nMes, gSesionLibros.nlNumItemSuc, 2);
    if (ok)
        IMP_EXCELF50(rs);
    rs.close();
}

// QDialog ends in done for the close button, Escape and the window's own close box alike, so the
// work placed here is carried out however the user leaves.
void LibRet::done(int result)
{
    datRet->clear();
    datRetSUM->clear();
    // The book-totals file takes the withholdings section as the window closes.
    TraspasaLibroF29(gSesionLibros.nMes, gSesionLibros.nAno, 2);
    // Comes last because it hides the dialog and ends its modal loop.
    QDialog::done(result);
}

// --- centralization summary ------------------------------------------------------------------------

LibRetTotCentra::LibRetTotCentra(QWidget* parent) : QDialog(parent)
{
    // All the work is done in the constructor: it reads the totals, places them and stays
    // unchanged until closed. It takes month and establishment from the session, so it can be
    // opened from LibRet or by itself.
    setObjectName(QStringLiteral("LibRetTotCentra"));
    setWindowTitle(QStringLiteral("Resumen Centralizado por Honorarios y/o Participaciones"));
    auto* raiz = new QVBoxLayout(this);
    auto* fra = new QGroupBox(this);
    auto* g = new QGridLayout(fra);
    g->addWidget(new QLabel(QStringLiteral("Debe"), fra), 0, 1, Qt::AlignHCenter);
    g->addWidget(new QLabel(QStringLiteral("Haber"), fra), 0, 2, Qt::AlignHCenter);
    const char* debe[] = {"Capitales Mobiliarios :", "Honorarios",           "Participación a Directores",
                          "Actividad Minera",        "Impto.Adicional 35% ", "Impto. Adicional Otras Tasas"};
    TotRetCentra t;
    // Totals that could not be read whole (told) show no figures rather than partial ones.
    const bool leidos = TotalesCentralizacionRetenciones(gSesionLibros.nlNumItemSuc != 0 ? 1 : 0, gSesionLibros.nMes,
                                                         gSesionLibros.nlNumItemSuc, t);
    // The amounts are shown without a sign, since the debit or credit column already tells the
    // side. When the totals were not read the box is emptied, which keeps "unknown" apart from a
    // real zero.
    auto valor = [this, leidos](const QString& nombre, double v) {
        auto* n = caja(this, nombre);
        if (leidos)
            n->setValue(std::fabs(v));
        else
            n->clear();
        return n;
    };
    // The row counter runs on through both loops: debits take rows 1 to 6, credits 7 to 9, and the
    // totals land on row 10.
    int r = 1;
    for (int i = 0; i < 6; ++i, ++r) {
        auto* l = new QLabel(QString::fromUtf8(debe[i]), fra);
        l->setObjectName(QStringLiteral("LblDescrip(%1)").arg(i));
        g->addWidget(l, r, 0);
        g->addWidget(valor(QStringLiteral("TnoMonDebe(%1)").arg(i), t.MonDebe[i]), r, 1);
    }
    // Each pair carries its own index into MonHaber, since the rows are not consecutive: index 1
    // is left out here and its box name is used in the foot of the window.
    const std::pair<int, const char*> haber[] = {
        {0, "Total de Retenciones"}, {2, "Honorarios y Particip. por Pagar "}, {3, "Otras Rentas por Pagar "}};
    for (const auto& [i, texto] : haber) {
        g->addWidget(new QLabel(QString::fromUtf8(texto), fra), r, 0);
        g->addWidget(valor(QStringLiteral("TnoMonHaber(%1)").arg(i), t.MonHaber[i]), r, 2);
        ++r;
    }
    g->addWidget(new QLabel(QStringLiteral("Total"), fra), r, 0);
    g->addWidget(valor(QStringLiteral("TnoTotalDEBE"), t.TotalDebe), r, 1);
    g->addWidget(valor(QStringLiteral("TnoTotalHABER"), t.TotalHaber), r, 2);
    raiz->addWidget(fra);
    auto* pie = new QHBoxLayout;
    pie->addWidget(new QLabel(QString::fromUtf8("Crédito por Impto. Adicional"), this));
    pie->addWidget(valor(QStringLiteral("TnoMonHaber(1)"), 0));
    pie->addStretch();
    auto* cerrar = boton(this, QStringLiteral("&Cerrar"), QStringLiteral("CmdTotal"));
    pie->addWidget(cerrar);
    raiz->addLayout(pie);
    connect(cerrar, &QPushButton::clicked, this, &QDialog::accept);
}

// --- registration ----------------------------------------------------------------------------------

namespace vt::books {

// Enters the two windows under their names, so that other modules can open them through the
// session's routines without depending on these classes. It must run before anything looks the
// names up.
void registerWithholdingsWindows()
{
    // Taken by reference, as a copy would lose the entries on return.
    auto& r = vt::session::routines();
    r.windows[QStringLiteral("LibRet")] = [] {
        // Declared before the window so that it exists while the window is built and is destroyed
        // after it. The window runs if finish returns true; otherwise it is discarded without
        // passing through done, and nothing is transferred to the totals file.
        vt::books::BookOpening apertura;
        LibRet ventana;
        if (apertura.finish())
            vt::msg::runModal(ventana);
    };
    r.windows[QStringLiteral("LibRetTotCentra")] = [] {
        LibRetTotCentra ventana;
        vt::msg::runModal(ventana);
    };
}

} // namespace vt::books
