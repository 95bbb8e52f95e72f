// The record editor on purchases of 03/2021 imported by the parsing engine: loading marks and the
// status line, the field check's period rules, the record check, the save through "ICN" inside
// the opener's transaction, and the window offscreen with its keys and buttons.

#include "import_assistant/Results.h"
#include "import_assistant/SourceText.h"
#include "import_assistant/TemplateImport.h"
#include "import_assistant/ui/frmEditReg.h"
#include "platform/db/Transaction.h"
#include "tests/import_assistant/AssistantFixture.h"
#include "tests/support/Snapshot.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using vt::test::AssistantInstall;

namespace {

// mes 1-2, año 3-6, origen 7, rut 8-17, tipo 18-19, fecha 20-29, número 30-35, neto 36-45,
// electrónico 46, crédito fiscal otros 47-56.
QByteArray linea(const char* mes, const char* origen, const char* tipo, const char* fecha, const char* numero,
                 const char* neto = "1.500", const char* iva = "")
{
    // Columns are kept by padding: the origin, type, number and net are filled with blanks to
    // their widths. leftJustified doesn't cut, so a longer value would push the later columns to
    // the right, and the month, date and RUT must come at full width. Traced for record 1: 2 + 4 +
    // 1 + 10 + 2 + 10 + 6 + 10 + 1 = 46, so the VAT begins at column 47. It ends the line and
    // needs no padding. toLatin1 gives one byte per character, which keeps columns and bytes
    // equal.
    return (QString::fromLatin1(mes) + QStringLiteral("2021") + QString::fromLatin1(origen).leftJustified(1)
            + QStringLiteral("11111111-1") + QString::fromLatin1(tipo).leftJustified(2) + QString::fromLatin1(fecha)
            + QString::fromLatin1(numero).leftJustified(6) + QString::fromLatin1(neto).leftJustified(10)
            + QStringLiteral("S") + QString::fromLatin1(iva))
               .toLatin1()
           + "\r\n";
}

// The constructor runs a real import, so a test starts from rows the engine wrote, with their
// errors, and not from rows inserted by hand. A test builds its own install, so what it changes in
// the tables doesn't reach the others. callBack is declared before imp and is therefore destroyed
// after it.
struct EditorInstall : AssistantInstall {
    QString canonica;
    WzCallBack callBack;
    ImpArchivoPlantilla imp;
    Documento documento;
    // The records table is the base name of the canonical file plus "_R1". The same base name,
    // "compras_txt", goes separately to cargaEdicion, ReemplazaCampos and the window, and the
    // error rows of these records are in compras_txt_ERR.
    QString tabla = QStringLiteral("compras_txt_R1");

