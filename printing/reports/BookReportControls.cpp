// What every book report of the print dialog shares: its report controls, and the establishment line a
// report shows.

#include "printing/reports/BookReportControls.h"

#include "platform/db/Recordset.h"
#include "printing/BookPrintRequest.h"
#include "printing/books/BookTable.h"
#include "printing/reports/ReportControl.h"

vt::report::ReportControl& Cryst()
{
    static vt::report::ReportControl control;
    return control;
}

vt::report::ReportControl& Cryst1()
{
    static vt::report::ReportControl control;
    return control;
}

vt::report::ReportControl& Cryst2()
{
    static vt::report::ReportControl control;
    return control;
}

vt::report::ReportControl& Cryst4()
{
    static vt::report::ReportControl control;
    return control;
}

QString TextoSucursalReporte(vt::db::Recordset& rs, const vt::printing::BookPrintRequest& pedido)
{
    return pedido.isBook ? vt::printing::establishmentLine(rs) : QString();
}
