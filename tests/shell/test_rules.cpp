// The main window's rules that need no window: declared month, sections by period, the
// withdrawals notice of the Form 29 print.

#include "shell/PeriodOpen.h"
#include "shell/Sections.h"

#include <gtest/gtest.h>

namespace {

TEST(ShellRules, DeclaredMonthIsTheMonthAfter)
{
    EXPECT_EQ(vt::shell::declaredMonthText(5, 2021), "06/2021");
    EXPECT_EQ(vt::shell::declaredMonthText(9, 2021), "10/2021");
    // December moves on to January of the next year, and the month keeps its two digits.
    EXPECT_EQ(vt::shell::declaredMonthText(12, 2021), "01/2022");
}

TEST(ShellRules, SectionsByPeriod)
{
    struct Case {
        int mes, anio;
        int count;
        const char* first;
        const char* third;
    };
    // Several rows sit on either side of a change: March and April 2008 differ in their line
    // ranges, and January 2020 has a seventh section, which takes the third place from the income
    // tax.
    const Case cases[] = {
        {1, 2020, 7, " Impto. al Valor Agregado / L1-L22", "Postergacion IVA / L49"},
        {12, 2019, 6, " Impto. al Valor Agregado / L1-L22", " Impuesto a la Renta / L49-L65"},
        {7, 2015, 6, " Impto. al Valor Agregado / L1-L21", " Impuesto a la Renta / L47-L63"},
        {10, 2014, 6, " Impto. al Valor Agregado / L1-L20", " Impuesto a la Renta / L44-L59"},
        {4, 2008, 6, " Impto. al Valor Agregado / L1-L20", " Impuesto a la Renta / L44-L59"},
        {3, 2008, 6, " Impto. al Valor Agregado / L1-L13", " Impuesto a la Renta / L35-L49"},
        {12, 2005, 6, " Impto. al Valor Agregado / L1-L12", " Impuesto a la Renta / L34-L47"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anio * 100 + c.mes);
        const QStringList s = vt::shell::sectionNames(c.mes, c.anio);
        // Stops before the third name is read from a list that may be too short.
        ASSERT_EQ(s.size(), c.count);
        EXPECT_EQ(s.first(), QString::fromLatin1(c.first));
        EXPECT_EQ(s.at(2), QString::fromLatin1(c.third));
    }
    // The 201410 to 201502 row differs from the row before it only in section 5.
    EXPECT_EQ(vt::shell::sectionNames(10, 2014).at(4), " Impuesto Adicional / L71-L91");
    EXPECT_EQ(vt::shell::sectionNames(9, 2014).at(4), " Impuesto Adicional / L71-L89");
}

TEST(ShellRules, WithdrawalsNoticeOfThePrint)
{
    struct Case {
        int mes, anio;
        int16_t regimen;
        double retiros;
        bool pending;
        const char* line;
    };
    // The notice is due when both the regime and the withdrawals are -1 and the period still asks
    // for them: March 2017 does, April 2017 does not. Withdrawals of 0 count as entered, so the
    // second case has nothing pending.
    const Case cases[] = {
        {3, 2017, -1, -1, true, "Por favor ingrese el Total de Retiros asociado al cálculo de la Línea 61 Código 62."},
        {3, 2017, -1, 0, false, nullptr},
        {4, 2017, -1, -1, false, nullptr},
        {3, 2017, 0, -1, false, nullptr},
        {12, 2007, -1, -1, true, "Por favor ingrese el Total de Retiros asociado al cálculo de la Línea 43 Código 62."},
        {12, 2005, -1, -1, true, "Por favor ingrese el Total de Retiros asociado al cálculo de la Línea 42 Código 62."},
        {2, 2015, -1, -1, true, "Por favor ingrese el Total de Retiros asociado al cálculo de la Línea 52 Código 62."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anio * 100 + c.mes);
        EXPECT_EQ(vt::shell::withdrawalsPending(c.mes, c.anio, c.regimen, c.retiros), c.pending);
        // Cases without a text check the decision alone.
        if (c.line) {
            EXPECT_EQ(vt::shell::withdrawalsLine(c.mes, c.anio, 61), QString::fromUtf8(c.line));
        }
    }
}

} // namespace
