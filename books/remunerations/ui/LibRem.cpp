// The remunerations book window of the month in work and one establishment: the list of employee-months,
// the book with its column totals, the Form 29 figures and the centralization, with the commands that add,
// edit and delete rows, delete the month, take a month total of the employer contributions and export the
// book. Its rules are in books/remunerations/RemListas.h and RemTotales.h.

#include "books/remunerations/ui/LibRem.h"

#include "books/remunerations/RemExport.h"
#include "books/remunerations/RemListas.h"
#include "books/remunerations/RemTotales.h"
#include "books/remunerations/ui/LibRemDet.h"
#include "books/remunerations/ui/LibRemTotCentra.h"
#include "books/store/BasesLibros.h"
#include "books/store/BooksSession.h"
#include "books/store/Establecimientos.h"
#include "books/store/ParametrosLibros.h"
#include "books/store/ValoresMensuales.h"
#include "books/store/ui/AyudasLibro.h"
#include "common/InputHelpers.h"
#include "common/SystemFiles.h"
#include "common/ui/DeferredPage.h"
#include "common/ui/GridModels.h"
#include "common/ui/InputControls.h"
#include "common/ui/ListDoubleClick.h"
#include "form29/LineCode.h"
#include "form29/feed/BookTotalsFile.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/msg/Messages.h"
#include "session/Period.h"
#include "session/Routines.h"

#include <QComboBox>
#include <QFormLayout>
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

#include <cstdlib>

using vt::msg::Answer;
using vt::msg::Buttons;
using vt::msg::Icon;
using vt::ui::CellFormat;
using vt::ui::GridColumn;

