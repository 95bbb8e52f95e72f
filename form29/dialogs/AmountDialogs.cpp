// The Form 29 code dialogs of one or two amounts: the remainder carried from the previous month (Dbx54) and
// to the next period (Dbx55), code 722 updated by the IPC (Dbx59), code 721 and its cap (Dbx60), the
// advance VAT parts (Dbx17) and the stamp-tax credit (Dbx57).

#include "form29/dialogs/AmountDialogs.h"
#include "form29/dialogs/DialogParts.h"

#include "common/Conversions.h"
#include "common/ui/InputControls.h"
#include "common/ui/PictureButtons.h"
#include "common/ui/TitleWidth.h"
#include "form29/F29Base.h"
#include "form29/feed/FeedSteps.h"
#include "form29/recalc/RecalcRecord.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/HeldFile.h"
#include "platform/db/Recordset.h"
#include "platform/msg/Messages.h"
#include "session/BooksState.h"
#include "session/DialogProperties.h"
#include "session/F29State.h"
#include "session/FeedState.h"
#include "session/Parameters.h"
#include "session/Period.h"
#include "session/Routines.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace vt::dialogs {

namespace {

// Reads one numeric field of the open month record. An empty name, a closed or empty recordset and
// a null field all come back as 0, so a caller that must tell null from a stored 0 reads gRsF29
// itself, as CalculaCodigo722 does for ndc724_ANT.
double recordNumber(const QString& field)
{
    // The order of the tests matters: eof is asked only of an open recordset, and the value is
    // read only when there is a current row.
    if (field.isEmpty() || !gRsF29.isOpen() || gRsF29.eof())
        return 0;
    const QVariant v = gRsF29.value(field);
    return v.isNull() ? 0 : v.toDouble();
}

QLabel* caption(QWidget* parent, const QString& name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

} // namespace

// --- frame -------------------------------------------------------------------------------------

AmountDialog::AmountDialog(const QString& name, QWidget* parent) : QDialog(parent)
{
    setObjectName(name);
    // The root layout is made first because the heading goes into it. The order of insertion is
    // the order on screen: heading, grid, and then the closing row that each dialog adds last.
    raiz_ = new QVBoxLayout(this);
    heading_ = addCodeHeading(this, raiz_);
    showCodeHeading(heading_);
    grid_ = new QGridLayout;
    // The caption column takes the spare width, so the amount fields stay against the right edge.
    grid_->setColumnStretch(0, 1);
    raiz_->addLayout(grid_);
}

// Rows fill downwards through rows_, which only this method advances. A dialog that places its
// cells in grid_ directly, as Dbx54 and Dbx57 do, leaves rows_ at 0, so an addRow call there would
// land on top of its first row.
TextNumero* AmountDialog::addRow(const QString& labelName, const QString& text, const QString& field, int decimales,
                                 double maximo)
{
    grid_->addWidget(caption(this, labelName, text), rows_, 0);
    auto* t = amountField(this, field, 0, maximo, decimales);
    t->setMinimumWidth(130);
    // In a plain grid of captions and amounts the field goes to column 1. Once the grid has three
    // or more columns it goes to the last one: with 5 columns, that is column 4.
    grid_->addWidget(t, rows_, grid_->columnCount() > 2 ? grid_->columnCount() - 1 : 1);
    ++rows_;
    return t;
}

// Call it once, after the rows are added and the window title is set: the width is worked out from
// the title, and the closing row is appended below whatever the root layout already holds.
void AmountDialog::finish(BtnTR* button, bool helpButtons)
{
    raiz_->addLayout(closingRow(this, button, helpButtons));
    // The caption (a code's own, given by the caller) is shown whole in the title bar.
    vt::ui::widenForTitle(*raiz_, *this);
    // With a fixed size constraint the window follows the layout's size hint and the user can't
    // resize it.
    raiz_->setSizeConstraint(QLayout::SetFixedSize);
}

// Only shows the text; it doesn't close the dialog. Callers return without accept(), so the user
// keeps the typed figures and can try again or leave.
void AmountDialog::fail(const QString& text)
{
    vt::msg::MsgBox(text, vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation, vt::msg::programTitle());
}

// --- Dbx54 -------------------------------------------------------------------------------------

Dbx54::Dbx54(const QVariantMap& properties, QWidget* parent)
    : AmountDialog(QStringLiteral("Dbx54"), parent), v_(vt::f29::remainderFrom(properties))
{
    setWindowTitle(v_.cCaption);
    const char* cabeceras[4] = {" en UTM", "Valor UTM", "Mes", " en Pesos ($)"};
    // Numbers for the object names, matched by position with the texts above: the third heading,
    // "Mes", becomes Label(1) in column 3. Column 0 of the heading row stays empty because the row
    // captions are below it.
    const int nombres[4] = {11, 12, 1, 10};
    for (int i = 0; i < 4; ++i)
        grid_->addWidget(caption(this, QStringLiteral("Label(%1)").arg(nombres[i]), QString::fromLatin1(cabeceras[i])),
                         0, i + 1, Qt::AlignCenter);
    // Builds one row of the table and hands its widgets back through the reference parameters,
    // which are the dialog's members. The suffix completes the object names: "A" gives tnoUTMA,
    // tnoValorUTMA, lblA and tnoPesosA. Every amount starts disabled, and the caller enables what
    // may be typed.
    auto fila = [this](int r, const char* rotulo, const char* nombreRotulo, TextNumero*& utm, TextNumero*& valor,
                       QLabel*& mes, TextNumero*& pesos, const char* sufijo) {
        grid_->addWidget(caption(this, QLatin1String(nombreRotulo), QString::fromLatin1(rotulo)), r, 0);
        utm = amountField(this, QStringLiteral("tnoUTM") + QLatin1String(sufijo), 0, 999999999999999.0, 2);
        valor = amountField(this, QStringLiteral("tnoValorUTM") + QLatin1String(sufijo), 0, 999999999999999.0);
        mes = caption(this, QStringLiteral("lbl") + QLatin1String(sufijo), QString());
        mes->setMinimumWidth(110);
        pesos = amountField(this, QStringLiteral("tnoPesos") + QLatin1String(sufijo), 0, 9999999999999.0);
        utm->setEnabled(false);
        valor->setEnabled(false);
        pesos->setEnabled(false);
        grid_->addWidget(utm, r, 1);
        grid_->addWidget(valor, r, 2);
        grid_->addWidget(mes, r, 3);
        grid_->addWidget(pesos, r, 4);
    };
    fila(1, " Remanente Mes Anterior", "Label(0)", tnoUTMA, tnoValorUTMA, lblA, tnoPesosA, "A");
    fila(2, " Remanente Actualizado", "Label(9)", tnoUTMB, tnoValorUTMB, lblB, tnoPesosB, "B");
    // The previous month's pesos are the one input of this dialog; the other five amounts come
    // from v_.
    tnoPesosA->setEnabled(true);
    auto* botonAceptar = pictureButton(this, QStringLiteral("Aceptar"), QStringLiteral("Aceptar"));
    auto* cancelar = pictureButton(this, QStringLiteral("Cancelar"), QStringLiteral("Cancelar"));
    // The row is built here rather than through finish() because Cancelar has to be inserted into
    // it.
    auto* botones = closingRow(this, botonAceptar);
    botones->insertWidget(2, cancelar);
    // Escape cancels here: the later filter is asked first.
    vt::ui::escapePresses(this, {cancelar});
    raiz_->addLayout(botones);
    raiz_->setSizeConstraint(QLayout::SetFixedSize);
    connect(botonAceptar, &BtnTR::Click, this, [this] { aceptar(); });
    connect(cancelar, &BtnTR::Click, this, &QDialog::reject);
    // Leaving the field copies the typed pesos into v_ before recomputing, since the calculation
    // works on v_ and not on the widgets.
    connect(tnoPesosA, &TextNumero::LostFocus, this, [this] {
        v_.pesosA = tnoPesosA->value();
        vt::f29::recomputeRemainder(v_);
        showValues();
    });
    // Loaded once the widgets exist, because showValues writes into all of them. The lock that
    // comes with the loaded values then overrides the enabling done above for the pesos field.
    vt::f29::loadRemainder(v_);
    tnoPesosA->setValue(v_.pesosA);
    tnoPesosA->setEnabled(!v_.pesosALocked);
    showValues();
}

// Copies v_ to the screen, except tnoPesosA: that one is the input, and its value travels the
// other way.
void Dbx54::showValues()
{
    lblA->setText(v_.lblA);
    lblB->setText(v_.lblB);
    tnoValorUTMA->setValue(v_.valorUtmA);
    tnoValorUTMB->setValue(v_.valorUtmB);
    tnoUTMA->setValue(v_.result.utmA);
    tnoUTMB->setValue(v_.result.utmB);
    tnoPesosB->setValue(v_.result.pesosB);
}

void Dbx54::aceptar()
{
    // The amount typed last counts even when the field was not left.
    v_.pesosA = tnoPesosA->value();
    vt::f29::recomputeRemainder(v_);
    showValues();
    vt::db::Error err;
    // A failed save leaves the dialog open with the recomputed figures still in v_ and on screen.
    if (!vt::f29::saveRemainder(v_, err)) {
        fail(err.text);
        return;
    }
    accept();
}

// --- Dbx55 -------------------------------------------------------------------------------------

Dbx55::Dbx55(const QVariantMap& properties, QWidget* parent) : AmountDialog(QStringLiteral("Dbx55"), parent)
{
    setWindowTitle(properties.value(QStringLiteral("cCaption")).toString());
    // A missing property reads as 0, so the dialog would open showing a remainder of 0.
    const double remanente = properties.value(QStringLiteral("fRemMesSig")).toDouble();
    // December 2012 is shown with its own UTM value; the loaded parameters stay as they are.
    const double utm = vt::f29::nextPeriodUtm(PeriodoActual(), gUtmMesSiguiente);
    auto* pesos = addRow(QStringLiteral("Label(0)"), QStringLiteral(" Remanente para el mes siguiente en pesos $"),
                         QStringLiteral("tnoRemPesos"));
    auto* valor = addRow(QStringLiteral("lblUtmMes"),
                         QStringLiteral(" Valor UTM Mes de ") + vt::f29::nextMonthYearText(gMesTrabajo, gAnoTrabajo),
                         QStringLiteral("tnoValorUTM"));
    auto* enUtm = addRow(QStringLiteral("Label(1)"), QStringLiteral(" Remanente para el mes siguiente en UTM"),
                         QStringLiteral("tnoUTM"), 2);
    // Nothing can be typed here and nothing is stored: the dialog only shows the remainder, the
    // UTM value and the remainder expressed in that UTM. Closing it just accepts.
    for (TextNumero* t : {pesos, valor, enUtm})
        t->setEnabled(false);
    pesos->setValue(remanente);
    valor->setValue(utm);
    enUtm->setValue(vt::f29::remainderInUtm(remanente, utm));
    auto* cerrar = pictureButton(this, QStringLiteral("Aceptar"), QStringLiteral("Cerrar"));
    connect(cerrar, &BtnTR::Click, this, &QDialog::accept);
    finish(cerrar);
}

// --- Dbx59 -------------------------------------------------------------------------------------

Dbx59::Dbx59(QWidget* parent) : AmountDialog(QStringLiteral("Dbx59"), parent)
{
    setWindowTitle(QStringLiteral("Detalle cod. 722"));
    // The three rows read as a calculation from top to bottom: the remainder, the factor, and the
    // product of both. Only the first can be edited. The constructor leaves them unfilled; load()
    // does that and must run before the dialog is shown.
    tnoRemPesos =
        addRow(QStringLiteral("Label(0)"), QStringLiteral("Remanente mes anterior"), QStringLiteral("tnoRemPesos"));
    tnoValorUTM =
        addRow(QStringLiteral("lblUtmMes"), QStringLiteral("Factor de Actualizacón"), QStringLiteral("tnoValorUTM"), 3);
    tnoUTM = addRow(QStringLiteral("Label(1)"), QStringLiteral("Remanente Actualizado"), QStringLiteral("tnoUTM"), 2);
    tnoValorUTM->setEnabled(false);
    tnoUTM->setEnabled(false);
    // The factor with its three decimals and the remainder with two, whole or not.
    tnoValorUTM->setFixedDecimals(true);
    tnoUTM->setFixedDecimals(true);
    auto* cerrar = pictureButton(this, QStringLiteral("Aceptar"), QStringLiteral("Cerrar"));
    connect(cerrar, &BtnTR::Click, this, &QDialog::accept);
    finish(cerrar, false);
    // textEdited fires for the user's typing but not for text set by the program, so the values
    // that CalculaCodigo722 puts back in the field don't count as typed.
    connect(tnoRemPesos, &QLineEdit::textEdited, this, [this] { mRemanenteDigitado = true; });
    connect(tnoRemPesos, &TextNumero::LostFocus, this, [this] {
        // The flag is cleared after the calculation because the calculation reads it. Leaving the
        // field without typing still recomputes, with typed as false.
        CalculaCodigo722();
        mRemanenteDigitado = false;
    });
}

// The calculation goes first, so that the watch is asked about reads that have already happened.
// If the calculation fails, the watch isn't asked again here.
bool Dbx59::load(LoadWatch& carga) { return CalculaCodigo722(&carga) && carga.loaded(); }

// Works in up to two passes: code722 is first given what the month holds, and if it answers
// readPrevious, the previous month is read and code722 runs again with that amount. The fields are
// filled next, and the record is written only if the result asks for it. A null carga means the
// user is at the field, so errors are shown directly.
bool Dbx59::CalculaCodigo722(LoadWatch* carga)
{
    vt::f29::Code722Input in;
    in.anio = gAnoTrabajo;
    in.mes = gMesTrabajo;
    in.ndc722 = recordNumber(QStringLiteral("ndc722"));
    // Kept as a QVariant so that an empty field stays distinct from a stored 0; recordNumber would
    // turn both into 0.
    in.ndc724Ant = gRsF29.isOpen() && !gRsF29.eof() ? gRsF29.value(QStringLiteral("ndc724_ANT")) : QVariant();
    in.shown = tnoRemPesos->value();
    in.typed = mRemanenteDigitado;
    in.factor = vt::f29::workingUpdateFactor(gAnoTrabajo, gMesTrabajo);
    auto r = vt::f29::code722(in);
    if (r.readPrevious) {
        double anterior = 0;
        vt::db::Error err;
        // A previous month that could not be read is no remainder of 0: nothing is stored, and
        // ndc724_ANT left empty has the next opening read it again.
        if (!vt::f29::previousMonth724(anterior, err)) {
            const QString archivo = vt::f29::f29Database().path();
            if (carga)
                carga->reads(false, archivo, err);
            else
                fail(vt::db::readFailureText(archivo, err));
            return false;
        }
        r = vt::f29::code722(in, anterior);
    }
    tnoRemPesos->setValue(r.remanente);
    tnoValorUTM->setValue(r.factor);
    // The remainder restated from the two fields above it, also when a 722 typed on the page stands
    // apart from it (the heading shows that one).
    tnoUTM->setValue(r.remanente != 0 ? Redondear(r.remanente * r.factor, 0) : 0);
    // Having nothing to write counts as success, so the opening goes on.
    if (!r.write)
        return true;
    // Nor from a read of the opening that met a hold, whoever answered it.
    if (carga && !carga->loaded())
        return false;
    vt::db::Error err;
    // The code and the remainder it came from go in a single call. ndc722 takes the code from the
    // result, while ndc724_ANT takes the remainder before the factor is applied.
    if (vt::f29::writeMonthRecord(
            {{QStringLiteral("ndc722"), r.codigo722}, {QStringLiteral("ndc724_ANT"), r.remanente}}, err))
        return true;
    // Another program's hold met while loading is told once, by the watch, naming the file.
    if (carga && vt::db::heldByAnotherProgram(err))
        carga->loaded();
    else
        fail(err.text);
    return false;
}

// --- Dbx60 -------------------------------------------------------------------------------------

Dbx60::Dbx60(QWidget* parent) : AmountDialog(QStringLiteral("Dbx60"), parent)
{
    setWindowTitle(QStringLiteral("Detalle cod. 721"));
    tnoArt6 =
        addRow(QStringLiteral("Label(0)"), QStringLiteral("Crédito Articulo 6 Ley 20.326"), QStringLiteral("tnoArt6"));
    tnoArt11 = addRow(QStringLiteral("lblUtmMes"), QStringLiteral("Crédito Articulo 11 Ley 20.351"),
                      QStringLiteral("tnoArt11"));
    // The stored parts and the stored 721 go in together, so that code721Parts can settle the
    // split to show when they don't agree.
    const vt::f29::Code721Parts partes =
        vt::f29::code721Parts(recordNumber(QStringLiteral("A20326")), recordNumber(QStringLiteral("A20351")),
                              recordNumber(QStringLiteral("ndc721")));
    tnoArt6->setValue(partes.a6);
    tnoArt11->setValue(partes.a11);
    tnoArt11->setEnabled(!vt::f29::art11Locked(gAnoTrabajo, gMesTrabajo));
    // Taken after both amounts are set, because aceptar() compares the fields with this snapshot.
    // A value set after this point would look like a change by the user.
    cargado_.take(this);
    auto* cerrar = pictureButton(this, QStringLiteral("Aceptar"), QStringLiteral("Cerrar"));
    connect(cerrar, &BtnTR::Click, this, [this] { aceptar(); });
    finish(cerrar, false);
}

void Dbx60::aceptar()
{
    // Closed as it loaded: nothing of its own. The parts shown are what the month holds, or the split
    // of a 721 typed on the page that the recalculation makes the same way; checking them against
    // the cap would refuse a close over figures the user never gave here.
    if (cargado_.untouched(this)) {
        accept();
        return;
    }
    const double a6 = tnoArt6->value();
    const double a11 = tnoArt11->value();
    // Both parts are needed because the cap on the second depends on the first. A refusal keeps
    // the dialog open and writes nothing.
    if (!vt::f29::art11WithinCap(a6, a11)) {
        vt::msg::MsgBox(vt::f29::art11CapMessage(), vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation,
                        vt::msg::programTitle());
        return;
    }
    vt::db::Error err;
    // The total is rebuilt from the parts and stored along with them, so the three fields agree:
    // parts of 300 and 200 store 500 in ndc721.
    if (!vt::f29::writeMonthRecord(
            {{QStringLiteral("ndc721"), a11 + a6}, {QStringLiteral("A20326"), a6}, {QStringLiteral("A20351"), a11}},
            err)) {
        fail(err.text);
        return;
    }
    accept();
}

// --- Dbx17 -------------------------------------------------------------------------------------

Dbx17::Dbx17(const QVariantMap& properties, QWidget* parent)
    : AmountDialog(QStringLiteral("Dbx17"), parent), p_(properties)
{
    setWindowTitle(p_.value(QStringLiteral("cCaptionPpal")).toString());
    // Index 0 is the meat amount, tied to cFieldCar, and index 1 the flour amount, tied to
    // cFieldHar. Loading, totalling and saving all rely on this pairing.
    tnoAjuste[0] = addRow(QStringLiteral("Label(0)"), QStringLiteral(" Carne 5%"), QStringLiteral("tnoAjuste(0)"), 0,
                          999999999999.0);
    tnoAjuste[1] = addRow(QStringLiteral("Label(1)"), QStringLiteral(" Harina 12%"), QStringLiteral("tnoAjuste(1)"), 0,
                          999999999999.0);
    const QString total = vt::f29::adjustmentTotalCaption(
        PeriodoActual(), p_.value(QStringLiteral("cCaptionTotal")).toString(), gCodigoF29);
    tnoTotFinal = addRow(QStringLiteral("Label(2)"), total, QStringLiteral("tnoTotFinal"), 0, 9999999999999.0);
    tnoTotFinal->setEnabled(false);
    for (TextNumero* t : tnoAjuste) {
        t->setNavegar(true);
        connect(t, &TextNumero::LostFocus, this, [this] { TotalizaAjustes(); });
        connect(t, &TextNumero::Navegar, this, [this] { navegar(); });
    }
    auto* aceptar = pictureButton(this, QStringLiteral("Aceptar"), QStringLiteral("Aceptar"));
    connect(aceptar, &BtnTR::Click, this, [this] {
        // Totalled again before saving, so that the stored total matches the two amounts even if
        // the last one typed was never left.
        TotalizaAjustes();
        vt::db::Error err;
        // The flour field and amount come before the meat ones in this call, so index 1 is passed
        // ahead of index 0. Swapping them would store each amount under the other's field.
        if (!vt::f29::GrabaAjustes(p_.value(QStringLiteral("cFieldHar")).toString(),
                                   p_.value(QStringLiteral("cFieldCar")).toString(),
                                   p_.value(QStringLiteral("cFieldF29")).toString(), tnoAjuste[1]->value(),
                                   tnoAjuste[0]->value(), tnoTotFinal->value(), err)) {
            fail(err.text);
            return;
        }
        accept();
    });
    finish(aceptar);
    // The amounts must be loaded before the total, which is derived from the two fields and not
    // read from the record.
    CargaAjustes();
    TotalizaAjustes();
}

// The field names come from the caller's properties. A missing property gives an empty name, which
// recordNumber turns into 0.
void Dbx17::CargaAjustes()
{
    tnoAjuste[1]->setValue(recordNumber(p_.value(QStringLiteral("cFieldHar")).toString()));
    tnoAjuste[0]->setValue(recordNumber(p_.value(QStringLiteral("cFieldCar")).toString()));
}

void Dbx17::TotalizaAjustes()
{
    tnoTotFinal->setValue(vt::f29::adjustmentTotal(tnoAjuste[0]->value(), tnoAjuste[1]->value()));
}

void Dbx17::navegar()
{
    // The amounts are read again only when the book's window returns true; they replace whatever
    // was typed here and not yet saved. Which book opens depends on the current line, gLineaF29.
    if (AbreVentanaLibro(vt::f29::adjustmentBook(gLineaF29)))
        CargaAjustes();
}

// --- Dbx57 -------------------------------------------------------------------------------------

Dbx57::Dbx57(QWidget* parent) : AmountDialog(QStringLiteral("Dbx57"), parent)
{
    setWindowTitle(QStringLiteral("Detalle de Doc. por Crédito de Impto. por Timbre y Estampillas"));
    grid_->addWidget(caption(this, QStringLiteral("lbldetalle(4)"), QString()), 0, 0);
    grid_->addWidget(caption(this, QStringLiteral("lbldetalle(5)"), QStringLiteral("Cantidad Docs.")), 0, 1,
                     Qt::AlignCenter);
    grid_->addWidget(caption(this, QStringLiteral("lbldetalle(2)"), QStringLiteral("Monto")), 0, 2, Qt::AlignCenter);
    grid_->addWidget(
        caption(this, QStringLiteral("lbldetalle(0)"), QStringLiteral(" Documentos Timbres y estampillas")), 1, 0);
    // Index 0 is the number of documents, in column 1, and index 1 is their amount, in column 2,
    // each under its own heading.
    for (int i = 0; i < 2; ++i) {
        tnoMonto[i] = amountField(this, QStringLiteral("tnoMonto(%1)").arg(i), 0, 999999999999999.0);
        grid_->addWidget(tnoMonto[i], 1, i + 1);
        connect(tnoMonto[i], &TextNumero::Navegar, this, [this, i] { navegar(i); });
    }
    // The count leads to the purchases book only while that book is kept in detail.
    tnoMonto[0]->setNavegar(gSesionLibros.nTipoIngreso == 0);
    tnoMonto[1]->setNavegar(true);
    auto* cerrar = pictureButton(this, QStringLiteral("cmdAceptar"), QStringLiteral("Cerrar"));
    connect(cerrar, &BtnTR::Click, this, [this] {
        // This way out closes without calling GrabaCodigo712, so nothing is stored.
        if (cargado_.untouchedEmpty(this)) {
            accept();
            return;
        }
        vt::db::Error err;
        if (!vt::f29::GrabaCodigo712(tnoMonto[0]->value(), tnoMonto[1]->value(), gSesionLibros.nTipoIngreso,
                                     gF29Compras, err)) {
            fail(err.text);
            return;
        }
        accept();
    });
    finish(cerrar, false);
    RecargaCeldasTimbre();
}

// Fills both fields from the purchases figures in memory, not from the month record, and takes the
// snapshot again. Figures brought back from the book therefore count as loaded, not as typed by
// the user.
void Dbx57::RecargaCeldasTimbre()
{
    tnoMonto[0]->setValue(gF29Compras.ndCITE_Cant);
    tnoMonto[1]->setValue(gF29Compras.ndc712);
    cargado_.take(this);
}

void Dbx57::navegar(int index)
{
    (void)index;
    // Both fields lead to the same book, so the index makes no difference.
    if (AbreVentanaLibro(3))
        RecargaCeldasTimbre();
}

// --- registration ------------------------------------------------------------------------------

void registerAmountDialogs()
{
    auto& w = vt::session::routines().windows;
    // Properties are looked up at each opening, not at registration. The windows below capture
    // this lambda by copy because they outlive the function; a reference would dangle.
    auto props = [](const char* n) { return vt::session::dialogProperties(QString::fromLatin1(n)); };
    w[QStringLiteral("Dbx54")] = [props] {
        // The watch is declared before the dialog so that it already exists while the constructor
        // reads its figures. If loaded() then says no, the dialog is destroyed without being
        // shown.
        LoadWatch carga;
        Dbx54 d(props("Dbx54"));
        if (carga.loaded())
            vt::msg::runModal(d);
    };
    w[QStringLiteral("Dbx55")] = [props] {
        LoadWatch carga;
        Dbx55 d(props("Dbx55"));
        if (carga.loaded())
            vt::msg::runModal(d);
    };
    w[QStringLiteral("Dbx59")] = [] {
        LoadWatch carga;
        Dbx59 d;
        // Unlike the others, this dialog computes outside its constructor, so load() takes the
        // watch and includes its answer.
        if (d.load(carga))
            vt::msg::runModal(d);
    };
    w[QStringLiteral("Dbx60")] = [] {
        LoadWatch carga;
        Dbx60 d;
        if (carga.loaded())
            vt::msg::runModal(d);
    };
    w[QStringLiteral("Dbx17")] = [props] {
        LoadWatch carga;
        Dbx17 d(props("Dbx17"));
        if (carga.loaded())
            vt::msg::runModal(d);
    };
    w[QStringLiteral("Dbx57")] = [] {
        LoadWatch carga;
        Dbx57 d;
        if (carga.loaded())
            vt::msg::runModal(d);
    };
}

} // namespace vt::dialogs
