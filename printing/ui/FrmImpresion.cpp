// The book print dialog: what to print (a book through its report templates, or a listing through the print
// dialog), the month, the establishment, the order, official or draft and the parts of the book. Its rules
// are in printing/books/BookPrintRules.h.

#include "printing/ui/FrmImpresion.h"

#include "books/store/BooksSession.h"
#include "books/store/Establecimientos.h"
#include "common/Conversions.h"
#include "platform/db/Recordset.h"
#include "platform/msg/Messages.h"
#include "printing/BookPrintRequest.h"
#include "printing/books/BookEstablishments.h"
#include "printing/books/BookPrintRules.h"
#include "printing/reports/BookReports.h"
#include "printing/ui/prtImpre.h"
#include "session/PrintState.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <array>

namespace {

void informa(const QString& texto)
{
    vt::msg::MsgBox(texto, vt::msg::Buttons::Ok, vt::msg::Icon::Information, vt::msg::programTitle());
}

// Unselects an option of an exclusive group.
void desmarca(QRadioButton* b)
{
    // Qt refuses to uncheck the marked button of an exclusive set, so exclusivity is lifted for
    // the change and put back at once. Afterwards the set has no marked option, which libroElegido
    // reports as -1.
    b->setAutoExclusive(false);
    b->setChecked(false);
    b->setAutoExclusive(true);
}

// Tab enters a set of options at the marked one (its first when none is marked), as a keyboard user
// expects; Qt moves the stop only when an option takes the focus, not when a click or the window marks one.
template <std::size_t N>
void tabAtMarked(const std::array<QRadioButton*, N>& opciones)
{
    QRadioButton* parada = opciones.front();
    for (QRadioButton* b : opciones)
        if (b->isChecked())
            parada = b;
    // Only the tab bit leaves the policy of the other options, so a click can still give them the
    // focus.
    for (QRadioButton* b : opciones)
        b->setFocusPolicy(b == parada ? Qt::StrongFocus : Qt::FocusPolicy(Qt::StrongFocus & ~Qt::TabFocus));
}

// The window is the context of each connection, so the connections end with it. The lambda holds
// its own copy of the array of pointers, which outlives this call. The closing direct call is
// needed because an option marked before the connections were made sends no signal.
template <std::size_t N>
void keepTabAtMarked(QObject* ventana, const std::array<QRadioButton*, N>& opciones)
{
    for (QRadioButton* b : opciones)
        QObject::connect(b, &QRadioButton::toggled, ventana, [opciones] { tabAtMarked(opciones); });
    tabAtMarked(opciones);
}

template <class T>
T* control(QWidget* padre, const QString& texto, const char* nombre)
{
    // The parent owns the control and deletes it. The name is copied into a QString, so the
    // temporary byte arrays built by the constructor's loops need to live only for this call.
    auto* c = new T(texto, padre);
    c->setObjectName(QString::fromLatin1(nombre));
    return c;
}

} // namespace

