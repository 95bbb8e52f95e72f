// The PPM rate windows: ppm (rate of code 115), ppmMin (minimum rate, TM_SUG) and the detail view Detppm
// that shows how the suggested rate follows. Its rules are in form29/PpmInputs.h and PpmTables.h.

#include "form29/ui/PpmWindows.h"

#include "admin/EconomicParameters.h"
#include "admin/TaxValues.h"
#include "common/Conversions.h"
#include "form29/F29Base.h"
#include "form29/F29Services.h"
#include "form29/LineCode.h"
#include "form29/PpmInputs.h"
#include "form29/PpmTables.h"
#include "platform/db/HeldFile.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"
#include "session/Period.h"
#include "session/Shell.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

using vt::msg::Answer;
using vt::msg::Buttons;
using vt::msg::Icon;

namespace {

constexpr double kMaximo = 999999999999.0;

QString textoNumero(double v) { return vt::locale::generalNumberText(v, vt::locale::decimalSymbol(), true); }

// The object name matters: the detail view finds its boxes by it. A box starts at "0", so it reads
// as a number before anything is loaded.
QLineEdit* campo(QWidget* padre, const QString& nombre, bool editable)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(nombre);
    e->setReadOnly(!editable);
    e->setAlignment(Qt::AlignRight);
    e->setText(QStringLiteral("0"));
    return e;
}

// Position 0 is blank so that the month number is the index.
const char* const kMesesEtiqueta[13] = {"",     " Ene", " Feb", " Mar", " Abr", " May", " Jun",
                                        " Jul", " Ago", " Sep", " Oct", " Nov", " Dic"};

// Goes on with any answer but No.
bool pregunta(const QString& texto)
{
    return vt::msg::MsgBox(texto, Buttons::YesNo, Icon::Question, QString(), 2) != Answer::No;
}

} // namespace

// ---------------------------------------------------------------------------------------------

PpmVentanaBase::PpmVentanaBase(bool minimo, QWidget* parent) : QDialog(parent), minimo_(minimo) {}

