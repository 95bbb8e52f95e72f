// The page drawing layer of every direct print: lengths in centimetres converted to the printer's twips at
// the last moment, a pen kept inside the printable area, text in fields with word cuts, a page header drawn
// when a page is finished, and automatic page breaks.

#include "printing/page/PrtWin.h"

#include "common/Conversions.h"
#include "platform/print/Printers.h"
#include "printing/page/Prtwin32.h"
#include "session/PrintState.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>
#include <deque>
#include <initializer_list>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

// Geometry shared by the whole layer, in cm: ConfiguraPagina sets it, then DefineMargenes and
// DefineEncabezadoPagina narrow it. T, L, W and H describe the usable area, OX and OY the
// calibration offset, and T0, L0, W0 and H0 the base that later margins are compared with.
vt::printing::PageState gPaginaImpresion;

namespace {

using vt::printing::FontRecord;

// A surface that measures with the real one and keeps what it is asked to draw, in order, to draw it
// there afterwards; it counts its pages. The real one holds the font, so that it measures in it. A
// book of 50,000 documents asks for some 2.6 million drawings: each is kept as its kind and the few
// figures it needs (a rule along an axis two of its ends' four), in chunked stores that never copy
// what they hold as they grow.
class KeptSurface : public vt::print::Surface {
public:
    // Starting at the real pen's place keeps positions read during the kept print equal to those
    // of a direct one.
    explicit KeptSurface(vt::print::Surface& real) : real_(real), x_(real.currentX()), y_(real.currentY()) {}
    double currentX() const override { return x_; }
    double currentY() const override { return y_; }
    void setCurrentX(double twips) override { x_ = twips; }
    void setCurrentY(double twips) override { y_ = twips; }
    bool setFont(const vt::print::SurfaceFont& font) override
    {
        // The font goes to the real surface at once for measuring, but is recorded when a text
        // needs it; a font set just to measure leaves no step.
        fuenteCambiada_ = true;
        return real_.setFont(font);
    }
    vt::print::SurfaceFont font() const override { return real_.font(); }
    double textWidth(const QString& text) const override { return real_.textWidth(text); }
    double textHeight(const QString& text) const override { return real_.textHeight(text); }
    void print(const QString& text) override
    {
        // The font step has to come before its text, because draw() replays the steps in order.
        if (fuenteCambiada_)
            guardaFuente();
        guarda(Paso::Texto, {x_, y_});
        textos_.push_back(text);
        // The pen moves past the text although nothing is drawn yet, since callers read its
        // position back.
        x_ += real_.textWidth(text);
    }
    void line(double x1, double y1, double x2, double y2) override
    {
        // An axis rule stores three figures: a vertical one from (2, 1) to (2, 5) keeps 2, 1, 5.
        // draw() must read them in this same order.
        if (x1 == x2)
            guarda(Paso::Vertical, {x1, y1, y2});
        else if (y1 == y2)
            guarda(Paso::Horizontal, {x1, y1, x2});
        else
            guarda(Paso::Linea, {x1, y1, x2, y2});
        // The pen ends at the line's far end; table headings read it there to place the next cell.
        x_ = x2;
        y_ = y2;
    }
    void newPage() override
    {
        ++paginas;
        guarda(Paso::Pagina, {});
        x_ = y_ = 0;
    }
    void setNextPageOrientation(int16_t orientation) override { guarda(Paso::Orientacion, {double(orientation)}); }
    void endDocument() override { guarda(Paso::Fin, {}); }
    // Counts the page already open, so two calls of newPage give 3.
    int paginas = 1;

