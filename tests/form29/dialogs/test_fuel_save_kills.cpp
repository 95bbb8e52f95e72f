// The fuel tax dialog's save killed at each of its writes to the Form 29 database and to the book
// totals file (and the note beside it), in a month with a book totals file and in one without: after
// the next opening the records and the file agree, both as before the save or both as the unkilled
// save. The taxpayer's folder is spelled RUTS on disk, as an installation lays it, while the name the
// program builds says Ruts.

#include "common/ui/InputControls.h"
#include "form29/CodeStore.h"
#include "form29/MonthExtras.h"
#include "form29/dialogs/FuelTaxDialogs.h"
#include "form29/feed/BookTotalsFile.h"
#include "platform/fs/Files.h"
#include "session/F29State.h"
#include "tests/form29/FuelFixture.h"
#include "tests/form29/feed/PurchaseSummaryColumns.h"
#include "tests/form29/pages/PageFixture.h"
#include "tests/support/HeldByAnotherProcess.h"
#include "tests/support/KillAtWrite.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

struct FuelSave : vt::test::PageMonth {
    QString archivo; // the book totals file where reading and writing find it

    explicit FuelSave(bool conArchivo) : PageMonth(1, 2016)
    {
        vt::test::addFuelTables(*this);
        double numErr = 0;
        CreaTablaF29Child(numErr);
        vt::test::widenPurchaseSummary();
        vt::db::Error err;
        EXPECT_TRUE(CreaFilaComdataMes(err)) << err.text.toStdString();
        vt::dialogs::registerFuelTaxDialogs();
        vt::session::f29.posicionCmbPor544 = 99;
        archivo = vt::fs::resolveForWrite(ArchivoTotalesLibros(CarpetaTotalesLibros(), 1, 2016));
        EXPECT_FALSE(archivo.isEmpty());
        EXPECT_FALSE(archivo.contains(QStringLiteral("/Ruts/"))) << archivo.toStdString();
        if (conArchivo) {
            QFile f(archivo);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("[Compras]\r\nndc544=7\r\nndc744=7\r\nndc544POR=3\r\n[Ventas]\r\nndc20=1\r\n");
        }
    }

    // The dialog opened by F2 on code 127's cell, the credit 50.000 / 40.000 typed, and its close.
    void save(const std::function<void()>& beforeClose = {})
    {
        auto w = open(QStringLiteral("frmF29_2_2016"));
        ASSERT_TRUE(w);
        messages().onModal([&](QDialog& d) {
            auto& x = dynamic_cast<Dbx52&>(d);
            for (const auto& [n, v] : {std::pair{12, 100000.0}, {6, 2000.0}, {18, 50000.0}, {7, 1000.0}}) {
                x.tnoMonto(n)->setValue(v);
                emit x.tnoMonto(n)->LostFocus();
            }
            x.CmbPor->setCurrentIndex(0);
            emit x.CmbPor->activated(0);
            if (beforeClose)
                beforeClose();
            x.cmdAceptar_Click();
            if (x.result() != QDialog::Accepted)
                x.reject();
        });
        emit w->findChild<TextNumero*>(QStringLiteral("tnoMonto(26)"))->Navegar();
        messages().onModal({});
    }

    // The records the save writes, and the book totals file's bytes.
    QStringList stored()
    {
        QStringList out;
        for (const char* c : {"ndc127", "ndc544", "ndc544A", "ndc742", "ndc744", "ndc745"})
            out << QString::number(num(c));
        out << scalar("SELECT group_concat(Base4 || '/' || BasePOR || '/' || imp544A) FROM IEPD").toString()
            << scalar("SELECT group_concat(TRAMO5 || '/' || SUMA) FROM L36COD544").toString();
        QFile f(archivo);
        out << QString::fromLatin1(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)"));
        return out;
    }

    // What the next opening does with the file before any figure is read from it.
    void nextOpening() { CompletaIniComprasIEPD(CarpetaTotalesLibros(), 2016); }
};

