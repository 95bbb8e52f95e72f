// The bodies of the Form 29 summary and centralisation pages of the direct book print (the driver starts
// each page and prints its header), and the purchases by charge account that the purchases book report
// lists.

#include "printing/books/BookSummaries.h"

#include "books/remunerations/RemTotales.h"
#include "books/store/Establecimientos.h"
#include "books/withholdings/TotalesRet.h"
#include "form29/PurchaseSummaryRows.h"
#include "form29/SalesSummaryRows.h"
#include "form29/feed/PurchaseFigures.h"
#include "form29/feed/SalesFigures.h"
#include "platform/db/Recordset.h"
#include "platform/locale/Locale.h"
#include "printing/books/BookTable.h"
#include "printing/books/SalesCentralisation.h"
#include "printing/page/PrtWin.h"
#include "session/FeedState.h"
#include "session/Period.h"
#include "session/Routines.h"

#include <algorithm>
#include <vector>

// Fetches a month's figures for one book, or for all its establishments, and prints them as ruled
// tables. ImprimeContenidoParte picks the body by book and part; each body has its totals
// calculated first, then sends headings and rows through the small helpers to the table engine.
// The helpers share gTablaImpresion and gFilaTabla, so a table has to be started, headed, filled
// and closed before the next, and a bold restart between rows and total keeps the columns. The
// Form 29 figures of purchases and sales travel in the globals gF29Compras and gF29Ventas, which
// must be filled before their tables are printed.
ResumenCompras gTotalesComprasReporte;

namespace {

using vt::printing::FontRecord;

// The second half of the pattern is for negatives, which print in parentheses without a minus
// sign: -500 gives (500), and 0 prints as 0.
QString monto(double v) { return vt::locale::Format(v, QStringLiteral("#,##0;(#,##0)")).trimmed(); }

// One heading cell; `ancho` is in centimetres. `alineacion` uses the engine's codes, where 1 is
// left, 2 right and 3 centred.
struct Celda {
    QString texto;
    float ancho;
    int16_t alineacion;
};

void fuentes(bool negritaEncabezado, FontRecord& encabezado, FontRecord& fila)
{
    DefineFuente(encabezado, QStringLiteral("Arial"), 8, negritaEncabezado ? -1 : 0);
    DefineFuente(fila, QStringLiteral("Arial"), 8);
}

// Starts a table with one heading row. The column widths are not set here, so a call to
// encabezado() has to follow before rows are printed.
void iniciaTabla(bool negritaEncabezado, int16_t columnas)
{
    FontRecord encabezado, fila;
    fuentes(negritaEncabezado, encabezado, fila);
    IniciaTabla(gTablaImpresion, 1, columnas, 1, -1, encabezado, fila);
}

// A non-zero `alineacion` overrides what the cells carry, so with the default 3 their own
// alignment has no effect. Pass 0 to have each cell's value used.
void encabezado(const std::vector<Celda>& celdas, int16_t alineacion = 3)
{
    // The engine numbers rows and columns from 1, hence c + 1: the first cell of the vector
    // defines column 1.
    for (size_t c = 0; c < celdas.size(); ++c)
        DefineColumnaTabla(gTablaImpresion, 1, int16_t(c + 1), celdas[c].texto, celdas[c].ancho,
                           alineacion ? alineacion : celdas[c].alineacion, 0);
    ImprimeEncabezadoTabla(gTablaImpresion);
}

// A line of label, code, amount (and code, amount), every cell ruled.
void linea(const QStringList& celdas)
{
    static const int16_t kAlineacion[] = {1, 1, 2, 1, 2};
    // All five cells are assigned even when fewer texts come in, because gFilaTabla is shared and
    // would otherwise still show the previous line's texts. A three-text line fills label, code
    // and first amount and blanks the rest; an empty list prints a blank ruled line.
    for (int c = 0; c < 5; ++c) {
        QString t = c < celdas.size() ? celdas[c] : QString();
        AsignaCelda(gFilaTabla, int16_t(c + 1), t, kAlineacion[c], -1);
    }
    ImprimeFilaTabla(gTablaImpresion, gFilaTabla);
}

} // namespace

