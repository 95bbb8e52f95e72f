// The sales book's centralisation over three pages (net sales, returns and VAT; other taxes, withholdings
// and the construction credit; the posting summary with the detail by credit account), the receipts summary
// printed after the book, and the two routines that build a table from matrices of texts.

#include "printing/books/SalesCentralisation.h"

#include "books/sales/TotalesCuentas.h"
#include "books/sales/TotalesVentas.h"
#include "books/store/Establecimientos.h"
#include "platform/db/Recordset.h"
#include "platform/locale/Locale.h"
#include "printing/books/BookTable.h"
#include "printing/books/ImpNolVen.h"
#include "printing/page/PrtWin.h"
#include "session/SalesState.h"

#include <algorithm>

namespace {

using vt::printing::FontRecord;

// Amounts without decimals. The second part of the pattern puts negatives in parentheses, so -1500
// prints as (1,500) with the locale's separator; zero falls under the first part and prints as 0.
QString monto(double v) { return vt::locale::Format(v, QStringLiteral("#,##0;(#,##0)")).trimmed(); }
// The currency sign goes in front of the finished text, so a negative total reads $(1,500).
QString total(double v) { return QStringLiteral("$") + monto(v); }

// The layout kinds of the matrix routines: width of the wide column and which it is, heading
// alignment, bold rows, and whether rows are printed.
struct TipoMatriz {
    // Counted from 1; every other column is 3 wide, see anchoColumna.
    int16_t columnaAncha;
    float anchoAncha;
    int16_t alineacionEncabezado;
    // Concerns the row font only; the heading font is bold in every kind.
    bool negrita;
};
// Looked up as tipo - 1. Kinds 2 and 4 are the total rows under kinds 1 and 3 and have to match
// their overall width. Kind 3 with four columns measures 3 + 6 + 3 + 3 = 15 and kind 4 with three
// columns 9 + 3 + 3 = 15, its first cell spanning number and name. If one width changes alone, the
// totals no longer stand under their amounts.
constexpr TipoMatriz kTipos[] = {{1, 4, 3, false}, {1, 4, 2, true}, {2, 6, 3, false}, {1, 9, 2, true}, {1, 9, 3, true}};

float anchoColumna(const TipoMatriz& t, int16_t c) { return c == t.columnaAncha ? t.anchoAncha : 3.0f; }

// Alignment 1 goes to the descriptive column and 2 to the others. In kind 3 the descriptive column
// is the second, the account name, so the account number in column 1 gets 2 like the amounts.
int16_t alineacionFila(int16_t tipo, int16_t c)
{
    if (tipo == 4)
        return 2;
    const int16_t ancha = tipo == 3 ? 2 : 1;
    return c == ancha ? 1 : 2;
}

// A position outside the matrix reads as empty text, so the printing loops may ask for more
// columns or rows than were filled. Index 0 exists but stays empty, since matrixFromRows fills
// from 1.
QString celda(const MatrizTextos& m, int c, int r)
{
    return c >= 0 && size_t(c) < m.size() && r >= 0 && size_t(r) < m[size_t(c)].size() ? m[size_t(c)][size_t(r)]
                                                                                       : QString();
}

void tituloSeccion(const QString& texto)
{
    FontRecord f;
    DefineFuente(f, QStringLiteral("Arial"), 9, -1);
    AplicaFuente(f);
    PosicionaX(1.0f);
    QString t = texto;
    ImprimeTexto(t, 27, 1);
}

// A table: heading (kind 1 or 3), rows kept open, total row as a bold heading (kind 2 or 4).
void tabla(int16_t tipo, int16_t columnas, const std::vector<std::vector<QString>>& titulos,
           const std::vector<std::vector<QString>>& filas, const std::vector<QString>& totales,
           bool letraPequena = false)
{
    EncabezadoTablaMatriz(tipo, columnas, int16_t(titulos.size()), vt::printing::matrixFromRows(titulos), letraPequena);
    // The table stays open only if a total row follows; otherwise ImprimeFilasMatriz closes it.
    ImprimeFilasMatriz(tipo, columnas, int32_t(filas.size()), vt::printing::matrixFromRows(filas), !totales.empty());
    // The total prints as a one-row heading of the next kind, which is why tipo has to be 1 or 3.
    // It brings its own column count: the account detail has four columns but three total cells.
    if (!totales.empty())
        EncabezadoTablaMatriz(int16_t(tipo + 1), int16_t(totales.size()), 1, vt::printing::matrixFromRows({totales}),
                              letraPequena);
}

// Ends the current page and starts the next one under the book's header. A filtro of 0 selects the
// consolidated title and the matching flag together.
void siguientePagina(int16_t mes, int32_t sucursal, int16_t filtro)
{
    NuevaPagina();
    vt::db::Recordset fila;
    AbrirSucursal(fila, sucursal);
    IniciaPaginaLibro(mes, QStringLiteral("LIBRO DE VENTAS"), fila, filtro == 0,
                      filtro == 0 ? QStringLiteral("CENTRALIZACION DEL LIBRO DE VENTAS CONSOLIDADO")
                                  : QStringLiteral("CENTRALIZACION DEL LIBRO DE VENTAS"));
    SaltaLineas(1);
}

// Takes the side a concept was posted on: 0 and 300 give 300. The sides are not netted, so 200 and
// 300 give 200.
double debeOHaber(double debe, double haber) { return debe > 0 ? debe : haber; }

} // namespace

