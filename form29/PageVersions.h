#pragma once
// Which window stands for each Form 29 page in the period in work, and the two routines that act
// on the open page through that choice.
//
// The page windows are built higher up; the main window enables, unloads and switches them
// through the shell interface (session/Shell.h).

#include <QString>
#include <cstdint>

void HabilitaSegunUTM();
void CierraPaginaF29();

namespace vt::f29 {

// The window name of a page (1 to 7) for a working month and year; empty for no window.
QString pageWindowName(int pagina, int mes, int anio);
// The window of the page gPaginaF29 in the working period.
QString currentPageWindowName();

// The window of a page in the layout a line's entry-mode switch acts on (pages 1, 4 and 5).
QString entryModeWindowName(int pagina, int mes, int anio);

// The main window's commands that HabilitaSegunUTM switches, in their order.
struct F29Command {
    const char* control;
    const char* key;
};
inline constexpr F29Command kUtmSwitchedCommands[] = {
    {"menRecParcial", ""},      {"menPrinter", ""},        {"menIVAExp", ""},           {"menCierre", ""},
    {"menReCalc", ""},          {"Generar", ""},           {"menEnvioEmail", ""},       {"menhtml", ""},
    {"tlbMenuIva", "ReCalc"},   {"tlbMenuIva", "VerHTML"}, {"tlbMenuIva", "VavUpload"}, {"tlbMenuIva", "Calculadora"},
    {"tlbMenuIva", "SendEmail"}};

} // namespace vt::f29
