// The consolidation of establishments: the month's figures of the four books over all the taxpayer's
// establishments, tab by tab, as the consolidation window shows them.

#include "shell/Consolidation.h"

#include "books/purchases/LibroCompras.h"
#include "books/remunerations/RemTotales.h"
#include "books/sales/TotalesVentas.h"
#include "books/withholdings/TotalesRet.h"
#include "common/Conversions.h"
#include "form29/Iepd.h"
#include "form29/LineCode.h"
#include "form29/PurchaseSummaryRows.h"
#include "form29/SalesSummaryRows.h"
#include "form29/feed/PurchaseFigures.h"
#include "form29/feed/SalesFigures.h"
#include "session/BooksState.h"
#include "session/F29State.h"
#include "session/FeedState.h"
#include "session/Period.h"
#include "session/Routines.h"

#include <array>

namespace {

using vt::shell::ConsolidationTab;
using vt::shell::F29Row;
using vt::shell::SummaryRow;
using vt::shell::TabFigures;

// Six digits, year then month, for the working period (gMesTrabajo and gAnoTrabajo). It picks
// captions, visible rows and rules, while the loaders below ask the books for the month in
// gSesionLibros.nMes.
QString periodo() { return PeriodoActual(); }
// Compares text, which gives calendar order only because both sides are six digits with the year
// first: "201409" falls before "201410", and "201410" itself already counts as reached. A limit
// written in another form would compare wrongly without any error.
bool desde(const char* p) { return periodo() >= QLatin1String(p); }

// Builds the key under which a loader stores a text, value or mark, in the form name(index):
// campo("lblLinea", 79) gives "lblLinea(79)". The row tables further down spell the same keys out
// by hand, so spelling and letter case must agree in both places.
QString campo(const char* control, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(control)).arg(i); }
QString monto(int i) { return campo("tnoMonto", i); }
// The line and description labels of a row carry the number of its right-hand amount box, not the
// row's position. Code 525 sits in box 15, so its line label is lblLinea(15).
QString linea(int derecho) { return campo("lblLinea", derecho); }
QString descripcion(int derecho) { return campo("lblDescrip", derecho); }

// Takes the line number from the line-and-code table, so a caption built with it follows the table
// and not the number written in the row lists below.
QString lineaDeCodigo(const char* codigo) { return QString::number(TraerLineaCodigoF29(QString::fromLatin1(codigo))); }

// clang-format off
const std::vector<F29Row> kComprasAnverso = {
    {"", "Compras y/o Servicios Utilizados", "", -1, "", -1, {"Con Derecho a Créd.", "Sin Derecho a Créd."}},
    {"21", "IVA por documentos electrónicos recibidos", "511", 0, "514", 10, {}},
    {"", "Compras y/o Servicios Utilizados Sin derecho a Crédito Fiscal", "", -1, "", -1, {"Cantidad de Doc.s", "Monto Neto"}},
    {"22", "Internas afectas", "564", 1, "521", 11, {}},
    {"23", "Importaciones", "566", 2, "560", 12, {}},
    {"24", "Internas exentas, o no gravadas", "584", 3, "562", 13, {}},
    {"", "Compras y/o Servicios Utilizados Con derecho a Crédito Fiscal", "", -1, "", -1, {"Cantidad de Doc.s", "Créditos, Recup. y Reintegro"}},
    {"25", "Facturas recibidas del giro y Facturas de compra emitidas", "519", 4, "520", 14, {}},
    {"27", "Facturas recibidas Supermercados y Comercios similares", "761", 80, "762", 79, {}},
    {"27", "Facturas recibidas Adquisición o Construcción Bienes Inmuebles", "765", 82, "766", 81, {}},
    {"26", "Facturas activo fijo", "524", 5, "525", 15, {}},
    {"27", "Notas de Crédito recibidas", "527", 6, "528", 16, {}},
    {"28", "Notas de Débito recibidas", "531", 7, "532", 17, {}},
    {"29", "Formulario de pago de importaciones del giro", "534", 8, "535", 18, {}},
    {"30", "Formulario de pago de importaciones de activo fijo", "536", 9, "553", 19, {}},
    {"38", "Recuperación de Impto. Específico al Petróleo Diesel", "", -1, "127", 20, {}},
    {"39", "Recuperación de Impto. Específico al Petróleo Diesel soportado por Transportistas de Carga", "", -1, "544", 21, {}},
};

// Same layout as the front list: line, description, left code and box, right code and box,
// headings. A box of -1 means that the row has none on that side, and a row with -1 on both sides
// only carries headings. The line numbers are those shown before 201410; backCaptions replaces
// them by period, finding each row through its right-hand box, so that box number must not change
// alone.
const std::vector<F29Row> kComprasReverso = {
    {"65", "Crédito del período Impuesto Adicional Art.37 letras a), b) y c) D.L.825/74", "", -1, "28", 22, {}},
    {"", "", "", -1, "", -1, {"Total Crédito en fac. recibidas", "Crédito imputable del período"}},
    {"78", "Piscos, Licores, Whisky y Aguardiente (tasa 27%)", "575", 23, "576", 24, {}},
    {"79", "Vinos, Champaña, Chichas (tasa 15%)", "574", 25, "33", 26, {}},
    {"80", "Cervezas (tasa 15%)", "580", 27, "149", 28, {}},
    {"81", "Bebidas analcohólicas (tasa 13%)", "582", 29, "85", 30, {}},
    {"84", "Bebidas analcohólicas elevado contenido azúcares (tasa 18%)", "753", 77, "754", 76, {}},
    {"82", "Notas Débito recibidas", "", -1, "551", 31, {}},
    {"83", "Notas Crédito recibidas", "", -1, "559", 32, {}},
    {"89", "IVA Anticipado del período", "", -1, "556", 33, {}},
    {"94", "IVA total retenido a terceros (tasa Art.14 DL 825/74)", "", -1, "39", 34, {}},
    {"95", "IVA parcial retenido a terceros (según tasa)", "", -1, "554", 35, {}},
};

