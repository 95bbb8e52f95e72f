// Remunerations and withholdings injected from the import assistant's canonical records: the
// stored row for each canonical value and period, the columns a period lets be absent, the
// duplicate and date checks, and the person registered before the establishment stops a file.

#include "exchange/loading/internal/PayrollLoaders.h"
#include "tests/exchange/InjectionFixture.h"

#include <gtest/gtest.h>

namespace vt::test {
namespace {

class ImportedPayroll : public InjectionFixture {
protected:
    const QString rem = QStringLiteral("REMU_TXT");
    const QString ret = QStringLiteral("RETE_TXT");

    void createRemunerations(bool credito, bool credito751, bool prestamo)
    {
        vt::db::Database db = open(canonica);
        vt::db::Error err;
        db.execute(QStringLiteral("DROP TABLE REMU_TXT"), err); // absent the first time
        InjectionFixture::createRemunerations(canonica, rem, credito, credito751, prestamo);
    }
    void addRemuneration(const std::map<QString, QVariant>& valores)
    {
        addRecord(canonica, rem,
                  {{QStringLiteral("nAno"), gAnoTrabajo},
                   {QStringLiteral("nbMes"), gMesTrabajo},
                   {QStringLiteral("cSucursal"), QStringLiteral("CASMAT")},
                   {QStringLiteral("sRut"), QStringLiteral("11.111.111-1")},
                   {QStringLiteral("sNombre"), QStringLiteral(" Empleado Uno ")},
                   {QStringLiteral("ndSueldoBase"), 500000.0}},
                  valores);
    }

    void createWithholdings(bool prestamo)
    {
        QString cols = QStringLiteral("nAno SHORT, nMesWrk SHORT, cSucursal TEXT(20), sRut TEXT(12), "
                                      "sNombre TEXT(60), sDireccion TEXT(60), nDia SHORT, nlNumDoc TEXT(20), "
                                      "sDatoUsuario TEXT(6), ndBruto DOUBLE, ndIncremento DOUBLE, ndImpto DOUBLE, "
                                      "ndCredito DOUBLE, nbTipo SHORT");
        if (prestamo)
            cols += QStringLiteral(", ndPrestamo DOUBLE");
        vt::db::Database db = open(canonica);
        vt::db::Error err;
        db.execute(QStringLiteral("DROP TABLE RETE_TXT"), err); // absent the first time
        createTable(canonica, ret, cols);
    }
    void addWithholding(const std::map<QString, QVariant>& valores)
    {
        addRecord(canonica, ret,
                  {{QStringLiteral("nAno"), gAnoTrabajo},
                   {QStringLiteral("nMesWrk"), gMesTrabajo},
                   {QStringLiteral("cSucursal"), QStringLiteral("CASMAT")},
                   {QStringLiteral("sRut"), QStringLiteral("22.222.222-2")},
                   {QStringLiteral("sNombre"), QStringLiteral("Profesional")},
                   {QStringLiteral("sDireccion"), QStringLiteral(" Calle 2 ")},
                   {QStringLiteral("nDia"), 15},
                   {QStringLiteral("nlNumDoc"), QStringLiteral("45")},
                   {QStringLiteral("ndBruto"), 100000.0},
                   {QStringLiteral("ndImpto"), 13000.0},
                   {QStringLiteral("nbTipo"), 10}},
                  valores);
    }

