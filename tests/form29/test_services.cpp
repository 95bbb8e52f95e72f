// Services for the pages and dialogs, the purchase summary row, the code 724 carry, the entry
// mode of the switchable lines and the checks before printing.

#include "tests/form29/F29Fixture.h"

#include "books/store/BooksSession.h"
#include "books/store/DefinitionsDb.h"
#include "form29/Checks.h"
#include "form29/DbfRegistry.h"
#include "form29/EntryMode.h"
#include "form29/F29Services.h"
#include "form29/Form29Steps.h"
#include "form29/MonthExtras.h"
#include "form29/ui/CodeLineLabel.h"
#include "platform/locale/Locale.h"
#include "session/Routines.h"
#include "session/UserSession.h"
#include "tests/support/TableHeldByAnotherProcess.h"
#include "tests/support/admin/AdminFixture.h"

#include <QDir>
#include <QFile>
#include <QLabel>

using vt::test::F29Taxpayer;

// GrabarCombinacion takes its values by column: one inner list per field name, with one entry per
// row, and the key values laid out the same way. The count goes in by reference as the last row
// index, so 1 means two rows and 0 means one.
TEST(Services, GrabarCombinacionBindsValuesAndReportsFailures)
{
    F29Taxpayer t;
    t.openPeriod(3, 2021);
    t.exec("CREATE TABLE COMB (K1 TEXT(10), K2 LONG, D1 TEXT(40), D2 DOUBLE, D3 TEXT(40))");
    t.exec("INSERT INTO COMB (K1, K2, D1, D2, D3) VALUES ('A', 1, 'keep', 1, 'x')");
    // Two rows: the first present (its first data field is not written), the second absent.
    int16_t filas = 1;
    // K1 is both the first data field and the key, so skipping it on row A loses nothing. D1 is
    // not named in the call and must keep its old text. Numbers travel as strings, and "12.5" has
    // to come back from the DOUBLE column as 12.5.
    const int16_t r = GrabarCombinacion("COMB", {"K1", "D2", "D3"},
                                        {{"A", "B"}, {"12.5", "7"}, {"O'Higgins", "x'); DROP TABLE COMB; --"}}, {"K1"},
                                        {{"A", "B"}}, filas);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(filas, 1);
    EXPECT_EQ(t.scalar("SELECT D1 FROM COMB WHERE K1 = 'A'").toString(), "keep");
    EXPECT_EQ(t.scalar("SELECT D2 FROM COMB WHERE K1 = 'A'").toDouble(), 12.5);
    EXPECT_EQ(t.scalar("SELECT D3 FROM COMB WHERE K1 = 'A'").toString(), "O'Higgins");
    EXPECT_EQ(t.scalar("SELECT D2 FROM COMB WHERE K1 = 'B'").toDouble(), 7);
    // The value must come back character for character. Together with the count of 2 below, this
    // shows that the quote inside it stayed data and did not end the string.
    EXPECT_EQ(t.scalar("SELECT D3 FROM COMB WHERE K1 = 'B'").toString(), "x'); DROP TABLE COMB; --");
    EXPECT_EQ(t.scalar("SELECT count(*) FROM COMB").toInt(), 2);
    // No box on success, which also means that the box read with back() further down belongs to
    // the failed write.
    EXPECT_TRUE(t.messages().boxTexts().isEmpty());

    // Single mode: the first data field of the key's row.
    filas = 0;
    // With index 0 the first data field is written, unlike row A above. The key has two columns
    // here, K1 = A and K2 = 1, so each gets its own inner list of one value.
    EXPECT_EQ(GrabarCombinacion("COMB", {"D1"}, {{"single"}}, {"K1", "K2"}, {{"A"}, {"1"}}, filas), 0);
    EXPECT_EQ(t.scalar("SELECT D1 FROM COMB WHERE K1 = 'A'").toString(), "single");

    // A failed write is reported and its status returned.
    filas = 1;
    EXPECT_NE(GrabarCombinacion("COMB", {"NOPE"}, {{"1"}}, {"K1"}, {{"Z"}}, filas), 0);
    EXPECT_EQ(t.messages().boxTexts().back(), "No se puede grabar la combinación en tabla: COMB");
    // Names that are not plain identifiers never reach a statement.
    filas = 1;
    EXPECT_NE(GrabarCombinacion("COMB; DROP TABLE COMB", {"D1"}, {{"1"}}, {"K1"}, {{"Z"}}, filas), 0);
    EXPECT_TRUE(vt::f29::f29Database().tableExists("COMB"));
}

