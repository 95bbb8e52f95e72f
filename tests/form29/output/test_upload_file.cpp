// The upload file FILESEND.TXT: a hand-made golden file byte for byte, the amount field, how
// fields fill the records, the gates of the code table, and the stops that leave no file.
#include "form29/output/UploadFile.h"
#include "platform/sii/UploadCheck.h"
#include "session/F29State.h"
#include "tests/form29/feed/FeedFixture.h"
#include "tests/form29/output/OutputFixture.h"

#include <QFile>

namespace {

// Drives the upload file from stored month data to the bytes on disk and holds each stage to
// values worked by hand. A test writes the month record and the taxpayer's names, then
// CargaCodigosArchivoF29 fills the numbered slots and GeneraArchivoF29 packs them into 82-byte
// records, so a changed figure, name or RUT needs both calls again, in that order. Failures show
// in three shared places: the message boxes, gEstadoGeneraF29 and the presence of the file. A test
// that runs several cases resets those it checks. amountDigits, SignoMonto and checkUploadBytes
// are also tested directly.
class RefusingChecker : public vt::sii::UploadChecker {
public:
    QString argument;
    int16_t nuc_sii(const QString& a) override
    {
        argument = a;
        return 1;
    }
};

// Gives each test the same taxpayer, 12.345.678-5 MUÑOZ ANA, and helpers that change the month
// through SQL.
class UploadFile : public vt::test::FeedFixture {
protected:
    void SetUp() override
    {
        FeedFixture::SetUp();
        gRutContribuyenteFmt = QStringLiteral("12.345.678-5");
        // The empty NC_MATERNO and the zeroed ids keep other taxpayer data out of the file, so the
        // expected field counts depend on these two names and the month's codes. Tests that count
        // fields or compare whole files rely on this.
        install.exec(QStringLiteral("UPDATE ADM_NCONTRIB SET NC_PATERNO = ?, NC_MATERNO = '', NC_NOMBRE = ?, "
                                    "ID_TIPOCONTRIB = 1, ID_COMUNA = 0, ID_REGION = 0, ID_ACTIV = 0, "
                                    "ID_COMUNA_POSTAL = 0, ID_REGION_POSTAL = 0 WHERE ID_CONTRIB = ?"),
                     {QStringLiteral("MUÑOZ"), QStringLiteral("ANA"), gIdContribuyente});
    }
    void TearDown() override
    {
        // The checker is global to the process, so one installed by a test must not outlive it.
        vt::sii::install(nullptr);
        FeedFixture::TearDown();
    }
    // Takes the body of an SQL SET clause. Columns that are not named keep their values, so a
    // second call in a test must zero what the first one set. The ASSERT inside ends this helper
    // only, not the calling test.
    void setMonth(const QString& assignments)
    {
        // The month record may lack the columns these tests assign; b750 serves as the sign that
        // it has been widened already.
        if (!gRsF29.hasField(QStringLiteral("b750")))
            vt::test::widenMonthRecord();
        execF29(QStringLiteral("UPDATE F29_") + vt::f29::workingMonthTwoDigits() + QStringLiteral(" SET ")
                + assignments);
        // The UPDATE goes past the open recordset, which would otherwise go on showing the old
        // figures.
        ASSERT_TRUE(gRsF29.requery());
    }
    // Puts one code in the store table for the working month. The old row is deleted first, so
    // repeated calls leave a single row for the code.
    void storeCode(const char* codigo, double valor)
    {
        execF29(QStringLiteral("DELETE FROM F29_child_1 WHERE f29Mes = ? AND f29Codigo = ?"),
                {vt::f29::workingMonthTwoDigits(), QLatin1String(codigo)});
        execF29(QStringLiteral("INSERT INTO F29_child_1 (f29Mes, f29Codigo, f29Valor) VALUES (?, ?, ?)"),
                {vt::f29::workingMonthTwoDigits(), QLatin1String(codigo), valor});
    }
    // Lists the numbers of the slots that hold something. Slots count from 1, and one holding just
    // blanks is taken as empty. Comparing the whole list also catches a slot filled by mistake,
    // which a check of single slots would miss.
    QStringList filledSlots()
    {
        QStringList out;
        for (int i = 1; i <= 240; ++i)
            if (!vt::output::uploadFields()[i].trimmed().isEmpty())
                out << QString::number(i);
        return out;
    }
};

TEST_F(UploadFile, GoldenFile)
{
    // The three columns cover three ways of writing: a negative amount, a rate stored as a
    // fraction and a check box.
    setMonth(QStringLiteral("ndc502 = -1900, ndc115 = 0.0125, b750 = 1"));
    storeCode("751", 5000);
    ASSERT_TRUE(CargaCodigosArchivoF29()) << boxes().join('|').toStdString();
    ASSERT_TRUE(GeneraArchivoF29()) << boxes().join('|').toStdString();

    QByteArray golden;
    // The header starts with 0, then the period 202103; six digits from offset 11 count the
    // records, header included, so three detail records give 000004. The nine characters of the
    // RUT follow without points or dash.
    golden += "02021030029000004123456785006020000000000000000000000000000000000000000000WIN    \n";
    // A detail record is "1", four fields of 20 characters and a newline: 1 + 80 + 1 = 82 bytes.
    // An amount field is a four-digit code, a sign and 15 characters; a text field has a blank
    // where the sign would be. The stored 0.0125 comes out times 100, as 1.25.
    golden += "1"
              "0015 202103         "
              "0003 123456785      "
              "0502-000000000001900"
              "0115+000000000001.25"
              "\n";
    // The ticked box is written as the word TRUE, and code 0091 is present although its amount is
    // zero. Ñ is the single byte D1, so the name still fills its field exactly.
    golden += "1"
              "0750 TRUE           "
              "0001 MU\xD1OZ          "
              "0005 ANA            "
              "0091+000000000000000"
              "\n";
    // Eleven fields need three records of four, and the twelfth place is filled with 20 blanks.
    // Code 0751 comes from the store table, not from the month record.
    golden += "1"
              "0547+000000000000000"
              "8707+000000000000002"
              "0751+000000000005000"
              "                    "
              "\n";
    EXPECT_EQ(bytes(vt::output::uploadFilePath()), golden);
    EXPECT_EQ(vt::sii::checkUploadBytes(golden), 0);
}

TEST_F(UploadFile, AmountField)
{
    // The field is 15 characters, with the decimal point counted among them: 1.25 takes four and
    // gets eleven zeros in front. 123456789012345 fills it exactly, while 1e15 has 16 digits and
    // yields no value.
    const std::pair<double, const char*> cases[] = {
        {1234567, "000000001234567"},      {2500, "000000000002500"}, {1.25, "000000000001.25"},
        {0.5, "0000000000000.5"},          {0, "000000000000000"},    {123456789012345, "123456789012345"},
        {100 * 0.0125, "000000000001.25"}, {1e15, nullptr},
    };
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE(value);
        const auto digits = vt::output::amountDigits(value);
        if (text)
            EXPECT_EQ(digits.value_or(QStringLiteral("(none)")), QLatin1String(text));
        else
            EXPECT_FALSE(digits.has_value());
    }
    EXPECT_EQ(SignoMonto(-1), "-");
    // Zero has a sign of its own here, although the zero amounts in the golden file carry a plus.
    EXPECT_EQ(SignoMonto(0), "*");
}

