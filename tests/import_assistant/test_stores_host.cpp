// The stores the installer lays out, the template round trip and the engine host's aliases,
// messages and timings.

#include "import_assistant/Aplicacion.h"
#include "import_assistant/BookDefinitions.h"
#include "import_assistant/Engine.h"
#include "import_assistant/EngineRecord.h"
#include "import_assistant/Registry.h"
#include "import_assistant/Stores.h"
#include "platform/locale/Locale.h"
#include "tests/import_assistant/AssistantFixture.h"

#include <QFileInfo>

using vt::test::AssistantInstall;

// Both runs work on the same root. The first must report each file it creates, and since
// QStringList equality compares position too, the order of creation is pinned along with the
// names. The second finds the files in place and must succeed with nothing to report.
TEST(ImportStores, LaidOutOnceAndASecondRunChangesNothing)
{
    vt::test::TempInstall install;
    const vt::ia::StoresReport first = vt::ia::layOutImportStores(install.root());
    ASSERT_TRUE(first.ok) << first.error.toStdString();
    EXPECT_EQ(first.created, QStringList({"PAR/TolmarVIRUD21.MDB", "PAR/TolmarGPLTP21.MDB", "PAR/TolmarPAWZ21.MDB",
                                          "PAR/CanClean_97.mdb", "NEW/IMPNOL21.MDB"}));
    // Taken before the second run, so that a store rewritten with the same content would still
    // show as a later time. The check below builds a new QFileInfo, because an existing one may
    // answer from its cache.
    const QDateTime written = QFileInfo(install.path(QStringLiteral("PAR/TolmarVIRUD21.MDB"))).lastModified();
    const vt::ia::StoresReport second = vt::ia::layOutImportStores(install.root());
    EXPECT_TRUE(second.ok);
    EXPECT_TRUE(second.created.isEmpty());
    EXPECT_EQ(QFileInfo(install.path(QStringLiteral("PAR/TolmarVIRUD21.MDB"))).lastModified(), written);
    // No half-built file is left beside them.
    EXPECT_TRUE(QDir(install.path(QStringLiteral("PAR"))).entryList({".part.*"}, QDir::Files | QDir::Hidden).isEmpty());
}

// The definitions an earlier release laid out, where the sales' activity was optional and the
// cut-record text missing, are brought up to this release's by the next lay-out.
TEST(ImportStores, EarlierDefinitionsTakeThisReleasesMarksAndTexts)
{
    vt::test::TempInstall install;
    ASSERT_TRUE(vt::ia::layOutImportStores(install.root()).ok);
    const QString definiciones = install.path(QStringLiteral("PAR/TolmarGPLTP21.MDB"));
    {
        // The inner block ends the life of this connection before the next lay-out works on the
        // same file.
        vt::db::Database db;
        vt::db::Error err;
        ASSERT_TRUE(db.open(definiciones, err));
        // The update names no book, so it ages nActiv in each book that has it, 9 and 16 among
        // them.
        ASSERT_TRUE(db.execute(
            QStringLiteral("UPDATE tblDocCampo SET cObliga = 'N', cTipo = 'E' WHERE cNombre = 'nActiv'"), err));
        ASSERT_TRUE(
            db.execute(QStringLiteral("DELETE FROM tblError WHERE nCodError = ?"), {vt::ia::kErrIncompleto}, err));
    }
    const vt::ia::StoresReport r = vt::ia::layOutImportStores(install.root());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // The definitions are mended inside the existing file, so the report still succeeds but lists
    // nothing as created.
    EXPECT_TRUE(r.created.isEmpty());
    // DISTINCT folds equal rows into one, so the bare text OT means that each nActiv row is back
    // to O and T. A single row left as N and E would add a second item to the list and fail the
    // comparison.
    EXPECT_EQ(AssistantInstall::scalar(definiciones,
                                       QStringLiteral("SELECT group_concat(DISTINCT cObliga || cTipo) FROM tblDocCampo "
                                                      "WHERE cNombre = 'nActiv'"))
                  .toString(),
              QStringLiteral("OT"));
    // Exactly 1 covers both ways of going wrong: 0 if the deleted text is not restored, 2 if it is
    // inserted beside one already there.
    EXPECT_EQ(AssistantInstall::scalar(definiciones,
                                       QStringLiteral("SELECT COUNT(*) FROM tblError WHERE nCodError = ?"),
                                       {vt::ia::kErrIncompleto})
                  .toInt(),
              1);
}