TEST(Services, TextsOfAmountAndLine)
{
    // The grouping point in $1.234.567 depends on the regional settings, so they are fixed for the
    // scope of this test instead of being taken from the machine.
    vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    EXPECT_EQ(vt::f29::amountToPayText(0), "A pagar: $0");
    EXPECT_EQ(vt::f29::amountToPayText(1234567), "A pagar: $1.234.567");
    // Zero is an amount to show, but a negative one gives an empty text. MuestraMontoAPagar
    // follows the same rule below: -5 makes no shell call at all.
    EXPECT_TRUE(vt::f29::amountToPayText(-1).isEmpty());
    EXPECT_EQ(vt::f29::codeLineCaption(42, 504), QString::fromUtf8("Estamos en la línea 42, Cód. 504"));
    EXPECT_EQ(vt::f29::codeLineCaption(7, 0), QString::fromUtf8("Estamos en la línea 7"));

    {
        vt::test::TempInstall install;
        auto& shell = install.shell();
        MuestraMontoAPagar(-5);
        EXPECT_TRUE(shell.calls.isEmpty());
        MuestraMontoAPagar(10);
        EXPECT_EQ(shell.calls, QStringList({"setAmountToPay A pagar: $10"}));
        // The sales reload's steps name their dialogs' variables in the order they are set.
        const auto& facturas = vt::f29::salesReloadSteps()[1];
        // Positions count from zero, so these are the third and seventh variables of the second
        // reload step. Adding or moving a variable in that step shifts them and fails here.
        EXPECT_EQ(facturas.variables[2].first, "cCampoCantidadDoc_NG");
        EXPECT_EQ(facturas.variables[6].second.toString(), "Detalle de Ventas con Facturas");
    }

    F29Taxpayer t;
    t.openPeriod(3, 2021);
    QWidget dialog;
    // Both labels are children of the dialog, which deletes them when it leaves scope, so the test
    // must not delete them itself.
    auto* label = new QLabel(&dialog);
    auto* total = new QLabel(&dialog);
    total->setObjectName("TotLin");
    QWidget pageField;
    gCajaNumeroActiva = &pageField;
    // The code reaches MuestraLineaCodigo through this global, not as an argument. Changing it
    // from 504 to 999 is all that changes the second caption.
    gCodigoF29 = 504;
    gMontoLineaF29 = "";
    MuestraLineaCodigo(label);
    EXPECT_TRUE(gCajaNumeroActiva.isNull()); // the calculator pastes into no page field meanwhile
    // codeLineCaption above prints whatever line it is given, 42 for code 504, while
    // MuestraLineaCodigo works the line out from the code and gets 35.
    EXPECT_EQ(label->text(), QString::fromUtf8("Estamos en la línea 35, Cód. 504"));
    EXPECT_EQ(total->property("numero").toDouble(), 0);
    gCodigoF29 = 999;
    MuestraLineaCodigo(label);
    EXPECT_EQ(label->text(), QString::fromUtf8("Estamos en la línea 0, Cód. 999"));
}

