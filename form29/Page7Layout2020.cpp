// The layout of the Form 29 page of 2020 with the other taxes (frmF29_6_2020).

#include "form29/CurrentPageLayouts.h"

namespace vt::f29 {

namespace {

// Describes the page of VAT advances, withholdings and special credits: amount cells, the lines
// that show them in three columns, and the dialogs that supply detail for some of them. The cells
// come first because their limits and flags are then set by index, and the same indexes link the
// lines and the details to them. Small helpers build the property lists that several dialogs
// share. The layout is built once and then shared read-only.
QString u(const char* s) { return QString::fromUtf8(s); }

PageLayout buildF29_6_2020()
{
    PageLayout p;
    p.window = QStringLiteral("frmF29_6_2020");
    p.page = 6;
    p.fieldCount = 34;
    p.showZeroOrMore = true;
    p.columns = 3;
    p.numberedLines = 23;
    p.firstLineNumber = 100;
    // The position in this list is the cell index used in the rest of the builder, so a new column
    // can only go at the end without renumbering the lines and details.
    const char* columnas[] = {"ndc556", "ndc557", "ndc558", "ndc543", "ndc573", "ndc598", "ndc39",  "ndc554", "ndc597",
                              "ndc555", "ndc596", "ndc704", "ndc705", "ndc706", "ndc160", "ndc161", "ndc570", "ndc126",
                              "ndc128", "ndc571", "ndc572", "ndc568", "ndc590", "ndc547", "ndc707", "ndc73",  "ndc130",
                              "ndc591", "ndc736", "ndc725", "ndc737", "ndc727", "ndc728"};
    for (int i = 0; i < 33; ++i) {
        const QString col = QString::fromLatin1(columnas[i]);
        // The code is read from the column name after its three-letter prefix: ndc39 gives 39. A
        // name with a letter after the digits would give 0, because toInt rejects the whole text.
        p.cells.push_back(amountCell(i, col.mid(3).toInt(), columnas[i]));
    }
    for (int code = 768; code <= 771; ++code) {
        p.cells.push_back(amountCell(33 + code - 768, code, ""));
        p.cells.back().enabling = neverEnabled();
    }
    auto at = [&p](int i) -> PageCell& { return *const_cast<PageCell*>(p.cell(i)); };
    for (int i : {10, 23}) {
        at(i).minimo = -kPageMax;
        at(i).showSigned = true;
    }
    for (int i : {3, 5, 10, 31, 13, 16, 19, 22, 23})
        at(i).enabling = neverEnabled();
    // This is exactly the set of cells with an entry in p.details, and none of them is in the
    // never enabled list above. Keep the two in step when adding or removing a detail.
    for (int i : {0, 1, 4, 6, 7, 28, 9, 30, 12, 15, 18, 21, 32, 24, 25, 26, 27, 14, 17})
        at(i).navegar = true;

    // The three headings use labels 0 to 2, so the lines start at 3.
    int etiqueta = 3;
    auto next = [&etiqueta] { return arrayName("lblfrm", etiqueta++); };
    // A line: its first caption with the row, the other cells each with their caption.
    auto line = [&](int linea, const char* caption, const char* sign, std::vector<std::pair<int, const char*>> celdas,
                    int primeraColumna = 2) {
        std::vector<RowItem> items;
        int columna = primeraColumna;
        const QString primera = next();
        for (size_t k = 0; k < celdas.size(); ++k) {
            // Cells fill consecutive columns from the first one given. Callers choose it so that
            // the last cell ends in column 2: one cell starts at 2, two at 1 and three at 0. The
            // first cell's text is not read, since the line caption serves it.
            RowItem it = gridCell(columna++, celdas[k].first);
            if (k > 0) {
                it.label = next();
                it.labelText = u(celdas[k].second);
            }
            items.push_back(it);
        }
        p.rows.push_back(lineRow(linea, primera, u(caption), sign, std::move(items)));
    };
    p.rows.push_back(headingRow(0, u("Anticipo Cambio de Sujeto (Contribuyentes Retenidos)")));
    line(0, " Iva Anticipado del período", "+", {{0, ""}});
    line(1, " Remanente del mes anterior", "+", {{1, ""}});
    line(2, " Devolución del mes anterior", "-", {{2, ""}});
    line(3, " Total de Anticipo", "=", {{3, ""}});
    line(4, " Remanente Anticipos Cambio Sujeto", "-", {{4, ""}, {5, " Anticipo a Imputar"}}, 1);
    p.rows.push_back(headingRow(1, u("Cambio de Sujeto (Agente Retenedor)")));
    line(5, " Iva total retenido a terceros (tasa Art. 14)", "+", {{6, ""}});
    line(6, " Iva parcial retenido a terceros (según tasa)", "+", {{7, ""}});
    line(7, "IVA Retenido por notas de crédito emitidas", "-", {{28, ""}});
    line(8, " Retención de margen de comercialización", "+", {{8, ""}});
    line(9, " Retención Anticipo de cambio de sujeto", "+", {{9, ""}, {10, " Ret. Cambio de Sujeto"}}, 1);
    p.rows.push_back(headingRow(2, u("Créditos Especiales")));
    line(10, "Créd  Sistemas Solares Térmicos", "-", {{29, ""}, {30, " Rem. mes anterior"}, {31, " Total Créd. mes"}},
         0);
    line(11, " I. Ley 20.017/05", "-", {{11, ""}, {12, " Rem. mes anterior"}, {13, " Tot. Cotizac. mes"}}, 0);
    line(12, " Cot. Ley 18.566", "-", {{14, ""}, {15, " Rem. mes anterior"}, {16, " Tot. Cotizac. mes"}}, 0);
    line(13, " Cred Emp. Const", "-", {{17, ""}, {18, " Rem. mes anterior"}, {19, " Total Créd. mes"}}, 0);
    line(14, " Rec. Ley 19.764", "-", {{20, ""}, {21, " Rem. mes anterior"}, {22, " Total Créd. mes"}}, 0);
    line(15, "Créd. por desembolso directo trazabilidad", "-",
         {{33, ""}, {34, " Rem. mes anterior"}, {35, " Total Créd. mes"}}, 0);
    line(16, " TOTAL DETERMINADO", "=", {{23, ""}});
    line(17, " Rem. Créd por Sist. Solares Térmicos Ley 20.365", " ", {{32, ""}});
    line(18, " Rem. período sgte. Patentes Aguas, Ley 20.017/05", " ", {{24, ""}});
    line(19, " Rem. Cotización Adicional Ley 18.566", " ", {{25, ""}});
    line(20, " Rem. Créd. especial Emp. Constructoras", " ", {{26, ""}});
    line(21, " Rem. Rec. de Peajes Ley 19.764", " ", {{27, ""}});
    line(22, "Remanente Crédito por reembolsos directo trazabilidad", " ", {{36, ""}});

    auto P = [](const char* n, QVariant v) { return DetailProperty{u(n), std::move(v), -1}; };
    // Unlike P, this leaves the value empty and gives a cell index with the flag set, so the
    // property is tied to a cell instead of a fixed value.
    auto T = [](const char* n, int cell) { return DetailProperty{u(n), {}, cell, true}; };
    // The line and code are used only to compose the total's caption, such as Total Línea 89,
    // Código 556. They repeat numbers that also stand in the detail entry or the column name, so
    // these must be changed together.
    auto dbx17 = [&](const char* har, const char* car, int linea, int codigo, const char* ppal, const char* campo) {
        return std::vector<DetailProperty>{P("cFieldHar", u(har)), P("cFieldCar", u(car)),
                                           P("cCaptionTotal", QStringLiteral(" Total Línea ") + QString::number(linea)
                                                                  + QStringLiteral(", Código ")
                                                                  + QString::number(codigo)),
                                           P("cCaptionPpal", u(ppal)), P("cFieldF29", u(campo))};
    };
    // Both field names come from one column: ndc557 also gives ndc557Tr.
    auto dbx54 = [&](const char* columna) {
        const QString c = u(columna);
        return std::vector<DetailProperty>{P("cCaption", u("Remanente del mes anterior")),
                                           P("cFieldTr", c + QStringLiteral("Tr")), P("cFieldF29", c)};
    };
    // The flag changes only the order of the two properties; cell 4 is the one that puts the
    // caption first.
    auto dbx55 = [&](int cell, const char* caption, bool captionFirst) {
        if (captionFirst)
            return std::vector<DetailProperty>{P("cCaption", u(caption)), T("fRemMesSig", cell)};
        return std::vector<DetailProperty>{T("fRemMesSig", cell), P("cCaption", u(caption))};
    };
    const QString d54 = u("Dbx54"), d55 = u("Dbx55");
    // The line numbers are written out because they have no constant distance from the rows: cell
    // 0 is in row 0 and has 89, while cell 32 is in row 17 and has 105, not 106.
    p.details = {
        {{0}, 89, u("Dbx17"), dbx17("COMHAR", "COMCAR", 89, 556, "IVA Anticipado del Período", "ndc556")},
        {{9}, 98, u("Dbx17"), dbx17("VTAHAR", "VTACAR", 98, 555, "Retención Anticipo de cambio de sujeto", "ndc555")},
        {{1}, 90, d54, dbx54("ndc557")},
        {{30}, 99, d54, dbx54("ndc737")},
        {{12}, 100, d54, dbx54("ndc705")},
        {{15}, 101, d54, dbx54("ndc161")},
        {{18}, 102, d54, dbx54("ndc128")},
        {{21}, 103, d54, dbx54("ndc568")},
        {{4}, 91, d55, dbx55(4, "Remanente Anticipos Cambio Sujeto", true)},
        {{32}, 105, d55, dbx55(32, "Rem. Créd por Sist. Solares Térmicos Ley 20.365", false)},
        {{24}, 106, d55, dbx55(24, "Remanente periodo siguiente Patente Aguas, Ley 20.017", false)},
        {{25}, 107, d55, dbx55(25, "Remanente Cotización Adicional Ley 18.566", false)},
        {{26}, 108, d55, dbx55(26, "Remanente Crédito especial Empresas Constructoras", false)},
        {{27}, 109, d55, dbx55(27, "Remanente Recuperación de Peajes Ley 19.764", false)},
        {{6}, 94, u("LibVta"), {}},
        {{7}, 95, u("LibVta"), {}},
        {{28},
         96,
         u("Dbx48"),
         {P("cCampoCantidadDoc", u("ndFco_Cant")), P("cCampoMontoNeto", u("ndFco_Base")),
          P("cCampoImpuesto", u("ndFco_Impto"))}},
        {{14}, 101, u("AbreVentanaLibro"), {}},
        {{17}, 102, u("AbreVentanaLibro"), {}},
    };
    return p;
}

} // namespace

const PageLayout& layoutF29_6_2020()
{
    // Initialised on the first call; the reference stays valid for the rest of the program.
    static const PageLayout p = buildF29_6_2020();
    return p;
}

} // namespace vt::f29
