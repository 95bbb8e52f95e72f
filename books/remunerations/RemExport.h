#pragma once
// The remunerations book's spreadsheet export: the list the book window shows, one
// employee-month a row, into a new workbook that is then opened with the desktop's spreadsheet
// program. Nothing is kept by the system.

#include <QString>

namespace vt::db {
class Recordset;
}

// Exports the rows of the list (detailed or totalized) from its first row. Shows the empty-list
// and too-many-rows warnings and a failure to write the file; true when the workbook was written.
// `ruta`, when given, receives the file written.
bool ExportarLibroRemExcel(vt::db::Recordset& rs, QString* ruta = nullptr);
