// The purchases part of the Form 29 as the book window's two summary tabs show it: one row per form line,
// by the form's version of the working period.

#include "books/purchases/ResumenF29Compras.h"

#include "common/Conversions.h"
#include "form29/LineCode.h"
#include "form29/PurchaseSummaryRows.h"
#include "session/FeedState.h"

namespace vt::books::purchases {

namespace {

QString lineOf(const char* codigo) { return QString::number(TraerLineaCodigoF29(QLatin1String(codigo))); }

double code544(const F29Compras& f, const QString& periodo, int tipoIngreso, double c544A)
{
    if (tipoIngreso == 1)
        return c544A;
    const int p = periodo.toInt();
    if (p >= 201102)
        return f.ndc544A;
    if (p >= 200807 && p <= 200906)
        return Redondear(f.ndc544Desde0708 * 0.8, 0) + Redondear(f.ndc544Hasta0608 * 0.25, 0);
    return Redondear(f.ndc544 * (p < 200607 ? 0.2 : 0.25), 0);
}

// A tab's rows from the summary lines it holds, each at its position.
std::vector<F29SummaryRow> tabRows(const F29Compras& f, const QString& periodo, vt::f29::SummaryTab tab,
                                   int tipoIngreso, double c544A)
{
    const bool delantero = tab == vt::f29::SummaryTab::Front;
    // The front numbers its lines by the code from the July 2015 form, the back from October 2014
    // by its own list first.
    const bool porCodigo = periodo >= QLatin1String("201507");
    const bool lineas2014 = periodo >= QLatin1String("201410");
    std::vector<F29SummaryRow> r;
    for (const vt::f29::PurchaseSummaryRow& s : vt::f29::purchaseSummaryRows()) {
        if (s.ventana.tab != tab)
            continue;
        const auto i = static_cast<size_t>(s.ventana.posicion);
        if (r.size() <= i)
            r.resize(i + 1);
        F29SummaryRow& fila = r[i];
        if (porCodigo)
            fila.linea = lineOf(s.ventana.codigoLinea);
        else
            fila.linea = QLatin1String(!delantero && lineas2014 ? s.ventana.linea2014 : s.ventana.linea);
        const bool nueva = s.ventana.glosaNueva && periodo >= QLatin1String(s.ventana.glosaNuevaDesde);
        fila.glosa = QString::fromUtf8(nueva ? s.ventana.glosaNueva : s.ventana.glosa);
        if (s.codigoCuenta)
            fila.codigo1 = QLatin1String(s.codigoCuenta);
        fila.codigo2 = QLatin1String(s.codigoMonto);
        const auto figuras = s.enVentana.rule == vt::f29::SummaryRule::Own
                                 ? vt::f29::SummaryFigures{0, code544(f, periodo, tipoIngreso, c544A)}
                                 : *vt::f29::purchaseSummaryFigures(s, s.enVentana.rule, f, periodo);
        fila.monto1 = figuras.cuenta;
        fila.monto2 = figuras.monto;
        if (vt::f29::shownIn(s, s.enVentana, periodo))
            continue;
        // A line of a later form: blank on the front, hidden on the back.
        fila.monto1 = fila.monto2 = 0;
        if (delantero) {
            fila.linea.clear();
            fila.glosa.clear();
            fila.codigo1.clear();
            fila.codigo2.clear();
            fila.enabled = false;
        } else {
            fila.visible = false;
        }
    }
    return r;
}

} // namespace

std::vector<F29SummaryRow> f29FrontRows(const F29Compras& f, const QString& periodo, int tipoIngreso, double c544A)
{
    return tabRows(f, periodo, vt::f29::SummaryTab::Front, tipoIngreso, c544A);
}

std::vector<F29SummaryRow> f29BackRows(const F29Compras& f, const QString& periodo)
{
    return tabRows(f, periodo, vt::f29::SummaryTab::Back, 0, 0);
}

} // namespace vt::books::purchases
