#pragma once
// The taxpayer window's two lists (RUT and detail) filled with the taxpayers the user may open. Its rules
// are in admin/TaxpayerLists.h.

#include <QString>
#include <cstdint>

class QListWidget;

// Every taxpayer of the selection. True when the RUT list holds an entry at the end.
bool ListaContribuyentes(QListWidget* listaRut, QListWidget* listaDetalle);
// At most 50 taxpayers; shows LblMsg and Command1 of the lists' window when more match.
bool RecargaContribuyentes(QListWidget* listaRut, QListWidget* listaDetalle);
// At most maximo taxpayers whose RUT or short name begins with texto.
bool BuscaContribuyentes(QListWidget* listaRut, QListWidget* listaDetalle, const QString& texto, int16_t maximo);
