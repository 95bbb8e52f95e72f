// The injection of a purchases file and a sales file killed at each write to each file it touches
// (the books, the exchange database, the canonical databases, the process registry), then run again
// as the program's start runs it: the books, the exchange database and the registry end as an
// unkilled injection leaves them, and so do the canonical records' marks: every document once.

#include "exchange/loading/ImportDriver.h"
#include "platform/fs/Files.h"
#include "session/InjectionState.h"
#include "tests/exchange/InjectionFixture.h"
#include "tests/support/KillAtWrite.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace vt::test {
namespace {

// SetUp builds one set of files ready for injection and keeps a copy of each. A run is then
// restore(), start() and everything(): the copies go back, the injection runs, and the result is
// read as text that can be compared with that of another run.
class InjectionKills : public InjectionFixture {
protected:
    // Paths only, no open connections: the files are opened and closed in each step, since
    // restore() replaces them between runs.
    QString libros, definiciones, intercambio, registro, ventas;
    QString copias;
    // The files restore() puts back. A file the injection writes must be listed here, or one run's
    // changes would reach the next.
    QStringList archivos;

    void SetUp() override
    {
        InjectionFixture::SetUp();
        libros = folder + QStringLiteral("/Nol2021.mdb");
        definiciones = folder + QStringLiteral("/Def2021.mdb");
        intercambio = folder + QStringLiteral("/IMPNOL21.MDB");
        // The folder has to exist before open() is called on the registry path inside it.
        vt::fs::ensureFolder(install.path(QStringLiteral("PAR")));
        registro = install.path(QStringLiteral("PAR/TolmarVIRUD21.mdb"));
        ventas = folder + QStringLiteral("/Proceso2.mdb");
        {
            // Both connections live only in this block, so they are closed before the files are
            // copied below.
            vt::db::Database imp = open(intercambio);
            vt::db::Database virud = open(registro);
            vt::db::Error err;
            ASSERT_TRUE(imp.execute(QStringLiteral("CREATE TABLE DESCFILE (cPltName TEXT(255), cFileName TEXT(255), "
                                                   "nState SHORT, nCertType SHORT, nOrigen SHORT, nDest SHORT, "
                                                   "nAno SHORT, nDelType SHORT)"),
                                    err));
            ASSERT_TRUE(virud.execute(
                QStringLiteral("CREATE TABLE tblArch (cRut TEXT(9), cCanonica TEXT(255), nEstado SHORT)"), err));
            // One ready entry for purchases, type 12, and one for sales, type 9. Each path goes
            // both into DESCFILE and into tblArch, so the two databases name the same canonical
            // file.
            for (const auto& [ruta, archivo, tipo] :
                 {std::tuple{canonica, "COMPRAS.TXT", 12}, std::tuple{ventas, "VENTAS.TXT", 9}}) {
                // The three parameters fill cPltName, cFileName and nCertType; the rest are fixed,
                // with nState at 4. The test later looks for the purchases row with the same
                // values except nState, which must have become 6.
                ASSERT_TRUE(imp.execute(QStringLiteral("INSERT INTO DESCFILE VALUES (?, ?, 4, ?, 4, 3, 2021, 0)"),
                                        {ruta, QString::fromLatin1(archivo), tipo}, err));
                ASSERT_TRUE(
                    virud.execute(QStringLiteral("INSERT INTO tblArch VALUES ('123456785', ?, 4)"), {ruta}, err));
            }
        }
        // A month the purchases file replaces, and a person it finds.
        exec(nol(), QStringLiteral("INSERT INTO FacturaCompras (nlNumItemSuc, nMesWrk, nlNumDoc) VALUES (1, 10, 99)"));
        // Documents 100 and 101 take the place of document 99 in the book. The second has a RUT
        // and a name of its own, so the file brings two different suppliers.
        addPurchase(canonica, QStringLiteral("COMPRAS_TXT"), {{QStringLiteral("lNumDoc"), QStringLiteral("100")}});
        addPurchase(canonica, QStringLiteral("COMPRAS_TXT"),
                    {{QStringLiteral("lNumDoc"), QStringLiteral("101")},
                     {QStringLiteral("cRut"), QStringLiteral("9.876.543-3")},
                     {QStringLiteral("cNombre"), QStringLiteral("Proveedor Dos")}});
        createSalesCanonical(ventas, QStringLiteral("VENTAS_TXT"));
        for (const char* numero : {"500", "501"})
            addRecord(ventas, QStringLiteral("VENTAS_TXT"),
                      {{QStringLiteral("nAno"), 2021},
                       {QStringLiteral("nMesWrk"), 10},
                       {QStringLiteral("cSucursal"), QStringLiteral("CASMAT")},
                       {QStringLiteral("cRut"), QStringLiteral("11.111.111-1")},
                       {QStringLiteral("cNombre"), QStringLiteral("Cliente Uno")},
                       {QStringLiteral("nActiv"), QStringLiteral("cp")},
                       {QStringLiteral("nTipoDoc"), QStringLiteral("fa")},
                       {QStringLiteral("lNumDoc"), QString::fromLatin1(numero)},
                       {QStringLiteral("nDia"), 5},
                       {QStringLiteral("dTotNeto"), 1000.0},
                       {QStringLiteral("dIva"), 190.0}},
                      {});
        // Every file closed, kept as it is now: each run starts from these.
        books::booksAliasManager().closeAll();
        // The list is made and copied only after closeAll(), so that no connection still holds
        // pending changes to a file being copied.
        archivos = {libros, definiciones, intercambio, registro, canonica, ventas};
        copias = folder + QStringLiteral("/copias");
        ASSERT_TRUE(QDir().mkpath(copias));
        for (const QString& a : archivos)
            ASSERT_TRUE(QFile::copy(a, copia(a)));
    }

