// The remunerations book's steps of the direct book print: the layout of the book of one establishment
// (kind 0, one employee in two lines per record) and of the book consolidated by establishment (kind 10),
// its rows, its page count and the compact-totals check.

#include "printing/books/ImpNolRem.h"

#include "books/remunerations/ColumnasLibroRemuneraciones.h"
#include "books/remunerations/RemListas.h"
#include "common/Conversions.h"
#include "platform/db/Recordset.h"
#include "printing/books/BookEstablishments.h"
#include "printing/books/BookTable.h"

#include <algorithm>

namespace {

using vt::books::remunerations::ColumnaLibroRemuneraciones;
using vt::books::remunerations::kColumnasRemuneraciones;

const QString kMonto = QLatin1String(vt::books::remunerations::kFormatoMonto);
constexpr float kAnchoPrimera = 4.3f, kAncho = 2.1f;

float ancho(int columna) { return columna == 1 ? kAnchoPrimera : kAncho; }

// Columns 1 to 11, rows 1 to 4: the first column's four rows, each amount's two under its line's.
void titulos(MatrizLibro<CeldaTituloLibro>& m, const char* const (&primera)[4], bool consolidado)
{
    // Blanks the whole grid first, so positions the column table does not name print empty rather
    // than keep another layout's text.
    for (int16_t f = 1; f <= 4; ++f) {
        DefineTituloLibro(m, f, 1, QString::fromUtf8(primera[f - 1]), ancho(1), 3, 0);
        for (int16_t c = 2; c <= 11; ++c)
            DefineTituloLibro(m, f, c, QString(), ancho(c), 3, 0);
    }
    for (const ColumnaLibroRemuneraciones& k : kColumnasRemuneraciones) {
        // Both title lines come from one source: the consolidated pair when its first line is set,
        // otherwise the ordinary pair.
        const auto& texto = consolidado && k.tituloConsolidado[0] ? k.tituloConsolidado : k.titulo;
        // linea 1 goes to rows 1 and 2, linea 2 to rows 3 and 4: for linea 2 and f 0 the row is 2
        // * 1 + 0 + 1 = 3.
        for (int16_t f = 0; f < 2; ++f)
            DefineTituloLibro(m, int16_t(2 * (k.linea - 1) + f + 1), k.columna, QString::fromUtf8(texto[f]),
                              ancho(k.columna), 3, 0);
    }
}

// The amount cells of both lines, columns 2 to 11; a cell without a figure stays empty.
void campos(MatrizLibro<CeldaCampoLibro>& m, bool consolidado)
{
    for (int16_t c = 2; c <= 11; ++c)
        for (int16_t f = 1; f <= 2; ++f)
            DefineCampoLibro(m, f, c, QString(), QString(), 2, f == 2 ? -1 : 0, 0);
    // Both books use the same positions; the field differs, a sum by establishment in the
    // consolidated one.
    for (const ColumnaLibroRemuneraciones& k : kColumnasRemuneraciones)
        DefineCampoLibro(m, k.linea, k.columna, QLatin1String(consolidado ? k.sumaSucursal : k.campo), kMonto, 2,
                         k.linea == 2 ? -1 : 0, -1);
}

} // namespace

void NombreLibroRem(QString& titulo, DisenoLibro& d, bool borrador)
{
    titulo = QStringLiteral("LIBRO DE REMUNERACIONES");
    d.FilasPorPagina = borrador ? 8 : 7;
    // A detail line has two heading rows, hence 4 for 2 lines. These sizes must agree with the
    // rows and the 11 columns the layout methods fill.
    d.FilasTitulo = 4;
    d.ColumnasTitulo = 11;
    d.FilasDetalle = 2;
    d.ColumnasDetalle = 11;
    d.FilasTotal = 2;
    d.ColumnasTotal = 11;
    d.NuevaPaginaAlFinal = -1;
}

void TitulosLibroRem(MatrizLibro<CeldaTituloLibro>& m) { titulos(m, {"Rut", "Nombre", "", ""}, false); }

void TitulosConsolidadoRem(MatrizLibro<CeldaTituloLibro>& m) { titulos(m, {" ", "Establecimiento", "", ""}, true); }

void CamposLibroRem(MatrizLibro<CeldaCampoLibro>& m, bool detallado)
{
    // Column 1 is set here and the others by campos. With detail the RUT stands above the name; a
    // totalised row has the name on its first line and nothing below.
    if (detallado) {
        DefineCampoLibro(m, 1, 1, QStringLiteral("sRut"), vt::printing::kRutPattern, 1, 0, 0);
        DefineCampoLibro(m, 2, 1, QStringLiteral("sNombre"), QString(), 1, -1, 0);
    } else {
        DefineCampoLibro(m, 1, 1, QStringLiteral("sNombre"), QString(), 1, 0, 0);
        DefineCampoLibro(m, 2, 1, QString(), QString(), 1, -1, 0);
    }
    campos(m, false);
}

