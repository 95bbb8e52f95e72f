#pragma once
// The rules and stores behind the purchase and credit detail dialogs: the documents with right
// to credit in their three editions (Dbx47_2 from 2016, Dbx47_1 for the second half of 2015,
// Dbx47 before), the withholding-agent purchases (Dbx48), the electronic documents (Dbx42) and
// the documents without right to credit (Dbx43). Nothing here shows a window.
//
// Each store writes the month's purchase summary row, the month record and the code-value store
// in one transaction; a failure leaves err, the month record read again and nothing written.

#include <QString>
#include <array>
#include <vector>

namespace vt::db {
struct Error;
}

namespace vt::f29 {

// ---------------------------------------------------------------------------------------------
// Documents with right to credit (Dbx47_2, Dbx47_1, Dbx47)

enum class CreditEdition { E2016, E2015, Early };
// The dialog of an edition ("Dbx47_2", "Dbx47_1", "Dbx47").
QString creditDialog(CreditEdition e);
// Cells of an edition: 27, 24 or 21 (tnoMonto).
int creditCells(CreditEdition e);
// " Total línea 27" from 2016, " Total línea 25" before.
QString creditTotalCaption(CreditEdition e);

using CreditCells = std::array<double, 27>;
// CargaDocumentos: the first COMDATA_MM row into the cells; false with err when it cannot be read.
bool CargaDocumentos(CreditEdition e, CreditCells& c, vt::db::Error& err);
struct CreditLineTotal {
    double cant = 0, base = 0, imp = 0;
};
// CalculaTotalLinea: the first two rows, never negative; the count follows the base sum.
CreditLineTotal CalculaTotalLinea(const CreditCells& c);
// The warning on leaving a VAT cell (14, 16-20); empty when it matches the rate.
QString creditVatWarning(const CreditCells& c, int celda, double tasa);
// The checks of "Cerrar" (rows with a base, then the supermarket row from 2015); empty when they pass.
QString creditCheck(CreditEdition e, const CreditCells& c);
// GrabaDocumentos: the row, the month record (the 519/520 rule, from "201901" codes 520, 527 and
// 528 left alone in the 2016 edition), then the store codes of the edition.
bool GrabaDocumentos(CreditEdition e, const CreditCells& c, const QString& periodo, vt::db::Error& err);

// ---------------------------------------------------------------------------------------------
// Withholding-agent purchases (Dbx48)

// Six columns: tnoDoc, tnoVtaMon, tnoIva, tnoImpRetTot, tnoImpRet, tnoImpNRet; rows 1 invoices,
// 3 credit notes, 4 totals, 5 debit notes.
using AgentRow = std::array<double, 6>;
struct AgentPurchases {
    AgentRow facturas{}, notasCredito{}, totales{}, notasDebito{};
};
// The book-totals keys of the columns, as the navigation tests them.
inline constexpr std::array<const char*, 6> kAgentColumnKeys{"ndFco_Cant",  "ndFco_Base",  "ndFco_Impto",
                                                             "ImptoRetTot", "ImptoRetPar", "ImptoNoRet"};
// The value of a key of the book totals' "Compras" section ("0" when unknown).
QString bookTotalsValue(const char* clave);
// Loads the grid; a missing row gives zeros.
AgentPurchases loadAgentPurchases();
// The check of "Cerrar"; empty when it passes.
QString agentCheck(const AgentPurchases& a);
struct AgentTargets {
    QString cantidad, monto, impuesto; // COMDATA columns of the invoice row
};
// The invoice row and the totals into COMDATA_MM, codes 39, 554 and 736 into the month record.
bool storeAgentPurchases(const AgentTargets& t, const AgentPurchases& a, vt::db::Error& err);

// ---------------------------------------------------------------------------------------------
// Electronic documents (Dbx42)

struct ElectronicDocs {
    std::array<double, 4> v{}; // count, base, VAT, non-recoverable VAT
};
bool loadElectronicDocs(ElectronicDocs& d, vt::db::Error& err);
// The non-recoverable VAT derived on leaving the VAT field: r - VAT, 0 below 0.
double derivedNonRecoverable(double base, double iva, double tasa);
// The warning on leaving the non-recoverable VAT; empty when the taxes add up.
QString electronicDocsWarning(const ElectronicDocs& d, double tasa);
bool storeElectronicDocs(const ElectronicDocs& d, vt::db::Error& err);

// ---------------------------------------------------------------------------------------------
// Documents without right to credit (Dbx43)

// Cells 0-2 counts (564, 566, 584), 3-5 bases (521, 560, 562).
using NoCreditDocs = std::array<double, 6>;
NoCreditDocs loadNoCreditDocs();
QString noCreditCheck(const NoCreditDocs& d);
bool storeNoCreditDocs(const NoCreditDocs& d, vt::db::Error& err);
// The book-totals key of a cell.
const char* noCreditKey(int celda);

} // namespace vt::f29
