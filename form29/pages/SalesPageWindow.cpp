// The sales and debits page (page 1) of the layouts from April 2008 to December 2015 (frmF29_1_2008,
// frmF29_1_2015, frmF29_1_2015_1): one window on the page frame.

#include "form29/pages/SalesPageWindow.h"

#include "common/ui/InputControls.h"
#include "form29/LineCode.h"
#include "platform/db/Recordset.h"
#include "session/F29State.h"
#include "session/Period.h"

using vt::f29::SalesLayout;

namespace vt::pages {

namespace {
// Serves three layouts with one window: the constructor picks the page layout and keeps the
// variant, and the overrides branch on it. The IEPD caption is set at load and again in
// displayExtras, which renumbers the lines for L2015_1 alone. showStoreRows fills two cells from
// gRsF29 and the rest through showStoreCode.
QString lblfrm(int i) { return vt::f29::arrayName("lblfrm", i); }
} // namespace

SalesPageWindow::SalesPageWindow(SalesLayout layout, QWidget* parent)
    : PageWindow(vt::f29::salesPageLayout(layout), parent), variant_(layout)
{}

void SalesPageWindow::showIepdCaption()
{
    // Periods are six-digit year and month texts, so comparing them as text follows the calendar:
    // "201409" sorts before "201410".
    if (PeriodoActual() >= QLatin1String("201410"))
        label(lblfrm(27))->setText(QStringLiteral("Adiciones al Débito por IEPD. Ley 20.765"));
}

void SalesPageWindow::afterLoad() { showIepdCaption(); }

void SalesPageWindow::displayExtras()
{
    if (variant_ != SalesLayout::L2015_1)
        return;
    const QString periodo = PeriodoActual();
    // Label i shows i + 1, so index 0 reads 1 and index 20 reads 21. Index 21 gets a number that
    // depends on the period. Missing labels are skipped.
    for (int i = 0; i <= 21; ++i)
        if (QLabel* l = label(vt::f29::arrayName("lbllinea", i)))
            l->setText(QString::number(i == 21 ? vt::f29::salesLastLine2015_1(periodo) : i + 1));
    showIepdCaption();
    if (periodo >= QLatin1String("201507"))
        label(lblfrm(21))
            ->setText(QStringLiteral("Facturas de Compra recibidas con retención parcial (Total neto según linea N° ")
                      + QString::number(TraerLineaCodigoF29(QStringLiteral("516"))) + QStringLiteral(")"));
}

void SalesPageWindow::showStoreRows()
{
    if (gRsF29.isOpen() && gRsF29.moveFirst())
        for (const char* nombre : {"tnoLin33_c77", "tnoLin33_c89"}) {
            const QString n = QString::fromLatin1(nombre);
            // Both names must exist in the layout of each variant, because the column is taken
            // directly from what cellNamed returns.
            showValue(cell(n), gRsF29.value(layout().cellNamed(n)->column), true);
        }
    if (variant_ == SalesLayout::L2008)
        return;
    showStoreCode(vt::f29::cellName(37));
    showStoreCode(QStringLiteral("Chec756"));
    if (variant_ == SalesLayout::L2015_1) {
        showStoreCode(vt::f29::cellName(38));
        showStoreCode(vt::f29::cellName(39));
    }
}

} // namespace vt::pages
