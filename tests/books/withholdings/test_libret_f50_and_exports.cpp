// The Form 50 entry dialog offscreen, and the two spreadsheet exports read back from their files.
#include "books/store/Referencias.h"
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
#include <QRegularExpression>
#include <QTest>

namespace vt::test {
namespace {

// Adds a lookup of the dialog's widgets by object name, so the tests drive the same controls a
// user does.
class Form50Dialog : public WithholdingsFixture {
protected:
    template <class T>
    static T* child(QWidget& w, const char* name)
    {
        T* c = w.findChild<T*>(QLatin1String(name));
        // EXPECT, because ASSERT cannot be used in a function that returns a value. A wrong name
        // or type is reported here, and the caller then gets null.
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
};

TEST_F(Form50Dialog, NewRowListsAndSavedCodes)
{
    // Key 0 makes the dialog start a new row; any other value is the nlNumItem of the row to load.
    // It must be set before the dialog is constructed.
    gIdRegistro = 0;
    // Set ahead of the constructor, since the list of certificate years is already filled when the
    // dialog is first looked at.
    gSesionLibros.nAno = 2019;
    LibRetDetF50 d;
    EXPECT_EQ(child<QComboBox>(d, "CmbPais")->count(), 241);
    EXPECT_EQ(child<QComboBox>(d, "CmbRelacion")->count(), 28);
    EXPECT_EQ(child<QComboBox>(d, "CmbConvenio")->count(), 45);
    EXPECT_EQ(child<QComboBox>(d, "CmbTRenta")->count(), 16);
    EXPECT_EQ(child<QComboBox>(d, "CmbConvenio")->itemData(0).toInt(), 0);
    // Index 27 is the last of the 28 entries, yet its code is 99: the item data holds the code,
    // and the position says nothing about it.
    EXPECT_EQ(child<QComboBox>(d, "CmbRelacion")->itemData(27).toInt(), 99);
    EXPECT_EQ(child<QComboBox>(d, "CmbTRenta")->itemData(1).toInt(), 6);
    // Certificate years run from 2013 to 2021, past a working year of 2019.
    auto* anos = child<QComboBox>(d, "cmbAno");
    EXPECT_EQ(anos->itemText(0), QStringLiteral("2013"));
    EXPECT_EQ(anos->itemText(anos->count() - 1), QStringLiteral("2021"));
    // Back to the year SetUp opened, before anything is entered or saved.
    gSesionLibros.nAno = 2021;
    // A new row opens with a type already chosen, here 51, the first Form 50 type of group 37.
    EXPECT_EQ(child<QComboBox>(d, "cmbImpto")->currentData().toInt(), 51);

    // The last digit is the check digit: the weighted sum of 12345678 is 138, 138 mod 11 is 6, and
    // 11 - 6 = 5.
    child<TextRut>(d, "trtRutEmp")->setValue(QStringLiteral("123456785")); // type 51 asks for a RUT
    child<QLineEdit>(d, "TglRefExp")->setText(QStringLiteral("US-99"));
    child<TextGeneral>(d, "tglRazSoc")->setText(QStringLiteral("Acme Inc"));
    child<QLineEdit>(d, "txtDia")->setText(QStringLiteral("7"));
    child<TextNumero>(d, "TnoNumDoc")->setValue(12);
    // Selects by stored code. A code missing from the list gives index -1, which clears the
    // selection and makes the later checks fail.
    auto pick = [&](const char* combo, int data) {
        auto* c = child<QComboBox>(d, combo);
        c->setCurrentIndex(c->findData(data));
    };
    auto* pais = child<QComboBox>(d, "CmbPais");
    // The country is found by its full caption, which has to match exactly; the row saved below
    // must then hold just the code "us".
    pais->setCurrentIndex(pais->findText(QString::fromUtf8("Estados Unidos de América - us")));
    pick("CmbRelacion", 99);
    pick("CmbConvenio", 21);
    pick("CmbTRenta", 12);
    child<TextNumero>(d, "tnoBruto")->setValue(1000000);
    // Setting a value from code does not raise editingFinished, which Qt sends when a user leaves
    // the field, so the signal that starts the calculation is sent by hand.
    emit child<TextNumero>(d, "tnoBruto")->editingFinished();
    // The two results can be checked against each other. Net = gross - tax + credit gives a credit
    // of 783132 - 1000000 + 421687 = 204819, and 35% of 1000000 + 204819 is 421686.65, rounded to
    // 421687.
    EXPECT_EQ(child<TextNumero>(d, "tnoImpto")->value(), 421687);
    EXPECT_EQ(child<TextNumero>(d, "tnoNeto")->value(), 783132);
    vt::test::snapshot(d, QStringLiteral("libretdetf50"));
    child<QPushButton>(d, "cmdAceptar")->click();
    // On a refusal the captured message boxes are printed, which tells which check stopped the
    // save.
    ASSERT_EQ(d.result(), QDialog::Accepted) << boxes().join('|').toStdString();
    // Joining the columns compares the whole row at once and shows all of them on a failure. No
    // WHERE is needed, as this is the one row in the table.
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

// An Argentine tax id not in the CUIT form is refused with its own warning (exclamation), once.
TEST_F(Form50Dialog, ArgentineTaxIdRefusedWithAWarning)
{
    gIdRegistro = 0;
    LibRetDetF50 d;
    auto* pais = child<QComboBox>(d, "CmbPais");
    pais->setCurrentIndex(pais->findText(QStringLiteral("Argentina - ar")));
    child<QLineEdit>(d, "TglRefExp")->setText(QStringLiteral("20-123"));
    child<TextGeneral>(d, "tglRazSoc")->setText(QStringLiteral("Acme SA"));
    // Emptied just before the click, so that the comparison of the whole list below proves both
    // the text and that a single box appeared.
    install.messages().clear();
    child<QPushButton>(d, "cmdAceptar")->click();
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("Tax-ID debe tener formato de CUIT (Tax-ID argentino) : "
                                                  "ZZ-XXXXXXXX-X")});
    ASSERT_NE(install.messages().lastBox(), nullptr);
    EXPECT_EQ(install.messages().lastBox()->icon, vt::msg::Icon::Exclamation);
    // The refusal must come before anything is written.
    EXPECT_EQ(count(), 0);
}

TEST_F(Form50Dialog, EscOnANewRowAsksAsCancelDoes)
{
    gIdRegistro = 0;
    LibRetDetF50 d;
    d.show();
    // The answer has to be queued before the key press, because the question is asked and answered
    // while the key is being handled.
    install.messages().queueAnswer(vt::msg::Answer::No);
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_EQ(boxes().last(),
              QString::fromUtf8("¿Está seguro que desea cancelar el ingreso de datos para el nuevo Registro?"));
    EXPECT_TRUE(d.isVisible()) << "No keeps the entry";
    // Each Esc asks again and uses up one answer, so the second press needs its own.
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
    // With no type there is no rate to apply, so a gross of 1000000 must still leave these three
    // amounts at zero.
    for (const char* campo : {"tnoIncremento", "tnoImpto", "tnoCredito"})
        EXPECT_EQ(child<TextNumero>(d, campo)->value(), 0) << campo;
    child<QPushButton>(d, "cmdAceptar")->click();
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_TRUE(boxes().last().startsWith(QString::fromUtf8("Los parámetros de retenciones de la instalación")));
    EXPECT_EQ(scalar(nol(), QStringLiteral("SELECT Count(*) FROM Retenciones")).toInt(), 0);
}

TEST_F(Form50Dialog, StoredRowShowsItsCodesAndRefusesWithTheCheck)
{
    // 165 is 16.5% of 1000, the rate stored on the row below. The parameters give type 85 a rate
    // of 0, or a few tenths in the versions between, so a recalculation on loading would change
    // the tax.
    const int32_t item = addRow(85, 1000, 165, QStringLiteral("011111111"), 10, 1, QStringLiteral("3"));
    exec(nol(),
         QStringLiteral("UPDATE Retenciones SET CODPAIS = 'pe', TipoRel = 11, PAISCONV = 96, OECD = 10, "
                        "ndTasa = 16.5, FECCERT = '2023-05-10 00:00:00' WHERE nlNumItem = ?"),
         {item});
    // The constructor loads the row with this key, so the UPDATE above has to come first.
    gIdRegistro = item;
    LibRetDetF50 d;
    // A certificate year past the list loads as stored.
    EXPECT_EQ(child<QComboBox>(d, "cmbAno")->currentText(), QStringLiteral("2023"));
    EXPECT_EQ(child<QComboBox>(d, "cmbMes")->currentData().toInt(), 5);
    EXPECT_EQ(child<QComboBox>(d, "CmbPais")->currentText(), QString::fromUtf8("Perú - pe"));
    EXPECT_EQ(child<QComboBox>(d, "CmbConvenio")->currentData().toInt(), 96);
    EXPECT_EQ(child<QComboBox>(d, "cmbPorc")->currentText(), QStringLiteral("16.5"));
    EXPECT_EQ(child<TextNumero>(d, "tnoImpto")->value(), 165); // loading recomputes nothing
    // The stored row names no export reference, so the payee is typed in here; the income type
    // cleared next is then what the save complains about.
    child<TextGeneral>(d, "tglRazSoc")->setText(QStringLiteral("Payee"));
    child<QComboBox>(d, "CmbTRenta")->setCurrentIndex(-1);
    child<QPushButton>(d, "cmdAceptar")->click();
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(boxes().last(), QStringLiteral("Debe Selecionar tipo Renta OECD"));
}

TEST_F(Form50Dialog, TotalizedMonthRefusesTheSameTypeTwice)
{
    // Switches the session to totalized entry, where a month holds one row per type. The dialog is
    // built after it.
    gSesionLibros.nTipoIngreso = 1;
    // Totalized rows carry this filler in place of a RUT, as the final count also shows, so the
    // seeded row has to use it to be found as a duplicate.
    addRow(51, 100, 35, QStringLiteral("TTTTTTTTT"));
    gIdRegistro = 0;
    LibRetDetF50 d;
    auto* tipos = child<QComboBox>(d, "cmbImpto");
    tipos->setCurrentIndex(tipos->findData(51));
    // Qt raises activated for a choice made by a user, not for setCurrentIndex, so it is sent by
    // hand to make the dialog react to the new type.
    emit tipos->activated(tipos->currentIndex());
    child<QLineEdit>(d, "txtDia")->setText(QStringLiteral("7"));
    // Selects by position, unlike the code lookup in the first test, since here any filled-in
    // choice will do.
    auto pick = [&](const char* combo, int index) { child<QComboBox>(d, combo)->setCurrentIndex(index); };
    pick("CmbPais", 0);
    pick("CmbRelacion", 0);
    // Position 0 of this list holds code 0, so the next entry is taken to have a real code.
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
    // The RUT typed above is not stored: the row gets the filler and no export reference.
    EXPECT_EQ(count(QStringLiteral("nbTipo = 53 AND sRut = 'TTTTTTTTT' AND nlNumItemRefExp = 0")), 1);
}

// Sends the exports to a temporary folder and replaces the process service with a scripted one,
// which records the documents to be opened instead of starting a spreadsheet program.
class Exports : public Form50Dialog {
public:
    // Public so that checkForm50Layout, a free function, can take it as a parameter.
    struct Parts;

protected:
    QTemporaryDir out;
    // Not owned. It points into the service handed to install and is valid until TearDown puts the
    // previous one back.
    vt::proc::ScriptedProcesses* procs = nullptr;
    std::unique_ptr<vt::proc::Service> previous;

