// The invoice, receipts and dispatch-guide book views written to a new workbook, which is then opened with
// the desktop's spreadsheet program.

#include "books/sales/ExportaVentas.h"
#include "platform/fs/Files.h"

#include "platform/db/Recordset.h"
#include "platform/msg/Messages.h"
#include "platform/process/Process.h"
#include "platform/xlsx/Xlsx.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <functional>

namespace {

// Empty until setSalesExportFolder is called; empty selects the temporary folder.
QString exportFolder;

// Builds a file name that no existing file has: the sheet name plus a timestamp to the
// millisecond, then "-2", "-3" and so on before the extension while that name is taken. Earlier
// exports are therefore kept, even when one is still open in the spreadsheet program.
QString newWorkbookPath(const QString& name)
{
    const QString folder = vt::books::salesExportFolder();
    vt::fs::ensureFolder(folder);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmsszzz"));
    QString path = folder + QLatin1Char('/') + name + QLatin1Char(' ') + stamp + QStringLiteral(".xlsx");
    for (int n = 2; QFile::exists(path); ++n)
        path = folder + QLatin1Char('/') + name + QLatin1Char(' ') + stamp + QLatin1Char('-') + QString::number(n)
               + QStringLiteral(".xlsx");
    return path;
}

// What one cell of a row holds.
enum class Kind { Date, YesNo, Plain, TypeName };

// One sheet column: its heading, the recordset field it reads and how the value is written. names
// must point to at least nameCount texts, since writeCell uses that count as its only upper bound.
struct Column {
    const char* caption;
    const char* field;
    Kind kind;
    const char* const* names = nullptr; // TypeName: texts by value
    int nameCount = 0;
};

// Indexed by the stored nbTipoDoc, so order matters: type 2 gives "Notas de Crédito". A new text
// also needs the count of 9 raised in ExportarLibroFacturas, or its type stays blank.
const char* const kTiposDoc[] = {"Facturas",
                                 "Notas de Débito",
                                 "Notas de Crédito",
                                 "Facturas Exentas",
                                 "Otros",
                                 "Factura de Compra",
                                 "Notas de crédito emitidas por vale",
                                 "Guía de despacho",
                                 "Factura de Inicio"};
// Indexed by TipoVta, 0 to 3, with its count given in ExportarLibroBoletas.
const char* const kTiposVenta[] = {"Ventas Mayores", "Ventas Menores", "Ventas Exentas", "VCPME"};

// Writes one value according to the column's kind. A null leaves the cell untouched, so it shows
// as blank and not as 0 or "No".
void writeCell(vt::xlsx::Workbook& book, int row, int col, const Column& c, const QVariant& v)
{
    if (v.isNull())
        return;
    switch (c.kind) {
    case Kind::Date: {
        // A real date, so the sheet can sort and filter by it.
        QDate d = v.toDate();
        // A value that does not convert to a date directly is read from its first ten characters
        // as year-month-day, which drops a time that follows it.
        if (!d.isValid())
            d = QDate::fromString(v.toString().left(10), QStringLiteral("yyyy-MM-dd"));
        // Spreadsheets hold a date as a day count. Counting from 30 December 1899 makes 1 March
        // 1900 day 61, the number they give it. A value that is still no valid date leaves the
        // cell blank.
        if (d.isValid())
            book.writeNumber(row, col, static_cast<double>(QDate(1899, 12, 30).daysTo(d)),
                             QStringLiteral("dd/mm/yyyy"));
        return;
    }
    case Kind::YesNo:
        // Any non-zero value counts as yes, so a flag stored as -1 reads the same as one stored as
        // 1.
        book.writeText(row, col, v.toLongLong() == 0 ? QStringLiteral("No") : QStringLiteral("SI"));
        return;
    case Kind::TypeName: {
        const int i = v.toInt();
        // A code outside the table leaves the cell blank instead of reading past the array.
        if (i >= 0 && i < c.nameCount)
            book.writeText(row, col, QString::fromUtf8(c.names[i]));
        return;
    }
    case Kind::Plain:
        // Only these three types become numeric cells that a sheet can add up; a number that
        // arrives as text stays text and keeps its leading zeros.
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
            book.writeNumber(row, col, v.toDouble());
        else
            book.writeText(row, col, v.toString());
        return;
    }
}

// Common path of the three exports: check the row count, write captions and rows, close the
// workbook, then open it. Each failure ends in a message to the user, and nothing is returned to
// the caller. skip, when given, returns true for a value whose cell is to stay blank.
void exportBook(vt::db::Recordset& rs, const QString& sheet, const std::vector<Column>& columns, bool widths,
                const std::function<bool(const Column&, const QVariant&)>& skip = {})
{
    // A recordset that is not open counts as having no rows and gets the same message.
    const int rows = rs.isOpen() ? rs.recordCount() : 0;
    if (rows == 0) {
        vt::msg::MsgBox(QStringLiteral("No existen datos para exportar "), vt::msg::Buttons::Ok,
                        vt::msg::Icon::Exclamation);
        return;
    }
    // The largest book exported has 34,999 rows. The test comes before the path is built, so a
    // refused export creates no folder or file.
    if (rows >= 35000) {
        vt::msg::MsgBox(QStringLiteral("La cantidad de datos supera la cantidad de registros para ser exportado"),
                        vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation);
        return;
    }
    vt::msg::BusyCursor reloj;
    const QString path = newWorkbookPath(sheet);
    vt::xlsx::Workbook book(path);
    book.addSheet(sheet);
    if (widths) {
        book.setColumnWidth(6, 6, 10);
        book.setColumnWidth(7, 7, 30);
    }
    for (int c = 0; c < static_cast<int>(columns.size()); ++c)
        book.writeText(0, c, QString::fromUtf8(columns[c].caption));
    int row = 1;
    // Starts from the first row wherever the caller left the recordset, and leaves it past the
    // last one. Sheet row 0 holds the captions, so data begins at row 1.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++row)
        for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
            const QString f = QLatin1String(columns[c].field);
            // A field the recordset lacks is treated as null: its column keeps the caption and has
            // blank cells.
            const QVariant v = rs.hasField(f) ? rs.value(f) : QVariant();
            // skip is tested before the call because invoking an empty std::function throws.
            if (!skip || !skip(columns[c], v))
                writeCell(book, row, c, columns[c], v);
        }
    QString error;
    // The result of closing decides whether the file is usable, so the workbook is opened only
    // after a successful close.
    if (!book.close(error)) {
        vt::msg::MsgBox(QStringLiteral("No se pudo escribir la planilla ") + path + QStringLiteral(": ") + error,
                        vt::msg::Buttons::Ok, vt::msg::Icon::Critical);
        return;
    }
    // If no program opens it, the finished workbook stays on disk and the message gives its path.
    if (!vt::proc::openDocument(path))
        vt::msg::MsgBox(QStringLiteral("No se pudo abrir la planilla ") + path, vt::msg::Buttons::Ok,
                        vt::msg::Icon::Exclamation);
}

} // namespace