void EncabezadoTablaResumen(const QString& titulo1, int16_t alin1, const QString& titulo2, int16_t alin2)
{
    iniciaTabla(true, 2);
    // The 0 lets the caller's alin1 and alin2 through, where the default would centre both titles.
    encabezado({{titulo1, 7, alin1}, {titulo2, 4, alin2}}, 0);
}

void EncabezadoTablaCentralizacion(const QString& titulo1, int16_t alin1, const QString& titulo2, int16_t alin2)
{
    iniciaTabla(true, 2);
    encabezado({{titulo1, 10, alin1}, {titulo2, 4.5f, alin2}}, 0);
}

void EncabezadoTablaRetencionesF29()
{
    iniciaTabla(true, 5);
    encabezado({{QStringLiteral("Retenciones de Impuesto"), 4.7f, 3},
                {QStringLiteral("Cód."), 1, 3},
                {QStringLiteral("Base Imponible"), 4, 3},
                {QStringLiteral("Cód."), 1, 3},
                {QStringLiteral("Monto Retenido"), 4, 3}});
}

void ImprimeFilaRetencionesF29(const QString& texto, const QString& codigoBase, const QString& base,
                               const QString& codigo, const QString& retenido, int16_t regla)
{
    // The row is emptied first, so nothing assigned by an earlier table with other columns is
    // carried into this one.
    gFilaTabla = {};
    const QString celdas[] = {texto, codigoBase, base, codigo, retenido};
    static const int16_t kAlineacion[] = {1, 3, 2, 3, 2};
    for (int c = 0; c < 5; ++c) {
        QString t = celdas[c];
        AsignaCelda(gFilaTabla, int16_t(c + 1), t, kAlineacion[c], regla);
    }
    ImprimeFilaTabla(gTablaImpresion, gFilaTabla);
}

namespace {

// A two-cell line: description left, amount right.
void fila2(const QString& texto, const QString& monto, int16_t regla, int16_t alineacionTexto = 1)
{
    QString a = texto, b = monto;
    AsignaCelda(gFilaTabla, 1, a, alineacionTexto, regla);
    AsignaCelda(gFilaTabla, 2, b, 2, regla);
    ImprimeFilaTabla(gTablaImpresion, gFilaTabla);
}

// The sign goes before the formatted amount, so a negative total reads $(500).
QString total(double v) { return QStringLiteral("$") + monto(v); }

struct LineaBloque {
    const char* texto;
    double valor;
};

// A centralisation block: heading, detail lines (the last one ruled), the bold total line.
void bloque(const QString& titulo, const std::vector<LineaBloque>& lineas, const QString& textoTotal, double suma,
            int16_t alineacionTotal, int16_t reglaTotal, bool saltoDespues)
{
    EncabezadoTablaCentralizacion(titulo, 3, QStringLiteral("Monto"), 3);
    // The last detail line alone gets the bottom rule, which separates the details from the total:
    // with four lines that is i = 3. An empty list would print no rule.
    for (size_t i = 0; i < lineas.size(); ++i)
        fila2(QString::fromUtf8(lineas[i].texto), monto(lineas[i].valor), i + 1 == lineas.size() ? -1 : 0);
    // Restarting in bold keeps the column widths set by the heading, so the total lines up with
    // the amounts above it. It must come after the last detail line, or that line would print bold
    // too.
    IniciaTablaNegrita(1, 2);
    fila2(textoTotal, total(suma), reglaTotal, alineacionTotal);
    CierraTabla(gTablaImpresion);
    if (saltoDespues)
        SaltaLineas(1);
}

// A one-line table whose heading carries a total: description left, amount right.
void lineaTotal(const QString& texto, double valor)
{
    // The text and amount are the heading itself, printed bold, and no rows follow. The widths 10
    // and 4.5 cm match those of the centralisation blocks, so the line sits flush with them.
    iniciaTabla(true, 2);
    encabezado({{texto, 10, 1}, {total(valor), 4.5f, 2}}, 0);
    CierraTabla(gTablaImpresion);
    SaltaLineas(1);
}

} // namespace