    EditorInstall()
    {
        // The order matters: the folder and the copied database are in place before InitBDDinamica
        // ties the path to the name "ICN". icn() finds the database by that name later, while
        // icnScalar goes by this path.
        canonica = path(QStringLiteral("RUTS/12345678/IMPORT/Compras/compras_txt.mdb"));
        QDir().mkpath(QFileInfo(canonica).path());
        vt::fs::copyFile(path(QStringLiteral("PAR/CanClean_97.mdb")), canonica, true);
        app->InitBDDinamica(canonica, QStringLiteral("ICN"));
        Plantilla p;
        p.lIdDoc = 12;
        p.cTipoArch = QStringLiteral("FIJO");
        p.cSepDec = QStringLiteral(",");
        // The last two numbers of a field are its first column, counted from 1, and its width, and
        // they must follow linea: 12010 starts at 30 and takes 6, so 12012 starts at 36. Changing
        // a width in one place means changing it in the other. With the comma as decimal
        // separator, the "1.500" of the file is read as 1500.
        p.registros = {RegistroPlantilla{12,
                                         {{12002, {}, 1, 1, 2},
                                          {12003, {}, 2, 3, 4},
                                          {12004, {}, 3, 7, 1},
                                          {12005, {}, 4, 8, 10},
                                          {12007, {}, 5, 18, 2},
                                          {12009, {}, 6, 20, 10},
                                          {12010, {}, 7, 30, 6},
                                          {12012, {}, 8, 36, 10},
                                          {12047, {}, 9, 46, 1},
                                          {12023, {}, 10, 47, 10}}}};
        // The position in the file becomes lRegNum, so carga(1) to carga(4) and the SQL of the
        // tests count on this order. A new record belongs at the end.
        writeFile(QStringLiteral("datos/compras.txt"),
                  linea("04", "S", "FA", "10/03/2021", "12A")                    // 1: month, number
                      + linea("03", "n", "FC", "10/03/2021", "2")                // 2: n with FC
                      + linea("03", "", "FC", "10/03/2021", "3")                 // 3: no origin
                      + linea("03", "S", "FA", "10/03/2021", "4", "", "28500")); // 4: a VAT without its net
        imp.setPlantilla(p);
        imp.setAplicacion(*app);
        imp.setCallBack(callBack);
        imp.setArchivo(path(QStringLiteral("datos/compras.txt")));
        // Importar returns true although records 1 and 4 are refused: an error in a record is
        // stored with it and doesn't make the import fail. The tests need those records in the
        // table with their errors.
        EXPECT_TRUE(imp.Importar()) << imp.ultimoError().toStdString();
        documento.lId = 12;
        vt::db::Error err;
        EXPECT_TRUE(documento.Load(*app, err));
    }
    vt::db::Database& icn() { return app->db(QStringLiteral("ICN")); }
    vt::db::Database& iplp() { return app->db(QStringLiteral("IPLP")); }
    // Reads the record from the table again at each call, so an Edicion changed earlier in a test
    // has no effect on the next one. The titles are built from the columns the table really has,
    // together with the loaded document. 3 and 2021 are the period against which the month and
    // date are judged. The checks are EXPECT because the ASSERT macros can't be used in a function
    // that returns a value.
    vt::ia::Edicion carga(int num)
    {
        vt::ia::Edicion e;
        vt::db::Error err;
        QStringList columnas;
        for (const vt::db::ColumnInfo& c : icn().columns(tabla, err))
            columnas << c.name;
        EXPECT_TRUE(vt::ia::cargaEdicion(icn(), iplp(), tabla, QStringLiteral("compras_txt"), num,
                                         vt::ia::CargaTitulosGrilla(columnas, documento),
                                         QStringLiteral("Libro de Compras"), 3, 2021, e, err))
            << err.text.toStdString();
        return e;
    }
    // Rows are looked up by caption so that the tests don't depend on their order. An unknown
    // caption fails the test but returns 0, which lets the caller go on indexing a row instead of
    // reading outside the vector. A caption with accents must be built with fromUtf8 to match.
    static int fila(const vt::ia::Edicion& e, const QString& caption)
    {
        for (size_t i = 0; i < e.filas.size(); ++i)
            if (e.filas[i].caption == caption)
                return static_cast<int>(i);
        ADD_FAILURE() << "no row " << caption.toStdString();
        return 0;
    }
    // Goes by the path of the file and not through the icn() handle on which the transactions run.
    // The tests that look at a save therefore call it after the commit.
    QVariant icnScalar(const QString& sql) { return scalar(canonica, sql); }
};

} // namespace

TEST(RecordEditor, LoadingMarksAndTheStatusLine)
{
    EditorInstall inst;
    const vt::ia::Edicion e = inst.carga(1);
    // The editor has 57 rows although the template maps ten fields: columns the file didn't bring
    // can be seen and filled in too.
    ASSERT_EQ(e.filas.size(), 57u);
    const auto& mes = e.filas[static_cast<size_t>(EditorInstall::fila(e, QStringLiteral("Mes")))];
    EXPECT_EQ(mes.valor, QStringLiteral("4"));
    // The text begins with seven blanks when the mark is set at loading, but with three when
    // revisaCampo sets it, as the next test expects. The blanks are part of the compared text.
    EXPECT_EQ(mes.error, QStringLiteral("       [18169] Incorrecto del proceso a realizar[4]"));
    EXPECT_TRUE(mes.marca);
    const auto& numero = e.filas[static_cast<size_t>(EditorInstall::fila(e, QString::fromUtf8("Número Documento")))];
    EXPECT_EQ(numero.error, QString::fromUtf8("    [18002]El valor no es un número. [12A]"));
    EXPECT_EQ(e.filas[static_cast<size_t>(EditorInstall::fila(e, QStringLiteral("Fecha Documento")))].valor,
              QStringLiteral("10-03-2021"));
    // Two rows are marked here, but the status line takes the number's error, which the import
    // stored with the record. The period mark on the month doesn't reach it at loading. Record 2
    // below shows the same from the other side: its type is marked and the record still reads "Sin
    // Errores".
    EXPECT_TRUE(e.estadoError);
    EXPECT_EQ(e.estado, QString::fromUtf8("Estado del Registro: [18002]El valor no es un número."));

    // An "n" origin with type FC is marked at loading; an empty origin is not.
    const vt::ia::Edicion n = inst.carga(2);
    EXPECT_TRUE(n.filas[static_cast<size_t>(EditorInstall::fila(n, QStringLiteral("Tipo Documento")))].marca);
    EXPECT_FALSE(n.estadoError);
    EXPECT_EQ(n.estado, QStringLiteral("Estado del Registro: Sin Errores"));
    const vt::ia::Edicion vacio = inst.carga(3);
    EXPECT_FALSE(vacio.filas[static_cast<size_t>(EditorInstall::fila(vacio, QStringLiteral("Tipo Documento")))].marca);
}

