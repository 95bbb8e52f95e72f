// The purchases and credits page (page 2) of the layouts from April 2008 to December 2019 (frmF29_2_2008,
// frmF29_2_2015, frmF29_2_2015_1, frmF29_2_2015_2, frmF29_2_2016): one window on the page frame, its
// differences by layout taken from the layout and its rules.

#include "form29/pages/CreditPageWindow.h"

#include "common/ui/InputControls.h"
#include "form29/CodeStore.h"
#include "form29/CreditPageLayouts.h"
#include "form29/recalc/LineSteps.h"
#include "form29/recalc/TaxSteps.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"
#include "session/DialogProperties.h"
#include "session/F29State.h"
#include "session/Period.h"

#include <QCheckBox>
#include <QFont>

using vt::f29::CreditLayout;

namespace vt::pages {

namespace {

QString lblfrm(int i) { return vt::f29::arrayName("lblfrm", i); }

double recordValue(const char* columna)
{
    if (!gRsF29.isOpen() || !gRsF29.moveFirst())
        return 0;
    const QVariant v = gRsF29.value(QString::fromLatin1(columna));
    return v.isNull() ? 0 : v.toDouble();
}

void notice(const QString& texto)
{
    vt::msg::MsgBox(texto, vt::msg::Buttons::Ok, vt::msg::Icon::None, vt::msg::programTitle());
}

} // namespace

CreditPageWindow::CreditPageWindow(CreditLayout layout, QWidget* parent)
    : PageWindow(vt::f29::creditPageLayout(layout), parent), variant_(layout)
{}

bool CreditPageWindow::computes755() const
{
    return variant_ != CreditLayout::L2008 && variant_ != CreditLayout::L2015;
}

void CreditPageWindow::initialGlobals()
{
    gCodigoF29 = -1;
    gLineaF29 = 13;
    gMontoLineaF29.clear();
}

void CreditPageWindow::afterLoad()
{
    // The diesel recovery: its components or its two amounts take typing and open the fuel-tax
    // dialog, never both (the enabling comes from the layout).
    const QString periodo = PeriodoActual();
    for (int i : {26, 27, 34, 35, 36, 37})
        if (TextNumero* c = tnoMonto(i))
            c->setNavegar(layout().cell(i)->enabling.enabledIn(periodo));
    if (QLabel* m3 = label(QStringLiteral("lblCodM3")))
        m3->setToolTip(QStringLiteral("M3 Comprados con derecho a crédito"));
    if (variant_ == CreditLayout::L2016 && periodo.toInt() >= 201809) {
        label(lblfrm(10))
            ->setText(QStringLiteral("Notas de Crédito Recibidas y Notas de Crédito emitidas por "
                                     "retención de cambio de sujeto."));
        label(lblfrm(11))
            ->setText(QStringLiteral("Notas de Débito recibidas y Notas de Débito emitidas por "
                                     "retención de cambio de sujeto."));
    }
}

void CreditPageWindow::displayExtras()
{
    // A count of debit notes without their credit reads as nothing.
    if (tnoMonto(17)->value() == 0)
        setCellValue(tnoMonto(7), 0);
    if (variant_ != CreditLayout::L2008 || PeriodoActual() >= QLatin1String("201410")) {
        label(lblfrm(28))
            ->setText(QStringLiteral("Recuperación de Impuesto Específico al Petróleo Diesel (Art. 7° "
                                     "Ley 18.502, Arts.1° y 3° D.S. N° 311/86)"));
        QLabel* l29 = label(lblfrm(29));
        QFont f = l29->font();
        f.setPointSize(7);
        l29->setFont(f);
        l29->setText(QStringLiteral("Recuperación Impuesto Específico Petróleo Diesel soportado por Transportistas "
                                    "de Carga (Art. 2° Ley N°19.764)"));
    }
}

void CreditPageWindow::showStoreRows()
{
    if (variant_ == CreditLayout::L2008)
        return;
    showStoreCode(vt::f29::cellName(38));
    showStoreCode(QStringLiteral("Chec756"));
    chec756Click();
    // 757, 761, 762, 765, 766 in that order, as far as the layout has them.
    for (int i : {39, 41, 40, 43, 42})
        if (layout().cell(i))
            showStoreCode(vt::f29::cellName(i));
}

void CreditPageWindow::displayLast() { muestraCodigos77y89(); }

void CreditPageWindow::muestraCodigos77y89()
{
    if (!gRsF29.isOpen() || !gRsF29.moveFirst())
        return;
    const QVariant v77 = gRsF29.value(QStringLiteral("ndc77"));
    showValue(cell(QStringLiteral("tnoLin33_c77")), v77, true);
    showValue(cell(QStringLiteral("tnoLin33_c89")), gRsF29.value(QStringLiteral("ndc89")), true);
    QCheckBox* casilla = box(QStringLiteral("Chec756"));
    if (!casilla || v77.isNull() || v77.toDouble() == 0)
        return;
    // A remainder for the next period leaves no VAT to postpone.
    if (casilla->isChecked()) {
        setBoxValue(casilla, false);
        chec756Click();
    }
    casilla->setEnabled(false);
    setCellValue(tnoMonto(38), 0);
}

void CreditPageWindow::boxClicked(const QString& name)
{
    if (name == QLatin1String("Chec756"))
        chec756Click();
}

void CreditPageWindow::chec756Click()
{
    QCheckBox* casilla = box(QStringLiteral("Chec756"));
    if (!casilla)
        return;
    gMarcaCodigo756 = casilla->isChecked() ? 1 : 0;
    validacodigo756();
}

void CreditPageWindow::validacodigo756()
{
    QCheckBox* casilla = box(QStringLiteral("Chec756"));
    TextNumero* c755 = tnoMonto(38);
    if (!casilla || !c755)
        return;
    if (!computes755()) {
        // The November 2014 layout: the postponed amount is typed, and stored when a cell is left.
        c755->setEnabled(casilla->isChecked());
        if (!casilla->isChecked())
            setCellValue(c755, 0);
        writeCode(QStringLiteral("756"), casilla->isChecked() ? 1 : 0);
        return;
    }
    if (casilla->isChecked()) {
        const vt::f29::PostponementInputs in{recordValue("ndc538"), recordValue("ndc537"), recordValue("ndc543")};
        const vt::f29::Postponement p = vt::f29::postponedVat(variant_, PeriodoActual().toInt(), in);
        if (p.refused) {
            notice(vt::f29::postponementRefusedMessage());
            setBoxValue(casilla, false);
            chec756Click();
        } else {
            setCellValue(c755, p.amount);
        }
    } else {
        c755->setEnabled(false);
        setCellValue(c755, 0);
    }
    writeCode(QStringLiteral("756"), casilla->isChecked() ? 1 : 0);
    writeCode(QStringLiteral("755"), c755->value());
    // Totals from a 755 or a figure that was not stored (or not read) are not stored either.
    if (!pageRead())
        return;
    vt::db::Error err;
    CalculaIVADeterminado(err);
    CalculaCodigo89(err);
    showValue(cell(QStringLiteral("tnoLin33_c89")), recordValue("ndc89"), true);
}

void CreditPageWindow::storeCode(const char* codigo, int cellIndex)
{
    TextNumero* c = tnoMonto(cellIndex);
    if (!c)
        return;
    if (!pageRead())
        return;
    // A hold the store named is told once: the code's own line would be a second box for it.
    if (!writeCode(QString::fromLatin1(codigo), c->value()) && !vt::db::holdMetInThisWork())
        notice(QStringLiteral("No se pudo grabar el codigo ") + QString::fromLatin1(codigo));
}

void CreditPageWindow::commitStart(int index)
{
    if (index == 31 && computes755())
        vt::msg::MsgBox(QStringLiteral("Recuerde cumplir los límites establecidos en los incisos 5 y 6 del Art. 3 "
                                       "de la Ley 20.259 "),
                        vt::msg::Buttons::Ok, vt::msg::Icon::Information, vt::msg::programTitle());
}

void CreditPageWindow::commitStored(int index)
{
    (void)index;
    if (variant_ == CreditLayout::L2008)
        return;
    // Whichever cell is left, the postponed VAT (and the refunded VAT of code 757) as shown, before
    // the recalculation reads them.
    storeCode("755", 38);
    if (layout().cell(39))
        storeCode("757", 39);
}

void CreditPageWindow::namedCellNavegar(const QString& name)
{
    if (name != QLatin1String("tnoLin33_c77") || !windowInstalled(QStringLiteral("Dbx55")))
        return;
    gLineaF29 = 42;
    gCodigoF29 = 77;
    QVariantMap& props = vt::session::dialogProperties(QStringLiteral("Dbx55"));
    props[QStringLiteral("cCaption")] = QStringLiteral("Remanente de crédito fiscal período siguiente");
    props[QStringLiteral("fRemMesSig")] = cell(name)->value();
    // The line label shows the remainder as the page has it, not what the code table last held.
    gMontoLineaF29 = vt::locale::formatAmount(cell(name)->value()) + QLatin1Char(' ');
    openWindow(QStringLiteral("Dbx55"));
    if (variant_ == CreditLayout::L2016)
        muestraCodigos77y89();
}

} // namespace vt::pages