// Builds the widgets both windows share. Each constructor must call it before loading or showing
// data, since the box pointers are set here. The buttons reach the derived windows' own methods
// through lambdas that run at click time, when the object is complete.
void PpmVentanaBase::construye(const QString& titulo)
{
    setWindowTitle(titulo);
    auto* raiz = new QVBoxLayout(this);
    ATC = new QLabel(this);
    ATC->setObjectName(QStringLiteral("ATC"));
    auto* cabecera = new QHBoxLayout;
    cabecera->addWidget(new QLabel(QStringLiteral("Año Comercial :"), this));
    cabecera->addWidget(ATC);
    raiz->addLayout(cabecera);

    auto* grilla = new QGridLayout;
    grilla->addWidget(new QLabel(QStringLiteral("Mes Declara"), this), 0, 0);
    grilla->addWidget(new QLabel(QStringLiteral("PPM Histórico"), this), 0, 1);
    // The minimum window drops just this heading; its factor boxes are still created and laid out,
    // because the calculation reads them.
    if (!minimo_)
        grilla->addWidget(new QLabel(QStringLiteral("IPC"), this), 0, 2);
    grilla->addWidget(new QLabel(QStringLiteral("PPM Actualizado"), this), 0, 3);
    grilla->addWidget(new QLabel(QStringLiteral("TASA Aplicada"), this), 0, 4);
    for (int i = 1; i <= 12; ++i) {
        grilla->addWidget(new QLabel(QLatin1String(kMesesEtiqueta[i]), this), i, 0);
        PPMHist[i] = campo(this, QStringLiteral("PPMHist(%1)").arg(i), true);
        IPC[i] = campo(this, QStringLiteral("IPC(%1)").arg(i), false);
        PPMAct[i] = campo(this, QStringLiteral("PPMAct(%1)").arg(i), false);
        Tasa[i] = campo(this, QStringLiteral("Tasa(%1)").arg(i), true);
        grilla->addWidget(PPMHist[i], i, 1);
        grilla->addWidget(IPC[i], i, 2);
        grilla->addWidget(PPMAct[i], i, 3);
        grilla->addWidget(Tasa[i], i, 4);
        QLineEdit* hist = PPMHist[i];
        QLineEdit* tasa = Tasa[i];
        // Runs on Enter or when the focus leaves the box. A refused entry has become 0 by the time
        // calcula runs, so the totals match what the box shows.
        connect(hist, &QLineEdit::editingFinished, this, [this, hist] {
            // The rate window words its whole-number message for these fields its own way.
            revisaCampo(hist, 0, -kMaximo, kMaximo,
                        minimo_ ? QString() : QStringLiteral("El ingreso debe ser número entero........?"));
            calcula();
        });
        connect(tasa, &QLineEdit::editingFinished, this, [this, tasa] {
            revisaCampo(tasa, 2, -kMaximo, kMaximo);
            calcula();
        });
    }
    grilla->addWidget(new QLabel(QStringLiteral(" Totales"), this), 13, 0);
    TotPPMHist = campo(this, QStringLiteral("TotPPMHist"), false);
    TotPPMAct = campo(this, QStringLiteral("TotPPMAct"), false);
    grilla->addWidget(TotPPMHist, 13, 1);
    grilla->addWidget(TotPPMAct, 13, 3);
    raiz->addLayout(grilla);

    auto* promedio = new QHBoxLayout;
    promedio->addWidget(new QLabel(QStringLiteral("Tasa Promedio de PPM :"), this));
    TasProm = campo(this, QStringLiteral("TasProm"), false);
    promedio->addWidget(TasProm);
    raiz->addLayout(promedio);

    fraDetermina = new QGroupBox(QStringLiteral("Determinación de Impto. 1ª Categoría A.T. "), this);
    fraDetermina->setObjectName(QStringLiteral("fraDetermina"));
    auto* det = new QGridLayout(fraDetermina);
    Base = campo(fraDetermina, QStringLiteral("Base"), true);
    Contribuciones = campo(fraDetermina, QStringLiteral("Contribuciones"), true);
    det->addWidget(new QLabel(QStringLiteral("Base :"), fraDetermina), 0, 0);
    det->addWidget(Base, 0, 1);
    det->addWidget(new QLabel(QStringLiteral("Contribuciones :"), fraDetermina), 1, 0);
    det->addWidget(Contribuciones, 1, 1);
    raiz->addWidget(fraDetermina);
    // Contribuciones is not connected here: each window connects it in its constructor, because
    // the accepted range differs.
    connect(Base, &QLineEdit::editingFinished, this, [this] {
        revisaCampo(Base, 0, -kMaximo, kMaximo);
        calcula();
    });

    lblPeriodo = new QLabel(this);
    lblPeriodo->setObjectName(QStringLiteral("lblPeriodo"));
    raiz->addWidget(lblPeriodo);
    auto* sugerida = new QHBoxLayout;
    TasaSugerida = campo(this, QStringLiteral("TasaSugerida"), true);
    // The number of decimals is read when the edit ends, so the last calculation's setting
    // applies. Nothing is recalculated here, which lets a typed rate stand until it is accepted or
    // another box changes.
    connect(TasaSugerida, &QLineEdit::editingFinished, this,
            [this] { revisaCampo(TasaSugerida, decimalesTasa_, 0, 999999999999999.0); });
    auto* navegar = new QToolButton(this);
    navegar->setObjectName(QStringLiteral("TasaSugeridaNavegar"));
    navegar->setText(QStringLiteral("..."));
    connect(navegar, &QToolButton::clicked, this, [this] { navegarTasaSugerida(); });
    sugerida->addWidget(TasaSugerida);
    sugerida->addWidget(navegar);
    raiz->addLayout(sugerida);

    auto* linea = new QHBoxLayout;
    Linea = new QLabel(this);
    Linea->setObjectName(QStringLiteral("Linea"));
    auto* imagen = new QLabel(this);
    imagen->setObjectName(QStringLiteral("Picture1(1)"));
    TotLin = campo(this, QStringLiteral("TotLin"), false);
    linea->addWidget(Linea);
    linea->addWidget(imagen);
    linea->addWidget(TotLin);
    raiz->addLayout(linea);

    auto* botones = new QHBoxLayout;
    auto boton = [&](const char* nombre, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nombre));
        botones->addWidget(b);
        return b;
    };
    connect(boton("Ok", QStringLiteral("&Aceptar")), &QPushButton::clicked, this, [this] { aceptar(); });
    connect(boton("Cancel", QStringLiteral("&Cancelar")), &QPushButton::clicked, this, &QDialog::reject);
    connect(boton("BtElim", QStringLiteral("&Eliminar")), &QPushButton::clicked, this, [this] { eliminar(); });
    connect(boton("ObtenerDatos", QStringLiteral("&Obtener")), &QPushButton::clicked, this, [this] { obtenerDatos(); });
    raiz->addLayout(botones);
}

// Returns true for an accepted or empty entry; otherwise it beeps, shows one message and sets the
// box to 0. The tests run from the basic to the specific, so the first that fails picks the
// message. With decimales 0, 12.5 is refused and 12.0 passes, since the value is tested and not
// its text.
bool PpmVentanaBase::revisaCampo(QLineEdit* c, int decimales, double minimo, double maximo, const QString& textoEntero)
{
    const QString t = c->text().trimmed();
    if (t.isEmpty())
        return true;
    const auto v = vt::locale::parseTypedNumber(t);
    QString mensaje;
    if (!v)
        mensaje = QStringLiteral("El ingreso debe ser numérico.");
    else if (decimales == 0 && *v != std::trunc(*v))
        mensaje = textoEntero.isEmpty() ? QStringLiteral("El ingreso debe ser número entero.") : textoEntero;
    else if (*v > maximo)
        mensaje = QStringLiteral("El ingreso supera el máximo permitido.");
    else if (*v < minimo)
        mensaje = QStringLiteral("El Monto debe ser Positivo.");
    if (mensaje.isEmpty())
        return true;
    vt::msg::beep();
    vt::msg::MsgBox(mensaje, Buttons::Ok, Icon::Information);
    c->setText(QStringLiteral("0"));
    return false;
}