void ImprimeResumenF29Retenciones(int16_t mes, int32_t sucursal)
{
    TotRetF29 t;
    // The first argument is the scope flag used throughout these bodies: 1 limits the figures to
    // `sucursal`, 0 takes all the establishments.
    TotalesRetencionesF29(sucursal != 0 ? 1 : 0, mes, sucursal, t);
    EncabezadoTablaRetencionesF29();
    ImprimeFilaRetencionesF29(QStringLiteral("Línea 35 Retención 1a. Categoría"), QString(), monto(t.BIL30C50),
                              QStringLiteral("50"), monto(t.MRL30C50), 0);
    ImprimeFilaRetencionesF29(QStringLiteral("Línea 37 Retención 2a. Categoría"), QString(), monto(t.BIL32C151),
                              QStringLiteral("151"), monto(t.MRL32C151), 0);
    ImprimeFilaRetencionesF29(QStringLiteral("Línea 38 Retención a Directores"), QString(), monto(t.BIL33C153),
                              QStringLiteral("153"), monto(t.MRL33C153), 0);
    ImprimeFilaRetencionesF29(QStringLiteral("Línea 40 Retención a Mineros"), QString(), monto(t.BIL35C56),
                              QStringLiteral("56"), monto(t.MRL35C56), -1);
    // Five columns here, to match the heading of this table; the two-column blocks pass 2. The
    // last detail row above carries the rule that sets the total apart.
    IniciaTablaNegrita(1, 5);
    ImprimeFilaRetencionesF29(QStringLiteral("TOTAL"), QString(), total(t.TotalBI), QString(), total(t.TotalMR), -1);
    CierraTabla(gTablaImpresion);
}

void ImprimeCentralizacionRetenciones(int16_t mes, int32_t sucursal)
{
    gFilaTabla = {};
    TotRetGrupo g;
    TotalesRetencionesGrupo(sucursal != 0 ? 1 : 0, mes, sucursal, g);
    const QString kTotal = QStringLiteral("Total");
    // The totals come ready from TotalesRetencionesGrupo and are not added up from the lines, so a
    // line added to a block does not change its total. Fields ending in A feed the two income
    // blocks, those ending in B the withheld amounts.
    bloque(QStringLiteral("Rentas por Honorarios y/o Participaciones"),
           {{"Honorarios", g.L32C151A}, {"Participaciones a Directores", g.L33C153A}}, kTotal, g.TotalA, 2, -1, true);
    bloque(QStringLiteral("Otras Rentas"),
           {{"Capitales Mobiliarios", g.L30C50A},
            {"Actividad Minera", g.L35C56A},
            {"Remesas Utilidades", g.L37C135A},
            {"Otras Remesas al Exterior", g.L38C157A}},
           kTotal, g.TotalA2, 2, -1, true);
    bloque(QStringLiteral("Retenciones"),
           {{"Capitales Mobiliarios", g.L30C50B},
            {"Honorarios", g.L32C151B},
            {"Participación a Directores", g.L33C153B},
            {"Mineros", g.L35C56B},
            {"Impuesto Adicional 35%", g.L37C135B},
            {"Impuesto Adicional Otras Tasas", g.L38C157B}},
           kTotal, g.TotalB, 2, -1, true);
}

void ImprimeResumenF29Remuneraciones(int16_t mes, int32_t sucursal)
{
    gFilaTabla = {};
    TotalesRemF29 t;
    TotalesRemuneracionesF29(sucursal != 0 ? 1 : 0, mes, sucursal, t);
    SaltaLineas(1);
    EncabezadoTablaResumen(QStringLiteral("Retención de Impuesto Unico"), 3, QStringLiteral("Monto"), 3);
    fila2(QStringLiteral("Impuesto Unico a los Trabajadores"), monto(t.ImptoUnico), 0);
    fila2(QStringLiteral("Mayor Retención Solicitada"), monto(t.MayRetSolicitada), -1);
    // Bold starts after the two detail lines, and the total is added up here: 1000 of single tax
    // plus 200 of extra withholding prints as 1200 after the $ sign.
    IniciaTablaNegrita(1, 2);
    fila2(QStringLiteral("Línea 35 Cód.48"), total(t.ImptoUnico + t.MayRetSolicitada), 0);
    CierraTabla(gTablaImpresion);
    SaltaLineas(3);
    EncabezadoTablaResumen(QStringLiteral("2% Cotización Adicional"), 3, QStringLiteral("Monto"), 3);
    // This table has no detail lines: the heading is followed directly by the bold line with its
    // single figure.
    IniciaTablaNegrita(1, 2);
    fila2(QStringLiteral("Línea 86 Cód.160"), total(t.CotizacAdicio), 0);
    CierraTabla(gTablaImpresion);
}