// A fraction is rounded to the places left beside the whole part and the point; only a whole
// part wider than the field is refused.
TEST_F(UploadFile, FractionsAreFittedToTheField)
{
    // Six whole digits and the point leave eight decimals, so 125999.53704687502 becomes
    // 125999.53704688. Below 1 the whole part takes no place, leaving 14 decimals. With 14 or 15
    // whole digits no decimal fits and the value is rounded to an integer. Zeros left at the end
    // by rounding go, with the point, as in 1.0000000000000002.
    const std::pair<double, const char*> cases[] = {
        {125999.53704687502, "125999.53704688"}, {0.1234567890123456, ".12345678901235"},
        {0.000001234, "00000.000001234"},        {1.0000000000000002, "000000000000001"},
        {12.345678901234567, "12.345678901235"}, {1234567890123.46, "1234567890123.5"},
        {12345678901234.7, "012345678901235"},   {123456789012345.6, "123456789012346"},
        {999999999999999.0, "999999999999999"},  {1e15 + 2, nullptr},
    };
    for (const auto& [value, text] : cases) {
        // Seventeen significant digits tell apart any two doubles, so neighbouring cases stay
        // distinct in a failure message.
        SCOPED_TRACE(QString::number(value, 'g', 17).toStdString());
        const auto digits = vt::output::amountDigits(value);
        if (text)
            EXPECT_EQ(digits.value_or(QStringLiteral("(none)")), QLatin1String(text));
        else
            EXPECT_FALSE(digits.has_value());
    }

    // The value that was refused goes into the file.
    setMonth(QStringLiteral("ndc585 = 125999.53704687502"));
    ASSERT_TRUE(CargaCodigosArchivoF29()) << boxes().join('|').toStdString();
    EXPECT_EQ(vt::output::uploadFields()[3], "0585+125999.53704688");
    ASSERT_TRUE(GeneraArchivoF29()) << boxes().join('|').toStdString();
}

