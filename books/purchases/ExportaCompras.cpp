// The purchases book view to a spreadsheet file, opened afterwards with the desktop's program.

#include "books/purchases/ExportaCompras.h"
#include "platform/fs/Files.h"

#include "books/store/BasesLibros.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/msg/Messages.h"
#include "platform/process/Process.h"
#include "platform/xlsx/Xlsx.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

QString folder_;
constexpr int kRowLimit = 35000;

QString dateText(const QVariant& v)
{
    QDate d = v.toDate();
    if (!d.isValid())
        d = QDate::fromString(v.toString().left(10), Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace

namespace vt::books::purchases {

QString exportFolder()
{
    return folder_.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::TempLocation) : folder_;
}

void setExportFolder(const QString& folder) { folder_ = folder; }

bool writePurchasesBook(vt::db::Recordset& libro, const QString& path, QString& error)
{
    error.clear();
    if (libro.eof())
        return false;
    if (libro.recordCount() >= kRowLimit) {
        vt::msg::MsgBox(QStringLiteral("Supera la capidad de registros para ser exportado"), vt::msg::Buttons::Ok,
                        vt::msg::Icon::Exclamation);
        return false;
    }
    vt::xlsx::Workbook book(path);
    book.addSheet(QStringLiteral("Libro de Compra"));
    book.setColumnWidth(0, 0, 10);
    book.setColumnWidth(1, 1, 30);
    static const char* const kHeadings[] = {
        "Item",         "N° Documento", "Tipo Documento", "Fecha",    "Rut",
        "Razon Social", "Electronica",  "Nula",           "Neto",     "Exento",
        "Iva",          "Otros Impto",  "Iva Retenido",   "Anticipo", "Iva Irrecuperable",
        "Total"};
    for (int c = 0; c < 16; ++c)
        book.writeText(0, c, QString::fromUtf8(kHeadings[c]));
    static const char* const kAmounts[] = {"ndTotNeto",          "ndTotExento",      "ndIva",
                                           "ndTotOtrosImpto",    "ndTotIvaRetenido", "ndTotAnticipos",
                                           "ndIvaIrrecuperable", "ndTotDocumen"};
    int fila = 1;
    for (libro.moveFirst(); !libro.eof(); libro.moveNext(), ++fila) {
        book.writeNumber(fila, 0, libro.value(QStringLiteral("nlNumItem")).toDouble(), QStringLiteral("#,###,##0"));
        book.writeText(fila, 1, libro.value(QStringLiteral("nlNumDocTXT")).toString().trimmed());
        book.writeText(fila, 2, documentTypeText(libro.value(QStringLiteral("nbTipoDoc")).toInt()));
        book.writeText(fila, 3, dateText(libro.value(QStringLiteral("dtFechaDoc"))));
        book.writeText(fila, 4, libro.value(QStringLiteral("RutRef")).toString());
        book.writeText(fila, 5, libro.value(QStringLiteral("sRazon")).toString().trimmed());
        book.writeText(fila, 6,
                       libro.value(QStringLiteral("bDocE")).toInt() != 0 ? QStringLiteral("SI") : QStringLiteral("No"));
        book.writeText(fila, 7,
                       libro.value(QStringLiteral("bNula")).toInt() != 0 ? QStringLiteral("SI") : QStringLiteral("No"));
        for (int i = 0; i < 8; ++i) {
            const QVariant v = libro.value(QLatin1String(kAmounts[i]));
            if (!v.isNull())
                book.writeNumber(fila, 8 + i, v.toDouble(), QStringLiteral("#,###,##0"));
        }
    }
    return book.close(error);
}

} // namespace vt::books::purchases

void ExportarLibroCompras(const vt::books::purchases::BookQuery& vista)
{
    vt::db::Error err;
    auto rs = vt::books::booksDatabase().openRecordset(vista.sql, vista.params, err);
    if (!err.ok() || rs.eof())
        return;
    const QString carpeta = vt::books::purchases::exportFolder();
    vt::fs::ensureFolder(carpeta);
    const QString path = carpeta + QStringLiteral("/Libro de Compra ")
                         + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmsszzz"))
                         + QStringLiteral(".xlsx");
    QString error;
    if (!vt::books::purchases::writePurchasesBook(rs, path, error)) {
        // The row limit has shown its own warning.
        if (!error.isEmpty())
            vt::msg::MsgBox(QStringLiteral("No se pudo escribir la planilla ") + path + QStringLiteral(": ") + error,
                            vt::msg::Buttons::Ok, vt::msg::Icon::Critical);
        return;
    }
    if (!vt::proc::openDocument(path))
        vt::msg::MsgBox(QStringLiteral("No se pudo abrir la planilla ") + path, vt::msg::Buttons::Ok,
                        vt::msg::Icon::Exclamation);
}