    // What was kept, on the real surface; its pen and font then stand where the print left them.
    void draw()
    {
        // Replaying changes the real font, so the one in force now is noted to be put back at the
        // end.
        const vt::print::SurfaceFont final = real_.font();
        // The figures carry no count of their own: each kind of step must take exactly as many as
        // guarda stored for it, or all later steps read the wrong ones.
        auto cifra = cifras_.cbegin();
        auto texto = textos_.cbegin();
        const auto toma = [&cifra] { return *cifra++; };
        for (const Paso tipo : pasos_) {
            switch (tipo) {
            case Paso::Fuente: real_.setFont(fuentes_[std::size_t(toma())]); break;
            case Paso::Texto: {
                // Taken into a variable first, as C++ does not fix the order in which arguments
                // are evaluated; no call below holds more than one toma().
                const double x = toma();
                real_.setCurrentX(x);
                real_.setCurrentY(toma());
                real_.print(*texto++);
                break;
            }
            case Paso::Vertical: {
                const double x = toma(), y1 = toma();
                real_.line(x, y1, x, toma());
                break;
            }
            case Paso::Horizontal: {
                const double x1 = toma(), y = toma();
                real_.line(x1, y, toma(), y);
                break;
            }
            case Paso::Linea: {
                const double x1 = toma(), y1 = toma(), x2 = toma();
                real_.line(x1, y1, x2, toma());
                break;
            }
            case Paso::Pagina: real_.newPage(); break;
            case Paso::Orientacion: real_.setNextPageOrientation(int16_t(toma())); break;
            case Paso::Fin: real_.endDocument(); break;
            }
        }
        if (!final.name.trimmed().isEmpty())
            real_.setFont(final);
        // Drawing that continues after the replay starts where the kept print ended.
        real_.setCurrentX(x_);
        real_.setCurrentY(y_);
    }

private:
    enum class Paso : uint8_t { Fuente, Texto, Vertical, Horizontal, Linea, Pagina, Orientacion, Fin };
    void guarda(Paso tipo, std::initializer_list<double> cifras)
    {
        pasos_.push_back(tipo);
        cifras_.insert(cifras_.end(), cifras);
    }
    static bool igual(const vt::print::SurfaceFont& a, const vt::print::SurfaceFont& b)
    {
        return a.size == b.size && a.bold == b.bold && a.underline == b.underline && a.italic == b.italic
               && a.strikeout == b.strikeout && a.name == b.name;
    }
    // The font a text is drawn in, kept when it is not the last one kept: the few fonts of a print
    // are kept once each.
    void guardaFuente()
    {
        fuenteCambiada_ = false;
        const vt::print::SurfaceFont f = real_.font();
        // A change to another font and back before any text adds no step.
        if (ultima_ && igual(fuentes_[*ultima_], f))
            return;
        auto it = std::find_if(fuentes_.begin(), fuentes_.end(),
                               [&f](const vt::print::SurfaceFont& g) { return igual(f, g); });
        if (it == fuentes_.end())
            it = fuentes_.insert(fuentes_.end(), f);
        // An index survives the growth of the vector, which an iterator or pointer would not.
        // Texts in fonts A, B, A keep two fonts and three font steps: 0, 1, 0.
        ultima_ = std::size_t(it - fuentes_.begin());
        guarda(Paso::Fuente, {double(*ultima_)});
    }

