// Tables of the direct print over the page layer: up to 7 heading rows over up to 32 columns (widths in
// cm), placed at the left margin (1), against the right edge (2) or centred (3), optionally framed with
// rules, the heading repeated on every page the rows break onto.

#include "printing/page/PrintTable.h"

#include "session/PrintState.h"

#include <cmath>

using vt::printing::TableLayout;
using vt::printing::TableRow;

namespace {

// Placement, top rule and closing rule share this sum, in cm; the last heading row is taken
// because its cells define the columns.
float sumaUltimaFila(const TableLayout& t)
{
    float s = 0;
    for (int c = 1; c <= t.Columnas; ++c)
        s += t.Celdas[size_t(t.FilasEncabezado)][size_t(c)].Ancho;
    return s;
}

const vt::printing::HeadingCell& columna(const TableLayout& t, int c)
{
    return t.Celdas[size_t(t.FilasEncabezado)][size_t(c)];
}

bool iguales(float a, float b) { return std::fabs(a - b) < 0.005f; }

// A figure (a count, an amount, a number) is never cut to its field: cutting it prints another
// figure ("1000" for 10000).
bool esCifra(const QString& t)
{
    // Without this test an empty text would pass the loop below and count as a figure.
    if (t.isEmpty())
        return false;
    // Blanks are refused, so the caller trims first: "1.234,50" and "(300)" are figures, "12 345"
    // is text.
    for (const QChar c : t)
        if (!c.isDigit() && !QStringView(u".,-()$").contains(c))
            return false;
    return true;
}

// The field of a cell's text: the column less its margins; a figure too wide for it takes the
// margins and, beyond them, the width it needs.
float anchoCampo(const QString& texto, float anchoColumna)
{
    const float campo = anchoColumna - 0.2f;
    if (!esCifra(texto))
        return campo;
    const float necesita = TwipsACm(AnchoTextoImpresora(texto));
    if (necesita <= campo)
        return campo;
    // In a 2 cm column the plain field is 1.8 cm: a figure of 1.9 gets 2, one of 2.3 gets 2.3 and
    // overhangs the column.
    return std::max(anchoColumna, necesita);
}

} // namespace

void IniciaTabla(TableLayout& tabla, int16_t filasEncabezado, int16_t columnas, int16_t ubicacion, int16_t enmarcada,
                 const vt::printing::FontRecord& fuenteEncabezado, const vt::printing::FontRecord& fuenteFila)
{
    // Both counts index the cell array later without another check, so they are held to its size
    // here. The cells keep their contents until DefineColumnaTabla replaces them.
    tabla.FilasEncabezado = std::clamp<int16_t>(filasEncabezado, 1, 7);
    tabla.Columnas = std::clamp<int16_t>(columnas, 1, 32);
    tabla.Ubicacion = ubicacion;
    tabla.Enmarcada = enmarcada;
    tabla.FuenteEncabezado = fuenteEncabezado;
    tabla.FuenteFila = fuenteFila;
    // A shortened credit note of an earlier table must not rename this table's first invoice.
    gNotaCreditoPendiente = 0;
}

bool DefineColumnaTabla(TableLayout& tabla, int16_t fila, int16_t columna, const QString& titulo, float ancho,
                        int16_t alineacion, int16_t regla)
{
    if (fila < 0 || fila > 7 || columna < 0 || columna > 32)
        return false;
    tabla.Celdas[size_t(fila)][size_t(columna)] = {titulo, ancho, alineacion, regla};
    return true;
}

void DibujaBordeSuperiorTabla(TableLayout& tabla)
{
    if (!tabla.Enmarcada)
        return;
    const float y0 = PosicionY();
    const float marca = AltoLinea() / 2;
    MueveXY(tabla.X, y0);
    DibujaLinea(marca, 1);
    float ultima = 0, primera = 0;
    for (int c = 1; c <= tabla.Columnas; ++c) {
        // A half-line mark goes where the same column ends at one place in the first and last
        // heading rows. Widths 5, 0, 4 over 2, 3, 4 end at 5, 5, 9 and 2, 5, 9: marks at 5 and 9.
        // The zero must follow its spanning cell; 5, 4, 0 would lose the mark at 5.
        ultima += columna(tabla, c).Ancho;
        primera += tabla.Celdas[1][size_t(c)].Ancho;
        if (iguales(ultima, primera)) {
            MueveXY(tabla.X + ultima, y0);
            DibujaLinea(marca, 1);
        }
    }
    MueveXY(tabla.X, y0);
    DibujaLinea(sumaUltimaFila(tabla), 2);
}

void CierraTabla(TableLayout& tabla)
{
    if (!tabla.Enmarcada)
        return;
    // Drawn at the pen's present height, so it must follow the last row directly; the pen ends at
    // the right corner and callers place it again.
    MueveX(tabla.X);
    DibujaLinea(sumaUltimaFila(tabla), 2);
}