namespace {

// Fifteen nines, the ceiling numero() gives each figure field. It is below 2^53, so a double holds
// whole amounts up to it exactly.
constexpr double kMaximo = 999999999999999.0;

// The column order is part of the contract: PreparaTipoIngreso renames column 2 and hides columns
// 1 and 7 by position, so a column inserted before them shifts what it touches. The field
// nlNumItem must stay too, since claveActual() reads the row's key from it by name.
std::vector<GridColumn> columnasLista()
{
    return {
        {QStringLiteral("NumItem"), QStringLiteral("nlNumItem"), CellFormat::Text, 0, 60},
        {QStringLiteral("R.U.T."), QStringLiteral("sRut"), CellFormat::Rut, 0, 95},
        {QStringLiteral("Nombre"), QStringLiteral("sNombre"), CellFormat::Text, 0, 220},
        {QStringLiteral("Total Haberes\nTributables"), QStringLiteral("ndTotalHaberTrib"), CellFormat::Amount, 0, 105},
        {QStringLiteral("Imponible\nPrevisional"), QStringLiteral("ndImponiblePrev"), CellFormat::Amount, 0, 105},
        {QStringLiteral("Impuesto\nUnico"), QStringLiteral("ndImptoUnico"), CellFormat::Amount, 0, 95},
        {QStringLiteral("Líquido\na Pagar"), QStringLiteral("ndLiquido"), CellFormat::Amount, 0, 105},
        {QStringLiteral("Dato Usuario"), QStringLiteral("sCodDatoUsuario"), CellFormat::Text, 0, 90},
    };
}

// One column of the book, described once for both the row grid and the totals grid. A null `suma`
// marks a text column without a total; a non-null one also makes the column an amount in
// columnasLibro().
struct ColLibro {
    const char* titulo;
    const char* campo;
    const char* suma;
};
// Positions count here as well: columnasLibro() formats index 1 as a R.U.T. and widens index 2,
// and PreparaTipoIngreso addresses columns by number. Insert or move an entry only together with
// those numbers.
constexpr ColLibro kLibro[] = {
    {"NumItem", "nlNumItem", nullptr},
    {"R.U.T.", "sRut", nullptr},
    {"Nombre", "sNombre", nullptr},
    {"Total Haberes", "ndTotalHaber", "ndSUMTotalHaber"},
    {"Total  Haberes Tributables", "ndTotalHaberTrib", "ndSUMTotalHaberTrib"},
    {"Total  Haberes No Tributables", "ndTotalHaberNoTrib", "ndSUMTotalHaberNoTrib"},
    {"Imponible Previsional", "ndImponiblePrev", "ndSUMImponiblePrev"},
    {"Cotización Salud", "ndCotizSalud", "ndSUMCotizSalud"},
    {"Cotización Previsional", "ndCotizPension", "ndSUMCotizPension"},
    {"Depósitos APV y Cotiz. Vol.", "ndDepoyCotizac", "ndSumDepoyCotiza"},
    {"Seguro de Desempleo", "ndSeguroDesPer", "ndSUMSeguroDesPer"},
    {"(-) Gratificación de Zona D.L.889", "ndGratificacionZF", "ndSUMGratificacionZF"},
    {"Base Imponible Impuesto Unico", "ndBaseImponible", "ndSUMBaseImponible"},
    {"Impuesto Unico Base", "impuni_BASE", "ndSUMimpBASE"},
    {"Créd. Impuesto Unico", "impuni_CRED", "ndSUMimpCRED"},
    {"Impuesto Unico", "ndImptoUnico", "ndSUMImptoUnico"},
    {"Mayor Retención Solicitada", "ndMayRetSolicitada", "ndSUMMayRetSolicitada"},
    {"Otros Descuentos", "ndOtrosDesc2021", "ndSUMOtrosDescuentos"},
    {"Líquido a Pagar", "ndLiquido", "ndSUMLiquido"},
    {"2% Cotización Adicional", "ndCotizacAdicio", "ndSUMCotizacAdicio"},
    {"Aporte Cargo Empleador", "ndCotizacMutual", "ndSUMCotizacMutual"},
    {"Dato Usuario", "sCodDatoUsuario", nullptr},
};

// Long headings on two lines, split at the blank nearest the middle.
QString dosLineas(const QString& titulo)
{
    // Short headings keep one line: "Total Haberes" has 13 characters and is returned as it is.
    // The length counts decoded characters, because the caller converts from UTF-8 first, so an
    // accented letter counts once.
    if (titulo.size() <= 14)
        return titulo;
    int mejor = -1;
    // Keeps the blank with the smallest distance to size / 2; the strict comparison lets the
    // earlier one win a tie. For "Seguro de Desempleo" (19 characters, middle 9) the blanks are at
    // 6 and 9, with distances 3 and 0, so the break falls at 9 and gives "Seguro de" over
    // "Desempleo".
    for (int i = 0; i < titulo.size(); ++i)
        if (titulo.at(i) == QLatin1Char(' ')
            && (mejor < 0 || std::abs(i - titulo.size() / 2) < std::abs(mejor - titulo.size() / 2)))
            mejor = i;
    if (mejor < 0)
        return titulo;
    QString t = titulo;
    t[mejor] = QLatin1Char('\n');
    return t;
}

// With `sumas` false it describes the book's rows, with true the totals line beneath them. Both
// results come from the same table and have the same number of columns in the same order, which
// lets the window copy widths from one grid to the other by index.
std::vector<GridColumn> columnasLibro(bool sumas)
{
    std::vector<GridColumn> cols;
    int i = 0;
    for (const ColLibro& c : kLibro) {
        const bool monto = c.suma != nullptr;
        // In the totals line a text column gets an empty field name instead of being left out;
        // dropping it would move the later totals under the wrong headings.
        const QString campo = sumas ? (monto ? QLatin1String(c.suma) : QString()) : QLatin1String(c.campo);
        cols.push_back({sumas ? QString() : dosLineas(QString::fromUtf8(c.titulo)), campo,
                        monto ? CellFormat::Amount : (i == 1 ? CellFormat::Rut : CellFormat::Text), 0,
                        i == 2 ? 220 : (monto ? 110 : 90)});
        ++i;
    }
    return cols;
}

// (field, label) pairs of tabs 2 and 3.
struct Campo {
    // The name serves both as the widget's object name and as its key in campos_, so the loaders
    // find the field by this exact spelling. The label is UTF-8 and must be decoded with fromUtf8
    // before it is shown.
    const char* nombre;
    const char* etiqueta;
};
// The names in these three tables must cover those listed in CargaCentralizacion, apart from
// tnoLiquidoCEN, which is created on its own. That method uses the result of campo() directly, so
// a name present there but not here would be a null pointer.
constexpr Campo kHaberesCen[] = {
    {"tnoSueldoBaseCEN", "Sueldo Base :"},
    {"tnoHorasExtrasCEN", "Horas Extraord. :"},
    {"tnoGratificacionCEN", "Gratificación :"},
    {"tnoBonosCEN", "Bonos y Partic. :"},
    {"tnoRegaliasCEN", "Regalías :"},
    {"tnoOtrasRemTribCEN", "Otr. Rem. Tribut. :"},
    {"tnoTotalHaberTribCEN", "Subt. Hab. Trib."},
    {"tnoColacionCEN", "Colación :"},
    {"tnoMovilizacionCEN", "Movilización :"},
    {"tnoAsignacFamCEN", "Asignac. Familiar :"},
    {"tnoOtrosIngNoRentaCEN", "Otr. Ing. No Rent. :"},
    {"tnoTotalHaberNoTribCEN", "Subt. Hab. No Trib. :"},
    {"tnoTotalhaberCEN", "Total Haberes"},
};
constexpr Campo kDescuentosCen[] = {
    {"tnoCotizSaludCEN", "Cotizac. Salud :"},     {"tnoCotizPensionCEN", "Cotizac. Previs. :"},
    {"tnoDepoCotiV", "Depo.APV y Cotiz.Vol.:"},   {"tnoSeguroPer", "Seg. Desempleo:"},
    {"tnoImptoUnicoCEN", "Impto. Unico :"},       {"tnoMayRetSolicitadaCEN", "Mayor Ret.Sol. :"},
    {"tnoOtrosDescuentosCEN", "Otros Desctos :"},
};
constexpr Campo kOtrosCen[] = {
    {"tnoCotizacAdicioCEN", "Cotiz. Adic. Ley 18.566"},
    {"tnoCotizacMutualCEN", "Aport.de cargo del Emp. "},
    {"tnoSeguroEmp", "Aporte Seg. Desempleo"},
};

void info(const QString& texto) { vt::msg::MsgBox(texto, Buttons::Ok, Icon::Information); }

// Builds a read-only grid that selects one whole row at a time, so changes go through the entry
// dialog and not through the cells. The model must already exist with its columns, because their
// widths and formats are applied here.
QTableView* grilla(QWidget* padre, const QString& nombre, vt::ui::QueryGridModel* modelo)
{
    auto* g = new QTableView(padre);
    g->setObjectName(nombre);
    g->setModel(modelo);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    g->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    vt::ui::applyColumns(g, modelo->columns());
    return g;
}

// A window of another module, when installed.
void abreVentana(const char* nombre)
{
    // A name that is not registered, or is registered with an empty function, does nothing; the
    // second test matters because calling an empty function object would throw.
    const auto& w = vt::session::routines().windows;
    const auto it = w.find(QLatin1String(nombre));
    if (it != w.end() && it->second)
        it->second();
}

} // namespace

