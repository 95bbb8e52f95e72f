// The consolidation of establishments: the month's figures of the four books over every establishment, tab
// by tab, reloaded each time a tab is shown. Its rules are in shell/Consolidation.h.

#include "shell/ui/frmConsolidacion.h"

#include "books/store/BasesLibros.h"
#include "books/store/Establecimientos.h"
#include "books/withholdings/TotalesRet.h"
#include "common/ui/InputControls.h"
#include "form29/recalc/Recalculation.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"
#include "printing/Despacha.h"
#include "printing/FormPrinters.h"
#include "session/BooksState.h"
#include "session/DialogProperties.h"
#include "session/PrintState.h"
#include "session/Routines.h"
#include "session/SalesState.h"
#include "session/WithholdingsState.h"

#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

using vt::shell::ConsolidationTab;

namespace {

// Shows the month's consolidated figures in one tab for each caption, built from row tables and
// filled by name. The constructor builds all the pages, with widget names such as "tnoMonto(12)";
// each showing of a tab then runs its loader in CargarTabConsolidacion(), and place() puts the
// returned figures into the widgets of those names. The Form 50 tab differs: its lines are
// computed once in Form_Load() and drawn section by section. Loader failures travel in the
// session's error pair. Detail windows are opened through the session's window table, with their
// input passed in session globals and dialog properties.
constexpr int16_t kLibroVentasNac = 4;

// The second section of the format puts negative amounts in parentheses: -1500 reads as (1,500)
// where the comma groups thousands. The trailing space keeps the figure off the right edge of its
// label.
QString amountText(double v) { return vt::locale::Format(v, QStringLiteral("#,##0;(#,##0)")) + QLatin1Char(' '); }

QLabel* label(QWidget* padre, const QString& nombre, const QString& texto)
{
    // An empty name leaves the widget unnamed, which suits headings that place() never has to
    // find.
    auto* l = new QLabel(texto, padre);
    if (!nombre.isEmpty())
        l->setObjectName(nombre);
    return l;
}

QLabel* amountLabel(QWidget* padre, const QString& nombre)
{
    // Starts with a zero in the same shape as amountText() gives, trailing space included, so a
    // figure the loader does not deliver still reads as an amount.
    QLabel* l = label(padre, nombre, QStringLiteral("0 "));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(110);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

TextNumero* field(QWidget* padre, const QString& nombre, double limite)
{
    auto* n = new TextNumero(padre);
    n->setObjectName(nombre);
    n->setDecimales(0);
    // The range is symmetric because consolidated amounts can be negative.
    n->setMinimo(-limite);
    n->setMaximo(limite);
    n->setMinimumWidth(120);
    // The fields only display figures; buildF29Tab() enables again those that lead to a detail
    // window.
    n->setEnabled(false);
    return n;
}

// The caption label of a summary row: "lblRemF29(2)" -> "lblRemF29Cap(2)".
QString captionName(const QString& campo)
{
    // The suffix goes before the index, so that the caption keeps the same array position as its
    // amount. A name without parentheses simply gets "Cap" at the end.
    const auto i = campo.indexOf(QLatin1Char('('));
    return i < 0 ? campo + QStringLiteral("Cap") : campo.left(i) + QStringLiteral("Cap") + campo.mid(i);
}

// Gives the names of indexed controls: "tnoMonto" and 12 become "tnoMonto(12)". Building and
// filling depend on the same spelling.
QString indexed(const char* nombre, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(nombre)).arg(i); }

} // namespace

