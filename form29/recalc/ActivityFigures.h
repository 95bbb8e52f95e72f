#pragma once
// The stored figures of the older layout's activity-class dialogs (Dbx20 to Dbx24): where each
// figure of a class or of the lower block is kept, how they are read back into the fields and
// written in one transaction, and the checks and VAT rules the dialogs apply. Nothing here shows
// a window.
//
// A class figure is kept under its prefix, "_" and the class's slot digit: the affected class in
// slot 0 (4 while gRegimen14Bis is -1, the other slot then 0), the artisan workshop in 2 and mining
// in 3, all in the month record; the class not affected in slot 7 of the month's SINPPM row. A
// work figure is a column of the month's TOLMAR row.

#include <QString>
#include <array>
#include <vector>

namespace vt::db {
struct Error;
}

namespace vt::f29 {

enum class FigureStore { Class, Tolmar, Record };

// One stored figure: a class figure (prefix, class 0-3), a TOLMAR column or a month-record field
// (clase unused).
struct FigurePlace {
    FigureStore store = FigureStore::Tolmar;
    QString name;
    int clase = -1;
};

// The column a class figure is written to under the regime (`regimen` is gRegimen14Bis), and for
// the affected class the one set to 0 beside it (empty for the others).
struct ClassColumns {
    bool sinPpm = false; // the column is SINPPM's, not the month record's
    QString column, cleared;
};
ClassColumns classColumns(const QString& prefix, int clase, int regimen);

// Reads the places from the month record's current row and the first rows of SINPPM_mm and
// TOLMAR_mm (Null as 0). The affected class reads both of its slots added, so a figure stored under
// the other regime is shown and moves to the right slot on the next write. False with err set when
// a table, its row or a column is missing.
bool readActivityFigures(const std::vector<FigurePlace>& places, std::vector<double>& values, vt::db::Error& err);

// Writes the figures in one transaction over the month record, SINPPM_mm and TOLMAR_mm, then, when
// `refill`, has the older-layout fields refilled (TraspasaTablasActividadF29 with -1). A missing
// table, row or column, or a failed update, writes nothing and leaves err; the month record is read
// again.
bool writeActivityFigures(const std::vector<std::pair<FigurePlace, double>>& figures, vt::db::Error& err,
                          bool refill = true);

// The checks of accepting the invoice and receipt dialogs (switch at -1): per class in order, VAT
// above 0 without documents, then amount above 0 without documents. Empty when they pass.
QString activityDocumentsCheck(const std::array<double, 4>& amounts, const std::array<double, 4>& docs,
                               const std::array<double, 4>& vat);

} // namespace vt::f29
