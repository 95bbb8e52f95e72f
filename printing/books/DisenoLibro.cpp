// The direct-print layout of a book: the layout record, the cells of its heading, detail and totals
// matrices, and the steps that define cells and count pages.

#include "printing/books/DisenoLibro.h"

#include "books/store/BasesLibros.h"
#include "common/Conversions.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "printing/page/PrtWin.h"

#include <QLocale>

#include <cmath>

namespace {

// Dimensions are counts, so one more row and column is allocated: 2 by 3 gives 3 by 4 cells, and
// index [2][3] is valid. The assign replaces the whole matrix, so cells defined earlier return to
// their defaults.
template <class Celda>
void size(MatrizLibro<Celda>& m, int filas, int columnas)
{
    m.assign(static_cast<std::size_t>(filas + 1), std::vector<Celda>(static_cast<std::size_t>(columnas + 1)));
}

// The pointer refers to storage inside the matrix and is lost when the matrix is dimensioned
// again. A matrix not yet dimensioned has no rows, so every index gives null.
template <class Celda>
Celda* cell(MatrizLibro<Celda>& m, int16_t fila, int16_t columna)
{
    if (fila < 0 || columna < 0 || static_cast<std::size_t>(fila) >= m.size()
        || static_cast<std::size_t>(columna) >= m[static_cast<std::size_t>(fila)].size())
        return nullptr;
    return &m[static_cast<std::size_t>(fila)][static_cast<std::size_t>(columna)];
}

int16_t align(float a) { return static_cast<int16_t>(std::lround(a)); }

} // namespace

// The layout's counts must be set before this call, and cells defined after it. The three totals
// matrices share one size, so a row and column pair names the same position in each. The
// accumulated totals are emptied too, so a call between pages would lose them.
void MatricesLibro::dimensiona(const DisenoLibro& d)
{
    size(titulos, d.FilasTitulo, d.ColumnasTitulo);
    size(campos, d.FilasDetalle, d.ColumnasDetalle);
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

// The whole cell is replaced and Entera is not among the values given, so it falls back to 0. Set
// it after defining the field.
bool DefineCampoLibro(MatrizLibro<CeldaCampoLibro>& m, int16_t fila, int16_t columna, const QString& campo,
                      const QString& formato, float alineacion, int16_t reglaInferior, int16_t suma)
{
    auto* c = cell(m, fila, columna);
    if (!c)
        return false;
    *c = {campo, formato, align(alineacion), reglaInferior, suma};
    return true;
}

// Redefining a cell also overwrites whatever sum its Valor held.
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
    // A partial page counts as a full one: 45 rows at 20 per page give 2 and a remainder of 5, so
    // 3 pages.
    return static_cast<int16_t>(n / filasPorPagina + (n % filasPorPagina != 0 ? 1 : 0));
}

int16_t CuentaRegistrosLibro(DisenoLibro& diseno, vt::db::Recordset& rs)
{
    diseno.TotalRegistros = rs.isOpen() ? rs.recordCount() : 0;
    // The print starts at the current row, so the cursor goes back to the first one. An empty or
    // closed recordset is not moved.
    if (rs.isOpen() && rs.recordCount() > 0)
        rs.moveFirst();
    return 0;
}

void LimpiaColumnasConDatos(ColumnasLibro& c, int16_t cantidad)
{
    c.Cantidad = c.Colocadas = c.PrimerJuego = c.Ultima = c.UltimaPrimerJuego = 0;
    // Index `cantidad` is included and the array size caps the loop. With 3, switches 0 to 3 are
    // cleared and 4 to 8 keep their values.
    for (int i = 0; i <= cantidad && i < static_cast<int>(c.ConDatos.size()); ++i)
        c.ConDatos[static_cast<std::size_t>(i)] = false;
}

// Updates the matching rows if there are some, otherwise inserts one. Without conOrigen the match
// ignores origin, so the update gives every row of that book and document type the same
// nbTipoOrigen.
bool GrabaOrdenImpresion(int16_t nbLibro, int16_t nbTipoDoc, int16_t nbOrdenImp, int16_t nbTipoOrigen,
                         const QString& sDescripImpre, bool conOrigen, vt::db::Error& err)
{
    vt::db::Database& db = vt::books::definitionsDatabase();
    QString clave = QStringLiteral(" WHERE nbLibro = ? AND nbTipoDoc = ?");
    QVariantList p{nbLibro, nbTipoDoc};
    if (conOrigen) {
        clave += QStringLiteral(" AND nbTipoOrigen = ?");
        p << nbTipoOrigen;
    }
    const QVariant hay = db.scalar(QStringLiteral("SELECT Count(*) FROM OrdenImpresion") + clave, p, err);
    // Stops here because a failed count would otherwise read as 0 and lead to an insert.
    if (!err.ok())
        return false;
    // Placeholders are positional: the three new values come first, then the key values in `p`, in
    // the order `clave` names them.
    if (hay.toInt() > 0)
        return db.execute(QStringLiteral("UPDATE OrdenImpresion SET nbTipoOrigen = ?, nbOrdenImp = ?, "
                                         "sDescripImpre = ?")
                              + clave,
                          QVariantList{nbTipoOrigen, nbOrdenImp, sDescripImpre} + p, err);
    return db.execute(QStringLiteral("INSERT INTO OrdenImpresion (nbLibro, nbTipoDoc, nbTipoOrigen, nbOrdenImp, "
                                     "sDescripImpre) VALUES (?, ?, ?, ?, ?)"),
                      {nbLibro, nbTipoDoc, nbTipoOrigen, nbOrdenImp, sDescripImpre}, err);
}

namespace vt::printing {

QString amountText(double v)
{
    // The English locale fixes the comma as thousands separator whatever the machine's settings.
    // The sign is dropped before rounding and shown as parentheses: -1234.5 becomes "(1,235)".
    const QString t = QLocale(QLocale::English).toString(std::llround(std::fabs(v)));
    return v < 0 ? QStringLiteral("(") + t + QStringLiteral(")") : t;
}

double printedAmountWidth(double v) { return Redondear(AnchoTextoImpresora(amountText(v)) / 567.0 + 0.2, 2); }

bool reachesColumn(double ancho, float anchoColumna)
{
    // Without rounding, a float 2.2 widens to about 2.20000005 and a printed width of exactly 2.2
    // would seem to fit.
    return ancho >= Redondear(static_cast<double>(anchoColumna), 2);
}

} // namespace vt::printing
