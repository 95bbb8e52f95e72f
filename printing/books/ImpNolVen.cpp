// The sales book's steps of the direct book print.

#include "printing/books/ImpNolVen.h"

#include "books/sales/ColumnasLibroVentas.h"
#include "books/sales/ImprimeVentas.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "session/PrintState.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using vt::books::sales::ColumnaBoletas;
using vt::books::sales::ColumnaExportacion;
using vt::books::sales::ColumnaLibroVentas;
using vt::books::sales::LugarDirecto;

const QString kMonto = QLatin1String(vt::books::sales::kFormatoMonto);
const QString kFecha = QStringLiteral("dd/mm/yy");
const QString kNumero = QStringLiteral("00000000000");

// Pairs a heading with a work-table field. The fixed headings of the national table and of the
// receipts and returns tables reuse the pair for plain heading text, and there the national one
// keeps the second heading row in campo.
struct Columna {
    const char* titulo = nullptr;
    const char* campo = nullptr;
};
// The optional amount columns by their index (0 unused).
constexpr std::array<Columna, 8> nacionales()
{
    // Turns the column table around so that the position in the array is indiceDirecto. An index
    // that no optional column claims keeps null pointers, which siguiente reads as the end of the
    // columns.
    std::array<Columna, 8> t{};
    for (const auto& c : vt::books::sales::kColumnasNacionales)
        if (c.lugar == LugarDirecto::Opcional)
            t[std::size_t(c.indiceDirecto)] = {c.tituloDirecto, c.campo};
    return t;
}
// Built at compile time, so an indiceDirecto outside 0 to 7 in the column table stops the build
// instead of writing past the array.
constexpr std::array<Columna, 8> kNacionales = nacionales();
// The withheld VAT under the second amount column, and the total column.
constexpr const ColumnaLibroVentas& kBajoSegunda = vt::books::sales::columnaNacional(LugarDirecto::BajoSegunda);
constexpr const ColumnaLibroVentas& kTotalNacional = vt::books::sales::columnaNacional(LugarDirecto::Total);
// The receipts' or the returns' optional amount columns by their index (0 unused), and their total.
constexpr std::array<Columna, 3> boletas(bool devoluciones)
{
    // Index 0 belongs to the total, so only indices 1 and 2 are filled. A row without campoBoletas
    // is skipped for the returns as well, which keeps both tables filled at the same positions
    // with the same titles.
    std::array<Columna, 3> t{};
    for (const ColumnaBoletas& c : vt::books::sales::kColumnasBoletas)
        if (c.campoBoletas && c.indiceDirecto > 0)
            t[std::size_t(c.indiceDirecto)] = {c.tituloDirecto, devoluciones ? c.campoDevoluciones : c.campoBoletas};
    return t;
}
constexpr std::array<Columna, 3> kBoletas = boletas(false);
constexpr std::array<Columna, 3> kDevoluciones = boletas(true);
// Looked up and dereferenced in a constant expression: if no column had index 0, the null pointer
// would fail the build.
constexpr const ColumnaBoletas& kTotalBoletas = *vt::books::sales::columnaDirectaBoletas(0);
constexpr const ColumnaExportacion& kMontoExportacion = vt::books::sales::columnaDirectaExportacion();

// What one table of a section holds of its optional amount columns.
int16_t limiteColumnas(int16_t seccion)
{
    // The limits follow from the table widths set in TituloLibroVen: national has 9 columns, of
    // which 4 are fixed and 1 is the total, leaving 4; receipts and returns have 8, with 6 fixed
    // and 1 total, leaving 1.
    switch (seccion) {
    case 31: return 4;
    // A receipts table holds one amount column beside the total: with both the gross and the
    // exempt amount the section takes a second table.
    case 33:
    case 34: return 1;
    default: return 8;
    }
}

// The amount cursor at the start of a table: the second part continues after the first.
void inicioTitulos(ColumnasLibro& c)
{
    // Both values are 0 for the first table. For the second they hold where the first stopped:
    // with data in columns 1, 2, 3, 5 and 7 the national first table takes 1, 2, 3 and 5, so the
    // second starts from Ultima 5 and Colocadas 4 and finds 7.
    c.Ultima = c.UltimaPrimerJuego;
    c.Colocadas = c.PrimerJuego;
}
void inicioCampos(ColumnasLibro& c)
{
    c.Ultima = c.UltimaPrimerJuego;
    // The titles of the first table have already stored PrimerJuego when its fields are laid, so
    // PrimerJuego alone cannot tell the two tables apart. UltimaPrimerJuego is set later, by the
    // totals geometry, and while it is 0 the count must restart from 0 or the first table would
    // lose its amount fields.
    c.Colocadas = c.UltimaPrimerJuego > 0 ? c.PrimerJuego : 0;
}

