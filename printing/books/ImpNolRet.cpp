// The withholdings book's steps of the direct book print: the layout of the book of one establishment (kind
// 1) with its tax summary, and of the consolidated print over establishments (kind 11: one row per
// establishment with its withheld tax by group, then the consolidated summary); the rows, the page count
// and the closing summary.

#include "printing/books/ImpNolRet.h"

#include "books/store/BasesLibros.h"
#include "books/store/Establecimientos.h"
#include "books/withholdings/ColumnasLibroRetenciones.h"
#include "books/withholdings/ListadosRet.h"
#include "books/withholdings/Retenciones.h"
#include "books/withholdings/TotalesRet.h"
#include "common/Conversions.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "printing/books/BookTable.h"
#include "printing/page/PrtWin.h"

#include <QLocale>
#include <cmath>

namespace {

using vt::books::withholdings::ColumnaLibroRetenciones;

const QString kMonto = QLatin1String(vt::books::withholdings::kFormatoMonto);
constexpr float kAnchoMonto = 2.9f;
const QString kTitulo = QStringLiteral("LIBRO DE RETENCIONES Y HONORARIOS");

using vt::printing::amountText;

// Returns false in every case, so a failed step can report its error and end its method with one
// return.
bool shown(const vt::db::Error& err)
{
    vt::books::dbCallFailed(err);
    vt::books::showDbError(err.number, err.text);
    return false;
}

} // namespace

void NombreLibroRet(QString& titulo, DisenoLibro& d, QString& subtitulo, bool borrador)
{
    titulo = kTitulo;
    subtitulo = QStringLiteral("Retenciones");
    d.FilasPorPagina = borrador ? 9 : 10;
    d.FilasTitulo = 2;
    d.ColumnasTitulo = 8;
    d.FilasDetalle = 2;
    d.ColumnasDetalle = 8;
    d.FilasTotal = 1;
    d.ColumnasTotal = 8;
    // ImprimeResumenImptoRet may print on under the last table, so this book does not ask for a
    // new page at its end as the purchases and remunerations books do.
    d.NuevaPaginaAlFinal = 0;
}

void TitulosLibroRet(MatrizLibro<CeldaTituloLibro>& m)
{
    // Four of the eight cells are filled here; the others start empty and take their titles from
    // the column table below.
    struct Col {
        const char *uno, *dos;
        float ancho;
        int alin;
    } cols[8] = {{"Rut, Nombre", "Dirección", 6.5f, 1},
                 {"Tipo", "Retención", 2.5f, 3},
                 {"Día de", "Pago", 1.2f, 3},
                 {"Nº", "Documento", 2.0f, 3}};
    // kPrimeraColumnaMonto counts from 1 and the array from 0: column 5, where the totals layout
    // begins its amounts, is index 4. The column table must not hold more rows than the cells
    // left.
    int16_t c = vt::books::withholdings::kPrimeraColumnaMonto - 1;
    for (const ColumnaLibroRetenciones& k : vt::books::withholdings::kColumnasRetenciones)
        cols[c++] = {k.tituloDirecto, k.tituloDirecto2, kAnchoMonto, 3};
    for (c = 1; c <= 8; ++c) {
        const Col& k = cols[c - 1];
        DefineTituloLibro(m, 1, c, QString::fromUtf8(k.uno), k.ancho, static_cast<float>(k.alin), 0);
        DefineTituloLibro(m, 2, c, QString::fromUtf8(k.dos), k.ancho, static_cast<float>(k.alin), 0);
    }
}

