// The Form 50 entry dialog offscreen, and the two spreadsheet exports read back from their files.
#include "books/withholdings/ExportaRet.h"
#include "books/withholdings/ListadosRet.h"
#include "books/withholdings/ui/RetencionesUi.h"
#include "common/ui/InputControls.h"
#include "platform/db/Recordset.h"
#include "platform/msg/ScriptedMessages.h"
#include "platform/process/ScriptedProcess.h"
#include "platform/zip/Zip.h"
#include "tests/books/withholdings/WithholdingsFixture.h"
#include "tests/support/Snapshot.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

namespace vt::test {
namespace {

class Form50Dialog : public WithholdingsFixture {
protected:
    template <class T>
    static T* child(QWidget& w, const char* name)
    {
        T* c = w.findChild<T*>(QLatin1String(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
};

TEST_F(Form50Dialog, NewRowListsAndSavedCodes)
{
    gIdRegistro = 0;
    gSesionLibros.nAno = 2019;
    LibRetDetF50 d;
    EXPECT_EQ(child<QComboBox>(d, "CmbPais")->count(), 241);
    EXPECT_EQ(child<QComboBox>(d, "CmbRelacion")->count(), 28);
    EXPECT_EQ(child<QComboBox>(d, "CmbConvenio")->count(), 45);
    EXPECT_EQ(child<QComboBox>(d, "CmbTRenta")->count(), 16);
    EXPECT_EQ(child<QComboBox>(d, "CmbConvenio")->itemData(0).toInt(), 0);
    EXPECT_EQ(child<QComboBox>(d, "CmbRelacion")->itemData(27).toInt(), 99);
    EXPECT_EQ(child<QComboBox>(d, "CmbTRenta")->itemData(1).toInt(), 6);
    // Certificate years run from 2013 to 2021, past a working year of 2019.
    auto* anos = child<QComboBox>(d, "cmbAno");
    EXPECT_EQ(anos->itemText(0), QStringLiteral("2013"));
    EXPECT_EQ(anos->itemText(anos->count() - 1), QStringLiteral("2021"));
    gSesionLibros.nAno = 2021;
    EXPECT_EQ(child<QComboBox>(d, "cmbImpto")->currentData().toInt(), 51);

    child<TextRut>(d, "trtRutEmp")->setValue(QStringLiteral("123456785")); // type 51 asks for a RUT
    child<QLineEdit>(d, "TglRefExp")->setText(QStringLiteral("US-99"));
    child<TextGeneral>(d, "tglRazSoc")->setText(QStringLiteral("Acme Inc"));
    child<QLineEdit>(d, "txtDia")->setText(QStringLiteral("7"));
    child<TextNumero>(d, "TnoNumDoc")->setValue(12);
    auto pick = [&](const char* combo, int data) {
        auto* c = child<QComboBox>(d, combo);
        c->setCurrentIndex(c->findData(data));
    };
    auto* pais = child<QComboBox>(d, "CmbPais");
    pais->setCurrentIndex(pais->findText(QString::fromUtf8("Estados Unidos de América - us")));
    pick("CmbRelacion", 99);
    pick("CmbConvenio", 21);
    pick("CmbTRenta", 12);
    child<TextNumero>(d, "tnoBruto")->setValue(1000000);
    emit child<TextNumero>(d, "tnoBruto")->editingFinished();
    EXPECT_EQ(child<TextNumero>(d, "tnoImpto")->value(), 421687);
    EXPECT_EQ(child<TextNumero>(d, "tnoNeto")->value(), 783132);
    vt::test::snapshot(d, QStringLiteral("libretdetf50"));
    child<QPushButton>(d, "cmdAceptar")->click();
    ASSERT_EQ(d.result(), QDialog::Accepted) << boxes().join('|').toStdString();
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Cat(nbTipo, '/', CODPAIS, '/', TipoRel, '/', PAISCONV, '/', OECD, "
                                           "'/', TaxID, '/', ndImpto, '/', ndTasa) FROM Retenciones"))
                  .toString(),
              QStringLiteral("51/us/99/21/12/US-99/421687/35"));
    // The payee abroad became an export reference that the row names.
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT E.sNombre FROM Retenciones AS R INNER JOIN ReferenciaExp AS E "
                                           "ON R.nlNumItemRefExp = E.nlNumItem"))
                  .toString(),
              QStringLiteral("Acme Inc"));
}

TEST_F(Form50Dialog, EscOnANewRowAsksAsCancelDoes)
{
    gIdRegistro = 0;
    LibRetDetF50 d;
    d.show();
    install.messages().queueAnswer(vt::msg::Answer::No);
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_EQ(boxes().last(),
              QString::fromUtf8("¿Está seguro que desea cancelar el ingreso de datos para el nuevo Registro?"));
    EXPECT_TRUE(d.isVisible()) << "No keeps the entry";
    install.messages().queueAnswer(vt::msg::Answer::Yes);
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Rejected);
}