const std::vector<F29Row> kVentasAnverso = {
    {"", "Ventas y/o Servicios prestados que No Generan Débito", "", -1, "", -1, {"Cantidad de documentos", "Monto Neto"}},
    {"1", "Exportaciones", "585", 37, "20", 36, {}},
    {"2", "Ventas y/o Servicios prestados Internos Exentos, o no gravados", "586", 39, "142", 38, {}},
    {"3", "Ventas con retención sobre el margen de comercialización (contrib. retenidos)", "731", 71, "732", 70, {}},
    {"4", "Ventas y/o Servicios exentos y/o Int. no gravados no del giro", "714", 65, "715", 66, {}},
    {"5", "Facturas de Compra recibidas con retención total (contrib. retenidos)", "515", 41, "587", 40, {}},
    {"6", "Facturas de Compra recibidas con retención parcial (Total neto según linea N° 14)", "", -1, "720", 67, {}},
    {"", "Ventas y/o Servicios prestados que Generan Débito", "", -1, "", -1, {"Cantidad de documentos", "Débitos"}},
    {"7", "Facturas emitidas por ventas y servicios del giro", "503", 43, "502", 42, {}},
    {"7", "Facturas emitidas venta bienes inmuebles afectas a IVA", "763", 84, "764", 83, {}},
    {"8", "Fact., N. de Déb. emitidas x ventas no del giro", "716", 68, "717", 69, {}},
    {"9", "Boletas", "110", 45, "111", 44, {}},
    {"9", "Vales comprobante medio pago electrónico", "758", 86, "759", 85, {}},
    {"10", "Notas de Débito emitidas al giro", "512", 47, "513", 46, {}},
    {"11", "Notas de Crédito emitidas por facturas del giro", "509", 49, "510", 48, {}},
    {"12", "Notas de Crédito emitidas por Vales de máquinas autorizadas por el servicio", "708", 73, "709", 72, {}},
    {"13", "N. de Créd. emitidas por ventas y servicios que no son del giro", "733", 75, "734", 74, {}},
    {"14", "Facturas de Compra recibidas con retención parcial", "516", 51, "517", 50, {}},
    {"15", "Liquidaciones y Liquidaciones de Facturas", "500", 53, "501", 52, {}},
};

const std::vector<F29Row> kVentasReverso = {
    {"", "", "", -1, "", -1, {"", "Débitos"}},
    {"62", "Débito Impto. Adicional Art.37 letras e), h), i), l)  (tasa 15%)", "", -1, "522", 54, {}},
    {"63", "Débito Impto. Adicional Art.37 letra j) (tasa 50%)", "", -1, "526", 55, {}},
    {"64", "Débito Impto. Adicional Art.37 letras a), b) y c)  (tasa 15%)", "", -1, "113", 56, {}},
    {"70", "Pisco, Licores, Whisky y Aguardiente", "", -1, "577", 57, {}},
    {"71", "Vinos, Champaña, Chichas (tasa 15%)", "", -1, "32", 58, {}},
    {"72", "Cervezas (tasa 15%)", "", -1, "150", 59, {}},
    {"73", "Bebidas analcohólicas (tasa 13%)", "", -1, "146", 60, {}},
    {"75", "Bebidas analcohólicas elevado contenido azúcares (tasa 18%)", "", -1, "752", 78, {}},
    {"74", "Notas de Débito emitidas", "", -1, "545", 61, {}},
    {"75", "Notas de Crédito emitidas", "", -1, "546", 62, {}},
    {"98", "Retención Anticipo de Cambio de Sujeto", "", -1, "555", 63, {}},
    {"102", "Crédito especial empresas constructoras", "", -1, "126", 64, {}},
};

// Each row gives its group, its caption and the keys of one or two value boxes; nullptr means
// there is no second box. The index in the key ties the row to a position in the array of the
// loader: index 3 is code 735 and index 4 is code 160, the reverse of the field order in
// TotalesRemF29.
const std::vector<SummaryRow> kRemF29 = {
    {"Retención de Impuesto Unico", "Impto. Unico a los Trabajadores ", "lblRemF29(0)", nullptr},
    {"Retención de Impuesto Unico", "Mayor Retención Solicitada ", "lblRemF29(1)", nullptr},
    {"Retención de Impuesto Unico", "Línea 45 Cód. 48 ", "lblRemF29(2)", nullptr},
    {"Retención de Impuesto Unico", "Línea 45 Cód. 735", "lblRemF29(3)", nullptr},
    {"2% Cotización Adicional", "Línea 101 Cód. 160 ", "lblRemF29(4)", nullptr},
};

// The indexes 0 to 23 are the positions of the value array in CargarRemuneracionesCentral.
// Inserting a row in the middle means renumbering the keys and moving the value there too,
// otherwise amounts appear beside the wrong caption.
const std::vector<SummaryRow> kRemCentral = {
    {"Haberes", "Sueldo Base ", "lblRemCen(0)", nullptr},
    {"Haberes", "Horas Extraord.", "lblRemCen(1)", nullptr},
    {"Haberes", "Gratificación ", "lblRemCen(2)", nullptr},
    {"Haberes", "Bonos y Partic.", "lblRemCen(3)", nullptr},
    {"Haberes", "Regalías ", "lblRemCen(4)", nullptr},
    {"Haberes", "Otr.Rem. Tribut.", "lblRemCen(5)", nullptr},
    {"Haberes", "Subt.Hab.Trib.", "lblRemCen(6)", nullptr},
    {"Haberes", "Colación", "lblRemCen(7)", nullptr},
    {"Haberes", "Movilización", "lblRemCen(8)", nullptr},
    {"Haberes", "Asignac. Familiar", "lblRemCen(9)", nullptr},
    {"Haberes", "Otr.Ing.No Rent.", "lblRemCen(10)", nullptr},
    {"Haberes", "Subt.Hab.No Trib.", "lblRemCen(11)", nullptr},
    {"Haberes", "Total Haberes", "lblRemCen(12)", nullptr},
    {"Descuentos", "Cotizac. Salud ", "lblRemCen(13)", nullptr},
    {"Descuentos", "Cotizac. Previs.", "lblRemCen(14)", nullptr},
    {"Descuentos", "Dep. APV y Cotizac.", "lblRemCen(15)", nullptr},
    {"Descuentos", "Seg. Desempleo", "lblRemCen(16)", nullptr},
    {"Descuentos", "Impto. Unico ", "lblRemCen(17)", nullptr},
    {"Descuentos", "Mayor Ret.Sol. ", "lblRemCen(18)", nullptr},
    {"Descuentos", "Otros Desctos ", "lblRemCen(19)", nullptr},
    {"Otros", "2% Cotización Adicional", "lblRemCen(20)", nullptr},
    {"Otros", "Aport.de cargo del Emp. ", "lblRemCen(21)", nullptr},
    {"Otros", "Seg. Desempleo (2,4%)", "lblRemCen(22)", nullptr},
    {"Líquido a Pagar", "Total Líquido ", "lblRemCen(23)", nullptr},
};

