// The persons register: its list orders, the entry window's checks in their precedence, roles kept
// while a book uses the RUT, and deletes refused while a book uses it or cannot be asked.

#include "books/store/BasesLibros.h"
#include "books/store/BooksSession.h"
#include "books/store/BooksTemplates.h"
#include "common/ui/GridModels.h"
#include "common/ui/InputControls.h"
#include "platform/db/AliasManager.h"
#include "platform/db/Database.h"
#include "session/BooksState.h"
#include "session/Period.h"
#include "shell/PersonsRegister.h"
#include "shell/ui/frmPersonas.h"
#include "tests/shell/DeleteRace.h"
#include "tests/support/HeldByAnotherProcess.h"
#include "tests/support/Snapshot.h"
#include "tests/support/TempInstall.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace personas = vt::shell::personas;
using vt::msg::Answer;

namespace {

// Runs the persons register, from its free check functions up to its two windows, on a books
// database built anew for each test. SetUp creates and opens the 2021 books and stores Ana, Bruno
// and Carla with just enough book rows to tell a used role from an unused one. The tests then call
// the checks directly or drive the list and entry windows through their named controls. The
// outcome is read back from the recorded message boxes and from the persons table, with another
// process writing to or holding the file where a conflict is needed.
class PersonsTest : public ::testing::Test {
protected:
    vt::test::TempInstall install;
    // Initialised from install, so it has to stay declared after it: members are built in
    // declaration order.
    QString folder = install.taxpayerFolder(QStringLiteral("12345678"));

