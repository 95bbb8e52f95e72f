// Keyboard filters, typed dates and the numeric fields' messages.
#include "common/InputHelpers.h"
#include "common/ui/DateTextBox.h"
#include "platform/locale/Locale.h"
#include "platform/msg/ScriptedMessages.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(KeyFilters, EnterAndDigits)
{
    vt::msg::ScopedScriptedMessages messages;
    int16_t key = 13;
    SuprimeEnter(key);
    EXPECT_EQ(key, 0);
    key = 65;
    SuprimeEnter(key);
    EXPECT_EQ(key, 65);

    for (int16_t passing : {int16_t('5'), int16_t(8), int16_t(13), int16_t('0'), int16_t('9')}) {
        int16_t k = passing;
        SoloNumeros(k);
        EXPECT_EQ(k, passing);
    }
    EXPECT_TRUE(messages->boxTexts().isEmpty());
    for (int16_t refused : {int16_t('a'), int16_t(','), int16_t('-')}) {
        int16_t k = refused;
        SoloNumeros(k);
        EXPECT_EQ(k, 0);
    }
    EXPECT_EQ(messages->boxTexts(), QStringList(3, QStringLiteral("El ingreso debe ser numérico")));
    EXPECT_EQ(messages->lastBox()->icon, vt::msg::Icon::Exclamation);
}

TEST(ValidaFecha, StrictDayMonthYear)
{
    const QString formatMsg = QStringLiteral("La fecha debe tener el siguiente formato : Dia/Mes/Año (dd/mm/aaaa).");
    const QString invalidMsg = QStringLiteral("La fecha ingresada no es válida. Intente nuevamente.");
    struct Case {
        const char* text;
        const char* result;
        int message; // 0 none, 1 format, 2 invalid
    };
    const Case cases[] = {
        {"31/12/2020", "31/12/2020", 0},
        {"1-2-2021", "01/02/2021", 0},
        {"29/02/2020", "29/02/2020", 0},
        {"29/02/2021", "-1", 2},
        {"31/04/2021", "-1", 2},
        {"00/05/2021", "-1", 2},
        {"/05/2021", "-1", 2},
        {"15/00/2021", "-1", 2},
        {"15/13/2021", "-1", 2},
        {"1/2/21", "-1", 1},
        {"1/2", "-1", 1},
        {"1/2/3/2021", "-1", 1},
        {"1.2.2021", "-1", 1},
        {"1 /2/2021", "-1", 1},
        {"99999/1/2021", "-1", 2},
        {"", "-1", 1},
    };
    for (const auto& c : cases) {
        vt::msg::ScopedScriptedMessages messages;
        EXPECT_EQ(ValidaFecha(QString::fromUtf8(c.text)), QString::fromLatin1(c.result)) << c.text;
        const QStringList boxes = messages->boxTexts();
        if (c.message == 0) {
            EXPECT_TRUE(boxes.isEmpty()) << c.text;
        } else {
            EXPECT_EQ(boxes, QStringList{c.message == 1 ? formatMsg : invalidMsg}) << c.text;
            EXPECT_EQ(messages->lastBox()->title, "Vantorel");
        }
    }
}

TEST(DateTextBox, FormatsAndRefusesByRegionalSettings)
{
    vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    vt::msg::ScopedScriptedMessages messages;
    QLineEdit box;
    box.setText(QStringLiteral(" 1/2/2021 "));
    FormateaFechaTexto(&box);
    EXPECT_EQ(box.text(), "01-02-2021");
    EXPECT_EQ(box.maxLength(), 20);
    EXPECT_EQ(box.cursorPosition(), 10);

    box.setText(QStringLiteral("hola"));
    FormateaFechaTexto(&box);
    EXPECT_EQ(box.text(), "hola");

    box.setText(QStringLiteral("31-12-2020"));
    ValidaFechaTexto(&box);
    EXPECT_EQ(box.text(), "31-12-2020");
    box.clear();
    ValidaFechaTexto(&box);
    EXPECT_TRUE(messages->boxTexts().isEmpty());

    box.setText(QStringLiteral("31/13/2020"));
    ValidaFechaTexto(&box);
    EXPECT_EQ(box.text(), "");
    box.setText(QStringLiteral("hola"));
    ValidaFechaTexto(&box);
    EXPECT_EQ(messages->boxTexts(),
              QStringList({QStringLiteral("Ingreso de fecha no válido."),
                           QStringLiteral("Ingreso de fecha no válido. Debe ser ingresada DD-MM-AAAA.")}));
}

TEST(DateTextBox, EnglishSettingsUseTheirSeparator)
{
    vt::locale::ScopedRegionalSettings english(vt::locale::RegionalSettings::english());
    QLineEdit box;
    box.setText(QStringLiteral("5-3-2021"));
    FormateaFechaTexto(&box);
    EXPECT_EQ(box.text(), "05/03/2021");
}

TEST(MsgErrorTextNumero, CodesToMessages)
{
    struct Case {
        int32_t code;
        double minimo, maximo;
        int32_t decimals;
        bool result;
        const char* chile;
        const char* english;
    };
    const Case cases[] = {
        {0, 0, 0, 0, true, "", ""},
        {vt::kTextNumeroNotNumeric, 0, 0, 0, false, "El ingreso debe ser numérico", "El ingreso debe ser numérico"},
        {vt::kTextNumeroHasDecimals, 0, 0, 0, false, "El ingreso debe ser numérico, sin Decimales",
         "El ingreso debe ser numérico, sin Decimales"},
        {vt::kTextNumeroAboveMaximum, 0, 1500000, 0, false, "El Monto máximo aceptado es 1.500.000",
         "El Monto máximo aceptado es 1,500,000"},
        {vt::kTextNumeroAboveMaximum, 0, 99.5, 2, false, "El Monto máximo aceptado es 99,5",
         "El Monto máximo aceptado es 99.5"},
        {vt::kTextNumeroBelowMinimum, -100, 0, 0, false, "El Monto mínimo aceptado es (100)",
         "El Monto mínimo aceptado es (100)"},
        {vt::kTextNumeroBelowMinimum, 0, 0, 0, false, "El Monto debe ser Positivo", "El Monto debe ser Positivo"},
        {5, 0, 0, 0, false, "", ""},
    };
    for (int pass = 0; pass < 2; ++pass) {
        vt::locale::ScopedRegionalSettings settings(pass == 0 ? vt::locale::RegionalSettings::chile()
                                                              : vt::locale::RegionalSettings::english());
        for (const auto& c : cases) {
            QString message = QStringLiteral("stale");
            EXPECT_EQ(MsgErrorTextNumero(c.code, c.minimo, c.maximo, c.decimals, message), c.result);
            EXPECT_EQ(message, QString::fromUtf8(pass == 0 ? c.chile : c.english)) << c.code;
        }
    }
}

} // namespace
