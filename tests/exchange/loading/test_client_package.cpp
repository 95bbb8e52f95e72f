// A client data package in the taxpayer's RECECONT folder: each file read by the name's fields,
// checked against the definition version, replacing its book's month in one transaction; refused
// records, failures and the server's notice as the load reports them.

#include "exchange/loading/internal/ClientFiles.h"
#include "exchange/loading/internal/ClientPackage.h"
#include "platform/folders/Folders.h"
#include "platform/locale/Locale.h"
#include "platform/process/ScriptedProcess.h"
#include "platform/text/Cp1252.h"
#include "session/BooksState.h"
#include "tests/exchange/ClientPackageWriter.h"
#include "tests/exchange/InjectionFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>

namespace vt::test {
namespace {

// Records the server notices a load sends.
class RecordingConnection : public vt::exchange::ExchangeConnection {
public:
    // File names asked for, in call order. The list is never emptied between loads of a test, so
    // its size also shows that a later load asked for nothing more.
    QStringList pedidos;
    // Returned for every request. With 0 the notice is accepted; the version test sets 5 to have
    // it refused, and the load then ends with -1.
    int16_t respuesta = 0;
    int16_t SolicitaTransferenciaArchivo(const QString& fileName) override
    {
        pedidos << fileName;
        return respuesta;
    }
};

// A test puts files in recibidos with escribe(), runs carga(), and then looks at the databases,
// the log, the message boxes and what is left in the folder. Several loads in one test share all
// of these, so a test that loads more than once has to reset what it wants to see fresh.
class ClientPackage : public InjectionFixture {
protected:
    QString recibidos;
    RecordingConnection servidor;
    vt::proc::ScopedScriptedProcesses procesos; // the load log is never shown for real

