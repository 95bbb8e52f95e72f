// The rules of the purchases and credits page (page 2) of the layouts from April 2008 to December 2019 and
// of the sales page (page 1) from April 2008 to December 2015 that need no window: which cells a period
// opens, and the postponed VAT (code 755) that the postponement box computes.

#include "form29/CreditPageRules.h"

#include "form29/PageRules2020.h"

#include <cmath>

namespace vt::f29 {

Postponement postponedVat(CreditLayout layout, int periodo, const PostponementInputs& in)
{
    const double difference = in.debits - in.credits;
    const bool withAdvance = layout == CreditLayout::L2016 || periodo >= 201509;
    Postponement p;
    if (!withAdvance) {
        p.amount = std::fabs(difference);
        return p;
    }
    p.amount = postergacion756(in.debits, in.credits, in.advance).postergable;
    p.refused = p.amount == 0 && layout != CreditLayout::L2015_1;
    return p;
}

QString postponementRefusedMessage()
{
    return QStringLiteral("No se puede generar postergación de IVA, porque diferencia entre Créditos - Débitos y "
                          "anticipo a imputar son iguales");
}

bool retainedMarginCellsOpen(int anio, int mes) { return anio > 2010 || (anio == 2010 && mes >= 8); }

bool fuelAdditionCellsOpen(int anio, int mes) { return anio > 2011 || (anio == 2011 && mes >= 2); }

bool fuelComponentsTyped(int periodo) { return periodo >= 201102; }

} // namespace vt::f29