// Builds the widgets and models first, then the connections, and only at the end fills the combos
// and loads the first tab. listo_ stays false all that time, so the tab signals raised while pages
// are being added do not start a load on a half-built window.
LibRem::LibRem(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LibRem"));
    setWindowTitle(QStringLiteral("Remuneraciones"));
    auto* raiz = new QVBoxLayout(this);

    // The header controls sit in one container so that PreparaVentana can disable the whole bar
    // with a single call when there is no establishment to work with.
    tlbVistas = new QWidget(this);
    tlbVistas->setObjectName(QStringLiteral("tlbVistas"));
    auto* barra = new QHBoxLayout(tlbVistas);
    barra->setContentsMargins(0, 0, 0, 0);
    const vt::books::BookWindowHeader cabecera = vt::books::createBookWindowHeader(tlbVistas);
    fraSucursales = cabecera.fraSucursales;
    cmbCodSuc = cabecera.cmbCodSuc;
    LblSinSuc = cabecera.LblSinSuc;
    fraOrden = cabecera.fraOrden;
    cmbOrden = cabecera.cmbOrden;
    cmbAux = cabecera.segundoOrden;
    fraTipoIng = cabecera.fraTipoIng;
    lblTipoIng = cabecera.lblTipoIng;
    CmdExpExcel = new QPushButton(QStringLiteral("Exp. Excel"), tlbVistas);
    CmdExpExcel->setObjectName(QStringLiteral("CmdExpExcel"));
    cmdConsolidacion = new QPushButton(QStringLiteral("&Consolidación"), tlbVistas);
    cmdConsolidacion->setObjectName(QStringLiteral("cmdConsolidacion"));
    barra->addWidget(fraSucursales);
    barra->addWidget(fraOrden);
    barra->addWidget(CmdExpExcel);
    barra->addWidget(cmdConsolidacion);
    barra->addWidget(fraTipoIng);
    barra->addStretch();
    raiz->addWidget(tlbVistas);

    tabRem = new QTabWidget(this);
    tabRem->setObjectName(QStringLiteral("tabRem"));
    datRem = new vt::ui::QueryGridModel(columnasLista(), this);
    datRemLib = new vt::ui::QueryGridModel(columnasLibro(false), this);
    datRemSUM = new vt::ui::QueryGridModel(columnasLibro(true), this);
    datRem->setKeyField(QStringLiteral("nlNumItem"));
    datRemLib->setKeyField(QStringLiteral("nlNumItem"));

    auto* t0 = new QWidget(tabRem);
    auto* l0 = new QVBoxLayout(t0);
    grdRem = grilla(t0, QStringLiteral("grdRem"), datRem);
    l0->addWidget(grdRem);
    auto* b0 = new QHBoxLayout;
    cmdAdd = new QPushButton(QStringLiteral("&Agregar"), t0);
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    cmdDel = new QPushButton(QStringLiteral("&Eliminar"), t0);
    cmdDel->setObjectName(QStringLiteral("cmdDel"));
    CmdDelMes = new QPushButton(QStringLiteral("Eliminar &Mes"), t0);
    CmdDelMes->setObjectName(QStringLiteral("CmdDelMes"));
    b0->addWidget(cmdAdd);
    b0->addWidget(cmdDel);
    b0->addWidget(CmdDelMes);
    b0->addStretch();
    l0->addLayout(b0);
    tabRem->addTab(t0, QStringLiteral("&Remuneraciones"));

    auto* t1 = new QWidget(tabRem);
    auto* l1 = new QVBoxLayout(t1);
    grdRemLib = grilla(t1, QStringLiteral("grdRemLib"), datRemLib);
    grdRemLibSUM = grilla(t1, QStringLiteral("grdRemLibSUM"), datRemSUM);
    // The totals grid is made to look like a last line of the book: no heading, the height of one
    // row, and no scroll bar of its own. It can still be scrolled by code, which is how it follows
    // the grid above.
    grdRemLibSUM->horizontalHeader()->hide();
    grdRemLibSUM->setFixedHeight(grdRemLibSUM->verticalHeader()->defaultSectionSize() + 4);
    grdRemLibSUM->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    l1->addWidget(grdRemLib);
    l1->addWidget(grdRemLibSUM);
    tabRem->addTab(t1, QStringLiteral("&Libro Remuneraciones"));
    // The totals stay under their columns.
    connect(grdRemLib->horizontalScrollBar(), &QScrollBar::valueChanged, grdRemLibSUM->horizontalScrollBar(),
            &QScrollBar::setValue);
    // Keeps each total as wide as its column when the user drags a heading. Widths set before the
    // totals are loaded are copied in CargaListaRemuneraciones.
    connect(grdRemLib->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int i, int, int ancho) { grdRemLibSUM->setColumnWidth(i, ancho); });

    // The Form 29 summary and the posting are built when first shown.
    tabRem->addTab(new vt::ui::DeferredPage([this](QWidget* padre) { return creaResumenF29(padre); },
                                            QStringLiteral("LibRem.F29"), tabRem),
                   QStringLiteral("Resumen &Form.29"));
    // Until a deferred page is built its fields are absent from campos_, and the buttons of this
    // one do not exist. Code that may run earlier has to test for that, as PreparaPestana and
    // CargaResumenF29 do.
    tabRem->addTab(new vt::ui::DeferredPage([this](QWidget* padre) { return creaCentralizacion(padre); },
                                            QStringLiteral("LibRem.Centralizacion"), tabRem),
                   QString::fromUtf8("&Centralización"));
    raiz->addWidget(tabRem);

    auto* pie = new QHBoxLayout;
    auto* ayuda = new QPushButton(QStringLiteral("Ayuda"), this);
    ayuda->setObjectName(QStringLiteral("Libro"));
    auto* cmdCerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
    cmdCerrar->setObjectName(QStringLiteral("cmdCerrar"));
    pie->addWidget(ayuda);
    pie->addStretch();
    pie->addWidget(cmdCerrar);
    raiz->addLayout(pie);

    // Key 0 means a new row; the double click below passes the key of the current row instead.
    connect(cmdAdd, &QPushButton::clicked, this, [this] { IngresaRemuneracion(0); });
    connect(cmdDel, &QPushButton::clicked, this, [this] { eliminarRegistro(); });
    connect(CmdDelMes, &QPushButton::clicked, this, [this] { eliminarMes(); });
    vt::ui::onListDoubleClick(grdRem, this, [this] { IngresaRemuneracion(claveActual()); });
    grdRem->installEventFilter(this);
    connect(cmdCerrar, &QPushButton::clicked, this, &QDialog::accept);
    connect(ayuda, &QPushButton::clicked, this, [] { vt::showBooksGuide(2); });
    // Runs the list query again at the moment of the click instead of copying the grid, choosing
    // the totalized or detailed form by the session's entry type. Nothing is exported if the query
    // fails.
    connect(CmdExpExcel, &QPushButton::clicked, this, [] {
        vt::db::Recordset rs;
        const bool ok = gSesionLibros.nTipoIngreso != 0
                            ? ListaRemunTotalizado(rs, gSesionLibros.nMes, gSesionLibros.nlNumItemSuc, 0)
                            : ListaRemunDetallado(rs, gSesionLibros.nMes, gSesionLibros.nlNumItemSuc);
        if (ok)
            ExportarLibroRemExcel(rs);
    });
    // The consolidation and the centralization summaries are windows of their own; a command
    // whose window is not installed stays disabled.
    const auto& ventanas = vt::session::routines().windows;
    cmdConsolidacion->setEnabled(ventanas.count(QStringLiteral("frmConsolidacion")) > 0);
    connect(cmdConsolidacion, &QPushButton::clicked, this, [] { abreVentana("frmConsolidacion"); });
    // The gate also covers ReiniciaVentana, which moves to tab 0 and then loads it itself; without
    // it the first tab would be read twice, the first time with the entry type of the previous
    // establishment.
    connect(tabRem, &QTabWidget::currentChanged, this, [this](int i) {
        if (listo_)
            PreparaPestana(i);
    });
    // The signal also fires when the user picks the entry already chosen, so the comparison avoids
    // a needless reload. The choice is stored in gSesionLibros before the restart because the
    // loaders read the establishment from there and not from the combo.
    connect(cmbCodSuc, &QComboBox::activated, this, [this](int i) {
        const int32_t suc = cmbCodSuc->itemData(i).toInt();
        if (suc != gSesionLibros.nlNumItemSuc) {
            gSesionLibros.nlNumItemSuc = suc;
            ReiniciaVentana();
        }
    });
    connect(cmbOrden, &QComboBox::activated, this, [this](int i) {
        const int16_t orden = static_cast<int16_t>(cmbOrden->itemData(i).toInt());
        if (orden != gSesionLibros.nOrden) {
            gSesionLibros.nOrden = orden;
            ReiniciaVentana();
        }
    });

    resize(980, 560);
    // PreparaVentana returns false on each path, so the restart that loads the first tab always
    // runs here. listo_ is raised only afterwards.
    if (!PreparaVentana())
        ReiniciaVentana();
    listo_ = true;
}

