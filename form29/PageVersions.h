#pragma once
// Which window stands for each Form 29 page in the period in work, and the two routines that act
// on the open page through that choice.
//
// The page windows are built elsewhere; the main window registers how a window of a given name
// is enabled or unloaded, and how its Form 29 commands are switched (setPageWindowHooks).

#include <QString>
#include <cstdint>
#include <functional>

void HabilitaSegunUTM();
void CierraPaginaF29();

namespace vt::f29 {

// The window name of a page (1 to 7) for a working month and year; empty for no window.
QString ventanaPagina(int pagina, int mes, int anio);
// The window of the page gPaginaF29 in the working period.
QString ventanaPaginaActual();

// The window of a page in the layout a line's entry-mode switch acts on (pages 1, 4 and 5).
QString ventanaModalidad(int pagina, int mes, int anio);

struct PageWindowHooks {
    std::function<void(const QString& window, bool enabled)> setWindowEnabled;
    std::function<void(const QString& window)> unloadWindow;
    // The eight Form 29 menus and the five toolbar buttons of the main window, all at once.
    std::function<void(bool enabled)> setCommandsEnabled;
    // The same, one control at a time: a menu by its name (key empty), or a button of the
    // toolbar "tlbMenuIva" by its key (comandosSegunUTM lists them).
    std::function<void(const QString& control, const QString& key, bool enabled)> setCommandEnabled;
};

// The main window's commands that HabilitaSegunUTM switches, in their order.
struct ComandoF29 {
    const char* control;
    const char* clave;
};
inline constexpr ComandoF29 kComandosSegunUTM[] = {
    {"menRecParcial", ""}, {"menPrinter", ""},     {"menIVAExp", ""},        {"menCierre", ""},
    {"menReCalc", ""},     {"Generar", ""},        {"menEnvioEmail", ""},    {"menhtml", ""},
    {"tlbMenuIva", "ReCalc"}, {"tlbMenuIva", "VerHTML"}, {"tlbMenuIva", "VavUpload"},
    {"tlbMenuIva", "Calculadora"}, {"tlbMenuIva", "SendEmail"}};
void setPageWindowHooks(PageWindowHooks hooks);

} // namespace vt::f29
