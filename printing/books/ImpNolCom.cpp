// The purchases book's steps of the direct book print: title and page size, the amount columns an
// establishment's month uses (up to four and the document total on a set of pages; a second set for the
// rest), the cells of each set, the work table, the job's page count and the print order of the document
// kinds.

#include "printing/books/ImpNolCom.h"

#include "books/purchases/ColumnasLibroCompras.h"
#include "books/purchases/ImprimeCompras.h"
#include "books/purchases/LibroCompras.h"
#include "books/store/CuentasDescuentos.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "session/PrintState.h"

#include <cmath>

namespace {

using vt::books::purchases::ColumnaLibroCompras;

const QString kMonto = QLatin1String(vt::books::purchases::kFormatoMonto);

// The row of the document total, apart from the amount columns: its heading or field closes a set
// of pages, and its sum decides in ImprimirTotalesCom whether any amount column is looked for.
constexpr const ColumnaLibroCompras& kTotal = vt::books::purchases::columnaTotalCompras();

double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

// Where a set of pages starts: the second set continues after the first.
void iniciaJuego(ColumnasLibro& c, bool segunUltima)
{
    // UltimaPrimerJuego is 0 until SubtitulosColImpCom has closed the first set, so the search
    // starts at column 1; afterwards it resumes behind the last column placed.
    c.Ultima = c.UltimaPrimerJuego;
    // The headings run first and find PrimerJuego still 0 on the first set. When the fields and
    // subtitles run it is already filled, so they pass true and let UltimaPrimerJuego tell the
    // sets apart: 0 restarts the count, above 0 continues it from PrimerJuego.
    c.Colocadas = !segunUltima || c.UltimaPrimerJuego > 0 ? c.PrimerJuego : 0;
}

// Runs `celda` for layout columns 6 on, one per amount column of the set and one for the document
// total, up to the last layout column; returns the first column left over.
template <class F>
int16_t columnasDeMonto(ColumnasLibro& c, int16_t columnas, int16_t tipo, F celda)
{
    int16_t col = 6;
    bool total = false;
    while (col <= columnas && !total) {
        // An empty answer means either the last layout column or no amounts left; in both cases
        // the total takes the cell. With 10 columns and six amounts, the first set fills 6 to 9
        // and puts the total in 10, the second fills 6 and 7 and puts it in 8.
        QString t = SiguienteColumnaImpCom(tipo, c, col, columnas);
        if (t.isEmpty()) {
            t = QLatin1String(tipo == 1 ? kTotal.titulo : kTotal.campo);
            total = true;
        }
        celda(col, t);
        ++col;
    }
    return col;
}

} // namespace

void TituloLibroCom(QString& titulo, DisenoLibro& d, bool borrador)
{
    titulo = QStringLiteral("LIBRO DE COMPRAS");
    // An official sheet's top reserve takes more of a portrait page than a draft's company block.
    d.FilasPorPagina = static_cast<int16_t>(gOrientacionImpresora == 1 ? (borrador ? 18 : 17) : (borrador ? 9 : 10));
    d.NuevaPaginaAlFinal = -1;
    d.FilasTitulo = 2;
    d.ColumnasTitulo = 10;
    d.FilasDetalle = 2;
    d.ColumnasDetalle = 10;
    d.FilasTotal = 1;
    d.ColumnasTotal = 10;
}

// Moves Ultima and Colocadas in c, so two calls yield two different columns. Headings, fields and
// subtitles therefore rewind c with iniciaJuego before their own walk.
QString SiguienteColumnaImpCom(int16_t tipo, ColumnasLibro& c, int16_t columna, int16_t columnas)
{
    if (columna >= columnas || c.Colocadas >= c.Cantidad)
        return {};
    for (int i = c.Ultima + 1; i <= 7; ++i) {
        if (!c.ConDatos[static_cast<std::size_t>(i)])
            continue;
        // With columns 1, 3 and 7 flagged, successive calls give 1, 3 and 7; Colocadas then equals
        // Cantidad and ends the walk.
        c.Ultima = static_cast<int16_t>(i);
        ++c.Colocadas;
        const ColumnaLibroCompras* fila = vt::books::purchases::columnaDirectaCompras(i);
        return QLatin1String(tipo == 1 ? fila->titulo : fila->campo);
    }
    return {};
}

