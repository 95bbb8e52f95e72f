#pragma once
// An empty books database and definitions database of a month, open as the books session's: for
// windows that work figures out of the books, such as the printed Form 29's sales by activity.

#include "books/store/BooksSession.h"
#include "books/store/BooksTemplates.h"
#include "platform/db/AliasManager.h"
#include "session/BooksState.h"

#include <gtest/gtest.h>

namespace vt::test {

struct EmptyBooks {
    EmptyBooks(const QString& folder, int month, int year)
    {
        gSesionLibros.nMes = static_cast<int16_t>(month);
        gSesionLibros.nAno = static_cast<int16_t>(year);
        gSesionLibros.sRutaLibros = folder + QStringLiteral("/Nol%1.mdb").arg(year);
        gSesionLibros.sRutaDefinicion = folder + QStringLiteral("/DefL%1.mdb").arg(year);
        EXPECT_TRUE(vt::books::createBooksDatabase(gSesionLibros.sRutaLibros));
        EXPECT_TRUE(vt::books::createDefinitionsDatabase(gSesionLibros.sRutaDefinicion));
        vt::db::Error err;
        EXPECT_TRUE(
            vt::books::booksAliasManager().openAlias(gSesionLibros.sRutaLibros, QStringLiteral("Nol"), err, true))
            << err.text.toStdString();
    }
    ~EmptyBooks() { vt::books::booksAliasManager().closeAll(); }
    EmptyBooks(const EmptyBooks&) = delete;
    EmptyBooks& operator=(const EmptyBooks&) = delete;
};

} // namespace vt::test
