// The remunerations book's spreadsheet export: the list the book window shows, one employee-month a row,
// into a new workbook that is then opened with the desktop's spreadsheet program.

#include "books/remunerations/RemExport.h"

#include "platform/db/Recordset.h"
#include "platform/msg/Messages.h"
#include "platform/process/Process.h"
#include "platform/xlsx/Xlsx.h"
#include "session/BooksState.h"

#include <QDateTime>
#include <QDir>
#include <QStandardPaths>

namespace {

// Exclusive limit: a list of 34999 rows is exported, one of 35000 is refused.
constexpr int kMaxFilas = 35000;

// One sheet column: titulo goes into row 0, and campo is the recordset field read for each row
// below it.
struct Columna {
    const char* titulo;
    const char* campo; // nullptr: other discounts as the list shows them (with the loan)
};
// The position in this array is the column number in the sheet. Inserting an entry moves the later
// ones to the right, and the widths set by index for columns 0 and 1 must then be checked.
constexpr Columna kColumnas[] = {
    {"Rut", "sRut"},
    {"Nombre", "sNombre"},
    {"Total Haberes", "ndTotalHaber"},
    {"Total Haberes Tributables", "ndTotalHaberTrib"},
    {"Total Haberes No Tributables", "ndTotalHaberNoTrib"},
    {"Imponible Previsional", "ndImponiblePrev"},
    {"Cotizacion Salud", "ndCotizSalud"},
    {"Cotizacion Previsional", "ndCotizPension"},
    {"Deposito APV y Cot. Voluntaria", "ndDepoyCotizac"},
    {"Seguro de Desempleo", "ndSeguroDesPer"},
    {"(-)Gratificacion de Zona D.L.889", "ndGratificacionZF"},
    {"Base Imponible Impuesto Unico", "ndBaseImponible"},
    {"Impuesto Unico Base", "ImpUni_BASE"},
    {"Cred.Impuesto Unico", "ImpUni_CRED"},
    {"Impuesto Unico", "ndImptoUnico"},
    {"Mayor Retencion Solicitada", "ndMayRetSolicitada"},
    {"Otros Descuentos", nullptr},
    {"Liquido a Pagar", "ndLiquido"},
    {"2% Cotizacion Adicional", "ndCotizacAdicio"},
    {"Aporte de Cargo del Empleador", "ndCotizacMutual"},
};

// Reads the two stored fields instead of ndOtrosDesc2021, which remTotalizedListQuery does not
// select, so that one column table serves both kinds of list. The result is null, and the cell
// stays blank, only when both are null. A single null counts as 0: discounts of 5000 with a null
// loan give 5000.
QVariant otrosDescuentos(const vt::db::Recordset& rs)
{
    const QVariant otros = rs.value(QStringLiteral("ndOtrosDescuentos"));
    const QVariant prestamo = rs.value(QStringLiteral("ndPrestamo"));
    if (otros.isNull() && prestamo.isNull())
        return {};
    return otros.toDouble() + prestamo.toDouble();
}

} // namespace

bool ExportarLibroRemExcel(vt::db::Recordset& rs, QString* ruta)
{
    using vt::msg::Icon;
    if (!rs.isOpen() || rs.recordCount() == 0) {
        vt::msg::MsgBox(QStringLiteral("No existen datos para exportar "), vt::msg::Buttons::Ok, Icon::Exclamation);
        return false;
    }
    // The loop below starts at the current row, so without this rows before the caller's position
    // would be missing. The export leaves the recordset past its last row.
    rs.moveFirst();
    if (rs.recordCount() >= kMaxFilas) {
        vt::msg::MsgBox(QStringLiteral("La cantidad de datos supera la cantidad de registros para ser exportado"),
                        vt::msg::Buttons::Ok, Icon::Exclamation);
        return false;
    }
    // The month is padded to two digits (3 becomes 03), and the time down to the millisecond keeps
    // a repeated export from reusing the name of a workbook that may still be open.
    const QString archivo =
        QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
            .filePath(QStringLiteral("Libro de remuneraciones %1-%2 %3.xlsx")
                          .arg(gSesionLibros.nAno)
                          .arg(gSesionLibros.nMes, 2, 10, QLatin1Char('0'))
                          .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmsszzz"))));
    vt::xlsx::Workbook libro(archivo);
    libro.addSheet(QStringLiteral("Libro de remuneraciones"));
    libro.setColumnWidth(0, 0, 10);
    libro.setColumnWidth(1, 1, 30);
    for (int c = 0; c < static_cast<int>(std::size(kColumnas)); ++c)
        libro.writeText(0, c, QLatin1String(kColumnas[c].titulo));
    // Row 0 holds the titles, so data starts at 1.
    int fila = 1;
    for (; !rs.eof(); rs.moveNext(), ++fila) {
        for (int c = 0; c < static_cast<int>(std::size(kColumnas)); ++c) {
            const QVariant v = kColumnas[c].campo ? rs.value(QLatin1String(kColumnas[c].campo)) : otrosDescuentos(rs);
            // A null leaves its cell empty, which keeps it distinct from a stored 0.
            if (v.isNull())
                continue;
            // Strings stay text, and everything else becomes a number that the spreadsheet can add
            // up.
            if (v.typeId() == QMetaType::QString)
                libro.writeText(fila, c, v.toString());
            else
                libro.writeNumber(fila, c, v.toDouble());
        }
    }
    QString error;
    // The path is handed out and the document opened only after close succeeds.
    if (!libro.close(error)) {
        vt::msg::MsgBox(QStringLiteral("No fue posible exportar el libro: ") + error, vt::msg::Buttons::Ok,
                        Icon::Critical);
        return false;
    }
    if (ruta)
        *ruta = archivo;
    // A failure to open only warns. The workbook is already written, so the result stays true and
    // ruta stays set.
    if (!vt::proc::openDocument(archivo))
        vt::msg::MsgBox(QStringLiteral("No fue posible abrir el archivo exportado: ") + archivo, vt::msg::Buttons::Ok,
                        Icon::Exclamation);
    return true;
}