// Turns rows of texts into the matrix the print routines read, column first and counted from 1:
// {{A, B}, {C}} gives m[1][1] = A, m[2][1] = B, m[1][2] = C and an empty m[2][2]. Short rows are
// padded to the longest, and the extra row and column leave index 0 free.
MatrizTextos vt::printing::matrixFromRows(const std::vector<std::vector<QString>>& filas)
{
    size_t columnas = 0;
    for (const auto& f : filas)
        columnas = std::max(columnas, f.size());
    MatrizTextos m(columnas + 1, std::vector<QString>(filas.size() + 1));
    for (size_t r = 0; r < filas.size(); ++r)
        for (size_t c = 0; c < filas[r].size(); ++c)
            m[c + 1][r + 1] = filas[r][c];
    return m;
}

void EncabezadoTablaMatriz(int16_t tipo, int16_t columnas, int16_t filasEncabezado, const MatrizTextos& titulos,
                           bool letraPequena)
{
    const int16_t tamano = letraPequena ? 7 : 8;
    // Keeps the lookup in kTipos within its five entries. For any other kind nothing is defined,
    // and the call at the end prints the heading gTablaImpresion already holds.
    if (tipo >= 1 && tipo <= 5) {
        const TipoMatriz& t = kTipos[tipo - 1];
        FontRecord encabezado, fila;
        DefineFuente(encabezado, QStringLiteral("Arial"), tamano, -1);
        DefineFuente(fila, QStringLiteral("Arial"), tamano, t.negrita ? -1 : 0);
        IniciaTabla(gTablaImpresion, filasEncabezado, columnas, 1, -1, encabezado, fila);
        // A caption may run over two heading rows, such as "Devoluciones, Descuentos" above "y
        // Otros"; the cell beside the second line is defined too, as empty text.
        for (int16_t r = 1; r <= filasEncabezado; ++r)
            for (int16_t c = 1; c <= columnas; ++c)
                DefineColumnaTabla(gTablaImpresion, r, c, celda(titulos, c, r), anchoColumna(t, c),
                                   t.alineacionEncabezado, 0);
    }
    ImprimeEncabezadoTabla(gTablaImpresion);
}