LibRem::~LibRem() = default;

// Creates a whole-number field from 0 to kMaximo and records it in campos_ under its name. The
// parent widget owns it; the map only points to it. Names must be unique over both deferred pages,
// since a repeated one would replace the earlier entry and leave that field without values.
TextNumero* LibRem::numero(QWidget* padre, const char* nombre)
{
    auto* t = new TextNumero(padre);
    t->setObjectName(QLatin1String(nombre));
    t->setMinimo(0);
    t->setMaximo(kMaximo);
    t->setDecimales(0);
    // Figures to read (and copy), not to type: read-only rather than greyed out.
    t->setReadOnly(true);
    t->setValue(0);
    t->setMinimumWidth(130);
    campos_[QLatin1String(nombre)] = t;
    return t;
}

// Builds the fields at 0 and leaves the figures to CargaResumenF29. The captions written here are
// the ones that stay for periods before 201507; from then on the loader rewrites them. Line
// numbers inside field names differ from the captions, so treat those names purely as keys.
QWidget* LibRem::creaResumenF29(QWidget* padre)
{
    auto* t2 = new QWidget(padre);
    auto* l2 = new QVBoxLayout(t2);
    auto* fra48 = new QGroupBox(QStringLiteral("Retención de Impuesto Unico"), t2);
    fra48->setObjectName(QStringLiteral("fraL31C48F29"));
    auto* f48 = new QFormLayout(fra48);
    f48->addRow(QStringLiteral("Impto. Unico a los Trabajadores "), numero(fra48, "tnoImpUnicoF29"));
    f48->addRow(QStringLiteral("Mayor Retención Solicitada "), numero(fra48, "tnoMayRetSolF29"));
    Label6 = new QLabel(QStringLiteral("Línea 45 Cód. 48 "), fra48);
    Label6->setObjectName(QStringLiteral("Label6"));
    f48->addRow(Label6, numero(fra48, "tnoL35C48F29"));
    Label17 = new QLabel(QStringLiteral("Línea 45 Cód. 735"), fra48);
    Label17->setObjectName(QStringLiteral("Label17"));
    f48->addRow(Label17, numero(fra48, "tnoL44C735F29"));
    Label26 = new QLabel(QStringLiteral("Línea 45 Cód. 751"), fra48);
    Label26->setObjectName(QStringLiteral("Label26"));
    f48->addRow(Label26, numero(fra48, "tnoC751F29"));
    auto* fra160 = new QGroupBox(QStringLiteral("2% Cotización Adicional"), t2);
    fra160->setObjectName(QStringLiteral("fraL46C160F29"));
    auto* f160 = new QFormLayout(fra160);
    Label8 = new QLabel(QStringLiteral("Línea 102 Cód. 160 "), fra160);
    Label8->setObjectName(QStringLiteral("Label8"));
    f160->addRow(Label8, numero(fra160, "tnoL86C160F29"));
    l2->addWidget(fra48);
    l2->addWidget(fra160);
    l2->addStretch();
    return t2;
}

