// Page 1 (sales and debits) of the layout shown from 201601.

#include "form29/pages/frmF29_1_2016.h"

#include "common/ui/InputControls.h"
#include "form29/CodeStore.h"
#include "form29/CurrentPageLayouts.h"
#include "form29/LineCode.h"
#include "form29/recalc/LineSteps.h"
#include "form29/recalc/Recalculation.h"
#include "form29/recalc/SalesData.h"
#include "form29/recalc/SalesLines.h"
#include "platform/db/DbError.h"
#include "session/F29State.h"
#include "session/Period.h"

#include <QFont>

namespace {
// Fits the page to the period and passes edits on to the recalculation. Captions are chosen at
// load and adjusted in displayExtras, and cells are filled from gRsF29 and the code store.
// commitFollowUps reacts to cells 7, 17 and 42, while afterDetail recalculates and redisplays the
// page. Steps that store totals are followed by frmDisplay, which brings the new figures to the
// screen.
QString lblfrm(int i) { return vt::f29::arrayName("lblfrm", i); }
bool desde202009() { return PeriodoActual() >= QLatin1String("202009"); }
} // namespace

frmF29_1_2016::frmF29_1_2016(QWidget* parent) : PageWindow(vt::f29::layoutF29_1_2016(), parent) {}

void frmF29_1_2016::afterLoad()
{
    const QString periodo = PeriodoActual();
    if (periodo >= QLatin1String("201410"))
        label(lblfrm(27))->setText(QStringLiteral("Adiciones al Débito por IEPD. Ley 20.765"));
    if (periodo.toInt() >= 201809) {
        label(lblfrm(21))->setText(QStringLiteral("Facturas de compras recibidas con retención parcial (Total neto)"));
        label(lblfrm(9))->setText(
            QStringLiteral("Notas de Débito emitidas asociadas al Giro y Notas de Débito recibidas de terceros por "
                           "retención parcial de cambio de sujeto."));
        label(lblfrm(10))
            ->setText(
                QStringLiteral("Notas de Crédito emitidas por Facturas asociadas al Giro y Notas de Crédito recibidas "
                               "de terceros por retención parcial de cambio de sujeto."));
        QLabel* l24 = label(lblfrm(24));
        l24->setText(QStringLiteral("Reintegro del Impuesto de Timbres y Estampillas, Art 3° Ley N° 20.259 e IVA "
                                    "determinado en el Arrendamiento esporádico de BBRR amoblados."));
        // The label's own font is copied and only its size changed, so its other attributes stay
        // as designed.
        QFont f = l24->font();
        f.setPointSize(7);
        l24->setFont(f);
    }
    displayLast();
}

void frmF29_1_2016::displayExtras()
{
    const QString periodo = PeriodoActual();
    if (periodo >= QLatin1String("201410"))
        label(lblfrm(27))->setText(QStringLiteral("Adiciones al Débito por IEPD. Ley 20.765"));
    // The upper bound protects the caption without a line number that afterLoad sets from 201809;
    // without it, a display would put this text back. In 201808 the line of code 516 is still
    // looked up and shown.
    if (periodo >= QLatin1String("201507") && periodo <= QLatin1String("201808"))
        label(lblfrm(21))
            ->setText(QStringLiteral("Facturas de Compra recibidas con retención parcial (Total neto "
                                     "según linea N° ")
                      + QString::number(TraerLineaCodigoF29(QStringLiteral("516"))) + QStringLiteral(")"));
    TextNumero* c791 = tnoMonto(42);
    // Before 202009 code 791 is neither read nor open for typing; commitFollowUps applies the same
    // period test before storing it.
    if (desde202009())
        setCellValue(c791, readCode(QStringLiteral("791")));
    else
        c791->setEnabled(false);
}

void frmF29_1_2016::showStoreRows()
{
    if (gRsF29.isOpen() && gRsF29.moveFirst()) {
        for (const char* nombre : {"tnoLin33_c77", "tnoLin33_c89"}) {
            const QString n = QString::fromLatin1(nombre);
            showValue(cell(n), gRsF29.value(layout().cellNamed(n)->column), true);
        }
    }
    PageWindow::showStoreRows();
}

void frmF29_1_2016::displayLast()
{
    // The number comes from the line lookup for code 77, so the label follows the line table
    // instead of a fixed number.
    label(vt::f29::arrayName("lbllinea", 22))->setText(QString::number(TraerLineaCodigoF29(QStringLiteral("77"))));
}

void frmF29_1_2016::commitFollowUps(int index, bool changed)
{
    (void)changed;
    if (!pageRead())
        return;
    // Leaving either cell passes on both values, so the pair is handled together whichever one was
    // edited.
    if (index == 7 || index == 17) {
        double cantidad = tnoMonto(7)->value();
        double iva = tnoMonto(17)->value();
        GrabaNotasCreditoVTANCV(cantidad, iva);
        return;
    }
    if (index == 42 && desde202009()) {
        // A failed write ends the chain here, so no debits are computed from a 791 that was not
        // stored.
        if (!writeCode(QStringLiteral("791"), tnoMonto(42)->value()))
            return;
        frmDisplay();
        // Debits from a 791 the display could not read back are not stored.
        if (!pageRead())
            return;
        vt::db::Error err;
        CalculaTotalDebitos(err);
        recalculate(true);
        // The first display reads the stored 791 back before the debits are totalled; this second
        // one shows the totals and the recalculated lines.
        frmDisplay();
    }
}

void frmF29_1_2016::afterDetail(int index)
{
    (void)index;
    if (PeriodoActual() >= QLatin1String("202001"))
        frmDisplay();
    recalculate(false);
    if (TipoIngresoLibroSesion(40) == 1) {
        vt::db::Error err;
        // 201812 still takes the partial-withholding calculation and 201901 is the first period to
        // take code 720. Either runs after recalculate(false) and before the closing display,
        // which therefore shows its result.
        if (PeriodoActual() < QLatin1String("201901"))
            CalculaVentasRetencionParcial(err);
        else
            CalculaCodigo720(err);
    }
    frmDisplay();
}
