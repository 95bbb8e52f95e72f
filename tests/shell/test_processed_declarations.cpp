// The processed declarations of a year: the months marked in the open taxpayer's window and the
// work table of every taxpayer of the product.

#include "form29/F29Schema.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "session/F29State.h"
#include "session/UserSession.h"
#include "shell/ProcessedDeclarations.h"
#include "shell/ui/frmIVAProc.h"
#include "tests/admin/TaxpayerTestRows.h"
#include "tests/support/Snapshot.h"

#include <QComboBox>
#include <QLabel>

namespace vt::test {
namespace {

class ProcessedDeclarations : public TaxpayerRegister {
protected:
    // A Form 29 database of a taxpayer folder and year whose months have these ESTADO values
    // (a null variant: a row with ESTADO Null; months not given have no row).
    void f29(const QString& carpeta, int anio, const std::map<int, QVariant>& estados)
    {
        install.taxpayerFolder(carpeta);
        const QString ruta = vt::shell::taxpayerF29Path(carpeta, anio);
        vt::db::Error err;
        ASSERT_TRUE(vt::f29::createF29Template(ruta, err)) << err.text.toStdString();
        vt::db::Database db;
        ASSERT_TRUE(db.open(ruta, err));
        for (const auto& [mes, estado] : estados)
            ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO F29_%1 (ESTADO) VALUES (?)").arg(mes, 2, 10, QChar('0')),
                                   {estado}, err))
                << err.text.toStdString();
    }
};

TEST_F(ProcessedDeclarations, WindowMarksTheProcessedMonthsOfTheChosenYear)
{
    gCarpetaRut = QStringLiteral("11111111");
    f29(gCarpetaRut, 2019, {{3, QStringLiteral("2")}, {4, QStringLiteral("1")}, {5, QVariant()}});
    struct Case {
        int working;
        const char* shown;
        std::vector<int> ticked;
    };
    const Case cases[] = {{2019, "2019", {3}}, {2021, "2021", {}}, {2008, "2010", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.working);
        gAnoTrabajo = static_cast<int16_t>(c.working);
        frmIVAProc w;
        snapshot(w, QStringLiteral("frmIVAProc"));
        EXPECT_EQ(w.findChild<QComboBox*>("cmbAnios")->currentText(), QLatin1String(c.shown));
        for (int m = 1; m <= 12; ++m) {
            const bool tick = std::find(c.ticked.begin(), c.ticked.end(), m) != c.ticked.end();
            EXPECT_EQ(!w.findChild<QLabel*>(QString("picTick(%1)").arg(m))->isHidden(), tick) << m;
            EXPECT_EQ(!w.findChild<QLabel*>(QString("picNoTick(%1)").arg(m))->isHidden(), !tick) << m;
        }
    }
}

TEST_F(ProcessedDeclarations, AllTaxpayersOfTheProductFillTheWorkTable)
{
    gCodigoProducto = 2;
    gCarpetaRut = QStringLiteral("11111111");
    const int producto = install.addProduct(2, 2019);
    const int a = addTaxpayer(QStringLiteral("11111111-1"), QStringLiteral("O'Higgins"));
    const int b = addTaxpayer(QStringLiteral("22222222-2"), QStringLiteral("Sin base"));
    QString error;
    EXPECT_EQ(vt::shell::fillProcessedDeclarations(2019, error), vt::shell::DeclarationsOutcome::NoData);
    link(a, producto, 2019);
    link(b, producto, 2019);
    EXPECT_EQ(vt::shell::fillProcessedDeclarations(2019, error), vt::shell::DeclarationsOutcome::NoData);
    f29(gCarpetaRut, 2019, {{1, QStringLiteral("2")}, {12, QStringLiteral("2")}, {2, QStringLiteral("1")}});
    for (int vez = 0; vez < 2; ++vez) { // a second print replaces the table
        ASSERT_EQ(vt::shell::fillProcessedDeclarations(2019, error), vt::shell::DeclarationsOutcome::Done)
            << error.toStdString();
    }
    vt::db::Database db;
    vt::db::Error err;
    ASSERT_TRUE(db.open(vt::shell::taxpayerF29Path(gCarpetaRut, 2019), err));
    QStringList filas;
    auto rs = db.openRecordset(
        "SELECT AGNO, RUT, NOMBRE, ENE || FEB || MAR || ABR || MAY || JUN || JUL || AGO || SEP || OCT || NOV || DIC "
        "AS M FROM IMP_DECLARACIONES ORDER BY RUT",
        err);
    for (; !rs.eof(); rs.moveNext())
        filas << QString("%1|%2|%3|%4")
                     .arg(rs.value("AGNO").toInt())
                     .arg(rs.value("RUT").toString(), rs.value("NOMBRE").toString(), rs.value("M").toString());
    EXPECT_EQ(filas, QStringList({"2019|111111111|O'Higgins|X          X", "2019|222222222|Sin base|            "}));
}

TEST_F(ProcessedDeclarations, FailureIsReportedWithItsNumber)
{
    gCodigoProducto = 2;
    gCarpetaRut = QStringLiteral("11111111");
    link(addTaxpayer(QStringLiteral("11111111-1"), QStringLiteral("A")), install.addProduct(2, 2019), 2019);
    f29(gCarpetaRut, 2019, {});
    // A view of that name cannot be dropped as a table.
    vt::db::Database db;
    vt::db::Error err;
    ASSERT_TRUE(db.open(vt::shell::taxpayerF29Path(gCarpetaRut, 2019), err));
    ASSERT_TRUE(db.execute("CREATE VIEW IMP_DECLARACIONES AS SELECT 1", err));
    db.close();
    QString error;
    EXPECT_EQ(vt::shell::fillProcessedDeclarations(2019, error), vt::shell::DeclarationsOutcome::Failed);
    EXPECT_TRUE(error.startsWith("Error ")) << error.toStdString();
}

} // namespace
} // namespace vt::test