TEST_F(Form50Dialog, AGroupWithoutTypesComputesNothingAndIsNotSaved)
{
    // An installation whose withholding parameters hold the groups but no Form 50 types.
    exec(books::aliasDatabase(QStringLiteral("BVParamNOL_2012")),
         QStringLiteral("DELETE FROM ParRetenciones_v32 WHERE lLineaF50 <> 0"));
    gIdRegistro = 0;
    LibRetDetF50 d;
    EXPECT_EQ(child<QComboBox>(d, "cmbImpto")->count(), 0);
    child<TextNumero>(d, "tnoBruto")->setValue(1000000);
    emit child<TextNumero>(d, "tnoBruto")->editingFinished();
    for (const char* campo : {"tnoIncremento", "tnoImpto", "tnoCredito"})
        EXPECT_EQ(child<TextNumero>(d, campo)->value(), 0) << campo;
    child<QPushButton>(d, "cmdAceptar")->click();
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_TRUE(boxes().last().startsWith(QString::fromUtf8("Los parámetros de retenciones de la instalación")));
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Count(*) FROM Retenciones")).toInt(), 0);
}

TEST_F(Form50Dialog, StoredRowShowsItsCodesAndRefusesWithTheCheck)
{
    const int32_t item = addRow(85, 1000, 165, QStringLiteral("011111111"), 10, 1, QStringLiteral("3"));
    exec(nol(),
         QStringLiteral("UPDATE Retenciones SET CODPAIS = 'pe', TipoRel = 11, PAISCONV = 96, OECD = 10, "
                        "ndTasa = 16.5, FECCERT = '2023-05-10 00:00:00' WHERE nlNumItem = ?"),
         {item});
    gIdRegistro = item;
    LibRetDetF50 d;
    // A certificate year past the list loads as stored.
    EXPECT_EQ(child<QComboBox>(d, "cmbAno")->currentText(), QStringLiteral("2023"));
    EXPECT_EQ(child<QComboBox>(d, "cmbMes")->currentData().toInt(), 5);
    EXPECT_EQ(child<QComboBox>(d, "CmbPais")->currentText(), QString::fromUtf8("Perú - pe"));
    EXPECT_EQ(child<QComboBox>(d, "CmbConvenio")->currentData().toInt(), 96);
    EXPECT_EQ(child<QComboBox>(d, "cmbPorc")->currentText(), QStringLiteral("16.5"));
    EXPECT_EQ(child<TextNumero>(d, "tnoImpto")->value(), 165); // loading recomputes nothing
    child<TextGeneral>(d, "tglRazSoc")->setText(QStringLiteral("Payee"));
    child<QComboBox>(d, "CmbTRenta")->setCurrentIndex(-1);
    child<QPushButton>(d, "cmdAceptar")->click();
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(boxes().last(), QStringLiteral("Debe Selecionar tipo Renta OECD"));
}

TEST_F(Form50Dialog, TotalizedMonthRefusesTheSameTypeTwice)
{
    gSesionLibros.nTipoIngreso = 1;
    addRow(51, 100, 35, QStringLiteral("TTTTTTTTT"));
    gIdRegistro = 0;
    LibRetDetF50 d;
    auto* tipos = child<QComboBox>(d, "cmbImpto");
    tipos->setCurrentIndex(tipos->findData(51));
    emit tipos->activated(tipos->currentIndex());
    child<QLineEdit>(d, "txtDia")->setText(QStringLiteral("7"));
    auto pick = [&](const char* combo, int index) { child<QComboBox>(d, combo)->setCurrentIndex(index); };
    pick("CmbPais", 0);
    pick("CmbRelacion", 0);
    pick("CmbConvenio", 1);
    pick("CmbTRenta", 0);
    child<TextRut>(d, "trtRutEmp")->setValue(QStringLiteral("123456785"));
    child<TextNumero>(d, "tnoBruto")->setValue(1000);
    emit child<TextNumero>(d, "tnoBruto")->editingFinished();
    child<QPushButton>(d, "cmdAceptar")->click();
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(boxes().last(), QString::fromUtf8("Ya tiene ingresado este tipo de Retención."));
    // Another type of the same group is a row of its own.
    tipos->setCurrentIndex(tipos->findData(53));
    emit tipos->activated(tipos->currentIndex());
    child<QPushButton>(d, "cmdAceptar")->click();
    EXPECT_EQ(d.result(), QDialog::Accepted) << boxes().join('|').toStdString();
    EXPECT_EQ(count(QStringLiteral("nbTipo = 53 AND sRut = 'TTTTTTTTT' AND nlNumItemRefExp = 0")), 1);
}