    // The base setup has to run first, because the lines after it already use the taxpayer's
    // folder and the definitions database.
    void SetUp() override
    {
        InjectionFixture::SetUp();
        recibidos = folder + QStringLiteral("/RECECONT/");
        QDir().mkpath(recibidos);
        // This text, with its dots and dash, comes out as the first field of the load's log lines.
        gSesionLibros.sRut = QStringLiteral("12.345.678-5");
        // Without a version row the definitions compare as "000".
        exec(defl(), QStringLiteral("DELETE FROM Parametros WHERE sCampo = 'Version'"));
        // Every book of CASMAT enabled for loading; S2's withholdings not.
        exec(defl(), QStringLiteral("UPDATE SucDetalles SET nOriRem = 1, nOriRet = 1, nOriCom = 1, nOriVenNac = 1, "
                                    "nOriVenExp = 1, nOriVenBol = 1 WHERE nlNumItemSuc = 1"));
    }
    // Builds the name whose fields the load reads: archivo("RET") gives
    // CLIENTE12345678ABC2021_10_000001_RET_000.TXT. The month is padded to two digits and the
    // branch to six. The year is fixed at 2021, the open year, so tests of another year write the
    // name out by hand.
    QString archivo(const char* tipo, const char* version = "000", int mes = 10, int sucursal = 1)
    {
        return QStringLiteral("CLIENTE12345678ABC2021_%1_%2_%3_%4.TXT")
            .arg(mes, 2, 10, QLatin1Char('0'))
            .arg(sucursal, 6, 10, QLatin1Char('0'))
            .arg(QString::fromLatin1(tipo), QString::fromLatin1(version));
    }
    // Writes the lines as Cp1252, one byte per character, so accented names keep the fixed columns
    // in place. Each line ends in CRLF, and an empty list still writes one blank line. The ASSERT
    // only leaves this helper: the calling test records the failure but runs on.
    void escribe(const QString& nombre, const QStringList& lineas)
    {
        QFile f(recibidos + nombre);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(vt::text::toCp1252(lineas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    }
    // One withholding as three lines: the payee, the document and a closing text line. Columns
    // count from 1, with the kind of line in column 1, the name in 2 to 61 and the RUT from 62. On
    // the document line p(0) is the branch, p(1) the month, p(3) the number, p(4) the date as
    // ddMMyyyy and p(5) the gross amount. The month is text, so it can disagree with the file name
    // or go unpadded, as "9".
    QStringList retencion(const char* rut, const char* numero, const char* bruto, const char* mes = "10")
    {
        return {linea(u'0', {{2, QStringLiteral("Pérez Ñuñez").leftJustified(60)},
                             {62, QString::fromLatin1(rut).leftJustified(15)}}),
                linea(u'1', {{p(0), QStringLiteral("1")},
                             {p(1), QString::fromLatin1(mes)},
                             {p(2), QStringLiteral("1")},
                             {p(3), QString::fromLatin1(numero)},
                             {p(4), QStringLiteral("15102021")},
                             {p(5), QString::fromLatin1(bruto)},
                             {p(6), QStringLiteral("100")},
                             {p(7), QStringLiteral("0")},
                             {p(8), QStringLiteral("900")},
                             {p(9), QStringLiteral("0")},
                             {p(10), QStringLiteral("0")},
                             {p(11), QStringLiteral("10")}}),
                linea(u'2', {{2, QStringLiteral("U1")}})};
    }
    // Both keep their value from one load to the next within a test. The load can also set
    // avisado, as the test of disagreeing names checks, so it has to be put back to false before
    // it is checked again.
    bool automatico = false, avisado = false;
    int16_t carga() { return CargaPaqueteCliente(recibidos, &servidor, automatico, avisado); }
    // The log lies in the taxpayer's folder, one level above recibidos, and is read as UTF-8
    // although the packages are Cp1252. No log and an empty log both give an empty list.
    QStringList log()
    {
        QFile f(folder + QStringLiteral("/CargaDatos.shl"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // The argument is a bare SQL condition; "1 = 1" counts the whole table.
    int retenciones(const char* donde)
    {
        return scalar(nol(), QStringLiteral("SELECT COUNT(*) FROM Retenciones WHERE ") + QString::fromLatin1(donde))
            .toInt();
    }
};

TEST_F(ClientPackage, EmptyFolderDoesNothing)
{
    // The log of an earlier load does not stay to be taken for this one's.
    install.writeFile(QStringLiteral("RUTS/12345678/CargaDatos.shl"), "linea de otra carga\n");
    // Finding no files is a success, not an error: the result is 0 and no message is shown.
    EXPECT_EQ(carga(), 0);
    EXPECT_TRUE(install.messages().calls().empty());
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/CargaDatos.shl")));
}

TEST_F(ClientPackage, WithholdingsGoodDuplicateAndMonthReplaced)
{
    // An old row in branch 1 and month 10, the same pair as in the file name, so loading the file
    // must remove it.
    exec(nol(), QStringLiteral("INSERT INTO Retenciones (nlNumItemSuc, nMesWrk, sRut, nbTipo, nlNumDoctxt) VALUES (1, "
                               "10, '333333333', 1, '5')"));
    // Kinds in any case; the old row of the month goes, the second document repeats the first.
    escribe(archivo("ret"), retencion("111111111", "77", "1000") + retencion("111111111", "77", "1000"));
    // A refused duplicate does not make the load fail: the result is 0, as for a file loaded
    // whole.
    EXPECT_EQ(carga(), 0);
    EXPECT_EQ(retenciones("nMesWrk = 10"), 1);
    // The query needs no condition because the count above already showed a single row in month
    // 10, and the old row was in that month too. The date field 15102021 is stored as 2021-10-15.
    EXPECT_EQ(
        scalar(nol(), QStringLiteral("SELECT Cat(sRut, '|', ndBruto, '|', dtFechaDoc) FROM Retenciones")).toString(),
        QStringLiteral("111111111|1000|2021-10-15 00:00:00"));
    // The name survives the way from Cp1252 bytes to the database, without the blanks that padded
    // it to 60 characters.
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT sNombre FROM mPersonas WHERE sRut = '111111111'")).toString(),
              QStringLiteral("Pérez Ñuñez"));
    const QStringList l = log();
    ASSERT_EQ(l.size(), 1) << l.join('\n').toStdString();
    // A log line has five fields: the session's RUT, the book, the file, a code and the text. Code
    // 2 is a record already entered. The RUT 111111111 of the file is shown formatted, as
    // 11.111.111-1.
    EXPECT_EQ(l[0], QStringLiteral("12.345.678-5 | Retenciones | ") + archivo("ret")
                        + QStringLiteral(" | 2 | Registro ya ingresado. RUT:11.111.111-1,Mes:10,Sucursal:1 ; El "
                                         "Registro NO ha sido cargado."));
    // The file is removed after its load even though one of its records was refused.
    EXPECT_FALSE(QFile::exists(recibidos + archivo("ret")));
    EXPECT_TRUE(install.messages().calls().empty()) << "a refused record alone asks nothing";
}

TEST_F(ClientPackage, TheFolderGivenIsTheOneLoaded)
{
    escribe(archivo("RET"), retencion("111111111", "77", "1000") + retencion("111111111", "77", "1000"));
    // With the program somewhere else the taxpayer's folder built again would be another one.
    const QString programa = vt::folders::programFolder();
    // The program folder is global to the process. It is changed for this one call and put back
    // before the first check, so the helpers and later tests find it as it was.
    vt::folders::setProgramFolder(programa + QStringLiteral("/otra/instalacion"));
    const int16_t cargado = carga();
    vt::folders::setProgramFolder(programa);
    EXPECT_EQ(cargado, 0);
    EXPECT_EQ(retenciones("nMesWrk = 10"), 1);
    EXPECT_FALSE(QFile::exists(recibidos + archivo("RET")));
    // The repeated document is logged beside the folder given, in the taxpayer's folder.
    EXPECT_EQ(log().size(), 1);
}

TEST_F(ClientPackage, AFailedFileKeepsItsMonth)
{
    exec(nol(), QStringLiteral("INSERT INTO Retenciones (nlNumItemSuc, nMesWrk, sRut, nbTipo, nlNumDoctxt) VALUES (1, "
                               "10, '333333333', 1, '5')"));
    // The first document is good and the second has "mil" as its gross amount. The failure
    // therefore comes after a valid record has been read, which makes the check for 111111111 a
    // real test of the rollback.
    escribe(archivo("RET"), retencion("111111111", "77", "1000") + retencion("222222222", "78", "mil"));
    // Answers the closing box that reports errors in the load. The tests that expect this box
    // queue an answer before calling carga().
    install.messages().queueAnswer(vt::msg::Answer::No);
    EXPECT_EQ(carga(), -1);
    EXPECT_EQ(retenciones("sRut = '333333333'"), 1) << "the month as it was";
    EXPECT_EQ(retenciones("sRut = '111111111'"), 0) << "and nothing of the file";
    const QStringList textos = install.messages().boxTexts();
    // Two boxes in a fixed order: first the error of the file, then the closing summary. The log
    // gets only the first, under code 201.
    ASSERT_EQ(textos.size(), 2);
    EXPECT_EQ(textos[0], QStringLiteral("Error al leer datos desde el archivo  '") + archivo("RET")
                             + QStringLiteral("'. \nSe cancelará el proceso de Carga de Datos."));
    EXPECT_TRUE(textos[1].startsWith(QStringLiteral("Se han detectado errores en la Carga de los archivos.")));
    ASSERT_EQ(log().size(), 1);
    EXPECT_TRUE(log()[0].contains(QStringLiteral(" | 201 | Error al leer datos desde el archivo ")));
}

TEST_F(ClientPackage, BookNotEnabledAndBadNames)
{
    // Branch 2 has not been enabled for withholdings in SetUp, so this well-formed file is refused
    // by its book alone.
    escribe(archivo("RET", "000", 10, 2), retencion("111111111", "77", "1000"));
    escribe(QStringLiteral("CLIENTE12345678ABC2021_XX_000001_RET_000.TXT"), retencion("111111111", "77", "1000"));
    // Month 00 is numeric and so passes as a name, but belongs to no period of the open year. XX
    // above fails earlier, because it is no number at all. Both are logged as 302 with different
    // texts.
    escribe(QStringLiteral("CLIENTE12345678ABC2021_00_000001_RET_000.TXT"), retencion("111111111", "77", "1000"));
    install.messages().queueAnswer(vt::msg::Answer::No);
    // Files refused before their records are read do not fail the load: all three are passed over
    // and the result is still 0.
    EXPECT_EQ(carga(), 0);
    EXPECT_EQ(retenciones("1 = 1"), 0);
    const QStringList l = log();
    // The log follows the order of the names, not the order of writing: month 00 comes first, then
    // 10 (the branch without permission), then XX, since digits sort before letters.
    ASSERT_EQ(l.size(), 3) << l.join('\n').toStdString();
    EXPECT_TRUE(l[0].endsWith(QStringLiteral(" | 302 | El período 00/2021 del archivo no pertenece al año abierto "
                                             "(2021); no se ha cargado.")));
    EXPECT_TRUE(l[1].endsWith(QStringLiteral(" | 301 | El Libro no está habilitado para cargar datos.")));
    EXPECT_TRUE(l[2].endsWith(QStringLiteral(" | 302 | El nombre del archivo no indica año, mes y sucursal; no se ha "
                                             "cargado.")));
    EXPECT_TRUE(install.messages().boxTexts().last().startsWith(
        QStringLiteral("Se han detectado errores en la Carga de los archivos.")));
    // Refused files are removed as well, so the next load does not find them again.
    EXPECT_TRUE(QDir(recibidos).entryList(QDir::Files).isEmpty());
}

// A file refused whole is logged and passed over with its month as it was; the files after it
// are loaded.
TEST_F(ClientPackage, FilesWhoseNameAndContentDisagreeChangeNoMonth)
{
    // Shared by the last three cases: a name of one blank, one ending in a blank and one starting
    // with a dot.
    const QString kNombreAjeno = QStringLiteral(
        "El nombre del archivo comienza con un punto o tiene espacios al inicio o al final; no se ha cargado.");
    // A row for month 9, the month most of the names below claim. If a refused file had started to
    // replace its month, this row would be gone.
    exec(nol(), QStringLiteral("INSERT INTO Retenciones (nlNumItemSuc, nMesWrk, sRut, nbTipo, nlNumDoctxt) VALUES (1, "
                               "9, '333333333', 1, '5')"));
    // The content is kept as bytes rather than lines because one case is not text, and the name is
    // used exactly as given, blanks included.
    struct Case {
        QString name;
        QByteArray content;
        QString logged;
    };
    // Encodes lines the way escribe() does, but returns the bytes so that they can sit in the
    // table beside the unreadable content.
    const auto texto = [](const QStringList& l) {
        return vt::text::toCp1252(l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    };
    // The first case has month 9 in its name and 10 in its document, so only reading the content
    // reveals the conflict. The year, month and kind cases carry contents that agree with their
    // names and are refused by the name alone.
    const Case cases[] = {
        {archivo("RET", "000", 9), texto(retencion("111111111", "77", "1000", "10")),
         QStringLiteral(
             "El archivo contiene documentos del mes 10 de la sucursal 1, que no corresponden al mes 9 de la "
             "sucursal 1 de su nombre; no se ha cargado.")},
        {QStringLiteral("CLIENTE12345678ABC2020_09_000001_RET_000.TXT"),
         texto(retencion("111111111", "77", "1000", "9")),
         QStringLiteral("El período 09/2020 del archivo no pertenece al año abierto (2021); no se ha cargado.")},
        {QStringLiteral("CLIENTE12345678ABC2021_13_000001_RET_000.TXT"),
         texto(retencion("111111111", "77", "1000", "13")),
         QStringLiteral("El período 13/2021 del archivo no pertenece al año abierto (2021); no se ha cargado.")},
        {QStringLiteral("CLIENTE12345678ABC2021_09_000001_XYZ_000.TXT"),
         texto(retencion("111111111", "77", "1000", "9")),
         QStringLiteral("El tipo de archivo 'XYZ' no es conocido; no se ha cargado.")},
        {archivo("RET", "000", 9), QByteArray("\x8f\x01\xfe basura sin ninguna linea conocida\r\n\x00\x7f"),
         QStringLiteral("El archivo no contiene registros que se puedan leer; no se ha cargado.")},
        // Names no peer gives: trimmed, they would be no file or another one.
        {QStringLiteral(" "), texto(retencion("111111111", "77", "1000", "9")), kNombreAjeno},
        {archivo("RET", "000", 9) + QLatin1Char(' '), texto(retencion("111111111", "77", "1000", "9")), kNombreAjeno},
        {QLatin1Char('.') + archivo("RET", "000", 9), texto(retencion("111111111", "77", "1000", "9")), kNombreAjeno},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // Messages and log are emptied for each case, so the last box and the two log lines
        // checked below belong to this load.
        install.messages().clear();
        QFile::remove(folder + QStringLiteral("/CargaDatos.shl"));
        {
            // The inner block closes the file, which flushes its bytes to disk before the load
            // opens it.
            QFile f(recibidos + c.name);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
        // A good file after it, and a folder the package brought.
        escribe(archivo("RET", "000", 11), retencion("222222222", "78", "1000", "11"));
        QDir().mkpath(recibidos + QStringLiteral("sub"));
        install.messages().queueAnswer(vt::msg::Answer::No);
        // Reset to false for each case, so that finding it true afterwards proves that this load
        // set it.
        avisado = false;
        EXPECT_EQ(carga(), 0);
        EXPECT_EQ(retenciones("nMesWrk = 9 AND sRut = '333333333'"), 1) << "September as it was";
        EXPECT_EQ(retenciones("sRut = '111111111'"), 0);
        EXPECT_EQ(retenciones("sRut = '222222222'"), 1) << "the file after it was loaded";
        const QStringList l = log();
        // Two lines and no more: the folder is logged first, then the refused file. The good file
        // of month 11 leaves none.
        ASSERT_EQ(l.size(), 2) << l.join('\n').toStdString();
        EXPECT_TRUE(l[0].endsWith(QStringLiteral("sub | 302 | La carpeta del paquete no se carga.")));
        EXPECT_TRUE(l[1].contains(c.name + QStringLiteral(" | 302 | ") + c.logged)) << l[1].toStdString();
        EXPECT_TRUE(install.messages().boxTexts().last().startsWith(
            QStringLiteral("Se han detectado errores en la Carga de los archivos.")));
        EXPECT_TRUE(avisado);
        // Hidden entries are asked for because one case's name starts with a dot; without that
        // flag the file could stay behind unnoticed. The folder "sub" must be gone as well.
        EXPECT_TRUE(QDir(recibidos).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
        // Without this the row would still be there for the next case, whose check that the later
        // file was loaded could then pass on old data.
        exec(nol(), QStringLiteral("DELETE FROM Retenciones WHERE sRut = '222222222'"));
    }
}

// A file that cannot be removed after its load does not end the load: the files after it are
// loaded too.
TEST_F(ClientPackage, AFileThatCannotBeRemovedIsPassedOver)
{
    escribe(archivo("RET", "000", 10), retencion("111111111", "77", "1000"));
    escribe(archivo("RET", "000", 11), retencion("222222222", "78", "1000", "11"));
    // Month 10 sorts before month 11, so the file that cannot be removed is handled first and the
    // other one really comes after it.
    const QString fijo = recibidos + archivo("RET", "000", 10);
    QProcess chattr;
    // The immutable attribute stops even the owner from deleting the file. Setting it needs
    // privileges and a file system that supports it, so the test is skipped when chattr fails.
    chattr.start(QStringLiteral("chattr"), {QStringLiteral("+i"), fijo});
    if (!chattr.waitForFinished() || chattr.exitCode() != 0)
        GTEST_SKIP() << "this machine cannot make a file undeletable";
    const int16_t resultado = carga();
    // The attribute is cleared before anything is checked, so the test's folder can be deleted
    // afterwards whatever the outcome.
    QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), fijo});
    EXPECT_EQ(resultado, 0);
    EXPECT_EQ(retenciones("sRut = '111111111'"), 1);
    EXPECT_EQ(retenciones("sRut = '222222222'"), 1) << "the file after it was loaded";
    // The file stays in the folder although its records are in the book; the result of 0 above
    // does not tell the caller so.
    EXPECT_EQ(QDir(recibidos).entryList(QDir::Files), QStringList{archivo("RET", "000", 10)});
}

TEST_F(ClientPackage, AnotherDefinitionVersion)
{
    // Interactive: the warning, the server notice, code 300, 200; the files after it stay.
    escribe(archivo("REM", "003"), {});
    // Month 11 sorts after the REM file of month 10, so the load stops before it gets here and the
    // file is left for the second part of the test.
    escribe(archivo("RET", "000", 11), retencion("111111111", "77", "1000", "11"));
    install.messages().queueAnswer(vt::msg::Answer::No);
    // 200 is a result of its own, apart from 0 for a finished load and -1 for a failed one: the
    // load stopped to wait for another package.
    EXPECT_EQ(carga(), 200);
    // The server is asked by the file's own name with the extension changed from TXT to ZIP.
    EXPECT_EQ(servidor.pedidos, QStringList{QStringLiteral("CLIENTE12345678ABC2021_10_000001_REM_003.ZIP")});
    EXPECT_TRUE(install.messages().boxTexts().first().endsWith(
        QStringLiteral("\n  Se cancelará el proceso de Carga de Datos.")));
    ASSERT_EQ(log().size(), 1);
    EXPECT_TRUE(
        log()[0].contains(QStringLiteral("Remuneraciones | ") + archivo("REM", "003") + QStringLiteral(" | 300 | ")));
    EXPECT_EQ(retenciones("1 = 1"), 0);
    EXPECT_TRUE(QFile::exists(recibidos + archivo("RET", "000", 11)));

    // Automatic, warned already: no message, the file dropped, the next one loaded.
    escribe(archivo("REM", "003"), {});
    install.messages().clear();
    // With both flags set the load neither shows the version message nor sends the notice; it
    // drops the file and goes on.
    automatico = true;
    avisado = true;
    EXPECT_EQ(carga(), 0);
    EXPECT_TRUE(install.messages().calls().empty());
    // This withholding comes from the month 11 file the first load left in the folder, not from a
    // newly written one.
    EXPECT_EQ(retenciones("sRut = '111111111'"), 1);
    // Still the single request of the first load.
    EXPECT_EQ(servidor.pedidos.size(), 1);

    // A server that refuses the notice stops the load.
    escribe(archivo("REM", "003"), {});
    automatico = false;
    // A nonzero answer from the server turns the result from 200 into -1. The file is removed all
    // the same, as the last check shows.
    servidor.respuesta = 5;
    install.messages().clear();
    EXPECT_EQ(carga(), -1);
    EXPECT_FALSE(QFile::exists(recibidos + archivo("REM", "003")));
}

TEST_F(ClientPackage, SalesPurchasesAndReceiptsWithTheirLines)
{
    const QString fecha = QStringLiteral("05102021");
    escribe(archivo("VNA"),
            {linea(u'1', {{p(0), "10"},  {p(1), "1"},  {p(2), "1"},    {p(3), "0"},  {p(4), "501"},  {p(5), fecha},
                          {p(6), "501"}, {p(7), "0"},  {p(8), "1000"}, {p(9), "0"},  {p(10), "190"}, {p(11), "0"},
                          {p(16), "0"},  {p(17), "0"}, {p(19), "0"},   {p(20), "0"}, {p(21), "0"},   {p(22), "0"},
                          {p(23), "0"},  {p(24), "0"}, {p(25), "0"},   {p(26), "0"}, {p(27), "0"},   {p(28), "1190"},
                          {p(29), "0"},  {p(30), "0"}, {p(31), "1"}}),
             linea(u'0', {{2, QStringLiteral("Cliente Uno").leftJustified(60)},
                          {62, QStringLiteral("222222222").leftJustified(15)}}),
             linea(u'2', {{2, "U"}}), linea(u'3', {}),
             linea(u'5', {{p(1), "0"}, {p(2), "0"}, {p(3), "1"}, {p(4), "1000"}, {p(5), "1000"}}),
             linea(u'6', {{2, "COD1"}}), linea(u'7', {{2, QStringLiteral("Servicio de octubre").leftJustified(30)}})});
    escribe(archivo("VBO"), {linea(u'1', {{p(0), "10"},
                                          {p(1), "1"},
                                          {p(2), fecha},
                                          {p(3), "0"},
                                          {p(4), "0"},
                                          {p(5), "0"},
                                          {p(6), "0"},
                                          {p(7), "100"},
                                          {p(8), "150"},
                                          {p(9), "51"},
                                          {p(10), "5950"},
                                          {p(11), "0"},
                                          {p(12), "950"},
                                          {p(13), "0"},
                                          {p(14), "0"},
                                          {p(15), "0"}}),
                             linea(u'2', {{2, "U"}}), linea(u'3', {{2, QStringLiteral("CAJA 1").leftJustified(30)}}),
                             linea(u'5', {{p(0), "0"}, {p(1), "0"}, {p(2), "5950"}})});
    // Purchases give the branch in p(0) and the month in p(1); sales and receipts have them the
    // other way round. Swapped, the document would no longer match the month and branch of the
    // file name.
    escribe(archivo("CNA"),
            {linea(u'0', {{2, QStringLiteral("Proveedor Uno").leftJustified(60)},
                          {62, QStringLiteral("333333333").leftJustified(15)}}),
             linea(u'1', {{p(0), "1"},  {p(1), "10"}, {p(2), "30"},   {p(3), "0"},  {p(4), "88"},   {p(5), fecha},
                          {p(6), "0"},  {p(7), "1"},  {p(8), "2000"}, {p(9), "0"},  {p(10), "0"},   {p(11), "0"},
                          {p(12), "0"}, {p(13), "0"}, {p(14), "0"},   {p(15), "0"}, {p(16), "380"}, {p(17), "0"},
                          {p(18), "0"}, {p(19), "0"}, {p(20), "0"},   {p(21), "0"}, {p(22), "0"},   {p(23), "0"},
                          {p(24), "0"}, {p(25), "0"}, {p(26), "0"},   {p(27), "0"}}),
             linea(u'2', {{2, "U"}}), linea(u'5', {{p(0), "0"}, {p(1), "0"}, {p(2), "1"}, {p(3), "2000"}})});
    // One call loads all three files. The messages and the log are printed on failure because the
    // result alone does not tell which file was at fault.
    EXPECT_EQ(carga(), 0) << install.messages().boxTexts().join('|').toStdString() << log().join('|').toStdString();
    EXPECT_TRUE(log().isEmpty()) << log().join('|').toStdString();
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Cat(nlNumDoctxt, '|', ndTotNeto, '|', sRut) FROM VentasFacturaNac"))
                  .toString(),
              QStringLiteral("501|1000|222222222"));
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Cat(sDescripcion, '|', sCodigo, '|', nlNumItemCta) FROM DetFisNac"))
                  .toString(),
              QStringLiteral("Servicio de octubre|COD1|-1"));
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Cat(nlBoletaIni, '-', nlBoletaFin, '|', sCaja) FROM VentasBoletas"))
                  .toString(),
              QStringLiteral("100-150|CAJA 1"));
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT COUNT(*) FROM VtaBolDetalle")).toInt(), 1);
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Cat(nlNumDocTXT, '|', sRut) FROM FacturaCompras")).toString(),
              QStringLiteral("88|333333333"));
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT SUM(ndMonto) FROM FacCompraDetalle")).toDouble(), 2000);
    // The customer of the sale and the supplier of the purchase are both registered in the same
    // table of persons.
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT COUNT(*) FROM mPersonas WHERE sRut IN ('222222222', "
                                           "'333333333')"))
                  .toInt(),
              2);
}