void ImprimeCentralizacionRemuneraciones(int16_t tipo, int16_t mes, int32_t sucursal)
{
    gFilaTabla = {};
    TotalesRem t;
    TotalesRemuneraciones(sucursal != 0 ? 1 : 0, mes, sucursal, t);
    SaltaLineas(1);
    // The totals of both income blocks and the "Total Haberes" line are taken from `t` as
    // calculated, whatever lines are listed.
    bloque(QStringLiteral("Haberes Tributables"),
           {{"Sueldo Base", t.SueldoBase},
            {"Horas Extraordinarias", t.HorasExtras},
            {"Gratificación", t.Gratificacion},
            {"Bonos y Participación", t.Bonos},
            {"Regalías", t.Regalias},
            {"Otras Remuneraciones Tributables", t.OtrasRemTrib}},
           QStringLiteral("Total Haberes Tributables"), t.TotalHaberTrib, 1, -1, true);
    bloque(QStringLiteral("Haberes No Tributables"),
           {{"Colación", t.Colacion},
            {"Movilización", t.Movilizacion},
            {"Asignación Familiar", t.AsignacFam},
            {"Otros Ingresos No Renta", t.OtrosIngNoRenta}},
           QStringLiteral("Total Haberes No Tributables"), t.TotalHaberNoTrib, 1, 0, true);
    lineaTotal(QStringLiteral("Total Haberes"), t.TotalHaber);
    // Kept in a list because it is used twice, for the printed lines and for the sum below. A
    // deduction added here therefore reaches both, and the printed total matches its lines.
    const std::vector<LineaBloque> descuentos = {{"Cotización Salud", t.CotizSalud},
                                                 {"Cotización Previsional", t.CotizPension},
                                                 {"Depósito APV", t.DepositoAPV},
                                                 {"Cotizac. Voluntaria", t.CotizacVol},
                                                 {"Seg. de Desempleo", t.SeguroDesPer},
                                                 {"Impuesto Unico", t.ImptoUnico},
                                                 {"Mayor Retención Solicitada", t.MayRetSolicitada},
                                                 {"Otros Descuentos", t.OtrosDescuentos}};
    double suma = 0;
    for (const LineaBloque& l : descuentos)
        suma += l.valor;
    // No blank line follows, since this block ends the page.
    bloque(QStringLiteral("Descuentos"), descuentos, QStringLiteral("Total Descuentos"), suma, 1, -1, false);
    // The second page, started here.
    NuevaPagina();
    vt::db::Recordset fila;
    // The establishment's record is needed for the second page's header. A consolidated print
    // (tipo 10) passes `consolidado` as the header's "no establishment" flag, which leaves that
    // line out.
    AbrirSucursal(fila, sucursal);
    const bool consolidado = tipo == 10;
    IniciaPaginaLibro(mes, QStringLiteral("LIBRO DE REMUNERACIONES"), fila, consolidado,
                      consolidado ? QStringLiteral("TOTAL CENTRALIZACION DEL LIBRO DE REMUNERACIONES CONSOLIDADO")
                                  : QStringLiteral("TOTAL CENTRALIZACION DEL LIBRO DE REMUNERACIONES"));
    SaltaLineas(1);
    lineaTotal(QStringLiteral("Líquido a Pagar"), t.Liquido);
    const std::vector<LineaBloque> otros = {{"2% Cotización Adicional", t.CotizacAdicio},
                                            {"Aporte de Cargo del Empleador", t.CotizacMutual},
                                            {"Seg. de Desempleo", t.SeguroDesEmp}};
    // Unlike the deductions, this sum is written out by hand: a line added to `otros` must be
    // added to this expression as well.
    bloque(QStringLiteral("Otros"), otros, QStringLiteral("Total Otros"),
           t.CotizacAdicio + t.CotizacMutual + t.SeguroDesEmp, 1, -1, false);
}