// Builds the controls, marks the opening options, connects the handlers and fills the lists, in
// that order. The opening marks must come before the connections so that they run no handler on
// empty lists; the lists come after them because choosing the month is meant to run
// CmbMeses_Click.
FrmImpresion::FrmImpresion(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmImpresion"));
    setWindowTitle(QStringLiteral("Impresión"));

    grpImprimir = control<QGroupBox>(this, QStringLiteral("Seleccione Tipo de información a imprimir"), "grpImprimir");
    OptTipoImpresion[0] = control<QRadioButton>(grpImprimir, QStringLiteral("Libros Auxiliares"), "OptTipoImpresion_0");
    OptTipoImpresion[1] = control<QRadioButton>(grpImprimir, QStringLiteral("Respaldos"), "OptTipoImpresion_1");
    // The two kinds are exclusive between themselves alone: left to the frame, the options of the frames
    // inside it would let a click on the marked kind unmark it.
    auto* tipos = new QButtonGroup(grpImprimir);
    tipos->setObjectName(QStringLiteral("grpTipoImpresion"));
    for (QRadioButton* b : OptTipoImpresion)
        tipos->addButton(b);

    Frame1 = control<QGroupBox>(grpImprimir, QString(), "Frame1");
    CmbMeses = new QComboBox(Frame1);
    CmbMeses->setObjectName(QStringLiteral("CmbMeses"));
    // Shows while the list has no selection, as when the session's month is not between 1 and 12.
    CmbMeses->setPlaceholderText(QStringLiteral("Mes a imprimir "));
    Label2 = control<QLabel>(Frame1, QStringLiteral("de"), "Label2");
    LblAno = control<QLabel>(Frame1, QString(), "LblAno");
    auto* lMes = new QHBoxLayout(Frame1);
    lMes->addWidget(CmbMeses, 1);
    lMes->addWidget(Label2);
    lMes->addWidget(LblAno);

    FRAOriOBor = control<QGroupBox>(grpImprimir, QString(), "FRAOriOBor");
    OptOriOBor[0] = control<QRadioButton>(FRAOriOBor, QStringLiteral("Oficial"), "OptOriOBor_0");
    OptOriOBor[1] = control<QRadioButton>(FRAOriOBor, QStringLiteral("Borrador"), "OptOriOBor_1");
    auto* lOri = new QHBoxLayout(FRAOriOBor);
    lOri->addWidget(OptOriOBor[0]);
    lOri->addWidget(OptOriOBor[1]);

    fraOrden = control<QGroupBox>(grpImprimir, QStringLiteral("Ordenar Por "), "fraOrden");
    cmbOrden = new QComboBox(fraOrden);
    cmbOrden->setObjectName(QStringLiteral("cmbOrden"));
    (new QHBoxLayout(fraOrden))->addWidget(cmbOrden);

    Frame2 = control<QGroupBox>(grpImprimir, QStringLiteral("Imprimir Casa Matriz / Sucursales"), "Frame2");
    OptSucursal[0] = control<QRadioButton>(Frame2, QStringLiteral("Todas"), "OptSucursal_0");
    OptSucursal[1] = control<QRadioButton>(Frame2, QString(), "OptSucursal_1");
    CmbSucursal = new QComboBox(Frame2);
    CmbSucursal->setObjectName(QStringLiteral("CmbSucursal"));
    CmbSucursal->setMinimumContentsLength(14);
    auto* lSuc = new QHBoxLayout(Frame2);
    lSuc->addWidget(OptSucursal[0]);
    lSuc->addWidget(OptSucursal[1]);
    lSuc->addWidget(CmbSucursal, 1);

    grpLibAux = control<QGroupBox>(grpImprimir, QStringLiteral("Libros Auxiliares "), "grpLibAux");
    static const char* const kLibros[] = {"Remuneraciones", "Retenciones", "Compras", "Ventas"};
    auto* lLib = new QVBoxLayout(grpLibAux);
    for (int i = 0; i < 4; ++i) {
        OptLibroaImprimir[size_t(i)] = control<QRadioButton>(grpLibAux, QString::fromLatin1(kLibros[i]),
                                                             QStringLiteral("OptLibroaImprimir_%1").arg(i).toLatin1());
        lLib->addWidget(OptLibroaImprimir[size_t(i)]);
    }
    grpImprimirLibro = control<QGroupBox>(grpLibAux, QStringLiteral("Imprimir"), "grpImprimirLibro");
    static const char* const kPartes[] = {"Libro", "Resumen F.29", "Centralización"};
    auto* lPar = new QVBoxLayout(grpImprimirLibro);
    for (int i = 0; i < 3; ++i) {
        // These captions are read as UTF-8 because of the accent in the third; read as Latin-1,
        // its "ó" would show as two characters. The book captions above are plain ASCII and read
        // the same either way.
        ChkImp[size_t(i)] = control<QCheckBox>(grpImprimirLibro, QString::fromUtf8(kPartes[i]),
                                               QStringLiteral("ChkImp_%1").arg(i).toLatin1());
        lPar->addWidget(ChkImp[size_t(i)]);
    }
    lLib->addWidget(grpImprimirLibro);

    grpRespaldos = control<QGroupBox>(grpImprimir, QStringLiteral("Respaldos"), "grpRespaldos");
    static const char* const kListados[] = {"Detalle Cuentas de Abono",
                                            "Detalle Cuentas de Cargo",
                                            "Detalle Otros Desctos. para Remunerac.",
                                            "Datos Usuarios",
                                            "Listado Referencias Exportac. e Importac.",
                                            "Listado de Empleados",
                                            "Listado de Proveedores",
                                            "Listado de Clientes",
                                            "Listado de Personas c/ Impto. Retenido"};
    auto* lRes = new QVBoxLayout(grpRespaldos);
    for (int i = 0; i < 9; ++i) {
        auto* b = control<QRadioButton>(grpRespaldos, QString::fromUtf8(kListados[i]),
                                        QStringLiteral("OptRespaldoaimprimir_%1").arg(i).toLatin1());
        // The dialog opens in books mode, so the listings wait for ModoLibrosAuxiliares(false) to
        // enable them.
        b->setEnabled(false);
        // The option at index 3 is hidden but keeps its place: the index goes into the request as
        // the listing number, so removing it would renumber the five after it.
        b->setVisible(i != 3);
        OptRespaldoaimprimir[size_t(i)] = b;
        lRes->addWidget(b);
    }

    auto* g = new QGridLayout(grpImprimir);
    g->addWidget(OptTipoImpresion[0], 0, 0);
    g->addWidget(OptTipoImpresion[1], 0, 1);
    g->addWidget(Frame1, 1, 0);
    g->addWidget(FRAOriOBor, 1, 1);
    g->addWidget(Frame2, 2, 0);
    g->addWidget(fraOrden, 2, 1);
    g->addWidget(grpLibAux, 3, 0);
    g->addWidget(grpRespaldos, 3, 1);

    cmdAceptar = control<QPushButton>(this, QStringLiteral("&Aceptar"), "cmdAceptar");
    cmdCancelar = control<QPushButton>(this, QStringLiteral("&Cerrar"), "cmdCancelar");
    cmdAceptar->setDefault(true);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdCancelar);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(grpImprimir);
    principal->addLayout(botones);

    // Top to bottom, left to right, every option in its place: Tab stops at the marked option of each set.
    QList<QWidget*> orden{OptTipoImpresion[0], OptTipoImpresion[1], CmbMeses,    OptOriOBor[0], OptOriOBor[1],
                          OptSucursal[0],      OptSucursal[1],      CmbSucursal, cmbOrden};
    orden.append({OptLibroaImprimir.begin(), OptLibroaImprimir.end()});
    orden.append({ChkImp.begin(), ChkImp.end()});
    orden.append({OptRespaldoaimprimir.begin(), OptRespaldoaimprimir.end()});
    orden.append({cmdAceptar, cmdCancelar});
    for (qsizetype i = 1; i < orden.size(); ++i)
        setTabOrder(orden[i - 1], orden[i]);

    // Opening: official, books mode, the book in work, then the lists.
    OptOriOBor[0]->setChecked(true);
    OptTipoImpresion[0]->setChecked(true);
    OptSucursal[0]->setChecked(true);
    ChkImp[0]->setChecked(true);
    CmbSucursal->setEnabled(false);
    gImpresionOficial = true;
    gImpresionBorrador = false;
    modoLibros_ = true;
    LblAno->setText(QString::number(gSesionLibros.nAno));
    // The result is used as an index without a check, so bookOptionOf has to give 0 to 3 for
    // whatever book the session holds. The mark must be set before aplicaPartes, which asks
    // libroElegido for the book.
    OptLibroaImprimir[size_t(vt::printing::bookOptionOf(gSesionLibros.nLibroActual))]->setChecked(true);
    aplicaPartes(true);

    // Clearing a list reports index -1, which carries no month, so only real selections reach the
    // handler.
    connect(CmbMeses, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            CmbMeses_Click();
    });
    connect(cmbOrden, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            cmbOrden_Click();
    });
    // A change of mark sends toggled twice, off for the old option and on for the new one; the
    // test on the flag lets the handler run once, for the new one. Marking an option that is
    // already marked sends nothing, so code that needs the handler then has to call it directly.
    for (int i = 0; i < 4; ++i)
        connect(OptLibroaImprimir[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                OptLibroaImprimir_Click(i);
        });
    for (int i = 0; i < 2; ++i) {
        connect(OptOriOBor[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                OptOriOBor_Click(i);
        });
        connect(OptTipoImpresion[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                OptTipoImpresion_Click(i);
        });
        connect(OptSucursal[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                OptSucursal_Click(i);
        });
    }
    for (QRadioButton* b : OptRespaldoaimprimir)
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                OptRespaldoaimprimir_Click();
        });
    keepTabAtMarked(this, OptTipoImpresion);
    keepTabAtMarked(this, OptOriOBor);
    keepTabAtMarked(this, OptSucursal);
    keepTabAtMarked(this, OptLibroaImprimir);
    keepTabAtMarked(this, OptRespaldoaimprimir);
    connect(cmdAceptar, &QPushButton::clicked, this, &FrmImpresion::cmdAceptar_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);

    LlenaMeses();
    LlenaOrden();
    // Must run while the month's restrictions still hold: HabilitaLibros then enables the four
    // books, and after that the first enabled one would simply be option 0.
    SeleccionaPrimerLibro();
    HabilitaLibros();
    // Replaces the establishments of the month, loaded through CmbMeses_Click, with the full list,
    // keeping the one already chosen if it is there.
    LlenaSucursales();
    ConfigTotalizado();
}