// The cells are bound by name to both listings of AbreRegistrosLibroRet, so a field renamed here
// has to be renamed in its totalised query too.
void CamposLibroRet(MatrizLibro<CeldaCampoLibro>& m)
{
    DefineCampoLibro(m, 1, 1, QStringLiteral("cRutRef"), QString(), 1, 0, 0);
    DefineCampoLibro(m, 1, 2, QStringLiteral("cTipoRet"), QString(), 1, 0, 0);
    DefineCampoLibro(m, 1, 3, QStringLiteral("nDia"), QStringLiteral("00"), 3, 0, 0);
    DefineCampoLibro(m, 1, 4, QStringLiteral("nlNumDoctxt"), QString(), 3, 0, 0);
    int16_t c = vt::books::withholdings::kPrimeraColumnaMonto;
    for (const ColumnaLibroRetenciones& k : vt::books::withholdings::kColumnasRetenciones)
        DefineCampoLibro(m, 1, c++, QLatin1String(k.campo), QLatin1String(k.formato), 2, 0, -1);
    DefineCampoLibro(m, 2, 1, QStringLiteral("sDireccion"), QString(), 1, -1, 0);
    for (c = 2; c <= 8; ++c)
        DefineCampoLibro(m, 2, c, QString(), QString(), 2, -1, 0);
}

void TitulosTotalesLibroRet(MatrizLibro<CeldaTituloLibro>& m, int16_t filasTotales)
{
    for (int16_t r = 1; r <= filasTotales; ++r) {
        const int16_t regla = r == filasTotales ? -1 : 0;
        // The first cell is as wide as the four fixed columns together (6.5 + 2.5 + 1.2 + 2.0 =
        // 12.2) and 2 to 4 take no width, so the amounts stay in line.
        for (int16_t c = 1; c <= 8; ++c)
            DefineTituloLibro(m, r, c, QString(), c == 1 ? 12.2f : c <= 4 ? 0.0f : kAnchoMonto, 3, regla);
    }
}

void TotalesLayoutLibroRet(MatrizLibro<CeldaTotalLibro>& m)
{
    for (int16_t c = 1; c <= 8; ++c)
        DefineTotalLibro(m, 1, c, 0, c >= 5 ? kMonto : QString(), 2, -1, c >= 5 ? -1 : 0);
}

bool AbreRegistrosLibroRet(vt::db::Recordset& rs, int16_t mes, int32_t sucursal, bool detallado)
{
    if (detallado)
        return AbrirRetencionesMes(rs, mes, sucursal, 4);
    const vt::books::ListingQuery q = vt::books::totalizedListing(mes, sucursal, 4);
    if (!vt::books::prepareListing())
        return false;
    vt::db::Error err;
    // The listing is wrapped to give it the names CamposLibroRet asks for: sNombre is repeated as
    // cRutRef, so the name lands in the first cell, and nDia is null, which leaves the day without
    // a value.
    rs = vt::books::booksDatabase().openRecordset(
        QStringLiteral("SELECT L.*, L.sNombre AS cRutRef, Null AS nDia FROM (") + q.sql + QStringLiteral(") AS L"),
        q.params, err);
    if (!err.ok()) {
        rs.close();
        return shown(err);
    }
    return true;
}

