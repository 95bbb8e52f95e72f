// The administration console: who it works for, the taxpayer and user dialogs as the office
// fills them (the rows stored, what is refused and why), and the import of a text master.

#include "admin/Catalogues.h"
#include "admin/MonthRegistry.h"
#include "admin/PasswordHash.h"
#include "admin/Usuario.h"
#include "admin_console/ConsoleRegister.h"
#include "admin_console/ui/AdminConsole.h"
#include "common/ui/StoredText.h"
#include "platform/db/Database.h"
#include "platform/text/Cp1252.h"
#include "session/Period.h"
#include "tests/admin/TaxpayerTestRows.h"
#include "tests/support/Snapshot.h"
#include "tests/support/TableHeldByAnotherProcess.h"
#include "tests/support/admin/AdminFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace vt::test {
namespace {

using vt::console::Access;

// Drives the console without a person at the screen. SetUp lays out one administrator with an open
// session in the program's product and the 2021 catalogues; a test then hands install.messages()
// the handler that plays the office in the next dialog, clicks a button of the console, and checks
// the boxes shown and the rows stored. Widgets are found by object name, so renaming one in the
// console breaks these tests at run time, not when they are compiled.
class ConsoleTest : public TaxpayerRegister {
protected:
    // Row ids, 0 until SetUp reads them from the database; the SQL below takes them as parameters.
    int producto = 0;
    int admin = 0;
    int producto_() const { return producto; }

    // The order matters: the product and the user must have their ids before the rows that name
    // them are inserted. A fatal failure here keeps the test's body from running.
    void SetUp() override
    {
        // A global of the program, so it is set again before each test whatever the previous one
        // left. The session, the taxpayer types and the product ticked below are all of 2021 and
        // must change with it.
        gAnoPrograma = 2021;
        producto = install.programProductId();
        // The 1 is the user's state: the access test passes 0 there for its inactive user.
        admin = install.addUser(QStringLiteral("jefe"), QStringLiteral("clave123"), 1, Usuario::AdministratorType);
        install.exec(QStringLiteral("INSERT INTO ADM_PROD_POR_USUARIO (ID_USUARIO, ID_PROD) VALUES (?, ?)"),
                     {admin, producto});
        openSession(admin);
        // Type 1 is the one the form of the Form 29 test names in idTipo.
        install.exec(QStringLiteral("INSERT INTO ADM_TIPO_CONTRIB2021 (ID_TIPOCONTRIB, TC_DESCRIPCION, TC_ESTADO, "
                                    "TC_PERSONA) VALUES (1, 'Sociedad de Responsabilidad Limitada', 1, 'J')"));
        // The country's catalogues, as an installation lays them out.
        vt::db::Error err;
        // The dialog tests look up region 8, the commune TALCA and activity 475201, so a failed
        // layout stops the test here with the database's message instead of failing later on an
        // empty list.
        ASSERT_TRUE(vt::admin::layOutCatalogues(install.db(), 2021, err)) << err.text.toStdString();
    }
    // Opens a session in the program's product: the row has a start and no end, which is what
    // makes it open. The access test closes sessions by filling SEP_FECHA_HORA_TER. It needs
    // producto already set.
    void openSession(int usuario)
    {
        install.exec(QStringLiteral("INSERT INTO ADM_USUARIO_PROD_SESION (ID_USUARIO, ID_PROD, SEP_FECHA_HORA_INI) "
                                    "VALUES (?, ?, '2021-12-01 09:00:00')"),
                     {usuario, producto});
    }
    // Replaces the whole text of a field. setText does not emit editingFinished or textEdited, so
    // what the dialog does when a field is left has to be triggered apart. The ASSERT leaves this
    // helper, not the test: a missing field is reported by name and the caller goes on.
    static void type(QWidget& w, const char* name, const QString& text)
    {
        auto* e = w.findChild<QLineEdit*>(QLatin1String(name));
        ASSERT_TRUE(e) << name;
        e->setText(text);
    }
    // Ticks the items whose text begins with the prefix and never unticks one. A prefix is enough
    // to pick a product by name and year or a taxpayer by the RUT its item begins with. When
    // nothing matches the list stays as it was, with no failure here.
    static void check(QListWidget* list, const QString& startsWith)
    {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text().startsWith(startsWith))
                list->item(i)->setCheckState(Qt::Checked);
    }
    // Fills the taxpayer dialog as the office would for a new company.
    static void fillTaxpayer(vt::console::TaxpayerDialog& d, const QString& rut)
    {
        // The caller chooses the RUT and its form: tests pass it with dots, without them, and with
        // a wrong check digit.
        type(d, "txtRut", rut);
        // Names are typed in mixed case with accents, so the stored rows show the upper-casing:
        // "Ferretería" must come back as "FERRETERÍA".
        type(d, "txtNomCorto", QStringLiteral("Ferretería El Roble"));
        type(d, "txtPaterno", QStringLiteral("Ferretería El Roble SpA"));
        type(d, "txtCalle", QStringLiteral("Los Robles"));
        type(d, "txtNumero", QStringLiteral("120"));
        type(d, "txtCiudad", QStringLiteral("Talca"));
        // The region goes before the commune, whose list may depend on it, as the postal pair's
        // does. findData looks for the region's id, 8, not for the eighth row.
        auto* region = d.findChild<QComboBox*>(QStringLiteral("cmbRegion"));
        region->setCurrentIndex(region->findData(8)); // Maule
        d.findChild<QComboBox*>(QStringLiteral("cmbComuna"))->setCurrentText(QStringLiteral("TALCA"));
        type(d, "txtActividad", QStringLiteral("475201"));
        type(d, "txtGiro", QStringLiteral("Ferretería"));
        type(d, "txtRutRep", QStringLiteral("12.345.678-5"));
        type(d, "txtNombreRep", QStringLiteral("Juan"));
        type(d, "txtPaternoRep", QStringLiteral("Pérez"));
        type(d, "txtRutCont", QStringLiteral("15.432.876-9"));
        type(d, "txtNomCont", QStringLiteral("Pedro"));
        type(d, "txtPatCont", QStringLiteral("Soto"));
        // Without a product ticked the dialog refuses to save, so this belongs to the minimum a
        // valid taxpayer needs.
        check(d.findChild<QListWidget*>(QStringLiteral("lstProductos")), QStringLiteral("Vantorel 2021"));
    }
    // The texts of the boxes shown since the last clear(), in order: two boxes "a" and "b" give
    // "a|b", none gives "". Comparing with "" is thus how a test asserts that nothing was refused.
    std::string boxes() { return install.messages().boxTexts().join(QLatin1Char('|')).toStdString(); }
    // The condition is pasted into the SQL as it stands, so it takes literals written in the
    // tests, not values. "1 = 1" counts the whole table, taxpayers marked as removed included,
    // since removal leaves the row there.
    int taxpayers(const char* where)
    {
        return install.scalar(QStringLiteral("SELECT COUNT(*) FROM ADM_NCONTRIB WHERE ") + QLatin1String(where))
            .toInt();
    }
};

