// Templates saved from the pages and copied back, the check of an imported file on built
// canonical databases, a pending process prepared again and the conversion lists.

#include "import_assistant/ImportedFile.h"
#include "import_assistant/TemplateImport.h"
#include "tests/import_assistant/AssistantFixture.h"

using vt::test::AssistantInstall;

namespace {

// An import-file object over a table the test fills itself.
class TablaDada : public ImpArchivo {
public:
    // The one table that tablas() reports. Naming a table that does not exist makes the check fail
    // on reading it.
    QString tabla;
    // What the engine's own check will answer: whether there is an error, and its code. A test
    // sets it before calling the check.
    ErrorRevision error;
    void setPlantilla(const Plantilla&) override {}
    void setAplicacion(Aplicacion&) override {}
    void setCallBack(WzCallBack&) override {}
    void setArchivo(const QString&) override {}
    bool Importar() override { return true; }
    QStringList tablas() const override { return {tabla}; }
    ErrorRevision RevisaImportado() override { return error; }
};

// A canonical database open as ICN, with an empty record table that the test fills, so the check
// runs without any import before it. The import object and the notice live as long as the fixture,
// and what one check changes in them is seen by the next.
struct CheckInstall : AssistantInstall {
    QString canonica;
    TablaDada imp;
    vt::ia::AvisoDfl aviso;

    // The folder must exist before the copy, and the copy before it is opened as ICN, since the
    // table is created through that alias. No error table is made here; the tests that read one
    // create it themselves.
    CheckInstall()
    {
        canonica = path(QStringLiteral("RUTS/12345678/IMPORT/Compras/libro_txt.mdb"));
        QDir().mkpath(QFileInfo(canonica).path());
        vt::fs::copyFile(path(QStringLiteral("PAR/CanClean_97.mdb")), canonica, true);
        imp.tabla = QStringLiteral("libro_txt_R1");
        app->InitBDDinamica(canonica, QStringLiteral("ICN"));
        exec(QStringLiteral("CREATE TABLE libro_txt_R1 (lRegNum LONG, cRegState TEXT(1), nErrType LONG, "
                            "cRut TEXT(12), nMes LONG)"));
    }
    // The assertion leaves this helper and not the test that called it: a refused statement is
    // recorded as a failure, and the test goes on with the data as they are.
    void exec(const QString& sql, const QVariantList& params = {})
    {
        vt::db::Error err;
        app->db(QStringLiteral("ICN")).execute(sql, params, err);
        ASSERT_TRUE(err.ok()) << err.text.toStdString();
    }
    // The state follows from the error code: 0 gives a blank, anything else "x". The five values
    // go in by position, so this serves while the table has its five first columns; tests that add
    // columns insert by name.
    void fila(int num, int error, const QString& rut, int mes)
    {
        exec(QStringLiteral("INSERT INTO libro_txt_R1 VALUES (?, ?, ?, ?, ?)"),
             {num, error ? QStringLiteral("x") : QStringLiteral(" "), error, rut, mes});
    }
    // The notice is passed as the fixture's own object because the check clears its flag once it
    // has been shown.
    vt::ia::Validacion valida(int libro, QString& texto)
    {
        return vt::ia::ValidaArchivoImportado(*app, imp, canonica, libro, aviso, texto);
    }
    // The check refuses the file, run twice, with the records' states and the error rows given
    // (the error rows' columns as errorColumns joins them), and writes no second error row.
    void expectRefusedTwice(int libro, const QString& states, const QString& errorColumns, const QString& errors)
    {
        // The second pass meets records already marked and error rows already written. It must
        // give the same answer and the same two lists, so a check that added its rows again would
        // show here as a longer list.
        for (int vez = 1; vez <= 2; ++vez) {
            SCOPED_TRACE(vez);
            QString texto;
            const vt::ia::Validacion v = valida(libro, texto);
            EXPECT_FALSE(v.valido);
            EXPECT_EQ(v.etiqueta, vt::ia::EtiquetaArchivo::ConProblemas);
            EXPECT_EQ(texto, QString::fromUtf8("Registros con Errores de Validación."));
            EXPECT_EQ(scalar(canonica, QStringLiteral("SELECT group_concat(lRegNum || '|' || cRegState || '|' || "
                                                      "nErrType, ';') FROM libro_txt_R1"))
                          .toString(),
                      states);
            // The caller's expression is put into the query as it stands. Joining a Null with ||
            // gives Null, and group_concat leaves Nulls out, so a row with a Null in a joined
            // column would be missing from the list without any error.
            EXPECT_EQ(
                scalar(canonica, QStringLiteral("SELECT group_concat(%1, ';') FROM libro_txt_ERR").arg(errorColumns))
                    .toString(),
                errors);
        }
    }
};

} // namespace

