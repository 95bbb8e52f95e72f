#pragma once
// The rules and stores behind the sales concept detail dialogs: exports (Dbx44), marketing margin
// (Dbx38), credit notes outside the line of business (Dbx39), internal exempt sales (Dbx45), the
// sales concepts of the debit page (Dbx40) and the sales with withheld VAT (Dbx46). Nothing here
// shows a window; the month's sales reload runs the loads and stores of Dbx40, Dbx45 and Dbx46
// through runSalesReloadStep.
//
// Members. An opening takes the members its opener gave (takeMembers) and starts every other one
// from its initial value, bValida True, so no check or target depends on an earlier opening.
//
// Stores. Each store writes its sales-concept rows, the month record and the code-value store in
// one transaction; a failure leaves err, the month record read again and nothing of the store
// written.

#include <QString>
#include <QVariantMap>
#include <array>
#include <vector>

namespace vt::db {
struct Error;
}

namespace vt::f29 {

// The activity classes in row order and their row captions (" Afecta a PPM (Art 84 letra a, LIR)"...).
inline constexpr std::array<const char*, 4> kActivityClasses{"AFE", "NOA", "TAR", "MIN"};
QString activityCaption(int clase);

// The members an opener left for a dialog, taken: the next opening starts from nothing again.
QVariantMap takeMembers(const QString& dialog);

// The common members of the concept detail dialogs; bValida is True unless the opener gave it.
struct ConceptMembers {
    QString cConcepto, cDescripcion, cNombreTotal, cNombreTotal2;
    QString cCampoCantidadDoc, cCampoMontoNeto, cCampoImpuesto, cCampoMontoNetoPARCIAL;
    QString cCampoCantidadDoc_NG, cCampoMontoNeto_NG, cCampoImpuesto_NG;
    int nLinea = 0;
    bool bValida = true;
};
ConceptMembers conceptMembers(const QVariantMap& members);

// A sales-concept row of the working month by column (Null reads 0); `exists` false without a row
// or a table.
struct ConceptRow {
    bool exists = false;
    std::array<std::array<double, 4>, 8> v{}; // [group][class]
    double get(const char* group, int clase) const;
};
ConceptRow readConceptRow(const QString& concepto);

// A code of the code-value store of the working month, written inside a store's transaction; a
// failure fails the store with "No se pudo grabar el codigo " + the code.
bool writeCode(const char* codigo, double valor, vt::db::Error& err);

// Periods from April 2008 (integer comparisons of the working year and month).
bool fromApril2008(int anio, int mes);
// The VAT warning of a class: the class's text, the rate and "% aplicado sobre el monto neto.".
// `detalle` is inserted after the class name (" Retención Total"...).
QString classVatWarning(int clase, double tasa, const QString& detalle = {},
                        const QString& que = QStringLiteral("el monto del IVA"));
// The rate applied to an amount, to whole units: Redondear(monto x (tasa / 100)).
double vatOf(double monto, double tasa);

// ---------------------------------------------------------------------------------------------
// Exports (Dbx44) and marketing margin (Dbx38): documents and amount per class

struct ClassAmounts {
    std::array<double, 4> docs{}, amounts{};
    double totalDocs() const;
    double totalAmount() const;
};
// The concept's DOCTOT and MONTOT as stored (no row: zeros).
ClassAmounts loadClassAmounts(const QString& concepto);
// The check of the totals of Dbx44; empty when it passes.
QString exportsCheck(double docs, double amount);
// Dbx38's row check: the first class with documents and no positive amount (or the reverse); -1.
int marginRowCheck(const ClassAmounts& g);
inline constexpr const char* kMarginRowMessage =
    "Si el número de Documentos es Mayor que cero, el monto debe ser mayor que cero.";
// GrabaVentasExportacion (and GrabaMargenComercializacion with "VTARMC", "ndc731", "ndc732"): the
// row, then both fields (0 unless the amount total is above 0).
bool GrabaVentasExportacion(const QString& concepto, const ClassAmounts& g, const QString& campoCantidad,
                            const QString& campoMonto, vt::db::Error& err);

// ---------------------------------------------------------------------------------------------
// Credit notes outside the line of business (Dbx39)

struct NonBusinessNotes {
    std::array<double, 4> docs{}, amounts{}, taxes{};
};
// The row of the concept: documents shown only beside a positive amount.
NonBusinessNotes loadNonBusinessNotes(const QString& concepto, bool& exists);
// The six checks of "Cerrar"; empty when they pass.
QString nonBusinessNotesCheck(const NonBusinessNotes& n);
// From August 2010 the row and both fields, whatever their sign; before it nothing.
bool GrabaNotasCreditoNoGiro(const ConceptMembers& m, const NonBusinessNotes& n, vt::db::Error& err);

// ---------------------------------------------------------------------------------------------
// Internal exempt and non-taxed sales (Dbx45)

struct InternalSales {
    // First block: invoices (F) and receipts (B); second block: invoices only.
    std::array<double, 4> docF{}, docB{}, monF{}, monB{}, docNG{}, monNG{};
};
// xTVDbx45: each block from its own row (cConcepto, "VTAINT_NG"); counts shown only beside a
// positive amount of the same side.
InternalSales xTVDbx45(const QString& concepto);
// The checks of "Cerrar": the second block's message when both blocks fail; empty when they pass.
QString internalSalesCheck(const InternalSales& s);
// xGrDbx45: the first row and its two fields; from April 2008 the "VTAINT_NG" row and, when the
// opener named them, its two fields.
bool xGrDbx45(const ConceptMembers& m, const InternalSales& s, vt::db::Error& err);

// ---------------------------------------------------------------------------------------------
// Sales concepts of the debit page (Dbx40)

inline constexpr int kDbx40Cells = 24; // block x 4 + class; blocks: amount, docs, tax, then _NG
using Dbx40Cells = std::array<double, kDbx40Cells>;
// The six totals: amount, docs, tax, amount NG, docs NG, tax NG.
std::array<double, 6> dbx40Totals(const Dbx40Cells& c);
// Whether the window shows and loads the non-business part (the invoices' title).
bool dbx40ShowsNonBusiness(const QString& cDescripcion);
// xTVDbx40: the concept's cells and, for invoices, the "VTAFAC_NG" cells, each from its own row;
// counts shown only beside a positive amount.
// `filaConcepto`, when given, tells whether the concept's own row exists.
Dbx40Cells xTVDbx40(const ConceptMembers& m, bool* filaConcepto = nullptr);
// The 16 class checks and the 4 totals checks of "Aceptar"; empty when they pass.
QString dbx40Check(const Dbx40Cells& c);
// The automatic tax of a left amount cell for the codes 110, 111, 708 and 709: when the amount
// differs from the remembered one of its class (`anterior`: 0-3 the concept's, 4-7 the
// non-business part's), the tax cell takes the rate on it; true when it did.
bool dbx40AutoTax(int codigo, int celda, Dbx40Cells& c, std::array<double, 8>& anterior, double tasa);
// The warning on leaving a tax cell (8-11, 20-23); empty when the tax matches the rate.
QString dbx40VatWarning(const Dbx40Cells& c, int celda, double tasa);
// xGrDbx40: the row, then the codes (758/759 for "VCPME", 763/764 for "IVAINMB") or the month
// record with the withheld-note rules, and from April 2008 on the invoices' lines the
// non-business row and fields.
bool xGrDbx40(const ConceptMembers& m, const Dbx40Cells& c, vt::db::Error& err);

// ---------------------------------------------------------------------------------------------
// Sales with withheld VAT (Dbx46)

// Seven columns of rows 0-3: tnoDocT, tnoVtaMonT, tnoImpRetT, tnoDocP, tnoVtaMonP, tnoImpRetP,
// tnoImpNReP.
enum Dbx46Column { DocT, VtaMonT, ImpRetT, DocP, VtaMonP, ImpRetP, ImpNReP, kDbx46Columns };
using Dbx46Cells = std::array<std::array<double, 4>, kDbx46Columns>;
// The sales-book figures of row 0 (class AFE).
struct WithheldBookFigures {
    double Dn = 0, Dv = 0, Cn = 0, Cv = 0;
    double Dpn = 0, Dpv = 0, Dpr = 0, Dpk = 0, Cpn = 0, Cpv = 0, Cpr = 0, Cpk = 0;
    double Pn = 0, Pv = 0, Pr = 0, Pk = 0;
    double Fn = 0, Fr = 0, Fk = 0;
};
// The figures of the sales book for an opening (notes skipped for "ndc516").
WithheldBookFigures withheldBookFigures(const QString& cCampoCantidadDoc);
// Row 0 from the book figures.
void fillWithheldRow0(Dbx46Cells& c, const WithheldBookFigures& f, bool partialOpening);
// xTVDbx46: row 0 from the sales book (whether or not the month has the row), rows 1-3 from the
// "VTARET" row.
Dbx46Cells xTVDbx46(const ConceptMembers& m);
double dbx46Total(const Dbx46Cells& c, Dbx46Column col);
// The four checks of the totals; empty when they pass.
QString dbx46Check(const Dbx46Cells& c);
// The warnings on leaving tnoImpRetT or tnoImpNReP of a row; empty when none.
QString dbx46Warning(const Dbx46Cells& c, Dbx46Column col, int fila, double tasa);
// xGrDbx46: the 28 columns of the row, then the month record by nLinea.
bool xGrDbx46(const ConceptMembers& m, const Dbx46Cells& c, vt::db::Error& err);

} // namespace vt::f29