// One document of a kind in its lines, with the number, amount and key a case changes.
QStringList documento(const char* tipo, const QString& numero, const QString& monto)
{
    const QString k = QString::fromLatin1(tipo);
    const QString fecha = QStringLiteral("05102021");
    // Fills the fields from desde to hasta, both included, with zeros, since a blank in a numeric
    // field can fail the line. It works on its own copy of the list. Callers add the amount
    // afterwards at a position already filled, which relies on linea letting the later value win.
    auto ceros = [](std::vector<std::pair<int, QString>> c, int desde, int hasta) {
        for (int i = desde; i <= hasta; ++i)
            c.push_back({p(i), QStringLiteral("0")});
        return c;
    };
    if (k == QLatin1String("REM")) {
        auto uno = ceros({{p(0), "1"}, {p(1), "10"}}, 2, 31);
        // Takes the place of the zero that ceros has just put in p(3). The text "dos mil" passed
        // here is what makes the line unreadable.
        uno.push_back({p(3), monto});
        return {linea(u'0', {{2, QStringLiteral("Empleada Núñez").leftJustified(60)}, {62, numero.leftJustified(15)}}),
                linea(u'1', uno), linea(u'2', {{2, "U1"}}), linea(u'5', {{p(0), "0"}, {p(1), "1"}, {p(2), "1000"}})};
    }
    // The foreign supplier is identified by a reference of 16 characters from column 72, after the
    // RUT's columns 62 to 76 would have begun; the RUT itself is left out. The amount goes in both
    // the document and its detail line.
    if (k == QLatin1String("CIM")) {
        auto uno = ceros({{p(0), "1"}, {p(1), "10"}, {p(2), "31"}, {p(3), "0"}, {p(4), numero}, {p(5), fecha}}, 6, 27);
        uno.push_back({p(10), monto});
        return {linea(u'0', {{2, QStringLiteral("Proveedor Exterior").leftJustified(60)},
                             {72, QStringLiteral("F000000000000001")}}),
                linea(u'1', uno), linea(u'2', {{2, "U"}}),
                linea(u'5', {{p(0), "0"}, {p(1), "0"}, {p(2), "1"}, {p(3), monto}})};
    }
    if (k == QLatin1String("VEX")) {
        auto uno = ceros({{p(0), "10"},
                          {p(1), "0"},
                          {p(2), "1"},
                          {p(3), "0"},
                          {p(4), "0"},
                          {p(5), numero},
                          {p(6), "0"},
                          {p(7), fecha}},
                         8, 11);
        uno.insert(uno.end(), {{p(12), "800"}, {p(13), "100"}, {p(14), monto}});
        return {linea(u'0', {{2, QStringLiteral("Cliente Exterior").leftJustified(60)},
                             {62, QStringLiteral("F000000000000002")}}),
                linea(u'1', uno), linea(u'2', {{2, "U"}, {p(0), "DOLAR"}, {p(1), "BL-1"}, {p(2), "DE-1"}}),
                linea(u'5', {{p(0), "0"}, {p(1), "100"}, {p(2), monto}})};
    }
    // Differs from CIM in two places: p(2) is 30 instead of 31, and the supplier is given by RUT
    // at column 62. Both kinds are written to the same purchase tables.
    if (k == QLatin1String("CNA")) {
        auto uno = ceros({{p(0), "1"}, {p(1), "10"}, {p(2), "30"}, {p(3), "0"}, {p(4), numero}, {p(5), fecha}}, 6, 27);
        uno.push_back({p(10), monto});
        return {linea(u'0', {{2, QStringLiteral("Proveedor Uno").leftJustified(60)},
                             {62, QStringLiteral("333333333").leftJustified(15)}}),
                linea(u'1', uno), linea(u'2', {{2, "U"}}),
                linea(u'5', {{p(0), "0"}, {p(1), "0"}, {p(2), "1"}, {p(3), monto}})};
    }
    // The number goes in p(4) and again in p(6), so the zeros start only at p(7). The amount then
    // replaces the zero in p(8) and is repeated twice on the detail line.
    if (k == QLatin1String("VNA")) {
        auto uno =
            ceros({{p(0), "10"}, {p(1), "1"}, {p(2), "1"}, {p(3), "0"}, {p(4), numero}, {p(5), fecha}, {p(6), numero}},
                  7, 31);
        uno.push_back({p(8), monto});
        return {linea(u'0', {{2, QStringLiteral("Cliente Uno").leftJustified(60)},
                             {62, QStringLiteral("222222222").leftJustified(15)}}),
                linea(u'1', uno),
                linea(u'2', {{2, "U"}}),
                linea(u'5', {{p(1), "0"}, {p(2), "0"}, {p(3), "1"}, {p(4), monto}, {p(5), monto}}),
                linea(u'6', {{2, "COD1"}}),
                linea(u'7', {{2, QStringLiteral("Servicio").leftJustified(30)}})};
    }
    // First and last number are the same, a range of a single receipt, hence the count of 1 in
    // p(9).
    if (k == QLatin1String("VBO")) {
        auto uno =
            ceros({{p(0), "10"}, {p(1), "1"}, {p(2), fecha}, {p(7), numero}, {p(8), numero}, {p(9), "1"}}, 10, 15);
        // ceros fills one unbroken span and was used for p(10) to p(15); the fields before the
        // receipt numbers need their zeros separately.
        for (int i : {3, 4, 5, 6})
            uno.push_back({p(i), QStringLiteral("0")});
        uno.push_back({p(10), monto});
        return {linea(u'1', uno), linea(u'2', {{2, "U"}}),
                linea(u'3', {{2, QStringLiteral("CAJA 1").leftJustified(30)}}),
                linea(u'5', {{p(0), "0"}, {p(1), "0"}, {p(2), monto}})};
    }
    // VDE
    return {linea(u'1', {{p(0), "10"},
                         {p(1), "1"},
                         {p(2), fecha},
                         {p(3), "0"},
                         {p(4), "1"},
                         {p(5), "0"},
                         {p(6), numero},
                         {p(7), monto},
                         {p(8), "0"},
                         {p(9), "190"},
                         {p(10), "0"},
                         {p(11), "9"},
                         {p(12), "0"}}),
            linea(u'2', {{2, "U"}, {p(0), "Devuelta"}}), linea(u'5', {{p(0), "0"}, {p(1), "0"}, {p(2), monto}})};
}