// First the command line's argument, user|taxpayer|product code, which is parsed without asking
// who the user is; then accessOf, which decides from the rows of users and sessions.
TEST_F(ConsoleTest, ArgumentAndWhoTheConsoleWorksFor)
{
    const auto a = vt::console::parseArgument(QStringLiteral("15|7|2"));
    EXPECT_TRUE(a.ok);
    EXPECT_EQ(a.idUsuario, 15);
    EXPECT_EQ(a.idContribuyente, 7);
    EXPECT_EQ(a.codigoProducto, 2);
    // In turn: empty, a field missing, a user that is not a number, user 0, and a field too many.
    for (const char* bad : {"", "15|7", "a|7|2", "0|7|2", "15|7|2|1"})
        EXPECT_FALSE(vt::console::parseArgument(QString::fromLatin1(bad)).ok) << bad;

    const int usuario = install.addUser(QStringLiteral("ana"), QStringLiteral("clave123"));
    // An administrator with no session: his type alone must not open the console.
    const int sinSesion =
        install.addUser(QStringLiteral("luis"), QStringLiteral("clave123"), 1, Usuario::AdministratorType);
    // State 0. He is given an open session below, so it is his state that refuses him and not the
    // lack of a session.
    const int inactivo = install.addUser(QStringLiteral("pia"), QStringLiteral("clave123"), 0);
    openSession(usuario);
    openSession(inactivo);
    struct Case {
        int usuario;
        // The product's code, as parsed into codigoProducto above, not the ID_PROD that
        // openSession stores.
        int16_t producto;
        Access access;
    };
    // The first two rows differ in the type of user and give the two degrees of access; each of
    // the others lacks one condition.
    const Case cases[] = {
        {admin, 2, Access::Everything},
        {usuario, 2, Access::Taxpayers},
        {sinSesion, 2, Access::Refused}, // an administrator's number typed on a command line
        {inactivo, 2, Access::Refused},
        {admin, 4, Access::Refused}, // no session in that product
        {Usuario::ReservedId, 2, Access::Refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.usuario);
        EXPECT_EQ(vt::console::accessOf(c.usuario, c.producto), c.access);
    }
    // A closed session no longer opens the console.
    install.exec(QStringLiteral("UPDATE ADM_USUARIO_PROD_SESION SET SEP_FECHA_HORA_TER = '2021-12-01 18:00:00'"));
    // The UPDATE has no WHERE, so it ends the sessions of all users. The administrator had full
    // access in the table above, and the end of his session is all that has changed.
    EXPECT_EQ(vt::console::accessOf(admin, 2), Access::Refused);
}

// One taxpayer goes through its whole life here: added, refused as a duplicate, modified, removed.
// Each step starts from the row the previous one left, so they can't be reordered.
TEST_F(ConsoleTest, AddEditAndRemoveATaxpayer)
{
    vt::console::AdminConsole console(admin, 0, Access::Everything);
    // The handler must be in place before the click: the dialog opens, is filled and closes within
    // click(), and the checks after it already see the stored row.
    install.messages().onModal([&](QDialog& dialog) {
        auto* d = qobject_cast<vt::console::TaxpayerDialog*>(&dialog);
        ASSERT_TRUE(d);
        auto* productos = d->findChild<QListWidget*>(QStringLiteral("lstProductos"));
        fillTaxpayer(*d, QStringLiteral("77.654.321-1"));
        // A refused Aceptar leaves the dialog open with what was typed. That is why the steps
        // below correct one thing at a time in the same dialog and fill nothing again.
        d->cmdAceptar_Click(); // a wrong check digit
        type(*d, "txtRut", QStringLiteral("77.654.321-7"));
        // Unticks the whole list, not just the product that fillTaxpayer ticked, so that none is
        // left marked.
        for (int i = 0; i < productos->count(); ++i)
            productos->item(i)->setCheckState(Qt::Unchecked);
        d->cmdAceptar_Click(); // no product
        check(productos, QStringLiteral("Vantorel 2021"));
        // A laptop's 1366 x 768 screen holds it whole, with its frame, the longest type included.
        // Measured as shown: a dialog never shown keeps the default size of a hidden widget.
        d->show();
        // Pending show and layout events are handled before the snapshot and the measures; without
        // this the geometry could still be the one from before the layout.
        QCoreApplication::processEvents();
        snapshot(*d, QStringLiteral("TaxpayerDialog"));
        const QRect shown = d->frameGeometry();
        // Guards the two limits below: a size narrower than the layout asks for would pass them
        // and say nothing about what the user sees.
        EXPECT_GE(shown.width(), d->sizeHint().width()) << "laid out as the user sees it";
        // With the margins taken off, the frame has 1350 by 704 pixels to fit in.
        EXPECT_LE(shown.width(), 1366 - 16);
        EXPECT_LE(shown.height(), 768 - 64);
        // The third Aceptar, now with a valid RUT and a product, is the one that saves.
        d->cmdAceptar_Click();
    });
    console.findChild<QPushButton*>(QStringLiteral("cmdAgregar"))->click();
    // Two boxes for three clicks: the check digit and the missing product, in that order, and
    // nothing from the click that saved. The digit follows modulus 11: 77654321 weighted 2 to 7
    // from the right adds up to 147, which leaves 4, and 11 - 4 = 7; so "-7" is accepted and "-1"
    // is not.
    EXPECT_EQ(boxes(), "El RUT del contribuyente no es válido: revise el dígito verificador.|Marque al menos un "
                       "producto y año en que trabaja el contribuyente.");
    // The taxpayer's RUT is stored without dots or dash, the check digit last. The accountant's
    // and the representative's, checked further down, keep their dash.
    ASSERT_EQ(taxpayers("NC_RUT = '776543217'"), 1);
    const int id =
        install.scalar(QStringLiteral("SELECT ID_CONTRIB FROM ADM_NCONTRIB WHERE NC_RUT = '776543217'")).toInt();
    // Joining the columns with || also proves that none is NULL: a single NULL would make the
    // whole result NULL and the comparison fail. NC_ESTADO 1 is a taxpayer in use; removal sets it
    // to 2.
    EXPECT_EQ(install
                  .scalar(QStringLiteral("SELECT NC_NOMCORTO || '|' || NC_PATERNO || '|' || NC_CALLE || '|' || "
                                         "NC_NRO || '|' || NC_ESTADO FROM ADM_NCONTRIB WHERE ID_CONTRIB = ?"),
                          {id})
                  .toString(),
              QStringLiteral("FERRETERÍA EL ROBLE|FERRETERÍA EL ROBLE SPA|LOS ROBLES|120|1"));
    // The commune and the activity of the catalogue, and the accountant the Form 29 names.
    EXPECT_EQ(install
                  .scalar(QStringLiteral("SELECT NC_RUTCONT || '|' || NC_NOMCONT || '|' || NC_PATCONT FROM "
                                         "ADM_NCONTRIB WHERE ID_CONTRIB = ?"),
                          {id})
                  .toString(),
              QStringLiteral("15432876-9|PEDRO|SOTO"));
    // Inner joins: if the row held an id that is not in the catalogues, no row would come back.
    // What was typed as a name and a code is stored as the ids of those entries.
    EXPECT_EQ(install
                  .scalar(QStringLiteral("SELECT C.COM_NOMBRE || '/' || N.ID_REGION || '/' || A.ACT_CODIGO FROM "
                                         "ADM_NCONTRIB N JOIN ADM_COMUNA C ON C.ID_COMUNA = N.ID_COMUNA JOIN "
                                         "ADM_ACTIVIDAD A ON A.ID_ACTIV = N.ID_ACTIV WHERE N.ID_CONTRIB = ?"),
                          {id})
                  .toString(),
              QStringLiteral("TALCA/8/475201"));
    // The ticked item "Vantorel 2021" becomes a row with the product and the year apart.
    EXPECT_EQ(install
                  .scalar(QStringLiteral("SELECT COUNT(*) FROM ADM_PROD_POR_NCONTRIB WHERE ID_CONTRIB = ? AND ID_PROD "
                                         "= ? AND PPNC_ANIO = 2021"),
                          {id, producto})
                  .toInt(),
              1);
    // The representative isn't a column of the taxpayer: a constant named REPRESENTANTE, kept per
    // taxpayer and product, holds the ID_REP to look up.
    EXPECT_EQ(install
                  .scalar(QStringLiteral("SELECT R.REP_RUT || ' ' || R.REP_PATERNO FROM ADM_REP_LEGAL R JOIN "
                                         "ADM_CONSTANTE_CONTRIB_PROD S ON S.CONST_CP_VALOR = R.ID_REP WHERE "
                                         "S.ID_CONTRIB = ? AND S.ID_PROD = ? AND S.CONST_CP_NOMBRE = 'REPRESENTANTE'"),
                          {id, producto})
                  .toString(),
              QStringLiteral("12345678-5 PÉREZ"));
    // Whoever adds a taxpayer is assigned to it, with nothing to tick. An ordinary user lists the
    // taxpayers assigned to him, as a later test shows.
    EXPECT_EQ(install
                  .scalar(QStringLiteral("SELECT COUNT(*) FROM ADM_USUARIO_NCONTRIB WHERE ID_CONTRIB = ? AND "
                                         "ID_USUARIO = ?"),
                          {id, admin})
                  .toInt(),
              1);
    // The list is refreshed by the save and leaves the new row selected. The same grid pointer
    // serves for the rest of the test.
    auto* grid = console.findChild<QTableWidget*>(QStringLiteral("grdContribuyentes"));
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("77.654.321-7"));
    EXPECT_TRUE(grid->item(0, 0)->isSelected());

    // The same RUT again is refused.
    install.messages().clear();
    install.messages().onModal([&](QDialog& dialog) {
        auto* d = qobject_cast<vt::console::TaxpayerDialog*>(&dialog);
        // Typed without dots this time: the duplicate is found by the RUT itself, not by the way
        // it is written. The name differs so that the RUT is what repeats.
        fillTaxpayer(*d, QStringLiteral("77654321-7"));
        type(*d, "txtNomCorto", QStringLiteral("Otro"));
        d->cmdAceptar_Click();
        // The refused dialog is still open, so the handler has to close it.
        d->reject();
    });
    console.findChild<QPushButton*>(QStringLiteral("cmdAgregar"))->click();
    EXPECT_EQ(boxes(), "Ya existe un contribuyente con el RUT 77654321-7.");
    EXPECT_EQ(taxpayers("NC_RUT = '776543217'"), 1);

    // Modify: the stored values come back in the dialog.
    int dialogs = 0;
    install.messages().clear();
    install.messages().onModal([&](QDialog& dialog) {
        auto* d = qobject_cast<vt::console::TaxpayerDialog*>(&dialog);
        // Counted because the checks of this handler would go unmade, and the test would pass, if
        // the dialog never opened.
        ++dialogs;
        // Stored as 776543217 and shown with its dots and dash again.
        EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("txtRut"))->text(), QStringLiteral("77.654.321-7"));
        EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("txtPaternoRep"))->text(), QStringLiteral("PÉREZ"));
        EXPECT_EQ(d->findChild<QComboBox*>(QStringLiteral("cmbComuna"))->currentText(), QStringLiteral("TALCA"));
        // Just one field is changed; the rest goes back to the database as the dialog loaded it,
        // and must pass the same checks.
        type(*d, "txtCalle", QStringLiteral("Las Encinas"));
        d->cmdAceptar_Click();
    });
    // Modificar works on the selected row.
    grid->selectRow(0);
    console.findChild<QPushButton*>(QStringLiteral("cmdModificar"))->click();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(boxes(), "");
    EXPECT_EQ(install.scalar(QStringLiteral("SELECT NC_CALLE FROM ADM_NCONTRIB WHERE ID_CONTRIB = ?"), {id}).toString(),
              QStringLiteral("LAS ENCINAS"));
    // The edit rewrote the row instead of adding a second one, and its own RUT did not count as a
    // duplicate.
    EXPECT_EQ(taxpayers("1 = 1"), 1);

    // Remove, after the question.
    install.messages().queueAnswer(vt::msg::Answer::Yes);
    grid->selectRow(0);
    console.findChild<QPushButton*>(QStringLiteral("cmdEliminar"))->click();
    // Removal marks the row with state 2 and keeps it; the list leaves out such rows, hence the
    // empty grid below.
    EXPECT_EQ(taxpayers("NC_ESTADO = 2"), 1);
    EXPECT_EQ(grid->rowCount(), 0);
}

