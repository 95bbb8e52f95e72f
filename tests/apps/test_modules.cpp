// What the program's start registers: every printer kind and every window it names, none of them
// empty.
#include "apps/modules/Modules.h"
#include "printing/FormPrinters.h"
#include "session/Routines.h"

#include <gtest/gtest.h>

namespace {

// The modules are registered once, before the suite's first test, because the registries are
// shared by the whole process and a kind already taken is refused. Both tests then only read them.
// The last test builds a FormPrinters of its own, so it needs no registration and leaves none
// behind.
class StartRegistration : public ::testing::Test {
protected:
    static void SetUpTestSuite() { vt::app::registerModules(); }
};

TEST_F(StartRegistration, EveryPrinterKindHasAPrinter)
{
    for (const auto kind : vt::printing::FormPrinters::kinds())
        EXPECT_TRUE(vt::printing::formPrinters().has(kind)) << int(kind);
}

TEST_F(StartRegistration, NoWindowIsEmpty)
{
    const auto& r = vt::session::routines();
    // A loop over an empty map checks nothing and would pass, so the map must first be shown to
    // hold entries.
    EXPECT_FALSE(r.windows.empty());
    for (const auto& [nombre, abre] : r.windows)
        EXPECT_TRUE(bool(abre)) << nombre.toStdString();
    EXPECT_FALSE(r.pageWindows.empty());
    for (const auto& [nombre, crea] : r.pageWindows)
        EXPECT_TRUE(bool(crea)) << nombre.toStdString();
}

TEST(PrinterRegistry, RefusesADuplicateAndReportsAnUnknownKind)
{
    vt::printing::FormPrinters registro;
    int primero = 0, segundo = 0;
    using vt::printing::FormPrint;
    EXPECT_FALSE(registro.print(FormPrint::Form50Draft));
    // The empty function is refused without taking the kind's place, as the next add of the same
    // kind succeeds.
    EXPECT_FALSE(registro.add(FormPrint::Form50Draft, {}));
    EXPECT_TRUE(registro.add(FormPrint::Form50Draft, [&](bool) { ++primero; }));
    EXPECT_FALSE(registro.add(FormPrint::Form50Draft, [&](bool) { ++segundo; }));
    EXPECT_TRUE(registro.print(FormPrint::Form50Draft));
    EXPECT_EQ(primero, 1);
    EXPECT_EQ(segundo, 0);
    EXPECT_FALSE(registro.has(FormPrint::Form29Back));
    // Removing hands back the printer that was held; a second removal finds nothing and gives an
    // empty function.
    EXPECT_TRUE(bool(registro.remove(FormPrint::Form50Draft)));
    EXPECT_FALSE(registro.has(FormPrint::Form50Draft));
    EXPECT_FALSE(bool(registro.remove(FormPrint::Form50Draft)));
}

} // namespace