TEST_F(ClientPackage, PerKindAGoodADuplicateAndABadLine)
{
    // numero identifies the document of the first file and otro the one of the second, so the
    // second file cannot be refused as a repetition of the first. suma is the column that must
    // receive the document's amount.
    const struct {
        const char *tipo, *numero, *otro, *tabla, *detalle, *suma;
        int filas;                        // after the good document and its duplicate
        const char* rechazo;              // the duplicate's log entry; nullptr: the kind has no check
        const char* referencia = nullptr; // the foreign reference the document is linked to
    } casos[] = {
        {"REM", "111111111", "222222222", "Remuneraciones", "Rem_Desc", "ndSueldoBase", 1,
         " | 2 | Registro ya ingresado. RUT:11.111.111-1,Mes:10,Sucursal:1 ; El Registro NO ha sido cargado."},
        {"CIM", "701", "702", "FacturaCompras", "FacCompraDetalle", "ndNetoGastos", 1,
         " | 2 | Registro ya ingresado. Ref.Exp.:F000000000000001,Mes:10,Sucursal:1 ; El Registro NO ha sido "
         "cargado.",
         "F000000000000001"},
        {"VEX", "901", "902", "VentasFacturaExp", "VentasFacExpDetalle", "ndMontoPesos", 1,
         " | 2 | Registro ya ingresado. Ref.Exp.:F000000000000002,Mes:10,Sucursal:1 ; El Registro NO ha sido "
         "cargado.",
         "F000000000000002"},
        {"CNA", "88", "89", "FacturaCompras", "FacCompraDetalle", "ndNetoGastos", 1,
         " | 2 | Registro ya ingresado. RUT:33.333.333-3,Mes:10,Sucursal:1 ; El Registro NO ha sido cargado."},
        {"VNA", "501", "502", "VentasFacturaNac", "DetFisNac", "ndTotNeto", 1,
         " | 2 | Registro ya ingresado. RUT:22.222.222-2,Mes:10,Sucursal:1 ; El Registro NO ha sido cargado."},
        // Receipts have no check: the same range is written again.
        {"VBO", "100", "200", "VentasBoletas", "VtaBolDetalle", "ndTotNeto", 2, nullptr},
        {"VDE", "555", "556", "VentasDevolucion", "VtaDevDetalle", "ndTotNeto", 2, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        install.messages().clear();
        const QString tabla = QString::fromLatin1(c.tabla), detalle = QString::fromLatin1(c.detalle);
        const auto filas = [&](const QString& t) {
            return scalar(nol(), QStringLiteral("SELECT COUNT(*) FROM ") + t).toInt();
        };
        // Each kind on a book of its own (both purchase kinds share one).
        exec(nol(), QStringLiteral("DELETE FROM ") + tabla);
        // The detail table is emptied along with its book, so the later count of detail rows can
        // be compared directly with the number of documents.
        exec(nol(), QStringLiteral("DELETE FROM ") + detalle);
        QFile::remove(folder + QStringLiteral("/CargaDatos.shl"));
        // A good document and the same again.
        const QStringList bueno = documento(c.tipo, QString::fromLatin1(c.numero), QStringLiteral("1000"));
        // The same lines twice in one file: the duplicate has to be found among the records just
        // loaded, because the book started empty.
        escribe(archivo(c.tipo), bueno + bueno);
        EXPECT_EQ(carga(), 0) << install.messages().boxTexts().join('|').toStdString();
        EXPECT_EQ(filas(tabla), c.filas);
        EXPECT_EQ(filas(detalle), c.filas) << "the duplicate's lines go with it";
        // Checks that the amount landed in the right column: 1000 where the duplicate is refused,
        // 2000 for the two kinds that write it again.
        EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT SUM(") + QString::fromLatin1(c.suma) + QStringLiteral(") FROM ")
                                    + tabla)
                      .toDouble(),
                  1000.0 * c.filas);
        // Following the link from the document to the reference proves more than finding the
        // reference alone, which would also pass if the document did not point to it.
        if (c.referencia) {
            EXPECT_EQ(scalar(nol(),
                             QStringLiteral("SELECT COUNT(*) FROM ") + tabla
                                 + QStringLiteral(" d JOIN ReferenciaExp r ON r.nlNumItem = d.nlNumItemRefExp "
                                                  "WHERE r.sNumRef = ?"),
                             {QString::fromLatin1(c.referencia)})
                          .toInt(),
                      1);
        }
        const QStringList l = log();
        if (c.rechazo) {
            ASSERT_EQ(l.size(), 1) << l.join('\n').toStdString();
            EXPECT_TRUE(l[0].endsWith(QString::fromUtf8(c.rechazo))) << l[0].toStdString();
        } else {
            EXPECT_TRUE(l.isEmpty()) << l.join('\n').toStdString();
        }
        // Another document, then a line whose amount is no number: the file stops and the month
        // stays as the first file left it.
        QStringList malo = documento(c.tipo, QString::fromLatin1(c.otro), QStringLiteral("2000"));
        // The second document repeats the number of the first but must fail on its amount: the
        // expected code is 201 for unreadable data, not 2 for a duplicate.
        malo += documento(c.tipo, QString::fromLatin1(c.otro), QStringLiteral("dos mil"));
        escribe(archivo(c.tipo), malo);
        QFile::remove(folder + QStringLiteral("/CargaDatos.shl"));
        install.messages().queueAnswer(vt::msg::Answer::No);
        EXPECT_EQ(carga(), -1);
        EXPECT_EQ(filas(tabla), c.filas);
        EXPECT_EQ(filas(detalle), c.filas);
        EXPECT_TRUE(log().join('\n').contains(QStringLiteral(" | 201 | Error al leer datos desde el archivo ")))
            << log().join('\n').toStdString();
        // A file that failed is removed too, so the next kind starts with an empty folder.
        EXPECT_TRUE(QDir(recibidos).entryList(QDir::Files).isEmpty());
    }
    // The foreign references are registered once.
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT COUNT(*) FROM ReferenciaExp")).toInt(), 2);
}

