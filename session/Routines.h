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
struct DisenoLibro;
struct ColumnasLibro;
struct MatricesLibro;
namespace vt::db {
class Recordset;
}

namespace vt::session {

struct Routines {
    // Windows of higher subsystems that the main window opens by their given name ("LibCom",
    // "LibRet", "frmEmpresas"...): each shows its window modally and returns when it closes. A
    // command whose window is absent stays disabled.
    std::map<QString, std::function<void()>> windows;

    // The Form 29 recalculation (true: the form is consistent). While empty nothing is
    // recalculated and a caller that needs the answer takes the form as it stands.
    std::function<bool(int16_t pagina, int16_t forzar, int16_t mensajes)> RecalculaF29;

    // Steps of the direct book print engine that the books' print layouts call. Empty until the
    // engine is installed: a layout's closing summary then prints nothing, and a gross column is
    // not measured (its book keeps the type size it had).
    std::function<void()> NuevaPagina;
    std::function<void(int16_t lineas)> SaltaLineas;
    // Width in twips of a text in the printer's current font.
    std::function<double(const QString& texto)> AnchoTextoImpresora;
    std::function<void(vt::db::Recordset& registros, DisenoLibro& diseno, MatricesLibro& matrices, bool lineaSucursal,
                       vt::db::Recordset& sucursal, const QString& subtitulo, bool letraChica)>
        ImprimeLibroDirecto;
    std::function<void(int16_t mes, const QString& titulo, vt::db::Recordset& sucursal, bool sinLineaSucursal,
                       const QString& subtitulo)>
        IniciaPaginaLibro;
    std::function<void(bool lineaSucursal, vt::db::Recordset& sucursal, const QString& titulo, bool bloqueEmpresa)>
        ImprimeCabeceraLibro;
    // The engine's printer of one section of a book for the establishment on which `sucursales`
    // stands (impreso: whether it printed anything). Empty until the engine is installed: the sales
    // book's sections then print nothing.
    std::function<void(int16_t& impreso, int16_t seccion, int16_t mes, vt::db::Recordset& sucursales,
                       DisenoLibro& diseno, ColumnasLibro& columnas, bool imprimeVacio, const QString& titulo,
                       const QString& subtitulo, int16_t letraChica)>
        ImprimeLibroSucursal;
    // The Form 29 page windows by their given name ("frmF29_1_2016"...): each builds its window,
    // which the main window shows as a child and owns. Empty: the section shows no window.
    std::map<QString, std::function<QWidget*()>> pageWindows;
    // A book's window opened from a Form 29 page or code dialog (1 remunerations, 2 withholdings,
    // 3 purchases, 4 sales) and the Form 29 updated after it; False when a check stopped it.
    // Empty: the page opens no book.
    std::function<bool(int16_t libro)> AbreVentanaLibro;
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
