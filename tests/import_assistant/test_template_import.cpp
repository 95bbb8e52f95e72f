// The parsing engine on small source files through a purchases template: the exact record and
// error rows of fixed-width and delimited lines, each kind of refusal, the character filter, a
// DOS file, continuous records and a stop at a progress notice.

#include "common/Rut.h"
#include "import_assistant/BookDefinitions.h"
#include "import_assistant/ImportedFile.h"
#include "import_assistant/SourceText.h"
#include "import_assistant/TemplateImport.h"
#include "platform/db/Recordset.h"
#include "platform/text/Cp1252.h"
#include "tests/import_assistant/AssistantFixture.h"

using vt::test::AssistantInstall;

namespace {

// Purchases fields by identifier (book 12, in the order of its definition).
constexpr int kMes = 12002, kAno = 12003, kOrigen = 12004, kRut = 12005, kNombre = 12006, kTipo = 12007, kFecha = 12009,
              kNumero = 12010, kNeto = 12012, kElectronico = 12047;

// A template of a book's one record type: Windows text, decimal comma.
Plantilla plantilla(int libro, const QString& tipo, const QString& separador, std::vector<CampoPlantilla> campos)
{
    Plantilla p;
    p.lIdDoc = libro;
    p.cTipoArch = tipo;
    p.cSepCampo = separador;
    p.cCodigoChar = QStringLiteral("WIN");
    p.cSepDec = QStringLiteral(",");
    RegistroPlantilla r;
    r.lIdReg = libro;
    r.oCampos = std::move(campos);
    p.registros = {r};
    return p;
}

// Fixed layout: mes 1-2, año 3-6, origen 7, rut 8-17, tipo 18-19, fecha 20-29, número 30-35, neto 36-45.
Plantilla fija()
{
    return plantilla(12, QStringLiteral("FIJO"), QStringLiteral(" "),
                     {{kMes, {}, 1, 1, 2},
                      {kAno, {}, 2, 3, 4},
                      {kOrigen, {}, 3, 7, 1},
                      {kRut, {}, 4, 8, 10},
                      {kTipo, {}, 5, 18, 2},
                      {kFecha, {}, 6, 20, 10},
                      {kNumero, {}, 7, 30, 6},
                      {kNeto, {}, 8, 36, 10},
                      {kElectronico, {}, 9, 46, 1}});
}

// The identifier of a book's field as the stores number them: the book's code, then its place.
int idCampo(int libro, const QString& columna)
{
    for (const vt::ia::BookDefinition& b : vt::ia::bookDefinitions())
        if (b.lId == libro)
            for (size_t i = 0; i < b.campos.size(); ++i)
                if (b.campos[i].cNombre == columna)
                    return libro * 1000 + static_cast<int>(i) + 1;
    ADD_FAILURE() << "no field " << columna.toStdString();
    return 0;
}

QByteArray linea(const QString& mes, const QString& ano, const QString& origen, const QString& rut, const QString& tipo,
                 const QString& fecha, const QString& numero, const QString& neto)
{
    return (mes.leftJustified(2) + ano.leftJustified(4) + origen.leftJustified(1) + rut.leftJustified(10)
            + tipo.leftJustified(2) + fecha.leftJustified(10) + numero.leftJustified(6) + neto.leftJustified(10)
            + QStringLiteral("S"))
               .toLatin1()
           + "\r\n";
}

struct EngineInstall : AssistantInstall {
    QString canonica;
    WzCallBack callBack;
    ImpArchivoPlantilla imp;

    EngineInstall()
    {
        canonica = path(QStringLiteral("RUTS/12345678/IMPORT/Compras/compras_txt.mdb"));
        QDir().mkpath(QFileInfo(canonica).path());
        vt::fs::copyFile(path(QStringLiteral("PAR/CanClean_97.mdb")), canonica, true);
        app->InitBDDinamica(canonica, QStringLiteral("ICN"));
    }
    bool importa(const Plantilla& p, const QByteArray& contenido)
    {
        writeFile(QStringLiteral("datos/compras.txt"), contenido);
        imp.setPlantilla(p);
        imp.setAplicacion(*app);
        imp.setCallBack(callBack);
        imp.setArchivo(path(QStringLiteral("datos/compras.txt")));
        return imp.Importar();
    }
    // Rows of a statement as "a|b|c" texts.
    QStringList filas(const QString& sql)
    {
        QStringList r;
        vt::db::Error err;
        vt::db::Recordset rs = app->db(QStringLiteral("ICN")).openRecordset(sql, err);
        EXPECT_TRUE(err.ok()) << err.text.toStdString();
        for (; err.ok() && !rs.eof(); rs.moveNext()) {
            QStringList f;
            for (int i = 0; i < rs.fieldCount(); ++i)
                f << rs.value(i).toString();
            r << f.join(QLatin1Char('|'));
        }
        return r;
    }
    QStringList registros()
    {
        return filas(QStringLiteral("SELECT lRegNum, cRegState, nErrType, nMesWrk, nAno, bOrigenNacional, cRut, "
                                    "nTipoDoc, dFechaDoc, lNumDoc, dNetoOtros, cNombre FROM compras_txt_R1 "
                                    "ORDER BY lRegNum"));
    }
    QStringList errores()
    {
        return filas(QStringLiteral("SELECT lRegID, lRegNum, cNomCampo, cData, nErrType FROM compras_txt_ERR "
                                    "ORDER BY lRegNum, nErrType"));
    }
};

const QString kRutTxt = QStringLiteral("11111111-1");
const QString kFechaTxt = QStringLiteral("10/03/2021");

} // namespace

