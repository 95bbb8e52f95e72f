// The older fuel specific tax detail Dbx62 that no page opens: codes 127 and 544 with their adjustments and
// litres over the month record (rules in form29/recalc/OlderFuelTax.h).

#include "form29/dialogs/Dbx62.h"
#include "form29/dialogs/DialogParts.h"

#include "books/store/ui/AyudasLibro.h"
#include "common/ui/InputControls.h"
#include "common/ui/PictureButtons.h"
#include "form29/feed/FeedSteps.h"
#include "form29/ui/WindowHelpers.h"
#include "platform/db/DbError.h"
#include "platform/msg/Messages.h"
#include "session/BooksState.h"
#include "session/F29State.h"
#include "session/Period.h"
#include "session/Routines.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using vt::msg::Buttons;
using vt::msg::Icon;

namespace vt::dialogs {

namespace {

// Edits the taxes and litres of six concepts held in twelve numbered fields, four of them
// calculated. load() fills the fields from the month record and ends in Recalcula(), which also
// runs whenever a field is left. Typed figures stay on screen until cmdAceptar_Click() checks and
// writes them. Opening another window through navegar() reads the record again, so figures typed
// but not accepted are replaced.
constexpr double kMax = 999999999999999.0;

// One line of the grid: tax and litres are indexes into tnoMonto_, and mark is the sign drawn at
// the right, with an empty one drawing no label.
struct FuelRow {
    const char* caption;
    int tax, litres;
    const char* mark;
};
// The table is in display order, not index order: the second line joins fields 2 and 8, the fifth
// fields 1 and 7. In each line the litres index is the tax index plus 6.
constexpr FuelRow kRows[] = {
    {" Impuesto específico general", 0, 6, "+"},
    {" Ajuste Positivo", 2, 8, "+"},
    {" Ajuste Negativo", 3, 9, "-"},
    {" Impuesto específico general (Línea 38 Código 127)", 4, 10, "="},
    {" Impuesto específico por transportistas ", 1, 7, "[A]"},
    {" Créd. Impto. específico por transportistas (Lín 39 Cód 544)", 5, 11, ""},
};

// Year and month form one number that sorts by calendar: July 2009 is 2009 * 100 + 7 = 200907,
// which is above 200906.
int periodo() { return gAnoTrabajo * 100 + gMesTrabajo; }

void showFailure(const vt::db::Error& err)
{
    vt::msg::MsgBox(QStringLiteral("Error ") + QString::number(err.number) + QStringLiteral(": ") + err.text,
                    Buttons::Ok, Icon::Exclamation, vt::msg::programTitle());
}

} // namespace

Dbx62::Dbx62(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Dbx62"));
    setWindowTitle(QStringLiteral("Impuesto Específico al Petróleo"));
    auto* raiz = new QVBoxLayout(this);
    heading_ = addCodeHeading(this, raiz);
    auto* g = new QGridLayout;
    const char* encabezados[] = {"Concepto", "Impuesto", "Litros"};
    // The headings are elements 0, 1 and 8; the rows 2 to 7, the credit's 7.
    constexpr int kHeadings[] = {0, 1, 8};
    for (int c = 0; c < 3; ++c) {
        LblDetalle[size_t(kHeadings[c])] =
            namedLabel(this, QStringLiteral("LblDetalle(%1)").arg(kHeadings[c]), QString::fromLatin1(encabezados[c]));
        g->addWidget(LblDetalle[size_t(kHeadings[c])], 0, c, c == 0 ? Qt::Alignment() : Qt::AlignCenter);
    }
    for (int i = 0; i < 12; ++i) {
        // Fields 4 and 5 and their litres 10 and 11 are results, so they start closed. Field 5 may
        // be opened later by load() or Recalcula().
        const bool calculado = i == 4 || i == 5 || i == 10 || i == 11;
        TextNumero* t = amountField(this, QStringLiteral("tnoMonto(%1)").arg(i), 0, kMax, i >= 10 ? 2 : 0);
        t->setEnabled(!calculado);
        tnoMonto_[size_t(i)] = t;
        connect(t, &TextNumero::LostFocus, this, &Dbx62::Recalcula);
        connect(t, &TextNumero::Navegar, this, [this, i] { navegar(i); });
    }
    int r = 1, marcas = 0;
    for (const FuelRow& f : kRows) {
        QLabel* l = namedLabel(this, QStringLiteral("LblDetalle(%1)").arg(r + 1), QString::fromUtf8(f.caption));
        LblDetalle[size_t(r + 1)] = l;
        g->addWidget(l, r, 0);
        g->addWidget(tnoMonto_[size_t(f.tax)], r, 1);
        g->addWidget(tnoMonto_[size_t(f.litres)], r, 2);
        if (*f.mark)
            g->addWidget(namedLabel(this, QStringLiteral("Label(%1)").arg(marcas++), QLatin1String(f.mark)), r, 3);
        ++r;
    }
    // Tab runs along the rows: each tax, then its litres.
    QWidget* anterior = nullptr;
    // The fields were created by index, which would be the default Tab order. Chaining them
    // through the table gives 0, 6, 2, 8, 3, 9, 4, 10, 1, 7, 5, 11 instead.
    for (const FuelRow& f : kRows)
        for (int i : {f.tax, f.litres}) {
            if (anterior)
                setTabOrder(anterior, tnoMonto_[size_t(i)]);
            anterior = tnoMonto_[size_t(i)];
        }
    g->setColumnStretch(0, 1);
    raiz->addLayout(g);

    cmdAceptar = pictureButton(this, QStringLiteral("cmdAceptar"), QStringLiteral("Cerrar"));
    cmdAceptar->setTipoBtn(1);
    cmdDel = pictureButton(this, QStringLiteral("cmdDel"), QStringLiteral("Eliminar"));
    cmdDel->hide();
    QHBoxLayout* cierre = closingRow(this, cmdAceptar, false);
    addOlderHelpButtons(this, cierre, 1, 112);
    raiz->addLayout(cierre);
    raiz->setSizeConstraint(QLayout::SetFixedSize);
    connect(cmdAceptar, &BtnTR::Click, this, &Dbx62::cmdAceptar_Click);

    tnoMonto_[0]->setNavegar(true);
    tnoMonto_[1]->setNavegar(true);
    // Label 7 is the credit's caption. The suffix is appended here and not in load(), because
    // load() can run several times and would append it again each time.
    LblDetalle[7]->setText(LblDetalle[7]->text() + vt::f29::fuelCreditSuffix(periodo()));
}

bool Dbx62::load()
{
    showCodeHeading(heading_);
    AsignarContextoAyuda(this);
    vt::f29::StoredFuel s;
    vt::db::Error err;
    // A failed read returns before any field is touched, so on a repeated load the figures on
    // screen stay as they were.
    if (!vt::f29::readFuelFigures(s, err)) {
        showFailure(err);
        return false;
    }
    // Both stored credits are kept because every later recalculation starts from them, not only
    // this one.
    ndc544_ = s.ndc544;
    ndc544A_ = s.ndc544A;
    // Only the eight entered figures are copied. The calculated ones come from Recalcula(), except
    // that field 5 may first receive the stored credit below, which the recalculation then reads
    // with the rest.
    for (int i : {0, 1, 2, 3, 6, 7, 8, 9})
        tnoMonto_[size_t(i)]->setValue(s.t[size_t(i)]);
    if (gSesionLibros.nTipoIngreso == 1)
        tnoMonto_[5]->setValue(s.ndc544A);
    // June 2009 (200906) gives false and July 2009 (200907) gives true. From then on the credit
    // field is open and leads to its own window.
    const bool desdeJulio2009 = periodo() > 200906;
    tnoMonto_[5]->setEnabled(desdeJulio2009);
    tnoMonto_[5]->setNavegar(desdeJulio2009);
    if (desdeJulio2009)
        tnoMonto_[5]->setValue(s.ndc544A);
    Recalcula();
    return true;
}

vt::f29::FuelFigures Dbx62::figures() const
{
    vt::f29::FuelFigures t{};
    for (size_t i = 0; i < t.size(); ++i)
        t[i] = tnoMonto_[i]->value();
    return t;
}

void Dbx62::Recalcula()
{
    vt::f29::FuelFigures t = figures();
    const int modo = gSesionLibros.nTipoIngreso;
    // All twelve figures go in, but only the four calculated ones are written back below, so this
    // does not alter what the user typed in the others.
    vt::f29::recomputeFuelFigures(t, modo, ndc544_, ndc544A_);
    // Outside mode 0 the credit is opened whatever the period. load() calls this after its own
    // choice, so this one prevails; in mode 0 the choice made by load() stands.
    if (modo != 0)
        tnoMonto_[5]->setEnabled(true);
    for (int i : {4, 5, 10, 11})
        tnoMonto_[size_t(i)]->setValue(t[size_t(i)]);
}

void Dbx62::cmdAceptar_Click()
{
    const vt::f29::FuelFigures t = figures();
    const vt::f29::FuelRefusal r = vt::f29::checkFuelFigures(t, gSesionLibros.nTipoIngreso, periodo());
    // An empty message means the figures are accepted. Otherwise the refusal itself says whether
    // to beep, which icon to show and whether the cursor goes to the credit, and nothing is
    // written.
    if (!r.message.isEmpty()) {
        if (r.beep)
            vt::msg::beep();
        vt::msg::MsgBox(r.message, Buttons::Ok, r.information ? Icon::Information : Icon::Exclamation,
                        vt::msg::programTitle());
        if (r.focusCredit)
            tnoMonto_[5]->setFocus();
        return;
    }
    // The litres go with the amounts here only, so a close without accepting keeps the record as
    // it was.
    vt::db::Error err;
    if (!vt::f29::writeFuelFigures(t, err)) {
        showFailure(err);
        return;
    }
    accept();
}

void Dbx62::navegar(int i)
{
    // The credit opens Dbx61, and the other fields with navigation open a books window. Either way
    // load() follows, since the month record may have changed meanwhile.
    if (i == 5) {
        const auto& ventanas = vt::session::routines().windows;
        const auto it = ventanas.find(QStringLiteral("Dbx61"));
        if (it == ventanas.end() || !it->second)
            return;
        // The function is copied out of the table before the call, so the running window does not
        // depend on the table entry staying in place.
        const auto abre = it->second;
        abre();
        load();
        return;
    }
    if (AbreVentanaLibro(3))
        load();
}

void registerDbx62()
{
    vt::session::routines().windows[QStringLiteral("Dbx62")] = [] {
        LoadWatch carga;
        Dbx62 d;
        CentrarForm(d);
        // When load() fails it has already shown the error, so the window is simply not opened.
        if (d.load() && carga.loaded())
            vt::msg::runModal(d);
    };
}

} // namespace vt::dialogs