// Options run from 0 to 3 while the book codes run from 1 to 4, so callers add one: Compras is
// option 2 and code 3. With nothing marked, -1 becomes code 0, which LlenaSucursalesMes treats as
// the first book.
int16_t FrmImpresion::libroElegido() const
{
    for (int16_t i = 0; i < 4; ++i)
        if (OptLibroaImprimir[size_t(i)]->isChecked())
            return i;
    return -1;
}

// Writes both the tick and the enabled state of the three parts, so ticks made by the user are
// lost whenever the book, the official or draft choice, or the mode changes. The book comes from
// the marks, so the new option must already be marked when this runs.
void FrmImpresion::aplicaPartes(bool oficial)
{
    const vt::printing::BookParts p = vt::printing::partsFor(oficial, libroElegido());
    const bool valores[] = {p.libro, p.resumen, p.centraliza}, activos[] = {p.libroOn, p.resumenOn, p.centralizaOn};
    for (size_t i = 0; i < 3; ++i) {
        ChkImp[i]->setChecked(valores[i]);
        ChkImp[i]->setEnabled(activos[i]);
    }
}

void FrmImpresion::LlenaMeses()
{
    // The fill stays silent, and the blocker is lifted just before the last line so that choosing
    // the session's month does run CmbMeses_Click. The index is first put at -1 because a
    // selection signals only when it changes: January, index 0, would otherwise go unnoticed if it
    // were already current. A month not found gives -1 again, and gMesImpresion keeps its value.
    QSignalBlocker b(CmbMeses);
    CmbMeses->clear();
    for (int16_t m = 1; m <= 12; ++m)
        CmbMeses->addItem(TextoMes(m), m);
    CmbMeses->setCurrentIndex(-1);
    b.unblock();
    CmbMeses->setCurrentIndex(CmbMeses->findData(gSesionLibros.nMes));
}

