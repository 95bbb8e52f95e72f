// The PPM dialogs of the withholdings and PPM page: the PPM rate (Dbx19_2014, and Dbx19 of the layouts up
// to 2008), the sales affected to PPM in its three versions (Dbx27_2016, Dbx27_2015, Dbx27) with the
// summary of the sales detail dialogs (Dbx53), the net PPM (Dbx26 and its _aju, _des and _ajudes forms;
// Dbx25 of the special regime), the rate of codes 542 and 702 (Dbx56) and the solidarity-loan code 156
// (Dbx64).

#include "form29/dialogs/PpmDialogs.h"
#include "form29/dialogs/DialogParts.h"

#include "admin/TaxValues.h"
#include "books/store/ui/AyudasLibro.h"
#include "common/Conversions.h"
#include "common/InputHelpers.h"
#include "common/ui/InputControls.h"
#include "common/ui/PictureButtons.h"
#include "form29/F29Base.h"
#include "form29/PpmRate.h"
#include "form29/recalc/OlderLayout.h"
#include "form29/recalc/PpmSteps.h"
#include "form29/ui/CodeLineLabel.h"
#include "form29/ui/FieldErrors.h"
#include "form29/ui/PpmWindows.h"
#include "form29/ui/WindowHelpers.h"
#include "platform/db/DbError.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"
#include "session/DialogProperties.h"
#include "session/F29State.h"
#include "session/Period.h"
#include "session/Routines.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

using vt::msg::Answer;
using vt::msg::Buttons;
using vt::msg::Icon;