TEST(TemplateImport, FixedWidthRecordsAndEachRefusal)
{
    EngineInstall e;
    const QByteArray contenido =
        linea("03", "2021", "S", kRutTxt, "FA", kFechaTxt, "123", "1.500,50")    // good
        + linea("03", "2021", "S", "", "FA", kFechaTxt, "124", "")               // empty mandatory
        + linea("03", "2021", "S", kRutTxt, "FA", "31/02/2021", "12A", "7")      // bad date, bad number
        + linea("AB", "2021", "S", kRutTxt, "ZZ", kFechaTxt, "125", "") + "\r\n" // two refusals; a blank line
        + linea("03", "2021", "S", "76543219-5", "FA", kFechaTxt, "126", "");    // wrong check digit (7)
    ASSERT_TRUE(e.importa(fija(), contenido)) << e.imp.ultimoError().toStdString();
    EXPECT_EQ(e.imp.tablas(), QStringList{QStringLiteral("compras_txt_R1")});
    EXPECT_EQ(e.imp.nombreCanonico(), QStringLiteral("compras_txt"));
    EXPECT_EQ(e.registros(),
              (QStringList{"1| |0|3|2021|S|11111111-1|FA|2021-03-10 00:00:00|123|1500.5|",
                           "2|x|18001|3|2021|S||FA|2021-03-10 00:00:00|124||", "3|x|18004|3|2021|S|11111111-1|FA|||7|",
                           "4|x|18002||2021|S|11111111-1|ZZ|2021-03-10 00:00:00|125||",
                           "5|x|18006|3|2021|S|76543219-5|FA|2021-03-10 00:00:00|126||"}));
    EXPECT_EQ(e.errores(),
              (QStringList{"12|2|cRut||18001", "12|3|lNumDoc|12A|18002", "12|3|dFechaDoc|31/02/2021|18004",
                           "12|4|nMesWrk|AB|18002", "12|4|nTipoDoc|ZZ|18005", "12|5|cRut|76543219-5|18006"}));
    EXPECT_EQ(e.callBack.lRegBuenos, 1);
    EXPECT_EQ(e.callBack.lRegMalos, 4);
    EXPECT_FALSE(e.imp.RevisaImportado().bError);
}

// A sales record's day that its month and year have no calendar for is a record error on the day
// (on the month for a month 13, on the year for one the databases cannot keep), to be corrected
// before the hand-over; so is a RUT of nine digits.
TEST(TemplateImport, ImpossibleDatesAndLongRutsAreRecordErrors)
{
    EngineInstall e;
    // Month, year, day, RUT, name, activity, type, number: fields 2, 3, 4, 5, 6, 8, 9 and 10 of book 9.
    std::vector<CampoPlantilla> campos;
    const int ids[] = {9002, 9003, 9004, 9005, 9006, 9008, 9009, 9010};
    for (int i = 0; i < 8; ++i)
        campos.push_back(CampoPlantilla{ids[i], {}, i + 1, 0, 0});
    const Plantilla p = plantilla(9, QStringLiteral("CSV"), QStringLiteral(";"), campos);
    ASSERT_TRUE(e.importa(p, "7;2021;31;11111111-1;Ana;cp;fa;1\r\n"
                             "7;2021;32;11111111-1;Ana;cp;fa;2\r\n"
                             "4;2021;31;11111111-1;Ana;cp;fa;3\r\n"
                             "2;2021;29;11111111-1;Ana;cp;fa;4\r\n"
                             "2;2020;29;11111111-1;Ana;cp;fa;5\r\n"
                             "13;2021;5;11111111-1;Ana;cp;fa;6\r\n"
                             "7;2021;5;123456789-6;Ana;cp;fa;7\r\n"
                             "7;2021;5;100000000-8;Ana;cp;fa;8\r\n"
                             "7;99;5;11111111-1;Ana;cp;fa;9\r\n"
                             "7;10000;5;11111111-1;Ana;cp;fa;10\r\n"
                             "13;99;32;11111111-1;Ana;cp;fa;11\r\n"
                             "2;9999;29;11111111-1;Ana;cp;fa;12\r\n"
                             "1;100;31;11111111-1;Ana;cp;fa;13\r\n"))
        << e.imp.ultimoError().toStdString();
    ASSERT_EQ(e.imp.tablas().size(), 1);
    EXPECT_EQ(e.filas(QStringLiteral("SELECT lRegNum, cRegState, nErrType FROM ") + e.imp.tablas().first()
                      + QStringLiteral(" ORDER BY lRegNum")),
              (QStringList{"1| |0", "2|x|18004", "3|x|18004", "4|x|18004", "5| |0", "6|x|18004", "7|x|18006",
                           "8|x|18006", "9|x|18004", "10|x|18004", "11|x|18004", "12|x|18004", "13| |0"}));
    EXPECT_EQ(e.filas(QStringLiteral("SELECT lRegNum, cNomCampo, cData, nErrType FROM ") + e.imp.nombreCanonico()
                      + QStringLiteral("_ERR ORDER BY lRegNum")),
              (QStringList{"2|nDia|32|18004", "3|nDia|31|18004", "4|nDia|29|18004", "6|nMesWrk|13|18004",
                           "7|cRut|123456789-6|18006", "8|cRut|100000000-8|18006", "9|nAno|99|18004",
                           "10|nAno|10000|18004", "11|nAno|99|18004", "12|nDia|29|18004"}));
    EXPECT_EQ(e.callBack.lRegBuenos, 3);
    EXPECT_EQ(e.callBack.lRegMalos, 10);
}