// The taxpayer open in the program, on this or another workstation, holds its month registry. An
// edit saved meanwhile lands with no failure box when the registry already has the taxpayer's
// years; when it lacks them, the box says that the edit was saved and the registry was not given
// them, and the next save with the taxpayer closed gives them.
TEST_F(ConsoleTest, AnEditOfATaxpayerOpenInTheProgramIsSaved)
{
    // The taxpayer's folder is its RUT without the check digit: 77.654.321-7 gives 77654321.
    const QString tabla = install.path(QStringLiteral("RUTS/77654321/MSATB03.DBF"));
    // One state of the registry at the moment of the edit, and what must be seen after two saves:
    // one while another process holds the table, one with it free.
    struct Case {
        const char* what;
        QList<int16_t> registro; // the years the registry holds when the edit is saved
        QString box;
        const char* yearsThen;  // the years of the registry after the edit
        const char* yearsAfter; // after the save again
    };
    // The first registry already has 2021, so there is nothing to write and nothing to tell. The
    // second has 2020 alone: the first save can't add 2021 and says so, the second adds it beside
    // 2020, which stays.
    const Case cases[] = {
        {"laid out for its years", {2021}, QString(), "2021", "2021"},
        {"without its year",
         {2020},
         QStringLiteral("Los datos del contribuyente quedaron grabados, pero su registro de meses ") + tabla
             + QStringLiteral(" no quedó con los años 2021: el contribuyente está abierto en el programa, en este u "
                              "otro equipo. Cuando nadie lo tenga abierto, grábelo de nuevo aquí."),
         "2020",
         "2020 2021"},
    };
    // The distinct years of the registry in table order: rows of 2020, 2020 and 2021 give "2020
    // 2021". If the table can't be opened it returns "no abre", which matches no expected value
    // and so shows up as the reason of the failure.
    const auto years = [&] {
        vt::dbf::Engine e;
        if (e.use(tabla, QStringLiteral("R"), vt::dbf::kModeShared) < 1)
            return std::string("no abre");
        QStringList out;
        for (e.goTop(); !e.eof(); e.skip())
            out << QString::number(e.getInteger(QStringLiteral("ANO")));
        out.removeDuplicates();
        return out.join(QLatin1Char(' ')).toStdString();
    };
    vt::console::AdminConsole console(admin, 0, Access::Everything);
    install.messages().onModal([&](QDialog& dialog) {
        auto* d = qobject_cast<vt::console::TaxpayerDialog*>(&dialog);
        fillTaxpayer(*d, QStringLiteral("77.654.321-7"));
        d->cmdAceptar_Click();
    });
    console.findChild<QPushButton*>(QStringLiteral("cmdAgregar"))->click();
    // The taxpayer must be in before the cases start; without it there is no row to modify.
    ASSERT_EQ(boxes(), "");
    auto* grid = console.findChild<QTableWidget*>(QStringLiteral("grdContribuyentes"));
    // Runs one Modificar from start to end: clears the boxes, lets fill change the dialog, accepts
    // and returns the dialog's result. The handler refers to locals of this call, which is sound
    // because the dialog runs inside the click. So boxes() afterwards tells of this save alone.
    const auto modify = [&](const std::function<void(vt::console::TaxpayerDialog&)>& fill) {
        // Neither Accepted (1) nor Rejected (0): a -1 returned means that the dialog never opened.
        int result = -1;
        install.messages().clear();
        install.messages().onModal([&](QDialog& dialog) {
            auto* d = qobject_cast<vt::console::TaxpayerDialog*>(&dialog);
            fill(*d);
            d->cmdAceptar_Click();
            result = d->result();
        });
        grid->selectRow(0);
        console.findChild<QPushButton*>(QStringLiteral("cmdModificar"))->click();
        return result;
    };
    // Gives each case an address of its own, "CALLE 1" and "CALLE 2", so a row left by the
    // previous case can't pass for the one saved now.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The earlier saves may have left a registry there; it is removed so that the table holds
        // exactly the years of the case.
        QFile::remove(tabla);
        ASSERT_TRUE(vt::admin::layOutMonthRegistry(tabla, c.registro));
        // Held in exclusive mode, as a program with the taxpayer open would hold it, so the save
        // can't write to it.
        TableHeldByAnotherProcess programa(tabla, vt::dbf::kModeExclusive);
        // If the table were not really held, the save would find it free and the case would prove
        // nothing.
        ASSERT_TRUE(programa.held());
        // The README's road: a new address and activity, Aceptar.
        const QString calle = QStringLiteral("CALLE %1").arg(++n);
        EXPECT_EQ(modify([&](vt::console::TaxpayerDialog& d) {
                      type(d, "txtCalle", calle);
                      type(d, "txtActividad", QStringLiteral("561000"));
                      type(d, "txtGiro", QStringLiteral("Restaurante"));
                  }),
                  QDialog::Accepted);
        // The dialog was accepted in both cases: what the registry lacks is told after the save
        // and doesn't undo it.
        EXPECT_EQ(boxes(), c.box.toStdString());
        // No WHERE is needed, as this test has a single taxpayer. The three edited columns must be
        // stored although the registry could not be written.
        EXPECT_EQ(install
                      .scalar(QStringLiteral("SELECT N.NC_CALLE || '|' || A.ACT_CODIGO || '|' || N.NC_GIRO FROM "
                                             "ADM_NCONTRIB N JOIN ADM_ACTIVIDAD A ON A.ID_ACTIV = N.ID_ACTIV"))
                      .toString(),
                  calle + QStringLiteral("|561000|RESTAURANTE"));
        // Must come before years(): while the table is held exclusively it can't be opened even in
        // shared mode.
        programa.release();
        EXPECT_EQ(years(), c.yearsThen);

        // Saved again with the taxpayer closed, the registry gets its years.
        EXPECT_EQ(modify([](vt::console::TaxpayerDialog&) {}), QDialog::Accepted);
        EXPECT_EQ(boxes(), "");
        // The save just made changed no field, so the registry is completed by saving as such and
        // not by an edit to the years.
        EXPECT_EQ(years(), c.yearsAfter);
    }
}

