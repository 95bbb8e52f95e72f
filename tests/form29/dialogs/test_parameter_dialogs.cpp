// The yearly parameter dialogs opened by name with the year an opener leaves: the update factors
// (DbxFact), the UTM of the year shown (DbxUTM), the IPC variation cells (DbxVIPC) and a year
// outside the parameter table; the split of the last VAT-rate range (DbxRgos).

#include "common/ui/PictureButtons.h"
#include "form29/ParameterTables.h"
#include "form29/dialogs/ParameterDialogs.h"
#include "platform/db/Database.h"
#include "platform/locale/Locale.h"
#include "platform/msg/ScriptedMessages.h"
#include "session/DialogProperties.h"
#include "session/Routines.h"
#include "tests/support/Snapshot.h"
#include "tests/support/admin/AdminFixture.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <functional>
#include <gtest/gtest.h>

using vt::dialogs::DbxRgos;
using vt::dialogs::DbxVIPC;
using vt::dialogs::YearValuesDialog;

namespace {

struct ParameterYear : vt::test::AdminInstall {
    vt::locale::ScopedRegionalSettings chile{vt::locale::RegionalSettings::chile()};
    ParameterYear()
    {
        exec("DELETE FROM ADM_PARAMETRO");
        vt::dialogs::registerParameterDialogs();
    }
    void value(int tipo, int anio, int mes, double v)
    {
        exec("INSERT INTO ADM_PARAMETRO (ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR, PAR_REAL) VALUES (?,?,?,?,1)",
             {tipo, anio, mes, v});
    }
    // Opens a dialog by name with the year; the number of times it showed.
    template <typename D>
    int open(const char* nombre, const QString& anio, std::function<void(D&)> play)
    {
        int abiertos = 0;
        messages().onModal([&](QDialog& d) {
            ++abiertos;
            d.show();
            play(dynamic_cast<D&>(d));
        });
        vt::session::dialogProperties(QLatin1String(nombre))["gAnoParametros"] = anio;
        vt::session::routines().windows[QLatin1String(nombre)]();
        messages().onModal({});
        return abiertos;
    }
};

} // namespace

TEST(ParameterDialogs, FactorsAndUtmOfTheYearShown)
{
    ParameterYear t;
    t.value(3, 2019, 11, 100);
    t.value(3, 2020, 11, 101.25); // November over the previous November: 1.0125 -> 1.013
    t.value(2, 2020, 3, 40005);
    t.value(2, 2010, 3, 1); // the first year of the table is not the one shown
    CargaParametrosMensuales();
    EXPECT_EQ(t.open<YearValuesDialog>("DbxFact", " 2020 ",
                                       [](YearValuesDialog& d) {
                                           EXPECT_EQ(d.TxtAnio->text(), "2020");
                                           EXPECT_EQ(d.valores[0]->text(), "1,013");  // Exceso Anterior
                                           EXPECT_EQ(d.valores[12]->text(), "1,000"); // November / November
                                           vt::test::snapshot(d, "DbxFact");
                                       }),
              1);
    t.open<YearValuesDialog>("DbxUTM", "2020", [](YearValuesDialog& d) {
        EXPECT_EQ(d.valores[3]->text(), " 40.005");
        EXPECT_EQ(d.valores[4]->text(), " 0");
        vt::test::snapshot(d, "DbxUTM");
    });
    // 2010, the table's first year, has its factors too.
    EXPECT_EQ(t.open<YearValuesDialog>("DbxFact", "2010", [](YearValuesDialog&) {}), 1);
    // A year whose months the table does not hold opens nothing.
    struct Case {
        const char *dialog, *anio;
    };
    for (const Case& c :
         {Case{"DbxUTM", "2009"}, Case{"DbxFact", "2009"}, Case{"DbxVIPC", "2035"}, Case{"DbxVIPC", ""}}) {
        SCOPED_TRACE(c.dialog);
        EXPECT_EQ(t.open<QDialog>(c.dialog, QString::fromLatin1(c.anio), [](QDialog&) {}), 0);
        EXPECT_TRUE(t.messages().boxTexts().last().startsWith("No hay parámetros mensuales para el año"));
    }
}