void ImprimeResumenF29Compras(int16_t /*tipo*/, int16_t mes, int32_t sucursal)
{
    // Must run before the rows are read: `f` refers to the global this call fills, it is not a
    // copy.
    TotalesComprasF29(sucursal != 0 ? 1 : 0, mes, sucursal);
    const F29Compras& f = gF29Compras;
    const QString periodo = PeriodoActual();
    const bool desde2006 = gAnoTrabajo >= 2006;
    // A summary line's cells: the line label in the numbering of the working year (before 2006
    // the older form's number), then its codes and figures.
    auto celdas = [&](const vt::f29::PurchaseSummaryRow& r) {
        const auto figuras = *vt::f29::purchaseSummaryFigures(r, r.enImpreso.rule, f, periodo);
        QStringList c{QStringLiteral("L%1. ").arg(desde2006 ? r.impreso.linea : r.impreso.lineaAnterior)
                      + QString::fromUtf8(r.impreso.glosa)};
        // A row with a count or account code gives five cells; one without gives three, and its
        // amount then lands in column 3, the first amount column.
        if (r.codigoCuenta)
            c << QLatin1String(r.codigoCuenta) << monto(figuras.cuenta);
        c << QLatin1String(r.codigoMonto) << monto(figuras.monto);
        return c;
    };
    // The lines of one of the summary's tables, but its first `omitidas`.
    auto grupo = [&](int g, int omitidas = 0) {
        // The counter is tested after the group, so rows of other groups do not use it up. With
        // omitidas = 1 the first row of the group sees 1 and is skipped, the second sees 0 and
        // prints. A skipped row does not print its leading blank line either.
        for (const vt::f29::PurchaseSummaryRow& r : vt::f29::purchaseSummaryRows())
            if (r.impreso.grupo == g && omitidas-- <= 0) {
                if (r.impreso.blancoAntes)
                    linea({});
                linea(celdas(r));
            }
    };
    gFilaTabla = {};
    // Tables 1 to 5 share this start: their headings redefine the column texts and widths but not
    // the fonts or the column count, so it must stay ahead of the first heading.
    iniciaTabla(true, 5);
    const std::vector<Celda> completas = {
        {QString(), 8, 1}, {QString(), 0.7f, 1}, {QString(), 3.5f, 2}, {QString(), 0.7f, 1}, {QString(), 3.5f, 2}};
    auto tablaCompleta = [&](const char* c1, const char* c3, const char* c5) {
        auto e = completas;
        e[0].texto = QString::fromUtf8(c1);
        e[2].texto = QString::fromUtf8(c3);
        e[4].texto = QString::fromUtf8(c5);
        encabezado(e);
    };
    tablaCompleta("Compras y/o Servicios Utilizados", "Con Derecho", "Sin Derecho");
    grupo(1);
    CierraTabla(gTablaImpresion);

    tablaCompleta("Compras y/o Servicios utilizados SIN derecho a crédito fiscal", "Cantidad Docs.", "Monto Neto");
    grupo(2);
    CierraTabla(gTablaImpresion);

    tablaCompleta("Compras y/o Servicios utilizados CON derecho a crédito fiscal", "Cantidad Docs.", "Crédito");
    grupo(3);
    CierraTabla(gTablaImpresion);
    SaltaLineas(2);

    // The label column takes the room of the two dropped ones: 12.2 + 0.7 + 3.5 = 16.4 cm, equal
    // to 8 + 0.7 + 3.5 + 0.7 + 3.5 in the full tables. Columns 4 and 5 stay with zero width
    // because linea() writes five cells in each row.
    const std::vector<Celda> tres = {{QString(), 12.2f, 1},
                                     {QString(), 0.7f, 1},
                                     {QStringLiteral("Crédito"), 3.5f, 2},
                                     {QString(), 0, 1},
                                     {QString(), 0, 1}};
    encabezado(tres);
    grupo(4);
    CierraTabla(gTablaImpresion);
    SaltaLineas(2);

    tablaCompleta("Impuesto Adicional Art.42 D.L.825/74", "Total Créd. Fac.rec.", "Crédito imputable");
    grupo(5);

    // Table 6 goes on under table 5 unclosed: its first line is its heading, in the row font.
    iniciaTabla(false, 5);
    const auto filas = vt::f29::purchaseSummaryRows();
    // The first row of group 6 in list order supplies the heading, so reordering the rows changes
    // which one is printed there.
    const auto primera = std::find_if(filas.begin(), filas.end(), [](const auto& r) { return r.impreso.grupo == 6; });
    const QStringList cabeza = celdas(*primera);
    encabezado(
        {{cabeza[0], 12.2f, 1}, {cabeza[1], 0.7f, 1}, {cabeza[2], 3.5f, 2}, {QString(), 0, 1}, {QString(), 0, 1}}, 0);
    // Skips the row already printed as the heading; without the 1 it would appear twice.
    grupo(6, 1);
    CierraTabla(gTablaImpresion);
}