TEST(FuelSaveKills, AKillAtAnyWriteLeavesRecordsAndFileAgreeingAfterTheNextOpening)
{
    for (const bool conArchivo : {true, false}) {
        SCOPED_TRACE(conArchivo ? "a book totals file there" : "no book totals file");
        QStringList antes, unkilled;
        {
            FuelSave t(conArchivo);
            antes = t.stored();
            t.save();
            unkilled = t.stored();
            ASSERT_TRUE(unkilled.last().contains("ndc744POR=40000")) << unkilled.join('|').toStdString();
            ASSERT_NE(antes, unkilled);
        }
        // The book totals file and its note are written through nameless temporary files of their
        // folder ("<folder>/#<inode>" to the system), then linked under their names.
        for (const char* destino : {"TOLF2916", "/#"}) {
            long muertes = 0;
            bool vistoAntes = false, vistoDespues = false;
            for (long n = 1;; ++n) {
                SCOPED_TRACE(std::string(destino) + ", write " + std::to_string(n));
                FuelSave t(conArchivo);
                const QByteArray texto = std::string_view(destino) == "/#"
                                             ? QFileInfo(t.archivo).absolutePath().toLocal8Bit() + destino
                                             : QByteArray(destino);
                const bool killed = vt::test::killat::killedAt(
                    texto.constData(), 0, [&] { t.save([&] { vt::test::killat::arm(texto.constData(), n); }); });
                // Without a kill the child ended normally: the sweep is over.
                if (!killed)
                    break;
                ++muertes;
                t.reload();
                t.nextOpening();
                const QStringList ahora = t.stored();
                EXPECT_TRUE(ahora == antes || ahora == unkilled) << ahora.join('|').toStdString();
                vistoAntes = vistoAntes || ahora == antes;
                vistoDespues = vistoDespues || ahora == unkilled;
                EXPECT_FALSE(QFile::exists(t.archivo + QStringLiteral(".pen")));
            }
            EXPECT_GT(muertes, 0);
            if (std::string_view(destino) == "TOLF2916")
                EXPECT_TRUE(vistoAntes && vistoDespues);
        }
    }
}

// Another program reading TOLF2916.mdb during the save's COMMIT refuses it: the records go back,
// and the book totals file is left as it was, or absent where there was none; then the same close
// stores both.
TEST(FuelSaveKills, ARefusedCommitLeavesTheBookTotalsFileAsItWas)
{
    for (const bool conArchivo : {true, false}) {
        SCOPED_TRACE(conArchivo ? "a book totals file there" : "no book totals file");
        FuelSave t(conArchivo);
        t.exec("PRAGMA busy_timeout = 100");
        const QStringList antes = t.stored();
        t.save([&] {});
        const QStringList unkilled = t.stored();
        FuelSave u(conArchivo);
        u.exec("PRAGMA busy_timeout = 100");
        {
            std::unique_ptr<vt::test::HeldByAnotherProcess> lector;
            u.save([&] {
                lector = std::make_unique<vt::test::HeldByAnotherProcess>(vt::f29::f29Database().path(),
                                                                          "BEGIN; SELECT count(*) FROM sqlite_master;");
                ASSERT_TRUE(lector->held());
            });
        }
        ASSERT_FALSE(u.messages().boxTexts().isEmpty());
        EXPECT_TRUE(u.messages().boxTexts().first().startsWith("Error 3218"))
            << u.messages().boxTexts().first().toStdString();
        u.reload();
        EXPECT_EQ(u.stored(), antes);
        EXPECT_EQ(QFile::exists(u.archivo), conArchivo);
        EXPECT_FALSE(QFile::exists(u.archivo + QStringLiteral(".pen")));
        u.nextOpening();
        EXPECT_EQ(u.stored(), antes);
        u.save();
        u.reload();
        EXPECT_EQ(u.stored(), unkilled);
    }
}

} // namespace
