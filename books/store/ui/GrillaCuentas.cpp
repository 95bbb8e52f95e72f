#include "books/store/ui/GrillaCuentas.h"

#include "common/InputHelpers.h"
#include "common/ui/GridModels.h"
#include "platform/msg/Messages.h"

#include <QKeyEvent>
#include <QTableView>

using vt::msg::Answer;
using vt::msg::Buttons;
using vt::msg::Icon;
using vt::msg::MsgBox;

namespace vt::books {

bool teclaGrillaCuentas(const GrillaCuentas& g, const QKeyEvent& tecla)
{
    const QModelIndex actual = g.grilla->currentIndex();
    const int fila = actual.row();
    if (tecla.key() == Qt::Key_Escape) {
        if (fila >= 0 && g.modelo->isDirty(fila)
            && MsgBox(QStringLiteral("¿Está seguro de abortar el ingreso o modificación de datos de esta fila?"),
                      Buttons::YesNo, Icon::Question)
                   == Answer::Yes)
            g.cancelar();
        return true;
    }
    if (!actual.isValid())
        return false;
    const bool enter = tecla.key() == Qt::Key_Return || tecla.key() == Qt::Key_Enter;
    // A changed line is left to the grid, which writes it on Enter.
    if (enter && actual.column() == g.colMonto && g.cerrar->isVisible() && !g.modelo->isDirty(fila)) {
        if (g.sinCuenta->isEnabled())
            g.sinCuenta->setFocus();
        else
            g.cerrar->setFocus();
        return true;
    }
    const QString texto = tecla.text();
    const bool retroceso = tecla.key() == Qt::Key_Backspace;
    const bool imprimible = texto.size() == 1 && texto.at(0).isPrint();
    if (!imprimible && !retroceso)
        return false;
    if (texto == QLatin1String("."))
        return true;
    if (retroceso && !g.modelo->isDirty(fila) && g.modelo->data(actual, Qt::DisplayRole).toString().isEmpty())
        return true;
    const int desde = g.colMontoDesde >= 0 ? g.colMontoDesde : g.colMonto;
    if (actual.column() >= desde && actual.column() <= g.colMonto) {
        if (g.modelo->data(g.modelo->index(fila, g.colCuenta), Qt::DisplayRole).toString().trimmed().isEmpty()) {
            MsgBox(QStringLiteral("Debe ingresar el Numero de Cuenta antes del Monto"), Buttons::Ok, Icon::Information);
            g.grilla->setCurrentIndex(g.modelo->index(fila, g.colCuenta));
            return true;
        }
        int16_t codigo = retroceso ? 8 : static_cast<int16_t>(texto.at(0).unicode());
        SoloNumeros(codigo);
        if (codigo == 0)
            return true;
    }
    return false;
}

} // namespace vt::books
