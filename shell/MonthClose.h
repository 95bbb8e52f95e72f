#pragma once
// The month close: carries the open taxpayer's working month into the next period (the
// month-close record, code 772 and the carried code 724, the next year's definitions database
// when December closes, the shared taxpayer annex), and the pure rules it applies.

#include <QString>
#include <cstdint>
#include <map>

class QVariant;

namespace vt::shell {

// The period after (mes, anio): its month, year, year text and key ("202101").
struct NextPeriod {
    int mes = 0;
    int anio = 0;
    QString anioTexto;
    QString clave;
};
NextPeriod nextPeriod(int mes, int anio);

// The carried PPM rate: code 115 of the month, else the month's PPM row by its INGUSR (Null read
// as 0): 0 its TasaPPM, 1 its CalcTasaPPM; any other value, or no row (hayFila false), 0.
double carriedPpmRate(double ndc115, bool hayFila, const QVariant& ingusr, const QVariant& tasaPPM,
                      const QVariant& calcTasaPPM);
// The carried minimum rate by IngUsrMin (Null read as 0): 0 TM_ING, 1 TM_SUG, other TASAMIN.
double carriedMinimumRate(const QVariant& ingUsrMin, const QVariant& tmIng, const QVariant& tmSug,
                          const QVariant& tasaMin);

// What the close reads from the month record to carry: the columns by name ("ndc77"), the two
// rates worked out above and the fuel-tax percentage position (99 none).
struct CloseFigures {
    std::map<QString, double> columnas;
    double tasaPPM = 0;
    double tasaMinima = 0;
    int16_t posicion544 = 99;
};
// The Valor fields (1 to 15) the close writes into the next period's record and their values,
// for closing month mesCerrado into the period `siguiente`.
std::map<int, double> carriedFigures(int mesCerrado, const NextPeriod& siguiente, const CloseFigures& figuras);
// The month-record columns carriedFigures reads.
QStringList carriedColumns();

// Whether closing a month of year `anio` whose code 724 is `actual` writes it as the next month's
// carried 724 and clears that month's 722, the next month carrying `llevado`: in 2021 when the two
// differ; in other years whenever the month has a 724, and for a 724 of 0 when the next month
// carries one.
bool writesCarried724(int anio, double actual, double llevado);

// Whether the annex record takes the next period: January of the year after the release, or
// earlier.
bool annexTakesPeriod(const NextPeriod& siguiente);
// The annex fields of a period: INT1 (month - 1) and INT7 (year).
struct AnnexPeriod {
    int int1 = 0;
    int int7 = 0;
};
AnnexPeriod annexPeriod(const NextPeriod& siguiente);

// How a close ended. Done: every step ran and the success message showed.
enum class CloseOutcome {
    Regime14BisPending, // the 14 bis notice showed; nothing written
    Inconsistent,       // the recalculation refused the form; nothing written
    DefinitionsNotCopied,
    AnnexUnavailable,
    FileInUse, // another program held the Form 29 or the books database past the wait while the form was
               // recalculated; nothing carried
    Failed,    // a step failed and said so; the other steps ran
    Done,
};
// Runs the close over the open period.
CloseOutcome runMonthClose();

} // namespace vt::shell

// The command "&Cierre de Mes" of the main window.
void EjecutaCierreMes();
