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

// A text field takes what Windows-1252 can store, and the refusal says which character and where:
// the five bytes the code page leaves undefined arrive from a Windows file as C1 controls.
TEST(EngineRecord, ATextTheCodePageCannotStoreIsRefusedNamingTheCharacter)
{
    const struct {
        QString text;
        int code;
        const char* detail;
    } kCases[] = {
        {QString::fromUtf8("ÓPTICA LA PORTADA SpA – €"), 0, ""},
        {QStringLiteral("AB") + QChar(0x81) + QStringLiteral("C"), vt::ia::kErrCaracter,
         " (carácter U+0081 en la posición 3)"},
        {QChar(0x9D) + QStringLiteral("X"), vt::ia::kErrCaracter, " (carácter U+009D en la posición 1)"},
        {QString::fromUtf8("Ω"), vt::ia::kErrCaracter, " (carácter U+03A9 en la posición 1)"},
        {QString::fromUtf8("A😀"), vt::ia::kErrCaracter, " (carácter U+1F600 en la posición 2)"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text.toStdString());
        const vt::ia::ValorCampo v =
            vt::ia::convierteCampo(QStringLiteral("T"), false, c.text, QStringLiteral(","), {});
        EXPECT_EQ(v.codigo, c.code);
        EXPECT_EQ(vt::ia::detalleRechazo(v.codigo, c.text), QString::fromUtf8(c.detail));
    }
}

// Typed entry keeps amounts at 0 or more but where its windows let them go below: the import
// refuses the same negatives.
TEST(EngineRecord, ANegativeAmountIsRefusedWhereTypedEntryKeepsItPositive)
{
    const struct {
        int libro;
        const char* columna;
        const char* text;
        int code;
    } kCases[] = {
        {9, "dTotNeto", "-80000", vt::ia::kErrMontoNegativo},
        {9, "dIva", "-15200", vt::ia::kErrMontoNegativo},
        {9, "dTotNeto", "80000", 0},
        {9, "dRebaja65", "-3000", 0},
        {12, "dNetoRealizable", "-15000", vt::ia::kErrMontoNegativo},
        {12, "dVariable1", "-500", 0},
        {14, "dTotNeto", "-1000", 0},
        {11, "ndBruto", "-1", vt::ia::kErrMontoNegativo},
        {10, "ndSueldoBase", "-1", vt::ia::kErrMontoNegativo},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.columna) + " " + c.text);
        const bool positivo = vt::ia::montoNoNegativo(c.libro, QLatin1String(c.columna));
        const vt::ia::ValorCampo v = vt::ia::convierteCampo(QStringLiteral("N"), false, QLatin1String(c.text),
                                                            QStringLiteral(","), {}, false, positivo);
        EXPECT_EQ(v.codigo, c.code);
        EXPECT_EQ(v.valor.toDouble(), QString::fromLatin1(c.text).toDouble()); // kept for the editor
    }
}

// The grouping sign of a template's decimal separator is taken only where it groups the whole part
// by threes, as typed entry takes it; a file written with the other separator is refused field by
// field, never read a hundredfold.
TEST(EngineRecord, AGroupingSignThatGroupsNothingIsNoNumber)
{
    const struct {
        const char* sep;
        const char* tipo;
        const char* text;
        int code;
        double value;
    } kCases[] = {
        {",", "N", "1.500.000", 0, 1500000},
        {",", "N", "1.234,56", 0, 1234.56},
        {",", "N", "-1.500", 0, -1500},
        {",", "N", "80000", 0, 80000},
        {",", "N", "0,25", 0, 0.25},
        {",", "N", "80000.00", vt::ia::kErrNumero, 0},
        {",", "N", "1234.5", vt::ia::kErrNumero, 0},
        {",", "N", "0.25", vt::ia::kErrNumero, 0},
        {",", "N", "1.2.3", vt::ia::kErrNumero, 0},
        {",", "N", "12.34.567", vt::ia::kErrNumero, 0},
        {",", "N", "1.234,5.6", vt::ia::kErrNumero, 0},
        {",", "E", "4600.0", vt::ia::kErrNumero, 0},
        {",", "E", "4.600", 0, 4600},
        {".", "N", "1,500,000", 0, 1500000},
        {".", "N", "1,234.56", 0, 1234.56},
        {".", "N", "80000,00", vt::ia::kErrNumero, 0},
        {".", "N", "0,25", vt::ia::kErrNumero, 0},
        {".", "N", "80000.00", 0, 80000},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.sep) + " " + c.text);
        const vt::ia::ValorCampo v =
            vt::ia::convierteCampo(QLatin1String(c.tipo), false, QLatin1String(c.text), QLatin1String(c.sep), {});
        EXPECT_EQ(v.codigo, c.code);
        if (c.code == 0)
            EXPECT_DOUBLE_EQ(v.valor.toDouble(), c.value);
        else
            EXPECT_TRUE(v.valor.isNull());
    }
}
