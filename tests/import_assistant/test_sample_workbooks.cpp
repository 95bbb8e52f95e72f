// The sample workbooks "Ver" opens, laid out under HELP/Plantillas: real spreadsheet files whose
// first row is the book's columns and whose rows are records the import takes without an error;
// laid out again alike, and only where missing.

#include "import_assistant/BookDefinitions.h"
#include "import_assistant/Engine.h"
#include "import_assistant/EngineRecord.h"
#include "import_assistant/SampleWorkbooks.h"
#include "platform/zip/Zip.h"
#include "tests/support/TempInstall.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <map>

namespace {

using Hoja = std::map<int, std::map<int, QString>>; // row, column (both from 0), the cell's text

// Gives an empty array when the part cannot be opened. An empty sheet then ends in an XML error,
// which leeHoja reports.
QByteArray parte(const QString& carpeta, const char* nombre)
{
    QFile f(carpeta + QLatin1Char('/') + QLatin1String(nombre));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The first sheet of a workbook file, its shared strings resolved.
Hoja leeHoja(const QString& archivo, const QString& carpeta)
{
    // Everything after this reads the unpacked parts from carpeta. The check is a non-fatal one
    // because a function that returns a value cannot use the ASSERT forms.
    EXPECT_EQ(vt::zip::unpackArchive(archivo, carpeta), 0) << archivo.toStdString();
    QStringList textos;
    // Cells refer to shared strings by position, so the list must keep the order of the file. The
    // index holds as long as each string has a single t element; text split into several runs
    // would shift it.
    QXmlStreamReader compartidos(parte(carpeta, "xl/sharedStrings.xml"));
    while (!compartidos.atEnd())
        if (compartidos.readNext() == QXmlStreamReader::StartElement && compartidos.name() == QLatin1String("t"))
            textos << compartidos.readElementText();
    Hoja hoja;
    QXmlStreamReader xml(parte(carpeta, "xl/worksheets/sheet1.xml"));
    // Position and kind are remembered across iterations, because the value element comes after
    // the start of its cell and does not carry the reference itself.
    int fila = -1, columna = -1;
    bool compartido = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("c")) {
            const QString ref = xml.attributes().value(QLatin1String("r")).toString();
            // Column letters are read as base 26 with A as 1, then moved to start at 0. For AB12:
            // 1, then 1 * 26 + 2 = 28, so column 27, and row 12 becomes 11.
            columna = 0;
            qsizetype i = 0;
            for (; i < ref.size() && ref[i].isLetter(); ++i)
                columna = columna * 26 + (ref[i].unicode() - 'A' + 1);
            --columna;
            fila = ref.mid(i).toInt() - 1;
            // The type s means that the value is an index into the shared strings and not the text
            // itself.
            compartido = xml.attributes().value(QLatin1String("t")) == QLatin1String("s");
        } else if (xml.name() == QLatin1String("v")) {
            const QString v = xml.readElementText();
            // Only cells with a value enter the map, so an empty cell is simply absent. An index
            // outside the list gives an empty string.
            hoja[fila][columna] = compartido ? textos.value(v.toInt()) : v;
        }
    }
    // The loop also ends when the reader meets an error, so this check tells a complete sheet from
    // a truncated one.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return hoja;
}

// Returns a reference into the list of definitions, which must outlive the call. An unknown id is
// recorded as a failure and the first book is returned, so that the caller still holds a valid
// reference.
const vt::ia::BookDefinition& libro(int lId)
{
    for (const vt::ia::BookDefinition& b : vt::ia::bookDefinitions())
        if (b.lId == lId)
            return b;
    ADD_FAILURE() << "no book " << lId;
    return vt::ia::bookDefinitions().front();
}

// The engine's record of a book, every field of its definition.
RegistroMotor registroDe(const vt::ia::BookDefinition& b)
{
    // Builds a document with a single record type under the book's own id. The fields keep their
    // definition names, which is how the test later finds where to put each cell.
    Documento d;
    d.lId = b.lId;
    RegistroDocumento r;
    r.lId = b.lId;
    for (const vt::ia::BookField& f : b.campos)
        r.oCampos.push_back(CampoDocumento{0, f.cNombre, f.cNomDisplay, f.cNomUser, f.cObliga, f.cTipo});
    d.registros = {r};
    return RegistroMotor(d, QStringLiteral("."));
}

// An unreadable file gives an empty hash, so two missing files would compare equal; the test
// checks separately that the hash is not empty.
QByteArray huella(const QString& archivo)
{
    QFile f(archivo);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                       : QByteArray();
}

} // namespace

