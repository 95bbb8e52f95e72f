// The layout of the Form 29 page of 2020 with the credits (lines 23 to 49): its lines, codes and cells.

#include "form29/CurrentPageLayouts.h"

namespace vt::f29 {

namespace {

// Describes one Form 29 page as data: its cells, the rows that place them, the order of its store
// rows and the dialogs behind its cells. The builder adds the indexed cells first, adjusts them
// through their index, and then appends the cells known by name. Rows and storeRowOrder refer to
// cells by name, while the details refer to them by index, so a renamed or renumbered cell has to
// be changed in each of these lists. The layout is built once and shared read-only by its callers.
QString u(const char* s) { return QString::fromUtf8(s); }
QString lblfrm(int i) { return arrayName("lblfrm", i); }

// The cell keeps its code and its place in the layout while out of sight, and it has no column.
// Its code label is derived from the code, so 772 gives lblCod(c772).
PageCell hiddenCell(const char* name, int code)
{
    PageCell c = namedCell(name, code, "");
    c.hidden = true;
    c.codeLabel = QStringLiteral("lblCod(c") + QString::number(code) + QLatin1Char(')');
    return c;
}

// Starts from hiddenCell so that a hidden box gets the same flag and the same form of code label,
// and then differs only in being a check box.
PageCell hiddenBox(const char* name, int code)
{
    PageCell c = hiddenCell(name, code);
    c.checkBox = true;
    return c;
}

PageLayout buildF29_2_2020()
{
    PageLayout p;
    p.window = QStringLiteral("frmF29_2_2020");
    p.page = 2;
    p.fieldCount = 40;
    p.showZeroOrMore = true;
    // With the first line at 23, 27 numbered lines end at 23 + 27 - 1 = 49, which is row 26 below.
    p.numberedLines = 27;
    p.firstLineNumber = 23;
    struct C {
        int index;
        int code;
        const char* column;
    };
    // The index ties a cell to the at() calls, the rows and the details below. The column is
    // written out because it does not always follow from the code: cell 26 has code 127 but column
    // ndc127A.
    const C columnas[] = {
        {0, 511, "ndc511"},  {1, 564, "ndc564"},   {2, 566, "ndc566"},  {3, 584, "ndc584"},  {4, 519, "ndc519"},
        {5, 524, "ndc524"},  {6, 527, "ndc527"},   {7, 531, "ndc531"},  {8, 534, "ndc534"},  {9, 536, "ndc536"},
        {10, 514, "ndc514"}, {11, 521, "ndc521"},  {12, 560, "ndc560"}, {13, 562, "ndc562"}, {14, 520, "ndc520"},
        {15, 525, "ndc525"}, {16, 528, "ndc528"},  {17, 532, "ndc532"}, {18, 535, "ndc535"}, {19, 553, "ndc553"},
        {20, 504, "ndc504"}, {21, 593, "ndc593"},  {22, 594, "ndc594"}, {23, 592, "ndc592"}, {24, 539, "ndc539"},
        {25, 164, "ndc164"}, {26, 127, "ndc127A"}, {27, 544, "ndc544"}, {28, 523, "ndc523"}, {29, 537, "ndc537"},
        {30, 718, "ndc718"}, {31, 712, "ndc712"},  {32, 730, "ndc730"}, {33, 729, "ndc729"}, {34, 742, "ndc742"},
        {35, 743, "ndc743"}, {36, 744, "ndc744"},  {37, 745, "ndc745"}};
    // Indexes 0 to 9 are the cells of the left column in the two-column lines, so they get the
    // left limit; the others get kPageMax.
    for (const C& c : columnas)
        p.cells.push_back(amountCell(c.index, c.code, c.column, c.index <= 9 ? kPageMaxLeft : kPageMax));
    const C filas[] = {{38, 755, ""}, {39, 757, ""}, {40, 762, ""}, {41, 761, ""}, {42, 766, ""}, {43, 765, ""}};
    // These cells have no column, so the empty third value is not passed on. The left limit is
    // chosen by name of index here, because the left cells of the pairs 41/40 and 43/42 are the
    // odd ones.
    for (const C& c : filas) {
        p.cells.push_back(storeCell(c.index, c.code, c.index == 41 || c.index == 43 ? kPageMaxLeft : kPageMax));
        // What is typed into 40 to 43 would not be stored: they show the store, their detail writes it.
        p.cells.back().readOnly = c.index >= 40;
    }
    // The cast is valid because p is a local, non-const object. The pointer is used without a
    // check, so the index must already be in p.cells, and the reference must not be kept across a
    // later push_back, which may move the cells.
    auto at = [&p](int i) -> PageCell& { return *const_cast<PageCell*>(p.cell(i)); };
    at(32).decimals = 2;
    at(33).decimals = 2;
    // Lowering minimo below zero admits negative amounts in these cells, and showSigned goes with
    // it. The named cells 77 and 89 get the same pair of settings.
    for (int i : {29, 35, 37}) {
        at(i).showSigned = true;
        at(i).minimo = -kPageMax;
    }
    at(29).enabling = neverEnabled();
    at(26).enabling = neverEnabled();
    at(27).enabling = neverEnabled();
    // The order of this list has no effect, since each pass only sets a flag. The set matches the
    // cells that have a detail row below, except 26 and 27, which are never enabled; a new detail
    // normally needs its cell added here too.
    for (int i : {0, 10, 1, 11, 2,  12, 3,  13, 4,  14, 5,  15, 6,  16, 7,  17,
                  8, 18, 9, 19, 41, 40, 43, 42, 20, 32, 33, 34, 35, 36, 37, 31})
        at(i).navegar = true;

    // The cells from here on have no index and are reached by name: row 25 places codes 77, 756
    // and 89, and r790 places code 790.
    PageCell c77 = namedCell("tnoLin33_c77", 77, "ndc77");
    c77.storeRow = false;
    c77.navegar = true;
    c77.showSigned = true;
    c77.minimo = -kPageMax;
    c77.codeLabel = QStringLiteral("lblCod(c77)");
    PageCell c89 = namedCell("tnoLin33_c89", 89, "ndc89");
    c89.enabling = neverEnabled();
    c89.showSigned = true;
    c89.minimo = -kPageMax;
    c89.codeLabel = QStringLiteral("lblCod(c89)");
    PageCell c756 = namedCell("Chec756", 756, "");
    c756.checkBox = true;
    c756.codeLabel = QStringLiteral("lblCod(c756)");
    PageCell c790 = namedCell("tnoLinXX_c790", 790, "");
    c790.codeLabel = QStringLiteral("lblCod(c790)");
    p.cells.insert(p.cells.end(), {c77, c756, c89, c790});
    // These cells are added even though they are hidden, because the rows r49 and rXX below refer
    // to them by name.
    for (const auto& [n, code] : std::initializer_list<std::pair<const char*, int>>{{"tnoLin49_c772", 772},
                                                                                    {"tnoLin49_c774", 774},
                                                                                    {"tnoLin49_c775", 775},
                                                                                    {"tnoLinXX_c777", 777},
                                                                                    {"tnoLinXX_c779", 779},
                                                                                    {"tnoLinXX_c780", 780}})
        p.cells.push_back(hiddenCell(n, code));
    p.cells.push_back(hiddenBox("Chec773", 773));
    p.cells.push_back(hiddenBox("Chec778", 778));

    // This heading uses label 0 and its column titles use labels 1 and 2, which is why the running
    // label number starts at 3.
    p.rows.push_back(headingRow(0, u("Compras y/o Servicios Utilizados"),
                                {gridLabel(0, 1, "Con Derecho a Crédito"), gridLabel(1, 2, "Sin Derecho a Crédito")}));
    int etiqueta = 3;
    // Adds a line with up to two cells, the left one in grid column 0 and the right one in column
    // 1. A negative index leaves that side empty, so -1, 20 places only cell 20 on the right. Each
    // call uses up one label number, so inserting a line shifts the labels of everything after it.
    auto row = [&](int line, const char* caption, const char* sign, int left, int right) {
        std::vector<RowItem> items;
        if (left >= 0)
            items.push_back(gridCell(0, left));
        if (right >= 0)
            items.push_back(gridCell(1, right));
        p.rows.push_back(lineRow(line, lblfrm(etiqueta++), u(caption), sign, std::move(items)));
    };
    row(0, " IVA por documentos electrónicos recibidos", nullptr, 0, 10);
    // Headings draw on the same counter as the lines: row 0 took 3, so this one gets 4. The column
    // titles use fixed numbers from 40 up, beyond the 33 at which the counter's last label falls.
    p.rows.push_back(headingRow(etiqueta++, u("Compras y/o Servicios Utilizados Sin derecho a Crédito Fiscal "),
                                {gridLabel(0, 40, "Cantidad de documentos"), gridLabel(1, 41, "Monto Neto")}));
    row(1, " Internas afectas", nullptr, 1, 11);
    row(2, " Importaciones", nullptr, 2, 12);
    row(3, " Internas exentas, o no gravadas", nullptr, 3, 13);
    p.rows.push_back(
        headingRow(etiqueta++, u("Compras y/o Servicios Utilizados Con derecho a Crédito Fiscal"),
                   {gridLabel(0, 42, "Cantidad de documentos"), gridLabel(1, 43, "Créditos, Recup. y Reintegro")}));
    row(4, " Facturas recibidas del giro y Facturas de compra emitidas", "+", 4, 14);
    row(5, "Facturas recibidas Proveedores Supermercados y Comercios similares Art.23 N°4 D.L.825 (Ley N°20.780)", "+",
        41, 40);
    row(6, "Facturas recibidas por Adquisición o Construcción de Bienes Inmuebles, Art.8° transitorio (Ley N°20.780)",
        "+", 43, 42);
    row(7, " Facturas activo fijo", "+", 5, 15);
    row(8, "Notas de Crédito Recibidas y Notas de Crédito emitidas por retención de cambio de sujeto.", "-", 6, 16);
    row(9, "Notas de Débito recibidas y Notas de Débito emitidas por retención de cambio de sujeto.", "+", 7, 17);
    row(10, " Formulario de pago de importaciones del giro", "+", 8, 18);
    row(11, " Formulario de pago de importaciones de activo fijo", "+", 9, 19);
    row(12, " Remanente Crédito Fiscal mes anterior", "+", -1, 20);
    row(13, " Devolución Solicitud Art. 36 (Exportadores)", "-", -1, 21);
    row(14, " Devolución Solicitud Art. 27 bis (Activo Fijo)", "-", -1, 22);
    row(15, " Certificado Imputación Art. 27 bis (Activo Fijo)", "-", -1, 23);
    row(16, " Devolución Solicitud Art. 3° (cambio de sujeto)", "-", -1, 24);
    row(17, " Devolución Solicitud Ley N° 20.258 por remanente CF IVA originado en IEPD (Generadoras Eléctricas)", "-",
        -1, 30);
    PageRow r790 = lineRow(-1, lblfrm(etiqueta++), u("Devolución Solicitud Reembolso Remanente de Crédito Fiscal IVA"),
                           nullptr, {{QStringLiteral("tnoLinXX_c790"), {}, {}, 1}});
    r790.lineLabelName = QStringLiteral("lbllineaX2");
    r790.lineText = QStringLiteral("xx");
    p.rows.push_back(r790);
    row(18, " Monto Reintegrado por Devolución Indebida de Crédito Fiscal D.S.348 (Exportadores)", "+", -1, 25);
    // The cubic metres, base and variable cells are packed beside their captions, while cell 26
    // keeps its place in the right grid column. The inner captions use fixed labels, so they do
    // not disturb the counter.
    p.rows.push_back(lineRow(19, lblfrm(etiqueta++),
                             u("Recuperación de Impuesto Específico al Petróleo Diesel (Art. 7° Ley 18.502, Arts.1° "
                               "y 3° D.S. N° 311/86)"),
                             "+",
                             {packedLabel(QStringLiteral("lblM3"), u("         M3")), packedCell(cellName(32)),
                              packedLabel(lblfrm(44), u(" Base")), packedCell(cellName(34)),
                              packedLabel(lblfrm(45), u(" Variable")), packedCell(cellName(35)), gridCell(1, 26)}));
    p.rows.push_back(lineRow(20, lblfrm(etiqueta++),
                             u("Recuperación Impuesto Específico Petróleo Diesel soportado por Transportistas de "
                               "Carga (Art. 2° Ley N°19.764)"),
                             "+",
                             {packedLabel(QStringLiteral("lblM3b"), u("         M3")), packedCell(cellName(33)),
                              packedLabel(lblfrm(46), u(" Base")), packedCell(cellName(36)),
                              packedLabel(lblfrm(47), u(" Variable")), packedCell(cellName(37)), gridCell(1, 27)}));
    row(21, " Crédito del Art.11° Ley 18.211 (correspondiente a Zona Franca de Extensión) ", "+", -1, 28);
    row(22, " Crédito por Impuesto de timbres y Estampillas, Art. 3° Ley N° 20.259", "+", -1, 31);
    row(23,
        " Crédito  por  IVA restituido a aportantes sin domicilio ni residencia en Chile (Art. 83, del artículo "
        "primero Ley 20.712) ",
        "+", -1, 39);
    row(24, " TOTAL CRÉDITOS", "=", -1, 29);
    // The row has no caption of its own; its three packed captions take labels 31, 32 and 33.
    // Elements of a braced list are evaluated from left to right, so the repeated increments
    // number them in display order.
    p.rows.push_back(
        lineRow(25, {}, {}, "+",
                {packedLabel(lblfrm(etiqueta++), u(" Rem.créd.fiscal periodo sgte.")),
                 packedCell(QStringLiteral("tnoLin33_c77")), packedCell(QStringLiteral("Chec756")),
                 packedLabel(lblfrm(etiqueta++), u("Postergación IVA")), packedCell(cellName(38)),
                 packedLabel(lblfrm(etiqueta++), u(" IVA determinado")), packedCell(QStringLiteral("tnoLin33_c89"))}));
    // The rows of codes 772 to 780 stay hidden: those codes are entered on the second credits page.
    PageRow r49 = lineRow(26, {}, {}, "+",
                          {packedCell(QStringLiteral("tnoLin49_c772")), packedCell(QStringLiteral("Chec773")),
                           packedCell(QStringLiteral("tnoLin49_c774")), packedCell(QStringLiteral("tnoLin49_c775"))});
    r49.hidden = true;
    p.rows.push_back(r49);
    PageRow rXX = lineRow(-1, {}, {}, nullptr,
                          {packedCell(QStringLiteral("tnoLinXX_c777")), packedCell(QStringLiteral("Chec778")),
                           packedCell(QStringLiteral("tnoLinXX_c779")), packedCell(QStringLiteral("tnoLinXX_c780"))});
    rXX.lineLabelName = QStringLiteral("lbllineaX");
    rXX.hidden = true;
    p.rows.push_back(rXX);

    // The order follows the codes, not the indexes: 755, 756, 757, 761, 762, 765, 766. That is why
    // 41 comes before 40 and 43 before 42.
    p.storeRowOrder = {cellName(38), QStringLiteral("Chec756"), cellName(39), cellName(41), cellName(40), cellName(43),
                       cellName(42)};

    // Makes a property with a fixed value; the -1 stands where a cell index would go.
    auto P = [](const char* n, QVariant v) { return DetailProperty{u(n), std::move(v), -1}; };
    const QVariant si(true);
    const QString d47 = u("Dbx47_2"), d43 = u("Dbx43"), d52 = u("Dbx52");
    // Each entry gives the cell indexes, a line number, the dialog and its properties. The line
    // number is not the printed one and cannot be computed from the row: cells 0 and 10 have 21
    // although their row is the first of a page starting at 23, and three pairs share 27. The two
    // Dbx52 entries also carry the code of their amount cell, 127 for cell 26 and 544 for cell 27.
    p.details = {
        {{0, 10}, 21, u("Dbx42"), {}},
        {{1, 11}, 22, d43, {P("bValida", si)}},
        {{2, 12}, 23, d43, {}},
        {{3, 13}, 24, d43, {}},
        {{4, 14}, 25, d47, {P("bValida", si)}},
        {{5, 15}, 26, d47, {}},
        {{6, 16}, 27, d47, {P("bValida", si)}},
        {{7, 17}, 28, d47, {P("bValida", si)}},
        {{8, 18}, 29, d47, {P("bValida", si)}},
        {{9, 19}, 30, d47, {P("bValida", si)}},
        {{41, 40}, 27, d47, {P("bValida", si)}},
        {{43, 42}, 27, d47, {P("bValida", si)}},
        {{20},
         31,
         u("Dbx54"),
         {P("cCaption", u("Remanente Crédito Fiscal Mes Anterior")), P("cFieldTr", u("ndc504Tr")),
          P("cFieldF29", u("ndc504"))}},
        {{26, 32}, 38, d52, {}, false, 127, true},
        {{27, 33, 34, 35, 36, 37}, 39, d52, {}, false, 544, true},
        {{31}, 41, u("Dbx57"), {}},
    };
    return p;
}

} // namespace

const PageLayout& layoutF29_2_2020()
{
    // The static local is initialised on the first call, even with several threads calling, and
    // the returned reference stays valid until the program ends.
    static const PageLayout p = buildF29_2_2020();
    return p;
}

} // namespace vt::f29
