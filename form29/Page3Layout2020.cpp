// The layout of the second credits page of 2020: the postponed VAT and its cells.

#include "form29/CurrentPageLayouts.h"

namespace vt::f29 {

namespace {

// Describes the page of postponed VAT as blocks of a caption row followed by a row of cells. The
// cells are created first, then flagged by code, and at the end placed by name in six columns.
// Names are built from the code in both steps, so the helpers that create cells and the ones that
// place them must produce the same text. The finished layout is built once and shared read-only.
QString u(const char* s) { return QString::fromUtf8(s); }

// A cell of the second credits page: named by its line and code, stored as a row of the store.
PageCell postponementCell(const char* line, int code)
{
    const QByteArray name = QByteArray("tnoLin") + line + "_c" + QByteArray::number(code);
    PageCell c = namedCell(name.constData(), code, "");
    c.codeLabel = QStringLiteral("lblCod(c") + QString::number(code) + QLatin1Char(')');
    return c;
}

// A check box carries no line in its name, so the code alone must be unique: 773 gives Chec773.
PageCell postponementBox(int code)
{
    const QByteArray name = "Chec" + QByteArray::number(code);
    PageCell c = namedCell(name.constData(), code, "");
    c.checkBox = true;
    c.codeLabel = QStringLiteral("lblCod(c") + QString::number(code) + QLatin1Char(')');
    return c;
}

PageLayout buildF29_2New_2020()
{
    PageLayout p;
    p.window = QStringLiteral("frmF29_2New_2020");
    p.page = 3;
    p.tracksFocus = false;
    p.columns = 6;
    p.cells = {postponementCell("49", 772), postponementBox(773), postponementCell("49", 774),
               postponementCell("49", 775)};
    for (int code : {777, 779, 780, 782, 783, 784, 785, 786, 787, 788, 789, 792, 794, 796, 798, 800, 801, 803, 804})
        p.cells.push_back(postponementCell("XX", code));
    for (int code : {778, 793, 797, 799, 802, 805})
        p.cells.push_back(postponementBox(code));
    // Only these cells answer an input error with the page's message.
    for (PageCell& c : p.cells)
        c.silentErrors = !(c.code == 779 || c.code == 792 || c.code == 794 || c.code == 796 || c.code == 798
                           || c.code == 800 || c.code == 801 || c.code == 803 || c.code == 804);
    // The flags are set by walking p.cells, so this has to come after the cells are added. The
    // rows labelled Label1 to Label4 still place these cells, in columns 0 and 5.
    for (int code : {782, 783, 784, 785, 786, 787, 788, 789})
        for (PageCell& c : p.cells)
            if (c.code == code)
                c.hidden = true;

    // Label 0 belongs to the page heading, so the captions count from 1.
    int etiqueta = 1;
    // Captions over the columns, then the row of cells.
    auto captions = [&](std::vector<std::pair<int, const char*>> textos) {
        PageRow r;
        r.heading = true;
        // Each caption takes the next label number, even when its text is empty.
        for (const auto& [columna, texto] : textos)
            r.items.push_back({{}, arrayName("lblfrm", etiqueta++), u(texto), columna});
        p.rows.push_back(r);
    };
    // Adds one row with a plus sign and its cells in the given columns. Rows with line -1 are told
    // apart by the names of their line and sign labels.
    auto cells = [&](int line, const char* lineLabel, const char* signLabel, std::vector<std::pair<int, QString>> c) {
        PageRow r;
        r.line = line;
        r.lineLabelName = QString::fromLatin1(lineLabel);
        r.sign = QStringLiteral("+");
        r.signLabelName = QString::fromLatin1(signLabel);
        for (const auto& [columna, nombre] : c)
            r.items.push_back({nombre, {}, {}, columna});
        p.rows.push_back(r);
    };
    // The text must match the name made by postponementCell for line XX, just as chec must match
    // postponementBox; otherwise the row would refer to a cell that does not exist.
    auto xx = [](int code) { return QStringLiteral("tnoLinXX_c") + QString::number(code); };
    auto chec = [](int code) { return QStringLiteral("Chec") + QString::number(code); };

    p.rows.push_back(headingRow(0, u("Postergación de IVA Especiales")));
    captions({{0, "Saldo de IVA postergado en 12 cuotas"},
              {1, "Saldo de IVA postergado en 12 cuotas"},
              {5, "Monto cuota a pagar por IVA postergado"}});
    cells(26, "", "",
          {{0, QStringLiteral("tnoLin49_c772")},
           {1, chec(773)},
           {2, QStringLiteral("tnoLin49_c774")},
           {5, QStringLiteral("tnoLin49_c775")}});
    // Acts on the row just added, so it must directly follow that call. The number is given as
    // text because this layout sets no first line number.
    p.rows.back().lineText = QStringLiteral("49");
    // Column 2 gets no caption here, although the row below puts code 779 there.
    captions({{0, "Monto Total de IVA postergado"},
              {1, "Monto de IVA postergado cód 89"},
              {3, "Cuota Postergada cód 780"},
              {4, "Postergar Cuota cód. 780"},
              {5, "Monto cuota a pagar por IVA postergado"}});
    cells(-1, "lbllineaX", "lblSignoX",
          {{0, xx(777)}, {1, chec(778)}, {2, xx(779)}, {3, xx(792)}, {4, chec(793)}, {5, xx(780)}});
    captions({{0, "Monto Total Iva Postergado (Ley 20.780)"},
              {1, "Monto Postergado pendiente de cobro (Ley 21.210)"},
              {3, "Cuota Postergada cód 783"},
              {4, "Postergar Cuota cód. 783"},
              {5, "Monto cuota a pagar por IVA postergado"}});
    cells(-1, "Label1", "lblSigno1", {{0, xx(782)}, {1, xx(794)}, {3, xx(796)}, {4, chec(797)}, {5, xx(783)}});
    // This block takes labels 14 to 18. The blank caption holds number 15 over column 1, where the
    // row below has no cell; dropping it would renumber the labels that follow.
    captions({{0, "Monto Total Iva Postergado (Ley 21.207)"},
              {1, ""},
              {3, "Cuota Postergada cód 785"},
              {4, "Postergar Cuota cód. 785"},
              {5, "Monto cuota a pagar por IVA postergado"}});
    cells(-1, "Label2", "lblSigno2", {{0, xx(784)}, {3, xx(798)}, {4, chec(799)}, {5, xx(785)}});
    captions({{0, "Monto Total Iva Postergado (DIN)"},
              {1, "Monto Postergado pendiente de cobro (DIN)"},
              {3, "Cuota Postergada cód 787"},
              {4, "Postergar Cuota cód. 787"},
              {5, "Monto cuota a pagar por IVA postergado"}});
    cells(-1, "Label3", "lblSigno3", {{0, xx(786)}, {1, xx(800)}, {3, xx(801)}, {4, chec(802)}, {5, xx(787)}});
    captions({{0, "Monto Total Iva Postergado (Trtibutación simplificada)"},
              {1, "Monto Postergado pendiente de cobro (Tributación Simplificada)"},
              {3, "Cuota Postergada cód 789"},
              {4, "Postergar Cuota cód. 789"},
              {5, "Monto cuota a pagar por IVA postergado"}});
    cells(-1, "Label4", "lblSigno4", {{0, xx(788)}, {1, xx(803)}, {3, xx(804)}, {4, chec(805)}, {5, xx(789)}});
    return p;
}

} // namespace

const PageLayout& layoutF29_2New_2020()
{
    // Initialised on the first call; later calls return the same object.
    static const PageLayout p = buildF29_2New_2020();
    return p;
}

} // namespace vt::f29