QWidget* LibRem::creaCentralizacion(QWidget* padre)
{
    auto* t3 = new QWidget(padre);
    auto* l3 = new QGridLayout(t3);
    // The table is taken by generic reference, so arrays of different lengths keep their size and
    // the range loop works for each of the three groups.
    auto marco = [this, t3](const char* nombre, const QString& titulo, const auto& lista) {
        auto* g = new QGroupBox(titulo, t3);
        g->setObjectName(QLatin1String(nombre));
        auto* f = new QFormLayout(g);
        for (const Campo& c : lista)
            f->addRow(QString::fromUtf8(c.etiqueta), numero(g, c.nombre));
        return g;
    };
    auto* fraResHab = marco("fraResHab", QStringLiteral("Haberes"), kHaberesCen);
    auto* FraDescto = marco("FraDescto", QStringLiteral("Descuentos"), kDescuentosCen);
    auto* fraOtros = marco("fraOtros", QStringLiteral("Otros"), kOtrosCen);
    auto* Frame1 = new QGroupBox(QStringLiteral("Líquido a Pagar"), t3);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* f1 = new QFormLayout(Frame1);
    f1->addRow(QStringLiteral("Total Líquido :"), numero(Frame1, "tnoLiquidoCEN"));
    l3->addWidget(fraResHab, 0, 0, 3, 1);
    l3->addWidget(FraDescto, 0, 1);
    l3->addWidget(fraOtros, 1, 1);
    l3->addWidget(Frame1, 2, 1);
    auto* b3 = new QHBoxLayout;
    CmdTotalesREMC = new QPushButton(QStringLiteral("&Totales"), t3);
    CmdTotalesREMC->setObjectName(QStringLiteral("CmdTotalesREMC"));
    cmdDetalleREMC = new QPushButton(QStringLiteral("..."), t3);
    cmdDetalleREMC->setObjectName(QStringLiteral("cmdDetalleREMC"));
    cmdDetalleREMC->setMaximumWidth(30);
    b3->addWidget(CmdTotalesREMC);
    b3->addWidget(cmdDetalleREMC);
    b3->addStretch();
    l3->addLayout(b3, 3, 0, 1, 2);
    // This lookup has to come after the groups are built, because numero() registers the field
    // while the "Otros" group is being created.
    auto* mutual = campo(QStringLiteral("tnoCotizacMutualCEN"));
    mutual->setMaxLength(15);
    connect(mutual, &QLineEdit::editingFinished, this, [this] { grabaMutualMes(); });
    connect(mutual, &TextNumero::Error, this, [mutual](int32_t codigo) {
        QString mensaje;
        if (!MsgErrorTextNumero(codigo, mutual->minimo(), mutual->maximo(), mutual->decimales(), mensaje)) {
            vt::msg::beep();
            info(mensaje);
            mutual->setValue(0);
        }
    });

    connect(CmdTotalesREMC, &QPushButton::clicked, this, [] { abreVentana("LibRemTotCentra"); });
    connect(cmdDetalleREMC, &QPushButton::clicked, this, [] { abreVentana("LibRemTotCentraOD"); });
    return t3;
}

// Returns null for a field whose page has not been built yet. The loaders may use the result
// directly only because PreparaPestana builds the page before calling them.
TextNumero* LibRem::campo(const QString& nombre) const
{
    const auto it = campos_.find(nombre);
    return it == campos_.end() ? nullptr : it->second;
}

// Fills the establishment and order combos and fits the header to the number of establishments:
// with one entry a label replaces the combo, with several the first is selected. Setting the index
// from code does not emit activated, so the handler that restarts the window does not run here.
bool LibRem::PreparaVentana()
{
    LlenaComboSucursales(*this);
    if (cmbCodSuc->count() == 1) {
        LblSinSuc->show();
        cmbCodSuc->hide();
        // A sole entry with value 9 stands for no defined establishment: the bar and the tabs are
        // disabled, leaving only help and close. Value 1 is shown as the company itself, and any
        // other value as a branch under its own text.
        if (cmbCodSuc->itemData(0).toInt() == 9) {
            LblSinSuc->setText(QStringLiteral("Sin Definición"));
            tlbVistas->setEnabled(false);
            tabRem->setEnabled(false);
        } else {
            cmbCodSuc->setCurrentIndex(0);
            if (cmbCodSuc->itemData(0).toInt() == 1) {
                fraSucursales->setTitle(QString());
                LblSinSuc->setText(QStringLiteral("EMPRESA"));
            } else {
                fraSucursales->setTitle(QStringLiteral("Sucursal : "));
                LblSinSuc->setText(cmbCodSuc->itemText(0));
            }
        }
    } else if (cmbCodSuc->count() > 1) {
        cmbCodSuc->setCurrentIndex(0);
    }
    LlenaComboOrden(*this, 1, *cmbAux);
    return false;
}

// Starts the window over for the establishment and order now in the session. The entry type must
// be settled before the load, because it selects the list query and the columns shown.
void LibRem::ReiniciaVentana()
{
    // Restores the earlier value instead of forcing true, since the constructor also calls this
    // while the window is not ready yet.
    const bool antes = listo_;
    listo_ = false;
    tabRem->setCurrentIndex(0);
    listo_ = antes;
    PreparaTipoIngreso();
    datRem->clear();
    datRemLib->clear();
    datRemSUM->clear();
    PreparaPestana(0);
}

void LibRem::PreparaTipoIngreso()
{
    // 0 means detailed entry, one row per employee; anything else is totalized, one figure per
    // establishment, where the name column becomes "Establecimiento" and the R.U.T. makes no
    // sense.
    gSesionLibros.nTipoIngreso = TipoIngresoLibro(gSesionLibros.nlNumItemSuc, gSesionLibros.nMes, 1);
    const bool totalizado = gSesionLibros.nTipoIngreso != 0;
    lblTipoIng->setText(totalizado ? QStringLiteral("TOTALIZADO") : QStringLiteral("DETALLADO"));
    const QString titulo = totalizado ? QStringLiteral("Establecimiento") : QStringLiteral("Nombre");
    datRem->setHeading(2, titulo);
    datRemLib->setHeading(2, titulo);
    // The caller has already moved to tab 0. Disabling the tab being shown would make Qt select
    // another one and emit currentChanged in the middle of the restart.
    tabRem->setTabEnabled(1, !totalizado);
    // Each restart clears the read-only mark, which the loaders and IngresaRemuneracion then
    // consult to decide what may be changed.
    gSesionLibros.bSoloLectura = 0;
    grdRem->setColumnHidden(1, totalizado);
    grdRem->setColumnHidden(7, totalizado);
    for (QTableView* g : {grdRemLib, grdRemLibSUM}) {
        g->setColumnHidden(1, totalizado);
        g->setColumnHidden(19, totalizado);
    }
}