void FrmImpresion::LlenaOrden()
{
    // A book without order entries hides the frame and leaves both the old entries and
    // gOrdenImpresion alone. Otherwise the list is refilled with signals blocked, so
    // cmbOrden_Click does not run and the order has to be reset here by hand.
    const auto entradas = vt::printing::orderEntries(libroElegido());
    fraOrden->setVisible(!entradas.isEmpty());
    if (entradas.isEmpty())
        return;
    const QSignalBlocker b(cmbOrden);
    cmbOrden->clear();
    for (const auto& [texto, dato] : entradas)
        cmbOrden->addItem(texto, dato);
    cmbOrden->setCurrentIndex(0);
    gOrdenImpresion = 0;
}

// Leaves enabled just the books with an external origin in the month. A marked book without one
// passes its mark to the next, which the following turn tests in the same way: with book 1 marked
// and only book 3 having an origin, the mark goes 1, 2, 3 and stays. Book 4 has no next, so the
// set can end with no mark. Each passed mark runs OptLibroaImprimir_Click.
void FrmImpresion::HabilitaLibrosConOrigen(int16_t mes)
{
    for (int16_t codigo = 1; codigo <= 4; ++codigo) {
        QRadioButton* b = OptLibroaImprimir[size_t(codigo - 1)];
        if (HayOrigenExternoMes(mes, codigo)) {
            b->setEnabled(true);
            continue;
        }
        if (b->isChecked()) {
            desmarca(b);
            if (codigo <= 3)
                OptLibroaImprimir[size_t(codigo)]->setChecked(true);
        }
        b->setEnabled(false);
    }
}

