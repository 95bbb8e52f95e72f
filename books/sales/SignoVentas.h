#pragma once
// The sales book's sign of a document: the credit notes, type 2 and the one issued for a voucher (type 6),
// count against the month; every other type counts as stored. Every list and sum of the book, every sum by
// account and the centralisation's two sides take their documents' sign through here.

#include <QString>

namespace vt::books::sales {

// The SQL test of a credit note on the document whose columns `alias` names (empty: unqualified).
QString esNotaCreditoVenta(const QString& alias);

// The SQL of `monto` with the sign of its document, whose columns `alias` names (empty: unqualified).
QString montoConSignoVenta(const QString& alias, const QString& monto);

} // namespace vt::books::sales
