#pragma once
// Small routines of the taxpayer window and the Form 29 windows that act on widgets. Its rules are in
// form29/Checks.h.

#include <cstdint>

class QListWidget;
class QWidget;

// Inserts into `destino`, from its top, the lines of the taxpayers of `origen` that the rights
// field allows (vt::f29::filterTaxpayers).
void FiltraListaContribuyentes(int16_t area, int16_t orden, QListWidget* origen, QListWidget* destino,
                               int16_t posicion);
void AsignarContextoAyuda(QWidget* ventana);