// Advances the cursor to the next column with data and returns its title (tipo 1) or its field
// name (any other tipo). An empty result tells the caller to place the total in this column, so
// titles, fields and totals stay aligned only if each walks the same cursor from the same start.
QString siguiente(int16_t tipo, ColumnasLibro& c, int16_t columna, int16_t columnas, const Columna* tabla, int n)
{
    // The last column is refused even when amounts remain, which keeps it free for the total. The
    // amounts left over go to the second table.
    if (columna >= columnas || c.Colocadas >= c.Cantidad)
        return {};
    for (int i = c.Ultima + 1; i <= 8; ++i) {
        if (!c.ConDatos[static_cast<std::size_t>(i)])
            continue;
        // A marked index without an entry in this section's table ends the walk; neither the
        // cursor nor the count moves.
        if (i >= n || !tabla[i].titulo)
            return {};
        // The cursor moves only when a column is really handed out, so after the last call Ultima
        // is the last column printed, the value the totals geometry saves for the next table.
        c.Ultima = static_cast<int16_t>(i);
        ++c.Colocadas;
        return QString::fromUtf8(tipo == 1 ? tabla[i].titulo : tabla[i].campo);
    }
    return {};
}

// The format of a receipts or returns work-table column.
QString formatoBoletas(const QString& campo, bool devoluciones)
{
    // The search goes by field name, and the returns have their own names for the same columns. A
    // field that matches none, such as an empty one, gets an empty format.
    for (const ColumnaBoletas& c : vt::books::sales::kColumnasBoletas)
        if (const char* k = devoluciones ? c.campoDevoluciones : c.campoBoletas; k && campo == QLatin1String(k))
            return QLatin1String(c.formato);
    return {};
}

double sum(vt::db::Recordset& rs, const char* campo)
{
    // A sum over no values comes back null and counts as 0, so its column is taken as having no
    // data.
    const QVariant v = rs.value(QLatin1String(campo));
    return v.isNull() ? 0.0 : v.toDouble();
}

} // namespace

void TituloLibroVen(int16_t seccion, QString& titulo, DisenoLibro& d, QString& subtitulo, bool borrador)
{
    titulo = QStringLiteral("LIBRO DE VENTAS");
    // The title and this flag are set for any section number. The rest is set only for sections 31
    // to 34; for another number the subtitle and the sizes keep what the caller passed in.
    d.NuevaPaginaAlFinal = -1;
    struct Tamano {
        int16_t seccion;
        const char* subtitulo;
        int16_t filasTitulo, columnas, filasDetalle, filasTotal;
        int16_t vertical, verticalBorrador, horizontal, horizontalBorrador;
    };
    // The official sheet's top reserve takes more of a portrait page than the draft's company
    // block: an official page holds no more two-line rows than a draft one, and fewer with one-line
    // totals.
    static constexpr Tamano tamanos[] = {{31, "VENTAS NACIONALES", 2, 9, 2, 2, 16, 16, 10, 9},
                                         {32, "VENTAS DE EXPORTACION", 2, 10, 2, 1, 17, 18, 10, 9},
                                         {33, "VENTAS CON BOLETAS", 2, 8, 1, 1, 26, 27, 16, 15},
                                         {34, "DEVOLUCION DE BOLETAS", 2, 8, 1, 1, 26, 27, 16, 15}};
    for (const Tamano& t : tamanos) {
        if (t.seccion != seccion)
            continue;
        subtitulo = QLatin1String(t.subtitulo);
        d.FilasTitulo = t.filasTitulo;
        // Titles, details and totals share one column count because the three grids are laid over
        // each other. A section that changes it must also change its column limit and its layout
        // functions.
        d.ColumnasTitulo = d.ColumnasDetalle = d.ColumnasTotal = t.columnas;
        d.FilasDetalle = t.filasDetalle;
        d.FilasTotal = t.filasTotal;
        const bool vertical = gOrientacionImpresora == 1;
        // For example, export in portrait takes 17 rows on an official page and 18 in a draft; in
        // landscape it takes 10 and 9. Any orientation other than 1 uses the landscape figures.
        d.FilasPorPagina =
            vertical ? (borrador ? t.verticalBorrador : t.vertical) : (borrador ? t.horizontalBorrador : t.horizontal);
    }
}

void TipoFormatoImpVen(int16_t& tipo, const ColumnasLibro& c, int16_t seccion)
{
    // Cantidad must already be counted for the same section. Four national amounts give 1 and five
    // give 2; for receipts, two amounts already give 2.
    tipo = c.Cantidad > limiteColumnas(seccion) ? 2 : 1;
}