TEST(Services, RegimeSettings)
{
    vt::test::AdminInstall admin;
    gIdContribuyente = 7;
    struct Case {
        QString in;
        QString stored;
        int16_t flag;
    };
    // The letter is case sensitive: "A" stores 1 and sets the flag to -1, while "a" falls in with
    // "B", storing 2 and setting 0. Starting with "A" makes the next pass prove that both the row
    // and the flag are changed back.
    for (const Case& c : {Case{"A", "1", -1}, Case{"a", "2", 0}, Case{"B", "2", 0}}) {
        GrabaConstRegimen(c.in);
        EXPECT_EQ(admin
                      .scalar("SELECT CONST_CP_VALOR FROM ADM_CONSTANTE_CONTRIB_PROD WHERE ID_CONTRIB = 7 AND "
                              "CONST_CP_NOMBRE = 'REGIMEN'")
                      .toString(),
                  c.stored)
            << c.in.toStdString();
        EXPECT_EQ(gRegimen14Bis, c.flag);
    }
    GrabaConst14Bis(1);
    EXPECT_EQ(admin.scalar("SELECT CONST_CP_VALOR FROM ADM_CONSTANTE_CONTRIB_PROD WHERE CONST_CP_NOMBRE = '14BIS'")
                  .toString(),
              "1");
    // Three regime writes and one 14BIS write leave two rows, so writing a constant again replaces
    // its row for the taxpayer instead of adding another.
    EXPECT_EQ(admin.scalar("SELECT count(*) FROM ADM_CONSTANTE_CONTRIB_PROD WHERE ID_CONTRIB = 7").toInt(), 2);
}

// The definitions come from the template, with no set-up backup beside them: one without the
// assistant's note would pass for an earlier program's (the assistant takes its own).
TEST(Services, DefinitionsFromTheTemplateOnlyWhenMissing)
{
    F29Taxpayer t;
    t.writeFile("New/DefL.mdb", "template");
    // The path names a file that does not exist yet, which is the condition for the first call to
    // copy the template.
    gSesionLibros.sRutaDefinicion = t.folder() + "DefL2021.mdb";
    CreaDefinicionesDesdePlantilla();
    EXPECT_EQ(gRutaDefinicionAsistente, gSesionLibros.sRutaDefinicion);
    // The wildcard and the Hidden filter take in any file whose name starts with DefL2021, so a
    // companion left next to the definitions would fail this check.
    EXPECT_EQ(QDir(t.folder()).entryList({"DefL2021*"}, QDir::Files | QDir::Hidden), QStringList{"DefL2021.mdb"});
    // The contents now differ from the template's, so a second copy would show up as "template"
    // when the files are read back.
    t.writeFile("RUTS/12345678/DefL2021.mdb", "kept");
    t.writeFile("RUTS/12345678/DefL2021.wiz", "kept");
    CreaDefinicionesDesdePlantilla();
    for (const char* f : {"DefL2021.mdb", "DefL2021.wiz"}) {
        QFile file(t.folder() + f);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), "kept");
    }
}

