// The month-close choice window of the books over a real books database.

#include "books/store/ParametrosLibros.h"
#include "form29/feed/BookTotalsFile.h"
#include "platform/ini/Ini.h"
#include "shell/ui/frmCierre.h"
#include "tests/books/purchases/PurchasesBookFixture.h"
#include "tests/support/Snapshot.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>

namespace vt::test {
namespace {

// Writes a close month and year into the books parameters, opens the close window and reads back
// the month and year it proposes. Accepting is then tried twice: with no month chosen it must be
// refused, and with March stored it must move the close to April and write that month's totals
// file.
class BooksClosePoint : public PurchasesBookFixture {};

TEST_F(BooksClosePoint, ProposesTheMonthAfterAndStoresTheChoice)
{
    // The book-totals file of the month the close moves to.
    const QString abril = ArchivoTotalesLibros(CarpetaTotalesLibros(), 4, 2021);
    // A copy left on disk would spoil the later check that a refused accept writes no file.
    QFile::remove(abril);
    struct Case {
        const char* mes;
        const char* anio;
        const char* shownYear;
        int position;
    };
    // The position is a zero-based index, so December 2020 rolls over to January 2021 at 0 and
    // March gives April at 3. The case with nothing stored has to run first, because the
    // parameters stay in the database between rounds.
    const Case cases[] = {{nullptr, nullptr, "2021", -1}, {"12", "2020", "2021", 0}, {"3", "2021", "2021", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mes ? c.mes : "nothing stored");
        if (c.mes) {
            GrabaParametroLibros(QStringLiteral("Cierre_Mes"), QLatin1String(c.mes), QStringLiteral("Mes de Cierre"));
            GrabaParametroLibros(QStringLiteral("Cierre_Año"), QLatin1String(c.anio), QStringLiteral("Año de Cierre"));
        }
        frmCierre w;
        snapshot(w, QStringLiteral("frmCierre"));
        auto* meses = w.findChild<QComboBox*>("cmbMes");
        EXPECT_EQ(meses->count(), 12);
        EXPECT_EQ(w.findChild<QLabel*>("LblYear")->text(), QLatin1String(c.shownYear));
        EXPECT_EQ(meses->currentIndex(), c.position);
    }
    // Nothing chosen: the window asks for a month and stores nothing.
    {
        GrabaParametroLibros(QStringLiteral("Cierre_Mes"), QString(), QStringLiteral("Mes de Cierre"));
        frmCierre w;
        w.findChild<QPushButton*>("cmdAceptar")->click();
        EXPECT_EQ(install.messages().boxTexts(), QStringList{"Debe indicar el mes de Cierre"});
        EXPECT_FALSE(QFile::exists(abril));
    }
    // The stored year is still 2021 from the last case, so accepting leads to April 2021, the
    // month abril was built for.
    GrabaParametroLibros(QStringLiteral("Cierre_Mes"), QStringLiteral("3"), QStringLiteral("Mes de Cierre"));
    frmCierre w;
    w.findChild<QPushButton*>("cmdAceptar")->click();
    EXPECT_EQ(LeeParametroLibros(QStringLiteral("Cierre_Mes")), "4");
    EXPECT_EQ(LeeParametroLibros(QStringLiteral("Cierre_Año")), "2021");
    EXPECT_EQ(vt::ini::sectionNames(abril), (QStringList{"Remuneraciones", "Retenciones", "Compras", "Ventas"}));
}

} // namespace
} // namespace vt::test