void MarcarColumnasConDatosVen(int16_t seccion, int16_t mes, int32_t sucursal, ColumnasLibro& c, int16_t& limite,
                               int16_t& letraChica)
{
    const bool nacional = seccion == 31;
    // Sections with a fixed set of columns get limit 0 and leave below without a query, with no
    // column marked.
    limite = nacional || seccion == 33 || seccion == 34 ? limiteColumnas(seccion) : 0;
    LimpiaColumnasConDatos(c, nacional ? 7 : (limite > 0 ? 5 : 8));
    if (limite == 0)
        return;
    vt::db::Recordset rs;
    const bool ok = nacional        ? SumarVtaNacMes(rs, mes, sucursal)
                    : seccion == 33 ? SumarVtaBolMes(rs, mes, sucursal)
                                    : SumarVtaDevMes(rs, mes, sucursal);
    // From here on each early exit leaves all columns unmarked and letraChica as the caller passed
    // it, so the caller has to give it a starting value.
    if (!ok || rs.eof())
        return;
    const double total = sum(rs, "ndTDocumen");
    if (total == 0)
        return;
    // The width is measured on the month's total alone, and -1 stands for true.
    letraChica = vt::printing::reachesColumn(vt::printing::printedAmountWidth(total), gAnchoColMontoVen) ? -1 : 0;
    // Pairs each optional column's index with the name of its monthly sum. The index must be the
    // one used by kNacionales or kBoletas, since siguiente later looks up the marked positions in
    // those arrays.
    std::vector<std::pair<int, const char*>> sumas;
    if (nacional) {
        for (const ColumnaLibroVentas& col : vt::books::sales::kColumnasNacionales)
            if (col.lugar == LugarDirecto::Opcional)
                sumas.emplace_back(col.indiceDirecto, col.sumaMes);
    } else {
        for (const ColumnaBoletas& col : vt::books::sales::kColumnasBoletas)
            if (col.campoBoletas && col.indiceDirecto > 0)
                sumas.emplace_back(col.indiceDirecto, col.sumaMes);
    }
    for (const auto& [indice, campo] : sumas) {
        // Tested against zero and not for being positive, so a column with a negative sum, as
        // credit notes can leave, is printed too.
        if (sum(rs, campo) != 0) {
            c.ConDatos[static_cast<std::size_t>(indice)] = true;
            ++c.Cantidad;
        }
    }
}

QString SiguienteColImpVenNac(int16_t tipo, ColumnasLibro& c, int16_t columna, int16_t columnas)
{
    return siguiente(tipo, c, columna, columnas, kNacionales.data(), 8);
}

QString SiguienteColImpVenBol(int16_t tipo, ColumnasLibro& c, int16_t columna, int16_t columnas, int16_t seccion)
{
    // The returns and receipts tables differ only in field names; asking with the wrong section
    // would give titles that look right and fields that belong to the other work table.
    const auto& tabla = seccion == 34 ? kDevoluciones : kBoletas;
    return siguiente(tipo, c, columna, columnas, tabla.data(), int(tabla.size()));
}

// ---- national

void TitulosColImpVenNac(MatrizLibro<CeldaTituloLibro>& m, ColumnasLibro& c, int16_t columnas)
{
    inicioTitulos(c);
    const Columna fijas[] = {{"Tipo", "Doc."}, {"Nº Doc.", ""}, {"Fecha", ""}, {"Rut", "Nombre"}};
    // The widths add up to 8.8, the width of the label cell in GeometriaTotImpVenNac. Changing one
    // here without changing that cell moves the totals out from under their amounts.
    const float anchos[] = {2.0f, 2.0f, 1.5f, 3.3f};
    for (int16_t i = 0; i < 4; ++i) {
        DefineTituloLibro(m, 1, i + 1, QString::fromUtf8(fijas[i].titulo), anchos[i], 3, 0);
        DefineTituloLibro(m, 2, i + 1, QString::fromUtf8(fijas[i].campo), anchos[i], 3, 0);
    }
    int16_t col = 5;
    // The total goes directly after the last amount, not in a set column: with two amounts it
    // lands in column 7, and columns 8 and 9 are blanked below.
    for (bool total = false; col <= columnas && !total; ++col) {
        QString t = SiguienteColImpVenNac(1, c, col, columnas);
        if (t.isEmpty()) {
            t = QString::fromUtf8(kTotalNacional.tituloDirecto);
            total = true;
        }
        DefineTituloLibro(m, 1, col, t, gAnchoColMontoVen, 3, 0);
        // Column 6 is the second amount column, and its lower cell carries a heading of its own.
        // CamposDetImpVenNac and FormatoTotImpVenNac use the same column 6, so the three must
        // change together. With a single amount, column 6 is the total and the heading stands
        // under it.
        DefineTituloLibro(m, 2, col, col == 6 ? QString::fromUtf8(kBajoSegunda.tituloDirecto) : QString(),
                          gAnchoColMontoVen, 3, 0);
    }
    if (c.PrimerJuego == 0)
        c.PrimerJuego = c.Colocadas;
    // Columns left over get width 0, so the matrix keeps its full column count while they take no
    // room on the page.
    for (; col <= columnas; ++col) {
        DefineTituloLibro(m, 1, col, QString(), 0, 3, 0);
        DefineTituloLibro(m, 2, col, QString(), 0, 3, 0);
    }
}

