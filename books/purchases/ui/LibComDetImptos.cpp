// LibComDetImptos: the other taxes of a purchase document (specific fuel tax, the tax of code 41, the
// additional taxes on beverages paid and imputable, the sugar-drinks tax), exchanged through gDocCompra.
// Its rules are in books/purchases/ComprasStore.h and ComprasColumnas.h.

#include "books/purchases/ui/LibComDetImptos.h"

#include "admin/TaxpayerRules.h"
#include "books/purchases/ComprasColumnas.h"
#include "books/purchases/ComprasStore.h"
#include "books/store/BooksSession.h"
#include "books/store/CodigosMonto.h"
#include "common/InputHelpers.h"
#include "common/ui/InputControls.h"
#include "platform/msg/Messages.h"
#include "session/Period.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using vt::msg::Buttons;
using vt::msg::Icon;
using vt::msg::MsgBox;

namespace {

// Edits the other taxes of the purchase document in gDocCompra as rows of paid and imputable
// amounts, with a row of totals. Cargar configures the fields for the working period and the
// enabled columns, then loads the document and totals it. From 201102 the first two rows are
// entered as base and variable, and from 201410 the sugar row takes part. Leaving an imputable
// field recalculates the totals and may lower that amount to fit the document's net total.
// Accepting checks paid against imputable before anything is written back; cancelling writes
// nothing.
constexpr double kMax15 = 999999999999999.0;
constexpr double kMax12 = 999999999999.0;
// Row indexes 0 to 6 are the plain tax rows, so loops up to 7 leave out the totals and the sugar
// row, which are handled by name. The sugar row has the higher index but stands above the totals
// on screen.
constexpr int kTotales = 7;
constexpr int kAzucar = 8;

// The fields of the document each row shows (paid, imputable; null where the row has none).
struct Fila {
    double RegCom::*pagado;
    double RegCom::*imputable;
};
// Indexed by the same row number as the field arrays, so the order here must match the captions
// set in FrmSetConfig. Rows 0 to 2 have no paid amount. Rows 0 to 6 must all have an imputable
// member, because frmUpdate writes through it without testing for null. The totals row has neither
// and is calculated.
constexpr Fila kFilas[9] = {
    {nullptr, &RegCom::ndImpto_c127},
    {nullptr, &RegCom::ndImpto_c544},
    {nullptr, &RegCom::ndImpto_c28},
    {&RegCom::ndImpto_c575, &RegCom::ndImpto_c576},
    {&RegCom::ndImpto_c574, &RegCom::ndImpto_c33},
    {&RegCom::ndImpto_c580, &RegCom::ndImpto_c149},
    {&RegCom::ndImpto_c582, &RegCom::ndImpto_c85},
    {nullptr, nullptr},
    {&RegCom::ndvariable753, &RegCom::ndvariable754},
};

bool habilitado(int slot) { return gColumnasCompra[static_cast<size_t>(slot)].nHabilitado == 1; }
QString descripcion(int slot) { return QLatin1Char(' ') + gColumnasCompra[static_cast<size_t>(slot)].cDescDespliegue; }

} // namespace