// Both boxes of a row share one index: the base on the left and the tax withheld on the right.
// Index 4 is the total row, which has no Form 29 code of its own.
const std::vector<SummaryRow> kRetF29 = {
    {"Retenciones de Impuestos", "L44 Retención 1a. Categoría   ", "lblRetBase(0)", "lblRetMonto(0)"},
    {"Retenciones de Impuestos", "L46 Retención 2a. Categoría  ", "lblRetBase(1)", "lblRetMonto(1)"},
    {"Retenciones de Impuestos", "L47 Retención a Directores ", "lblRetBase(2)", "lblRetMonto(2)"},
    {"Retenciones de Impuestos", "L49 Retención a Mineros  ", "lblRetBase(3)", "lblRetMonto(3)"},
    {"Retenciones de Impuestos", "Total", "lblRetBase(4)", "lblRetMonto(4)"},
};

// Indexes 0 to 7 hold the income bases and 8 to 14 the withholdings on them. The two halves list
// their concepts in different order: fees are index 0 among the bases but index 9 among the
// withholdings.
const std::vector<SummaryRow> kRetCentral = {
    {"Honorarios y/o Participaciones", "Honorarios", "lblRetCen(0)", nullptr},
    {"Honorarios y/o Participaciones", "Participaciones a Directores", "lblRetCen(1)", nullptr},
    {"Honorarios y/o Participaciones", "Total ", "lblRetCen(2)", nullptr},
    {"Otras Rentas", "Capitales Mobiliarios", "lblRetCen(3)", nullptr},
    {"Otras Rentas", "Actividad Minera", "lblRetCen(4)", nullptr},
    {"Otras Rentas", "Remesas Utilidades", "lblRetCen(5)", nullptr},
    {"Otras Rentas", "Otras Remesas al Exterior", "lblRetCen(6)", nullptr},
    {"Otras Rentas", "Total", "lblRetCen(7)", nullptr},
    {"Retenciones", "Capitales Mobiliarios", "lblRetCen(8)", nullptr},
    {"Retenciones", "Honorarios", "lblRetCen(9)", nullptr},
    {"Retenciones", "Participaciones a Directores", "lblRetCen(10)", nullptr},
    {"Retenciones", "Mineros", "lblRetCen(11)", nullptr},
    {"Retenciones", "Impto. Adicional 35 %", "lblRetCen(12)", nullptr},
    {"Retenciones", "Impto. Adicional Otras Tasas", "lblRetCen(13)", nullptr},
    {"Retenciones", "Total ", "lblRetCen(14)", nullptr},
};

// Keys are matched by name in this tab, so the order of the rows is free. Box 8, the sugared
// drinks, stands above box 7 because 7 is the total of the group and closes it.
const std::vector<SummaryRow> kComCentral = {
    {"Adquisiciones", "Act. Realiz.:", "TnoMonNac(0)", "TnoMonImp(0)"},
    {"Adquisiciones", "Act. Fijo:", "TnoMonNac(1)", "TnoMonImp(1)"},
    {"Adquisiciones", "Gastos:", "TnoMonNac(2)", "TnoMonImp(2)"},
    {"Adquisiciones", "Otros:", "TnoMonNac(3)", "TnoMonImp(3)"},
    {"Adquisiciones", "Total Adquisiciones:", "TnoTotalAdquisiones", nullptr},
    {"Devoluciones", "Act. Realiz.:", "TnoMonNac(4)", "TnoMonImp(4)"},
    {"Devoluciones", "Act. Fijo:", "TnoMonNac(5)", "TnoMonImp(5)"},
    {"Devoluciones", "Gastos:", "TnoMonNac(6)", "TnoMonImp(6)"},
    {"Devoluciones", "Otros:", "TnoMonNac(7)", "TnoMonImp(7)"},
    {"Devoluciones", "Total Dev., Dctos, Otros:", "TnoTotalDevoluc", nullptr},
    {"IVA", "IVA Créd.Fiscal :", "TnoTotalIVA", nullptr},
    {"IVA", "IVA Irrecuperable :", "TnoTotalIvaIrrec", nullptr},
    {"Crédito Fiscal por Otros Impuestos", "Impto. Específico", "TnoOImpto(0)", nullptr},
    {"Crédito Fiscal por Otros Impuestos", "Impto. Específico Transportistas", "TnoOImpto(1)", nullptr},
    {"Crédito Fiscal por Otros Impuestos", "Artículos Suntuarios:", "TnoOImpto(2)", nullptr},
    {"Crédito Fiscal por Otros Impuestos", "Licores, Piscos y Whisky", "TnoOImpto(3)", nullptr},
    {"Crédito Fiscal por Otros Impuestos", "Vinos, Champaña y otros:", "TnoOImpto(4)", nullptr},
    {"Crédito Fiscal por Otros Impuestos", "Cervezas:", "TnoOImpto(5)", nullptr},
    {"Crédito Fiscal por Otros Impuestos", "Beb. Analcohólicas:", "TnoOImpto(6)", nullptr},
    {"Crédito Fiscal por Otros Impuestos", "Beb. Analcohólicas azúcar:", "TnoOImpto(8)", nullptr},
    {"Crédito Fiscal por Otros Impuestos", "Total Otros Imptos. :", "TnoOImpto(7)", nullptr},
    {"Iva Retenido", "Total :", "TnoIvaRetTot", nullptr},
    {"Iva Retenido", "Parcial :", "TnoIvaRetPar", nullptr},
    {"Iva Retenido", "Total IVA Retenido", "TnoTotIvaRet", nullptr},
    {"Retención o Recargo", "12 % Harina:", "TnoHarina", nullptr},
    {"Retención o Recargo", "5% Carne:", "TnoCarne", nullptr},
    {"Retención o Recargo", "Total Anticipos", "TnoTotalRet", nullptr},
};

