// The plain-paper sheets of the Form 29 printing drawn straight through the page layer: the unused
// advance-withholding warning, the processed-declarations list (the open taxpayer or every taxpayer of the
// overview) and the month's Form 50 draft.

#include "form29/output/SheetPrinters.h"

#include "books/store/Establecimientos.h"
#include "common/MonthArray.h"
#include "common/Rut.h"
#include "platform/db/Recordset.h"
#include "platform/locale/Locale.h"
#include "printing/Despacha.h"
#include "printing/page/PrintTable.h"
#include "printing/page/PrtWin.h"
#include "session/BooksState.h"
#include "session/PrintState.h"
#include "session/UserSession.h"
#include "session/WithholdingsState.h"

#include <QStringList>
#include <algorithm>

using vt::printing::FontRecord;
using vt::printing::TableLayout;
using vt::printing::TableRow;

namespace {

// These sheets are laid out step by step through shared page state: a font is applied, then the
// texts that follow are placed, and tables are started, filled row by row and closed. Both
// declaration lists run through the same three helpers in a fixed order, handing one TableLayout
// from the heading to the rows to the closing. The Form 50 draft prints its title and
// identification first and then passes on to ImprimeLineasF50 for the two tables. The figures come
// from session globals, so these must be loaded before a sheet is called.
const QString kCourierNew = QStringLiteral("Courier New");

// Makes a font current for the texts that follow and returns its record as well, so the caller can
// also hand it to a table. Bold and underline are off at 0; the callers here switch them on with
// -1.
FontRecord aplica(const QString& nombre, int16_t tamano, int16_t negrita = 0, int16_t subrayado = 0)
{
    FontRecord f;
    DefineFuente(f, nombre, tamano, negrita, subrayado);
    AplicaFuente(f);
    return f;
}

// The text comes by value, so whatever the call does to its argument lands on this copy and not on
// the session's strings or the row arrays.
void celda(TableRow& fila, int16_t columna, QString texto, int16_t alineacion)
{
    AsignaCelda(fila, columna, texto, alineacion, 0);
}

// --- processed declarations -------------------------------------------------------------------

constexpr const char* kIniciales[] = {"E", "F", "M", "A", "M", "J", "J", "A", "S", "O", "N", "D"};

// Steps shared by both lists: the header with the title and page number, the table's heading.
TableLayout iniciaDeclaraciones()
{
    // The page number is a shared global: it must go back to 1 before the header is printed, or
    // the list would continue the count it found there.
    gNumeroPagina = 1;
    vt::IndexedArray<QString, 1, 3> titulos;
    vt::IndexedArray<FontRecord, 1, 3> fuentes;
    vt::IndexedArray<int16_t, 1, 3> alineaciones;
    titulos[1] = QStringLiteral("DECLARACIONES PROCESADAS A.C. ") + QString::number(gAnoDeclaracionesProcesadas);
    DefineFuente(fuentes[1], kCourierNew, 12, -1);
    alineaciones[1] = 3;
    // Titles 2 and 3 stay without text but still get a font and an alignment, so the header
    // receives three complete entries.
    for (int i = 2; i <= 3; ++i) {
        DefineFuente(fuentes[i], kCourierNew, 12, -1);
        alineaciones[i] = 3;
    }
    FontRecord numero;
    DefineFuente(numero, kCourierNew, 8);
    DefineEncabezadoPagina(titulos, fuentes, alineaciones, true, QStringLiteral("Pagina : "), numero, 2, 0, QString());
    ImprimeEncabezadoPagina();
    SaltaLineas(3);
    const FontRecord encabezado = aplica(kCourierNew, 10, -1);
    FontRecord fila;
    DefineFuente(fila, kCourierNew, 9);
    TableLayout tabla;
    // Two heading rows and 14 columns: RUT, short name and one per month. The widths add up to 3.2
    // + 4.0 + 12 x 0.8 = 16.8, which is the figure to watch when one of them changes.
    IniciaTabla(tabla, 2, 14, 1, -1, encabezado, fila);
    DefineColumnaTabla(tabla, 1, 1, QStringLiteral("RUT del"), 3.2f, 3, 0);
    DefineColumnaTabla(tabla, 1, 2, QStringLiteral("Nombre"), 4.0f, 3, 0);
    DefineColumnaTabla(tabla, 2, 1, QStringLiteral("Contribuyente"), 3.2f, 3, 0);
    DefineColumnaTabla(tabla, 2, 2, QStringLiteral("Abreviado"), 4.0f, 3, 0);
    // Month columns start at 3, so January (m = 0) is column 3 and December (m = 11) is column 14.
    // Their second heading row carries a blank, since the initial stands in the first.
    for (int16_t m = 0; m < 12; ++m) {
        DefineColumnaTabla(tabla, 1, int16_t(m + 3), QString::fromLatin1(kIniciales[m]), 0.8f, 3, 0);
        DefineColumnaTabla(tabla, 2, int16_t(m + 3), QStringLiteral(" "), 0.8f, 3, 0);
    }
    ImprimeEncabezadoTabla(tabla);
    return tabla;
}

// Entry 0 of `marcas` is January, matching the heading: the mark in entry 4 prints in column 7,
// under the initial of May.
void filaDeclaracion(TableLayout& tabla, const QString& rut, const QString& nombre,
                     const std::array<QString, 12>& marcas)
{
    TableRow fila{};
    celda(fila, 1, rut, 3);
    celda(fila, 2, nombre, 1);
    for (int16_t m = 0; m < 12; ++m)
        celda(fila, int16_t(m + 3), marcas[size_t(m)], 3);
    ImprimeFilaTabla(tabla, fila);
}

void terminaDeclaraciones(TableLayout& tabla)
{
    // The rule under the last row, the last page's header, and the end: a page begun here would
    // come out without a word on it.
    CierraTabla(tabla);
    ImprimeEncabezadoPagina();
    TerminaDocumento(true);
}

// --- Form 50 --------------------------------------------------------------------------------

QString monto(double v) { return vt::locale::formatAmount(v); }

// A label in its own printed width plus 0.2 cm, then its value in bold.
void rotuloValor(const QString& rotulo, const QString& valor, float anchoValor)
{
    // The plain font has to be applied before the label is measured, because the width is that of
    // the text as the printer renders it. The value then follows in bold, and bold stays current
    // on return.
    aplica(kCourierNew, 7);
    QString r = rotulo;
    ImprimeTexto(r, TwipsACm(AnchoTextoImpresora(rotulo)) + 0.2f, 1);
    aplica(kCourierNew, 7, -1);
    QString v = valor;
    ImprimeTexto(v, anchoValor, 1);
}

// One column of a Form 50 table. `alineacion` applies to the data cells; tablaF50 centres the
// headings with its own fixed value.
struct ColumnaF50 {
    float ancho;
    const char* titulo;
    int16_t alineacion;
};
// The narrow untitled columns take the line number and the code printed before each amount. The
// order must match the `textos` array of ImprimeLineasF50. The widths add up to 19.3, as those of
// kTabla2 do, which keeps both tables equally wide.
constexpr ColumnaF50 kTabla1[] = {{0.5f, "", 2}, {4.1f, "Líneas 1 a la 5 Tasa 35%", 1},
                                  {0.7f, "", 2}, {3.0f, "Base Imponible", 2},
                                  {0.7f, "", 2}, {2.8f, "Impuesto Retenido", 2},
                                  {0.7f, "", 2}, {2.8f, "Crédito Art.63", 2},
                                  {0.7f, "", 2}, {3.3f, "Impuesto ", 2}};
constexpr ColumnaF50 kTabla2[] = {
    {0.5f, "", 2}, {9.1f, "", 1}, {1.5f, "Tasa", 1}, {0.7f, "", 2}, {3.5f, "Base Imponible", 2},
    {0.7f, "", 2}, {3.3f, "", 2}};

// The number of columns is taken from the array, so the table definition follows the list by
// itself. Titles are read as UTF-8 because of their accents, and array entry 0 becomes table
// column 1.
template <size_t N>
TableLayout tablaF50(const ColumnaF50 (&columnas)[N], const FontRecord& encabezado, const FontRecord& fila)
{
    TableLayout t;
    IniciaTabla(t, 1, int16_t(N), 1, -1, encabezado, fila);
    for (size_t i = 0; i < N; ++i)
        DefineColumnaTabla(t, 1, int16_t(i + 1), QString::fromUtf8(columnas[i].titulo), columnas[i].ancho, 3, -1);
    ImprimeEncabezadoTabla(t);
    return t;
}

} // namespace