    void SetUp() override
    {
        Form50Dialog::SetUp();
        books::setWithholdingsExportFolder(out.path());
        auto p = std::make_unique<vt::proc::ScriptedProcesses>();
        // Taken before the move, which leaves p empty.
        procs = p.get();
        previous = vt::proc::install(std::move(p));
    }
    void TearDown() override
    {
        // The scripted service that install returns here is dropped and destroyed, so procs must
        // not be used afterwards.
        vt::proc::install(std::move(previous));
        // The folder setting outlives the fixture, while the temporary directory is deleted with
        // it.
        books::setWithholdingsExportFolder(QString());
    }
    Parts parts();
    QString workbook();
};

// The parts of the only workbook opened: shared strings, first sheet, workbook, styles.
struct Exports::Parts {
    QString strings, sheet, book, styles;
    QString all() const { return strings + sheet + book; }
};

Exports::Parts Exports::parts()
{
    const QStringList opened = procs->openedDocuments();
    // Holds for the whole test, so parts must be called before a second workbook is opened.
    EXPECT_EQ(opened.size(), 1);
    const QString dir = out.path() + QStringLiteral("/x");
    // Clears what an earlier call unpacked, so that an old part cannot be read in place of a
    // missing one.
    QDir(dir).removeRecursively();
    // value(0) gives an empty path when nothing was opened, so the failure is reported here rather
    // than by an out-of-range access.
    EXPECT_EQ(vt::zip::unpackArchive(opened.value(0), dir), 0);
    const auto read = [&](const char* part) {
        QFile f(dir + QLatin1Char('/') + QLatin1String(part));
        // A part that cannot be read comes back empty. Checks that a text is present then fail,
        // but checks that one is absent would pass, so each test needs some of the first kind.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    return {read("xl/sharedStrings.xml"), read("xl/worksheets/sheet1.xml"), read("xl/workbook.xml"),
            read("xl/styles.xml")};
}
QString Exports::workbook() { return parts().all(); }

TEST_F(Exports, BookExportWritesTheListingWithTheRelationshipCode)
{
    exec(nol(), QStringLiteral("INSERT INTO mPersonas (sRut, sNombre) VALUES ('012345678', 'Ana')"));
    const int32_t item = addRow(1, 1000, 115, QStringLiteral("012345678"));
    exec(nol(), QStringLiteral("UPDATE Retenciones SET TipoRel = 11 WHERE nlNumItem = ?"), {item});
    vt::db::Recordset rs;
    ASSERT_TRUE(AbrirRetencionesMes(rs, 10, 1, 3));
    ExportaLibroRetExcel(rs);
    const Parts p = parts();
    const QString x = p.all();
    EXPECT_TRUE(x.contains(QStringLiteral("Libro de Retenciones")));
    EXPECT_TRUE(x.contains(QStringLiteral("01.234.567-8 ")));
    // The net of the row: 1000 - 115 + 0.
    EXPECT_TRUE(x.contains(QStringLiteral("<v>885</v>")));
    // "Tipo" (column F) holds the relationship code as a number, not the type's caption.
    EXPECT_TRUE(p.sheet.contains(QStringLiteral("<c r=\"F2\"><v>11</v></c>"))) << p.sheet.toStdString();
    // The parameters give type 1 this gloss, "G " plus its description, so it would appear if the
    // caption were written.
    EXPECT_FALSE(x.contains(QStringLiteral("G Honorarios")));

    // An empty listing says so and opens nothing.
    vt::db::Recordset vacio;
    // The row was added to month 10, so month 11 has none.
    ASSERT_TRUE(AbrirRetencionesMes(vacio, 11, 1, 3));
    ExportaLibroRetExcel(vacio);
    EXPECT_EQ(boxes().last(), QStringLiteral("No existen datos para exportar "));
    // Still the one workbook from the first export.
    EXPECT_EQ(procs->openedDocuments().size(), 1);
}

// The style index of a cell of sheet1.xml (0 without one), and the <xf> of cellXfs it names.
int styleOf(const QString& sheet, const QString& cell)
{
    // The quote after the cell name keeps "B2" from matching "B20". The style is optional in the
    // pattern, and an absent one is captured as empty text, which toInt turns into 0.
    const QRegularExpression re(QStringLiteral("<c r=\"") + cell + QStringLiteral("\"( s=\"(\\d+)\")?"));
    const QRegularExpressionMatch m = re.match(sheet);
    EXPECT_TRUE(m.hasMatch()) << cell.toStdString();
    return m.captured(2).toInt();
}
QString xfOf(const QString& styles, int index)
{
    // The search starts at cellXfs because cellStyleXfs holds <xf> elements too, and counting
    // those would shift the index.
    const int start = styles.indexOf(QStringLiteral("<cellXfs"));
    QRegularExpressionMatchIterator it =
        QRegularExpression(QStringLiteral("<xf [^>]*?(/>|>.*?</xf>)"), QRegularExpression::DotMatchesEverythingOption)
            .globalMatch(styles.mid(start));
    for (int i = 0; it.hasNext(); ++i) {
        const QString xf = it.next().captured(0);
        if (i == index)
            return xf;
    }
    return {};
}
// The n-th element named `tag` inside the block `list` of styles.xml.
QString nthIn(const QString& styles, const QString& list, const QString& tag, int n)
{
    const int start = styles.indexOf(QLatin1Char('<') + list);
    // Stops at the closing tag of the list, so elements of the same name elsewhere in the styles
    // are not counted. Positions start at 0, like the ids in the file.
    const int end = styles.indexOf(QStringLiteral("</") + list, start);
    QRegularExpressionMatchIterator it =
        QRegularExpression(QLatin1Char('<') + tag + QStringLiteral("(\\s[^>]*)?(/>|>.*?</") + tag
                               + QStringLiteral(">)"),
                           QRegularExpression::DotMatchesEverythingOption)
            .globalMatch(styles.mid(start, end - start));
    for (int i = 0; it.hasNext(); ++i) {
        const QString e = it.next().captured(0);
        if (i == n)
            return e;
    }
    // Also reached for n = -1, which attr gives for a missing id; the checks on the result then
    // see empty text.
    return {};
}
int attr(const QString& xf, const char* name)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QString::fromLatin1(name) + QStringLiteral("=\"(\\d+)\"")).match(xf);
    // -1 cannot be a real id, so a missing attribute stays apart from id 0.
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

void checkForm50Layout(const Exports::Parts& p, const QString& rut)
{
    // The RUT is a text cell with no apostrophe in front.
    ASSERT_FALSE(rut.isEmpty());
    EXPECT_TRUE(p.strings.contains(QStringLiteral("<t>") + rut + QStringLiteral("</t>"))) << p.strings.toStdString();
    EXPECT_FALSE(p.strings.contains(QStringLiteral("<t>'"))) << p.strings.toStdString();
    EXPECT_TRUE(p.sheet.contains(QStringLiteral("<c r=\"B2\" s=\"")));
    // t="s" marks the value as an index into the shared strings, which is what makes the cell
    // text.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("<c r=\"B2\" s=\"\\d+\" t=\"s\">")).match(p.sheet).hasMatch())
        << p.sheet.toStdString();
    // Columns K to R carry the amounts' format as a whole.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("<col min=\"11\" max=\"18\" width=\"[0-9.]+\" style=\"\\d+\""))
                    .match(p.sheet)
                    .hasMatch())
        << p.sheet.toStdString();
    EXPECT_TRUE(p.styles.contains(QStringLiteral("formatCode=\"#,###,##0.00\"")));
    struct Case {
        const char* cell;
        bool bold;
        int size; // points; 0 the default font
        bool centredAcross;
        bool border;
        bool amount;
    };
    // Row 1 is the heading and row 2 the first data row. R1 has both the heading look and the
    // amount format, as R is the last amount column; S lies just past it and has no amount format.
    const Case cases[] = {
        {"A1", true, 12, true, true, false},  {"R1", true, 12, true, true, true},   {"S1", true, 0, true, false, false},
        {"A2", false, 0, false, true, false}, {"B2", false, 0, false, true, false}, {"K2", false, 0, false, true, true},
        {"Q2", false, 0, false, true, true},  {"S2", false, 0, false, true, false},
    };
    for (const Case& c : cases) {
        // Adds the cell name to each failure in this pass, since the checks below are shared by
        // all the cases.
        SCOPED_TRACE(c.cell);
        const QString xf = xfOf(p.styles, styleOf(p.sheet, QString::fromLatin1(c.cell)));
        ASSERT_FALSE(xf.isEmpty());
        const QString font = nthIn(p.styles, QStringLiteral("fonts"), QStringLiteral("font"), attr(xf, "fontId"));
        EXPECT_EQ(font.contains(QStringLiteral("<b/>")), c.bold) << font.toStdString();
        // Size 0 skips the font check. 12 is the one other size in the table, and the check names
        // it literally.
        if (c.size > 0) {
            EXPECT_TRUE(font.contains(QStringLiteral("<sz val=\"12\"/>"))) << font.toStdString();
            EXPECT_TRUE(font.contains(QStringLiteral("<color rgb=\"FF000000\"/>"))) << font.toStdString();
        }
        // centerContinuous centres a text across neighbouring cells without merging them.
        // Comparing two booleans also catches a cell that has it and should not.
        EXPECT_EQ(xf.contains(QStringLiteral("horizontal=\"centerContinuous\"")), c.centredAcross) << xf.toStdString();
        const QString border =
            nthIn(p.styles, QStringLiteral("borders"), QStringLiteral("border"), attr(xf, "borderId"));
        for (const char* edge : {"left", "right", "top", "bottom"})
            EXPECT_EQ(border.contains(QStringLiteral("<") + QLatin1String(edge) + QStringLiteral(" style=\"thin\"")),
                      c.border)
                << edge << " " << border.toStdString();
        // In the workbook format, ids below 164 belong to built-in number formats and custom ones
        // start at 164, so this tells whether the cell uses a custom format. A missing id reads as
        // -1 and counts as none.
        EXPECT_EQ(attr(xf, "numFmtId") >= 164, c.amount) << xf.toStdString();
    }
}

