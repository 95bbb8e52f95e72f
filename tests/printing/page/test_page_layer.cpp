// The page drawing layer on the fake surface (a character 100 twips wide and a line 200 twips
// high at 10 points), the printer codes and the printer settings files.
#include "platform/ini/Ini.h"
#include "printing/page/PrintPreparation.h"
#include "printing/page/PrinterSettings.h"
#include "printing/page/Prtwin32.h"
#include "session/PrintState.h"
#include "tests/printing/PrintFixture.h"

namespace vt::test {
namespace {

using vt::print::FakeSurface;

class PageLayer : public PrintFixture {};

TEST_F(PageLayer, UnitsRoundHalvesAwayFromZero)
{
    EXPECT_FLOAT_EQ(TwipsACm(567), 1.0f);
    EXPECT_FLOAT_EQ(TwipsACm(100), 0.18f); // 0.1764
    EXPECT_EQ(CmATwips(1.5f), 851);        // 850.5
    EXPECT_EQ(CmATwips(-1.5f), -851);
    setUpPage();
    EXPECT_FLOAT_EQ(AltoLinea(), 0.35f); // 200 twips
}

TEST_F(PageLayer, DefaultAreaByPaperAndOrientation)
{
    struct Case {
        int16_t orientation, paper;
        float width, height;
    };
    const Case cases[] = {{1, 1, 19.6f, 25.8f}, {1, 5, 19.6f, 31.8f}, {2, 1, 25.8f, 19.6f}, {2, 5, 30.8f, 20.3f}};
    for (const Case& c : cases) {
        printers->installed[0].info.orientation = c.orientation;
        printers->installed[0].info.paperSize = c.paper;
        setUpPage();
        SCOPED_TRACE(testing::Message() << c.orientation << "/" << c.paper);
        EXPECT_FLOAT_EQ(gPaginaImpresion.L, 1);
        EXPECT_FLOAT_EQ(gPaginaImpresion.T, 1);
        EXPECT_FLOAT_EQ(gPaginaImpresion.W, c.width);
        EXPECT_FLOAT_EQ(gPaginaImpresion.H, c.height);
    }
}

TEST_F(PageLayer, CalibrationOffsetsAndAreaNeverWidens)
{
    setUpPage({0.5f, -0.3f, -0.2f, 0, 0, 0});
    EXPECT_FLOAT_EQ(gPaginaImpresion.OX, 0.5f);
    EXPECT_FLOAT_EQ(gPaginaImpresion.OY, -0.3f);
    PosicionaX(0); // left margin plus the offset
    EXPECT_FLOAT_EQ(PosicionX(), 1.5f);
    PosicionaX(-5); // left of the margin: brought to it
    EXPECT_FLOAT_EQ(PosicionX(), 1.5f);
    PosicionaX(40); // beyond the area: its right end
    EXPECT_FLOAT_EQ(PosicionX(), 21.1f);
    float izq = 0, sup = 0.5f, ancho = 30, alto = 40; // top above the base, larger sizes
    DefineMargenes(izq, sup, ancho, alto);
    EXPECT_FLOAT_EQ(gPaginaImpresion.T, 1);
    EXPECT_FLOAT_EQ(gPaginaImpresion.W, 19.6f);
    EXPECT_FLOAT_EQ(gPaginaImpresion.H, 25.8f);
    float sup4 = 4, cero = 0, cero2 = 0, alto0 = 0; // the official book's 4 cm top
    DefineMargenes(cero, sup4, cero2, alto0);
    EXPECT_FLOAT_EQ(gPaginaImpresion.T, 4);
    EXPECT_FLOAT_EQ(alto0, 22.8f);
}

TEST_F(PageLayer, PrintTextInFields)
{
    setUpPage();
    struct Case {
        QString text;
        float width;
        int16_t alignment;
        QString printed; // empty: nothing printed
        QString rest;
        double x; // twips where the text starts
    };
    const Case cases[] = {
        {"   ", 5, 1, "", "", 0},
        {"abc", 5, 1, "abc", "", 567},
        {"abc", 5, 2, "abc", "", double(CmATwips(1 + 5 - 0.53f))},
        {"abc", 5, 3, "abc", "", double(CmATwips(3.24f))},
        {"uno dos tres", 1.2f, 1, "uno", "dos tres", 567}, // 6 characters fit
        {"uno dos tres", 1.2f, 2, "uno", "dos tres", double(CmATwips(1 + 1.2f - 0.53f))},
        {"abcdefghijk lm", 0.6f, 1, "abc", "defghijk lm", 567}, // a word wider than the field
        // Inside such a word the cut falls between whole characters: not between the two halves
        // of one outside the basic plane, not between a letter and its combining accent.
        {"ab\U0001F600cd ef", 0.6f, 1, "ab", "\U0001F600cd ef", 567},
        {"abe\u0301cd ef", 0.6f, 1, "ab", "e\u0301cd ef", 567},
        {"a\U0001F600cd ef", 0.6f, 1, "a\U0001F600", "cd ef", 567},
        {"\U0001F600b", 0.1f, 1, "\U0001F600", "b", 567}, // one character wider than the field: whole
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " " + std::to_string(c.alignment));
        fake().reset();
        PosicionaXY(0, 0);
        QString texto = c.text;
        const QString rest = ImprimeTexto(texto, c.width, c.alignment);
        EXPECT_EQ(rest, c.rest);
        if (c.printed.isEmpty()) {
            EXPECT_TRUE(fake().ops.empty());
            EXPECT_FLOAT_EQ(PosicionX(), 1);
            continue;
        }
        ASSERT_EQ(fake().texts(), QStringList{c.printed});
        EXPECT_NEAR(fake().ops[0].x, c.x, 1);
        EXPECT_FLOAT_EQ(PosicionX(), 1 + c.width); // the field's right end, same line
        EXPECT_FLOAT_EQ(PosicionY(), 1);
    }
}

TEST_F(PageLayer, HeaderBandAndPageNumber)
{
    setUpPage();
    vt::IndexedArray<QString, 1, 3> titulos;
    titulos[1] = QStringLiteral("Libro de Compras");
    titulos[2] = QStringLiteral("Empresa");
    titulos[3] = QStringLiteral("Septiembre");
    vt::IndexedArray<vt::printing::FontRecord, 1, 3> fuentes;
    for (int i = 1; i <= 3; ++i)
        DefineFuente(fuentes[i], QStringLiteral("Courier"), 14, -1);
    vt::IndexedArray<int16_t, 1, 3> alineaciones{};
    vt::printing::FontRecord numero;
    DefineFuente(numero, QStringLiteral("Courier"), 8);
    DefineEncabezadoPagina(titulos, fuentes, alineaciones, true, QStringLiteral("Pág. "), numero, 2, 1,
                           QStringLiteral("de "));
    EXPECT_EQ(fuentes[1].Tamano, 12); // capped in the caller's record
    // Three titles at 12 points (240 twips = 0.42 cm) and the number at 8 (0.28 cm).
    EXPECT_NEAR(gPaginaImpresion.T, 1 + 3 * 0.42f + 0.28f, 1e-4);
    EXPECT_NEAR(gPaginaImpresion.H, 25.8f - 3 * 0.42f - 0.28f, 1e-4);
    gNumeroPagina = 3;
    gTotalPaginas = 12;
    TerminaDocumento(false);
    const QStringList textos = fake().texts();
    EXPECT_EQ(textos, (QStringList{"Septiembre", "Empresa", "Libro de Compras", "Pág. 3 de 12"}));
    // Title 3 stands just above the area's top, the number on its line.
    const double top = CmATwips(gPaginaImpresion.T);
    EXPECT_NEAR(fake().ops[0].y, top - 240, 1);
    EXPECT_NEAR(fake().ops[3].y, top - 160, 1);
    EXPECT_EQ(fake().endCount(), 1);

    fake().reset();
    TerminaDocumento(true); // without the last page's header
    EXPECT_TRUE(fake().texts().isEmpty());

    setUpPage();
    vt::IndexedArray<QString, 1, 3> sinTitulos;
    DefineEncabezadoPagina(sinTitulos, fuentes, alineaciones, true, QStringLiteral("Pág. "), numero, 1, 0, QString());
    EXPECT_NEAR(gPaginaImpresion.T, 1.28f, 1e-4); // only the number's line
}

TEST_F(PageLayer, NewLineBreaksWhenTheLineNoLongerFits)
{
    setUpPage();
    // Room left exactly G + one line: a new page instead of a move.
    MueveY(1 + 25.8f - 0.35f);
    NuevaLinea();
    EXPECT_EQ(fake().page, 2);
    setUpPage();
    MueveY(1 + 25.8f - 0.36f);
    NuevaLinea();
    EXPECT_EQ(fake().page, 1);
    // A negative gap steps by less than a line.
    setUpPage();
    FijaReservaInferior(0.1f - AltoLinea());
    NuevaLinea();
    NuevaLinea();
    EXPECT_NEAR(PosicionY(), 1.2f, 1e-4);
}

TEST_F(PageLayer, FontEntriesAndCalibrationFromTheSettingsFiles)
{
    const QString fuentes = vt::printing::kArchivoFuentes;
    gPaginaImpresion.NombreImpresora = QStringLiteral("HP");
    struct Case {
        const char* entry; // nullptr: no key
        const char* name;
        int size;
    };
    const Case cases[] = {{"Courier New, 10", "Courier New", 10},
                          {"  Draft 10CPI  ", "Draft 10CPI", 5},
                          {nullptr, "Arial", 9},
                          {"Roman,", "Roman", 0},
                          {", 12", "", 12},
                          {"Arial, 9.5", "Arial", 10},
                          {"Arial, 10.5", "Arial", 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry ? c.entry : "(none)");
        vt::ini::writeString(fuentes, QStringLiteral("HP"), QStringLiteral("Formulario 29"),
                             c.entry ? std::optional<QString>(QString::fromUtf8(c.entry)) : std::nullopt);
        FuenteFormulario f;
        LeeFuenteImpresora(f, QStringLiteral("Formulario 29"));
        EXPECT_EQ(f.Nombre, QString::fromUtf8(c.name));
        EXPECT_EQ(f.Tamano, c.size);
    }
    ASSERT_NE(vt::ini::writeKeys(vt::printing::kArchivoCalibracion, QStringLiteral("HP"),
                                 {{"DeltaX32", "-3"}, {"DeltaY32", "2"}, {"Largo32", "-2"}, {"DeltaYHor32", "x"}}),
              0);
    CalibracionImpresora c;
    LeeCalibracion(QStringLiteral("HP"), c);
    EXPECT_FLOAT_EQ(c.DeltaX, -0.3f);
    EXPECT_FLOAT_EQ(c.DeltaY, 0.2f);
    EXPECT_FLOAT_EQ(c.Largo, -0.2f);
    EXPECT_FLOAT_EQ(c.DeltaYHor, 0);
    CalibracionImpresora otra{1, 1, 1, 1, 1, 1};
    LeeCalibracion(QStringLiteral("Otra"), otra);
    EXPECT_FLOAT_EQ(otra.DeltaX + otra.DeltaY + otra.Largo + otra.Ancho + otra.DeltaXHor + otra.DeltaYHor, 0);
    // A size the surface refuses falls back to Arial 9.
    vt::printing::FontRecord puesta;
    fake().refusedFonts.insert(QStringLiteral("Roman"));
    EstableceFuente({QStringLiteral("Roman"), 10}, puesta);
    EXPECT_EQ(puesta.Nombre, QStringLiteral("Arial"));
    EXPECT_EQ(puesta.Tamano, 9);
}

TEST_F(PageLayer, PrinterCodes)
{
    printers->add(QStringLiteral("Laser"));
    QString conBlancos = QStringLiteral("  Laser ");
    EXPECT_EQ(SeleccionaImpresora(conBlancos), 0);
    EXPECT_EQ(printers->currentPrinter(), QStringLiteral("Laser"));
    QString otra = QStringLiteral("Nada");
    EXPECT_EQ(SeleccionaImpresora(otra), -3);

    // Every correction starts from portrait: a landscape printer asked for letter paper is left in
    // portrait with letter; -11 turns it to landscape.
    auto& laser = *printers->currentEntry();
    struct Case {
        int16_t codigo;
        int orientacion, papel;
    };
    for (const Case& c : {Case{-7, 1, 1}, Case{-8, 1, 5}, Case{-9, 1, 5}, Case{-11, 2, 5}}) {
        SCOPED_TRACE(c.codigo);
        laser.info.orientation = 2;
        laser.info.paperSize = 5;
        int16_t codigo = c.codigo;
        CorrigeImpresora(codigo);
        EXPECT_EQ(codigo, 0);
        EXPECT_EQ(laser.info.orientation, c.orientacion);
        EXPECT_EQ(laser.info.paperSize, c.papel);
    }
    int16_t codigo = 0;

    // A refusal keeps the code and says why.
    laser.refusesOrientation = true;
    codigo = -11;
    CorrigeImpresora(codigo);
    EXPECT_EQ(codigo, -11);
    EXPECT_TRUE(install.messages().lastBox()->text.startsWith("Su impresora no permite setear"));

    // Other codes: the message, then the set-up dialog.
    install.messages().clear();
    codigo = -6;
    CorrigeImpresora(codigo);
    EXPECT_EQ(codigo, 0);
    EXPECT_EQ(printers->setupDialogs, 1);
    EXPECT_TRUE(install.messages().boxTexts().at(0).startsWith("No es posible obtener el tamaño"));

    install.messages().clear();
    int16_t cero = 0;
    MensajeEstadoImpresora(cero);
    EXPECT_TRUE(install.messages().boxTexts().isEmpty());

    printers->installed.clear();
    printers->current = -1;
    vt::print::PrinterInfo datos;
    EXPECT_EQ(LeeDatosImpresora(datos), 0);
    EXPECT_EQ(SeleccionaImpresora(conBlancos), -2);
}

} // namespace
} // namespace vt::test
