#pragma once
// The spreadsheet exports of the withholdings book: the book listing ("Libro de Retenciones") and
// the Form 50 part with its codes as texts ("RETENCIONES Formulario 50"). Each writes a workbook
// in the temporary folder and opens it with the desktop's spreadsheet program; nothing is kept.

#include <QString>

namespace vt::db {
class Recordset;
}

// The book listing of the window's book tab; refuses an empty listing and one of 35,000 rows or
// more with their warnings, and reports a workbook that cannot be written.
void ExportaLibroRetExcel(vt::db::Recordset& listado);
// The Form 50 part of the month; an empty listing gives the heading row only.
void IMP_EXCELF50(vt::db::Recordset& listado);

namespace vt::books {
// Where the exports write their workbooks (the temporary folder unless a test sets another).
QString withholdingsExportFolder();
void setWithholdingsExportFolder(const QString& folder);
} // namespace vt::books