void ImprimeEncabezadoTabla(TableLayout& tabla)
{
    const auto& p = gPaginaImpresion;
    // The extra 2 cm leave room for rows under the heading: with lines of 0.4 cm, two heading rows
    // ask for 3.2 cm.
    if (!CabeEnPagina(AltoLinea() * 1.5f * tabla.FilasEncabezado + 2)) {
        NuevaPagina();
        MueveY(0);
        MueveY(PosicionY() + 1.5f);
    }
    AplicaFuente(tabla.FuenteEncabezado);
    const float s = sumaUltimaFila(tabla);
    if (tabla.Ubicacion == 1)
        tabla.X = p.OX + p.L;
    else if (tabla.Ubicacion == 2)
        tabla.X = p.OX + p.W - (p.L - p.L0) - s - 0.2f;
    else if (tabla.Ubicacion == 3)
        tabla.X = p.OX + p.L + (p.W - s) / 2;
    const float h = AltoLinea();
    const float q = h / 4;
    // The pen rounds and stays inside the printable area; reading X back makes the rules and later
    // rows start where it really stands.
    MueveX(tabla.X);
    tabla.X = PosicionX();
    DibujaBordeSuperiorTabla(tabla);
    MueveX(tabla.X);
    float y = PosicionY();
    if (tabla.Enmarcada) {
        MueveXY(tabla.X, y);
        DibujaLinea(1.5f * h, 1);
    }
    for (int f = 1; f <= tabla.FilasEncabezado; ++f) {
        float x = tabla.X;
        for (int c = 1; c <= tabla.Columnas; ++c) {
            const auto& celda = tabla.Celdas[size_t(f)][size_t(c)];
            // A column covered by a wider cell to its left takes no space and draws no side rule,
            // so the spanning cell stays undivided.
            if (celda.Ancho <= 0)
                continue;
            const float izquierda = x;
            if (celda.Regla) {
                MueveXY(x, y);
                if (tabla.Enmarcada)
                    DibujaLinea(celda.Ancho, 2);
                else
                    MueveX(x + celda.Ancho);
                x = PosicionX();
                MueveY(y);
            } else {
                x += celda.Ancho;
            }
            MueveXY(izquierda + 0.1f, y + q);
            QString titulo = celda.Titulo;
            ImprimeTexto(titulo, celda.Ancho - 0.2f, celda.Alineacion);
            MueveXY(x, y);
            if (tabla.Enmarcada)
                DibujaLinea(1.5f * h, 1);
            else
                MueveY(y + 6 * q);
        }
        MueveX(tabla.X);
        MueveY(y + 6 * q);
        y = PosicionY();
        // Left edge of the next heading row; the first row's was drawn before the loop.
        if (tabla.Enmarcada && f < tabla.FilasEncabezado)
            DibujaLinea(1.5f * h, 1);
        MueveXY(tabla.X, y);
    }
    CierraTabla(tabla);
    MueveXY(tabla.X, y);
    AplicaFuente(tabla.FuenteFila);
}

void AsignaCelda(TableRow& fila, int16_t columna, QString& texto, int16_t alineacion, int16_t subrayado)
{
    const QString t = texto.trimmed();
    if (t == QStringLiteral("Nota Créd. F Comp.")) {
        gNotaCreditoPendiente = 1;
        texto = QStringLiteral("Nota Créd.");
    } else if (t == QStringLiteral("Nota Créd. F Comp.E")) {
        gNotaCreditoPendiente = 2;
        texto = QStringLiteral("Nota Créd.");
    } else if (columna == 2 && gNotaCreditoPendiente != 0) {
        texto = gNotaCreditoPendiente == 1 ? QStringLiteral("Fact. Comp") : QStringLiteral("Fact. Comp E");
        gNotaCreditoPendiente = 0;
    }
    if (columna < 0 || columna > 32)
        return;
    // Entera falls back to 0 with this assignment, so it has to be set after the text.
    fila[size_t(columna)] = {texto, alineacion, subrayado};
}

void ImprimeFilaTabla(TableLayout& tabla, TableRow& fila)
{
    // The text starts a quarter line down and needs 1.25 lines, so asking for 2.1 keeps
    // ImprimeTexto from breaking the page in mid-row. The heading works out X again and leaves the
    // row font applied, which is why the line height is measured afterwards.
    if (!CabeEnPagina(AltoLinea() * 2.1f)) {
        CierraTabla(tabla);
        NuevaPagina();
        SaltaLineas(2);
        ImprimeEncabezadoTabla(tabla);
    }
    const float h = AltoLinea();
    const float q = h / 4;
    MueveX(tabla.X);
    float x = tabla.X;
    const float y0 = PosicionY();
    if (tabla.Enmarcada)
        DibujaLinea(1.5f * h, 1);
    for (int d = 1; d <= tabla.Columnas; ++d) {
        const auto& col = columna(tabla, d);
        auto& celda = fila[size_t(d)];
        const float izquierda = x;
        MueveX(x + 0.1f);
        MueveY(y0 + q);
        // A column without width shows nothing (its total would stand on the frame's edge).
        QString texto = col.Ancho > 0 ? celda.Texto : QString();
        const int16_t alineacion = celda.Alineacion ? celda.Alineacion : col.Alineacion;
        if (celda.Entera) {
            ImprimeTextoEntero(texto, col.Ancho - 0.2f, alineacion);
        } else {
            const float campo = anchoCampo(texto.trimmed(), col.Ancho);
            // A field wider than its column is centred over it: 2.3 cm in a column of 2 starts
            // 0.15 cm to the left.
            if (campo > col.Ancho - 0.2f)
                MueveX(x + (col.Ancho - campo) / 2);
            ImprimeTexto(texto, campo, alineacion);
        }
        x += col.Ancho;
        MueveX(x);
        MueveY(y0);
        if (tabla.Enmarcada) {
            DibujaLinea(1.5f * h, 1);
            if (celda.Subrayado) {
                MueveXY(izquierda, y0 + 6 * q);
                DibujaLinea(col.Ancho, 2);
            }
        } else {
            MueveY(y0 + 6 * q);
        }
        // The row is emptied as it prints, so the caller can refill it and a cell left unassigned
        // stays blank; alignment and underline remain.
        celda.Texto.clear();
        celda.Entera = 0;
    }
    MueveXY(tabla.X, y0 + 6 * q);
}