// The three IVA rows have two boxes each: 10 to 12 show the tax and 13 to 15 the irrecoverable
// part of the same concept. All other rows have a single box.
const std::vector<SummaryRow> kVtaCentral = {
    {"Ventas", "Nacionales con Facturas  :", "lblVtaCen(0)", nullptr},
    {"Ventas", "Nacionales con Boletas  :", "lblVtaCen(1)", nullptr},
    {"Ventas", "Nacionales Exentas y/o no grav. :", "lblVtaCen(2)", nullptr},
    {"Ventas", "Exportaciones :", "lblVtaCen(3)", nullptr},
    {"Ventas", "Total :", "lblVtaCen(4)", nullptr},
    {"Devoluciones, Descuentos y Otros", "Nacionales con Facturas :", "lblVtaCen(5)", nullptr},
    {"Devoluciones, Descuentos y Otros", "Nacionales con Boletas  :", "lblVtaCen(6)", nullptr},
    {"Devoluciones, Descuentos y Otros", "Nacionales Exentas y/o no grav. :", "lblVtaCen(7)", nullptr},
    {"Devoluciones, Descuentos y Otros", "Exportaciones  :", "lblVtaCen(8)", nullptr},
    {"Devoluciones, Descuentos y Otros", "Total :", "lblVtaCen(9)", nullptr},
    {"IVA", "Vtas. c/Facturas:", "lblVtaCen(10)", "lblVtaCen(13)"},
    {"IVA", "Vtas. c/ Boletas:", "lblVtaCen(11)", "lblVtaCen(14)"},
    {"IVA", "Total  :", "lblVtaCen(12)", "lblVtaCen(15)"},
    {"Débito Fiscal por Otros Impuestos", "Art. Suntuarios (L62) :", "lblVtaCen(16)", nullptr},
    {"Débito Fiscal por Otros Impuestos", "Art. Suntuarios (L63) :", "lblVtaCen(17)", nullptr},
    {"Débito Fiscal por Otros Impuestos", "Art. Suntuarios (L64) :", "lblVtaCen(18)", nullptr},
    {"Débito Fiscal por Otros Impuestos", "Pisco, Licores, Whisky y A.", "lblVtaCen(19)", nullptr},
    {"Débito Fiscal por Otros Impuestos", "Vinos, Champ. y Otros :", "lblVtaCen(20)", nullptr},
    {"Débito Fiscal por Otros Impuestos", "Cervezas :", "lblVtaCen(21)", nullptr},
    {"Débito Fiscal por Otros Impuestos", "Beb. Analcohólicas :", "lblVtaCen(22)", nullptr},
    {"Débito Fiscal por Otros Impuestos", "Beb. Analcohólicas Azúcar :", "lblVtaCen(23)", nullptr},
    {"Débito Fiscal por Otros Impuestos", "Total :", "lblVtaCen(24)", nullptr},
    {"Retención o Recargo", "12% por ventas de harina :", "lblVtaCen(25)", nullptr},
    {"Retención o Recargo", "5% por ventas de carne :", "lblVtaCen(26)", nullptr},
    {"Retención o Recargo", "Total :", "lblVtaCen(27)", nullptr},
    {"Crédito especial empresa constructora", "Crédito 65% :", "lblVtaCen(28)", nullptr},
};
// clang-format on

// The four descriptions of the drink rows from 201410.
constexpr const char* kBebidas2014[] = {"Pisco, Licores, Whisky y Aguardiente (tasa 31,5%)",
                                        "Vinos, Champaña, Chichas (tasa 20,5%)", "Cervezas (tasa 20,5%)",
                                        "Bebidas analcohólicas (tasa 10%)"};

// One row of a back tab whose captions change with the period. A row with neither a 2014 line nor
// a drink description keeps its design captions until 201507.
struct LineaPorPeriodo {
    // Number of the right-hand amount box, which also numbers the line and description labels of
    // the row.
    int campo;
    const char* codigo;    // its line from the line-and-code table from 201507
    const char* linea2014; // its line from 201410 to 201506; nullptr: the design's
    int bebida;            // index into kBebidas2014, -1 none
};

// Captions of a back tab by period; `linea2015` rows take their line from the code table.
void backCaptions(TabFigures& t, const std::vector<LineaPorPeriodo>& filas, int campo752)
{
    // Stored before the early return, so that periods before 201410 get an explicit false for this
    // label and not a missing entry. Those periods get no texts at all, which leaves the captions
    // of the row lists in force.
    t.visibles[linea(campo752)] = desde("201410");
    if (!desde("201410"))
        return;
    for (const LineaPorPeriodo& f : filas) {
        if (desde("201507"))
            t.textos[linea(f.campo)] = lineaDeCodigo(f.codigo);
        else if (f.linea2014)
            t.textos[linea(f.campo)] = QString::fromLatin1(f.linea2014);
        // Applies on both sides of 201507, independently of how the line was chosen. Box 57 has no
        // 2014 line, so in 201412 its description changes while its line stays. The text holds
        // letters such as ñ and is decoded as UTF-8, unlike the plain digits above.
        if (f.bebida >= 0)
            t.textos[descripcion(f.campo)] = QString::fromUtf8(kBebidas2014[f.bebida]);
    }
}