    // Copies are kept flat under their file name alone, so two listed files may not share a name
    // even when their folders differ.
    QString copia(const QString& a) const { return copias + QLatin1Char('/') + QFileInfo(a).fileName(); }

    // Brings the files back to the state SetUp left. Connections are closed first, since an open
    // one would go on using the removed file, and the old file is removed because QFile::copy does
    // not overwrite.
    void restore()
    {
        books::booksAliasManager().closeAll();
        for (const QString& a : archivos) {
            QFile::remove(a);
            // A killed write can leave a rollback journal. SQLite would take it for that of the
            // restored copy and roll its old pages back into it.
            QFile::remove(a + QStringLiteral("-journal"));
            QFile::copy(copia(a), a);
        }
    }

    // What the program's start does: the year's books and definitions open, and the files left
    // ready are injected.
    static void start(const QString& libros, const QString& definiciones)
    {
        vt::db::Error err;
        books::booksAliasManager().openAlias(libros, QStringLiteral("Nol"), err, true);
        books::booksAliasManager().openAlias(definiciones, QStringLiteral("DefL"), err);
        // This flag is shared session state, so it is cleared at each start: a value left by an
        // earlier run must not decide this one.
        vt::session::injection.bCancel = false;
        if (RevisaArchivosImportador(QStringLiteral("12345678"), 3, 2021))
            InyectaArchivosImportador(QStringLiteral("12345678"), 3, 2021);
        // With the aliases closed, rows() and links() read the finished files through connections
        // of their own, and restore() can replace them.
        books::booksAliasManager().closeAll();
    }

    // Every row of every table of a database file, as text, in a stable order.
    static QStringList rows(const QString& path)
    {
        vt::db::Database db = open(path);
        vt::db::Error err;
        QStringList out;
        for (const QString& t : db.tables(err)) {
            auto rs = db.openRecordset(QStringLiteral("SELECT * FROM \"") + t + QStringLiteral("\""), err);
            QStringList filas;
            for (; !rs.eof(); rs.moveNext()) {
                // Of the columns starting with nlNumItem only nlNumItemSuc is kept:
                // nlNumItemFacCom is skipped, for instance. A null is written as ∅, so it differs
                // from an empty text.
                QStringList campos;
                // A document taken again gets a new item number: what it holds is compared, and
                // its details' links apart (links()).
                for (int c = 0; c < rs.fieldCount(); ++c)
                    if (!rs.fieldName(c).startsWith(QLatin1String("nlNumItem"), Qt::CaseInsensitive)
                        || rs.fieldName(c).compare(QLatin1String("nlNumItemSuc"), Qt::CaseInsensitive) == 0)
                        campos << (rs.value(c).isNull() ? QStringLiteral("∅") : rs.value(c).toString());
                filas << t + QLatin1Char(':') + campos.join(u'|');
            }
            // Sorted within each table, because a document injected again may be stored at another
            // place than in the unkilled run.
            filas.sort();
            out << filas;
        }
        return out;
    }

