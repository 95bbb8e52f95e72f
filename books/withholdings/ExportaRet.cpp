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

QString exportFolder;

QString newWorkbookPath(const QString& name)
{
    const QString folder = vt::books::withholdingsExportFolder();
    vt::fs::ensureFolder(folder);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmsszzz"));
    QString path = folder + QLatin1Char('/') + name + QLatin1Char(' ') + stamp + QStringLiteral(".xlsx");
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
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        book.writeNumber(row, column, v.toDouble());
    else
        book.writeText(row, column, v.toString());
}

QVariant field(const vt::db::Recordset& rs, const char* name)
{
    const QString n = QLatin1String(name);
    return rs.hasField(n) ? rs.value(n) : QVariant();
}

QString shortDate(const QVariant& v)
{
    const QDate d = vt::books::ret::dateOf(v);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

void finish(vt::xlsx::Workbook& book, const QString& path)
{
    QString error;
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

QString withholdingsExportFolder()
{
    return exportFolder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::TempLocation) : exportFolder;
}

void setWithholdingsExportFolder(const QString& folder) { exportFolder = folder; }

} // namespace vt::books

void ExportaLibroRetExcel(vt::db::Recordset& listado)
{
    const int filas = listado.isOpen() ? listado.recordCount() : 0;
    if (filas == 0) {
        vt::msg::MsgBox(QStringLiteral("No existen datos para exportar "), vt::msg::Buttons::Ok,
                        vt::msg::Icon::Exclamation);
        return;
    }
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
    for (int c = 0; c < 10; ++c)
        book.writeText(0, c, QString::fromUtf8(titulos[c]));
    // "Tipo" is the withholding type's caption: the book has no relationship code for its Form 29
    // rows, and the caption is what the user reads in the window's column of that name.
    const char* campos[] = {"cRutRef",  "sNombre", "sDireccion", "nDia",      "nlNumDoctxt",
                            "cTipoRet", "ndBruto", "ndImpto",    "ndCredito", "ndNeto"};
    int row = 1;
    for (listado.moveFirst(); !listado.eof(); listado.moveNext(), ++row)
        for (int c = 0; c < 10; ++c)
            writeField(book, row, c, field(listado, campos[c]));
    finish(book, path);
}

void IMP_EXCELF50(vt::db::Recordset& listado)
{
    CargaListaPaises();
    CargaListaRelacionF50();
    CargaListaImpuestosF50();
    CargaListaRentasOCDE();
    const QString path = newWorkbookPath(QStringLiteral("RETENCIONES Formulario 50"));
    vt::xlsx::Workbook book(path);
    book.addSheet(QStringLiteral("RETENCIONES Formulario 50"));
    book.setColumnWidth(0, 0, 28);
    book.setColumnWidth(1, 1, 25);
    book.setColumnWidth(2, 17, 20);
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
    for (int c = 0; c < 18; ++c)
        book.writeText(0, c, QString::fromUtf8(titulos[c]), true);
    const QString formato = QStringLiteral("#,###,##0.00");
    int row = 1;
    for (listado.moveFirst(); listado.isOpen() && !listado.eof(); listado.moveNext(), ++row) {
        const int32_t ref = static_cast<int32_t>(field(listado, "nlNumItemRefExp").toDouble());
        writeField(book, row, 0, field(listado, "cRefExp"));
        book.writeText(row, 1, QStringLiteral("'") + NumRefExpUsuario(ref));
        book.writeText(row, 2, NombreReferenciaExp(ref));
        book.writeText(row, 3, DireccionReferenciaExp(ref));
        // A code left Null names no entry: its cell stays empty.
        auto code = [&](const char* name, QString (*busca)(int16_t)) {
            const QVariant v = field(listado, name);
            return v.isNull() ? QString() : busca(static_cast<int16_t>(v.toInt()));
        };
        book.writeText(row, 4, BuscaPais(field(listado, "CODPAIS").toString()));
        book.writeText(row, 5, code("TipoRel", &BuscaRelacionF50));
        if (!field(listado, "nbTipo").isNull())
            book.writeText(row, 6, field(listado, "nbTipo").toString());
        book.writeText(row, 7, shortDate(field(listado, "FECCERT")));
        book.writeText(row, 8, code("PAISCONV", &BuscaImpuestoF50));
        book.writeText(row, 9, code("OECD", &BuscaRentaOCDE));
        const char* montos[] = {"ndBruto", "MONTODON", "ndCredito", "CRED1", "ndImpto", "ndNeto"};
        for (int i = 0; i < 6; ++i) {
            const QVariant v = field(listado, montos[i]);
            if (!v.isNull())
                book.writeNumber(row, 10 + i, v.toDouble(), formato);
        }
        if (!field(listado, "nlNumDoctxt").isNull())
            book.writeText(row, 17, field(listado, "nlNumDoctxt").toString());
        book.writeText(row, 18, shortDate(field(listado, "dtFechaDoc")));
    }
    finish(book, path);
}
