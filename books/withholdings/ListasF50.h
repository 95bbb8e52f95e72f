#pragma once
// The four fixed Form 50 pick lists (income types, tax codes, relationships, countries) and the
// look-ups that turn a stored code back into its entry's text. The lists are built into the
// program; a look-up before its list is loaded finds nothing, as the dialog and the export always
// load them first.

#include <QString>
#include <QStringList>
#include <cstdint>

void CargaListaRentasOCDE();
void CargaListaImpuestosF50();
void CargaListaRelacionF50();
void CargaListaPaises();

// The first entry with the code, or the empty text.
QString BuscaRentaOCDE(int16_t codigo);
QString BuscaImpuestoF50(int16_t codigo);
QString BuscaRelacionF50(int16_t codigo);
// The entry ending in the code (case-sensitive), or the empty text.
QString BuscaPais(const QString& codigo);

namespace vt::books {
// The loaded entries of a list, in list order (the combos show them so).
const QStringList& listaRentasOCDE();
const QStringList& listaImpuestosF50();
const QStringList& listaRelacionF50();
const QStringList& listaPaises();
// The code at the start of an entry ("102 - ..." gives 102).
int16_t codigoEntrada(const QString& entrada);
} // namespace vt::books
