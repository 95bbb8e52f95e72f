// Page 7 of the 2020 layout: change-of-subject advances and withholdings, special credits and the
// remainders carried to the next period.

#include "form29/pages/frmF29_6_2020.h"

#include "common/ui/InputControls.h"
#include "form29/CurrentPageLayouts.h"
#include "form29/feed/FeedSteps.h"
#include "platform/msg/Messages.h"

#include "session/F29State.h"
#include "session/FeedState.h"
#include "session/Period.h"
#include <QLabel>

// Adds this page's own rules to the page frame: cells closed in January, a cap of code 558 by code
// 557, and details that open book windows. commitStart corrects the capped pair before it is
// stored. openDetail, detailDialog and afterDetail treat cells 14, 17 and 28 specially, and
// bookRefused_ carries a book window's refusal from the opening to the follow-up.
frmF29_6_2020::frmF29_6_2020(QWidget* parent) : PageWindow(vt::f29::layoutF29_6_2020(), parent) {}

void frmF29_6_2020::initialGlobals() { gMontoLineaF29.clear(); }

void frmF29_6_2020::afterLoad()
{
    label(vt::f29::arrayName("lblfrm", 15))
        ->setToolTip(QStringLiteral("Crédito por Sistemas Solares Térmicos, Ley 20.365"));
    const bool enero = gMesTrabajo == 1;
    for (int i : {28, 29, 30, 32})
        tnoMonto(i)->setEnabled(true);
    // In January these cells are set to 0 and closed; in other months they are open. Cell 30 is
    // also in the list above, so this loop has to run second to decide its state.
    for (int i : {30, 18, 21}) {
        if (enero)
            setCellValue(tnoMonto(i), 0);
        tnoMonto(i)->setEnabled(!enero);
    }
    frmDisplay();
    // Applied again after frmDisplay, so the month's rule holds for 18 and 21 whatever state the
    // display left them in.
    for (int i : {18, 21})
        tnoMonto(i)->setEnabled(!enero);
}

void frmF29_6_2020::displayExtras()
{
    for (int i : {14, 15, 16, 25})
        tnoMonto(i)->setEnabled(false);
}

void frmF29_6_2020::commitStart(int index)
{
    if (index != 1 && index != 2)
        return;
    TextNumero* c557 = tnoMonto(1);
    TextNumero* c558 = tnoMonto(2);
    const double remanente = c557->value();
    const double devolucion = c558->value();
    // Equal amounts pass. With 557 at 100 and 558 at 150, leaving cell 1 raises 557 to 150, while
    // leaving cell 2 lowers 558 to 100.
    if (devolucion <= remanente)
        return;
    QString texto = QStringLiteral("El valor de la Línea 89 Código 558 Devolución del mes anterior, debe ser MENOR O "
                                   "IGUAL al valor de la Línea 78 Código 557 Remanente del mes anterior.\n");
    texto += index == 1 ? QStringLiteral("Se ajustará el valor de la Línea 88 Código 557 al tope máximo permitido.")
                        : QStringLiteral("Se ajustará el valor de la Línea 89 Código 558 al tope máximo permitido.");
    vt::msg::beep();
    vt::msg::MsgBox(texto, vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation, QStringLiteral("Vantorel"));
    // The typed amount is corrected and stored as corrected.
    if (index == 1)
        c557->setValue(devolucion);
    else
        c558->setValue(remanente);
    tnoMonto(index)->setFocus();
}

void frmF29_6_2020::openDetail(int index)
{
    // Cleared on each opening, so an earlier refusal cannot hold back the follow-up of this one.
    bookRefused_ = false;
    const vt::f29::DetailEntry* d = prepareDetail(index);
    if (!d || index == 28)
        return;
    if (index == 14 || index == 17) {
        // The book's total key: "NONE" means the book does not feed this code this period.
        if (gValoresIni[index == 14 ? 198 : 137] == QLatin1String("NONE"))
            return;
        // Cell 14 opens book 1 and cell 17 opens book 4. A false answer is remembered, and
        // afterDetail then skips the base class follow-up.
        bookRefused_ = !AbreVentanaLibro(index == 14 ? 1 : 4);
        return;
    }
    openWindow(d->dialog);
}

QString frmF29_6_2020::detailDialog(int index) const
{
    // 28 opens nothing; 14 and 17 open book windows.
    return index == 28 || index == 14 || index == 17 ? QString() : PageWindow::detailDialog(index);
}

void frmF29_6_2020::afterDetail(int index)
{
    if ((index == 14 || index == 17) && bookRefused_)
        return;
    PageWindow::afterDetail(index);
}
