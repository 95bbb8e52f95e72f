// A new document through every store that adds one (the entry windows' and transfers' stores and
// the loaders' entities): stored whole, every amount it leaves empty 0, or not stored at all when
// the store answers that it was not saved. Another workstation taking the books lock, a write that
// fails and a kill at any write of the save each leave the document once or not at all.

#include "books/purchases/ComprasStore.h"
#include "books/purchases/clsCompra.h"
#include "books/remunerations/ClsRemuneracion.h"
#include "books/remunerations/RemStore.h"
#include "books/sales/BoletasDevoluciones.h"
#include "books/sales/VentasNac.h"
#include "books/withholdings/ClsRetencion.h"
#include "books/withholdings/Retenciones.h"
#include "platform/db/internal/DbInternal.h"
#include "tests/books/remunerations/RemFixture.h"
#include "tests/support/HeldByAnotherProcess.h"
#include "tests/support/KillAtWrite.h"

#include <sqlite3.h>

#include <cerrno>
#include <functional>
#include <string_view>

namespace vt::test {
namespace {

struct Store {
    const char* name;
    const char* table;
    std::function<bool()> save; // true when the store answers that the document was saved
};

class NewDocuments : public RemFixture {
protected:
    QString path;

    void SetUp() override
    {
        RemFixture::SetUp();
        path = gSesionLibros.sRutaLibros;
        gIdContribuyente = 7;
        gIdProducto = 2;
    }

    // A national sale of month 10 of the head office; a key of 0 is a new document.
    static bool sale(int32_t item, const char* numero, const QDate& date)
    {
        RegVtaNac r;
        r.nlNumItem = item;
        r.nlNumItemSuc = 1;
        r.nMesWrk = 10;
        r.sRut = QStringLiteral("222222222");
        r.nlNumDoctxt = QLatin1String(numero);
        r.dtFechaDoc = date;
        r.ndTotNeto = 5000;
        return gBARegVtaNac_Update(r);
    }

    // Every store that adds a document, each call a new document of month 10 of the head office.
    std::vector<Store> stores()
    {
        const auto date = QDate(2021, 10, 5);
        return {
            {"purchases", "FacturaCompras",
             [=] {
                 RegCom r;
                 r.nlNumItemSuc = 1;
                 r.nMesWrk = 10;
                 r.nbTipoCompra = 30;
                 r.sRut = QStringLiteral("111111111");
                 r.nlNumDocTXT = QStringLiteral("100");
                 r.dtFechaDoc = date;
                 r.ndNetoGastos = 1000;
                 return gBARegCom_Update(r);
             }},
            {"national sales", "VentasFacturaNac", [=] { return sale(0, "77", date); }},
            {"national sales under a key gone meanwhile", "VentasFacturaNac", [=] { return sale(9999, "78", date); }},
            {"receipts", "VentasBoletas",
             [=] {
                 RegVtaBol r;
                 r.nlNumItemSuc = 1;
                 r.nMesWrk = 10;
                 r.dtFechaDoc = date;
                 r.niCantidad = 25;
                 r.ndTotNeto = 1190;
                 return gBARegVtaBol_Update(r);
             }},
            {"returns", "VentasDevolucion",
             [=] {
                 RegVtaDev r;
                 r.nlNumItemSuc = 1;
                 r.nMesWrk = 10;
                 r.dtFechaDoc = date;
                 r.nlNumBoleta = 55;
                 r.ndTotNeto = 119;
                 return gBARegVtaDev_Update(r);
             }},
            {"remunerations", "Remuneraciones",
             [] {
                 RegRem r;
                 r.sRut = QStringLiteral("123456785");
                 r.nMesWrk = 10;
                 r.nlNumItemSuc = 1;
                 r.ndImptoUnico = 1234;
                 return !gBARegRem_Update(r);
             }},
            {"withholdings", "Retenciones",
             [=] {
                 RegRet r;
                 r.sRut = QStringLiteral("011111111");
                 r.nMesWrk = 10;
                 r.nlNumItemSuc = 1;
                 r.nbTipo = 1;
                 r.nlNumDoctxt = QStringLiteral("12");
                 r.dtFechaDoc = date;
                 r.ndBruto = 1000;
                 return !gBARegRet_Update(r);
             }},
            {"loaded purchases", "FacturaCompras",
             [this, date] {
                 clsCompra c;
                 c.Cn = &books::booksAliasManager();
                 c.dbCn = &nol();
                 c.nlNumItemSuc = 1;
                 c.nMeswrk = 10;
                 c.cRut = QStringLiteral("111111111");
                 c.nbTipoCompra = 30;
                 c.nlNumDoc = QStringLiteral("300");
                 c.dtFechaDoc = date;
                 c.ndNetoGastos = 1000;
                 return c.dbcAgregar() == 0;
             }},
            {"loaded remunerations", "Remuneraciones",
             [this] {
                 clsRemuneracion c;
                 c.Cn = &books::booksAliasManager();
                 c.dbCn = &nol();
                 c.cRut = QStringLiteral("123456785");
                 c.nMeswrk = 10;
                 c.nlNumItemSuc = 1;
                 c.ndSueldoBase = 1000000;
                 return c.dbcAgregar() == 0;
             }},
            {"loaded withholdings", "Retenciones",
             [this] {
                 ClsRetencion c;
                 c.Cn = &books::booksAliasManager();
                 c.dbCn = &nol();
                 c.nlNumItemSuc = 1;
                 c.nMeswrk = 10;
                 c.cRut = QStringLiteral("011111111");
                 c.nbTipo = 1;
                 c.nlNumDoc = QStringLiteral("13");
                 c.ndBruto = 1000;
                 return c.dbcAgregar() == 0;
             }},
        };
    }