// A RUT below 10.000.000 keeps the nine characters of its field with a leading zero, and a "k"
// check digit is written "K"; the whole file byte for byte.
TEST_F(UploadFile, ShortRutsAndCheckDigitK)
{
    struct Case {
        const char* fmt;
        const char* plain;
    };
    // The first two spellings, a leading blank and a leading zero, must give the same nine
    // characters: " 5.126.663-3" loses its points and dash, and the blank becomes 0.
    const Case cases[] = {
        {" 5.126.663-3", "051266633"},
        {"05.126.663-3", "051266633"},
        {" 6.000.000-k", "06000000K"},
        {"12.345.006-k", "12345006K"},
    };
    setMonth(QStringLiteral("ndc502 = 1900"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fmt);
        gRutContribuyenteFmt = QLatin1String(c.fmt);
        ASSERT_TRUE(CargaCodigosArchivoF29()) << boxes().join('|').toStdString();
        ASSERT_TRUE(GeneraArchivoF29()) << boxes().join('|').toStdString();
        const QByteArray rut(c.plain);
        QByteArray golden;
        // The seven standing fields and code 0502 make eight, which fill two detail records with
        // no blank field; with the header the count is 3.
        golden += "02021030029000003" + rut + "006020000000000000000000000000000000000000000000WIN    \n";
        golden += "1"
                  "0015 202103         "
                  "0003 "
                  + rut
                  + "      "
                    "0502+000000000001900"
                    "0001 MU\xD1OZ          "
                    "\n";
        golden += "1"
                  "0005 ANA            "
                  "0091+000000000000000"
                  "0547+000000000000000"
                  "8707+000000000000002"
                  "\n";
        EXPECT_EQ(bytes(vt::output::uploadFilePath()), golden);
    }
    EXPECT_TRUE(boxes().isEmpty());
}

// A name holding line breaks is written on one line: the file stays whole and is accepted.
TEST_F(UploadFile, LineBreaksInNamesBecomeBlanks)
{
    // The pair CR LF must become one blank, not two: "MUÑOZ PEREZ" is 11 characters and gets four
    // blanks of padding. The CR at the end of the other name merges into the padding.
    install.exec(QStringLiteral("UPDATE ADM_NCONTRIB SET NC_PATERNO = ?, NC_NOMBRE = ? WHERE ID_CONTRIB = ?"),
                 {QStringLiteral("MUÑOZ\r\nPEREZ"), QStringLiteral("ANA\nMARIA\r"), gIdContribuyente});
    setMonth(QStringLiteral("ndc502 = 0"));
    ASSERT_TRUE(CargaCodigosArchivoF29());
    ASSERT_TRUE(GeneraArchivoF29()) << boxes().join('|').toStdString();
    const QByteArray file = bytes(vt::output::uploadFilePath());
    EXPECT_EQ(vt::sii::checkUploadBytes(file), 0);
    EXPECT_TRUE(file.contains("0001 MU\xD1OZ PEREZ    ")) << file.toStdString();
    EXPECT_TRUE(file.contains("0005 ANA MARIA      ")) << file.toStdString();
    EXPECT_FALSE(file.contains('\r'));
    EXPECT_TRUE(boxes().isEmpty());
}