    void SetUp() override
    {
        // The working period and the books session are both set to March 2021, the year of the
        // Nol2021.mdb created below.
        gAnoTrabajo = 2021;
        gMesTrabajo = 3;
        gSesionLibros.nAno = 2021;
        gSesionLibros.nMes = 3;
        gSesionLibros.sRut = QStringLiteral("12.345.678-5");
        ASSERT_TRUE(vt::books::createBooksDatabase(folder + QStringLiteral("/Nol2021.mdb")));
        vt::db::Error err;
        ASSERT_TRUE(vt::books::booksAliasManager().openAlias(folder + QStringLiteral("/Nol2021.mdb"),
                                                             QStringLiteral("Nol"), err, true));
        // Ana is an employee with a remunerations row and a supplier without purchases.
        books("INSERT INTO mPersonas (sRut, sNombre, bRemunerac, bProveedor, bRetenciones, bCliente) VALUES "
              "('111111111', 'Ana', -1, -1, 0, 0), ('22222222K', 'Bruno', 0, 0, 0, -1), "
              "('333333333', 'Carla', -1, 0, -1, 0)");
        // These rows belong to February while the session is in March, so the refusals expected
        // further down also show that use in a month other than the open one counts.
        books("INSERT INTO Remuneraciones (nMesWrk, nlNumItemSuc, sRut) VALUES (2, 1, '111111111')");
        books("INSERT INTO Retenciones (nMesWrk, nlNumItemSuc, sRut) VALUES (2, 1, '333333333')");
        // Carla is used in two books, as employee and as other person. That is what lets a test
        // see which of two refused roles is reported first.
        books("INSERT INTO Remuneraciones (nMesWrk, nlNumItemSuc, sRut) VALUES (2, 1, '333333333')");
    }
    // A statement that fails records a fatal failure but returns from this helper only; the
    // calling test goes on to its next line.
    void books(const char* sql)
    {
        vt::db::Error err;
        ASSERT_TRUE(vt::books::booksDatabase().execute(QString::fromUtf8(sql), err)) << err.text.toStdString();
    }
    QVariant scalar(const char* sql)
    {
        vt::db::Error err;
        return vt::books::booksDatabase().scalar(QString::fromUtf8(sql), err);
    }
};

// Only Bruno has bCliente = -1. Flags are stored as -1 and 0, so an ascending sort on the flag
// puts him ahead of Ana, who leads by RUT.
TEST_F(PersonsTest, ListOrdersPutTheRoleFirst)
{
    frmPersonas w;
    auto* m = w.findChild<vt::ui::QueryGridModel*>(QStringLiteral("datProCli"));
    auto* orden = w.findChild<QComboBox*>(QStringLiteral("cmbOrden"));
    EXPECT_EQ(orden->currentText(), QStringLiteral("RUT"));
    EXPECT_EQ(m->value(0, QStringLiteral("sRut")).toString(), QStringLiteral("111111111"));
    orden->setCurrentIndex(4); // "Cliente/RUT": true (-1) sorts first
    EXPECT_EQ(m->value(0, QStringLiteral("sRut")).toString(), QStringLiteral("22222222K"));
    orden->setFocus();
    QTest::keyClick(orden, Qt::Key_Down);
    EXPECT_EQ(orden->currentIndex(), 4);
}

// The roles run employee, supplier, other person, client, in the order of the ChkTipo indexes. An
// initialiser of {true} sets the first and leaves the other three false. The field number tells
// what is at fault: 0 the RUT, 1 the name, 2 the roles, -1 nothing. Blanks count as missing, and
// the row with everything empty gets the RUT message, which fixes the RUT as the first check.
TEST_F(PersonsTest, EntryChecksInTheirPrecedence)
{
    struct Case {
        const char* rut;
        const char* nombre;
        std::array<bool, 4> roles;
        const char* message;
        int campo;
    };
    const Case cases[] = {
        {" ", "Ana", {true}, "Debe ingresar el Rut.", 0},
        {"111111111", "  ", {true}, "Debe ingresar Razón Social y/o Nombre.", 1},
        {"111111111", "Ana", {}, "Debe asociar al menos un tipo de relación comercial a esta Persona y/o Empresa.", 2},
        {"", "", {}, "Debe ingresar el Rut.", 0},
        {"111111111", "Ana", {false, false, false, true}, "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Starts at 0 so that the accepted case, which expects -1, passes only if the call writes
        // the field itself.
        int campo = 0;
        personas::Persona p{QString::fromLatin1(c.rut), QString::fromUtf8(c.nombre), c.roles};
        EXPECT_EQ(personas::Validar_PC(QString::fromLatin1(c.rut), p, campo), QString::fromUtf8(c.message));
        EXPECT_EQ(campo, c.campo);
    }
}

// A role is tested when it was set at load and is now cleared; the result is the index of the
// first one refused, or -1. Carla loaded as {employee, other person} with both cleared gives 0,
// and with the employee kept gives 2. With no role set at load she gives -1, although both books
// hold rows for her. Ana's supplier role can be cleared because she has no purchases.
TEST_F(PersonsTest, ClearedRolesTestedInOrderAndOnlyThoseSetAtLoad)
{
    struct Case {
        const char* what;
        const char* rut;
        std::array<bool, 4> cargados, actuales;
        int refused;
    };
    const Case cases[] = {
        {"employee used", "111111111", {true, true, false, false}, {false, true, false, false}, 0},
        {"supplier unused", "111111111", {true, true, false, false}, {true, false, false, false}, -1},
        {"both used: the employee first", "333333333", {true, false, true, false}, {false, false, false, false}, 0},
        {"other person used", "333333333", {true, false, true, false}, {true, false, false, false}, 2},
        {"not set at load", "333333333", {false, false, false, false}, {false, false, false, false}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts true so that the check after the call proves the function reports its queries as
        // having worked, not merely that it left the flag alone.
        bool fallo = true;
        EXPECT_EQ(personas::rolRechazado(QString::fromLatin1(c.rut), c.cargados, c.actuales, fallo), c.refused);
        EXPECT_FALSE(fallo);
    }
}

TEST_F(PersonsTest, EntryWindowKeepsAUsedRoleAndStoresTheNameTrimmed)
{
    {
        frmPersona w(QStringLiteral("333333333"));
        auto* otras = w.findChild<QCheckBox*>(QStringLiteral("ChkTipo(2)"));
        ASSERT_TRUE(otras->isChecked());
        otras->setChecked(false);
        w.cmdAceptar_Click();
        EXPECT_EQ(install.messages().boxTexts().last(),
                  QStringLiteral("No puede Desactivar la casilla de Otras Personas, el RUT esta en uso en Libro de "
                                 "Retenciones."));
        // A refused role is ticked again by the window itself, and the result of 0 shows the
        // window was not accepted.
        EXPECT_TRUE(otras->isChecked());
        EXPECT_EQ(w.result(), 0);
    }
    // The braces matter: with parentheses, this line would declare a function taking a function
    // instead of building a window. The null string opens a new entry rather than an edit.
    frmPersona nuevo{QString()};
    nuevo.findChild<TextRut*>(QStringLiteral("trtRutPer"))->setValue(QStringLiteral("22222222K"));
    nuevo.findChild<QLineEdit*>(QStringLiteral("txtNombre"))->setText(QStringLiteral("  Otro  "));
    nuevo.findChild<QCheckBox*>(QStringLiteral("ChkTipo(3)"))->setChecked(true);
    nuevo.cmdAceptar_Click();
    EXPECT_EQ(install.messages().boxTexts().last(), QStringLiteral("El Rut ingresado ya existe."));
    // Only the RUT is changed after the duplicate is refused, so the name and role typed before
    // must survive the refusal for this second Accept to succeed.
    nuevo.findChild<TextRut*>(QStringLiteral("trtRutPer"))->setValue(QStringLiteral("R0000001"));
    nuevo.cmdAceptar_Click();
    EXPECT_EQ(nuevo.result(), QDialog::Accepted);
    EXPECT_EQ(scalar("SELECT sNombre FROM mPersonas WHERE sRut = 'R0000001'").toString(), QStringLiteral("Otro"));
}

TEST_F(PersonsTest, DeleteRefusedWhileUsedOrWhenTheBooksCannotBeAsked)
{
    QString mensaje;
    EXPECT_FALSE(personas::eliminable(QStringLiteral("111111111"), mensaje));
    EXPECT_EQ(mensaje, QStringLiteral("El Rut no puede ser eliminado, está registrado en algún libro."));
    EXPECT_TRUE(personas::eliminable(QStringLiteral("22222222K"), mensaje));

    frmPersonas w;
    auto* g = w.findChild<QTableView*>(QStringLiteral("grdProCli"));
    // Row 1 is Bruno because the list opens in RUT order: 111111111, 22222222K, 333333333.
    g->setCurrentIndex(g->model()->index(1, 0)); // Bruno
    // Bruno may be deleted, so it is the answer No alone that keeps the count at 3.
    install.messages().queueAnswer(Answer::No);
    w.CmdEliminar_Click();
    EXPECT_EQ(scalar("SELECT Count(*) FROM mPersonas").toInt(), 3);

    // A books table that cannot be read: no answer, no delete.
    books("DROP TABLE FacturaCompras");
    // Bruno was deletable a moment ago; with one of the books gone his use can no longer be ruled
    // out, and that counts as a refusal.
    EXPECT_FALSE(personas::eliminable(QStringLiteral("22222222K"), mensaje));
    g->setCurrentIndex(g->model()->index(1, 0));
    install.messages().queueAnswer(Answer::Yes);
    w.CmdEliminar_Click();
    EXPECT_EQ(scalar("SELECT Count(*) FROM mPersonas").toInt(), 3);
    EXPECT_TRUE(install.messages().boxTexts().last().startsWith(QStringLiteral("Error ")));
    // Images of both windows are written only when VT_SAVE_PNG names a folder; the test's outcome
    // does not depend on them.
    if (const QByteArray dir = qgetenv("VT_SAVE_PNG"); !dir.isEmpty()) {
        w.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/frmPersonas.png"));
        frmPersona e(QStringLiteral("111111111"));
        e.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/frmPersona.png"));
    }
}

// Another program records a document for the person while "¿Está seguro…?" is up: "Sí" is refused
// with the used person's text, and the document keeps its supplier, client or employee. A person
// still unused is deleted.
TEST_F(PersonsTest, ADeleteRacedByAnotherWritersDocumentIsRefused)
{
    struct Case {
        const char* what;
        const char* otherSql; // run by another process while the question is up; nullptr: nothing
        bool deleted;
    };
    const Case cases[] = {
        {"a purchase", "INSERT INTO FacturaCompras (nMesWrk, nlNumItemSuc, sRut) VALUES (3, 1, '22222222K')", false},
        {"a national sale", "INSERT INTO VentasFacturaNac (nMesWrk, nlNumItemSuc, sRut) VALUES (3, 1, '22222222K')",
         false},
        {"nothing", nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Documents left by the previous case would make Bruno used before the question is even
        // asked, so both books are emptied first.
        books("DELETE FROM FacturaCompras");
        books("DELETE FROM VentasFacturaNac");
        books("INSERT OR IGNORE INTO mPersonas (sRut, sNombre, bRemunerac, bProveedor, bRetenciones, bCliente) "
              "VALUES ('22222222K', 'Bruno', 0, -1, 0, -1)");
        // Built after the tables are reset, since the row selected below must be Bruno's in the
        // list as it now stands.
        frmPersonas w;
        auto* g = w.findChild<QTableView*>(QStringLiteral("grdProCli"));
        g->setCurrentIndex(g->model()->index(1, 0)); // Bruno, used in no book yet
        const auto r =
            vt::test::deleteWhileAnotherWrites(install.messages(), c.otherSql, [&w] { w.CmdEliminar_Click(); });
        // Confirms that the other process really stored its document, without which a refusal
        // would prove nothing.
        EXPECT_EQ(r.written, c.otherSql != nullptr);
        EXPECT_EQ(scalar("SELECT Count(*) FROM mPersonas WHERE sRut = '22222222K'").toInt(), c.deleted ? 0 : 1);
        // The question still comes first: Bruno was unused when Delete was pressed, so the refusal
        // can only come from a check made after the answer.
        QStringList esperadas{vt::test::kDeleteQuestion};
        if (!c.deleted)
            esperadas << QStringLiteral("El Rut no puede ser eliminado, está registrado en algún libro.");
        EXPECT_EQ(r.boxes, esperadas);
    }
}

// Another workstation holds the books file from the question on: one box names the file, the person
// stays; once the file is free the delete goes through.
TEST_F(PersonsTest, ADeleteUnderAnotherWorkstationsLockIsToldOnceNamingTheFile)
{
    for (const char* lock : vt::test::kBooksLocks) {
        SCOPED_TRACE(lock);
        // Each pass ends with Bruno deleted, so he is put back before the next kind of lock is
        // tried.
        books("INSERT OR IGNORE INTO mPersonas (sRut, sNombre, bRemunerac, bProveedor, bRetenciones, bCliente) "
              "VALUES ('22222222K', 'Bruno', 0, 0, 0, -1)");
        frmPersonas w;
        auto* g = w.findChild<QTableView*>(QStringLiteral("grdProCli"));
        g->setCurrentIndex(g->model()->index(1, 0)); // Bruno, used in no book
        const auto r = vt::test::deleteWhileHeld(install.messages(), lock, [&w] { w.CmdEliminar_Click(); });
        ASSERT_TRUE(r.written);
        // The whole list is compared, so a second box about the same lock would fail here.
        EXPECT_EQ(r.boxes,
                  (QStringList{vt::test::kDeleteQuestion,
                               QStringLiteral("No se pudo grabar Nol2021.mdb: otro programa lo tiene en uso.")}));
        EXPECT_EQ(scalar("SELECT Count(*) FROM mPersonas WHERE sRut = '22222222K'").toInt(), 1);
        g->setCurrentIndex(g->model()->index(1, 0));
        // Clears the boxes of the held attempt, so that the comparison below covers the second
        // attempt alone: the question and no error.
        install.messages().clear();
        install.messages().queueAnswer(Answer::Yes);
        w.CmdEliminar_Click();
        EXPECT_EQ(install.messages().boxTexts(), QStringList{vt::test::kDeleteQuestion});
        EXPECT_EQ(scalar("SELECT Count(*) FROM mPersonas WHERE sRut = '22222222K'").toInt(), 0);
    }
}

// An edit whose load another program's hold refused opens empty: what is typed over it and
// accepted once the file is free is told as the save's failure, closes the window and stores
// nothing, neither over the person being edited nor under the typed RUT.
TEST_F(PersonsTest, AnEditWhoseLoadWasHeldSavesNothing)
{
    vt::db::Error err;
    // Shortens SQLite's wait on a locked file to 100 ms, so the held load fails quickly.
    ASSERT_TRUE(vt::books::booksDatabase().execute(QStringLiteral("PRAGMA busy_timeout = 100"), err));
    // Flattens the persons table into one string in RUT order, so a single comparison catches a
    // row added, removed or altered.
    const auto rows = [this] {
        return scalar("SELECT group_concat(sRut || sNombre || bRemunerac || bProveedor || bRetenciones || bCliente, "
                      "'|') FROM (SELECT * FROM mPersonas ORDER BY sRut)")
            .toString();
    };
    const QString before = rows();
    // Held by pointer because the window must be built inside the block, under the lock, and used
    // after the block has released it.
    std::unique_ptr<frmPersona> w;
    {
        vt::test::HeldByAnotherProcess other(vt::books::booksDatabase().path(), "BEGIN EXCLUSIVE");
        ASSERT_TRUE(other.held());
        w = std::make_unique<frmPersona>(QStringLiteral("111111111"));
    }
    ASSERT_EQ(install.messages().boxTexts().size(), 1);
    const QString loadError = install.messages().boxTexts().first();
    EXPECT_TRUE(loadError.startsWith(QStringLiteral("Error 3218: "))) << loadError.toStdString();
    w->findChild<TextRut*>(QStringLiteral("trtRutPer"))->setValue(QStringLiteral("098765433"));
    w->findChild<QLineEdit*>(QStringLiteral("txtNombre"))->setText(QStringLiteral("Otra Persona"));
    w->findChild<QCheckBox*>(QStringLiteral("ChkTipo(3)"))->setChecked(true);
    w->show();
    vt::test::snapshot(*w, QStringLiteral("frmPersona-load-failed"));
    w->cmdAceptar_Click();
    // The load's own error text is told a second time at Accept, although the file is free by
    // then: the save fails because of the failed load, not because of a new conflict.
    EXPECT_EQ(install.messages().boxTexts(), (QStringList{loadError, loadError}));
    // Accepted here means only that the window closed; the unchanged rows below show that nothing
    // was stored.
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(rows(), before);
}

// A person another workstation deleted, before the edit opened or while it was open: Accept tells
// that nothing was saved and no row comes back under the key.
TEST_F(PersonsTest, AnEditOfAPersonDeletedElsewhereIsToldNotSaved)
{
    for (bool abierta : {false, true}) {
        SCOPED_TRACE(abierta ? "deleted while open" : "deleted before");
        // The boxes are compared as a whole list at the end of each pass, so those of the previous
        // pass have to go.
        install.messages().clear();
        books("INSERT INTO mPersonas (sRut, sNombre, bRemunerac, bProveedor, bRetenciones, bCliente) VALUES "
              "('444444444', 'Cuarto', 0, 0, 0, -1)");
        // The delete runs in another process, so the window gets no sign of it through this
        // program's own connection.
        const auto borrar = [] {
            vt::test::HeldByAnotherProcess other(vt::books::booksDatabase().path(),
                                                 "DELETE FROM mPersonas WHERE sRut = '444444444'");
            ASSERT_TRUE(other.held());
        };
        if (!abierta)
            borrar();
        frmPersona w(QStringLiteral("444444444"));
        if (abierta)
            borrar();
        // All the fields are typed again because, when the person was deleted before the window
        // opened, there was no row to fill them from.
        w.findChild<TextRut*>(QStringLiteral("trtRutPer"))->setValue(QStringLiteral("444444444"));
        w.findChild<QLineEdit*>(QStringLiteral("txtNombre"))->setText(QStringLiteral("Cuarta"));
        w.findChild<QCheckBox*>(QStringLiteral("ChkTipo(1)"))->setChecked(true);
        w.cmdAceptar_Click();
        // Exactly one box in both passes: opening the window on a person already gone says
        // nothing, and the missing record is told only at Accept.
        EXPECT_EQ(install.messages().boxTexts(),
                  QStringList{QStringLiteral("Error 3021: No hay ningún registro activo.")});
        EXPECT_EQ(w.result(), QDialog::Accepted);
        EXPECT_EQ(scalar("SELECT Count(*) FROM mPersonas WHERE sRut = '444444444'").toInt(), 0);
    }
}

} // namespace
