#pragma once
// What every book report of the print dialog shares: its report controls, and the establishment
// line a report shows.

#include <QString>

namespace vt::printing {
struct BookPrintRequest;
}

namespace vt::db {
class Recordset;
}
namespace vt::report {
class ReportControl;
}

// The book print dialog's report controls; Cryst runs the withholdings and remunerations books
// and, with Cryst1, Cryst2 and Cryst4, the purchases and sales books.
vt::report::ReportControl& Cryst();
vt::report::ReportControl& Cryst1();
vt::report::ReportControl& Cryst2();
vt::report::ReportControl& Cryst4();

// "Establecimiento : " + name + five blanks + "Dirección : " + address of the current row;
// empty unless a book is printed.
QString TextoSucursalReporte(vt::db::Recordset& rs, const vt::printing::BookPrintRequest& pedido);