// What the Form 29 reads of a taxpayer is checked as it reads it, before anything is stored.
TEST_F(ConsoleTest, WhatTheForm29ReadsIsCheckedWhenTyped)
{
    // A company that passes all the checks, built anew for each case. A case then spoils one
    // thing, so the message it gets can have no other cause.
    const auto company = [this] {
        vt::console::TaxpayerForm f;
        f.rut = QStringLiteral("77.654.321-7");
        f.nomCorto = QStringLiteral("EL ROBLE");
        f.paterno = QStringLiteral("EL ROBLE SPA");
        f.calle = QStringLiteral("LOS ROBLES");
        f.comuna = QStringLiteral("TALCA");
        f.actividadCodigo = QStringLiteral("475201");
        f.idTipo = 1;
        f.repRut = QStringLiteral("12.345.678-5");
        f.repPaterno = QStringLiteral("PEREZ");
        f.rutCont = QStringLiteral("15.432.876-9");
        f.nomCont = QStringLiteral("PEDRO");
        f.patCont = QStringLiteral("SOTO");
        // A product of 2021, given as its id and its code.
        f.productos = {{producto_(), 2021, QString(), 2}};
        return f;
    };
    // A change to the valid form and the message it must bring; an empty message means the form is
    // accepted.
    struct Case {
        const char* what;
        // The auto& lambdas of the table convert to this type, with f deduced as TaxpayerForm.
        std::function<void(vt::console::TaxpayerForm&)> change;
        const char* message;
    };
    // Among the characters, what counts is the upper-cased result: "ÿ" becomes "Ÿ", which
    // Windows-1252 holds, so it passes. "Μ" is refused when it comes from upper-casing "µ", but
    // accepted when the form already brings it, so that a name stored before can still be saved.
    const Case cases[] = {
        {"whole", [](auto&) {}, ""},
        {"bad accountant RUT", [](auto& f) { f.rutCont = QStringLiteral("15.432.876-1"); },
         "El RUT del contador no es válido: revise el dígito verificador."},
        {"company without accountant",
         [](auto& f) {
             // With the whole accountant missing, the RUT is asked for first; the next case has
             // the RUT and lacks a name, and gets the other message.
             f.rutCont.clear();
             f.nomCont.clear();
             f.patCont.clear();
         },
         "Ingrese el RUT del contador."},
        {"accountant without names", [](auto& f) { f.nomCont.clear(); },
         "Ingrese el nombre y el apellido paterno del contador."},
        {"company without representative",
         [](auto& f) {
             // The representative goes the same way: everything blank brings the request for the
             // RUT.
             f.repRut.clear();
             f.repPaterno.clear();
         },
         "Ingrese el RUT del representante legal."},
        {"person without either",
         [](auto& f) {
             // The person's cases change the RUT and leave idTipo at 1, so it is the RUT that
             // tells a person from a company here. A person needs neither accountant nor
             // representative.
             f.rut = QStringLiteral("9.876.543-3");
             f.repRut.clear();
             f.repPaterno.clear();
             f.rutCont.clear();
             f.nomCont.clear();
             f.patCont.clear();
         },
         ""},
        {"person's bad accountant RUT",
         [](auto& f) {
             // Optional is not unchecked: a person may leave the accountant out, but a RUT that is
             // given must be right. For 1 the check digit is 9 (1 x 2 = 2, 11 - 2), so "1-1"
             // fails.
             f.rut = QStringLiteral("9.876.543-3");
             f.rutCont = QStringLiteral("1-1");
         },
         "El RUT del contador no es válido: revise el dígito verificador."},
        {"letters in the telephone", [](auto& f) { f.fono = QStringLiteral("22-345"); },
         "El teléfono debe tener sólo dígitos."},
        {"letters in the fax area", [](auto& f) { f.codAreaFax = QStringLiteral("A"); },
         "El código de área del fax debe tener sólo dígitos."},
        {"bad e-mail", [](auto& f) { f.correo = QStringLiteral("oficina.cl"); }, "El correo electrónico no es válido."},
        {"postal commune without address", [](auto& f) { f.comunaPostal = QStringLiteral("CURICO"); },
         "Ingrese el domicilio postal de la comuna postal."},
        {"new commune without region", [](auto& f) { f.comuna = QStringLiteral("VILLA NUEVA"); },
         "Elija la región de la comuna VILLA NUEVA."},
        // Names are stored upper-cased: "µ" would be stored as the Greek "Μ", "ƒ" as "Ƒ".
        {"micro sign in the name", [](auto& f) { f.paterno = QString::fromUtf8("Farmacia 10 \u00B5g SpA"); },
         "El carácter \"\u039C\" (U+039C) no puede ingresarse: los datos se guardan en la página de códigos "
         "Windows-1252, que no lo contiene."},
        {"florin in the representative's name", [](auto& f) { f.repNombre = QString::fromUtf8("\u0192elix"); },
         "El carácter \"\u0191\" (U+0191) no puede ingresarse: los datos se guardan en la página de códigos "
         "Windows-1252, que no lo contiene."},
        {"micro sign in the accountant's surname", [](auto& f) { f.patCont = QString::fromUtf8("So\u00B5to"); },
         "El carácter \"\u039C\" (U+039C) no puede ingresarse: los datos se guardan en la página de códigos "
         "Windows-1252, que no lo contiene."},
        {"y with diaeresis upper-cases into the code page", [](auto& f) { f.calle = QString::fromUtf8("\u00FFumbel"); },
         ""},
        {"a character stored before is kept", [](auto& f) { f.paterno = QString::fromUtf8("EL \u039C SPA"); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case: changes don't pile up from one case to the next.
        auto f = company();
        c.change(f);
        // The message comes back as a value and no box is shown; fromUtf8 is needed for its
        // accents.
        EXPECT_EQ(vt::console::checkTaxpayer(f), QString::fromUtf8(c.message));
    }
    // Checking stores nothing, not even for the forms that were accepted.
    EXPECT_EQ(taxpayers("1 = 1"), 0);
}

// Every column the system reads and prints, typed in the dialog, stored and shown again.
TEST_F(ConsoleTest, EveryColumnTheSystemReadsIsKeptAndShownAgain)
{
    vt::console::AdminConsole console(admin, 0, Access::Everything);
    // Field and text, used twice: to fill the new taxpayer and to compare the dialog when it is
    // opened again. A field added here also needs its column in the query below to be checked as
    // stored.
    const std::pair<const char*, const char*> escritos[] = {
        {"txtNomFantasia", "El Roble"}, {"txtVilla", "Villa Las Rosas"},      {"txtCodArea", "71"},
        {"txtFono", "2234567"},         {"txtCelular", "987654321"},          {"txtCodAreaFax", "71"},
        {"txtFax", "2234568"},          {"txtCorreo", "contacto@elroble.cl"}, {"txtDirPostal", "Casilla 45"},
        {"txtMatCont", "Vera"}};
    install.messages().onModal([&](QDialog& dialog) {
        auto* d = qobject_cast<vt::console::TaxpayerDialog*>(&dialog);
        fillTaxpayer(*d, QStringLiteral("77654321-7"));
        for (const auto& [caja, valor] : escritos)
            type(*d, caja, QString::fromUtf8(valor));
        // The postal commune picked from its region's list: Curicó, in Maule.
        auto* region = d->findChild<QComboBox*>(QStringLiteral("cmbRegionPostal"));
        // Choosing the region fills the commune's list, so it goes first: after Maule the list
        // holds CURICO and lacks Biobío's TALCAHUANO.
        region->setCurrentIndex(region->findData(8));
        auto* comuna = d->findChild<QComboBox*>(QStringLiteral("cmbComunaPostal"));
        EXPECT_EQ(comuna->findText(QStringLiteral("TALCAHUANO")), -1) << "Biobío's";
        // If CURICO were missing, findText would give -1 and clear the box; the join with the
        // commune further down would then fail.
        comuna->setCurrentIndex(comuna->findText(QStringLiteral("CURICO")));
        // The RUT typed without dots is shown with them once left.
        emit d->findChild<QLineEdit*>(QStringLiteral("txtRut"))->editingFinished();
        // The signal is emitted by hand because setText doesn't emit it and the field never had
        // the focus.
        EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("txtRut"))->text(), QStringLiteral("77.654.321-7"));
        d->cmdAceptar_Click();
        EXPECT_EQ(d->result(), QDialog::Accepted) << boxes();
    });
    console.findChild<QPushButton*>(QStringLiteral("cmdAgregar"))->click();
    const int id =
        install.scalar(QStringLiteral("SELECT ID_CONTRIB FROM ADM_NCONTRIB WHERE NC_RUT = '776543217'")).toInt();
    // With no such taxpayer the query converts to 0, so this stops the test before the queries by
    // id.
    ASSERT_GT(id, 0);
    // The e-mail is the exception among these texts: it is kept in the case it was typed, while
    // the names and addresses are upper-cased. As the columns are joined with ||, one left NULL
    // would fail the whole comparison.
    EXPECT_EQ(install
                  .scalar(QStringLiteral("SELECT N.NC_NOMFANTA || '|' || N.NC_VILLA || '|' || N.NC_CODAREA || '|' || "
                                         "N.NC_FONO || '|' || N.NC_CELULAR || '|' || N.NC_CODAREAFAX || '|' || "
                                         "N.NC_FAX || '|' || N.NC_CORREO || '|' || N.NC_DIR_POSTAL || '|' || "
                                         "C.COM_NOMBRE || '|' || N.ID_REGION_POSTAL || '|' || N.NC_MATCONT FROM "
                                         "ADM_NCONTRIB N JOIN ADM_COMUNA C ON C.ID_COMUNA = N.ID_COMUNA_POSTAL "
                                         "WHERE N.ID_CONTRIB = ?"),
                          {id})
                  .toString(),
              QStringLiteral("EL ROBLE|VILLA LAS ROSAS|71|2234567|987654321|71|2234568|contacto@elroble.cl|"
                             "CASILLA 45|CURICO|8|VERA"));
    // The postal commune of the year, as the yearly relations keep it.
    EXPECT_EQ(install
                  .scalar(QStringLiteral("SELECT COUNT(*) FROM ADM_COMUNAP_CONTRIB WHERE ID_CONTRIB = ? AND ANIO = "
                                         "2021"),
                          {id})
                  .toInt(),
              1);

    int dialogs = 0;
    install.messages().onModal([&](QDialog& dialog) {
        auto* d = qobject_cast<vt::console::TaxpayerDialog*>(&dialog);
        ++dialogs;
        // Compared without regard to case, since the dialog shows the upper-cased texts that were
        // stored.
        for (const auto& [caja, valor] : escritos)
            EXPECT_EQ(d->findChild<QLineEdit*>(QLatin1String(caja))->text().toUpper(),
                      QString::fromUtf8(valor).toUpper())
                << caja;
        // Stored as 15432876-9, without dots; the dialog puts them back.
        EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("txtRutCont"))->text(), QStringLiteral("15.432.876-9"));
        EXPECT_EQ(d->findChild<QComboBox*>(QStringLiteral("cmbComunaPostal"))->currentText(), QStringLiteral("CURICO"));
        // The activity's code is the data of the combo's item, so this doesn't depend on the text
        // that is displayed.
        EXPECT_EQ(d->findChild<QComboBox*>(QStringLiteral("cmbActividad"))->currentData().toString(),
                  QStringLiteral("475201"));
        // Nothing is saved from this second dialog; it was opened just to read it.
        d->reject();
    });
    auto* grid = console.findChild<QTableWidget*>(QStringLiteral("grdContribuyentes"));
    grid->selectRow(0);
    console.findChild<QPushButton*>(QStringLiteral("cmdModificar"))->click();
    EXPECT_EQ(dialogs, 1);
}