TEST_F(ClientPackage, AWithholdingOfAForeignPayeeGoesToItsReference)
{
    // An empty RUT leaves columns 62 to 76 blank; the two replacements that follow turn the record
    // into one for a foreign payee.
    QStringList lineas = retencion("", "77", "1000");
    // String positions count from 0, so 71 is column 72, where a purchase of kind CIM also has its
    // reference.
    lineas[0].replace(71, 16, QStringLiteral("F000000000000009"));
    // p() gives a column counted from 1, hence the - 1. The whole field of 15 characters is
    // replaced, with the 1 at its right end, so the line keeps its length and the next field its
    // place.
    lineas[1].replace(p(10) - 1, 15, QStringLiteral("1").rightJustified(15));
    escribe(archivo("RET"), lineas);
    EXPECT_EQ(carga(), 0) << log().join('\n').toStdString();
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Cat(r.sNumRef, '|', r.sNombre) FROM Retenciones t JOIN "
                                           "ReferenciaExp r ON r.nlNumItem = t.nlNumItemRefExp"))
                  .toString(),
              QStringLiteral("F000000000000009|Pérez Ñuñez"));
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT COUNT(*) FROM mPersonas")).toInt(), 0);
}

TEST_F(ClientPackage, AFailedWriteStopsTheFileAndKeepsItsMonth)
{
    // Each case makes the insert into one table fail. The load logs two codes: 202 for the file,
    // then one for the kind of row that failed, 101 for the document, 102 for the person, 103 for
    // the reference and 104 for a detail line.
    const struct {
        const char* tipo;
        const char* falla; // the table whose insert fails
        int codigo;        // logged after 202
        const char* tabla;
    } casos[] = {
        {"RET", "Retenciones", 101, "Retenciones"},        // the document
        {"VNA", "DetFisNac", 104, "VentasFacturaNac"},     // a detail line
        {"RET", "mPersonas", 102, "Retenciones"},          // the person
        {"VEX", "ReferenciaExp", 103, "VentasFacturaExp"}, // the foreign reference
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.falla);
        const QString tabla = QString::fromLatin1(c.tabla);
        exec(nol(), QStringLiteral("DELETE FROM ") + tabla);
        // With no persons left, the load has to insert the payee, which is what the third case
        // needs to fail on.
        exec(nol(), QStringLiteral("DELETE FROM mPersonas"));
        // The old row of the month. It must go in before the trigger exists, since in the first
        // case the trigger would stop this insert as well.
        exec(nol(), QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" (nlNumItemSuc, nMesWrk) VALUES (1, 10)"));
        // The trigger aborts the statement before any row is written, so the load meets a database
        // error in the middle of its transaction.
        exec(nol(), QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON ") + QString::fromLatin1(c.falla)
                        + QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
        // documento() has no form for RET and would return the lines of a return of sales, so
        // withholdings are built with retencion().
        escribe(archivo(c.tipo), QString::fromLatin1(c.tipo) == QLatin1String("RET")
                                     ? retencion("111111111", "77", "1000")
                                     : documento(c.tipo, QStringLiteral("901"), QStringLiteral("1000")));
        install.messages().clear();
        // Two boxes are answered in turn: the write error with Ok and the closing summary with No.
        install.messages().queueAnswer(vt::msg::Answer::Ok);
        install.messages().queueAnswer(vt::msg::Answer::No);
        EXPECT_EQ(carga(), -1);
        // Dropped right after the load, because the next case creates a trigger of the same name
        // and inserts its own old row.
        exec(nol(), QStringLiteral("DROP TRIGGER falla"));
        EXPECT_TRUE(install.messages().boxTexts().join('|').contains(
            QStringLiteral("Error al traspasar los datos leidos desde el archivo  '") + archivo(c.tipo)
            + QStringLiteral("'.\nSe cancelará el proceso de Carga de Datos.")))
            << install.messages().boxTexts().join('|').toStdString();
        // Collects the fourth field of each log line, counted from 0 as field 3: RUT, book, file,
        // code.
        QStringList codigos;
        for (const QString& l : log())
            codigos << l.section(QStringLiteral(" | "), 3, 3);
        EXPECT_EQ(codigos, (QStringList{QStringLiteral("202"), QString::number(c.codigo)}))
            << log().join('\n').toStdString();
        // The month as it was: its one old row, nothing of the file.
        EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT COUNT(*) FROM ") + tabla).toInt(), 1);
        // The person is written in the same transaction as the documents, so it disappears with
        // them when a later insert fails.
        EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT COUNT(*) FROM mPersonas")).toInt(), 0);
    }
}

