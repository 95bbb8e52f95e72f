// The checks of the entry dialog's sub-dialogs: the APV deposit and voluntary contribution cap, the
// unemployment insurance proposal and caps, and the other discounts' amount cells and caps.

#include "books/remunerations/RemSubdialogos.h"

#include "common/Conversions.h"
#include "common/TypedAmount.h"

#include <QRegularExpression>
#include <cmath>

// Checks and adjusts the amounts typed in the sub-dialogs, touching neither the database nor any
// shared state. The checks answer true when the amounts may stand; otherwise they answer false and
// may change the caller's amounts through the references. The APV, insurance and amount cell
// checks also fill a message, while the two discount caps hand back the largest amount that still
// fits. A grid amount has to pass revisaMontoDescuento before topeFilaDescuento, which expects a
// whole positive figure.
bool ValidaTopeAPV(double ndTopeAPV, double& deposito, double& cotizacion, QString& mensaje)
{
    const double suma = deposito + cotizacion;
    if (ndTopeAPV > 0 && suma <= ndTopeAPV)
        return true;
    if (ndTopeAPV <= 0)
        mensaje = QStringLiteral("No se puede registrar valores asociados, debido a que el (total de Haberes - "
                                 "Cotización de Salud - Cotización Previsional - Seguro de Desempleo) es cero.");
    else
        mensaje = QStringLiteral("Recuerde que el Total de depósito APV más la Cotización Voluntaria,  no debe superar "
                                 "el (Total de Haberes - Cotización de Salud - Cotización Previsional - Seguro de "
                                 "Desempleo).")
                  + QChar(13)
                  + QStringLiteral("Ud. deberá ajustar los valores al tope ya indicado. Los valores previamente serán "
                                   "borrados para su ingreso.");
    deposito = cotizacion = 0;
    return false;
}

// A base of 500000 proposes 3000 for the employee and 12000 for the employer.
void ProponerSeguro(double ndBaseSeguro, double& empleado, double& empleador)
{
    empleado = Redondear(0.6 / 100 * ndBaseSeguro, 0);
    empleador = Redondear(2.4 / 100 * ndBaseSeguro, 0);
}

bool ValidaSeguro(int16_t nParte, double ndBaseSeguro, double ndTopeSeguro, double& empleado, double& empleador,
                  QString& mensaje)
{
    // Without a base neither part can stand, so both are cleared before any check, whichever part
    // was asked for.
    if (ndBaseSeguro <= 0 && (empleado != 0 || empleador != 0))
        empleado = empleador = 0;
    if (nParte == 0 || nParte == 1) {
        // A cap of zero or less fails even when the employee's part is already 0, and this comes
        // first so that its message wins over the two below.
        if (ndTopeSeguro <= 0) {
            mensaje = QStringLiteral("No se puede registrar valores asociados, debido a que el (total de Haberes - "
                                     "Cotización de Salud - Cotización Previsional - Depósito APV y "
                                     "Cotizac.Voluntaria) es cero.");
            empleado = 0;
            return false;
        }
        if (empleado > ndBaseSeguro) {
            mensaje = QStringLiteral(
                "El monto por seguro a cargo del empleado no puede superar la base imponible permitida.");
            return false;
        }
        // The base and the cap are separate limits: with a base of 500000 and a cap of 2000, a
        // part of 3000 passes the first and fails here. The amount is left as typed.
        if (empleado > ndTopeSeguro) {
            mensaje = QStringLiteral("El monto por seguro De cargo al empleado no puede superar la suma de: (Total de "
                                     "Haberes - Cotizac.Salud - Cotizac.Previsional - Depósito APV y Cotizac.VOL)");
            return false;
        }
    }
    // The employer's part is measured against the base alone, as the cap is what remains of the
    // employee's own earnings.
    if ((nParte == 0 || nParte == 2) && empleador > ndBaseSeguro) {
        mensaje =
            QStringLiteral("El monto por seguro De cargo al Empleador no puede superar la base imponible permitida.");
        return false;
    }
    return true;
}

QString mensajeTopeDescuentos()
{
    return QStringLiteral("El total de Descuentos no puede superar el Total de Haberes disponibles una vez rebajadas "
                          "las cotizaciones previsionales y los impuestos que correspondan.");
}

bool revisaMontoDescuento(const QVariant& celda, double& monto, QString& mensaje)
{
    const std::optional<double> tecleado = vt::typedAmount(celda);
    const double v = tecleado.value_or(0);
    // Cleared before the checks, so each failing return leaves 0 in the cell.
    monto = 0;
    if (!tecleado) {
        mensaje = QStringLiteral("El Monto debe ser Numérico.");
        return false;
    }
    // Rounding precedes the sign and zero tests, so 0.3 is refused as zero instead of being stored
    // as an empty discount.
    const double a = Redondear(v, 0);
    if (a < 0) {
        mensaje = QStringLiteral("El Monto debe ser Positivo.");
        return false;
    }
    if (a == 0) {
        mensaje = QStringLiteral("El Monto debe ser distinto de cero.");
        return false;
    }
    monto = a;
    return true;
}

// With 100000 stored, 20000 of it this row's old amount, 10000 unassigned, 200000 of deductions
// and a new 50000, the total is 340000. Against earnings of 320000 the amount is cut to 30000.
// Leaving out the old amount keeps an edited row from counting twice.
bool topeFilaDescuento(double conDcto, double montoAnterior, double sinDctoGuardado, double deducciones,
                       double totalHaber, double& monto)
{
    const double total = (conDcto - montoAnterior) + sinDctoGuardado + deducciones + monto;
    if (total <= totalHaber)
        return true;
    const double admisible = totalHaber - (total - monto);
    monto = admisible < 0 ? 0 : admisible;
    return false;
}

// Stored rows of 80000 and deductions of 200000 under earnings of 300000 leave room for 20000, so
// 30000 is cut to that. Reaching the earnings exactly is allowed.
bool ValidaTopeSinDescuento(double conDcto, double deducciones, double totalHaber, double& sinDcto)
{
    if (sinDcto + (conDcto + deducciones) <= totalHaber)
        return true;
    const double admisible = totalHaber - (conDcto + deducciones);
    sinDcto = admisible < 0 ? 0 : admisible;
    return false;
}

int32_t codigoDescuentoCelda(const QVariant& celda)
{
    static const QRegularExpression numero(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)"));
    // Nine characters hold at most 999999999, which fits the 32-bit result.
    const QRegularExpressionMatch m = numero.match(celda.toString().left(9));
    if (!m.hasMatch())
        return 0;
    // Halves go to the even number under the default rounding mode: "12.5" gives 12 and "13.5"
    // gives 14.
    return static_cast<int32_t>(std::nearbyint(m.captured(0).trimmed().toDouble()));
}