// Prints what gF29Ventas holds and ignores its three parameters, so the caller must have the right
// month and scope calculated beforehand, as ImprimeResumenF29Ventas does.
void ImprimeTablasResumenF29Ventas(int16_t /*tipo*/, int16_t /*mes*/, int32_t /*sucursal*/)
{
    const F29Ventas& f = gF29Ventas;
    gFilaTabla = {};
    iniciaTabla(true, 5);
    auto tabla = [](const char* c1, const char* c3, const char* c5) {
        encabezado({{QString::fromUtf8(c1), 8, 1},
                    {QString(), 0.7f, 1},
                    {QString::fromUtf8(c3), 3.5f, 2},
                    {QString(), 0.7f, 1},
                    {QString::fromUtf8(c5), 3.5f, 2}});
    };
    // Each table's heading before its first line, the one before closing the last.
    int grupo = 0;
    for (const vt::f29::SalesSummaryRow& r : vt::f29::salesSummaryRows()) {
        // Rows outside the print or not shown in the current period are dropped before the group
        // check, so a table whose rows are all dropped prints no heading.
        if (r.impreso.grupo == 0 || !vt::f29::shownIn(r, r.enImpreso, PeriodoActual()))
            continue;
        // Relies on the rows coming sorted by group: a group that came back later would get a
        // second heading. `grupo` starts at 0, a value the filter above rejects, so the first row
        // opens a table without closing one.
        if (r.impreso.grupo != grupo) {
            if (grupo != 0)
                CierraTabla(gTablaImpresion);
            grupo = r.impreso.grupo;
            if (grupo == 1)
                tabla("Ventas y/o Servicios que no generan Débito", "Cantidad Docs.", "Monto Neto");
            else if (grupo == 2)
                tabla("Ventas y/o Servicios que generan Débito", "Cantidad Docs.", "Débito");
            else {
                // Groups other than 1 and 2 get the wide single-amount layout, again 16.4 cm
                // across.
                SaltaLineas(2);
                encabezado({{QString(), 12.2f, 1},
                            {QString(), 0.7f, 1},
                            {QStringLiteral("Débito"), 3.5f, 2},
                            {QString(), 0, 1},
                            {QString(), 0, 1}});
            }
        }
        if (r.impreso.blancoAntes)
            linea({});
        const auto x = *vt::f29::salesSummaryFigures(r, r.enImpreso.rule, f, PeriodoActual());
        if (r.codigoCuenta)
            linea({QString::fromUtf8(r.impreso.glosa), QString::fromLatin1(r.codigoCuenta), monto(x.cuenta),
                   QString::fromLatin1(r.codigoMonto), monto(x.monto)});
        else
            linea({QString::fromUtf8(r.impreso.glosa), QString::fromLatin1(r.codigoMonto), monto(x.monto)});
    }
    // The loop closes a table when the next one starts, so the last one is closed here.
    CierraTabla(gTablaImpresion);
}

void ImprimeResumenF29Ventas(int16_t tipo, int16_t mes, int32_t sucursal)
{
    const int16_t alcance = sucursal != 0 ? 1 : 0;
    // The sales book's Form 29 figures: the document lines, then the other taxes.
    TotalesVentasF29(alcance, mes, sucursal);
    // Comes after the document lines and before printing, as the tables are drawn from the figures
    // both calls leave behind.
    OtrosImptosVentasF29(alcance, mes, sucursal);
    ImprimeTablasResumenF29Ventas(tipo, mes, sucursal);
}