void CamposDetImpVenNac(MatrizLibro<CeldaCampoLibro>& m, ColumnasLibro& c, bool detallado, int16_t columnas)
{
    inicioCampos(c);
    DefineCampoLibro(m, 1, 1, QStringLiteral("sTipoDoc"), QString(), 3, 0, 0);
    if (detallado)
        DefineCampoLibro(m, 1, 2, QStringLiteral("nlNumDoc"), kNumero, 2, 0, 0);
    else
        DefineCampoLibro(m, 1, 2, QStringLiteral("nlNumDoctxt"), QString(), 3, 0, 0);
    DefineCampoLibro(m, 1, 3, QStringLiteral("dtFechaDoc"), kFecha, 3, 0, 0);
    // A totalized line has no tax number to show, so the name moves up to the first row and the
    // second row of this column stays empty; a detailed line shows sRut above and the name below.
    DefineCampoLibro(m, 1, 4, detallado ? QStringLiteral("sRut") : QStringLiteral("sNombre"), QString(), 1, 0, 0);
    DefineCampoLibro(m, 2, 1, QString(), QString(), 1, -1, 0);
    DefineCampoLibro(m, 2, 2, QString(), QString(), 2, -1, 0);
    DefineCampoLibro(m, 2, 3, QString(), QString(), 3, -1, 0);
    DefineCampoLibro(m, 2, 4, detallado ? QStringLiteral("sNombre") : QString(), QString(), 1, -1, 0);
    int16_t col = 5;
    // Repeats the walk of the titles with tipo 2. Because the start and the stopping rule are the
    // same, each field falls under its own heading and the total under its own.
    for (bool total = false; col <= columnas && !total; ++col) {
        QString campo = SiguienteColImpVenNac(2, c, col, columnas);
        if (campo.isEmpty()) {
            campo = QLatin1String(kTotalNacional.campo);
            total = true;
        }
        // The format comes from the column table by field name. If the name is not found, the null
        // pointer becomes an empty format.
        const ColumnaLibroVentas* fila = vt::books::sales::columnaNacional(campo.toLatin1().constData());
        DefineCampoLibro(m, 1, col, campo, QLatin1String(fila ? fila->formato : nullptr), 2, 0, -1);
        if (col == 6)
            DefineCampoLibro(m, 2, col, QLatin1String(kBajoSegunda.campo), QLatin1String(kBajoSegunda.formato), 2, -1,
                             -1);
        else
            DefineCampoLibro(m, 2, col, QString(), QString(), 2, -1, -1);
    }
    for (; col <= columnas; ++col) {
        DefineCampoLibro(m, 1, col, QString(), QString(), 2, 0, 0);
        DefineCampoLibro(m, 2, col, QString(), QString(), 2, -1, 0);
    }
}

void GeometriaTotImpVenNac(MatrizLibro<CeldaTituloLibro>& m, int16_t filas, ColumnasLibro& c, int16_t columnas)
{
    inicioCampos(c);
    int16_t col = 5;
    // Declared outside the row loop, like col, so the second pass neither asks the cursor again
    // nor moves past the total; it only lays the label cell and the blank cells after the total.
    bool total = false;
    for (int16_t f = 1; f <= filas; ++f) {
        DefineTituloLibro(m, f, 1, QString(), 8.8f, 2, 0);
        for (int16_t k = 2; k <= 4; ++k)
            DefineTituloLibro(m, f, k, QString(), 0, 2, 0);
        // The amount cells of both rows are laid during the first.
        for (; col <= columnas && !total; ++col) {
            total = SiguienteColImpVenNac(1, c, col, columnas).isEmpty();
            DefineTituloLibro(m, f, col, QString(), gAnchoColMontoVen, 2, 0);
            DefineTituloLibro(m, 2, col, QString(), gAnchoColMontoVen, 2, 0);
        }
        for (int16_t k = col; k <= columnas; ++k)
            DefineTituloLibro(m, f, k, QString(), 0, 2, 0);
    }
    // Must come after the titles and fields of the same table, since both start from this value.
    // Setting it earlier would make the first table's fields begin where the second table should.
    c.UltimaPrimerJuego = c.Ultima;
}

void FormatoTotImpVenNac(MatrizLibro<CeldaTotalLibro>& m)
{
    for (int16_t col = 1; col <= 9; ++col) {
        const bool uno = col >= 5;
        DefineTotalLibro(m, 1, col, 0, uno ? kMonto : QString(), 2, 0, uno ? -1 : 0);
        // Only column 6 has an amount in the second totals row, matching the lower cell of the
        // detail lines.
        const bool dos = col == 6;
        DefineTotalLibro(m, 2, col, 0, dos ? kMonto : QString(), 2, -1, dos ? -1 : 0);
    }
}

// ---- export

void TitulosColImpVenExp(MatrizLibro<CeldaTituloLibro>& m)
{
    struct Celda {
        const char* texto;
        float ancho; // -1: the amount column less 0.3
        int16_t regla;
    };
    const float total = gAnchoColMontoVen - 0.3f;
    // The first row groups cells of the second: the two wide headings of 3.2 each cover a 1.7 and
    // a 1.5 cell below. It therefore fills eight cells against ten, and its last two have width 0.
    const Celda uno[] = {{"Tipo", 1.7f, 0},
                         {"Nº Doc.", 2.0f, 0},
                         {"Fecha", 1.5f, 0},
                         {"Referencia Exp.", 3.6f, 0},
                         {"Conoc. Embarque", 3.2f, -1},
                         {"Fecha", 1.6f, 0},
                         {"Decl.Exportación", 3.2f, -1},
                         {kMontoExportacion.tituloDirecto, -1, 0},
                         {"", 0, 0},
                         {"", 0, 0}};
    const Celda dos[] = {{"Doc.", 1.7f, 0},   {"", 2.0f, 0},       {"", 1.5f, 0},         {"Nombre", 3.6f, 0},
                         {"Nro.", 1.7f, -1},  {"Fecha", 1.5f, -1}, {"Cumplido", 1.6f, 0}, {"Nro.", 1.7f, -1},
                         {"Fecha", 1.5f, -1}, {"", -1, 0}};
    for (int16_t i = 0; i < 10; ++i) {
        DefineTituloLibro(m, 1, i + 1, QString::fromUtf8(uno[i].texto), uno[i].ancho < 0 ? total : uno[i].ancho, 3,
                          uno[i].regla);
        DefineTituloLibro(m, 2, i + 1, QString::fromUtf8(dos[i].texto), dos[i].ancho < 0 ? total : dos[i].ancho, 3,
                          dos[i].regla);
    }
}