TEST(ImportStores, BuilderNeverWritesOverAFile)
{
    vt::test::TempInstall install;
    const QString p = install.path(QStringLiteral("PAR/x.mdb"));
    install.writeFile(QStringLiteral("PAR/x.mdb"), "keep");
    QString err;
    // The path already holds a plain file that is no database. The builder must refuse it by
    // returning false, and reading the four bytes back shows that it was not truncated before the
    // refusal.
    EXPECT_FALSE(vt::ia::createTemplatesDatabase(p, err));
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("keep"));
}

TEST(ImportStores, BookDefinitionsInTheWorkbookOrderWithTheirFields)
{
    AssistantInstall install;
    vt::db::Error err;
    const auto libros = listaDocumentos(*install.app, err);
    ASSERT_TRUE(err.ok()) << err.text.toStdString();
    std::vector<int> codigos;
    for (const auto& l : libros)
        codigos.push_back(l.lId);
    // The sequence is not numeric: 9 follows 12, and 14 comes last after 15. Sorting the list by
    // lId would therefore break it.
    EXPECT_EQ(codigos, (std::vector<int>{10, 11, 12, 9, 16, 13, 15, 14}));
    EXPECT_EQ(libros.front().cNombre, QStringLiteral("Libro de Remuneraciones"));

    // One expected field: the book's lId, the column looked up, then the display name, the
    // obligation and type letters and the book's folder, as a loaded Documento gives them.
    struct Case {
        int kind;
        const char* column;
        const char* display;
        const char* obliga;
        const char* tipo;
        const char* carpeta;
    };
    const Case cases[] = {
        {12, "nMesWrk", "Mes", "O", "E", "Compras"},
        {12, "nAno", "Año", "O", "E", "Compras"},
        {12, "dFechaDoc", "Fecha Documento", "O", "D", "Compras"},
        {12, "nTipoDoc", "Tipo Documento", "O", "T", "Compras"},
        {12, "dcfrealizable", "Crédito Fiscal Realizable", "N", "N", "Compras"},
        {10, "nbMes", "Mes", "O", "E", "Remuneraciones"},
        {10, "ndSueldoBase", "Sueldo Base", "N", "N", "Remuneraciones"},
        {16, "dConocExp", "Conoc Exp", "N", "D", "Exportaciones"},
        // What the main program's loaders read without a Null test is required here too.
        {9, "nActiv", "Actividad", "O", "T", "VentasNacional"},
        {9, "cNombre", "Nombre", "O", "T", "VentasNacional"},
        {16, "nActiv", "Actividad", "O", "T", "Exportaciones"},
        {13, "lBoletaFin", "Boleta Final", "O", "E", "Boletas"},
        {15, "nMesDev", "Tipo Devolución", "O", "E", "DevolucionBoletas"},
        {14, "cRut", "Rut", "O", "T", "GuiasDespacho"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        Documento doc;
        // Load finds the book by the lId set beforehand. A new Documento for each case keeps
        // fields of the previous book from answering for this one.
        doc.lId = c.kind;
        ASSERT_TRUE(doc.Load(*install.app, err)) << err.text.toStdString();
        EXPECT_EQ(doc.cCarpeta, QString::fromUtf8(c.carpeta));
        ASSERT_EQ(doc.registros.size(), 1u);
        const CampoDocumento* campo = doc.campo(QString::fromLatin1(c.column));
        // campo returns a pointer that is null when the column is unknown, so the test has to stop
        // here before the lines below dereference it.
        ASSERT_NE(campo, nullptr);
        // Display names hold accented letters and are decoded as UTF-8. Read as Latin-1, the two
        // bytes of the ñ in Año would become two characters and the comparison would fail. The
        // obligation and type letters are plain ASCII, so Latin-1 serves for them.
        EXPECT_EQ(campo->cNomDisplay, QString::fromUtf8(c.display));
        EXPECT_EQ(campo->cObliga, QLatin1String(c.obliga));
        EXPECT_EQ(campo->cTipo, QLatin1String(c.tipo));
    }
}

TEST(ImportStores, TemplateRoundTripsEveryProperty)
{
    AssistantInstall install;
    Plantilla p;
    p.cNombre = QStringLiteral("Compras mensual");
    p.cDesc = QStringLiteral("Archivo del ERP");
    p.lIdDoc = 12;
    p.cTipoArch = QStringLiteral("CSV");
    p.cSepCampo = QStringLiteral(";");
    p.cCodigoChar = QStringLiteral("DOS");
    p.cSepDec = QStringLiteral(".");
    p.bHeader = true;
    p.cDelimTexto = QStringLiteral("\"");
    p.nSaltar = 3;
    p.bContinuos = true;
    p.bFiltro = true;
    // The filter is indexed by character code and holds the replacement text. Code 32 keeps a lone
    // blank, which trimming on the way to the store or back would lose, and code 165 lies beyond
    // ASCII.
    p.filtro[32] = QStringLiteral(" ");
    p.filtro[165] = QStringLiteral("N");
    p.bMultiReg = false;
    p.cPathWork = install.path(QStringLiteral("RUTS/12345678/IMPORT/Compras"));
    p.dFechaCreacion = QDate(2021, 3, 5);
    // Each field gives its identifier, name, order, start and width. 12001 is the first field of
    // book 12. The names are left empty, and the second field has order 0 yet must still be
    // stored.
    p.registros = {RegistroPlantilla{12, {CampoPlantilla{12001, {}, 2, 0, 0}, CampoPlantilla{12002, {}, 0, 0, 0}}}};
    vt::db::Error err;
    ASSERT_TRUE(p.Save(*install.app, err)) << err.text.toStdString();
    ASSERT_GT(p.lId, 0);

    Plantilla q;
    // Save has put the new identifier in p.lId. It is all that q is given, so each value compared
    // below has come from the database.
    q.lId = p.lId;
    ASSERT_TRUE(q.Load(*install.app, err)) << err.text.toStdString();
    EXPECT_EQ(q.cNombre, p.cNombre);
    EXPECT_EQ(q.cDesc, p.cDesc);
    EXPECT_EQ(q.lIdDoc, 12);
    EXPECT_EQ(q.cTipoArch, p.cTipoArch);
    EXPECT_EQ(q.cSepCampo, p.cSepCampo);
    EXPECT_EQ(q.cCodigoChar, p.cCodigoChar);
    EXPECT_EQ(q.cSepDec, p.cSepDec);
    EXPECT_TRUE(q.bHeader);
    EXPECT_EQ(q.cDelimTexto, p.cDelimTexto);
    EXPECT_EQ(q.nSaltar, 3);
    EXPECT_TRUE(q.bContinuos);
    EXPECT_TRUE(q.bFiltro);
    EXPECT_EQ(q.filtro, p.filtro);
    EXPECT_FALSE(q.bMultiReg);
    EXPECT_EQ(q.cPathWork, p.cPathWork);
    EXPECT_EQ(q.dFechaCreacion, p.dFechaCreacion);
    ASSERT_EQ(q.registros.size(), 1u);
    ASSERT_EQ(q.registros[0].oCampos.size(), 2u);
    EXPECT_EQ(q.registros[0].lIdReg, 12);
    EXPECT_EQ(q.registros[0].oCampos[0].lCmpOrd, 2);
    // The template was saved with an empty name for this field, so the name read back is not an
    // echo of what was given.
    EXPECT_EQ(q.registros[0].oCampos[0].cNomUser, QStringLiteral("Sucursal"));

    // Saved again with fewer fields: the old ones go.
    q.registros[0].oCampos.pop_back();
    ASSERT_TRUE(q.Save(*install.app, err)) << err.text.toStdString();
    // The count covers the whole table, which works because this installation holds a single
    // template. Field rows surviving from the first save would raise it above 1.
    EXPECT_EQ(
        AssistantInstall::scalar(install.templatesDb(), QStringLiteral("SELECT COUNT(*) FROM tblPltCamps")).toInt(), 1);
}

TEST(ImportStores, TemplateListTakesThePathOfTheTaxpayersLastUse)
{
    AssistantInstall install;
    vt::db::Error err;
    // The names run against the order of saving: the first template saved is called B and the
    // second A. A list ordered by identifier instead of by name would put them the wrong way
    // round.
    Plantilla a;
    a.cNombre = QStringLiteral("B plantilla");
    a.lIdDoc = 12;
    Plantilla b;
    b.cNombre = QStringLiteral("A plantilla");
    b.lIdDoc = 12;
    Plantilla otro;
    otro.cNombre = QStringLiteral("Otra");
    otro.lIdDoc = 10;
    ASSERT_TRUE(a.Save(*install.app, err) && b.Save(*install.app, err) && otro.Save(*install.app, err));
    ASSERT_TRUE(RegistraHistorico(*install.app, a.lId, QStringLiteral("12345678"), QStringLiteral(" "),
                                  QStringLiteral("/datos/erp"), QDateTime(QDate(2021, 3, 5), QTime(9, 0)), err));
    // The same template and the same moment for another taxpayer, so only the taxpayer's number
    // can keep /otro out of the list asked for below.
    ASSERT_TRUE(RegistraHistorico(*install.app, a.lId, QStringLiteral("99999999"), QStringLiteral(" "),
                                  QStringLiteral("/otro"), QDateTime(QDate(2021, 3, 5), QTime(9, 0)), err));
    const auto lista = listaPlantillas(*install.app, 12, QStringLiteral("12345678"), QStringLiteral(" "), err);
    // The template of book 10 is left out, while the one never used stays in the list with an
    // empty path.
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[0].cnombre, QStringLiteral("A plantilla"));
    EXPECT_TRUE(lista[0].cPath.isEmpty());
    EXPECT_EQ(lista[1].cPath, QStringLiteral("/datos/erp"));
    // A second use updates the row instead of adding one.
    ASSERT_TRUE(RegistraHistorico(*install.app, a.lId, QStringLiteral("12345678"), QStringLiteral(" "),
                                  QStringLiteral("/datos/nuevo"), QDateTime(QDate(2021, 4, 5), QTime(9, 0)), err));
    EXPECT_EQ(listaPlantillas(*install.app, 12, QStringLiteral("12345678"), QStringLiteral(" "), err)[1].cPath,
              QStringLiteral("/datos/nuevo"));
    // Three uses were registered, but the first and third share template and taxpayer, which
    // leaves one row for each of the two taxpayers.
    EXPECT_EQ(AssistantInstall::scalar(install.templatesDb(), QStringLiteral("SELECT COUNT(*) FROM tblPltRel")).toInt(),
              2);
}

