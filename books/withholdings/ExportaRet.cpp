// The spreadsheet exports of the withholdings book: the book listing ("Libro de Retenciones") and the Form
// 50 part with its codes as texts ("RETENCIONES Formulario 50").

#include "books/withholdings/ExportaRet.h"
#include "platform/fs/Files.h"

#include "books/store/Referencias.h"
#include "books/withholdings/ListasF50.h"
#include "books/withholdings/internal/WithholdingsDb.h"
#include "platform/db/Recordset.h"
#include "platform/msg/Messages.h"
#include "platform/process/Process.h"
#include "platform/xlsx/Xlsx.h"

#include <QDateTime>
#include <QDir>
#include <QLocale>
#include <QStandardPaths>

namespace {

// Turns an open listing into a workbook on disk and hands it to the desktop. Both exports follow
// the same path: a fresh file name from newWorkbookPath, a sheet with headings in row 0, one row
// per record, then finish, which closes the file before opening it. They move the caller's
// recordset and leave it at its end. This folder is the state they share; while it is empty the
// temporary folder is used.
QString exportFolder;

// Builds a name from the folder, the export's name and a stamp down to the millisecond, creating
// the folder first if needed.
QString newWorkbookPath(const QString& name)
{
    const QString folder = vt::books::withholdingsExportFolder();
    vt::fs::ensureFolder(folder);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmsszzz"));
    QString path = folder + QLatin1Char('/') + name + QLatin1Char(' ') + stamp + QStringLiteral(".xlsx");
    // A name already taken gets a suffix starting at 2: after "… stamp.xlsx" comes "…
    // stamp-2.xlsx", then "-3", until one is free.
    for (int n = 2; QFile::exists(path); ++n)
        path = folder + QLatin1Char('/') + name + QLatin1Char(' ') + stamp + QLatin1Char('-') + QString::number(n)
               + QStringLiteral(".xlsx");
    return path;
}

// Text as text, numbers as numbers, Null (or a field the listing lacks) an empty cell.
void writeField(vt::xlsx::Workbook& book, int row, int column, const QVariant& v)
{
    if (v.isNull())
        return;
    // Only these three types become numeric cells; a value of any other type, dates included, is
    // written as its text.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        book.writeNumber(row, column, v.toDouble());
    else
        book.writeText(row, column, v.toString());
}

// A missing column gives an invalid QVariant, whose isNull is true, so callers handle it exactly
// like a stored Null.
QVariant field(const vt::db::Recordset& rs, const char* name)
{
    const QString n = QLatin1String(name);
    return rs.hasField(n) ? rs.value(n) : QVariant();
}

// Gives text rather than a date value; a date that cannot be read becomes an empty string, which
// the Form 50 rows turn into a blank cell.
QString shortDate(const QVariant& v)
{
    const QDate d = vt::books::ret::dateOf(v);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

void finish(vt::xlsx::Workbook& book, const QString& path)
{
    QString error;
    // The close must come before the opening so that the other program finds a complete file; when
    // it fails, the error is shown and nothing is opened.
    if (!book.close(error)) {
        vt::msg::MsgBox(error, vt::msg::Buttons::Ok, vt::msg::Icon::Critical);
        return;
    }
    if (!vt::proc::openDocument(path))
        vt::msg::MsgBox(QStringLiteral("No se pudo abrir la planilla ") + path, vt::msg::Buttons::Ok,
                        vt::msg::Icon::Exclamation);
}

} // namespace

namespace vt::books {

// Resolved at each call, so a folder set later applies from the next export on, and setting an
// empty one brings back the temporary folder.
QString withholdingsExportFolder()
{
    return exportFolder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::TempLocation) : exportFolder;
}

void setWithholdingsExportFolder(const QString& folder) { exportFolder = folder; }

} // namespace vt::books