TEST(ParameterDialogs, IpcVariationCells)
{
    ParameterYear t;
    t.value(3, 2020, 11, 100);
    t.value(3, 2020, 12, 101.25);
    t.value(3, 2021, 1, 102);
    // February 2021 and later have no value: they carry January's.
    t.open<DbxVIPC>("DbxVIPC", "2021", [](DbxVIPC& d) {
        EXPECT_EQ(d.celda(1, 0)->text(), "1,013");
        EXPECT_EQ(d.celda(1, 1)->text(), "1,000");
        EXPECT_EQ(d.celda(1, 2)->text(), ""); // above the diagonal
        EXPECT_EQ(d.celda(12, 12)->text(), "1,000");
        EXPECT_EQ(d.celda(5, 2)->text(), "1,000"); // April over January, carried
        vt::test::snapshot(d, "DbxVIPC");
        // The direct values leave the months without one empty.
        d.Calc_VarIPC();
        d.TvDbxVIPC();
        EXPECT_EQ(d.celda(5, 2)->text(), "");
        EXPECT_EQ(d.celda(2, 0)->text(), "1,020");
    });
}

TEST(ParameterDialogs, RangeSplits)
{
    ParameterYear t;
    auto reset = [](int cuenta) {
        gNumRangosTasaIVA = static_cast<int16_t>(cuenta);
        for (int i = 1; i <= cuenta; ++i)
            gRangosTasaIVA[i] = {10, static_cast<int16_t>(2003 + i), 9, static_cast<int16_t>(2004 + i), 19.0};
        gRangosTasaIVA[cuenta].MesFin = 12;
        gRangosTasaIVA[cuenta].AnioFin = 2021;
    };
    struct Case {
        int cuenta;
        int anio, mes;
        int16_t resultado;
        int inicioMes, inicioAnio; // of the new last range
    };
    const Case cases[] = {
        {2, 2018, 6, 1, 7, 2018},  // June 2018: the new range from July
        {2, 2019, 12, 1, 1, 2020}, // December: from January of the next year
        {2, 2021, 12, 2, 0, 0},    // the end it already has
        {5, 2018, 6, 2, 0, 0},     // five in use: no room
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cuenta << " " << c.anio << "-" << c.mes);
        reset(c.cuenta);
        int16_t cuenta = gNumRangosTasaIVA;
        EXPECT_EQ(vt::f29::splitLastRange(gRangosTasaIVA, cuenta, c.anio, c.mes), c.resultado);
        if (c.resultado == 1) {
            EXPECT_EQ(cuenta, c.cuenta + 1);
            EXPECT_EQ(gRangosTasaIVA[c.cuenta].MesFin, c.mes);
            EXPECT_EQ(gRangosTasaIVA[cuenta].MesIni, c.inicioMes);
            EXPECT_EQ(gRangosTasaIVA[cuenta].AnioIni, c.inicioAnio);
            EXPECT_EQ(gRangosTasaIVA[cuenta].AnioFin, 2021);
            EXPECT_EQ(gRangosTasaIVA[cuenta].TasaRango, 19.0);
        } else {
            EXPECT_EQ(cuenta, c.cuenta);
        }
    }
    // The window: the last range starts in October 2005; its start year lists October on.
    reset(2);
    t.open<DbxRgos>("DbxRgos", {}, [](DbxRgos& d) {
        EXPECT_EQ(d.panMesIni->text(), " Octubre");
        EXPECT_EQ(d.cmbAnios->currentText(), "2021");
        EXPECT_EQ(d.CmbMeses->currentText(), "Diciembre");
        d.cmbAnios->setCurrentIndex(0);
        emit d.cmbAnios->activated(0);
        EXPECT_EQ(d.CmbMeses->count(), 3);
        vt::test::snapshot(d, "DbxRgos");
        d.CmbMeses->setCurrentIndex(2);
        emit d.cmdAceptar->Click();
    });
    EXPECT_EQ(vt::session::dialogProperties("DbxRgos").value("gResultadoRango").toInt(), 1);
    EXPECT_EQ(gNumRangosTasaIVA, 3);
    reset(5);
    t.open<DbxRgos>("DbxRgos", {}, [](DbxRgos& d) { EXPECT_FALSE(d.cmdAceptar->isEnabled()); });
}
