// Rules of the Form 29 pages of the layouts before April 2008 that need no window: the month-close rates of
// the withholdings and PPM page, its artisan-workshop rate choice, the advance remainder and return check
// of the advances page, and the check of the non-business sales split of lines 4, 6 and 7.

#include "form29/OldPageRules.h"

#include "common/Conversions.h"
#include "form29/DbfRegistry.h"
#include "platform/dbf/Dbf.h"

namespace vt::f29 {

void carryPpmRatesToMonthClose(double valor4, double valor6, std::optional<double> valor11)
{
    // One open of the table serves the three fields; each is written only into the period's own
    // record, never into whatever record the seek left current.
    bool encontrado = false;
    if (!openPeriodClose(encontrado))
        return;
    if (encontrado) {
        auto& e = vt::dbf::engine();
        e.put(QStringLiteral("Valor4"), valor4);
        e.put(QStringLiteral("Valor6"), valor6);
        if (valor11)
            e.put(QStringLiteral("Valor11"), *valor11);
    }
    CerrarBaseDbf(1);
}

std::optional<int> porcentajeListIndex(const QVariant& porcentaje)
{
    if (porcentaje.isNull())
        return std::nullopt;
    const QString t = porcentaje.toString();
    if (t == QLatin1String("0"))
        return 0;
    if (t == QLatin1String("1"))
        return 1;
    if (t == QLatin1String("2"))
        return -1;
    return std::nullopt;
}

AdvanceReturnAdjustment adjustAdvanceReturn(int celdaDejada, double remanente, double devolucion)
{
    AdvanceReturnAdjustment r;
    if ((celdaDejada != 1 && celdaDejada != 2) || devolucion <= remanente)
        return r;
    r.ajusta = true;
    r.monto = celdaDejada == 1 ? devolucion : remanente;
    r.mensaje = QStringLiteral("El valor de la Línea 89 Código 558 Devolución del mes anterior, debe ser MENOR O IGUAL "
                               "al valor de la Línea 78 Código 557 Remanente del mes anterior.\n")
                + (celdaDejada == 1
                       ? QStringLiteral("Se ajustará el valor de la Línea 88 Código 557 al tope máximo permitido.")
                       : QStringLiteral("Se ajustará el valor de la Línea 89 Código 558 al tope máximo permitido."));
    return r;
}

NonBusinessSplitCheck checkNonBusinessSplit(const std::array<std::array<double, 3>, 3>& figuras,
                                            const QVector<QString>& valoresImpresos)
{
    NonBusinessSplitCheck r;
    if (valoresImpresos.size() <= 717) {
        r.mensaje = QStringLiteral("No se puede comprobar la suma: el valor del código 717 no está disponible.");
        return r;
    }
    const QString texto717 = valoresImpresos[717];
    const double total = figuras[1][2] + figuras[0][2] - figuras[2][2];
    if (TextoAReal(texto717) != total) {
        r.mensaje = QStringLiteral("La suma de montos  no es igual a la ingresada en el código 717 (") + texto717
                    + QLatin1Char(')');
        return r;
    }
    r.valido = true;
    return r;
}

} // namespace vt::f29