frmConsolidacion::frmConsolidacion(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmConsolidacion"));
    setWindowTitle(QStringLiteral("Consolidación"));
    auto* raiz = new QVBoxLayout(this);
    tabConsolid_ = new QTabWidget(this);
    tabConsolid_->setObjectName(QStringLiteral("tabConsolid"));
    raiz->addWidget(tabConsolid_);
    const QStringList captions = vt::shell::consolidationTabCaptions();
    // The tab position is cast to the enum here and again when a tab is loaded, so the captions
    // must come in the order of ConsolidationTab.
    for (int i = 0; i < captions.size(); ++i) {
        const auto tab = static_cast<ConsolidationTab>(i);
        // Form 50 has a page of its own; of the others, a tab with Form 29 rows gets the form's
        // layout and one without them the summary layout.
        QWidget* pagina = tab == ConsolidationTab::Form50   ? buildForm50Tab()
                          : vt::shell::f29Rows(tab).empty() ? buildSummaryTab(tab)
                                                            : buildF29Tab(tab);
        auto* scroll = new QScrollArea(tabConsolid_);
        // The scroll area takes ownership of the page, which was created without a parent, and
        // thereby brings it into the dialog's tree where place() searches.
        scroll->setWidget(pagina);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        tabConsolid_->addTab(scroll, captions[i]);
    }
    auto* cerrar = new QPushButton(QStringLiteral("Cerrar"), this);
    cerrar->setObjectName(QStringLiteral("cmdCerrar"));
    raiz->addWidget(cerrar, 0, Qt::AlignRight);
    connect(cerrar, &QPushButton::clicked, this, &frmConsolidacion::cmdCerrar_Click);
    // With its title bar and borders the window fits a laptop's 1366 x 768 screen; the tallest tab
    // (purchases centralisation) still shows whole, the others scroll inside their tab.
    resize(1220, 716);
    // Runs before the signal is connected, so the tab selection made there does not start a load
    // of its own; Form_Load() calls the handler itself.
    Form_Load();
    connect(tabConsolid_, &QTabWidget::currentChanged, this, [this](int) { tabConsolid_Click(); });
}

QWidget* frmConsolidacion::buildF29Tab(ConsolidationTab tab)
{
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);
    int fila = 0;
    QFont negrita;
    negrita.setBold(true);
    const bool navega = tab == ConsolidationTab::VtaF29Anverso;
    for (const vt::shell::F29Row& r : vt::shell::f29Rows(tab)) {
        // A negative right-hand index marks a heading row: it has no amounts, only an optional
        // title in bold and optional column captions.
        if (r.derecho < 0) {
            if (*r.descripcion) {
                QLabel* h = label(w, {}, QString::fromUtf8(r.descripcion));
                h->setFont(negrita);
                g->addWidget(h, fila, 1);
            }
            // The captions stand over the amount columns: column 0 goes to grid column 3 and
            // column 1 to grid column 5, since a code column precedes each amount.
            for (int c = 0; c < 2; ++c)
                if (r.columnas[c] && *r.columnas[c])
                    g->addWidget(label(w, {}, QString::fromUtf8(r.columnas[c])), fila, 3 + 2 * c, Qt::AlignRight);
            ++fila;
            continue;
        }
        // Collects every widget of the row under its line label's name, so that place() can hide
        // or show the whole row with one entry.
        std::vector<QWidget*>& piezas = filas_[indexed("lblLinea", r.derecho)];
        auto add = [&](QWidget* x, int col) {
            g->addWidget(x, fila, col);
            piezas.push_back(x);
        };
        add(label(w, indexed("lblLinea", r.derecho), QString::fromLatin1(r.linea)), 0);
        QLabel* d = label(w, indexed("lblDescrip", r.derecho), QString::fromUtf8(r.descripcion));
        d->setWordWrap(true);
        d->setMinimumWidth(380);
        add(d, 1);
        // A row without a left-hand amount leaves grid columns 2 and 3 empty, which keeps its
        // right-hand amount aligned with the other rows.
        if (r.izquierdo >= 0) {
            add(label(w, indexed("lblCodIzq", r.derecho), QString::fromLatin1(r.codigoIzq)), 2);
            add(field(w, indexed("tnoMonto", r.izquierdo), 99999999999.0), 3);
        }
        add(label(w, indexed("lblCodDer", r.derecho), QString::fromLatin1(r.codigoDer)), 4);
        add(field(w, indexed("tnoMonto", r.derecho), 99999999999.0), 5);
        if (navega)
            for (int c : {r.izquierdo, r.derecho})
                if (c >= 0) {
                    // Searches the page and not the dialog, because the page has no parent yet.
                    // The field is found, as it was added just above for the same index.
                    auto* n = w->findChild<TextNumero*>(indexed("tnoMonto", c));
                    n->setEnabled(true);
                    n->setNavegar(true);
                    // The index is captured by value: the loop variable is gone by the time the
                    // user clicks.
                    connect(n, &TextNumero::Navegar, this, [this, c] { navegar(c); });
                }
        ++fila;
    }
    // The row after the last one takes the spare height, so the lines stay together at the top.
    g->setRowStretch(fila, 1);
    g->setColumnStretch(1, 1);
    return w;
}