// A name holding a character the file's code page lacks makes no file, and the box names the
// datum and the character; one the code page has (Œ, the euro sign) is written.
TEST_F(UploadFile, ANameCharacterTheFileCannotCarryIsReported)
{
    const struct {
        const char *paterno, *nombre;
        const char* datum; // nullptr: the file is made
        const char* character;
    } kCases[] = {
        {"PANADERÍA \xF0\x9F\xA5\x96 SUR", "", "Razón Social o Apellido Paterno", "\xF0\x9F\xA5\x96"},
        {"MUÑOZ", "ANA \xCE\xA9", "Nombres", "\xCE\xA9"},
        {"CAFÉ \xC5\x92 \xE2\x82\xAC", "ANA", nullptr, nullptr},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.paterno);
        install.messages().clear();
        // A file left by an earlier case would make the existence check below meaningless, and a
        // state left at 2 would hide that this case sets it.
        QFile::remove(vt::output::uploadFilePath());
        gEstadoGeneraF29 = 1;
        install.exec(QStringLiteral("UPDATE ADM_NCONTRIB SET NC_PATERNO = ?, NC_NOMBRE = ? WHERE ID_CONTRIB = ?"),
                     {QString::fromUtf8(c.paterno), QString::fromUtf8(c.nombre), gIdContribuyente});
        setMonth(QStringLiteral("ndc502 = 0"));
        // Loading the codes succeeds even with the bad name; the refusal comes when the file is
        // made.
        ASSERT_TRUE(CargaCodigosArchivoF29());
        if (!c.datum) {
            EXPECT_TRUE(GeneraArchivoF29()) << boxes().join('|').toStdString();
            EXPECT_TRUE(bytes(vt::output::uploadFilePath()).contains("0001 CAF\xC9 \x8C \x80"));
            continue;
        }
        EXPECT_FALSE(GeneraArchivoF29());
        EXPECT_EQ(gEstadoGeneraF29, 2);
        EXPECT_FALSE(QFile::exists(vt::output::uploadFilePath()));
        ASSERT_EQ(boxes().size(), 1);
        EXPECT_TRUE(boxes().first().contains(QString::fromUtf8(c.datum))) << boxes().first().toStdString();
        EXPECT_TRUE(boxes().first().contains(QString::fromUtf8(c.character))) << boxes().first().toStdString();
    }
}

TEST_F(UploadFile, FieldCountsMakeTheRecords)
{
    // With the seven fields every 2021 month has (period, RUT, 0091, 0547, 8707, two names).
    struct Case {
        const char* what;
        const char* paterno;
        const char* nombre;
        const char* extra;
        int detailRecords;
        // Number of 20-blank fields closing the last record: nine fields take three records, 12
        // places, and leave three blank.
        qsizetype lastBlankFields;
    };
    const Case cases[] = {
        {"eight fields", "MUÑOZ", "ANA", "ndc502 = 19", 2, 0},
        {"nine fields", "MUÑOZ", "ANA", "ndc502 = 19, ndc503 = 1", 3, 3},
        {"six fields", "MUÑOZ", "", "ndc502 = 0", 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        install.exec(QStringLiteral("UPDATE ADM_NCONTRIB SET NC_PATERNO = ?, NC_NOMBRE = ? WHERE ID_CONTRIB = ?"),
                     {QString::fromUtf8(c.paterno), QString::fromUtf8(c.nombre), gIdContribuyente});
        // Both codes are zeroed before the case's own assignment because the previous case's
        // figures are still in the record. The later assignment to the same column has to win.
        setMonth(QStringLiteral("ndc502 = 0, ndc503 = 0, ") + QLatin1String(c.extra));
        ASSERT_TRUE(CargaCodigosArchivoF29());
        ASSERT_TRUE(GeneraArchivoF29());
        const QByteArray file = bytes(vt::output::uploadFilePath());
        // Eight fields give two detail records and the header, 3 * 82 = 246 bytes, and the count
        // at offset 11 must agree with that.
        ASSERT_EQ(file.size(), 82 * (c.detailRecords + 1));
        EXPECT_EQ(file.mid(11, 6).toInt(), c.detailRecords + 1);
        const QByteArray last = file.right(82);
        qsizetype blankFields = 0;
        // The fields of a record start at offset 1, after the record type, and follow each other
        // every 20 bytes.
        for (int f = 0; f < 4; ++f)
            blankFields += last.mid(1 + f * 20, 20) == QByteArray(20, ' ') ? 1 : 0;
        EXPECT_EQ(blankFields, c.lastBlankFields);
    }
}

TEST_F(UploadFile, CodeTableGates)
{
    setMonth(QStringLiteral("ndc742 = 5, ndc743 = 0, ndc744 = 0, ndc745 = 0, ndc714 = 3, ndc715 = 0, ndc724 = -4"));
    ASSERT_TRUE(CargaCodigosArchivoF29());
    EXPECT_EQ(vt::output::uploadFields()[186], "0743+000000000000000"); // forced by 742
    EXPECT_EQ(vt::output::uploadFields()[188].trimmed(), "");           // 744 is 0
    EXPECT_EQ(vt::output::uploadFields()[7].trimmed(), "");             // 715 is 0
    EXPECT_EQ(vt::output::uploadFields()[167].trimmed(), "");           // negative counts as 0
    EXPECT_EQ(filledSlots(), (QStringList{"1", "2", "96", "159", "164", "185", "186"}));

    // The record of the old month is closed before the period changes; the templates for 2005 must
    // exist before that period can be opened.
    gRsF29.close();
    setPeriod(2005, 3);
    ASSERT_TRUE(vt::f29::copyTaxpayerTemplates(2005));
    vt::db::Error err;
    ASSERT_TRUE(vt::f29::openF29Period(err)) << err.text.toStdString();
    setMonth(QStringLiteral("ndc708 = 1, ndc700 = 1, ndc710 = 1, ndc707 = 1, ndc585 = 2"));
    ASSERT_TRUE(CargaCodigosArchivoF29());
    // Of the five codes set for March 2005 just 585 reaches a slot, number 3. The other five slots
    // are the ones also filled in 2021.
    EXPECT_EQ(filledSlots(), (QStringList{"1", "2", "3", "96", "159", "164"}));
}

TEST_F(UploadFile, StopsLeaveNoFile)
{
    // An amount too wide for its field names its code.
    setMonth(QStringLiteral("ndc585 = 1e16"));
    EXPECT_FALSE(CargaCodigosArchivoF29());
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes().first().contains("0585")) << boxes().first().toStdString();
    EXPECT_EQ(gEstadoGeneraF29, 2);

    // A store that cannot be read.
    install.messages().clear();
    gEstadoGeneraF29 = 1;
    // The amount goes back to 0 so that the missing store table is the only cause left for the
    // second stop.
    setMonth(QStringLiteral("ndc585 = 0"));
    execF29(QStringLiteral("DROP TABLE F29_child_1"));
    EXPECT_FALSE(CargaCodigosArchivoF29());
    EXPECT_EQ(gEstadoGeneraF29, 2);
    EXPECT_EQ(boxes().size(), 1);
}

