/*
 * Gives the purchases window tests a period whose tables they can fill with plain SQL. SetUp opens
 * two databases: documents go into the books under "Nol", establishments and their monthly
 * settings into the definitions under "DefL". It also sets the session globals by hand, and leaves
 * no establishment, so a test must add those it needs. Tests call establishment and addDoc before
 * building the window that is to show the rows.
 */
#pragma once
// A taxpayer of October 2021 with its books database under "Nol", its Form 29 database open for
// the period and a definitions database; purchase rows are inserted directly.

#include "books/purchases/LibroCompras.h"
#include "books/store/BooksTemplates.h"
#include "tests/books/BooksFixture.h"
#include "tests/form29/F29Fixture.h"

#include <QDir>
#include <map>

namespace vt::test {

class PurchasesBookFixture : public BooksFixtureIn<F29Taxpayer> {
protected:
    void SetUp() override
    {
        // The base SetUp is not called: this one call is all it does.
        setPeriod(2021, 10);
        install.openPeriod(10, 2021);
        // The period's VAT rate, as every opening sets it: the purchase figures divide by it.
        gTasaIva = 19;
        gSesionLibros.nlNumItemSuc = 1;
        gSesionLibros.sRutaLibros = openBooks(books::layout::Generation::Current);
        gSesionLibros.sRutaDefinicion = folder + QStringLiteral("/DefL2021.mdb");
        ASSERT_TRUE(books::createDefinitionsDatabase(gSesionLibros.sRutaDefinicion));
        vt::db::Error err;
        ASSERT_TRUE(
            books::booksAliasManager().openAlias(gSesionLibros.sRutaDefinicion, QStringLiteral("DefL"), err, true))
            << describe(err).toStdString();
        // The alias was opened directly above, so the session's flag for it is set here by hand.
        gSesionLibros.bDefinicionAbierta = -1;
        // Whatever establishments the new database holds are removed, so the ids a test inserts
        // cannot meet existing ones.
        exec(defl(), QStringLiteral("DELETE FROM Sucursales"));
        exec(defl(), QStringLiteral("DELETE FROM SucDetalles"));
    }

    vt::db::Database& defl() { return books::aliasDatabase(QStringLiteral("DefL")); }

    // An establishment of October with the purchases book's entry type (0 detailed, 1 totalized).
    void establishment(int id, const QString& codigo, int ingreso)
    {
        exec(defl(),
             QStringLiteral("INSERT INTO Sucursales (nlNumItem, sCodSuc, sNomSuc, sDireccion) VALUES (?, ?, ?, ?)"),
             {id, codigo, QStringLiteral("Nombre ") + codigo, QStringLiteral("Dir ") + codigo});
        exec(defl(),
             QStringLiteral("INSERT INTO SucDetalles (nlNumItemSuc, nMesWrk, nEstado, nIngCom, nOriCom) "
                            "VALUES (?, 10, 1, ?, 0)"),
             {id, ingreso});
    }

    // Tests fill this by position, as in {30, 0, {}, true} for a void national document, so the
    // order of the fields matters as much as their defaults.
    struct Doc {
        int tipoCompra = 30;
        int tipoDoc = 0;
        std::map<QString, double> montos;
        bool nula = false;
        int sucursal = 1;
        int mes = 10;
        QString rut = QStringLiteral("111111111");
        QString fecha = QStringLiteral("2021-10-05");
        QString dato = QStringLiteral("      ");
    };

    // Stores the document under the next number and returns its key, read back as the highest one
    // in the table. Each entry of montos names a real column of FacturaCompras and adds one
    // column, one mark and one value together, which keeps the three lists in step: {"ndTotNeto",
    // 1000} adds a tenth of each.
    int addDoc(const Doc& d)
    {
        QString cols = QStringLiteral(
            "nlNumItemSuc, nMesWrk, nbTipoCompra, nbTipoDoc, sRut, nlNumDocTXT, dtFechaDoc, bNula, sCodDatoUsuario");
        QString marks = QStringLiteral("?, ?, ?, ?, ?, ?, ?, ?, ?");
        QVariantList p{d.sucursal, d.mes,           d.tipoCompra, d.tipoDoc, d.rut, QString::number(++numero_),
                       d.fecha,    d.nula ? -1 : 0, d.dato};
        for (const auto& [c, v] : d.montos) {
            cols += QStringLiteral(", ") + c;
            marks += QStringLiteral(", ?");
            p << v;
        }
        exec(nol(),
             QStringLiteral("INSERT INTO FacturaCompras (") + cols + QStringLiteral(") VALUES (") + marks
                 + QStringLiteral(")"),
             p);
        return scalar(nol(), QStringLiteral("SELECT Max(nlNumItem) FROM FacturaCompras")).toInt();
    }

    int count(const QString& sql, const QVariantList& p = {}) { return scalar(nol(), sql, p).toInt(); }

private:
    // Starts again in each test, as every test gets its own fixture object, so the first document
    // is number "1".
    int numero_ = 0;
};

} // namespace vt::test