class Exports : public Form50Dialog {
protected:
    QTemporaryDir out;
    vt::proc::ScriptedProcesses* procs = nullptr;
    std::unique_ptr<vt::proc::Service> previous;

    void SetUp() override
    {
        Form50Dialog::SetUp();
        books::setWithholdingsExportFolder(out.path());
        auto p = std::make_unique<vt::proc::ScriptedProcesses>();
        procs = p.get();
        previous = vt::proc::install(std::move(p));
    }
    void TearDown() override
    {
        vt::proc::install(std::move(previous));
        books::setWithholdingsExportFolder(QString());
    }
    // The shared strings and the first sheet of the only workbook opened.
    QString workbook()
    {
        const QStringList opened = procs->openedDocuments();
        EXPECT_EQ(opened.size(), 1);
        const QString dir = out.path() + QStringLiteral("/x");
        EXPECT_EQ(vt::zip::unpackArchive(opened.value(0), dir), 0);
        QString text;
        for (const char* part : {"xl/sharedStrings.xml", "xl/worksheets/sheet1.xml", "xl/workbook.xml"}) {
            QFile f(dir + QLatin1Char('/') + QLatin1String(part));
            if (f.open(QIODevice::ReadOnly))
                text += QString::fromUtf8(f.readAll());
        }
        return text;
    }
};

TEST_F(Exports, BookExportWritesTheListingWithTheTypeCaption)
{
    exec(nol(), QStringLiteral("INSERT INTO mPersonas (sRut, sNombre) VALUES ('012345678', 'Ana')"));
    addRow(1, 1000, 115, QStringLiteral("012345678"));
    vt::db::Recordset rs;
    ASSERT_TRUE(AbrirRetencionesMes(rs, 10, 1, 3));
    ExportaLibroRetExcel(rs);
    const QString x = workbook();
    EXPECT_TRUE(x.contains(QStringLiteral("Libro de Retenciones")));
    EXPECT_TRUE(x.contains(QStringLiteral("01.234.567-8 ")));
    EXPECT_TRUE(x.contains(QStringLiteral("G Honorarios")));
    EXPECT_TRUE(x.contains(QStringLiteral("<v>885</v>")));

    // An empty listing says so and opens nothing.
    vt::db::Recordset vacio;
    ASSERT_TRUE(AbrirRetencionesMes(vacio, 11, 1, 3));
    ExportaLibroRetExcel(vacio);
    EXPECT_EQ(boxes().last(), QStringLiteral("No existen datos para exportar "));
    EXPECT_EQ(procs->openedDocuments().size(), 1);
}

TEST_F(Exports, Form50ExportTurnsCodesIntoTexts)
{
    exec(nol(), QStringLiteral(
                    "INSERT INTO ReferenciaExp (sNumRef, sNombre, sDireccion) VALUES ('AB1', 'Foreign', 'Main St')"));
    const int32_t item = addRow(51, 1000, 350, QStringLiteral("0"), 10, 1, QStringLiteral("44"), 0, 0, 1);
    exec(nol(),
         QStringLiteral("UPDATE Retenciones SET CODPAIS = 'cl', TipoRel = 99, PAISCONV = 300 WHERE nlNumItem = ?"),
         {item});
    vt::db::Recordset rs;
    ASSERT_TRUE(AbrirRetencionesMes(rs, 10, 1, 2));
    IMP_EXCELF50(rs);
    const QString x = workbook();
    EXPECT_TRUE(x.contains(QStringLiteral("RETENCIONES Formulario 50")));
    EXPECT_TRUE(x.contains(QStringLiteral("Chile - cl")));
    EXPECT_TRUE(x.contains(QString::fromUtf8("99 - No hay relación")));
    EXPECT_TRUE(x.contains(QString::fromUtf8("300 - Art. 60 inc.1° Renta extranj. Con cargo a FUT")));
    EXPECT_TRUE(x.contains(QStringLiteral("Main St")));
    EXPECT_FALSE(x.contains(QStringLiteral("Ninguno"))); // OECD left Null: an empty cell

    // A workbook that cannot be written is reported, not passed over.
    books::setWithholdingsExportFolder(QStringLiteral("/proc/no-such-place"));
    ASSERT_TRUE(AbrirRetencionesMes(rs, 10, 1, 2));
    IMP_EXCELF50(rs);
    EXPECT_TRUE(boxes().last().startsWith(QStringLiteral("No se pudo"))) << boxes().last().toStdString();
}

} // namespace
} // namespace vt::test
