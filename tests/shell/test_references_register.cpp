// The foreign references register: roles kept while a book points to the reference, checks in
// their precedence, duplicates, and deletes refused while used or when the books cannot be asked.

#include "books/store/BasesLibros.h"
#include "books/store/BooksSession.h"
#include "books/store/BooksTemplates.h"
#include "books/store/Referencias.h"
#include "common/ui/GridModels.h"
#include "platform/db/AliasManager.h"
#include "platform/db/Database.h"
#include "session/BooksState.h"
#include "session/Period.h"
#include "shell/ReferencesRegister.h"
#include "shell/ui/frmRefExp.h"
#include "tests/shell/DeleteRace.h"
#include "tests/support/HeldByAnotherProcess.h"
#include "tests/support/Snapshot.h"
#include "tests/support/TempInstall.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTableView>

#include <gtest/gtest.h>

namespace referencias = vt::shell::referencias;
using vt::msg::Answer;

namespace {

// Fixture with the 2021 books of one taxpayer and three references: ACME, used by a purchase and
// an export sale, BETA, used by a withholding, and LIBRE, used by nothing. The tests rely on their
// keys 1, 2 and 3 and on their order in the grid.
class ReferencesTest : public ::testing::Test {
protected:
    vt::test::TempInstall install;
    // Members are initialised in the order they are declared, so install has to stay above this
    // line.
    QString folder = install.taxpayerFolder(QStringLiteral("12345678"));

