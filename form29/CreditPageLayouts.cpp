// The layout tables of the purchases and credits page (page 2) from April 2008 to December 2019:
// frmF29_2_2008, frmF29_2_2015, frmF29_2_2015_1, frmF29_2_2015_2 and frmF29_2_2016.

#include "form29/CreditPageLayouts.h"

#include <array>

namespace vt::f29 {

namespace {

// Line numbers of a row in each layout, oldest first; 0: the layout lacks the row.
using Lines = std::array<int, 5>;

// The enum value is used directly as the column of the line table, so the enumerators must run
// from 0 to 4 in the same order as the five numbers of each row. The index is not range checked.
int lineIn(const Lines& lines, CreditLayout layout) { return lines[static_cast<size_t>(layout)]; }

QString lbl(const char* array, int index) { return arrayName(array, index); }

// The column is 0 for the left cell of a row and 1 for the right one; -1 is passed for the items
// of the fuel and last lines that belong to neither.
RowItem cellAt(int index, int column) { return {cellName(index), {}, {}, column}; }
RowItem namedAt(const char* name, int column = -1) { return {QString::fromLatin1(name), {}, {}, column}; }
RowItem labelAt(int lblfrm, const QString& text, int column = -1) { return {{}, lbl("lblfrm", lblfrm), text, column}; }

// One printed line of the page. Besides naming the caption label, lblfrm is the key by which
// creditRows places the section headings and the fuel lines, so renumbering a row here moves or
// drops them.
struct CreditRow {
    Lines lines;
    int lblfrm;
    const char* caption;
    int left;  // cell index, -1 none
    int right; // cell index, -1 none
    const char* sign;
};

// The rows with one or two cells, in screen order (the fuel-tax lines and the last line apart).
constexpr CreditRow kRows[] = {
    {{21, 21, 22, 22, 23}, 0, " IVA por documentos electrónicos recibidos", 0, 10, ""},
    {{22, 22, 23, 23, 24}, 1, " Internas afectas", 1, 11, ""},
    {{23, 23, 24, 24, 25}, 2, " Importaciones", 2, 12, ""},
    {{24, 24, 25, 25, 26}, 3, " Internas exentas, o no gravadas", 3, 13, ""},
    {{25, 25, 26, 26, 27}, 4, " Facturas recibidas del giro y Facturas de compra emitidas", 4, 14, "+"},
    {{0, 0, 0, 27, 28},
     5,
     "Facturas recibidas Proveedores Supermercados y Comercios similares Art.23 N°4 D.L.825 (Ley N°20.780)",
     41,
     40,
     "+"},
    {{0, 0, 0, 0, 29},
     6,
     "Facturas recibidas por Adquisición o Construcción de Bienes Inmuebles, Art.8° transitorio (Ley N°20.780)",
     43,
     42,
     "+"},
    {{26, 26, 27, 28, 30}, 7, " Facturas activo fijo", 5, 15, "+"},
    {{27, 27, 28, 29, 31}, 10, " Notas de Crédito recibidas", 6, 16, "-"},
    {{28, 28, 29, 30, 32}, 11, " Notas de Débito recibidas", 7, 17, "+"},
    {{29, 29, 30, 31, 33}, 12, " Formulario de pago de importaciones del giro", 8, 18, "+"},
    {{30, 30, 31, 32, 34}, 13, " Formulario de pago de importaciones de activo fijo", 9, 19, "+"},
    {{31, 31, 32, 33, 35}, 14, " Remanente Crédito Fiscal mes anterior", -1, 20, "+"},
    {{32, 32, 33, 34, 36}, 15, " Devolución Solicitud Art. 36 (Exportadores)", -1, 21, "-"},
    {{33, 33, 34, 35, 37}, 16, " Devolución Solicitud Art. 27 bis (Activo Fijo)", -1, 22, "-"},
    {{34, 34, 35, 36, 38}, 17, " Certificado Imputación Art. 27 bis (Activo Fijo)", -1, 23, "-"},
    {{35, 35, 36, 37, 39}, 18, " Devolución Solicitud Art. 3° (cambio de sujeto)", -1, 24, "-"},
    {{36, 36, 37, 38, 40},
     19,
     " Devolución Solicitud Ley N° 20.258 por remanente CF IVA originado en IEPD (Generadoras Eléctricas)",
     -1,
     30,
     "-"},
    {{37, 37, 38, 39, 41},
     20,
     " Monto Reintegrado por Devolución Indebida de Crédito Fiscal D.S.348 (Exportadores)",
     -1,
     25,
     "+"},
    // the two fuel-tax lines stand here (kFuelRows)
    {{40, 40, 41, 42, 44},
     21,
     " Crédito del Art.11° Ley 18.211 (correspondiente a Zona Franca de Extensión) ",
     -1,
     28,
     "+"},
    {{41, 41, 42, 43, 45}, 22, " Crédito por Impuesto de timbres y Estampillas, Art. 3° Ley N° 20.259", -1, 31, "+"},
    {{0, 0, 43, 44, 46},
     23,
     " Crédito  por  IVA restituido a aportantes sin domicilio ni residencia en Chile (Art. 83, del artículo "
     "primero Ley 20.712) ",
     -1,
     39,
     "+"},
    {{42, 42, 44, 45, 47}, 24, " TOTAL CRÉDITOS", -1, 29, "="},
};
// The fuel-tax rows go after the row of this caption index.
constexpr int kFuelAfterLblfrm = 20;

// A fuel-tax line carries four cells instead of two. The first line, for example, uses cells 32,
// 34, 35 and 26, which kCells ties to codes 730, 742, 743 and 127; only the amount goes into a
// page column.
struct FuelRow {
    Lines lines;
    int lblfrm;
    const char* caption;
    int m3, base, variable, amount;
};
constexpr FuelRow kFuelRows[] = {
    {{38, 38, 39, 40, 42},
     28,
     " Recuperación de Impto Específico al Petróleo Diesel (Art.6° Ley 18.502/86 y Art.1° y 3°)",
     32,
     34,
     35,
     26},
    {{39, 39, 40, 41, 43},
     29,
     " Recuperación de Impto Específico al Petróleo Diesel soportado por Transportistas de Carga",
     33,
     36,
     37,
     27},
};
// The remainder line always follows the total: 42 then 43 in the oldest layout, 47 then 48 in the
// newest. It is kept out of kRows because its items are named cells and a check box, which
// CreditRow cannot hold.
constexpr Lines kLastLine = {43, 43, 45, 46, 48};

// The column name is stored rather than built from the code because the two do not always agree:
// code 127 is kept in ndc127A.
struct CellDef {
    int index;
    int code;
    const char* column;
};
constexpr CellDef kCells[] = {
    {0, 511, "ndc511"},  {1, 564, "ndc564"},   {2, 566, "ndc566"},  {3, 584, "ndc584"},  {4, 519, "ndc519"},
    {5, 524, "ndc524"},  {6, 527, "ndc527"},   {7, 531, "ndc531"},  {8, 534, "ndc534"},  {9, 536, "ndc536"},
    {10, 514, "ndc514"}, {11, 521, "ndc521"},  {12, 560, "ndc560"}, {13, 562, "ndc562"}, {14, 520, "ndc520"},
    {15, 525, "ndc525"}, {16, 528, "ndc528"},  {17, 532, "ndc532"}, {18, 535, "ndc535"}, {19, 553, "ndc553"},
    {20, 504, "ndc504"}, {21, 593, "ndc593"},  {22, 594, "ndc594"}, {23, 592, "ndc592"}, {24, 539, "ndc539"},
    {25, 164, "ndc164"}, {26, 127, "ndc127A"}, {27, 544, "ndc544"}, {28, 523, "ndc523"}, {29, 537, "ndc537"},
    {30, 718, "ndc718"}, {31, 712, "ndc712"},  {32, 730, "ndc730"}, {33, 729, "ndc729"}, {34, 742, "ndc742"},
    {35, 743, "ndc743"}, {36, 744, "ndc744"},  {37, 745, "ndc745"},
};

// Store cells of each layout: index, code.
struct StoreDef {
    int index;
    int code;
    CreditLayout from; // first layout that has the cell
    CreditLayout to;   // last one
};
// Indexes continue where kCells ends, at 38. A cell listed here must also be placed by creditRows
// in the same layouts, through a nonzero line number in kRows or, for cell 38, through the last
// line.
constexpr StoreDef kStoreCells[] = {
    {38, 755, CreditLayout::L2015, CreditLayout::L2016},   {39, 757, CreditLayout::L2015_1, CreditLayout::L2016},
    {40, 762, CreditLayout::L2015_2, CreditLayout::L2016}, {41, 761, CreditLayout::L2015_2, CreditLayout::L2016},
    {42, 766, CreditLayout::L2016, CreditLayout::L2016},   {43, 765, CreditLayout::L2016, CreditLayout::L2016},
};

// Cells 0 to 37 exist in every layout; later ones are looked up, with both ends of the range
// included. Cell 39 starts at L2015_1, so it is absent in L2015 and present in L2016. An index
// found in neither table counts as absent.
bool hasCell(CreditLayout layout, int index)
{
    if (index < 38)
        return true;
    for (const StoreDef& s : kStoreCells)
        if (s.index == index)
            return layout >= s.from && layout <= s.to;
    return false;
}

// Must agree by hand with the left members of kRows, since it decides which maximum a cell gets.
// Cells 41 and 43 are the left cells of the two Law 20.780 rows, which were numbered after the
// right-hand range.
bool isLeftCell(int index) { return index <= 9 || index == 41 || index == 43; }

// The design settings of cells 0 to 37 and of the store cells.
std::vector<PageCell> creditCells(CreditLayout layout)
{
    std::vector<PageCell> cells;
    // The negative minimum of cells 29, 35 and 37 applies in every layout, but the signed display
    // is switched on only from L2015 onwards.
    const bool signedCells = layout != CreditLayout::L2008;
    for (const CellDef& s : kCells) {
        PageCell c = amountCell(s.index, s.code, s.column, isLeftCell(s.index) ? kPageMaxLeft : kPageMax);
        const int i = s.index;
        c.navegar = !((i >= 21 && i <= 25) || i == 28 || i == 29 || i == 30);
        if (i == 32 || i == 33)
            c.decimals = 2;
        // The total (537) and the two variable components (743 and 745) may fall below zero, so
        // their range is made symmetric; the other cells of this table keep the minimum that
        // amountCell gives them.
        if (i == 29 || i == 35 || i == 37) {
            c.minimo = -kPageMax;
            c.showSigned = signedCells;
        }
        if (i == 29)
            c.enabling = neverEnabled();
        // Before February 2011 the two recovery amounts are typed; from then on their components.
        if (i == 26 || i == 27)
            c.enabling =
                layout == CreditLayout::L2008 ? PeriodEnabling{PeriodEnabling::Within, {}, "201101"} : neverEnabled();
        // This is the counterpart of the limit on cells 26 and 27: in 201101 the amounts are open
        // and these components closed, in 201102 the reverse. The two periods must stay adjacent,
        // or a month would have both or neither open. Later layouts leave the components at their
        // default.
        if (i >= 34 && i <= 37 && layout == CreditLayout::L2008)
            c.enabling = fromPeriod("201102");
        cells.push_back(c);
    }
    for (const StoreDef& s : kStoreCells) {
        if (!hasCell(layout, s.index))
            continue;
        PageCell c = storeCell(s.index, s.code, isLeftCell(s.index) ? kPageMaxLeft : kPageMax);
        // 755 is computed or typed by the box rule; 757 is typed; the Law 20.780 lines change only
        // through their purchase dialog, so typing there would be lost.
        c.navegar = s.index >= 40;
        c.readOnly = s.index >= 40;
        cells.push_back(c);
    }
    // The 33 in the name is fixed text and not the printed line, which runs from 43 to 48
    // depending on the layout. creditRows places this cell by the same literal, so the two must be
    // changed together.
    PageCell c77 = namedCell("tnoLin33_c77", 77, "ndc77");
    c77.navegar = true;
    c77.codeLabel = QStringLiteral("lblCod77");
    c77.minimo = -kPageMax;
    c77.showSigned = true;
    cells.push_back(c77);
    // Shares the last line with code 77 and may also be negative, but it is never enabled for
    // typing in any layout.
    PageCell c89 = namedCell("tnoLin33_c89", 89, "ndc89");
    c89.minimo = -kPageMax;
    c89.showSigned = true;
    c89.enabling = neverEnabled();
    c89.codeLabel = QStringLiteral("lblCod89");
    cells.push_back(c89);
    // The check box has no column name, and it exists under the same condition that creditRows
    // uses to place it. Cell 38 beside it also begins with L2015, through kStoreCells.
    if (layout != CreditLayout::L2008) {
        PageCell box = namedCell("Chec756", 756, "");
        box.checkBox = true;
        box.codeLabel = QStringLiteral("lblCod756");
        cells.push_back(box);
    }
    return cells;
}

QString lineText(int line) { return QString::number(line); }

std::vector<PageRow> creditRows(CreditLayout layout)
{
    std::vector<PageRow> rows;
    // Headings take no line label, so inserting one does not shift the numbering of the lines
    // below it.
    auto heading = [&rows](int lblfrm, const char* caption, std::vector<RowItem> items) {
        PageRow r;
        r.heading = true;
        r.captionLabel = lbl("lblfrm", lblfrm);
        r.caption = QString::fromUtf8(caption);
        r.items = std::move(items);
        rows.push_back(std::move(r));
    };
    int lineLabel = 0;
    // The returned reference points into the vector and is valid only until the next row or
    // heading is added, because growing the vector may move its elements. Fill the row before
    // calling this or heading again.
    auto numbered = [&](const Lines& lines, int lblfrm, const char* caption, const char* sign) -> PageRow& {
        PageRow r;
        r.line = lineLabel++;
        r.lineText = lineText(lineIn(lines, layout));
        r.captionLabel = lbl("lblfrm", lblfrm);
        r.caption = QString::fromUtf8(caption);
        r.sign = QString::fromLatin1(sign);
        rows.push_back(std::move(r));
        return rows.back();
    };

    heading(30, "Compras y/o Servicios Utilizados",
            {labelAt(31, QStringLiteral("Con Derecho a Crédito"), 0),
             labelAt(32, QStringLiteral("Sin Derecho a Crédito"), 1)});
    for (const CreditRow& row : kRows) {
        // A skipped row uses up no label, so the labels stay consecutive. The test comes before
        // the headings below, which therefore appear only if the row that triggers them exists in
        // the layout; rows 1 and 4 do in all five.
        if (lineIn(row.lines, layout) == 0)
            continue;
        if (row.lblfrm == 1)
            heading(33, "Compras y/o Servicios Utilizados Sin derecho a Crédito Fiscal ",
                    {labelAt(34, QStringLiteral("Cantidad de documentos"), 0),
                     labelAt(35, QStringLiteral("Monto Neto"), 1)});
        if (row.lblfrm == 4)
            heading(36, "Compras y/o Servicios Utilizados Con derecho a Crédito Fiscal",
                    {labelAt(37, QStringLiteral("Cantidad de documentos"), 0),
                     labelAt(38, QStringLiteral("Créditos, Recup. y Reintegro"), 1)});
        // Any heading has to be added before this call, so that it stands above the row and does
        // not invalidate the reference.
        PageRow& r = numbered(row.lines, row.lblfrm, row.caption, row.sign);
        if (row.left >= 0)
            r.items.push_back(cellAt(row.left, 0));
        if (row.right >= 0)
            r.items.push_back(cellAt(row.right, 1));
        if (row.lblfrm == kFuelAfterLblfrm) {
            for (const FuelRow& f : kFuelRows) {
                PageRow& fr = numbered(f.lines, f.lblfrm, f.caption, "+");
                // Only the first fuel line carries the M3 caption; the second starts directly with
                // its cell.
                if (f.lblfrm == 28)
                    fr.items.push_back({{}, QStringLiteral("lblCodM3"), QStringLiteral("         M3"), -1});
                fr.items.push_back(cellAt(f.m3, -1));
                fr.items.push_back(labelAt(f.lblfrm == 28 ? 39 : 40, QStringLiteral(" Base")));
                fr.items.push_back(cellAt(f.base, -1));
                fr.items.push_back(labelAt(f.lblfrm == 28 ? 41 : 42, QStringLiteral(" Variable")));
                fr.items.push_back(cellAt(f.variable, -1));
                fr.items.push_back(cellAt(f.amount, 1));
            }
        }
    }
    const bool old = layout == CreditLayout::L2008;
    // This is the last row added, so the reference stays valid while the items are appended. Their
    // order is the order in the list: in L2008 code 77, the label and code 89, with the
    // postponement items in between from L2015.
    PageRow& last =
        numbered(kLastLine, 25, old ? " Rem. de créd. fiscal periodo sgte." : " Rem.créd.fiscal periodo sgte.", "=");
    last.items.push_back(namedAt("tnoLin33_c77"));
    if (!old) {
        last.items.push_back(namedAt("Chec756"));
        last.items.push_back(labelAt(27, QStringLiteral("Postergación IVA")));
        last.items.push_back(cellAt(38, -1));
    }
    last.items.push_back(labelAt(26, QStringLiteral(" IVA determinado")));
    last.items.push_back(namedAt("tnoLin33_c89"));
    return rows;
}

DetailProperty prop(const char* name, const QVariant& value) { return {QString::fromUtf8(name), value, -1}; }

// Ties groups of cells to the dialog that details them. The numbers in the base list are the line
// numbers of L2008 and are not adjusted for later layouts: cell 20 keeps 31 although its row
// prints as 35 in L2016.
std::vector<DetailEntry> creditDetails(CreditLayout layout)
{
    const QString purchases = creditPurchaseDialog(layout);
    const auto valida = std::vector<DetailProperty>{prop("bValida", true)};
    std::vector<DetailEntry> d = {
        {{0, 10}, 21, QStringLiteral("Dbx42"), {}},
        {{1, 11}, 22, QStringLiteral("Dbx43"), valida},
        {{2, 12}, 23, QStringLiteral("Dbx43"), {}},
        {{3, 13}, 24, QStringLiteral("Dbx43"), {}},
        {{4, 14}, 25, purchases, valida},
        {{5, 15}, 26, purchases, {}},
        {{6, 16}, 27, purchases, valida},
        {{7, 17}, 28, purchases, valida},
        {{8, 18}, 29, purchases, valida},
        {{9, 19}, 30, purchases, valida},
        {{20},
         31,
         QStringLiteral("Dbx54"),
         {prop("cCaption", QStringLiteral("Remanente Crédito Fiscal Mes Anterior")),
          prop("cFieldTr", QStringLiteral("ndc504Tr")), prop("cFieldF29", QStringLiteral("ndc504"))}},
        {{26, 32}, 38, QStringLiteral("Dbx52"), {}, false, 127, true},
        {{27, 33, 34, 35, 36, 37}, 39, QStringLiteral("Dbx52"), {}, false, 544, true},
        {{31}, 41, QStringLiteral("Dbx57"), {}},
    };
    if (layout == CreditLayout::L2015_2)
        d.push_back({{41, 40}, 27, purchases, valida});
    // The building-purchase row exists only in this layout, and its cells 42 and 43 share one
    // entry with the supermarket cells 40 and 41. All four are read-only on the page, so this
    // dialog is how their figures change.
    if (layout == CreditLayout::L2016)
        d.push_back({{40, 41, 42, 43}, 27, purchases, valida});
    return d;
}

} // namespace

QString creditPageWindow(CreditLayout layout)
{
    // There is no default branch, so a compiler that checks enum switches can point out a layout
    // added without a window name. A value outside the enum gives an empty name.
    switch (layout) {
    case CreditLayout::L2008: return QStringLiteral("frmF29_2_2008");
    case CreditLayout::L2015: return QStringLiteral("frmF29_2_2015");
    case CreditLayout::L2015_1: return QStringLiteral("frmF29_2_2015_1");
    case CreditLayout::L2015_2: return QStringLiteral("frmF29_2_2015_2");
    case CreditLayout::L2016: return QStringLiteral("frmF29_2_2016");
    }
    return {};
}

// The first three layouts share one dialog; the later two have their own, matching the extra
// purchase rows that appear in each of them.
QString creditPurchaseDialog(CreditLayout layout)
{
    switch (layout) {
    case CreditLayout::L2015_2: return QStringLiteral("Dbx47_1");
    case CreditLayout::L2016: return QStringLiteral("Dbx47_2");
    default: return QStringLiteral("Dbx47");
    }
}

PageLayout creditPageLayout(CreditLayout layout)
{
    PageLayout p;
    p.window = creditPageWindow(layout);
    p.page = 2;
    p.fieldCount = layout == CreditLayout::L2008 ? 39 : 40;
    p.showZeroOrMore = true;
    p.columns = 2;
    // Cells, rows and details are built independently and meet only through cell names and
    // indexes, so a new cell needs its definition, its place in a row and, if it has a dialog, its
    // detail entry, all for the same layouts.
    p.cells = creditCells(layout);
    p.rows = creditRows(layout);
    p.details = creditDetails(layout);
    return p;
}

} // namespace vt::f29