// The boxes of a tab from the summary lines it shows in the working period.
template <class Rows, class Figures, class Month>
void summaryBoxes(TabFigures& t, vt::f29::SummaryTab tab, const Rows& filas, Figures cifras, const Month& mes)
{
    // The summary rows decide what appears: each one names its tab, the periods in which this
    // window shows it and the rule for its figures. The calculation comes in as a function, so
    // purchases and sales share this loop.
    for (const auto& r : filas) {
        if (r.ventana.tab != tab || !vt::f29::shownIn(r, r.enConsolidacion, periodo()))
            continue;
        // No result means that the row has no figure under this rule and period. Its boxes are
        // then left without an entry, which is different from storing 0.
        const auto figuras = cifras(r, r.enConsolidacion.rule, mes, periodo());
        if (!figuras)
            continue;
        // A negative count box marks a row that shows only an amount. The amount box has no such
        // test, so every row shown here needs a valid number in cajaMonto.
        if (r.cajaCuenta >= 0)
            t.valores[monto(r.cajaCuenta)] = figuras->cuenta;
        t.valores[monto(r.cajaMonto)] = figuras->monto;
    }
}

// Only reads the figures handed to it; they must have been computed for the month beforehand.
void purchaseBoxes(TabFigures& t, vt::f29::SummaryTab tab, const F29Compras& f)
{
    summaryBoxes(t, tab, vt::f29::purchaseSummaryRows(), &vt::f29::purchaseSummaryFigures, f);
}

void salesBoxes(TabFigures& t, vt::f29::SummaryTab tab, const F29Ventas& v)
{
    summaryBoxes(t, tab, vt::f29::salesSummaryRows(), &vt::f29::salesSummaryFigures, v);
}

// The totals come back through the shared gF29Ventas, not as a result. Callers must run this
// before they read that record, and a later computation replaces what it left.
void ventasF29(int16_t mes) { TotalesVentasF29(0, mes, 0); }

// Works like ventasF29, with gF29Compras as the shared record that receives the purchase totals.
void comprasF29(int16_t mes) { TotalesComprasF29(0, mes, 0); }

} // namespace