void ExportaLibroRetExcel(vt::db::Recordset& listado)
{
    // A closed listing counts as zero rows and gets the same warning as an empty one.
    const int filas = listado.isOpen() ? listado.recordCount() : 0;
    if (filas == 0) {
        vt::msg::MsgBox(QStringLiteral("No existen datos para exportar "), vt::msg::Buttons::Ok,
                        vt::msg::Icon::Exclamation);
        return;
    }
    // 34,999 rows are still exported; the test runs before any file name is made, so a refusal
    // leaves no workbook behind.
    if (filas >= 35000) {
        vt::msg::MsgBox(QStringLiteral("La cantidad de datos supera la cantidad de registros para ser exportado"),
                        vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation);
        return;
    }
    const QString path = newWorkbookPath(QStringLiteral("Libro de Retenciones"));
    vt::xlsx::Workbook book(path);
    book.addSheet(QStringLiteral("Libro de Retenciones"));
    book.setColumnWidth(0, 2, 50);
    const char* titulos[] = {"RUT/Tax ID", "Nombre",      "Direccion",         "Dia de Pago", "N° Documento",
                             "Tipo",       "Monto Bruto", "Impuesto Retenido", "Credito",     "Neto"};
    // The column index ties titulos to campos: both hold ten entries in the same order, and a
    // column added to one needs its partner in the other and a new bound in both loops.
    for (int c = 0; c < 10; ++c)
        book.writeText(0, c, QString::fromUtf8(titulos[c]));
    // "Tipo" is the row's Form 50 relationship code, as stored.
    const char* campos[] = {"cRutRef", "sNombre", "sDireccion", "nDia",      "nlNumDoctxt",
                            "TipoRel", "ndBruto", "ndImpto",    "ndCredito", "ndNeto"};
    // Row 0 holds the headings, so the third record lands in row 3.
    int row = 1;
    for (listado.moveFirst(); !listado.eof(); listado.moveNext(), ++row)
        for (int c = 0; c < 10; ++c)
            writeField(book, row, c, field(listado, campos[c]));
    finish(book, path);
}