TEST_F(UploadFile, ARefusedFileIsDeleted)
{
    // The unique_ptr passed to install owns the checker; the raw pointer stays only to read the
    // recorded argument, so it must not be used once the checker is replaced.
    auto* refusing = new RefusingChecker;
    vt::sii::install(std::unique_ptr<vt::sii::UploadChecker>(refusing));
    gEstadoGeneraF29 = 1;
    setMonth(QStringLiteral("ndc585 = 2"));
    ASSERT_TRUE(CargaCodigosArchivoF29());
    EXPECT_FALSE(GeneraArchivoF29());
    // The checker gets the path with one blank after it, and the comparison holds that exact form.
    EXPECT_EQ(refusing->argument, vt::output::uploadFilePath() + QLatin1Char(' '));
    EXPECT_FALSE(QFile::exists(vt::output::uploadFilePath()));
    EXPECT_EQ(gEstadoGeneraF29, 2);
    EXPECT_EQ(boxes(), QStringList{"Error : Producto entregado por el SII ha fallado. Consulte a su proveedor."});
}

TEST(UploadCheck, StandInRefusesBadShapes)
{
    // The count of 000002 stands for this header and one detail record, the shape the first check
    // accepts.
    const QByteArray header = "02021030029000002123456785006020000000000000000000000000000000000000000000WIN    \n";
    const QByteArray detail = "10015 202103         0003 123456785      " + QByteArray(40, ' ') + "\n";
    EXPECT_EQ(vt::sii::checkUploadBytes(header + detail), 0);
    QByteArray crlf = header + detail;
    // Each record grows from 82 to 83 bytes, so line ends translated on the way to disk would make
    // the file unacceptable.
    crlf.replace("\n", "\r\n");
    EXPECT_NE(vt::sii::checkUploadBytes(crlf), 0);
    EXPECT_NE(vt::sii::checkUploadBytes(header + detail + detail), 0); // count says two records
    // The record keeps its length, 1 + 20 + 60 and the newline, and the count still fits; the
    // amount, however, ends in a letter.
    QByteArray badAmount = header + "10585+00000000000012x" + QByteArray(60, ' ') + "\n";
    EXPECT_NE(vt::sii::checkUploadBytes(badAmount), 0);
}

} // namespace
