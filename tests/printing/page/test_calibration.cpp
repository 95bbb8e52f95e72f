// The printer calibration assistant: its measures and counts, the stored offsets and
// corrections, the printer set for a landscape calibration, and a refused settings write.
#include "platform/ini/Ini.h"
#include "platform/msg/ScriptedMessages.h"
#include "printing/page/Calibration.h"
#include "printing/page/PrinterSettings.h"
#include "printing/ui/prtConfig.h"
#include "session/PrintState.h"
#include "tests/printing/PrintFixture.h"
#include "tests/support/Snapshot.h"

#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace vt::test {
namespace {

// Distances are millimetres typed as text. With no earlier offsets the result is 40 minus the left
// distance and 30 minus the top one: 43 and 28 give -3 and 2. The rows pin the edges of the
// accepted ranges: 10 and 70 pass on the left while 9 and 71 are refused, and 50 passes at the top
// while 51 is refused. A blank entry has its own message.
TEST(CalibrationRules, MeasuredDistances)
{
    struct Case {
        const char *izq, *sup;
        int dx, dy;
        // Only the start is compared, so the rest of a refusal's wording may change without
        // breaking the row.
        const char* rechazo; // start of the refusal, or empty
    };
    for (const Case& c : {Case{"43", "28", -3, 2, ""}, Case{"10", "10", 30, 20, ""}, Case{"70", "50", -30, -20, ""},
                          Case{"71", "30", 0, 0,
                               "La distancia desde el borde Izquierdo de la Hoja hasta la línea "
                               "Vertical de la cruz es de 71 milímetros.\n"},
                          Case{"9", "30", 0, 0, "La distancia desde el borde Izquierdo"},
                          Case{"40", "51", 0, 0,
                               "La distancia desde el borde superior de la Hoja hasta la línea "
                               "Horizontal de la cruz es de 51 milímetros. \n"},
                          Case{" ", "30", 0, 0, "Debe ingresar la distancia desde el borde izquierdo"},
                          Case{"40", "", 0, 0, "Debe ingresar la distancia desde el borde superior"}}) {
        SCOPED_TRACE(std::string(c.izq) + "/" + c.sup);
        const auto r = vt::printing::calibrationOffsets(QString::fromLatin1(c.izq), QString::fromLatin1(c.sup), 0, 0);
        if (*c.rechazo) {
            // Must be an ASSERT, because the next line dereferences the refusal.
            ASSERT_TRUE(r.rechazo);
            EXPECT_TRUE(r.rechazo->mensaje.startsWith(QString::fromUtf8(c.rechazo)))
                << r.rechazo->mensaje.toStdString();
        } else {
            ASSERT_FALSE(r.rechazo);
            EXPECT_EQ(r.deltaX, c.dx);
            EXPECT_EQ(r.deltaY, c.dy);
        }
    }
    // Measured after a sheet printed 0.3 cm further left: the offsets add up.
    const auto r = vt::printing::calibrationOffsets(QStringLiteral("41"), QStringLiteral("30"), -0.3f, 0.2f);
    // The earlier offsets go in as centimetres and the result comes out in millimetres: 40 - 41 =
    // -1, plus -3 for the -0.3 cm, gives -4. Vertically, 30 - 30 = 0 plus 2 gives 2.
    EXPECT_EQ(r.deltaX, -4);
    EXPECT_EQ(r.deltaY, 2);
}

// Each correction is the count minus 10, so it is zero or negative: 7 horizontal lines give a
// length of -3 and 8 vertical ones a width of -2. Counts of 0 and 10 are accepted, while 11 or a
// blank is refused.
TEST(CalibrationRules, CountedLines)
{
    struct Case {
        const char *h, *v;
        int largo, ancho;
        bool rechazo;
    };
    for (const Case& c : {Case{"10", "10", 0, 0, false}, Case{"7", "8", -3, -2, false}, Case{"0", "0", -10, -10, false},
                          Case{"11", "5", 0, 0, true}, Case{"5", "11", 0, 0, true}, Case{"", "5", 0, 0, true}}) {
        SCOPED_TRACE(std::string(c.h) + "/" + c.v);
        const auto r = vt::printing::areaCorrections(QString::fromLatin1(c.h), QString::fromLatin1(c.v));
        EXPECT_EQ(bool(r.rechazo), c.rechazo);
        if (!c.rechazo) {
            EXPECT_EQ(r.largo, c.largo);
            EXPECT_EQ(r.ancho, c.ancho);
        }
    }
}

// Drives the real dialog by its buttons and then reads the settings file. The printer name set in
// the constructor is also the section that entry() looks in, so the two must stay equal. A key
// that was not written reads as an empty string.
class CalibrationWindow : public PrintFixture {
protected:
    CalibrationWindow() { gPaginaImpresion.NombreImpresora = QStringLiteral("HP"); }
    QString entry(const char* clave)
    {
        return vt::ini::readString(vt::printing::kArchivoCalibracion, QStringLiteral("HP"), QString::fromLatin1(clave));
    }
    // Non-dot-matrix printer, position test, the cross measured at izq and sup.
    void measure(prtConfig& w, const QString& izq, const QString& sup)
    {
        // The same button advances each step, so the order matters: printer kind, then test, then
        // measures. The last click is the one that validates and stores.
        w.optNoMatriz->click();
        w.cmdSiguiente->click();
        w.optNMPosicion->click();
        w.cmdSiguiente->click();
        w.txtDistIzq->setText(izq);
        w.TxtDistSup->setText(sup);
        w.cmdSiguiente->click();
    }
};

TEST_F(CalibrationWindow, CrossMeasuredStoresThePortraitOffsets)
{
    gOrientacionCalibracion = 1;
    prtConfig w;
    measure(w, QStringLiteral("43"), QStringLiteral("28"));
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // One sheet is printed on the way, and it carries the instruction to measure.
    EXPECT_EQ(printers->jobs.size(), 1u);
    EXPECT_TRUE(fake().texts().join(' ').contains(QStringLiteral("Debe medir la distancia")));
    EXPECT_EQ(entry("DeltaX32"), "-3");
    EXPECT_EQ(entry("DeltaY32"), "2");
    // Portrait must leave the landscape key unwritten; the next test checks the reverse.
    EXPECT_EQ(entry("DeltaXHor32"), "");
}

TEST_F(CalibrationWindow, LandscapeCalibrationSetsThePrinterAndItsOwnKeys)
{
    // With 2 the dialog also changes the printer's own orientation and paper, and the offsets go
    // to the keys with Hor in their name.
    gOrientacionCalibracion = 2;
    prtConfig w;
    measure(w, QStringLiteral("43"), QStringLiteral("28"));
    EXPECT_EQ(printers->info().orientation, 2);
    EXPECT_EQ(printers->info().paperSize, 5);
    EXPECT_EQ(entry("DeltaXHor32"), "-3");
    EXPECT_EQ(entry("DeltaX32"), "");
}

TEST_F(CalibrationWindow, RefusedEntriesAndARefusedWriteKeepTheStep)
{
    gOrientacionCalibracion = 1;
    prtConfig w;
    w.show();
    // 71 is one over the left limit, so the final click is refused and the position group stays
    // visible.
    measure(w, QStringLiteral("71"), QStringLiteral("28"));
    snapshot(w, QStringLiteral("prtConfig"));
    EXPECT_FALSE(w.grpPosicion->isHidden());
    EXPECT_EQ(w.cmdSiguiente->text(), "&Terminar");

    // The settings file cannot be written: said so, nothing stored, the step stays.
    ASSERT_TRUE(QDir().mkpath(install.windowsFolder() + QStringLiteral("/BVPRTIMP.ini")));
    // A folder now stands where the settings file should be. The new distance is valid and the top
    // one is still 28, so the write is the only thing left that can fail.
    w.txtDistIzq->setText(QStringLiteral("43"));
    w.cmdSiguiente->click();
    EXPECT_TRUE(install.messages().boxTexts().last().startsWith(QStringLiteral("No se pudo grabar")));
    EXPECT_FALSE(w.grpPosicion->isHidden());
    EXPECT_NE(w.result(), QDialog::Accepted);

    // Back from the step restores the caption.
    w.cmdPrevio->click();
    EXPECT_FALSE(w.grpPrueba->isHidden());
    EXPECT_EQ(w.cmdSiguiente->text(), "&Siguiente >");
    w.txtDistIzq->clear();
    // Typed key by key, because setText() bypasses a line edit's input checks; the letter is
    // dropped and the digits stay.
    QTest::keyClicks(w.txtDistIzq, QStringLiteral("4a3"));
    EXPECT_EQ(w.txtDistIzq->text(), "43");
}

TEST_F(CalibrationWindow, AreaStepFromTheDotMatrixBranch)
{
    prtConfig w;
    w.optMatriz->click();
    w.cmdSiguiente->click();
    w.optSizeMP->click();
    w.cmdSiguiente->click();
    ASSERT_FALSE(w.grpArea->isHidden());
    w.cmdPrevio->click();
    EXPECT_FALSE(w.grpPruebaMP->isHidden());
    // The size test is still selected after going back, so one click reopens the area step.
    w.cmdSiguiente->click();
    w.TxtHorizontal->setText(QStringLiteral("7"));
    w.TxtVertical->setText(QStringLiteral("8"));
    w.cmdSiguiente->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // Both entries are counts out of 10: 7 - 10 = -3 and 8 - 10 = -2.
    EXPECT_EQ(entry("Largo32"), "-3");
    EXPECT_EQ(entry("Ancho32"), "-2");
}

} // namespace
} // namespace vt::test