double PpmVentanaBase::valor(QLineEdit* c) const { return TextoAReal(c->text()); }

// Negative decimales writes the number in its general form instead of with fixed places.
void PpmVentanaBase::fija(QLineEdit* c, double v, int decimales)
{
    c->setText(decimales >= 0 ? vt::locale::formatFixed(v, decimales) : textoNumero(v));
}

int PpmVentanaBase::periodo() const { return PeriodoActual().toInt(); }

// The boxes are the working copy: calculations and saves both start from here. The updated amounts
// are not read, because the rate computation fills them in the same structure.
void PpmVentanaBase::leeCampos(vt::f29::PpmRateData& d) const
{
    for (int i = 1; i <= 12; ++i) {
        d.paid[i] = valor(PPMHist[i]);
        d.factor[i] = valor(IPC[i]);
        d.rate[i] = valor(Tasa[i]);
    }
    d.base = valor(Base);
    d.contributions = valor(Contribuciones);
}

// The reverse of leeCampos. Setting text from code does not raise editingFinished, so nothing
// recalculates by itself and the caller has to do it afterwards.
void PpmVentanaBase::muestraDatos(const vt::f29::PpmRateData& d)
{
    for (int i = 1; i <= 12; ++i) {
        fija(PPMHist[i], d.paid[i]);
        // Three places also fix the precision of the calculation, which reads the factor back from
        // the box: 1.0234 counts as 1.023.
        fija(IPC[i], d.factor[i], 3);
        fija(Tasa[i], d.rate[i]);
    }
    fija(Base, d.base);
    fija(Contribuciones, d.contributions);
}

// codigoTasa is the code whose line shows the rate, 115 in one window and 542 in the other; for a
// different code the line's amount is shown. A text that is not a number is replaced by "0" in the
// shared variable itself, so later readers get the 0 too.
void PpmVentanaBase::muestraLinea(int codigoTasa)
{
    gCajaNumeroActiva = nullptr;
    Linea->setText(vt::f29::codeLineCaption(TraerLineaCodigoF29(QString::number(gCodigoF29)), gCodigoF29));
    Linea->adjustSize();
    if (gCodigoF29 == codigoTasa) {
        if (!vt::locale::CDbl(cTasaOK).has_value())
            cTasaOK = QStringLiteral("0");
        TotLin->setText(cTasaOK);
    } else {
        if (!vt::locale::CDbl(gMontoLineaF29).has_value())
            gMontoLineaF29 = QStringLiteral("0");
        TotLin->setText(gMontoLineaF29);
    }
}

// Clears the boxes and nothing else: stored data changes when the user accepts. The factors are
// kept, since the next calculation needs them and they are not the user's entries.
void PpmVentanaBase::eliminar()
{
    if (!pregunta(QStringLiteral("¿Está seguro que desea eliminar los datos?")))
        return;
    for (int i = 1; i <= 12; ++i)
        for (QLineEdit* c : {PPMHist[i], Tasa[i], PPMAct[i]})
            c->setText(QStringLiteral("0"));
    Base->setText(QStringLiteral("0"));
    Contribuciones->setText(QStringLiteral("0"));
    calcula();
}

void PpmVentanaBase::obtenerDatos()
{
    if (!pregunta(QStringLiteral("¿Está seguro que desea obtener los datos ingresados en sus declaraciones anteriores "
                                 "de Renta e IVA?")))
        return;
    // A fetch that another program's hold refused read nothing true: the boxes, which "Aceptar"
    // stores, stay as they were.
    QList<std::pair<QLineEdit*, QString>> antes;
    // Takes all the edit boxes of the window, totals and rate included, so restoring them needs no
    // recalculation.
    for (QLineEdit* campo : findChildren<QLineEdit*>())
        antes.append({campo, campo->text()});
    // Has to exist before the fetch, so that it is in place for a refusal met during it.
    const vt::db::HeldFileWatch retenidos;
    traeDatosAnteriores();
    if (retenidos.met()) {
        for (const auto& [campo, texto] : antes)
            campo->setText(texto);
        vt::msg::MsgBox(retenidos.text(), Buttons::Ok, Icon::Exclamation);
        return;
    }
    calcula();
}

// ---------------------------------------------------------------------------------------------

