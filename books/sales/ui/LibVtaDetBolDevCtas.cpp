// LibVtaDetBolDevCtas: the affected or exempt amount of one receipt row (book 42) or receipt-return row
// (book 43) broken down by credit account, in VtaBolDetalle or VtaDevDetalle. Its rules are in
// books/sales/BoletasDevoluciones.h.

#include "books/sales/ui/LibVtaDetBolDevCtas.h"

#include "books/sales/BoletasDevoluciones.h"
#include "platform/db/Recordset.h"

#include <QLabel>

// Ties a generic account breakdown to the stored lines of one receipt or return row. The caller
// sets the public members and then calls CargarDatos, because the row id, book and amount type
// held there go into every query and update below. Amounts with no account and amounts with one
// come from the same sum call, told apart by the -1 or 1 passed to it.
LibVtaDetBolDevCtas::LibVtaDetBolDevCtas(QWidget* parent)
    : vt::books::AccountBreakdown(QStringLiteral("LibVtaDetBolDevCtas"), parent)
{}

void LibVtaDetBolDevCtas::CargarDatos()
{
    // Any type other than 0 gets the exempt captions.
    const bool afecto = mnTipoMonto == 0;
    setWindowTitle(afecto ? QString::fromUtf8("Composición Monto Afecto ")
                          : QString::fromUtf8("Composición Monto Exento "));
    lblTotal->setText(afecto ? QStringLiteral("Total Monto Afecto : ") : QStringLiteral("Total Monto Exento : "));
    Cargar();
}

std::vector<vt::books::AccountBreakdown::Linea> LibVtaDetBolDevCtas::leerLineas()
{
    std::vector<Linea> out;
    vt::db::Recordset rs;
    // A query that fails gives an empty list, the same result as a row with no lines.
    if (AbrirDetVtaBolDev(mnlNumItemID, mnTipoMonto, mnOriBolDev, 1, rs))
        for (; rs.isOpen() && !rs.eof(); rs.moveNext())
            out.push_back({rs.value(QStringLiteral("nlNumItemCta")).toInt(),
                           rs.value(QStringLiteral("ndTotalMonto")).toDouble()});
    return out;
}

double LibVtaDetBolDevCtas::leerSinCuenta()
{
    // Starts at 0, so a sum call that sets nothing yields 0.
    double v = 0;
    SumarMontoDetVtaBolDev(mnOriBolDev, mnlNumItemID, mnTipoMonto, -1, v);
    return v;
}

double LibVtaDetBolDevCtas::sumarConCuenta()
{
    double v = 0;
    SumarMontoDetVtaBolDev(mnOriBolDev, mnlNumItemID, mnTipoMonto, 1, v);
    return v;
}

bool LibVtaDetBolDevCtas::existeCuenta(int32_t cuenta)
{
    return ExisteCtaDetVtaBolDev(mnOriBolDev, mnlNumItemID, cuenta, mnTipoMonto);
}

bool LibVtaDetBolDevCtas::grabarLinea(int32_t cuenta, double monto)
{
    return gBARegVtaBolDev_UpdateDetalle(
        mnOriBolDev, RegVtaBolDevDetalle{mnlNumItemID, cuenta, static_cast<uint8_t>(mnTipoMonto), monto});
}