TEST(MonthExtras, PurchaseSummaryRow)
{
    // Each month gets its own taxpayer and its own table, COMDATA_06 and then COMDATA_07, so the
    // table dropped at the end of one pass does not affect the next.
    for (int month : {6, 7}) {
        F29Taxpayer t;
        t.openPeriod(month, 2015);
        // The layout upgrade of the opening adds the withholding summary columns.
        double numErr = 0;
        int added = 0;
        AgregaCamposRetencionComdata(numErr, added);
        EXPECT_EQ(added, 3);
        vt::db::Error err;
        // The order matters: the upgrade adds the columns, this call adds the month's row, and the
        // summary then fills that row in.
        ASSERT_TRUE(CreaFilaComdataMes(err)) << err.text.toStdString();
        const QString table = "COMDATA_" + vt::f29::workingMonthTwoDigits();
        ASSERT_TRUE(ResumenRetencionComdata(err)) << err.text.toStdString();
        EXPECT_EQ(t.scalar("SELECT DOCRET_B FROM " + table).toDouble(), 0);
        EXPECT_FALSE(t.scalar("SELECT IVARET_B FROM " + table).isNull());
        EXPECT_EQ(t.scalar("SELECT count(*) FROM " + table).toInt(), 1);
        EXPECT_EQ(t.scalar("SELECT ndFac_Cant FROM " + table).toDouble(), 0);
        // Every figure of the new row is 0, those of later periods too.
        EXPECT_EQ(t.scalar("SELECT C_CANT_SUPER FROM " + table), QVariant(0.0));
        EXPECT_EQ(t.scalar("SELECT MONRET_B FROM " + table), QVariant(0.0));
        // Calling it again with the row present succeeds and adds nothing, as the count of 1
        // shows.
        EXPECT_TRUE(CreaFilaComdataMes(err));
        EXPECT_EQ(t.scalar("SELECT count(*) FROM " + table).toInt(), 1);
        // The expected sums are DOCRET_B = 3 + 2 = 5, IVARET_B = 100 + 19 = 119 and MONRET_B = 10
        // + 0 = 10. The 50 of IRETOTAFE stays out of IVARET_B and appears in IMPTOTRET_B alone.
        t.exec("UPDATE " + table
               + " SET DOCTOTAFE = 3, DOCPARAFE = 2, IRETOTAFE = 50, IREPARAFE = 100, INRPARAFE = 19, "
                 "MONTOTAFE = 10, MONPARAFE = NULL");
        ASSERT_TRUE(ResumenRetencionComdata(err)) << err.text.toStdString();
        EXPECT_EQ(t.scalar("SELECT DOCRET_B FROM " + table).toDouble(), 5);
        EXPECT_EQ(t.scalar("SELECT IVARET_B FROM " + table).toDouble(), 119);
        EXPECT_EQ(t.scalar("SELECT IMPTOTRET_B FROM " + table).toDouble(), 50);
        EXPECT_EQ(t.scalar("SELECT IMPPARRET_B FROM " + table).toDouble(), 100);
        EXPECT_EQ(t.scalar("SELECT IMPNORET_B FROM " + table).toDouble(), 19);
        EXPECT_EQ(t.scalar("SELECT MONRET_B FROM " + table).toDouble(), 10); // an empty MONPARAFE is 0
        // A month without its table fails both, by the missing table's number.
        t.exec("DROP TABLE " + table);
        EXPECT_FALSE(CreaFilaComdataMes(err));
        EXPECT_EQ(err.number, 3078) << err.text.toStdString();
        EXPECT_FALSE(ResumenRetencionComdata(err));
        EXPECT_EQ(err.number, 3078);
    }
}

TEST(MonthExtras, Code724Carry)
{
    F29Taxpayer t;
    t.openPeriod(11, 2021);
    // December has no row: a positive value adds it, a non-positive one does not.
    GrabaCod724Anterior(0, 11);
    EXPECT_EQ(t.scalar("SELECT count(*) FROM F29_12").toInt(), 0);
    // The month passed is the one being closed, and the value lands in the next month's table: 11
    // writes to F29_12. The stored 1234.6 is read back as 1235, rounded to a whole number.
    GrabaCod724Anterior(1234.6, 11);
    EXPECT_EQ(t.scalar("SELECT count(*) FROM F29_12").toInt(), 1);
    EXPECT_EQ(t.scalar("SELECT ndc722 FROM F29_12").toDouble(), 0);
    EXPECT_EQ(LeeCod724Anterior(11), 1235);
    // A non-zero ndc722 is planted so that the next carry can be seen to reset it to 0 while it
    // replaces ndc724_ANT.
    t.exec("UPDATE F29_12 SET ndc722 = 9");
    GrabaCod724Anterior(10, 11);
    EXPECT_EQ(t.scalar("SELECT ndc724_ANT FROM F29_12").toDouble(), 10);
    EXPECT_EQ(t.scalar("SELECT ndc722 FROM F29_12").toDouble(), 0);
    // December has no following month within the year, so the read gives 0. A null in ndc724_ANT
    // gives 0 as well.
    EXPECT_EQ(LeeCod724Anterior(12), 0);
    t.exec("UPDATE F29_12 SET ndc724_ANT = NULL");
    EXPECT_EQ(LeeCod724Anterior(11), 0);
    // Every year reads what the next month carries.
    t.exec("UPDATE F29_12 SET ndc724_ANT = 55");
    gAnoTrabajo = 2020;
    EXPECT_EQ(LeeCod724Anterior(11), 55);
    // Columns already there: the ALTER fails and reports it.
    EXPECT_TRUE(AgregaColumnas724(5));
}

