// The older layout's sales summary (Dbx18) over an older month record and its work tables.

#include "form29/F29Base.h"
#include "form29/F29Schema.h"
#include "form29/dialogs/OlderSalesDialogs.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/locale/Locale.h"
#include "tests/form29/dialogs/DialogFixture.h"

#include "session/F29State.h"
#include "session/Routines.h"

namespace {

// September on the older layout, with the summary opened by name.
struct SummaryMonth : vt::test::OlderMonth {
    // Dbx18 opened by name; null when it did not open.
    void openSummary(std::function<void(vt::dialogs::Dbx18&)> play)
    {
        messages().onModal([&](QDialog& d) {
            d.show();
            play(dynamic_cast<vt::dialogs::Dbx18&>(d));
            d.close();
        });
        vt::session::routines().windows["Dbx18"]();
        messages().onModal({});
    }
};

} // namespace

TEST(OlderSalesSummary, AddsTheSlotsAndClassesOfEachFigure)
{
    vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    SummaryMonth t;
    t.exec("UPDATE SINPPM_09 SET TIDU02_7 = 1000, FACMON_7 = 10");
    t.exec("UPDATE TOLMAR_09 SET Tidu04CP_MonF = 100, Tidu04SP_MonF = 200, Tidu02M_F = 3"); // the rest Null
    // Slot 4 (the affected class under 14 bis) counts like slot 0.
    t.exec("UPDATE FORM29_09 SET Tidu02_0 = 500, Tidu02_4 = 50, FacMon_2 = 5, Tidu16_3 = -3000");
    t.openRecord();
    int abiertos = 0;
    t.openSummary([&](vt::dialogs::Dbx18& d) {
        ++abiertos;
        EXPECT_EQ(d.windowTitle(), "Resumen Detalle de Ventas");
        struct Figure {
            int index;
            double value;
        };
        for (const Figure& f : {Figure{0, 1550}, Figure{10, 3}, Figure{1, 300}, Figure{11, 0}, Figure{12, 0},
                                Figure{4, 15}, Figure{6, -3000}, Figure{7, 0}}) {
            SCOPED_TRACE(f.index);
            EXPECT_EQ(d.tnoVta[static_cast<size_t>(f.index)]->value(), f.value);
        }
        // The totals add the amounts only; a negative one in parentheses.
        EXPECT_EQ(d.tnoTotExe->text(), " 1.850");
        EXPECT_EQ(d.tnoTotAfe->text(), " (2.985)");
        EXPECT_FALSE(d.tnoVta[0]->isEnabled());
        vt::test::snapshot(d, "Dbx18");
    });
    EXPECT_EQ(abiertos, 1);
}

TEST(OlderSalesSummary, MissingWorkRowIsReportedAndNothingOpens)
{
    SummaryMonth t;
    t.exec("DELETE FROM TOLMAR_09");
    int abiertos = 0;
    t.openSummary([&](vt::dialogs::Dbx18&) { ++abiertos; });
    EXPECT_EQ(abiertos, 0);
    EXPECT_EQ(t.messages().boxTexts().last(), "La tabla TOLMAR_09 no tiene registros.");
}