void CuentaPaginasLibroRet(double& paginas, double& filas, double& sucursalesConFilas, vt::db::Recordset& sucursales,
                           int16_t mes, DisenoLibro& d, bool libro, bool resumenF29, bool centralizacion, bool borrador,
                           std::vector<bool>& marcas)
{
    paginas = 0;
    filas = 0;
    sucursalesConFilas = 0;
    // Starts from the first row wherever the recordset stands, unlike the counts of the other two
    // books, and leaves it at its end.
    for (sucursales.moveFirst(); sucursales.isOpen() && !sucursales.eof(); sucursales.moveNext()) {
        const auto id = static_cast<int32_t>(sucursales.value(QStringLiteral("nlNumItem")).toLongLong());
        marcas.resize(static_cast<std::size_t>(std::max(id, 0) + 1), false);
        marcas[static_cast<std::size_t>(std::max(id, 0))] = false;
        double cuenta = 0;
        ContarReten(cuenta, mes, id);
        if (cuenta == 0)
            continue;
        marcas[static_cast<std::size_t>(std::max(id, 0))] = true;
        sucursalesConFilas += 1;
        if (libro) {
            filas += cuenta;
            paginas += CalculaTotalPaginas(cuenta, d.FilasPorPagina);
            double grupos = 0;
            // The summary has one row per group, so the number of groups decides whether it fits
            // under the last rows of the book.
            CuentaGruposRetencion(grupos, mes, id);
            // The check on FilasPorPagina keeps the remainder below from dividing by zero.
            if (grupos >= 1 && d.FilasPorPagina > 0) {
                // Rows on the last page, 0 when it is exactly full: 23 rows at 9 a page leave 5.
                const int r = static_cast<int>(std::llround(cuenta)) % d.FilasPorPagina;
                // Handed back through d as well: after the walk it holds the value of the last
                // establishment that reached this line.
                d.FilasUltimaPagina = static_cast<int16_t>(r);
                // The page the summary of withheld taxes starts, as its print decides it.
                if (vt::printing::withheldSummaryTakesNewPage(d.FilasUltimaPagina, grupos, borrador))
                    paginas += 1;
            }
        }
        if (resumenF29)
            paginas += 1;
        if (centralizacion)
            paginas += 1;
    }
    // The consolidated pages print in a draft only (the book driver), so only a draft counts them.
    if (sucursalesConFilas > 1 && borrador) {
        if (libro) {
            // One row per establishment on the consolidated layout's pages, then its summary.
            DisenoLibro consolidado;
            QString titulo;
            NombreConsolidadoRet(titulo, consolidado);
            paginas += CalculaTotalPaginas(sucursalesConFilas, consolidado.FilasPorPagina);
            double grupos = 0;
            // Establishment 0 lifts the filter, so the groups of the whole month are counted; one
            // used by three establishments counts once.
            CuentaGruposRetencion(grupos, mes, 0);
            // Ten establishments on pages of 8 leave 2 rows; in a draft, up to 8 groups still go
            // beneath them.
            const auto r = static_cast<int16_t>(std::llround(sucursalesConFilas) % consolidado.FilasPorPagina);
            if (grupos >= 1 && vt::printing::withheldSummaryTakesNewPage(r, grupos, borrador))
                paginas += 1;
        }
        if (resumenF29)
            paginas += 1;
        if (centralizacion)
            paginas += 1;
    }
}

void BrutoExcedeColumna(int16_t mes, int32_t sucursal, bool& letraChica)
{
    vt::db::Recordset rs;
    if (!AbrirSumasMesRetenciones(rs, mes, sucursal))
        return;
    const QVariant v = rs.value(QLatin1String(vt::books::withholdings::kColumnaBruto.sumaMes));
    const double bruto = v.isNull() ? 0 : v.toDouble();
    rs.close();
    if (bruto == 0)
        return;
    // Dividing by 567 turns the measured text into centimetres, and 0.2 is added on top: a width
    // of 1531 gives 2.70 and then 2.90, which counts as too wide.
    const double cm = Redondear(AnchoTextoImpresora(amountText(bruto)) / 567.0, 2) + 0.2;
    // Rounded again because adding 0.2 can leave a binary remainder next to the limit. The literal
    // is a double; kAnchoMonto is a float that widens to slightly more than 2.9, so against it an
    // exact 2.90 would not count as too wide.
    letraChica = Redondear(cm, 2) >= 2.9;
}

void FilasUltimaPaginaRet(int16_t& filas, int16_t mes, int32_t sucursal, const DisenoLibro& d)
{
    double cuenta = 0;
    ContarReten(cuenta, mes, sucursal);
    // Gives 0 both for no rows and for a full last page; withheldSummaryTakesNewPage answers yes
    // to either. At 10 a page, 30 rows give 0 and 34 give 4.
    filas = cuenta == 0 || d.FilasPorPagina == 0 ? 0 : static_cast<int16_t>(std::llround(cuenta) % d.FilasPorPagina);
}