TEST(EntryMode, SwitchWritesFlagsRecordAndCloseRow)
{
    F29Taxpayer t;
    t.openPeriod(3, 2021);
    IniciaRegistroDbf();
    {
        auto& e = vt::dbf::engine();
        // The row for 2021 and 03 is added beforehand because the switch is expected to fill in
        // the close row of the working period. The table is open exclusively here, so it is closed
        // before the switch needs it.
        ASSERT_GE(e.use(t.folder() + "TolCier.dbf", "W", vt::dbf::kModeExclusive), 1);
        e.appendBlank();
        e.put("ANIO", "2021");
        e.put("MES", "03");
        e.close();
    }
    // This is a reference to the shell's own list, so clearing it discards the calls recorded so
    // far and each later check sees just what followed.
    auto& log = t.shell().calls;
    // The flags and the current field are globals shared by the tests, so they are reset here and
    // again at the end.
    gIndicadoresModalidad.fill(0);
    gCampoF29 = CampoF29{};
    gCampoF29.Pagina = 1;
    gCampoF29.Indice = 12;
    vt::f29::requestEntryMode(1);
    // The text has 34 positions, 20 + 1 + 13. Page 1 field 12 owns position 21 counting from one,
    // the same number as the Check21 column read below.
    const QString expected = QString(20, '0') + "1" + QString(13, '0');
    EXPECT_EQ(vt::f29::entryFlagsText(), expected);
    EXPECT_EQ(gCampoF29.Modalidad, 1);
    EXPECT_EQ(t.scalar("SELECT L1C20 FROM F29_03").toString(), "1");
    EXPECT_EQ(t.scalar("SELECT CHECKPAR FROM F29_03").toString(), expected);
    // The list comparison fixes the order too: the mode is marked first, then the field on the
    // page's form is changed.
    EXPECT_EQ(log, QStringList({"markEntryMode 1", "setFieldDetailed frmF29_1_2016 12 1"}));
    {
        auto& e = vt::dbf::engine();
        ASSERT_GE(e.use(t.folder() + "TolCier.dbf", "R", vt::dbf::kModeShared), 1);
        EXPECT_EQ(e.getInteger("Check21"), 1);
        // DBF character fields are padded with blanks to their width, so the text is trimmed
        // before it is compared.
        EXPECT_EQ(e.getString("CheckTot").trimmed(), expected);
        e.close();
    }
    // The mode already in force: nothing happens.
    log.clear();
    vt::f29::requestEntryMode(1);
    EXPECT_TRUE(log.isEmpty());

    // Page 4 field 9 switches its pair; page 1 field 11 has no mode.
    gCampoF29.Pagina = 4;
    gCampoF29.Indice = 9;
    // The previous switch left the mode at 1, and asking for the mode in force does nothing. It
    // goes back to 0 so that this request counts as a change.
    gCampoF29.Modalidad = 0;
    vt::f29::requestEntryMode(1);
    EXPECT_EQ(t.scalar("SELECT L37C132 FROM F29_03").toString(), "1");
    EXPECT_EQ(t.scalar("SELECT L37C134 FROM F29_03").toString(), "1");
    EXPECT_EQ(gIndicadoresModalidad[10], 1);
    EXPECT_EQ(gIndicadoresModalidad[11], 1);
    log.clear();
    gCampoF29.Pagina = 1;
    gCampoF29.Indice = 11;
    // Called directly, without requestEntryMode, to show that the page 1 routine itself ignores a
    // field that has no mode.
    AplicaModalidadGrupo1(0);
    EXPECT_TRUE(log.isEmpty());

    // A line with an amount refuses the switch.
    gCampoF29.Indice = 13;
    gCampoF29.Modalidad = 0;
    // An amount other than zero is enough to refuse the switch. The line text has blanks around
    // it, and the message must show it trimmed, as "línea 2".
    gCampoF29.Monto1 = 5;
    gCampoF29.Linea1 = " 2 ";
    vt::f29::requestEntryMode(1);
    EXPECT_EQ(t.messages().boxTexts().back(),
              QString::fromUtf8("Usted tiene asociado un valor distinto de CERO en la línea 2. Déjelo en CERO antes de "
                                "cambiar la modalidad de entrada de datos."));
    EXPECT_EQ(gIndicadoresModalidad[22], 0);
    gCampoF29 = CampoF29{};
    gIndicadoresModalidad.fill(0);
}