QWidget* frmConsolidacion::buildSummaryTab(ConsolidationTab tab)
{
    auto* w = new QWidget;
    auto* columnas = new QHBoxLayout(w);
    auto* izquierda = new QVBoxLayout;
    auto* derecha = new QVBoxLayout;
    columnas->addLayout(izquierda);
    columnas->addLayout(derecha);
    // Only the purchases centralisation shows its figures in number fields; the other summary tabs
    // use sunken labels. place() handles both.
    const bool campos = tab == ConsolidationTab::ComCentral;
    std::map<QString, QGridLayout*> marcos;
    int n = 0;
    for (const vt::shell::SummaryRow& r : vt::shell::summaryRows(tab)) {
        const QString marco = QString::fromUtf8(r.marco);
        QGridLayout*& g = marcos[marco];
        // A frame is created when its title first appears, so rows with the same title share a
        // frame even if they are not adjacent in the table.
        if (!g) {
            auto* box = new QGroupBox(marco, w);
            // Frames alternate between the columns in order of appearance: the first goes left,
            // the second right, the third left again.
            g = new QGridLayout(box);
            (n++ % 2 == 0 ? izquierda : derecha)->addWidget(box);
            // The column captions are decided by the first row of the frame, so a row with two
            // amounts has to come first for them to appear.
            if (campos && r.campo2) {
                g->addWidget(label(box, {}, QStringLiteral("Nacionales")), 0, 1, Qt::AlignRight);
                g->addWidget(label(box, {}, QStringLiteral("Importadas")), 0, 2, Qt::AlignRight);
            }
        }
        // The grid was constructed on its group box, which makes the box its parent; this gets it
        // back for the later rows of the same frame.
        auto* box = static_cast<QWidget*>(g->parent());
        // rowCount() is 1 even for an empty grid, so the first figures land in row 1 and row 0
        // stays free for the column captions.
        const int fila = g->rowCount();
        const QString nombre = QString::fromLatin1(r.campo);
        std::vector<QWidget*>& piezas = filas_[nombre];
        QLabel* cap = label(box, captionName(nombre), QString::fromUtf8(r.texto));
        g->addWidget(cap, fila, 0);
        piezas.push_back(cap);
        int col = 1;
        for (const char* c : {r.campo, r.campo2}) {
            // Rows with a single amount have a null second name; skipping it leaves the third grid
            // column empty.
            if (!c)
                continue;
            QWidget* x = campos ? static_cast<QWidget*>(field(box, QString::fromLatin1(c), 999999999999999.0))
                                : amountLabel(box, QString::fromLatin1(c));
            g->addWidget(x, fila, col++);
            piezas.push_back(x);
        }
    }
    // Adds a button in the first free row of a frame built above. The frame title must match one
    // from the rows exactly, because an unknown title would give a null grid here.
    auto boton = [&](const char* marco, const char* nombre, const char* texto, const char* ventana) {
        QGridLayout* g = marcos[QString::fromUtf8(marco)];
        auto* b = new QPushButton(QString::fromUtf8(texto), static_cast<QWidget*>(g->parent()));
        b->setObjectName(QString::fromLatin1(nombre));
        g->addWidget(b, g->rowCount(), 1, Qt::AlignRight);
        // Copied into a QString that the click handler keeps, since the handler outlives this
        // function.
        const QString v = QString::fromLatin1(ventana);
        connect(b, &QPushButton::clicked, this, [this, v] { showAllEstablishments(v); });
    };
    if (tab == ConsolidationTab::RemCentral) {
        boton("Haberes", "CmdTotalesREMC", "Totales", "LibRemTotCentra");
        boton("Descuentos", "cmdDetalleREMC", "...", "LibRemTotCentraOD");
    } else if (tab == ConsolidationTab::RetCentral) {
        boton("Retenciones", "CmdTotalRETC", "&Totales", "LibRetTotCentra");
    }
    // The stretches at the end keep the frames of both columns at the top when one column is
    // shorter.
    izquierda->addStretch();
    derecha->addStretch();
    return w;
}