void ImprimirTotalesCom(int16_t mes, int32_t sucursal, ColumnasLibro& c, int16_t& letraChica)
{
    // The loop below just raises flags and adds to Cantidad, so the previous establishment's
    // columns have to go first, also for the early returns.
    LimpiaColumnasConDatos(c, 7);
    vt::db::Recordset rs;
    if (!AbrirSumasImpresionCompras(rs, mes, sucursal))
        return;
    if (rs.eof())
        return;
    const double total = num(rs.value(QLatin1String(kTotal.columna)));
    if (total == 0)
        return;
    letraChica = vt::printing::reachesColumn(vt::printing::printedAmountWidth(total), gAnchoColMonto) ? -1 : 0;
    for (const ColumnaLibroCompras& col : vt::books::purchases::kColumnasCompras) {
        // Negative sums count as used too. Sums in direct columns 1, 2 and 5 give Cantidad 3,
        // which fits one set of pages.
        if (col.indiceDirecto > 0 && num(rs.value(QLatin1String(col.columna))) != 0) {
            c.ConDatos[static_cast<std::size_t>(col.indiceDirecto)] = true;
            ++c.Cantidad;
        }
    }
}

void TipoFormatoImpCom(int16_t& tipo, int16_t cantidadColumnas) { tipo = cantidadColumnas <= 4 ? 1 : 2; }

bool ArmarTablaImpCom(vt::db::Recordset& rs, int16_t mes, int32_t sucursal, bool detallado, ColumnasLibro& c,
                      vt::db::Recordset& rs2)
{
    int16_t tipo = 1;
    // Cantidad must already describe this month and establishment, so ImprimirTotalesCom has to
    // run before the table is built.
    TipoFormatoImpCom(tipo, c.Cantidad);
    int16_t anio = 0;
    return detallado ? ArmarImprimeComDetallado(rs, mes, sucursal, tipo, rs2, anio)
                     : ArmarImprimeComTotalizado(rs, mes, sucursal, tipo, rs2, anio);
}

void TitulosColImpCom(MatrizLibro<CeldaTituloLibro>& m, ColumnasLibro& c, int16_t columnas)
{
    iniciaJuego(c, false);
    struct Fija {
        const char *uno, *dos;
        float ancho;
    };
    // The five widths add up to 10.2, the width SubtitulosColImpCom gives its one wide cell; they
    // have to change together.
    static const Fija fijas[] = {{"Nº", "Corr.", 0.9f},
                                 {"Tipo", "Doc.", 2.0f},
                                 {"Nº Doc", "", 2.0f},
                                 {"Fecha", "", 1.4f},
                                 {"Rut", "Nombre", 3.9f}};
    for (int16_t i = 0; i < 5; ++i) {
        DefineTituloLibro(m, 1, i + 1, QString::fromUtf8(fijas[i].uno), fijas[i].ancho, 3, 0);
        DefineTituloLibro(m, 2, i + 1, QString::fromUtf8(fijas[i].dos), fijas[i].ancho, 3, 0);
    }
    int16_t col = columnasDeMonto(c, columnas, 1, [&](int16_t k, const QString& t) {
        DefineTituloLibro(m, 1, k, t, gAnchoColMonto, 3, 0);
        DefineTituloLibro(m, 2, k, QString(), gAnchoColMonto, 3, 0);
    });
    // Set once, which is why the headings come before the fields and subtitles: with six amounts
    // the first set stores 4, and the second leaves that 4 alone.
    if (c.PrimerJuego == 0)
        c.PrimerJuego = c.Colocadas;
    // Columns the set does not use get blank text and width 0, so they take no room on the page.
    for (; col <= columnas; ++col) {
        DefineTituloLibro(m, 1, col, QString(), 0, 3, 0);
        DefineTituloLibro(m, 2, col, QString(), 0, 3, 0);
    }
}