void ImprimeCentralizacionCompras(int16_t /*tipo*/, int16_t mes, int32_t sucursal)
{
    // Emptied first so that no total of an earlier month or establishment remains. This body
    // prints nothing; its result is the filled global.
    gTotalesComprasReporte = {};
    CalcularTotalesCompras(sucursal != 0 ? 1 : 0, mes, sucursal, gTotalesComprasReporte);
}

bool TotalesComprasPorCuenta(int32_t& nCuentas, QVector<FilaCuentaCompras>& filas, int16_t nFiltroSuc, int16_t nMes,
                             int32_t nlNumItemSuc, int16_t nbTipoCta)
{
    nCuentas = 0;
    // One blank row occupies index 0, so accounts count from 1. With 3 accounts the vector ends
    // with 6 rows: blank, accounts 1 to 3, then the two totals at 4 and 5.
    filas = QVector<FilaCuentaCompras>(1);
    double exentos = 0, netos = 0;
    vt::db::Recordset rs;
    if (!AbrirCtasConMovCompras(nFiltroSuc, rs, nMes, nlNumItemSuc, nbTipoCta))
        return true;
    for (; !rs.eof(); rs.moveNext()) {
        const int32_t cuenta = rs.value(QStringLiteral("nlNumItemCta")).toInt();
        double neto = 0, exento = 0;
        // Two sums per account, told apart by the argument after the account number: 0 gives the
        // net amount, 1 the exempt one. If the first fails, the second is not asked for.
        if (!SumarMontoCtaCompras(nFiltroSuc, nMes, nlNumItemSuc, cuenta, 0, nbTipoCta, neto)
            || !SumarMontoCtaCompras(nFiltroSuc, nMes, nlNumItemSuc, cuenta, 1, nbTipoCta, exento)) {
            // On an error the count goes back to 0 but `filas` keeps the rows added so far, so
            // callers must go by the return value and not by the vector's size.
            nCuentas = 0;
            return true;
        }
        // An account whose credit notes outweigh its invoices still belongs in the total.
        if (neto == 0 && exento == 0)
            continue;
        // Counted after the zero check, so nCuentas matches the rows added and the totals sit
        // right behind the last account.
        ++nCuentas;
        filas.push_back({rs.value(QStringLiteral("cNumCta")).toString(),
                         rs.value(QStringLiteral("cDescripcion")).toString(), exento, neto});
        exentos += exento;
        netos += neto;
    }
    rs.close();
    // The totals are not included in nCuentas. This one holds the sums of the rows above; with no
    // accounts it is still added, with zeros, at index 1.
    filas.push_back({QString(), QStringLiteral("Total de Montos C/Ctas. Asociadas"), exentos, netos});
    double sinNeto = 0, sinExento = 0;
    if (!SumarMontoSinCtaCompras(nFiltroSuc, nMes, nlNumItemSuc, nbTipoCta, sinNeto, sinExento)) {
        nCuentas = 0;
        return true;
    }
    filas.push_back({QString(), QStringLiteral("Total de Montos S/Ctas. Asociadas"), sinExento, sinNeto});
    return false;
}

void ImprimeContenidoParte(int16_t base, int16_t libro, int16_t parte, int16_t mes, int32_t sucursal)
{
    // 200 selects the summary, and another value, 100 included, falls to the centralisation.
    const bool resumen = parte == 200;
    // A `base` outside 0 to 3 prints nothing. `libro` is handed on as the kind of print; of the
    // bodies defined here, the remunerations centralisation is the one that uses it, to tell the
    // consolidated print (10) apart.
    switch (base) {
    case 0:
        if (resumen)
            ImprimeResumenF29Remuneraciones(mes, sucursal);
        else
            ImprimeCentralizacionRemuneraciones(libro, mes, sucursal);
        break;
    case 1:
        if (resumen)
            ImprimeResumenF29Retenciones(mes, sucursal);
        else
            ImprimeCentralizacionRetenciones(mes, sucursal);
        break;
    case 2:
        if (resumen)
            ImprimeResumenF29Compras(libro, mes, sucursal);
        else
            ImprimeCentralizacionCompras(libro, mes, sucursal);
        break;
    case 3:
        if (resumen)
            ImprimeResumenF29Ventas(libro, mes, sucursal);
        else
            ImprimeCentralizacionVentas(libro, mes, sucursal);
        break;
    default: break;
    }
}
