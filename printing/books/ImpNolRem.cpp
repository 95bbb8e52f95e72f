// The remunerations book's steps of the direct book print: the layout of the book of one establishment
// (kind 0, one employee in two lines per record) and of the book consolidated by establishment (kind 10),
// its rows, its page count and the compact-totals check.

#include "printing/books/ImpNolRem.h"

#include "books/remunerations/RemListas.h"
#include "common/Conversions.h"
#include "platform/db/Recordset.h"
#include "printing/books/BookEstablishments.h"
#include "session/PrintState.h"

#include <algorithm>

namespace {

const QString kMonto = QStringLiteral("#,##0;(#,##0)");
constexpr float kAnchoPrimera = 4.3f, kAncho = 2.1f;

float ancho(int columna) { return columna == 1 ? kAnchoPrimera : kAncho; }

struct Titulo {
    const char* filas[4];
};
// Columns 1 to 11, rows 1 to 4, of the book of one establishment.
constexpr Titulo kTitulos[11] = {{{"Rut", "Nombre", "", ""}},
                                 {{"Total de", "Haberes", "", ""}},
                                 {{"Haberes", "Tributables", "Haberes No", "Tributables"}},
                                 {{"Imponible", "Previsional", "", ""}},
                                 {{"Cotización", "Salud", "Cotización", "Previsional"}},
                                 {{"Dep.APV y", "Cotizac.Vol.", "Seguro de", "Desempleo"}},
                                 {{"Descuentos", "Previsionales", "", ""}},
                                 {{"Base", "Imponible", "", ""}},
                                 {{"Impuesto", "Unico", "Retención", "Solicitada"}},
                                 {{"Otros", "Descuentos", "", ""}},
                                 {{"Líquido", "a Pagar", "", ""}}};

void titulos(MatrizLibro<CeldaTituloLibro>& m)
{
    for (int16_t c = 1; c <= 11; ++c)
        for (int16_t f = 1; f <= 4; ++f)
            DefineTituloLibro(m, f, c, QString::fromUtf8(kTitulos[c - 1].filas[f - 1]), ancho(c), 3, 0);
}

// The amount cells of both lines: columns 2 to 11 of line 1 and of line 2 (empty: no field).
void campos(MatrizLibro<CeldaCampoLibro>& m, const char* const (&linea1)[10], const char* const (&linea2)[10])
{
    for (int16_t c = 2; c <= 11; ++c) {
        for (int16_t f = 1; f <= 2; ++f) {
            const char* campo = (f == 1 ? linea1 : linea2)[c - 2];
            const bool hay = *campo != '\0';
            DefineCampoLibro(m, f, c, QString::fromLatin1(campo), hay ? kMonto : QString(), 2, f == 2 ? -1 : 0,
                             hay ? -1 : 0);
        }
    }
}

} // namespace

void NombreLibroRem(QString& titulo, DisenoLibro& d, bool borrador)
{
    titulo = QStringLiteral("LIBRO DE REMUNERACIONES");
    d.FilasPorPagina = borrador ? 8 : 7;
    d.FilasTitulo = 4;
    d.ColumnasTitulo = 11;
    d.FilasDetalle = 2;
    d.ColumnasDetalle = 11;
    d.FilasTotal = 2;
    d.ColumnasTotal = 11;
    d.NuevaPaginaAlFinal = -1;
}

void TitulosLibroRem(MatrizLibro<CeldaTituloLibro>& m) { titulos(m); }

void TitulosConsolidadoRem(MatrizLibro<CeldaTituloLibro>& m)
{
    titulos(m);
    const struct {
        int16_t fila, columna;
        const char* texto;
    } cambios[] = {{1, 1, " "},        {2, 1, "Establecimiento"}, {1, 3, "Haber"},      {2, 3, "Tributable"},
                   {3, 3, "Haber No"}, {4, 3, "Tributable"},      {1, 6, "Depo.APV y"}, {2, 6, "Cotizac. Vol."}};
    for (const auto& c : cambios)
        DefineTituloLibro(m, c.fila, c.columna, QString::fromLatin1(c.texto), ancho(c.columna), 3, 0);
}

void CamposLibroRem(MatrizLibro<CeldaCampoLibro>& m, bool detallado)
{
    if (detallado) {
        DefineCampoLibro(m, 1, 1, QStringLiteral("sRut"), QStringLiteral("&&\\.&&&\\.&&&\\-&"), 1, 0, 0);
        DefineCampoLibro(m, 2, 1, QStringLiteral("sNombre"), QString(), 1, -1, 0);
    } else {
        DefineCampoLibro(m, 1, 1, QStringLiteral("sNombre"), QString(), 1, 0, 0);
        DefineCampoLibro(m, 2, 1, QString(), QString(), 1, -1, 0);
    }
    static const char* const kLinea1[10] = {"ndTotalHaber",      "ndTotalHaberTrib", "ndImponiblePrev", "ndCotizSalud",
                                            "ndDepoyCotizac",    "ndDctos",          "ndBaseImponible", "ndImptoUnico",
                                            "ndOtrosDescuentos", "ndLiquido"};
    static const char* const kLinea2[10] = {
        "", "ndTotalHaberNoTrib", "", "ndCotizPension", "ndSeguroDesPer", "", "", "ndMayRetSolicitada", "", ""};
    campos(m, kLinea1, kLinea2);
}

void CamposConsolidadoRem(MatrizLibro<CeldaCampoLibro>& m)
{
    DefineCampoLibro(m, 1, 1, QStringLiteral("sNomSuc"), QString(), 1, 0, 0);
    DefineCampoLibro(m, 2, 1, QString(), QString(), 1, -1, 0);
    static const char* const kLinea1[10] = {
        "ndSUMTotalHaber", "ndSUMTotalHaberTrib", "ndSUMImponiblePrev", "ndSUMCotizSalud",      "ndSumDepoCotizac",
        "ndSUMDsctos",     "ndSUMBaseImponible",  "ndSUMImptoUnico",    "ndSUMOtrosDescuentos", "ndSUMLiquido"};
    static const char* const kLinea2[10] = {
        "", "ndSUMTotalHaberNoTrib", "", "ndSUMCotizPension", "ndSUMSeguroDesPer", "", "", "ndSUMMayRetSolicitada", "",
        ""};
    campos(m, kLinea1, kLinea2);
}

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
        const bool imprime = c == 3 || c == 5 || c == 6 || c == 9;
        DefineTotalLibro(m, 2, c, 0, imprime ? kMonto : QString(), 2, -1, imprime ? -1 : 0);
    }
}

bool AbreRegistrosLibroRem(vt::db::Recordset& rs, int16_t mes, int32_t sucursal, bool detallado)
{
    return detallado ? ListaRemunDetallado(rs, mes, sucursal) : ListaRemunTotalizado(rs, mes, sucursal, -1);
}

void CuentaPaginasLibroRem(double& paginas, double& filas, double& sucursalesConFilas, vt::db::Recordset& sucursales,
                           int16_t mes, int16_t filasPorPagina, bool libro, bool resumenF29, bool centralizacion,
                           bool borrador, std::vector<bool>& marcas)
{
    paginas = filas = sucursalesConFilas = 0;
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
    const double total = v.toDouble(&numero);
    rs.close();
    if (!numero || total == 0)
        return;
    compacto = vt::printing::reachesColumn(vt::printing::printedAmountWidth(total), kAncho);
}
