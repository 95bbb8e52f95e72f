// The page procedures over the sample lines: previews with headers and null rows, the file-type
// and delimiter proposals, the padded fixed-width preview, the filter copy, the delimited and
// fixed-width cuts, header names, the source-field grid and a copied template's breaks.

#include "import_assistant/SourceText.h"
#include "tests/support/TempInstall.h"

#include <gtest/gtest.h>

using namespace vt::ia;

namespace {

// Both ends are included and each line closes with CR LF, the form in which the previews return
// their text. When hasta is below desde the result is empty.
QString lineas(int desde, int hasta)
{
    QString t;
    for (int i = desde; i <= hasta; ++i)
        t += QStringLiteral("L%1\r\n").arg(i);
    return t;
}

} // namespace

TEST(SourceText, PreviewsSetHeadersAndNullRowsAside)
{
    vt::test::TempInstall inst;
    // Twelve numbered lines leave room for the deepest window expected, L4 to L8, so no case is
    // cut short by the end of the file.
    QByteArray contenido;
    for (int i = 1; i <= 12; ++i)
        contenido += "L" + QByteArray::number(i) + "\r\n";
    inst.writeFile(QStringLiteral("f.txt"), contenido);
    const QString path = inst.path(QStringLiteral("f.txt"));

    // The first two values are boxes of the options; honra and nulos are the last two arguments of
    // CargaTextoArchivo and decide whether the header and null-row settings are applied.
    struct Caso {
        bool cabecera;
        bool continuos;
        bool honra;
        bool nulos;
        QString esperado;
        QStringList cabeceras;
    };
    // Five lines are shown by default. With the box ticked, one header and two null rows are
    // skipped, 1 + 2 = 3, so the preview starts at L4. Without it only two lines are skipped in
    // all and it starts at L3, though L1 is still returned as header.
    const std::vector<Caso> casos{
        {true, false, false, false, lineas(1, 5), {}},                    // "Tipo Archivo"
        {true, false, true, false, lineas(2, 6), {QStringLiteral("L1")}}, // "Configuración Archivo"
        {true, false, true, true, lineas(4, 8), {QStringLiteral("L1")}},  // "Tipo de Registro"
        // Continuous: no null rows, but the two leading characters (a whole line here) go.
        {true, true, true, true, lineas(3, 6), {QStringLiteral("L1")}},
        {false, false, true, false, lineas(1, 5), {}}, // headers not ticked
        // Without the box the header count still sets the first line aside.
        {false, false, true, true, lineas(3, 7), {QStringLiteral("L1")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperado.toStdString());
        OpcionesCarga o;
        o.chkHeadRegistro = c.cabecera;
        o.chkRegistrosContinuos = c.continuos;
        // Set for every case, so the cases called without nulos also prove that the number alone
        // skips nothing.
        o.txtNulos = QStringLiteral("2");
        const TextoCargado t = CargaTextoArchivo(path, o, c.honra, c.nulos);
        EXPECT_TRUE(t.abierto);
        EXPECT_EQ(t.texto, c.esperado);
        EXPECT_EQ(t.colLineasHeader, c.cabeceras);
    }
    // The number box emptied while typing shows nothing; a missing file keeps the box.
    OpcionesCarga vacio;
    // An emptied count is not an error: the file is opened and the text is empty. The abierto flag
    // is what separates this from a missing file.
    vacio.txtVerLineas.clear();
    EXPECT_TRUE(CargaTextoArchivo(path, vacio, false, false).texto.isEmpty());
    EXPECT_FALSE(CargaTextoArchivo(inst.path(QStringLiteral("no.txt")), vacio, false, false).abierto);
}

TEST(SourceText, PreviewReadsLinesOfAnyEndAndABoundedWidth)
{
    vt::test::TempInstall inst;
    struct Caso {
        const char* que;
        QByteArray contenido;
        QString esperado;
    };
    // One mebibyte without a line end, far beyond the 32767 characters kept of a line.
    const QByteArray largo(1 << 20, 'x');
    // CR, LF and CR LF each close a line, even mixed in one file, and the preview rewrites them
    // all as CR LF. What exceeds the width is dropped and not carried into a further row, so L2
    // follows directly after the cut line.
    const std::vector<Caso> casos{
        {"CR only", "L1\rL2\rL3\rL4\rL5\rL6\r", lineas(1, 5)},
        {"mixed ends", "L1\r\nL2\nL3\rL4\r\nL5", lineas(1, 5)},
        {"no line end", largo, QString(32767, QLatin1Char('x')) + QStringLiteral("\r\n")},
        {"a long line, then more", largo + "\nL2\r\n", QString(32767, QLatin1Char('x')) + QStringLiteral("\r\nL2\r\n")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        inst.writeFile(QStringLiteral("f.txt"), c.contenido);
        const TextoCargado t = CargaTextoArchivo(inst.path(QStringLiteral("f.txt")), OpcionesCarga{}, false, false);
        EXPECT_TRUE(t.abierto);
        EXPECT_EQ(t.texto, c.esperado);
    }
    // Counts past any file are bounded, not overflowed.
    inst.writeFile(QStringLiteral("f.txt"), "L1\nL2\n");
    OpcionesCarga o;
    o.chkHeadRegistro = true;
    // Twenty digits do not fit in 64 bits, and the eleven of the null rows do not fit in 32, so
    // plain conversions would fail or wrap. Skipping that many lines must leave an empty preview.
    o.txtHeader = QStringLiteral("99999999999999999999");
    o.txtNulos = QStringLiteral("99999999999");
    o.txtVerLineas = QStringLiteral("99999999999999999999");
    EXPECT_TRUE(CargaTextoArchivo(inst.path(QStringLiteral("f.txt")), o, true, true).texto.isEmpty());
    o.chkHeadRegistro = false;
    o.txtNulos = QStringLiteral("0");
    // An oversized number of lines to show is no obstacle: the preview stops at the end of the
    // file with both lines.
    EXPECT_EQ(CargaTextoArchivo(inst.path(QStringLiteral("f.txt")), o, false, false).texto, lineas(1, 2));
}

TEST(SourceText, DosTextReadsTheOemLetters)
{
    vt::test::TempInstall inst;
    // The literal is split after the escape because a following a would be read as another
    // hexadecimal digit. The length 6 counts P, e, the byte, a, CR and LF.
    inst.writeFile(QStringLiteral("dos.txt"), QByteArray("Pe\xA4"
                                                         "a\r\n",
                                                         6));
    OpcionesCarga o;
    o.msDos = true;
    EXPECT_EQ(CargaTextoArchivo(inst.path(QStringLiteral("dos.txt")), o, false, false).texto,
              QString::fromUtf8("Peña\r\n"));
    // The same byte gives another letter by code page: A4 is ñ in the DOS page and the currency
    // sign in Windows-1252.
    o.msDos = false;
    EXPECT_EQ(CargaTextoArchivo(inst.path(QStringLiteral("dos.txt")), o, false, false).texto,
              QString::fromUtf8("Pe¤a\r\n"));
}

// A file holding UTF-8 characters is UTF-8: each byte of it that begins or ends no character
// (one a Windows program wrote, a character cut at the end, an overlong form, a surrogate, past
// U+10FFFF) stays a byte of its own, never read as another letter. A file with none is its code
// page's.
TEST(SourceText, AUtf8FileKeepsTheBytesThatAreNoUtf8Apart)
{
    const QString pena = QString::fromUtf8("PEÑA ");
    // Builds the expected text for stray bytes: each one becomes a single code unit at kByteNoUtf8
    // plus its value, so the original byte can be recovered by subtraction.
    const auto bytes = [](std::initializer_list<int> bs) {
        QString t;
        for (int b : bs)
            t += QChar(char16_t(kByteNoUtf8 + b));
        return t;
    };
    // One valid multi-byte character anywhere, or the mark at the start, makes the whole file
    // UTF-8. That is why most rows begin with a valid Ñ: without it C9 would be read as É, as in
    // the Windows-1252 row. In the row with a mark after a stray byte, the mark itself is that
    // valid character.
    const struct {
        const char* name;
        QByteArray file;
        QString text;
    } kCases[] = {
        {"valid",
         "PE\xC3\x91"
         "A \xE2\x82\xAC \xF0\x9F\x98\x80",
         QString::fromUtf8("PEÑA € 😀")},
        {"a Windows byte",
         "PE\xC3\x91"
         "A CAF\xC9 DEL PUERTO",
         pena + "CAF" + bytes({0xC9}) + " DEL PUERTO"},
        {"cut at the end",
         "PE\xC3\x91"
         "A \xC3",
         pena + bytes({0xC3})},
        {"cut inside",
         "PE\xC3\x91"
         "A \xE2\x82"
         "A",
         pena + bytes({0xE2, 0x82}) + "A"},
        {"overlong of two",
         "PE\xC3\x91"
         "A \xC0\xAF",
         pena + bytes({0xC0, 0xAF})},
        {"overlong of three",
         "PE\xC3\x91"
         "A \xE0\x80\xAF",
         pena + bytes({0xE0, 0x80, 0xAF})},
        {"a surrogate",
         "PE\xC3\x91"
         "A \xED\xA0\x80",
         pena + bytes({0xED, 0xA0, 0x80})},
        {"past U+10FFFF",
         "PE\xC3\x91"
         "A \xF4\x90\x80\x80",
         pena + bytes({0xF4, 0x90, 0x80, 0x80})},
        {"a stray continuation",
         "PE\xC3\x91"
         "A \x91",
         pena + bytes({0x91})},
        {"the mark alone decides",
         "\xEF\xBB\xBF"
         "CAF\xC9",
         "CAF" + bytes({0xC9})},
        {"Windows-1252",
         "CAF\xC9 PE\xD1"
         "A",
         QString::fromUtf8("CAFÉ PEÑA")},
        {"overlong only: Windows-1252", "\xC0\xAF", QString::fromUtf8("À¯")},
        // Only the file's first mark is dropped: one in a field is a character of it.
        {"a mark after a stray byte",
         "CAF\xC9|\xEF\xBB\xBF"
         "AB",
         "CAF" + bytes({0xC9}) + "|" + QChar(0xFEFF) + "AB"},
        {"a second mark",
         "\xEF\xBB\xBF\xEF\xBB\xBF"
         "AB",
         QString(QChar(0xFEFF)) + "AB"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(textoFuente(c.file, false), c.text);
    }

    // The preview reads the file as the import does, showing such a byte as the replacement mark.
    vt::test::TempInstall inst;
    // The first line holds valid UTF-8 characters and so decides for the whole file. The lone C9
    // on the second line is therefore not read as É.
    inst.writeFile(QStringLiteral("mezcla.txt"), "JOS\xC3\x89 PE\xC3\x91"
                                                 "A\r\nCAF\xC9 DEL PUERTO\r\n");
    OpcionesCarga o;
    EXPECT_EQ(CargaTextoArchivo(inst.path(QStringLiteral("mezcla.txt")), o, false, false).texto,
              QString::fromUtf8("JOSÉ PEÑA\r\nCAF\uFFFD DEL PUERTO\r\n"));
    // A line after the first that begins with the mark keeps it.
    inst.writeFile(QStringLiteral("marcas.txt"), "\xEF\xBB\xBFPE\xC3\x91"
                                                 "A\r\n\xEF\xBB\xBF"
                                                 "AB\r\n");
    EXPECT_EQ(CargaTextoArchivo(inst.path(QStringLiteral("marcas.txt")), o, false, false).texto,
              QString::fromUtf8("PEÑA\r\n\uFEFFAB\r\n"));
}

TEST(SourceText, FileTypeAndDelimiterProposals)
{
    const QString doce = QStringLiteral("123456789012");
    // Two lines of equal length answer true and a difference of one character answers false. A
    // single line has nothing to be compared with and answers false, while an empty text answers
    // true.
    EXPECT_TRUE(DetectaTipoArchivo(doce + QStringLiteral("\r\n") + doce + QStringLiteral("\r\n")));
    EXPECT_FALSE(DetectaTipoArchivo(doce + QStringLiteral("\r\n") + doce + QStringLiteral("3\r\n")));
    EXPECT_FALSE(DetectaTipoArchivo(doce + QStringLiteral("\r\n")));
    EXPECT_TRUE(DetectaTipoArchivo(QString()));

    struct Caso {
        const char* texto;
        int opcion;
    };
    // The results follow the most frequent separator, and a tie goes to the lower option. Three
    // tabs against three semicolons give 0, four semicolons against four commas give 1, and two
    // points against one semicolon give 2. With none of them the answer is 0.
    for (const Caso& c : {Caso{"a\tb\tc\td;e;f;g", 0}, Caso{"a;b;c;d;e,f,g,h,i", 1}, Caso{"a,b,c", 3}, Caso{"abc", 0},
                          Caso{"1.5;2.5", 2}}) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(PrediceSeparador(QString::fromLatin1(c.texto)), c.opcion);
    }
}

TEST(SourceText, FixedWidthPreviewIsPaddedToTheLongestLine)
{
    const QString t = QString(10, QLatin1Char('a')) + QStringLiteral("\r\n") + QString(80, QLatin1Char('b'))
                      + QStringLiteral("\r\n") + QString(50, QLatin1Char('c')) + QStringLiteral("\r\n");
    const TextoFormateado f = FormateaTexto(t);
    EXPECT_EQ(f.lLargoMaximo, 80);
    // The scroll range is what exceeds 72 columns: 80 - 72 = 8. A line of exactly 72 needs none.
    EXPECT_EQ(f.maximoScroll, 8);
    const QStringList l = f.texto.split(QStringLiteral("\r\n"));
    // Three pieces mean that the formatted text has no line end after its last line, unlike the
    // input; a closing one would add an empty fourth piece.
    ASSERT_EQ(l.size(), 3);
    for (const QString& s : l)
        EXPECT_EQ(s.size(), 80);
    EXPECT_EQ(FormateaTexto(QString(72, QLatin1Char('x')) + QStringLiteral("\r\n")).maximoScroll, 0);
    const TextoFormateado vacio = FormateaTexto(QString());
    EXPECT_EQ(vacio.lLargoMaximo, 0);
    EXPECT_EQ(vacio.maximoScroll, 0);
    EXPECT_TRUE(vacio.texto.isEmpty());
}

TEST(SourceText, FilterCellsAndTemplateEntries)
{
    QStringList celdas;
    // The grid has one cell for each of 256 codes. All of them must exist, because the round trip
    // at the end compares the complete list.
    for (int i = 0; i < 256; ++i)
        celdas << QString();
    celdas[65] = QStringLiteral("ESP");
    celdas[66] = QStringLiteral("x");
    // Converts the visible cell texts into filter values: ESP becomes a real space, other text
    // passes as it is and an empty cell stays empty.
    const auto filtro = filtroDeGrilla(celdas);
    EXPECT_EQ(filtro[65], QStringLiteral(" "));
    EXPECT_EQ(filtro[66], QStringLiteral("x"));
    EXPECT_TRUE(filtro[67].isEmpty());
    EXPECT_EQ(grillaDeFiltro(filtro), celdas);
}

TEST(SourceText, DelimitedCutsFollowTheFirstLine)
{
    // The first line fixes three columns. The second line is one piece short and gets an empty
    // cell, and the fourth piece of the third line is dropped.
    const ColumnasCSV c = CargaColumnasCSV(QStringLiteral("a;b;c\r\n1;2\r\n1;2;3;4\r\n\"abc\";\"\";\"ab\r\n"),
                                           QStringLiteral(";"), QStringLiteral("\""));
    EXPECT_TRUE(c.siguiente);
    ASSERT_EQ(c.preview.columnas(), 3);
    const std::vector<QStringList> esperado{
        {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
        {QStringLiteral("1"), QStringLiteral("2"), QString()},
        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")},
        // A qualified piece loses its ends; two quotes stay; three characters lose both ends.
        {QStringLiteral("abc"), QStringLiteral("\"\""), QStringLiteral("a")},
    };
    EXPECT_EQ(c.preview.filas, esperado);
    // Each width is the longest piece of its column after the qualifiers are removed: abc gives 3,
    // the two kept quotes give 2, and the last column has single characters.
    EXPECT_EQ(c.preview.largos, (std::vector<int>{3, 2, 1}));

    // Option 4 takes the separator from the text box instead of a fixed character. With an empty
    // qualifier nothing is stripped from the pieces.
    const ColumnasCSV otro =
        CargaColumnasCSV(QStringLiteral("x|y\r\n"), separadorDeOpcion(4, QStringLiteral("|")), QString());
    EXPECT_EQ(otro.preview.filas.front(), (QStringList{QStringLiteral("x"), QStringLiteral("y")}));
    // "Otro" with an empty box keeps "Siguiente" off.
    EXPECT_FALSE(CargaColumnasCSV(QStringLiteral("x|y\r\n"), separadorDeOpcion(4, QString()), QString()).siguiente);
    // A blank sample: no column and "Siguiente" off.
    const ColumnasCSV blanco = CargaColumnasCSV(QStringLiteral("   "), QStringLiteral(";"), QString());
    EXPECT_FALSE(blanco.siguiente);
    EXPECT_EQ(blanco.preview.columnas(), 0);
}

TEST(SourceText, FixedWidthCutsAtTheBreaks)
{
    // Both lines are ten characters long, matching the 10 passed as the longest line.
    const QString preview = QStringLiteral("abcdefghij\r\nab   fg  j");
    struct Caso {
        std::vector<int> saltos;
        std::vector<std::pair<int, int>> campos;
    };
    // Breaks are sorted before cutting: 8 and 3 give lengths 3, 5 and 2. A repeated break is not
    // merged and leaves a field of length 0. One beyond the text, 12 against 10, closes the first
    // field at 10 and adds a field from 11 to 12.
    const std::vector<Caso> casos{
        {{8, 3}, {{1, 3}, {4, 5}, {9, 2}}},
        {{}, {{1, 10}}},
        {{3, 3}, {{1, 3}, {4, 0}, {4, 7}}},
        {{12}, {{1, 10}, {11, 2}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.saltos.size());
        const ColumnasFijas f = CargaColumnasFijo(preview, c.saltos, 10, false, QString());
        EXPECT_EQ(f.colCamposFijos, c.campos);
    }
    const ColumnasFijas f = CargaColumnasFijo(preview, {3, 8}, 10, false, QString());
    // Blanks at the end of a piece are removed and those at its start are kept, so columns 4 to 8
    // give two spaces and fg.
    EXPECT_EQ(f.preview.filas.at(1), (QStringList{QStringLiteral("ab"), QStringLiteral("  fg"), QStringLiteral(" j")}));
    // With the qualifier ticked two quotes become empty, one stays.
    const ColumnasFijas q = CargaColumnasFijo(QStringLiteral("\"\"\"x"), {2, 3}, 4, true, QStringLiteral("\""));
    // This differs from the delimited cut, where a piece of two quotes is kept as it is.
    EXPECT_EQ(q.preview.filas.front(), (QStringList{QString(), QStringLiteral("\""), QStringLiteral("x")}));
}

TEST(SourceText, HeaderNamesAndTheSourceFieldGrid)
{
    EXPECT_EQ(CargaHeaders({QStringLiteral("RUT;NOMBRE;MONTO")}, QStringLiteral(";")).front(),
              (QStringList{QStringLiteral("RUT"), QStringLiteral("NOMBRE"), QStringLiteral("MONTO")}));
    EXPECT_EQ(CargaHeaders({QStringLiteral("RUT#NOMBRE#MONTO")}, QStringLiteral("#")).front().size(), 3);
    // A separator at the end adds no empty name, whereas one at the start does, so the positions
    // of the names still match the columns.
    EXPECT_EQ(CargaHeaders({QStringLiteral("A;B;")}, QStringLiteral(";")).front(),
              (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(CargaHeaders({QStringLiteral(";A")}, QStringLiteral(";")).front(),
              (QStringList{QString(), QStringLiteral("A")}));

    Columnas cuatro;
    // Sample widths of 2 are narrower than the generated names, so the widths returned must come
    // from the names.
    cuatro.largos = {2, 2, 2, 2};
    cuatro.filas = {{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}};
    const CamposArchivo numerados = CargaColumnasPreview(cuatro, {});
    EXPECT_EQ(numerados.nombres, (QStringList{QStringLiteral("Campo_1"), QStringLiteral("Campo_2"),
                                              QStringLiteral("Campo_3"), QStringLiteral("Campo_4")}));
    // Campo_1 has seven characters and the expected width is 8, one more than the name.
    EXPECT_EQ(numerados.largos.front(), 8); // the name is wider than the samples
    EXPECT_EQ(numerados.filas, cuatro.filas);
    // Numbered names are used only when there is no header at all. With a header of two names the
    // remaining columns stay nameless instead of becoming Campo_3 and Campo_4.
    const CamposArchivo dos = CargaColumnasPreview(cuatro, {{QStringLiteral("A"), QStringLiteral("B")}});
    EXPECT_EQ(dos.nombres, (QStringList{QStringLiteral("A"), QStringLiteral("B"), QString(), QString()}));
    // Five names for four columns cannot be matched, so the result is marked as not complete and
    // carries no rows.
    const CamposArchivo demas = CargaColumnasPreview(
        cuatro,
        {{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("E")}});
    EXPECT_FALSE(demas.completo);
    EXPECT_TRUE(demas.filas.empty());
}

TEST(SourceText, CopiedTemplateFieldsBecomeBreaks)
{
    RegistroPlantilla r;
    // The last two values of each field are its start and length, and a break falls on the last
    // column: 1 + 10 - 1 = 10, 11 + 5 - 1 = 15 and 16 + 20 - 1 = 35.
    r.oCampos = {CampoPlantilla{1, {}, 0, 1, 10}, CampoPlantilla{2, {}, 0, 11, 5}, CampoPlantilla{3, {}, 0, 16, 20}};
    EXPECT_EQ(CrearLineasClone(r, {}), (std::vector<int>{10, 15, 35}));
    // The second argument holds the breaks already placed. The result lists only the new ones, so
    // 15 is left out and not repeated.
    EXPECT_EQ(CrearLineasClone(r, {15}), (std::vector<int>{10, 35}));
    // A template with a single field gives no break, not even the 10 at which that field ends.
    RegistroPlantilla primero;
    primero.oCampos = {CampoPlantilla{1, {}, 0, 1, 10}};
    EXPECT_TRUE(CrearLineasClone(primero, {}).empty());
}