void CamposDetImpCom(MatrizLibro<CeldaCampoLibro>& m, ColumnasLibro& c, bool detallado, int16_t columnas)
{
    iniciaJuego(c, true);
    DefineCampoLibro(m, 1, 1, QStringLiteral("nCorrelativo"), QString(), 2, 0, 0);
    DefineCampoLibro(m, 1, 2, QStringLiteral("sTipoDoc"), QString(), 3, 0, 0);
    if (detallado)
        DefineCampoLibro(m, 1, 3, QStringLiteral("nlNumDoc"), QStringLiteral("00000000000"), 2, 0, 0);
    else
        DefineCampoLibro(m, 1, 3, QStringLiteral("sNumDoc"), QString(), 3, 0, 0);
    DefineCampoLibro(m, 1, 4, QStringLiteral("dtFechaDoc"), QStringLiteral("dd/mm/yy"), 3, 0, 0);
    // With detail the RUT stands on the first line and the name below it; a totalised row puts the
    // name on the first line.
    DefineCampoLibro(m, 1, 5, detallado ? QStringLiteral("sRut") : QStringLiteral("sNombre"), QString(), 1, 0, 0);
    const float alineaciones[] = {2, 3, 2, 3};
    for (int16_t i = 0; i < 4; ++i)
        DefineCampoLibro(m, 2, i + 1, QString(), QString(), alineaciones[i], -1, 0);
    DefineCampoLibro(m, 2, 5, detallado ? QStringLiteral("sNombre") : QString(), QString(), 1, -1, 0);
    int16_t col = columnasDeMonto(c, columnas, 2, [&](int16_t k, const QString& campo) {
        // The field name leads back to its table row for the print format. The Latin-1 buffer
        // lives until this statement ends, so the lookup must not keep the pointer.
        const ColumnaLibroCompras* fila = vt::books::purchases::columnaCompras(campo.toLatin1().constData());
        DefineCampoLibro(m, 1, k, campo, QLatin1String(fila ? fila->formato : nullptr), 2, 0, -1);
        DefineCampoLibro(m, 2, k, QString(), QString(), 2, -1, -1);
    });
    for (; col <= columnas; ++col) {
        DefineCampoLibro(m, 1, col, QString(), QString(), 2, 0, 0);
        DefineCampoLibro(m, 2, col, QString(), QString(), 2, -1, 0);
    }
}

void SubtitulosColImpCom(MatrizLibro<CeldaTituloLibro>& m, int16_t filas, ColumnasLibro& c, int16_t columnas)
{
    for (int16_t f = 1; f <= filas; ++f) {
        // Rewound for each row: without this a second row would go on where the first stopped
        // instead of repeating its columns.
        iniciaJuego(c, true);
        // One cell covers the five fixed columns and cells 2 to 5 have width 0, so the amounts
        // stay under their headings.
        DefineTituloLibro(m, f, 1, QString(), 10.2f, 2, 0);
        const float alineaciones[] = {3, 2, 3, 1};
        for (int16_t i = 0; i < 4; ++i)
            DefineTituloLibro(m, f, i + 2, QString(), 0, alineaciones[i], 0);
        int16_t col = columnasDeMonto(c, columnas, 1, [&](int16_t k, const QString&) {
            DefineTituloLibro(m, f, k, QString(), gAnchoColMonto, 2, 0);
        });
        for (; col <= columnas; ++col)
            DefineTituloLibro(m, f, col, QString(), 0, 3, 0);
    }
    // Has to come after the fields of the same set, since a value above 0 makes iniciaJuego
    // continue. With columns 1, 2, 4, 5 and 7 in use, the first set stores 5 and the second goes
    // on to 7.
    c.UltimaPrimerJuego = c.Ultima;
}

void FormatoTotImpCom(MatrizLibro<CeldaTotalLibro>& m)
{
    for (int16_t col = 1; col <= 10; ++col) {
        const bool monto = col >= 6;
        DefineTotalLibro(m, 1, col, 0, monto ? kMonto : QString(), 2, -1, monto ? -1 : 0);
    }
}

bool CargarTiposDocImpCom()
{
    struct Orden {
        int16_t tipoDoc, orden, origen;
        const char* texto;
    };
    // tipoDoc 0 and 4 occur under both origins 30 and 31, so a kind is told by the pair, not by
    // tipoDoc alone. orden runs from 0 to 10 without a gap.
    static const Orden tipos[] = {{0, 0, 30, "Fact"},
                                  {3, 1, 30, "Fact. Comp"},
                                  {4, 2, 30, "Otros"},
                                  {0, 3, 31, "Fact"},
                                  {4, 4, 31, "Otros"},
                                  {1, 5, 30, "Nota Déb"},
                                  {2, 6, 30, "Nota Créd"},
                                  {5, 7, 30, "Fact. Exen"},
                                  {6, 8, 30, "Nota Créd. F Comp"},
                                  {7, 9, 30, "Nota Déb. F Comp"},
                                  {9, 10, 30, "Fact. Inicio"}};
    for (const Orden& t : tipos) {
        vt::db::Error err;
        if (!GrabaOrdenImpresion(2, t.tipoDoc, t.orden, t.origen, QString::fromUtf8(t.texto), true, err))
            return false;
    }
    return true;
}

