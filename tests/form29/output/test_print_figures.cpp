// The Form 29 print figures gathered from the month record, the code-value store and the
// taxpayer register, and the upload dialog stopping when a figure cannot be read.

#include "form29/output/PrintFigures.h"
#include "form29/output/UploadFile.h"
#include "form29/output/ui/IntVav.h"
#include "form29/recalc/Recalculation.h"
#include "platform/locale/Locale.h"
#include "printing/form29/PrintStore.h"
#include "session/F29State.h"
#include "session/PrintState.h"
#include "session/Routines.h"
#include "session/Shell.h"
#include "tests/form29/feed/FeedFixture.h"
#include "tests/form29/output/OutputFixture.h"

#include <QFile>

namespace {

// Each test writes its rows with month() or storeCode(), calls CargaDatosImpresion and reads the
// outcome from two places that must agree: gValoresImpresionF29, indexed by code number, and the
// named entries of gImpresionF29, read through var().
class PrintFigures : public vt::test::FeedFixture {
protected:
    // The base set-up runs first because the update below is keyed on gIdContribuyente. The
    // location ids start at 0, so a test that needs a commune inserts one and points the taxpayer
    // to it.
    void SetUp() override
    {
        FeedFixture::SetUp();
        gRutContribuyenteFmt = QStringLiteral("12.345.678-5");
        install.exec(QStringLiteral("UPDATE ADM_NCONTRIB SET NC_PATERNO = 'MUÑOZ', NC_MATERNO = 'SOTO', NC_NOMBRE = "
                                    "'ANA', NC_CALLE = 'Moneda 1', ID_TIPOCONTRIB = 1, ID_COMUNA = 0, "
                                    "ID_REGION = 0, ID_ACTIV = 0, ID_COMUNA_POSTAL = 0, ID_REGION_POSTAL = 0 "
                                    "WHERE ID_CONTRIB = ?"),
                     {gIdContribuyente});
        vt::test::widenMonthRecord();
    }
    void TearDown() override
    {
        // The routines table outlives the test object, so it is emptied lest one test's
        // registrations reach the next.
        vt::session::routines() = {};
        FeedFixture::TearDown();
    }
    // The text goes unquoted into the SET clause, and without a WHERE it changes every row of
    // F29_03. The recordset is already open, so it is requeried and put back on its first row
    // before anything is loaded from it. A failed ASSERT leaves only this helper; the calling test
    // goes on.
    void month(const QString& sets)
    {
        execF29(QStringLiteral("UPDATE F29_03 SET ") + sets);
        ASSERT_TRUE(gRsF29.requery());
        gRsF29.moveFirst();
    }
    // Adds a row for month 03 and never replaces one, so a test that changes a code's value uses
    // an UPDATE instead.
    void storeCode(const QString& codigo, double valor)
    {
        execF29(QStringLiteral("INSERT INTO F29_child_1 (f29Mes, f29Codigo, f29Valor) VALUES ('03', ?, ?)"),
                {codigo, valor});
    }
    static QString var(const char* nombre) { return LeeVar(gImpresionF29, QString::fromLatin1(nombre)); }
};

TEST_F(PrintFigures, MonthRecordTextsUnderBothDecimalSymbols)
{
    // One column per rule: a negative goes in parentheses, a rate gets two decimals, a zero prints
    // as "0" in 91 but as nothing in 89, and a 1 in b750 becomes an X. TASAMIN has no code in its
    // name; its text lands at 542.
    month(QStringLiteral("ndc585 = -1234, TASAMIN = 0.5, ndc91 = 0, ndc89 = 0, b750 = 1, ndc502 = 95000"));
    struct Case {
        vt::locale::RegionalSettings settings;
        const char* negativo;
        const char* tasa;
        const char* monto;
    };
    for (const Case& c : {Case{vt::locale::RegionalSettings::chile(), "(1.234)", "0,50", "95.000"},
                          Case{vt::locale::RegionalSettings::english(), "(1,234)", "0.50", "95,000"}}) {
        SCOPED_TRACE(c.negativo);
        // Lives for one pass, so the settings are restored before the next case. The load runs
        // inside it because the separators are put into the stored texts at that moment.
        vt::locale::ScopedRegionalSettings regional(c.settings);
        ASSERT_TRUE(CargaDatosImpresion(7, -1));
        EXPECT_EQ(gValoresImpresionF29[585], QString::fromLatin1(c.negativo));
        EXPECT_EQ(gValoresImpresionF29[542], QString::fromLatin1(c.tasa));
        EXPECT_EQ(gValoresImpresionF29[502], QString::fromLatin1(c.monto));
        EXPECT_EQ(gValoresImpresionF29[91], QStringLiteral("0"));
        EXPECT_EQ(gValoresImpresionF29[89], QString());
        EXPECT_EQ(gValoresImpresionF29[750], QStringLiteral("X"));
        EXPECT_EQ(var("TIDU585"), QString::fromLatin1(c.negativo));
        EXPECT_EQ(var("TIDU91"), QStringLiteral("0"));
        // The field list's text by position, as the HTML copy reads it.
        const int pos =
            int(std::find(gCamposF29.begin(), gCamposF29.end(), QStringLiteral("ndc585")) - gCamposF29.begin());
        // gNombresImpresionF29 runs parallel to gCamposF29: the text of a field sits at the
        // field's own position, not at its code number.
        EXPECT_EQ(gNombresImpresionF29[pos], QString::fromLatin1(c.negativo));
    }
}

TEST_F(PrintFigures, StoreCodesByPeriod)
{
    // cantidad is the size of the whole list for the period, not what that period adds: 201410 has
    // 4 codes and 201411 has 6. ultimo is the last in list order, which need not be the highest,
    // as 157 for 202109 shows.
    struct Case {
        const char* periodo;
        size_t cantidad;
        int ultimo;
    };
    for (const Case& c : {Case{"201409", 0, 0}, Case{"201410", 4, 754}, Case{"201411", 6, 756}, Case{"201601", 16, 766},
                          Case{"202001", 19, 767}, Case{"202109", 23, 157}}) {
        SCOPED_TRACE(c.periodo);
        const auto codigos = vt::f29out::storeCodesForPeriod(QString::fromLatin1(c.periodo));
        ASSERT_EQ(codigos.size(), c.cantidad);
        // back() on an empty vector is undefined, and 201409 has no codes.
        if (c.cantidad > 0) {
            EXPECT_EQ(codigos.back(), c.ultimo);
        }
    }
    // The order is part of the result: 767 comes after 772 and 775, so a sorted list would fail
    // here.
    const auto ultimos = vt::f29out::storeCodesForPeriod(QStringLiteral("202001"));
    EXPECT_EQ((std::vector<int>(ultimos.end() - 3, ultimos.end())), (std::vector<int>{772, 775, 767}));
}

TEST_F(PrintFigures, StoreValuesMarksAndASecondCallLeaveTheSameState)
{
    // Fixes the thousands separator, so 1500000 reads "1.500.000" whatever the machine's own
    // settings.
    vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    storeCode(QStringLiteral("751"), 1500000);
    storeCode(QStringLiteral("756"), 1);
    storeCode(QStringLiteral("757"), 0);
    month(QStringLiteral("ndc502 = 10"));
    ASSERT_TRUE(CargaDatosImpresion(7, -1));
    EXPECT_EQ(gValoresImpresionF29[751], QStringLiteral("1.500.000"));
    EXPECT_EQ(gValoresImpresionF29[756], QStringLiteral("X"));
    EXPECT_EQ(gValoresImpresionF29[757], QString());
    // The count and a copy of the values are kept from the first load. A second load that appended
    // entries instead of rewriting them would raise Cantidad.
    const int16_t entradas = gImpresionF29.Cantidad;
    const auto valores = gValoresImpresionF29;
    execF29(QStringLiteral("UPDATE F29_child_1 SET f29Valor = 2 WHERE f29Codigo = '756'"));
    ASSERT_TRUE(CargaDatosImpresion(7, -1));
    EXPECT_EQ(gImpresionF29.Cantidad, entradas);
    EXPECT_EQ(gValoresImpresionF29[756], QString()) << "756 at 2 is no mark";
    EXPECT_EQ(var("TIDU756"), QString()) << "the store entry is rewritten, not left over";
    EXPECT_EQ(gValoresImpresionF29[751], valores[751]);
}

TEST_F(PrintFigures, HeaderItemsFromTheRegister)
{
    install.exec(QStringLiteral("INSERT INTO ADM_COMUNA (ID_REGION, COM_NOMBRE, COM_ANIO, COM_ESTADO) "
                                "VALUES (13, '< Ninguna >', 2021, 1)"));
    // Read straight after the insert, since the next insert changes the last id.
    const qlonglong ninguna = install.lastId();
    // The blanks around the surname must be gone in the printed item. Both addresses point to the
    // same placeholder commune, which comes out empty in Comuna but is kept as it is in
    // ComunaPostal.
    install.exec(QStringLiteral("UPDATE ADM_NCONTRIB SET NC_PATERNO = ' MUÑOZ ', NC_MATERNO = 'SOTO', NC_NOMBRE = "
                                "'ANA', ID_COMUNA = ?, ID_COMUNA_POSTAL = ?, ID_REGION = 0 WHERE ID_CONTRIB = ?"),
                 {ninguna, ninguna, gIdContribuyente});
    install.exec(QStringLiteral("INSERT INTO ADM_REP_LEGAL (REP_RUT, REP_NOMBRE, REP_PATERNO, REP_MATERNO, REP_ESTADO) "
                                "VALUES ('7123456-K', 'R', 'P', 'M', 1)"));
    const qlonglong rep = install.lastId();
    // The representative is found through this constant, which holds the row id of ADM_REP_LEGAL
    // as text. That row's RUT has seven digits before the dash, so 7123456-K prints with a leading
    // zero as 07.123.456-K.
    install.exec(
        QStringLiteral("INSERT INTO ADM_CONSTANTE_CONTRIB_PROD (ID_CONTRIB, ID_PROD, CONST_CP_NOMBRE, CONST_CP_VALOR, "
                       "CONST_CP_TIPO) VALUES (?, ?, 'REPRESENTANTE', ?, 'INTEGER')"),
        {gIdContribuyente, gIdProducto, QString::number(rep)});
    ASSERT_TRUE(CargaDatosImpresion(7, -1));
    EXPECT_EQ(var("Mes"), QStringLiteral("03"));
    EXPECT_EQ(var("Agno"), QStringLiteral("2021"));
    EXPECT_EQ(var("Rut"), QStringLiteral("12.345.678-5"));
    EXPECT_EQ(var("Paterno"), QStringLiteral("MUÑOZ"));
    EXPECT_EQ(var("Comuna"), QString());
    EXPECT_EQ(var("ComunaPostal"), QStringLiteral("< Ninguna >"));
    EXPECT_EQ(var("RutRepresentante"), QStringLiteral("07.123.456-K"));
}

TEST_F(PrintFigures, AFailedCodeReadAnswersFalseAndTheUploadWritesNoFile)
{
    vt::session::Shell shell;
    vt::session::setShell(&shell);
    install.exec(QStringLiteral("INSERT INTO ADM_COMUNA (ID_REGION, COM_NOMBRE, COM_ANIO, COM_ESTADO) "
                                "VALUES (13, 'Santiago', 2021, 1)"));
    install.exec(QStringLiteral("UPDATE ADM_NCONTRIB SET ID_COMUNA = ?, ID_REGION = 13 WHERE ID_CONTRIB = ?"),
                 {install.lastId(), gIdContribuyente});
    execF29(QStringLiteral("DELETE FROM PPM_03"));
    execF29(QStringLiteral("INSERT INTO PPM_03 (INGUSR) VALUES (0)"));
    {
        // A control run with the code table in place: it must leave the submission copy, so that
        // its absence later can be put down to the failed read. The copy is then removed, or the
        // second run would find the first one's file.
        IntVav w;
        w.cmdInitProcess_Click();
        ASSERT_TRUE(QFile::exists(vt::output::submissionCopyPath())) << boxes().join('|').toStdString();
        QFile::remove(vt::output::submissionCopyPath());
    }
    // With the table gone, reading a store code fails, unlike a missing row. The load answers
    // false and the message box names code 751.
    execF29(QStringLiteral("DROP TABLE F29_child_1"));
    EXPECT_FALSE(CargaDatosImpresion(7, -1));
    EXPECT_TRUE(boxes().contains(QStringLiteral("No se puede recuperar el codigo751, para generar archivos de envío")))
        << boxes().join('|').toStdString();
    IntVav w;
    w.cmdInitProcess_Click();
    EXPECT_FALSE(QFile::exists(vt::output::uploadFilePath()));
    EXPECT_FALSE(QFile::exists(vt::output::submissionCopyPath()));
    // The shell is a local object, so the global pointer is cleared before it goes out of scope.
    vt::session::setShell(nullptr);
}

} // namespace
