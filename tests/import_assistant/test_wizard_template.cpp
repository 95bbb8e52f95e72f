// End to end through the parsing engine, offscreen: a fixed-width purchases template defined on
// pages 5 to 9 (ruler breaks placed with the mouse, fields associated), saved on page 10, the
// import, its check on page 11, the bad record corrected in the editor and the file validated, and the process
// handed over as ready on page 1: the registry, the hand-over row and the record table as the
// main program reads it.

#include "import_assistant/Stores.h"
#include "import_assistant/ui/ImportWizard.h"
#include "platform/process/ScriptedProcess.h"
#include "tests/admin/TaxpayerTestRows.h"
#include "tests/import_assistant/AssistantFixture.h"
#include "tests/import_assistant/FieldAssociation.h"
#include "tests/support/Snapshot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include <cmath>

using vt::ia::frmWizard;

using vt::test::AssistantInstall;

namespace {

class WizardTemplate : public vt::test::TaxpayerRegister {
protected:
    vt::proc::ScopedScriptedProcesses processes;

    WizardTemplate()
    {
        EXPECT_TRUE(vt::ia::layOutImportStores(install.root()).ok);
        QDir().mkpath(install.programFolder());
        install.addUser(QStringLiteral("ana"), QStringLiteral("x"));
        link(addTaxpayer(QStringLiteral("12345678-5"), QStringLiteral("Empresa 1")), install.programProductId(), 2021);
    }
    template <typename T>
    static T* find(QWidget& w, const QString& name)
    {
        return vt::test::findControl<T>(w, name);
    }
    static void next(frmWizard& w) { vt::test::pressNext(w); }
    static bool nextOn(frmWizard& w) { return find<QPushButton>(w, QStringLiteral("cbBoton(3)"))->isEnabled(); }
    QVariant templates(const QString& sql, const QVariantList& p = {})
    {
        return AssistantInstall::scalar(install.path(QStringLiteral("PAR/TolmarVIRUD21.MDB")), sql, p);
    }
};

// mes 1-2, año 3-6, origen 7, rut 8-17, tipo 18-19, fecha 20-29, número 30-35, neto 36-45,
// electrónico 46.
QByteArray linea(const char* tipo, const char* numero, const char* neto)
{
    return (QStringLiteral("012021S11111111-1") + QLatin1String(tipo) + QStringLiteral("10/01/2021")
            + QString::fromLatin1(numero).leftJustified(6) + QString::fromLatin1(neto).leftJustified(10)
            + QStringLiteral("S"))
               .toLatin1()
           + "\r\n";
}

// The x, in the preview's viewport, of the boundary before column c of its first line, where the
// preview lays the text out; the pitch of its characters.
double xVista(QPlainTextEdit& preview, int c)
{
    QTextCursor cursor(preview.document()->firstBlock());
    cursor.setPosition(c);
    return preview.cursorRect(cursor).x();
}
double paso(QPlainTextEdit& preview) { return (xVista(preview, 40) - xVista(preview, 0)) / 40; }
// The same x on the ruler.
double enRegla(QWidget& regla, QPlainTextEdit& preview, double x)
{
    return x + preview.viewport()->mapTo(regla.window(), QPoint(0, 0)).x()
           - regla.mapTo(regla.window(), QPoint(0, 0)).x();
}

// The purchases fields a template assigns, in the columns' order.
const QStringList kPurchaseFields{QStringLiteral("Mes"),
                                  QString::fromUtf8("Año"),
                                  QStringLiteral("Origen Nacional"),
                                  QStringLiteral("Rut"),
                                  QStringLiteral("Tipo Documento"),
                                  QStringLiteral("Fecha Documento"),
                                  QString::fromUtf8("Número Documento"),
                                  QStringLiteral("Neto Realizable"),
                                  QString::fromUtf8("Documento Electrónico")};

// A press and release on the ruler a little past the boundary after column c.
void rompe(QWidget& regla, QPlainTextEdit& preview, int c)
{
    const double x = enRegla(regla, preview, xVista(preview, c) + paso(preview) / 4);
    QTest::mouseClick(&regla, Qt::LeftButton, {}, QPoint(static_cast<int>(std::lround(x)), regla.height() / 2));
}

} // namespace