TEST(RecordEditor, FieldCheckPeriodRules)
{
    EditorInstall inst;
    struct Caso {
        int registro;
        const char* caption;
        const char* texto;
        const char* error; // empty: passes
    };
    // The period is 03/2021. A date passes up to the last day of that month, and one of an earlier
    // month passes too: 28-02-2021 and 31-03-2021 do, 01-04-2021 doesn't. Dates must be compared
    // as dates: as text, "01-04-2021" and "15-12-2021" both sort before "31-03-2021" and would
    // slip through. In amounts the point may group thousands, as in "80.000,50", but "80000.00"
    // has two digits after it and is no number.
    const std::vector<Caso> casos{
        {1, "Mes", "4", "   [18169] Incorrecto del proceso a realizar[4]"},
        {1, "Mes", "3", ""},
        {1, "Mes", "x", "    [18002]El valor no es un número. [x]"}, // no period rule for a letter
        {1, "Fecha Documento", "28-02-2021", ""},
        {1, "Fecha Documento", "31-03-2021", ""},
        {1, "Fecha Documento", "01-04-2021", "    [18230] Fecha Documento excede periodo a importar[01-04-2021]"},
        {1, "Fecha Documento", "15-12-2021", "    [18230] Fecha Documento excede periodo a importar[15-12-2021]"},
        {2, "Tipo Documento", "FC", "    [18149] Docs. aceptados en importaciones, deben ser de Tipo FA u OT[FC]"},
        {2, "Tipo Documento", "fa", ""},
        {1, "Tipo Documento", "FC", ""},                                                  // origin S
        {3, "Tipo Documento", "FC", ""},                                                  // an empty origin is not "N"
        {1, "Neto Otros", "80000.00", "    [18002]El valor no es un número. [80000.00]"}, // a point groups nothing
        {1, "Neto Otros", "80.000,50", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.caption) + " " + c.texto);
        // Loaded anew for each case because revisaCampo writes the value, the error, the mark and
        // the status into the Edicion; one case would otherwise leave its result to the next. The
        // engine's record is copied for the same reason.
        vt::ia::Edicion e = inst.carga(c.registro);
        RegistroMotor registro = *inst.imp.oRegistro();
        const int fila = EditorInstall::fila(e, QString::fromUtf8(c.caption));
        vt::ia::revisaCampo(e, fila, QString::fromLatin1(c.texto), registro, inst.iplp());
        EXPECT_EQ(e.filas[static_cast<size_t>(fila)].error, QString::fromUtf8(c.error));
        // An empty expected error has the terminating zero as its first character, so the
        // comparison gives false: a field that passes must also lose the mark it got at loading,
        // as the month does when "3" is typed.
        EXPECT_EQ(e.filas[static_cast<size_t>(fila)].marca, *c.error != 0);
    }
    vt::ia::Edicion e = inst.carga(1);
    RegistroMotor registro = *inst.imp.oRegistro();
    vt::ia::revisaCampo(e, EditorInstall::fila(e, QStringLiteral("Mes")), QStringLiteral("4"), registro, inst.iplp());
    EXPECT_EQ(e.estado, QStringLiteral("Estado del Registro: Mes, 4 Incorrecto del proceso a realizar"));
    // The status line follows the field just checked. Record 1 still holds "12A" as its number,
    // yet the line reads "Sin Errores" once the month is 3. Judging the whole record is left to
    // ValidaDatos.
    vt::ia::revisaCampo(e, EditorInstall::fila(e, QStringLiteral("Mes")), QStringLiteral("3"), registro, inst.iplp());
    EXPECT_EQ(e.estado, QStringLiteral("Estado del Registro: Sin Errores"));
    // An amount keeps its text as typed; another field shows the engine's value.
    const int neto = EditorInstall::fila(e, QStringLiteral("Neto Otros"));
    vt::ia::revisaCampo(e, neto, QStringLiteral("2.000"), registro, inst.iplp());
    EXPECT_EQ(e.filas[static_cast<size_t>(neto)].valor, QStringLiteral("2.000"));
    const int numero = EditorInstall::fila(e, QString::fromUtf8("Número Documento"));
    vt::ia::revisaCampo(e, numero, QStringLiteral("0125"), registro, inst.iplp());
    EXPECT_EQ(e.filas[static_cast<size_t>(numero)].valor, QStringLiteral("125"));
}