LibComDetImptos::LibComDetImptos(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LibComDetImptos"));
    setWindowTitle(QStringLiteral("Ingreso de Impuestos Adicionales como Crédito Fiscal"));
    auto* root = new QVBoxLayout(this);
    LblResp = new QLabel(this);
    LblResp->setObjectName(QStringLiteral("LblResp"));
    LblResp->setStyleSheet(QStringLiteral("color: darkred"));
    LblCambiar = new QLabel(QStringLiteral("Cambiar Respuesta..."), this);
    LblCambiar->setObjectName(QStringLiteral("LblCambiar"));
    LblCambiar->setStyleSheet(QStringLiteral("color: darkred; text-decoration: underline"));
    LblCambiar->setCursor(Qt::PointingHandCursor);
    // QLabel has no clicked signal, so eventFilter picks up the mouse press that makes this label
    // work as a link.
    LblCambiar->installEventFilter(this);
    auto* resp = new QHBoxLayout;
    resp->addWidget(LblResp, 1);
    resp->addWidget(LblCambiar);
    root->addLayout(resp);

    auto* fra = new QGroupBox(this);
    fra->setObjectName(QStringLiteral("FraImpuesto"));
    auto* g = new QGridLayout(fra);
    g->addWidget(new QLabel(QStringLiteral("ILA Pagado"), this), 0, 1);
    auto* media = new QLabel(QStringLiteral("ILA Imputable"), this);
    media->setObjectName(QStringLiteral("lblfrmMedio"));
    g->addWidget(media, 0, 2);
    auto* variable = new QLabel(QStringLiteral("Variable"), this);
    variable->setObjectName(QStringLiteral("lblfrmVariable"));
    g->addWidget(variable, 0, 3);
    // Builds a whole-number field starting at a minimum of 0. The error handler reads the limits
    // when it runs, so limits changed later still apply. It sets a rejected value to 0, and fila7
    // suppresses the message for the totals, which the user doesn't type.
    const auto campo = [this](const QString& nombre, bool fila7) {
        auto* f = new TextNumero(this);
        f->setObjectName(nombre);
        f->setDecimales(0);
        f->setMinimo(0);
        f->setMinimumWidth(150);
        connect(f, &TextNumero::Error, this, [f, fila7](int32_t codigo) {
            QString mensaje;
            if (!MsgErrorTextNumero(codigo, f->minimo(), f->maximo(), 0, mensaje)) {
                if (!fila7) {
                    vt::msg::beep();
                    MsgBox(mensaje, Buttons::Ok, Icon::Information);
                }
                f->setText(QStringLiteral("0"));
            }
        });
        return f;
    };
    // Screen order: rows 0 to 6, the sugar row, then the totals.
    const int orden[9] = {0, 1, 2, 3, 4, 5, 6, kAzucar, kTotales};
    // The position gives the grid row and i gives the array index and object name. For example,
    // position 7 places index 8, the sugar row, in grid row 8, below the captions in row 0 and
    // above the totals.
    for (int pos = 0; pos < 9; ++pos) {
        const int i = orden[pos];
        const size_t k = static_cast<size_t>(i);
        LblDescripc[k] = new QLabel(this);
        LblDescripc[k]->setObjectName(QStringLiteral("LblDescripc(%1)").arg(i));
        TnoImptoPag[k] = campo(QStringLiteral("TnoImptoPag(%1)").arg(i), i == kTotales);
        TnoImptoImp[k] = campo(QStringLiteral("TnoImptoImp(%1)").arg(i), i == kTotales);
        // The imputable fields are watched for loss of focus, which is when salirImputable checks
        // them against the document's net amount.
        TnoImptoImp[k]->installEventFilter(this);
        g->addWidget(LblDescripc[k], pos + 1, 0);
        g->addWidget(TnoImptoPag[k], pos + 1, 1);
        g->addWidget(TnoImptoImp[k], pos + 1, 2);
    }
    // Numbered from 1 in pairs: 1 and 2 are the base and variable of row 0, 3 and 4 those of row
    // 1. A base can't be negative, but a variable can, so it may reduce the sum.
    for (int j = 1; j <= 4; ++j) {
        auto* f = campo(QStringLiteral("tnoMonto(%1)").arg(j), false);
        f->setMinimo(j % 2 == 1 ? 0 : -kMax15);
        f->setMaximo(kMax15);
        f->installEventFilter(this);
        tnoMonto[static_cast<size_t>(j)] = f;
        // Base in the middle column, where the row's amount (their sum) stands before 201102.
        g->addWidget(f, (j <= 2 ? 1 : 2), j % 2 == 1 ? 2 : 3);
    }
    root->addWidget(fra);
    cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(cmdAceptar);
    b->addWidget(cmdCancelar);
    root->addLayout(b);
    connect(cmdAceptar, &QPushButton::clicked, this, &LibComDetImptos::cmdAceptar_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// Periods are compared as year and month in one number: desde(201102) is false for 201101 and true
// from 201102 on.
bool LibComDetImptos::desde(int periodo) const { return vt::books::purchases::workingPeriod() >= periodo; }

void LibComDetImptos::Cargar()
{
    LblResp->clear();
    // Read before frmDisplay, which uses it to decide whether to ask the income question.
    impEspecifico_ = HayMontoCompraHabilitado(gSesionLibros.nlNumItemSuc, 48);
    FrmSetConfig();
    frmDisplay();
}

// Sets what is visible, enabled and allowed for the working period. The order matters: the loop
// over the rows gives general settings, and the later steps override them for particular rows.
void LibComDetImptos::FrmSetConfig()
{
    const bool bases = desde(201102);
    LblResp->setVisible(bases);
    LblCambiar->setVisible(bases);
    for (int j = 1; j <= 4; ++j)
        tnoMonto[static_cast<size_t>(j)]->setVisible(bases);
    // Found by the object names given in the constructor. The result is used without a null test,
    // so the names must stay the same in both places.
    findChild<QLabel*>(QStringLiteral("lblfrmMedio"))
        ->setText(bases ? QStringLiteral("Base") : QStringLiteral("ILA Imputable"));
    findChild<QLabel*>(QStringLiteral("lblfrmVariable"))->setVisible(bases);
    for (size_t k = 0; k < 3; ++k) {
        TnoImptoPag[k]->setEnabled(false);
        TnoImptoPag[k]->hide();
    }
    LblDescripc[0]->setText(QStringLiteral(" Impuesto Específico, General."));
    LblDescripc[1]->setText(QStringLiteral(" Impuesto Específico, Transporte."));
    LblDescripc[2]->setText(descripcion(10));
    LblDescripc[3]->setText(QStringLiteral(" Piscos, Licores, Whisky y Aguardiente"));
    LblDescripc[4]->setText(descripcion(13));
    LblDescripc[5]->setText(descripcion(14));
    LblDescripc[6]->setText(descripcion(15));
    LblDescripc[kTotales]->setText(QStringLiteral("Total Otros Imptos. : "));
    LblDescripc[kAzucar]->setText(QStringLiteral(" Bebídas analcohólicas alto contenido azúcar."));
    // Rows 0 and 1 depend on the same column, 17. Row 3 stands for three columns and is open when
    // at least one of 11, 12 and 16 is enabled.
    const bool filas[7] = {
        habilitado(17), habilitado(17), habilitado(10), habilitado(11) || habilitado(12) || habilitado(16),
        habilitado(13), habilitado(14), habilitado(15)};
    for (size_t k = 0; k < 7; ++k) {
        TnoImptoImp[k]->setEnabled(filas[k]);
        // Rows 0 to 2 have no paid amount, so their paid fields stay disabled and hidden as set
        // above.
        if (k >= 3)
            TnoImptoPag[k]->setEnabled(filas[k]);
        TnoImptoImp[k]->setMaximo(k == 0 ? kMax15 : kMax12);
        TnoImptoPag[k]->setMaximo(kMax12);
    }
    // With base and variable the specific-tax amounts are their sum, not typed.
    if (bases) {
        TnoImptoImp[0]->setEnabled(false);
        TnoImptoImp[1]->setEnabled(false);
    }
    // The sums share their grid cells with the two base fields, so just one of each pair may be
    // visible. The hidden fields still hold the amounts that frmCalcTotales and frmUpdate read.
    TnoImptoImp[0]->setVisible(!bases);
    TnoImptoImp[1]->setVisible(!bases);
    // Replaces the twelve-digit limit the loop gave this row, so it must come after the loop.
    TnoImptoImp[6]->setMaximo(desde(201410) ? kMax15 : kMax12);
    TnoImptoPag[kTotales]->setMaximo(kMax15);
    TnoImptoImp[kTotales]->setMaximo(kMax15);
    TnoImptoPag[kTotales]->setEnabled(false);
    TnoImptoImp[kTotales]->setEnabled(false);
    // Comes after the column settings so that it closes rows 0 to 6 even where their columns are
    // enabled.
    if (gSesionLibros.nLibroOtroOrigen == 1)
        for (size_t k = 0; k < 7; ++k) {
            TnoImptoImp[k]->setEnabled(false);
            TnoImptoPag[k]->setEnabled(false);
        }
    const bool azucar = desde(201410);
    for (QWidget* w : {static_cast<QWidget*>(LblDescripc[kAzucar]), static_cast<QWidget*>(TnoImptoPag[kAzucar]),
                       static_cast<QWidget*>(TnoImptoImp[kAzucar])}) {
        w->setVisible(azucar);
        w->setEnabled(azucar);
    }
    TnoImptoPag[kAzucar]->setMaximo(kMax12);
    TnoImptoImp[kAzucar]->setMaximo(kMax12);
}

void LibComDetImptos::frmDisplay()
{
    const RegCom& d = gDocCompra;
    // Base and variable must be loaded before frmCalcTotales runs, since it replaces the amounts
    // of rows 0 and 1 with their sums.
    if (desde(201102)) {
        tnoMonto[1]->setValue(d.ndbase742);
        tnoMonto[2]->setValue(d.ndvariable743);
        tnoMonto[3]->setValue(d.ndbase744);
        tnoMonto[4]->setValue(d.ndvariable745);
    }
    // The null tests skip the totals row and the missing paid amounts of rows 0 to 2.
    for (size_t k = 0; k < 9; ++k) {
        if (kFilas[k].pagado)
            TnoImptoPag[k]->setValue(d.*kFilas[k].pagado);
        if (kFilas[k].imputable)
            TnoImptoImp[k]->setValue(d.*kFilas[k].imputable);
    }
    frmCalcTotales();
    // The question is put each time the dialog loads under these conditions, and its answer is
    // kept in respuesta_ until frmUpdate stores it.
    if (desde(201102) && impEspecifico_) {
        respuesta_ = PreguntaImpEsp(0);
        mostrarRespuesta();
    }
}

void LibComDetImptos::mostrarRespuesta()
{
    // An answer of 1 is shown as 'SI', and any other value as 'NO'.
    LblResp->setText(QStringLiteral("¿ Los Ingresos anuales del año anterior del giro son superior a ")
                     + QString::number(TopeUtmPeriodo(PeriodoActual())) + QStringLiteral(" UTM ? - ")
                     + (respuesta_ == 1 ? QStringLiteral("'SI'") : QStringLiteral("'NO'")));
}

// Recalculates the derived fields from what is on screen without touching gDocCompra. From 201102
// the sums of rows 0 and 1 must be set first, because the imputable total includes them. For
// example, a base of 1000 and a variable of -200 put 800 in the row and add 800 to the total.
void LibComDetImptos::frmCalcTotales()
{
    if (desde(201102)) {
        TnoImptoImp[0]->setValue(tnoMonto[1]->value() + tnoMonto[2]->value());
        TnoImptoImp[1]->setValue(tnoMonto[3]->value() + tnoMonto[4]->value());
    }
    double pagado = 0;
    double imputable = 0;
    for (size_t k = 0; k < 7; ++k) {
        pagado += kFilas[k].pagado ? TnoImptoPag[k]->value() : 0;
        imputable += TnoImptoImp[k]->value();
    }
    // Before this period the sugar row is hidden, and any amount loaded into it stays out of the
    // totals.
    if (desde(201410)) {
        pagado += TnoImptoPag[kAzucar]->value();
        imputable += TnoImptoImp[kAzucar]->value();
    }
    TnoImptoPag[kTotales]->setValue(pagado);
    TnoImptoImp[kTotales]->setValue(imputable);
}

// Leaving an imputable field runs the limit check, while leaving a base or variable field just
// recalculates. The event is then passed on, so the field still does its own focus handling.
bool LibComDetImptos::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        for (int i = 0; i < 9; ++i)
            if (watched == TnoImptoImp[static_cast<size_t>(i)] && i != kTotales)
                salirImputable(i);
        for (int j = 1; j <= 4; ++j)
            if (watched == tnoMonto[static_cast<size_t>(j)])
                frmCalcTotales();
    } else if (event->type() == QEvent::MouseButtonPress && watched == LblCambiar
               && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // The question is asked again only when the specific-tax column is enabled; otherwise the
        // current answer is shown again.
        if (impEspecifico_)
            respuesta_ = PreguntaImpEsp(1);
        mostrarRespuesta();
        frmCalcTotales();
    }
    return QDialog::eventFilter(watched, event);
}

