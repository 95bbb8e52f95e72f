// Page 2 (purchases and credits) of the layout shown from 202001, with the VAT postponement of code 756 and
// the refund request of code 790.

#include "form29/pages/frmF29_2_2020.h"

#include "common/ui/InputControls.h"
#include "form29/CodeStore.h"
#include "form29/CurrentPageLayouts.h"
#include "form29/PageRules2020.h"
#include "form29/recalc/CreditLines.h"
#include "form29/recalc/LineSteps.h"
#include "form29/recalc/TaxSteps.h"
#include "platform/db/DbError.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"
#include "session/DialogProperties.h"
#include "session/F29State.h"
#include "session/Period.h"

#include <QCheckBox>
#include <QFont>
#include <QLabel>

using vt::msg::Buttons;
using vt::msg::Icon;

namespace {
// Runs the purchases page, with the box of code 756 at its centre. Clicking the box, or showing it
// from the store, sets gMarcaCodigo756 and calls validacodigo756, which settles the amount of 755,
// stores both codes and recomputes the totals. MuestraCodigos77y89 withdraws the postponement when
// code 77 is not zero. Codes are written through storeCode, which does nothing on a page that was
// not read.
QString lblfrm(int i) { return vt::f29::arrayName("lblfrm", i); }
// Gives 0 when gRsF29 is closed or has no rows, so a caller cannot tell that from a stored zero.
// It also moves the shared recordset to its first row.
double columna(const char* nombre)
{
    if (!gRsF29.isOpen() || !gRsF29.moveFirst())
        return 0;
    return gRsF29.value(QString::fromLatin1(nombre)).toDouble();
}
void aviso(const QString& texto) { vt::msg::MsgBox(texto, Buttons::Ok, Icon::None, vt::msg::programTitle()); }
} // namespace

frmF29_2_2020::frmF29_2_2020(QWidget* parent) : PageWindow(vt::f29::layoutF29_2_2020(), parent) {}

void frmF29_2_2020::initialGlobals()
{
    gCodigoF29 = -1;
    gLineaF29 = 13;
    gMontoLineaF29.clear();
}

void frmF29_2_2020::afterLoad()
{
    for (int i = 34; i <= 37; ++i) {
        tnoMonto(i)->setEnabled(true);
        tnoMonto(i)->setNavegar(true);
    }
    for (int i : {26, 27}) {
        tnoMonto(i)->setEnabled(false);
        tnoMonto(i)->setNavegar(false);
    }
    cell(QStringLiteral("tnoLinXX_c790"))->setEnabled(vt::f29::codigo790Abierto(PeriodoActual()));
}

void frmF29_2_2020::displayExtras()
{
    // A count of debit notes without their credit reads as nothing.
    if (tnoMonto(17)->value() == 0)
        setCellValue(tnoMonto(7), 0);
    // The diesel line of carriers, in small type.
    QLabel* l43 = label(lblfrm(26));
    QFont f = l43->font();
    f.setPointSize(7);
    l43->setFont(f);
}

void frmF29_2_2020::showStoreRows()
{
    for (const QString& nombre : layout().storeRowOrder) {
        showStoreCode(nombre);
        // The box has just been set from the store, so its click step runs with the right state.
        // As a result, displaying the page also stores 755 and 756 and recalculates.
        if (nombre == QLatin1String("Chec756"))
            Chec756_Click();
    }
    for (const char* n :
         {"tnoLin49_c772", "tnoLin49_c774", "tnoLin49_c775", "tnoLinXX_c777", "tnoLinXX_c779", "tnoLinXX_c780"}) {
        const QString nombre = QString::fromLatin1(n);
        // The last three characters of the cell name are the code: "tnoLin49_c772" reads code
        // "772". Names added to this list must keep that ending.
        setCellValue(cell(nombre), readCode(nombre.right(3)));
    }
    setBoxValue(box(QStringLiteral("Chec778")), readCode(QStringLiteral("778")) == 1);
    setCellValue(cell(QStringLiteral("tnoLinXX_c790")), readCode(QStringLiteral("790")));
}

void frmF29_2_2020::displayLast() { MuestraCodigos77y89(); }

void frmF29_2_2020::MuestraCodigos77y89()
{
    const double c77 = columna("ndc77");
    showValue(cell(QStringLiteral("tnoLin33_c77")), c77, true);
    showValue(cell(QStringLiteral("tnoLin33_c89")), columna("ndc89"), true);
    // A remainder in 77 and a postponement exclude each other. The box is cleared before its click
    // step runs, so that step stores 756 and 755 as 0; the box is then locked.
    if (c77 != 0) {
        QCheckBox* c756 = box(QStringLiteral("Chec756"));
        if (c756->isChecked()) {
            setBoxValue(c756, false);
            Chec756_Click();
        }
        c756->setEnabled(false);
        setCellValue(tnoMonto(38), 0);
    }
}

void frmF29_2_2020::boxClicked(const QString& name)
{
    if (name == QLatin1String("Chec756"))
        Chec756_Click();
}

void frmF29_2_2020::Chec756_Click()
{
    gMarcaCodigo756 = box(QStringLiteral("Chec756"))->isChecked() ? 1 : 0;
    validacodigo756();
}