TEST(ImportedFile, ChecksInOrderAndTheNoticeOnce)
{
    // Records 1 and 2 repeat a RUT within month 3 and are duplicates. Records 3 and 4 also share a
    // RUT, but in months 3 and 4, so they are not.
    CheckInstall c;
    c.fila(1, 0, QStringLiteral("1-9"), 3);
    c.fila(2, 0, QStringLiteral("1-9"), 3);
    c.fila(3, 0, QStringLiteral("2-7"), 3);
    c.fila(4, 0, QStringLiteral("2-7"), 4);
    // The text starts with a value the check would not write, to show that a valid file leaves it
    // alone.
    QString texto = QStringLiteral("sin tocar");
    // Book 12 has no duplicate check.
    vt::ia::Validacion v = c.valida(12, texto);
    EXPECT_TRUE(v.valido);
    EXPECT_EQ(v.etiqueta, vt::ia::EtiquetaArchivo::SinErrores);
    EXPECT_EQ(texto, QStringLiteral("sin tocar"));
    // Both books refuse the repeated RUT, and the message names the pair found, RUT 1-9 in month
    // 3.
    for (int libro : {1, 7}) {
        v = c.valida(libro, texto);
        EXPECT_FALSE(v.valido);
        EXPECT_EQ(texto, QStringLiteral("Registros con Rut Duplicados en el mismo Mes.\r\nRut : 1-9\r\nMes : 3"));
    }
    // An error type wins over duplicates and the engine; the notice comes first, once.
    c.fila(5, 18002, QStringLiteral("3-5"), 3);
    // Three things are now wrong at once: a record with an error code, the duplicates, and an
    // engine error 99. The text expected below belongs to the first, which shows the order of the
    // checks. The notice is on, with 3 documents to tell of.
    c.aviso = {true, 3};
    c.imp.error = {true, 99};
    v = c.valida(1, texto);
    EXPECT_FALSE(v.valido);
    EXPECT_EQ(v.etiqueta, vt::ia::EtiquetaArchivo::ConProblemas);
    EXPECT_EQ(texto, QStringLiteral("Registros con Errores de Validación."));
    ASSERT_EQ(c.messages().boxTexts().size(), 1);
    EXPECT_TRUE(
        c.messages().boxTexts().front().startsWith(QStringLiteral("En el archivo a importar existen 3 documentos")));
    // The same check again shows no second box, because the first one switched the notice off.
    c.valida(1, texto);
    EXPECT_EQ(c.messages().boxTexts().size(), 1);
    EXPECT_FALSE(c.aviso.MensajeDfl);
}

TEST(ImportedFile, EngineCheckExplainedFromTheErrorTable)
{
    CheckInstall c;
    // One good record, in a book without the duplicate check, lets the check get as far as the
    // engine's answer.
    c.fila(1, 0, QStringLiteral("1-9"), 3);
    c.imp.error = {true, vt::ia::kErrSinRegistros};
    QString texto;
    EXPECT_FALSE(c.valida(12, texto).valido);
    EXPECT_EQ(texto, QStringLiteral("El archivo importado no contiene registros."));
    // This code has no description in the error table, so the text gives the bare number and says
    // so.
    c.imp.error = {true, 4242};
    EXPECT_FALSE(c.valida(12, texto).valido);
    EXPECT_EQ(texto, QStringLiteral("Error de Validacion de Archivo : 4242\r\nSin descrpcion en Tabla de Errores."));
    // A table the check cannot read is reported and answers false.
    c.imp.tabla = QStringLiteral("no_existe_R1");
    texto = QStringLiteral("igual");
    // A failure to read is no verdict on the file: the answer is false, but the label says no
    // change and the text keeps what it held. The box ends with the name of the method that
    // failed.
    const vt::ia::Validacion v = c.valida(12, texto);
    EXPECT_FALSE(v.valido);
    EXPECT_EQ(v.etiqueta, vt::ia::EtiquetaArchivo::SinCambio);
    EXPECT_EQ(texto, QStringLiteral("igual"));
    EXPECT_TRUE(c.messages().boxTexts().last().endsWith(QStringLiteral("ValidaArchivoImportado")));
}