    QString lastRow(const QString& table, const QString& expr)
    {
        return scalar(nol(), QStringLiteral("SELECT ") + expr + QStringLiteral(" FROM ") + table
                                 + QStringLiteral(" ORDER BY nlNumItem DESC LIMIT 1"))
            .toString();
    }
};

TEST_F(ImportedPayroll, RemunerationValuesAndPeriods)
{
    struct Case {
        const char* nombre;
        int anio, mes;
        bool credito, credito751, prestamo; // columns present in the file
        std::map<QString, QVariant> valores;
        const char* expresion;
        const char* esperado;
    };
    const Case cases[] = {
        {"RUT, name, user code",
         2021,
         10,
         true,
         true,
         true,
         {{QStringLiteral("sDatoUsuario"), QStringLiteral(" U1 ")}},
         "Cat(sRut, '|', sCodDatoUsuario)",
         "111111111|U1"},
        {"Null amount is 0", 2021, 10, true, true, true, {{QStringLiteral("ndBonos"), QVariant()}}, "ndBonos", "0"},
        {"insurance si",
         2021,
         10,
         true,
         true,
         true,
         {{QStringLiteral("bAcogido"), QStringLiteral("si")}},
         "bAcogido",
         "-1"},
        {"insurance S",
         2021,
         10,
         true,
         true,
         true,
         {{QStringLiteral("bAcogido"), QStringLiteral("S")}},
         "bAcogido",
         "-1"},
        {"insurance 'SI ' is no",
         2021,
         10,
         true,
         true,
         true,
         {{QStringLiteral("bAcogido"), QStringLiteral("SI ")}},
         "bAcogido",
         "0"},
        {"insurance Null", 2021, 10, true, true, true, {}, "bAcogido", "0"},
        {"service upper-cased",
         2021,
         10,
         true,
         true,
         true,
         {{QStringLiteral("ndTipoServ"), QStringLiteral("a1")}},
         "TipoServ",
         "A1"},
        {"service Null", 2021, 10, true, true, true, {}, "TipoServ", "0"},
        {"voluntary contribution's spelling",
         2021,
         10,
         true,
         true,
         true,
         {{QStringLiteral("ndCotizaVol"), 1234.0}},
         "ndCotizacVol",
         "1234"},
        {"201409 without 751 or loan",
         2014,
         9,
         true,
         false,
         false,
         {{QStringLiteral("ndImpCRED"), 50.0}},
         "Nz(ImpUni_CRED, 0)",
         "50"},
        {"201410 reads 751",
         2014,
         10,
         true,
         true,
         false,
         {{QStringLiteral("ndImpCRED751"), 75.0}},
         "Nz(ndvariable751, 0)",
         "75"},
        {"202109 reads the loan",
         2021,
         9,
         true,
         true,
         true,
         {{QStringLiteral("ndPrestamo"), 900.0}},
         "Nz(ndPrestamo, 0)",
         "900"},
        {"April 2010 without the credit", 2010, 4, false, false, false, {}, "Nz(ImpUni_CRED, 0)", "0"},
        {"May 2010 reads the credit",
         2010,
         5,
         true,
         false,
         false,
         {{QStringLiteral("ndImpCRED"), 30.0}},
         "Nz(ImpUni_CRED, 0)",
         "30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        setPeriod(c.anio, c.mes);
        exec(nol(), QStringLiteral("DELETE FROM Remuneraciones"));
        createRemunerations(c.credito, c.credito751, c.prestamo);
        addRemuneration(c.valores);
        EXPECT_EQ(runLoader(&CargaRemuneracionesImportadas, rem), 0);
        EXPECT_EQ(marks(canonica, rem), QStringList{QStringLiteral("0/ ")});
        EXPECT_EQ(lastRow(QStringLiteral("Remuneraciones"), QString::fromLatin1(c.expresion)),
                  QString::fromLatin1(c.esperado));
    }
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Cat(sNombre, '|', bRemunerac) FROM mPersonas WHERE sRut = "
                                           "'111111111'"))
                  .toString(),
              QStringLiteral("Empleado Uno|-1"));
}

TEST_F(ImportedPayroll, RemunerationDuplicatesAndEstablishments)
{
    setPeriod(2021, 10);
    createRemunerations(true, true, true);
    addRemuneration({});
    addRemuneration({});                                                    // same employee, same place: 723
    addRemuneration({{QStringLiteral("cSucursal"), QStringLiteral("S2")}}); // same employee elsewhere
    EXPECT_EQ(runLoader(&CargaRemuneracionesImportadas, rem), 723);
    EXPECT_EQ(marks(canonica, rem),
              (QStringList{QStringLiteral("0/ "), QStringLiteral("723/X"), QStringLiteral("0/ ")}));
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Count(*) FROM Remuneraciones")).toInt(), 2);

    // A file stopped by an inactive establishment has still registered that record's person.
    clearTables(rem, {"Remuneraciones", "mPersonas"});
    addRemuneration({{QStringLiteral("cSucursal"), QStringLiteral("S3")},
                     {QStringLiteral("sRut"), QStringLiteral("33.333.333-3")}});
    EXPECT_EQ(runLoader(&CargaRemuneracionesImportadas, rem), 22);
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Count(*) FROM mPersonas WHERE sRut = '333333333'")).toInt(), 1);
    EXPECT_EQ(marks(canonica, rem), QStringList{QStringLiteral("-")});
}