QWidget* frmConsolidacion::buildForm50Tab()
{
    auto* w = new QWidget;
    auto* raiz = new QVBoxLayout(w);
    auto* arriba = new QHBoxLayout;
    QLabel* l = label(w, QStringLiteral("lblSecciones"), QStringLiteral("Secciones Formulario 50 :"));
    cmbSeccionesF50_ = new QComboBox(w);
    cmbSeccionesF50_->setObjectName(QStringLiteral("cmbSeccionesF50"));
    cmbSeccionesF50_->setMinimumContentsLength(36);
    l->setBuddy(cmbSeccionesF50_);
    auto* imprimir = new QPushButton(QStringLiteral("&Imprimir..."), w);
    imprimir->setObjectName(QStringLiteral("cmdImprimirF50"));
    // The print dialog and the Form 50 printer are the printing's: the command waits for both.
    const auto& rutinas = vt::session::routines();
    // Decided once, when the tab is built: a printer installed later does not enable the button of
    // a window already open.
    imprimir->setEnabled(rutinas.windows.count(QStringLiteral("prtImpre")) > 0
                         && vt::printing::formPrinters().has(vt::printing::FormPrint::Form50Draft));
    connect(imprimir, &QPushButton::clicked, this, [] {
        // The consolidated lines as the load computed them, headed "CONSOLIDADO"; no HTML copy.
        gHabilitaHTML = false;
        vt::printing::printForm50Draft(0);
    });
    arriba->addWidget(l);
    arriba->addWidget(cmbSeccionesF50_);
    arriba->addStretch();
    arriba->addWidget(imprimir);
    raiz->addLayout(arriba);
    // activated fires only when the user chooses an item, not when code sets the index. That is
    // why CargarTabConsolidacion() calls the handler itself after selecting the first section.
    connect(cmbSeccionesF50_, &QComboBox::activated, this, [this](int) { cmbSeccionesF50_Click(); });

    // Builds a hidden frame of five lines. The labels are named by column and running row: the
    // first frame holds rows 0 to 4, the second 5 to 9, so that no name occurs twice in the
    // dialog.
    auto marco = [&](const char* nombre, const QString& titulo, const QStringList& cabeceras, int primera) {
        auto* box = new QGroupBox(titulo, w);
        box->setObjectName(QString::fromLatin1(nombre));
        auto* g = new QGridLayout(box);
        for (int c = 0; c < cabeceras.size(); ++c)
            if (!cabeceras[c].isEmpty())
                g->addWidget(label(box, {}, cabeceras[c]), 0, c, Qt::AlignRight);
        // The first frame has two more columns than the second, matching the 11 and 9 texts that
        // cmbSeccionesF50_Click() prepares.
        const int columnas = primera == 0 ? 11 : 9;
        for (int r = primera; r < primera + 5; ++r)
            for (int c = 0; c < columnas; ++c) {
                QLabel* x = label(box, QStringLiteral("lblF50_%1(%2)").arg(c).arg(r), QString());
                if (c == 1) {
                    x->setWordWrap(true);
                    x->setMinimumWidth(260);
                }
                // Running rows are brought back to the frame's own grid: row 7 of the second frame
                // goes to grid row 3, below the captions in row 0.
                g->addWidget(x, r - primera + 1, c);
            }
        g->setColumnStretch(1, 1);
        raiz->addWidget(box);
        box->hide();
        return box;
    };
    fraTipo1_ = marco("fraTipo1", QStringLiteral("Impto. Adic. y Retenciones / L1-L5"),
                      {QString(), QStringLiteral("Lín 1 a 5 Tasa 35%"), QString(), QStringLiteral("Base Imponible"),
                       QString(), QStringLiteral("Impuesto Retenido"), QString(), QStringLiteral("Crédito Art. 63"),
                       QString(), QStringLiteral("Impuesto")},
                      0);
    fraTipo2_ = marco("fraTipo2", QString(),
                      {QString(), QString(), QString(), QStringLiteral("Tasa"), QString(),
                       QStringLiteral("Base Imponible"), QString(), QStringLiteral("Impuesto")},
                      5);
    raiz->addStretch();
    return w;
}

void frmConsolidacion::Form_Load()
{
    tabConsolid_->setCurrentIndex(0);
    // The signal is not connected yet during construction, so the first tab has to be loaded by
    // hand.
    tabConsolid_Click();
    // Kept as a member because the loader of the purchases tab needs it each time that tab is
    // shown.
    tipoIngreso_ = TipoIngresoLibro(gSesionLibros.nlNumItemSuc, gSesionLibros.nMes, kLibroVentasNac);
    // Any value but 0 closes the Form 50 tab, and the return skips its calculation and its section
    // list.
    if (tipoIngreso_ != 0) {
        tabConsolid_->setTabEnabled(static_cast<int>(ConsolidationTab::Form50), false);
        return;
    }
    cmbSeccionesF50_->clear();
    cmbSeccionesF50_->addItems(vt::shell::f50SectionItems(gSesionLibros.nAno));
    fraTipo1_->hide();
    fraTipo2_->hide();
    // Computes the lines that the Form 50 tab later reads and prints. Showing that tab only draws
    // them, so this must have run before.
    CalculaLineasF50(0, gSesionLibros.nMes, 0);
    // True means failure here, as in tabConsolid_Click(), but the text shown is a fixed one and
    // not the database message in gMensaje.
    if (CargarTabConsolidacion())
        vt::msg::MsgBox(QStringLiteral("No fue posible cargar los datos de Consolidación."), vt::msg::Buttons::Ok,
                        vt::msg::Icon::Critical, vt::msg::programTitle());
}