namespace {

// Builds a record type whose fields are numbered from its own id: type 1 with A, B and C has 101,
// 102 and 103, and type 2 with B and Z has 201 and 202. The same text serves as all three names of
// a field, so B in both types is a match by name.
RegistroDocumento registro(int lId, const QStringList& nombres)
{
    RegistroDocumento r{lId, QStringLiteral("R%1").arg(lId), {}};
    int i = 0;
    for (const QString& n : nombres)
        r.oCampos.push_back(CampoDocumento{lId * 100 + ++i, n, n, n, QStringLiteral("N"), QStringLiteral("T")});
    return r;
}

} // namespace

TEST(ImportedFile, SavedTemplatesTakeTheirColumnsAndSaveOverOnReentry)
{
    AssistantInstall inst;
    const RegistroDocumento uno = registro(1, {"A", "B", "C"});
    const RegistroDocumento dos = registro(2, {"B", "Z"});
    vt::ia::Asociacion asociacion;
    // The file has four columns and the record type three fields, so there is room for a column
    // without a field and, with C left alone, a field without a column.
    asociacion.carga(uno, {QStringLiteral("c1"), QStringLiteral("c2"), QStringLiteral("c3"), QStringLiteral("c4")});
    asociacion.asigna(0, 1); // A: second column
    asociacion.asigna(1, 3); // B: fourth column
    vt::ia::PaginasPlantilla pg;
    pg.lIdDoc = 12;
    pg.txtNombrePlantilla = QStringLiteral("Compras fijas");
    // Each pair is a start, counted from 1, and a length, one column following the other: 1 + 10 =
    // 11, 11 + 5 = 16, 16 + 15 = 31.
    pg.colCamposFijos = {{1, 10}, {11, 5}, {16, 15}, {31, 2}};
    pg.registrosArchivo = {uno, dos};
    pg.cRutContrib = QString::fromLatin1(vt::test::kRutContr);
    pg.cCarpetaLibro = QStringLiteral("Compras");
    pg.hoy = QDate(2021, 3, 5);
    Plantilla p;
    vt::db::Error err;
    // The 0 asks for a new template; its id comes back in p and is what the later calls pass to
    // save over it.
    ASSERT_TRUE(vt::ia::GrabaPlantilla(*inst.app, pg, asociacion, 0, p, err)) << err.text.toStdString();
    // The template is read back into another object, so the expectations look at what was stored
    // and not at what GrabaPlantilla left in p.
    Plantilla leida;
    leida.lId = p.lId;
    ASSERT_TRUE(leida.Load(*inst.app, err));
    const auto triple = [](const CampoPlantilla& c) { return std::tuple(c.lCmpOrd, c.lCmpPos, c.lCmpLen); };
    ASSERT_EQ(leida.registros.size(), 2u);
    // Column indexes count from 0 in the association and from 1 in the template: A was given index
    // 1, so it is stored as column 2, with the start 11 and length 5 of the second pair. C was
    // given none and stores three zeros.
    EXPECT_EQ(triple(leida.registros[0].oCampos[0]), std::tuple(2, 11, 5));
    EXPECT_EQ(triple(leida.registros[0].oCampos[1]), std::tuple(4, 31, 2));
    EXPECT_EQ(triple(leida.registros[0].oCampos[2]), std::tuple(0, 0, 0));
    // The second record type's field of an associated name takes its column.
    EXPECT_EQ(triple(leida.registros[1].oCampos[0]), std::tuple(4, 31, 2));
    EXPECT_EQ(triple(leida.registros[1].oCampos[1]), std::tuple(0, 0, 0));
    EXPECT_TRUE(leida.bMultiReg);
    // No description was entered, and a single blank is stored for it.
    EXPECT_EQ(leida.cDesc, QStringLiteral(" "));
    EXPECT_EQ(leida.cTipoArch, QStringLiteral("FIJO"));
    EXPECT_EQ(leida.cPathWork, inst.path(QStringLiteral("RUTS/12345678/IMPORT/Compras")));

    // Entered again in the process: the same template is saved over, with the entered count.
    pg.fijo = false;
    pg.cSeparador = QStringLiteral(";");
    pg.txtNulos = QStringLiteral("2");
    // With one record type left, the stored template must lose its mark of several types as well
    // as the second type itself.
    pg.registrosArchivo = {uno};
    Plantilla otra;
    ASSERT_TRUE(vt::ia::GrabaPlantilla(*inst.app, pg, asociacion, p.lId, otra, err)) << err.text.toStdString();
    EXPECT_EQ(otra.lId, p.lId);
    EXPECT_EQ(AssistantInstall::scalar(inst.templatesDb(), QStringLiteral("SELECT COUNT(*) FROM tblPlts")).toInt(), 1);
    leida.lId = p.lId;
    ASSERT_TRUE(leida.Load(*inst.app, err));
    EXPECT_EQ(leida.cTipoArch, QStringLiteral("CSV"));
    EXPECT_EQ(leida.cSepCampo, QStringLiteral(";"));
    EXPECT_EQ(leida.nSaltar, 2);
    EXPECT_FALSE(leida.bMultiReg);
    // A separated file keeps the column's number alone; the start and length of the earlier fixed
    // template must not survive the second save.
    EXPECT_EQ(triple(leida.registros[0].oCampos[0]), std::tuple(2, 0, 0));

    // With the header ticked the header line is among the lines the import skips, and a copy
    // shows the blank lines alone again.
    pg.chkHeadRegistro = true;
    // Two blank lines and the header make 3 lines to skip. The copy takes the header off again, 3
    // - 1 = 2; without that, each copy saved again would skip one line more.
    ASSERT_TRUE(vt::ia::GrabaPlantilla(*inst.app, pg, asociacion, p.lId, otra, err)) << err.text.toStdString();
    ASSERT_TRUE(leida.Load(*inst.app, err));
    EXPECT_EQ(leida.nSaltar, 3);
    EXPECT_EQ(vt::ia::CargaPlantillaClone(leida, pg.txtHeader).txtNulos, QStringLiteral("2"));
    pg.txtNulos = QStringLiteral("0");
    ASSERT_TRUE(vt::ia::GrabaPlantilla(*inst.app, pg, asociacion, p.lId, otra, err)) << err.text.toStdString();
    ASSERT_TRUE(leida.Load(*inst.app, err));
    EXPECT_EQ(leida.nSaltar, 1);
    EXPECT_EQ(vt::ia::CargaPlantillaClone(leida, pg.txtHeader).txtNulos, QStringLiteral("0"));
    // Continuous records count characters after the header line, which the import drops: nothing
    // added, nothing taken off in the copy.
    pg.txtNulos = QStringLiteral("2");
    pg.chkRegistrosContinuos = true;
    ASSERT_TRUE(vt::ia::GrabaPlantilla(*inst.app, pg, asociacion, p.lId, otra, err)) << err.text.toStdString();
    ASSERT_TRUE(leida.Load(*inst.app, err));
    EXPECT_EQ(leida.nSaltar, 2);
    EXPECT_TRUE(leida.bContinuos);
    const vt::ia::PaginasCopiadas copia = vt::ia::CargaPlantillaClone(leida, pg.txtHeader);
    EXPECT_EQ(copia.txtNulos, QStringLiteral("2"));
    EXPECT_TRUE(copia.chkRegistrosContinuos);
}