// Only adds books, never disables one, so it has to follow HabilitaLibrosConOrigen; together they
// enable the books that have an origin or data. It does not give back a mark that was moved or
// dropped there. With no establishment selected, number 0 is passed.
void FrmImpresion::HabilitaLibrosConDatos(int16_t mes)
{
    const int32_t sucursal = CmbSucursal->currentIndex() >= 0 ? CmbSucursal->currentData().toInt() : 0;
    for (int16_t codigo = 1; codigo <= 4; ++codigo)
        if (LibroTieneDatos(codigo, mes, OptSucursal[0]->isChecked(), sucursal))
            OptLibroaImprimir[size_t(codigo - 1)]->setEnabled(true);
}

// Changes nothing when the four books are disabled. A first book that is already marked sends no
// signal, so its handler does not run again.
void FrmImpresion::SeleccionaPrimerLibro()
{
    for (QRadioButton* b : OptLibroaImprimir)
        if (b->isEnabled()) {
            b->setChecked(true);
            OptTipoImpresion[0]->setEnabled(true);
            OptTipoImpresion[0]->setChecked(true);
            return;
        }
}

// Lifts the month's restriction on the books without touching the marks, so callers run it after
// the mark has settled.
void FrmImpresion::HabilitaLibros()
{
    OptTipoImpresion[0]->setEnabled(true);
    for (QRadioButton* b : OptLibroaImprimir)
        b->setEnabled(true);
}

void FrmImpresion::LlenaSucursales()
{
    if (!HaySucursales())
        return;
    // The establishment the month proposed stays chosen, else the first: the option of one establishment
    // is never left marked over an empty field.
    const int propuesta = CmbSucursal->currentIndex() >= 0 ? CmbSucursal->currentData().toInt() : 0;
    CmbSucursal->clear();
    vt::db::Recordset rs;
    int elegida = 0;
    if (AbreTodasSucursales(rs))
        for (; !rs.eof(); rs.moveNext()) {
            const int32_t numero = vt::printing::establishmentNumber(rs);
            // The count before the row is added is the index it will get: with two rows loaded,
            // the match lands at index 2. Number 0 means nothing was proposed and so never counts
            // as a match.
            if (numero == propuesta && propuesta != 0)
                elegida = CmbSucursal->count();
            CmbSucursal->addItem(rs.value(QStringLiteral("sCodSuc")).toString(), numero);
        }
    CmbSucursal->setCurrentIndex(CmbSucursal->count() > 0 ? elegida : -1);
}

