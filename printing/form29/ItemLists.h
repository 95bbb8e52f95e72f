#pragma once
// The initial layouts of the pre-printed Form 29 pages: the front and back items of the working
// period (header items, then codes by period), each with its printed text.

#include <QString>
#include <cstdint>
#include <vector>

class ListCod;

// Appends the period's front items: the twelve header items, the codes, then "TipoEmp" (hidden).
void CargaItemsAnversoF29(ListCod& codigos);
// Appends the period's back items.
void CargaItemsReversoF29(ListCod& codigos);
// The printed text of a code: the identification items by the taxpayer kind and the mark that
// they changed, 721 to 724 without negatives, any other its entry of gValoresImpresionF29 ("" for
// a code outside 0 to 1000).
QString TextoCodigoImpresion(int16_t codigo);

namespace vt::printing {
// The report parameter of a code item ("Cod_585", "Cod_01" for code 1).
QString itemParameter(int16_t codigo);
// The code rows of each page for a period (YYYYMM), in row order.
std::vector<int16_t> frontItemCodes(int periodo);
std::vector<int16_t> backItemCodes(int periodo);
// The printed text of a front-page code: 583 is the mark that the identification changed.
QString frontItemText(int16_t codigo);
// The printed text of a front header item ("" for another name); a code's is TextoCodigoImpresion.
QString headerItemText(const QString& codigo);
} // namespace vt::printing