TEST(ImportedFile, CopiedTemplateSetsThePagesAndReplaysItsColumns)
{
    Plantilla p;
    p.cTipoArch = QStringLiteral("CSV");
    p.cCodigoChar = QStringLiteral("DOS");
    p.bHeader = true;
    p.cDelimTexto = QStringLiteral("\"");
    // Three characters before the records, counted after the header line.
    p.nSaltar = 3;
    p.bContinuos = true;
    p.bFiltro = true;
    // The key is the character's code, 32 for the space, replaced here by itself. A blank cell
    // would look empty on the page, so the copy shows ESP.
    p.filtro[32] = QStringLiteral(" ");
    // The last three numbers of a field are its column, start and length. Field 1 takes column 2,
    // field 2 has no column, and field 3 takes column 7.
    p.registros = {RegistroPlantilla{7, {{1, {}, 2, 0, 0}, {2, {}, 0, 0, 0}, {3, {}, 7, 0, 0}}}};
    // The header is ticked, yet the 3 to skip comes back as 3, because the records are continuous
    // and the header was never counted in it.
    const vt::ia::PaginasCopiadas c = vt::ia::CargaPlantillaClone(p, QStringLiteral("1"));
    EXPECT_FALSE(c.fijo);
    EXPECT_TRUE(c.msDos);
    EXPECT_TRUE(c.chkHeadRegistro);
    EXPECT_TRUE(c.chkDelimitadorTexto);
    EXPECT_EQ(c.txtDelimitadorTexto, QStringLiteral("\""));
    EXPECT_EQ(c.txtNulos, QStringLiteral("3"));
    EXPECT_TRUE(c.chkRegistrosContinuos);
    EXPECT_TRUE(c.chkFiltro);
    EXPECT_EQ(c.celdasFiltro.at(32), QStringLiteral("ESP"));
    EXPECT_EQ(c.registros, std::vector<int32_t>{7});

    // Field 3's column 7 lies past the five columns; a fourth row finds no field.
    vt::ia::Reasociacion r = vt::ia::AsociarCamposClone(p, 3, 5);
    // Three rows for three fields is complete, even though field 3 gets no column.
    EXPECT_TRUE(r.completo);
    EXPECT_EQ(r.asignaciones, (std::vector<std::pair<int, int>>{{0, 1}}));
    // With nine columns, column 7 exists and becomes index 6 for the field of index 2. The fourth
    // row has no field in the template, so the answer is not complete, but the pairs found are
    // still returned.
    r = vt::ia::AsociarCamposClone(p, 4, 9);
    EXPECT_FALSE(r.completo);
    EXPECT_EQ(r.asignaciones, (std::vector<std::pair<int, int>>{{0, 1}, {2, 6}}));
}