    vt::print::Surface& real_;
    double x_, y_;
    bool fuenteCambiada_ = true;
    std::optional<std::size_t> ultima_;
    std::deque<Paso> pasos_;
    std::deque<double> cifras_;
    std::deque<QString> textos_;
    std::vector<vt::print::SurfaceFont> fuentes_;
};

// While this is set, all drawing and measuring of the layer goes through the kept surface;
// KeptPrint::run sets it and puts the earlier value back.
KeptSurface* undrawn = nullptr;

vt::print::Surface& surface()
{
    if (undrawn)
        return *undrawn;
    return vt::print::service().surface();
}

float redondea2(float v) { return float(Redondear(v, 2)); }
float round2(float v) { return vt::printing::remembered<float, float, redondea2>(v); }

// A pen move's position rounded to hundredths of a cm, with its twips: a book moves the pen to the
// same few places in every row, and one look-up then serves both.
struct Redondeo {
    float cm = 0;
    int twips = 0;
};
Redondeo redondeaMovimiento(float v)
{
    // The twips come from the rounded length, so the value checked against the limits and the one
    // given to the surface are the same position.
    const float a = redondea2(v);
    return {a, CmATwips(a)};
}
Redondeo movimiento(float v) { return vt::printing::remembered<float, Redondeo, redondeaMovimiento>(v); }

struct PageHeader {
    // While false, ImprimeEncabezadoPagina draws nothing.
    bool definido = false;
    vt::IndexedArray<QString, 1, 3> titulos;
    vt::IndexedArray<FontRecord, 1, 3> fuentes;
    vt::IndexedArray<int16_t, 1, 3> alineaciones{};
    bool numerar = false;
    QString texto;
    QString segundo;
    FontRecord fuenteNumero;
    int16_t alineacionNumero = 1;
    int16_t estilo = 0;
};
PageHeader encabezado;

// The ends of the area a pen move is kept inside, rounded as the move rounds, from the three
// lengths they are made of: worked out again only when the area changes (a book moves the pen
// several times in every cell).
struct Limites {
    // NaN equals nothing, itself included, so the first comparison fails and the limits are worked
    // out.
    float a = std::nanf(""), b = std::nanf(""), c = std::nanf("");
    float lo = 0, hi = 0;
};
template <class Calcula>
const Limites& limites(Limites& l, float a, float b, float c, Calcula calcula)
{
    // Just these three lengths are compared, so whatever calcula uses must be among them;
    // otherwise stale limits would stay in use.
    if (!(l.a == a && l.b == b && l.c == c)) {
        l.a = a;
        l.b = b;
        l.c = c;
        calcula(l.lo, l.hi);
    }
    return l;
}

void fijaX(double twips) { surface().setCurrentX(twips); }
void fijaY(double twips) { surface().setCurrentY(twips); }

} // namespace

float AltoLinea()
{
    // The height of the current font: the same few values, asked for again in every cell.
    static double alto = std::nan("");
    static float cm = 0;
    // The height is measured on each call and just its conversion is remembered, so a change of
    // font shows at once.
    const double h = surface().textHeight(QStringLiteral("Tg"));
    if (!(h == alto)) {
        alto = h;
        cm = TwipsACm(h);
    }
    return cm;
}
// Positions read back are absolute: they include the calibration offset, as those given to MueveX
// and MueveY do.
float PosicionX() { return TwipsACm(surface().currentX()); }
float PosicionY() { return TwipsACm(surface().currentY()); }

// Returns 0, or the negative code of the step that failed. The name is cut at its first comma in
// the caller's own string ("Caja,LPT1:" becomes "Caja"); an empty name selects no printer and
// reads the paper of the current one.
int16_t ConfiguraPagina(QString& nombre, const CalibracionImpresora& calibracion)
{
    auto& p = gPaginaImpresion;
    if (!nombre.isEmpty() && nombre.contains(QLatin1Char(',')))
        nombre = nombre.left(int(nombre.indexOf(QLatin1Char(','))));
    if (!nombre.isEmpty()) {
        if (const int16_t r = SeleccionaImpresora(nombre); r < 0)
            return r;
    }
    if (const int16_t r = LeePapelImpresora(p); r < 0)
        return r;
    p.T = 0;
    p.L = 0;
    // Orientation 2 swaps the sides of the paper: 21.59 by 27.94 cm gives a width of 27.94 and a
    // height of 21.59.
    p.W = p.Orientacion == 2 ? p.LargoPapel : p.AnchoPapel;
    p.H = p.Orientacion == 2 ? p.AnchoPapel : p.LargoPapel;
    p.OX = p.Orientacion == 2 ? calibracion.DeltaXHor : calibracion.DeltaX;
    p.OY = p.Orientacion == 2 ? calibracion.DeltaYHor : calibracion.DeltaY;
    p.H += calibracion.Largo;
    p.W += calibracion.Ancho;
    // Kept as the base: DefineMargenes allows no margin below these values and no size above the
    // present ones.
    p.T0 = p.T;
    p.L0 = p.L;
    p.H0 = p.H;
    p.W0 = p.W;
    return 0;
}