void NombreConsolidadoRet(QString& titulo, DisenoLibro& d)
{
    titulo = kTitulo;
    d.FilasPorPagina = 8;
    d.FilasTitulo = 3;
    d.ColumnasTitulo = 4;
    d.FilasDetalle = 2;
    d.ColumnasDetalle = 4;
    d.FilasTotal = 2;
    d.ColumnasTotal = 4;
}

void NombreResumenImptoRet(QString& titulo, DisenoLibro& d, QString& subtitulo, int16_t tipo, bool borrador)
{
    titulo = kTitulo;
    subtitulo = tipo == 11 ? QStringLiteral("CONSOLIDADO DE RENTAS E IMPUESTOS RETENIDOS")
                           : QStringLiteral("Resumen de Impuestos Retenidos");
    // Also the limit withheldSummaryTakesNewPage compares with, so a change here moves the page
    // breaks of the print and the page count alike.
    d.FilasPorPagina = borrador ? 10 : 11;
    d.FilasTitulo = 2;
    d.ColumnasTitulo = 6;
    d.FilasDetalle = 1;
    d.ColumnasDetalle = 6;
    d.FilasTotal = 1;
    d.ColumnasTotal = 6;
    d.NuevaPaginaAlFinal = 0;
}

void TitulosResumenImptoRet(MatrizLibro<CeldaTituloLibro>& m, const DisenoLibro&, int16_t tipo)
{
    const bool c11 = tipo == 11;
    // Column 5 exists in both kinds, so the positions of the others do not shift; outside kind 11
    // it has no title and width 0.
    QString uno[6] = {QStringLiteral("Tipo"), {}, {}, {}, c11 ? QStringLiteral("Ingreso en") : QString(), {}};
    QString dos[6] = {{}, {}, {}, {}, c11 ? QStringLiteral("Arcas Fiscales") : QString(), {}};
    for (const ColumnaLibroRetenciones& k : vt::books::withholdings::kColumnasRetenciones) {
        uno[k.columnaResumen - 1] = QString::fromUtf8(k.tituloResumen[0]);
        dos[k.columnaResumen - 1] = QString::fromUtf8(k.tituloResumen[1]);
    }
    for (int16_t c = 1; c <= 6; ++c) {
        const float ancho = c == 5 && !c11 ? 0.0f : 4.0f;
        DefineTituloLibro(m, 1, c, uno[c - 1], ancho, 3, 0);
        DefineTituloLibro(m, 2, c, dos[c - 1], ancho, 3, 0);
    }
}

void CamposResumenImptoRet(MatrizLibro<CeldaCampoLibro>& m, const DisenoLibro&, int16_t tipo)
{
    const bool c11 = tipo == 11;
    DefineCampoLibro(m, 1, 1, QStringLiteral("cTipoRet"), QString(), 1, -1, 0);
    for (const ColumnaLibroRetenciones& k : vt::books::withholdings::kColumnasRetenciones)
        DefineCampoLibro(m, 1, k.columnaResumen, QLatin1String(k.sumaGrupo), QLatin1String(k.formato), 2, -1, -1);
    // Outside kind 11 the cell is bound to no field and carries no flags, to match the zero width
    // of its heading.
    DefineCampoLibro(m, 1, 5, c11 ? QStringLiteral("TArcaFiscal") : QString(), c11 ? kMonto : QString(), 2,
                     c11 ? -1 : 0, c11 ? -1 : 0);
}

void TotalesLayoutResumenImptoRet(MatrizLibro<CeldaTotalLibro>& m, const DisenoLibro&, int16_t tipo)
{
    for (int16_t c = 1; c <= 6; ++c) {
        const bool imprime = c != 1 && (c != 5 || tipo == 11);
        DefineTotalLibro(m, 1, c, 0, imprime ? kMonto : QString(), 2, -1, imprime ? -1 : 0);
    }
}