TEST(RecordEditor, SaveWritesNumbersAndClearsTheErrorRows)
{
    EditorInstall inst;
    vt::ia::Edicion e = inst.carga(1);
    RegistroMotor registro = *inst.imp.oRegistro();
    // Refused because of "12A". The value is then corrected directly in the row, without
    // revisaCampo, so ValidaDatos has to judge the rows as they stand and can't rely on marks left
    // by earlier field checks.
    EXPECT_FALSE(vt::ia::ValidaDatos(e, registro, inst.iplp()));
    e.filas[static_cast<size_t>(EditorInstall::fila(e, QString::fromUtf8("Número Documento")))].valor =
        QStringLiteral("125");
    // Passes while the month is still 4: the period isn't part of ValidaDatos. A caller that saves
    // needs ValidaPeriodo as well, which refuses the same rows on the next line and puts the
    // reason in the status line.
    EXPECT_TRUE(vt::ia::ValidaDatos(e, registro, inst.iplp()));
    EXPECT_FALSE(vt::ia::ValidaPeriodo(e));
    EXPECT_EQ(e.estado, QStringLiteral("Estado del Registro: Mes, 4 Incorrecto del proceso a realizar"));
    e.filas[static_cast<size_t>(e.filaMes)].valor = QStringLiteral("3");
    EXPECT_TRUE(vt::ia::ValidaPeriodo(e));
    EXPECT_TRUE(vt::ia::CambioDatos(e));
    // The month was changed after the last ValidaDatos, so the check runs again before the save.
    // registro, which goes on to ReemplazaCampos, has then been through the check with the final
    // values, month 3 and number 125.
    ASSERT_TRUE(vt::ia::ValidaDatos(e, registro, inst.iplp()));
    vt::db::Error err;
    {
        // ReemplazaCampos writes without committing; the transaction belongs to whoever calls it.
        // The block ends the transaction before the queries below read the file.
        vt::db::Transaction tx(inst.icn(), err);
        ASSERT_TRUE(vt::ia::ReemplazaCampos(e, registro, inst.icn(), inst.tabla, QStringLiteral("compras_txt"), err))
            << err.text.toStdString();
        ASSERT_TRUE(tx.commit(err));
    }
    // typeof shows that the edited texts were stored as numbers: "125" as an integer and "1.500"
    // as the real 1500.0. The state of an accepted record is one blank, not an empty text, which
    // is why the expected value starts with a space.
    EXPECT_EQ(inst.icnScalar(QStringLiteral("SELECT cRegState || '|' || nErrType || '|' || nMesWrk || '|' || "
                                            "typeof(lNumDoc) || lNumDoc || '|' || typeof(dNetoOtros) || dNetoOtros "
                                            "FROM compras_txt_R1 WHERE lRegNum = 1")),
              QStringLiteral(" |0|3|integer125|real1500.0"));
    EXPECT_EQ(inst.icnScalar(QStringLiteral("SELECT COUNT(*) FROM compras_txt_ERR WHERE lRegNum = 1")).toInt(), 0);
}

