#pragma once
// The month's sales of the older layout summed over the four activity classes, as the sales
// summary (Dbx18) shows them: slots 0 to 6 of a figure from the month record, slot 7 from the
// month's SINPPM table, and the per-class counts and exempt amounts from its TOLMAR table.

#include <array>

namespace vt::db {
struct Error;
}

namespace vt::f29 {

struct OlderSalesSummary {
    // By the index of the summary's tnoVta fields: 0 exports, 1 exempt with invoices, 12 exempt
    // with receipts (amounts); 10, 11, 13 their documents; 2, 3 taxed documents; 4, 5, 6 taxed
    // amounts; 7, 8, 9 their VAT.
    std::array<double, 14> tnoVta{};
    double totalExentas() const { return tnoVta[0] + tnoVta[1] + tnoVta[12]; }
    double totalAfectas() const { return tnoVta[4] + tnoVta[5] + tnoVta[6]; }
};

// Reads the figures from the current row of gRsF29 and the first rows of SINPPM_mm and TOLMAR_mm.
// Null counts as 0. False with err set when a table, its row or a column is missing.
bool readOlderSalesSummary(OlderSalesSummary& summary, vt::db::Error& err);

} // namespace vt::f29