void ImprimeFilasMatriz(int16_t tipo, int16_t columnas, int32_t filas, const MatrizTextos& celdas, bool mantenerAbierta)
{
    gFilaTabla = {};
    // Other kinds print no rows, yet the closing step below still applies to them.
    if (tipo == 1 || tipo == 3 || tipo == 4) {
        int16_t regla = 0;
        // The last row gets rule -1 even if the table stays open, which draws the line between the
        // rows and the total. With no rows the loop does not run and no rule is set.
        for (int32_t r = 1; r <= filas; ++r) {
            if (r == filas)
                regla = -1;
            for (int16_t c = 1; c <= columnas; ++c) {
                QString t = celda(celdas, c, r);
                AsignaCelda(gFilaTabla, c, t, alineacionFila(tipo, c), regla);
            }
            ImprimeFilaTabla(gTablaImpresion, gFilaTabla);
        }
    }
    if (!mantenerAbierta)
        CierraTabla(gTablaImpresion);
}

void ImprimeCentralizacionVentas(int16_t /*tipo*/, int16_t mes, int32_t sucursal)
{
    // Establishment 0 means all of them: the sums run unfiltered and the later pages carry the
    // consolidated title.
    const int16_t filtro = sucursal != 0 ? 1 : 0;
    ResumenVentasMes r;
    TotalesLibroVentas(filtro, mes, sucursal, r);
    // A reference, not a copy: a call between the pages that changed gTotalesVentas would change
    // the figures of pages 2 and 3.
    const CentralizacionVentas& p = gTotalesVentas;
    // Page 1: net sales, returns and VAT.
    tabla(1, 2, {{QStringLiteral("Ventas"), QStringLiteral("Valor Neto")}},
          {{QStringLiteral("Nacionales con Facturas"), monto(r.ndNetoFacturas)},
           {QStringLiteral("Nacionales con Boletas"), monto(r.ndNetoBoletas)},
           {QStringLiteral("Nac.Exentas y/o no grav."), monto(r.ndExento)},
           {QStringLiteral("Exportaciones"), monto(r.ndExportaciones)},
           {QString(), QString()}},
          {QStringLiteral("TOTAL"), total(r.ndNetoFacturas + r.ndNetoBoletas + r.ndExento + r.ndExportaciones)});
    SaltaLineas(2);
    // The returns print with the sign they have in r and are not deducted from the sales table
    // above. The empty last row carries the rule, which leaves a blank line before the total.
    tabla(1, 2,
          {{QStringLiteral("Devoluciones, Descuentos"), QStringLiteral("Valor Neto")},
           {QStringLiteral("y Otros"), QString()}},
          {{QStringLiteral("Nacionales con Facturas"), monto(r.ndNetoNotasCredito)},
           {QStringLiteral("Nacionales con Boletas"), monto(r.ndNetoDevoluciones)},
           {QStringLiteral("Nac.Exentas y/o no grav."), monto(r.ndExentoDevoluciones)},
           {QStringLiteral("Exportaciones"), monto(r.ndExportNotasCredito)},
           {QString(), QString()}},
          {QStringLiteral("TOTAL"),
           total(r.ndNetoNotasCredito + r.ndNetoDevoluciones + r.ndExentoDevoluciones + r.ndExportNotasCredito)});
    SaltaLineas(2);
    tabla(1, 3, {{QString(), QStringLiteral("IVA Débito Fiscal"), QStringLiteral("IVA Irrecuperable")}},
          {{QStringLiteral("Vtas.con Facturas"), monto(r.ndIvaFacturas), monto(r.ndIvaIrrecFacturas)},
           {QStringLiteral("Vtas.con Boletas"), monto(r.ndIvaBoletas), monto(r.ndIvaIrrecBoletas)}},
          {QStringLiteral("TOTALES"), total(r.ndIvaFacturas + r.ndIvaBoletas),
           total(r.ndIvaIrrecFacturas + r.ndIvaIrrecBoletas)});
    // Page 2: other taxes, withholdings, the construction credit.
    siguientePagina(mes, sucursal, filtro);
    // The rows come from the month's summary r but the total from the posting totals p. A tax
    // added as a row here does not enter the total by itself.
    tabla(1, 2,
          {{QStringLiteral("Débito Fiscal por"), QStringLiteral("Monto")},
           {QStringLiteral("Otros Impuestos"), QString()}},
          {{QStringLiteral("Art.Suntuarios(L53)"), monto(r.ndImpto522)},
           {QStringLiteral("Art.Suntuarios(L54)"), monto(r.ndImpto526)},
           {QStringLiteral("Art.Suntuarios(L55)"), monto(r.ndImpto113)},
           {QStringLiteral("Piscos, Licores, Whisky y A."), monto(r.ndImpto577)},
           {QStringLiteral("Vinos, Champ.y Otros"), monto(r.ndImpto32)},
           {QStringLiteral("Cervezas"), monto(r.ndImpto150)},
           {QStringLiteral("Beb.Analcohólicas"), monto(r.ndImpto146)}},
          {QStringLiteral("TOTAL"), total(debeOHaber(p.ndOtrosImptosDebe, p.ndOtrosImptosHaber))});
    SaltaLineas(2);
    // As in the table above, the total is the posted amount and not the sum of the two rows.
    tabla(1, 2, {{QStringLiteral("Retención o Recargo"), QStringLiteral("Monto")}},
          {{QStringLiteral("12% por ventas de harina"), monto(r.ndHarina12)},
           {QStringLiteral("5% por ventas de carne"), monto(r.ndCarne5)}},
          {QStringLiteral("TOTAL"), total(debeOHaber(p.ndRetRecargoDebe, p.ndRetRecargoHaber))});
    SaltaLineas(4);
    // The empty list of totals makes tabla close the table right after its single row.
    tabla(1, 2,
          {{QStringLiteral("Crédito Especial para"), QStringLiteral("Monto")},
           {QStringLiteral("Empresas Constructoras"), QString()}},
          {{QStringLiteral("Crédito 65%"), monto(r.ndCredito65)}}, {});
    // Page 3: the posting summary and the detail by account.
    siguientePagina(mes, sucursal, filtro);
    SaltaLineas(1);
    tituloSeccion(QStringLiteral("Resumen Total de Centralización"));
    SaltaLineas(2);
    // Debit and credit of each concept in print order. The loop below takes both the rows and the
    // column totals from this list, so a further concept needs only its entry here.
    const std::pair<const char*, std::pair<double, double>> conceptos[] = {
        {"Clientes", {p.ndClientesDebe, p.ndClientesHaber}},
        {"Crédito Especial Constructora", {p.ndCredEspDebe, p.ndCredEspHaber}},
        {"IVA Irrecuperable", {p.ndIvaIrrecDebe, p.ndIvaIrrecHaber}},
        {"Ingresos", {p.ndIngresosDebe, p.ndIngresosHaber}},
        {"IVA Débito Fiscal", {p.ndIvaDebFiscalDebe, p.ndIvaDebFiscalHaber}},
        {"Otros Impuestos", {p.ndOtrosImptosDebe, p.ndOtrosImptosHaber}},
        {"Retención o Recargo", {p.ndRetRecargoDebe, p.ndRetRecargoHaber}}};
    std::vector<std::vector<QString>> filas;
    double debe = 0, haber = 0;
    // The totals add the unrounded amounts: two rows of 10.4 each print as 10, and their total of
    // 20.8 prints as 21.
    for (const auto& [texto, montos] : conceptos) {
        filas.push_back({QString::fromUtf8(texto), monto(montos.first), monto(montos.second)});
        debe += montos.first;
        haber += montos.second;
    }
    tabla(1, 3, {{QString(), QStringLiteral("DEBE"), QStringLiteral("HABER")}}, filas,
          {QStringLiteral("TOTALES"), total(debe), total(haber)});
    SaltaLineas(2);
    std::vector<CuentaVentaMes> lista;
    TotalesPorCuentaVta(filtro, mes, sucursal, lista);
    // Adds an account's national, export and receipt amounts to the caller's sums, exports
    // counting as exempt. National 100 taxed and 20 exempt, exports 50, receipts 30 and 5 give 130
    // taxed and 75 exempt.
    auto sumas = [&](int16_t selector, int32_t cuenta, double& afecto, double& exento) {
        double a = 0, e = 0;
        TotalCuentaNac(filtro, mes, sucursal, selector, cuenta, a, e);
        afecto += a;
        exento += e;
        // Cleared between the calls because e is reused: the national exempt amount, already
        // added, must not be counted again with the exports.
        e = 0;
        TotalCuentaExp(filtro, mes, sucursal, selector, cuenta, e);
        exento += e;
        a = e = 0;
        TotalCuentaBolDev(filtro, mes, sucursal, selector, cuenta, a, e);
        afecto += a;
        exento += e;
    };
    std::vector<CuentaCentralizacion> cuentas;
    for (const CuentaVentaMes& c : lista) {
        double afecto = 0, exento = 0;
        sumas(0, c.nlNumCta, afecto, exento);
        // Accounts without movement in the month are left out. The record takes the exempt amount
        // before the taxed one, the reverse of the printed columns, so the order of the
        // initialisers matters.
        if (afecto != 0 || exento != 0)
            cuentas.push_back({c.cNumCta, c.cDescripcion, exento, afecto});
    }
    double afectoSin = 0, exentoSin = 0;
    // Selector -1 with account 0 collects the income that has no account, printed on a line of its
    // own after the detail.
    sumas(-1, 0, afectoSin, exentoSin);
    ImprimeDetalleCuentasVentas(cuentas, afectoSin, exentoSin);
}

