// The invoice counts of Form 29 line 7, code 131, by activity kind (LibVtaF29Det): eight monthly values of
// the sales book for the month and establishment in work.

#include "books/sales/ConteosL7.h"

#include "books/store/BooksSession.h"
#include "books/store/ValoresMensuales.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "session/BooksState.h"

namespace {
// Shared by the read and the write below, so a saved count is found again under the same book
// number.
constexpr int16_t kLibroVentas = 4;
}

// Position is the only link between a count and its stored name: index i here is index i of the
// arrays LeeConteosL7 returns and GrabaConteosL7 takes, so reordering the list would swap stored
// counts.
const std::array<QString, 8>& nombresConteosL7()
{
    static const std::array<QString, 8> nombres{
        QStringLiteral("ndCantFacExeL2CP"),  QStringLiteral("ndCantFacExeL2SP"),  QStringLiteral("ndCantFacExeL2TA"),
        QStringLiteral("ndCantFacExeL2MI"),  QStringLiteral("ndCantFacL7C131CP"), QStringLiteral("ndCantFacL7C131SP"),
        QStringLiteral("ndCantFacL7C131TA"), QStringLiteral("ndCantFacL7C131MI")};
    return nombres;
}

std::array<double, 8> LeeConteosL7()
{
    std::array<double, 8> v{};
    for (size_t i = 0; i < v.size(); ++i)
        LeeValorMensual(kLibroVentas, gSesionLibros.nMes, gSesionLibros.nlNumItemSuc, nombresConteosL7()[i], v[i]);
    return v;
}

bool GrabaConteosL7(const std::array<double, 8>& conteos, vt::db::Error& err)
{
    // All eight writes stand or fall together: a return before commit leaves the transaction
    // uncommitted, so counts already written in the loop are dropped too.
    vt::db::Transaction tx(vt::books::booksAliasManager(), err);
    if (!err.ok())
        return false;
    for (size_t i = 0; i < conteos.size(); ++i)
        if (!vt::books::escribeValorMensual(kLibroVentas, gSesionLibros.nMes, gSesionLibros.nlNumItemSuc,
                                            nombresConteosL7()[i], conteos[i], err))
            return false;
    return tx.commit(err);
}
