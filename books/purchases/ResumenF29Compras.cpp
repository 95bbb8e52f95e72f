// The purchases part of the Form 29 as the book window's two summary tabs show it: one row per form line,
// by the form's version of the working period.

#include "books/purchases/ResumenF29Compras.h"

#include "common/Conversions.h"
#include "form29/LineCode.h"
#include "session/FeedState.h"

namespace vt::books::purchases {

namespace {

QString lineOf(const char* codigo) { return QString::number(TraerLineaCodigoF29(QLatin1String(codigo))); }

double notNegative(double v) { return v < 0 ? 0 : v; }

double code544(const F29Compras& f, const QString& periodo, int tipoIngreso, double c544A)
{
    if (tipoIngreso == 1)
        return c544A;
    const int p = periodo.toInt();
    if (p >= 201102)
        return f.ndc544A;
    if (p >= 200807 && p <= 200906)
        return Redondear(f.ndc544Desde0708 * 0.8, 0) + Redondear(f.ndc544Hasta0608 * 0.25, 0);
    return Redondear(f.ndc544 * (p < 200607 ? 0.2 : 0.25), 0);
}

} // namespace

std::vector<F29SummaryRow> f29FrontRows(const F29Compras& f, const QString& periodo, int tipoIngreso, double c544A)
{
    const bool desde1507 = periodo >= QLatin1String("201507");
    const bool desde1601 = periodo >= QLatin1String("201601");
    const bool desde1809 = periodo >= QLatin1String("201809");
    const double afecto = f.ndFac_Impto + f.ImptoTotAfe;
    double cuenta519 = f.ndFac_Cant;
    if (afecto > 0) {
        cuenta519 = f.ndFco_Cant + f.ndFac_Cant;
        if (periodo < QLatin1String("201901"))
            cuenta519 += f.ndNDFC_Cant + f.ndNCFC_Cant;
    }
    const bool debitos = f.ndNDe_Impto > 0;
    std::vector<F29SummaryRow> r = {
        {QStringLiteral("21"), QString::fromUtf8(" IVA por documentos electrónicos recibidos"), QStringLiteral("511"),
         f.ndc511, QStringLiteral("514"), f.ndc514},
        {QStringLiteral("22"), QStringLiteral(" Internas afectas"), QStringLiteral("564"), f.ndc564,
         QStringLiteral("521"), f.ndc521},
        {QStringLiteral("23"), QStringLiteral(" Importaciones"), QStringLiteral("566"), f.ndc566, QStringLiteral("560"),
         f.ndc560},
        {QStringLiteral("24"), QStringLiteral(" Internas exentas, o no gravadas"), QStringLiteral("584"), f.ndc584,
         QStringLiteral("562"), f.ndc562},
        {QStringLiteral("25"), QStringLiteral(" Facturas recibidas del giro y Facturas de compra emitidas"),
         QStringLiteral("519"), cuenta519, QStringLiteral("520"), afecto},
        {QStringLiteral("26"), QStringLiteral(" Facturas recibidas Supermercados y Comercios similares"),
         QStringLiteral("761"), f.ndc761, QStringLiteral("762"), f.ndc762},
        {QStringLiteral("26"), QString::fromUtf8(" Facturas recibidas Adquisición/ Construcción Bienes Inmuebles"),
         QStringLiteral("765"), f.ndc765, QStringLiteral("766"), f.ndc766},
        {QStringLiteral("27"), QStringLiteral(" Facturas activo fijo"), QStringLiteral("524"), f.ndFaa_Cant,
         QStringLiteral("525"), f.ndFaa_Impto},
        {QStringLiteral("28"),
         desde1809 ? QString::fromUtf8("Notas de Crédito Recibidas y Notas de Crédito emitidas por retención de "
                                       "cambio de sujeto.")
                   : QString::fromUtf8(" Notas de Crédito recibidas"),
         QStringLiteral("527"), f.ndNCr_Cant, QStringLiteral("528"), f.ndNCr_Impto},
        {QStringLiteral("29"),
         desde1809 ? QString::fromUtf8("Notas de Débito recibidas y Notas de Débito emitidas por retención de "
                                       "cambio de sujeto.")
                   : QString::fromUtf8(" Notas de Débito recibidas"),
         QStringLiteral("531"), debitos ? f.ndNDe_Cant : 0, QStringLiteral("532"), debitos ? f.ndNDe_Impto : 0},
        {QStringLiteral("30"), QStringLiteral(" Formulario de pago de importaciones del giro"), QStringLiteral("534"),
         f.ndFig_Cant, QStringLiteral("535"), f.ndFig_Impto},
        {QStringLiteral("38"), QStringLiteral(" Formulario de pago de importaciones de activo fijo"),
         QStringLiteral("536"), f.ndFia_Cant, QStringLiteral("553"), f.ndFia_Impto},
        {QStringLiteral("39"), QString::fromUtf8(" Recuperación de Impto. Específico al Petróleo Diesel"), QString(), 0,
         QStringLiteral("127"), notNegative(f.ndc127)},
        {QStringLiteral("39"),
         QString::fromUtf8(" Recuperación de Impto. Específico al Petróleo Diesel soportado por Transportistas de "
                           "Carga"),
         QString(), 0, QStringLiteral("544"), code544(f, periodo, tipoIngreso, c544A)}};
    if (desde1507) {
        const char* codigos[] = {"514", "521", "560", "562", "520", "762", nullptr,
                                 "525", "528", "532", "535", "553", "127", "544"};
        for (size_t i = 0; i < r.size(); ++i)
            if (codigos[i])
                r[i].linea = lineOf(codigos[i]);
        if (desde1601)
            r[6].linea = lineOf("765");
    }
    auto blank = [&r](size_t i) {
        r[i].linea.clear();
        r[i].glosa.clear();
        r[i].codigo1.clear();
        r[i].codigo2.clear();
        r[i].monto1 = r[i].monto2 = 0;
        r[i].enabled = false;
    };
    if (!desde1507)
        blank(5);
    if (!desde1601)
        blank(6);
    return r;
}

std::vector<F29SummaryRow> f29BackRows(const F29Compras& f, const QString& periodo)
{
    const bool desde1410 = periodo >= QLatin1String("201410");
    const bool desde1507 = periodo >= QLatin1String("201507");
    std::vector<F29SummaryRow> r = {
        {QStringLiteral("66"),
         QString::fromUtf8(" Crédito del período Impuesto Adicional Art.37 letras a), b) y c) D.L.825/74"), QString(),
         0, QStringLiteral("28"), f.ndc28},
        {QStringLiteral("79"), QStringLiteral(" Piscos, Licores, Whisky y Aguardiente (tasa 27%)"),
         QStringLiteral("575"), f.ndc575, QStringLiteral("576"), f.ndc576},
        {QStringLiteral("80"), QString::fromUtf8(" Vinos, Champaña, Chichas (tasa 15%)"), QStringLiteral("574"),
         f.ndc574, QStringLiteral("33"), f.ndc33},
        {QStringLiteral("81"), QStringLiteral(" Cervezas (tasa 15%)"), QStringLiteral("580"), f.ndc580,
         QStringLiteral("149"), f.ndc149},
        {QStringLiteral("82"), QString::fromUtf8(" Bebidas analcohólicas (tasa 13%)"), QStringLiteral("582"), f.ndc582,
         QStringLiteral("85"), f.ndc85},
        {QStringLiteral("84"), QString::fromUtf8("Bebidas analcohólicas elevado contenido azúcares (tasa 18%)"),
         QStringLiteral("753"), f.ndc753, QStringLiteral("754"), f.ndc754},
        {QStringLiteral("83"), QString::fromUtf8(" Notas Débito recibidas"), QString(), 0, QStringLiteral("551"),
         f.ndc551},
        {QStringLiteral("84"), QString::fromUtf8(" Notas Crédito recibidas"), QString(), 0, QStringLiteral("559"),
         f.ndc559},
        {QStringLiteral("90"), QString::fromUtf8(" IVA Anticipado del período"), QString(), 0, QStringLiteral("556"),
         f.ndc556},
        {QStringLiteral("95"), QString::fromUtf8(" IVA total retenido a terceros (tasa Art.14 DL 825/74)"), QString(),
         0, QStringLiteral("39"), notNegative(f.ndc39)},
        {QStringLiteral("96"), QString::fromUtf8(" IVA parcial retenido a terceros (según tasa)"), QString(), 0,
         QStringLiteral("554"), notNegative(f.ndc554)},
        {QStringLiteral("100"), QString::fromUtf8("IVA Retenido por notas de crédito emitidas"), QString(), 0,
         QStringLiteral("736"), notNegative(f.ndc736)}};
    if (desde1410) {
        r[1].glosa = QStringLiteral("Pisco, Licores, Whisky y Aguardiente (tasa 31,5%)");
        r[2].glosa = QString::fromUtf8("Vinos, Champaña, Chichas (tasa 20,5%)");
        r[3].glosa = QStringLiteral("Cervezas (tasa 20,5%)");
        r[4].glosa = QString::fromUtf8("Bebidas analcohólicas (tasa 10%)");
    }
    if (desde1507) {
        const char* codigos[] = {"28", "575", "574", "580", "582", "753", "551", "559", "556", "39", "554", "736"};
        for (size_t i = 0; i < r.size(); ++i)
            r[i].linea = lineOf(codigos[i]);
    } else if (desde1410) {
        const char* lineas[] = {"80", "81", "82", "83", "85", "84", "86", "92", "97", "98", "99", "100"};
        for (size_t i = 0; i < r.size(); ++i)
            r[i].linea = QLatin1String(lineas[i]);
    } else {
        r[5].visible = false;
        r[5].monto1 = r[5].monto2 = 0;
    }
    return r;
}

} // namespace vt::books::purchases