void CamposDetImpVenExp(MatrizLibro<CeldaCampoLibro>& m, bool detallado)
{
    struct Celda {
        const char* campo;
        QString formato;
        int16_t alineacion;
    };
    // The order must follow the second heading row, cell by cell, as that is the row with all ten
    // columns. In a totalized print the name takes the place of the reference, and the second
    // detail row is left empty.
    const Celda uno[] = {
        {"sTipoDoc", {}, 3},          {"nlNumDoc", detallado ? kNumero : QString(), int16_t(detallado ? 2 : 3)},
        {"dtFechaDoc", kFecha, 3},    {detallado ? "sRefExp" : "sNombre", {}, 1},
        {"sNumConocExp", kNumero, 3}, {"sConocExp", kFecha, 3},
        {"sCumplido", kFecha, 3},     {"sNumDeclaExp", kNumero, 3},
        {"sDeclaExp", kFecha, 3},     {kMontoExportacion.campoDirecto, QLatin1String(kMontoExportacion.formato), 2}};
    const int16_t alineacionDos[] = {1, 2, 3, 1, 2, 2, 2, 2, 2, 2};
    for (int16_t i = 0; i < 10; ++i) {
        DefineCampoLibro(m, 1, i + 1, QLatin1String(uno[i].campo), uno[i].formato, uno[i].alineacion, 0,
                         i == 9 ? -1 : 0);
        DefineCampoLibro(m, 2, i + 1, i == 3 && detallado ? QStringLiteral("sNombre") : QString(), QString(),
                         alineacionDos[i], -1, 0);
    }
    // The reference, the bill of lading and the declaration print as typed, whole.
    for (const size_t c : {4, 5, 8})
        if (m.size() > 1 && m[1].size() > c)
            m[1][c].Entera = -1;
}

void GeometriaTotImpVenExp(MatrizLibro<CeldaTituloLibro>& m, int16_t filas)
{
    for (int16_t f = 1; f <= filas; ++f) {
        // 16.8 is the sum of the nine columns before the amount (1.7, 2.0, 1.5, 3.6, 1.7, 1.5,
        // 1.6, 1.7 and 1.5), and the amount cell below repeats the reduced width of the heading.
        DefineTituloLibro(m, f, 1, QString(), 16.8f, 2, 0);
        for (int16_t k = 2; k <= 9; ++k)
            DefineTituloLibro(m, f, k, QString(), 0, 2, 0);
        DefineTituloLibro(m, f, 10, QString(), gAnchoColMontoVen - 0.3f, 2, 0);
    }
}

void FormatoTotImpVenExp(MatrizLibro<CeldaTotalLibro>& m)
{
    for (int16_t col = 1; col <= 10; ++col)
        DefineTotalLibro(m, 1, col, 0, col == 10 ? kMonto : QString(), 2, -1, col == 10 ? -1 : 0);
}

// ---- receipts and returns

void TitulosColImpVenBol(int16_t seccion, MatrizLibro<CeldaTituloLibro>& m, ColumnasLibro& c, int16_t columnas)
{
    inicioTitulos(c);
    const bool boletas = seccion == 33;
    const Columna uno[] = {{boletas ? "Tipo Vta." : "", nullptr},
                           {"Fecha", nullptr},
                           {"Caja", nullptr},
                           {" ", nullptr},
                           {"Nº Boleta", nullptr}};
    // The number heading is 4.0 wide and covers the two 2.0 cells under it. Both rows reach 10.5
    // before the amounts, the width of the label cell in GeometriaTotImpVenBol.
    const float anchoUno[] = {2.5f, 1.5f, 2.0f, 0.5f, 4.0f};
    for (int16_t i = 0; i < 5; ++i)
        DefineTituloLibro(m, 1, i + 1, QString::fromUtf8(uno[i].titulo), anchoUno[i], 3, i == 4 ? -1 : 0);
    const char* dos[] = {boletas ? "Boletas" : "", "", "", "", "Desde", "Hasta"};
    const float anchoDos[] = {2.5f, 1.5f, 2.0f, 0.5f, 2.0f, 2.0f};
    for (int16_t i = 0; i < 6; ++i)
        DefineTituloLibro(m, 2, i + 1, QLatin1String(dos[i]), anchoDos[i], 3, i >= 4 ? -1 : 0);
    // An amount stands at column k of the first row and k + 1 of the second.
    int16_t col = 6;
    // The cursor is asked with the second row's column, col + 1, so the last column stays reserved
    // for the total just as in CamposDetImpVenBol. With 8 columns, col 6 asks for 7 and gets an
    // amount, then col 7 asks for 8 and becomes the total.
    for (bool total = false; col < columnas && !total; ++col) {
        QString t = SiguienteColImpVenBol(1, c, col + 1, columnas, seccion);
        if (t.isEmpty()) {
            t = QString::fromUtf8(kTotalBoletas.tituloDirecto);
            total = true;
        }
        DefineTituloLibro(m, 1, col, t, gAnchoColMontoVen, 3, 0);
        DefineTituloLibro(m, 2, col + 1, QString(), gAnchoColMontoVen, 3, 0);
    }
    if (c.PrimerJuego == 0)
        c.PrimerJuego = c.Colocadas;
    // The two rows end one column apart, so each is blanked from its own end: after the total at 7
    // and 8, the first row still has column 8 to blank and the second has none.
    for (int16_t k = col; k <= columnas; ++k)
        DefineTituloLibro(m, 1, k, QString(), 0, 3, 0);
    for (int16_t k = col + 1; k <= columnas; ++k)
        DefineTituloLibro(m, 2, k, QString(), 0, 3, 0);
}