// A character the stored code page lacks, typed or pasted into a taxpayer's name, is refused where
// it is entered, with a message naming it, and the name is stored as the rest was typed; a name
// already stored with such a character is shown as it is and can still be edited.
TEST_F(ConsoleTest, ACharacterTheStoredCodePageLacksIsRefusedWhereItIsEntered)
{
    // Set on the whole application and before the console exists, so the fields of dialogs opened
    // later are guarded too. The cast holds because widgets need a QApplication.
    vt::ui::guardStoredText(*static_cast<QApplication*>(QCoreApplication::instance()));
    vt::console::AdminConsole console(admin, 0, Access::Everything);
    // Above U+FFFF, so QString keeps it as two code units. The message must still name one
    // character, U+1F600, and not the halves.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // U+1F600
    install.messages().onModal([&](QDialog& dialog) {
        auto* d = qobject_cast<vt::console::TaxpayerDialog*>(&dialog);
        ASSERT_TRUE(d);
        d->show();
        // The keyboard focus and the key events below need a window that is really on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
        fillTaxpayer(*d, QStringLiteral("77.654.321-7"));
        auto* nombre = d->findChild<QLineEdit*>(QStringLiteral("txtPaterno"));
        nombre->setFocus();
        // The cursor goes to the end with nothing selected; otherwise the paste could replace the
        // name instead of following it.
        nombre->end(false);
        // A key whose text is the emoji, as a keyboard or an input method sends it.
        QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, emoji);
        // sendEvent delivers the key before it returns, and processEvents then lets what it set
        // off finish. The box for the key thus comes before the one for the paste.
        QApplication::sendEvent(nombre, &tecla);
        QCoreApplication::processEvents();
        // Pasted, with characters the code page holds around the one it lacks.
        QApplication::clipboard()->setText(QString::fromUtf8(" \xE2\x9C\x93 Ñuble"));
        nombre->paste();
        QCoreApplication::processEvents();
        // The paste is refused whole: not even " Ñuble", which the code page holds, gets in, and
        // neither the key nor the paste damaged the text that was there.
        EXPECT_EQ(nombre->text(), QStringLiteral("Ferretería El Roble SpA"));
        // What the code page holds is still typed.
        QTest::keyClicks(nombre, QStringLiteral(" Ñuble"));
        d->cmdAceptar_Click();
    });
    console.findChild<QPushButton*>(QStringLiteral("cmdAgregar"))->click();
    // One box for each refused entry, in the order they were made. The key clicks and the save add
    // none.
    EXPECT_EQ(boxes(), QStringLiteral("El carácter \"%1\" (U+1F600) no puede ingresarse: los datos se guardan en la "
                                      "página de códigos Windows-1252, que no lo contiene.|El carácter \"\u2713\" "
                                      "(U+2713) no puede ingresarse: los datos se guardan en la página de códigos "
                                      "Windows-1252, que no lo contiene.")
                           .arg(emoji)
                           .toStdString());
    const int id =
        install.scalar(QStringLiteral("SELECT ID_CONTRIB FROM ADM_NCONTRIB WHERE NC_RUT = '776543217'")).toInt();
    ASSERT_GT(id, 0);
    // " Ñuble" is there once, from the keys; the pasted one never entered.
    EXPECT_EQ(
        install.scalar(QStringLiteral("SELECT NC_PATERNO FROM ADM_NCONTRIB WHERE ID_CONTRIB = ?"), {id}).toString(),
        QStringLiteral("FERRETERÍA EL ROBLE SPA ÑUBLE"));

    // A row stored before keeps its character and takes what is typed after it.
    install.exec(QStringLiteral("UPDATE ADM_NCONTRIB SET NC_PATERNO = ? WHERE ID_CONTRIB = ?"),
                 {QStringLiteral("EL ROBLE ") + emoji, id});
    install.messages().clear();
    install.messages().onModal([&](QDialog& dialog) {
        auto* d = qobject_cast<vt::console::TaxpayerDialog*>(&dialog);
        d->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
        auto* nombre = d->findChild<QLineEdit*>(QStringLiteral("txtPaterno"));
        // The character came from the table and not from the keyboard, so it is shown and raises
        // no box. Refusing it here would make the stored name impossible to edit.
        EXPECT_EQ(nombre->text(), QStringLiteral("EL ROBLE ") + emoji);
        nombre->setFocus();
        nombre->end(false);
        QTest::keyClicks(nombre, QStringLiteral(" SPA"));
        QCoreApplication::processEvents();
        // Typing at the end leaves the old character in place: the guard looks at what is entered,
        // not at the whole text.
        EXPECT_EQ(nombre->text(), QStringLiteral("EL ROBLE ") + emoji + QStringLiteral(" SPA"));
        d->reject();
    });
    auto* grid = console.findChild<QTableWidget*>(QStringLiteral("grdContribuyentes"));
    grid->selectRow(0);
    console.findChild<QPushButton*>(QStringLiteral("cmdModificar"))->click();
    EXPECT_EQ(boxes(), "");
}

