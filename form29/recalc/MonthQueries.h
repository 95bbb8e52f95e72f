#pragma once
// The recalculation's three month queries on the taxpayer's books database (alias "Nol"): purchases
// of the working month, national sales whose VAT is not wholly withheld and the net of those of
// document type 5 (the notes with withheld VAT: books/sales/WithheldSales.h). All establishments count; void
// documents never do. A failure leaves the books error pair set, stores "Error n: text" in
// gMensaje, shows nothing and answers False (0).

#include <optional>

bool ExistenComprasMes();
bool ExistenVentasConIVANoRetenido();
double SumaNetoVentasDoc5();

namespace vt::f29 {
// ExistenComprasMes that tells a failed query (empty answer) from a month without purchases.
std::optional<bool> purchasesInMonth();
} // namespace vt::f29