TEST_F(ClientPackage, ReaderFormsAndLineStates)
{
    // Both carry over from one line to the next: a detail line takes data from the document read
    // before it. The reader returns true when a line fails, so EXPECT_FALSE below means that it
    // was accepted.
    RegistrosCarga r;
    int16_t estado = 0;
    // Unknown and empty lines change nothing.
    EXPECT_FALSE(LeeLineaCliente(QStringLiteral("VNA"), estado, r, QStringLiteral("9xyz")));
    EXPECT_FALSE(LeeLineaCliente(QStringLiteral("VNA"), estado, r, QString()));
    EXPECT_EQ(estado, 0);
    // A discount code of 0 is stored as -1; halves go to the even whole number.
    r.rem.nlNumItem = 44;
    EXPECT_FALSE(LeeLineaCliente(
        QStringLiteral("rem"), estado, r,
        linea(u'5', {{p(0), QStringLiteral("0")}, {p(1), QStringLiteral("2,5")}, {p(2), QStringLiteral("10,5")}})));
    // An accepted line of kind 5 leaves the state at 3, up from 0. The kind of file was given in
    // lower case, so its case does not matter here.
    EXPECT_EQ(estado, 3);
    // The detail takes the number of its document, the 44 set by hand above, and not a field of
    // its own line.
    EXPECT_EQ(r.remDet.nlNumItemRemun, 44);
    EXPECT_EQ(r.remDet.nlNumItemCodigo, -1);
    // 2,5 lies halfway between 2 and 3 and goes to the even one, 2.
    EXPECT_EQ(r.remDet.nlNumItem, 2);
    EXPECT_EQ(r.remDet.ndMonto, 10.5);
    // A blank numeric field fails the line; the fields before it keep their values.
    EXPECT_TRUE(LeeLineaCliente(QStringLiteral("RET"), estado, r,
                                linea(u'1', {{p(0), QStringLiteral("3")}, {p(1), QStringLiteral("10")}})));
    // Fields are stored one by one as they are read, so a failed line leaves the record half
    // filled. Here the branch and month have arrived and the reading stopped at a later blank
    // field.
    EXPECT_EQ(r.ret.nlNumItemSuc, 3);
    EXPECT_EQ(r.ret.nMesWrk, 10);
    // Date 0 is the empty date; a bad date fails.
    EXPECT_TRUE(LeeLineaCliente(
        QStringLiteral("VBO"), estado, r,
        linea(u'1', {{p(0), QStringLiteral("10")}, {p(1), QStringLiteral("1")}, {p(2), QStringLiteral("31022021")}})));
}