// A book's delimited lines, their columns named in the file's order, and what the import must
// leave: each record's state and code, and the error rows, as "a|b|c" joined by ";".
struct LineasLibro {
    int id;
    const char* columnas;
    QByteArray lineas;
    const char* registros;
    QString errores;
};

// Imports the lines and checks the records, the error rows and that "Validar Archivo" reports
// the file as one with errors.
void compruebaRechazos(const LineasLibro& l)
{
    SCOPED_TRACE(l.id);
    EngineInstall e;
    std::vector<CampoPlantilla> campos;
    int orden = 0;
    for (const QString& c : QString::fromLatin1(l.columnas).split(QLatin1Char(' ')))
        campos.push_back(CampoPlantilla{idCampo(l.id, c), {}, ++orden, 0, 0});
    ASSERT_TRUE(e.importa(plantilla(l.id, QStringLiteral("CSV"), QStringLiteral(";"), campos), l.lineas))
        << e.imp.ultimoError().toStdString();
    const QString tabla = e.imp.tablas().value(0);
    EXPECT_EQ(e.filas(QStringLiteral("SELECT lRegNum, cRegState, nErrType FROM [%1] ORDER BY lRegNum").arg(tabla))
                  .join(QLatin1Char(';')),
              QString::fromLatin1(l.registros));
    EXPECT_EQ(e.filas(QStringLiteral("SELECT lRegNum, cNomCampo, cData, nErrType FROM [%1_ERR] ORDER BY lRegNum")
                          .arg(e.imp.nombreCanonico()))
                  .join(QLatin1Char(';')),
              l.errores);
    vt::ia::AvisoDfl aviso;
    QString texto;
    const vt::ia::Validacion v = vt::ia::ValidaArchivoImportado(*e.app, e.imp, e.canonica, l.id, aviso, texto);
    EXPECT_FALSE(v.valido);
    EXPECT_EQ(v.etiqueta, vt::ia::EtiquetaArchivo::ConProblemas);
    EXPECT_EQ(texto, QString::fromUtf8("Registros con Errores de Validación."));
}

// A purchase or sale whose VAT comes without its net (as the other system exported it) is a record
// error on that VAT, for "Validar Archivo" to report and the record editor to correct; a VAT off the
// rate of its net and a note's VAT alone are taken.
TEST(TemplateImport, AVatWithoutItsNetIsARecordErrorOnTheVat)
{
    const LineasLibro libros[] = {
        {12, "nMesWrk nAno bOrigenNacional cRut nTipoDoc dFechaDoc lNumDoc dNetoRealizable dcfrealizable bDocE",
         "3;2021;S;11111111-1;fa;10/03/2021;1;;28500;S\r\n"
         "3;2021;S;11111111-1;fa;10/03/2021;2;100000;28500;S\r\n"
         "3;2021;S;11111111-1;nc;10/03/2021;3;;3800;S\r\n"
         "3;2021;S;11111111-1;fa;10/03/2021;4;0;1900;S\r\n"
         "3;2021;S;11111111-1;fa;10/03/2021;5;1000;;S\r\n",
         "1|x|18012;2| |0;3| |0;4|x|18012;5| |0", "1|dcfrealizable|28500|18012;4|dcfrealizable|1900|18012"},
        {9, "nMesWrk nAno nDia cRut cNombre nActiv nTipoDoc lNumDoc dTotNeto dIva",
         "3;2021;2;11111111-1;Ana;cp;fa;4501;;18810\r\n"
         "3;2021;2;11111111-1;Ana;cp;fa;4502;99000;18810\r\n"
         "3;2021;2;11111111-1;Ana;cp;nc;301;;1900\r\n",
         "1|x|18012;2| |0;3| |0", "1|dIva|18810|18012"},
    };
    for (const LineasLibro& l : libros)
        compruebaRechazos(l);
}

