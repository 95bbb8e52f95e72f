#pragma once
// The month's national sales with withheld VAT: the presence test, the counts and the sums that
// both the Form 29 feed and its recalculation read. Plain queries on the books database; a
// failure leaves "Error n: text" in gMensaje, shows nothing and answers False or 0.

#include <cstdint>

// Debit or credit notes of the books session's month with withheld VAT, void ones left out.
bool ExistenVentasConRetencion();
// Documents of a type (1 debit notes, 2 credit notes) of the books session's month whose VAT is
// withheld in full; the two together.
double CuentaDocRetTotal(int16_t tipo);
double CuentaNotasRetTotal();
// Over the month's non-void national sales of a document type: net, VAT and withheld VAT of the
// rows with partial withholding, the same of the rows with total withholding, net and VAT of the
// rows without, and the counts of partial and total rows.
void SumaVtaNacRetencion(int16_t mes, int16_t tipo, double& netoPar, double& ivaPar, double& retPar, double& netoTot,
                         double& ivaTot, double& retTot, double& netoSin, double& ivaSin, int32_t& cuentaPar,
                         int32_t& cuentaTot);

namespace vt::books {

// While one lives, SumaVtaNacRetencion reads the month's debit and credit notes once, both types in
// one pass, and answers again from what it read: a recalculation asks for them in three of its
// steps, over books that do not change meanwhile.
class WithheldSalesPass {
public:
    WithheldSalesPass();
    ~WithheldSalesPass();
    WithheldSalesPass(const WithheldSalesPass&) = delete;
    WithheldSalesPass& operator=(const WithheldSalesPass&) = delete;
};

} // namespace vt::books

// The partial-withholding sums of a type (actividad -1: every line of business); the count is the
// entered one when the book is entered in totals.
void SumaVtaNacRetParcial(int16_t mes, int16_t tipo, double& neto, double& iva, double& retenido, double& cuenta,
                          int16_t actividad);
