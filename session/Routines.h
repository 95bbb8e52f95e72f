#pragma once
// Routines that subsystems higher up provide to lower code: each module installs its own in this
// one table when it starts. An entry left empty means the module is not there yet; each caller
// says what it does then.

#include "session/RemunTotals.h"

#include <QString>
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

    // The remunerations book's Form 29 figures of a month: scope 1 one establishment, any other
    // value all of them. Empty while the book module is not there: the caller takes zeros.
    std::function<void(int16_t nFiltroSuc, int16_t nMes, int32_t nlNumItemSuc, TotalesRemF29& totales)>
        TotalesRemuneracionesF29;
    // Writes a book's section of the period's book-totals file when its window closes (book 1
    // remunerations). Empty while the feed is not there: the book window writes nothing.
    std::function<void(int16_t mes, int16_t anio, int16_t nLibro)> TraspasaLibroF29;
};

Routines& routines();

} // namespace vt::session