void IMP_EXCELF50(vt::db::Recordset& listado)
{
    // The lists are loaded at every export, ahead of the loop whose Busca calls turn codes into
    // texts.
    CargaListaPaises();
    CargaListaRelacionF50();
    CargaListaImpuestosF50();
    CargaListaRentasOCDE();
    const QString path = newWorkbookPath(QStringLiteral("RETENCIONES Formulario 50"));
    vt::xlsx::Workbook book(path);
    book.addSheet(QStringLiteral("RETENCIONES Formulario 50"));
    // Columns K to R (10 to 17) carry the amounts' format, also in their empty cells.
    const QString formato = QStringLiteral("#,###,##0.00");
    // Column 17, the certificate number, falls in this range too, although its cells are written
    // as text.
    const auto esMonto = [](int c) { return c >= 10 && c <= 17; };
    book.setColumnWidth(0, 0, 28);
    book.setColumnWidth(1, 1, 25);
    book.setColumnWidth(2, 9, 20);
    book.setColumnWidth(10, 17, 20, formato);
    // Row 1: centred across columns A to S and bold; the 18 headings black, 12 points, framed.
    vt::xlsx::CellStyle titulo;
    titulo.align = vt::xlsx::CellStyle::Align::CenterAcross;
    titulo.bold = true;
    // Copied before the size, colour and border are added, so titulo stays plain for the cell in
    // column S.
    vt::xlsx::CellStyle encabezado = titulo;
    encabezado.fontSize = 12;
    encabezado.colour = 0x000000;
    encabezado.border = true;
    const char* titulos[] = {"TAX ID",
                             "RUT",
                             "Nombre",
                             "Domicilio",
                             "Código País",
                             "Tipo Relación",
                             "Código F50",
                             "Fecha Residencia",
                             "Rta País Convenio",
                             "Tipo Renta OECD",
                             "Base",
                             "Monto Donación",
                             "Cred Reemplazado",
                             "Crédito Donación",
                             "Impuesto",
                             "Líquido",
                             "Gtos Rechazados",
                             "N° certificado"};
    for (int c = 0; c < 18; ++c) {
        // A copy for each heading keeps the number format of the amount columns out of the others.
        vt::xlsx::CellStyle e = encabezado;
        if (esMonto(c))
            e.numberFormat = formato;
        book.writeText(0, c, QString::fromUtf8(titulos[c]), e);
    }
    // Column S has no heading of its own; with the same centre-across alignment and no content, it
    // lets the heading of column R spread over both.
    book.writeBlank(0, 18, titulo);
    // Data rows: every cell of columns A to S framed, the amounts with their format.
    const auto estilo = [&](int c) {
        vt::xlsx::CellStyle e;
        e.border = true;
        if (esMonto(c))
            e.numberFormat = formato;
        return e;
    };
    // An empty text still writes a styled blank, since a cell left unwritten would break the row's
    // frame; writeField, used by the book listing, simply skips such cells.
    const auto texto = [&](int row, int c, const QString& t) {
        if (t.isEmpty())
            book.writeBlank(row, c, estilo(c));
        else
            book.writeText(row, c, t, estilo(c));
    };
    const auto textoDe = [](const QVariant& v) { return v.isNull() ? QString() : v.toString(); };
    int row = 1;
    for (listado.moveFirst(); listado.isOpen() && !listado.eof(); listado.moveNext(), ++row) {
        // The key leads to the RUT, name and address through separate lookups; a Null or absent
        // key becomes 0 and is looked up as such.
        const int32_t ref = static_cast<int32_t>(field(listado, "nlNumItemRefExp").toDouble());
        texto(row, 0, textoDe(field(listado, "cRefExp")));
        // A text cell keeps the RUT as it is; no mark is needed in a file written directly.
        texto(row, 1, NumRefExpUsuario(ref));
        texto(row, 2, NombreReferenciaExp(ref));
        texto(row, 3, DireccionReferenciaExp(ref));
        // A code left Null names no entry: its cell stays empty.
        auto code = [&](const char* name, QString (*busca)(int16_t)) {
            const QVariant v = field(listado, name);
            // Without this test a Null would convert to 0 and be looked up as code 0.
            return v.isNull() ? QString() : busca(static_cast<int16_t>(v.toInt()));
        };
        // The country code is text, so it bypasses the numeric helper; a Null reaches BuscaPais as
        // an empty string.
        texto(row, 4, BuscaPais(field(listado, "CODPAIS").toString()));
        texto(row, 5, code("TipoRel", &BuscaRelacionF50));
        texto(row, 6, textoDe(field(listado, "nbTipo")));
        texto(row, 7, shortDate(field(listado, "FECCERT")));
        texto(row, 8, code("PAISCONV", &BuscaImpuestoF50));
        texto(row, 9, code("OECD", &BuscaRentaOCDE));
        // Position gives the column: entry 0 goes to column 10 and entry 5 to column 15. A Null
        // stays blank, while a stored zero is written as a number.
        const char* montos[] = {"ndBruto", "MONTODON", "ndCredito", "CRED1", "ndImpto", "ndNeto"};
        for (int i = 0; i < 6; ++i) {
            const QVariant v = field(listado, montos[i]);
            if (v.isNull())
                book.writeBlank(row, 10 + i, estilo(10 + i));
            else
                book.writeNumber(row, 10 + i, v.toDouble(), estilo(10 + i));
        }
        // "Gtos Rechazados" takes no field from the listing; the blank keeps its frame and format.
        book.writeBlank(row, 16, estilo(16));
        texto(row, 17, textoDe(field(listado, "nlNumDoctxt")));
        // The document date goes under the unnamed column S, one past the 18 headings.
        texto(row, 18, shortDate(field(listado, "dtFechaDoc")));
    }
    finish(book, path);
}