void AreaPaginaPorDefecto()
{
    const auto& p = gPaginaImpresion;
    float izq = 1, sup = 1, ancho, alto;
    if (p.Orientacion == 2) {
        // Letter paper, 27.94 cm long, falls just under the limit and takes the shorter area.
        const bool oficio = p.W >= 27.98f;
        ancho = oficio ? 30.8f : 25.8f;
        alto = oficio ? 20.3f : 19.6f;
    } else {
        const bool oficio = p.H >= 27.98f;
        // The area asked for may exceed the paper: for A4, 29.7 cm high, 31.8 is not smaller, so
        // DefineMargenes keeps 29.7.
        ancho = 19.6f;
        alto = oficio ? 31.8f : 25.8f;
    }
    DefineMargenes(izq, sup, ancho, alto);
}

// Zero leaves a value as it is. Margins stop at the base and sizes can just shrink, and the result
// becomes the new base, so a second call narrows what the first left; ConfiguraPagina has to run
// again to widen the area.
void DefineMargenes(float& izquierdo, float& superior, float& ancho, float& alto)
{
    auto& p = gPaginaImpresion;
    if (izquierdo != 0)
        p.L = izquierdo > p.L0 ? izquierdo : p.L0;
    if (superior != 0) {
        if (superior > p.T0) {
            p.T = superior;
            // With no height given, the margin is taken out of it: a top of 2 cm on a height of
            // 27.9 leaves 25.9. The figure is also written back to the caller.
            if (alto == 0)
                alto = p.H - (superior - p.T0);
        } else {
            p.T = p.T0;
        }
    }
    if (ancho > 0 && ancho < p.W)
        p.W = ancho;
    if (alto > 0 && alto < p.H)
        p.H = alto;
    p.T0 = p.T;
    p.L0 = p.L;
    p.H0 = p.H;
    p.W0 = p.W;
}

// Height kept free at the foot of the page; the checks for room add it to what is asked for.
void FijaReservaInferior(float reserva) { gPaginaImpresion.G = reserva; }

void DesplazaMargenIzquierdo(float delta)
{
    auto& p = gPaginaImpresion;
    // Held between the base margin and the width, so an opposite shift brings the margin back just
    // when neither limit cut the first one.
    const float n = p.L + delta;
    if (n < p.L0)
        p.L = p.L0;
    else if (n > p.W)
        p.L = p.W;
    else
        p.L = n;
}

// Takes a position without the calibration offset and adds it; a caller holding a value from
// PosicionX must use MueveX, or the offset would count twice.
void PosicionaX(float x) { MueveX(gPaginaImpresion.OX + x); }
void PosicionaY(float y) { MueveY(gPaginaImpresion.OY + y); }

int16_t PosicionaXY(float x, float y)
{
    PosicionaX(x);
    PosicionaY(y);
    return 0;
}

// Takes an absolute position. With L 1, OX 0.3 and W 19.6 the limits are 1.3 and 20.9: a move to
// 0.5 stops at 1.3, one to 25 at 20.9.
void MueveX(float x)
{
    const auto& p = gPaginaImpresion;
    static Limites limitesX;
    const Limites& l = limites(limitesX, p.L, p.OX, p.W, [&p](float& lo, float& hi) {
        lo = round2(p.L + p.OX);
        hi = round2(p.L + p.OX + p.W);
    });
    const Redondeo a = movimiento(x);
    const float lo = l.lo, hi = l.hi;
    if (lo <= a.cm && a.cm <= hi)
        fijaX(a.twips);
    else if (x < p.L)
        fijaX(CmATwips(lo));
    else if (x > p.W - p.L)
        fijaX(CmATwips(hi));
}

// With T 1, OY 0.5 and H 25.8 the limits are 1.5 and 27.3, so MueveY(0) is the way to reach the
// top of the area.
void MueveY(float y)
{
    const auto& p = gPaginaImpresion;
    static Limites limitesY;
    const Limites& l = limites(limitesY, p.OY, p.T, p.H, [&p](float& lo, float& hi) {
        lo = round2(p.OY + p.T);
        hi = round2(p.T + p.H + p.OY);
    });
    const Redondeo a = movimiento(y);
    const float lo = l.lo, hi = l.hi;
    // A negative calibration can put the upper limit above the paper's edge; the pen then goes to
    // 0.
    if (lo <= a.cm && a.cm <= hi)
        fijaY(a.twips);
    else if (y < p.T)
        fijaY(lo > 0 ? CmATwips(lo) : 0);
    else if (y > hi)
        fijaY(CmATwips(hi));
}

