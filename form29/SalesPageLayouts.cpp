// The layout tables of the sales and debits page (page 1) from April 2008 to December 2015: frmF29_1_2008,
// frmF29_1_2015 and frmF29_1_2015_1.

#include "form29/SalesPageLayouts.h"

namespace vt::f29 {

namespace {

constexpr const char* kColumns[] = {"ndc585", "ndc586", "ndc515", "ndc503", "ndc110", "ndc512", "ndc509", "ndc708",
                                    "ndc516", "ndc500", "ndc20",  "ndc142", "ndc587", "ndc502", "ndc111", "ndc513",
                                    "ndc510", "ndc709", "ndc517", "ndc501", "ndc154", "ndc518", "ndc538", "ndc714",
                                    "ndc715", "ndc720", "ndc716", "ndc717", "ndc713", "ndc731", "ndc732", "ndc733",
                                    "ndc734", "ndc738", "ndc739", "ndc740", "ndc741"};

QString lbl(const char* array, int index) { return arrayName(array, index); }
// Column 0 holds the counts and 1 the amounts; -1 is for an item outside both, as inside the IEPD
// row.
RowItem cellAt(int index, int column) { return {cellName(index), {}, {}, column}; }
RowItem namedAt(const char* name) { return {QString::fromLatin1(name), {}, {}, -1}; }
RowItem labelAt(int lblfrm, const QString& text, int column = -1) { return {{}, lbl("lblfrm", lblfrm), text, column}; }

// left (counts) and right (amounts) are cell indices: up to 36 they follow kColumns, while 38 and
// 39 are the two cells that salesCells adds for March 2015. -1 leaves that side empty.
struct SalesRow {
    int line2008;   // line in the 2008 and November 2014 layouts; 0: not in them
    int line2015_1; // line in the March 2015 layout
    int lblfrm;     // -1: Label1
    const char* caption;
    int left, right;
    const char* sign;
};
constexpr SalesRow kRows[] = {
    {1, 1, -1, " Exportaciones", 0, 10, ""},
    {2, 2, 1, " Ventas y/o Servicios prestados Internos Exentos, o no gravados del Giro", 1, 11, ""},
    {3, 3, 2, " Ventas con retención sobre el margen de comercialización (contrib. retenidos)", 29, 30, ""},
    {4, 4, 3, " Ventas y/o Servicios prestados exentos o No Gravados que no son del giro", 23, 24, ""},
    {5, 5, 4, "Fact. de Compra recibidas con ret total y Fact de Inicio emitida", 2, 12, ""},
    {6, 6, 21, " Facturas de Compra recibidas con retención parcial (Total neto según linea N° 14)", -1, 25, ""},
    {7, 7, 5, " Facturas emitidas por ventas y servicios del giro", 3, 13, "+"},
    {8, 8, 6, "Facturas y Notas de Débitos por ventas y servicios que no son del giro ", 26, 27, "+"},
    {9, 9, 7, " Boletas", 4, 14, "+"},
    {0, 10, 8, "Comprobantes o Recibos de Pago generados en transacciones pagadas a través de medios electrónicos", 38,
     39, "+"},
    {10, 11, 9, " Notas de Débito emitidas del giro", 5, 15, "+"},
    {11, 12, 10, " Notas de Crédito emitidas por facturas del giro", 6, 16, "-"},
    {12, 13, 11, " Notas de Crédito emitidas por Vales de máquinas autorizadas por el servicio", 7, 17, "-"},
    {13, 14, 12, "Notas de Créd. emitidas por ventas y servicios que no son del giro (act. fijo y otros)", 31, 32, "-"},
    {14, 15, 13, " Facturas de Compra recibidas con retención parcial", 8, 18, "+"},
    {15, 16, 14, "Liquidacion y  Liquidaciones de Facturas", 9, 19, "+"},
    {16, 17, 15,
     " Adiciones al Déb. fiscal del mes, orig. en devol. excesivas regist. en otros períodos por Art.27 bis", -1, 20,
     "+"},
    {17, 18, 16,
     " Restitución Adic. por proporción operac. exentas y/o no grav., concepto Art.27 bis, inc. 2º (Ley 19.738/01)", -1,
     21, "+"},
    {18, 19, 17, " Reintegro del impuesto de timbres y estampillas, Art 3° Ley N° 20.259", -1, 28, "+"},
    // line 19 (IEPD) with four cells: kIepdLblfrm
    {20, 21, 18, " TOTAL DÉBITOS", -1, 22, "="},
};
// The IEPD row stays out of kRows because a SalesRow has room for two cells at most. salesRows
// adds it right after the row whose lblfrm is 17, and so ahead of the total.
constexpr int kIepdLblfrm = 27;
constexpr int kIepdAfterLblfrm = 17;

// The first 37 entries sit at their own cell index, but later ones may not: position 37 holds cell
// 37 in the 2015 layouts and tnoLin33_c77 in the 2008 one. Find those by name or code.
std::vector<PageCell> salesCells(SalesLayout layout)
{
    std::vector<PageCell> cells;
    for (int i = 0; i < 37; ++i) {
        const QString column = QString::fromLatin1(kColumns[i]);
        // The code is what follows the three letters of the column name: ndc585 gives 585 and
        // ndc20 gives 20.
        PageCell c = amountCell(i, column.mid(3).toInt(), kColumns[i]);
        // True for exactly those cells that have an entry in salesDetails. The exceptions, such as
        // 7 and 17 (codes 708 and 709), have none, so a cell that gains or loses its detail must
        // change in both places.
        c.navegar = !(i == 7 || i == 17 || (i >= 20 && i <= 22) || i == 28 || (i >= 33 && i <= 36));
        if (i == 33)
            c.decimals = 2;
        // Code 538, the right cell of the TOTAL DÉBITOS row. Rows with sign "-" come off that
        // total, so it can fall below zero and needs a negative minimum and a visible sign.
        if (i == 22) {
            c.minimo = -kPageMax;
            c.showSigned = true;
            c.enabling = neverEnabled();
        }
        if (i == 36)
            c.enabling = neverEnabled();
        if (i >= 29 && i <= 32)
            c.enabling = fromPeriod("201008");
        if (i >= 33 && i <= 35)
            c.enabling = fromPeriod("201102");
        cells.push_back(c);
    }
    // salesRows places cell 37 and Chec756 under this same condition. The two tests must stay
    // alike, or the last row would refer to cells that this function did not create.
    if (layout != SalesLayout::L2008) {
        PageCell c755 = storeCell(37, 755);
        c755.enabling = neverEnabled();
        cells.push_back(c755);
        PageCell box = namedCell("Chec756", 756, "");
        box.checkBox = true;
        box.enabling = neverEnabled();
        box.codeLabel = QStringLiteral("lblCod756");
        cells.push_back(box);
    }
    if (layout == SalesLayout::L2015_1) {
        // Rows 758 and 759 change only through their sales dialog: typing there would be lost.
        for (const auto& [index, code] : {std::pair{38, 758}, std::pair{39, 759}}) {
            PageCell c = storeCell(index, code);
            c.navegar = true;
            c.readOnly = true;
            cells.push_back(c);
        }
    }
    for (const auto& [name, code, column] :
         {std::tuple{"tnoLin33_c77", 77, "ndc77"}, std::tuple{"tnoLin33_c89", 89, "ndc89"}}) {
        PageCell c = namedCell(name, code, column);
        c.minimo = -kPageMax;
        c.showSigned = true;
        c.enabling = neverEnabled();
        c.codeLabel = QStringLiteral("lblCod") + QString::number(code);
        cells.push_back(c);
    }
    return cells;
}

std::vector<PageRow> salesRows(SalesLayout layout)
{
    std::vector<PageRow> rows;
    const bool march2015 = layout == SalesLayout::L2015_1;
    auto heading = [&rows](int lblfrm, const char* caption, std::vector<RowItem> items) {
        PageRow r;
        r.heading = true;
        r.captionLabel = lbl("lblfrm", lblfrm);
        r.caption = QString::fromUtf8(caption);
        r.items = std::move(items);
        rows.push_back(std::move(r));
    };
    // Counts the numbered rows from 0 and skips headings, so it differs from the printed line. In
    // the 2008 layout the last row prints 43 and counts as 20; in March 2015, with one row more,
    // it prints 45 and counts as 21.
    int lineLabel = 0;
    // The reference points into rows, and the next push_back may move the elements. A row has to
    // be filled before another row or a heading is added.
    auto numbered = [&](int line, const QString& captionLabel, const char* caption, const char* sign) -> PageRow& {
        PageRow r;
        r.line = lineLabel++;
        r.lineText = QString::number(line);
        r.captionLabel = captionLabel;
        r.caption = QString::fromUtf8(caption);
        r.sign = QString::fromLatin1(sign);
        rows.push_back(std::move(r));
        return rows.back();
    };
    heading(30, "IMPUESTO AL VALOR AGREGADO D.L. 825/74", {});
    heading(31, "Ventas y/o Servicios prestados que No Generan Débito ",
            {labelAt(32, QStringLiteral("Cantidad de documentos"), 0), labelAt(33, QStringLiteral("Monto Neto"), 1)});
    for (const SalesRow& row : kRows) {
        const int line = march2015 ? row.line2015_1 : row.line2008;
        if (line == 0)
            continue;
        if (row.lblfrm == 5)
            heading(
                34, "Ventas y/o Servicios prestados que Generan Débito ",
                {labelAt(35, QStringLiteral("Cantidad de documentos"), 0), labelAt(36, QStringLiteral("Débitos"), 1)});
        PageRow& r = numbered(line, row.lblfrm < 0 ? QStringLiteral("Label1") : lbl("lblfrm", row.lblfrm), row.caption,
                              row.sign);
        if (row.left >= 0)
            r.items.push_back(cellAt(row.left, 0));
        if (row.right >= 0)
            r.items.push_back(cellAt(row.right, 1));
        // From here on r may dangle, as numbered adds to the same vector. The IEPD row takes the
        // number that kRows leaves free before the total: 19, or 20 in March 2015.
        if (row.lblfrm == kIepdAfterLblfrm) {
            PageRow& iepd = numbered(march2015 ? 20 : 19, lbl("lblfrm", kIepdLblfrm),
                                     "Adiciones al Débito por IEPD. Ley 20.493", "+");
            iepd.items = {labelAt(37, QStringLiteral("M3")),
                          cellAt(33, -1),
                          labelAt(38, QStringLiteral("Base")),
                          cellAt(34, -1),
                          labelAt(39, QStringLiteral("Variable")),
                          cellAt(35, -1),
                          cellAt(36, 1)};
        }
    }
    // The layout is built without a period, so March 2015 gets 45 here; salesLastLine2015_1 gives
    // the number that depends on the month.
    PageRow& last = numbered(march2015 ? 45 : 43, lbl("lblfrm", 19),
                             layout == SalesLayout::L2008 ? " Remanente de créd. fiscal periodo sgte."
                                                          : " Rem.créd.fiscal periodo sgte.",
                             "=");
    last.items.push_back(namedAt("tnoLin33_c77"));
    if (layout != SalesLayout::L2008) {
        last.items.push_back(labelAt(22, QStringLiteral("Post. IVA")));
        last.items.push_back(namedAt("Chec756"));
        last.items.push_back(cellAt(37, -1));
    }
    last.items.push_back(labelAt(20, layout == SalesLayout::L2008 ? QStringLiteral(" IVA determinado")
                                                                  : QStringLiteral(" IVA determin.")));
    last.items.push_back(namedAt("tnoLin33_c89"));
    return rows;
}

// Names such as cDescripción are not ASCII, so the name needs fromUtf8 as much as the value does;
// read as Latin-1, the ó would become two characters.
DetailProperty prop(const char* name, const QVariant& value) { return {QString::fromUtf8(name), value, -1}; }
DetailProperty text(const char* name, const char* value) { return prop(name, QString::fromUtf8(value)); }

std::vector<DetailEntry> salesDetails(SalesLayout layout)
{
    const bool m = layout == SalesLayout::L2015_1;
    const auto facturas = std::vector<DetailProperty>{text("cCampoCantidadDoc", "ndc503"),
                                                      text("cCampoImpuesto", "ndc502"),
                                                      text("cCampoCantidadDoc_NG", "ndc716"),
                                                      text("cCampoImpuesto_NG", "ndc717"),
                                                      text("cConcepto", "VTAFAC"),
                                                      prop("bValida", true),
                                                      text("cDescripción", "Detalle de Ventas con Facturas"),
                                                      text("cNombreTotal", "Total Ventas con Facturas")};
    const auto internas = [](const char* descripcion) {
        return std::vector<DetailProperty>{text("cCampoCantidadDoc", "ndc586"),
                                           text("cCampoMontoNeto", "ndc142"),
                                           text("cCampoCantidadDoc_NG", "ndc714"),
                                           text("cCampoMontoNeto_NG", "ndc715"),
                                           text("cConcepto", "VTAINT"),
                                           prop("bValida", true),
                                           text("cDescripción", descripcion),
                                           text("cNombreTotal", "Total Ventas Internas y/o no Gravadas")};
    };
    const auto retenidos =
        std::vector<DetailProperty>{text("cCampoCantidadDoc", "ndc515"),
                                    text("cCampoMontoNeto", "ndc587"),
                                    text("cCampoMontoNetoPARCIAL", "ndc720"),
                                    text("cConcepto", "VTARET"),
                                    prop("bValida", true),
                                    text("cDescripción", "Detalle Ventas Contribuyentes Retenidos [Retención Total]"),
                                    text("cNombreTotal", "Total Ventas Retención Total"),
                                    text("cNombreTotal2", "Total Ventas Retención Parcial"),
                                    prop("nLinea", 3)};
    const auto documentos = [](const char* cantidad, const char* impuesto, const char* concepto,
                               const char* descripcion, const char* total) {
        return std::vector<DetailProperty>{text("cCampoCantidadDoc", cantidad), text("cCampoImpuesto", impuesto),
                                           text("cConcepto", concepto),         prop("bValida", true),
                                           text("cDescripción", descripcion),   text("cNombreTotal", total)};
    };
    std::vector<DetailEntry> d = {
        {{0, 10},
         1,
         QStringLiteral("Dbx44"),
         {text("cCampoCantidadDoc", "ndc585"), text("cCampoMontoNeto", "ndc20"), text("cConcepto", "VTAEXP"),
          prop("bValida", true), text("cDescripción", "Detalle de Ventas de Exportación"),
          text("cNombreTotal", "Total Ventas de Exportación")}},
        {{1, 11}, 2, QStringLiteral("Dbx45"), internas("Detalle Ventas Internas y/o no Gravadas")},
        {{23, 24}, 4, QStringLiteral("Dbx45"), internas("Detalle Ventas Exentoas o no Gravadas que no son del giro")},
        {{29, 30},
         3,
         QStringLiteral("Dbx38"),
         {text("cCampoCantidadDoc", "ndc731"), text("cCampoMontoNeto", "ndc732"), text("cConcepto", "VTARMC"),
          prop("bValida", true), text("cDescripción", "Detalle margen de comercialización"),
          text("cNombreTotal", "Total Ret. Margen de Comercialización")}},
        {{2, 12}, 5, QStringLiteral("Dbx46"), retenidos},
        {{25}, 6, QStringLiteral("Dbx46"), retenidos},
        {{8, 18},
         m ? 15 : 14,
         QStringLiteral("Dbx46"),
         {text("cCampoCantidadDoc", "ndc516"), text("cCampoMontoNeto", "ndc517"), text("cConcepto", "VTARET"),
          text("cDescripción", "Detalle Ventas Contribuyentes Retenidos [Retención Parcial]"),
          text("cNombreTotal", "Total Ventas Retención Total"), text("cNombreTotal2", "Total Ventas Retención Parcial"),
          prop("nLinea", 8)}},
        {{3, 13}, 7, QStringLiteral("Dbx40"), facturas},
        {{26, 27}, 8, QStringLiteral("Dbx40"), facturas},
        {{4, 14},
         9,
         QStringLiteral("Dbx40"),
         documentos("ndc110", "ndc111", "VTABOL", "Detalle de Ventas con Boletas (superiores e inferiores)",
                    "Total Ventas con Boletas")},
        {{5, 15},
         m ? 11 : 10,
         QStringLiteral("Dbx40"),
         documentos("ndc512", "ndc513", "VTADEB", "Detalle de Notas de Débito", "Total de Notas de Débitos")},
        {{6, 16},
         m ? 12 : 11,
         QStringLiteral("Dbx40"),
         documentos("ndc509", "ndc510", "VTACRE", "Detalle de Notas de Crédito", "Total de Notas de Crédito")},
        {{31, 32},
         m ? 14 : 13,
         QStringLiteral("Dbx39"),
         {text("cCampoCantidadDoc_NG", "ndc733"), text("cCampoImpuesto_NG", "ndc734"), text("cConcepto", "VTACRE_NG"),
          prop("bValida", true), text("cDescripción", "Detalle de Notas de Crédito"),
          text("cNombreTotal", "Total de Notas de Crédito")}},
        {{9, 19},
         m ? 16 : 15,
         QStringLiteral("Dbx40"),
         documentos("ndc500", "ndc501", "LIQFAC", "Detalle de Liquidaciones de Facturas",
                    "Total de Liquidaciones de Facturas")},
    };
    // Cells 38 and 39 and their row exist only in the March 2015 layout. Unlike the other entries,
    // this one names no ndc column and sets the last flag.
    if (m)
        d.push_back({{38, 39},
                     10,
                     QStringLiteral("Dbx40"),
                     {text("cConcepto", "VCPME"), prop("bValida", true),
                      text("cDescripción", "Detalle de Ventas con Comprobantes o Recibos de Pago pagadas a través de "
                                           "medios electrónicos"),
                      text("cNombreTotal", "Total Ventas con VCPME")},
                     true});
    return d;
}

} // namespace

QString salesPageWindow(SalesLayout layout)
{
    switch (layout) {
    case SalesLayout::L2008: return QStringLiteral("frmF29_1_2008");
    case SalesLayout::L2015: return QStringLiteral("frmF29_1_2015");
    case SalesLayout::L2015_1: return QStringLiteral("frmF29_1_2015_1");
    }
    return {};
}

// Comparing text works because a period has six digits with the year first: 201506 gives 45 and
// 201507 gives 46.
int salesLastLine2015_1(const QString& periodo) { return periodo >= QLatin1String("201507") ? 46 : 45; }

// The three builders do not use each other's results, so their order is free, but a different
// layout in one of them would leave rows or details without their cells.
PageLayout salesPageLayout(SalesLayout layout)
{
    PageLayout p;
    p.window = salesPageWindow(layout);
    p.page = 1;
    p.fieldCount = 38;
    p.showZeroOrMore = false;
    p.columns = 2;
    p.cells = salesCells(layout);
    p.rows = salesRows(layout);
    p.details = salesDetails(layout);
    return p;
}

} // namespace vt::f29