// The counterpart's RUT of every kind's header line, in the forms a client's program writes it, is read
// in the key form the entry windows store: the same person, and its documents found as duplicates.
TEST_F(ClientPackage, TheHeaderRutIsReadInTheKeyForm)
{
    // The four kinds keep the RUT in different records of RegistrosCarga; this picks the one the
    // given kind fills. Any kind not named falls to the sales record.
    const auto rutDe = [](const QString& tipo, const RegistrosCarga& r) {
        return tipo == QLatin1String("REM")   ? r.rem.sRut
               : tipo == QLatin1String("RET") ? r.ret.sRut
               : tipo == QLatin1String("CNA") ? r.com.sRut
                                              : r.vna.sRut;
    };
    for (const char* tipo : {"REM", "RET", "CNA", "VNA"})
        for (const char* rut : {"9876543-3", "98765433", "09876543-3"}) {
            SCOPED_TRACE(std::string(tipo) + " " + rut);
            RegistrosCarga r;
            int16_t estado = 0;
            EXPECT_FALSE(LeeLineaCliente(QString::fromLatin1(tipo), estado, r,
                                         linea(u'0', {{2, QStringLiteral("Pérez").leftJustified(60)},
                                                      {62, QString::fromLatin1(rut).leftJustified(15)}})));
            // The key form has nine characters, check digit included and no dash: 9876543-3 loses
            // its dash, becomes 98765433 and is filled with a zero on the left to 098765433.
            EXPECT_EQ(rutDe(QString::fromLatin1(tipo), r), QStringLiteral("098765433"));
        }
}