bool frmConsolidacion::CargarTabConsolidacion()
{
    using namespace vt::shell;
    // The books' routines leave a failure in the error pair: it fails the tab.
    gNumErrBD = 0;
    gDesErrBD.clear();
    // The pages were added in enum order, so the index identifies the loader to run.
    const auto tab = static_cast<ConsolidationTab>(tabConsolid_->currentIndex());
    switch (tab) {
    case ConsolidationTab::RemF29: place(CargarRemuneracionesF29()); break;
    case ConsolidationTab::RemCentral: place(CargarRemuneracionesCentral()); break;
    case ConsolidationTab::RetF29: place(CargarRetencionesF29()); break;
    case ConsolidationTab::RetCentral: place(CargarRetencionesCentral()); break;
    case ConsolidationTab::ComF29Anverso: place(CargarComprasF29Anverso(tipoIngreso_)); break;
    case ConsolidationTab::ComF29Reverso: place(CargarComprasF29Reverso()); break;
    case ConsolidationTab::ComCentral: place(CargarComprasCentral()); break;
    case ConsolidationTab::VtaF29Anverso: place(CargarVentasF29Anverso()); break;
    case ConsolidationTab::VtaF29Reverso: place(CargarVentasF29Reverso()); break;
    case ConsolidationTab::VtaCentral: place(CargarVentasCentral()); break;
    case ConsolidationTab::Form50:
        // Each showing of the tab returns to the first section, whatever was chosen before.
        cmbSeccionesF50_->setCurrentIndex(0);
        cmbSeccionesF50_Click();
        break;
    }
    // Returns false on success. On failure the caller finds the text in gMensaje; figures that the
    // loader returned have already been placed by then.
    if (gNumErrBD == 0)
        return false;
    gMensaje = vt::books::dbErrorText(gNumErrBD, gDesErrBD);
    return true;
}

void frmConsolidacion::place(const vt::shell::TabFigures& figuras)
{
    // Each name is searched in the whole dialog and the first match is taken, so names must be
    // unique across all tabs. Number fields get the raw value, labels the formatted text; a name
    // that matches neither is skipped.
    for (const auto& [nombre, valor] : figuras.valores) {
        if (auto* n = findChild<TextNumero*>(nombre))
            n->setValue(valor);
        else if (auto* l = findChild<QLabel*>(nombre))
            l->setText(amountText(valor));
    }
    for (const auto& [nombre, texto] : figuras.textos)
        if (auto* l = findChild<QLabel*>(nombre))
            l->setText(texto);
    // The keys are those used when building: "lblLinea(n)" on the Form 29 tabs, the first amount's
    // name on the summary tabs. Both states are applied, so a row hidden by one load can come back
    // with the next.
    for (const auto& [clave, visible] : figuras.visibles)
        if (const auto it = filas_.find(clave); it != filas_.end())
            for (QWidget* x : it->second)
                x->setVisible(visible);
    for (const auto& [nombre, activo] : figuras.habilitados)
        if (auto* b = findChild<QPushButton*>(nombre))
            b->setEnabled(activo);
}

void frmConsolidacion::tabConsolid_Click()
{
    // The text comes from the error pair through gMensaje. The tab stays open after the message,
    // so the user can go on to another one.
    if (CargarTabConsolidacion())
        vt::msg::MsgBox(gMensaje, vt::msg::Buttons::Ok, vt::msg::Icon::Critical, vt::msg::programTitle());
}

void frmConsolidacion::cmdCerrar_Click() { reject(); }