// Without any account row nothing is printed, the line of income without account included.
void ImprimeDetalleCuentasVentas(const std::vector<CuentaCentralizacion>& cuentas, double afectoSinCuenta,
                                 double exentoSinCuenta)
{
    if (cuentas.empty())
        return;
    tituloSeccion(QStringLiteral("Detalle de Cuentas"));
    SaltaLineas(2);
    std::vector<std::vector<QString>> filas;
    double afecto = 0, exento = 0;
    for (const CuentaCentralizacion& c : cuentas) {
        filas.push_back({c.cNumCta, c.cDescripcion, monto(c.afecto), monto(c.exento)});
        afecto += c.afecto;
        exento += c.exento;
    }
    // Number and name are separate columns in the rows, but the total row has a single cell across
    // both, so it passes three texts for four columns.
    tabla(3, 4,
          {{QStringLiteral("Número"), QStringLiteral("Nombre"), QStringLiteral("Monto Afecto"),
            QStringLiteral("Monto Exento")}},
          filas, {QStringLiteral("TOTAL"), total(afecto), total(exento)});
    SaltaLineas(2);
    // The totals with and without account.
    FontRecord encabezado, fila;
    DefineFuente(encabezado, QStringLiteral("Arial"), 8, -1);
    DefineFuente(fila, QStringLiteral("Arial"), 8);
    IniciaTabla(gTablaImpresion, 1, 3, 1, -1, encabezado, fila);
    DefineColumnaTabla(gTablaImpresion, 1, 1, QString(), 7, 1, 0);
    DefineColumnaTabla(gTablaImpresion, 1, 2, QStringLiteral("Monto Afecto"), 3.5f, 3, 0);
    DefineColumnaTabla(gTablaImpresion, 1, 3, QStringLiteral("Monto Exento"), 3.5f, 3, 0);
    ImprimeEncabezadoTabla(gTablaImpresion);
    // The detail table before this one used four cells and this one has three; the reset drops the
    // fourth.
    gFilaTabla = {};
    // Fills and prints one three-cell row; amounts come in already formatted, so the caller
    // chooses between plain and with the currency sign. A regla of -1 draws the line under the
    // row.
    auto linea = [](QString texto, int16_t alineacion, QString a, QString e, int16_t regla) {
        AsignaCelda(gFilaTabla, 1, texto, alineacion, regla);
        AsignaCelda(gFilaTabla, 2, a, 2, regla);
        AsignaCelda(gFilaTabla, 3, e, 2, regla);
        ImprimeFilaTabla(gTablaImpresion, gFilaTabla);
    };
    linea(QStringLiteral("Total de ingresos con cuentas asociadas."), 1, monto(afecto), monto(exento), 0);
    linea(QStringLiteral("Total de ingresos sin cuentas asociadas."), 1, monto(afectoSinCuenta), monto(exentoSinCuenta),
          -1);
    // Switches to bold between rows, so it has to come after the two plain lines and before the
    // total.
    IniciaTablaNegrita(1, 3);
    linea(QStringLiteral("Total"), 2, total(afecto + afectoSinCuenta), total(exento + exentoSinCuenta), -1);
    CierraTabla(gTablaImpresion);
}