// Turns the grids and commands off first and lets the chosen tab switch on what it needs. When the
// list cannot be read, its loader returns early and the grids and row commands simply stay off.
void LibRem::PreparaPestana(int pestana)
{
    for (QTableView* g : {grdRem, grdRemLib, grdRemLibSUM})
        g->setEnabled(false);
    for (QPushButton* b : {cmdAdd, cmdDel, CmdDelMes, CmdExpExcel}) {
        b->setEnabled(false);
        b->hide();
    }
    fraOrden->hide();
    fraTipoIng->hide();
    // Must precede the switch: the loaders of tabs 2 and 3 write to fields that exist only once
    // the page is built. It also precedes the button test below, so on the first visit the new
    // buttons start disabled and CargaCentralizacion decides on them.
    vt::ui::ensureBuilt(tabRem->widget(pestana));
    if (CmdTotalesREMC) {
        CmdTotalesREMC->setEnabled(false);
        cmdDetalleREMC->setEnabled(false);
    }
    switch (pestana) {
    case 0: CargaListaRemuneraciones(0); break;
    case 1:
        CmdExpExcel->show();
        CmdExpExcel->setEnabled(true);
        CargaListaRemuneraciones(1);
        break;
    case 2: CargaResumenF29(); break;
    case 3: CargaCentralizacion(); break;
    default: break;
    }
}

// Reads the employee-months again with the query for the current entry type and returns false
// after telling the user of a failure. It does not touch the totals line; that is read only when
// the book tab is entered.
bool LibRem::recargaLista()
{
    const int16_t mes = gSesionLibros.nMes;
    const int32_t suc = gSesionLibros.nlNumItemSuc;
    const auto q = gSesionLibros.nTipoIngreso != 0 ? vt::books::remTotalizedListQuery(mes, suc, 0)
                                                   : vt::books::remDetailedListQuery(mes, suc);
    vt::db::Error err;
    // The book tab's grid reads the rows only while it is the tab shown.
    const bool libro = tabRem->currentIndex() == 1;
    // The second load is tried only if the first succeeded and the book is showing. After a change
    // made from tab 0 the book grid may hold old rows, but entering its tab reads them again.
    if (!datRem->load(vt::books::booksDatabase(), q.sql, q.params, err)
        || (libro && !datRemLib->load(vt::books::booksDatabase(), q.sql, q.params, err))) {
        // An empty list would stand for the month's remunerations: nothing of it is to be worked until
        // the tab is read again.
        datRem->clear();
        datRemLib->clear();
        for (QPushButton* b : {cmdAdd, cmdDel, CmdDelMes})
            b->setEnabled(false);
        vt::books::tellBookListUnread(vt::books::booksDatabase().path(), err);
        return false;
    }
    return true;
}

// Serves tab 0 and the book tab, which share the same rows; 1 means the book with its totals. The
// order selector is offered only for detailed entry.
void LibRem::CargaListaRemuneraciones(int pestana)
{
    fraTipoIng->show();
    fraOrden->setVisible(gSesionLibros.nTipoIngreso == 0);
    if (!recargaLista())
        return;
    if (pestana == 1) {
        grdRemLib->setEnabled(true);
        grdRemLibSUM->setEnabled(true);
        const auto q = vt::books::remFooterQuery(gSesionLibros.nMes, gSesionLibros.nlNumItemSuc);
        vt::db::Error err;
        // If only the totals fail, the book's rows stay on view and the user is told; the footer
        // is not made up from the rows.
        if (!datRemSUM->load(vt::books::booksDatabase(), q.sql, q.params, err)) {
            vt::books::tellBookListUnread(vt::books::booksDatabase().path(), err);
            return;
        }
        // Brings the totals into line once they are loaded, as the resize signal reports only
        // later changes.
        for (int i = 0; i < datRemLib->columnCount(); ++i)
            grdRemLibSUM->setColumnWidth(i, grdRemLib->columnWidth(i));
    } else {
        grdRem->setEnabled(true);
        // In a read-only book the commands are still shown, but greyed.
        const bool editable = gSesionLibros.bSoloLectura == 0;
        for (QPushButton* b : {cmdAdd, cmdDel, CmdDelMes}) {
            b->show();
            b->setEnabled(editable);
        }
    }
}

// Shows the figures of the chosen establishment only, since the first argument is 1. By the rule
// in RemTotales.h such a partial total does not write the month's declared codes, so opening this
// tab is a pure reading.
void LibRem::CargaResumenF29()
{
    // The posting's field, when built, follows the same state.
    if (TextNumero* mutual = campo(QStringLiteral("tnoCotizacMutualCEN")))
        mutual->setEnabled(gSesionLibros.bSoloLectura == 0);
    TotalesRemF29 t;
    TotalesRemuneracionesF29(1, gSesionLibros.nMes, gSesionLibros.nlNumItemSuc, t);
    campo(QStringLiteral("tnoImpUnicoF29"))->setValue(t.ImptoUnico);
    campo(QStringLiteral("tnoMayRetSolF29"))->setValue(t.MayRetSolicitada);
    campo(QStringLiteral("tnoL35C48F29"))->setValue(t.TotalRetenido);
    campo(QStringLiteral("tnoL44C735F29"))->setValue(t.ImpUnicoCredito);
    // Periods are year and month as six digits, so comparing the text gives date order: "201409"
    // is below "201410" and leaves the field at the 0 it was created with.
    if (PeriodoActual() >= QLatin1String("201410"))
        campo(QStringLiteral("tnoC751F29"))->setValue(t.Impto751);
    campo(QStringLiteral("tnoL86C160F29"))->setValue(t.CotizacAdicio);
    if (PeriodoActual() >= QLatin1String("201507")) {
        // Looks the line number up by code, because the line a code stands on is not fixed; the
        // code in the caption stays the same.
        auto linea = [](const char* codigo) {
            return QStringLiteral("Línea ") + QString::number(TraerLineaCodigoF29(QLatin1String(codigo)));
        };
        Label6->setText(linea("48") + QStringLiteral(" Cód. 48"));
        Label17->setText(linea("735") + QStringLiteral(" Cód. 735"));
        Label26->setText(linea("751") + QStringLiteral(" Cód. 751"));
        Label8->setText(linea("160") + QStringLiteral(" Cód. 160"));
    }
}

