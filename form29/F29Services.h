#pragma once
// Services between the Form 29 database and the windows that work on it: the reload of the
// month's sales detail, the regime settings, the generic insert-or-update of rows, the
// definitions database of the books session and the texts of the amount to pay and of a code
// dialog's line.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <vector>

void GrabaConst14Bis(uint8_t valor);
void GrabaConstRegimen(const QString& regimen);
QString ComillaSiTexto(const QString& valor);
// Inserts or updates rows of a table of the Form 29 database. valoresDatos[f][r] is the value of
// data field f in row r; valoresClave[k][r] that of key field k. With filas not 0 on entry every
// row is written (filas becomes the last row index); with filas 0 each value of the first data
// field's list is written into that field of the row of the first key values. Every value
// enters as a bound parameter. Returns 0 when every row was written, otherwise the error
// number of the first failure (each failure also shows its message).
int16_t GrabarCombinacion(const QString& tabla, const QStringList& camposDatos,
                          const std::vector<QStringList>& valoresDatos, const QStringList& camposClave,
                          const std::vector<QStringList>& valoresClave, int16_t& filas);
void AsignaDefinicionBasicaActual();
void CreaDefinicionesDesdePlantilla();
void MuestraMontoAPagar(double monto);

namespace vt::f29 {
// One step of the month's sales-detail reload: the code dialog, the code it is opened for (0: the
// current code stays as the step before left it), its public variables in the order they are set,
// and the load and save methods run on it without showing it.
struct SalesReloadStep {
    QString dialog;
    int16_t code = 0;
    std::vector<std::pair<QString, QVariant>> variables;
    QString loadMethod;
    QString saveMethod;
};

// The text MuestraMontoAPagar puts in the main window's label, empty for a negative amount.
QString amountToPayText(double monto);
// The caption of a code dialog's line label for a line and a code.
QString codeLineCaption(int linea, int codigo);

// The nine steps of RecargaVentasF29, in order.
const std::vector<SalesReloadStep>& salesReloadSteps();
} // namespace vt::f29
