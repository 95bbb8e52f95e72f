#pragma once
// The older credit-note detail (Dbx36): the month's credit notes outside the line of business per
// activity class, kept as the "VTACRE_NG" row of VTADATA_mm, with codes 733 and 734 in the month
// record and, under totalized entry, the document counts as the sales book's monthly values.

#include "form29/recalc/SalesDetails.h"

namespace vt::f29 {

// The concept's row with every figure as stored (no row: zeros, `exists` false).
NonBusinessNotes loadStoredNotes(const QString& concepto, bool& exists);

// From August 2010: the row, ndc733 (documents) and ndc734 (VAT) in one transaction; then, when
// `countsAsMonthlyValues`, the four counts as monthly values of book 4 (the books database, after
// the commit). Earlier periods write nothing and succeed. False with err when the transaction
// failed (nothing of it written).
bool GrabaNotasCreditoDbx36(const NonBusinessNotes& n, bool countsAsMonthlyValues, vt::db::Error& err);

} // namespace vt::f29