// Fills the centralization of the chosen establishment. `t` starts zeroed by its member defaults,
// as TotalesRemuneraciones expects, so a figure it does not reach shows as 0.
void LibRem::CargaCentralizacion()
{
    const auto& ventanas = vt::session::routines().windows;
    CmdTotalesREMC->setEnabled(ventanas.count(QStringLiteral("LibRemTotCentra")) > 0);
    cmdDetalleREMC->setEnabled(ventanas.count(QStringLiteral("LibRemTotCentraOD")) > 0);
    TotalesRem t;
    TotalesRemuneraciones(1, gSesionLibros.nMes, gSesionLibros.nlNumItemSuc, t);
    // Pairs each field name with its figure. The two voluntary savings amounts share one field: a
    // deposit of 50000 and a contribution of 20000 show as 70000.
    const std::pair<const char*, double> valores[] = {
        {"tnoSueldoBaseCEN", t.SueldoBase},
        {"tnoHorasExtrasCEN", t.HorasExtras},
        {"tnoGratificacionCEN", t.Gratificacion},
        {"tnoBonosCEN", t.Bonos},
        {"tnoRegaliasCEN", t.Regalias},
        {"tnoOtrasRemTribCEN", t.OtrasRemTrib},
        {"tnoTotalHaberTribCEN", t.TotalHaberTrib},
        {"tnoColacionCEN", t.Colacion},
        {"tnoMovilizacionCEN", t.Movilizacion},
        {"tnoAsignacFamCEN", t.AsignacFam},
        {"tnoOtrosIngNoRentaCEN", t.OtrosIngNoRenta},
        {"tnoTotalHaberNoTribCEN", t.TotalHaberNoTrib},
        {"tnoTotalhaberCEN", t.TotalHaber},
        {"tnoCotizSaludCEN", t.CotizSalud},
        {"tnoCotizPensionCEN", t.CotizPension},
        {"tnoDepoCotiV", t.DepositoAPV + t.CotizacVol},
        {"tnoSeguroPer", t.SeguroDesPer},
        {"tnoImptoUnicoCEN", t.ImptoUnico},
        {"tnoMayRetSolicitadaCEN", t.MayRetSolicitada},
        {"tnoOtrosDescuentosCEN", t.OtrosDescuentos},
        {"tnoLiquidoCEN", t.Liquido},
        {"tnoCotizacAdicioCEN", t.CotizacAdicio},
        {"tnoCotizacMutualCEN", t.CotizacMutual},
        {"tnoSeguroEmp", t.SeguroDesEmp},
    };
    for (const auto& [nombre, valor] : valores)
        campo(QLatin1String(nombre))->setValue(valor);
    // The detail command needs both its window installed and something to detail. OtrosDescuentos
    // includes the loan withholding, so a month with loan withholdings and no other discount still
    // enables it.
    cmdDetalleREMC->setEnabled(cmdDetalleREMC->isEnabled() && t.OtrosDescuentos > 0);
    campo(QStringLiteral("tnoCotizacMutualCEN"))->setEnabled(gSesionLibros.bSoloLectura == 0);
    // Kept so that grabaMutualMes can put the figure back when it refuses a change.
    ndCotizacMutualPrevio = t.CotizacMutual;
}

// Returns 0 when no row is current or the key is blank. Since 0 also means "new row" to
// IngresaRemuneracion, a caller that must act on an existing row has to check for it, as
// eliminarRegistro does.
int32_t LibRem::claveActual() const
{
    const QModelIndex i = grdRem->currentIndex();
    if (!i.isValid())
        return 0;
    const QString texto = datRem->value(i.row(), QStringLiteral("nlNumItem")).toString().trimmed();
    return texto.isEmpty() ? 0 : texto.toInt();
}

// Finishes the delete questions, which end in "para la ". Establishment 1 is called "Casa Matriz"
// when there are branches to choose from and "Empresa" when it stands alone; any other is the
// selected branch.
QString LibRem::sufijoSucursal() const
{
    if (gSesionLibros.nlNumItemSuc != 1)
        return QStringLiteral("Sucursal seleccionada?");
    return cmbCodSuc->isVisible() || cmbCodSuc->count() > 1 ? QStringLiteral("Casa Matriz?")
                                                            : QStringLiteral("Empresa?");
}