// A company's business name of 66 characters pasted into "Agregar..." is kept and stored whole: the
// Form 29 prints it in its first box, the upload carries its first 60. Into every field of the
// console, a text longer than the field takes, pasted or typed, is refused whole and the user told,
// never cut at the field's end without a word.
TEST_F(ConsoleTest, ATextLongerThanAFieldTakesIsToldNotCut)
{
    const QString razon = QStringLiteral("SOCIEDAD AGRÍCOLA Y VITIVINÍCOLA VIÑA LOS ÑADIS DE CURICÓ LIMITADA");
    // Checks the test's own data: with a shorter name the case would no longer go beyond the 60
    // characters the upload carries.
    ASSERT_EQ(razon.size(), 66);
    // The names of the fields tried, gathered over the three windows. The last loop reads it,
    // since a search that found no field would otherwise pass unnoticed.
    QStringList campos;
    // Each limited field of the window: a paste one character beyond its limit, then, filled to it,
    // one more character typed.
    auto cadaCampo = [&](QWidget& ventana) {
        for (QLineEdit* e : ventana.findChildren<QLineEdit*>()) {
            // 32767 is the maximum length QLineEdit has by default, so such a field has no limit
            // of its own. Read-only fields take neither keys nor pastes.
            if (e->maxLength() >= 32767 || e->isReadOnly())
                continue;
            SCOPED_TRACE(e->objectName().toStdString());
            campos << e->objectName();
            const QString mensaje = QStringLiteral("Este campo admite hasta %1 caracteres: el texto ingresado es más "
                                                   "largo y no se ha agregado. Acórtelo e ingréselo de nuevo.")
                                        .arg(e->maxLength());
            // Kept so that the field can be put back: the dialog still has to be saved with the
            // values fillTaxpayer gave it.
            const QString antes = e->text();
            install.messages().clear();
            e->setFocus();
            e->end(false);
            // One more than fits: a field limited to 20 that holds 8 gets 13 digits, which would
            // make 21. Digits are used because fields for numbers take them too.
            QApplication::clipboard()->setText(QString(e->maxLength() - antes.size() + 1, QLatin1Char('7')));
            e->paste();
            QCoreApplication::processEvents();
            // Unchanged, not filled up to the limit: a text that is too long is refused whole and
            // not cut.
            EXPECT_EQ(e->text(), antes);
            EXPECT_EQ(boxes(), mensaje.toStdString());

            install.messages().clear();
            // Now exactly what fits, 12 digits in the same example: the limit itself is accepted
            // and brings no box.
            QApplication::clipboard()->setText(QString(e->maxLength() - antes.size(), QLatin1Char('7')));
            e->paste();
            QCoreApplication::processEvents();
            EXPECT_EQ(e->text().size(), e->maxLength());
            EXPECT_EQ(boxes(), "");
            // A single key on a full field must be told with the same message as the paste.
            QTest::keyClick(e, Qt::Key_7);
            QCoreApplication::processEvents();
            EXPECT_EQ(e->text().size(), e->maxLength());
            EXPECT_EQ(boxes(), mensaje.toStdString());
            // Puts back the text the field had, so the next fields and the save find the form as
            // it was.
            e->setText(antes);
        }
    };
    vt::console::AdminConsole console(admin, 0, Access::Everything);
    console.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&console));
    // The console's own window, where the search box is.
    cadaCampo(console);
    install.messages().onModal([&](QDialog& dialog) {
        auto* d = qobject_cast<vt::console::TaxpayerDialog*>(&dialog);
        ASSERT_TRUE(d);
        d->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
        fillTaxpayer(*d, QStringLiteral("77.654.321-7"));
        // Runs on the filled form, so most pastes are added to a text already there and the room
        // left is less than the limit.
        cadaCampo(*d);
        auto* nombre = d->findChild<QLineEdit*>(QStringLiteral("txtPaterno"));
        nombre->clear();
        nombre->setFocus();
        QApplication::clipboard()->setText(razon);
        nombre->paste();
        QCoreApplication::processEvents();
        EXPECT_EQ(nombre->text(), razon);
        // The fields tried above leave their boxes behind. They are cleared here so that the check
        // after the click speaks of this save alone.
        install.messages().clear();
        d->cmdAceptar_Click();
        EXPECT_EQ(d->result(), QDialog::Accepted) << boxes();
    });
    console.findChild<QPushButton*>(QStringLiteral("cmdAgregar"))->click();
    EXPECT_EQ(boxes(), "");
    // The name is already in capitals, so the stored text must equal it letter by letter, all 66.
    EXPECT_EQ(
        install.scalar(QStringLiteral("SELECT NC_PATERNO FROM ADM_NCONTRIB WHERE NC_RUT = '776543217'")).toString(),
        razon);

    install.messages().onModal([&](QDialog& dialog) {
        auto* d = qobject_cast<vt::console::UserDialog*>(&dialog);
        ASSERT_TRUE(d);
        d->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
        cadaCampo(*d);
        d->reject();
    });
    console.findChild<QPushButton*>(QStringLiteral("cmdAgregarUsuario"))->click();
    // Every field went through: the search box, the taxpayer's and the user's.
    for (const char* campo :
         {"txtBuscarRut", "txtPaterno", "txtMaterno", "txtNomCorto", "txtRutCont", "txtLogin", "txtClave"})
        EXPECT_TRUE(campos.contains(QLatin1String(campo))) << campo;
}

