#pragma once
// The rules of the parameter control ParamControl2018, apart from its widgets: value
// formatting and key filtering of the month boxes, the derivations of the IPC tab (monthly
// ratios, update factors, UTM of the year and of the next January and February), the
// recomputation of the factors from stored IPC points, the IPC variation table and the
// payment adjustment table. Everything here is pure: inputs in, results out, nothing stored
// and nothing shown; the control reads the database, calls these and writes the results.
// The two saves at the end are the exception: they store what the control read from its boxes.

#include "admin/Edition.h"
#include "platform/db/DbError.h"

#include "common/MonthArray.h"

#include <QString>

#include <optional>
#include <vector>

// The number-format mode of the installation: true for the English form ("ENG": decimal
// point), false for the local form (decimal comma, point as thousands separator).
bool ModoNumeroIngles();

// Display form of a value of a parameter type: 1 and 3 two decimals, 2 and 5 none, 4 three,
// others two (English mode) or three. An empty (blank) text comes back unchanged; a text that
// is no number comes back unchanged too.
QString FormateaValorTipo(const QString& texto, int tipo);
QString FormateaValorTipo(const QString& texto, int tipo, bool ingles);
// Display form of a stored value.
QString FormateaValorTipo(double valor, int tipo, bool ingles);

// The same under the name the saving side uses.
inline QString FormatoValorTipo(const QString& texto, int tipo) { return FormateaValorTipo(texto, tipo); }

// The digits, Backspace, Tab, Enter, comma and period.
bool EsTeclaNumerica(int tecla);
inline bool EsTeclaValida(int tecla) { return EsTeclaNumerica(tecla); }

// "Enero".."Diciembre" for 1..12, empty otherwise.
QString NombreMesLista(int mes);

// The payment adjustment percentage of a year (0 when the year is not in the table).
double traerReajuste(int anio);