// What typed entry refuses is refused by the import too, naming the field: a negative amount where
// the entry keeps amounts at 0 or more (a credit note comes as its own type with positive amounts;
// the sales' 65 % rebate may be negative, as typed), and a name holding a byte that Windows-1252
// leaves undefined, which would be stored as an invisible control character.
TEST(TemplateImport, ANegativeAmountOrAnUndefinedByteIsARecordError)
{
    const LineasLibro libros[] = {
        {9, "nMesWrk nAno nDia cRut cNombre nActiv nTipoDoc lNumDoc lNumDocRef bNula dTotNeto dIva",
         "3;2018;24;61608000-8;SERVICIO DE SALUD COQUIMBO;cp;fa;2024;;n;-80000;-15200\r\n"
         "3;2018;24;61608000-8;SERVICIO DE SALUD COQUIMBO;cp;nc;2025;2024;n;80000;15200\r\n"
         "3;2018;24;11111111-1;\xD3PTICA LA\x81PORTADA SpA;cp;fa;2026;;n;1000;190\r\n"
         "3;2018;24;11111111-1;\xD3PTICA LA PORTADA SpA;cp;fa;2027;;n;1000;190\r\n",
         "1|x|18013;2| |0;3|x|18014;4| |0",
         QStringLiteral("1|dTotNeto|-80000|18013;1|dIva|-15200|18013;3|cNombre|") + QString::fromUtf8("Ó")
             + QStringLiteral("PTICA LA") + QChar(0x81) + QStringLiteral("PORTADA SpA|18014")},
        {12, "nMesWrk nAno bOrigenNacional cRut nTipoDoc dFechaDoc lNumDoc dNetoRealizable dcfrealizable bDocE",
         "3;2018;S;11111111-1;fa;10/03/2018;1;-15000;-2850;S\r\n"
         "3;2018;S;11111111-1;fa;10/03/2018;2;15000;2850;S\r\n",
         "1|x|18013;2| |0", "1|dNetoRealizable|-15000|18013;1|dcfrealizable|-2850|18013"},
    };
    for (const LineasLibro& l : libros)
        compruebaRechazos(l);
    EXPECT_FALSE(vt::ia::montoNoNegativo(9, QStringLiteral("dRebaja65")));
}