TEST(EntryMode, FieldTables)
{
    // A field can have an indicator without a record column: field 19 gives an empty name here but
    // indicator 27 below. A field with no indicator gives -1, which must not be used as an index.
    EXPECT_EQ(ColumnaModalidadGrupo1(19), "");
    EXPECT_EQ(IndicadorModalidadGrupo1(19), 27);
    EXPECT_EQ(IndicadorModalidadGrupo1(0), -1);
    EXPECT_EQ(ColumnaModalidadGrupo4(16), "L35C56");
    EXPECT_EQ(IndicadorModalidadGrupo4(16), 8);
    EXPECT_EQ(ColumnaModalidadGrupo5(17), "L43C66");
    EXPECT_EQ(IndicadorModalidadGrupo5(17), 34);
    EXPECT_EQ(IndicadorModalidadGrupo5(14), 33);
    EXPECT_EQ(IndicadorModalidadGrupo5(3), -1);
}

TEST(Checks, SmallRoutines)
{
    EXPECT_EQ(NombreMesCompleto(9), "Septiembre");
    EXPECT_EQ(NombreMesCompleto(0), "");
    EXPECT_EQ(NombreMesCompleto(13), "");
    // The name always takes 29 characters: 35 are cut to 29, and the 5 of "ABCDE" are padded with
    // 24 blanks. A space, the number and two more blanks follow, so the numbers line up in a
    // fixed-width list.
    EXPECT_EQ(vt::f29::taxpayerListLine(QString(35, 'N'), "12.345.678-5"), QString(29, 'N') + " 12.345.678-5  ");
    EXPECT_EQ(vt::f29::taxpayerListLine("ABCDE", "1"), "ABCDE" + QString(24, ' ') + " 1  ");

    F29Taxpayer t;
    gMesTrabajo = 5;
    gAnoTrabajo = 2021;
    // The table does not exist yet. The call reports this in a box and returns false, and the
    // program is not ended.
    EXPECT_FALSE(GrabaPeriodoIvaArg());
    EXPECT_EQ(t.messages().boxTexts().back(),
              QString::fromUtf8("No se pudo abrir la base de datos de Manejo de Versiones."));
    EXPECT_FALSE(t.messages().ended());
    ASSERT_EQ(
        vt::dbf::Engine::createTable(t.path("PAR/IvaArg.dbf"), {{"gOMesDec", 'N', 2, 0}, {"gOAnoTribu", 'N', 4, 0}}),
        vt::dbf::Status::Ok);
    EXPECT_TRUE(GrabaPeriodoIvaArg());
    // The second call must overwrite the record, not append one, hence the record count of 1.
    EXPECT_TRUE(GrabaPeriodoIvaArg());
    auto& e = vt::dbf::engine();
    ASSERT_GE(e.use(t.path("PAR/IvaArg.dbf"), "R", vt::dbf::kModeShared), 1);
    EXPECT_EQ(e.recCount(), 1);
    EXPECT_EQ(e.getInteger("gOMesDec"), 5);
    EXPECT_EQ(e.getInteger("gOAnoTribu"), 2021);
    // Closed here so that the other process can take the table exclusively in the next block.
    e.close();

    // Another workstation holding the table: one box, naming it, and nothing written.
    {
        vt::test::TableHeldByAnotherProcess otra(t.path("PAR/IvaArg.dbf"), vt::dbf::kModeExclusive);
        ASSERT_TRUE(otra.held());
        t.messages().clear();
        // June differs from the 5 already stored, so reading 5 after the block proves that nothing
        // was written.
        gMesTrabajo = 6;
        EXPECT_FALSE(GrabaPeriodoIvaArg());
        // Joining all the boxes checks their number as well: a second one would add a separator
        // and its text.
        EXPECT_EQ(t.messages().boxTexts().join('|').toStdString(),
                  "No se pudo grabar IvaArg.dbf: otro programa lo tiene en uso.");
    }
    // The table can be opened again because the holder went out of scope with the block above.
    ASSERT_GE(e.use(t.path("PAR/IvaArg.dbf"), "R", vt::dbf::kModeShared), 1);
    EXPECT_EQ(e.getInteger("gOMesDec"), 5);
    e.close();
}

