#pragma once
// The taxpayers the logged user may open (the taxpayer window's lists are filled by
// ui/TaxpayerListWidgets.h), the load of the chosen taxpayer into the session, and the
// administration console started and awaited.

#include <QString>
#include <QVariant>
#include <cstdint>
#include <vector>

// Loads the taxpayer gIdContribuyente into the current-taxpayer fields.
void CargaContribuyente();
// Starts the administration console for the user, the taxpayer and this product, and waits.
void AbrirAdministrador();
// Starts the console with its argument and waits for its end (no busy loop).
void EjecutaYEspera(const QString& programa, const QString& argumento);

namespace vt::admin {
// The dotted RUT of a stored NC_RUT: "-" removed, trimmed, zero-padded to nine characters,
// then FormatoRut ("76543210K" gives "76.543.210-K", empty gives "00.000.000-0").
QString rutForLists(const QVariant& storedRut);
// The detail list's entry: short name in 30 characters, dotted RUT, seven blanks, state text.
QString detailEntry(const QString& nomCorto, const QString& rutFormateado, const QString& estado);

struct TaxpayerListRow {
    QVariant rut; // NC_RUT as stored
    int taxpayerId = 0;
    QString shortName;
};
// The taxpayers of the selection, with `search` those whose RUT or short name begins with `text`;
// stops quietly at the first failure, keeping the rows read so far.
std::vector<TaxpayerListRow> taxpayerSelection(bool search, const QString& text);
} // namespace vt::admin