void MueveXY(float x, float y)
{
    MueveX(x);
    MueveY(y);
}

float PosicionYRelativa() { return PosicionY() - gPaginaImpresion.OY; }

// Measured from the pen down to the end of the area: with T 1, H 25.8 and a relative position of
// 20, 6.8 cm remain.
float EspacioRestante() { return gPaginaImpresion.T + gPaginaImpresion.H - PosicionYRelativa(); }

// The comparison is strict, so a block that would fill the space exactly does not fit. With 6.8 cm
// left and a reserve of 1, 5.7 fits and 6 does not.
bool CabeEnPagina(float alto) { return gPaginaImpresion.G + alto < EspacioRestante(); }

void DefineFuente(FontRecord& fuente, const QString& nombre, int16_t tamano, int16_t negrita, int16_t subrayado,
                  int16_t cursiva, int16_t tachado)
{
    fuente = {nombre, tamano, negrita, subrayado, cursiva, tachado};
}

// True means the surface refused the font, the reverse of what setFont returns.
bool AplicaFuente(const FontRecord& fuente)
{
    vt::print::SurfaceFont f;
    f.name = fuente.Nombre.trimmed();
    f.size = fuente.Tamano;
    f.bold = fuente.Negrita != 0;
    f.underline = fuente.Subrayado != 0;
    f.italic = fuente.Cursiva != 0;
    f.strikeout = fuente.Tachado != 0;
    return !surface().setFont(f);
}

void EstableceFuente(const FuenteFormulario& fuente, FontRecord& resultado)
{
    DefineFuente(resultado, fuente.Nombre, fuente.Tamano);
    // After a refusal the caller's record becomes Arial 9 too, so that it describes the font asked
    // for last.
    if (AplicaFuente(resultado)) {
        DefineFuente(resultado, QStringLiteral("Arial"), 9);
        AplicaFuente(resultado);
    }
}

// In twips, unlike the other lengths; callers convert it with TwipsACm before comparing it with
// cm.
double AnchoTextoImpresora(const QString& texto) { return surface().textWidth(texto); }

namespace {

// The longest leading run of whole words of `texto` (trimmed, plus one blank) that fits `campo`
// twips; a first word too long is cut after its last fitting character (at least one, so that a
// caller that wraps always advances). A character is what the reader sees as one: a letter with its
// combining accents, a character outside the basic plane (two UTF-16 units) are never split.
std::pair<QString, QString> cortaTexto(const QString& texto, double campo)
{
    // The added blank gives the last word an end like the others, so the whole text is tried as
    // well.
    const QString t = texto.trimmed() + QLatin1Char(' ');
    qsizetype mejor = -1;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t.at(i) != QLatin1Char(' '))
            continue;
        const QString linea = t.left(i).trimmed();
        if (linea.isEmpty())
            continue;
        // In "uno dos tres" the blanks stand at 3, 7 and 12. If "uno dos" fits and the whole does
        // not, 7 is kept and the result is "uno dos" and "tres".
        if (surface().textWidth(linea) <= campo)
            mejor = i;
        else
            break;
    }
    if (mejor >= 0)
        return {t.left(mejor).trimmed(), t.mid(mejor).trimmed()};
    const qsizetype finPalabra = t.indexOf(QLatin1Char(' '));
    QTextBoundaryFinder caracteres(QTextBoundaryFinder::Grapheme, t);
    // The first character is taken without measuring; a rest that never got shorter would keep the
    // loops of ImprimeParrafo and LineasTexto running for ever.
    qsizetype k = caracteres.toNextBoundary();
    for (qsizetype siguiente = caracteres.toNextBoundary(); siguiente > 0 && siguiente <= finPalabra;
         siguiente = caracteres.toNextBoundary()) {
        if (surface().textWidth(t.left(siguiente)) > campo)
            break;
        k = siguiente;
    }
    return {t.left(k).trimmed(), t.mid(k).trimmed()};
}

} // namespace