// Typing a printable character in the list opens the current row, and the event is consumed so the
// grid's own keyboard search does not move the selection. Arrows carry no text, and Enter and
// Escape are not printable, so they keep their usual effect.
bool LibRem::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grdRem && event->type() == QEvent::KeyPress) {
        const QString texto = static_cast<QKeyEvent*>(event)->text();
        if (!texto.isEmpty() && texto != QLatin1String("\r") && texto.at(0).isPrint()) {
            IngresaRemuneracion(claveActual());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Opens the entry dialog for the row with this key, or for a new row when it is 0. The key travels
// in the global gIdRegistro, so it must be set before the dialog is created.
void LibRem::IngresaRemuneracion(int32_t clave)
{
    gIdRegistro = clave;
    const QString prefijo = gSesionLibros.nlNumItemSuc != 1 ? QStringLiteral("La Sucursal seleccionada,")
                            : cmbCodSuc->count() > 1        ? QStringLiteral("La Casa Matriz, ")
                                                            : QStringLiteral("La Empresa, ");
    // An existing row opens without the checks below, which concern only adding.
    if (clave != 0) {
        AbreIngresoRemuneracion();
        return;
    }
    if (gSesionLibros.bSoloLectura != 0) {
        info(prefijo + QStringLiteral(" está inhabilitada para ingresar datos desde este producto."));
        return;
    }
    // A totalized month takes a single entry. With type 1 and rows already present a new one is
    // refused; with the month still empty the dialog opens.
    if (HayRegistrosMes(QStringLiteral("Remuneraciones"), 1) && gSesionLibros.nTipoIngreso == 1) {
        info(prefijo
             + QStringLiteral("se definió como ingreso de datos Totalizado, por lo tanto Ud. ya ha completado "
                              "el ingreso de datos."));
        return;
    }
    AbreIngresoRemuneracion();
}

// Opens the book databases for the dialog, runs it, and gives the window its own connections back
// on both paths. An exit added between these steps must also call RecuperaGestorAlias, or the
// reload would work without them.
void LibRem::AbreIngresoRemuneracion()
{
    if (!AbrirBasesLibros()) {
        vt::msg::MsgBox(gMensaje, Buttons::Ok, Icon::Critical);
        // The window's own connections were set aside for the dialog: take them back.
        RecuperaGestorAlias();
        return;
    }
    {
        // The inner block destroys the dialog before the connections are taken back, so it no
        // longer exists when they change hands.
        LibRemDet detalle(this);
        vt::msg::runModal(detalle);
    }
    RecuperaGestorAlias();
    recargaLista();
    // All rows are brought in before counting, so the selection lands on the real last row. After
    // a failed reload the model is empty and nothing is selected.
    datRem->fetchAll();
    if (datRem->rowCount() > 0)
        grdRem->selectRow(datRem->rowCount() - 1);
    if (gSesionLibros.bSoloLectura == 0)
        cmdAdd->setFocus();
}

// Deletes the current row after a question. The list is read again only if the deletion succeeded;
// otherwise it keeps showing the row.
void LibRem::eliminarRegistro()
{
    const int32_t clave = claveActual();
    if (clave == 0)
        return;
    if (vt::msg::MsgBox(QStringLiteral("¿Está seguro de eliminar el registro seleccionado de remuneraciones, para la ")
                            + sufijoSucursal(),
                        Buttons::YesNo, Icon::Question)
        != Answer::Yes) {
        if (cmdAdd->isEnabled())
            cmdAdd->setFocus();
        return;
    }
    if (vt::books::deleteRemunerationRow(clave))
        recargaLista();
}

// Deletes the month for the establishment in the session only; other establishments keep their
// rows. An empty list returns without asking, which also covers a list that could not be read.
void LibRem::eliminarMes()
{
    if (datRem->rowCount() == 0)
        return;
    if (vt::msg::MsgBox(QStringLiteral("¿Está seguro de eliminar la información mensual de remuneraciones, para la ")
                            + sufijoSucursal(),
                        Buttons::YesNo, Icon::Question)
        != Answer::Yes) {
        if (cmdAdd->isEnabled())
            cmdAdd->setFocus();
        return;
    }
    if (EliminaMesRemuneraciones(gSesionLibros.nMes, gSesionLibros.nlNumItemSuc)) {
        recargaLista();
        cmdAdd->setFocus();
    }
}

// Stores the field's value as the month's employer contribution for this establishment. Amounts
// kept per employee take precedence: the displayed figure adds them to the stored month value, so
// saving that sum as the month value would count them twice on the next load. In that case the
// user is told and the previous figure returns.
void LibRem::grabaMutualMes()
{
    auto* mutual = campo(QStringLiteral("tnoCotizacMutualCEN"));
    if (HayMutualPorEmpleado(gSesionLibros.nMes, gSesionLibros.nlNumItemSuc)) {
        info(QStringLiteral("Ud. ha registrado montos por cada empleado, para modificar el Total debe eliminar los "
                            "montos individuales por cada trabajador."));
        mutual->setValue(ndCotizacMutualPrevio);
        return;
    }
    GrabaValorMensual(1, gSesionLibros.nMes, gSesionLibros.nlNumItemSuc, QStringLiteral("ndCotizacMutual"),
                      mutual->value());
    // The saved figure becomes the one to return to on a later refusal.
    ndCotizacMutualPrevio = mutual->value();
}

// Both accept and reject pass through here, so the transfer to the Form 29 totals runs whichever
// way the user closes the window, without looking at `r`.
void LibRem::done(int r)
{
    datRem->clear();
    datRemLib->clear();
    datRemSUM->clear();
    // The book's figures of every establishment go to the period's book-totals file.
    TraspasaLibroF29(gSesionLibros.nMes, gSesionLibros.nAno, 1);
    QDialog::done(r);
}

namespace vt::books {

// Publishes the three windows by name, so menus and other modules can open them without including
// their headers. The names must match those passed to abreVentana and tested when enabling the
// buttons.
void registerRemunerationsWindows()
{
    auto& ventanas = vt::session::routines().windows;
    ventanas[QStringLiteral("LibRem")] = [] {
        // Declared before the window because the LibRem constructor already reads the book, and
        // destroyed after it. If finish() returns false the window is dropped without being shown,
        // so done() and its transfer do not run.
        vt::books::BookOpening apertura;
        LibRem ventana;
        if (apertura.finish())
            vt::msg::runModal(ventana);
    };
    ventanas[QStringLiteral("LibRemTotCentra")] = [] {
        LibRemTotCentra ventana;
        vt::msg::runModal(ventana);
    };
    ventanas[QStringLiteral("LibRemTotCentraOD")] = [] {
        LibRemTotCentraOD ventana;
        vt::msg::runModal(ventana);
    };
}

} // namespace vt::books