TEST(RecordEditor, WindowKeysAndButtons)
{
    EditorInstall inst;
    RegistroMotor registro = *inst.imp.oRegistro();
    vt::db::Error err;
    // The window writes on this connection but leaves the commit to its opener. The transaction is
    // opened before the window and outlives it, as the block around the window shows.
    vt::db::Transaction tx(inst.icn(), err);
    {
        frmEditReg w(inst.carga(1), registro, inst.icn(), inst.iplp(), inst.tabla, QStringLiteral("compras_txt"),
                     QStringLiteral("Libro de Compras"), nullptr);
        w.show();
        auto* grid = w.findChild<QTableWidget*>(QStringLiteral("FGEdit"));
        auto* box = w.findChild<QLineEdit*>(QStringLiteral("txtEdit"));
        ASSERT_TRUE(grid && box);
        // Without the title bar's close button, the user leaves through the window's own buttons,
        // where unsaved changes are asked about.
        EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_EQ(grid->currentRow(), 0);
        QTest::keyClick(box, Qt::Key_Up); // row 1: nothing
        EXPECT_EQ(grid->currentRow(), 0);
        QTest::keyClick(box, Qt::Key_Down);
        EXPECT_EQ(grid->currentRow(), 1);
        EXPECT_EQ(box->text(), QStringLiteral("4"));
        // The box holds the "4" of the month, so it is selected first: "5" then replaces it
        // instead of being added to it. Return checks the field and goes on to the next row even
        // though the check fails; the error stays in column 2 of the row left behind.
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("5"));
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(grid->currentRow(), 2);
        EXPECT_EQ(grid->item(1, 2)->text(), QStringLiteral("   [18169] Incorrecto del proceso a realizar[5]"));
        EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("lblErrReg"))->text(),
                  QStringLiteral("Estado del Registro: Mes, 5 Incorrecto del proceso a realizar"));
        grid->setCurrentCell(grid->rowCount() - 1, 2); // a cell of column 2 moves to column 1
        EXPECT_EQ(grid->currentColumn(), 1);
        QTest::keyClick(box, Qt::Key_Down); // last row: nothing
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(grid->currentRow(), grid->rowCount() - 1);
        vt::test::snapshot(w, QStringLiteral("frmEditReg"));
        // The month is wrong: the record check passes but the period does not.
        grid->setCurrentCell(EditorInstall::fila(w.edicion(), QString::fromUtf8("Número Documento")), 1);
        // setText and click() send no Return key, so what stands in the box must reach its row
        // without one. Otherwise the number would still be "12A" and the save further down could
        // not succeed.
        box->setText(QStringLiteral("125"));
        w.findChild<QPushButton*>(QStringLiteral("cmdEdit(1)"))->click();
        EXPECT_EQ(inst.messages().boxTexts().last(),
                  QStringLiteral("Los valores de los Campos, no satisfacen la validación.\nRealice las correcciones o "
                                 "presione el botón Cancelar."));
        EXPECT_TRUE(w.isVisible());
        grid->setCurrentCell(1, 1);
        box->setText(QStringLiteral("3"));
        // The answer is queued before the click because the box opens, and is answered, inside
        // click(). A "No" here leaves the window open with its edits and the table unwritten:
        // nMesWrk is still 4.
        inst.messages().queueAnswer(vt::msg::Answer::No);
        w.findChild<QPushButton*>(QStringLiteral("cmdEdit(1)"))->click();
        EXPECT_EQ(inst.messages().boxTexts().last(), QStringLiteral("¿ Actualizar registro con los Nuevos Datos ?"));
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(inst.icnScalar(QStringLiteral("SELECT nMesWrk FROM compras_txt_R1 WHERE lRegNum = 1")).toInt(), 4);
        inst.messages().queueAnswer(vt::msg::Answer::No);
        w.findChild<QPushButton*>(QStringLiteral("cmdEdit(0)"))->click();
        EXPECT_TRUE(w.isVisible()); // "No" to losing the changes
        // The edits survived both refusals, so the same button now saves without anything being
        // typed again. grabado() tells the opener that there is something to commit.
        inst.messages().queueAnswer(vt::msg::Answer::Yes);
        w.findChild<QPushButton*>(QStringLiteral("cmdEdit(1)"))->click();
        EXPECT_FALSE(w.isVisible());
        EXPECT_TRUE(w.grabado());
    }
    ASSERT_TRUE(tx.commit(err));
    EXPECT_EQ(inst.icnScalar(QStringLiteral("SELECT nMesWrk || cRegState || nErrType FROM compras_txt_R1 WHERE "
                                            "lRegNum = 1")),
              QStringLiteral("3 0"));

    // Nothing changed: "&Aceptar" closes without a question or a write.
    vt::db::Transaction tx2(inst.icn(), err);
    // Record 2 carries the mark of an "n" origin with type FC from its loading. It closes all the
    // same: with no value changed, "&Aceptar" isn't held back by a rule the record already broke.
    // The other book title is for the button check below.
    frmEditReg otra(inst.carga(2), registro, inst.icn(), inst.iplp(), inst.tabla, QStringLiteral("compras_txt"),
                    QStringLiteral("Libro de Remuneraciones"), nullptr);
    otra.show();
    // A child of a hidden window is never visible in Qt, so this says something about the button
    // only because show() was called first.
    EXPECT_FALSE(otra.findChild<QPushButton*>(QStringLiteral("cmdInformacion"))->isVisible());
    const qsizetype antes = inst.messages().boxTexts().size();
    otra.findChild<QPushButton*>(QStringLiteral("cmdEdit(1)"))->click();
    EXPECT_FALSE(otra.isVisible());
    EXPECT_FALSE(otra.grabado());
    EXPECT_EQ(inst.messages().boxTexts().size(), antes);
}

