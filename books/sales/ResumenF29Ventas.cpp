// The sales part of the Form 29 as the sales book window's two summary pages show it: which boxes get which
// figure, which rows show, and their line numbers, by the period in work.

#include "books/sales/ResumenF29Ventas.h"

#include "form29/SalesSummaryRows.h"
#include "session/FeedState.h"

#include <optional>

namespace vt::books::sales {

namespace {

bool desde(const QString& periodo, const char* inicio) { return periodo >= QLatin1String(inicio); }

// Front-page row numbers, as in the row table.
enum FilaAnverso {
    Exportaciones,
    Exentas,
    MargenComercializacion,
    ExentasNoGiro,
    RetencionTotal,
    RetencionParcialNeto,
    Facturas,
    Inmuebles,
    FacturasNoGiro,
    Boletas,
    MediosElectronicos,
    NotasDebito,
    NotasCredito,
    NotasCreditoVales,
    NotasCreditoNoGiro,
    RetencionParcial,
    Liquidaciones
};

// The boxes of a page from the summary lines it holds, by the window's rule of each.
void cajasDePagina(PaginaF29& p, vt::f29::SummaryTab tab, const std::vector<FilaPaginaF29>& tabla, const F29Ventas& f,
                   const QString& periodo, int tipoIngreso, const NotasRetenidasF29& n)
{
    using R = vt::f29::SummaryRule;
    const bool detallado = tipoIngreso == 0;
    for (const vt::f29::SalesSummaryRow& r : vt::f29::salesSummaryRows()) {
        if (r.ventana.tab != tab || !vt::f29::shownIn(r, r.enVentana, periodo))
            continue;
        const double cuenta = vt::f29::salesField(f, r.cuenta);
        const double monto = vt::f29::salesField(f, r.monto);
        // The usual zero rule: an amount not above 0 empties the whole row.
        auto positivo = [](double c, double m) {
            return m > 0 ? vt::f29::SummaryFigures{c, m} : vt::f29::SummaryFigures{};
        };
        std::optional<vt::f29::SummaryFigures> x;
        switch (r.enVentana.rule) {
        case R::FullWithholdingWindow:
            x = positivo(cuenta + (detallado ? n.notasRetTotal : 0.0), monto + n.ajusteTotal);
            break;
        case R::PartialWithholdingWindow: x = positivo(0, monto + n.ajusteParcial); break;
        case R::DebitNotesWindow: {
            // Here the amount stays as computed; only the count goes to 0.
            const double m = monto - n.retParcialDebito;
            x = vt::f29::SummaryFigures{m > 0 ? cuenta - (detallado ? n.debitosRetTotal : 0.0) : 0.0, m};
            break;
        }
        case R::CreditNotesWindow:
            x = positivo(cuenta - (detallado ? n.creditosRetTotal : 0.0), monto - n.retParcialCredito);
            break;
        default: x = vt::f29::salesSummaryFigures(r, r.enVentana.rule, f, periodo);
        }
        const FilaPaginaF29& t = tabla[static_cast<size_t>(r.ventana.fila)];
        if (t.cajaCantidad >= 0)
            p.cajas[t.cajaCantidad] = x->cuenta;
        p.cajas[t.cajaMonto] = x->monto;
    }
}

} // namespace

const std::vector<FilaPaginaF29>& filasAnversoF29()
{
    static const std::vector<FilaPaginaF29> filas{
        {0, 0, 585, 585, 0, 0, 20, 9, 9},        {1, 1, 586, 586, 1, 1, 142, 10, 10},
        {2, 2, 731, 731, 37, 37, 732, 38, 38},   {3, 3, 714, 714, 32, 32, 715, 33, 33},
        {4, 4, 515, 515, 2, 2, 587, 11, 11},     {5, 5, 720, -1, -1, -1, 720, 34, 34},
        {6, 6, 503, 503, 3, 3, 502, 12, 12},     {7, 16, 763, 763, 43, 46, 764, 42, 43},
        {8, 7, 716, 716, 35, 35, 717, 36, 36},   {9, 8, 110, 110, 4, 4, 111, 13, 13},
        {10, 17, 758, 758, 45, 45, 759, 44, 44}, {11, 9, 512, 512, 5, 5, 513, 14, 14},
        {12, 10, 509, 509, 6, 6, 510, 15, 15},   {13, 11, 708, 708, 7, 7, 709, 16, 16},
        {14, 12, 733, 733, 40, 40, 734, 39, 39}, {15, 13, 516, 516, 8, 8, 517, 17, 17},
        {16, 14, 500, 500, 30, 30, 501, 29, 29},
    };
    return filas;
}

const std::vector<FilaPaginaF29>& filasReversoF29()
{
    static const std::vector<FilaPaginaF29> filas{
        {31, 25, 522, -1, -1, -1, 522, 18, 19}, {17, 26, 526, -1, -1, -1, 526, 19, 18},
        {18, 27, 113, -1, -1, -1, 113, 20, 20}, {19, 28, 577, -1, -1, -1, 577, 21, 21},
        {20, 29, 32, -1, -1, -1, 32, 22, 22},   {21, 30, 150, -1, -1, -1, 150, 23, 23},
        {22, 31, 146, -1, -1, -1, 146, 24, 24}, {23, 15, 752, -1, -1, -1, 752, 41, 42},
        {24, 32, 545, -1, -1, -1, 545, 25, 25}, {25, 33, 546, -1, -1, -1, 546, 26, 26},
        {26, 34, 710, -1, -1, -1, 710, 31, 31}, {27, 35, 555, -1, -1, -1, 555, 27, 27},
        {28, 36, 126, -1, -1, -1, 126, 28, 28},
    };
    return filas;
}

PaginaF29 resumenF29Anverso(const F29Ventas& f, const QString& periodo, int tipoIngreso, const NotasRetenidasF29& n,
                            const LineaCodigo& linea)
{
    const auto& tabla = filasAnversoF29();
    PaginaF29 p;
    p.filas.resize(tabla.size());
    for (size_t i = 0; i < tabla.size(); ++i)
        p.filas[i].linea = QString::number(linea(tabla[i].codigoClave));
    if (!desde(periodo, "201601")) {
        p.filas[Inmuebles].linea.clear();
        p.filas[Inmuebles].enBlanco = true;
    }
    if (!desde(periodo, "201503"))
        p.filas[MediosElectronicos].visible = false;
    if (desde(periodo, "201809")) {
        p.filas[RetencionParcialNeto].descripcion =
            QString::fromUtf8("Facturas de compras recibidas con retención parcial (Total neto)");
        p.filas[NotasDebito].descripcion =
            QString::fromUtf8("Notas de Débito emitidas asociadas al Giro y Notas de Débito recibidas de terceros por "
                              "retención parcial de cambio de sujeto.");
        p.filas[NotasCredito].descripcion =
            QString::fromUtf8("Notas de Crédito emitidas por Facturas asociadas al Giro y Notas de Crédito recibidas "
                              "de terceros por retención parcial de cambio de sujeto.");
    }

    cajasDePagina(p, vt::f29::SummaryTab::Front, tabla, f, periodo, tipoIngreso, n);
    return p;
}

PaginaF29 resumenF29Reverso(const F29Ventas& f, const QString& periodo, const LineaCodigo& linea)
{
    const auto& tabla = filasReversoF29();
    const bool desde201410 = desde(periodo, "201410");
    PaginaF29 p;
    p.filas.resize(tabla.size());
    // Before the July 2015 form the lines are numbered from a running offset (row k: 15 + k plus
    // the offset); the high-sugar row before October 2014 does not exist.
    int desplazamiento = desde(periodo, "201503") ? 47 + 3 : 47;
    for (size_t i = 0; i < tabla.size(); ++i) {
        const int k = static_cast<int>(i) + 1;
        if (k == 4)
            desplazamiento += 5;
        else if (k == 12)
            desplazamiento += 22;
        else if (k == 13)
            desplazamiento += 3;
        if (k == 8 && !desde201410)
            desplazamiento -= 1;
        if (desde(periodo, "201507"))
            p.filas[i].linea = QString::number(linea(tabla[i].codigoClave));
        else
            p.filas[i].linea = QString::number(15 + k + desplazamiento);
    }
    if (desde201410) {
        const char* bebidas[] = {"Pisco, Licores, Whisky y Aguardiente (tasa 31,5%)",
                                 "Vinos, Champaña, Chichas (tasa 20,5%)", "Cervezas (tasa 20,5%)",
                                 "Bebidas analcohólicas (tasa 10%)"};
        for (int i = 0; i < 4; ++i)
            p.filas[static_cast<size_t>(3 + i)].descripcion = QString::fromUtf8(bebidas[i]);
    } else {
        p.filas[7].visible = false;
        p.filas[7].linea.clear();
    }
    cajasDePagina(p, vt::f29::SummaryTab::Back, tabla, f, periodo, 0, {});
    return p;
}

bool navegacionF29(int caja, int& codigo, int& lbllineaF29)
{
    for (const FilaPaginaF29& t : filasAnversoF29()) {
        // The machine-voucher credit notes only show their figures.
        if (t.codigoClave == 708)
            continue;
        if (caja == t.cajaCantidad || caja == t.cajaMonto) {
            codigo = caja == t.cajaCantidad ? t.codigoCantidad : t.codigoMonto;
            lbllineaF29 = t.lbllineaF29;
            return true;
        }
    }
    return false;
}

QString tituloLineaF29(int linea, int codigo, const QString& descripcion)
{
    return QString::fromUtf8("Línea ") + QString::number(linea) + QStringLiteral(", cód.") + QString::number(codigo)
           + QStringLiteral(": ") + descripcion;
}

} // namespace vt::books::sales