void ImprimeAnticipoRetencion()
{
    // The page header is shared with the lists, which define one of their own; it is cleared so
    // that this sheet does not carry it.
    LimpiaEncabezadoPagina();
    aplica(QStringLiteral("Arial"), 12, -1);
    PosicionaXY(1.0f, 3.0f);
    QString titulo = QStringLiteral("ANTICIPO DE RETENCION");
    ImprimeTexto(titulo, 18.0f, 3);
    SaltaLineas(2);
    aplica(QStringLiteral("Arial"), 9);
    QStringList lineas;
    for (const QString& t : gTextoAnticipoRetencion)
        lineas << t;
    ImprimeLineasTexto(lineas, 3);
}

void ImprimeDeclaracionesProcesadas()
{
    TableLayout tabla = iniciaDeclaraciones();
    filaDeclaracion(tabla, gRutContribuyenteFmt, gNomCortoContribuyente, gMesesProcesados);
    terminaDeclaraciones(tabla);
}

// A negative count is raised to 0 before it becomes unsigned, where -1 would turn into a huge
// number. With 5 rows held, a count of 8 prints 5 rows and a count of -1 prints none, but the
// heading and the closing are still printed.
void ImprimeDeclaracionesProcesadasTodos()
{
    TableLayout tabla = iniciaDeclaraciones();
    // A count beyond the rows held would read rows that are not there.
    const size_t filas =
        std::min(gDeclaracionesProcesadas.size(), size_t(std::max<int32_t>(gNumDeclaracionesProcesadas, 0)));
    for (size_t i = 0; i < filas; ++i) {
        const auto& d = gDeclaracionesProcesadas[i];
        filaDeclaracion(tabla, FormatoRut(d.Rut, 0), d.NombreCorto, d.Marcas);
    }
    terminaDeclaraciones(tabla);
}

