#pragma once
// The taxpayer window's lists of the taxpayers the logged user may open, the load of the chosen
// taxpayer into the session, and the administration console started and awaited.

#include <QString>
#include <QVariant>
#include <cstdint>

class QListWidget;

// Every taxpayer of the selection. True when the RUT list holds an entry at the end.
bool ListaContribuyentes(QListWidget* listaRut, QListWidget* listaDetalle);
// At most 50 taxpayers; shows LblMsg and Command1 of the lists' window when more match.
bool RecargaContribuyentes(QListWidget* listaRut, QListWidget* listaDetalle);
// At most maximo taxpayers whose RUT or short name begins with texto.
bool BuscaContribuyentes(QListWidget* listaRut, QListWidget* listaDetalle, const QString& texto,
                         const int16_t& maximo);
// Loads the taxpayer gIdContribuyente into the current-taxpayer fields.
void CargaContribuyente();
// Starts the administration console for the user, the taxpayer and this product, and waits.
void AbrirAdministrador();
// Starts the console with its argument and waits for its end (no busy loop).
void EjecutaYEspera(const QString& programa, const QString& argumento);

namespace vt {
// The dotted RUT of a stored NC_RUT: "-" removed, trimmed, zero-padded to nine characters,
// then FormatoRut ("76543210K" gives "76.543.210-K", empty gives "00.000.000-0").
QString rutForLists(const QVariant& storedRut);
// The detail list's entry: short name in 30 characters, dotted RUT, seven blanks, state text.
QString detailEntry(const QString& nomCorto, const QString& rutFormateado, const QString& estado);
} // namespace vt
