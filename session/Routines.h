#pragma once
// Routines that subsystems higher up provide to lower code: each module installs its own in this
// one table when it starts. An entry left empty means the module is not there yet; each caller
// says what it does then.

#include <QString>

struct TotRemF29;
struct TotRetF29;
#include <cstdint>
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

    // --- the feed from the books (form29/feed) and the book totals it reads
    // Writes the four sections of the book-totals file of a month (period opening, month close).
    // Empty: nothing is written.
    std::function<void(int16_t mes, int16_t anio)> GrabaIniLibros;
    // Writes one book's section (1 remunerations, 2 withholdings, 3 purchases, 4 sales) when its
    // window closes. Empty: nothing is written.
    std::function<void(int16_t mes, int16_t anio, int16_t libro)> TraspasaLibroF29;
    // The fuel-tax values of the month into the purchase figures, the month record and section
    // "Compras" (period opening). Empty: nothing is moved.
    std::function<void()> TraspasaIEPDF29;
    // The purchase and sales figures of a month (alcance 1: one establishment), into gF29Compras
    // and gF29Ventas; a complete sales run is TotalesVentasF29 then OtrosImptosVentasF29. Empty:
    // the figures stay as they are.
    std::function<void(int16_t alcance, int16_t mes, int32_t sucursal)> TotalesComprasF29, TotalesVentasF29,
        OtrosImptosVentasF29;
    // The margin-concept sales of the working month into gF29Ventas. Empty: left as they are.
    std::function<void()> LeeVentasRMC;
    // Withheld-VAT sums and counts of national sales documents of a type. Empty: the outputs stay 0.
    std::function<void(int16_t mes, int16_t tipo, double& netoPar, double& ivaPar, double& retPar, double& netoTot,
                       double& ivaTot, double& retTot, double& netoSin, double& ivaSin, int32_t& cuentaPar,
                       int32_t& cuentaTot)>
        SumaVtaNacRetencion;
    std::function<void(int16_t mes, int16_t tipo, double& neto, double& iva, double& retenido, double& cuenta,
                       int16_t actividad)>
        SumaVtaNacRetParcial;
    std::function<double(int16_t tipo)> CuentaDocRetTotal;
    std::function<double()> CuentaNotasRetTotal;
    // The month totals of the remunerations and withholdings books (alcance 1: one establishment)
    // into a zeroed record. Empty: the record stays zero and its section is written with zeros.
    std::function<void(int16_t alcance, int16_t mes, int32_t sucursal, TotRemF29& totales)> TotalesRemuneracionesF29;
    std::function<void(int16_t alcance, int16_t mes, int32_t sucursal, TotRetF29& totales)> TotalesRetencionesF29;
};

Routines& routines();

} // namespace vt::session