namespace vt::param {

// Reads a number as the mode writes it: English "1234.5" (a comma is taken as the decimal
// point too), local "1.234,5". Empty optional when the trimmed text is empty or no number.
std::optional<double> parseNumber(const QString& text, bool ingles);
// Fixed decimals, with or without thousands grouping, in the mode's symbols.
QString formatNumber(double value, int decimals, bool grouping, bool ingles);

// Months 0..12 (0: the factor of the year's start; unused for the UTM). Empty: a value that is
// not stored / a month without a derived value.
using MonthSeries = vt::IndexedArray<std::optional<double>, 0, 12>;

// Whether leaving a tab (or closing the control on it) stores it: the tabs whose values the
// control computes or only shows ("UTM", "FACTOR", "VAR IPC") never are, and the others only
// when the user typed something.
bool tabSavesOnLeave(const QString& caption, bool modificado);

// One month box of the grid as the save sees it.
struct MonthBox {
    QString text;
    bool enabled = true;  // open for input on the tab being saved
    bool changed = false; // typed in by the user since it was loaded or saved
};

// What saving the month grid writes: the months the user changed in boxes open for input,
// and every box as a number for the derivations (empty when blank).
struct GridWrite {
    std::vector<std::pair<int, double>> months; // (month, value) to store
    vt::MonthArray<std::optional<double>> boxes;
    QString error; // a box that holds no number
};
GridWrite prepareGridWrite(const vt::MonthArray<MonthBox>& cajas, bool ingles);

// Inputs of the derivations of the IPC tab.
struct IpcSaveInput {
    int year = 0;
    // The older edition knows no year constant and keeps no UTA.
    vt::admin::Edition edicion = vt::admin::Edition::Current;
    int productCode = 2;
    int activityEndMonth = 12; // MesFIN_Act
    int endMonthItemData = 12; // item data of the selected end month
    // Month boxes 1..12 as numbers; empty when blank.
    vt::MonthArray<std::optional<double>> boxes;
    // Stored IPC points of October, November and December of the previous year.
    std::optional<double> previousOctober, previousNovember, previousDecember;
    double previousDecemberUtm = 0; // UTM of December of the previous year, 0 when none
    // Stored UTM rows of the following year: month 1 and month 2, in month order, as found.
    bool hasNextJanuary = false;
    bool hasNextFebruary = false;
};

struct IpcSaveResult {
    vt::MonthArray<double> ratios; // monthly IPC ratios (0 where not derivable)
    MonthSeries factors;           // derived factors 0..12 (empty: not derived)
    MonthSeries utm;               // derived UTM 1..12
    std::optional<double> nextJanuaryUtm, nextFebruaryUtm;
    std::optional<double> uta; // new UTA when December was reached
    bool utaWarning = false;   // product 1 without a December UTM
    QString error;             // non-empty: the derivation failed, store nothing
};

// The derivations of saving the IPC tab (factors, UTM of the year, UTA and the next year's
// January and February UTM).
IpcSaveResult deriveIpcSave(const IpcSaveInput& in);

// Inputs of the recomputation of the factors from stored IPC points.
struct FactorRecomputeInput {
    int year = 0;
    vt::admin::Edition edicion = vt::admin::Edition::Current; // the older one knows no year constant
    int productCode = 2;
    int activityStartMonth = 1;
    int activityEndMonth = 12;
    int endMonthItemData = 12;
    std::optional<double> previousNovember, previousDecember;
    vt::MonthArray<double> points; // stored IPC points by month (0 when missing)
};

// Factors 0..12 derived from stored points (empty: not derived).
MonthSeries recomputeFactorsFromPoints(const FactorRecomputeInput& in);

// The IPC variation table: rows 0..12 (0 the previous year's remainder), columns 1..12.
struct VariacionIPC {
    double v[13][13] = {}; // v[row][column], column 0 unused
};

struct IpcVariationInput {
    int year = 0;
    std::optional<double> previousNovember, previousDecember;
    // IPC rows of the year in month order: (month, stored value).
    std::vector<std::pair<int, double>> rows;
};

double FactorIPC(double a, double b);
double FactorIPC2010(double a);
VariacionIPC CalculaVariacionIPC(const IpcVariationInput& in);
// The text of each label: texts[column 1..12][row 0..12].
using IpcVariationTexts = vt::IndexedArray<vt::IndexedArray<QString, 0, 12>, 1, 12>;
IpcVariationTexts MuestraVariacionIPC(const VariacionIPC& tabla, int mesFinAct, bool ingles);

// What saving the month grid of a tab stores, as the control holds it.
struct GridSave {
    int16_t year = 0;
    vt::admin::Edition edicion = vt::admin::Edition::Current; // of the derivations
    int16_t type = 0; // parameter type of the tab (product 5 stores its type 4 as 6)
    int16_t productCode = 2;
    int16_t activityEndMonth = 12; // MesFIN_Act
    int endMonthItemData = 12;     // item data of the selected end month
    bool ipc = false;              // the IPC tab: factors and UTM are derived and stored too
    bool english = false;          // number-format mode of the boxes
    vt::MonthArray<MonthBox> boxes;
};

struct GridSaveResult {
    vt::MonthArray<qlonglong> keys; // ID_PAR of each month stored, 0 for the others
    std::optional<double> uta;      // new UTA when the IPC save reached December
    bool utaWarning = false;        // product 1 without a December UTM
    bool shown = false;             // the failure was shown already (by the row's own write)
};

// Stores the changed months of the grid and, on the IPC tab, the derived factors, the UTM of the
// next January and February and the UTM of the year, all in one transaction of a connection of
// its own: on any failure nothing is stored. False with err filled: a database failure, or a box
// that holds no number (13) or a derivation that would divide by zero (11), the classic runtime
// numbers; a failing row write has shown its message already (out.shown). The rest of out
// holds only after a success.
bool saveParameterGrid(const GridSave& in, GridSaveResult& out, vt::db::Error& err);

// Stores the payment adjustment percentage (setting 6 of ADM_CONSTANTE); empty stores 0.
bool savePaymentAdjustment(std::optional<double> porcentaje, vt::db::Error& err);

} // namespace vt::param