TEST_F(ImportedPayroll, AFailedDuplicateCheckIsARunError)
{
    setPeriod(2021, 10);
    createRemunerations(true, true, true);
    addRemuneration({});
    // The month is cleared, but the existence query names a column the table lacks.
    exec(nol(), QStringLiteral("DROP TABLE Remuneraciones"));
    exec(nol(), QStringLiteral("CREATE TABLE Remuneraciones (nlNumItem COUNTER, nMesWrk SHORT, nlNumItemSuc LONG)"));
    vt::db::Error err;
    runLoader(&CargaRemuneracionesImportadas, rem, err);
    EXPECT_FALSE(err.ok());
    EXPECT_EQ(marks(canonica, rem), QStringList{QStringLiteral("-")});
}

TEST_F(ImportedPayroll, WithholdingValuesAndPeriods)
{
    struct Case {
        const char* nombre;
        int anio, mes;
        bool prestamo;
        std::map<QString, QVariant> valores;
        const char* expresion;
        const char* esperado;
    };
    const Case cases[] = {
        {"document on the record's day of the file month",
         2021,
         10,
         true,
         {},
         "Cat(sRut, '|', Format(dtFechaDoc, 'dd/mm/yyyy'), '|', Trim(nlNumDocTxt))",
         "222222222|15/10/2021|45"},
        {"type 10 is 2", 2021, 10, true, {}, "nbTipo", "2"},
        {"type 36 is 1", 2021, 10, true, {{QStringLiteral("nbTipo"), 36}}, "nbTipo", "1"},
        {"type 37 is 0", 2021, 10, true, {{QStringLiteral("nbTipo"), 37}}, "nbTipo", "0"},
        {"Null number is 0", 2021, 10, true, {{QStringLiteral("nlNumDoc"), QVariant()}}, "Trim(nlNumDocTxt)", "0"},
        {"29 February of a leap year",
         2020,
         2,
         true,
         {{QStringLiteral("nDia"), 29}},
         "Format(dtFechaDoc, 'dd/mm/yyyy')",
         "29/02/2020"},
        {"202108 without the loan column", 2021, 8, false, {}, "Nz(ndPrestamo, 0)", "0"},
        {"202109 reads the loan", 2021, 9, true, {{QStringLiteral("ndPrestamo"), 700.0}}, "Nz(ndPrestamo, 0)", "700"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        setPeriod(c.anio, c.mes);
        exec(nol(), QStringLiteral("DELETE FROM Retenciones"));
        createWithholdings(c.prestamo);
        addWithholding(c.valores);
        EXPECT_EQ(runLoader(&CargaRetencionesImportadas, ret), 0);
        EXPECT_EQ(marks(canonica, ret), QStringList{QStringLiteral("0/ ")});
        EXPECT_EQ(lastRow(QStringLiteral("Retenciones"), QString::fromLatin1(c.expresion)),
                  QString::fromLatin1(c.esperado));
    }
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Cat(sDireccion, '|', bRetenciones) FROM mPersonas WHERE sRut = "
                                           "'222222222'"))
                  .toString(),
              QStringLiteral("Calle 2|-1"));
}

TEST_F(ImportedPayroll, WithholdingDuplicatesAndBadDates)
{
    setPeriod(2021, 4);
    createWithholdings(true);
    addWithholding({});
    addWithholding({{QStringLiteral("nlNumDoc"), QStringLiteral(" 45 ")}}); // same document: 723
    addWithholding({{QStringLiteral("nlNumDoc"), QStringLiteral("46")}});
    EXPECT_EQ(runLoader(&CargaRetencionesImportadas, ret), 723);
    EXPECT_EQ(marks(canonica, ret),
              (QStringList{QStringLiteral("0/ "), QStringLiteral("723/X"), QStringLiteral("0/ ")}));

    // 31 April: shown, marked 724, and the file ends there.
    clearTables(ret, {"Retenciones"});
    addWithholding({{QStringLiteral("nlNumDoc"), QStringLiteral("1")}});
    addWithholding({{QStringLiteral("nDia"), 31}, {QStringLiteral("nlNumDoc"), QStringLiteral("2")}});
    addWithholding({{QStringLiteral("nlNumDoc"), QStringLiteral("3")}});
    install.messages().clear();
    EXPECT_EQ(runLoader(&CargaRetencionesImportadas, ret), 724);
    EXPECT_EQ(install.messages().boxTexts(),
              QStringList{QStringLiteral("La importación contiene una fecha erronea 31/04/2021")});
    EXPECT_EQ(install.messages().lastBox()->icon, vt::msg::Icon::Exclamation);
    EXPECT_EQ(marks(canonica, ret), (QStringList{QStringLiteral("0/ "), QStringLiteral("724/X"), QStringLiteral("-")}));
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Count(*) FROM Retenciones")).toInt(), 1);
}

} // namespace
} // namespace vt::test