void CamposDetImpVenBol(int16_t seccion, MatrizLibro<CeldaCampoLibro>& m, ColumnasLibro& c, int16_t columnas)
{
    inicioCampos(c);
    struct Celda {
        const char* campo;
        const QString* formato;
        int16_t alineacion;
    };
    const Celda fijas[] = {{"sTipoBol", nullptr, 1}, {"dtFechaDoc", &kFecha, 3}, {"sCaja", nullptr, 3},
                           {"cDocE", nullptr, 2},    {"sDesde", nullptr, 2},     {"sHasta", nullptr, 2}};
    for (int16_t i = 0; i < 6; ++i)
        DefineCampoLibro(m, 1, i + 1, QLatin1String(fijas[i].campo), fijas[i].formato ? *fijas[i].formato : QString(),
                         fijas[i].alineacion, -1, 0);
    int16_t col = 7;
    for (bool total = false; col <= columnas && !total; ++col) {
        QString campo = SiguienteColImpVenBol(2, c, col, columnas, seccion);
        if (campo.isEmpty()) {
            // The total is not among the optional columns, so its field name is chosen here by
            // section.
            campo = QLatin1String(seccion == 34 ? kTotalBoletas.campoDevoluciones : kTotalBoletas.campoBoletas);
            total = true;
        }
        DefineCampoLibro(m, 1, col, campo, formatoBoletas(campo, seccion == 34), 2, -1, -1);
    }
    for (; col <= columnas; ++col)
        DefineCampoLibro(m, 1, col, QString(), QString(), 2, -1, 0);
}

void GeometriaTotImpVenBol(MatrizLibro<CeldaTituloLibro>& m, int16_t filas, ColumnasLibro& c, int16_t columnas)
{
    inicioCampos(c);
    int16_t regla = 0;
    for (int16_t f = 1; f <= filas; ++f) {
        if (f == filas)
            regla = -1;
        DefineTituloLibro(m, f, 1, QString(), 10.5f, 2, regla);
        for (int16_t k = 2; k <= 6; ++k)
            DefineTituloLibro(m, f, k, QString(), 0, 2, regla);
        int16_t col = 7;
        for (bool total = false; col <= columnas && !total; ++col) {
            // Section 33 serves the returns as well: only whether the title is empty matters here,
            // and the receipts and returns tables have the same titles at the same positions.
            total = SiguienteColImpVenBol(1, c, col, columnas, 33).isEmpty();
            DefineTituloLibro(m, f, col, QString(), gAnchoColMontoVen, 2, regla);
        }
        for (; col <= columnas; ++col)
            DefineTituloLibro(m, f, col, QString(), 0, 2, regla);
    }
    c.UltimaPrimerJuego = c.Ultima;
}

void FormatoTotImpVenBol(MatrizLibro<CeldaTotalLibro>& m)
{
    for (int16_t col = 1; col <= 8; ++col) {
        const bool monto = col >= 6;
        DefineTotalLibro(m, 1, col, 0, monto ? kMonto : QString(), 2, -1, monto ? -1 : 0);
    }
}

// ---- work tables

bool ArmarTablaImpVenNac(vt::db::Recordset& rs, int16_t mes, int32_t sucursal, bool detallado, ColumnasLibro& c,
                         vt::db::Recordset& rs2)
{
    // The columns in c must already be marked for this month and establishment, because tipo
    // decides whether the work table is built for one part or two.
    int16_t tipo = 1;
    TipoFormatoImpVen(tipo, c, 31);
    return (detallado ? ArmarImpVentaNacDetallado : ArmarImpVentaNacTotalizado)(rs, mes, sucursal, tipo, rs2);
}

bool ArmarTablaImpVenExp(vt::db::Recordset& rs, int16_t mes, int32_t sucursal, bool detallado)
{
    // Takes no column state: the export table has one fixed layout and is never split.
    return detallado ? ArmarImpVentaExpDetallado(rs, mes, sucursal) : ArmarImpVentaExpTotalizado(rs, mes, sucursal);
}

bool ArmarTablaImpVenBol(vt::db::Recordset& rs, int16_t mes, int32_t sucursal, bool detallado, ColumnasLibro& c,
                         vt::db::Recordset& rs2)
{
    int16_t tipo = 1;
    TipoFormatoImpVen(tipo, c, 33);
    return (detallado ? ArmarImpVentaBolDetallado : ArmarImpVentaBolTotalizado)(rs, mes, sucursal, tipo, rs2);
}

