/*
 * Sizes and fills the cell matrices that a book page is laid out from, and works out row and page
 * totals. MatricesLibro::dimensiona has to run first, because the Define functions write only into
 * cells that already exist and answer false for a position outside the matrix. Counting a
 * recordset also puts it back on its first row, so the print can start reading straight away.
 */
#include "printing/DisenoLibro.h"

#include "platform/db/Recordset.h"

#include <cmath>

namespace {

template <class Celda>
void size(MatrizLibro<Celda>& m, int filas, int columnas)
{
    // One more than the count in both directions makes the counts themselves valid indexes: 3 rows
    // and 5 columns give 0..3 and 0..5. assign drops the old cells, so sizing again starts from
    // default ones.
    m.assign(static_cast<std::size_t>(filas + 1), std::vector<Celda>(static_cast<std::size_t>(columnas + 1)));
}

template <class Celda>
Celda* cell(MatrizLibro<Celda>& m, int16_t fila, int16_t columna)
{
    // The pointer returned goes into the vector itself, so it holds only until the matrix is sized
    // again.
    if (fila < 0 || columna < 0 || static_cast<std::size_t>(fila) >= m.size()
        || static_cast<std::size_t>(columna) >= m[static_cast<std::size_t>(fila)].size())
        return nullptr;
    return &m[static_cast<std::size_t>(fila)][static_cast<std::size_t>(columna)];
}

// Alignments arrive as float and are stored rounded to the nearest whole number, so 1.9999 becomes
// 2 and not 1.
int16_t align(float a) { return static_cast<int16_t>(std::lround(a)); }

} // namespace

void MatricesLibro::dimensiona(const DisenoLibro& d)
{
    size(titulos, d.FilasTitulo, d.ColumnasTitulo);
    size(campos, d.FilasDetalle, d.ColumnasDetalle);
    // The three total matrices share one size, so the same row and column address a total's title,
    // its page value and its running value.
    size(titulosTotales, d.FilasTotal, d.ColumnasTotal);
    size(totalesPagina, d.FilasTotal, d.ColumnasTotal);
    size(totalesAcumulados, d.FilasTotal, d.ColumnasTotal);
}

bool DefineTituloLibro(MatrizLibro<CeldaTituloLibro>& m, int16_t fila, int16_t columna, const QString& texto,
                       float ancho, float alineacion, int16_t lineaSuperior)
{
    auto* c = cell(m, fila, columna);
    if (!c)
        return false;
    *c = {texto, ancho, align(alineacion), lineaSuperior};
    return true;
}

bool DefineCampoLibro(MatrizLibro<CeldaCampoLibro>& m, int16_t fila, int16_t columna, const QString& campo,
                      const QString& formato, float alineacion, int16_t reglaInferior, int16_t suma)
{
    auto* c = cell(m, fila, columna);
    if (!c)
        return false;
    *c = {campo, formato, align(alineacion), reglaInferior, suma};
    return true;
}

bool DefineTotalLibro(MatrizLibro<CeldaTotalLibro>& m, int16_t fila, int16_t columna, double valor,
                      const QString& formato, float alineacion, int16_t reglaInferior, int16_t imprime)
{
    auto* c = cell(m, fila, columna);
    if (!c)
        return false;
    *c = {valor, formato, align(alineacion), reglaInferior, imprime};
    return true;
}

int16_t CalculaTotalPaginas(double filas, int16_t filasPorPagina)
{
    if (filasPorPagina == 0)
        return 0;
    const long long n = std::llround(filas);
    // A remainder adds one page: 45 rows at 20 a page give 2 + 1 = 3, 40 rows give 2, and no rows
    // give 0.
    return static_cast<int16_t>(n / filasPorPagina + (n % filasPorPagina != 0 ? 1 : 0));
}

int16_t CuentaRegistrosLibro(DisenoLibro& diseno, vt::db::Recordset& rs)
{
    diseno.TotalRegistros = rs.isOpen() ? rs.recordCount() : 0;
    if (rs.isOpen() && rs.recordCount() > 0)
        rs.moveFirst();
    return 0;
}