namespace vt::dialogs {

namespace {

// Limit of a single amount, twelve digits. The totals below get one digit more, so a sum of
// several amounts can be shown even when it is over the limit and has to be refused.
constexpr double kMaxMonto = 999999999999.0;
constexpr double kMaxTotal = 9999999999999.0;
constexpr double kMaxLinea = 999999999999999.0;

void aviso(const QString& texto, Icon icono = Icon::Exclamation)
{
    vt::msg::MsgBox(texto, Buttons::Ok, icono, vt::msg::programTitle());
}

// A field whose typing counts for nothing, kept for its navigation key (as a page's read-only cell).
void soloNavega(TextNumero* t)
{
    // The field is made read-only rather than disabled: a disabled field could not take the focus,
    // and its navigation key would be lost.
    t->setReadOnly(true);
    t->setNavegar(true);
}

// The period as a number that can be compared in order: September 2014 gives 201409.
int periodoNumero() { return gAnoTrabajo * 100 + gMesTrabajo; }

// CalculaVentasPPM after a nested window; a failure is shown.
void recalculaVentas()
{
    // A false result with no database error is passed over in silence. Only a failure that carries
    // an error is shown.
    vt::db::Error err;
    if (!CalculaVentasPPM(err) && !err.ok())
        showStoreFailure(err);
}

// Gives 0 when the record set is closed, is at its end or holds a null in the field. Callers
// cannot tell these from a stored zero, so a missing option code reads as option 0.
double delRegistro(const char* campo)
{
    if (!gRsF29.isOpen() || gRsF29.eof())
        return 0;
    const QVariant v = gRsF29.value(QLatin1String(campo));
    return v.isNull() ? 0 : v.toDouble();
}

// Text with the locale's decimal mark, for writing into fields and messages.
QString textoDe(double v) { return vt::locale::generalNumberText(v, vt::locale::decimalSymbol(), true); }

// The help context of the frame's load: the program's is 0, then the family's 1.
void contextoAyuda(QWidget* w) { AsignarContextoAyuda(w); }

} // namespace

// --- sales affected to PPM ---------------------------------------------------------------------

SalesPpmDialog::SalesPpmDialog(vt::f29::SalesPpmView view, QWidget* parent) : QDialog(parent), view_(view)
{
    using vt::f29::SalesPpmView;
    // The summary only displays, so its fields are disabled. In the other versions each field
    // leads to the detail window it comes from.
    const bool resumen = view == SalesPpmView::Summary;
    setObjectName(vt::f29::salesPpmDialog(view));
    setWindowTitle(QStringLiteral("Detalle de Ventas Afectas a PPM"));
    auto* raiz = new QVBoxLayout(this);
    heading_ = addCodeHeading(this, raiz);
    heading_.TotLin->setDecimales(2);

    // Every version creates the full set of fields, so CargaVentasAfectasPPM() can fill them by
    // index without asking which are in use. Those the version does not place are hidden further
    // down.
    for (int i = 0; i < vt::f29::kSalesPpmFields; ++i) {
        auto* t = amountField(this, QStringLiteral("tnoVta(%1)").arg(i), -kMaxMonto, kMaxMonto);
        tnoVta_[size_t(i)] = t;
        if (resumen)
            t->setEnabled(false);
        else {
            soloNavega(t);
            connect(t, &TextNumero::Navegar, this, [this, i] { navegar(i); });
        }
    }
    tnoTotExe = amountField(this, QStringLiteral("tnoTotExe"), -kMaxTotal, kMaxTotal);
    tnoTotAfe = amountField(this, QStringLiteral("tnoTotAfe"), -kMaxTotal, kMaxTotal);
    tnoAfePPM = amountField(this, QStringLiteral("tnoAfePPM"), -kMaxTotal, kMaxTotal);
    // These are results, written only by CargaVentasAfectasPPM().
    for (TextNumero* t : {tnoTotExe, tnoTotAfe, tnoAfePPM})
        t->setEnabled(false);

    auto* grilla = new QGridLayout;
    grilla->setHorizontalSpacing(6);
    grilla->setVerticalSpacing(3);
    // The lambdas below share both counters by reference. `fila` moves down the grid, and `rotulo`
    // numbers the labels in the order they are created, so inserting a label renames all the later
    // ones.
    int fila = 0, rotulo = 0;
    auto texto = [&](const QString& t) { return namedLabel(this, QStringLiteral("Label(%1)").arg(rotulo++), t); };
    auto cabecera = [&](const char* titulo, bool debito) {
        auto* t = texto(QString::fromUtf8(titulo));
        QFont f = t->font();
        f.setBold(true);
        t->setFont(f);
        grilla->addWidget(t, fila, 0);
        grilla->addWidget(texto(QStringLiteral("No. Doctos.")), fila, 1, Qt::AlignCenter);
        grilla->addWidget(texto(QStringLiteral("Monto")), fila, 2, Qt::AlignCenter);
        if (debito)
            grilla->addWidget(texto(QStringLiteral("Débito")), fila, 3, Qt::AlignCenter);
        ++fila;
    };
    // Puts a total in the amount column, with its mark in the sign column, and moves to the next
    // row.
    auto total = [&](const char* titulo, TextNumero* campo, const char* marca) {
        grilla->addWidget(texto(QString::fromUtf8(titulo)), fila, 0);
        grilla->addWidget(campo, fila, 2);
        grilla->addWidget(texto(QString::fromLatin1(marca)), fila, 4);
        ++fila;
    };
    // The lines must come with the exempt ones first. The first affected line places total [A] and
    // opens the second block, and an exempt line after it would land in the affected block.
    const auto lineas = vt::f29::salesPpmLines(view);
    bool bloqueB = false;
    cabecera(" Exentas y/o No Gravadas", false);
    for (const vt::f29::SalesPpmLine& l : lineas) {
        if (l.affected && !bloqueB) {
            total(resumen ? " Total Op. que no generan Débito" : " Total Exentas y/o no gravadas", tnoTotExe, "[A]");
            cabecera("Afectas", true);
            bloqueB = true;
        }
        grilla->addWidget(texto(QString::fromUtf8(l.caption)), fila, 0);
        grilla->addWidget(tnoVta(l.count), fila, 1);
        grilla->addWidget(tnoVta(l.amount), fila, 2);
        // A negative index means the line has no debit, and its cell stays empty.
        if (l.debit >= 0)
            grilla->addWidget(tnoVta(l.debit), fila, 3);
        // The sign tells how the line enters its total. In the summary, lines marked
        // unsignedInSummary show an empty label instead.
        grilla->addWidget(texto(resumen && l.unsignedInSummary ? QString() : QString(QLatin1Char(l.sign))), fila, 4);
        ++fila;
    }
    total(" Total Afectas", tnoTotAfe, "[B]");
    total("Total Ventas Afectas a PPM :", tnoAfePPM, "[A] + [B]");
    grilla->setColumnStretch(0, 1);
    raiz->addLayout(grilla);
    // All the fields were created with the range of an amount, so the document counts are narrowed
    // here: no negatives and at most eight digits.
    for (const vt::f29::SalesPpmLine& l : lineas) {
        tnoVta(l.count)->setMinimo(0);
        tnoVta(l.count)->setMaximo(99999999);
    }
    // The fields of lines this version lacks stay out of sight (and out of the Tab chain).
    for (TextNumero* t : tnoVta_)
        if (grilla->indexOf(t) < 0)
            t->hide();

    // The 2016 version and the summary close with "Cerrar"; the earlier versions with "Cancelar".
    const bool cancelar = view == SalesPpmView::First || view == SalesPpmView::V2015;
    // The caption varies, but in every version the button runs the same Aceptar_Click() with its
    // check of the total.
    Aceptar = pictureButton(this, QStringLiteral("Aceptar"),
                            cancelar ? QStringLiteral("Cancelar") : QStringLiteral("Cerrar"));
    Aceptar->setTipoBtn(1);
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(Aceptar);
    pie->addStretch();
    addHelpButtons(this, pie, HelpKey::Key, BookGuide::Choosing);
    raiz->addLayout(pie);
    raiz->setSizeConstraint(QLayout::SetFixedSize);
    connect(Aceptar, &BtnTR::Click, this, &SalesPpmDialog::Aceptar_Click);
    // Escape takes the one way out, its total check with it.
    vt::ui::escapePresses(this, {Aceptar});

    // Load.
    contextoAyuda(this);
    // Comes last, because it writes to the heading, the fields and the totals created above.
    CargaVentasAfectasPPM();
}

// Runs when the window opens and again after each detail window. It shares its name with the
// function of vt::f29 that computes the figures, so the call to that one must stay qualified.
void SalesPpmDialog::CargaVentasAfectasPPM()
{
    // For code 115 the heading shows the rate stored in the month's record instead of the line's
    // amount.
    if (gCodigoF29 == 115)
        MuestraLineaCodigoMonto(heading_.Linea, textoDe(delRegistro("ndc115")));
    else
        showCodeHeading(heading_);
    const vt::f29::SalesPpmFigures f = vt::f29::CargaVentasAfectasPPM(view_);
    for (int i = 0; i < vt::f29::kSalesPpmFields; ++i)
        tnoVta(i)->setValue(f.v[size_t(i)]);
    tnoTotExe->setValue(f.totExe);
    tnoTotAfe->setValue(f.totAfe);
    tnoAfePPM->setValue(f.afePpm);
}

// The total is computed and cannot be corrected here, so a total that is too large keeps the
// window open until the detail behind it changes. The summary closes without this check.
void SalesPpmDialog::Aceptar_Click()
{
    if (view_ != vt::f29::SalesPpmView::Summary && vt::f29::salesTotalTooLarge(tnoAfePPM->value())) {
        vt::msg::beep();
        aviso(QStringLiteral("Total Monto Ventas Afectas no puede superar el valor de $ 999.999.999.999"));
        return;
    }
    accept();
}

// Opens the detail behind the field, then recomputes and shows the sales again. The target for
// this version and field says which window to open and what properties it needs.
void SalesPpmDialog::navegar(int index)
{
    const vt::f29::SalesDetailTarget d = vt::f29::salesPpmTarget(view_, index);
    if (d.dialog) {
        const QString nombre = QString::fromLatin1(d.dialog);
        // The detail window reads its properties when it opens, so they must all be in place
        // before abre() is called.
        QVariantMap& p = vt::session::dialogProperties(nombre);
        p[QStringLiteral("cConcepto")] = QString::fromLatin1(d.cConcepto);
        // Both the names of these two properties and their values come from the target, because
        // the detail windows do not all use the same property names.
        p[QString::fromLatin1(d.cantidadField)] = QString::fromLatin1(d.cantidad);
        p[QString::fromLatin1(d.montoField)] = QString::fromLatin1(d.monto);
        p[QStringLiteral("cDescripción")] = QString::fromUtf8(d.cDescripcion);
        p[QStringLiteral("cNombreTotal")] = QString::fromUtf8(d.cNombreTotal);
        p[QStringLiteral("bValida")] = true;
        // A line number other than 0 marks a detail with a second total, which needs its caption
        // and the line itself.
        if (d.nLinea != 0) {
            p[QStringLiteral("cNombreTotal2")] = QStringLiteral("Total Ventas Retención Parcial");
            p[QStringLiteral("nLinea")] = d.nLinea;
        }
        const auto& ventanas = vt::session::routines().windows;
        if (const auto it = ventanas.find(nombre); it != ventanas.end() && it->second) {
            // The function is copied out of the table, so it stays valid if the table changes
            // while the window is open.
            const auto abre = it->second;
            abre();
        }
    }
    // Done however the detail was closed, and in this order: the sales are recomputed first, so
    // that the reload shows the new figures.
    recalculaVentas();
    CargaVentasAfectasPPM();
}

// --- PPM rate ----------------------------------------------------------------------------------

Dbx19_2014::Dbx19_2014(bool older, QWidget* parent) : QDialog(parent), older_(older)
{
    // One class serves both layouts. The older one has no check boxes and no previous-month
    // button, so chPPM(0), chPPM(1) and Command1 may be used only when older_ is false.
    setObjectName(older ? QStringLiteral("Dbx19") : QStringLiteral("Dbx19_2014"));
    setWindowTitle(QStringLiteral("Tasa PPM"));
    auto* raiz = new QVBoxLayout(this);
    BtElim = pictureButton(this, QStringLiteral("BtElim"), QStringLiteral("Eliminar"));
    BtElim->setTipoBtn(1);
    raiz->addWidget(BtElim, 0, Qt::AlignLeft);
    heading_ = addCodeHeading(this, raiz);
    heading_.TotLin->setDecimales(older ? 2 : 1);

    // The indexes do not follow the screen: 0 is the sales from their detail, 1 the other amounts,
    // 3 the adjustment, 4 the other obligatory PPM, 2 the rate typed by the user and 5 the rate
    // computed by the system.
    tnoMonto_[0] = amountField(this, QStringLiteral("tnoMonto(0)"), 0, kMaxMonto);
    tnoMonto_[1] = amountField(this, QStringLiteral("tnoMonto(1)"), 0, kMaxMonto);
    tnoMonto_[3] = amountField(this, QStringLiteral("tnoMonto(3)"), 0, kMaxMonto);
    tnoMonto_[4] = amountField(this, QStringLiteral("tnoMonto(4)"), 0, kMaxMonto);
    tnoMonto_[2] = amountField(this, QStringLiteral("tnoMonto(2)"), 0, 100, older ? 3 : 2);
    // The system rate is shown and kept with two decimals: one would change the stored rate
    // (1.26 to 1.3, the 0.04 floor to 0) at every save.
    tnoMonto_[5] = amountField(this, QStringLiteral("tnoMonto(5)"), 0, 100, older ? 1 : 2);
    tnoMonto_[5]->setNavegar(true);
    tnoTotFinal = amountField(this, QStringLiteral("tnoTotFinal"), 0, kMaxTotal);
    tnoTotFinal->setEnabled(false);

    auto* montos = new QGridLayout;
    montos->setColumnStretch(0, 1);
    struct Fila {
        const char* texto;
        const char* signo;
        TextNumero* campo;
    };
    const Fila filas[] = {{" Recibe de Detalle de Ventas", "+", tnoMonto_[0]},
                          {" Otros Montos Afectos a PPM", "+", tnoMonto_[1]},
                          {" Ajuste", "-", tnoMonto_[3]},
                          {" Total Afecto a PPM", "=", tnoTotFinal}};
    int r = 0;
    for (const Fila& f : filas) {
        montos->addWidget(namedLabel(this, QStringLiteral("Label(%1)").arg(r), QString::fromUtf8(f.texto)), r, 0);
        montos->addWidget(f.campo, r, 1);
        montos->addWidget(namedLabel(this, QStringLiteral("lblSigno(%1)").arg(r), QString::fromLatin1(f.signo)), r, 2);
        ++r;
    }
    raiz->addLayout(montos);

    Frame1 = new QGroupBox(QStringLiteral("Tasa PPM"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* tasa = new QGridLayout(Frame1);
    const char* opciones[2] = {"Ingresado por usuario :", "Calculado por Sistema :"};
    for (int i = 0; i < 2; ++i) {
        optDetalle_[size_t(i)] = new QRadioButton(QString::fromLatin1(opciones[i]), Frame1);
        optDetalle_[size_t(i)]->setObjectName(QStringLiteral("optDetalle(%1)").arg(i));
        // Neither option may be marked (a stored INGUSR other than 0 and 1).
        optDetalle_[size_t(i)]->setAutoExclusive(false);
        tasa->addWidget(optDetalle_[size_t(i)], i, 0);
        // `clicked` is emitted for the user's action and not by setChecked(), so eligeOpcion() can
        // set both marks without calling itself. The false tells it that this is a choice, not a
        // load.
        connect(optDetalle_[size_t(i)], &QRadioButton::clicked, this, [this, i] { eligeOpcion(i, false); });
    }
    tasa->addWidget(tnoMonto_[2], 0, 1);
    tasa->addWidget(tnoMonto_[5], 1, 1);
    if (!older) {
        const char* casillas[2] = {"Ajuste voluntario = Tasa mes anterior por 1.05.",
                                   "Realiza el descto (Solo para ingresos <=100.00UF)"};
        for (int i = 0; i < 2; ++i) {
            chPPM_[size_t(i)] = new QCheckBox(QString::fromUtf8(casillas[i]), Frame1);
            chPPM_[size_t(i)]->setObjectName(QStringLiteral("chPPM(%1)").arg(i));
            tasa->addWidget(chPPM_[size_t(i)], 2 + i, 0, 1, 2);
            // Marks set by code do not arrive here. fijaCasilla() decides for those whether they
            // count as a click.
            connect(chPPM_[size_t(i)], &QCheckBox::clicked, this, [this, i] { clicCasilla(i); });
        }
        Command1 = pictureButton(Frame1, QStringLiteral("Command1"), QStringLiteral("Tasa mes anterior"));
        Command1->setTipoBtn(1);
        Command1->setFixedSize(Command1->size());
        tasa->addWidget(Command1, 4, 0, 1, 2, Qt::AlignLeft);
        connect(Command1, &BtnTR::Click, this, [this] { tasaMesAnterior(); });
    }
    raiz->addWidget(Frame1);

    auto* otros = new QHBoxLayout;
    otros->addWidget(namedLabel(this, QStringLiteral("Label(4)"), QStringLiteral(" Otros PPM Obligatorios")), 1);
    otros->addWidget(tnoMonto_[4]);
    raiz->addLayout(otros);

    Aceptar = pictureButton(this, QStringLiteral("Aceptar"), QStringLiteral("Aceptar"));
    Aceptar->setTipoBtn(1);
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(Aceptar);
    pie->addStretch();
    if (older)
        addHelpButtons(this, pie, HelpKey::Key, BookGuide::Choosing);
    else
        addHelpButtons(this, pie, HelpKey::Page, BookGuide::BookOnly);
    raiz->addLayout(pie);
    raiz->setSizeConstraint(QLayout::SetFixedSize);

    connect(Aceptar, &BtnTR::Click, this, &Dbx19_2014::Aceptar_Click);
    // Its one button is its way out: Escape does what it does.
    vt::ui::escapePresses(this, {Aceptar});
    connect(BtElim, &BtnTR::Click, this, [this] { eliminar(); });
    // The user's rate, index 2, is missing because dejaTasa() adjusts or checks it first and then
    // recomputes the total itself.
    for (int i : {0, 1, 3, 4, 5})
        connect(tnoMonto_[size_t(i)], &TextNumero::LostFocus, this, [this] { CalculaTotalAfecto(); });
    connect(tnoMonto_[2], &TextNumero::LostFocus, this, [this] { dejaTasa(); });
    // Appears each time the rate field is entered, but only in periods for which there is a
    // reminder.
    connect(tnoMonto_[2], &TextNumero::GotFocus, this, [] {
        const QString recuerde = vt::f29::ppmRateReminder(gAnoTrabajo, gMesTrabajo);
        if (!recuerde.isEmpty())
            vt::msg::MsgBox(recuerde, Buttons::Ok, Icon::None, vt::msg::programTitle());
    });
    // Field 0 leads to the sales detail and field 5 to the window that computes the rate.
    for (int i : {0, 5})
        connect(tnoMonto_[size_t(i)], &TextNumero::Navegar, this, [this, i] { navegar(i); });

    // Load.
    varEntrada = 0;
    // The marks start empty, and GrabaTasaPPM() saves anything other than "1" as 0.
    ppmAjuste.clear();
    ppmIngreA.clear();
    contextoAyuda(this);
    BtElim->setVisible(gBloqueoDetalleF29 != 0);
    // The sales come from their detail: typing there would not be kept.
    soloNavega(tnoMonto_[0]);
    CargaTasaPPM();
    CalculaTotalAfecto();
}

// Returns -1 when neither option is marked, which happens when the stored choice is neither 0 nor
// 1. Callers must allow for it before using the result as an index.
int Dbx19_2014::opcion() const
{
    if (optDetalle(0)->isChecked())
        return 0;
    if (optDetalle(1)->isChecked())
        return 1;
    return -1;
}

// Reads the stored row before it touches the window, so after a failed read the fields are not
// cleared here.
void Dbx19_2014::CargaTasaPPM()
{
    vt::f29::PpmRow p;
    vt::db::Error err;
    if (!vt::f29::readPpmRow(p, err))
        return figuresNotRead(this, err);
    const QString periodo = PeriodoActual();
    // Cleared first, so a reload leaves no figures of the earlier state when the month has no row.
    for (int i = 0; i < 6; ++i)
        tnoMonto(i)->setValue(0);
    optDetalle(0)->setChecked(false);
    optDetalle(1)->setChecked(false);
    // A month without a row starts on the user's own rate.
    if (!p.exists) {
        eligeOpcion(0, true);
    } else {
        tnoMonto(0)->setValue(p.TotVta);
        tnoMonto(1)->setValue(p.oTotAFe);
        tnoMonto(3)->setValue(p.Ajuste);
        tnoMonto(2)->setValue(p.TasaPPM);
        tnoMonto(4)->setValue(p.OtrosPPM);
        // Both stored rates stay shown, the other one disabled, so a save keeps them.
        const double calc = older_ && p.CalcTasaPPM != 0 ? Redondear(p.CalcTasaPPM, 1) : p.CalcTasaPPM;
        // The older layout rounds the stored rate to one decimal, so 1.26 shows 1.3 there. The
        // newer one shows it as stored.
        tnoMonto(5)->setValue(calc);
        // Another stored value leaves both options unmarked, and a save then passes -1 as the
        // option.
        if (p.INGUSR == 0 || p.INGUSR == 1)
            eligeOpcion(p.INGUSR, true);
        // Must follow eligeOpcion(), which unticks both boxes. The ticks are set without the
        // effect of a click, since the stored rate already includes the adjustment and would
        // otherwise be multiplied again. varEntrada becomes 1 last, and from then on clicks count.
        if (!older_ && vt::f29::inAdjustmentWindow(periodo)) {
            ppmAjuste = QString::number(p.ppmAjuste);
            ppmIngreA = QString::number(p.ppmIngreA);
            fijaCasilla(0, p.ppmAjuste == 1, false);
            fijaCasilla(1, p.ppmIngreA == 1, false);
            varEntrada = 1;
        }
    }
    CalculaTotalAfecto();
    caption();
    if (!older_) {
        // Periods are six-digit texts, year then month, so comparing them as text follows the
        // calendar: "201412" sorts before "201501".
        if (periodo >= QLatin1String("201501") && periodo <= QLatin1String("201503"))
            chPPM(0)->setText(QStringLiteral("Ajuste voluntario = Tasa mes anterior por 1.071."));
        // The adjustment box appears only in January and only before 2016. In January 2015 it
        // carries the caption with 1.071.
        chPPM(0)->setVisible(gMesTrabajo == 1 && periodo < QLatin1String("201601"));
        if (periodo >= QLatin1String("201601")) {
            chPPM(1)->hide();
            chPPM(0)->setText(QStringLiteral("Ajuste por ingresos mayores a 100.000 UF por 1.067"));
        }
    }
}

// Puts the rate of the marked option in the heading of code 115. With no option marked the heading
// stays as it is.
void Dbx19_2014::caption()
{
    const int o = opcion();
    if (o < 0)
        return;
    MuestraLineaCodigoTasa(heading_.Linea, tnoMonto(o == 0 ? 2 : 5)->text().trimmed(), 115, older_);
}

// Only the sales, the other amounts and the adjustment count towards the total. The rates and the
// other obligatory PPM in field 4 do not.
void Dbx19_2014::CalculaTotalAfecto()
{
    tnoTotFinal->setValue(
        vt::f29::CalculaTotalAfecto(tnoMonto(0)->value(), tnoMonto(1)->value(), tnoMonto(3)->value()));
}

// Marks option `o` and opens only its rate: for 0 field 2 is enabled and field 5 disabled, for 1
// the reverse. In the newer layout it then sets which boxes the option and the period allow.
void Dbx19_2014::eligeOpcion(int o, bool carga)
{
    const int otra = 1 - o;
    TextNumero* propia = tnoMonto(o == 0 ? 2 : 5);
    TextNumero* ajena = tnoMonto(o == 0 ? 5 : 2);
    // The user's choice clears the other rate; the load keeps both stored rates.
    if (!carga && !older_)
        ajena->setValue(0);
    ajena->setEnabled(false);
    propia->setEnabled(true);
    optDetalle(o)->setChecked(true);
    optDetalle(otra)->setChecked(false);
    // Everything below uses the check boxes, which the older layout does not have.
    if (older_)
        return;
    const QString periodo = PeriodoActual();
    // Unticked as if by a click. Once varEntrada is 1, unticking the adjustment box sets both
    // rates to 0, so changing option after an adjustment starts again from zero. During a load
    // varEntrada is 0 and the stored rates survive.
    fijaCasilla(0, false, true);
    fijaCasilla(1, false, true);
    // With the user's own rate the discount box cannot be ticked, and from 2016 on it is hidden.
    if (o == 0) {
        chPPM(1)->setEnabled(false);
        if (periodo >= QLatin1String("201601"))
            chPPM(1)->hide();
        return;
    }
    // With the system rate, the adjustment box depends on the adjustment window. The discount box
    // is closed outside that window, but the test below opens it from October 2014 to March 2015,
    // together with the previous-month button.
    const bool ventana = vt::f29::inAdjustmentWindow(periodo);
    chPPM(0)->setEnabled(ventana);
    if (!ventana)
        chPPM(1)->setEnabled(false);
    if (periodo >= QLatin1String("201410") && periodo <= QLatin1String("201503")) {
        Command1->setEnabled(true);
        chPPM(1)->setEnabled(true);
    }
}

// Sets a box from code. `comoClic` runs the effect of a click as well, because setChecked() does
// not emit `clicked`. A box already in the wanted state has no effect at all, so a rate is not
// cleared by unticking an empty box.
void Dbx19_2014::fijaCasilla(int i, bool marcada, bool comoClic)
{
    QCheckBox* c = chPPM(i);
    if (c->isChecked() == marcada)
        return;
    c->setChecked(marcada);
    if (comoClic)
        clicCasilla(i);
}

void Dbx19_2014::clicCasilla(int i)
{
    // Until CargaTasaPPM() has restored the marks within the adjustment window, a change of the
    // boxes neither alters a rate nor records a mark.
    if (varEntrada != 1)
        return;
    const bool marcada = chPPM(i)->isChecked();
    // The discount box only records its mark. It does not change the rate shown.
    if (i == 1) {
        ppmIngreA = marcada ? QStringLiteral("1") : QStringLiteral("0");
        return;
    }
    // The rate before the adjustment is not kept, so unticking cannot restore it and clears both
    // rates instead. This also prevents the factor from being applied twice by ticking again.
    if (!marcada) {
        ppmAjuste = QStringLiteral("0");
        tnoMonto(2)->setValue(0);
        tnoMonto(5)->setValue(0);
        return;
    }
    ppmAjuste = QStringLiteral("1");
    // The adjustment acts on the rate of the marked option. With a factor of 1.05 a rate of 2
    // becomes 2.1, which AjustaTasaPPM then fits to the rules of the period.
    TextNumero* campo = tnoMonto(optDetalle(0)->isChecked() ? 2 : 5);
    const double ajustada = campo->value() * vt::f29::voluntaryAdjustmentFactor(PeriodoActual());
    campo->setText(textoDe(vt::f29::AjustaTasaPPM(ajustada, periodoNumero())));
}

// Runs when the user's rate is left. The newer layout corrects the value itself, while the older
// one only asks or warns and leaves the decision to the user.
void Dbx19_2014::dejaTasa()
{
    TextNumero* t = tnoMonto(2);
    double v = t->value();
    // The adjusted rate is written back each time, even when it did not change. The total is
    // recomputed here because this branch returns early.
    if (!older_) {
        v = vt::f29::AjustaTasaPPM(v, periodoNumero());
        t->setText(textoDe(v));
        if (v >= 0.045)
            vt::msg::beep();
        CalculaTotalAfecto();
        return;
    }
    const bool agosto2012 = gAnoTrabajo == 2012 && gMesTrabajo >= 8;
    // Offers the minimum for a rate such as 0.03. Zero is accepted as no rate, and from August to
    // December 2012 the question is not asked. On "No" the typed value stays.
    if (v != 0 && v < 0.04 && !agosto2012) {
        vt::msg::beep();
        if (vt::msg::MsgBox(QStringLiteral("La tasa mínima es de 0.04%.") + QLatin1Char('\n')
                                + QStringLiteral("¿Desea  ajustar a este valor?"),
                            Buttons::YesNo, Icon::None, vt::msg::programTitle())
            == Answer::Yes)
            t->setText(textoDe(0.04));
    }
    // Warns when the second decimal is under 5. For 1.23 the decimals are "23" and the second
    // digit 3, so the warning appears; 1.26 and 1.2 only beep. The value is not changed.
    if (v >= 0.045) {
        vt::msg::beep();
        const QString texto = RealATexto(v);
        const int punto = static_cast<int>(texto.indexOf(QLatin1Char('.')));
        const QString decimales = punto < 0 ? QString() : texto.mid(punto + 1);
        if (decimales.size() >= 2 && decimales.at(1).digitValue() < 5)
            aviso(QStringLiteral("Para valores menores a 0.05, se aceptan dos decimales,") + QLatin1Char('\n')
                  + QStringLiteral("Para valores mayores a 0.05 aproximar a un decimal."));
    }
    CalculaTotalAfecto();
}

// Fetches both rates of the previous month, the typed and the computed one, and writes the one
// that belongs to the marked option. With the user's option it ends there and the boxes stay as
// they are.
void Dbx19_2014::tasaMesAnterior()
{
    double tasa = 0, calc = 0;
    vt::f29::TraerTasaMesAnterior(tasa, calc);
    if (optDetalle(0)->isChecked()) {
        tnoMonto(2)->setText(textoDe(tasa));
        return;
    }
    tnoMonto(5)->setText(textoDe(calc));
    // The fetched rate stays: the box is cleared without the click that would clear the rates.
    if (chPPM(0)->isChecked()) {
        // fijaCasilla() is not called here, so the mark that goes with the box has to be cleared
        // by hand on the next lines.
        chPPM(0)->setChecked(false);
        if (varEntrada == 1)
            ppmAjuste = QStringLiteral("0");
    }
}

// Clears fields 1 to 4: the other amounts, the user's rate, the adjustment and the other
// obligatory PPM. The sales and the system rate stay, and nothing is stored until the window is
// accepted or a navigation saves it.
void Dbx19_2014::eliminar()
{
    if (vt::msg::MsgBox(QStringLiteral("¿Está seguro que desea eliminar los valores ingresados?"), Buttons::YesNo,
                        Icon::Exclamation, vt::msg::programTitle(), 2)
        == Answer::Yes)
        for (int i : {1, 2, 3, 4})
            tnoMonto(i)->setValue(0);
    CalculaTotalAfecto();
}

// Saves the two rates, the amounts, the total and the chosen option together. It returns false
// after showing the failure, and callers must then stay in the window so that what was typed is
// not lost.
bool Dbx19_2014::GrabaTasaPPM()
{
    vt::f29::PpmRateSave s;
    s.oTotAFe = tnoMonto(1)->value();
    s.Ajuste = tnoMonto(3)->value();
    s.OtrosPPM = tnoMonto(4)->value();
    s.TasaPPM = tnoMonto(2)->value();
    s.CalcTasaPPM = tnoMonto(5)->value();
    s.base = tnoTotFinal->value();
    s.option = opcion();
    // Tells the save whether the two marks below count. The older layout has no boxes to take them
    // from.
    s.marks = !older_;
    s.ppmAjuste = ppmAjuste == QLatin1String("1") ? 1 : 0;
    s.ppmIngreA = ppmIngreA == QLatin1String("1") ? 1 : 0;
    vt::db::Error err;
    if (vt::f29::GrabaTasaPPM(s, err))
        return true;
    showStoreFailure(err);
    return false;
}

void Dbx19_2014::Aceptar_Click()
{
    // The save takes its base from the total field, so the total must be up to date first.
    CalculaTotalAfecto();
    if (GrabaTasaPPM())
        accept();
}

// Saves, opens the nested window, recomputes and reloads. The reload reads the stored row again,
// so the figures typed must be saved before leaving.
void Dbx19_2014::navegar(int index)
{
    if (!older_) {
        // The marks go with the navigation; the rates typed stay as they are.
        for (int i : {0, 1})
            if (chPPM(i)->isChecked()) {
                chPPM(i)->setChecked(false);
                if (varEntrada == 1)
                    (i == 0 ? ppmAjuste : ppmIngreA) = QStringLiteral("0");
            }
    }
    // A failed save stops the navigation. In the older layout only the way to the sales saves;
    // opening the rate window from field 5 does not, and the reload afterwards shows the stored
    // row.
    if ((!older_ || index == 0) && !GrabaTasaPPM())
        return;
    // The older layout goes to the first version of the sales window, and the newer one to the
    // version that belongs to the current period.
    if (index == 0) {
        const QString version = older_ ? vt::f29::salesPpmDialog(vt::f29::SalesPpmView::First)
                                       : vt::f29::salesPpmDialog(vt::f29::salesPpmVersion(PeriodoActual()));
        const auto& ventanas = vt::session::routines().windows;
        if (const auto it = ventanas.find(version); it != ventanas.end() && it->second) {
            const auto abre = it->second;
            abre();
        }
    } else {
        // The rate window receives the rate now shown, and it is run only when nothing failed
        // while it was being built.
        LoadWatch carga;
        ppm ventana;
        ventana.cTasaOK = RealATexto(tnoMonto(5)->value());
        if (carga.loaded())
            vt::msg::runModal(ventana);
    }
    recalculaVentas();
    // Put back to 0 before the reload, so that boxes changed while loading do not count as clicks
    // and clear the rates.
    varEntrada = 0;
    CargaTasaPPM();
}

// --- net PPM -----------------------------------------------------------------------------------

Dbx26::Dbx26(Form form, QWidget* parent) : QDialog(parent)
{
    // Indexed by the value of Form, so the names must keep the order of that enumeration.
    static const char* const kNombres[] = {"Dbx26", "Dbx26_des", "Dbx26_aju", "Dbx26_ajudes"};
    setObjectName(QLatin1String(kNombres[int(form)]));
    setWindowTitle(QStringLiteral("PPM Neto Determinado"));
    auto* raiz = new QVBoxLayout(this);
    const CodeHeading cabecera = addCodeHeading(this, raiz);

    auto* fraIVA = new QGroupBox(this);
    fraIVA->setObjectName(QStringLiteral("fraIVA"));
    auto* g = new QGridLayout(fraIVA);
    tnoTasa = amountField(fraIVA, QStringLiteral("tnoTasa"), 0, 999999999, 2);
    tnoTotVta = amountField(fraIVA, QStringLiteral("tnoTotVta"), 0, kMaxLinea);
    OtrosTotalAfecto = amountField(fraIVA, QStringLiteral("OtrosTotalAfecto"), 0, kMaxLinea);
    tnoCredito = amountField(fraIVA, QStringLiteral("tnoCredito"), 0, kMaxLinea);
    tnoPPMNeto = amountField(fraIVA, QStringLiteral("tnoPPMNeto"), 0, kMaxLinea);
    tnoTasa->setMinimumWidth(70);
    // tnoTotVta is left out because it must stay enabled to take the navigation key. It becomes
    // read-only further down.
    for (TextNumero* t : {tnoTasa, OtrosTotalAfecto, tnoCredito, tnoPPMNeto})
        t->setEnabled(false);
    // The form changes only the texts of the formula and the help buttons. The figures come from
    // CargaPPMNeto(), which is not told the form.
    const bool aju = form == Form::Aju || form == Form::AjuDes;
    const bool des = form == Form::Des || form == Form::AjuDes;
    const QString cierre = form == Form::AjuDes ? QStringLiteral("/ 100 )*1.05)-15%")
                           : form == Form::Aju  ? QStringLiteral("/ 100 ))")
                           : form == Form::Des  ? QStringLiteral("/ 100 )-15%")
                                                : QStringLiteral("/ 100 )");
    // The text above the closing bracket names what the form adds: "Ajuste", "Dscto" or, with
    // both, "Ajuste Dscto". The plain form has none.
    QString sobreCierre;
    if (aju)
        sobreCierre = QStringLiteral("Ajuste");
    if (des)
        sobreCierre += (sobreCierre.isEmpty() ? QString() : QStringLiteral(" ")) + QStringLiteral("Dscto");
    // Captions above the fields, signs on the fields' line.
    struct Pieza {
        // An empty text means no caption, while null asks for the one in sobreCierre. Only the
        // closing bracket uses null.
        const char* arriba;
        QString linea;
        TextNumero* campo;
    };
    // Read from left to right the pieces spell the formula, in the plain form ( rate x sales / 100
    // ) + other PPM - credit = net PPM.
    const Pieza piezas[] = {{"", aju ? QStringLiteral("((") : QStringLiteral("("), nullptr},
                            {"Tasa", {}, tnoTasa},
                            {"", QStringLiteral("x"), nullptr},
                            {"Tot. de Vtas. Afectas a PPM", {}, tnoTotVta},
                            {nullptr, cierre, nullptr},
                            {"", QStringLiteral("+"), nullptr},
                            {"Otros PPM Obligatorios", {}, OtrosTotalAfecto},
                            {"", QStringLiteral("-"), nullptr},
                            {"Crédito", {}, tnoCredito},
                            {"", QStringLiteral("="), nullptr},
                            {"PPM Neto determinado", {}, tnoPPMNeto}};
    // `rotulo` advances only when a label is created. The closing bracket is Label1(4) in the
    // plain form but Label1(5) in the others, where the caption above it takes 4.
    int rotulo = 0, col = 0;
    for (const Pieza& p : piezas) {
        const QString arriba = p.arriba ? QString::fromUtf8(p.arriba) : sobreCierre;
        if (!arriba.isEmpty())
            g->addWidget(namedLabel(fraIVA, QStringLiteral("Label1(%1)").arg(rotulo++), arriba), 0, col,
                         Qt::AlignCenter);
        if (p.campo)
            g->addWidget(p.campo, 1, col);
        else
            g->addWidget(namedLabel(fraIVA, QStringLiteral("Label1(%1)").arg(rotulo++), p.linea), 1, col,
                         Qt::AlignCenter);
        ++col;
    }
    raiz->addWidget(fraIVA);

    Cancelar = pictureButton(this, QStringLiteral("Cancelar"), QStringLiteral("Cancelar"));
    Cancelar->setTipoBtn(1);
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(Cancelar);
    pie->addStretch();
    if (form == Form::Plain)
        addHelpButtons(this, pie, HelpKey::Key, BookGuide::Choosing);
    else
        addHelpButtons(this, pie, HelpKey::Page, BookGuide::BookOnly);
    raiz->addLayout(pie);
    raiz->setSizeConstraint(QLayout::SetFixedSize);
    connect(Cancelar, &BtnTR::Click, this, &Dbx26::Cancelar_Click);
    connect(tnoTotVta, &TextNumero::Navegar, this, [this] { navegar(); });

    // Load.
    showCodeHeading(cabecera);
    // The sales cannot be typed here. Their navigation key opens the window they come from.
    soloNavega(tnoTotVta);
    CargaPPMNeto();
    contextoAyuda(this);
}

// Used at opening and after a navigation. The window computes nothing itself: it shows the figures
// as they are returned.
void Dbx26::CargaPPMNeto()
{
    vt::f29::NetPpmFigures f;
    vt::db::Error err;
    if (!vt::f29::CargaPPMNeto(f, err))
        return figuresNotRead(this, err);
    tnoTasa->setValue(f.tasa);
    tnoTotVta->setValue(f.ventas);
    OtrosTotalAfecto->setValue(f.otros);
    tnoCredito->setValue(f.credito);
    tnoPPMNeto->setValue(f.neto);
}

// The window's button stores nothing, but it refuses to close while the net PPM is above the limit
// of its code. The field accepts fifteen digits, so such a value can be shown and then refused.
void Dbx26::Cancelar_Click()
{
    if (tnoPPMNeto->value() > vt::f29::kCode62Limit) {
        vt::msg::beep();
        aviso(QStringLiteral("El valor del PPM Neto determinado no puede ser superior a : $ 9.999.999.999.999"));
        return;
    }
    accept();
}

void Dbx26::navegar()
{
    const auto& ventanas = vt::session::routines().windows;
    if (const auto it = ventanas.find(QStringLiteral("Dbx19")); it != ventanas.end() && it->second) {
        const auto abre = it->second;
        abre();
    }
    vt::db::Error err;
    // The net PPM is computed only if the sales were computed first. As in recalculaVentas(), a
    // false result without an error shows nothing.
    if (!CalculaVentasPPM(err) || !CalculaPPMNeto(err))
        if (!err.ok())
            showStoreFailure(err);
    CargaPPMNeto();
}

// --- special regime ----------------------------------------------------------------------------

Dbx25::Dbx25(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Dbx25"));
    setWindowTitle(QStringLiteral("PPM Neto Determinado"));
    auto* raiz = new QVBoxLayout(this);
    const CodeHeading cabecera = addCodeHeading(this, raiz);
    auto* fraIVA = new QGroupBox(this);
    fraIVA->setObjectName(QStringLiteral("fraIVA"));
    auto* g = new QGridLayout(fraIVA);
    // The maximum of 24 decides when capRate() steps in: a higher entry raises the field's error,
    // and the handler below answers it.
    tnondc115 = amountField(fraIVA, QStringLiteral("tnondc115"), 0, 24, 2);
    tnondc115->setMinimumWidth(70);
    tnoTotRetiros = amountField(fraIVA, QStringLiteral("tnoTotRetiros"), 0, kMaxLinea);
    tnondc68 = amountField(fraIVA, QStringLiteral("tnondc68"), 0, kMaxLinea);
    tnondc62 = amountField(fraIVA, QStringLiteral("tnondc62"), 0, kMaxLinea);
    tnondc68->setEnabled(false);
    tnondc62->setEnabled(false);
    const char* const kRotulos[] = {"(", "Tasa",    "x", "Total de Retiros",    "/ 100 )",
                                    "-", "Crédito", "=", "PPM Neto determinado"};
    // Runs parallel to kRotulos, so both must keep the same nine positions. A label with a field
    // goes above it in row 0, and one without a field is a sign on the fields' line.
    TextNumero* campos[] = {nullptr, tnondc115, nullptr, tnoTotRetiros, nullptr, nullptr, tnondc68, nullptr, tnondc62};
    for (int i = 0; i < 9; ++i) {
        auto* l = namedLabel(fraIVA, QStringLiteral("Label1(%1)").arg(i), QString::fromUtf8(kRotulos[i]));
        g->addWidget(l, campos[i] ? 0 : 1, i, Qt::AlignCenter);
        if (campos[i])
            g->addWidget(campos[i], 1, i);
    }
    raiz->addWidget(fraIVA);
    Aceptar = pictureButton(this, QStringLiteral("Aceptar"), QStringLiteral("Aceptar"));
    Cancelar = pictureButton(this, QStringLiteral("Cancelar"), QStringLiteral("Cancelar"));
    Aceptar->setTipoBtn(1);
    Cancelar->setTipoBtn(1);
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(Aceptar);
    pie->addWidget(Cancelar);
    pie->addStretch();
    addHelpButtons(this, pie, HelpKey::Key, BookGuide::Choosing, 1);
    raiz->addLayout(pie);
    raiz->setSizeConstraint(QLayout::SetFixedSize);
    connect(Aceptar, &BtnTR::Click, this, &Dbx25::Aceptar_Click);
    connect(Cancelar, &BtnTR::Click, this, &QDialog::reject);
    connect(tnoTotRetiros, &TextNumero::LostFocus, this, [this] { TotalizaPPMNeto(); });
    // The rate keeps what is typed up to the field's maximum; above it, the period's cap.
    connect(tnondc115, &TextNumero::LostFocus, this, [this] { TotalizaPPMNeto(); });
    disconnect(tnondc115, &TextNumero::Error, nullptr, nullptr);
    // The earlier connections to this signal are removed just above, so an entry over the maximum
    // gets one answer and not two. Other errors still go to the common handler.
    connect(tnondc115, &TextNumero::Error, this, [this](int32_t codigo) {
        if (codigo == vt::kTextNumeroAboveMaximum)
            capRate();
        else
            vt::f29::answerFieldError(tnondc115, codigo);
    });

    // Load.
    tnondc115->setValue(TasaPrimeraCategoriaAnio() * 100);
    showCodeHeading(cabecera);
    tnondc68->setValue(delRegistro("ndc68"));
    tnondc115->setEnabled(true);
    // A stored -1 is shown as 0, because the field does not accept negative amounts.
    const double retiros = delRegistro("TotRetiros");
    tnoTotRetiros->setValue(retiros == -1 ? 0 : retiros);
    // Comes after the rate, the credit and the withdrawals are set, since the net figure is
    // computed from those three.
    TotalizaPPMNeto();
}

// The value put in is the cap of the working period, not necessarily the field's maximum. The
// message therefore names the cap it has just looked up.
void Dbx25::capRate()
{
    const double tope = vt::f29::specialRegimeRateCap(periodoNumero());
    vt::msg::beep();
    aviso(QStringLiteral("La tasa no puede superar el ") + textoDe(tope)
              + QStringLiteral("%. Se ajustará el valor al tope."),
          Icon::Information);
    tnondc115->setValue(tope);
}

// Follows the formula shown in the window: with a rate of 10, withdrawals of 1,000,000 and a
// credit of 40,000, it reads 100,000 less 40,000. It must run after each change of the rate or the
// withdrawals.
void Dbx25::TotalizaPPMNeto()
{
    tnondc62->setValue(vt::f29::netPpmOnWithdrawals(tnondc115->value(), tnoTotRetiros->value(), tnondc68->value()));
}

void Dbx25::Aceptar_Click()
{
    // A rate typed and accepted without leaving its box gets the check of leaving it.
    tnondc115->Validate();
    // Validation may have changed the rate, so the net figure is computed again. The rate and the
    // result stored below then belong together.
    TotalizaPPMNeto();
    vt::db::Error err;
    if (!vt::f29::GrabaPPMNeto(tnondc115->value(), tnondc62->value(), tnoTotRetiros->value(), err)) {
        showStoreFailure(err);
        return;
    }
    accept();
}

// --- minimum rate ------------------------------------------------------------------------------

Dbx56::Dbx56(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Dbx56"));
    setWindowTitle(QStringLiteral("Tasa PPM"));
    auto* raiz = new QVBoxLayout(this);
    heading_ = addCodeHeading(this, raiz);
    heading_.TotLin->setDecimales(2);
    auto* Frame1 = new QGroupBox(QStringLiteral("Tasa"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* g = new QGridLayout(Frame1);
    const char* opciones[2] = {"Ingresado por usuario :", "Calculado por Sistema :"};
    for (int i = 0; i < 2; ++i) {
        optDetalle_[size_t(i)] = new QRadioButton(QString::fromLatin1(opciones[i]), Frame1);
        optDetalle_[size_t(i)]->setObjectName(QStringLiteral("optDetalle(%1)").arg(i));
        // Both options must be able to stay unmarked, which an exclusive pair does not allow once
        // one of them has been marked.
        optDetalle_[size_t(i)]->setAutoExclusive(false);
        tnoMonto_[size_t(i)] = amountField(Frame1, QStringLiteral("tnoMonto(%1)").arg(i), 0, 100, 2);
        g->addWidget(optDetalle_[size_t(i)], i, 0);
        g->addWidget(tnoMonto_[size_t(i)], i, 1);
        connect(optDetalle_[size_t(i)], &QRadioButton::clicked, this, [this, i] { elige(i); });
        connect(tnoMonto_[size_t(i)], &TextNumero::LostFocus, this, [this, i] { dejaTasa(i); });
    }
    // Only the system rate has a window that computes it, so only this field takes the navigation
    // key.
    tnoMonto_[1]->setNavegar(true);
    connect(tnoMonto_[1], &TextNumero::Navegar, this, [this] { navegar(); });
    raiz->addWidget(Frame1);
    Aceptar = pictureButton(this, QStringLiteral("Aceptar"), QStringLiteral("Cerrar"));
    Aceptar->setTipoBtn(1);
    raiz->addLayout(closingRow(this, Aceptar, false));
    raiz->setSizeConstraint(QLayout::SetFixedSize);
    connect(Aceptar, &BtnTR::Click, this, &Dbx56::Aceptar_Click);

    CargaTasaPPMMinima();
    // The window gets its final size once the fields are filled, and it is centred after that
    // because the position depends on the size.
    adjustSize();
    CentrarForm(*this);
}

// Worked out from the session's code and year at each call, so loading and saving follow the same
// rule.
bool Dbx56::vista702() const { return vt::f29::minimumRateIs702(gCodigoF29, gAnoTrabajo); }

// Fills the window in one of two ways. The 702 view has one rate and no choice; the other has a
// typed and a computed rate with the stored option.
void Dbx56::CargaTasaPPMMinima()
{
    for (QRadioButton* o : optDetalle_)
        o->setChecked(false);
    if (vista702()) {
        tnoMonto(0)->setValue(delRegistro("ndc702"));
        tnoMonto(1)->setValue(0);
        tnoMonto(1)->setNavegar(false);
        tnoMonto(1)->setEnabled(false);
        optDetalle(0)->setChecked(true);
        // With the options locked, elige() cannot run from a click and open the second rate again.
        for (QRadioButton* o : optDetalle_)
            o->setEnabled(false);
        MuestraLineaCodigoTasa(heading_.Linea, tnoMonto(0)->text().trimmed(), 542);
        return;
    }
    tnoMonto(0)->setValue(delRegistro("TM_ING"));
    tnoMonto(1)->setValue(delRegistro("TM_SUG"));
    const double elegida = delRegistro("IngUsrMin");
    // Any other stored value leaves both options unmarked, both rates as read and the heading
    // without a new rate. A missing value reads as 0 and selects the user's rate.
    if (elegida == 0 || elegida == 1) {
        const int o = static_cast<int>(elegida);
        // Clears the rate that was not chosen, on a load as well as on a click. The heading is
        // written after it, from the rate that remains.
        elige(o);
        MuestraLineaCodigoTasa(heading_.Linea, tnoMonto(o)->text().trimmed(), 542);
    }
}

// The two fields are 0 and 1, so 1 - o is the other one. Its rate is set to 0, and going back to
// it shows 0 until a new value is entered.
void Dbx56::elige(int o)
{
    tnoMonto(o)->setEnabled(true);
    tnoMonto(1 - o)->setEnabled(false);
    tnoMonto(1 - o)->setValue(0);
    optDetalle(o)->setChecked(true);
    optDetalle(1 - o)->setChecked(false);
}

// Only informs, and only for 2012; the rate is left as typed. In September 2012 both messages can
// appear, one after the other.
void Dbx56::dejaTasa(int index)
{
    if (gAnoTrabajo == 2012 && gMesTrabajo == 9)
        vt::msg::MsgBox(QStringLiteral("Recuerde que la tasa de PPMO aplicada en el mes de Agosto del 2012, se debe "
                                       "ajustar multiplicandola por el factor 1,081"),
                        Buttons::Ok, Icon::None, vt::msg::programTitle());
    if (gAnoTrabajo == 2012 && gMesTrabajo >= 8 && vt::f29::needsSecondDecimalRounding(tnoMonto(index)->value()))
        aviso(QStringLiteral("Debe Aproximar el segundo decimal, cuando es igual o mayor a 5"), Icon::Information);
}

bool Dbx56::GrabaTasaPPMMinima()
{
    // Gives -1 when neither option is marked, and the save receives it as it is.
    const int o = optDetalle(0)->isChecked() ? 0 : optDetalle(1)->isChecked() ? 1 : -1;
    vt::db::Error err;
    if (vt::f29::GrabaTasaPPMMinima(vista702(), tnoMonto(0)->value(), tnoMonto(1)->value(), o, err))
        return true;
    showStoreFailure(err);
    return false;
}

void Dbx56::Aceptar_Click()
{
    if (GrabaTasaPPMMinima())
        accept();
}

void Dbx56::navegar()
{
    // The reload at the end reads the record again, so the rates on screen are saved first. If
    // that fails, the navigation stops here.
    if (!GrabaTasaPPMMinima())
        return;
    LoadWatch carga;
    ppmMin ventana;
    ventana.cTasaOK = tnoMonto(1)->text().trimmed();
    if (carga.loaded())
        vt::msg::runModal(ventana);
    // The sales are recomputed and the stored rates read again even when the rate window could not
    // be opened.
    recalculaVentas();
    CargaTasaPPMMinima();
}

// --- solidarity loan ---------------------------------------------------------------------------

Dbx64::Dbx64(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Dbx64"));
    setWindowTitle(QStringLiteral("3% de PPM por reintegro de préstamo solidario "));
    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    // Creates the five fields of the window with one range and one way of refusing an entry. The
    // three computed ones are disabled afterwards.
    auto campo = [this](const char* nombre) {
        auto* t = amountField(this, QLatin1String(nombre), 0, kMaxLinea);
        // The text is limited to twelve characters, fewer than the field's maximum has digits, so
        // the length stops the typing first.
        t->setMaxLength(12);
        // Refusals worded from the field's own limits.
        disconnect(t, &TextNumero::Error, nullptr, nullptr);
        connect(t, &TextNumero::Error, this, [t](int32_t codigo) {
            QString texto;
            // A true result means there is nothing to report, and the value stays. Otherwise the
            // message is shown and the field goes back to 0.
            if (MsgErrorTextNumero(codigo, t->minimo(), t->maximo(), t->decimales(), texto))
                return;
            vt::msg::beep();
            vt::msg::MsgBox(texto, Buttons::Ok, Icon::Information, vt::msg::programTitle());
            t->setValue(0);
        });
        return t;
    };
    tnoBase = campo("tnoBase");
    TnoPrestamo = campo("TnoPrestamo");
    TnoPos = campo("TnoPos");
    tnoNeg = campo("tnoNeg");
    tnoTotal = campo("tnoTotal");
    for (TextNumero* t : {tnoBase, TnoPrestamo, tnoTotal})
        t->setEnabled(false);
    ChkPrestamo = new QCheckBox(QStringLiteral("Retención Adicional 3% Préstamo 2020"), this);
    ChkPrestamo->setObjectName(QStringLiteral("ChkPrestamo"));
    struct Fila {
        QWidget* rotulo;
        TextNumero* campo;
        // The number used in the object name lblSigno(n). It is not the row: the total, in the
        // last row, has 17.
        int signo;
        const char* marca;
    };
    // The check box stands in the place of a label in its row, so it has to exist before this
    // table is built.
    const Fila filas[] = {
        {namedLabel(this, QStringLiteral("Label1"), QStringLiteral("Base afecta a PPM")), tnoBase, 0, ""},
        {ChkPrestamo, TnoPrestamo, 1, "+"},
        {namedLabel(this, QStringLiteral("Label2"), QStringLiteral("Ajuste positivo")), TnoPos, 2, "+"},
        {namedLabel(this, QStringLiteral("Label3"), QStringLiteral("Ajuste negativo")), tnoNeg, 3, "-"},
        {namedLabel(this, QStringLiteral("Label4"), QStringLiteral("Total a reintegrar en el cod 156.")), tnoTotal, 17,
         "="}};
    int r = 0;
    for (const Fila& f : filas) {
        g->addWidget(f.rotulo, r, 0);
        g->addWidget(f.campo, r, 1);
        g->addWidget(namedLabel(this, QStringLiteral("lblSigno(%1)").arg(f.signo), QString::fromLatin1(f.marca)), r, 2);
        ++r;
    }
    raiz->addLayout(g);
    cmdAceptar = pictureButton(this, QStringLiteral("cmdAceptar"), QStringLiteral("&Aceptar"));
    cmdCancelar = pictureButton(this, QStringLiteral("cmdCancelar"), QStringLiteral("&Cancelar"));
    cmdAceptar->setTipoBtn(1);
    cmdCancelar->setTipoBtn(1);
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(cmdAceptar);
    pie->addWidget(cmdCancelar);
    pie->addStretch();
    raiz->addLayout(pie);
    raiz->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdAceptar, &BtnTR::Click, this, &Dbx64::cmdAceptar_Click);
    connect(cmdCancelar, &BtnTR::Click, this, &QDialog::reject);
    // lee() comes first so that adjustments already typed take part. Ticking works out the loan
    // amount, while unticking sets it to 0 and only computes the total again. muestra() marks the
    // box with setChecked(), which does not emit `clicked`, so this does not run in a loop.
    connect(ChkPrestamo, &QCheckBox::clicked, this, [this] {
        lee();
        if (c_.chkPrestamo) {
            vt::f29::CalcPrestamo20(c_);
        } else {
            c_.prestamo = 0;
            vt::f29::Calc(c_);
        }
        muestra();
    });
    // Leaving either adjustment recomputes through CalcPrestamo20, which receives the current
    // state of the box along with the amounts.
    for (TextNumero* t : {TnoPos, tnoNeg})
        connect(t, &TextNumero::LostFocus, this, [this] {
            lee();
            vt::f29::CalcPrestamo20(c_);
            muestra();
        });

    vt::db::Error err;
    if (!vt::f29::TVDbx64(c_, err))
        figuresNotRead(this, err);
    // Shown even when the read failed, so the fields then hold whatever c_ contains at that point.
    muestra();
    adjustSize();
    CentrarForm(*this);
}

// Takes from the screen only what the user can influence, and the loan amount with it. The base
// and the total are not read back: the base stays as loaded, and the total as last calculated.
void Dbx64::lee()
{
    c_.chkPrestamo = ChkPrestamo->isChecked();
    c_.prestamo = TnoPrestamo->value();
    c_.positivo = TnoPos->value();
    c_.negativo = tnoNeg->value();
}

// The counterpart of lee(): writes the whole state to the fields, so it must follow each
// calculation. Calling it before lee() would overwrite what the user has just typed.
void Dbx64::muestra()
{
    tnoBase->setValue(c_.base);
    ChkPrestamo->setChecked(c_.chkPrestamo);
    TnoPrestamo->setValue(c_.prestamo);
    TnoPos->setValue(c_.positivo);
    tnoNeg->setValue(c_.negativo);
    tnoTotal->setValue(c_.total);
}

void Dbx64::cmdAceptar_Click()
{
    // Reads and totals once more before saving, so the stored total matches the amounts on screen.
    // Calc is used here, as when the box is unticked, instead of the loan calculation.
    lee();
    vt::f29::Calc(c_);
    muestra();
    vt::db::Error err;
    if (!vt::f29::GrDbx64(c_, err)) {
        showStoreFailure(err);
        return;
    }
    accept();
}

// --- registration ------------------------------------------------------------------------------

namespace {

// Registers an opener that builds a new dialog at each call, so no state is carried from one
// opening to the next. The arguments are captured by value because the opener outlives this call.
// These dialogs load in their constructors, so the watch must exist first; after a failed load the
// dialog is destroyed without being shown.
template <class Dialog, class... Args>
void registra(const QString& nombre, Args... args)
{
    vt::session::routines().windows[nombre] = [args...] {
        vt::dialogs::LoadWatch carga;
        Dialog d(args...);
        if (carga.loaded())
            vt::msg::runModal(d);
    };
}

} // namespace

// The names are those the windows use to find each other: the net PPM opens "Dbx19", and the rate
// window opens a sales version. An opener whose name is not in the table does nothing, so a wrong
// name here gives no message.
void registerPpmDialogs()
{
    using vt::f29::SalesPpmView;
    registra<Dbx19_2014>(QStringLiteral("Dbx19_2014"), false);
    registra<Dbx19>(QStringLiteral("Dbx19"));
    // The names come from the same function that Dbx19_2014::navegar() uses to look them up, so
    // the two cannot drift apart.
    for (SalesPpmView v : {SalesPpmView::First, SalesPpmView::V2015, SalesPpmView::V2016, SalesPpmView::Summary})
        registra<SalesPpmDialog>(vt::f29::salesPpmDialog(v), v);
    // Each name must be paired with the form that gives the dialog the same object name in its
    // constructor.
    registra<Dbx26>(QStringLiteral("Dbx26"), Dbx26::Form::Plain);
    registra<Dbx26>(QStringLiteral("Dbx26_des"), Dbx26::Form::Des);
    registra<Dbx26>(QStringLiteral("Dbx26_aju"), Dbx26::Form::Aju);
    registra<Dbx26>(QStringLiteral("Dbx26_ajudes"), Dbx26::Form::AjuDes);
    registra<Dbx25>(QStringLiteral("Dbx25"));
    registra<Dbx56>(QStringLiteral("Dbx56"));
    registra<Dbx64>(QStringLiteral("Dbx64"));
}

} // namespace vt::dialogs
