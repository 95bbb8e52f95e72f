// The engine's conversion of a field's text: integers it cannot keep exactly are field errors,
// never a wrapped or undefined value counted good.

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