ppm::ppm(QWidget* parent) : PpmVentanaBase(false, parent)
{
    setObjectName(QStringLiteral("ppm"));
    // Must come before the rest: the regime group is added to the layout it creates, and
    // Contribuciones is created there.
    construye(QStringLiteral("Cálculo Tasa Variable para PPM"));
    Frame1 = new QGroupBox(QStringLiteral("Seleccione Regimen:"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* l = new QHBoxLayout(Frame1);
    Option1 = new QRadioButton(QStringLiteral("Régimen A"), Frame1);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Régimen B"), Frame1);
    Option2->setObjectName(QStringLiteral("Option2"));
    l->addWidget(Option1);
    l->addWidget(Option2);
    layout()->addWidget(Frame1);
    // Connected to clicked and not toggled: setChecked further down does not raise clicked, so
    // preselecting the regime does not store it again.
    connect(Option1, &QRadioButton::clicked, this, [this] { regimen(true); });
    connect(Option2, &QRadioButton::clicked, this, [this] { regimen(false); });
    connect(Contribuciones, &QLineEdit::editingFinished, this, [this] {
        revisaCampo(Contribuciones, 0, 0, kMaximo);
        // Contributions of 500 on a base of 400 are refused, set to 0 and given the focus. The
        // test for a positive amount lets 0 stand beside a negative base, which a plain comparison
        // would refuse.
        if (valor(Contribuciones) > valor(Base) && valor(Contribuciones) > 0) {
            vt::msg::MsgBox(QStringLiteral("El valor de las contribuciones no puede ser mayor al valor base"),
                            Buttons::Ok, Icon::Exclamation);
            Contribuciones->setText(QStringLiteral("0"));
            Contribuciones->setFocus();
        } else {
            CalculaTasaSugerida();
        }
    });

    CargaTablaPPM();
    muestraLinea(115);
    // From April 2020 there is no regime to choose. Before that, a type other than 1 or 2 leaves
    // both buttons unmarked, and the detail view then asks for a choice.
    if (periodo() >= 202004) {
        Frame1->hide();
        CargaTasasPrimeraCategoria();
    } else {
        Frame1->show();
        const int r = TipoRegimenContrib();
        if (r == 1)
            Option1->setChecked(true);
        else if (r == 2)
            Option2->setChecked(true);
    }
}

void ppm::regimen(bool opcion1)
{
    // Stored before the rates are loaded again, so that the load can follow the new choice.
    GrabaConstRegimen(opcion1 ? QStringLiteral("A") : QStringLiteral("B"));
    CargaTasasPrimeraCategoria();
}

// Fills the window from the commercial year's row and calculates at once. For commercial year 2019
// the title names tax year 2020 and the suggested rate runs from April 2020 to March 2021.
void ppm::CargaTablaPPM()
{
    const int cy = vt::f29::commercialYear();
    FactoresIPC f;
    FactoresActualizacionAnio(f, static_cast<int16_t>(cy));
    vt::f29::PpmRateData d;
    vt::f29::loadPpmYearRow(cy, false, d);
    // Set after the row is loaded, so the year's index factors prevail over whatever the row
    // brought.
    for (int i = 1; i <= 12; ++i)
        d.factor[i] = f[i];
    muestraDatos(d);
    ATC->setText(QString::number(cy));
    fraDetermina->setTitle(QStringLiteral("Determinación de Impto. 1ª Categoría A.T. ") + QString::number(cy + 1));
    lblPeriodo->setText(QStringLiteral("Tasa PPM Sugerida desde Abril %1 hasta Marzo %2").arg(cy + 1).arg(cy + 2));
    CalculaTasaSugerida();
}

// Reads the boxes, computes, and writes back the updated amounts, totals, average and rate. It
// also has effects outside the window: it may store the year's indicator and it sets the rate
// decimals of a form page, and cancelling the window does not undo either.
void ppm::CalculaTasaSugerida()
{
    vt::f29::PpmRateData d;
    leeCampos(d);
    const auto c = vt::f29::computePpmRate(d, periodo());
    // A refused negative base ends the calculation early: contributions go to 0 and the rate to 1,
    // while the totals, the indicator and the decimals keep their former state.
    if (c.negativeBase) {
        vt::msg::MsgBox(
            QStringLiteral("Para la determinación del los PPMO si la Base del Impuesto de Primera Categoría es "
                           "negativa, el monto de las contribuciones deben ser iguales a 0."));
        Contribuciones->setText(QStringLiteral("0"));
        TasaSugerida->setText(QStringLiteral("1"));
        return;
    }
    for (int i = 1; i <= 12; ++i)
        fija(PPMAct[i], d.updated[i], 0);
    fija(TotPPMHist, c.paidTotal, 0);
    fija(TotPPMAct, c.A, 0);
    fija(TasProm, c.B, 2);
    if (c.storesIndicator)
        GrabarIndicadorPPM0(QString::number(gAnoTrabajo), c.indicator);
    // Kept for the check of a typed rate, which must allow the same decimals as the computed one.
    decimalesTasa_ = c.decimals;
    const int p = periodo();
    // The page that shows the rate depends on the period: one from January 2020, another up to
    // March 2008, and none in between.
    if (p >= 202001)
        vt::session::shell().setRateDecimals(QStringLiteral("frmF29_3_2020"), c.decimals);
    else if (gAnoTrabajo < 2008 || (gAnoTrabajo == 2008 && gMesTrabajo <= 3))
        vt::session::shell().setRateDecimals(QStringLiteral("frmF29_3"), c.decimals);
    fija(TasaSugerida, c.result, c.decimals);
}

// Works out the steps again for the detail view, shows it, and then refreshes the suggested rate.
// The figures come from the boxes, so the totals and the average must be those of the last
// calculation.
void ppm::navegarTasaSugerida()
{
    const int p = periodo();
    if (p < 202004 && !Option1->isChecked() && !Option2->isChecked()) {
        vt::msg::MsgBox(QStringLiteral("Debe selccionar un regimen"), Buttons::Ok, Icon::Exclamation);
        return;
    }
    double r = vt::f29::ppmFirstCategoryRate(p);
    // Latest period first, since each test is open upwards. In May 2019 regime A gives 25 % and B
    // 27 %; in October 2017 B gives 25.5 %; before April 2017 the rate of ppmFirstCategoryRate
    // stands.
    if (p >= 202004)
        r = 0.27;
    else if (p >= 201804)
        r = Option1->isChecked() ? 0.25 : 0.27;
    else if (p >= 201704)
        r = Option1->isChecked() ? 0.25 : 0.255;
    vt::f29::PpmRateComputation c;
    // With a base of 1000000 at 27 %, contributions of 20000, payments of 200000 and an average of
    // 2.00: D is 270000, the variation is (270000 - 20000 - 200000) / 200000 = 25 %, the factor is
    // 1, X is 0.50 and the suggested rate is 2.5.
    c.D = Redondear(valor(Base) * r, 0);
    c.E = valor(Contribuciones);
    c.A = valor(TotPPMAct);
    c.B = Redondear(valor(TasProm), 2);
    // Without payments there is nothing to compare with: the variation is 0, which avoids the
    // division and leaves the average as the rate. The sign is dropped here because G carries it.
    c.F = c.A != 0 ? std::fabs(Redondear((c.D - c.E - c.A) / c.A * 100, 2)) : 0;
    // Payments above the tax less contributions lower the rate. When both are equal the sign makes
    // no difference, as the variation is 0.
    c.G = c.A > c.D - c.E ? -1 : 1;
    c.X = Redondear(c.B * c.F / 100, 2);
    const double j = Redondear(c.G * c.X + c.B, 1);
    // The detail view reads this global when it is shown, so it must be filled before. The values
    // go in by position and have to follow the order of the structure's fields.
    gDetalleTasaPPM = {c.A, valor(Base), c.B, c.D, c.E, c.F, c.G, j};
    Detppm detalle(this);
    detalle.cTasaOK = cTasaOK;
    vt::msg::runModal(detalle);
    fija(TasaSugerida, j);
    CalculaTasaSugerida();
    // Taken after the recalculation, so the line total and the rate handed on agree with the box.
    cTasaOK = TasaSugerida->text();
    TotLin->setText(cTasaOK);
}

// Applies a cap already worked out. A refusal shows its message, changes nothing and returns
// false; a message without refusal merely informs. The capped and normalised rate goes back into
// the box, because the save reads it from there.
bool PpmVentanaBase::aplicaTope(const vt::f29::RateCap& tope)
{
    if (tope.refused) {
        vt::msg::beep();
        vt::msg::MsgBox(tope.message, Buttons::Ok, Icon::Exclamation);
        return false;
    }
    if (!tope.message.isEmpty())
        vt::msg::MsgBox(tope.message, Buttons::Ok, Icon::Exclamation);
    double t = tope.rate;
    NormalizaTasaPPM(t);
    fija(TasaSugerida, t);
    return true;
}

void PpmVentanaBase::muestraDatosAnteriores(const vt::MonthArray<DatoMesPPM>& datos)
{
    for (int i = 1; i <= 12; ++i) {
        fija(PPMHist[i], datos[i].MontoPPM);
        fija(Tasa[i], datos[i].TasaMes);
    }
    // The annual figures are read from the first month's entry.
    fija(Base, datos[1].BaseF22);
    fija(Contribuciones, datos[1].ContribucionesF22);
}

// Checks the rate, saves and closes; after a refusal the window stays open with nothing saved. The
// cap is taken from the rate as typed, before any recalculation, and on success aplicaTope puts
// the cap's rate over the recalculated one.
bool ppm::aceptar()
{
    const double t = valor(TasaSugerida);
    const auto tope = vt::f29::capPpmRate(periodo(), t);
    if (tope.recomputeFirst)
        CalculaTasaSugerida();
    if (!aplicaTope(tope))
        return false;
    GrabaTablaPPM();
    accept();
    return true;
}

// Must follow aplicaTope, since it stores the rate found in the box. The year's row and the
// month's computed rate get the same value.
void ppm::GrabaTablaPPM()
{
    vt::f29::PpmRateData d;
    leeCampos(d);
    const double t = valor(TasaSugerida);
    vt::f29::savePpmYearRow(vt::f29::commercialYear(), false, d, t);
    vt::f29::saveMonthComputedRate(t);
}

void ppm::traeDatosAnteriores()
{
    // Fills gDatosPPM, which the next line shows. The recalculation, and the return to the old
    // values if the fetch was refused, are left to obtenerDatos.
    ObtenerDatosPPM();
    muestraDatosAnteriores(gDatosPPM);
}

// ---------------------------------------------------------------------------------------------

ppmMin::ppmMin(QWidget* parent) : PpmVentanaBase(true, parent)
{
    setObjectName(QStringLiteral("ppmMin"));
    construye(QStringLiteral("Cálculo Tasa Variable para PPM"));
    // Negative contributions are accepted here and there is no comparison with the base, unlike in
    // the other rate window.
    connect(Contribuciones, &QLineEdit::editingFinished, this, [this] {
        revisaCampo(Contribuciones, 0, -kMaximo, kMaximo);
        CalculaTasaSugeridaMin();
    });
    CargaTablaPPMMin();
    muestraLinea(542);
}

void ppmMin::CargaTablaPPMMin()
{
    FactoresIPC f;
    FactoresActualizacionAnio(f, static_cast<int16_t>(gAnoTrabajo - 1));
    int anio = vt::f29::commercialYear();
    if (gMesTrabajo <= 3 && anio == 2007)
        anio = 2008;
    vt::f29::PpmRateData d;
    vt::f29::loadPpmYearRow(anio, true, d);
    for (int i = 1; i <= 12; ++i)
        d.factor[i] = f[i];
    muestraDatos(d);
    // The labels count from the working year, not the commercial year: working in 2015 they show
    // 2014, tax year 2015, and April 2015 to March 2016.
    ATC->setText(QString::number(gAnoTrabajo - 1));
    fraDetermina->setTitle(QStringLiteral("Determinación de Impto. 1ª Categoría A.T. ") + QString::number(gAnoTrabajo));
    lblPeriodo->setText(
        QStringLiteral("Tasa PPM Sugerida desde Abril %1 hasta Marzo %2").arg(gAnoTrabajo).arg(gAnoTrabajo + 1));
    CalculaTasaSugeridaMin();
}

// The simpler counterpart of the other window's calculation: it stores no indicator and leaves the
// form pages' decimals alone. A result of 0 or less is shown as 0, a positive one with one
// decimal.
void ppmMin::CalculaTasaSugeridaMin()
{
    vt::f29::PpmRateData d;
    leeCampos(d);
    const auto c = vt::f29::computeMinPpmRate(d, periodo());
    for (int i = 1; i <= 12; ++i)
        fija(PPMAct[i], d.updated[i], 0);
    fija(TotPPMHist, c.paidTotal, 0);
    fija(TotPPMAct, c.A, 0);
    fija(TasProm, c.B, 2);
    if (c.result > 0)
        fija(TasaSugerida, c.result, 1);
    else
        TasaSugerida->setText(QStringLiteral("0"));
}

// Shows the steps and changes nothing in the window: rate and line total stay as they were. X is
// not rounded by itself here; the one rounding falls on the final rate.
void ppmMin::navegarTasaSugerida()
{
    vt::f29::PpmRateComputation c;
    const double r = vt::f29::minPpmFirstCategoryRate(periodo());
    c.D = Redondear(valor(Base) * r, 0);
    c.E = valor(Contribuciones);
    c.A = valor(TotPPMAct);
    c.B = Redondear(valor(TasProm), 2);
    c.F = c.A != 0 ? std::fabs(Redondear((c.D - c.E - c.A) / c.A * 100, 2)) : 0;
    c.G = c.A > c.D - c.E ? -1 : 1;
    c.X = c.B * c.F / 100;
    const double j = Redondear(c.G * c.X + c.B, 1);
    gDetalleTasaPPM = {c.A, valor(Base), c.B, c.D, c.E, c.F, c.G, j};
    Detppm detalle(this);
    detalle.cTasaOK = cTasaOK;
    vt::msg::runModal(detalle);
}

// Same order as in the other window, but without a recalculation before the cap is applied.
bool ppmMin::aceptar()
{
    const double t = valor(TasaSugerida);
    const auto tope = vt::f29::capMinPpmRate(periodo(), t);
    if (!aplicaTope(tope))
        return false;
    GrabaTablaPPMMin();
    accept();
    return true;
}

void ppmMin::GrabaTablaPPMMin()
{
    vt::f29::PpmRateData d;
    leeCampos(d);
    const double t = valor(TasaSugerida);
    vt::f29::savePpmYearRow(vt::f29::commercialYear(), true, d, t);
    vt::f29::saveSuggestedMinimumRate(t);
}

void ppmMin::traeDatosAnteriores()
{
    ObtenerDatosPPMMin();
    muestraDatosAnteriores(gDatosPPMMin);
}

// ---------------------------------------------------------------------------------------------

namespace {
// One figure of the detail view; nombre is the object name under which its box is created and
// later found.
struct CampoDetalle {
    const char* nombre;
    const char* letra;
    const char* etiqueta;
    int decimales;
};
// The order is fixed from two sides: the constructor takes rows 0 to 4 for the first group and 5,
// 6 and 7 for the others, and MuestraDetallePPM pairs the rows with its values by position. The
// labels hold accents and are therefore read as UTF-8.
const CampoDetalle kCamposDetalle[] = {
    {"PPMActualizado", "[A]", "PPM Actualizado :", 0},
    {"TasaPromedio", "[B]", "Tasa Promedio :", 2},
    {"Base", "[C]", "Base :", 0},
    {"Impuesto", "[D]", "Impuesto :", 0},
    {"Contribuciones", "[E]", "Contribuciones :", 0},
    {"VariacionPorcentual", "[F]", "Variación Porcentual de Aumento o Disminución :", 2},
    {"Factor", "[G]", "Factor (de Aumento o Disminución) :", 0},
    {"TasaSugerida", "", "Tasa PPM :", 1},
};
} // namespace

// Lays out the boxes and formulas with no figures; those arrive each time the window is shown.
Detppm::Detppm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Detppm"));
    setWindowTitle(QStringLiteral("Detalle Cálculo de Tasa PPM Sugerida"));
    auto* raiz = new QVBoxLayout(this);
    auto etiqueta = [this](QWidget* padre, const QString& texto, int indice = -1) {
        auto* l = new QLabel(texto, padre);
        if (indice >= 0)
            l->setObjectName(QStringLiteral("lblDetPPM(%1)").arg(indice));
        return l;
    };
    // A fraction: the numerator over a horizontal line over the denominator.
    auto fraccion = [&](QWidget* padre, const QString& arriba, const QString& abajo) {
        auto* caja = new QWidget(padre);
        auto* v = new QVBoxLayout(caja);
        v->setContentsMargins(0, 0, 0, 0);
        auto* num = etiqueta(caja, arriba);
        num->setAlignment(Qt::AlignCenter);
        auto* raya = new QFrame(caja);
        raya->setFrameShape(QFrame::HLine);
        auto* den = etiqueta(caja, abajo);
        den->setAlignment(Qt::AlignCenter);
        v->addWidget(num);
        v->addWidget(raya);
        v->addWidget(den);
        return caja;
    };
    auto grupo = [&](int indice, const QString& titulo) {
        auto* g = new QGroupBox(titulo, this);
        g->setObjectName(QStringLiteral("fraDetPPM(%1)").arg(indice));
        raiz->addWidget(g);
        return g;
    };

    auto* g1 = grupo(0, QStringLiteral("PPM, Tasa Promedio, Base, Impuesto y Contribuciones"));
    auto* l1 = new QGridLayout(g1);
    for (int k = 0; k < 5; ++k) {
        const auto& c = kCamposDetalle[k];
        l1->addWidget(etiqueta(g1, QString::fromUtf8(c.etiqueta)), k, 0);
        l1->addWidget(campo(g1, QLatin1String(c.nombre), false), k, 1);
        l1->addWidget(etiqueta(g1, QLatin1String(c.letra)), k, 2);
    }
    lblRate = etiqueta(g1, QStringLiteral("20% de [C]"), 10);
    // Row 3 is the tax, so the rate stands beside the amount it produces. The text given here is
    // replaced when the window is shown.
    l1->addWidget(lblRate, 3, 3);

    auto* g2 = grupo(1, QStringLiteral("Determinación de Variación Porcentual"));
    auto* l2 = new QHBoxLayout(g2);
    l2->addWidget(etiqueta(g2, QString::fromUtf8(kCamposDetalle[5].etiqueta)));
    l2->addWidget(campo(g2, QLatin1String(kCamposDetalle[5].nombre), false));
    l2->addWidget(fraccion(g2, QStringLiteral("([D] - [E]) - [A]"), QStringLiteral("[A]")));
    l2->addWidget(etiqueta(g2, QStringLiteral("* 100")));
    l2->addWidget(etiqueta(g2, QStringLiteral("% [F]")));

    auto* g3 = grupo(2, QStringLiteral("Determinación de Factor de Aumento o Disminución"));
    auto* l3 = new QGridLayout(g3);
    l3->addWidget(etiqueta(g3, QString::fromUtf8(kCamposDetalle[6].etiqueta)), 0, 0);
    l3->addWidget(campo(g3, QLatin1String(kCamposDetalle[6].nombre), false), 0, 1);
    l3->addWidget(etiqueta(g3, QLatin1String(kCamposDetalle[6].letra)), 0, 2);
    // (1) is the accounting way of writing -1, the factor the rate windows compute in this case.
    l3->addWidget(etiqueta(g3, QStringLiteral("Si [A] > [D] - [E], entonces Factor = (1)")), 1, 0, 1, 3);
    l3->addWidget(etiqueta(g3, QStringLiteral("Si [A] <= [D] - [E], entonces Factor = 1")), 2, 0, 1, 3);

    auto* g4 = grupo(3, QStringLiteral("Tasa PPM Sugerida"));
    auto* l4 = new QHBoxLayout(g4);
    l4->addWidget(etiqueta(g4, QString::fromUtf8(kCamposDetalle[7].etiqueta)));
    l4->addWidget(campo(g4, QLatin1String(kCamposDetalle[7].nombre), false));
    l4->addWidget(etiqueta(g4, QStringLiteral("[B] +")));
    l4->addWidget(fraccion(g4, QStringLiteral("[G] * [F] * [B]"), QStringLiteral("100")));

    auto* linea = new QHBoxLayout;
    Linea = new QLabel(this);
    Linea->setObjectName(QStringLiteral("Linea"));
    auto* imagen = new QLabel(this);
    imagen->setObjectName(QStringLiteral("Picture1(1)"));
    linea->addWidget(Linea);
    linea->addWidget(imagen);
    linea->addWidget(campo(this, QStringLiteral("TotLin"), false));
    raiz->addLayout(linea);
    auto* cerrar = new QPushButton(QStringLiteral("Cerrar"), this);
    cerrar->setObjectName(QStringLiteral("Cancel"));
    connect(cerrar, &QPushButton::clicked, this, &QDialog::reject);
    raiz->addWidget(cerrar, 0, Qt::AlignRight);
}

void Detppm::showEvent(QShowEvent* event)
{
    // The opener sets cTasaOK after creating the window.
    MuestraDetallePPM();
    QDialog::showEvent(event);
}

QString Detppm::texto(const char* nombre) const
{
    auto* e = findChild<QLineEdit*>(QLatin1String(nombre));
    return e ? e->text() : QString();
}

// Fills the view from gDetalleTasaPPM and the shared line variables, so the opener must have set
// them. It reads the globals afresh at each showing.
void Detppm::MuestraDetallePPM()
{
    const double valores[] = {gDetalleTasaPPM.PPMActualizado, gDetalleTasaPPM.TasaPromedio,
                              gDetalleTasaPPM.Base,           gDetalleTasaPPM.Impuesto,
                              gDetalleTasaPPM.Contribuciones, gDetalleTasaPPM.VariacionPorcentual,
                              gDetalleTasaPPM.Factor,         gDetalleTasaPPM.TasaSugerida};
    int i = 0;
    // Each name needs a box made by the constructor, as the search result is used without a test.
    for (const auto& c : kCamposDetalle)
        findChild<QLineEdit*>(QLatin1String(c.nombre))->setText(vt::locale::formatFixed(valores[i++], c.decimales));
    // Loaded first so that the regime's rate read below is current; a rate of 0.25 then appears as
    // "25% de [C]".
    CargaTasasPrimeraCategoria();
    const int p = PeriodoActual().toInt();
    lblRate->setText(p >= 202004
                         ? QStringLiteral("27% de [C]")
                         : textoNumero(100 * TasaPrimeraCategoriaRegimen(gAnoTrabajo)) + QStringLiteral("% de [C]"));
    gCajaNumeroActiva = nullptr;
    // Without a code the line number comes from the shared variable instead of the table.
    const int linea = gCodigoF29 > 0 ? TraerLineaCodigoF29(QString::number(gCodigoF29)) : gLineaF29;
    Linea->setText(QStringLiteral("Estamos en la línea ") + QString::number(linea));
    auto* tot = findChild<QLineEdit*>(QStringLiteral("TotLin"));
    if (gCodigoF29 == 115 || gCodigoF29 == 542) {
        const double tasa = gDetalleTasaPPM.TasaSugerida;
        const auto enviado = vt::locale::CDbl(cTasaOK);
        // When the opener's text equals the rate as a number it is shown as it stands, so 2,50 is
        // not cut to 2,5 where the comma is the decimal symbol. A different or unreadable text
        // gives way to the computed rate.
        tot->setText(enviado && *enviado == tasa ? cTasaOK : textoNumero(tasa));
    } else {
        tot->setText(gMontoLineaF29);
    }
}
