// The withholding rates a new installation holds: the sample taxpayer's period opened from the
// main window, the rate of each Form 29 type, and the tax the fee entry suggests; an installation
// laid out before the rates were known gets them at its next layout, keeping an office's own.

#include "apps/modules/Modules.h"
#include "books/store/BooksTemplates.h"
#include "books/withholdings/Retenciones.h"
#include "common/ui/InputControls.h"
#include "platform/db/Database.h"
#include "session/Period.h"
#include "shell/ui/MdiMain.h"
#include "tests/shell/ShellFixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QPushButton>

#include <gtest/gtest.h>

using vt::test::ShellInstall;

namespace {

struct Rates {
    double fees, directors, capital;
    double suggested; // the tax on a fee receipt of 800.000
};

// Opens the sample taxpayer in the month from the main window, then adds a fee receipt of 800.000
// in the withholdings book and reads the tax the entry suggests (the entry is left unsaved).
Rates ratesThroughTheMainWindow(ShellInstall& install, int mes, int anio)
{
    // The year's definitions, as the set-up assistant's first opening makes them from the template.
    EXPECT_TRUE(QFile::copy(install.path(QStringLiteral("NEW/DefL.mdb")),
                            install.taxpayerFile(QStringLiteral("DefL%1.mdb").arg(anio))));
    install.onTaxpayers = [mes, anio](frmContrib& w) { ShellInstall::choose(w, mes, anio); };
    Rates r{-1, -1, -1, -1};
    install.messages().onModal([&](QDialog& d) {
        d.show();
        QCoreApplication::processEvents();
        if (d.objectName() == QLatin1String("LibRet")) {
            d.findChild<QPushButton*>(QStringLiteral("cmdAdd"))->click();
            d.close();
        } else if (d.objectName() == QLatin1String("LibRetDet")) {
            auto* bruto = d.findChild<TextNumero*>(QStringLiteral("tnoBruto"));
            bruto->setValue(800000);
            emit bruto->editingFinished();
            r.suggested = d.findChild<TextNumero*>(QStringLiteral("tnoImpto"))->value();
            d.reject();
        } else {
            install.play(d);
        }
    });
    MdiMain main;
    main.splashSeconds = 0;
    EXPECT_TRUE(main.start()) << install.messages().boxTexts().join('|').toStdString();
    EXPECT_EQ(gMesTrabajo, mes);
    EXPECT_EQ(gAnoTrabajo, anio);
    r.fees = TasaRetencionTipo(1);
    r.directors = TasaRetencionTipo(2);
    r.capital = TasaRetencionTipo(30);
    main.command(QStringLiteral("menRet"))->trigger();
    return r;
}

TEST(WithholdingRates, ANewInstallationSuggestsTheTaxOfThePeriod)
{
    struct Case {
        int mes, anio;
        Rates expected;
    };
    const Case cases[] = {
        {3, 2020, {10.75, 10, 25, 86000}}, {6, 2019, {10, 10, 25, 80000}}, {3, 2015, {10, 10, 22.5, 80000}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mes << "/" << c.anio);
        ShellInstall install;
        ASSERT_TRUE(install.report.ok) << install.report.error.toStdString();
        vt::app::registerModules();
        const Rates r = ratesThroughTheMainWindow(install, c.mes, c.anio);
        EXPECT_EQ(r.fees, c.expected.fees);
        EXPECT_EQ(r.directors, c.expected.directors);
        EXPECT_EQ(r.capital, c.expected.capital);
        EXPECT_EQ(r.suggested, c.expected.suggested);
    }
}

TEST(WithholdingRates, AnEarlierInstallationsEmptyRatesAreFilledAndAnOfficesOwnKept)
{
    ShellInstall install;
    ASSERT_TRUE(install.report.ok) << install.report.error.toStdString();
    const QString path = install.path(QStringLiteral("PAR/BVParamNOL_2012.mdb"));
    auto sql = [&](const QString& text) {
        vt::db::Database db;
        vt::db::Error err;
        EXPECT_TRUE(db.open(path, err));
        QVariant v = db.scalar(text, {}, err);
        EXPECT_TRUE(err.ok()) << text.toStdString() << ": " << err.text.toStdString();
        return v;
    };
    // As an earlier release laid it out: the groups at rate 0 in _v32 only, the other versions
    // empty; an office then gave directors 12 in _v36 and renamed the fees in _v32.
    for (int v = 31; v <= 36; ++v)
        sql(v == 32 ? QStringLiteral("UPDATE ParRetenciones_v32 SET fTasa = 0")
                    : QStringLiteral("DELETE FROM ParRetenciones_v%1").arg(v));
    sql(QStringLiteral("INSERT INTO ParRetenciones_v36 (lId, nbGrpRetenc, lLineaF50, cDescripcion, fTasa) VALUES "
                       "(2, 2, 0, 'Directores', 12)"));
    sql(QStringLiteral("UPDATE ParRetenciones_v32 SET cDescripcion = 'Honorarios de la oficina' WHERE lId = 1"));

    const auto again = vt::shell::layOutInstallation(install.root(), QByteArrayLiteral("[RANGO]\nR0=0\n"));
    ASSERT_TRUE(again.ok) << again.error.toStdString();
    struct Case {
        const char* sql;
        QVariant expected;
    };
    const Case cases[] = {
        {"SELECT fTasa FROM ParRetenciones_v32 WHERE lId = 1", 10},
        {"SELECT cDescripcion FROM ParRetenciones_v32 WHERE lId = 1", QStringLiteral("Honorarios de la oficina")},
        {"SELECT fTasa FROM ParRetenciones_v36 WHERE lId = 1", 10.75},
        {"SELECT fTasa FROM ParRetenciones_v36 WHERE lId = 2", 12},
        {"SELECT fTasa FROM ParRetenciones_v33 WHERE lId = 30", 22.5},
        {"SELECT fTasa FROM ParRetenciones_v32 WHERE lId = 96", 21},
        // What the data leaves empty stays so: miners' rate, type 96 out of 2014, the group rows.
        {"SELECT IFNULL(fTasa, 'none') FROM ParRetenciones_v36 WHERE lId = 35", QStringLiteral("none")},
        {"SELECT IFNULL(fTasa, 'none') FROM ParRetenciones_v36 WHERE lId = 96", QStringLiteral("none")},
        {"SELECT fTasa FROM ParRetenciones_v32 WHERE lId = 37", 0},
        {"SELECT Count(*) FROM ParRetenciones_v35", 32},
        {"SELECT Count(*) FROM ParRetenciones_v32", 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(sql(QString::fromLatin1(c.sql)).toString(), c.expected.toString());
    }
}

} // namespace