void ContarLineasCtasImpCom(double& lineas, int16_t alcance, int16_t mes, int32_t sucursal)
{
    lineas = 0;
    for (int16_t tipo = 1; tipo <= 4; ++tipo) {
        vt::db::Recordset rs;
        if (!AbrirCtasConMovCompras(alcance, rs, mes, sucursal, tipo))
            continue;
        double cuentas = 0;
        for (; rs.isOpen() && !rs.eof(); rs.moveNext())
            ++cuentas;
        // A kind without accounts adds nothing, not even the 7 extra lines. Three accounts in one
        // kind and five in another make 10 + 12 = 22 lines.
        if (cuentas > 0)
            lineas += cuentas + 7;
    }
}

// Counts the pages after the first: 8 lines give 0, 9 to 31 give 1, 32 give 2.
void PaginasCtasImpCom(double& paginas, double lineas)
{
    // The first page of the posting holds eight lines of accounts; each further page 23.
    paginas = lineas <= 8 ? 0 : std::ceil((lineas - 8) / 23.0);
}

void RestarMesesImpCom(int16_t& mesResultado, int16_t& anioResultado, int16_t mes, int16_t anio, int16_t meses)
{
    if (meses < 1 || meses > 12)
        return;
    const int m = mes - meses;
    // For a valid month the difference lies between -11 and 11, so one step of 12 is enough. Month
    // 3 less 5 is -2, hence month 10 of the year before; 12 less 12 is 0, hence month 12 of the
    // year before.
    mesResultado = static_cast<int16_t>(m > 0 ? m : m + 12);
    anioResultado = static_cast<int16_t>(m > 0 ? anio : anio - 1);
}

void ImprimirTotalesSucursalesCom(double& paginas, double& documentos, double& sucursalesConDocumentos,
                                  vt::db::Recordset& sucursales, int16_t mes, int16_t documentosPorPagina, bool libro,
                                  bool resumenF29, bool centralizacion, bool borrador, ColumnasLibro& columnas,
                                  std::vector<bool>& marcas)
{
    paginas = documentos = sucursalesConDocumentos = 0;
    for (; sucursales.isOpen() && !sucursales.eof(); sucursales.moveNext()) {
        const auto id = static_cast<int32_t>(sucursales.value(QStringLiteral("nlNumItem")).toLongLong());
        int16_t letraChica = 0;
        // The number of sets depends on this establishment's columns, so they are worked out
        // before its pages. Afterwards columnas describes the last establishment walked, and
        // printing another one needs a fresh call.
        ImprimirTotalesCom(mes, id, columnas, letraChica);
        const auto k = static_cast<std::size_t>(std::max(id, 0));
        if (marcas.size() <= k)
            marcas.resize(k + 1, false);
        // Cleared before counting, so a mark from an earlier job does not survive for an
        // establishment without documents.
        marcas[k] = false;
        double cuenta = 0;
        ContarComprasMes(cuenta, mes, id);
        if (cuenta <= 0)
            continue;
        marcas[k] = true;
        sucursalesConDocumentos += 1;
        if (libro) {
            documentos += cuenta;
            // A second set of pages prints the book twice over.
            paginas += CalculaTotalPaginas(cuenta, documentosPorPagina) * (columnas.Cantidad > 4 ? 2 : 1);
        }
        if (resumenF29)
            paginas += gPaginasResumenF29;
        // The centralisation's body prints nothing here: one page, its heading.
        if (centralizacion)
            paginas += 1;
    }
    // The consolidated pages print in a draft only (the book driver), so only a draft counts them.
    if (sucursalesConDocumentos > 1 && borrador) {
        // libro is not consulted here: the purchases book adds no consolidated pages of its own,
        // and documentos stays the sum over the establishments.
        if (resumenF29)
            paginas += gPaginasResumenF29;
        if (centralizacion)
            paginas += 1;
    }
}