// The office's list: sorted by RUT (as numbers) or by name from the headings, a RUT found as
// typed, and a taxpayer removed only once its question is answered yes.
TEST_F(ConsoleTest, TheListSortsFindsARutAndAsksBeforeRemoving)
{
    // The three are stored before the console is built, which lists them as it opens. They go in
    // neither by RUT nor by name, so the order seen below is the list's own.
    addTaxpayer(QStringLiteral("111111111"), QStringLiteral("UNO"));
    const int nueve = addTaxpayer(QStringLiteral("98765433"), QStringLiteral("ZAPATERIA"));
    addTaxpayer(QStringLiteral("776543217"), QStringLiteral("ARRIENDOS"));
    vt::console::AdminConsole console(admin, 0, Access::Everything);
    auto* grid = console.findChild<QTableWidget*>(QStringLiteral("grdContribuyentes"));
    // The texts of one column from top to bottom, in the order now shown.
    const auto column = [&](int c) {
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r)
            out << grid->item(r, c)->text();
        return out;
    };
    // By number 9.876.543 comes first; sorted as text it would come last, since "9" follows "7".
    // This is also the order before any heading is used.
    EXPECT_EQ(column(0), (QStringList{"9.876.543-3", "11.111.111-1", "77.654.321-7"}));
    grid->sortByColumn(1, Qt::AscendingOrder);
    EXPECT_EQ(column(1), (QStringList{"ARRIENDOS", "UNO", "ZAPATERIA"}));
    grid->sortByColumn(0, Qt::DescendingOrder);
    EXPECT_EQ(column(0), (QStringList{"77.654.321-7", "11.111.111-1", "9.876.543-3"}));

    auto* buscar = console.findChild<QLineEdit*>(QStringLiteral("txtBuscarRut"));
    // With dots and dash, with the check digit but no separators, and without the check digit: all
    // three must lead to the same row.
    for (const char* typed : {"9.876.543-3", "98765433", "9876543"}) {
        // Without this the row found by the previous form would still be selected, and a search
        // that found nothing would pass.
        grid->clearSelection();
        buscar->setText(QString::fromLatin1(typed));
        console.cmdBuscar_Click();
        // The selection counts cells: three are one whole row of this grid.
        ASSERT_EQ(grid->selectedItems().size(), 3) << typed;
        EXPECT_EQ(grid->selectedItems().first()->text(), QStringLiteral("9.876.543-3")) << typed;
    }
    buscar->setText(QStringLiteral("5.555.555-5"));
    console.cmdBuscar_Click();
    EXPECT_EQ(boxes(), "No se encontró un contribuyente con el RUT 5.555.555-5.");

    // Removal: a "No" keeps it, a "Yes" marks it removed.
    install.messages().clear();
    buscar->setText(QStringLiteral("9876543"));
    // The search leaves the row selected, and that is the row Eliminar takes.
    console.cmdBuscar_Click();
    install.messages().queueAnswer(vt::msg::Answer::No);
    console.findChild<QPushButton*>(QStringLiteral("cmdEliminar"))->click();
    EXPECT_EQ(boxes(), "¿Elimina el contribuyente ZAPATERIA?");
    EXPECT_EQ(taxpayers("NC_ESTADO = 2"), 0);
    // The row is still selected after the "No", so the same button asks again about the same
    // taxpayer.
    install.messages().queueAnswer(vt::msg::Answer::Yes);
    console.findChild<QPushButton*>(QStringLiteral("cmdEliminar"))->click();
    // Looked up by id, to show that the taxpayer marked is the one asked about and not a neighbour
    // in the sorted list.
    EXPECT_EQ(
        install.scalar(QStringLiteral("SELECT NC_ESTADO FROM ADM_NCONTRIB WHERE ID_CONTRIB = ?"), {nueve}).toInt(), 2);
    EXPECT_EQ(grid->rowCount(), 2);
}

