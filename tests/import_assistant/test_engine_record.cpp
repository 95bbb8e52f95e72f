// The engine's conversion of a field's text: integers it cannot keep exactly are field errors,
// never a wrapped or undefined value counted good; a RUT is a number of at most eight digits with
// its right check digit; a record's day, month and year form a calendar date; a VAT comes with its
// net where the document's type limits the VAT by the net.

#include "import_assistant/BookDefinitions.h"
#include "import_assistant/Engine.h"
#include "import_assistant/EngineRecord.h"

#include <gtest/gtest.h>

TEST(EngineRecord, IntegerFieldsOutsideTheirRangeAreRefused)
{
    struct Case {
        const char* text;
        int code;
        qlonglong value;
    };
    const Case cases[] = {
        {"123456789012345", 0, 123456789012345LL},
        {"-42", 0, -42},
        {"9007199254740992", 0, 9007199254740992LL},
        {"9223372036854775807", vt::ia::kErrEntero, 0},
        {"12345678901234567890", vt::ia::kErrEntero, 0},
        {"-12345678901234567890", vt::ia::kErrEntero, 0},
        {"1e300", vt::ia::kErrEntero, 0},
        {"12,5", vt::ia::kErrEntero, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto v =
            vt::ia::convierteCampo(QStringLiteral("E"), false, QString::fromLatin1(c.text), QStringLiteral(","), {});
        EXPECT_EQ(v.codigo, c.code);
        if (c.code == 0)
            EXPECT_EQ(v.valor.toLongLong(), c.value);
        else
            EXPECT_TRUE(v.valor.isNull());
    }
}

TEST(EngineRecord, RutFieldsTakeEightDigitsAndTheRightCheckDigit)
{
    struct Case {
        const char* text;
        int code;
    };
    const Case cases[] = {
        {"11111111-1", 0},
        {"12.345.678-5", 0},
        {"012345678-5", 0}, // a leading zero adds no digit
        {"76543219-5", vt::ia::kErrRut},
        {"123456789-6", vt::ia::kErrRut}, // its digit is right for nine digits: too long all the same
        {"100000000-8", vt::ia::kErrRut},
        {"12345678901234567890-3", vt::ia::kErrRut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(vt::ia::convierteCampo(QStringLiteral("T"), true, QString::fromLatin1(c.text), QStringLiteral(","),
                                         {}, true)
                      .codigo,
                  c.code);
    }
}

TEST(EngineRecord, ADayNoCalendarHasIsADateError)
{
    struct Case {
        int dia, mes, ano;
        int code;
    };
    const Case cases[] = {
        {31, 7, 2021, 0},
        {29, 2, 2020, 0},
        {31, 12, 2021, 0},
        {32, 7, 2021, vt::ia::kErrFecha},
        {31, 4, 2021, vt::ia::kErrFecha},
        {29, 2, 2021, vt::ia::kErrFecha},
        {10, 13, 2021, vt::ia::kErrFecha},
        {0, 3, 2021, vt::ia::kErrFecha},
        {5, 0, 2021, vt::ia::kErrFecha},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dia << "/" << c.mes << "/" << c.ano);
        EXPECT_EQ(vt::ia::codigoFechaRegistro(c.dia, c.mes, c.ano), c.code);
    }
}

namespace {

// A book's record as the engine sees it, from the book's own definition.
RegistroMotor registroDe(int libro)
{
    Documento d;
    d.lId = libro;
    RegistroDocumento r;
    r.lId = libro;
    for (const vt::ia::BookDefinition& b : vt::ia::bookDefinitions())
        if (b.lId == libro)
            for (const vt::ia::BookField& f : b.campos)
                r.oCampos.push_back(CampoDocumento{0, f.cNombre, f.cNomDisplay, f.cNomUser, f.cObliga, f.cTipo});
    d.registros = {r};
    return RegistroMotor(d, QStringLiteral(","));
}

} // namespace

// A purchase or sale whose VAT comes without its net is refused on its first VAT amount, as manual
// entry keeps the VAT of those types within the net; a VAT that is not the rate of its net passes,
// and so do the notes and the stamp-tax credit, whose VAT may come alone.
TEST(EngineRecord, AVatWithoutItsNetIsRefusedWhereTheTypeLimitsIt)
{
    struct Case {
        int libro;
        const char* valores;  // "column=value" pairs
        const char* refusado; // the VAT column refused, or empty
    };
    const Case cases[] = {
        {12, "nTipoDoc=fa dcfrealizable=28500", "dcfrealizable"},
        {12, "nTipoDoc=FA dNetoRealizable=0 dcfgastos=15960", "dcfgastos"},
        {12, "nTipoDoc=fa divairregastos=1000", "divairregastos"},
        {12, "nTipoDoc=ex dcfotros=190", "dcfotros"},
        {12, "nTipoDoc=fa dcfactfijo=0 divairreotros=500", "divairreotros"},
        {12, "nTipoDoc=fa dNetoGastos=100000 dcfgastos=28500", ""},    // not 19 %: manual entry only asks
        {12, "nTipoDoc=fa dNetoOtros=150000 dcfrealizable=28500", ""}, // the net of another account
        {12, "nTipoDoc=fa dExenOtros=5000", ""},
        {12, "nTipoDoc=nc dcfrealizable=3800", ""},
        {12, "nTipoDoc=nd dcfrealizable=3800", ""},
        {12, "nTipoDoc=ti dcfotros=12000", ""},
        {12, "nTipoDoc=zz dcfotros=12000", ""}, // the type's own refusal
        {9, "nTipoDoc=fa dIva=18810", "dIva"},
        {9, "nTipoDoc=fa dTotNeto=0 dTotExento=12000 dIVAIrrecuperable=2280", "dIVAIrrecuperable"},
        {9, "nTipoDoc=fa dTotNeto=99000 dIva=20000", ""},
        {9, "nTipoDoc=nc dIva=1900", ""},
        {9, "nTipoDoc=fa dTotNeto=0 dIva=0", ""},
        {14, "nTipoDoc=fa", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.libro << ": " << c.valores);
        RegistroMotor r = registroDe(c.libro);
        for (const QString& par : QString::fromLatin1(c.valores).split(QLatin1Char(' '))) {
            CampoMotor* f = r.campo(par.section(QLatin1Char('='), 0, 0));
            ASSERT_NE(f, nullptr);
            f->oCampo.cValor = par.section(QLatin1Char('='), 1);
        }
        r.ValidaCampos();
        for (const CampoMotor& f : r.oCampos) {
            const bool esperado = f.cNombre == QLatin1String(c.refusado);
            EXPECT_EQ(f.nCodErrCampoSC == vt::ia::kErrIvaSinNeto, esperado) << f.cNombre.toStdString();
        }
    }
}