// Loads the month's establishments and selects the given one, or the first when it is not among
// them. With no rows it stops with an empty list and the options as they were, and
// cmdAceptar_Click then refuses to print.
void FrmImpresion::LlenaSucursalesMes(int16_t libro, int16_t mes, int32_t sucursal)
{
    if (!HaySucursales())
        return;
    CmbSucursal->clear();
    vt::db::Recordset rs;
    int recordado = 0;
    if (AbrirSucursalesMes(rs, mes))
        for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
            const int32_t numero = vt::printing::establishmentNumber(rs);
            if (numero == sucursal)
                recordado = CmbSucursal->count();
            CmbSucursal->addItem(rs.value(QStringLiteral("sCodSuc")).toString(), numero);
        }
    if (CmbSucursal->count() == 0)
        return;
    OptSucursal[1]->setChecked(true);
    CmbSucursal->setCurrentIndex(recordado);
    OptTipoImpresion[0]->setEnabled(true);
    // Without the blocker this mark could run OptTipoImpresion_Click, which marks the session's
    // book again and would override the book asked for here.
    const QSignalBlocker b(OptTipoImpresion[0]);
    OptTipoImpresion[0]->setChecked(true);
    // Codes 2 to 4 give options 1 to 3, and anything else option 0. Marking another book runs
    // OptLibroaImprimir_Click, which comes back here with that same book, finds it marked and goes
    // no further.
    const int16_t opcion = libro >= 2 && libro <= 4 ? int16_t(libro - 1) : int16_t(0);
    if (!OptLibroaImprimir[size_t(opcion)]->isChecked())
        OptLibroaImprimir[size_t(opcion)]->setChecked(true);
}

// Undoes what FijaSucursalEmpresa disabled, so it must run before the list is used again for a
// book.
void FrmImpresion::MuestraSucursales()
{
    Frame2->setVisible(true);
    Frame2->setEnabled(true);
    OptSucursal[0]->setEnabled(true);
    OptSucursal[1]->setEnabled(true);
}

// Leaves one fixed entry with number 0, for listings not split by establishment. Its text is not
// empty, so it passes the checks of cmdAceptar_Click, and the request goes out with establishment
// 0 and not for all.
void FrmImpresion::FijaSucursalEmpresa()
{
    CmbSucursal->clear();
    CmbSucursal->addItem(QStringLiteral("EMPRESA"), 0);
    CmbSucursal->setCurrentIndex(0);
    OptSucursal[1]->setChecked(true);
    Frame2->setEnabled(false);
    OptSucursal[0]->setEnabled(false);
}

// Enabling the books here drops the month's restriction, which the caller applies again. The order
// frame is shown for any book; the book's own handler, run next by OptTipoImpresion_Click, hides
// it when there are no entries. modoLibros_ decides whether cmdAceptar_Click reads the part boxes,
// which are cleared and disabled for listings.
void FrmImpresion::ModoLibrosAuxiliares(bool activo)
{
    for (QWidget* w :
         {static_cast<QWidget*>(grpLibAux), static_cast<QWidget*>(grpImprimirLibro), static_cast<QWidget*>(FRAOriOBor)})
        w->setEnabled(activo);
    for (QRadioButton* b : OptLibroaImprimir)
        b->setEnabled(activo);
    for (QRadioButton* b : OptOriOBor)
        b->setEnabled(activo);
    grpRespaldos->setEnabled(!activo);
    for (QRadioButton* b : OptRespaldoaimprimir)
        b->setEnabled(!activo);
    fraOrden->setVisible(activo);
    modoLibros_ = activo;
    if (activo) {
        aplicaPartes(OptOriOBor[0]->isChecked());
    } else {
        for (QCheckBox* c : ChkImp) {
            c->setChecked(false);
            c->setEnabled(false);
        }
    }
}

