// The documents a book holds for an establishment's month, counted and deleted by the book itself.

#include "books/store/BookMonths.h"

#include <algorithm>
#include <map>

namespace {

// Keeps one month object for a book number and lets callers count or delete that book's documents
// through it. Modules hand theirs to registerBookMonth, which accepts the numbers of monthBooks,
// and bookMonth finds it again. The map stores bare addresses, so a registered object must outlive
// its use; being local, it is built on first call, even from a static initialiser.
std::map<int16_t, const vt::books::BookMonth*>& registrados()
{
    static std::map<int16_t, const vt::books::BookMonth*> libros;
    return libros;
}

} // namespace

bool vt::books::BookMonthOf::count(double& cuenta, int16_t mes, int32_t sucursal) const
{
    cuenta = 0;
    bool ok = true;
    for (const Count c : cuentas_) {
        double n = 0;
        // The call stands left of ok, so an earlier failure does not skip it.
        ok = c(n, mes, sucursal) && ok;
        cuenta += n;
    }
    return ok;
}

bool vt::books::BookMonthOf::remove(int16_t mes, int32_t sucursal) const
{
    for (const Remove r : borrados_)
        if (!r(mes, sucursal))
            return false;
    return true;
}

const std::vector<int16_t>& vt::books::monthBooks()
{
    static const std::vector<int16_t> libros{1, 2, 3, 40, 41, 43};
    return libros;
}

bool vt::books::registerBookMonth(int16_t libro, const BookMonth& mes)
{
    const auto& libros = monthBooks();
    if (std::find(libros.begin(), libros.end(), libro) == libros.end())
        return false;
    // emplace leaves an existing entry untouched and then gives false.
    return registrados().emplace(libro, &mes).second;
}

const vt::books::BookMonth* vt::books::bookMonth(int16_t libro)
{
    const auto it = registrados().find(libro);
    return it == registrados().end() ? nullptr : it->second;
}
