// A delimited purchases file of the office's own through the import assistant's pages (book,
// file, new template, separator, fields associated, import, check, hand-over), then the injection
// the period opening runs: its documents in the purchases book with their amounts, in the head
// office when the file names no establishment.

#include "exchange/loading/ImportDriver.h"
#include "import_assistant/Stores.h"
#include "import_assistant/ui/ImportWizard.h"
#include "platform/process/ScriptedProcess.h"
#include "tests/exchange/InjectionFixture.h"
#include "tests/import_assistant/FieldAssociation.h"
#include "tests/support/Snapshot.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>

#include <gtest/gtest.h>

using vt::ia::frmWizard;

namespace {

// The taxpayer 12345678 of the injection fixture, with what the import assistant needs besides:
// its stores, a user, and the taxpayer registered for the program's product in 2021.
class LoadwellToBook : public vt::test::InjectionFixture {
protected:
    // As a member it lasts for the whole of each test, so processes are scripted from before SetUp
    // until the fixture is destroyed.
    vt::proc::ScopedScriptedProcesses processes;

    void SetUp() override
    {
        InjectionFixture::SetUp();
        // The stores are laid out under the install's root before a wizard is started, and SetUp
        // stops here if that fails.
        ASSERT_TRUE(vt::ia::layOutImportStores(install.root()).ok);
        QDir().mkpath(install.programFolder());
        install.addUser(QStringLiteral("ana"), QStringLiteral("x"));
        install.exec(QStringLiteral("INSERT INTO ADM_NCONTRIB (ID_TIPOCONTRIB, ID_ACTIV, ID_COMUNA, ID_REGION, "
                                    "NC_ESTADO, NC_RUT, NC_NOMCORTO, NC_NOMBRE, NC_PATERNO, NC_MATERNO, NC_NOMFANTA, "
                                    "ID_REGION_POSTAL, ID_COMUNA_POSTAL) VALUES (1, 1, 1, 1, 1, '12345678-5', "
                                    "'Empresa 1', '', 'Empresa 1', '', '', 0, 0)"));
        // lastId() is the taxpayer inserted just above, so no other insert may come between the
        // two statements.
        install.exec(QStringLiteral("INSERT INTO ADM_PROD_POR_NCONTRIB (ID_CONTRIB, ID_PROD, PPNC_ANIO) VALUES (?, ?, "
                                    "2021)"),
                     {install.lastId(), install.programProductId()});
    }
    template <typename T>
    static T* find(QWidget& w, const QString& name)
    {
        return vt::test::findControl<T>(w, name);
    }
    static void next(frmWizard& w) { vt::test::pressNext(w); }
};

TEST_F(LoadwellToBook, ADelimitedPurchasesFileReachesTheBookWithItsAmountsAndEstablishment)
{
    // Eleven fields separated by semicolons, with no heading line and no establishment. Their
    // order is the one the field names must follow further down: month, year, origin, RUT, name,
    // type, date, number, net, credit, electronic.
    install.writeFile(QStringLiteral("datos/compras octubre.csv"),
                      "10;2021;S;11111111-1;Proveedor Uno;FA;05/10/2021;501;1000;190;S\r\n"
                      "10;2021;S;22222222-2;Proveedor Dos;FA;12/10/2021;502;2500;475;S\r\n");
    frmWizard w;
    ASSERT_TRUE(w.start());
    w.show();
    // It opens within the screen: never below its top, and whole when it fits.
    const QRect libre = w.screen()->availableGeometry();
    EXPECT_GE(w.frameGeometry().top(), libre.top());
    // A window taller than the free area cannot have its bottom edge inside it, so for that case
    // only the top is checked.
    EXPECT_TRUE(w.frameGeometry().height() > libre.height() || w.frameGeometry().bottom() <= libre.bottom())
        << w.frameGeometry().y() << "+" << w.frameGeometry().height();
    auto* mes = find<QComboBox>(w, QStringLiteral("DCMes"));
    // The entry is found by its data, the month number, and not by its place in the list.
    mes->setCurrentIndex(mes->findData(10));
    next(w);
    // The page number is asserted after nearly every step, because later controls are found by
    // name and set up for their own page. On this path the wizard goes 2, 4, 5, 6, 8, 9, 10, 11,
    // passing over 3 and 7.
    ASSERT_EQ(w.mnPasoActual(), 2);
    auto* libros = find<QComboBox>(w, QStringLiteral("DCProcesos"));
    libros->setCurrentIndex(libros->findData(12));
    find<QLineEdit>(w, QStringLiteral("txtNombreArchivo"))
        ->setText(install.path(QStringLiteral("datos/compras octubre.csv")));
    next(w);
    ASSERT_EQ(w.mnPasoActual(), 4);
    find<QLineEdit>(w, QStringLiteral("txtNombrePlantilla"))->setText(QStringLiteral("Compras ERP"));
    next(w);
    ASSERT_EQ(w.mnPasoActual(), 5);
    find<QRadioButton>(w, QStringLiteral("optTipoArchivo(1)"))->setChecked(true);
    next(w);
    ASSERT_EQ(w.mnPasoActual(), 6);
    next(w);
    ASSERT_EQ(w.mnPasoActual(), 8);
    find<QRadioButton>(w, QStringLiteral("optDelimitador(1)"))->click(); // "Punto y Coma"
    next(w);
    ASSERT_EQ(w.mnPasoActual(), 9);
    auto* columnas = find<QTableWidget>(w, QStringLiteral("FGCamposArch"));
    // Eleven columns show that the semicolon was taken as the separator and that the line was cut
    // into all its fields.
    ASSERT_EQ(columnas->columnCount(), 11);
    const QStringList nombres{QStringLiteral("Mes"),
                              QString::fromUtf8("Año"),
                              QStringLiteral("Origen Nacional"),
                              QStringLiteral("Rut"),
                              QStringLiteral("Nombre"),
                              QStringLiteral("Tipo Documento"),
                              QStringLiteral("Fecha Documento"),
                              QString::fromUtf8("Número Documento"),
                              QStringLiteral("Neto Gastos"),
                              QString::fromUtf8("Crédito Fiscal Gastos"),
                              QString::fromUtf8("Documento Electrónico")};
    // The columns stay put unless the next one is not fully shown: then it becomes the leftmost.
    int desplazadas = 0;
    // The names go in the file's column order, so a name moved in the list would tie a field to
    // the wrong column, such as the net amount to the credit.
    vt::test::assignFields(w, nombres, 1, vt::test::nextColumnScrollCheck(columnas, 1, desplazadas));
    next(w);
    ASSERT_EQ(w.mnPasoActual(), 10) << install.messages().boxTexts().join('|').toStdString();
    find<QPushButton>(w, QStringLiteral("cmdImportar"))->click();
    // Two lines in the file, so two records imported.
    EXPECT_EQ(find<QLabel>(w, QStringLiteral("lblAvance(3)"))->text(), QStringLiteral("2"));
    next(w);
    ASSERT_EQ(w.mnPasoActual(), 11);
    EXPECT_EQ(find<QLabel>(w, QStringLiteral("lbltextos(40)"))->text(), QStringLiteral("Archivo sin Errores."));
    vt::test::snapshot(w, QStringLiteral("frmWizard_loadwell_page11"));
    // Emptied here so that the text compared next holds only what leaving the last page says.
    install.messages().clear();
    next(w); // page 0, saying where the file waits
    EXPECT_EQ(install.messages().boxTexts().join('|').toStdString(),
              "Archivo Importado s/Problemas.\nPara que BV-Libros Auxiliares lo cargue, elíjalo en la lista de "
              "procesos pendientes y presione \"Listo para  Inyectar datos\".");
    next(w);
    ASSERT_EQ(w.mnPasoActual(), 1);
    auto* pendientes = find<QTableWidget>(w, QStringLiteral("FGPendientes"));
    ASSERT_EQ(pendientes->rowCount(), 1);
    // The pending file has to be the current row before the button is pressed.
    pendientes->setCurrentCell(0, 1);
    // Answers are queued before the click that raises the questions, and are used in this order:
    // Yes to the first, No to the second.
    install.messages().queueAnswer(vt::msg::Answer::Yes);
    install.messages().queueAnswer(vt::msg::Answer::No);
    find<QPushButton>(w, QStringLiteral("cmdListoBV"))->click();
    w.close();

    // The period opening's injection.
    install.messages().clear();
    // Called directly, with no main window, for the same taxpayer, year and purchases file the
    // wizard has just handed over.
    InyectaArchivosImportador(QStringLiteral("12345678"), 3, 2021);
    // The check is only that no message box contains "BD-"; other messages do not fail it.
    EXPECT_EQ(install.messages().boxTexts().filter(QStringLiteral("BD-")).join('|'), QString());
    // Each document reads number/establishment/net/credit/total. The file gives no total, so it
    // comes from the injection: 1000 + 190 = 1190 and 2500 + 475 = 2975. The establishment is 1 in
    // both, though the file names none.
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT group_concat(nlNumDoctxt || '/' || nlNumItemSuc || '/' || "
                                           "ndNetoGastos || '/' || ndIvaGastos || '/' || ndTotDocumen, ';') FROM "
                                           "(SELECT * FROM FacturaCompras WHERE nMesWrk = 10 ORDER BY nlNumDoc)"))
                  .toString(),
              QStringLiteral("501/1/1000.0/190.0/1190.0;502/1/2500.0/475.0/2975.0"));
}

} // namespace