void ImprimeResumenBoletas(int16_t filtroSucursal, int16_t mes, int32_t sucursal, bool nuevaPagina, bool borrador)
{
    SumasBoletasDevol s;
    SumaBoletasDevol(filtroSucursal, mes, sucursal, s);
    // Decided before anything of the summary is printed, so that title and table stay together.
    // The first test goes by the page layout of the receipts and returns sections, the second by
    // the page being printed; either one is enough for a new page.
    if (vt::printing::receiptsSummaryTakesNewPage(mes, sucursal, borrador) || !CabeEnPagina(3)) {
        NuevaPagina();
        vt::db::Recordset fila;
        AbrirSucursal(fila, sucursal);
        IniciaPaginaLibro(mes, QStringLiteral("LIBRO DE VENTAS"), fila, false, QString());
        SaltaLineas(1);
    }
    SaltaLineas(1);
    tituloSeccion(QStringLiteral("Resumen Ventas con Boletas"));
    SaltaLineas(1);
    // Marks cells that have no figure for the exempt returns, where monto(0) would print a 0.
    const QString blanco = QStringLiteral(" ");
    // Returns are negated in their rows and subtracted in the totals. VAT on returns over three
    // months goes to the irrecoverable column instead of lowering the debit VAT: receipts with
    // 1900, recent returns with 190 and older ones with 95 total $1,710 debit and $(95)
    // irrecoverable. The last argument selects size 7, for a table 4 + 5 x 3 = 19 wide.
    tabla(1, 6,
          {{QString(), QStringLiteral("Total Monto Exento"), QStringLiteral("Total Monto Afecto"),
            QStringLiteral("IVA Déb. Fiscal"), QStringLiteral("IVA Irrecuperable"), QStringLiteral("Otros Imptos.")}},
          {{QStringLiteral("Ventas con Boletas"), monto(s.ndBolMonExe), monto(s.ndBolMonAfe), monto(s.ndBolMonIva),
            monto(0), monto(s.ndBolMonIla)},
           {QStringLiteral("Devoluc.igual o inf. 3 meses"), monto(-s.ndDevInfExe), monto(-s.ndDevInfAfe),
            monto(-s.ndDevInfIva), monto(0), monto(-s.ndDevInfIla)},
           {QStringLiteral("Devoluc. sup. 3 meses"), monto(-s.ndDevSupExe), monto(-s.ndDevSupAfe), monto(0),
            monto(-s.ndDevSupIva), monto(-s.ndDevSupIla)},
           {QStringLiteral("Devoluc. Bol. Exentas"), monto(-s.ndDevMonExe), blanco, blanco, blanco, blanco}},
          {QStringLiteral("TOTALES"), total(s.ndBolMonExe - s.ndDevInfExe - s.ndDevSupExe - s.ndDevMonExe),
           total(s.ndBolMonAfe - s.ndDevInfAfe - s.ndDevSupAfe), total(s.ndBolMonIva - s.ndDevInfIva),
           total(-s.ndDevSupIva), total(s.ndBolMonIla - (s.ndDevSupIla + s.ndDevInfIla))},
          true);
    // Leaves a fresh page for whatever the caller prints next.
    if (nuevaPagina)
        NuevaPagina();
}