void frmF29_2_2020::storeCode(const char* codigo, double valor, bool avisa)
{
    // Keeps values of a page that was not read from overwriting stored ones.
    if (!pageRead())
        return;
    // A hold the store named is told once: the code's own line would be a second box for it.
    if (!writeCode(QString::fromLatin1(codigo), valor) && avisa && !vt::db::holdMetInThisWork())
        aviso(QStringLiteral("No se pudo grabar el codigo ") + QString::fromLatin1(codigo));
}

// Settles 755 from the state of the box, stores 756 and 755, then recalculates. With the box
// clear, 755 is closed and set to 0. With it checked, 755 takes the postponable amount, or the box
// is refused when that amount is 0.
void frmF29_2_2020::validacodigo756()
{
    QCheckBox* c756 = box(QStringLiteral("Chec756"));
    TextNumero* c755 = tnoMonto(38);
    const vt::f29::Postergacion756 r =
        vt::f29::postergacion756(columna("ndc538"), columna("ndc537"), columna("ndc543"));
    if (!c756->isChecked()) {
        c755->setEnabled(false);
        setCellValue(c755, 0);
    } else if (r.postergable == 0) {
        aviso(QStringLiteral("No se puede generar postergación de IVA, porque diferencia entre Créditos - Débitos "
                             "y anticipo a imputar son iguales"));
        setBoxValue(c756, false);
        // This calls back into validacodigo756, but only one level deep: the box is now clear, so
        // the inner call takes the first branch and stores zeros. The outer call then goes on and
        // stores the same zeros.
        Chec756_Click();
    } else {
        setCellValue(c755, r.postergable);
    }
    // Both values are taken from the controls, not from r, so a refused box is stored as 0 and 0.
    storeCode("756", c756->isChecked() ? 1 : 0, false);
    storeCode("755", c755->value(), false);
    // Totals from a 755 or a figure that was not stored (or not read) are not stored either.
    if (!pageRead())
        return;
    vt::db::Error err;
    CalculaIVADeterminado(err);
    err.clear();
    CalculaCodigo89(err);
    // Code 89 has just been recalculated, so its cell is refreshed from the recordset here instead
    // of waiting for the next display.
    showValue(cell(QStringLiteral("tnoLin33_c89")), columna("ndc89"), true);
    if (PeriodoActual() <= QLatin1String("202003")) {
        err.clear();
        CalculaCodigo775(err);
        setCellValue(cell(QStringLiteral("tnoLin49_c775")), readCode(QStringLiteral("775")));
    }
    // Later periods: 775 is typed on the second credits page and stays as stored there.
}

void frmF29_2_2020::commitStart(int index)
{
    // Only a reminder: the amount is not checked or changed here.
    if (index == 31)
        vt::msg::MsgBox(QStringLiteral("Recuerde cumplir los límites establecidos en los incisos 5 y 6 del Art. 3 de "
                                       "la Ley 20.259 "),
                        Buttons::Ok, Icon::Information, vt::msg::programTitle());
}

void frmF29_2_2020::commitStored(int index)
{
    (void)index;
    // Runs whichever cell was committed, so 755 and 757 are written each time. Here a failed write
    // is reported to the user, unlike the silent writes in validacodigo756.
    storeCode("755", tnoMonto(38)->value(), true);
    storeCode("757", tnoMonto(39)->value(), true);
}

void frmF29_2_2020::namedCellLeft(const QString& name)
{
    if (name != QLatin1String("tnoLinXX_c790") || !vt::f29::codigo790Abierto(PeriodoActual()))
        return;
    TextNumero* c790 = cell(name);
    // With 100000 in cell 20, typing 150000 brings the warning, and 0 is both shown and stored.
    // Typing exactly 100000 is accepted.
    if (c790->value() > tnoMonto(20)->value()) {
        aviso(QStringLiteral("El valor del código 790 no debe ser mayor que el código 504"));
        setCellValue(c790, 0);
    }
    storeCode("790", c790->value(), false);
}

void frmF29_2_2020::namedCellNavegar(const QString& name)
{
    if (name != QLatin1String("tnoLin33_c77") || !windowInstalled(QStringLiteral("Dbx55")))
        return;
    gLineaF29 = 42;
    gCodigoF29 = 77;
    // The caption, the amount and the line globals must be in place before openWindow, since they
    // are handed over through shared state and not as arguments.
    QVariantMap& props = vt::session::dialogProperties(QStringLiteral("Dbx55"));
    props[QStringLiteral("cCaption")] = QStringLiteral("Remanente de crédito fiscal período siguiente");
    props[QStringLiteral("fRemMesSig")] = cell(name)->value();
    // The line label shows the remainder as the page has it, not what the code table last held.
    gMontoLineaF29 = vt::locale::formatAmount(cell(name)->value()) + QLatin1Char(' ');
    openWindow(QStringLiteral("Dbx55"));
    // Shows 77 and 89 again from gRsF29 once openWindow returns, and withdraws the postponement if
    // 77 is now not zero.
    MuestraCodigos77y89();
}
