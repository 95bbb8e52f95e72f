// The layout tables of the Form 29 page windows of the layouts before April 2008: pages 1 to 5 of the
// layout before 2006 (the windows ending in "Old") and of January 2006 to March 2008, and page 6 of the
// latter.

#include "form29/OldPageLayouts.h"

#include "form29/CurrentPageLayouts.h"

#include <QVariantList>

namespace vt::f29 {

namespace {

// Builds the fixed description of each page window: its cells with form code and record column,
// the rows that place them under captions, and the detail dialogs they open. A builder pushes its
// indexed cells in order, adjusts them through cellAt and setNavegar, and then adds rows and
// details, which refer to cells by index. Where a page has two layouts, one builder makes both
// from the flag old, shifting line numbers and sometimes cell indexes, so adding or removing a
// cell moves the indexes used further down. The layoutF29 functions keep the finished layouts in
// static constants and return references to them.
QString u(const char* s) { return QString::fromUtf8(s); }
QString lblfrm(int i) { return arrayName("lblfrm", i); }
// The last member is the cell whose amount fills the property; -1 says there is none, and the
// value given here is the one that counts.
DetailProperty P(const char* n, QVariant v) { return DetailProperty{u(n), std::move(v), -1}; }
// A property that takes the amount of a cell of the page when the detail opens.
DetailProperty amountOf(const char* n, int cell) { return DetailProperty{u(n), {}, cell}; }

PageCell cellOf(int index, int code, const QString& column, double maximo = kPageMax)
{
    // The Latin-1 bytes are a temporary that lives until this return expression ends, so the
    // pointer is good during the call to amountCell and no longer.
    return amountCell(index, code, column.toLatin1().constData(), maximo);
}
// ndc(585) gives ndc585. Columns that do not follow their code, such as ndc127A or TASAMIN, are
// named by the page builders themselves.
QString ndc(int code) { return QStringLiteral("ndc") + QString::number(code); }

// A cell of the grid with a caption of its own before its code.
RowItem captionedCell(int column, int index, const char* text)
{
    return {cellName(index), lblfrm(index), u(text), column};
}

// A line whose label lbllinea(number) shows the line number.
PageRow numbered(int number, const QString& captionLabel, const char* caption, const char* sign,
                 std::vector<RowItem> items)
{
    // A null caption becomes an empty text: the row of codes 77 and 89 passes none, since its
    // captions stand beside the cells. The number given is the one shown, so callers apply the
    // shift between layouts before they call.
    PageRow r = lineRow(number, captionLabel, caption ? u(caption) : QString(), sign, std::move(items));
    r.lineText = QString::number(number);
    return r;
}

void setNavegar(PageLayout& p, std::initializer_list<int> cells)
{
    // Cells are matched by their index, not by their position in the vector. An index the page
    // does not have is passed over, and the flag is only ever set, never cleared.
    for (int i : cells)
        for (PageCell& c : p.cells)
            if (c.index == i)
                c.navegar = true;
}

// An index that is not found gives the first cell, so callers must pass an index already pushed,
// and the page must have at least one cell. The reference holds only until the next push into
// p.cells, which may move the vector.
PageCell& cellAt(PageLayout& p, int index)
{
    for (PageCell& c : p.cells)
        if (c.index == index)
            return c;
    return p.cells.front();
}

// For totals and differences that can fall below 0: the lower limit goes down to -kPageMax and the
// sign is shown, while the user cannot type in the cell.
void lockSigned(PageCell& c)
{
    c.enabling = neverEnabled();
    c.showSigned = true;
    c.minimo = -kPageMax;
}

// The cells of codes 77 and 89 beside the VAT determined of pages 1 and 2.
void addRemainderAndVat(PageLayout& p, int line, const char* caption77, const char* caption89, bool typed77)
{
    // These two cells are known by name instead of by grid index, and the names keep Lin33
    // whatever line number the row shows. They are added after fieldCount was set and are not
    // counted in it.
    PageCell c77 = namedCell("tnoLin33_c77", 77, "ndc77");
    PageCell c89 = namedCell("tnoLin33_c89", 89, "ndc89");
    for (PageCell* c : {&c77, &c89}) {
        c->showSigned = true;
        c->minimo = -kPageMax;
        // Gives lblCod(c77) and lblCod(c89), the same pattern as the caption labels lblfrm(c77)
        // and lblfrm(c89) of the row below.
        c->codeLabel = QStringLiteral("lblCod(c") + QString::number(c->code) + QLatin1Char(')');
        c->enabling = neverEnabled();
    }
    // Page 2 lets code 77 be typed and page 1 only shows it. A typed remainder cannot be negative,
    // so the lower limit goes back to 0. This has to come before the push_back calls, which store
    // copies.
    if (typed77) {
        c77.enabling = {};
        c77.minimo = 0;
        c77.navegar = true;
    }
    p.cells.push_back(c77);
    p.cells.push_back(c89);
    p.rows.push_back(numbered(
        line, {}, nullptr, "=",
        {packedLabel(QStringLiteral("lblfrm(c77)"), u(caption77)), packedCell(QStringLiteral("tnoLin33_c77")),
         packedLabel(QStringLiteral("lblfrm(c89)"), u(caption89)), packedCell(QStringLiteral("tnoLin33_c89"))}));
}

// --- page 1 --------------------------------------------------------------------------------------

PageLayout buildF29_1(bool old)
{
    PageLayout p;
    p.window = old ? QStringLiteral("frmF29_1Old") : QStringLiteral("frmF29_1");
    p.page = 1;
    // The order of the codes fixes the grid: first the counts of the two-cell lines, then their
    // amounts in the same order, then three single amounts. With 10 pairs, code 503 is cell 3 and
    // its amount 502 is cell 13; with the 9 pairs of the older window 502 is cell 12. A new pair
    // therefore needs a code in both halves and a higher pares.
    const std::vector<int> codigos = old ? std::vector<int>{585, 586, 515, 503, 110, 512, 509, 516, 500, 20, 142,
                                                            587, 502, 111, 513, 510, 517, 501, 154, 518, 538}
                                         : std::vector<int>{585, 586, 515, 503, 110, 512, 509, 708, 516, 500, 20, 142,
                                                            587, 502, 111, 513, 510, 709, 517, 501, 154, 518, 538};
    const int n = static_cast<int>(codigos.size());
    p.fieldCount = n;
    for (int i = 0; i < n; ++i)
        p.cells.push_back(cellOf(i, codigos[static_cast<size_t>(i)], ndc(codigos[static_cast<size_t>(i)])));
    // The last code, 538, is the total of debits, which credit notes can bring below 0.
    lockSigned(cellAt(p, n - 1));
    // Leaves out the three single amounts at the end, codes 154, 518 and 538.
    for (int i = 0; i < n - 3; ++i)
        cellAt(p, i).navegar = true;

    // Lines with two cells: the count on the left, the amount on the right.
    const int pares = old ? 9 : 10;
    struct Linea {
        const char* text;
        const char* sign;
    };
    // One entry for each pair, in the order of the codes above; the loop below reads exactly pares
    // of them, so the two lists must keep the same length.
    const std::vector<Linea> lineas =
        old ? std::vector<Linea>{{" Exportaciones", nullptr},
                                 {" Ventas y/o Servicios prestados Internos Exentos, o no gravados", nullptr},
                                 {" Facturas de Compra recibidas con retención total (contrib. retenidos)", nullptr},
                                 {" Facturas emitidas", "+"},
                                 {" Boletas", "+"},
                                 {" Notas de Débito emitidas", "+"},
                                 {" Notas de Crédito emitidas", "-"},
                                 {" Facturas de Compra recibidas con retención parcial", "+"},
                                 {" Liquidaciones de Facturas", "+"}}
            : std::vector<Linea>{{" Exportaciones", nullptr},
                                 {" Ventas y/o Servicios prestados Internos Exentos, o no gravados del Giro", nullptr},
                                 {" Facturas de Compra recibidas con retención total (contrib. retenidos)", nullptr},
                                 {" Facturas emitidas por ventas y servicios del giro", "+"},
                                 {" Boletas", "+"},
                                 {" Notas de Débito emitidas", "+"},
                                 {" Notas de Crédito emitidas por facturas", "-"},
                                 {" Notas de Crédito emitidas por Vales de máquinas autorizadas por el servicio", "-"},
                                 {" Facturas de Compra recibidas con retención parcial", "+"},
                                 {" Liquidaciones de Facturas", "+"}};
    p.rows.push_back(headingRow(40, u("IMPUESTO AL VALOR AGREGADO D.L. 825/74")));
    p.rows.push_back(headingRow(41, u("Ventas y/o Servicios prestados que No Generan Débito "),
                                {gridLabel(0, 42, "Cantidad de documentos"), gridLabel(1, 43, "Monto Neto")}));
    for (int k = 0; k < pares; ++k) {
        if (k == 3)
            p.rows.push_back(headingRow(44, u("Ventas y/o Servicios prestados que Generan Débito "),
                                        {gridLabel(0, 45, "Cantidad de documentos"), gridLabel(1, 46, "Débitos")}));
        // Row k puts count k beside amount pares + k. The caption label of the first row is
        // Label1, outside the lblfrm array; from the second row on, the label index equals k.
        p.rows.push_back(numbered(k + 1, k == 0 ? QStringLiteral("Label1") : lblfrm(k),
                                  lineas[static_cast<size_t>(k)].text, lineas[static_cast<size_t>(k)].sign,
                                  {gridCell(0, k), gridCell(1, pares + k)}));
    }
    const char* unicas[] = {
        " Adiciones al Déb. fiscal del mes, orig. en devol. excesivas regist. en otros períodos por Art.27 bis",
        " Restitución Adic. por proporción operac. exentas y/o no grav., concepto Art.27 bis, inc. 2º (Ley "
        "19.738/01)",
        " TOTAL DÉBITOS"};
    for (int k = 0; k < 3; ++k)
        p.rows.push_back(
            numbered(pares + k + 1, lblfrm(pares + k), unicas[k], k == 2 ? "=" : "+", {gridCell(1, 2 * pares + k)}));
    // The same two codes close page 2, where the line is 34 - d, so both pages show 33 in the
    // older layout and 34 in the newer one.
    addRemainderAndVat(p, old ? 33 : 34, " Remanente de créd. fiscal periodo sgte.", " IVA determinado", false);

    // Details: the sales dialogs, the same from either window's cell of a code.
    const QVariant si(true);
    // Cells are looked up by code, so one call serves both windows although the indexes differ:
    // codes 503 and 502 give cells 3 and 12 in the older one, 3 and 13 in the newer. A code the
    // window lacks adds no cell.
    auto fila = [&](std::vector<int> codes, int line, const char* dialog, std::vector<DetailProperty> props) {
        DetailEntry d;
        for (int code : codes)
            for (int i = 0; i < n; ++i)
                if (codigos[static_cast<size_t>(i)] == code)
                    d.cells.push_back(i);
        d.line = line;
        d.dialog = u(dialog);
        d.properties = std::move(props);
        p.details.push_back(std::move(d));
    };
    auto ventas = [&](const char* cant, const char* montoProp, const char* monto, const char* concepto, bool valida,
                      const char* titulo, const char* total) {
        std::vector<DetailProperty> v{P("cCampoCantidadDoc", u(cant)), P(montoProp, u(monto)),
                                      P("cConcepto", u(concepto))};
        // bValida is left out altogether when not wanted, instead of being passed as false.
        if (valida)
            v.push_back(P("bValida", si));
        v.push_back(P("cDescripción", u(titulo)));
        v.push_back(P("cNombreTotal", u(total)));
        return v;
    };
    fila({585, 20}, 1, "Dbx44",
         ventas("ndc585", "cCampoMontoNeto", "ndc20", "VTAEXP", true, "Detalle de Ventas de Exportación",
                "Total Ventas de Exportación"));
    fila({586, 142}, 2, "Dbx45",
         ventas("ndc586", "cCampoMontoNeto", "ndc142", "VTAINT", true, "Detalle Ventas Internas y/o no Gravadas",
                "Total Ventas Internas y/o no Gravadas"));
    auto total3 = ventas("ndc515", "cCampoMontoNeto", "ndc587", "VTARET", true,
                         "Detalle Ventas Contribuyentes Retenidos [Retención Total]", "Total Ventas Retención Total");
    total3.push_back(P("cNombreTotal2", u("Total Ventas Retención Parcial")));
    total3.push_back(P("nLinea", 3));
    fila({515, 587}, 3, "Dbx46", total3);
    fila({503, 502}, 4, "Dbx40",
         ventas("ndc503", "cCampoImpuesto", "ndc502", "VTAFAC", true, "Detalle de Ventas con Facturas",
                "Total Ventas con Facturas"));
    fila({110, 111}, 5, "Dbx40",
         ventas("ndc110", "cCampoImpuesto", "ndc111", "VTABOL", true,
                "Detalle de Ventas con Boletas (superiores e inferiores)", "Total Ventas con Boletas"));
    fila({512, 513}, 6, "Dbx40",
         ventas("ndc512", "cCampoImpuesto", "ndc513", "VTADEB", true, "Detalle de Notas de Débito",
                "Total de Notas de Débitos"));
    fila({509, 510}, 7, "Dbx40",
         ventas("ndc509", "cCampoImpuesto", "ndc510", "VTACRE", true, "Detalle de Notas de Crédito",
                "Total de Notas de Crédito"));
    // The older window has no codes 708 and 709; without this test the entry would be added there
    // with an empty cell list.
    if (!old)
        fila({708, 709}, 8, "Dbx40",
             ventas("ndc708", "cCampoImpuesto", "ndc709", "VTANCV", true,
                    "Detalle de Notas de Créd. emitidas por vales",
                    "Total de Notas de Crédito emitidas por Vales de máq."));
    auto parcial =
        ventas("ndc516", "cCampoMontoNeto", "ndc517", "VTARET", false,
               "Detalle Ventas Contribuyentes Retenidos [Retención Parcial]", "Total Ventas Retención Total");
    parcial.push_back(P("cNombreTotal2", u("Total Ventas Retención Parcial")));
    parcial.push_back(P("nLinea", 8));
    fila({516, 517}, old ? 8 : 9, "Dbx46", parcial);
    fila({500, 501}, old ? 9 : 10, "Dbx40",
         ventas("ndc500", "cCampoImpuesto", "ndc501", "LIQFAC", true, "Detalle de Liquidaciones de Facturas",
                "Total de Liquidaciones de Facturas"));
    return p;
}

// --- page 2 --------------------------------------------------------------------------------------

PageLayout buildF29_2(bool old)
{
    PageLayout p;
    p.window = old ? QStringLiteral("frmF29_2Old") : QStringLiteral("frmF29_2");
    p.page = 2;
    p.fieldCount = 30;
    p.showZeroOrMore = true;
    const int d = old ? 1 : 0; // the layout before 2006 numbers its lines one lower
    const int izquierda[] = {511, 564, 566, 584, 519, 524, 527, 531, 534, 536};
    const int derecha[] = {514, 521, 560, 562, 520, 525, 528, 532, 535, 553};
    // Cells 0 to 9 fill the left column and take its own limit, kPageMaxLeft; cells 10 to 19 are
    // the right column, so each line pairs cell k with cell 10 + k.
    for (int i = 0; i < 10; ++i)
        p.cells.push_back(cellOf(i, izquierda[i], ndc(izquierda[i]), kPageMaxLeft));
    for (int i = 0; i < 10; ++i)
        p.cells.push_back(cellOf(10 + i, derecha[i], ndc(derecha[i])));
    const int resto[] = {504, 593, 594, 592, 539, 164, 127, 544, 523, 537};
    for (int i = 0; i < 10; ++i) {
        const int code = resto[i];
        // Codes 127 and 544 are shown under their plain numbers but stored in ndc127A and ndc544A.
        // The month record also has plain ndc127 and ndc544 columns, so dropping the suffix would
        // tie the cells to other figures.
        p.cells.push_back(cellOf(20 + i, code, code == 127 || code == 544 ? ndc(code) + QLatin1Char('A') : ndc(code)));
    }
    lockSigned(cellAt(p, 29));
    // Covers the ten pairs and cell 20, code 504. Of the other single amounts only 26 and 27,
    // codes 127 and 544, get the flag.
    for (int i = 0; i <= 20; ++i)
        cellAt(p, i).navegar = true;
    setNavegar(p, {26, 27});

    p.rows.push_back(
        headingRow(40, u("Compras y/o Servicios Utilizados"),
                   {gridLabel(0, 41, "Con Derecho a Crédito"), gridLabel(1, 42, "Sin Derecho a Crédito")}));
    const struct {
        const char* text;
        const char* sign;
    } pares[] = {{" IVA por documentos electrónicos recibidos", nullptr},
                 {" Internas afectas", nullptr},
                 {" Importaciones", nullptr},
                 {" Internas exentas, o no gravadas", nullptr},
                 {" Facturas recibidas del giro y Facturas de compra emitidas", "+"},
                 {" Facturas activo fijo", "+"},
                 {" Notas de Crédito recibidas", "-"},
                 {" Notas de Débito recibidas", "+"},
                 {" Formulario de pago de importaciones del giro", "+"},
                 {" Formulario de pago de importaciones de activo fijo", "+"}};
    // The headings are placed before the second and the fifth row, so they split the pairs into 1,
    // 3 and 6 lines. The line numbers run from 14 to 23, or from 13 to 22 before 2006.
    for (int k = 0; k < 10; ++k) {
        if (k == 1)
            p.rows.push_back(headingRow(43, u("Compras y/o Servicios Utilizados Sin derecho a Crédito Fiscal "),
                                        {gridLabel(0, 44, "Cantidad de documentos"), gridLabel(1, 45, "Monto Neto")}));
        if (k == 4)
            p.rows.push_back(headingRow(
                46, u("Compras y/o Servicios Utilizados Con derecho a Crédito Fiscal"),
                {gridLabel(0, 47, "Cantidad de documentos"), gridLabel(1, 48, "Créditos, Recup. y Reintegro")}));
        p.rows.push_back(
            numbered(14 + k - d, lblfrm(k), pares[k].text, pares[k].sign, {gridCell(0, k), gridCell(1, 10 + k)}));
    }
    const struct {
        const char* text;
        const char* sign;
    } unicas[] = {{" Remanente Crédito Fiscal mes anterior", "+"},
                  {" Devolución Solicitud Art. 36 (Exportadores)", "-"},
                  {" Devolución Solicitud Art. 27 bis (Activo Fijo)", "-"},
                  {" Certificado Imputación Art. 27 bis (Activo Fijo)", "-"},
                  {" Devolución Solicitud Art. 3° (cambio de sujeto)", "-"},
                  {" Monto Reintegrado por Devolución Indebida de Crédito Fiscal D.S.348 (Exportadores)", "+"},
                  {" Recuperación de Impto Específico al Petróleo Diesel (Art.6° Ley 18.502/86 y Art.1° y 3°)", "+"},
                  {" Recuperación de Impto Específico al Petróleo Diesel soportado por Transportistas de Carga", "+"},
                  {" Crédito del Art.11° Ley 18.211 (correspondiente a Zona Franca de Extensión) ", "+"},
                  {" TOTAL CRÉDITOS", "="}};
    // A pair uses one caption label for two cells, so from here on the label index runs 10 behind
    // the cell index: cell 20 has lblfrm(10).
    for (int k = 0; k < 10; ++k)
        p.rows.push_back(numbered(24 + k - d, lblfrm(10 + k), unicas[k].text, unicas[k].sign, {gridCell(1, 20 + k)}));
    addRemainderAndVat(p, 34 - d, " Rem. de créd. fiscal periodo sgte.", " IVA determinado", true);

    const QVariant si(true);
    auto fila = [&](std::vector<int> cells, int line, const char* dialog, std::vector<DetailProperty> props = {}) {
        p.details.push_back({std::move(cells), line - d, u(dialog), std::move(props)});
    };
    const std::vector<DetailProperty> valida{P("bValida", si)};
    fila({0, 10}, 14, "Dbx42");
    fila({1, 11}, 15, "Dbx43", valida);
    fila({2, 12}, 16, "Dbx43");
    fila({3, 13}, 17, "Dbx43");
    fila({4, 14}, 18, "Dbx47", valida);
    fila({5, 15}, 19, "Dbx47");
    // The layout before 2006 checks the counts only on its internal taxed purchases and invoices.
    for (int k = 6; k <= 9; ++k)
        fila({k, 10 + k}, 14 + k, "Dbx47", old ? std::vector<DetailProperty>{} : valida);
    fila({20}, 24, "Dbx54",
         {P("cCaption", u("Remanente Crédito Fiscal Mes Anterior")), P("cFieldTr", u("ndc504Tr")),
          P("cFieldF29", u("ndc504"))});
    fila({26}, 30, "Dbx52");
    fila({27}, 31, "Dbx52");
    // Runs after the last fila call, since it marks entries already in the list: the ones of
    // Dbx52, cells 26 and 27. Inside this loop d is the entry and hides the line shift of the same
    // name.
    for (DetailEntry& d : p.details)
        d.cellAmount = d.dialog == QLatin1String("Dbx52");
    return p;
}

// --- page 3 --------------------------------------------------------------------------------------

DetailEntry bookDetail(std::vector<int> cells, int line, int libro, QVariantList ninguno)
{
    // Used where the book window needs both a libro and a ninguno list. Page 5 builds its entries
    // for the same window by hand, because they carry no ninguno.
    return {std::move(cells), line, u(kBookWindowDetail), {P("libro", libro), P("ninguno", std::move(ninguno))}};
}

PageLayout buildF29_3(bool old)
{
    PageLayout p;
    p.window = old ? QStringLiteral("frmF29_3Old") : QStringLiteral("frmF29_3");
    p.page = 3;
    p.showZeroOrMore = true;
    p.columns = 5;
    const int d = old ? 1 : 0;
    struct C {
        int code;
        const char* column;
    };
    // The column is written out beside the code because code 542 is kept in TASAMIN, a name that
    // ndc() would not give.
    std::vector<C> celdas{{50, "ndc50"},    {48, "ndc48"},   {151, "ndc151"}, {153, "ndc153"}, {54, "ndc54"},
                          {56, "ndc56"},    {588, "ndc588"}, {589, "ndc589"}, {30, "ndc30"},   {563, "ndc563"},
                          {115, "ndc115"},  {68, "ndc68"},   {62, "ndc62"},   {565, "ndc565"}, {120, "ndc120"},
                          {542, "TASAMIN"}, {122, "ndc122"}, {123, "ndc123"}};
    // The five codes of the extra mining line go in before iSegunda is taken, which moves
    // everything after them: iSegunda is 18 in the older window and 23 in the newer.
    if (!old)
        celdas.insert(celdas.end(),
                      {{700, "ndc700"}, {701, "ndc701"}, {702, "ndc702"}, {711, "ndc711"}, {703, "ndc703"}});
    const int iSegunda = static_cast<int>(celdas.size());
    celdas.insert(celdas.end(), {{152, "ndc152"},
                                 {70, "ndc70"},
                                 {66, "ndc66"},
                                 {595, "ndc595"},
                                 {91, "ndc91"},
                                 {92, "ndc92"},
                                 {93, "ndc93"},
                                 {94, "ndc94"}});
    const int n = static_cast<int>(celdas.size());
    p.fieldCount = n;
    // The last four cells, codes 91 to 94, are the amounts to pay: 22 to 25 in the older window,
    // 27 to 30 in the newer. They get a limit of their own below.
    const int iTotal = n - 4;
    for (int i = 0; i < n; ++i)
        p.cells.push_back(cellOf(i, celdas[static_cast<size_t>(i)].code, u(celdas[static_cast<size_t>(i)].column),
                                 i >= iTotal ? 999999999999999.0 : kPageMax));
    // The rate cells, codes 115, 542 and 702, hold a percentage with two decimals and at most 100.
    // The older window has to skip index 20, because there it is code 66, an amount that a limit
    // of 100 would cut short.
    for (int i : {10, 15, old ? -1 : 20}) {
        if (i < 0)
            continue;
        cellAt(p, i).decimals = 2;
        cellAt(p, i).maximo = 100;
    }
    // Locked: the recalculation writes them (the mining base and the workshop amount included).
    std::vector<int> bloqueadas{14, 17, iSegunda + 1, iSegunda + 3, iTotal, n - 1};
    // Index 22 is code 703 only in the newer window; in the older one it is code 91, already
    // locked through iTotal.
    if (!old)
        bloqueadas.push_back(22);
    for (int i : bloqueadas)
        cellAt(p, i).enabling = neverEnabled();
    setNavegar(p, {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 15, 16, iSegunda, iSegunda + 2});
    if (!old)
        setNavegar(p, {20});

    p.rows.push_back(headingRow(40, u("IMPUESTO A LA RENTA D.L. 824/74"), {gridLabel(4, 41, "Impuesto Determinado")}));
    const char* retenciones[] = {
        " Retención Impuesto Primera Categoría por rentas de capitales mobiliarios del Art. 20 N°2, según Art. 73 "
        "LIR",
        " Retención Impuesto Unico a los Trabajadores, según Art. 74 N°1 LIR",
        " Retención de Impuesto con tasa de 10% sobre las rentas del Art.42 N°2, Art. 74 N°2 LIR",
        old ? " Retención de Impuesto con tasa de 10% ó 20% sobre las rentas del Art.48, Art. 74 N°3 LIR"
            : " Retención de Impuesto con tasa de 10% sobre las rentas del Art.48, Art. 74 N°3 LIR",
        " Retención a Suplementeros, según Art. 74 N°5 (tasa 0,5%) LIR ",
        " Retención por compra de productos mineros, según Art. 74 N°6 LIR",
        " Retención sobre cantidades pagadas en cumplimiento de Seguros Dotales Art.17 N°13  (tasa 15%)",
        " Retención sobre retiros de Ahorro Previsional Voluntario del Art. 42 bis LIR (tasa 15%)"};
    for (int k = 0; k < 8; ++k)
        p.rows.push_back(numbered(35 + k - d, lblfrm(k), retenciones[k], "+", {gridCell(4, k)}));
    p.rows.push_back(
        headingRow(42, {},
                   {gridLabel(0, 43, "Monto pérdida Art. 90"), gridLabel(1, 44, "Base Imponible"),
                    gridLabel(2, 45, "Tasa "), gridLabel(3, 46, "Crédito"), gridLabel(4, 47, "PPM Neto Determinado")}));
    // Lays five cells in a row from first on, in the order of the heading above: loss, base, rate,
    // credit and net amount. With first 8, 13 and 18 the rate falls on cells 10, 15 and 20, the
    // ones given two decimals earlier, so these numbers have to move together.
    auto ppm = [&](int line, const QString& label, const char* text, int first) {
        std::vector<RowItem> items;
        for (int c = 0; c < 5; ++c)
            items.push_back(gridCell(c, first + c));
        p.rows.push_back(numbered(line, label, text, "+", std::move(items)));
    };
    ppm(43 - d, QStringLiteral("Texto(0)"),
        " PPM obl.,                       contribuyentes 1a.      Cat. Art. 84, letra a)", 8);
    ppm(44 - d, lblfrm(8), " Mineros, Art.84, a)", 13);
    if (!old)
        ppm(45, lblfrm(9), " Exp.Min., Art.84, h)", 18);
    const int l = old ? 44 : 46;
    p.rows.push_back(numbered(l, lblfrm(10), " 2da. Categoría Art.84 b) (tasa10%)", "+", {gridCell(4, iSegunda)}));
    p.rows.push_back(numbered(l + 1, lblfrm(11), " Taller artesanal Art.84, c)    [Tasa de 1,5% o 3%]", "+",
                              {gridCell(4, iSegunda + 1)}));
    p.rows.push_back(numbered(l + 2, lblfrm(12),
                              " Transportistas acogidos a Renta Presunta, Art.84, e) y f) (tasa de 0.3%)", "+",
                              {gridCell(4, iSegunda + 2)}));
    p.rows.push_back(numbered(l + 3, lblfrm(13),
                              " Sub Total Impuesto Determinado Anverso. (Suma de las líneas 33 a 46, Columna Impuesto "
                              "y/o PPM determinado)",
                              "=", {gridCell(4, iSegunda + 3)}));
    p.rows.push_back(headingRow(48, u("TOTAL A PAGAR")));
    const struct {
        const char* text;
        const char* sign;
    } total[] = {{" TOTAL A PAGAR DENTRO DEL PLAZO LEGAL", "="},
                 {" Más I.P.C.", "+"},
                 {" Más Intereses y Multas", "+"},
                 {" TOTAL A PAGAR CON RECARGO", "="}};
    for (int k = 0; k < 4; ++k)
        p.rows.push_back(numbered((old ? 93 : 98) + k, arrayName("Texto", k + 1), total[k].text, total[k].sign,
                                  {gridCell(4, iTotal + k)}));

    // Details. Cells 9 to 12, 15, 16 and 20 have rules of the page on top of their row.
    auto dbx01 = [&](const char* titulo, double porc, const char* tipo, int code, const char* totalizado) {
        // The code gives both column names: 54 gives ndc54 for the tax and DetTotc54 for the
        // detail total. The rate is a fraction, so the 0,5% in the caption of the line is passed
        // as 0.005.
        return std::vector<DetailProperty>{P("cTitulo", u(titulo)),
                                           P("fPorc", porc),
                                           P("cTipo", u(tipo)),
                                           P("cImpto", ndc(code)),
                                           P("cDet_tot", QStringLiteral("DetTotc") + QString::number(code)),
                                           P("cTituloTotalizado", u(totalizado))};
    };
    p.details.push_back(bookDetail({0}, 35 - d, 2, {189, 190}));
    p.details.push_back(bookDetail({1}, 36 - d, 1, {197}));
    p.details.push_back(bookDetail({2}, 37 - d, 2, {191, 192}));
    p.details.push_back(bookDetail({3}, 38 - d, 2, {193, 194}));
    p.details.push_back({{4},
                         39 - d,
                         u("Dbx01"),
                         dbx01("Detalle Retenciones a Suplementeros, Art. 74, No. 5", 0.005, "LI38", 54,
                               "Ingreso Totalizado Impuesto Retención a Suplementeros, Art. 74, No. 5 :")});
    p.details.push_back(bookDetail({5}, 40 - d, 2, {195, 196}));
    p.details.push_back({{6},
                         41 - d,
                         u("Dbx01"),
                         dbx01("Detalle Retenciones Pagadas en Cumplimiento de Seguros Dotales, Art. 17 No. 3", 0.15,
                               "LI40", 588, "Ingreso Totalizado Ret. Pagadas en Cumplimiento de Seguros Dotales :")});
    p.details.push_back({{7},
                         42 - d,
                         u("Dbx01"),
                         dbx01("Detalle Retenciones sobre APV del Art. 42 bis", 0.15, "LI41", 589,
                               "Ingreso Totalizado Retenciones sobre APV del Art. 42 bis :")});
    p.details.push_back({{9, 10}, 43 - d, u("Dbx19"), {}});
    p.details.push_back({{11}, 43 - d, u("Dbx11"), {P("cDet_tot", u("DetTotc68")), P("cField", u("ndc68"))}});
    // The net PPM dialog depends on the regime when the detail is asked for (Dbx25 or Dbx26).
    p.details.push_back({{12}, 43 - d, u("Dbx26"), {}});
    p.details.push_back({{15}, 44 - d, u("Dbx56"), {}});
    p.details.push_back({{16}, 44 - d, u("Dbx08"), {P("cDet_tot", u("DetTotc122")), P("cField", u("ndc122"))}});
    if (!old)
        p.details.push_back({{20}, 45, u("Dbx56"), {}});
    p.details.push_back({{iSegunda},
                         l,
                         u("Dbx09"),
                         {P("cField", u("ndc152")), P("cField2", u("facmon")), P("cDet_tot", u("DetTotc152"))}});
    p.details.push_back({{iSegunda + 2},
                         l + 2,
                         u("Dbx06"),
                         {P("cPPM", u("ndc66")), P("cDet_tot", u("DetTotc66")),
                          P("lblNombreTotal", u("Ingreso Totalizado Transportitas acogidos a Rta. Presenta :"))}});
    return p;
}

// --- page 4 --------------------------------------------------------------------------------------

PageLayout buildF29_4(bool old)
{
    PageLayout p;
    p.window = old ? QStringLiteral("frmF29_4Old") : QStringLiteral("frmF29_4");
    p.page = 4;
    p.showZeroOrMore = true;
    p.columns = 3;
    p.fieldCount = 12;
    const int d = old ? 2 : 0;
    const int codigos[] = {529, 530, 409, 522, 526, 113, 28, 548, 540, 541, 549, 550};
    for (int i = 0; i < 12; ++i)
        p.cells.push_back(cellOf(i, codigos[i], ndc(codigos[i])));
    cellAt(p, 11).enabling = neverEnabled();
    // Leaves out the first three cells, code 548, code 541 and the locked result in cell 11.
    setNavegar(p, {3, 4, 5, 6, 8, 10});

    p.rows.push_back(headingRow(20, u("Sistema de Tributación Simplificada del IVA, Art. 29 D.L.825774"),
                                {gridLabel(2, 21, "Impuesto Determinado")}));
    const struct {
        const char* text;
        const char* sign;
        int column;
    } lineas[] = {{" Ventas del período", nullptr, 0},
                  {" Crédito del período", nullptr, 0},
                  {" IVA determinado por concepto de Tributación Simplificada", "+", 2},
                  {" Letras e), h), i), l) (Tasa 15%)", "+", 2},
                  {" Letras j) (Tasa 50%)", "+", 2},
                  {" Déb. de Impto. Adic. Ventas Art.37 letras a), b) y c) y Art.40 ", "+", 1},
                  {" Créd. del período Impto. Adic. Art.37 letras a), b) y c) D.L.825/74", "-", 1},
                  {" Monto reintegrado por dev. indebida créd. por export.  D.L.825/74", "-", 1},
                  {" Remanente Crédito Art. 37 mes anterior D.L.825/74", "-", 1},
                  {" Dev. Solicitud Art.36 relativa al Impto. Adic. Art.37 letras a), b) y c)", "+", 1}};
    // The row order is the cell order and only the grid column varies; the heading of the
    // additional tax goes in before the fourth row, code 526.
    for (int k = 0; k < 10; ++k) {
        if (k == 3)
            p.rows.push_back(
                headingRow(22, u("Impuesto Adicional Art. 37 DL825/74"), {gridLabel(2, 23, "Impuesto Determinado")}));
        p.rows.push_back(
            numbered(50 + k - d, lblfrm(k), lineas[k].text, lineas[k].sign, {gridCell(lineas[k].column, k)}));
    }
    // Two amounts share this line: the remainder in cell 10 and the tax determined in cell 11,
    // which needs its own caption because the row's caption speaks only of the remainder.
    p.rows.push_back(numbered(60 - d, lblfrm(10), " Rem. Créd. Impto. Art.37 período sgte.", "+",
                              {gridCell(0, 10), captionedCell(2, 11, " Impto. Art. 37 y 40 det.")}));

    p.details.push_back(bookDetail({3}, 0, 4, {125}));
    p.details.push_back(bookDetail({4}, 0, 4, {126}));
    p.details.push_back(bookDetail({5}, 0, 4, {127}));
    p.details.push_back(bookDetail({6}, 0, 3, {172}));
    p.details.push_back({{8},
                         58 - d,
                         u("Dbx54"),
                         {P("cCaption", u("Remanente Crédito Art. 37 mes anterior D.L.825/74")),
                          P("cFieldTr", u("ndc540Tr")), P("cFieldF29", u("ndc540"))}});
    // The property fRemMesSig has no fixed value: it takes the amount standing in cell 10 at the
    // moment the dialog opens.
    p.details.push_back(
        {{10},
         60 - d,
         u("Dbx55"),
         {P("cCaption", u("Remanente Crédito Impto. Art. 37 período siguiente")), amountOf("fRemMesSig", 10)}});
    return p;
}

// --- page 5 --------------------------------------------------------------------------------------

PageLayout buildF29_5(bool old)
{
    PageLayout p;
    p.window = old ? QStringLiteral("frmF29_5Old") : QStringLiteral("frmF29_5");
    p.page = 5;
    p.showZeroOrMore = true;
    p.columns = 3;
    std::vector<int> codigos{577, 32,  150, 146, 545, 546, 710, 602, 575, 576, 574, 33,
                             580, 149, 582, 85,  551, 559, 508, 533, 552, 603, 507, 506};
    // Position 6 is code 710, the credit notes for machine vouchers, which the older window does
    // not have. It must go before n is taken and before any index is used.
    if (old)
        codigos.erase(codigos.begin() + 6);
    const int n = static_cast<int>(codigos.size());
    p.fieldCount = n;
    const int s = old ? 1 : 0; // cells after code 710 sit one index lower before 2006
    for (int i = 0; i < n; ++i)
        p.cells.push_back(cellOf(i, codigos[static_cast<size_t>(i)], ndc(codigos[static_cast<size_t>(i)])));
    // Codes 602 and 603, total debits and total credits. The second is cell 21 in the newer window
    // and 20 in the older; the first is 7 or 6.
    lockSigned(cellAt(p, 7 - s));
    lockSigned(cellAt(p, 21 - s));
    cellAt(p, 23 - s).enabling = neverEnabled();
    for (int i = 0; i <= 5; ++i)
        cellAt(p, i).navegar = true;
    // Runs from code 575 to code 508. The total, the refund and the amount paid back stay without
    // the flag, and so does code 710 in the newer window.
    for (int i = 8 - s; i <= 18 - s; ++i)
        cellAt(p, i).navegar = true;
    cellAt(p, 22 - s).navegar = true;

    // Goes on from page 4, whose last line is 60 or 58.
    const int l = old ? 59 : 61;
    p.rows.push_back(headingRow(30, u("IMPUESTO ADICIONAL ART.42 D.L.825/74"), {gridLabel(1, 31, "Débitos")}));
    const char* debitos[] = {" Piscos, Licores, Whisky y Aguardiente (tasa 27%)",
                             " Vinos, Champaña, Chichas (tasa 15%)",
                             " Cervezas (tasa 15%)",
                             " Bebidas analcohólicas (tasa 13%)",
                             " Notas Débito emitidas",
                             old ? " Notas Crédito emitidas" : " Notas Crédito emitidas por Facturas"};
    for (int k = 0; k < 6; ++k)
        p.rows.push_back(numbered(l + k, lblfrm(k), debitos[k], k == 5 ? "-" : "+", {gridCell(1, k)}));
    int linea = l + 6;
    if (!old)
        p.rows.push_back(numbered(linea++, lblfrm(6),
                                  " Notas Crédito emitidas por Vales de máquinas autorizadas por el Servicio", "-",
                                  {gridCell(1, 6)}));
    p.rows.push_back(numbered(linea++, lblfrm(7 - s), " Total Débitos Art.42 DL 825/74", "=", {gridCell(1, 7 - s)}));
    p.rows.push_back(headingRow(
        32, {},
        {gridLabel(0, 33, "Tot. créd. recargado fac. recibidas"), gridLabel(1, 34, "Crédito imputable del período")}));
    // Each credit line takes two neighbouring cells, so the index advances by two: 8 and 9 for the
    // first, 14 and 15 for the fourth, one lower before 2006. The captions are the first four of
    // the debit rows, which name the same drinks.
    for (int k = 0; k < 4; ++k)
        p.rows.push_back(numbered(linea++, lblfrm(8 - s + 2 * k), debitos[k], "+",
                                  {gridCell(0, 8 - s + 2 * k), gridCell(1, 9 - s + 2 * k)}));
    const struct {
        const char* text;
        const char* sign;
    } creditos[] = {{" Notas Débito recibidas", "+"},
                    {" Notas Crédito emitidas", "-"},
                    {" Remanente crédito Art.42 mes anterior", "+"},
                    {" Devolución Art. 36 D.L.825/74 relativas impuesto Art.42", "-"},
                    {" Monto reintegrado devoluciones indebidas de crédito por exportaciones", "+"},
                    {" Total Créditos Art. 44 D.L. 825/74", "="}};
    for (int k = 0; k < 6; ++k)
        p.rows.push_back(
            numbered(linea++, lblfrm(16 - s + k), creditos[k].text, creditos[k].sign, {gridCell(1, 16 - s + k)}));
    p.rows.push_back(numbered(linea, lblfrm(22 - s), " Rem. Créd. Impto. Art. 42 período sgte.", "+",
                              {gridCell(0, 22 - s), captionedCell(2, 23 - s, " Impto. Art. 42 determinado")}));

    std::vector<int> ventas{0, 1, 2, 3, 4, 5};
    std::vector<int> compras;
    // The purchase cells end at 17 - s, code 559. The remainder after it has a dialog of its own,
    // and the totals have none.
    for (int i = 8 - s; i <= 17 - s; ++i)
        compras.push_back(i);
    p.details.push_back({ventas, 0, u(kBookWindowDetail), {P("libro", 4)}});
    p.details.push_back({compras, 0, u(kBookWindowDetail), {P("libro", 3)}});
    // The lines of these two dialogs are written as numbers and must agree with the count that
    // linea reached above: the remainder is the third of the six credit rows, 75 or 72, and the
    // last row of the page is 79 or 76.
    p.details.push_back({{18 - s},
                         old ? 72 : 75,
                         u("Dbx54"),
                         {P("cCaption", u("Remanente crédito Art.42 mes anterior")), P("cFieldTr", u("ndc508Tr")),
                          P("cFieldF29", u("ndc508"))}});
    p.details.push_back(
        {{22 - s},
         old ? 76 : 79,
         u("Dbx55"),
         {P("cCaption", u("Remanente crédito Impto. Art. 42 período siguiente")), amountOf("fRemMesSig", 22 - s)}});
    return p;
}

// --- page 6 --------------------------------------------------------------------------------------

PageLayout buildF29_6()
{
    PageLayout p;
    p.window = QStringLiteral("frmF29_6");
    p.page = 6;
    p.showZeroOrMore = true;
    p.columns = 3;
    p.fieldCount = 28;
    const int codigos[] = {556, 557, 558, 543, 573, 598, 39,  554, 597, 555, 596, 704, 705, 706,
                           160, 161, 570, 126, 128, 571, 572, 568, 590, 547, 707, 73,  130, 591};
    for (int i = 0; i < 28; ++i)
        p.cells.push_back(cellOf(i, codigos[i], ndc(codigos[i])));
    // The results of each block, such as code 543 for the total advance, code 596 for the
    // withholding and codes 706, 570, 571 and 590 for the month's credits. The grand total in cell
    // 23 is locked as well but can be negative.
    for (int i : {3, 5, 10, 13, 16, 19, 22})
        cellAt(p, i).enabling = neverEnabled();
    lockSigned(cellAt(p, 23));
    setNavegar(p, {0, 1, 4, 6, 7, 9, 12, 14, 15, 17, 18, 21, 24, 25, 26, 27});

    // For a line with a single cell, whose label has the same index. Cell 23, the grand total, is
    // the one placed in the last column, under the other results.
    auto una = [&](int line, int cell, const char* text, const char* sign) {
        p.rows.push_back(numbered(line, lblfrm(cell), text, sign, {gridCell(cell == 23 ? 2 : 0, cell)}));
    };
    p.rows.push_back(headingRow(40, u("Anticipo Cambio de Sujeto (Contribuyentes Retenidos)")));
    una(80, 0, " Iva Anticipado del período", "+");
    una(81, 1, " Remanente del mes anterior", "+");
    una(82, 2, " Devolución del mes anterior", "-");
    una(83, 3, " Total de Anticipo", "=");
    p.rows.push_back(numbered(84, lblfrm(4), " Remanente Anticipos Cambio Sujeto", "-",
                              {gridCell(0, 4), captionedCell(2, 5, " Anticipo a Imputar")}));
    p.rows.push_back(headingRow(41, u("Cambio de Sujeto (Agente Retenedor)")));
    una(85, 6, " Iva total retenido a terceros (tasa Art. 14)", "+");
    una(86, 7, " Iva parcial retenido a terceros (según tasa)", "+");
    una(87, 8, " Retención de margen de comercialización", "+");
    p.rows.push_back(numbered(88, lblfrm(9), " Retención Anticipo de cambio de sujeto", "+",
                              {gridCell(0, 9), captionedCell(2, 10, " Ret. Cambio de Sujeto")}));
    p.rows.push_back(headingRow(42, u("Especiales")));
    const struct {
        const char* left;
        const char* total;
    } especiales[] = {{" I. Ley 20.017/05", " Tot. Cotizac. mes"},
                      {" Cot. Ley 18.566", " Tot. Cotizac. mes"},
                      {" Cred Emp. Const", " Total Créd. mes"},
                      {" Rec. Ley 19.764", " Total Créd. mes"}};
    // Each special credit takes three cells: the month's own, the remainder of the month before
    // and the total. The first cells are 11, 14, 17 and 20, so the totals fall on 13, 16, 19 and
    // 22, which are locked above.
    for (int k = 0; k < 4; ++k) {
        const int c = 11 + 3 * k;
        p.rows.push_back(numbered(89 + k, lblfrm(c), especiales[k].left, "-",
                                  {gridCell(0, c), captionedCell(1, c + 1, " Rem. mes anterior"),
                                   captionedCell(2, c + 2, especiales[k].total)}));
    }
    una(93, 23, " TOTAL DETERMINADO", "=");
    una(94, 24, " Rem. período sgte. Patentes Aguas, Ley 20.017/05", "");
    una(95, 25, " Rem. Cotización Adicional Ley 18.566", "");
    una(96, 26, " Rem. Créd. especial Emp. Constructoras", "");
    una(97, 27, " Rem. Rec. de Peajes Ley 19.764", "");

    auto dbx17 = [&](int cell, int line, const char* har, const char* car, const char* total, const char* ppal) {
        const int code = codigos[cell];
        p.details.push_back({{cell},
                             line,
                             u("Dbx17"),
                             {P("cFieldHar", u(har)), P("cFieldCar", u(car)),
                              P("cCaptionTotal",
                                u(total) + QString::number(line) + QStringLiteral(", Código ") + QString::number(code)),
                              P("cCaptionPpal", u(ppal)), P("cFieldF29", ndc(code))}});
    };
    // Needs a column with the ending Tr beside the code's own: cell 1 gives ndc557 and ndc557Tr.
    // The month record has such a pair for the five cells passed here, codes 557, 705, 161, 128
    // and 568.
    auto dbx54 = [&](int cell, int line) {
        const QString col = ndc(codigos[cell]);
        p.details.push_back({{cell},
                             line,
                             u("Dbx54"),
                             {P("cCaption", u("Remanente del mes anterior")), P("cFieldTr", col + QStringLiteral("Tr")),
                              P("cFieldF29", col)}});
    };
    // The properties are the same for total and partial withholding; only the cell and the line
    // tell the two details apart.
    auto dbx48 = [&](int cell, int line) {
        p.details.push_back({{cell},
                             line,
                             u("Dbx48"),
                             {P("cCampoCantidadDoc", u("ndFco_Cant")), P("cCampoMontoNeto", u("ndFco_Base")),
                              P("cCampoImpuesto", u("ndFco_Impto")), P("bValida", true)}});
    };
    // The amount comes from the very cell that opens the dialog, so cell appears both as the owner
    // of the detail and as the source of fRemMesSig.
    auto siguiente = [&](int cell, int line, const char* caption) {
        p.details.push_back({{cell}, line, u("Dbx55"), {amountOf("fRemMesSig", cell), P("cCaption", u(caption))}});
    };
    dbx17(0, 80, "COMHAR", "COMCAR", " Total Línea ", "IVA Anticipado del Período");
    dbx54(1, 81);
    p.details.push_back(
        {{4}, 84, u("Dbx55"), {P("cCaption", u("Remanente Anticipos Cambio Sujeto")), amountOf("fRemMesSig", 4)}});
    dbx48(6, 85);
    dbx48(7, 86);
    dbx17(9, 88, "VTAHAR", "VTACAR", " Total ", "Retención Anticipo de cambio de sujeto");
    dbx54(12, 89);
    p.details.push_back(bookDetail({14}, 90, 1, {198}));
    dbx54(15, 90);
    p.details.push_back(bookDetail({17}, 91, 4, {137}));
    dbx54(18, 91);
    dbx54(21, 92);
    siguiente(24, 94, "Remanente periodo siguiente Patente Aguas, Ley 20.017");
    siguiente(25, 95, "Remanente Cotización Adicional Ley 18.566");
    siguiente(26, 96, "Remanente Crédito especial Empresas Constructoras");
    siguiente(27, 97, "Remanente Recuperación de Peajes Ley 19.764");
    return p;
}

} // namespace

const PageLayout& layoutF29_1(bool old)
{
    // Both layouts are built on the first call, whichever is asked for, and then stay unchanged
    // until the program ends, so callers may keep the reference. The language makes this
    // initialization happen once even when threads call together.
    static const PageLayout nuevo = buildF29_1(false), viejo = buildF29_1(true);
    return old ? viejo : nuevo;
}

const PageLayout& layoutF29_2(bool old)
{
    static const PageLayout nuevo = buildF29_2(false), viejo = buildF29_2(true);
    return old ? viejo : nuevo;
}

const PageLayout& layoutF29_3(bool old)
{
    static const PageLayout nuevo = buildF29_3(false), viejo = buildF29_3(true);
    return old ? viejo : nuevo;
}

const PageLayout& layoutF29_4(bool old)
{
    static const PageLayout nuevo = buildF29_4(false), viejo = buildF29_4(true);
    return old ? viejo : nuevo;
}

const PageLayout& layoutF29_5(bool old)
{
    static const PageLayout nuevo = buildF29_5(false), viejo = buildF29_5(true);
    return old ? viejo : nuevo;
}

const PageLayout& layoutF29_6()
{
    // Takes no flag, because buildF29_6 knows a single layout; the line numbers in it are
    // therefore written without any shift.
    static const PageLayout p = buildF29_6();
    return p;
}

} // namespace vt::f29
