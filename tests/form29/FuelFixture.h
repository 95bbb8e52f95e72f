#pragma once
// A Form 29 month with the fuel tax tables and columns the period opening's upgrade adds (IEPD,
// L36COD544, the code 127 and 544 companions and litres, codes 729, 730 and 738 to 745).

#include "form29/F29Schema.h"
#include "form29/Form29Steps.h"
#include "form29/FuelTax.h"
#include "session/FeedState.h"
#include "tests/form29/recalc/RecalcFixture.h"

namespace vt::test {

// The tables and columns the period opening's upgrade adds for the fuel tax, and empty book totals.
inline void addFuelTables(RecalcTaxpayer& t)
{
    double numErr = 0;
    int estado = 0;
    dbcAgregaCamposCod127();
    dbcAgregaCamposCod127_LT();
    dbcAgregaCodigos729y730();
    dbcAgregaCodigos738a745();
    CreaTablaIEPD(numErr, estado);
    dbcAgregaCamposIEPD();
    AseguraTablaL36COD544();
    t.reload();
    for (int k = 1; k <= 301; ++k)
        gValoresIni[k] = QStringLiteral("0");
}

struct FuelMonth : RecalcTaxpayer {
    FuelMonth(int month, int year) : RecalcTaxpayer(month, year) { addFuelTables(*this); }

    // The context of the working period with a given income answer, mode and list position.
    static vt::f29::ContextoIEPD context(int16_t ingreso = 1, bool selPor = false, int posicion = -1)
    {
        vt::f29::ContextoIEPD c;
        c.anio = gAnoTrabajo;
        c.mes = gMesTrabajo;
        c.periodo = c.anio * 100 + c.mes;
        c.ingreso = ingreso;
        c.selPor = selPor;
        c.posicion = posicion;
        return c;
    }
    // The period's bracket row, column by column; null when there is no row.
    QVariant bracket(const char* column)
    {
        return scalar(QStringLiteral("SELECT %1 FROM L36COD544 WHERE MES = ? AND AGNO = ?").arg(QLatin1String(column)),
                      {int(gMesTrabajo), int(gAnoTrabajo)});
    }
    QVariant iepd(const char* column)
    {
        return scalar(QStringLiteral("SELECT %1 FROM IEPD WHERE MES = ?").arg(QLatin1String(column)),
                      {int(gMesTrabajo)});
    }
};

} // namespace vt::test