void LibComDetImptos::salirImputable(int fila)
{
    TextNumero* f = TnoImptoImp[static_cast<size_t>(fila)];
    const double monto = f->value();
    frmCalcTotales();
    const double total = TnoImptoImp[kTotales]->value();
    const double afecto = gDocCompra.ndTotNeto;
    const int16_t t = gDocCompra.nbTipoDoc;
    // Document types 1 and 2 are exempt from this limit, and a total equal to the net amount is
    // accepted.
    if (total > 0 && t != 1 && t != 2 && total > afecto) {
        MsgBox(QStringLiteral("El Total de Otros Impuestos Imputables no puede superar el monto afecto ingresado. Se "
                              "ajustará valor."),
               Buttons::Ok, Icon::Information);
        // Only the field just left is lowered, to what the other rows leave free. With a net
        // amount of 1000, 500 here and 700 elsewhere, the total is 1200 and the field becomes 1000
        // - (1200 - 500) = 300. If the other rows alone exceed the net amount, it becomes 0
        // instead of negative.
        f->setValue(std::max(0.0, afecto - (total - monto)));
        frmCalcTotales();
    }
}

void LibComDetImptos::cmdAceptar_Click()
{
    const char* prefijos[] = {"Por concepto de : Piscos, Licores, Whisky y Aguardiente, ",
                              "Por concepto de : Vinos, Champ. y Otros, ", "Por concepto de : Cervezas, ",
                              "Por concepto de : Bebidas Analcohólicas, "};
    // The prefixes follow rows 3 to 6 in order, hence k - 3. Equal amounts pass. The first row
    // whose imputable amount is greater, such as 600 against 500 paid, stops the save, with the
    // dialog still open and gDocCompra unchanged.
    for (size_t k = 3; k <= 6; ++k)
        if (TnoImptoPag[k]->value() < TnoImptoImp[k]->value()) {
            vt::msg::beep();
            MsgBox(QString::fromUtf8(prefijos[k - 3])
                       + QStringLiteral("el monto total del ILA Imputable, NO puede ser MAYOR que el monto total del "
                                        "ILA Pagado."),
                   Buttons::Ok, Icon::Exclamation);
            return;
        }
    frmUpdate();
    accept();
}