TEST(Checks, TaxpayerDataBeforePrinting)
{
    vt::test::AdminInstall admin;
    admin.exec("INSERT INTO ADM_COMUNA (COM_NOMBRE, COM_ANIO, COM_ESTADO, ID_REGION, COM_CODIGO) VALUES ('Santiago', "
               "2021, 1, 13, '13101')");
    const int santiago = static_cast<int>(admin.lastId());
    // This row exists in the table but means that no commune was chosen, so finding a commune
    // record is not enough to pass the check.
    admin.exec("INSERT INTO ADM_COMUNA (COM_NOMBRE, COM_ANIO, COM_ESTADO, ID_REGION, COM_CODIGO) VALUES ('< Ninguna "
               ">', 2021, 1, 0, '0')");
    const int ninguna = static_cast<int>(admin.lastId());
    // Adds a taxpayer that differs from the others just in its number and commune. NC_RUTCONT is
    // left empty in each, and the new row's id is returned for use as the current taxpayer.
    auto addTaxpayer = [&](const QString& rut, int comuna) {
        admin.exec(
            "INSERT INTO ADM_NCONTRIB (NC_RUT, NC_PATERNO, NC_MATERNO, NC_NOMBRE, NC_CALLE, ID_COMUNA, NC_RUTCONT, "
            "NC_NOMCONT, NC_ESTADO, ID_TIPOCONTRIB, ID_ACTIV, ID_REGION, ID_REGION_POSTAL, ID_COMUNA_POSTAL) "
            "VALUES (?, 'Perez', 'Soto', 'Juan', 'Calle 1', ?, '', '', 1, 0, 0, 0, 0, 0)",
            {rut, comuna});
        return static_cast<int16_t>(admin.lastId());
    };
    struct Case {
        QString rut;
        int comuna;
        QString firstLine; // empty: passes
    };
    // The first two cases share the commune and the empty NC_RUTCONT, so the taxpayer's own number
    // decides whether a representative is required. The last two show that the "< Ninguna >" row
    // and id 0 both count as a missing commune.
    const Case cases[] = {
        {"12.345.678-5", santiago, ""},
        {"76.123.456-7", santiago, "ERROR : Falta ingresar el R.U.T. del Representante Legal (Código 314)."},
        {"12.345.678-5", ninguna, "ERROR : Falta ingresar la Comuna del contribuyente (Código 08)."},
        {"12.345.678-5", 0, "ERROR : Falta ingresar la Comuna del contribuyente (Código 08)."},
    };
    for (const Case& c : cases) {
        gIdContribuyente = addTaxpayer(c.rut, c.comuna);
        // The formatted number is a separate global, so it is set along with the id to keep both
        // on the same taxpayer.
        gRutContribuyenteFmt = c.rut;
        admin.messages().clear();
        const bool ok = ValidaDatosContribuyente();
        EXPECT_EQ(ok, c.firstLine.isEmpty()) << c.rut.toStdString() << " " << c.comuna;
        if (!ok) {
            // An ASSERT and not an EXPECT, because back() on an empty list is undefined and the
            // test has to stop first.
            ASSERT_FALSE(admin.messages().boxTexts().isEmpty());
            EXPECT_EQ(admin.messages().boxTexts().back(),
                      c.firstLine + "\nCorrija antes de imprimir o generar archivo de upload.");
        }
    }
}
