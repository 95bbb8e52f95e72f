#pragma once
// The sales book's sign of a document: a credit note (type 2) counts against the month; every other
// type, the credit note issued for a voucher (type 6) included, counts as stored. Every list and sum
// of the book, and every sum by account, signs its documents through here.

#include <QString>

namespace vt::books::sales {

// The SQL of `monto` with the sign of its document, whose columns `alias` names (empty: unqualified).
QString montoConSignoVenta(const QString& alias, const QString& monto);

} // namespace vt::books::sales
