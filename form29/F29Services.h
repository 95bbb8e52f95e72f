#pragma once
// Services between the Form 29 database and the windows that work on it: the reload of the
// month's sales detail, the regime settings, the generic insert-or-update of rows, the
// definitions database of the books session and the texts of the amount to pay and of a code
// dialog's line.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <vector>

class QLabel;

void RecargaVentasF29();
void GrabaConst14Bis(const uint8_t& valor);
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
void MuestraLineaCodigo(QLabel* etiqueta);

namespace vt::f29 {
// The text MuestraMontoAPagar puts in the main window's label, empty for a negative amount.
QString textoMontoAPagar(double monto);
// The caption of a code dialog's line label for a line and a code.
QString textoLineaCodigo(int linea, int codigo);

// One step of the sales-detail reload: the dialog, the code it is opened for (0: gCodigoF29 stays
// as the step before left it), its public variables in the order they are set, and the load and
// save methods run on it without showing it.
struct PasoRecargaVentas {
    QString dialogo;
    int16_t codigo = 0;
    std::vector<std::pair<QString, QVariant>> variables;
    QString metodoCarga;
    QString metodoGraba;
};
// The nine steps of RecargaVentasF29, in order.
const std::vector<PasoRecargaVentas>& pasosRecargaVentas();

// What the main window provides to these services.
struct MainWindowHooks {
    std::function<void(const QString& text)> setAmountToPay;   // label lblPagoImp
    // RecargaVentasF29 runs these in this order: the dialog steps, the sales quantity check,
    // the forced recalculation with messages, then the page refresh.
    std::function<void()> reloadSalesDetail;                    // the dialog steps of RecargaVentasF29
    std::function<void()> afterSalesReload;                     // page list to page 1, frmDisplay
    std::function<void()> checkSalesQuantities;                 // ValidaCantidadesF29
    std::function<void(int16_t, bool, bool)> recalculate;       // RecalculaF29
    // Creates the step's dialog when needed, sets its variables, runs its load and save methods
    // and unloads it; when set, RecargaVentasF29 runs the steps through it (with gCodigoF29 set
    // first) instead of reloadSalesDetail.
    std::function<void(const PasoRecargaVentas& paso)> runSalesDialogStep;
};
void setMainWindowHooks(MainWindowHooks hooks);
} // namespace vt::f29