// The same field carries a book option, 0 to 3, or a listing, 0 to 8, and isBook tells them apart.
// With no book marked, -1 is raised to 0.
void FrmImpresion::LeeEleccionImpresion(vt::printing::BookPrintRequest& pedido) const
{
    pedido.isBook = OptTipoImpresion[0]->isChecked();
    pedido.book = 0;
    if (pedido.isBook) {
        pedido.book = std::max<int16_t>(libroElegido(), 0);
        return;
    }
    for (int16_t i = 0; i < 9; ++i)
        if (OptRespaldoaimprimir[size_t(i)]->isChecked())
            pedido.book = i;
}

void FrmImpresion::ConfigTotalizado() { cmdAceptar->setEnabled(!vt::printing::bookTotalized(libroElegido())); }

void FrmImpresion::CmbMeses_Click()
{
    // Set first because the handlers reached from the next lines read it. Those lines may also
    // move the mark to another book, so libroElegido is asked only at the end.
    gMesImpresion = int16_t(CmbMeses->currentData().toInt());
    HabilitaLibrosConOrigen(gMesImpresion);
    HabilitaLibrosConDatos(gMesImpresion);
    // From listings mode this returns to books mode through OptTipoImpresion_Click; in books mode
    // it does nothing.
    OptTipoImpresion[0]->setChecked(true);
    LlenaSucursalesMes(int16_t(libroElegido() + 1), gMesImpresion, gSesionLibros.nlNumItemSuc);
}

void FrmImpresion::OptLibroaImprimir_Click(int index)
{
    LlenaOrden();
    aplicaPartes(OptOriOBor[0]->isChecked());
    if (HaySucursales()) {
        MuestraSucursales();
        // Proposes establishment 1 for a newly marked book, while a change of month proposes the
        // session's.
        LlenaSucursalesMes(int16_t(index + 1), gMesImpresion, 1);
    } else {
        Frame2->setVisible(false);
    }
    ConfigTotalizado();
}

void FrmImpresion::OptOriOBor_Click(int index)
{
    gImpresionOficial = index == 0;
    // The book layouts size their pages by it: a draft's page carries the company block.
    gImpresionBorrador = !gImpresionOficial;
    aplicaPartes(gImpresionOficial);
}

void FrmImpresion::OptTipoImpresion_Click(int index)
{
    if (index == 1) {
        ModoLibrosAuxiliares(false);
        // The first listing may still be marked from an earlier visit, and marking it again would
        // send no signal, so its handler is called directly. The return to books below does the
        // same with the session's book, which is taken instead of the last one picked.
        if (OptRespaldoaimprimir[0]->isChecked())
            OptRespaldoaimprimir_Click();
        else
            OptRespaldoaimprimir[0]->setChecked(true);
    } else {
        ModoLibrosAuxiliares(true);
        QRadioButton* b = OptLibroaImprimir[size_t(vt::printing::bookOptionOf(gSesionLibros.nLibroActual))];
        if (b->isChecked())
            OptLibroaImprimir_Click(vt::printing::bookOptionOf(gSesionLibros.nLibroActual));
        else
            b->setChecked(true);
        HabilitaLibrosConOrigen(gMesImpresion);
        HabilitaLibrosConDatos(gMesImpresion);
        // The four books end up enabled; what remains of the two calls above is the mark they may
        // have moved.
        HabilitaLibros();
    }
    ConfigTotalizado();
}

void FrmImpresion::OptRespaldoaimprimir_Click()
{
    if (HaySucursales()) {
        MuestraSucursales();
        FijaSucursalEmpresa();
    } else {
        Frame2->setVisible(false);
    }
}

