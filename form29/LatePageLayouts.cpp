// Layout tables of the Form 29 pages from the withholdings and PPM page on: the withholdings page in its
// four layouts, the Article 37 page, the Article 42 page (2008 and 2014) and the advances and remainders
// page (older, 2008 and 2014).

#include "form29/LatePageLayouts.h"

#include <QByteArray>

namespace vt::f29 {

// Looks a cell up by scanning books in order and hands back a pointer into that list. The pointer
// lives no longer than this layout and goes stale once books is changed. If two entries named the
// same cell, the first would win.
const BookNavigation* LatePageLayout::book(int cell) const
{
    // The reference matters: the address returned below must be that of the stored entry, not of a
    // copy that ends with the loop.
    for (const BookNavigation& b : books)
        for (int c : b.cells)
            if (c == cell)
                return &b;
    // A cell that opens no book is a normal answer, so callers must test for nullptr.
    return nullptr;
}

namespace {

// Fifteen nines, still below 2 to the 53rd, so a double holds the limit and the whole amounts
// under it exactly.
inline constexpr double kTotalMax = 999999999999999.0;

// The labels in this file carry accents and signs such as "°", so the literals are decoded as
// UTF-8; a plain Latin-1 conversion would garble them.
QString u(const char* s) { return QString::fromUtf8(s); }
QString caption(int i) { return arrayName("lblfrm", i); }

// A row item is either a cell, with its name first and no label or text, or a text label, with the
// name left empty (textAt). This one takes the name from the cell's index, so the number must be
// the index the cell was created with.
RowItem cellAt(int column, int cell) { return {cellName(cell), {}, {}, column}; }
// For the cells built by namedCell, which are known by their own name instead of an index. Column
// -1 is used for an item that stands in none of the page's columns, such as Chec750.
RowItem namedAt(int column, const char* name) { return {u(name), {}, {}, column}; }
RowItem textAt(int column, const QString& label, const char* text) { return {{}, label, u(text), column}; }

// A row with a line-number label (line >= 0) or a line label of its own name (lineName).
PageRow row(int line, int captionIndex, const char* text, const char* sign, std::vector<RowItem> items,
            const char* lineText = "", const char* lineName = nullptr)
{
    // The line argument is an index that runs down the page, while lineText is the number printed
    // for it, for example index 0 with "44" on the 2014 withholdings page. The two are
    // independent, and a row with line -1 may still show a text through lineName.
    PageRow r;
    r.line = line;
    if (lineName)
        r.lineLabelName = u(lineName);
    r.lineText = u(lineText);
    r.captionLabel = caption(captionIndex);
    r.caption = u(text);
    // A null sign stands for a row that is neither added nor subtracted on the form. It becomes an
    // empty string, so readers of the row need no null test.
    r.sign = sign ? u(sign) : QString();
    r.items = std::move(items);
    return r;
}

// Takes the full label name, not an index, because headings are named either from the Texto series
// or from the lblfrm series. The line is left at the default of PageRow, so a heading uses up no
// line index.
PageRow heading(const QString& label, const char* text, std::vector<RowItem> items = {})
{
    PageRow r;
    r.captionLabel = label;
    r.caption = u(text);
    r.heading = true;
    r.items = std::move(items);
    return r;
}

// Cells bound to "ndc" + code.
PageCell ndc(int index, int code, double maximo = kPageMax)
{
    // The column follows from the code alone: code 62 gives "ndc62". A cell whose column is named
    // otherwise has to call amountCell itself, as cell 15 of the withholdings page does.
    const QByteArray col = "ndc" + QByteArray::number(code);
    return amountCell(index, code, col.constData(), maximo);
}

// Marks the cells from which the user can go on to a detail or a book. In the layouts below these
// are the same cells that have an entry in details or books, so a cell added to one side must be
// added to the other.
void setNavigable(PageLayout& p, std::initializer_list<int> cells)
{
    // Cells are matched by their index, not by their position in the list: on the 2015
    // withholdings page index 37 sits at position 36. An index not yet in the list is passed over
    // silently, so this must run after the cells are pushed.
    for (int i : cells)
        for (PageCell& c : p.cells)
            if (c.index == i)
                c.navegar = true;
}

// The cells stay in the layout and in their rows but never accept input. This replaces whatever
// enabling rule the cell had before, so a cell must not be given a rule of its own earlier and
// then be listed here.
void setDisabled(PageLayout& p, std::initializer_list<int> cells)
{
    for (int i : cells)
        for (PageCell& c : p.cells)
            if (c.index == i)
                c.enabling = neverEnabled();
}

// Used for totals that can fall below zero, because some of their rows are subtracted.
void setSigned(PageLayout& p, std::initializer_list<int> cells)
{
    for (int i : cells)
        for (PageCell& c : p.cells)
            if (c.index == i) {
                // The sign has to be shown and the range widened together: with the lower limit
                // alone a negative total would be accepted without being shown as signed. The
                // upper limit stays as the cell was created.
                c.showSigned = true;
                c.minimo = -kPageMax;
            }
}

// A value fixed when the layout is built; cell -1 says that no cell supplies it.
DetailProperty prop(const char* name, const QVariant& value) { return {u(name), value, -1}; }
// Carries no value, only the index of the cell that supplies it and the flag that says so, since
// the amount is not known when the layout is built.
DetailProperty propFromCell(const char* name, int cell) { return {u(name), {}, cell, true}; }

// Several cells may share one entry, as 9 and 10 of the withholdings page do. The line is a
// literal given by the caller and is not derived from the running index of the rows, so
// renumbering rows does not change it.
DetailEntry detail(std::vector<int> cells, int line, const char* dialog, std::vector<DetailProperty> props = {})
{
    return {std::move(cells), line, u(dialog), std::move(props)};
}

// The rate is a fraction, not a percentage: 0.005 stands for the 0.5% of code 54. That code also
// gives both field names, "ndc54" and "DetTotc54", so it must be the code of the cell in the
// page's codes table.
DetailEntry detailList(int cell, int line, const char* titulo, double porc, const char* tipo, int code,
                       const char* totalizado)
{
    const QString c = QString::number(code);
    return detail({cell}, line, "Dbx01",
                  {prop("cTitulo", u(titulo)), prop("fPorc", porc), prop("cTipo", u(tipo)),
                   prop("cImpto", QStringLiteral("ndc") + c), prop("cDet_tot", QStringLiteral("DetTotc") + c),
                   prop("cTituloTotalizado", u(totalizado))});
}

// Names a pair of fields from one code: 540 gives "ndc540Tr" and "ndc540". The code must be the
// one the cell has in its page's table, because nothing here checks cell 8 against 540.
DetailEntry remainderFrom(int cell, int line, const char* captionText, int code)
{
    const QString c = QStringLiteral("ndc") + QString::number(code);
    return detail({cell}, line, "Dbx54",
                  {prop("cCaption", u(captionText)), prop("cFieldTr", c + QStringLiteral("Tr")), prop("cFieldF29", c)});
}

// Both orders pass the same caption and the same amount, which is taken from the cell itself. The
// flag changes just the place of the amount in the list, which matters to a reader that applies
// the properties in order; the 2008 and 2014 advances pages put it first.
DetailEntry remainderTo(int cell, int line, const char* captionText, bool amountFirst = false)
{
    if (amountFirst)
        return detail({cell}, line, "Dbx55", {propFromCell("fRemMesSig", cell), prop("cCaption", u(captionText))});
    return detail({cell}, line, "Dbx55", {prop("cCaption", u(captionText)), propFromCell("fRemMesSig", cell)});
}

// The line and the code are used twice, as data and inside the total's caption: 77 and 556 give "
// Total Línea 77, Código 556", with its leading space, and the field "ndc556".
DetailEntry advanceAdjust(int cell, int line, int code, const char* har, const char* car, const char* ppal)
{
    return detail({cell}, line, "Dbx17",
                  {prop("cFieldHar", u(har)), prop("cFieldCar", u(car)),
                   prop("cCaptionTotal", QStringLiteral(" Total Línea ") + QString::number(line)
                                             + QStringLiteral(", Código ") + QString::number(code)),
                   prop("cCaptionPpal", u(ppal)), prop("cFieldF29", QStringLiteral("ndc") + QString::number(code))});
}

// The three column names and bValida are the same for whichever cell opens the dialog, so the cell
// and the line are all that tells one use from another.
DetailEntry withholdingAgent(int cell, int line)
{
    return detail({cell}, line, "Dbx48",
                  {prop("cCampoCantidadDoc", QStringLiteral("ndFco_Cant")),
                   prop("cCampoMontoNeto", QStringLiteral("ndFco_Base")),
                   prop("cCampoImpuesto", QStringLiteral("ndFco_Impto")), prop("bValida", true)});
}

} // namespace

// --- withholdings and PPM ---------------------------------------------------------------------

QString withholdingsWindow(WithholdingsVersion version)
{
    // There is no default case, so a compiler that checks enum switches can point out a version
    // added later. A value outside the four cases ends in the empty name below.
    switch (version) {
    case WithholdingsVersion::v2020: return QStringLiteral("frmF29_3_2020");
    case WithholdingsVersion::v2015: return QStringLiteral("frmF29_3_2015");
    case WithholdingsVersion::v2014: return QStringLiteral("frmF29_3_2014");
    case WithholdingsVersion::v2008: return QStringLiteral("frmF29_3_2008");
    }
    return {};
}

LatePageLayout withholdingsLayout(WithholdingsVersion v)
{
    // The layouts are one table with branches, so a cell or row that is edited outside a branch
    // changes in all four versions.
    const bool v2020 = v == WithholdingsVersion::v2020;
    const bool v2015 = v == WithholdingsVersion::v2015;
    const bool v2014 = v == WithholdingsVersion::v2014;
    const bool v2008 = v == WithholdingsVersion::v2008;
    LatePageLayout out;
    PageLayout& p = out.frame;
    p.window = withholdingsWindow(v);
    p.page = 3;
    // Counts the cells 0 to 35 of the codes table. The store cells and the named cells pushed
    // later are not part of it.
    p.fieldCount = 36;
    p.showZeroOrMore = true;
    p.columns = 5;

    // The position in this table is the cell's index, and the rows, details, books and lists below
    // refer to cells by it. Inserting a code in the middle would shift them all; for example cell
    // 12 is code 62 because 62 is the thirteenth entry.
    const int codes[36] = {50,  48,  151, 153, 54,  56,  588, 589, 30,  563, 115, 68, 62, 565, 120, 542, 122, 123,
                           700, 701, 702, 711, 703, 152, 70,  66,  595, 91,  92,  93, 94, 721, 722, 724, 723, 735};
    for (int i = 0; i < 36; ++i) {
        // Code 542 is the one cell of the table that is not stored in an "ndc" column: it reads
        // and writes TASAMIN.
        PageCell c = i == 15 ? amountCell(15, 542, "TASAMIN") : ndc(i, codes[i]);
        // The four amounts of the payment block (total, I.P.C., interest and fines, total with
        // surcharge) get the wider limit in place of the page's usual one.
        if (i >= 27 && i <= 30)
            c.maximo = kTotalMax;
        // These three stand in the rate column of the PPM rows, so they are percentages with two
        // decimals and cannot pass 100.
        if (i == 10 || i == 15 || i == 20) {
            c.decimals = 2;
            c.maximo = 100;
        }
        // The Sence remainder for the next period keeps decimals but stays an amount, so its upper
        // limit is not touched.
        if (i == 33)
            c.decimals = 2;
        p.cells.push_back(c);
    }
    // No cell of this list appears in the disabled list below; a cell in both would invite the
    // user to open something for a field that never takes input.
    setNavigable(p, {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 15, 16, 20, 23, 25, 31, 32});
    // The 2008 layout shows cell 35 as well, but opens no book from it; the books list at the end
    // makes the same exception.
    if (!v2008)
        setNavigable(p, {35});
    setDisabled(p, {14, 17, 22, 24, 26, 27, 30, 33, 34});

    // Store rows: 776, 751, 760 and the loan repayments (2020); 751, 760 (2015); 751 (2014).
    auto store = [&p](int index, int code, bool nav) {
        // Index and code are given apart because the same code can have another index in another
        // version: 751 is cell 37 in 2020 and 2015 but cell 36 in 2014.
        PageCell c = storeCell(index, code);
        c.navegar = nav;
        p.cells.push_back(c);
    };
    // Index 36 means code 776 here and code 751 in 2014, so it must not be used without a test of
    // the version. This cell is built by hand because it needs its own negative limit, the sign
    // and no input, none of which store() sets.
    if (v2020) {
        PageCell c776 = storeCell(36, 776);
        c776.minimo = -999999999999.0;
        c776.showSigned = true;
        c776.enabling = neverEnabled();
        p.cells.push_back(c776);
    }
    // The 2015 layout has no cell 36. The gap keeps 751 and 760 on the same indexes as in 2020, so
    // the shared rows need no further case.
    if (v2020 || v2015) {
        store(37, 751, true);
        store(38, 760, false);
    }
    if (v2014)
        store(36, 751, true);
    // The four loan repayment cells are navigable, and each has its entry further down: 39 and 40
    // in the books, 41 and 42 in the details.
    if (v2020) {
        store(39, 49, true);
        store(40, 155, true);
        store(41, 156, true);
        store(42, 157, true);
        p.cells.push_back(namedCell("tnoLin51_c767", 767, ""));
        // Works on the cell just pushed, so nothing may be pushed between these two statements.
        // The cell has no index to derive its code label from, hence the name written out.
        p.cells.back().codeLabel = QStringLiteral("lblCod(767)");
    }
    // Present in all four versions. The box is bound to a column of its own, b750, and is
    // therefore taken out of the store rows.
    PageCell box = namedCell("Chec750", 750, "b750");
    box.checkBox = true;
    box.storeRow = false;
    p.cells.push_back(box);

    // In 2008 this gives 37 although that layout has no such cell. The uses below are therefore
    // kept behind a test for 2008, and a new one must be too.
    const int c751 = v2014 ? 36 : 37;
    const bool hasLinesTable = v2020 || v2015;
    // Line labels: from the line-and-code table (2020 and 2015, set at display) or fixed.
    int line = 0;
    // Hands out the row's index and moves on, so the calls must stay in display order. Rows that
    // exist in some versions shift the later ones: the row of cell 0 gets index 0 in 2014 and
    // 2008, 1 in 2015 and 2 in 2020.
    auto next = [&line] { return line++; };
    // Twenty labels for the twenty rows that call lineText() in 2014 and 2008. A shared row added
    // or removed needs the same change here, or the labels after it slip by one and the index can
    // run past the end.
    const char* fixed[] = {"44", "45", "46", "47", "48", "49", "50",  "51",  "52",  "53",
                           "54", "55", "56", "57", "58", "59", "113", "114", "115", "116"};
    int fixedAt = 0;
    auto lineText = [&]() -> const char* {
        // Returns before fixedAt is touched, so the table layouts use up none of the fixed labels.
        if (hasLinesTable)
            return "";
        const char* t = fixed[fixedAt++];
        // fixedAt has already been advanced, so 17 means the seventeenth label. The sixteenth,
        // "59", is still common to both versions; after it 2008 gives 111 where 2014 gives 113, up
        // to 114 against 116.
        if (v2008 && fixedAt > 16) // 2008: totals on 111 to 114
            return fixedAt == 17 ? "111" : fixedAt == 18 ? "112" : fixedAt == 19 ? "113" : "114";
        return t;
    };

    p.rows.push_back(heading(QStringLiteral("Texto(0)"), "IMPUESTO A LA RENTA D.L. 824/74",
                             {textAt(4, QStringLiteral("Texto(1)"), "Impuesto Determinado")}));
    // Caption numbers on this page belong to the row and do not run: 2014 and 2008 leave out
    // captions 0 and 1 and still start with caption 2.
    if (v2020 || v2015)
        p.rows.push_back(row(next(), 0,
                             v2020
                                 ? "Restitución de devolución por concepto de Art. 27 ter D.L. 825, de 1974, inc. 2° "
                                   "(Ley N° 20.720)"
                                 : " Restitución de devolución por concepto de Art. 27 ter D.L. 825, de 1974, inc. 2° "
                                   "(Ley N° 20.720)",
                             "+", {cellAt(4, 38)}));
    // The cell is placed by name because it has no index; with cellAt it could not be found.
    if (v2020)
        p.rows.push_back(row(next(), 1, "Certificado Imputación Art. 27 Ter D.L. 825, de 1974, inc. 1° (Ley N° 20.720)",
                             "-", {namedAt(4, "tnoLin51_c767")}));
    // next() and lineText() are arguments of the same call, whose evaluation order the language
    // does not fix. That is harmless because they advance separate counters; sharing one counter
    // between them would not be.
    p.rows.push_back(row(next(), 2,
                         v2020 ? "Retención Impuesto Primera Categoría por rentas de capitales mobiliarios del Art. 20 "
                                 "N°2, según Art. 73 LIR"
                               : " Retención Impuesto Primera Categoría por rentas de capitales mobiliarios del Art. "
                                 "20 N°2, según Art. 73 LIR",
                         "+", {cellAt(4, 0)}, lineText()));
    // The single second-category tax with its two donation credits.
    if (v2008) {
        // This version has one donation credit, in column 2, so column 1 gets no title and the row
        // below puts no cell there.
        p.rows.push_back(heading(
            caption(40), "",
            {textAt(2, caption(41), "Crédito Donación Ley 20.444/2010"), textAt(4, caption(42), "Imp Un. 2 Cat.")}));
    } else {
        p.rows.push_back(heading(caption(40), "Créditos",
                                 {textAt(1, caption(43), "Donación Art. 8° Ley 18.985/2013"),
                                  textAt(2, caption(41), "Donación Ley 20.444/2010"),
                                  textAt(4, caption(42), "Impuesto Único 2° Categoría a Pagar")}));
    }
    {
        // Built step by step because the cell of code 751 is missing in 2008. The credits go to
        // columns 1 and 2 and the tax to column 4, under the titles set just above.
        std::vector<RowItem> items;
        if (!v2008)
            items.push_back(cellAt(1, c751));
        items.push_back(cellAt(2, 35));
        items.push_back(cellAt(4, 1));
        p.rows.push_back(row(next(), 3,
                             v2020 ? "Retención Impuesto Unico a los Trabajadores, según Art. 74 N°1 LIR"
                                   : " Retención Impuesto Unico a los Trabajadores, según Art. 74 N°1 LIR",
                             v2020 ? "+" : "+ +", std::move(items), lineText()));
    }
    p.rows.push_back(row(next(), 4,
                         v2020
                             ? "Retención de Impuesto con tasa de 10% sobre las rentas del Art.42 N°2, Art. 74 N°2 LIR"
                             : " Retención de Impuesto con tasa de 10% sobre las rentas del Art.42 N°2, Art. 74 N°2 "
                               "LIR",
                         "+", {cellAt(4, 2)}, lineText()));
    p.rows.push_back(row(next(), 5,
                         v2020 ? "Retención de Impuesto con tasa de 10% sobre las rentas del Art.48, Art. 74 N°3 LIR"
                               : " Retención de Impuesto con tasa de 10% sobre las rentas del Art.48, Art. 74 N°3 LIR",
                         "+", {cellAt(4, 3)}, lineText()));
    if (v2020) {
        // Line -1 keeps the running index for the numbered rows, so these inserted rows do not
        // shift the labels of the lines that follow. They show "XX" in a label of their own name
        // instead.
        p.rows.push_back(row(-1, 30,
                             "Retención sobre rentas del Art. 42 N° 1 LIR con tasa del 3% por reintegro del préstamo "
                             "tasa 0%, según art. 9 letra a) Ley N° 21.252.",
                             nullptr, {cellAt(4, 39)}, "XX", "lbllineaX(0)"));
        p.rows.push_back(row(-1, 31,
                             "Retención sobre rentas del Art. 42 N° 2 LIR con tasa del 3% por reintegro del préstamo "
                             "tasa 0%, según art. 7 Ley N° 21.242 y art. 9 letra b) Ley N° 21.252.",
                             nullptr, {cellAt(4, 40)}, "XX", "lbllineaX(1)"));
    }
    p.rows.push_back(row(next(), 6,
                         v2020 ? "Retención a Suplementeros, según Art. 74 N°5 (tasa 0,5%) LIR"
                               : " Retención a Suplementeros, según Art. 74 N°5 (tasa 0,5%) LIR ",
                         "+", {cellAt(4, 4)}, lineText()));
    p.rows.push_back(row(next(), 7,
                         v2020 ? "Retención por compra de productos mineros, según Art. 74 N°6 LIR"
                               : " Retención por compra de productos mineros, según Art. 74 N°6 LIR",
                         "+", {cellAt(4, 5)}, lineText()));
    p.rows.push_back(row(next(), 8,
                         v2020 ? "Retención sobre cantidades pagadas en cumplimiento de Seguros Dotales Art.17 N°13  "
                                 "(tasa 15%)"
                               : " Retención sobre cantidades pagadas en cumplimiento de Seguros Dotales Art.17 N°13  "
                                 "(tasa 15%)",
                         "+", {cellAt(4, 6)}, lineText()));
    p.rows.push_back(row(next(), 9,
                         v2020
                             ? "Retención sobre retiros de Ahorro Previsional Voluntario del Art. 42 bis LIR (tasa 15%)"
                             : " Retención sobre retiros de Ahorro Previsional Voluntario del Art. 42 bis LIR (tasa "
                               "15%)",
                         "+", {cellAt(4, 7)}, lineText()));
    // Line 52: the first-category PPM with its loss, base, rate, credit and net PPM.
    p.rows.push_back(
        heading(caption(44), "",
                {textAt(0, caption(45), "Monto pérdida Art. 90"), textAt(1, caption(46), "Base Imponible"),
                 textAt(2, caption(47), "Tasa"),
                 textAt(3, caption(48), "Crédito / Tope Suspensión Zona Extrema (Arts. 1°bis Leyes 19.420 y 19.606)"),
                 textAt(4, caption(49), "PPM Neto Determinado")}));
    // The five cells follow the titles in order: loss, base, rate, credit and net PPM. The check
    // box belongs to the row but to no column, hence -1.
    p.rows.push_back(row(
        next(), 10, "1a Cat. Art. 84 a)", "+",
        {cellAt(0, 8), cellAt(1, 9), cellAt(2, 10), cellAt(3, 11), cellAt(4, 12), namedAt(-1, "Chec750")}, lineText()));
    if (v2020)
        p.rows.push_back(row(-1, 32,
                             "1ra Categoría Art. 84 letra a) y 14 letra D) N° 3 letra (k) y N° 8 letra (a) numeral "
                             "(viii) LIR, con tasa 3% por reintegro de préstamo tasa 0%, según art. 9 letra c) Ley N° "
                             "21.252.",
                             nullptr, {cellAt(4, 41)}, "XX", "lbllineaX(2)"));
    // Has the same five columns as the first-category row, so it relies on the heading above; its
    // rate is cell 15, the one kept in TASAMIN.
    p.rows.push_back(row(next(), 11, v2020 ? "Mineros, Art.84, a)" : " Mineros, Art.84, a)", "+",
                         {cellAt(0, 13), cellAt(1, 14), cellAt(2, 15), cellAt(3, 16), cellAt(4, 17)}, lineText()));
    p.rows.push_back(row(next(), 12, v2020 ? "Exp.Min., Art.84, h)" : " Exp.Min., Art.84, h)", "+",
                         {cellAt(0, 18), cellAt(1, 19), cellAt(2, 20), cellAt(3, 21), cellAt(4, 22)}, lineText()));
    p.rows.push_back(row(next(), 13,
                         v2020 ? "Transportistas acogidos a Renta Presunta, Art.84, e) y f) (tasa de 0.3%)"
                               : " Transportistas acogidos a Renta Presunta, Art.84, e) y f) (tasa de 0.3%)",
                         "+", {cellAt(4, 25)}, lineText()));
    p.rows.push_back(
        heading(caption(50), "",
                {textAt(0, caption(51), "Crédito del Mes"), textAt(1, caption(52), "Remanente Mes Anterior"),
                 textAt(2, caption(53), "Remanente Periodo Siguiente"), textAt(4, caption(54), "Crédito a Imputar")}));
    // Column 3 stays empty here, as in the heading above: the credit to be used goes to column 4
    // so that it lines up with the other amounts of the page, and it is subtracted.
    p.rows.push_back(row(next(), 14, "Crédito Sence, Ley 19.518/97", "-",
                         {cellAt(0, 31), cellAt(1, 32), cellAt(2, 33), cellAt(4, 34)}, lineText()));
    p.rows.push_back(row(next(), 15,
                         v2020 ? "2da. Categoría Art.84 b) (tasa10%)" : " 2da. Categoría Art.84 b) (tasa10%)", "+",
                         {cellAt(4, 23)}, lineText()));
    if (v2020)
        p.rows.push_back(row(-1, 33,
                             "Retención de Impuesto con tasa 3% por reintegro de préstamo tasa 0%, según art. 9 letra "
                             "c) Ley N° 21.252 (2da. Categoría)",
                             nullptr, {cellAt(4, 42)}, "XX", "lbllineaX(3)"));
    p.rows.push_back(row(next(), 16,
                         v2020 ? "Taller artesanal Art.84, c)    [Tasa de 1,5% o 3%]"
                               : " Taller artesanal Art.84, c)    [Tasa de 1,5% o 3%]",
                         "+", {cellAt(4, 24)}, lineText()));
    // Has neither an index nor a label name, so no line number is shown at all, unlike the "XX"
    // rows. Cell 36 is code 776 here because the row is limited to 2020.
    if (v2020)
        p.rows.push_back(row(-1, 34,
                             "Renta Líquida Provisional inciso final de la letras a) del art 84 de la LIR, Ley N° "
                             "21.210",
                             nullptr, {cellAt(4, 36)}));
    // The table layouts get an empty text from lineText(), so from this row to the end they bring
    // their own labels. In 2014 and 2008 the conditional still calls lineText(), which keeps the
    // fixed labels in step.
    p.rows.push_back(row(next(), 17,
                         v2020
                             ? "Sub Total Impuesto Determinado Anverso. (Suma de las líneas 49 a 64, Columna Impuesto "
                               "y/o PPM determinado)"
                             : " Sub Total Impuesto Determinado Anverso. (Suma de las líneas 33 a 46, Columna "
                               "Impuesto y/o PPM determinado)",
                         "=", {cellAt(4, 26)}, hasLinesTable ? (v2020 ? "63" : "59") : lineText()));
    p.rows.push_back(heading(caption(55), "TOTAL A PAGAR"));
    // The same row reads "113" in 2020, 2015 and 2014 but "111" in 2008, where lineText() replaces
    // the last four labels.
    p.rows.push_back(row(next(), 18,
                         v2020 ? "TOTAL A PAGAR DENTRO DEL PLAZO LEGAL" : " TOTAL A PAGAR DENTRO DEL PLAZO LEGAL", "=",
                         {cellAt(4, 27)}, hasLinesTable ? "113" : lineText()));
    p.rows.push_back(row(next(), 19, v2020 ? "Más I.P.C." : " Más I.P.C.", "+", {cellAt(4, 28)},
                         hasLinesTable ? "114" : lineText()));
    p.rows.push_back(row(next(), 20, v2020 ? "Más Intereses y Multas" : " Más Intereses y Multas", "+", {cellAt(4, 29)},
                         hasLinesTable ? "115" : lineText()));
    p.rows.push_back(row(next(), 21, v2020 ? "TOTAL A PAGAR CON RECARGO" : " TOTAL A PAGAR CON RECARGO", "=",
                         {cellAt(4, 30)}, hasLinesTable ? "116" : lineText()));

    // Details (the cells whose opening depends on the period, the regime or the loss cells are
    // decided by the page; their dialogs are listed here with what they are given).
    p.details.push_back(detailList(4, 48, "Detalle Retenciones a Suplementeros, Art. 74, No. 5", 0.005, "LI38", 54,
                                   "Ingreso Totalizado Impuesto Retención a Suplementeros, Art. 74, No. 5 :"));
    // 0.15 is the 15% named in the row's caption; a change of rate has to be made in both places,
    // as neither is derived from the other.
    p.details.push_back(
        detailList(6, 50, "Detalle Retenciones Pagadas en Cumplimiento de Seguros Dotales, Art. 17 No. 3", 0.15, "LI40",
                   588, "Ingreso Totalizado Ret. Pagadas en Cumplimiento de Seguros Dotales :"));
    p.details.push_back(detailList(7, 51, "Detalle Retenciones sobre APV del Art. 42 bis", 0.15, "LI41", 589,
                                   "Ingreso Totalizado Retenciones sobre APV del Art. 42 bis :"));
    // Base and rate open one common dialog, so an edit started from either cell ends in the same
    // place. The version picks the dialog: "Dbx19" for 2008, "Dbx19_2014" for the three others.
    p.details.push_back(detail({9, 10}, 52, v2008 ? "Dbx19" : "Dbx19_2014"));
    p.details.push_back(detail(
        {11}, 52, "Dbx11", {prop("cDet_tot", QStringLiteral("DetTotc68")), prop("cField", QStringLiteral("ndc68"))}));
    p.details.push_back(detail({12}, 52, "Dbx26"));
    // Opens the same dialog as cell 20 and passes no properties, so the cell and the line (53
    // here, 54 there) are what differs between the two entries.
    p.details.push_back(detail({15}, 53, "Dbx56"));
    p.details.push_back(detail(
        {16}, 53, "Dbx08", {prop("cDet_tot", QStringLiteral("DetTotc122")), prop("cField", QStringLiteral("ndc122"))}));
    p.details.push_back(detail({20}, 54, "Dbx56"));
    // Shared by cells 23 and 42. The vector is const, so each call to detail gets a copy and the
    // second use still finds it filled.
    const std::vector<DetailProperty> honorarios = {prop("cField", QStringLiteral("ndc152")),
                                                    prop("cField2", QStringLiteral("facmon")),
                                                    prop("cDet_tot", QStringLiteral("DetTotc152"))};
    p.details.push_back(detail({23}, 57, "Dbx09", honorarios));
    if (v2020) {
        // The repayment cell 42 opens the fees detail with the fields of code 152, not of its own
        // code 157, so both cells work on the same detail.
        p.details.push_back(detail({42}, 57, "Dbx09", honorarios));
        p.details.push_back(detail({41}, 0, "Dbx64"));
    }
    p.details.push_back(detail(
        {25}, 55, "Dbx06",
        {prop("cPPM", QStringLiteral("ndc66")), prop("cDet_tot", QStringLiteral("DetTotc66")),
         prop("lblNombreTotal", QStringLiteral("Ingreso Totalizado Transportitas acogidos a Rta. Presenta :"))}));
    p.details.push_back(detail({31}, 56, "Dbx60"));
    p.details.push_back(detail({32}, 56, "Dbx59"));

    // Book windows: the 2020 and 2015 layouts set the line and code; the 2014 and 2008 ones not.
    const bool setsLine = v2020 || v2015;
    auto books = [&](std::vector<int> cells, int book, std::vector<int> guards, int line, int code) {
        out.books.push_back({std::move(cells), book, std::move(guards), setsLine ? line : -1, setsLine ? code : -1});
    };
    books({0}, 2, {189, 190}, 43, 50);
    // The tax and its donation credits lead to the same book with the same guard. 2008 lists the
    // tax alone, because there cell 35 is not navigable and the cell of code 751 does not exist.
    if (v2008)
        books({1}, 1, {197}, 44, 48);
    else
        books({1, 35, c751}, 1, {197}, 44, 48);
    // The repayment cells reuse the guards of the tax they belong to, 197 as for cell 1 and 191
    // and 192 as for cell 2; just the line and code passed on can differ.
    if (v2020) {
        books({39}, 1, {197}, 44, 49);
        books({40}, 2, {191, 192}, 46, 155);
    }
    books({2}, 2, {191, 192}, 46, 151);
    books({3}, 2, {193, 194}, 47, 153);
    books({5}, 2, {195, 196}, 49, 56);
    return out;
}

// --- Article 37 -------------------------------------------------------------------------------

LatePageLayout article37Layout()
{
    LatePageLayout out;
    PageLayout& p = out.frame;
    p.window = QStringLiteral("frmF29_4_2008");
    p.page = 4;
    p.fieldCount = 12;
    p.showZeroOrMore = true;
    p.columns = 2;
    // As on the withholdings page, the position is the cell's index; here it also fixes the row's
    // line index and caption, so the order of this table is the order of the rows.
    const int codes[12] = {529, 530, 409, 522, 526, 113, 28, 548, 540, 541, 549, 550};
    for (int i = 0; i < 12; ++i)
        p.cells.push_back(ndc(i, codes[i]));
    setNavigable(p, {3, 4, 5, 6, 8, 10});
    setDisabled(p, {11});

    // Describes a row with a single cell. The cell number does triple duty: cell 5 gives line
    // index 5, caption 15 and the amount in column 1.
    struct R {
        int cell;
        const char* text;
        const char* sign;
    };
    p.rows.push_back(heading(QStringLiteral("Texto(0)"),
                             "Sistema de Tributación Simplificada del IVA, Art. 29 D.L.825774",
                             {textAt(1, QStringLiteral("Texto(1)"), "Impuesto Determinado")}));
    const R simplificado[] = {{0, " Ventas del período", nullptr},
                              {1, " Crédito del período", nullptr},
                              {2, " IVA determinado por concepto de Tributación Simplificada", "+"}};
    for (const R& r : simplificado)
        p.rows.push_back(row(r.cell, 10 + r.cell, r.text, r.sign, {cellAt(1, r.cell)}));
    p.rows.push_back(heading(QStringLiteral("Texto(2)"), "Impuesto Adicional Art. 37 DL825/74",
                             {textAt(1, QStringLiteral("Texto(3)"), "Impuesto Determinado")}));
    const R adicional[] = {
        {3, "Letras e), i), l)  (Tasa 15%)", "+"},
        {4, " Letras j) (Tasa 50%)", "+"},
        {5, " Déb. de Impto. Adic. Ventas Art.37 letras a), b) y c) y Art.40 ", "+"},
        {6, " Créd. del período Impto. Adic. Art.37 letras a), b) y c) D.L.825/74", "-"},
        {7, " Monto reintegrado por dev. indebida créd. por export.  D.L.825/74", "-"},
        {8, " Remanente Crédito Art. 37 mes anterior D.L.825/74", "-"},
        {9, " Dev. Solicitud Art.36 relativa al Impto. Adic. Art.37 letras a), b) y c)", "+"},
    };
    // Cells 3 to 9 continue the line indexes 0 to 2 of the block above, so the two lists must stay
    // without gaps or overlaps.
    for (const R& r : adicional)
        p.rows.push_back(row(r.cell, 10 + r.cell, r.text, r.sign, {cellAt(1, r.cell)}));
    // Closes the page with two amounts on one line: the remainder for the next period in column 0
    // and the tax determined in column 1, with a caption between them that belongs to no column.
    // It continues the series with index 10 and caption 20.
    p.rows.push_back(row(10, 20, " Rem. Créd. Impto. Art.37 período sgte.", "+",
                         {cellAt(0, 10), textAt(-1, caption(21), " Impto. Art. 37 y 40 det."), cellAt(1, 11)}));

    // The remainder brought in comes from the fields of code 540, while the one carried forward,
    // just below, hands over the amount of cell 10 itself.
    p.details.push_back(remainderFrom(8, 66, "Remanente Crédito Art. 37 mes anterior D.L.825/74", 540));
    p.details.push_back(remainderTo(10, 69, "Remanente Crédito Impto. Art. 37 período siguiente"));
    // The first three go to book 4 and the credits of cell 6 to book 3, the same numbers the
    // Article 42 page uses for its ventas and compras lists. Line and code are left at their
    // defaults.
    out.books = {{{3}, 4, {125}}, {{4}, 4, {126}}, {{5}, 4, {127}}, {{6}, 3, {172}}};
    return out;
}

// --- Article 42 -------------------------------------------------------------------------------

LatePageLayout article42Layout(bool with2014)
{
    LatePageLayout out;
    PageLayout& p = out.frame;
    p.window = with2014 ? QStringLiteral("frmF29_5_2014") : QStringLiteral("frmF29_5_2008");
    p.page = 5;
    // Stays 24 in both versions: the three cells added for 2014 are store cells and are not
    // counted.
    p.fieldCount = 24;
    p.showZeroOrMore = true;
    p.columns = 3;
    const int codes[24] = {577, 32,  150, 146, 545, 546, 710, 602, 575, 576, 574, 33,
                           580, 149, 582, 85,  551, 559, 508, 533, 552, 603, 507, 506};
    for (int i = 0; i < 24; ++i)
        p.cells.push_back(ndc(i, codes[i]));
    // These must be pushed before the calls below, since setNavigable skips an index that is not
    // in the list yet.
    if (with2014) {
        p.cells.push_back(storeCell(24, 752));
        p.cells.push_back(storeCell(25, 753));
        p.cells.push_back(storeCell(26, 754));
    }
    // The totals of debits and credits both subtract some of their rows, so they may be negative;
    // the next statement also closes them to input.
    setSigned(p, {7, 21});
    setDisabled(p, {7, 21, 23});
    setNavigable(p, {0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 22});
    if (with2014)
        setNavigable(p, {24, 25, 26});

    // The rates appear here as caption text only; changing one alters what the page shows and no
    // calculation in this function. Three of these texts are used twice or more, for the debits
    // and again for the credits.
    const char* licores = with2014 ? " Piscos, Licores, Whisky y Aguardiente (tasa 31,5%)"
                                   : " Piscos, Licores, Whisky y Aguardiente (tasa 27%)";
    const char* vinos = with2014 ? " Vinos, Champaña, Chichas (tasa 20,5%)" : " Vinos, Champaña, Chichas (tasa 15%)";
    const char* cervezas = with2014 ? " Cervezas (tasa 20,5%)" : " Cervezas (tasa 15%)";
    const char* bebidas = with2014 ? " Bebidas analcohólicas (tasa 10%)" : " Bebidas analcohólicas (tasa 13%)";

    // Line labels: numbered at display (2014) or fixed 71 to 89 (2008; the beer credits none).
    int k = 0;
    // Takes the next index and pairs it with the printed number, which is blank in 2014. Each call
    // uses up an index, so it must be called once per row and in display order.
    auto line = [&](const char* fixed) { return std::pair<int, const char*>(k++, with2014 ? "" : fixed); };
    // The caption number is the index of the row's first cell, for example caption 10 for cells 10
    // and 11. A new row should keep to that, or two rows could claim the same label.
    auto add = [&](std::pair<int, const char*> l, int cap, const char* text, const char* sign,
                   std::vector<RowItem> items) {
        p.rows.push_back(row(l.first, cap, text, sign, std::move(items), l.second));
    };

    p.rows.push_back(heading(QStringLiteral("Texto(0)"), "IMPUESTO ADICIONAL ART.42 D.L.825/74",
                             {textAt(2, QStringLiteral("Texto(1)"), "Débitos")}));
    add(line("71"), 0, licores, "+", {cellAt(2, 0)});
    add(line("72"), 1, vinos, "+", {cellAt(2, 1)});
    add(line("73"), 2, cervezas, "+", {cellAt(2, 2)});
    add(line("74"), 3, bebidas, "+", {cellAt(2, 3)});
    // This extra debit row moves the later indexes in 2014: the row printed "79" in 2008 has index
    // 8 there and index 9 here.
    if (with2014)
        add(line(""), 24, " Bebidas analcohólicas elevado contenido azúcares (tasa 18%)", "+", {cellAt(2, 24)});
    add(line("75"), 4, " Notas Débito emitidas", "+", {cellAt(2, 4)});
    add(line("76"), 5, " Notas Crédito emitidas por Facturas", "-", {cellAt(2, 5)});
    add(line("77"), 6, " Notas Crédito emitidas por Vales de máquinas autorizadas por el Servicio", "-",
        {cellAt(2, 6)});
    add(line("78"), 7, with2014 ? " Total Débitos Art.42 DL 825/74" : "", "=", {cellAt(2, 7)});
    p.rows.push_back(heading(QStringLiteral("Texto(2)"), "",
                             {textAt(0, QStringLiteral("Texto(3)"), "Tot. créd. recargado fac. recibidas"),
                              textAt(1, QStringLiteral("Texto(4)"), "Crédito imputable del período")}));
    add(line("79"), 8, licores, "+", {cellAt(0, 8), cellAt(1, 9)});
    add(line("80"), 10, vinos, "+", {cellAt(0, 10), cellAt(1, 11)});
    if (with2014) {
        // Here the beer credits use up an index, which the other branch does not. With the extra
        // debit row this makes the next row, "82", index 12 in 2014 and 10 in 2008.
        add(line(""), 12, cervezas, "+", {cellAt(0, 12), cellAt(1, 13)});
    } else {
        // The beer credits have no line number in this layout.
        p.rows.push_back(row(-1, 12, cervezas, nullptr, {cellAt(0, 12), cellAt(1, 13)}));
    }
    add(line("82"), 14, bebidas, "+", {cellAt(0, 14), cellAt(1, 15)});
    if (with2014)
        add(line(""), 25, "Bebidas analcohólicas elevado contenido azúcares (tasa 18%)", "+",
            {cellAt(0, 25), cellAt(1, 26)});
    add(line("83"), 16, " Notas Débito recibidas", "+", {cellAt(1, 16)});
    add(line("84"), 17, " Notas Crédito emitidas", "-", {cellAt(1, 17)});
    add(line("85"), 18, " Remanente crédito Art.42 mes anterior", "+", {cellAt(1, 18)});
    add(line("86"), 19, " Devolución Art. 36 D.L.825/74 relativas impuesto Art.42", "-", {cellAt(1, 19)});
    add(line("87"), 20, " Monto reintegrado devoluciones indebidas de crédito por exportaciones", "+", {cellAt(1, 20)});
    add(line("88"), 21, with2014 ? " Total Créditos Art. 42 D.L. 825/74" : " Total Créditos Art. 44 D.L. 825/74", "=",
        {cellAt(1, 21)});
    // Caption 23 names the second amount of the line and stands outside the columns, so the row
    // itself can keep caption 22 for the remainder.
    add(line("89"), 22, " Rem. Créd. Impto. Art. 42 período sgte.", "+",
        {cellAt(1, 22), textAt(-1, caption(23), " Impto. Art. 42 determinado"), cellAt(2, 23)});

    p.details.push_back(remainderFrom(18, 84, "Remanente crédito Art.42 mes anterior", 508));
    p.details.push_back(remainderTo(22, 88, "Remanente crédito Impto. Art. 42 período siguiente"));
    // Cell 6, the credit notes for machine vouchers, is left out on purpose of both lists: it is
    // not navigable and opens no book.
    std::vector<int> ventas = {0, 1, 2, 3, 4, 5};
    std::vector<int> compras = {8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
    // The sweetened drinks of 2014 follow their side of the page: the debit, cell 24, goes with
    // the sales and the two credit cells with the purchases.
    if (with2014) {
        ventas.push_back(24);
        compras.push_back(25);
        compras.push_back(26);
    }
    // The empty guard lists mean that no guard number is attached to these entries, unlike those
    // of the Article 37 page.
    out.books = {{ventas, 4, {}}, {compras, 3, {}}};
    return out;
}

// --- advances and remainders --------------------------------------------------------------------

LatePageLayout advancesLayout(AdvancesVersion v)
{
    const bool old = v == AdvancesVersion::old;
    LatePageLayout out;
    PageLayout& p = out.frame;
    // A version that is neither 2014 nor 2008 gets the older window, which agrees with the test of
    // old above for the three known versions.
    p.window = v == AdvancesVersion::v2014   ? QStringLiteral("frmF29_6_2014")
               : v == AdvancesVersion::v2008 ? QStringLiteral("frmF29_6_2008")
                                             : QStringLiteral("frmF29_6Old");
    p.page = 6;
    p.showZeroOrMore = true;
    p.columns = 3;
    if (old) {
        // Cells 0 to 10 have the same codes as in the later layouts; from 11 on they part, for
        // example 11 is code 160 here and 704 there. Rows shared by all versions may therefore use
        // cells 0 to 10 only.
        const int codes[24] = {556, 557, 558, 543, 573, 598, 39,  554, 597, 555, 596, 160,
                               161, 570, 126, 128, 571, 572, 568, 590, 547, 73,  130, 591};
        p.fieldCount = 24;
        for (int i = 0; i < 24; ++i)
            p.cells.push_back(ndc(i, codes[i]));
        setSigned(p, {20});
        setDisabled(p, {3, 5, 10, 13, 16, 19, 20});
        setNavigable(p, {0, 1, 4, 6, 7, 9, 11, 12, 14, 15, 18, 21, 22, 23});
    } else {
        // The three cells of Law 20.017 stand at 11 to 13 and push the following codes up: 160
        // moves from cell 11 to 14 and 126 from 14 to 17. Cell numbers must not be carried over
        // from the older table.
        const int codes[33] = {556, 557, 558, 543, 573, 598, 39,  554, 597, 555, 596, 704, 705, 706, 160, 161, 570,
                               126, 128, 571, 572, 568, 590, 547, 707, 73,  130, 591, 736, 725, 737, 727, 728};
        p.fieldCount = 33;
        for (int i = 0; i < 33; ++i)
            p.cells.push_back(ndc(i, codes[i]));
        // Unlike the older layout, cell 10 is signed here too; both signed cells are also closed
        // to input below.
        setSigned(p, {10, 23});
        setDisabled(p, {3, 5, 10, 13, 16, 19, 22, 23, 31});
        setNavigable(p, {0, 1, 4, 6, 7, 9, 12, 14, 15, 17, 18, 21, 24, 25, 26, 27, 28, 30, 32});
    }

    // Rows: (line label text for the fixed layouts, caption, sign, cells at columns).
    struct R {
        const char* text;
        const char* sign;
        std::vector<RowItem> items;
        const char* fixed2008;
        const char* fixedOld;
        // These two flags are read by the loop over the table. Rows passed straight to addRow are
        // added whatever their flags say.
        bool inOld;
        bool inLater;
    };
    // The order is the display order, and the loop below places its headings by position in this
    // table. A row inserted before position 5 or 10 needs those two numbers moved as well.
    const std::vector<R> rows = {
        {" Iva Anticipado del período", "+", {cellAt(2, 0)}, "90", "77", true, true},
        {" Remanente del mes anterior", "+", {cellAt(2, 1)}, "91", "78", true, true},
        {" Devolución del mes anterior", "-", {cellAt(2, 2)}, "92", "79", true, true},
        {" Total de Anticipo", "=", {cellAt(2, 3)}, "93", "80", true, true},
        {" Remanente Anticipos Cambio Sujeto", "-", {cellAt(1, 4), cellAt(2, 5)}, "94", "81", true, true},
        {" Iva total retenido a terceros (tasa Art. 14)", "+", {cellAt(2, 6)}, "95", "82", true, true},
        {" Iva parcial retenido a terceros (según tasa)", "+", {cellAt(2, 7)}, "96", "83", true, true},
        {"IVA Retenido por notas de crédito emitidas", "-", {cellAt(2, 28)}, "97", "", false, true},
        {" Retención de margen de comercialización", "+", {cellAt(2, 8)}, "98", "84", true, true},
        {" Retención Anticipo de cambio de sujeto",
         "+",
         {cellAt(1, 9), textAt(-1, QStringLiteral("lblfrm(60)"), " Ret. Cambio de Sujeto"), cellAt(2, 10)},
         "99",
         "85",
         true,
         true},
        {"Créd  Sistemas Solares Térmicos", "-", {cellAt(0, 29), cellAt(1, 30), cellAt(2, 31)}, "100", "", false, true},
        {" I. Ley 20.017/05", "-", {cellAt(0, 11), cellAt(1, 12), cellAt(2, 13)}, "101", "", false, true},
    };
    int line = 0;
    int cap = 0;
    // The caption number advances for each row added, the line index just for numbered ones, and a
    // skipped row advances neither. So the margin row has index 7 in the older layout and 8 in the
    // later ones, which show the credit notes row before it.
    auto addRow = [&](const R& r, bool numbered = true) {
        // The 2014 layout leaves the printed number blank; the other two pick their own column of
        // the table.
        const char* fixed = v == AdvancesVersion::v2014 ? "" : v == AdvancesVersion::v2008 ? r.fixed2008 : r.fixedOld;
        p.rows.push_back(row(numbered ? line++ : -1, cap++, r.text, r.sign, r.items, fixed));
    };
    p.rows.push_back(heading(QStringLiteral("Texto(0)"), "Anticipo Cambio de Sujeto (Contribuyentes Retenidos)"));
    for (size_t i = 0; i < rows.size(); ++i) {
        // The heading goes in before the row at this position is looked at, so it comes out right
        // above the withholding agent's first row.
        if (i == 5)
            p.rows.push_back(heading(QStringLiteral("Texto(1)"), "Cambio de Sujeto (Agente Retenedor)"));
        // The older layout shows neither of the rows that follow, so it adds this heading itself
        // after the loop, with the same label names.
        if (i == 10 && !old)
            p.rows.push_back(heading(QStringLiteral("Texto(2)"), "Especiales",
                                     {textAt(1, QStringLiteral("Texto(3)"), " Rem. mes anterior"),
                                      textAt(2, QStringLiteral("Texto(4)"), " Total Créd. mes")}));
        if (old ? rows[i].inOld : rows[i].inLater)
            addRow(rows[i]);
    }
    if (old) {
        // The older layout numbers its cells apart: Law 18.566 on 11 to 13 and so on.
        p.rows.push_back(heading(QStringLiteral("Texto(2)"), "Especiales",
                                 {textAt(1, QStringLiteral("Texto(3)"), " Rem. mes anterior"),
                                  textAt(2, QStringLiteral("Texto(4)"), " Total Créd. mes")}));
        // Goes around addRow to take a caption number without a line index, so the next row still
        // gets the next index in sequence.
        p.rows.push_back(row(-1, cap++, " Cot. Ley 18.566", "-", {cellAt(0, 11), cellAt(1, 12), cellAt(2, 13)}));
        addRow({" Cred Emp. Const", "-", {cellAt(0, 14), cellAt(1, 15), cellAt(2, 16)}, "", "87", true, false});
        addRow({" Rec. Ley 19.764", "-", {cellAt(0, 17), cellAt(1, 18), cellAt(2, 19)}, "", "88", true, false});
        addRow({" TOTAL DETERMINADO", nullptr, {cellAt(2, 20)}, "", "89", true, false});
        addRow({" Rem. Cotización Adicional Ley 18.566", nullptr, {cellAt(2, 21)}, "", "90", true, false});
        addRow({" Rem. Créd. especial Emp. Constructoras", nullptr, {cellAt(2, 22)}, "", "91", true, false});
        addRow({" Rem. Rec. de Peajes Ley 19.764", nullptr, {cellAt(2, 23)}, "", "92", true, false});
    } else {
        const bool v2008 = v == AdvancesVersion::v2008;
        // The Law 18.566 row keeps a line label in the 2014 layout; the 2008 one shows none.
        if (v2008)
            p.rows.push_back(row(-1, cap++, " Cot. Ley 18.566", "-", {cellAt(0, 14), cellAt(1, 15), cellAt(2, 16)}));
        else
            addRow({" Cot. Ley 18.566", "-", {cellAt(0, 14), cellAt(1, 15), cellAt(2, 16)}, "", "", false, true});
        // Because the Law 18.566 row is numbered in 2014 but not in 2008, this row has index 13 in
        // 2014 and 12 in 2008; its caption is 13 in both.
        addRow({" Cred Emp. Const", "-", {cellAt(0, 17), cellAt(1, 18), cellAt(2, 19)}, "103", "", false, true});
        addRow({" Rec. Ley 19.764", "-", {cellAt(0, 20), cellAt(1, 21), cellAt(2, 22)}, "104", "", false, true});
        addRow({" TOTAL DETERMINADO", v2008 ? nullptr : "=", {cellAt(2, 23)}, "105", "", false, true});
        // The remainders for the next period start here. The solar one comes first on the page
        // although its cell, 32, has the highest index, so the row order must not be derived from
        // the cell numbers.
        addRow({" Rem. Créd por Sist. Solares Térmicos Ley 20.365", nullptr, {cellAt(2, 32)}, "106", "", false, true});
        addRow({" Rem. período sgte. Patentes Aguas, Ley 20.017/05", nullptr, {cellAt(2, 24)}, "107", "", false, true});
        addRow({" Rem. Cotización Adicional Ley 18.566", nullptr, {cellAt(2, 25)}, "108", "", false, true});
        addRow({" Rem. Créd. especial Emp. Constructoras", nullptr, {cellAt(2, 26)}, "109", "", false, true});
        addRow({" Rem. Rec. de Peajes Ley 19.764", nullptr, {cellAt(2, 27)}, "110", "", false, true});
    }

    const char* anterior = "Remanente del mes anterior";
    // The line numbers of this branch are those printed on the older page: cell 4 passes 81, the
    // label of its row.
    if (old) {
        p.details.push_back(advanceAdjust(0, 77, 556, "COMHAR", "COMCAR", "IVA Anticipado del Período"));
        p.details.push_back(remainderFrom(1, 78, anterior, 557));
        p.details.push_back(remainderTo(4, 81, "Remanente Anyticipos Cambio Sujeto"));
        p.details.push_back(withholdingAgent(6, 82));
        p.details.push_back(withholdingAgent(7, 83));
        p.details.push_back(advanceAdjust(9, 85, 555, "VTAHAR", "VTACAR", "Retención Anticipo de cambio de sujeto"));
        p.details.push_back(remainderFrom(12, 86, anterior, 161));
        p.details.push_back(remainderFrom(15, 87, anterior, 128));
        p.details.push_back(remainderFrom(18, 88, anterior, 568));
        p.details.push_back(remainderTo(21, 90, "Remanente Cotización Adicional Ley 18.566"));
        p.details.push_back(remainderTo(22, 91, "Remanente Crédito especial Empresas Constructoras"));
        p.details.push_back(remainderTo(23, 92, "Remanente Recuperación de Peajes Ley 19.764"));
        // Positions are cells, book, guard slots, line and code. The codes match the cells of the
        // older table, 160 for cell 11 and 126 for cell 14.
        out.books = {{{11}, 1, {kSlotRemun160}, 86, 160}, {{14}, 4, {kSlotSales126}, 87, 126}};
        // Leaves here because the entries below use the later cell numbers: cell 12 is code 161 in
        // this layout but 705 in the others, and would be given the wrong remainder.
        return out;
    }
    p.details.push_back(advanceAdjust(0, 89, 556, "COMHAR", "COMCAR", "IVA Anticipado del Período"));
    p.details.push_back(remainderFrom(1, 90, anterior, 557));
    p.details.push_back(remainderTo(4, 91, "Remanente Anticipos Cambio Sujeto"));
    // The two cells of withheld IVA open "LibVta" without properties in 2014, and the withholding
    // agent's dialog with its three columns in 2008.
    if (v == AdvancesVersion::v2014) {
        p.details.push_back(detail({6}, 94, "LibVta"));
        p.details.push_back(detail({7}, 95, "LibVta"));
        // Cell 28 opens no window here (it names the purchases-with-withholding-agent columns only).
        p.details.push_back(detail({28}, 96, ""));
    } else {
        p.details.push_back(withholdingAgent(6, 94));
        p.details.push_back(withholdingAgent(7, 95));
        p.details.push_back(withholdingAgent(28, 96));
    }
    p.details.push_back(advanceAdjust(9, 98, 555, "VTAHAR", "VTACAR", "Retención Anticipo de cambio de sujeto"));
    p.details.push_back(remainderFrom(12, 100, anterior, 705));
    p.details.push_back(remainderFrom(15, 101, anterior, 161));
    p.details.push_back(remainderFrom(18, 102, anterior, 128));
    p.details.push_back(remainderFrom(21, 103, anterior, 568));
    // The four remainders from here, and the solar one at the end, put the amount before the
    // caption; cell 4 above keeps the caption first.
    p.details.push_back(remainderTo(24, 106, "Remanente periodo siguiente Patente Aguas, Ley 20.017", true));
    p.details.push_back(remainderTo(25, 107, "Remanente Cotización Adicional Ley 18.566", true));
    p.details.push_back(remainderTo(26, 108, "Remanente Crédito especial Empresas Constructoras", true));
    p.details.push_back(remainderTo(27, 109, "Remanente Recuperación de Peajes Ley 19.764", true));
    p.details.push_back(remainderFrom(30, 99, anterior, 737));
    p.details.push_back(remainderTo(32, 105, "Rem. Créd por Sist. Solares Térmicos Ley 20.365", true));
    // The same two codes as in the older layout, but on cells 14 and 17, where the later codes
    // table has 160 and 126.
    out.books = {{{14}, 1, {kSlotRemun160}, 101, 160}, {{17}, 4, {kSlotSales126}, 102, 126}};
    return out;
}

} // namespace vt::f29