// The cells are bound by field name, so the rows printed with this layout have to supply sNomSuc
// and the sumaSucursal fields.
void CamposConsolidadoRem(MatrizLibro<CeldaCampoLibro>& m)
{
    DefineCampoLibro(m, 1, 1, QStringLiteral("sNomSuc"), QString(), 1, 0, 0);
    DefineCampoLibro(m, 2, 1, QString(), QString(), 1, -1, 0);
    campos(m, true);
}

// Blank cells with the heading widths keep the totals under their columns.
void TitulosTotalesLibroRem(MatrizLibro<CeldaTituloLibro>& m, int16_t filasTotales)
{
    for (int16_t f = 1; f <= filasTotales; ++f)
        for (int16_t c = 1; c <= 11; ++c)
            DefineTituloLibro(m, f, c, QString(), ancho(c), 3, 0);
}

void TotalesLayoutLibroRem(MatrizLibro<CeldaTotalLibro>& m)
{
    DefineTotalLibro(m, 1, 1, 0, QString(), 2, 0, 0);
    DefineTotalLibro(m, 2, 1, 0, QString(), 1, -1, 0);
    for (int16_t c = 2; c <= 11; ++c) {
        DefineTotalLibro(m, 1, c, 0, kMonto, 2, 0, -1);
        // A column without an amount on the second line gets no format and a last flag of 0,
        // unlike the amount cells around it.
        const bool imprime = vt::books::remunerations::tieneSegundaLinea(c);
        DefineTotalLibro(m, 2, c, 0, imprime ? kMonto : QString(), 2, -1, imprime ? -1 : 0);
    }
}

bool AbreRegistrosLibroRem(vt::db::Recordset& rs, int16_t mes, int32_t sucursal, bool detallado)
{
    // detallado must be the value given to CamposLibroRem, whose first column differs between the
    // two listings.
    return detallado ? ListaRemunDetallado(rs, mes, sucursal) : ListaRemunTotalizado(rs, mes, sucursal, -1);
}

void CuentaPaginasLibroRem(double& paginas, double& filas, double& sucursalesConFilas, vt::db::Recordset& sucursales,
                           int16_t mes, int16_t filasPorPagina, bool libro, bool resumenF29, bool centralizacion,
                           bool borrador, std::vector<bool>& marcas)
{
    paginas = filas = sucursalesConFilas = 0;
    // Serves one establishment and later the consolidated part. The book's pages depend on cuenta;
    // the tax summary adds 1 page and the centralisation 2, also when the book itself is not
    // printed.
    auto suma = [&](double cuenta) {
        if (libro) {
            filas += cuenta;
            paginas += CalculaTotalPaginas(cuenta, filasPorPagina);
        }
        paginas += (resumenF29 ? 1 : 0) + (centralizacion ? 2 : 0);
    };
    for (; sucursales.isOpen() && !sucursales.eof(); sucursales.moveNext()) {
        const int32_t id = std::max(vt::printing::establishmentNumber(sucursales), 0);
        if (marcas.size() <= size_t(id))
            marcas.resize(size_t(id) + 1, false);
        // Cleared first, so a failed count or a month without rows leaves the establishment
        // unmarked.
        marcas[size_t(id)] = false;
        double cuenta = 0;
        if (!ContarRemun(cuenta, mes, id) || cuenta <= 0)
            continue;
        marcas[size_t(id)] = true;
        sucursalesConFilas += 1;
        suma(cuenta);
    }
    // The consolidated part: one record per establishment, only in a draft of several.
    if (sucursalesConFilas > 1 && borrador) {
        const double cuenta = sucursalesConFilas;
        // suma also adds the number of establishments to filas; putting the old value back keeps
        // filas a count of the establishments' own rows. With 12, 5 and 9 rows it stays 26, not
        // 29.
        const double antes = filas;
        suma(cuenta);
        filas = antes;
    }
}

void TotalHaberExcedeColumna(int16_t mes, int32_t sucursal, bool& compacto)
{
    vt::db::Recordset rs;
    if (!SumasPieLibroRem(rs, mes, sucursal) || !rs.isOpen() || rs.eof())
        return;
    const QVariant v = rs.value(QStringLiteral("ndSUMTotalHaber"));
    bool numero = false;
    // A sum that does not convert to a number clears numero, and compacto then stays as the caller
    // had it.
    const double total = v.toDouble(&numero);
    rs.close();
    if (!numero || total == 0)
        return;
    // Written for false too, so an earlier true is withdrawn when the total fits.
    compacto = vt::printing::reachesColumn(vt::printing::printedAmountWidth(total), kAncho);
}
