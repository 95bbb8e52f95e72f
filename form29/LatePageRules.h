#pragma once
// Rules of the Form 29 pages from the withholdings and PPM page on (withholdings, Article 37,
// Article 42, advances and remainders): line numbers by period, cell states by period, regime
// and taxpayer type, the loss exclusions, the choice of the net PPM dialog, the cap between codes
// 557 and 558, and the copy of the PPM rates into the month-close record. Nothing here shows a
// widget; the windows call these and show what they answer.

#include <QString>
#include <cstdint>

namespace vt::f29 {

// ---- line numbers by period

// The first line number of a page's rows: the first threshold (a period text) that the period
// reaches gives its base, else `earlier`.
struct LineBaseStep {
    const char* from;
    int base;
};
int lineBaseFor(const QString& periodo, const LineBaseStep* steps, int count, int earlier);

// Article 37 page (rows 0 to 10).
int article37LineBase(const QString& periodo);
// Caption of its line-3 row (code 522).
QString article37Line3Caption(const QString& periodo);
// Article 42 page of the 2014 layout (rows 0 to 20).
int article42LineBase(const QString& periodo);
// Advances and remainders page of the 2014 layout (rows 0 to 20).
int advancesLineBase(const QString& periodo);

// ---- withholdings and PPM page

// Codes whose line the labels lbllinea(0..21) show from 201507; before, labels 0 to 16 show 46
// to 62.
inline constexpr const char* kWithholdingsLabelCodes[22] = {"760", "767", "50", "48",  "151", "153", "54",  "56",
                                                            "588", "589", "62", "123", "703", "66",  "723", "152",
                                                            "70",  "595", "91", "92",  "93",  "94"};

// Decimals of the PPM rate cell (code 115) for a rate of 0 or more: 1 when its regional text has at
// most three characters or a comma as third character, else 2; never fewer than the rate has
// (12,25 keeps 2), so that a visit of the cell writes back the rate it shows.
int rateDecimals(double tasa);
// The same in the 2014 and 2008 layouts: 1 for a text of at most three characters, else 3.
int rateDecimalsOld(double tasa);

// A loss that suspends a PPM line and the cells it excludes; `notice` 2 or 7 names the notice
// window shown (Msg2, Msg7), 0 a plain information box.
struct LossExclusion {
    int lossCell;
    int rateCell;
    int creditCell;
    int notice;
    const char* text;
};
// The exclusion checked when `cell` is left, or nullptr.
const LossExclusion* lossExclusionFor(int cell);
// Refused: the loss is non-zero and the rate or the credit too.
inline bool lossRefused(double perdida, double tasa, double credito)
{
    return perdida != 0 && (tasa != 0 || credito != 0);
}

// Texts of the notices of the withholdings pages.
QString noticeText(int numero);

// The net PPM dialog of code 62: by period, the 14 bis regime (-1 kept) and the two variant
// switches of the month's PPM row as text (empty or Null as "0"); empty for none.
QString netPpmDialog(const QString& periodo, int16_t regimen14Bis, const QString& ppmAjuste, const QString& ppmIngreA);

// PPM cells 8 to 10 usable: from 201701, or earlier without the 14 bis regime.
bool ppmCellsEnabled(const QString& periodo, int16_t regimen14Bis);
// Code 776 (cell 36) typed only under regime 1, from 202101, in April, July and October.
bool code776Enabled(const QString& periodo, int mes, int regimen);
// The 750 box usable: working year after 2013 or month 5 or later.
bool box750Enabled(int anio, int mes);

// The Sence cells 31 (code 721) and 32 (code 722): -1 keeps the cell's state, 0 off, 1 on.
struct SenceStates {
    int cell31;
    int cell32;
};
SenceStates senceStates(int anio, int mes);
// The code-721 dialog opens from June 2009.
bool code721DialogOpens(int anio, int mes);

// Store rows of the loan repayments (cells 39 to 42): shown and usable, or written as 0.
struct LoanCells {
    bool cells39and40; // codes 49 and 155
    bool cells41and42; // codes 156 and 157
    bool zero49and155; // the display writes 0 into the store rows
    bool zero156;
    bool zero157;
};
LoanCells loanCells(const QString& periodo, int tipoContribuyente);

// Copies the typed PPM rates into the working period's month-close record: rate of 115 into
// Valor4, of 542 into Valor6 and Valor15, of 702 into Valor11. Nothing is written when the
// period has no record; false when the table could not be used.
bool copyRatesToMonthClose(double tasa115, double tasa542, double tasa702);

// ---- advances and remainders pages

// The cap of code 558 (refund of the previous month) by code 557 (remainder of the previous
// month), checked when cell 1 (557) or cell 2 (558) is left.
struct RefundCap {
    bool adjust = false;
    double value = 0; // the new amount of the cell left
    QString message;
};
RefundCap refundCap(int cellLeft, double remanente557, double devolucion558);

// Cells of the 2014 advances page switched by month: 30 off in January; 18 and 21 off in
// January from 2018.
struct AdvancesJanuary {
    bool cell30;
    bool cells18and21;
};
AdvancesJanuary advancesJanuaryStates(int anio, int mes);

// Cells of the 2008 advances page switched by period: 28 and 29 (and 30 outside January) from
// 201008, 31 off before it; 32 from 201002.
struct Advances2008States {
    bool cells28and29;
    bool cell30;
    bool cell31Off; // before 201008 the load disables cell 31 too
    bool cell32;
};
Advances2008States advances2008States(const QString& periodo, int mes);

} // namespace vt::f29