TEST(ImportedFile, PendingProcessPreparedAgain)
{
    AssistantInstall inst;
    const QString importDb = inst.handOverDb();
    Plantilla p;
    p.cNombre = QStringLiteral("dos tipos");
    p.lIdDoc = 12;
    p.cTipoArch = QStringLiteral("FIJO");
    // Both record types have id 12, so the table names expected below, _R1 and _R2, can come from
    // the position in the list and not from the id.
    p.registros = {RegistroPlantilla{12, {}}, RegistroPlantilla{12, {}}};
    vt::db::Error err;
    // The template must be saved before the process is put together, as the process carries the id
    // that saving gives it.
    ASSERT_TRUE(p.Save(*inst.app, err));
    // The canonical name turns the blank and the dot of "Datos Abril.txt" into underscores. The
    // preparation has to find this file, so it is laid out by hand where a run would have left it.
    const QString canonica = inst.path(QStringLiteral("RUTS/12345678/IMPORT/Compras/Datos_Abril_txt.mdb"));
    QDir().mkpath(QFileInfo(canonica).path());
    vt::fs::copyFile(inst.path(QStringLiteral("PAR/CanClean_97.mdb")), canonica, true);
    ProcesoRegistrado fila;
    fila.id = IdentidadProceso{QString::fromLatin1(vt::test::kRutContr),
                               QStringLiteral(" "),
                               p.lId,
                               12,
                               QStringLiteral("Datos Abril.txt"),
                               inst.path(QStringLiteral("datos")),
                               4,
                               2021};
    ASSERT_TRUE(RegistraProceso(*inst.app, fila.id, 2, canonica, importDb, QDateTime::currentDateTime()));
    const QString param = inst.path(QStringLiteral("PAR/TolmarPAWZ21.MDB"));
    WzCallBack callBack;
    // Stands for the value an earlier run leaves behind; the preparation must set it back to 0.
    callBack.nPasoAviso = 1;
    vt::ia::Ambiente a;
    ASSERT_TRUE(vt::ia::PreparaAmbienteImport(*inst.app, fila, param, callBack, a));
    EXPECT_EQ(a.imp->nombreCanonico(), QStringLiteral("Datos_Abril_txt"));
    EXPECT_EQ(a.imp->tablas(),
              (QStringList{QStringLiteral("Datos_Abril_txt_R1"), QStringLiteral("Datos_Abril_txt_R2")}));
    // The path is joined from the folder and name registered with the process. This test never
    // writes that source file, so the preparation works from the canonical database without it.
    EXPECT_EQ(a.archivo, inst.path(QStringLiteral("datos/Datos Abril.txt")));
    EXPECT_EQ(a.documento.cCarpeta, QStringLiteral("Compras"));
    EXPECT_EQ(callBack.nPasoAviso, 0);
    EXPECT_TRUE(inst.app->isOpen(QStringLiteral("ICN")));
    EXPECT_TRUE(inst.app->isOpen(QStringLiteral("PARAM")));

    // Without its canonical database the same process cannot be prepared, and the message names
    // the path it looked for.
    QFile::remove(canonica);
    vt::ia::Ambiente b;
    EXPECT_FALSE(vt::ia::PreparaAmbienteImport(*inst.app, fila, param, callBack, b));
    EXPECT_EQ(inst.messages().boxTexts().last(),
              QStringLiteral("La Base de Datos Canonica a la cual se referencia, no Existe.\r\n") + canonica);
}