QString ImprimeTexto(QString& texto, float ancho, int16_t alineacion)
{
    // Blank text leaves the pen where it was, not at the field's end, so callers that print in
    // columns move it themselves.
    if (texto.trimmed().isEmpty())
        return QString();
    if (gPaginaImpresion.G + AltoLinea() > EspacioRestante())
        NuevaPagina();
    // Read after a possible page break, since the new page may have moved the pen.
    const float x1 = PosicionX() + ancho;
    const float y1 = PosicionY();
    const double campo = CmATwips(ancho);
    QString linea = texto;
    QString resto;
    // Text that fits is printed as given, outer blanks included. Otherwise the caller's string is
    // trimmed and gains a blank, and the part left over is returned for the next line.
    if (surface().textWidth(texto) > campo) {
        texto = texto.trimmed() + QLatin1Char(' ');
        std::tie(linea, resto) = cortaTexto(texto, campo);
    }
    // Space left over in the field: a text of 3 cm in 5 moves 2 to the right with alignment 2 and
    // 1 with 3; other values start at the left.
    const float sobra = ancho - TwipsACm(surface().textWidth(linea.trimmed()));
    if (alineacion == 2)
        MueveX(PosicionX() + sobra);
    else if (alineacion == 3)
        MueveX(PosicionX() + sobra / 2);
    surface().print(linea);
    // The pen ends at the right end of the field whatever the text's width, at the height where it
    // started.
    MueveX(x1);
    MueveY(y1);
    return resto;
}

void ImprimeTextoEntero(const QString& texto, float ancho, int16_t alineacion)
{
    auto& s = surface();
    // As given: a trailing blank keeps a right-aligned caption off the rule ("TOTALES : ").
    QString t = texto;
    const double campo = CmATwips(ancho);
    if (t.trimmed().isEmpty() || s.textWidth(t.trimmed()) <= campo) {
        ImprimeTexto(t, ancho, alineacion);
        return;
    }
    const vt::print::SurfaceFont antes = s.font();
    const double alto = s.textHeight(QStringLiteral("Tg"));
    const float y = PosicionY();
    // Four points is the least that still reads; eighteen capitals hold in 3 cm at that size.
    vt::print::SurfaceFont menor = antes;
    // One point less each time until the text fits. The loop also ends at 4 points, where
    // ImprimeTexto prints what the field holds.
    while (menor.size > 4 && s.textWidth(t.trimmed()) > campo) {
        --menor.size;
        s.setFont(menor);
    }
    // Half the lost height goes above the text, to centre it on its neighbours' line: 0.4 cm
    // reduced to 0.3 moves it down 0.05.
    MueveY(y + float(TwipsACm(alto - s.textHeight(QStringLiteral("Tg"))) / 2));
    ImprimeTexto(t, ancho, alineacion);
    s.setFont(antes);
    MueveY(y);
}

void ImprimeParrafo(QString texto, float sangria, float ancho, int16_t alineacion, float sangriaPrimera)
{
    auto& p = gPaginaImpresion;
    // NuevaLinea returns to the left margin, so the margin itself is shifted to indent each
    // following line.
    DesplazaMargenIzquierdo(p.OX + sangria);
    PosicionaX(p.L + sangriaPrimera);
    QString resto = texto.trimmed();
    if (sangriaPrimera > 0) {
        // The first line loses its extra indent from the width, which keeps its right end level
        // with the others.
        resto = ImprimeTexto(resto, ancho - sangriaPrimera, alineacion);
        NuevaLinea();
    }
    while (!resto.isEmpty()) {
        resto = ImprimeTexto(resto, ancho, alineacion);
        NuevaLinea();
    }
    // The opposite shift, so that later lines start at the former margin.
    DesplazaMargenIzquierdo(-(p.OX + sangria));
    PosicionaX(p.L);
}

QStringList LineasTexto(const QString& texto, float ancho)
{
    QStringList lineas;
    const double campo = CmATwips(ancho);
    QString resto = texto.trimmed();
    // Cuts come from cortaTexto, as in ImprimeTexto, so the lines match a print of the same width
    // as long as the same font is in force.
    while (!resto.isEmpty()) {
        if (surface().textWidth(resto) <= campo) {
            lineas << resto;
            break;
        }
        QString linea;
        std::tie(linea, resto) = cortaTexto(resto, campo);
        lineas << linea;
    }
    return lineas;
}