void TitulosTotalesResumenImptoRet(MatrizLibro<CeldaTituloLibro>& m, const DisenoLibro&, int16_t filasTotales,
                                   int16_t tipo)
{
    for (int16_t r = 1; r <= filasTotales; ++r)
        for (int16_t c = 1; c <= 6; ++c)
            DefineTituloLibro(m, r, c, QString(), c == 5 && tipo != 11 ? 0.0f : 4.0f, 3, r == filasTotales ? -1 : 0);
}

void ImprimeResumenImptoRet(int16_t tipo, int16_t mes, int32_t sucursal, bool saltoDespues, int16_t filasUltimaPagina,
                            bool borrador)
{
    double total = 0;
    SumaTotalMesRetenciones(total, mes, sucursal);
    // A month with nothing withheld prints no summary and also skips the closing page break, even
    // with saltoDespues.
    if (total == 0)
        return;
    QString titulo, subtitulo;
    DisenoLibro d;
    NombreResumenImptoRet(titulo, d, subtitulo, tipo, borrador);
    vt::db::Recordset rs;
    if (!AbrirResumenImpuestos(rs, mes, sucursal))
        return;
    // Must come before the page decision below, which reads d.TotalRegistros as the number of
    // groups.
    CuentaRegistrosLibro(d, rs);
    MatricesLibro m;
    m.dimensiona(d);
    TitulosResumenImptoRet(m.titulos, d, tipo);
    CamposResumenImptoRet(m.campos, d, tipo);
    TitulosTotalesResumenImptoRet(m.titulosTotales, d, d.FilasTotal, tipo);
    TotalesLayoutResumenImptoRet(m.totalesPagina, d, tipo);
    TotalesLayoutResumenImptoRet(m.totalesAcumulados, d, tipo);
    vt::db::Recordset suc;
    // CuentaPaginasLibroRet counts with this same test; if one of them stops using it, the page
    // count and the print drift apart.
    if (vt::printing::withheldSummaryTakesNewPage(filasUltimaPagina, d.TotalRegistros, borrador)) {
        NuevaPagina();
        // suc is opened just for the company block of a new page; below an existing table it stays
        // closed.
        AbrirSucursal(suc, sucursal);
        IniciaPaginaLibro(mes, titulo, suc, false, subtitulo);
    } else {
        // Below the table the page already holds: its company block is printed, and printing it
        // again would put the cursor back at the top, over that table.
        SaltaLineas(1);
        ImprimeCabeceraLibro(false, suc, subtitulo, false);
    }
    ImprimeLibroDirecto(rs, d, m, false, suc, subtitulo, false);
    if (saltoDespues)
        NuevaPagina();
}

bool vt::printing::withheldSummaryTakesNewPage(int16_t filasUltimaPagina, double grupos, bool borrador)
{
    DisenoLibro d;
    QString titulo, subtitulo;
    // Kind 1 serves for both kinds, since the kind changes the subtitle and not the rows a page.
    NombreResumenImptoRet(titulo, d, subtitulo, 1, borrador);
    // 0 means there is no partly filled page to continue on. In a draft the limit is 10: 6 rows
    // and 4 groups stay together, 6 rows and 5 groups need a new page.
    return filasUltimaPagina == 0 || filasUltimaPagina + grupos > d.FilasPorPagina;
}

