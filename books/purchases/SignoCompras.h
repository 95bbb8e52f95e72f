#pragma once
// The purchases book's sign of a document: a credit note (type 2) and a credit note on a purchase
// invoice (type 6) count against the month; every other type as stored. The book's view, its sums and
// every sum by account sign their documents through here.

#include <QString>

namespace vt::books::purchases {

// The SQL of `monto` with the sign of its FacturaCompras row, whose columns `alias` names.
QString montoConSignoCompra(const QString& alias, const QString& monto);

} // namespace vt::books::purchases