TEST_F(WizardTemplate, FixedWidthTemplateDefinedImportedValidatedAndReady)
{
    install.writeFile(QStringLiteral("datos/compras enero.txt"),
                      linea("FA", "101", "1.190") + linea("ZZ", "102", "500") + linea("FA", "103", "2.380,5"));
    frmWizard w;
    ASSERT_TRUE(w.start());
    w.show();
    next(w);
    ASSERT_EQ(w.mnPasoActual(), 2);
    auto* libros = find<QComboBox>(w, QStringLiteral("DCProcesos"));
    libros->setCurrentIndex(libros->findData(12));
    find<QLineEdit>(w, QStringLiteral("txtNombreArchivo"))
        ->setText(install.path(QStringLiteral("datos/compras enero.txt")));
    next(w); // no template of the book yet: page 4
    ASSERT_EQ(w.mnPasoActual(), 4);
    find<QLineEdit>(w, QStringLiteral("txtNombrePlantilla"))->setText(QStringLiteral("Compras ancho fijo"));
    next(w);
    ASSERT_EQ(w.mnPasoActual(), 5);
    EXPECT_TRUE(find<QRadioButton>(w, QStringLiteral("optTipoArchivo(0)"))->isChecked());
    EXPECT_TRUE(
        find<QPlainTextEdit>(w, QStringLiteral("txtPreview(0)"))->toPlainText().startsWith(QStringLiteral("012021S")));
    vt::test::snapshot(w, QStringLiteral("frmWizard_page5"));
    next(w);
    ASSERT_EQ(w.mnPasoActual(), 6);
    next(w); // page 7 passes by: the book's one record type is taken for the file
    ASSERT_EQ(w.mnPasoActual(), 8);
    EXPECT_EQ(find<QListWidget>(w, QStringLiteral("tvRegistros(1)"))->count(), 58);
    auto* regla = find<QWidget>(w, QStringLiteral("grpRegla"));
    auto* preview = find<QPlainTextEdit>(w, QStringLiteral("txtPreview(3)"));
    ASSERT_TRUE(regla->isVisible());
    for (int c : {2, 6, 7, 17, 19, 29, 35, 45})
        rompe(*regla, *preview, c);
    {
        // A press takes the whole part of x over a character's width: inside column 40 it is 40,
        // on the ruler as on the preview; a double click on the ruler takes a break away.
        const double ancho = paso(*preview);
        QTest::mouseClick(preview->viewport(), Qt::LeftButton, {},
                          QPoint(static_cast<int>(std::lround(xVista(*preview, 40) + ancho * 3 / 4)),
                                 preview->viewport()->height() / 2));
        const auto& saltos = w.regla().saltos();
        EXPECT_NE(std::find(saltos.begin(), saltos.end(), 40), saltos.end());
        QTest::mouseDClick(
            regla, Qt::LeftButton, {},
            QPoint(static_cast<int>(std::lround(enRegla(*regla, *preview, xVista(*preview, 40) + ancho / 4))),
                   regla->height() / 2));
        EXPECT_EQ(std::find(w.regla().saltos().begin(), w.regla().saltos().end(), 40), w.regla().saltos().end());
        EXPECT_EQ(w.regla().saltos().size(), 8u);
    }
    // One record type: its name lists are there, greyed.
    EXPECT_FALSE(find<QComboBox>(w, QStringLiteral("DCTipoRegistro"))->isEnabled());
    EXPECT_EQ(find<QComboBox>(w, QStringLiteral("DCTipoRegistro"))->currentText().left(4), QStringLiteral("[1] "));
    vt::test::snapshot(w, QStringLiteral("frmWizard_page8"));
    next(w);
    ASSERT_EQ(w.mnPasoActual(), 9);
    auto* columnas = find<QTableWidget>(w, QStringLiteral("FGCamposArch"));
    ASSERT_EQ(columnas->columnCount(), 9);
    EXPECT_EQ(columnas->item(0, 0)->text(), QStringLiteral("Campo_1"));
    EXPECT_EQ(columnas->item(2, 3)->text(), QStringLiteral("11111111-1"));
    EXPECT_FALSE(nextOn(w)); // mandatory fields still free
    const QStringList& nombres = kPurchaseFields;
    // After each assignment the next column, when not fully shown, becomes the leftmost one shown;
    // one fully shown leaves the grid where it was.
    columnas->setFixedWidth(columnas->columnWidth(0) * 4);
    QCoreApplication::processEvents();
    int desplazadas = 0;
    vt::test::assignFields(w, nombres, 2, vt::test::nextColumnScrollCheck(columnas, 2, desplazadas));
    EXPECT_GT(desplazadas, 0);
    columnas->setMinimumWidth(0);
    columnas->setMaximumWidth(QWIDGETSIZE_MAX);
    EXPECT_TRUE(nextOn(w));
    EXPECT_EQ(columnas->item(1, 1)->text(), QString::fromUtf8(" * Año"));
    // A column that holds a field asks before it takes another; No leaves both.
    auto* campos = find<QTableWidget>(w, QStringLiteral("FGCampoAsociado"));
    int libre = -1;
    for (int r = 0; r < campos->rowCount() && libre < 0; ++r)
        if (!campos->isRowHidden(r))
            libre = r;
    ASSERT_GE(libre, 0);
    campos->setCurrentCell(libre, 0);
    columnas->setCurrentCell(2, 1);
    install.messages().queueAnswer(vt::msg::Answer::No);
    find<QPushButton>(w, QStringLiteral("cmdAsociar(0)"))->click();
    ASSERT_NE(install.messages().lastBox(), nullptr);
    EXPECT_EQ(install.messages().lastBox()->text,
              QString::fromUtf8("Ya existe un Campo Asociado a esta Columna\n¿ Desea Reemplazar esta Asociación ? "));
    EXPECT_EQ(install.messages().lastBox()->icon, vt::msg::Icon::Exclamation);
    EXPECT_EQ(install.messages().lastBox()->title, QStringLiteral("Atención."));
    EXPECT_EQ(columnas->item(1, 1)->text(), QString::fromUtf8(" * Año"));
    install.messages().queueAnswer(vt::msg::Answer::No);
    find<QPushButton>(w, QStringLiteral("cmdAsociar(2)"))->click();
    EXPECT_EQ(install.messages().lastBox()->text, QString::fromUtf8("¿ Quitar todas las Asignaciones de Campo ?"));
    EXPECT_EQ(columnas->item(1, 1)->text(), QString::fromUtf8(" * Año"));
    EXPECT_TRUE(find<QPlainTextEdit>(w, QStringLiteral("Text1"))
                    ->toPlainText()
                    .startsWith(QStringLiteral("Para Asignar un Campo:")));
    EXPECT_EQ(find<QPushButton>(w, QStringLiteral("cmdAsociar(2)"))->toolTip(),
              QStringLiteral(" Eliminar Todas las Asociaciones "));
    vt::test::snapshot(w, QStringLiteral("frmWizard_page9"));
    next(w);
    ASSERT_EQ(w.mnPasoActual(), 10);
    const int32_t id =
        templates(QStringLiteral("SELECT lId FROM tblPlts WHERE cNombre = 'Compras ancho fijo'")).toInt();
    ASSERT_GT(id, 0);
    EXPECT_EQ(templates(QStringLiteral("SELECT lCmpPos || ',' || lCmpLen FROM tblPltCamps WHERE lIdCampo = 12010")),
              QStringLiteral("30,6"));
    EXPECT_EQ(templates(QStringLiteral("SELECT cTipoArch FROM tblPlts")), QStringLiteral("FIJO"));

    auto* iniciar = find<QPushButton>(w, QStringLiteral("cmdImportar"));
    ASSERT_TRUE(iniciar->isEnabled());
    iniciar->click();
    EXPECT_EQ(find<QLabel>(w, QStringLiteral("lblAvance(3)"))->text(), QStringLiteral("2"));
    EXPECT_EQ(find<QLabel>(w, QStringLiteral("lblAvance(4)"))->text(), QStringLiteral("1"));
    ASSERT_TRUE(nextOn(w));
    // Page 10 entered again (back from page 11) saves over the same template.
    next(w);
    ASSERT_EQ(w.mnPasoActual(), 11);
    w.CambiaPaso(10);
    ASSERT_EQ(w.mnPasoActual(), 10);
    EXPECT_EQ(templates(QStringLiteral("SELECT COUNT(*) FROM tblPlts")).toInt(), 1);
    iniciar->click();
    next(w);
    ASSERT_EQ(w.mnPasoActual(), 11);
    EXPECT_EQ(find<QLabel>(w, QStringLiteral("lbltextos(40)"))->text(), QStringLiteral("Archivo con Problemas."));
    EXPECT_EQ(templates(QStringLiteral("SELECT nEstado FROM tblArch")).toInt(), 2);
    // The bad record corrected in the record editor, inside the transaction of "ICN".
    auto* resultados = find<QTableView>(w, QStringLiteral("DGImportador"));
    resultados->setCurrentIndex(resultados->model()->index(1, 0));
    install.messages().onModal([&](QDialog& d) {
        auto* fg = d.findChild<QTableWidget*>(QStringLiteral("FGEdit"));
        for (int r = 0; r < fg->rowCount(); ++r)
            if (fg->item(r, 0)->text() == QLatin1String("Tipo Documento"))
                fg->setCurrentCell(r, 1);
        d.findChild<QLineEdit*>(QStringLiteral("txtEdit"))->setText(QStringLiteral("FA"));
        install.messages().queueAnswer(vt::msg::Answer::Yes);
        d.findChild<QPushButton*>(QStringLiteral("cmdEdit(1)"))->click();
    });
    ASSERT_TRUE(find<QPushButton>(w, QStringLiteral("cmdEditReg"))->isEnabled());
    find<QPushButton>(w, QStringLiteral("cmdEditReg"))->click();
    install.messages().onModal(nullptr);
    next(w); // an edit must be validated first
    EXPECT_EQ(w.mnPasoActual(), 11);
    EXPECT_TRUE(
        install.messages().boxTexts().last().startsWith(QStringLiteral("Se ha detectado a lo menos una edicion")));
    find<QPushButton>(w, QStringLiteral("cmdValidar"))->click();
    EXPECT_EQ(find<QLabel>(w, QStringLiteral("lbltextos(40)"))->text(), QStringLiteral("Archivo sin Errores."));
    EXPECT_EQ(templates(QStringLiteral("SELECT nEstado FROM tblArch")).toInt(), 3);
    vt::test::snapshot(w, QStringLiteral("frmWizard_page11_engine"));

    next(w); // page 0, then the pending list
    next(w);
    ASSERT_EQ(w.mnPasoActual(), 1);
    auto* pendientes = find<QTableWidget>(w, QStringLiteral("FGPendientes"));
    ASSERT_EQ(pendientes->rowCount(), 1);
    pendientes->setCurrentCell(0, 1);
    install.messages().queueAnswer(vt::msg::Answer::Yes);
    install.messages().queueAnswer(vt::msg::Answer::No);
    find<QPushButton>(w, QStringLiteral("cmdListoBV"))->click();
    EXPECT_EQ(templates(QStringLiteral("SELECT nEstado FROM tblArch")).toInt(), 4);
    const QString entrega = install.path(QStringLiteral("RUTS/12345678/IMPNOL21.MDB"));
    EXPECT_EQ(AssistantInstall::scalar(entrega, QStringLiteral("SELECT nState FROM DESCFILE")).toInt(), 4);
    EXPECT_EQ(AssistantInstall::scalar(entrega, QStringLiteral("SELECT cFileName FROM DESCFILE")).toString(),
              QStringLiteral("compras_enero_txt_R1"));

    // The record table as the main program's loader reads it.
    const QString canonica = install.path(QStringLiteral("RUTS/12345678/IMPORT/Compras/compras_enero_txt.mdb"));
    EXPECT_EQ(
        AssistantInstall::scalar(
            canonica, QStringLiteral("SELECT group_concat(lRegNum || '|' || cRegState || '|' || nErrType || '|' || "
                                     "nMesWrk || '|' || nAno || '|' || bOrigenNacional || '|' || cRut || '|' || "
                                     "nTipoDoc || '|' || lNumDoc || '|' || ifnull(cSucursal, 'Null'), ';') "
                                     "FROM (SELECT * FROM compras_enero_txt_R1 ORDER BY lRegNum)"))
            .toString(),
        QStringLiteral("1| |0|1|2021|S|11111111-1|FA|101|Null;2| |0|1|2021|S|11111111-1|FA|102|Null;"
                       "3| |0|1|2021|S|11111111-1|FA|103|Null"));
    const QVariant neto =
        AssistantInstall::scalar(canonica, QStringLiteral("SELECT SUM(dNetoRealizable) FROM compras_enero_txt_R1"));
    EXPECT_DOUBLE_EQ(neto.toDouble(), 1190.0 + 500.0 + 2380.5);
    EXPECT_EQ(AssistantInstall::scalar(canonica,
                                       QStringLiteral("SELECT dFechaDoc FROM compras_enero_txt_R1 WHERE lRegNum = 3"))
                  .toString(),
              QStringLiteral("2021-01-10 00:00:00"));
    // The corrected record's error rows went with the save.
    EXPECT_EQ(AssistantInstall::scalar(canonica, QStringLiteral("SELECT COUNT(*) FROM compras_enero_txt_ERR")).toInt(),
              0);
    w.close();
}

