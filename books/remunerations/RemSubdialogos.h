#pragma once
// The checks of the entry dialog's sub-dialogs: the APV deposit and voluntary contribution cap,
// the unemployment insurance proposal and caps, and the other discounts' amount cells and caps.
// Plain functions over the amounts; the dialogs show the message they leave.

#include <QString>
#include <QVariant>
#include <cstdint>

// APV: the sum of deposit and contribution may not exceed the cap (total earnings less health,
// pension and employee insurance). On failure both become 0 and `mensaje` says why.
bool ValidaTopeAPV(double ndTopeAPV, double& deposito, double& cotizacion, QString& mensaje);

// Insurance: 0.6 % and 2.4 % of the base, in whole pesos.
void ProponerSeguro(double ndBaseSeguro, double& empleado, double& empleador);
// nParte 0 every check (accept), 1 the employee's part, 2 the employer's.
bool ValidaSeguro(int16_t nParte, double ndBaseSeguro, double ndTopeSeguro, double& empleado, double& empleador,
                  QString& mensaje);

// Other discounts. The code of a code cell: the number its first nine characters begin with,
// made whole; 0 when they begin with none.
int32_t codigoDescuentoCelda(const QVariant& celda);
// The cap message.
QString mensajeTopeDescuentos();
// A grid row's amount cell: whole pesos; false with the message for a negative, zero or
// non-numeric amount (the cell then becomes 0).
bool revisaMontoDescuento(const QVariant& celda, double& monto, QString& mensaje);
// The cap of a grid row: the catalogue rows as stored less this row's previous amount, plus the
// unassigned amount as stored, the deductions D and the new amount, may not exceed the total
// earnings. On failure `monto` becomes the admissible amount (at least 0).
bool topeFilaDescuento(double conDcto, double montoAnterior, double sinDctoGuardado, double deducciones,
                       double totalHaber, double& monto);
// The cap of the unassigned amount against the stored catalogue rows; on failure it becomes the
// admissible amount (at least 0).
bool ValidaTopeSinDescuento(double conDcto, double deducciones, double totalHaber, double& sinDcto);
