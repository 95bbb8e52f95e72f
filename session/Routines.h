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

    // The purchases book: are there code 544 purchases dated in another month than `mes`?
    std::function<bool(int16_t mes)> ComprasC544OtroMes;
    // Clears the fields of the fuel tax dialog (Dbx52) while it is open under the purchases book;
    // empty while it is not open.
    std::function<void()> limpiarCajones;
    // The Form 29 recalculation (true: the form is consistent). While empty nothing is
    // recalculated and a caller that needs the answer takes the form as it stands.
    std::function<bool(int16_t pagina, int16_t forzar, int16_t mensajes)> RecalculaF29;

    // The Form 29 feed: rewrites a book's section of the period's book-totals file (book 2 the
    // withholdings). Empty until the feed is installed: closing a book window then writes nothing.
    std::function<void(int16_t mes, int16_t anio, int16_t libro)> TraspasaLibroF29;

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
    // The Form 29 feed's sales figures of the working month for the sales-lines dialog; while it
    // is empty the dialog shows zeros.
    std::function<void(FigurasF29Ventas& figuras)> CargaFigurasF29Ventas;
    // --- the feed from the books (form29/feed) and the book totals it reads
    // Writes the four sections of the book-totals file of a month (period opening, month close).
    // Empty: nothing is written.
    std::function<void(int16_t mes, int16_t anio)> GrabaIniLibros;
    // The purchase and sales figures of a month (alcance 1: one establishment), into gF29Compras
    // and gF29Ventas; a complete sales run is TotalesVentasF29 then OtrosImptosVentasF29. Empty:
    // the figures stay as they are.
    std::function<void(int16_t alcance, int16_t mes, int32_t sucursal)> TotalesComprasF29, TotalesVentasF29,
        OtrosImptosVentasF29;
    // The margin-concept sales of the working month into gF29Ventas. Empty: left as they are.
    std::function<void()> LeeVentasRMC;
    // --- the period opening and the main window's start (each empty: the step does nothing and
    // succeeds)
    // The Form 29 page windows by their given name ("frmF29_1_2016"...): each builds its window,
    // which the main window shows as a child and owns. Empty: the section shows no window.
    std::map<QString, std::function<QWidget*()>> pageWindows;
    // The year's definitions database opened again (mensajes: report a missing one and start the
    // assistant), and the Form 29 fed again from the books.
    std::function<void(bool mensajes)> AbreDefinicionAnio;
    std::function<void(bool mensajes)> ActualizaF29DesdeLibros;
    // A book's window opened from a Form 29 page or code dialog (1 remunerations, 2 withholdings,
    // 3 purchases, 4 sales) and the Form 29 updated after it; False when a check stopped it.
    // Empty: the page opens no book.
    std::function<bool(int16_t libro)> AbreVentanaLibro;
    // --- the upload dialog (IntVav)
    // The Form 29 print values loaded (soloCarga: without printing; tipo 7 for the upload). Empty:
    // nothing is loaded. False when a figure could not be read: the caller sends no output.
    std::function<bool(int16_t tipo, bool soloCarga)> CargaDatosImpresion;
    // The Form 29 pre-printed pages' initial item lists (front, back) appended to a layout's
    // codes, the printed text of a code, and the month's taxed sales by activity for the printed
    // form. Empty: no item is added, a code prints its entry of gValoresImpresionF29, nothing is
    // worked out.
    std::function<void(ListCod&codigos)> CargaItemsAnversoF29, CargaItemsReversoF29;
    std::function<QString(int16_t codigo)> TextoCodigoImpresion;
    std::function<void()> VentasAfectasPorActividad;
    // The purchases and sales books through their report templates (month, establishment, 0 for
    // all). Empty until the book reports are installed: the report route then leaves those books
    // disabled.
    std::function<void(int16_t&mes, int32_t&sucursal)> ImprimeLibroComprasReporte, ImprimeLibroVentasReporte;
    // Exchange: the configuration file complete (false ends the start), the sender identity of
    // the period (false ends the opening), files of the import assistant ready for injection.
    std::function<bool()> LeeConfigVersion;
    std::function<bool(int16_t modo)> PreparaIdentificacionEnvio;
    std::function<bool(const QString& carpetaRut, int16_t tipo, int16_t anio)> RevisaArchivosImportador;
    // Parameters kept up to date from the internet at start.
    std::function<void()> ActualizaParamOnline;
    // The transfer from the accounting product.
    std::function<void()> TraspasaDesdeContabilidad;
};

Routines& routines();

} // namespace vt::session