TEST(EngineHost, MissingTemplatesDatabaseIsReportedAndTheOthersOpen)
{
    vt::test::TempInstall install;
    ASSERT_TRUE(vt::ia::layOutImportStores(install.root()).ok);
    // Removed after a complete lay-out, so that just one alias, IPLD, has no file to open.
    QFile::remove(install.path(QStringLiteral("PAR/TolmarVIRUD21.MDB")));
    Aplicacion app(install.programFolder());
    app.InitBDPermanente();
    EXPECT_TRUE(app.isOpen(QStringLiteral("IPLP")));
    EXPECT_FALSE(app.isOpen(QStringLiteral("IPLD")));
    EXPECT_TRUE(app.isOpen(QStringLiteral("PARAM")));
    // The error must still be readable after the call returns, although other aliases opened. The
    // message box takes its title from the same error's source.
    EXPECT_NE(app.oErr.number, 0);
    // One failure gives exactly one box. The assertion also guards lastBox() below, which needs a
    // box to point to.
    ASSERT_EQ(install.messages().boxTexts(),
              QStringList{QStringLiteral("Fallo en retorno de AddDB para la base de datos IPLD")});
    EXPECT_EQ(install.messages().lastBox()->title, app.oErr.source);
    EXPECT_FALSE(app.oErr.source.isEmpty());
    // Closing what never opened is harmless.
    app.TermBDPermanente();
    app.TermBDDinamica(QStringLiteral("ICN"));
    EXPECT_EQ(install.messages().boxTexts().size(), 1);
    EXPECT_FALSE(app.isOpen(QStringLiteral("IPLP")));
    // TermBDPermanente closes IPLP but leaves PARAM open.
    EXPECT_TRUE(app.isOpen(QStringLiteral("PARAM")));
}

