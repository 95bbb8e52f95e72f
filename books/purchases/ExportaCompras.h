#pragma once
// The purchases book view to a spreadsheet file, opened afterwards with the desktop's program.

#include "books/purchases/LibroCompras.h"

namespace vt::books::purchases {
// Where the workbooks go: the temporary folder unless set (tests set their own).
QString exportFolder();
void setExportFolder(const QString& folder);
// Writes the rows of the book view to the file; false with the reason in `error`. Refuses a view
// of 35,000 rows or more (the warning shown) and writes nothing for an empty one.
bool writePurchasesBook(vt::db::Recordset& libro, const QString& path, QString& error);
} // namespace vt::books::purchases

// Exports the book view of the query to a new workbook and opens it; a failed write is shown.
void ExportarLibroCompras(const vt::books::purchases::BookQuery& vista);
