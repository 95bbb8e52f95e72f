#pragma once
// The rules and stores behind the PPM dialogs: the sales affected to PPM line by line in each of
// its versions (and the read-only summary), the PPM rate entry with its caps, minimum, rounding,
// adjustment marks and save, the net PPM shown, the special regime's withdrawals, the minimum rate
// of codes 542 and 702 and the solidarity-loan code 156. Nothing here shows a window.
//
// Saves. Each save writes its rows of the Form 29 database and the month record in one
// transaction and, only after the commit, the month-close DBF record; a failure leaves err, the
// month record read again, and nothing of the save stored.

#include <QString>
#include <QVariant>
#include <array>
#include <cstdint>
#include <vector>

namespace vt::db {
struct Error;
}

namespace vt::f29 {

// ---------------------------------------------------------------------------------------------
// Sales affected to PPM (Dbx27, Dbx27_2015, Dbx27_2016) and the summary (Dbx53)

// The views of the month's sales lines: the three versions of the dialog by period, and the
// summary of the concept detail dialogs (every figure summed over the four activity classes).
enum class SalesPpmView { First, V2015, V2016, Summary };
// The version of the PPM rate dialog's sales line: before 201503 First, before 201601 V2015.
SalesPpmView salesPpmVersion(const QString& periodo);
// The window name of a view ("Dbx27", "Dbx27_2015", "Dbx27_2016", "Dbx53").
QString salesPpmDialog(SalesPpmView view);

inline constexpr int kSalesPpmFields = 43; // tnoVta(0..42)

// A concept detail dialog a line opens, with its members (the code fields are month-record names).
struct SalesDetailTarget {
    const char* dialog = nullptr; // null: the line opens nothing
    const char* cConcepto = nullptr;
    const char* cantidadField = nullptr; // "cCampoCantidadDoc" or "cCampoCantidadDoc_NG"
    const char* cantidad = nullptr;
    const char* montoField = nullptr; // "cCampoMontoNeto", "cCampoImpuesto" or "cCampoImpuesto_NG"
    const char* monto = nullptr;
    const char* cDescripcion = nullptr;
    const char* cNombreTotal = nullptr;
    int nLinea = 0; // Dbx46 only
};

// One line on screen: its captions, fields, sign and block.
struct SalesPpmLine {
    const char* caption;
    const char* summaryCaption; // null: as caption
    const char* concepto;
    int count, amount, debit; // tnoVta indexes; debit -1 in the exempt block
    char sign;                // '+' or '-'
    bool affected;            // in [B]; else in [A]
    SalesDetailTarget target;
    bool unsignedInSummary = false; // the summary shows no sign beside it (it still adds)
};
// The lines of a view in screen order.
std::vector<SalesPpmLine> salesPpmLines(SalesPpmView view);
// The detail dialog of a field index (none for 27 to 31 and for indexes the view lacks).
SalesDetailTarget salesPpmTarget(SalesPpmView view, int index);

struct SalesPpmFigures {
    std::array<double, kSalesPpmFields> v{};
    double totExe = 0, totAfe = 0, afePpm = 0; // [A], [B], [A] + [B] (0 when negative)
};
// CargaVentasAfectasPPM: every line from the month's sales-concept rows (a missing table or row
// reads 0; a Null value reads 0), then the totals.
SalesPpmFigures CargaVentasAfectasPPM(SalesPpmView view);
// TotalizaVentasAfectasPPM from the amount fields.
void TotalizaVentasAfectasPPM(SalesPpmView view, SalesPpmFigures& f);
// The close check: the total written as plain text has 13 characters or more.
bool salesTotalTooLarge(double afePpm);

// ---------------------------------------------------------------------------------------------
// PPM rate (Dbx19_2014, Dbx19)

// The month's PPM row as the rate dialogs read it; Null columns read 0.
struct PpmRow {
    bool exists = false;
    double TotVta = 0, oTotAFe = 0, Ajuste = 0, TasaPPM = 0, OtrosPPM = 0, CalcTasaPPM = 0;
    int INGUSR = 0;
    int ppmAjuste = 0, ppmIngreA = 0;
};
bool readPpmRow(PpmRow& row, vt::db::Error& err);

// The two rate windows: 201410 to 201503 and 201601 to 201603.
bool inAdjustmentWindow(const QString& periodo);
// AjustaTasaPPM: the period's cap (ppmDialogRateCap), minimum 0.04, two decimals (0 stays 0).
double AjustaTasaPPM(double tasa, int periodo);
// The voluntary adjustment's factor: 1.067 from 201601, 1.071 from 201501, else 1.05.
double voluntaryAdjustmentFactor(const QString& periodo);
// CalculaTotalAfecto: sales + other amounts - adjustment, never below 0 (not rounded).
double CalculaTotalAfecto(double ventas, double otros, double ajuste);
// The reminder shown when the typed rate takes the focus in a period; empty for none.
QString ppmRateReminder(int anio, int mes);
// TraerTasaMesAnterior: the previous month's TasaPPM and CalcTasaPPM (PPM_00 in January); both 0
// when the row is missing or unreadable.
void TraerTasaMesAnterior(double& tasaPPM, double& calcTasaPPM);

// What GrabaTasaPPM stores; option -1 when neither rate option is marked.
struct PpmRateSave {
    double oTotAFe = 0, Ajuste = 0, OtrosPPM = 0, TasaPPM = 0, CalcTasaPPM = 0, base = 0;
    int option = 0;
    bool marks = false; // the 2014 layouts keep ppmAjuste and ppmIngreA
    int ppmAjuste = 0, ppmIngreA = 0;
};
// The PPM row, codes 115 (the marked option's rate) and 563, then Valor4 of the month-close record.
bool GrabaTasaPPM(const PpmRateSave& s, vt::db::Error& err);
// A rate typed in the page's code-115 cell, kept as the rate dialog keeps its typed rate: TasaPPM
// of the month's PPM row (the row added when missing) with INGUSR 0, so that the recalculation,
// the checks and the close take it as the month's rate.
bool saveTypedPpmRate(double tasa, vt::db::Error& err);

// ---------------------------------------------------------------------------------------------
// Net PPM (Dbx26 and its variants, Dbx25; also the recalculation's CalculaPPMNeto)

// Code 62 on a base: the gross PPM rounded, less the credit, the 15 % discount when it applies,
// plus the other PPM; 0 when not above 0.
double netPpm(double tasa, double base, double credito, double otros, bool descuento);
// Code 62 on the special regime's withdrawals.
double netPpmOnWithdrawals(double tasa, double retiros, double credito);
// Whether the discount of the income threshold applies to a PPM row's mark in a period.
bool netPpmDiscount(const QString& periodo, double ppmIngreA);

struct NetPpmFigures {
    double tasa = 0, ventas = 0, otros = 0, credito = 0, neto = 0;
};
// CargaPPMNeto of Dbx26: the PPM row and code 68; the net by the recalculation's rule.
bool CargaPPMNeto(NetPpmFigures& f, vt::db::Error& err);

// GrabaPPMNeto of Dbx25: ndc115, ndc62, TotRetiros; the rate into TasaPPM or CalcTasaPPM of the
// PPM row by its INGUSR (the row added when missing); then Valor4.
bool GrabaPPMNeto(double tasa, double neto, double retiros, vt::db::Error& err);

// ---------------------------------------------------------------------------------------------
// Minimum PPM rate (Dbx56)

// The code 702 view: code 702 from working year 2006.
bool minimumRateIs702(int codigo, int anio);
// The rounding reminder of the year 2012 from August: the decimals after the point of a rate's
// text, the second one 5 or above. A rate without decimals asks nothing.
bool needsSecondDecimalRounding(double tasa);
// GrabaTasaPPMMinima; option -1 when neither is selected.
bool GrabaTasaPPMMinima(bool vista702, double tasaUsuario, double tasaSistema, int option, vt::db::Error& err);

// ---------------------------------------------------------------------------------------------
// Solidarity loan (Dbx64)

struct Cod156 {
    double base = 0;
    bool chkPrestamo = false;
    double prestamo = 0, positivo = 0, negativo = 0, total = 0;
};
// TVDbx64: the base from code 563 and the period's COD156 row (the loan computed again).
bool TVDbx64(Cod156& c, vt::db::Error& err);
// CalcPrestamo20 (then Calc): 3 % of the base, halves to even, while ticked.
void CalcPrestamo20(Cod156& c);
void Calc(Cod156& c);
// GrDbx64: the COD156 row and code 156 together.
bool GrDbx64(const Cod156& c, vt::db::Error& err);

} // namespace vt::f29