// A long name wraps to two lines in its value cell: its row is as tall as both lines, the diaeresis
// of "Ü" on the first one included.
TEST(RecordEditor, ATwoLineNameHasTheRowHeightItNeeds)
{
    EditorInstall inst;
    RegistroMotor registro = *inst.imp.oRegistro();
    vt::ia::Edicion e = inst.carga(2);
    const QString nombre = QString::fromUtf8("DISTRIBUIDORA PINGÜINO ÜBERALL LIMITADA");
    const int fila = EditorInstall::fila(e, QString::fromUtf8("Número Documento"));
    // Set before the window is built, so the grid takes its row heights with the long name already
    // there. The number field merely carries the text; what it holds isn't checked here.
    e.filas[static_cast<size_t>(fila)].valor = nombre;
    frmEditReg w(std::move(e), registro, inst.icn(), inst.iplp(), inst.tabla, QStringLiteral("compras_txt"),
                 QStringLiteral("Libro de Compras"), nullptr);
    w.show();
    auto* grid = w.findChild<QTableWidget*>(QStringLiteral("FGEdit"));
    ASSERT_NE(grid, nullptr);
    const QFontMetrics fm(grid->font());
    // The text's lines in the cell, less the few pixels the style keeps at its sides.
    const QRect texto = fm.boundingRect(QRect(0, 0, grid->columnWidth(1) - 8, 1000), Qt::TextWordWrap, nombre);
    ASSERT_GE(texto.height(), 2 * fm.lineSpacing()) << "the name must wrap";
    EXPECT_GE(grid->rowHeight(fila), texto.height());
    // The other rows keep the grid's height.
    EXPECT_EQ(grid->rowHeight(0), grid->verticalHeader()->defaultSectionSize());
    grid->scrollToItem(grid->item(fila, 1), QAbstractItemView::PositionAtCenter);
    vt::test::snapshot(w, QStringLiteral("frmEditReg-nombre"));
}

// A purchase whose VAT came without its net shows the refusal on the VAT and in the status line; the
// net typed in, the record passes the check and is saved without its error rows.
TEST(RecordEditor, AVatWithoutItsNetIsShownAndCorrected)
{
    EditorInstall inst;
    vt::ia::Edicion e = inst.carga(4);
    // The error is expected on the VAT, the field that has a value, and not on the empty net. The
    // row's text is four blanks, the message and the value in brackets; the status line has the
    // message without the value.
    const int iva = EditorInstall::fila(e, QString::fromUtf8("Crédito Fiscal Otros"));
    const QString texto =
        QStringLiteral("[18012]IVA sin Monto Neto: el tipo de documento no admite IVA sin su Monto Neto.");
    EXPECT_EQ(e.filas[static_cast<size_t>(iva)].error, QStringLiteral("    ") + texto + QStringLiteral(" [28500]"));
    EXPECT_TRUE(e.filas[static_cast<size_t>(iva)].marca);
    EXPECT_TRUE(e.estadoError);
    EXPECT_EQ(e.estado, QStringLiteral("Estado del Registro: ") + texto);

    RegistroMotor registro = *inst.imp.oRegistro();
    EXPECT_FALSE(vt::ia::ValidaDatos(e, registro, inst.iplp()));
    EXPECT_EQ(e.estado, QStringLiteral("Estado del Registro: ") + texto);
    // The net is corrected, but the mark that must go is on the VAT row: the rule spans two
    // fields, so ValidaDatos has to renew the marks of rows whose own value didn't change.
    // "150.000" is stored as 150000.0 beside the VAT of 28500.0.
    e.filas[static_cast<size_t>(EditorInstall::fila(e, QStringLiteral("Neto Otros")))].valor =
        QStringLiteral("150.000");
    ASSERT_TRUE(vt::ia::ValidaDatos(e, registro, inst.iplp()));
    EXPECT_FALSE(e.filas[static_cast<size_t>(iva)].marca);
    EXPECT_EQ(e.estado, QStringLiteral("Estado del Registro: Sin Errores"));
    vt::db::Error err;
    {
        vt::db::Transaction tx(inst.icn(), err);
        ASSERT_TRUE(vt::ia::ReemplazaCampos(e, registro, inst.icn(), inst.tabla, QStringLiteral("compras_txt"), err))
            << err.text.toStdString();
        ASSERT_TRUE(tx.commit(err));
    }
    EXPECT_EQ(inst.icnScalar(QStringLiteral("SELECT cRegState || '|' || nErrType || '|' || dNetoOtros || '|' || "
                                            "dcfotros FROM compras_txt_R1 WHERE lRegNum = 4")),
              QStringLiteral(" |0|150000.0|28500.0"));
    EXPECT_EQ(inst.icnScalar(QStringLiteral("SELECT COUNT(*) FROM compras_txt_ERR WHERE lRegNum = 4")).toInt(), 0);
}

