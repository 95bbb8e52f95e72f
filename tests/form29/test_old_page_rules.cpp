// Rules of the pages before April 2008: the month-close rates, the workshop rate choice, the
// advance return cap and the non-business split of lines 4, 6 and 7.

#include "tests/form29/F29Fixture.h"

#include "form29/DbfRegistry.h"
#include "form29/F29Base.h"
#include "form29/OldPageRules.h"

using vt::test::F29Taxpayer;

namespace {

// Appends a record whose three rates are 9, a figure the tests do not carry, so an untouched
// record is told at once from a written one.
void addClose(F29Taxpayer& t, int year, int month)
{
    auto& e = vt::dbf::engine();
    const int16_t h = e.use(t.folder() + "TolCier.dbf", "W", vt::dbf::kModeExclusive);
    ASSERT_GE(h, 1);
    e.appendBlank();
    e.put("ANIO", QString::number(year));
    e.put("MES", vt::f29::twoDigitMonth(month));
    e.put("Valor4", 9.0);
    e.put("Valor6", 9.0);
    e.put("Valor11", 9.0);
    e.close();
}

// The Valor fields of the month-close record of a period; empty when it has none.
std::optional<std::array<double, 3>> closeRates(F29Taxpayer& t, int year, int month)
{
    auto& e = vt::dbf::engine();
    const int16_t h = e.use(t.folder() + "TolCier.dbf", "R", vt::dbf::kModeShared);
    // The function returns a value, so a fatal assertion cannot be used here; after a failed
    // opening it runs on.
    EXPECT_GE(h, 1);
    std::optional<std::array<double, 3>> r;
    // The scan runs to the end without an index. If a period had two records, the last would win.
    for (e.goTop(); !e.eof(); e.skip(1)) {
        // Character fields of a DBF come padded with blanks to their width, hence the trimming
        // before the comparison.
        if (e.getString("ANIO").trimmed() == QString::number(year)
            && e.getString("MES").trimmed() == vt::f29::twoDigitMonth(month))
            r = std::array<double, 3>{e.getDouble("Valor4"), e.getDouble("Valor6"), e.getDouble("Valor11")};
    }
    // Closed before returning, so that the next carry finds the table free.
    e.close();
    return r;
}

} // namespace

TEST(OldPageRules, RatesGoIntoThePeriodsMonthCloseRecordOnly)
{
    F29Taxpayer t;
    t.openPeriod(3, 2007);
    IniciaRegistroDbf();
    // February is there only to show that a neighbouring record keeps its 9s.
    addClose(t, 2007, 2);
    addClose(t, 2007, 3);

    // The arguments go to Valor4, Valor6 and Valor11 in that order.
    vt::f29::carryPpmRatesToMonthClose(1.5, 0.25, 2.75);
    EXPECT_EQ(closeRates(t, 2007, 3), (std::array<double, 3>{1.5, 0.25, 2.75}));
    EXPECT_EQ(closeRates(t, 2007, 2), (std::array<double, 3>{9, 9, 9}));

    // The layout before 2006 has no Art. 84 h) line: Valor11 keeps what it had.
    vt::f29::carryPpmRatesToMonthClose(0.5, 0, std::nullopt);
    EXPECT_EQ(closeRates(t, 2007, 3), (std::array<double, 3>{0.5, 0, 2.75}));
}

TEST(OldPageRules, APeriodWithoutMonthCloseRecordWritesNothing)
{
    F29Taxpayer t;
    t.openPeriod(4, 2007);
    IniciaRegistroDbf();
    // Only March has a record while April is open. The carry must neither add one for April nor
    // fall back on March, and it stays silent.
    addClose(t, 2007, 3);
    vt::f29::carryPpmRatesToMonthClose(1.5, 0.25, 2.75);
    EXPECT_FALSE(closeRates(t, 2007, 4));
    EXPECT_EQ(closeRates(t, 2007, 3), (std::array<double, 3>{9, 9, 9}));
    EXPECT_TRUE(t.messages().boxTexts().isEmpty());
}

TEST(OldPageRules, PorcentajeChoosesTheRateBoxItem)
{
    // An index of -1 and no index are different answers: "2" gives -1, while an empty, null or
    // unknown value gives none.
    const struct {
        QVariant stored;
        std::optional<int> index;
    } cases[] = {{"0", 0}, {"1", 1}, {"2", -1}, {"", std::nullopt}, {QVariant(), std::nullopt}, {"3", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(vt::f29::porcentajeListIndex(c.stored), c.index) << c.stored.toString().toStdString();
}

TEST(OldPageRules, ReturnAboveRemainderAdjustsTheCellLeft)
{
    const QString first = "El valor de la Línea 89 Código 558 Devolución del mes anterior, debe ser MENOR O IGUAL al "
                          "valor de la Línea 78 Código 557 Remanente del mes anterior.\n";
    // The cell being left is the one that changes. Leaving cell 2 lowers the return from 1500 to
    // 1000; leaving cell 1 raises the remainder from 1000 to 1500. Equal amounts are accepted.
    const struct {
        int cell;
        double remanente, devolucion;
        bool ajusta;
        double monto;
        QString notice;
    } cases[] = {
        {2, 1000, 1500, true, 1000, "Se ajustará el valor de la Línea 89 Código 558 al tope máximo permitido."},
        {1, 1000, 1500, true, 1500, "Se ajustará el valor de la Línea 88 Código 557 al tope máximo permitido."},
        {1, 1000, 1000, false, 0, ""},
        {2, 1000, 999, false, 0, ""},
    };
    for (const auto& c : cases) {
        const auto r = vt::f29::adjustAdvanceReturn(c.cell, c.remanente, c.devolucion);
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(r.ajusta, c.ajusta);
        // Amount and message are compared only when there is an adjustment.
        if (c.ajusta) {
            EXPECT_EQ(r.monto, c.monto);
            EXPECT_EQ(r.mensaje, first + c.notice);
        }
    }
}

TEST(OldPageRules, NonBusinessSplitMustAddUpToCode717)
{
    // The printed values are indexed by code, so the vector has to reach past 717.
    QVector<QString> printed(1001);
    printed[717] = "1500";
    std::array<std::array<double, 3>, 3> f{};
    // The third figure of each row is the amount, and credit notes are subtracted: 1200 + 400 -
    // 100 = 1500.
    f[0] = {3, 0, 1200}; // invoices
    f[1] = {1, 0, 400};  // debit notes
    f[2] = {2, 0, 100};  // credit notes
    EXPECT_TRUE(vt::f29::checkNonBusinessSplit(f, printed).valido);

    f[0][0] = 99; // counts take no part
    EXPECT_TRUE(vt::f29::checkNonBusinessSplit(f, printed).valido);

    // The sum becomes 1499.5. Half a peso is enough to refuse, so there is no rounding before the
    // comparison.
    f[2][2] = 100.5; // any difference is refused
    const auto r = vt::f29::checkNonBusinessSplit(f, printed);
    EXPECT_FALSE(r.valido);
    EXPECT_EQ(r.mensaje, "La suma de montos  no es igual a la ingresada en el código 717 (1500)");

    // Print values not collected: refused with a message rather than compared with nothing.
    EXPECT_FALSE(vt::f29::checkNonBusinessSplit(f, {}).valido);
    EXPECT_FALSE(vt::f29::checkNonBusinessSplit(f, {}).mensaje.isEmpty());
}