namespace vt::shell {

// An ampersand marks the next letter as the keyboard shortcut and is not shown. The last caption,
// Form.50, has rows in neither f29Rows nor summaryRows: its content comes from f50Section.
QStringList consolidationTabCaptions()
{
    return {QStringLiteral("Remun. Form 29"),    QStringLiteral("Remun. Central."),  QStringLiteral("Retenc. F&orm.29"),
            QStringLiteral("Retenc. C&entral."), QStringLiteral("Compras F29 Anv."), QStringLiteral("Compras F29Rev."),
            QStringLiteral("Compras Central."),  QStringLiteral(" Ventas F29 Anv."), QStringLiteral(" Ventas F29Rev."),
            QStringLiteral("Ventas Central."),   QStringLiteral(" Form.50")};
}

// Serves the four Form 29 tabs of purchases and sales. Any other tab gets an empty list, so a
// caller can loop over the result without testing the tab first.
const std::vector<F29Row>& f29Rows(ConsolidationTab tab)
{
    // Static because the function returns a reference: the empty list has to outlive the call, as
    // the row lists do.
    static const std::vector<F29Row> ninguna;
    switch (tab) {
    case ConsolidationTab::ComF29Anverso: return kComprasAnverso;
    case ConsolidationTab::ComF29Reverso: return kComprasReverso;
    case ConsolidationTab::VtaF29Anverso: return kVentasAnverso;
    case ConsolidationTab::VtaF29Reverso: return kVentasReverso;
    default: return ninguna;
    }
}

// Counterpart of f29Rows for the tabs made of captions and named boxes. A tab belongs to one of
// the two functions at most, and the other returns an empty list for it.
const std::vector<SummaryRow>& summaryRows(ConsolidationTab tab)
{
    static const std::vector<SummaryRow> ninguna;
    switch (tab) {
    case ConsolidationTab::RemF29: return kRemF29;
    case ConsolidationTab::RemCentral: return kRemCentral;
    case ConsolidationTab::RetF29: return kRetF29;
    case ConsolidationTab::RetCentral: return kRetCentral;
    case ConsolidationTab::ComCentral: return kComCentral;
    case ConsolidationTab::VtaCentral: return kVtaCentral;
    default: return ninguna;
    }
}

// Gives the amount of code 544, whose rule depends on the period, written as year * 100 + month.
// CargarComprasF29Anverso passes the month's code 544 sum as X, its ndc544POR variant as Y, and
// the two amounts split by date as A and B. otroMes matters only after 200906.
double consolidatedCode544(int16_t tipoIngreso, const QVariant& ndc544A, int periodo, double X, double Y, double A,
                           double B, bool otroMes)
{
    // In direct entry the stored figure wins over any calculation, in every period. A null value,
    // which is also what the caller passes when the month record cannot be read, counts as 0.
    if (tipoIngreso == 1)
        return ndc544A.isNull() ? 0 : ndc544A.toDouble();
    // The tests run from the oldest period on, and each relies on the earlier ones having
    // returned. With X = 1000, period 200606 gives 200, while 200607 falls to the next test and
    // gives 250.
    if (periodo < 200607)
        return Redondear(X * 0.2, 0);
    if (periodo < 200807)
        return Redondear(X * 0.25, 0);
    // This limit is inclusive: 200906 still uses the split amounts and 200907 does not. With A =
    // 1000 and B = 400 the result is 800 + 100 = 900. The parts are rounded one by one, which can
    // differ from rounding the sum: A = 3 and B = 5 give 2 + 1 = 3, although 2.4 + 1.25 is 3.65.
    if (periodo <= 200906)
        return Redondear(A * 0.8, 0) + Redondear(B * 0.25, 0);
    // From 200907 no percentage or rounding is applied here; the amounts are returned as received.
    return otroMes ? X : Y;
}

TabFigures CargarRemuneracionesF29()
{
    TabFigures t;
    if (desde("201507")) {
        t.textos[QStringLiteral("lblRemF29Cap(2)")] =
            QStringLiteral("Línea ") + lineaDeCodigo("48") + QStringLiteral(" Cód. 48");
        t.textos[QStringLiteral("lblRemF29Cap(4)")] =
            QStringLiteral("Línea ") + lineaDeCodigo("160") + QStringLiteral(" Cód. 160");
        t.textos[QStringLiteral("lblRemF29Cap(3)")] =
            QStringLiteral("Línea ") + lineaDeCodigo("735") + QStringLiteral(" Cód. 735");
    }
    TotalesRemF29 r;
    TotalesRemuneracionesF29(0, gSesionLibros.nMes, 0, r);
    // The order follows the indexes of kRemF29, so the credit of code 735 goes before the
    // contribution of code 160. Changing one list without the other swaps the two amounts under
    // their captions.
    const double v[] = {r.ImptoUnico, r.MayRetSolicitada, r.TotalRetenido, r.ImpUnicoCredito, r.CotizacAdicio};
    for (int i = 0; i < 5; ++i)
        t.valores[campo("lblRemF29", i)] = v[i];
    return t;
}

TabFigures CargarRemuneracionesCentral()
{
    TabFigures t;
    TotalesRem r;
    TotalesRemuneraciones(0, gSesionLibros.nMes, 0, r);
    // One value for each row of kRemCentral, in index order. Box 15 joins two fields of the
    // record, the APV deposit and the voluntary contributions, because the tab has a single
    // caption for both.
    const double v[] = {r.SueldoBase,    r.HorasExtras,   r.Gratificacion,    r.Bonos,
                        r.Regalias,      r.OtrasRemTrib,  r.TotalHaberTrib,   r.Colacion,
                        r.Movilizacion,  r.AsignacFam,    r.OtrosIngNoRenta,  r.TotalHaberNoTrib,
                        r.TotalHaber,    r.CotizSalud,    r.CotizPension,     r.DepositoAPV + r.CotizacVol,
                        r.SeguroDesPer,  r.ImptoUnico,    r.MayRetSolicitada, r.OtrosDescuentos,
                        r.CotizacAdicio, r.CotizacMutual, r.SeguroDesEmp,     r.Liquido};
    // The count must equal both the length of the array and the rows of kRemCentral: a larger one
    // reads past the array, a smaller one leaves the last boxes empty.
    for (int i = 0; i < 24; ++i)
        t.valores[campo("lblRemCen", i)] = v[i];
    // The detail button is enabled only when there are other deductions to break down; a sum of 0
    // or below disables it.
    t.habilitados[QStringLiteral("cmdDetalleREMC")] = r.OtrosDescuentos > 0;
    return t;
}

TabFigures CargarRetencionesF29()
{
    TabFigures t;
    if (desde("201507")) {
        // Parallel to textos and to rows 0 to 3 of kRetF29. The total row has no code, which is
        // why this loop runs to 4 and the one over the figures to 5.
        const char* codigos[] = {"50", "151", "153", "56"};
        const char* textos[] = {" Retención 1a. Categoría", " Retención 2a. Categoría", " Retención a Directores",
                                " Retención a Mineros"};
        for (int i = 0; i < 4; ++i)
            t.textos[campo("lblRetCap", i)] =
                QStringLiteral("Línea ") + lineaDeCodigo(codigos[i]) + QString::fromUtf8(textos[i]);
    }
    TotRetF29 r;
    TotalesRetencionesF29(0, gSesionLibros.nMes, 0, r);
    // The totals at index 4 are taken as the book's routine returns them and are not added up
    // here. The fields for codes 135 and 157 have no box in this tab.
    const double base[] = {r.BIL30C50, r.BIL32C151, r.BIL33C153, r.BIL35C56, r.TotalBI};
    const double ret[] = {r.MRL30C50, r.MRL32C151, r.MRL33C153, r.MRL35C56, r.TotalMR};
    for (int i = 0; i < 5; ++i) {
        t.valores[campo("lblRetBase", i)] = base[i];
        t.valores[campo("lblRetMonto", i)] = ret[i];
    }
    return t;
}

TabFigures CargarRetencionesCentral()
{
    TabFigures t;
    TotRetGrupo r;
    TotalesRetencionesGrupo(0, gSesionLibros.nMes, 0, r);
    // Fields ending in A are the bases of boxes 0 to 7, with a subtotal at 2 for fees and
    // directors and another at 7 for the other income. Fields ending in B are the withholdings of
    // boxes 8 to 14, the last being their total.
    const double v[] = {r.L32C151A, r.L33C153A, r.TotalA,   r.L30C50A, r.L35C56A,  r.L37C135A, r.L38C157A, r.TotalA2,
                        r.L30C50B,  r.L32C151B, r.L33C153B, r.L35C56B, r.L37C135B, r.L38C157B, r.TotalB};
    for (int i = 0; i < 15; ++i)
        t.valores[campo("lblRetCen", i)] = v[i];
    return t;
}

// Fills the front tab of purchases. The argument is the entry mode, where 1 means direct; it
// affects only the amount of code 544, since the other boxes come from the month's totals in
// either mode.
TabFigures CargarComprasF29Anverso(int16_t tipoIngresoVentas)
{
    TabFigures t;
    // Must come first: f below refers to the shared record that this call fills.
    comprasF29(gSesionLibros.nMes);
    const F29Compras& f = gF29Compras;
    const bool nuevas = desde("201507");
    purchaseBoxes(t, vt::f29::SummaryTab::Front, f);
    // The line labels of the supermarket and real estate rows are set in every period, so they are
    // explicitly hidden before 201507.
    for (int fila : {79, 81})
        t.visibles[linea(fila)] = nuevas;
    const int campos[] = {10, 11, 12, 13, 14, 79, 81, 15, 16, 17, 18, 19, 20, 21};
    const int lineas2015[] = {22, 23, 24, 25, 26, 27, 27, 28, 29, 30, 31, 32, 40, 41};
    if (nuevas)
        for (size_t i = 0; i < std::size(campos); ++i)
            t.textos[linea(campos[i])] = QString::number(lineas2015[i]);
    bool otroMes = false;
    vt::db::Error err;
    // A read that failed gives no figure, rather than the other road's; the window tells the books
    // error that the read left.
    if (tipoIngresoVentas != 1 && !ExistenComprasC544OtroMes(gMesTrabajo, otroMes, err))
        return t;
    // Reading the value moves the shared month record to its first row. If the record is closed or
    // has no first row, the empty QVariant becomes 0 in direct entry; the other modes do not use
    // it.
    const QVariant a = gRsF29.isOpen() && gRsF29.moveFirst() ? gRsF29.value(QStringLiteral("ndc544A")) : QVariant();
    // Stored after purchaseBoxes so that this amount is the one that stays in box 21. The period
    // is passed as a number: June 2009 becomes 2009 * 100 + 6 = 200906.
    t.valores[monto(21)] = consolidatedCode544(tipoIngresoVentas, a, gAnoTrabajo * 100 + gMesTrabajo, f.ndc544,
                                               f.ndc544POR, f.ndc544Desde0708, f.ndc544Hasta0608, otroMes);
    return t;
}

TabFigures CargarComprasF29Reverso()
{
    TabFigures t;
    backCaptions(t,
                 {{22, "28", nullptr, -1},
                  {24, "576", "80", 0},
                  {26, "574", "81", 1},
                  {28, "580", "82", 2},
                  {30, "582", "83", 3},
                  {76, "753", nullptr, -1},
                  {31, "551", "85", -1},
                  {32, "559", "86", -1},
                  {33, "556", "92", -1},
                  {34, "39", "97", -1},
                  {35, "554", "98", -1}},
                 76);
    // Computes the purchase totals again, so this tab does not depend on the front tab having been
    // loaded before it.
    comprasF29(gSesionLibros.nMes);
    purchaseBoxes(t, vt::f29::SummaryTab::Back, gF29Compras);
    return t;
}

TabFigures CargarComprasCentral()
{
    TabFigures t;
    // Governs both the visibility of the sugared drinks box and whether it receives a value; the
    // two must change together.
    const bool azucar = desde("201410");
    t.visibles[QStringLiteral("TnoOImpto(8)")] = azucar;
    ResumenCompras r;
    CalcularTotalesCompras(0, gSesionLibros.nMes, 0, r);
    // Values are paired with the keys of kComCentral by name. A misspelt key raises no error: the
    // amount is stored under a name that no row shows. The total of withheld IVA is added up here
    // from its two parts, while the other totals come ready in the summary.
    const std::pair<const char*, double> v[] = {{"TnoMonNac(0)", r.ndRealNac},
                                                {"TnoMonImp(0)", r.ndRealImp},
                                                {"TnoMonNac(1)", r.ndActFNac},
                                                {"TnoMonImp(1)", r.ndActFImp},
                                                {"TnoMonNac(2)", r.ndGtosNac},
                                                {"TnoMonImp(2)", r.ndGtosImp},
                                                {"TnoMonNac(3)", r.ndOtroNac},
                                                {"TnoMonImp(3)", r.ndOtroImp},
                                                {"TnoTotalAdquisiones", r.ndTotCompras},
                                                {"TnoMonNac(4)", r.ndRealNCNac},
                                                {"TnoMonImp(4)", r.ndRealNCImp},
                                                {"TnoMonNac(5)", r.ndActFNCNac},
                                                {"TnoMonImp(5)", r.ndActFNCImp},
                                                {"TnoMonNac(6)", r.ndGtosNCNac},
                                                {"TnoMonImp(6)", r.ndGtosNCImp},
                                                {"TnoMonNac(7)", r.ndOtroNCNac},
                                                {"TnoMonImp(7)", r.ndOtroNCImp},
                                                {"TnoTotalDevoluc", r.ndTotNC},
                                                {"TnoTotalIVA", r.ndTotIva},
                                                {"TnoTotalIvaIrrec", r.ndTotIvaIrrec},
                                                {"TnoOImpto(0)", r.ndTotImptoC127},
                                                {"TnoOImpto(1)", r.ndTotImptoC544},
                                                {"TnoOImpto(2)", r.ndTotImptoC28},
                                                {"TnoOImpto(3)", r.ndTotImptoC576},
                                                {"TnoOImpto(4)", r.ndTotImptoC33},
                                                {"TnoOImpto(5)", r.ndTotImptoC149},
                                                {"TnoOImpto(6)", r.ndTotImptoC85},
                                                {"TnoOImpto(7)", r.ndTotOtrosImpto},
                                                {"TnoIvaRetTot", r.ndTotRetTot},
                                                {"TnoIvaRetPar", r.ndTotRetPar},
                                                {"TnoTotIvaRet", r.ndTotRetTot + r.ndTotRetPar},
                                                {"TnoHarina", r.ndL46Harina},
                                                {"TnoCarne", r.ndL46Carne},
                                                {"TnoTotalRet", r.ndTotAnticipos}};
    for (const auto& [nombre, valor] : v)
        t.valores[QString::fromLatin1(nombre)] = valor;
    if (azucar)
        t.valores[QStringLiteral("TnoOImpto(8)")] = r.sumImpto754;
    return t;
}

TabFigures CargarVentasF29Anverso()
{
    TabFigures t;
    // Leaves the month's figures in gF29Ventas, from which salesBoxes then fills the counts and
    // amounts of the tab.
    ventasF29(gSesionLibros.nMes);
    salesBoxes(t, vt::f29::SummaryTab::Front, gF29Ventas);
    return t;
}

TabFigures CargarVentasF29Reverso()
{
    TabFigures t;
    backCaptions(t,
                 {{54, "522", nullptr, -1},
                  {55, "526", nullptr, -1},
                  {56, "113", nullptr, -1},
                  {57, "577", nullptr, 0},
                  {58, "32", nullptr, 1},
                  {59, "150", nullptr, 2},
                  {60, "146", nullptr, 3},
                  {78, "752", nullptr, -1},
                  {61, "545", "76", -1},
                  {62, "546", "77", -1},
                  {63, "555", "101", -1},
                  {64, "126", "105", -1}},
                 78);
    // This tab runs the other-taxes routine, not ventasF29, and then reads gF29Ventas. It has to
    // be called before salesBoxes.
    OtrosImptosVentasF29(0, gSesionLibros.nMes, 0);
    salesBoxes(t, vt::f29::SummaryTab::Back, gF29Ventas);
    return t;
}

TabFigures CargarVentasCentral()
{
    TabFigures t;
    const bool azucar = desde("201410");
    t.visibles[QStringLiteral("lblVtaCen(23)")] = azucar;
    ResumenVentasMes r;
    // The window consolidates every establishment: so does this tab.
    TotalesLibroVentas(0, gSesionLibros.nMes, 0, r);
    // Code 752 enters the sum only from 201410, when its box is shown, so the total agrees with
    // the boxes above it in every period.
    const double otros = r.ndImpto522 + r.ndImpto526 + r.ndImpto113 + r.ndImpto577 + r.ndImpto32 + r.ndImpto150
                         + r.ndImpto146 + (azucar ? r.ndImpto752 : 0);
    // Positions are the box numbers of kVtaCentral. The group totals at 4, 9, 12, 15, 24 and 27
    // are added up in this function, so a new concept must be included in its total as well as
    // given a position.
    const double v[] = {r.ndNetoFacturas,
                        r.ndNetoBoletas,
                        r.ndExento,
                        r.ndExportaciones,
                        r.ndNetoFacturas + r.ndNetoBoletas + r.ndExento + r.ndExportaciones,
                        r.ndNetoNotasCredito,
                        r.ndNetoDevoluciones,
                        r.ndExentoDevoluciones,
                        r.ndExportNotasCredito,
                        r.ndNetoNotasCredito + r.ndNetoDevoluciones + r.ndExentoDevoluciones + r.ndExportNotasCredito,
                        r.ndIvaFacturas,
                        r.ndIvaBoletas,
                        r.ndIvaFacturas + r.ndIvaBoletas,
                        r.ndIvaIrrecFacturas,
                        r.ndIvaIrrecBoletas,
                        r.ndIvaIrrecFacturas + r.ndIvaIrrecBoletas,
                        r.ndImpto522,
                        r.ndImpto526,
                        r.ndImpto113,
                        r.ndImpto577,
                        r.ndImpto32,
                        r.ndImpto150,
                        r.ndImpto146,
                        r.ndImpto752,
                        otros,
                        r.ndHarina12,
                        r.ndCarne5,
                        r.ndHarina12 + r.ndCarne5,
                        r.ndCredito65};
    // Box 23 gets no entry before 201410, matching its hidden state; the indexes after it do not
    // shift.
    for (int i = 0; i < 29; ++i)
        if (i != 23 || azucar)
            t.valores[campo("lblVtaCen", i)] = v[i];
    return t;
}

// Names the seven sections of five lines that f50Section serves, in the same order: position 0 is
// L1-L5 and position 5 is L26-L30.
QStringList f50SectionItems(int anio)
{
    QStringList items;
    for (int s = 0; s < 6; ++s)
        items << QStringLiteral(" Impto. Adic. y Retenciones / L%1-L%2").arg(5 * s + 1).arg(5 * s + 5);
    items << (anio > 2002 ? QStringLiteral(" Impto. Adic. y Retenciones / L31-L35")
                          : QStringLiteral(" Impto. Adic. y Retenciones / L31-L34"));
    return items;
}

// Returns the five rows of one section from the shared lines of the last Form 50 computation,
// which must have been run for the month wanted. The section is expected in the range 0 to 6 of
// f50SectionItems; the index into the lines is not checked.
std::vector<F50Row> f50Section(int seccion, int anio)
{
    std::vector<F50Row> filas;
    for (int r = 0; r < 5; ++r) {
        // Entry 0 of the lines is unused, hence the + 1: section 2 covers entries 11 to 15, and
        // section 6 entries 31 to 35.
        const int k = 5 * seccion + r + 1;
        const LineaF50& l = gLineasF50[static_cast<size_t>(k)];
        F50Row f;
        // The row is marked hidden but still returned, so a section has five rows in any year.
        f.visible = !(seccion == 6 && r == 4 && anio <= 2002);
        f.linea = QString::number(l.nLinea);
        f.descripcion = l.cDescripc;
        f.cod1 = l.cCod1;
        f.tasa = l.cTasa;
        f.cod2 = l.Cod2;
        f.cod3 = l.Cod3;
        f.cod4 = l.Cod4;
        f.base = l.ndBase;
        f.retenido = l.ndImptoRet;
        f.credito = l.ndCredito63;
        f.impuesto = l.ndImpuesto;
        filas.push_back(f);
    }
    return filas;
}

// Finds which code of the sales front tab a box belongs to, and gives its code, line and window
// title. A box that is not in the list returns false and leaves destino untouched. The number
// should be a real box, since -1 stands for an absent box in the list.
bool salesNavigation(int campoNavegado, SalesNavigation& destino)
{
    QString primeraDescripcion;
    QString lineaActual;
    for (const F29Row& r : kVentasAnverso) {
        // Heading rows have no line or code, and skipping them also keeps them from resetting the
        // current line.
        if (r.derecho < 0)
            continue;
        // Remembers the description of the first row of each line. This works only while rows with
        // the same line are adjacent in kVentasAnverso.
        if (lineaActual != QLatin1String(r.linea)) {
            lineaActual = QLatin1String(r.linea);
            primeraDescripcion = QString::fromUtf8(r.descripcion);
        }
        const char* codigo = campoNavegado == r.izquierdo ? r.codigoIzq
                             : campoNavegado == r.derecho ? r.codigoDer
                                                          : nullptr;
        if (!codigo)
            continue;
        destino.codigo = QLatin1String(codigo);
        destino.linea = static_cast<int16_t>(lineaActual.toInt());
        // The title uses the description of the line, not that of the matched row. Box 85 belongs
        // to the electronic payment vouchers, yet its title is "Línea 9, cód.759: Boletas".
        destino.titulo = QStringLiteral("Línea ") + lineaActual + QStringLiteral(", cód.") + QLatin1String(codigo)
                         + QStringLiteral(": ") + primeraDescripcion;
        return true;
    }
    return false;
}

} // namespace vt::shell
