#include "books/sales/ui/LibVtaDetNacCtas.h"

#include <QCloseEvent>

LibVtaDetNacCtas::LibVtaDetNacCtas(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LibVtaDetNacCtas"));
}
void LibVtaDetNacCtas::Cargar() {}
void LibVtaDetNacCtas::CancelarCmd() {}
void LibVtaDetNacCtas::closeEvent(QCloseEvent* event) { QDialog::closeEvent(event); }
bool LibVtaDetNacCtas::eventFilter(QObject* watched, QEvent* event) { return QDialog::eventFilter(watched, event); }
void LibVtaDetNacCtas::cargarLineas() {}
void LibVtaDetNacCtas::SumarTotalesCtas() {}
void LibVtaDetNacCtas::ActivarBotonesCtas(bool, bool, bool) {}
bool LibVtaDetNacCtas::escribirLinea(int) { return false; }
bool LibVtaDetNacCtas::GuardarMontoSinCuenta() { return false; }
void LibVtaDetNacCtas::cmdEliminar_Click() {}