TEST(SampleWorkbooks, EachBookHasItsWorkbookOfColumnsAndRecordsTheImportTakes)
{
    // Several files can share one book id: the two payroll layouts both use 10 and the two of
    // Retenciones both use 11, told apart only by prestamo.
    struct Muestra {
        const char* archivo;
        int libro;
        bool prestamo; // the loan column of the payroll books' layout from September 2021
    };
    // The order counts, since the list of created files is compared in sequence with the one built
    // from this table.
    const Muestra muestras[] = {
        {"Libro de Remuneraciones.xls", 10, false},
        {"Libro de Remuneraciones2021.xls", 10, true},
        {"Libro de Retenciones.xls", 11, false},
        {"Libro de Retenciones2021.xls", 11, true},
        {"Libro de Compras.xls", 12, false},
        {"Libro de Facturas Venta Nacional.xls", 9, false},
        {"Libro de Venta Exportación.xls", 16, false},
        {"Libro de Venta con Boletas.xls", 13, false},
        {"Libro de Devolución de Ventas con Boleta.xls", 15, false},
        {"Libro Guía de Despacho.xls", 14, false},
    };
    vt::test::TempInstall install;
    const vt::ia::StoresReport r = vt::ia::layOutSampleWorkbooks(install.root());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    QStringList esperados;
    for (const Muestra& m : muestras)
        esperados << QStringLiteral("HELP/Plantillas/") + QString::fromUtf8(m.archivo);
    EXPECT_EQ(r.created, esperados);
    // Nothing but the workbooks: no temporary left beside them.
    EXPECT_EQ(QDir(install.path(QStringLiteral("HELP/Plantillas"))).entryList(QDir::Files | QDir::Hidden).size(),
              esperados.size());

    QTemporaryDir partes;
    // Numbers a separate folder for each workbook. The parts have the same names in every archive,
    // so a shared folder could leave parts of one book to be read as another's.
    int n = 0;
    for (const Muestra& m : muestras) {
        SCOPED_TRACE(m.archivo);
        const Hoja hoja = leeHoja(install.path(QStringLiteral("HELP/Plantillas/") + QString::fromUtf8(m.archivo)),
                                  partes.path() + QStringLiteral("/%1").arg(++n));
        const vt::ia::BookDefinition& b = libro(m.libro);
        // The columns expected in the sheet, in order. Leaving out ndPrestamo moves later fields
        // one column to the left, so the cells must be matched against this list and not against
        // the full definition.
        std::vector<const vt::ia::BookField*> campos;
        for (const vt::ia::BookField& f : b.campos)
            if (m.prestamo || f.cNombre != QLatin1String("ndPrestamo"))
                campos.push_back(&f);
        // Stops the test here if there is no header row, as at(0) would otherwise throw.
        ASSERT_TRUE(hoja.count(0));
        const std::map<int, QString>& cabecera = hoja.at(0);
        // Equal sizes are required before the comparison by position. Because blank cells are
        // absent from the map, a column without a title also fails here.
        ASSERT_EQ(cabecera.size(), campos.size());
        for (size_t c = 0; c < campos.size(); ++c)
            EXPECT_EQ(cabecera.at(static_cast<int>(c)), campos[c]->cNomUser);
        ASSERT_GE(hoja.size(), 3u); // the columns and a few records
        for (const auto& [fila, celdas] : hoja) {
            if (fila == 0)
                continue;
            SCOPED_TRACE(fila);
            // A new record for each row keeps values and error state from passing from one row to
            // the next. Fields without a cell keep their initial value.
            RegistroMotor registro = registroDe(b);
            for (const auto& [columna, texto] : celdas) {
                // Guards the index on the next step: a value to the right of the last column has
                // no field to go to.
                ASSERT_LT(static_cast<size_t>(columna), campos.size());
                registro.campo(campos[static_cast<size_t>(columna)]->cNombre)->oCampo.cValor = texto;
            }
            // Field checks run first and the rules after them; the error flag is read once, after
            // both.
            registro.ValidaCampos();
            registro.ValidaReglas();
            EXPECT_FALSE(registro.bError) << registro.nCodError;
        }
    }
}

TEST(SampleWorkbooks, LaidOutAgainAlikeAndOnlyWhereMissing)
{
    // Two separate installations give a reference copy: otra is never altered, so files made again
    // in una can be compared with it.
    vt::test::TempInstall una, otra;
    ASSERT_TRUE(vt::ia::layOutSampleWorkbooks(una.root()).ok);
    // Past the two seconds a zip entry's time counts.
    QThread::sleep(3);
    ASSERT_TRUE(vt::ia::layOutSampleWorkbooks(otra.root()).ok);
    const QString compras = QStringLiteral("HELP/Plantillas/Libro de Compras.xls");
    const QString guias = QString::fromUtf8("HELP/Plantillas/Libro Guía de Despacho.xls");
    // The same workbook is the same file, whenever it is made (an installation killed halfway is
    // finished alike).
    EXPECT_EQ(huella(una.path(compras)), huella(otra.path(compras)));
    EXPECT_FALSE(huella(una.path(compras)).isEmpty());

    // A workbook the office changed stays; one missing, and what a killed run left, are made again.
    una.writeFile(compras, "cambiado");
    // Sets up the other two situations before the next run: a workbook that is missing, and a
    // leftover under the temporary name for that same workbook.
    QFile::remove(una.path(guias));
    una.writeFile(QString::fromUtf8("HELP/Plantillas/.part.Libro Guía de Despacho.xls.part"), "a medias");
    const vt::ia::StoresReport r = vt::ia::layOutSampleWorkbooks(una.root());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // Exactly one file is reported: the changed workbook is not listed, and the leftover does not
    // make its workbook count as present.
    EXPECT_EQ(r.created, QStringList{guias});
    EXPECT_EQ(huella(una.path(guias)), huella(otra.path(guias)));
    QFile f(una.path(compras));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("cambiado"));
    // Hidden files are counted too, so a total of ten means that the ten workbooks are there and
    // the leftover has gone.
    EXPECT_EQ(QDir(una.path(QStringLiteral("HELP/Plantillas"))).entryList(QDir::Files | QDir::Hidden).size(), 10);
    // With everything in place a further run creates nothing, even though one workbook no longer
    // has its original content.
    EXPECT_TRUE(vt::ia::layOutSampleWorkbooks(una.root()).created.isEmpty());
}
