// The layout tables of the Form 29 page windows of the current layout: page 1 from 2016, and page 2, the
// second credits page and page 7 from 2020.

#include "form29/CurrentPageLayouts.h"

namespace vt::f29 {

namespace {
// Builds the table that describes page 1 from 2016: its cells, its rows, an order of store rows
// and the detail dialogs. layoutF29_1_2016 hands out one shared table, which buildF29_1_2016 fills
// on the first call. Cells are pushed first and then adjusted by their position in the vector, so
// position and cell index must agree from 0 to 42. Rows refer to cells by name through the small
// item and row helpers, while details refer to them by index, so a renumbered cell has to be
// changed in each of these places.
QString lblfrm(int i) { return arrayName("lblfrm", i); }
// The literals are read as UTF-8, so this source must stay saved in that encoding or the accented
// captions and property names such as cDescripción come out garbled.
QString u(const char* s) { return QString::fromUtf8(s); }
} // namespace

// A RowItem holds, in this order, a cell name, a label name, a label text and a column. A cell
// item leaves the two label parts empty and a label item leaves the cell name empty.
RowItem gridCell(int column, int index) { return {cellName(index), {}, {}, column}; }
RowItem gridLabel(int column, int index, const char* text) { return {{}, lblfrm(index), u(text), column}; }
// Column -1 marks a packed item, one that belongs to no column of the amount grid. Packed items
// take a full name instead of an index because some of their cells, such as Chec756, are not part
// of the numbered cells.
RowItem packedCell(const QString& name) { return {name, {}, {}, -1}; }
RowItem packedLabel(const QString& name, const QString& text) { return {{}, name, text, -1}; }

// A null sign gives an empty text, which is not the same as the single blank that the lines
// without effect on the total pass. The items are taken by value and moved into the row.
PageRow lineRow(int line, const QString& captionLabel, const QString& caption, const char* sign,
                std::vector<RowItem> items)
{
    PageRow r;
    r.line = line;
    r.captionLabel = captionLabel;
    r.caption = caption;
    r.sign = sign ? u(sign) : QString();
    r.items = std::move(items);
    return r;
}

// A heading gets its label name from the lblfrm index and leaves line and sign at the defaults of
// PageRow; the heading flag is what tells it from a line.
PageRow headingRow(int index, const QString& caption, std::vector<RowItem> items)
{
    PageRow r;
    r.captionLabel = lblfrm(index);
    r.caption = caption;
    r.heading = true;
    r.items = std::move(items);
    return r;
}

// --- page 1 from 2016 ---------------------------------------------------------------------------

namespace {

PageLayout buildF29_1_2016()
{
    PageLayout p;
    p.window = QStringLiteral("frmF29_1_2016");
    p.page = 1;
    p.fieldCount = 38;
    p.numberedLines = 22;
    // Pairs a cell index with its form code; used for both the column cells and the store cells
    // below.
    struct C {
        int index;
        int code;
    };
    // Cells 0 to 36 in mCampos order: column "ndc" + code.
    const C columnas[] = {{0, 585},  {1, 586},  {2, 515},  {3, 503},  {4, 110},  {5, 512},  {6, 509},  {7, 708},
                          {8, 516},  {9, 500},  {10, 20},  {11, 142}, {12, 587}, {13, 502}, {14, 111}, {15, 513},
                          {16, 510}, {17, 709}, {18, 517}, {19, 501}, {20, 154}, {21, 518}, {22, 538}, {23, 714},
                          {24, 715}, {25, 720}, {26, 716}, {27, 717}, {28, 713}, {29, 731}, {30, 732}, {31, 733},
                          {32, 734}, {33, 738}, {34, 739}, {35, 740}, {36, 741}};
    // The entries must stay in index order without gaps, because the statements after this loop
    // reach the cells by position. Each column name is derived from the code: cell 0 has code 585
    // and so gets ndc585.
    for (const C& c : columnas) {
        const QByteArray col = "ndc" + QByteArray::number(c.code);
        p.cells.push_back(amountCell(c.index, c.code, col.constData()));
    }
    // Codes 731 to 734 open from August 2010 and codes 738 to 740 from February 2011, the same
    // months that retainedMarginCellsOpen and fuelAdditionCellsOpen use for the older page 1.
    for (int i : {29, 30, 31, 32})
        p.cells[static_cast<size_t>(i)].enabling = fromPeriod("201008");
    for (int i : {33, 34, 35})
        p.cells[static_cast<size_t>(i)].enabling = fromPeriod("201102");
    p.cells[33].decimals = 2;
    p.cells[36].enabling = neverEnabled();
    p.cells[22].enabling = neverEnabled();
    p.cells[22].showSigned = true;
    p.cells[22].minimo = -kPageMax;
    // Cells kept as rows of the store; what is typed into 38 to 41 would not be stored, so they
    // only show the stored rows (their detail writes them).
    const C filas[] = {{37, 755}, {38, 758}, {39, 759}, {40, 764}, {41, 763}, {42, 791}};
    // These cells follow directly after cell 36, so cell 37 lands at position 37 and cell 42 at
    // position 42, which the indexing below relies on. They are made from an index and a code
    // alone, with no column name.
    for (const C& c : filas)
        p.cells.push_back(storeCell(c.index, c.code));
    p.cells[37].enabling = neverEnabled();
    for (size_t k = 38; k <= 41; ++k)
        p.cells[k].readOnly = true;
    // Code 791 opens from September 2020, so in earlier periods its row is in the table but its
    // cell stays closed.
    p.cells[42].enabling = fromPeriod("202009");

    // The cells of the closing line have names of their own instead of a number. They are set up
    // as locals and pushed afterwards; push_back stores a copy, so a change made to c77, c756 or
    // c89 after that point would not reach the page.
    PageCell c77 = namedCell("tnoLin33_c77", 77, "ndc77");
    PageCell c89 = namedCell("tnoLin33_c89", 89, "ndc89");
    // The loop goes over pointers so that both locals are changed in place. Each of the two may be
    // negative, and its code label is built from the code: 77 gives lblCod(c77).
    for (PageCell* c : {&c77, &c89}) {
        c->enabling = neverEnabled();
        c->showSigned = true;
        c->minimo = -kPageMax;
        c->codeLabel = QStringLiteral("lblCod(c") + QString::number(c->code) + QLatin1Char(')');
    }
    PageCell c756 = namedCell("Chec756", 756, "");
    c756.checkBox = true;
    c756.enabling = neverEnabled();
    c756.codeLabel = QStringLiteral("lblCod(c756)");
    // Pushed after the numbered cells, these three take positions 43 to 45 and leave the positions
    // 0 to 42 untouched.
    p.cells.push_back(c77);
    p.cells.push_back(c756);
    p.cells.push_back(c89);

    // Cells with a detail open it with F2 or their button.
    for (int i : {0,  10, 1,  11, 23, 24, 29, 30, 2,  12, 25, 3, 13, 26, 27, 41,
                  40, 4,  14, 38, 39, 5,  15, 6,  16, 31, 32, 8, 18, 9,  19})
        for (PageCell& c : p.cells)
            if (c.index == i)
                c.navegar = true;

    // Cell 41 comes before cell 40 because the order follows the codes: 755, 756, 758, 759, 763,
    // 764.
    p.storeRowOrder = {cellName(37), QStringLiteral("Chec756"), cellName(38), cellName(39), cellName(41), cellName(40)};

    auto L = [](int i, const char* text) { return std::pair{lblfrm(i), u(text)}; };
    auto row = [&](int line, std::pair<QString, QString> cap, const char* sign, int left, int right) {
        std::vector<RowItem> items;
        if (left >= 0)
            items.push_back(gridCell(0, left));
        if (right >= 0)
            items.push_back(gridCell(1, right));
        p.rows.push_back(lineRow(line, cap.first, cap.second, sign, std::move(items)));
    };
    p.rows.push_back(headingRow(0, u("IMPUESTO AL VALOR AGREGADO D.L. 825/74")));
    p.rows.push_back(headingRow(16, u("Ventas y/o Servicios prestados que No Generan Débito "),
                                {gridLabel(0, 1, "Cantidad de documentos"), gridLabel(1, 2, "Monto Neto")}));
    row(0, {QStringLiteral("Label1"), u(" Exportaciones")}, " ", 0, 10);
    row(1, L(4, " Ventas y/o Servicios prestados Internos Exentos, o no gravados del Giro"), " ", 1, 11);
    row(2, L(25, " Ventas con retención sobre el margen de comercialización (contrib. retenidos)"), " ", 29, 30);
    row(3, L(20, " Ventas y/o Servicios prestados exentos o No Gravados que no son del giro"), " ", 23, 24);
    row(4, L(5, "Fact. de Compra recibidas con ret total y Fact de Inicio emitida"), " ", 2, 12);
    row(5, L(21, " Facturas de Compra recibidas con retención parcial (Total neto según linea N° 14)"), " ", -1, 25);
    p.rows.push_back(headingRow(6, u("Ventas y/o Servicios prestados que Generan Débito "),
                                {gridLabel(0, 17, "Cantidad de documentos"), gridLabel(1, 18, "Débitos")}));
    row(6, L(7, " Facturas emitidas por ventas y servicios del giro"), "+", 3, 13);
    row(7, L(32, "Facturas emitidas por la venta de bienes inmuebles afectas a IVA"), "+", 41, 40);
    row(8, L(23, "Facturas y Notas de Débitos por ventas y servicios que no son del giro "), "+", 26, 27);
    row(9, L(8, " Boletas"), "+", 4, 14);
    row(10, L(31, "Comprobantes o Recibos de Pago generados en transacciones pagadas a través de medios electrónicos"),
        "+", 38, 39);
    row(11, L(9, " Notas de Débito emitidas del giro"), "+", 5, 15);
    row(12, L(10, " Notas de Crédito emitidas por facturas del giro"), "-", 6, 16);
    row(13, L(3, " Notas de Crédito emitidas por Vales de máquinas autorizadas por el servicio"), "-", 7, 17);
    row(14, L(26, "Notas de Créd. emitidas por ventas y servicios que no son del giro (act. fijo y otros)"), "-", 31,
        32);
    row(15, L(11, " Facturas de Compra recibidas con retención parcial"), "+", 8, 18);
    row(16, L(12, "Liquidacion y  Liquidaciones de Facturas"), "+", 9, 19);
    row(17,
        L(13, " Adiciones al Déb. fiscal del mes, orig. en devol. excesivas regist. en otros períodos por Art.27 bis"),
        "+", -1, 20);
    row(18,
        L(14, " Restitución Adic. por proporción operac. exentas y/o no grav., concepto Art.27 bis, inc. 2º (Ley "
              "19.738/01)"),
        "+", -1, 21);
    row(19, L(24, " Reintegro del impuesto de timbres y estampillas, Art 3° Ley N° 20.259"), "+", -1, 28);
    p.rows.push_back(lineRow(20, lblfrm(27), u("Adiciones al Débito por IEPD. Ley 20.493"), "+",
                             {packedLabel(lblfrm(28), u("M3")), packedCell(cellName(33)),
                              packedLabel(lblfrm(29), u("Base")), packedCell(cellName(34)),
                              packedLabel(lblfrm(30), u("Variable")), packedCell(cellName(35)), gridCell(1, 36)}));
    PageRow r791 = lineRow(23, lblfrm(33),
                           u("Restitución Adicional por proporción de operaciones exentas y/o no gravadas por "
                             "concepto Reembolso Remanente CF IVA (Ley 21.256 y 21.353)"),
                           "+", {gridCell(1, 42)});
    r791.lineText = QStringLiteral("xx");
    p.rows.push_back(r791);
    row(21, L(15, " TOTAL DÉBITOS"), "=", -1, 22);
    p.rows.push_back(lineRow(
        22, {}, {}, "=",
        {packedLabel(lblfrm(22), u(" Rem.créd.fiscal periodo sgte.")), packedCell(QStringLiteral("tnoLin33_c77")),
         packedCell(QStringLiteral("Chec756")), packedLabel(lblfrm(37), u("Post. IVA")), packedCell(cellName(37)),
         packedLabel(lblfrm(19), u(" IVA determin.")), packedCell(QStringLiteral("tnoLin33_c89"))}));

    // Detail table: cells, line, dialog, properties in the order they are set.
    auto P = [](const char* n, QVariant v) { return DetailProperty{u(n), std::move(v), -1}; };
    // P sets a fixed value and marks it with cell -1; T leaves the value empty and names a cell
    // instead, as the store cells 38 to 41 have no ndc column to pass.
    auto T = [](const char* n, int cell) { return DetailProperty{u(n), {}, cell}; };
    const QVariant si(true);
    auto dbx45 = [&](const char* descripcion) {
        return std::vector<DetailProperty>{P("cCampoCantidadDoc", u("ndc586")),
                                           P("cCampoMontoNeto", u("ndc142")),
                                           P("cCampoCantidadDoc_NG", u("ndc714")),
                                           P("cCampoMontoNeto_NG", u("ndc715")),
                                           P("cConcepto", u("VTAINT")),
                                           P("bValida", si),
                                           P("cDescripción", u(descripcion)),
                                           P("cNombreTotal", u("Total Ventas Internas y/o no Gravadas"))};
    };
    const std::vector<DetailProperty> dbx46Total{
        P("cCampoCantidadDoc", u("ndc515")),
        P("cCampoMontoNeto", u("ndc587")),
        P("cCampoMontoNetoPARCIAL", u("ndc720")),
        P("cConcepto", u("VTARET")),
        P("bValida", si),
        P("cDescripción", u("Detalle Ventas Contribuyentes Retenidos [Retención Total]")),
        P("cNombreTotal", u("Total Ventas Retención Total")),
        P("cNombreTotal2", u("Total Ventas Retención Parcial")),
        P("nLinea", 3)};
    const std::vector<DetailProperty> dbx40Facturas{P("cCampoCantidadDoc", u("ndc503")),
                                                    P("cCampoImpuesto", u("ndc502")),
                                                    P("cCampoCantidadDoc_NG", u("ndc716")),
                                                    P("cCampoImpuesto_NG", u("ndc717")),
                                                    P("cConcepto", u("VTAFAC")),
                                                    P("bValida", si),
                                                    P("cDescripción", u("Detalle de Ventas con Facturas")),
                                                    P("cNombreTotal", u("Total Ventas con Facturas"))};
    auto dbx40 = [&](const char* cant, const char* impto, const char* concepto, const char* desc, const char* total) {
        return std::vector<DetailProperty>{P("cCampoCantidadDoc", u(cant)), P("cCampoImpuesto", u(impto)),
                                           P("cConcepto", u(concepto)),     P("bValida", si),
                                           P("cDescripción", u(desc)),      P("cNombreTotal", u(total))};
    };
    const QString d38 = u("Dbx38"), d39 = u("Dbx39"), d40 = u("Dbx40"), d44 = u("Dbx44"), d45 = u("Dbx45"),
                  d46 = u("Dbx46");
    p.details = {
        {{0, 10},
         1,
         d44,
         {P("cCampoCantidadDoc", u("ndc585")), P("cCampoMontoNeto", u("ndc20")), P("cConcepto", u("VTAEXP")),
          P("bValida", si), P("cDescripción", u("Detalle de Ventas de Exportación")),
          P("cNombreTotal", u("Total Ventas de Exportación"))}},
        {{1, 11}, 2, d45, dbx45("Detalle Ventas Internas y/o no Gravadas")},
        {{23, 24}, 4, d45, dbx45("Detalle Ventas Exentoas o no Gravadas que no son del giro")},
        {{29, 30},
         3,
         d38,
         {P("cCampoCantidadDoc", u("ndc731")), P("cCampoMontoNeto", u("ndc732")), P("cConcepto", u("VTARMC")),
          P("bValida", si), P("cDescripción", u("Detalle margen de comercialización")),
          P("cNombreTotal", u("Total Ret. Margen de Comercialización"))}},
        {{2, 12}, 5, d46, dbx46Total},
        {{25}, 6, d46, dbx46Total},
        {{3, 13}, 7, d40, dbx40Facturas},
        {{26, 27}, 9, d40, dbx40Facturas},
        {{41, 40},
         8,
         d40,
         {T("cCampoCantidadDoc", 41), T("cCampoImpuesto", 40), P("cConcepto", u("IVAINMB")), P("bValida", si),
          P("cDescripción", u("Facturas emitidas por la venta de bienes inmuebles afectas a IVA")),
          P("cNombreTotal", u("Total Ventas Bienes Inmuebles Afecta IVA"))},
         true},
        {{4, 14},
         10,
         d40,
         dbx40("ndc110", "ndc111", "VTABOL", "Detalle de Ventas con Boletas (superiores e inferiores)",
               "Total Ventas con Boletas")},
        {{38, 39},
         11,
         d40,
         {T("cCampoCantidadDoc", 38), T("cCampoImpuesto", 39), P("cConcepto", u("VCPME")), P("bValida", si),
          P("cDescripción", u("Detalle de Ventas con Comprobantes o Recibos de Pago pagadas a través de medios "
                              "electrónicos")),
          P("cNombreTotal", u("Total Ventas con VCPME"))},
         true},
        {{5, 15},
         12,
         d40,
         dbx40("ndc512", "ndc513", "VTADEB", "Detalle de Notas de Débito", "Total de Notas de Débitos")},
        {{6, 16},
         13,
         d40,
         dbx40("ndc509", "ndc510", "VTACRE", "Detalle de Notas de Crédito", "Total de Notas de Crédito")},
        {{31, 32},
         15,
         d39,
         {P("cCampoCantidadDoc_NG", u("ndc733")), P("cCampoImpuesto_NG", u("ndc734")), P("cConcepto", u("VTACRE_NG")),
          P("bValida", si), P("cDescripción", u("Detalle de Notas de Crédito")),
          P("cNombreTotal", u("Total de Notas de Crédito"))}},
        {{8, 18},
         16,
         d46,
         {P("cCampoCantidadDoc", u("ndc516")), P("cCampoMontoNeto", u("ndc517")), P("cConcepto", u("VTARET")),
          P("cDescripción", u("Detalle Ventas Contribuyentes Retenidos [Retención Parcial]")),
          P("cNombreTotal", u("Total Ventas Retención Total")), P("cNombreTotal2", u("Total Ventas Retención Parcial")),
          P("nLinea", 8)}},
        {{9, 19},
         17,
         d40,
         dbx40("ndc500", "ndc501", "LIQFAC", "Detalle de Liquidaciones de Facturas",
               "Total de Liquidaciones de Facturas")},
    };
    return p;
}

} // namespace

// The table is built once and the reference stays valid until the program ends.
const PageLayout& layoutF29_1_2016()
{
    static const PageLayout p = buildF29_1_2016();
    return p;
}

} // namespace vt::f29