void frmConsolidacion::cmbSeccionesF50_Click()
{
    // An emptied list has no current item and reports -1; there is then no section to draw.
    const int s = cmbSeccionesF50_->currentIndex();
    if (s < 0)
        return;
    const auto filas = vt::shell::f50Section(s, gSesionLibros.nAno);
    // Must agree with the first row given to each frame when it was built: in section 2, the line
    // with r = 3 fills the labels of running row 8.
    const int primera = s == 0 ? 0 : 5;
    for (int r = 0; r < 5; ++r) {
        const auto& f = filas[static_cast<size_t>(r)];
        // The texts follow the grid columns of the frame from left to right, 11 for the first
        // section and 9 for the others. The tax keeps its trailing space, which separates it from
        // the plus sign in the next column.
        const QStringList textos = s == 0 ? QStringList{f.linea,
                                                        f.descripcion,
                                                        f.cod1,
                                                        amountText(f.base).trimmed(),
                                                        f.cod2,
                                                        amountText(f.retenido).trimmed(),
                                                        f.cod3,
                                                        amountText(f.credito).trimmed(),
                                                        f.cod4,
                                                        amountText(f.impuesto),
                                                        QStringLiteral("+")}
                                          : QStringList{f.linea,
                                                        f.descripcion,
                                                        f.cod1,
                                                        f.tasa,
                                                        f.cod2,
                                                        amountText(f.base).trimmed(),
                                                        f.cod4,
                                                        amountText(f.impuesto),
                                                        QStringLiteral("+")};
        for (int c = 0; c < textos.size(); ++c)
            if (auto* l = findChild<QLabel*>(QStringLiteral("lblF50_%1(%2)").arg(c).arg(primera + r))) {
                l->setText(textos[c]);
                // A line without a first code shows its rate where the code stands.
                l->setVisible(f.visible && !(s > 0 && c == 2 && f.cod1.trimmed().isEmpty()));
            }
    }
    // The two frames share the same place on the page, so showing one always goes with hiding the
    // other.
    if (s == 0) {
        fraTipo2_->hide();
        fraTipo1_->show();
        return;
    }
    // The frame title is the text of the chosen item without its first character.
    fraTipo2_->setTitle(cmbSeccionesF50_->itemText(s).mid(1));
    fraTipo1_->hide();
    fraTipo2_->show();
}

void frmConsolidacion::navegar(int campo)
{
    vt::shell::SalesNavigation destino;
    // A field without a detail window gives false, and the click then leaves the session's values
    // as they were.
    if (!vt::shell::salesNavigation(campo, destino))
        return;
    // The dialog lays itself out for the code: the one another window left would give its layout.
    gCodigoF29Ventas = destino.codigo;
    gLineaF29Ventas = destino.linea;
    gTituloF29Ventas = destino.titulo;
    const auto& ventanas = vt::session::routines().windows;
    // The window table is consulted at the click, so the detail window needs to be registered only
    // by then; without an opener nothing happens.
    if (const auto it = ventanas.find(QStringLiteral("LibVtaDetF29")); it != ventanas.end() && it->second) {
        // Held by reference, so the entries are written straight into the dialog's properties.
        // They are set before the opener runs, as it takes no arguments.
        QVariantMap& p = vt::session::dialogProperties(QStringLiteral("LibVtaDetF29"));
        p[QStringLiteral("nMode")] = 0;
        p[QStringLiteral("Caption")] = destino.titulo;
        it->second();
    }
}

void frmConsolidacion::showAllEstablishments(const QString& ventana)
{
    const auto& ventanas = vt::session::routines().windows;
    const auto it = ventanas.find(ventana);
    // Checked before the session is touched, so a missing window leaves the establishment
    // unchanged.
    if (it == ventanas.end() || !it->second)
        return;
    const int32_t guardada = gSesionLibros.nlNumItemSuc;
    // Establishment 0 stands for all of them while the window is open. The user's own
    // establishment is put back once the opener returns, so the opener must not return before its
    // window has finished reading.
    gSesionLibros.nlNumItemSuc = 0;
    it->second();
    gSesionLibros.nlNumItemSuc = guardada;
}

namespace vt::shell {

void registerConsolidationWindows()
{
    vt::session::routines().windows[QStringLiteral("frmConsolidacion")] = [] {
        // Its tabs show the month's Form 29 figures: a month behind its books is fed from them first.
        if (!vt::f29::monthFiguresCurrent())
            return;
        // The constructor already loads the first tab, so the month's figures have to be current
        // before the window is created, not just before it is shown.
        frmConsolidacion ventana;
        vt::msg::runModal(ventana);
    };
}

} // namespace vt::shell