bool ArmarTablaImpVenDev(vt::db::Recordset& rs, int16_t mes, int32_t sucursal, bool detallado, ColumnasLibro& c,
                         vt::db::Recordset& rs2)
{
    int16_t tipo = 1;
    TipoFormatoImpVen(tipo, c, 34);
    return (detallado ? ArmarImpVentaDevDetallado : ArmarImpVentaDevTotalizado)(rs, mes, sucursal, tipo, rs2);
}

bool CargarTiposDocImpVen()
{
    struct Orden {
        int16_t libro, origen, tipo, orden;
        const char* texto;
    };
    // The fields here are book, origin, type and order, while GrabaOrdenImpresion takes type and
    // order before origin. For instance {3, 40, 4, 2} puts type 4 third in book 3, as orders start
    // at 0.
    static const Orden tipos[] = {{3, 40, 0, 0, "Fact"},
                                  {3, 40, 1, 1, "Nota Déb"},
                                  {3, 40, 4, 2, "Otros"},
                                  {3, 40, 5, 3, "Fact. Comp"},
                                  {3, 40, 2, 4, "Nota Créd"},
                                  {3, 40, 3, 5, "Fact. Exen"},
                                  {3, 40, 8, 6, "Fact. Inicio"},
                                  // The long name of the definitions would be cut to "Nota de" in the column.
                                  {3, 40, 6, 7, "N.C. Vale"},
                                  {4, 41, 0, 0, "Fact"},
                                  {4, 41, 1, 1, "Nota Déb"},
                                  {4, 41, 2, 2, "Nota Créd"},
                                  {5, 42, 0, 0, "Afectas"},
                                  {5, 42, 1, 1, "Menores Afectas"},
                                  {5, 42, 2, 2, "Exentas"},
                                  {5, 42, 3, 3, "VCPME"},
                                  {6, 43, 0, 0, "Igual o Inf. 3 m."},
                                  {6, 43, 1, 1, "Superior 3 mes."},
                                  {6, 43, 2, 2, "Boletas Exentas"}};
    for (const Orden& t : tipos) {
        vt::db::Error err;
        // The first failure ends the load; the entries stored before it are not undone here, and
        // the error detail stays in this function.
        if (!GrabaOrdenImpresion(t.libro, t.tipo, t.orden, t.origen, QString::fromUtf8(t.texto), false, err))
            return false;
    }
    return true;
}

// ---- page count

void ContarPaginasSucursalVen(double& paginas, double& filas, int16_t seccion, int16_t mes, int32_t sucursal,
                              int16_t porPagina, bool libro, ColumnasLibro& c, std::vector<bool>& marcas)
{
    paginas = filas = 0;
    int16_t limite = 0, letraChica = 0;
    // Marks the columns afresh for this establishment, so on return c describes the last one
    // counted and must be marked again before a layout is built from it.
    MarcarColumnasConDatosVen(seccion, mes, sucursal, c, limite, letraChica);
    const auto k = static_cast<std::size_t>(std::max(sucursal, 0));
    if (marcas.size() <= k)
        marcas.resize(k + 1, false);
    // Clears the mark before counting, so an establishment without rows, or whose count fails,
    // ends unmarked whatever it held before.
    marcas[k] = false;
    double cuenta = 0;
    if (!ContarVtaSeccionMes(seccion, cuenta, mes, sucursal) || cuenta <= 0)
        return;
    // Set even when the book itself is not printed, because the number of summary pages depends on
    // these marks.
    marcas[k] = true;
    if (libro) {
        filas += cuenta;
        // A two-part layout prints every page twice.
        paginas += CalculaTotalPaginas(cuenta, porPagina) * (c.Cantidad > limite ? 2 : 1);
    }
}

void ContarPaginasSeccionVen(double& paginas, double& filas, double& sucursalesConFilas, vt::db::Recordset& sucursales,
                             int16_t seccion, int16_t mes, const DisenoLibro& d, bool libro, ColumnasLibro& c,
                             std::vector<bool>& marcas)
{
    paginas = filas = sucursalesConFilas = 0;
    // Starts at the current record and leaves the set at its end, so the caller has to rewind it
    // before each section.
    for (; sucursales.isOpen() && !sucursales.eof(); sucursales.moveNext()) {
        const auto id = static_cast<int32_t>(sucursales.value(QStringLiteral("nlNumItem")).toLongLong());
        double p = 0, f = 0;
        ContarPaginasSucursalVen(p, f, seccion, mes, id, d.FilasPorPagina, libro, c, marcas);
        paginas += p;
        filas += f;
        // The index is valid because ContarPaginasSucursalVen has just grown the vector to hold
        // it, with the same rule that takes negative ids to 0.
        if (marcas[static_cast<std::size_t>(std::max(id, 0))])
            sucursalesConFilas += 1;
    }
}