TEST(ImportedFile, ConversionListsEndWithTheEmptyText)
{
    AssistantInstall inst;
    const QString param = inst.path(QStringLiteral("PAR/TolmarPAWZ21.MDB"));
    {
        // The block ends this connection before the alias is opened again below.
        vt::db::Database db;
        vt::db::Error err;
        ASSERT_TRUE(db.open(param, err));
        db.execute(QStringLiteral("INSERT INTO TBLAFPS VALUES ('A', '1'), ('B', '2')"), err);
        db.execute(QStringLiteral("INSERT INTO TBLCOTLEY19404 VALUES (0.01), (0.02)"), err);
        ASSERT_TRUE(err.ok());
    }
    // The alias is closed and opened again on the same file after the rows were added, so the
    // lists are loaded through a fresh connection.
    inst.app->TermBDDinamica(QStringLiteral("PARAM"));
    inst.app->InitBDDinamica(param, QStringLiteral("PARAM"));
    TablaDada imp;
    vt::ia::CargaConversiones(*inst.app, imp);
    EXPECT_EQ(imp.colCodigosExternos.size(), 6u);
    // The two lists run in parallel: "A" at index 0 goes with "1" at index 0. The empty text ends
    // both, so an empty code finds an empty code.
    EXPECT_EQ(imp.colCodigosExternos[QStringLiteral("TBLAFPS")], (QVariantList{"A", "B", ""}));
    EXPECT_EQ(imp.colCodigosSistema[QStringLiteral("TBLAFPS")], (QVariantList{"1", "2", ""}));
    // A table without rows still gives a list, with the empty text as its one entry.
    EXPECT_EQ(imp.colCodigosExternos[QStringLiteral("TBLSEXO")], QVariantList{""});
    // This table has a single column, so its values serve as both the external and the system
    // codes, and they stay numbers.
    EXPECT_EQ(imp.colCodigosExternos[QStringLiteral("TBLCOTLEY19404")], (QVariantList{0.01, 0.02, ""}));
    EXPECT_EQ(imp.colCodigosSistema[QStringLiteral("TBLCOTLEY19404")],
              imp.colCodigosExternos[QStringLiteral("TBLCOTLEY19404")]);
}