TEST(EngineHost, ParamAnswersTheFolders)
{
    // The folders are worked out from the program folder's path: its parent, /inst, is the root.
    // Names are matched in either case, an unknown one gives an empty text, and the taxpayer's
    // folder drops the last of the nine characters.
    Aplicacion app(QStringLiteral("/inst/IVA"));
    EXPECT_EQ(app.Param(QStringLiteral("pathpar")), QStringLiteral("/inst/PAR"));
    EXPECT_EQ(app.Param(QStringLiteral("PATHAPP")), QStringLiteral("/inst"));
    EXPECT_TRUE(app.Param(QStringLiteral("OTRO")).isEmpty());
    EXPECT_EQ(app.taxpayerFolder(QStringLiteral("012345678")), QStringLiteral("/inst/RUTS/01234567"));
}

TEST(EngineHost, TimesAsTheImportPageShowsThem)
{
    struct Case {
        double seconds;
        const char* text;
    };
    // A unit gives way to the next only when exceeded: 60 stays 60 seg. and 3600 stays 60 min.,
    // while 61 becomes 1 min. 1 seg. The trailing blank belongs to the text, and less than a
    // second gives no text.
    const Case cases[] = {
        {3600, "60 min. "}, {60, "60 seg. "}, {3661, "1 hr. 1 min. 1 seg. "}, {0.5, ""}, {61, "1 min. 1 seg. "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(textoDuracion(c.seconds), QLatin1String(c.text));
    }
    // Elapsed 10 s for a quarter of the bytes: 30 s remain; all processed: nothing remains.
    EXPECT_EQ(MuestraTiempos(400, 100, 100.0f, 110.0f),
              std::make_pair(QStringLiteral("10 seg. "), QStringLiteral("30 seg. ")));
    EXPECT_EQ(MuestraTiempos(400, 400, 100.0f, 110.0f).second, QString());
    // With no bytes processed there is no rate to project from, so the remaining time is empty
    // instead of the result of a division by zero.
    EXPECT_EQ(MuestraTiempos(400, 0, 100.0f, 110.0f).second, QString());
}

namespace {
// Keeps the last text sent to each label, so a later notice replaces an earlier one. The index is
// not checked and must lie between 0 and 6.
struct Labels : VistaAvance {
    QString text[7];
    void setAvance(int i, const QString& t) override { text[i] = t; }
};
} // namespace

TEST(EngineHost, CallbackWritesTheLabelsOnlyForTheImportPage)
{
    // Fixes the thousands separator as a point while the test runs. Under the machine's own
    // settings 12345 might not be written 12.345.
    vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    Labels labels;
    WzCallBack cb;
    cb.setVista(&labels);
    cb.nPasoAviso = 0;
    cb.Inicio();
    EXPECT_TRUE(labels.text[1].isEmpty());
    cb.nPasoAviso = 1;
    // Stands for a stop left over from an earlier import, which Inicio must clear so that the new
    // one does not end at once.
    cb.bCancelar = true;
    cb.Inicio();
    EXPECT_FALSE(cb.bCancelar);
    EXPECT_EQ(cb.lPasos, 10);
    EXPECT_EQ(labels.text[5], QStringLiteral("0 seg."));
    cb.dByteTotal = 12345;
    cb.dByteAvance = 2000;
    cb.lRegBuenos = 1500;
    cb.Avance();
    EXPECT_EQ(labels.text[1], QStringLiteral("12.345"));
    EXPECT_EQ(labels.text[3], QStringLiteral("1.500"));
    cb.Termino();
    // Termino shows the total here, although dByteAvance was left at 2000.
    EXPECT_EQ(labels.text[2], QStringLiteral("12.345"));
    // The same count that Avance wrote as 1.500 is written without a separator at the end.
    EXPECT_EQ(labels.text[3], QStringLiteral("1500"));
    EXPECT_EQ(labels.text[6], QStringLiteral("0 seg."));
}