bool vt::printing::nationalSalesFitPortrait(int16_t montos)
{
    // The four fixed columns, the amounts and the total, the amounts of four narrower; the portrait
    // page's area is 19.6 cm wide. A wider table is cut at the area's edge, its last rule inside the
    // total column.
    const float ancho = montos == 4 ? 2.7f : 3.0f;
    // Two amounts need 8.8 + 3 × 3.0 = 17.8 and fit. Three need 20.8 and do not, and four need
    // 22.3 even with the narrower columns.
    return 8.8f + ancho * float(montos + 1) <= 19.6f;
}

// With three amounts, book 3 already goes to landscape while the other books stay in portrait;
// above four, all of them do.
bool vt::printing::bookTableNeedsLandscape(int16_t libro, int16_t montos)
{
    // Up to four purchases columns fit: 10.2 cm of fixed columns and four of 2.3 cm.
    return montos > 4 || (libro == 3 && !nationalSalesFitPortrait(montos));
}

bool vt::printing::receiptsSummaryTakesNewPage(int16_t mes, int32_t sucursal, bool borrador)
{
    // The summary's heading, table and totals take the height of eight receipt rows.
    constexpr int kFilasResumen = 8;
    // The first section with rows decides, and the returns are asked before the receipts. The
    // receipts' last page matters only when there are no returns.
    for (int16_t seccion : {int16_t(34), int16_t(33)}) {
        double cuenta = 0;
        if (!ContarVtaSeccionMes(seccion, cuenta, mes, sucursal) || cuenta <= 0)
            continue;
        // A layout of its own, so the caller's layout is not overwritten by the sizes read here.
        DisenoLibro d;
        QString titulo, subtitulo;
        TituloLibroVen(seccion, titulo, d, subtitulo, borrador);
        if (d.FilasPorPagina <= 0)
            return false;
        // Subtracting 1 before the remainder and adding it after makes a full last page count as
        // full, not as 0: with 27 rows a page, 54 rows give 27 and 55 give 1.
        const int enUltima = int(std::llround(cuenta) - 1) % d.FilasPorPagina + 1;
        // On an official portrait page of 26 rows, 18 rows leave exactly the space needed, and 19
        // send the summary to a new page.
        return enUltima + kFilasResumen > d.FilasPorPagina;
    }
    return false;
}

void PaginasResumenVen(double& paginas, double sucursales, bool resumenF29, bool centralizacion, bool borrador)
{
    paginas = 0;
    // Each establishment with rows takes its own set of summaries. If gPaginasResumenF29 were 2,
    // both kinds together would take 5 pages each: 15 for three establishments, and 20 in a draft,
    // which adds one consolidated set.
    const double porSucursal = (resumenF29 ? gPaginasResumenF29 : 0) + (centralizacion ? 3 : 0);
    paginas = porSucursal * sucursales;
    // The consolidated summaries print in a draft only (the book driver).
    if (sucursales > 1 && borrador)
        paginas += porSucursal;
}

void ContarPaginasLibroVen(double& paginas, double& filas, double& sucursalesConFilas, DisenoLibro& d,
                           vt::db::Recordset& sucursales, int16_t mes, bool libro, bool resumenF29, bool centralizacion,
                           bool borrador, ColumnasLibro& c, std::vector<bool>& marcas)
{
    gSeccionesConDatosVen = {};
    paginas = filas = sucursalesConFilas = 0;
    QString titulo, subtitulo;
    for (int16_t seccion : vt::printing::kSalesSections) {
        // The previous section left the set at its end; without the rewind, every section after
        // the first would count nothing.
        sucursales.moveFirst();
        // Must precede the count, which divides by this section's rows per page. On return d keeps
        // the layout of the last section handled.
        TituloLibroVen(seccion, titulo, d, subtitulo, borrador);
        // The count clears the mark of each establishment it visits, so the other sections mark a
        // vector of their own that is then merged in. Writing straight into marcas would erase
        // establishments that only have national sales. For the same reason section 31 has to be
        // handled before the others.
        std::vector<bool> locales;
        double p = 0, f = 0, s = 0;
        ContarPaginasSeccionVen(p, f, s, sucursales, seccion, mes, d, libro, c, seccion == 31 ? marcas : locales);
        paginas += p;
        filas += f;
        if (seccion != 31) {
            if (marcas.size() < locales.size())
                marcas.resize(locales.size(), false);
            for (std::size_t i = 0; i < locales.size(); ++i)
                if (locales[i])
                    marcas[i] = true;
        }
    }
    sucursales.moveFirst();
    // The extra page for the receipts summary is added per establishment and only when the book is
    // printed, since otherwise there is no last page to share.
    if (libro) {
        for (; sucursales.isOpen() && !sucursales.eof(); sucursales.moveNext())
            if (vt::printing::receiptsSummaryTakesNewPage(
                    mes, static_cast<int32_t>(sucursales.value(QStringLiteral("nlNumItem")).toLongLong()), borrador))
                paginas += 1;
        sucursales.moveFirst();
    }
    // Counted from the merged marks and not by adding up the sections: an establishment with both
    // national sales and receipts appears in two section counts but takes one set of summaries.
    // Marks already in marcas for establishments outside the set would be counted too, so it
    // should come in without them.
    sucursalesConFilas = static_cast<double>(std::count(marcas.begin(), marcas.end(), true));
    double resumen = 0;
    PaginasResumenVen(resumen, sucursalesConFilas, resumenF29, centralizacion, borrador);
    paginas += resumen;
}