// Mode 1 draws down and mode 2 to the right, from the pen; another mode draws nothing. The length
// is not held to the printable area as a pen move is.
void DibujaLinea(float largo, int16_t modo)
{
    auto& s = surface();
    const double x = s.currentX(), y = s.currentY();
    if (modo == 1)
        s.line(x, y, x, y + CmATwips(largo));
    else if (modo == 2)
        s.line(x, y, x + CmATwips(largo), y);
}

void NuevaLinea()
{
    const float alto = AltoLinea();
    if (gPaginaImpresion.G + alto < EspacioRestante())
        MueveXY(gPaginaImpresion.OX + gPaginaImpresion.L, gPaginaImpresion.G + PosicionY() + alto);
    else
        NuevaPagina();
}

void SaltaLineas(int16_t lineas)
{
    // Each line checks for room by itself, so a jump may cross onto a new page and go on there.
    for (int16_t i = 0; i < lineas; ++i)
        NuevaLinea();
}

void DefineEncabezadoPagina(vt::IndexedArray<QString, 1, 3>& titulos, vt::IndexedArray<FontRecord, 1, 3>& fuentes,
                            const vt::IndexedArray<int16_t, 1, 3>& alineaciones, bool numerar, const QString& texto,
                            FontRecord& fuenteNumero, int16_t alineacionNumero, int16_t estilo, const QString& segundo)
{
    // The limit of 12 points is written into the caller's records, not just into the copy kept
    // here.
    for (int i = 1; i <= 3; ++i)
        fuentes[i].Tamano = std::min<int16_t>(fuentes[i].Tamano, 12);
    fuenteNumero.Tamano = std::min<int16_t>(fuenteNumero.Tamano, 12);
    encabezado = {true,  titulos, fuentes,      alineaciones,     numerar,
                  texto, segundo, fuenteNumero, alineacionNumero, estilo};
    // Height the header needs, each line measured in its own font. Titles are counted from the
    // first and stop at a blank one, so they have to be filled in order. The last font measured
    // stays applied, and callers set their own afterwards.
    float e = 0;
    if (numerar) {
        AplicaFuente(fuenteNumero);
        e = AltoLinea();
    }
    if (!titulos[1].trimmed().isEmpty()) {
        AplicaFuente(fuentes[1]);
        e += AltoLinea();
        if (!titulos[2].trimmed().isEmpty()) {
            AplicaFuente(fuentes[2]);
            e += AltoLinea();
            if (!titulos[3].trimmed().isEmpty()) {
                AplicaFuente(fuentes[3]);
                e += AltoLinea();
            }
        }
    }
    // The area starts lower and loses the same height, so its foot stays put: 0.9 cm of header
    // turns T 1 and H 25.8 into 1.9 and 24.9. Each call takes its height again.
    gPaginaImpresion.T += e;
    gPaginaImpresion.H -= e;
}

// The header is no longer drawn, but the height it took from the area is not given back.
void LimpiaEncabezadoPagina() { encabezado = PageHeader(); }

// What run() notes before the body, for rewind() to put back.
struct vt::printing::KeptPrint::Estado {
    vt::printing::PageState pagina;
    PageHeader cabecera;
    int16_t numero = 0;
    vt::print::SurfaceFont fuente;
    std::unique_ptr<KeptSurface> guardada;
};

vt::printing::KeptPrint::KeptPrint() : estado_(std::make_unique<Estado>()) {}
// Defined where Estado is complete, which the unique_ptr needs to delete it.
vt::printing::KeptPrint::~KeptPrint() = default;

