#pragma once
// The invoice, receipts and dispatch-guide book views written to a new workbook, which is then
// opened with the desktop's spreadsheet program.

#include <QString>

namespace vt::db {
class Recordset;
}

// Each takes the rows of its book view (AbrirLibroVentas, AbrirLibroBoletas, AbrirLibroGuiaDesp)
// in the order listed. An empty list or one of 35,000 rows or more is not exported (a message
// says why); a workbook that cannot be written or opened is reported.
void ExportarLibroFacturas(vt::db::Recordset& libro);
void ExportarLibroBoletas(vt::db::Recordset& libro);
void ExportarLibroGuias(vt::db::Recordset& libro);

namespace vt::books {
// Where the workbooks are written: the temporary folder unless a test sets another.
QString salesExportFolder();
void setSalesExportFolder(const QString& folder);
} // namespace vt::books
