#pragma once
// Routines that subsystems higher up provide to lower code: each module installs its own in this
// one table when it starts. An entry left empty means the module is not there yet; each caller
// says what it does then.

#include "session/RemunTotals.h"
#include "session/SalesState.h"

#include <QString>
#include <cstdint>

class QWidget;
#include <functional>
#include <map>

struct TotRetF29;
class ListCod;

namespace vt::session {

struct Routines {
    // Windows of higher subsystems that the main window opens by their given name ("LibCom",
    // "LibRet", "frmEmpresas"...): each shows its window modally and returns when it closes. A
    // command whose window is absent stays disabled.
    std::map<QString, std::function<void()>> windows;

    // The Form 29 recalculation (true: the form is consistent). While empty nothing is
    // recalculated and a caller that needs the answer takes the form as it stands.
    std::function<bool(int16_t pagina, int16_t forzar, int16_t mensajes)> RecalculaF29;

    // The Form 29 page windows by their given name ("frmF29_1_2016"...): each builds its window,
    // which the main window shows as a child and owns. Empty: the section shows no window.
    std::map<QString, std::function<QWidget*()>> pageWindows;
    // --- the upload dialog (IntVav)
    // The Form 29 print values loaded (soloCarga: without printing; tipo 7 for the upload). Empty:
    // nothing is loaded. False when a figure could not be read: the caller sends no output.
    std::function<bool(int16_t tipo, bool soloCarga)> CargaDatosImpresion;
    // The Form 29 pre-printed pages' initial item lists (front, back) appended to a layout's
    // codes, and the printed text of a code. Empty: no item is added, a code prints its entry of
    // gValoresImpresionF29.
    std::function<void(ListCod&codigos)> CargaItemsAnversoF29, CargaItemsReversoF29;
    std::function<QString(int16_t codigo)> TextoCodigoImpresion;
    // The purchases and sales books through their report templates (month, establishment, 0 for
    // all). Empty until the book reports are installed: the report route then leaves those books
    // disabled.
    std::function<void(int16_t&mes, int32_t&sucursal)> ImprimeLibroComprasReporte, ImprimeLibroVentasReporte;
};

Routines& routines();

} // namespace vt::session