// A continuous-records purchases file as a new user makes its template in the windows: a header
// line, two characters before four records on one line. The ruler starts at the first record, the
// break lines stand over the characters they mark with the preview scrolled sideways, every
// record comes in, and the next file's template, made after the results page, is a template of
// its own.
TEST_F(WizardTemplate, ContinuousRecordsBreaksOverTheirCharactersAndASecondTemplate)
{
    QByteArray registros;
    for (const char* n : {"201", "202", "203", "204"}) {
        QByteArray r = linea("FA", n, "100");
        r.chop(2);
        registros += r;
    }
    install.writeFile(QStringLiteral("datos/continuo.txt"), "MES ANO ORIGEN RUT\r\nXX" + registros + "\r\n");
    frmWizard w;
    ASSERT_TRUE(w.start());
    w.show();
    auto* libros = find<QComboBox>(w, QStringLiteral("DCProcesos"));
    auto* archivo = find<QLineEdit>(w, QStringLiteral("txtNombreArchivo"));
    auto* nombre = find<QLineEdit>(w, QStringLiteral("txtNombrePlantilla"));
    auto* regla = find<QWidget>(w, QStringLiteral("grpRegla"));
    auto* preview = find<QPlainTextEdit>(w, QStringLiteral("txtPreview(3)"));
    const QStringList& campos = kPurchaseFields;
    // Pages 2 to 10 with a new template of that name.
    const auto plantilla = [&](const QString& texto, bool scroll) {
        next(w);
        ASSERT_EQ(w.mnPasoActual(), 2);
        libros->setCurrentIndex(libros->findData(12));
        archivo->setText(install.path(QStringLiteral("datos/continuo.txt")));
        next(w);
        if (w.mnPasoActual() == 3) {
            find<QRadioButton>(w, QStringLiteral("optPlantilla(1)"))->setChecked(true);
            next(w);
        }
        ASSERT_EQ(w.mnPasoActual(), 4);
        EXPECT_TRUE(nombre->text().isEmpty());
        nombre->setText(texto);
        next(w);
        ASSERT_EQ(w.mnPasoActual(), 5);
        find<QRadioButton>(w, QStringLiteral("optTipoArchivo(0)"))->setChecked(true);
        find<QCheckBox>(w, QStringLiteral("chkHeadRegistro"))->setChecked(true);
        next(w);
        find<QLineEdit>(w, QStringLiteral("txtNulos"))->setText(QStringLiteral("2"));
        find<QCheckBox>(w, QStringLiteral("chkRegistrosContinuos"))->setChecked(true);
        next(w);
        ASSERT_EQ(w.mnPasoActual(), 8);
        // Column 1 of the ruler is the first record's first character.
        EXPECT_TRUE(preview->toPlainText().startsWith(QString::fromLatin1(registros.left(46))));
        for (int c : {2, 6, 7, 17, 19, 29, 35, 45, 46})
            rompe(*regla, *preview, c);
        ASSERT_EQ(w.regla().saltos().size(), 9u);
        if (scroll) {
            // 25 characters to the right: each line still stands at the boundary it marks.
            QScrollBar* barra = preview->horizontalScrollBar();
            ASSERT_GT(barra->maximum(), 0);
            barra->setValue(static_cast<int>(std::lround(25 * paso(*preview))));
            QCoreApplication::processEvents();
            vt::test::snapshot(w, QStringLiteral("frmWizard_page8_scrolled"));
            const QImage imagen = preview->grab().toImage();
            const QPoint vista = preview->viewport()->geometry().topLeft();
            const int y = vista.y() + preview->viewport()->height() / 2;
            int vistas = 0;
            for (int s : w.regla().saltos()) {
                const int x = vista.x() + static_cast<int>(std::lround(xVista(*preview, s)));
                if (x < vista.x() || x >= vista.x() + preview->viewport()->width())
                    continue;
                ++vistas;
                bool roja = false;
                for (int dx = -1; dx <= 1; ++dx) {
                    const QColor c = imagen.pixelColor(x + dx, y);
                    roja = roja || (c.red() > 200 && c.green() < 80 && c.blue() < 80);
                }
                EXPECT_TRUE(roja) << "break " << s << " at " << x;
            }
            EXPECT_GE(vistas, 2); // 29, 35, 45 and 46 lie in the scrolled view
        }
        next(w);
        ASSERT_EQ(w.mnPasoActual(), 9);
        vt::test::assignFields(w, campos, 2);
        next(w);
        ASSERT_EQ(w.mnPasoActual(), 10);
    };
    next(w);
    plantilla(QStringLiteral("Compras continuas"), true);
    const int32_t primera = templates(QStringLiteral("SELECT lId FROM tblPlts")).toInt();
    EXPECT_EQ(templates(QStringLiteral("SELECT bContinuos || ',' || nSaltar FROM tblPlts")), QStringLiteral("-1,2"));
    find<QPushButton>(w, QStringLiteral("cmdImportar"))->click();
    EXPECT_EQ(find<QLabel>(w, QStringLiteral("lblAvance(3)"))->text(), QStringLiteral("4"));
    EXPECT_EQ(find<QLabel>(w, QStringLiteral("lblAvance(4)"))->text(), QStringLiteral("0"));
    next(w);
    ASSERT_EQ(w.mnPasoActual(), 11);
    EXPECT_EQ(find<QLabel>(w, QStringLiteral("lbltextos(40)"))->text(), QStringLiteral("Archivo sin Errores."));
    EXPECT_EQ(find<QTableView>(w, QStringLiteral("DGImportador"))->model()->rowCount(), 4);
    next(w);
    ASSERT_EQ(w.mnPasoActual(), 0);

    // Another file: the wizard's reset, empty boxes, a template under an identifier of its own.
    next(w);
    ASSERT_EQ(w.mnPasoActual(), 1); // the first file waits among the pending processes
    find<QRadioButton>(w, QStringLiteral("optProceso(1)"))->click();
    plantilla(QStringLiteral("Compras continuas 2"), false);
    EXPECT_EQ(templates(QStringLiteral("SELECT COUNT(*) FROM tblPlts")).toInt(), 2);
    EXPECT_EQ(templates(QStringLiteral("SELECT cNombre FROM tblPlts WHERE lId = ?"), {primera}),
              QStringLiteral("Compras continuas"));
    EXPECT_EQ(templates(QStringLiteral("SELECT COUNT(*) FROM tblPltCamps c JOIN tblPltRegS r ON c.lIdPltReg = r.lId "
                                       "WHERE r.lIdPlt = ? AND c.lCmpLen > 0"),
                        {primera})
                  .toInt(),
              9);
    w.close();
}