bool CuentaGruposRetencion(double& grupos, int16_t mes, int32_t sucursal)
{
    vt::db::Error err;
    if (!vt::books::prepareListing())
        return false;
    // The inner query yields one row per group and the outer one counts them, so two withholding
    // types of the same group count once. Types without a row in the parameter table drop out
    // through the join.
    QString sql = QStringLiteral("SELECT Count(*) AS nTipoReten FROM (SELECT P.nbGrpRetenc AS nbTipoReten "
                                 "FROM Retenciones AS R INNER JOIN par.ParRetenciones_v32 AS P ON R.nbTipo = P.lId "
                                 "WHERE R.nMesWrk = ?");
    QVariantList params{mes};
    // Condition and value are added together, after the month, because the placeholders are filled
    // by position. 0 means all establishments.
    if (sucursal != 0) {
        sql += QStringLiteral(" AND R.nlNumItemSuc = ?");
        params << sucursal;
    }
    sql += QStringLiteral(" GROUP BY P.nbGrpRetenc)");
    const QVariant n = vt::books::booksDatabase().scalar(sql, params, err);
    if (!err.ok())
        return shown(err);
    // Written on success alone; the callers here start from 0, so a failure reads as no groups.
    grupos = n.toDouble();
    return true;
}

void TitulosConsolidadoRet(MatrizLibro<CeldaTituloLibro>& m)
{
    DefineTituloLibro(m, 1, 1, QStringLiteral(" "), 6.5f, 3, 0);
    // 10.5 is three times 3.5: the heading spans columns 2 to 4, and the cells of 3 and 4 in this
    // row have width 0.
    DefineTituloLibro(m, 1, 2, QStringLiteral("Impuesto Retenido"), 10.5f, 3, -1);
    DefineTituloLibro(m, 1, 3, QString(), 0, 3, 0);
    DefineTituloLibro(m, 1, 4, QString(), 0, 3, 0);
    DefineTituloLibro(m, 2, 1, QStringLiteral(" "), 6.5f, 3, 0);
    // Rows 2 and 3 name the six taxes in the order of the two detail lines of
    // CamposConsolidadoRet, so moving one means moving the other.
    DefineTituloLibro(m, 2, 2, QStringLiteral("Honorarios"), 3.5f, 3, -1);
    DefineTituloLibro(m, 2, 3, QStringLiteral("Partic.Directores"), 3.5f, 3, -1);
    DefineTituloLibro(m, 2, 4, QStringLiteral("Impto.Adic.tasas varias"), 3.5f, 3, -1);
    DefineTituloLibro(m, 3, 1, QString(), 6.5f, 3, 0);
    DefineTituloLibro(m, 3, 2, QStringLiteral("Rentas Cap.Mobil."), 3.5f, 3, 0);
    DefineTituloLibro(m, 3, 3, QString::fromUtf8("Retención a Mineros"), 3.5f, 3, 0);
    DefineTituloLibro(m, 3, 4, QStringLiteral("Impto.Adic. 35%"), 3.5f, 3, 0);
}

void CamposConsolidadoRet(MatrizLibro<CeldaCampoLibro>& m)
{
    DefineCampoLibro(m, 1, 1, QStringLiteral("sNomSuc"), QString(), 1, 0, 0);
    DefineCampoLibro(m, 1, 2, QStringLiteral("ndHonora"), kMonto, 2, 0, -1);
    DefineCampoLibro(m, 1, 3, QStringLiteral("ndPartDir"), kMonto, 2, 0, -1);
    DefineCampoLibro(m, 1, 4, QStringLiteral("ndImpAdTasas"), kMonto, 2, 0, -1);
    DefineCampoLibro(m, 2, 1, QString(), QString(), 1, -1, 0);
    DefineCampoLibro(m, 2, 2, QStringLiteral("ndRenCapMob"), kMonto, 2, -1, -1);
    DefineCampoLibro(m, 2, 3, QStringLiteral("ndRetMin"), kMonto, 2, -1, -1);
    DefineCampoLibro(m, 2, 4, QStringLiteral("ndImpAd35"), kMonto, 2, -1, -1);
}

void TitulosTotalesConsolidadoRet(MatrizLibro<CeldaTituloLibro>& m, int16_t filasTotales)
{
    for (int16_t r = 1; r <= filasTotales; ++r)
        for (int16_t c = 1; c <= 4; ++c)
            DefineTituloLibro(m, r, c, QString(), c == 1 ? 6.5f : 3.5f, 3, r == filasTotales ? -1 : 0);
}