    void SetUp() override
    {
        gAnoTrabajo = 2021;
        gSesionLibros.nAno = 2021;
        // The file has to exist before the alias is opened on it. From then on books and scalar
        // reach it through booksDatabase().
        ASSERT_TRUE(vt::books::createBooksDatabase(folder + QStringLiteral("/Nol2021.mdb")));
        vt::db::Error err;
        ASSERT_TRUE(vt::books::booksAliasManager().openAlias(folder + QStringLiteral("/Nol2021.mdb"),
                                                             QStringLiteral("Nol"), err, true));
        // The three flags are the purchase, sale and withholding roles, with -1 for yes and 0 for
        // no.
        books(
            "INSERT INTO ReferenciaExp (nlNumItem, sNumRef, sNombre, bLibroCompra, bLibroVenta, bLibroReten) VALUES "
            "(1, 'ACME', 'Acme Inc', -1, -1, 0), (2, 'BETA', 'Beta Ltd', 0, -1, -1), (3, 'LIBRE', 'Libre', 0, 0, -1)");
        // A document points to its reference through nlNumItemRefExp. BETA has the sale role but
        // no sale, and LIBRE the withholding role but no withholding, so a role alone does not
        // make a reference used.
        books("INSERT INTO VentasFacturaExp (nMesWrk, nlNumItemSuc, nlNumItemRefExp) VALUES (2, 1, 1)");
        books("INSERT INTO FacturaCompras (nMesWrk, nlNumItemSuc, nlNumItemRefExp) VALUES (2, 1, 1)");
        books("INSERT INTO Retenciones (nMesWrk, nlNumItemSuc, nlNumItemRefExp) VALUES (2, 1, 2)");
    }
    void books(const char* sql)
    {
        vt::db::Error err;
        ASSERT_TRUE(vt::books::booksDatabase().execute(QString::fromUtf8(sql), err)) << err.text.toStdString();
    }
    // The error is not passed on, so a query that fails can show itself only through the value the
    // caller compares.
    QVariant scalar(const char* sql)
    {
        vt::db::Error err;
        return vt::books::booksDatabase().scalar(QString::fromUtf8(sql), err);
    }
};

TEST_F(ReferencesTest, ClearedRolesInOrderAndChecksInPrecedence)
{
    struct RoleCase {
        int32_t clave;
        // Both arrays run purchase, sale, withholding: the roles as loaded, then as they are now.
        // The expected result is the index of the first role that was cleared while a document
        // still needs it, or -1.
        std::array<bool, 3> cargados, actuales;
        int refused;
    };
    const RoleCase roles[] = {
        {1, {true, true, false}, {false, false, false}, 0}, // supplier first
        {1, {true, true, false}, {true, false, false}, 1},
        {2, {false, true, true}, {false, true, false}, 2},
        {2, {false, true, true}, {false, false, true}, -1}, // no export sale points to BETA
    };
    for (const RoleCase& c : roles) {
        // Starts as true so that the check below proves the call itself set it to false.
        bool fallo = true;
        EXPECT_EQ(referencias::rolRechazado(c.clave, c.cargados, c.actuales, fallo), c.refused) << c.clave;
        EXPECT_FALSE(fallo);
    }
    struct CheckCase {
        const char* numero;
        const char* nombre;
        std::array<bool, 3> roles;
        const char* message;
    };
    // Each case cures the fault of the one before, which fixes the order of the checks: number,
    // name, role. The first lacks all three and is told about the number alone. A text of one
    // space counts as empty.
    const CheckCase checks[] = {
        {" ", "", {}, "Debe ingresar la Referencia."},
        {"X", " ", {}, "Debe ingresar el Nombre."},
        {"X", "Y", {}, "Debe asociar al menos un tipo de relación comercial a esta Persona y/o Empresa."},
        {"X", "Y", {false, false, true}, ""},
    };
    for (const CheckCase& c : checks) {
        int campo = 0;
        EXPECT_EQ(
            referencias::Validar_RE({QString::fromLatin1(c.numero), QString::fromLatin1(c.nombre), c.roles}, campo),
            QString::fromUtf8(c.message));
    }
}

TEST_F(ReferencesTest, EntryWindowDuplicatesOwnTextAndTrimming)
{
    // The windows in these tests take the reference to edit from this global, so it is set before
    // one is built; 2 is BETA.
    gIdRegistro = 2;
    {
        frmDetRefExp w;
        w.findChild<QLineEdit*>(QStringLiteral("TxtNumRef"))->setText(QStringLiteral("ACME"));
        w.cmdAceptar_Click();
        EXPECT_EQ(install.messages().boxTexts().last(), QStringLiteral("La Referencia ingresada ya existe."));
        // BETA's own number with spaces around it. It must be trimmed, and must not count as a
        // duplicate of the very reference being edited.
        w.findChild<QLineEdit*>(QStringLiteral("TxtNumRef"))->setText(QStringLiteral("  BETA "));
        w.findChild<QLineEdit*>(QStringLiteral("txtNombre"))->setText(QStringLiteral(" Beta SA "));
        w.cmdAceptar_Click();
        EXPECT_EQ(w.result(), QDialog::Accepted);
    }
    EXPECT_EQ(scalar("SELECT sNombre || '|' || sNumRef FROM ReferenciaExp WHERE nlNumItem = 2").toString(),
              QStringLiteral("Beta SA|BETA"));
}

// A number typed in the form of the program's own ("F" first, any case) would never show in the books
// nor their prints: refused, nothing written. A reference that already had such a number keeps it.
TEST_F(ReferencesTest, EntryWindowRefusesANumberOfTheProgramsOwnForm)
{
    // Written by SQL because the window would refuse such a number; it plays the reference that
    // already had one.
    books("INSERT INTO ReferenciaExp (nlNumItem, sNumRef, sNombre, bLibroCompra, bLibroVenta, bLibroReten) VALUES "
          "(4, 'F000004', 'Generada', 0, -1, 0)");
    // The inner ORDER BY keeps the joined text the same from call to call, so comparing two of
    // them shows any row added, lost or changed.
    const auto filas = [this] {
        return scalar("SELECT group_concat(nlNumItem || sNumRef || sNombre, '|') FROM (SELECT * FROM ReferenciaExp "
                      "ORDER BY nlNumItem)")
            .toString();
    };
    const QString antes = filas();
    // Key 0 is a new reference and 3 an edit of LIBRE. The leading space and small letters of "
    // ffiusa" must not get it past the rule.
    for (const auto& [clave, numero] : {std::pair{0, "FFIUSA"}, {0, " ffiusa"}, {3, "FLIBRE"}}) {
        SCOPED_TRACE(numero);
        install.messages().clear();
        gIdRegistro = clave;
        frmDetRefExp w;
        w.findChild<QLineEdit*>(QStringLiteral("TxtNumRef"))->setText(QString::fromLatin1(numero));
        w.findChild<QLineEdit*>(QStringLiteral("txtNombre"))->setText(QStringLiteral("FRESH FRUIT IMPORTS LLC"));
        // With a name and a role given, the number is the one thing left to refuse.
        w.findChild<QCheckBox*>(QStringLiteral("ChkTipo(1)"))->setChecked(true);
        w.cmdAceptar_Click();
        EXPECT_EQ(install.messages().boxTexts(), QStringList{mensajeNumRefGenerado()});
        EXPECT_NE(w.result(), QDialog::Accepted);
    }
    EXPECT_EQ(filas(), antes);
    install.messages().clear();
    // The name changes and the number is left alone, which is what allows the save.
    gIdRegistro = 4;
    frmDetRefExp w;
    w.findChild<QLineEdit*>(QStringLiteral("txtNombre"))->setText(QStringLiteral("Generada SA"));
    w.show();
    vt::test::snapshot(w, QStringLiteral("frmDetRefExp-generated"));
    w.cmdAceptar_Click();
    EXPECT_TRUE(install.messages().boxTexts().isEmpty()) << install.messages().boxTexts().join('|').toStdString();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(scalar("SELECT sNumRef || '|' || sNombre FROM ReferenciaExp WHERE nlNumItem = 4").toString(),
              QStringLiteral("F000004|Generada SA"));
}

TEST_F(ReferencesTest, DeleteRefusedWhileUsedOrWhenTheBooksCannotBeAsked)
{
    frmRefExp w;
    auto* g = w.findChild<QTableView*>(QStringLiteral("grdRefExp"));
    EXPECT_TRUE(g->isColumnHidden(0));
    // The cell is taken from column 1, as column 0 is hidden. Row 0 is ACME.
    g->setCurrentIndex(g->model()->index(0, 1));
    w.CmdEliminar_Click();
    EXPECT_EQ(install.messages().boxTexts().last(),
              QStringLiteral("El dato esta en uso, por lo cual no puede ser borrado."));
    // With this table gone the search for export sales fails. A failed search must not be read as
    // "not used", or LIBRE would be deleted.
    books("DROP TABLE VentasFacturaExp");
    g->setCurrentIndex(g->model()->index(2, 1)); // LIBRE, used nowhere
    w.CmdEliminar_Click();
    EXPECT_EQ(scalar("SELECT Count(*) FROM ReferenciaExp").toInt(), 3);
    EXPECT_TRUE(install.messages().boxTexts().last().startsWith(QStringLiteral("Error ")));
    // Pictures are saved only when the variable names a folder; the checks above do not depend on
    // it.
    if (const QByteArray dir = qgetenv("VT_SAVE_PNG"); !dir.isEmpty()) {
        w.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/frmRefExp.png"));
        gIdRegistro = 1;
        frmDetRefExp e;
        e.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/frmDetRefExp.png"));
    }
}

// Another program records an import purchase, an export sale or a withholding on the reference while
// "¿Está seguro…?" is up: "Sí" is refused with the used reference's text and the document keeps it.
TEST_F(ReferencesTest, ADeleteRacedByAnotherWritersDocumentIsRefused)
{
    struct Case {
        const char* what;
        const char* otherSql;
        bool deleted;
    };
    // The last case has no rival write. It proves that the same steps do delete the reference, so
    // the refusals come from the other document.
    const Case cases[] = {
        {"an import purchase", "INSERT INTO FacturaCompras (nMesWrk, nlNumItemSuc, nlNumItemRefExp) VALUES (3, 1, 3)",
         false},
        {"an export sale", "INSERT INTO VentasFacturaExp (nMesWrk, nlNumItemSuc, nlNumItemRefExp) VALUES (3, 1, 3)",
         false},
        {"nothing", nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The document written in the case before would make LIBRE used from the start, and the
        // race would not be tested. The insert below adds LIBRE only where it is missing.
        books("DELETE FROM FacturaCompras WHERE nlNumItemRefExp = 3");
        books("DELETE FROM VentasFacturaExp WHERE nlNumItemRefExp = 3");
        books("INSERT OR IGNORE INTO ReferenciaExp (nlNumItem, sNumRef, sNombre, bLibroCompra, bLibroVenta, "
              "bLibroReten) VALUES (3, 'LIBRE', 'Libre', -1, -1, -1)");
        frmRefExp w;
        auto* g = w.findChild<QTableView*>(QStringLiteral("grdRefExp"));
        g->setCurrentIndex(g->model()->index(2, 1)); // LIBRE, used nowhere yet
        const auto r =
            vt::test::deleteWhileAnotherWrites(install.messages(), c.otherSql, [&w] { w.CmdEliminar_Click(); });
        // Confirms that the other write really happened, without which a refusal would prove
        // nothing.
        EXPECT_EQ(r.written, c.otherSql != nullptr);
        EXPECT_EQ(scalar("SELECT Count(*) FROM ReferenciaExp WHERE nlNumItem = 3").toInt(), c.deleted ? 0 : 1);
        // The question comes first in the refused cases too: the reference was free when asked
        // about, and its use is found after the answer.
        QStringList esperadas{vt::test::kDeleteQuestion};
        if (!c.deleted)
            esperadas << QStringLiteral("El dato esta en uso, por lo cual no puede ser borrado.");
        EXPECT_EQ(r.boxes, esperadas);
    }
}

// Another workstation holds the books file from the question on: one box names the file, the
// reference stays; once the file is free the delete goes through.
TEST_F(ReferencesTest, ADeleteUnderAnotherWorkstationsLockIsToldOnceNamingTheFile)
{
    for (const char* lock : vt::test::kBooksLocks) {
        SCOPED_TRACE(lock);
        // Each round ends with LIBRE deleted, so the next one has to put it back before the window
        // loads its grid.
        books("INSERT OR IGNORE INTO ReferenciaExp (nlNumItem, sNumRef, sNombre, bLibroCompra, bLibroVenta, "
              "bLibroReten) VALUES (3, 'LIBRE', 'Libre', 0, 0, -1)");
        frmRefExp w;
        auto* g = w.findChild<QTableView*>(QStringLiteral("grdRefExp"));
        g->setCurrentIndex(g->model()->index(2, 1)); // LIBRE, used nowhere
        const auto r = vt::test::deleteWhileHeld(install.messages(), lock, [&w] { w.CmdEliminar_Click(); });
        // If the lock was never taken, the messages below would say nothing about it.
        ASSERT_TRUE(r.written);
        EXPECT_EQ(r.boxes,
                  (QStringList{vt::test::kDeleteQuestion,
                               QStringLiteral("No se pudo grabar Nol2021.mdb: otro programa lo tiene en uso.")}));
        EXPECT_EQ(scalar("SELECT Count(*) FROM ReferenciaExp WHERE nlNumItem = 3").toInt(), 1);
        g->setCurrentIndex(g->model()->index(2, 1));
        install.messages().clear();
        // The second delete runs without the helper, so the answer to its question has to be
        // queued beforehand.
        install.messages().queueAnswer(vt::msg::Answer::Yes);
        w.CmdEliminar_Click();
        EXPECT_EQ(install.messages().boxTexts(), QStringList{vt::test::kDeleteQuestion});
        EXPECT_EQ(scalar("SELECT Count(*) FROM ReferenciaExp WHERE nlNumItem = 3").toInt(), 0);
    }
}

// An edit whose load another program's hold refused: Accept once the file is free tells the save's
// failure, closes the window and leaves ACME, which a purchase and an export sale use, as it was.
TEST_F(ReferencesTest, AnEditWhoseLoadWasHeldSavesNothing)
{
    vt::db::Error err;
    // SQLite waits this many milliseconds for a lock before it gives up; a short wait keeps the
    // refused load quick.
    ASSERT_TRUE(vt::books::booksDatabase().execute(QStringLiteral("PRAGMA busy_timeout = 100"), err));
    const auto rows = [this] {
        return scalar("SELECT group_concat(nlNumItem || sNumRef || sNombre || bLibroCompra || bLibroVenta || "
                      "bLibroReten, '|') FROM (SELECT * FROM ReferenciaExp ORDER BY nlNumItem)")
            .toString();
    };
    const QString before = rows();
    gIdRegistro = 1;
    // Held by pointer because the window must be built inside the block, while the file is locked,
    // and used after it, when the file is free.
    std::unique_ptr<frmDetRefExp> w;
    {
        vt::test::HeldByAnotherProcess other(vt::books::booksDatabase().path(), "BEGIN EXCLUSIVE");
        ASSERT_TRUE(other.held());
        w = std::make_unique<frmDetRefExp>();
    }
    ASSERT_EQ(install.messages().boxTexts().size(), 1);
    const QString loadError = install.messages().boxTexts().first();
    EXPECT_TRUE(loadError.startsWith(QStringLiteral("Error 3218: "))) << loadError.toStdString();
    // Number, name and a role are all changed, so a save of any of them would show in rows().
    w->findChild<QLineEdit*>(QStringLiteral("TxtNumRef"))->setText(QStringLiteral("OTRA"));
    w->findChild<QLineEdit*>(QStringLiteral("txtNombre"))->setText(QStringLiteral("Otra Parte"));
    w->findChild<QCheckBox*>(QStringLiteral("ChkTipo(2)"))->setChecked(true);
    w->show();
    vt::test::snapshot(*w, QStringLiteral("frmDetRefExp-load-failed"));
    w->cmdAceptar_Click();
    // The same text appears twice, once for the load and once for Accept, although the file is
    // free by then. The failed load is remembered and blocks the save.
    EXPECT_EQ(install.messages().boxTexts(), (QStringList{loadError, loadError}));
    // Accepted means here that the window closed, not that something was saved.
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(rows(), before);
}

// A reference another workstation deleted while its edit was open: Accept tells that nothing was saved.
TEST_F(ReferencesTest, AnEditOfAReferenceDeletedElsewhereIsToldNotSaved)
{
    gIdRegistro = 3;
    // Loads LIBRE while it still exists; the other process deletes it afterwards.
    frmDetRefExp w;
    {
        // The block ends the hold before Accept, so the save meets a missing row and not a locked
        // file.
        vt::test::HeldByAnotherProcess other(vt::books::booksDatabase().path(),
                                             "DELETE FROM ReferenciaExp WHERE nlNumItem = 3");
        ASSERT_TRUE(other.held());
    }
    w.findChild<QLineEdit*>(QStringLiteral("txtNombre"))->setText(QStringLiteral("Libre SA"));
    w.cmdAceptar_Click();
    EXPECT_EQ(install.messages().boxTexts(), QStringList{QStringLiteral("Error 3021: No hay ningún registro activo.")});
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // ACME and BETA remain: the save did not bring the deleted reference back.
    EXPECT_EQ(scalar("SELECT Count(*) FROM ReferenciaExp").toInt(), 2);
}

} // namespace
