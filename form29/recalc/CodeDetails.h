#pragma once
// The rules and stores behind the Form 29 code detail dialogs: the detail lists of single codes
// (DETAn_MM rows, their totals and checks, the amount and entry-mode flag they leave in the month
// record), the remainders carried through UTM and IPC values, the capped and composed amounts,
// and the silent run of a dialog's load and save that the sales reload asks for. Nothing here
// shows a window; a message is returned for the window to show unless a routine says otherwise.

#include "form29/F29Services.h"
#include "session/FeedState.h"

#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vt::db {
struct Error;
}

namespace vt::f29 {

// ---------------------------------------------------------------------------------------------
// Detail lists

// What a list checks in a cell before it is stored.
enum class DetailCheck {
    None,      // stored as typed
    Required,  // a trimmed text that may not be empty (the column's own refusal text)
    Rut,       // empty, or a valid RUT not yet in the code's rows, stored dotted
    Amount,    // a number; below 0 becomes 0
    CappedTax, // an Amount no higher than Redondear(base * fPorc, 0)
    // CappedTax whose notice names "0.5%" on line 34 and the rounded percentage elsewhere
    CappedTaxOfLine,
    SalaryTax, // an Amount no higher than the row's salary, else the salary's single tax
    BaseTax,   // an Amount no higher than the row's base, else the base
    Date,      // a date ValidaFecha accepts, stored as typed
};

struct DetailColumn {
    const char* caption;
    const char* field;
    int length;  // most characters typed
    bool amount; // shown "#,###0", right-aligned
    DetailCheck check;
    const char* refusal; // Required: the text of an empty cell
    const char* choices; // a drop-down of these "|"-separated texts; null for none
};

// The computed cell a list writes after another is stored (the tax of a base, the PPM of an
// appraisal): none in most lists.
enum class DetailDerived { None, TaxOfBase, VehiclePpm, SingleTaxOfSalary };

// One dialog of the family: its table, columns, key and texts.
struct DetailList {
    const char* dialog; // "Dbx01"
    const char* stem;   // "DETA1": the month's table is stem + "_" + MM
    bool keyed;         // rows of one code carry its TIPO key
    std::span<const DetailColumn> columns;
    std::span<const int> totals; // columns whose totals show below the grid; the last is the amount
    const char* caption;         // fixed window caption; null when the caller gives it (cTitulo)
    const char* totalLabel;      // fixed totalized-entry label; null when the caller gives it
    const char* totalsLabel;     // "Totales :" or "Total :"
    const char* beforeEdit;      // the message when a later column is edited before the first
    const char* deleteQuestion;
    bool addStaysEnabled; // Agregar stays enabled after it starts a new row
    DetailDerived derived;
    const char* amountProperty; // the dialog property naming the amount field ("cImpto", "cPPM", "cField")
    // The older lists (Dbx02, Dbx49) that no page opens:
    int bookContext = 0;                   // the guide's help context; 0 for the live lists' own buttons
    int totalizedGuardColumn = -1;         // the column whose total refuses the totalized entry; -1 the amount's
    bool rutSkipsOwnRow = false;           // a row's own RUT typed again is no repetition
    bool fourCharKey = false;              // the TIPO key is padded or cut to its four characters
    const char* keyProperty = "cTipo";     // the property holding the TIPO key
    const char* titleProperty = "cTitulo"; // the property holding the caption when `caption` is null
    const char* rateProperty = "fPorc";    // the property holding the tax's fraction of the base
    // Lists without entry modes (Dbx12, Dbx05): the properties naming the month-record fields that
    // take the totals of `totals`, in order. Empty for the lists of an amount and its flag.
    std::span<const char* const> totalFields = {};
};

// The list of a dialog name; null for none.
const DetailList* detailList(const QString& dialog);
// The month's table of a list: "DETA1_03" in March.
QString detailTable(const DetailList& list);
// The last column, where Enter and Right arrow go on to the next row.
inline int lastColumn(const DetailList& list) { return static_cast<int>(list.columns.size()) - 1; }
// The column whose total is the code's amount in detailed entry.
inline int amountColumn(const DetailList& list) { return list.totals.back(); }

struct DetailRow {
    QVariant cor; // the stored counter; Null for a row not yet written
    std::vector<QVariant> values;
};

// The rows of a list (of one TIPO key when the list is keyed), by counter.
bool readDetailRows(const DetailList& list, const QString& tipo, std::vector<DetailRow>& rows, vt::db::Error& err);
// The stored total of a column (0 without rows).
bool sumDetailColumn(const DetailList& list, const QString& tipo, int column, double& total, vt::db::Error& err);
// Whether a dotted RUT is already among the code's rows; the row of counter `except` (when not
// Null) is left out, otherwise the row being edited counts too.
bool rutInList(const DetailList& list, const QString& tipo, const QString& rut, bool& found, vt::db::Error& err,
               const QVariant& except = {});
// The TIPO key a list uses for the opener's cTipo.
QString detailKey(const DetailList& list, const QString& cTipo);
// Inserts a row without counter (setting its TIPO key) or updates the row of its counter;
// a new row receives its counter.
bool storeDetailRow(const DetailList& list, const QString& tipo, DetailRow& row, vt::db::Error& err);
bool deleteDetailRow(const DetailList& list, const QVariant& cor, vt::db::Error& err);

// The outcome of a cell check: the value to store, or a refusal. `message` is shown in both cases
// when not empty (a refusal's reason, or the notice of a value cut to its cap).
struct CellCheck {
    bool refused = false;
    QVariant value;
    QString message;
    double difference = 0; // numeric columns: new value minus the previous (a non-number counts 0)
};
// Checks a typed text of a column; `rowBase` is the row's base for a capped tax. The RUT's
// uniqueness and a date's validity are the caller's (they read the store or show a message).
CellCheck checkDetailCell(const DetailColumn& column, const QString& text, const QVariant& previous, double fPorc,
                          double rowBase);

// The tax cap of a base: Redondear(base * fPorc, 0).
double taxCap(double base, double fPorc);
// The single tax of a monthly salary by the year's brackets and the working month's UTM, whole.
double salarySingleTax(double sueldo);
// The older list's cap notice: "0.5%" on line 34, the rounded percentage on any other line.
QString taxCapMessageOfLine(double fPorc, int linea);
// "El Impuesto no puede ser superior al 0.5% de la Base.\nSe ajustará su valor."
QString taxCapMessage(double fPorc);
// The PPM of a vehicle: 0.3 % of the appraisal for "Mensual". When the payment was just chosen,
// 1.2 % for any other text; when the appraisal was, 1.2 % only for "Cuatrimestral", else nothing.
double vehiclePpm(double tasacion, const QString& pago, bool pagoChanged);

// GrabarTotalF29 of the lists: the amount and the entry-mode flag (1 detailed, 0 totalized).
bool writeDetailTotal(const QString& amountField, const QString& flagField, double amount, bool detailed,
                      vt::db::Error& err);
// The entry mode at load from the flag: 1 detailed, 0 totalized, nothing for another value or no row.
enum class EntryModeAtLoad { None, Detailed, Totalized };
EntryModeAtLoad entryModeOf(const QVariant& flag, bool hasRecord);

// ---------------------------------------------------------------------------------------------
// Fee receipts (code 152) and the 2020 loan withholding (code 157)

// The PPM rate of a working year: 10 % to 2019, 10.75 % in 2020, 11.5 % from 2021.
double feePpmRate(int anio);
double feePpm(double base, int anio);
// The loan withholding: 3 % of the fee total, not rounded.
double loanWithholding(double base);
// Writes the three fields and code 157 (GrabarTotalF29 of the fee receipts dialog).
bool writeFeeTotals(const QString& cField, const QString& cField2, const QString& cDetTot, double ppm, double total,
                    bool detailed, double prestamo, vt::db::Error& err);

// ---------------------------------------------------------------------------------------------
// Remainder from the previous month (Dbx54)

struct RemanenteActualizado {
    double utmA = 0, utmB = 0, pesosB = 0;
};
// A / VA to 2 decimals, then x VB to whole pesos; 0 where a UTM value is 0.
RemanenteActualizado CalculaRemanenteActualizado(double a, double va, double vb);
// The month-close column of a "Tr" field (upper-case match): "ndc504Tr" -> "Valor1"; empty for none.
QString monthCloseColumn(const QString& cFieldTr);
// "Marzo 2021" and the month after ("Enero 2022" in December).
QString monthYearText(int mes, int anio);
QString nextMonthYearText(int mes, int anio);

struct RemainderValues {
    QString cCaption, cFieldTr, cFieldF29;
    double pesosA = 0, valorUtmA = 0, valorUtmB = 0;
    RemanenteActualizado result;
    bool pesosALocked = false;
    QString lblA, lblB;
};
// The dialog's variables from a sales reload step or a page's properties.
RemainderValues remainderFrom(const QVariantMap& properties);
// xTVDbx54: the carried amount from the month record, the UTM values, labels and conversion.
void loadRemainder(RemainderValues& v);
// The conversion again after the carried amount changed.
void recomputeRemainder(RemainderValues& v);
// xGrDbx54: both month-record fields and the month-close column of the working period.
bool saveRemainder(const RemainderValues& v, vt::db::Error& err);

// Runs a sales reload step's load and save on its dialog's values, without a window; false
// when no dialog of that name is known here.
bool runSalesReloadStep(const SalesReloadStep& step);

// ---------------------------------------------------------------------------------------------
// Remainder to the next period (Dbx55), code 722 (Dbx59), code 721 (Dbx60)

// The UTM value of the next month the dialog uses: 40005 for December 2012.
double nextPeriodUtm(const QString& periodo, double utmMesSiguiente);
double remainderInUtm(double pesos, double utm);

// The IPC factor: IPC(S-1) / IPC(S-2) to 3 decimals (0 when it cannot be formed); never below 1.
double updateFactor(double ipcPrevious, double ipcBefore);
// The factor of the working period from the monthly table; 1 when its slots lie outside it.
double workingUpdateFactor(int anio, int mes);

struct Code722Input {
    int anio = 0, mes = 0;
    double ndc722 = 0;
    QVariant ndc724Ant; // Null when empty
    double shown = 0;   // the remainder the cell shows
    bool typed = false; // the user changed the cell since the last computation
    double factor = 1;
};
struct Code722Result {
    bool write = false;        // false before 2009, in January, and untouched when nothing changes
    bool readPrevious = false; // the remainder must come from the previous month's ndc724
    double remanente = 0, factor = 1, codigo722 = 0;
};
// CalculaCodigo722 without the previous month: when readPrevious comes back, call it again with
// the previous month's ndc724 as `previous`.
Code722Result code722(const Code722Input& in, std::optional<double> previous = std::nullopt);
// The previous month's ndc724 (0 without a row or a value).
bool previousMonth724(double& valor, vt::db::Error& err);

// What the code 721 dialog shows of the month record's parts and its 721. A 721 typed on the page
// over them (or with none) is what the month holds: the Article 11 credit as stored (locked from
// July 2010) and the rest as the Article 6 credit, the one every period lets the user change, so
// that Cerrar untouched keeps it. A typed 721 below the stored Article 11 credit cannot be split
// so: the stored parts are shown, and they do not make the code (makeCode false).
struct Code721Parts {
    double a6 = 0, a11 = 0;
    bool makeCode = true;
};
Code721Parts code721Parts(double a20326, double a20351, double ndc721);

// The check of code 721: A11 <= 2.5 x A6; and whether the Art. 11 credit is locked.
bool art11WithinCap(double a6, double a11);
QString art11CapMessage();
bool art11Locked(int anio, int mes);

// ---------------------------------------------------------------------------------------------
// Advance VAT adjustment (Dbx17) and stamp-tax credit (Dbx57)

// The label of the total: from 201507 "Total Línea <line of the code>, Código <code>".
QString adjustmentTotalCaption(const QString& periodo, const QString& callerCaption, int codigo);
// The book that feeds a line's parts: 3 purchases for lines 77, 80, 89, 4 sales otherwise.
int16_t adjustmentBook(int linea);
// The two parts' total shown (0 when not above 0).
double adjustmentTotal(double carne, double harina);
// GrabaAjustes: both parts and their total.
bool GrabaAjustes(const QString& cFieldHar, const QString& cFieldCar, const QString& cFieldF29, double harina,
                  double carne, double total, vt::db::Error& err);
// GrabaCodigo712: the count into line L32 only in totalized purchases and above 0; the amount
// into ndc712.
bool GrabaCodigo712(double cantidad, double monto, int16_t tipoIngreso, F29Compras& compras, vt::db::Error& err);

} // namespace vt::f29

// The month's sales detail refreshed after the books: each step's dialog run without a window,
// the quantity check, the forced recalculation, and the first page shown again.
void RecargaVentasF29();
