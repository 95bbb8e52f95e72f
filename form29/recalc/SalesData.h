#pragma once
// The month sales work table VTADATA_mm: one row per sales concept (CONCEPTO) with, for each of
// the four activity classes AFE, NOA, TAR and MIN, document counts, net amounts and VAT split by
// total and partial withholding. Read one concept at a time, an amount an older row left Null read
// as 0; a row added is whole (every amount 0 but those written). The credit-note row VTANCV is the
// only one the recalculation writes.

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace vt::db {
class Recordset;
struct Error;
} // namespace vt::db

// Writes the month's VTANCV row from the page-1 credit notes: the count, the net (VAT at 19 %,
// whole units) and the VAT. A failed write is reported with the database's text and gives false.
bool GrabaNotasCreditoVTANCV(double& cantidad, double& iva);

namespace vt::f29 {

// How a concept whose table cannot be opened reads.
enum class MissingTable { Absent, Fails };
// The first row of a concept of the working month, or std::nullopt when the concept is absent
// (no row; or no table when told Absent). With Fails a table that cannot be opened leaves err.
std::optional<vt::db::Recordset> readConcept(const QString& concepto, MissingTable missing, vt::db::Error& err);
// Adds or edits the concept's row, writing the given columns; false with err on failure.
bool writeConceptRow(const QString& concepto, const std::vector<std::pair<QString, double>>& columns,
                     vt::db::Error& err);

} // namespace vt::f29