void LibComDetImptos::frmUpdate()
{
    RegCom& d = gDocCompra;
    // In earlier periods these fields are hidden and never loaded, so writing them would overwrite
    // the document's own values.
    if (desde(201102)) {
        d.ndbase742 = tnoMonto[1]->value();
        d.ndvariable743 = tnoMonto[2]->value();
        d.ndbase744 = tnoMonto[3]->value();
        d.ndvariable745 = tnoMonto[4]->value();
    }
    // Brings the sums of rows 0 and 1 and both totals up to date before they are copied, whichever
    // field was edited last.
    frmCalcTotales();
    for (size_t k = 0; k < 7; ++k) {
        if (kFilas[k].pagado)
            d.*kFilas[k].pagado = TnoImptoPag[k]->value();
        d.*kFilas[k].imputable = TnoImptoImp[k]->value();
    }
    if (desde(201410)) {
        d.ndvariable753 = TnoImptoPag[kAzucar]->value();
        d.ndvariable754 = TnoImptoImp[kAzucar]->value();
    }
    // The stored total takes the paid amounts where a row has them and the imputable amounts of
    // rows 0 to 2, which have no paid column. With 300 paid in total and 100, 50 and 20 in those
    // rows, it is 470. The imputable amounts of the other rows are not added, since their paid
    // amounts already count.
    d.ndTotOtrosImpto =
        TnoImptoPag[kTotales]->value() + TnoImptoImp[0]->value() + TnoImptoImp[1]->value() + TnoImptoImp[2]->value();
    d.ndRespuestaImpto = respuesta_;
}
