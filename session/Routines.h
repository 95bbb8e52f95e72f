#pragma once
// Routines that subsystems higher up provide to lower code: each module installs its own in this
// one table when it starts. An entry left empty means the module is not there yet; each caller
// says what it does then.

#include <QString>
#include <cstdint>

class QWidget;
#include <functional>
#include <map>

namespace vt::session {

// Documents of a book in an establishment's month, into `cuenta`; false on failure.
using MonthCountRoutine = std::function<bool(double& cuenta, int16_t mes, int32_t sucursal)>;
// Deletes a book's documents of an establishment's month; false on failure.
using MonthDeleteRoutine = std::function<bool(int16_t mes, int32_t sucursal)>;

struct Routines {
    // Windows of higher subsystems that the main window opens by their given name ("LibCom",
    // "LibRet", "frmEmpresas"...): each shows its window modally and returns when it closes. A
    // command whose window is absent stays disabled.
    std::map<QString, std::function<void()>> windows;

    // The book modules' month counts and deletions (TotalMesLibros, BorraMesLibros).
    MonthCountRoutine ContarRemun, ContarReten, ContarComprasMes, ContarVtaNac, ContarVtaExp, ContarVtaBol,
        ContarVtaDev;
    MonthDeleteRoutine EliminaMesRemuneraciones, EliminaMesRetenciones, EliminarMesComprasNac, EliminarMesComprasImp,
        EliminaResumenF29Com, EliminarMesVtaNac, EliminarMesVtaExp, EliminarMesVtaBoletas, EliminarMesVtaDevolucion;
    // The purchases book: are there code 544 purchases dated in another month than `mes`?
    std::function<bool(int16_t mes)> ComprasC544OtroMes;
    // The Form 29 recalculation and the sales quantity check.
    std::function<void(int16_t pagina, bool forzar, bool mensajes)> RecalculaF29;
    std::function<void()> ValidaCantidadesF29;

    // --- the period opening and the main window's start (each empty: the step does nothing and
    // succeeds)
    // The Form 29 page windows by their given name ("frmF29_1_2016"...): each builds its window,
    // which the main window shows as a child and owns. Empty: the section shows no window.
    std::map<QString, std::function<QWidget*()>> pageWindows;
    // Withholdings of lines 37 and 38 removed from the books (shows its own notice).
    std::function<void()> EliminaRetencionesL37L38;
    // The month totals of the four books into the period's book-totals file, that file read back,
    // and its totals carried into the open month record.
    std::function<void(int16_t mes, int16_t anio)> GrabaIniLibros;
    std::function<void()> LeeIniTotalesLibros;
    std::function<void()> TraspasaTotalesLibrosF29;
    // The fuel-tax values of the month into the month record.
    std::function<void()> TraspasaIEPDF29;
    // The year's definitions database opened again (mensajes: report a missing one and start the
    // assistant), and the Form 29 fed again from the books.
    std::function<void(bool mensajes)> AbreDefinicionAnio;
    std::function<void(bool mensajes)> ActualizaF29DesdeLibros;
    // The Form 29 field names of the printing and the HTML output.
    std::function<void()> CargaListaCamposF29;
    // Exchange: the configuration file complete (false ends the start), the sender identity of
    // the period (false ends the opening), files of the import assistant ready for injection.
    std::function<bool()> LeeConfigVersion;
    std::function<bool(int16_t modo)> PreparaIdentificacionEnvio;
    std::function<bool(const QString& carpetaRut, int16_t tipo, int16_t anio)> RevisaArchivosImportador;
    // Parameters kept up to date from the internet at start: the silent check and the refresh.
    std::function<void()> ActualizaParamAlIniciar;
    std::function<void()> ActualizaParamOnline;
    // The transfer from the accounting product.
    std::function<void()> TraspasaDesdeContabilidad;
};

Routines& routines();

} // namespace vt::session
