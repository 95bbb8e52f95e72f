// An establishment's month counted and deleted across the books, each book by its own functions.

#include "shell/BookMonths.h"

#include "books/purchases/LibroCompras.h"
#include "books/remunerations/RemListas.h"
#include "books/sales/LibroVentas.h"
#include "books/sales/TotalesVentas.h"
#include "books/withholdings/Retenciones.h"
#include "books/withholdings/TotalesRet.h"

#include <array>

namespace {

using Count = bool (*)(double& cuenta, int16_t mes, int32_t sucursal);
using Remove = bool (*)(int16_t mes, int32_t sucursal);

struct BookMonth {
    int16_t libro;
    std::array<Count, 2> cuentas;   // added up; a failed one still lets the others count
    std::array<Remove, 3> borrados; // run in order until one fails
};

// In the order "all books" runs.
constexpr std::array<BookMonth, 6> kLibros = {{
    {1, {ContarRemun}, {EliminaMesRemuneraciones}},
    // The whole month: both parts of the book.
    {2, {ContarReten}, {[](int16_t m, int32_t s) { return EliminaMesRetenciones(m, s, 3); }}},
    {3,
     {ContarComprasMes},
     {[](int16_t m, int32_t s) { return EliminarMesCompras(m, s, 30); },
      [](int16_t m, int32_t s) { return EliminarMesCompras(m, s, 31); },
      [](int16_t m, int32_t s) {
          EliminaResumenF29Com(m, s, false);
          return true;
      }}},
    {40, {ContarVtaNac}, {EliminarMesVtaNac}},
    {41, {ContarVtaExp}, {EliminarMesVtaExp}},
    {43, {ContarVtaBol, ContarVtaDev}, {EliminarMesVtaBoletas, EliminarMesVtaDevolucion}},
}};

bool named(const BookMonth& b, int16_t libro) { return libro == 0 || libro == b.libro; }

} // namespace

bool ContarMesLibros(int32_t sucursal, int16_t mes, int16_t libro, double& total)
{
    total = 0;
    bool ok = true;
    for (const BookMonth& b : kLibros) {
        if (!named(b, libro))
            continue;
        for (const Count c : b.cuentas) {
            double n = 0;
            ok = (!c || c(n, mes, sucursal)) && ok;
            total += n;
        }
    }
    return ok;
}

double TotalMesLibros(int32_t sucursal, int16_t mes, int16_t libro)
{
    double total = 0;
    ContarMesLibros(sucursal, mes, libro, total);
    return total;
}

bool BorraMesLibros(int32_t sucursal, int16_t mes, int16_t libro)
{
    // Each book shows its own failure; the first one that fails ends the deletion.
    for (const BookMonth& b : kLibros) {
        if (!named(b, libro))
            continue;
        for (const Remove r : b.borrados)
            if (r && !r(mes, sucursal))
                return false;
    }
    return true;
}
