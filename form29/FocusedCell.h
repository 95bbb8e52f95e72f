#pragma once
// Which page cell the main window commits before its commands (ConfirmaCampoF29) and where it
// puts the focus back afterwards (DevuelveFocoF29).

#include <QString>

namespace vt::f29 {

// Whether cell `caja` of page `pagina` (the page selector's number) is committed before the
// month close, taxpayer data, HTML copy, database repair and recalculation commands.
bool commitsBeforeCommand(int pagina, int caja, int mes, int anio);

// The cell that gets the focus back after a command: `caja`, or cell 0 on the page-2 windows of
// 2016 and 2020 when `caja` cannot take it; -1 for none (the second credits page of 2020).
int refocusCell(int pagina, int caja, bool cajaHabilitada, int mes, int anio);

} // namespace vt::f29