// A record without a value its book requires at the hand-over (a file imported before the
// activity was required) is refused by the check as the import refuses it, once.
TEST(ImportedFile, ARecordWithoutARequiredValueIsRefusedByTheCheck)
{
    CheckInstall c;
    // The fixture's table has no such column, and the check can ask for the value only where the
    // column exists.
    c.exec(QStringLiteral("ALTER TABLE libro_txt_R1 ADD COLUMN nActiv TEXT(2)"));
    c.exec(QStringLiteral("CREATE TABLE libro_txt_ERR (lRegID LONG, lRegNum LONG, cNomCampo TEXT(64), cData "
                          "TEXT(255), nErrType LONG)"));
    // Both records come in unmarked, as an older import would have left them. Record 1 has the
    // value and must stay as it is; record 2 has Null.
    c.exec(QStringLiteral("INSERT INTO libro_txt_R1 (lRegNum, cRegState, nErrType, cRut, nMes, nActiv) VALUES "
                          "(1, ' ', 0, '1-9', 3, 'cp'), (2, ' ', 0, '2-7', 3, NULL)"));
    // The first number of the error row is the book, 9, and the second the record. The stored
    // value is left out of the comparison, as there was none.
    c.expectRefusedTwice(9, QStringLiteral("1| |0;2|x|18001"),
                         QStringLiteral("lRegID || '|' || lRegNum || '|' || cNomCampo || '|' || nErrType"),
                         QStringLiteral("9|2|nActiv|18001"));
}

// A purchase imported before the VAT rule, whose VAT comes without its net, is refused by the check
// as the import refuses it now, once; a note's VAT alone and a VAT off the rate of its net are not.
TEST(ImportedFile, AVatWithoutItsNetIsRefusedByTheCheck)
{
    CheckInstall c;
    c.exec(QStringLiteral("ALTER TABLE libro_txt_R1 ADD COLUMN nTipoDoc TEXT(4)"));
    c.exec(QStringLiteral("ALTER TABLE libro_txt_R1 ADD COLUMN dNetoRealizable DOUBLE"));
    c.exec(QStringLiteral("ALTER TABLE libro_txt_R1 ADD COLUMN dcfrealizable DOUBLE"));
    c.exec(QStringLiteral("CREATE TABLE libro_txt_ERR (lRegID LONG, lRegNum LONG, cNomCampo TEXT(64), cData "
                          "TEXT(255), nErrType LONG)"));
    // Record 1 has a net, and its VAT passes although 28500 is not 19 % of 100000. Record 2 has a
    // Null net and record 4 a net of 0, and both count as having none. Record 3 is a note, whose
    // VAT may come alone, and record 5 has no VAT to refuse. The repeated RUT does no harm, as
    // book 12 has no duplicate check.
    c.exec(QStringLiteral("INSERT INTO libro_txt_R1 (lRegNum, cRegState, nErrType, cRut, nMes, nTipoDoc, "
                          "dNetoRealizable, dcfrealizable) VALUES (1, ' ', 0, '1-9', 3, 'fa', 100000, 28500), "
                          "(2, ' ', 0, '1-9', 3, 'fa', NULL, 28500), (3, ' ', 0, '1-9', 3, 'nc', NULL, 3800), "
                          "(4, ' ', 0, '1-9', 3, 'fa', 0, 1900), (5, ' ', 0, '1-9', 3, 'fa', NULL, NULL)"));
    // Records 2 and 4 are marked, each with one error row that names the VAT column, not the
    // missing net, and keeps the VAT amount as its value.
    c.expectRefusedTwice(
        12, QStringLiteral("1| |0;2|x|18012;3| |0;4|x|18012;5| |0"),
        QStringLiteral("lRegID || '|' || lRegNum || '|' || cNomCampo || '|' || cData || '|' || nErrType"),
        QStringLiteral("12|2|dcfrealizable|28500|18012;12|4|dcfrealizable|1900|18012"));
}