// A negative amount typed into the editor is refused as the import refuses it, and the record
// is not saved with it.
TEST(RecordEditor, ANegativeAmountIsRefused)
{
    EditorInstall inst;
    vt::ia::Edicion e = inst.carga(4);
    RegistroMotor registro = *inst.imp.oRegistro();
    const int neto = EditorInstall::fila(e, QStringLiteral("Neto Otros"));
    // Record 4 already fails for its VAT without a net. With a negative net, the refusal of the
    // net is the one that must reach the status line, code 18013 and not 18012. ValidaDatos
    // returning false is what keeps such a record from the save.
    e.filas[static_cast<size_t>(neto)].valor = QStringLiteral("-150000");
    EXPECT_FALSE(vt::ia::ValidaDatos(e, registro, inst.iplp()));
    const QString texto = QString::fromUtf8("[18013]Monto negativo: el campo no admite montos negativos; las notas de "
                                            "crédito se registran con su tipo de documento y montos positivos.");
    EXPECT_EQ(e.filas[static_cast<size_t>(neto)].error, QStringLiteral("    ") + texto + QStringLiteral(" [-150000]"));
    EXPECT_EQ(e.estado, QStringLiteral("Estado del Registro: ") + texto);
    // The same amount without its sign passes, and without a point: grouping the thousands is
    // optional.
    e.filas[static_cast<size_t>(neto)].valor = QStringLiteral("150000");
    EXPECT_TRUE(vt::ia::ValidaDatos(e, registro, inst.iplp()));
}