    int rows(const Store& s) { return count(QStringLiteral("SELECT Count(*) FROM ") + QLatin1String(s.table)); }
    // Rows with an amount left empty.
    int halfRows(const Store& s)
    {
        vt::db::Error err;
        QStringList empty;
        for (const auto& c : nol().columns(QLatin1String(s.table), err))
            if (c.name.startsWith(QLatin1String("nd"), Qt::CaseInsensitive))
                empty << QLatin1Char('[') + c.name + QStringLiteral("] IS NULL");
        return count(QStringLiteral("SELECT Count(*) FROM ") + QLatin1String(s.table) + QStringLiteral(" WHERE ")
                     + empty.join(QStringLiteral(" OR ")));
    }
    void empty(const Store& s) { exec(nol(), QStringLiteral("DELETE FROM ") + QLatin1String(s.table)); }

    // After a save that answered `saved`: the document is there once and whole, or not at all and
    // the next save stores it once.
    void storedOnceOrNotAtAll(const Store& s, bool saved)
    {
        if (!saved) {
            EXPECT_EQ(rows(s), 0) << "a save answered not saved";
            EXPECT_TRUE(s.save()) << gMensaje.toStdString();
        }
        EXPECT_EQ(rows(s), 1);
        EXPECT_EQ(halfRows(s), 0);
    }
};

// The other workstation takes the books lock before the save, or the moment the store's insert
// has run (at the next statement of the save, past the wait); the store answers not saved only
// when nothing of the document was stored.
TEST_F(NewDocuments, AnotherWorkstationsLockLeavesTheDocumentOnceOrNotAtAll)
{
    for (const Store& s : stores()) {
        for (const bool afterInsert : {false, true}) {
            SCOPED_TRACE(std::string(s.name) + (afterInsert ? ", lock taken after the insert" : ", lock held"));
            empty(s);
            exec(nol(), QStringLiteral("PRAGMA busy_timeout = 200"));
            struct Watch {
                HeldByAnotherProcess other;
                bool inserted = false;
            } watch{HeldByAnotherProcess(path, "BEGIN IMMEDIATE", afterInsert)};
            sqlite3* db = nol().connection()->db;
            if (afterInsert)
                sqlite3_trace_v2(
                    db, SQLITE_TRACE_STMT,
                    [](unsigned, void* context, void*, void* text) {
                        auto& w = *static_cast<Watch*>(context);
                        if (w.inserted)
                            w.other.take();
                        w.inserted = w.inserted || QByteArray(static_cast<const char*>(text)).startsWith("INSERT");
                        return 0;
                    },
                    &watch);
            const bool saved = s.save();
            sqlite3_trace_v2(db, 0, nullptr, nullptr);
            if (!afterInsert) {
                EXPECT_TRUE(watch.other.held());
                EXPECT_FALSE(saved);
            }
            watch.other.release();
            storedOnceOrNotAtAll(s, saved);
        }
    }
}

// The disk stops taking the save's writes to the books file from its n-th on (I/O errors), for
// every n the save has.
TEST_F(NewDocuments, AFailedWriteLeavesTheDocumentOnceOrNotAtAll)
{
    for (const Store& s : stores()) {
        for (long n = 1;; ++n) {
            SCOPED_TRACE(std::string(s.name) + ", write " + std::to_string(n));
            empty(s);
            killat::failFrom("Nol2021.mdb", n);
            const bool saved = s.save();
            const bool failed = killat::gWrites >= n;
            killat::arm("", 0);
            storedOnceOrNotAtAll(s, saved);
            if (!failed)
                break;
        }
    }
}

// A process killed at the n-th write of the save to the books file, for every n the save has.
TEST_F(NewDocuments, AKillAtAnyWriteLeavesTheDocumentWholeOrNotAtAll)
{
    for (const Store& s : stores()) {
        for (long n = 1;; ++n) {
            SCOPED_TRACE(std::string(s.name) + ", write " + std::to_string(n));
            empty(s);
            const bool killed = killat::killedAt("Nol2021.mdb", n, [&] { s.save(); });
            EXPECT_LE(rows(s), 1);
            EXPECT_EQ(halfRows(s), 0);
            if (!killed) {
                EXPECT_EQ(rows(s), 1);
                break;
            }
        }
    }
}

} // namespace
} // namespace vt::test