// A UTF-8 file, as most exports now write, is read as UTF-8 whichever origin the template names:
// its names are stored as written, and a character the stored data's code page lacks is refused
// as a record error. A Windows file stays a Windows file.
TEST(TemplateImport, AUtf8FileIsReadAsUtf8)
{
    const QString farmaceutica = QString::fromUtf8("FARMACÉUTICA COMPAÑÍA");
    const struct {
        const char* name;
        QByteArray bytes;
        const char* origen;
        QString nombre;
        const char* estado;
        const char* inicio = ""; // the file's first bytes
    } kCases[] = {
        {"UTF-8", farmaceutica.toUtf8(), "WIN", farmaceutica, " |0"},
        {"UTF-8 under MS-DOS", farmaceutica.toUtf8(), "DOS", farmaceutica, " |0"},
        {"UTF-8 with its mark", farmaceutica.toUtf8(), "WIN", farmaceutica, " |0", "\xEF\xBB\xBF"},
        {"ASCII with the UTF-8 mark", "FARMACIA", "WIN", "FARMACIA", " |0", "\xEF\xBB\xBF"},
        {"Windows-1252", vt::text::toCp1252(farmaceutica), "WIN", farmaceutica, " |0"},
        {"UTF-8 outside Windows-1252", QString::fromUtf8("Ω SERVICIOS").toUtf8(), "WIN",
         QString::fromUtf8("Ω SERVICIOS"), "x|18014"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EngineInstall e;
        Plantilla p = plantilla(9, QStringLiteral("CSV"), QStringLiteral(";"), {});
        p.cCodigoChar = QString::fromLatin1(c.origen);
        int orden = 0;
        for (const char* col :
             {"nMesWrk", "nAno", "nDia", "cRut", "cNombre", "nActiv", "nTipoDoc", "lNumDoc", "dTotNeto", "dIva"})
            p.registros.front().oCampos.push_back(CampoPlantilla{idCampo(9, QLatin1String(col)), {}, ++orden, 0, 0});
        const QByteArray linea = c.inicio + ("3;2018;2;11111111-1;" + c.bytes + ";cp;fa;4501;1000;190\r\n");
        ASSERT_TRUE(e.importa(p, linea)) << e.imp.ultimoError().toStdString();
        const QString tabla = e.imp.tablas().value(0);
        EXPECT_EQ(e.filas(QStringLiteral("SELECT cNombre FROM [%1]").arg(tabla)), QStringList{c.nombre});
        EXPECT_EQ(e.filas(QStringLiteral("SELECT cRegState, nErrType FROM [%1]").arg(tabla)),
                  QStringList{QString::fromLatin1(c.estado)});
        // The preview reads the file as the import does.
        vt::ia::OpcionesCarga o;
        o.msDos = p.cCodigoChar == QLatin1String("DOS");
        EXPECT_TRUE(vt::ia::CargaTextoArchivo(e.path(QStringLiteral("datos/compras.txt")), o, false, false)
                        .texto.contains(c.nombre));
    }
}

// A UTF-8 file with one byte a Windows program wrote: its UTF-8 rows are stored as written, and the
// field holding that byte is refused, the record editor naming the byte; nothing is stored as other
// letters.
TEST(TemplateImport, AByteThatIsNoUtf8RefusesItsFieldOnly)
{
    const QByteArray cafe = "CAF\xC9 DEL PUERTO";
    compruebaRechazos({9, "nMesWrk nAno nDia cRut cNombre nActiv nTipoDoc lNumDoc dTotNeto dIva",
                       "3;2018;2;11111111-1;JOS\xC3\x89 PE\xC3\x91"
                       "A M\xC3\x9CLLER;cp;fa;4501;1000;190\r\n"
                       "3;2018;2;11111111-1;"
                           + cafe
                           + ";cp;fa;4502;1000;190\r\n"
                             "3;2018;2;11111111-1;FARMAC\xC3\x89UTICA PE\xC3\x91"
                             "A SpA;cp;fa;4503;1000;190\r\n"
                             // A U+FEFF in a field is a character of it, which Windows-1252 lacks.
                             "3;2018;2;11111111-1;\xEF\xBB\xBF"
                             "ACME SpA;cp;fa;4504;1000;190\r\n",
                       "1| |0;2|x|18014;3| |0;4|x|18014",
                       QStringLiteral("2|cNombre|CAF") + QChar(char16_t(vt::ia::kByteNoUtf8 + 0xC9))
                           + QStringLiteral(" DEL PUERTO|18014;4|cNombre|") + QChar(0xFEFF)
                           + QStringLiteral("ACME SpA|18014")});
    EngineInstall e;
    std::vector<CampoPlantilla> campos;
    int orden = 0;
    for (const char* col : {"nMesWrk", "nAno", "nDia", "cRut", "cNombre", "nActiv", "nTipoDoc", "lNumDoc"})
        campos.push_back(CampoPlantilla{idCampo(9, QLatin1String(col)), {}, ++orden, 0, 0});
    ASSERT_TRUE(e.importa(plantilla(9, QStringLiteral("CSV"), QStringLiteral(";"), campos),
                          "3;2018;2;11111111-1;JOS\xC3\x89 PE\xC3\x91"
                          "A M\xC3\x9CLLER;cp;fa;4501\r\n"
                          "3;2018;2;11111111-1;"
                              + cafe + ";cp;fa;4502\r\n"))
        << e.imp.ultimoError().toStdString();
    const QStringList nombres =
        e.filas(QStringLiteral("SELECT cNombre FROM [%1] ORDER BY lRegNum").arg(e.imp.tablas().value(0)));
    ASSERT_EQ(nombres.size(), 2);
    EXPECT_EQ(nombres.at(0), QString::fromUtf8("JOSÉ PEÑA MÜLLER"));
    EXPECT_EQ(vt::ia::detalleRechazo(vt::ia::kErrCaracter, nombres.at(1)),
              QString::fromUtf8(" (byte 0xC9, que no es UTF-8, en la posición 4)"));
}

TEST(TemplateImport, DelimitedLinesByAssociatedColumns)
{
    EngineInstall e;
    Plantilla p = fija();
    p.cTipoArch = QStringLiteral("CSV");
    p.cSepCampo = QStringLiteral(";");
    p.cDelimTexto = QStringLiteral("\"");
    p.cSepDec = QStringLiteral(".");
    p.bHeader = true;
    p.nSaltar = 1;
    // Columns: rut, mes, año, tipo, fecha, número, neto, origen, electrónico; the number comes quoted.
    const std::array<std::pair<int, int>, 9> orden{{{kRut, 1},
                                                    {kMes, 2},
                                                    {kAno, 3},
                                                    {kTipo, 4},
                                                    {kFecha, 5},
                                                    {kNumero, 6},
                                                    {kNeto, 7},
                                                    {kOrigen, 8},
                                                    {kElectronico, 9}}};
    p.registros.front().oCampos.clear();
    for (const auto& [id, ord] : orden)
        p.registros.front().oCampos.push_back(CampoPlantilla{id, {}, ord, 0, 0});
    ASSERT_TRUE(e.importa(p, "RUT;MES;ANO;TIPO;FECHA;NUM;NETO;ORIGEN;ELECTRONICO\r\n"
                             "11111111-1;3;2021;fa;2021-03-10;\"99\";1,234.5;n;s\n"
                             "22222222-2;3;2021;nc;10-03-2021;7\n"));
    EXPECT_EQ(e.registros(), (QStringList{"1| |0|3|2021|n|11111111-1|fa|2021-03-10 00:00:00|99|1234.5|",
                                          "2|x|18001|3|2021||22222222-2|nc|2021-03-10 00:00:00|7||"}));
    EXPECT_EQ(e.errores(), (QStringList{"12|2|bOrigenNacional||18001", "12|2|bDocE||18001"}));
}

// Records are written in groups: a file of several groups and a part of one, fixed-width and
// delimited, keeps each record's own values and each refusal's own text.
TEST(TemplateImport, ManyRecordsKeepTheirOwnValuesInEveryGroup)
{
    for (const bool delimitado : {false, true}) {
        SCOPED_TRACE(delimitado ? "delimited" : "fixed width");
        EngineInstall e;
        Plantilla p = fija();
        if (delimitado) {
            p.cTipoArch = QStringLiteral("CSV");
            p.cSepCampo = QStringLiteral(";");
            p.registros.front().oCampos = {{kMes, {}, 1, 0, 0},    {kAno, {}, 2, 0, 0},  {kOrigen, {}, 3, 0, 0},
                                           {kRut, {}, 4, 0, 0},    {kTipo, {}, 5, 0, 0}, {kFecha, {}, 6, 0, 0},
                                           {kNumero, {}, 7, 0, 0}, {kNeto, {}, 8, 0, 0}, {kElectronico, {}, 9, 0, 0}};
        }
        QByteArray contenido;
        QStringList esperados, errores;
        for (int i = 1; i <= 37; ++i) {
            const QString numeroRut = QString::number(10000000 + i);
            const QString rut = numeroRut + QLatin1Char('-') + DigitoVerificador(numeroRut);
            const QString numero = i == 20 ? QStringLiteral("9X%1").arg(i) : QString::number(i);
            const QString neto = QString::number(i * 10);
            contenido +=
                delimitado
                    ? QStringLiteral("03;2021;S;%1;FA;%2;%3;%4;S\r\n").arg(rut, kFechaTxt, numero, neto).toLatin1()
                    : linea("03", "2021", "S", rut, "FA", kFechaTxt, numero, neto);
            esperados << QStringLiteral("%1|%2|%3|3|2021|S|%4|FA|2021-03-10 00:00:00|%5|%6|")
                             .arg(i)
                             .arg(i == 20 ? "x" : " ")
                             .arg(i == 20 ? 18002 : 0)
                             .arg(rut, i == 20 ? QString() : numero, neto);
            if (i == 20)
                errores << QStringLiteral("12|20|lNumDoc|%1|18002").arg(numero);
        }
        ASSERT_TRUE(e.importa(p, contenido)) << e.imp.ultimoError().toStdString();
        EXPECT_EQ(e.registros(), esperados);
        EXPECT_EQ(e.errores(), errores);
    }
}

TEST(TemplateImport, FilterDosTextAndContinuousRecords)
{
    {
        EngineInstall e;
        Plantilla p = fija();
        p.cCodigoChar = QStringLiteral("DOS");
        p.bFiltro = true;
        p.filtro['*'] = QStringLiteral("0");
        p.registros.front().oCampos.push_back(CampoPlantilla{kNombre, {}, 10, 47, 5});
        QByteArray l = linea("03", "2021", "S", kRutTxt, "FA", kFechaTxt, "12*", "");
        l.insert(l.size() - 2, QByteArray("Pe\xA4"
                                          "a ",
                                          5));
        ASSERT_TRUE(e.importa(p, l));
        EXPECT_EQ(e.registros(),
                  QStringList{QString::fromUtf8("1| |0|3|2021|S|11111111-1|FA|2021-03-10 00:00:00|120||Peña")});
    }
    {
        EngineInstall e;
        Plantilla p = fija();
        p.bContinuos = true;
        p.nSaltar = 3;
        QByteArray uno = linea("03", "2021", "S", kRutTxt, "FA", kFechaTxt, "1", "");
        QByteArray dos = linea("03", "2021", "S", kRutTxt, "FA", kFechaTxt, "2", "");
        uno.chop(2);
        dos.chop(2);
        ASSERT_TRUE(e.importa(p, "XXX" + uno + dos + "\r\n"));
        const QStringList r = e.registros();
        ASSERT_EQ(r.size(), 2);
        EXPECT_TRUE(r.at(1).startsWith(QStringLiteral("2| |0|3|2021|S|11111111-1|FA|2021-03-10 00:00:00|2|")));
    }
}

// The header is a line of its own before the continuous text; the leading count is of characters
// after it. A line-by-line file skips its header among the leading lines.
TEST(TemplateImport, AHeaderLineBeforeContinuousRecords)
{
    QByteArray uno = linea("03", "2021", "S", kRutTxt, "FA", kFechaTxt, "1", "");
    QByteArray dos = linea("03", "2021", "S", kRutTxt, "FA", kFechaTxt, "2", "");
    uno.chop(2);
    dos.chop(2);
    const struct {
        const char* caso;
        bool continuos;
        QByteArray cabecera; // empty: none
        int nSaltar;
        QByteArray cuerpo;
    } casos[] = {
        {"header as wide as a record", true, QByteArray(uno.size(), 'H') + "\r\n", 2, "XX" + uno + dos + "\r\n"},
        {"shorter header", true, "MES ANO RUT\r\n", 2, "XX" + uno + dos + "\r\n"},
        {"no header", true, {}, 2, "XX" + uno + dos + "\r\n"},
        {"line by line", false, "MES ANO RUT\r\n", 2, "\r\n" + uno + "\r\n" + dos + "\r\n"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EngineInstall e;
        Plantilla p = fija();
        p.bContinuos = c.continuos;
        p.bHeader = !c.cabecera.isEmpty();
        p.nSaltar = c.nSaltar;
        ASSERT_TRUE(e.importa(p, c.cabecera + c.cuerpo)) << e.imp.ultimoError().toStdString();
        EXPECT_EQ(e.callBack.lRegBuenos, 2);
        EXPECT_EQ(e.callBack.lRegMalos, 0);
        const QStringList r = e.registros();
        ASSERT_EQ(r.size(), 2);
        EXPECT_TRUE(r.at(0).startsWith(QStringLiteral("1| |0|3|2021|S|11111111-1|FA|2021-03-10 00:00:00|1|")));
        EXPECT_TRUE(r.at(1).startsWith(QStringLiteral("2| |0|3|2021|S|11111111-1|FA|2021-03-10 00:00:00|2|")));
    }
}

// Continuous records as the pages save them: the page-7 preview the ruler stands over, breaks
// placed at the record's columns, the template saved and read back (and copied), the file
// imported. Every record comes in, a header line and leading characters or none; a stream that
// ends inside its last record shows it refused, with the field it cuts.
TEST(TemplateImport, ContinuousRecordsAsThePagesSaveThem)
{
    QByteArray registros[4];
    for (int i = 0; i < 4; ++i) {
        registros[i] = linea("03", "2021", "S", kRutTxt, "FA", kFechaTxt, QString::number(i + 1), "");
        registros[i].chop(2);
    }
    const QByteArray cuatro = registros[0] + registros[1] + registros[2] + registros[3];
    const struct {
        const char* caso;
        bool cabecera;
        int nulos;
        QByteArray flujo;
        QStringList esperados; // lRegNum|cRegState|nErrType|lNumDoc
        QStringList errores;   // lRegNum|cNomCampo|cData|nErrType
    } casos[] = {
        {"a header and 0", true, 0, cuatro, {"1| |0|1", "2| |0|2", "3| |0|3", "4| |0|4"}, {}},
        {"a header and 2", true, 2, "XX" + cuatro, {"1| |0|1", "2| |0|2", "3| |0|3", "4| |0|4"}, {}},
        {"no header and 0", false, 0, cuatro, {"1| |0|1", "2| |0|2", "3| |0|3", "4| |0|4"}, {}},
        {"a short last record",
         true,
         2,
         "XX" + cuatro.left(cuatro.size() - 11),
         {"1| |0|1", "2| |0|2", "3| |0|3", "4|x|18011|4"},
         {"4|dNetoOtros||18011"}},
    };
    const std::pair<const char*, int> asociados[] = {{"nMesWrk", 0}, {"nAno", 1},       {"bOrigenNacional", 2},
                                                     {"cRut", 3},    {"nTipoDoc", 4},   {"dFechaDoc", 5},
                                                     {"lNumDoc", 6}, {"dNetoOtros", 7}, {"bDocE", 8}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EngineInstall e;
        const QByteArray contenido =
            (c.cabecera ? QByteArray("MES ANO ORIGEN RUT\r\n") : QByteArray()) + c.flujo + "\r\n";
        e.writeFile(QStringLiteral("datos/compras.txt"), contenido);
        vt::ia::OpcionesCarga o;
        o.chkHeadRegistro = c.cabecera;
        o.chkRegistrosContinuos = true;
        o.txtNulos = QString::number(c.nulos);
        const QString preview =
            vt::ia::CargaTextoArchivo(e.path(QStringLiteral("datos/compras.txt")), o, true, true).texto;
        // The ruler's column 1 is the first character of the first record.
        ASSERT_TRUE(preview.startsWith(QString::fromLatin1(registros[0]))) << preview.toStdString();
        const vt::ia::TextoFormateado f = vt::ia::FormateaTexto(preview);
        const vt::ia::ColumnasFijas cortes =
            vt::ia::CargaColumnasFijo(f.texto, {2, 6, 7, 17, 19, 29, 35, 45, 46}, f.lLargoMaximo, false, {});
        Documento libro;
        libro.lId = 12;
        vt::db::Error err;
        ASSERT_TRUE(libro.Load(*e.app, err)) << err.text.toStdString();
        const RegistroDocumento& tipo = libro.registros.front();
        vt::ia::Asociacion asociacion;
        QStringList columnas;
        for (size_t k = 0; k < cortes.colCamposFijos.size(); ++k)
            columnas << QStringLiteral("Campo_%1").arg(k + 1);
        asociacion.carga(tipo, columnas);
        for (const auto& [nombre, columna] : asociados)
            for (size_t fila = 0; fila < tipo.oCampos.size(); ++fila)
                if (tipo.oCampos[fila].cNombre == QLatin1String(nombre))
                    asociacion.asigna(static_cast<int>(fila), columna);
        vt::ia::PaginasPlantilla pg;
        pg.lIdDoc = 12;
        pg.txtNombrePlantilla = QStringLiteral("Continuos");
        pg.chkHeadRegistro = c.cabecera;
        pg.txtNulos = o.txtNulos;
        pg.chkRegistrosContinuos = true;
        pg.registrosArchivo = {tipo};
        pg.colCamposFijos = cortes.colCamposFijos;
        pg.cRutContrib = QString::fromLatin1(vt::test::kRutContr);
        pg.cCarpetaLibro = QStringLiteral("Compras");
        pg.hoy = QDate(2021, 3, 5);
        Plantilla grabada;
        ASSERT_TRUE(vt::ia::GrabaPlantilla(*e.app, pg, asociacion, 0, grabada, err)) << err.text.toStdString();
        Plantilla leida;
        leida.lId = grabada.lId;
        ASSERT_TRUE(leida.Load(*e.app, err)) << err.text.toStdString();
        EXPECT_TRUE(leida.bContinuos);
        EXPECT_EQ(leida.nSaltar, c.nulos);
        const vt::ia::PaginasCopiadas copia = vt::ia::CargaPlantillaClone(leida, pg.txtHeader);
        EXPECT_TRUE(copia.chkRegistrosContinuos);
        EXPECT_EQ(copia.txtNulos, o.txtNulos);

        ASSERT_TRUE(e.importa(leida, contenido)) << e.imp.ultimoError().toStdString();
        EXPECT_EQ(e.filas(QStringLiteral("SELECT lRegNum, cRegState, nErrType, lNumDoc FROM compras_txt_R1 "
                                         "ORDER BY lRegNum")),
                  c.esperados);
        EXPECT_EQ(e.filas(QStringLiteral("SELECT lRegNum, cNomCampo, cData, nErrType FROM compras_txt_ERR WHERE "
                                         "nErrType = 18011")),
                  c.errores);
        EXPECT_EQ(e.callBack.lRegMalos, c.errores.size());
    }
}

namespace {
// Stops the import at the second progress notice, as the stop button would.
class DetieneAlSegundoAviso : public VistaAvance {
public:
    explicit DetieneAlSegundoAviso(WzCallBack& c) : callBack(c) {}
    void setAvance(int index, const QString&) override
    {
        // Index 2 shows at the start and at each notice.
        if (index == 2 && ++avisos == 3)
            callBack.bCancelar = true;
    }
    WzCallBack& callBack;
    int avisos = 0;
};
} // namespace

TEST(TemplateImport, AStopAtANoticeKeepsTheRowsWritten)
{
    EngineInstall e;
    DetieneAlSegundoAviso vista(e.callBack);
    e.callBack.setVista(&vista);
    e.callBack.nPasoAviso = 1;
    QByteArray contenido;
    for (int i = 1; i <= 50; ++i)
        contenido += linea("03", "2021", "S", kRutTxt, "FA", kFechaTxt, QString::number(i), "");
    ASSERT_TRUE(e.importa(fija(), contenido));
    EXPECT_TRUE(e.callBack.bCancelar);
    // Fifty lines of equal length: a notice each five.
    EXPECT_EQ(e.registros().size(), 10);
    EXPECT_EQ(e.callBack.lRegBuenos, 10);
    EXPECT_EQ(e.callBack.dByteTotal, contenido.size());
}

TEST(TemplateImport, AnEmptyImportFailsTheOwnCheckAndAMissingFileIsRefused)
{
    EngineInstall e;
    ASSERT_TRUE(e.importa(fija(), "\r\n"));
    const ImpArchivo::ErrorRevision r = e.imp.RevisaImportado();
    EXPECT_TRUE(r.bError);
    EXPECT_EQ(r.lError, vt::ia::kErrSinRegistros);

    EngineInstall sin;
    sin.imp.setPlantilla(fija());
    sin.imp.setAplicacion(*sin.app);
    sin.imp.setCallBack(sin.callBack);
    sin.imp.setArchivo(sin.path(QStringLiteral("datos/no.txt")));
    EXPECT_FALSE(sin.imp.Importar());
    EXPECT_FALSE(sin.imp.ultimoError().isEmpty());
}
