#pragma once
// The sample workbooks of the books, which "Ver" of the file page opens from HELP/Plantillas: one
// per book of the book list (the two payroll books have a second one for their layout from
// September 2021), each with the columns of the book's record and a few example records, as a
// source file of that book carries them. Built by code, laid out by the installer. The names keep
// their ".xls" ending although the content is a workbook of today's format: a spreadsheet program
// opens a file by its content.

#include "import_assistant/Stores.h"

#include <QString>

namespace vt::ia {

// The folder of the sample workbooks under the installation root.
inline constexpr const char* kSampleWorkbooksFolder = "HELP/Plantillas";

// The sample workbook of the book at place 1 to 8 of the book list for the process month and
// year; empty beyond.
QString libroEjemplo(int lugar, int mes, int ano);

// Writes the sample workbook of that name (one libroEjemplo gives) at path; false, with error
// saying why, for another name or a file that could not be written.
bool writeSampleWorkbook(const QString& nombre, const QString& path, QString& error);

// Builds each sample workbook missing under root's HELP/Plantillas under a temporary name renamed
// into place when complete; an installation laid out before them gets them on the next run, and a
// workbook already there is left as it is.
StoresReport layOutSampleWorkbooks(const QString& root);

} // namespace vt::ia