// One user is followed from being added to being removed, with his password, his products and his
// taxpayers; as with the taxpayer's test, each step needs the one before.
TEST_F(ConsoleTest, UsersWithTheirProductsAndTaxpayers)
{
    const int contrib = addTaxpayer(QStringLiteral("111111111"), QStringLiteral("UNO"));
    vt::console::AdminConsole console(admin, 0, Access::Everything);
    auto* grid = console.findChild<QTableWidget*>(QStringLiteral("grdUsuarios"));
    ASSERT_TRUE(grid);
    install.messages().onModal([&](QDialog& dialog) {
        auto* d = qobject_cast<vt::console::UserDialog*>(&dialog);
        ASSERT_TRUE(d);
        type(*d, "txtRut", QStringLiteral("9.876.543-3"));
        type(*d, "txtNombre", QStringLiteral("Marta"));
        type(*d, "txtPaterno", QStringLiteral("Lagos"));
        type(*d, "txtLogin", QStringLiteral("marta"));
        // Five letters, one fewer than the minimum of six. The refusal leaves the dialog open, so
        // only the password is typed again.
        type(*d, "txtClave", QStringLiteral("corta"));
        d->cmdAceptar_Click();
        type(*d, "txtClave", QStringLiteral("segura2021"));
        // Products and taxpayers are ticked after the refusal and saved together with the user.
        check(d->findChild<QListWidget*>(QStringLiteral("lstProductos")), QStringLiteral("Vantorel 2021"));
        check(d->findChild<QListWidget*>(QStringLiteral("lstContribuyentes")), QStringLiteral("11.111.111-1"));
        snapshot(*d, QStringLiteral("UserDialog"));
        d->cmdAceptar_Click();
    });
    console.findChild<QPushButton*>(QStringLiteral("cmdAgregarUsuario"))->click();
    EXPECT_EQ(boxes(), "La clave debe tener al menos 6 caracteres.");
    const int marta =
        install.scalar(QStringLiteral("SELECT ID_USUARIO FROM ADM_USUARIO WHERE USR_LOGIN = 'marta'")).toInt();
    ASSERT_GT(marta, 0);
    // The column holds a hash and not the password typed; the login below shows that the hash
    // matches it.
    EXPECT_TRUE(vt::admin::isPasswordHash(
        install.scalar(QStringLiteral("SELECT USR_CLAVE FROM ADM_USUARIO WHERE ID_USUARIO = ?"), {marta}).toString()));
    EXPECT_EQ(install.scalar(QStringLiteral("SELECT ID_PROD FROM ADM_PROD_POR_USUARIO WHERE ID_USUARIO = ?"), {marta})
                  .toInt(),
              producto);
    EXPECT_EQ(
        install.scalar(QStringLiteral("SELECT ID_CONTRIB FROM ADM_USUARIO_NCONTRIB WHERE ID_USUARIO = ?"), {marta})
            .toInt(),
        contrib);
    // The new user logs in with the password given.
    Usuario login;
    EXPECT_TRUE(login.Login(QStringLiteral("marta"), QStringLiteral("segura2021"), producto));

    // Editing without a password keeps it; the taxpayer taken away is no longer assigned.
    install.messages().clear();
    install.messages().onModal([&](QDialog& dialog) {
        auto* d = qobject_cast<vt::console::UserDialog*>(&dialog);
        EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("txtLogin"))->text(), QStringLiteral("marta"));
        auto* l = d->findChild<QListWidget*>(QStringLiteral("lstContribuyentes"));
        // There is one taxpayer in this test, so item 0 is his. It must come ticked from the
        // stored assignment before it can be taken away.
        ASSERT_EQ(l->item(0)->checkState(), Qt::Checked);
        l->item(0)->setCheckState(Qt::Unchecked);
        // The password's field was not touched: left so, it means "no change", which the login
        // after this save confirms.
        d->cmdAceptar_Click();
    });
    // The row is found by its login in column 0, so the test doesn't depend on the order of the
    // users.
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, 0)->text() == QLatin1String("marta"))
            grid->selectRow(r);
    console.findChild<QPushButton*>(QStringLiteral("cmdModificarUsuario"))->click();
    // Unticking deletes the assignment, so the count for this user goes back to 0.
    EXPECT_EQ(install.scalar(QStringLiteral("SELECT COUNT(*) FROM ADM_USUARIO_NCONTRIB WHERE ID_USUARIO = ?"), {marta})
                  .toInt(),
              0);
    EXPECT_TRUE(login.Login(QStringLiteral("marta"), QStringLiteral("segura2021"), producto));

    // The console's own user cannot be removed; another one can.
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, 0)->text() == QLatin1String("jefe"))
            grid->selectRow(r);
    // No answer is queued, since the refusal must come before any question: the only box expected
    // is the refusal itself.
    console.findChild<QPushButton*>(QStringLiteral("cmdEliminarUsuario"))->click();
    EXPECT_EQ(boxes(), "No puede eliminar el usuario con que trabaja.");
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, 0)->text() == QLatin1String("marta"))
            grid->selectRow(r);
    install.messages().queueAnswer(vt::msg::Answer::Yes);
    console.findChild<QPushButton*>(QStringLiteral("cmdEliminarUsuario"))->click();
    // No row with that login is left, unlike a removed taxpayer, whose row stays with state 2.
    EXPECT_EQ(install.scalar(QStringLiteral("SELECT COUNT(*) FROM ADM_USUARIO WHERE USR_LOGIN = 'marta'")).toInt(), 0);
}

// The counterpart of the administrator's console: with two taxpayers stored and one assigned, the
// user must see one.
TEST_F(ConsoleTest, AUserSeesOnlyHisTaxpayersAndNoUsers)
{
    const int usuario = install.addUser(QStringLiteral("ana"), QStringLiteral("clave123"));
    addTaxpayer(QStringLiteral("111111111"), QStringLiteral("UNO"));
    const int suyo = addTaxpayer(QStringLiteral("222222222"), QStringLiteral("DOS"));
    // This assignment is what brings DOS into the list; UNO has none for this user.
    install.exec(QStringLiteral("INSERT INTO ADM_USUARIO_NCONTRIB (ID_USUARIO, ID_CONTRIB, ADM_ID_USUARIO) VALUES (?, "
                                "?, ?)"),
                 {usuario, suyo, admin});
    vt::console::AdminConsole console(usuario, 0, Access::Taxpayers);
    // findChild also finds hidden widgets, so nullptr means that the users' list was not created
    // at all.
    EXPECT_EQ(console.findChild<QTableWidget*>(QStringLiteral("grdUsuarios")), nullptr);
    auto* grid = console.findChild<QTableWidget*>(QStringLiteral("grdContribuyentes"));
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("22.222.222-2"));
}

// The import as the office does it: a file chosen from the button, one box with the outcome, and
// the list brought up to date.
TEST_F(ConsoleTest, ImportOfATextMasterListsItsTaxpayers)
{
    vt::console::AdminConsole console(admin, 0, Access::Everything);
    snapshot(console, QStringLiteral("AdminConsole"));
    const QString fuente = install.path(QStringLiteral("maestro.txt"));
    QFile f(fuente);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // One line of the master: fields separated by semicolons, in Windows-1252 and ended by CR LF.
    // The RUT is the sixth field and the name the list shows is the seventh.
    f.write(vt::text::toCp1252(QStringLiteral("C;1;2;3;4;11111111-1;Importado;Nombres;Paterno;Materno;Calle;12;;"
                                              "22334455;;Comercio;Santiago;Fantasia;;;;"))
            + QByteArrayLiteral("\r\n"));
    // Closed before the import reads it, so that the buffered bytes are in the file.
    f.close();
    // Answers the file question in advance; it has to be queued before the click that asks it.
    install.messages().queueFile(fuente);
    console.findChild<QPushButton*>(QStringLiteral("cmdImportarContrib"))->click();
    // An ASSERT because first() below needs a text in the list.
    ASSERT_EQ(install.messages().boxTexts().size(), 1);
    EXPECT_TRUE(install.messages().boxTexts().first().contains(QStringLiteral("Detalle: ")));
    auto* grid = console.findChild<QTableWidget*>(QStringLiteral("grdContribuyentes"));
    ASSERT_EQ(grid->rowCount(), 1);
    // The name is listed as the file has it: the import doesn't upper-case it as the dialog does.
    EXPECT_EQ(grid->item(0, 1)->text().toStdString(), "Importado");
}

} // namespace
} // namespace vt::test