// Runs the body with its drawing kept and returns the pages it took. The caller then chooses
// draw(), to send it to the printer, or rewind(), to drop it and print again from the same state.
int vt::printing::KeptPrint::run(const std::function<void()>& cuerpo)
{
    vt::print::Surface& real = vt::print::service().surface();
    estado_->pagina = gPaginaImpresion;
    estado_->cabecera = encabezado;
    estado_->numero = gNumeroPagina;
    estado_->fuente = real.font();
    estado_->guardada = std::make_unique<KeptSurface>(real);
    // The earlier surface is put back rather than null, so a run inside another leaves the outer
    // one active.
    KeptSurface* antes = undrawn;
    undrawn = estado_->guardada.get();
    cuerpo();
    undrawn = antes;
    return estado_->guardada->paginas;
}

void vt::printing::KeptPrint::rewind()
{
    // Nothing is kept before run() or after draw(), and the state is then left alone.
    if (!estado_->guardada)
        return;
    if (!estado_->fuente.name.trimmed().isEmpty())
        vt::print::service().surface().setFont(estado_->fuente);
    // Geometry, header, page number and font go back; whatever else the body changed stays
    // changed, so a body that will run twice must allow for it.
    gPaginaImpresion = estado_->pagina;
    encabezado = estado_->cabecera;
    gNumeroPagina = estado_->numero;
    estado_->guardada.reset();
}

void vt::printing::KeptPrint::draw()
{
    if (estado_->guardada)
        estado_->guardada->draw();
    // Dropping the steps makes a second call draw nothing.
    estado_->guardada.reset();
}

void ImprimeEncabezadoPagina()
{
    if (!encabezado.definido)
        return;
    auto& s = surface();
    // From the top of the area ImprimeTexto finds room and does not start a page, which would call
    // this function again.
    MueveXY(0, 0);
    const double x0 = s.currentX();
    const double y0 = s.currentY();
    double acumulado = 0;
    // Built upwards from the area's top: with heights of 0.5, 0.4 and 0.4 cm for titles 1 to 3,
    // the third stands 0.4 above it, the second 0.8 and the first 1.3.
    for (int i = 3; i >= 1; --i) {
        if (encabezado.titulos[i].trimmed().isEmpty())
            continue;
        AplicaFuente(encabezado.fuentes[i]);
        s.setCurrentX(x0);
        acumulado += s.textHeight(QStringLiteral("Tg"));
        // Set on the surface directly, because MueveY would bring the pen back down into the area.
        s.setCurrentY(y0 - acumulado);
        QString titulo = encabezado.titulos[i];
        ImprimeTexto(titulo, gPaginaImpresion.W0, encabezado.alineaciones[i]);
    }
    if (encabezado.numerar) {
        AplicaFuente(encabezado.fuenteNumero);
        MueveX(0);
        s.setCurrentY(y0 - s.textHeight(QStringLiteral("Tg")));
        QString texto;
        // With "Pág. ", "de ", page 3 and a total of 8, style 0 gives "Pág. 3 " and style 1 "Pág.
        // 3 de 8"; another style leaves the text empty and prints nothing. Style 1 needs the total
        // known before the first page ends.
        if (encabezado.estilo == 0)
            texto = encabezado.texto + QString::number(gNumeroPagina) + QLatin1Char(' ');
        else if (encabezado.estilo == 1)
            texto = encabezado.texto + QString::number(gNumeroPagina) + QLatin1Char(' ') + encabezado.segundo
                    + QString::number(gTotalPaginas);
        ImprimeTexto(texto, gPaginaImpresion.W - gPaginaImpresion.L, encabezado.alineacionNumero);
    }
}

void NuevaPagina()
{
    // The header belongs to the page being finished, so it goes before newPage and before the page
    // number rises.
    ImprimeEncabezadoPagina();
    surface().newPage();
    IniciaPaginaImpresion();
}

void TerminaDocumento(bool sinEncabezado)
{
    // No NuevaPagina follows the last page, so its header is drawn here.
    if (!sinEncabezado)
        ImprimeEncabezadoPagina();
    surface().endDocument();
}

void IniciaPaginaImpresion()
{
    // For other values of gTipoImpresion neither the page number nor the pen changes here.
    // NuevaPagina calls this for the pages that follow; the first one needs a call of its own to
    // be counted.
    if (gTipoImpresion == 1 || gTipoImpresion == 9 || gTipoImpresion == 10) {
        ++gNumeroPagina;
        PosicionaXY(0, 3.5f);
    }
}