QString NombreMesF50(int16_t mes)
{
    static const char* const kMeses[] = {"Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
                                         "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};
    // The range is tested before the index is formed: 9 reads entry 8, "Septiembre", while 0 and
    // 13 never reach the array.
    return mes >= 1 && mes <= 12 ? QString::fromLatin1(kMeses[mes - 1]) : QString();
}

void ImprimeF50Borrador(int16_t retenciones, int16_t mes, int32_t sucursal)
{
    aplica(kCourierNew, 8, -1, -1);
    // Taken while the 8-point title font is current and kept until the tables begin. It is
    // negative as soon as a line is higher than 0.1: a height of 0.35 gives -0.25.
    const float g = 0.1f - AltoLinea();
    MueveXY(0, 1);
    // The line range named here must agree with `ultima` in ImprimeLineasF50, which switches on
    // the same year.
    QString titulo = gSesionLibros.nAno <= 2002 ? QStringLiteral("FORMULARIO 50 BORRADOR (L1 a L34)")
                                                : QStringLiteral("FORMULARIO 50 BORRADOR (L1 a L42)");
    ImprimeTexto(titulo, gPaginaImpresion.W, 3);
    FijaReservaInferior(0);
    SaltaLineas(2);

    rotuloValor(QStringLiteral("Mes:"), NombreMesF50(gSesionLibros.nMes), 2.2f);
    rotuloValor(QStringLiteral("Año:"), QString::number(gSesionLibros.nAno), 1.5f);
    rotuloValor(QStringLiteral("R.U.T.:"), gSesionLibros.sRut, 2.8f);
    // Trimming removes the blanks that an empty first or last part leaves at the ends; an empty
    // middle part still leaves two blanks inside.
    rotuloValor(
        QStringLiteral("Nombre:"),
        (gNombreContribuyente + QLatin1Char(' ') + gPaternoContribuyente + QLatin1Char(' ') + gMaternoContribuyente)
            .trimmed(),
        8.5f);
    NuevaLinea();

    if (gImprimeF50Retenciones != 0) {
        // Without the establishment's row the draft prints without its line.
        vt::db::Recordset rs;
        // The end-of-rows test runs only when the opening succeeded.
        if (AbrirSucursal(rs, gSesionLibros.nlNumItemSuc) && !rs.eof()) {
            const QString rotulo = QStringLiteral("Establecimiento: ");
            aplica(kCourierNew, 7);
            const float ancho = TwipsACm(AnchoTextoImpresora(rotulo)) + 0.2f;
            QString r = rotulo;
            ImprimeTexto(r, ancho, 1);
            aplica(kCourierNew, 7, -1);
            QString nombre = rs.value(QStringLiteral("sNomSuc")).toString().toUpper();
            ImprimeTexto(nombre, ancho, 1);
            NuevaLinea();
        }
    }

    SaltaLineas(2);
    aplica(kCourierNew, 7, -1);
    QString seccion = QStringLiteral("RETENCIONES IMPUESTO ADICIONAL LEY DE LA RENTA (Art.74 No.4, inciso primero)");
    ImprimeTexto(seccion, gPaginaImpresion.W, 1);
    NuevaLinea();
    DibujaLinea(gPaginaImpresion.W, 2);
    // Replaces the reserve of 0 that held for the title and identification, before the tables
    // start.
    FijaReservaInferior(g);
    NuevaLinea();
    ImprimeLineasF50(retenciones, mes, sucursal);
}

// Lays out figures already computed: gLineasF50 entries 1 to 5 go to the first table, and 6 up to
// 34 or 42 to the second. Nothing is calculated here, so the entries must be filled beforehand.
void ImprimeLineasF50(int16_t, int16_t, int32_t)
{
    aplica(kCourierNew, 7);
    SaltaLineas(2);
    FontRecord encabezado, fila;
    DefineFuente(encabezado, kCourierNew, 7, -1);
    DefineFuente(fila, kCourierNew, 7);

    TableLayout t1 = tablaF50(kTabla1, encabezado, fila);
    for (int i = 1; i <= 5; ++i) {
        const LineaF50& l = gLineasF50[size_t(i)];
        TableRow r{};
        const QString textos[] = {QString::number(l.nLinea),
                                  l.cDescripc,
                                  l.cCod1,
                                  monto(l.ndBase),
                                  l.Cod2,
                                  monto(l.ndImptoRet),
                                  l.Cod3,
                                  monto(l.ndCredito63),
                                  l.Cod4,
                                  monto(l.ndImpuesto)};
        // The 10 here, the length of `textos` and the columns of kTabla1 must change together.
        for (int16_t c = 0; c < 10; ++c)
            celda(r, int16_t(c + 1), textos[c], kTabla1[c].alineacion);
        ImprimeFilaTabla(t1, r);
    }
    // Closed before the second table is built, because tablaF50 prints its heading at once.
    CierraTabla(t1);

    TableLayout t2 = tablaF50(kTabla2, encabezado, fila);
    const int ultima = gSesionLibros.nAno <= 2002 ? 34 : 42;
    for (int i = 6; i <= ultima; ++i) {
        const LineaF50& l = gLineasF50[size_t(i)];
        // The code is joined to the rate with a closing bracket: code "12" and rate "20" give "12]
        // 20". Without a code four blanks take its place, so in the fixed-pitch font the rate
        // lines up with that of a two-digit code.
        const QString tasa = l.cCod1.trimmed().isEmpty() ? QStringLiteral("    ") + l.cTasa.trimmed()
                                                         : l.cCod1.trimmed() + QStringLiteral("] ") + l.cTasa.trimmed();
        TableRow r{};
        const QString textos[] = {QString::number(l.nLinea), l.cDescripc, tasa, l.Cod2, monto(l.ndBase), l.Cod3,
                                  monto(l.ndImpuesto)};
        for (int16_t c = 0; c < 7; ++c)
            celda(r, int16_t(c + 1), textos[c], kTabla2[c].alineacion);
        ImprimeFilaTabla(t2, r);
    }
    CierraTabla(t2);
}
