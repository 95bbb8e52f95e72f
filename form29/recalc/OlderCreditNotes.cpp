// The older credit-note detail (Dbx36): the month's credit notes outside the line of business per activity
// class, kept as the "VTACRE_NG" row of VTADATA_mm, with codes 733 and 734 in the month record and, under
// totalized entry, the document counts as the sales book's monthly values.

#include "form29/recalc/OlderCreditNotes.h"

#include "books/store/ValoresMensuales.h"
#include "platform/db/DbError.h"
#include "session/BooksState.h"
#include "session/Period.h"

namespace vt::f29 {

namespace {

constexpr const char* kMonthlyValues[4] = {"ndNumDocNCrCP_NG", "ndNumDocNCrSP_NG", "ndNumDocNCrTA_NG",
                                           "ndNumDocNCrAM_NG"};

} // namespace

NonBusinessNotes loadStoredNotes(const QString& concepto, bool& exists)
{
    NonBusinessNotes n;
    const ConceptRow r = readConceptRow(concepto);
    exists = r.exists;
    for (int k = 0; k < 4; ++k) {
        n.amounts[size_t(k)] = r.get("MONTOT", k);
        // As stored: the accept writes the count back, so hiding it beside a zero amount lost it.
        n.docs[size_t(k)] = r.get("DOCTOT", k);
        n.taxes[size_t(k)] = r.get("IRETOT", k);
    }
    return n;
}

bool GrabaNotasCreditoDbx36(const NonBusinessNotes& n, bool countsAsMonthlyValues, vt::db::Error& err)
{
    err.clear();
    if (!((gAnoTrabajo >= 2010 && gMesTrabajo >= 8) || gAnoTrabajo >= 2011))
        return true;
    ConceptMembers m;
    m.cCampoCantidadDoc_NG = QStringLiteral("ndc733");
    m.cCampoImpuesto_NG = QStringLiteral("ndc734");
    if (!GrabaNotasCreditoNoGiro(m, n, err))
        return false;
    if (countsAsMonthlyValues)
        for (size_t k = 0; k < 4; ++k)
            GrabaValorMensual(4, gSesionLibros.nMes, gSesionLibros.nlNumItemSuc, QLatin1String(kMonthlyValues[k]),
                              n.docs[k]);
    return true;
}

} // namespace vt::f29