void TotalesLayoutConsolidadoRet(MatrizLibro<CeldaTotalLibro>& m)
{
    for (int16_t r = 1; r <= 2; ++r)
        for (int16_t c = 1; c <= 4; ++c)
            DefineTotalLibro(m, r, c, 0, c == 1 ? QString() : kMonto, 2, r == 2 ? -1 : 0, c == 1 ? 0 : -1);
}

bool AbreRegistrosConsolidadoRet(vt::db::Recordset& rs, int16_t mes)
{
    if (!vt::books::prepareListing())
        return false;
    vt::db::Error err;
    // The establishments' names live in the definitions database: they enter as bound values.
    auto ids = vt::books::booksDatabase().openRecordset(
        QStringLiteral("SELECT DISTINCT nlNumItemSuc FROM Retenciones WHERE nMesWrk = ? ORDER BY nlNumItemSuc"), {mes},
        err);
    if (!err.ok())
        return shown(err);
    // Becomes an inline table of number and name with one SELECT per establishment; the first
    // names the columns, the others follow by UNION ALL. For establishments 1 and 3 the bound
    // values are 1, its name, 3, its name, and then the month.
    QString nombres;
    QVariantList params;
    for (; !ids.eof(); ids.moveNext()) {
        const auto id = static_cast<int32_t>(ids.value(0).toLongLong());
        nombres += nombres.isEmpty() ? QStringLiteral("SELECT ? AS nlNumItemSuc, ? AS sNomSuc")
                                     : QStringLiteral(" UNION ALL SELECT ?, ?");
        params << id << NombreSucursal(id);
    }
    // Without establishments the statement still needs a table to join; WHERE 0 gives one with the
    // right columns and no rows.
    if (nombres.isEmpty())
        nombres = QStringLiteral("SELECT 0 AS nlNumItemSuc, '' AS sNomSuc WHERE 0");
    // Builds the sum of the tax over a list of groups; rows of other groups and null taxes add 0.
    // The list is pasted into the SQL text, so it has to be a literal.
    auto grupo = [](const char* lista) {
        return QStringLiteral("Sum(IIf(P.nbGrpRetenc IN (") + QLatin1String(lista)
               + QStringLiteral("), Nz(R.ndImpto, 0), 0))");
    };
    // Bound last because the month's condition stands after the joined table of names in the
    // statement.
    params << mes;
    // One row per establishment with its six taxes side by side, under the names
    // CamposConsolidadoRet binds. Groups 2 and 4 share ndPartDir, and group 37 is the one reduced
    // by its credit.
    rs = vt::books::booksDatabase().openRecordset(
        QStringLiteral("SELECT S.sNomSuc AS sNomSuc, ") + grupo("1") + QStringLiteral(" AS ndHonora, ") + grupo("2, 4")
            + QStringLiteral(" AS ndPartDir, ") + grupo("3") + QStringLiteral(" AS ndImpAdTasas, ") + grupo("30")
            + QStringLiteral(" AS ndRenCapMob, ") + grupo("35")
            + QStringLiteral(" AS ndRetMin, Sum(IIf(P.nbGrpRetenc = 37, Nz(R.ndImpto, 0) - Nz(R.ndCredito, 0), 0)) "
                             "AS ndImpAd35 FROM Retenciones AS R INNER JOIN par.ParRetenciones_v32 AS P "
                             "ON R.nbTipo = P.lId INNER JOIN (")
            + nombres
            + QStringLiteral(") AS S ON R.nlNumItemSuc = S.nlNumItemSuc WHERE R.nMesWrk = ? "
                             "GROUP BY R.nlNumItemSuc, S.sNomSuc ORDER BY R.nlNumItemSuc"),
        params, err);
    if (!err.ok()) {
        rs.close();
        return shown(err);
    }
    return true;
}
