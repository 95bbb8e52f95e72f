// The engine's conversion of a field's text: integers it cannot keep exactly are field errors,
// never a wrapped or undefined value counted good; a RUT is a number of at most eight digits with
// its right check digit; a record's day, month and year form a calendar date.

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