    // Each book's details and the documents they belong to.
    QStringList links()
    {
        // Gives two texts for each book. The first lists the document number once per detail
        // joined to it, and once when it has none, so a doubled detail shows as "100,100,101". The
        // second counts the details whose document is gone. The item numbers themselves do not
        // appear, so they may differ between runs.
        vt::db::Database db = open(libros);
        QStringList out;
        for (const auto& [libro, detalle, clave] : {std::tuple{"FacturaCompras", "FacCompraDetalle", "nlNumItemFacCom"},
                                                    std::tuple{"VentasFacturaNac", "DetFisNac", "nlNumItemDoc"}})
            out << scalar(db, QStringLiteral("SELECT group_concat(d, ',') FROM (SELECT l.nlNumDoc AS d FROM %1 l "
                                             "LEFT JOIN %2 x ON x.%3 = l.nlNumItem ORDER BY l.nlNumDoc)")
                                  .arg(QLatin1String(libro), QLatin1String(detalle), QLatin1String(clave)))
                       .toString()
                << scalar(db, QStringLiteral("SELECT Count(*) FROM %2 WHERE %3 NOT IN (SELECT nlNumItem FROM %1)")
                                  .arg(QLatin1String(libro), QLatin1String(detalle), QLatin1String(clave)))
                       .toString();
        return out;
    }

    QStringList everything()
    {
        QStringList out;
        // The definitions database is restored with the others but not compared.
        for (const QString& a : {libros, intercambio, registro, canonica, ventas})
            out << rows(a);
        return out << links();
    }
};

TEST_F(InjectionKills, AKillAtAnyWriteEndsAsTheUnkilledInjectionOnceStartedAgain)
{
    // The reference run, without a kill, starts from the same restored copies as the runs compared
    // with it.
    restore();
    start(libros, definiciones);
    const QStringList unkilled = everything();
    {
        vt::db::Database l = open(libros);
        // Two and not three: 100 and 101 are in, and the earlier document 99 of the same month is
        // out. Without these checks a reference that injected nothing could match runs that also
        // injected nothing.
        ASSERT_EQ(scalar(l, QStringLiteral("SELECT Count(*) FROM FacturaCompras")).toInt(), 2);
        ASSERT_EQ(scalar(l, QStringLiteral("SELECT Count(*) FROM VentasFacturaNac")).toInt(), 2);
    }
    ASSERT_TRUE(
        unkilled.contains(QStringLiteral("DESCFILE:") + canonica + QStringLiteral("|COMPRAS.TXT|6|12|4|3|2021|0")))
        << unkilled.join('\n').toStdString();

    // A name may be just part of a file name: "Proceso" fits Proceso2.mdb.
    for (const char* archivo : {"Nol2021.mdb", "IMPNOL21.MDB", "Proceso", "TolmarVIRUD21"}) {
        long muertes = 0;
        // The kill moves one write further each time, until a run ends before its nth write. With
        // three writes to a file, n = 1 to 3 are killed, n = 4 is not, and muertes ends at 3.
        for (long n = 1;; ++n) {
            SCOPED_TRACE(std::string(archivo) + ", write " + std::to_string(n));
            restore();
            const QString l = libros, d = definiciones;
            const bool killed = killat::killedAt(archivo, n, [&] { start(l, d); });
            // The second start is made after an unkilled run too, so the last pass checks that
            // starting again over a finished injection adds no document.
            start(libros, definiciones);
            EXPECT_EQ(everything(), unkilled);
            if (!killed)
                break;
            ++muertes;
        }
        // A name that matched no written file would leave the loop at n = 1 with nothing tested;
        // this makes that case fail.
        EXPECT_GT(muertes, 0) << archivo;
    }
}

} // namespace
} // namespace vt::test