void FrmImpresion::OptSucursal_Click(int index) { CmbSucursal->setEnabled(index == 1); }

void FrmImpresion::cmbOrden_Click() { gOrdenImpresion = int16_t(cmbOrden->currentData().toInt()); }

void FrmImpresion::cmdAceptar_Click()
{
    // The method is public and can be called without the button, so the totalized rule is checked
    // again here.
    ConfigTotalizado();
    if (!cmdAceptar->isEnabled())
        return;
    QString guardada;
    // The print runs under section "NOL". The comparison ignores case and outer spaces, so " nol "
    // counts as already set and is neither replaced nor restored.
    const bool cambiaSeccion = gSeccionImpresora.trimmed().toUpper() != QLatin1String("NOL");
    if (cambiaSeccion) {
        guardada = gSeccionImpresora;
        gSeccionImpresora = QStringLiteral("NOL");
    }
    // Closes what the next call opens and puts the section back. It is not automatic, so each
    // return below has to call it first.
    auto termina = [&] {
        CopiaConfirmacionImpresion(2);
        if (cambiaSeccion)
            gSeccionImpresora = guardada;
    };
    CopiaConfirmacionImpresion(1);
    vt::printing::BookPrintRequest pedido;
    // With no month selected this gives 0.
    pedido.month = int16_t(CmbMeses->currentData().toInt());
    pedido.official = OptOriOBor[0]->isChecked();
    // Purchases and sales hide the order list; the order keeps its last value.
    pedido.order = gOrdenImpresion;
    pedido.bookPart = pedido.summaryPart = pedido.centralisationPart = false;
    if (modoLibros_) {
        if (!ChkImp[0]->isChecked() && !ChkImp[1]->isChecked() && !ChkImp[2]->isChecked()) {
            informa(QStringLiteral("Debe seleccionar por lo menos un Detalle para imprimir."));
            ChkImp[0]->setFocus();
            termina();
            return;
        }
        pedido.bookPart = ChkImp[0]->isChecked();
        pedido.summaryPart = ChkImp[1]->isChecked();
        // An official print never takes the centralisation, whatever its box shows.
        pedido.centralisationPart = !pedido.official && ChkImp[2]->isChecked();
    }
    // Without establishments the choice keeps its last value.
    pedido.allEstablishments = gTodasSucursales;
    if (HaySucursales()) {
        if (CmbSucursal->count() == 0) {
            informa(QStringLiteral("La información seleccionada no tiene Casa Matriz o Sucursales asociados para "
                                   "realizar el proceso de impresión"));
            termina();
            return;
        }
        pedido.allEstablishments = OptSucursal[0]->isChecked();
        if (!pedido.allEstablishments && CmbSucursal->currentText().trimmed().isEmpty()) {
            gTodasSucursales = false;
            informa(QStringLiteral("Debe seleccionar una Sucursal"));
            termina();
            return;
        }
    }
    LeeEleccionImpresion(pedido);
    // Filled even when all establishments are asked for, so allEstablishments has to be read
    // first. An empty list gives 0.
    pedido.establishment = CmbSucursal->currentIndex() >= 0 ? CmbSucursal->currentData().toInt() : 0;
    // Must come before either print: prtImpre is built without the request, so the session is
    // where the choice is left for it.
    vt::printing::keepInSession(pedido);
    if (OptTipoImpresion[1]->isChecked()) {
        gHabilitaHTML = false;
        prtImpre dialogo;
        dialogo.CmdConfig->setText(QStringLiteral("&Configurar Impresión\n    Libros Auxiliares"));
        // Whole divisions, giving at least 120 by 36 pixels, enough for the two-line caption.
        dialogo.CmdConfig->setMinimumSize(1800 / 15, 550 / 15);
        vt::msg::runModal(dialogo);
    } else {
        ImprimeLibrosReporte(pedido);
    }
    termina();
}