void ExportarLibroFacturas(vt::db::Recordset& libro)
{
    // The sheet name is also the start of the file name, and the list order is the column order.
    exportBook(libro, QStringLiteral("Libro de Facturas"),
               {{"Fecha", "dtFechaDoc", Kind::Date},
                {"Tipo Documento", "nbTipoDoc", Kind::TypeName, kTiposDoc, 9},
                {"Electronica", "bDocE", Kind::YesNo},
                {"N° Documento", "nlNumDoctxt", Kind::Plain},
                {"Nula", "bNula", Kind::YesNo},
                {"Destino", "Origen", Kind::Plain},
                {"Rut", "sRutRef", Kind::Plain},
                {"Razon Social", "sNombre", Kind::Plain},
                {"Exento", "ndTotExento", Kind::Plain},
                {"Neto Afecto", "ndTotNeto", Kind::Plain},
                {"Iva", "ndIVA", Kind::Plain},
                {"Iva Retenido", "ndIvaRetenido", Kind::Plain},
                {"Otros Impto", "ndTotOtrosImpto", Kind::Plain},
                {"Retencion", "ndTotRecargo", Kind::Plain},
                {"Rebaja 65%", "ndRebaja65", Kind::Plain},
                {"Iva Irrecuperable", "ndIvaIrrecuperable", Kind::Plain},
                {"Total Documentos", "ndTotDocumen", Kind::Plain}},
               true);
}

void ExportarLibroBoletas(vt::db::Recordset& libro)
{
    // The filter blanks MesDev only when it is -1; other values of that column are written as they
    // come.
    exportBook(libro, QStringLiteral("Libro de Boletas"),
               {{"Fecha", "dtFechaDoc", Kind::Date},
                {"Caja/Maq.", "caja", Kind::Plain},
                {"Desde", "nlBolIni", Kind::Plain},
                {"Hasta", "nlBolFin", Kind::Plain},
                {"Tipo venta", "TipoVta", Kind::TypeName, kTiposVenta, 4},
                {"Electronica", "bDocE", Kind::YesNo},
                {"Nula", "Nula", Kind::YesNo},
                {"Tipo devolución", "MesDev", Kind::Plain},
                {"Exento y/o no gravado", "ndTotExento", Kind::Plain},
                {"Monto Bruto", "ndTotBruto", Kind::Plain}},
               false, [](const Column& c, const QVariant& v) {
                   // A receipt has no return class.
                   return QLatin1String(c.field) == QLatin1String("MesDev") && v.toInt() == -1;
               });
}

void ExportarLibroGuias(vt::db::Recordset& libro)
{
    exportBook(libro, QStringLiteral("Libro de Guias de despacho"),
               {{"Fecha", "dtFechaDoc", Kind::Date},
                {"Electronica", "bDocE", Kind::YesNo},
                {"N° Documento", "nlNumDoctxt", Kind::Plain},
                {"Nula", "bNula", Kind::YesNo},
                {"Rut", "sRutRef", Kind::Plain},
                {"Razón Social", "sNombre", Kind::Plain},
                {"Monto", "ndTotNeto", Kind::Plain}},
               true);
}

namespace vt::books {

// Evaluated at each export, so a folder set later applies from the next workbook on.
QString salesExportFolder()
{
    return exportFolder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::TempLocation) : exportFolder;
}

// Passing an empty string brings back the temporary folder.
void setSalesExportFolder(const QString& folder) { exportFolder = folder; }

} // namespace vt::books