TEST_F(ClientPackage, AmountsReadAsTheRegionalNumber)
{
    // Whole numbers take a short road: every field text must still read as the regional number does.
    const char* textos[] = {"0",
                            "7",
                            "-0",
                            "000123",
                            "-250",
                            "1000",
                            "999999999999999",
                            "-12345678901234",
                            "2,5",
                            "1.000",
                            "-1.000,5",
                            "+7",
                            "1e3",
                            " 42 ",
                            "12a",
                            "-",
                            "--1",
                            "1-",
                            "٣",
                            ",5",
                            "5,"};
    for (const char* texto : textos) {
        SCOPED_TRACE(texto);
        RegistrosCarga r;
        int16_t estado = 0;
        // Numbers sit at the right of a field of 15 characters. The longest text, 999999999999999,
        // fills it completely and leaves no blank in front.
        const QString campo = QString::fromUtf8(texto).rightJustified(15);
        const bool falla =
            LeeLineaCliente(QStringLiteral("REM"), estado, r,
                            linea(u'5', {{p(0), QStringLiteral("1")}, {p(1), QStringLiteral("1")}, {p(2), campo}}));
        // The expected value comes from CDbl itself, so the test states a rule, that both readings
        // agree, without fixing which texts are valid numbers. The blanks are trimmed first, as
        // the field's padding is not part of the number.
        const std::optional<double> esperado = vt::locale::CDbl(campo.trimmed());
        EXPECT_EQ(falla, !esperado.has_value());
        if (esperado) {
            EXPECT_EQ(r.remDet.ndMonto, *esperado);
            // -0 and 0 compare as equal, so only the sign bit shows whether the short road for
            // whole numbers keeps the minus of "-0".
            EXPECT_EQ(std::signbit(r.remDet.ndMonto), std::signbit(*esperado));
        }
    }
}

TEST(ClientPackageServerName, TheServerIsAskedForTheGroupOfTheKind)
{
    // A file of another version makes the load ask the server for its package again: the package
    // of the file's group, whatever the kind's letter case.
    const struct {
        const char *tipo, *paquete;
    } casos[] = {
        {"REM", "CLIENTE12345678ABC2021_10_000001_REM_003.ZIP"},
        {"ret", "CLIENTE12345678ABC2021_10_000001_RET_003.ZIP"},
        {"CNA", "CLIENTE12345678ABC2021_10_000001_COM_003.ZIP"},
        {"CIM", "CLIENTE12345678ABC2021_10_000001_COM_003.ZIP"},
        {"VNA", "CLIENTE12345678ABC2021_10_000001_VTA_003.ZIP"},
        {"VEX", "CLIENTE12345678ABC2021_10_000001_VTA_003.ZIP"},
        {"vbo", "CLIENTE12345678ABC2021_10_000001_VTA_003.ZIP"},
        {"VDE", "CLIENTE12345678ABC2021_10_000001_VTA_003.ZIP"},
        {"XYZ", "CLIENTE12345678ABC2021_10_000001__003.ZIP"},
    };
    // The purchase kinds CNA and CIM share the group COM and the four sales kinds share VTA, while
    // REM and RET keep their own. An unknown kind such as XYZ leaves the group empty, which gives
    // two underscores in a row.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        const QString tipo = QString::fromLatin1(c.tipo);
        // Starts with some other text, so a call that left the name untouched would be noticed.
        QString nombre = QStringLiteral("antes");
        NombrePaqueteServidor(
            nombre, QStringLiteral("CLIENTE12345678ABC2021_10_000001_") + tipo + QStringLiteral("_003.TXT"), tipo);
        EXPECT_EQ(nombre, QString::fromLatin1(c.paquete));
    }
    // A name too short to hold its fields asks for nothing.
    QString nombre = QStringLiteral("antes");
    // This name ends at the kind, without version or extension. The result has to be cleared and
    // not keep "antes", or the caller would ask the server for a leftover name.
    NombrePaqueteServidor(nombre, QStringLiteral("CLIENTE12345678ABC2021_10_000001_REM"), QStringLiteral("REM"));
    EXPECT_TRUE(nombre.isEmpty());
}

} // namespace
} // namespace vt::test