TEST_F(Exports, Form50ExportTurnsCodesIntoTexts)
{
    exec(nol(), QStringLiteral(
                    "INSERT INTO ReferenciaExp (sNumRef, sNombre, sDireccion) VALUES ('AB1', 'Foreign', 'Main St')"));
    // The trailing 1 is the key of the reference just added, the first in its table. The address
    // expected below can reach the sheet through that link alone.
    const int32_t item = addRow(51, 1000, 350, QStringLiteral("0"), 10, 1, QStringLiteral("44"), 0, 0, 1);
    exec(nol(),
         QStringLiteral("UPDATE Retenciones SET CODPAIS = 'cl', TipoRel = 99, PAISCONV = 300 WHERE nlNumItem = ?"),
         {item});
    vt::db::Recordset rs;
    ASSERT_TRUE(AbrirRetencionesMes(rs, 10, 1, 2));
    IMP_EXCELF50(rs);
    const Parts p = parts();
    const QString x = p.all();
    EXPECT_TRUE(x.contains(QStringLiteral("RETENCIONES Formulario 50")));
    EXPECT_TRUE(x.contains(QStringLiteral("Chile - cl")));
    EXPECT_TRUE(x.contains(QString::fromUtf8("99 - No hay relación")));
    EXPECT_TRUE(x.contains(QString::fromUtf8("300 - Art. 60 inc.1° Renta extranj. Con cargo a FUT")));
    EXPECT_TRUE(x.contains(QStringLiteral("Main St")));
    EXPECT_FALSE(x.contains(QStringLiteral("Ninguno"))); // OECD left Null: an empty cell
    checkForm50Layout(p, NumRefExpUsuario(1));

    // A workbook that cannot be written is reported, not passed over.
    books::setWithholdingsExportFolder(QStringLiteral("/proc/no-such-place"));
    // Opened afresh so that the listing has rows to export, and the message can come from the
    // failed write and not from an empty listing.
    ASSERT_TRUE(AbrirRetencionesMes(rs, 10, 1, 2));
    IMP_EXCELF50(rs);
    EXPECT_TRUE(boxes().last().startsWith(QStringLiteral("No se pudo"))) << boxes().last().toStdString();
}

} // namespace
} // namespace vt::test