// A record the main program's injection refused carries its mark "X" and the loader's code: the
// editor shows it refused, with the code's text from the error table, whatever the mark's case.
TEST(RecordEditor, ARecordTheInjectionRefusedShowsItsMarkText)
{
    EditorInstall inst;
    // marca and codigo are written to cRegState and nErrType of the record; texto is what the
    // status line must show after the code in brackets.
    struct Caso {
        const char* marca;
        int codigo;
        const char* texto;
    };
    const Caso casos[] = {
        {"X", 713,
         "El documento ya existe en el libro del año (mismo tipo y número de documento), o no se pudo grabar."},
        {"x", 709,
         "No se pudo registrar la persona del registro (proveedor, cliente o retenido): no existe y no trae "
         "nombre, o falló la base de datos."},
        {"X", 711,
         "No se pudo marcar la persona o la referencia del registro para este libro, o el día, mes y año "
         "del documento no forman una fecha válida."},
        {"X", 714,
         "No se encontró la referencia de exportación o importación del documento, y sin su nombre no se "
         "pudo crear."},
        {"X", 715, "No se pudo grabar el documento de venta o la guía de despacho en el libro."},
        {"X", 716, "No se pudo grabar el documento de exportación en el libro."},
        {"X", 719, "No se pudo grabar la referencia de exportación o importación."},
        {"X", 723,
         "El registro ya existe en el libro del mes y sucursal (mismo RUT; en retenciones, también mismo "
         "tipo y número de documento)."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        vt::db::Error err;
        // Record 2 came out of the import with "Sin Errores", and no row is added to
        // compras_txt_ERR, so the status can come only from the two values written here. Each case
        // overwrites the one before it in the same record.
        ASSERT_TRUE(inst.icn().execute(
            QStringLiteral("UPDATE compras_txt_R1 SET cRegState = ?, nErrType = ? WHERE lRegNum = 2"),
            {QString::fromLatin1(c.marca), c.codigo}, err))
            << err.text.toStdString();
        const vt::ia::Edicion e = inst.carga(2);
        EXPECT_TRUE(e.estadoError);
        EXPECT_EQ(e.estado, QStringLiteral("Estado del Registro: [%1]").arg(c.codigo) + QString::fromUtf8(c.texto));
    }
}

// A byte of the file that is no UTF-8 is drawn as "�" in the editor's grid and its value cell, and in
// the results grid; the field check still reads the byte, which it names.
TEST(RecordEditor, AByteThatIsNoUtf8IsShownAsTheReplacementMark)
{
    EditorInstall inst;
    RegistroMotor registro = *inst.imp.oRegistro();
    vt::ia::Edicion e = inst.carga(2);
    // A byte that isn't UTF-8 is kept as a single character, kByteNoUtf8 plus the byte's value, so
    // it can be told apart and named later. 0xC9 at the end of the text is such a byte: in UTF-8
    // it opens a two-byte sequence and nothing follows it.
    const QString leido = QStringLiteral("CAF") + QChar(char16_t(vt::ia::kByteNoUtf8 + 0xC9));
    const QString visto = QStringLiteral("CAF") + QChar(QChar::ReplacementCharacter);
    const int fila = EditorInstall::fila(e, QStringLiteral("Nombre"));
    e.filas[static_cast<size_t>(fila)].valor = leido;
    frmEditReg w(std::move(e), registro, inst.icn(), inst.iplp(), inst.tabla, QStringLiteral("compras_txt"),
                 QStringLiteral("Libro de Compras"), nullptr);
    w.show();
    auto* grid = w.findChild<QTableWidget*>(QStringLiteral("FGEdit"));
    auto* editor = w.findChild<QLineEdit*>(QStringLiteral("txtEdit"));
    ASSERT_TRUE(grid && editor);
    // Keyboard focus needs an active window. The field check below is set off by the box losing
    // its focus, and clearFocus() does nothing on a box that doesn't have it, hence the assertion
    // on hasFocus().
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_EQ(grid->item(fila, 1)->text(), visto);
    grid->setCurrentCell(fila, 1);
    EXPECT_EQ(editor->text(), visto);
    ASSERT_TRUE(editor->hasFocus());
    // Left untouched, the check reads what the file held.
    editor->clearFocus();
    EXPECT_EQ(grid->item(fila, 1)->text(), visto);
    // The box showed the replacement mark, but its drawn text must not be written back to the row:
    // the byte would be lost and the message couldn't name 0xC9. The message itself shows the
    // value as drawn.
    EXPECT_TRUE(grid->item(fila, 2)->text().contains(QStringLiteral("byte 0xC9")))
        << grid->item(fila, 2)->text().toStdString();
    EXPECT_TRUE(grid->item(fila, 2)->text().contains(visto));
    grid->scrollToItem(grid->item(fila, 1), QAbstractItemView::PositionAtCenter);
    vt::test::snapshot(w, QStringLiteral("frmEditReg-byte"));

    vt::db::Error err;
    ASSERT_TRUE(inst.icn().execute(QStringLiteral("UPDATE [%1] SET cNombre = ? WHERE lRegNum = 2").arg(inst.tabla),
                                   {leido}, err))
        << err.text.toStdString();
    vt::ia::ModeloResultados resultados;
    ASSERT_TRUE(
        resultados.carga(inst.icn(), QStringLiteral("SELECT cNombre FROM [%1] ORDER BY lRegNum").arg(inst.tabla), err))
        << err.text.toStdString();
    // Row 1 of the model is record 2, since rows count from 0 in the order of lRegNum. The display
    // role gives the drawn text, while valor() keeps the stored one, for code that needs the real
    // value.
    EXPECT_EQ(resultados.data(resultados.index(1, 0), Qt::DisplayRole).toString(), visto);
    EXPECT_EQ(resultados.valor(1, 0).toString(), leido);
}
