#pragma once
// The layout table of a Form 29 page window: its cells (cell to month-record column or store
// code, limits, enabling by period), its rows in screen order (line number, caption, sign and the
// cells and labels beside them) and its detail table (dialog, line and properties per cell).
// The page frame (form29/pages/PageWindow.h) builds and drives a window from one such table.

#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

namespace vt::f29 {

// Largest amounts of the page cells.
inline constexpr double kPageMax = 9999999999999.0;
inline constexpr double kPageMaxLeft = 99999999999.0;

// When a cell takes typing, by the working period "YYYYMM" (both bounds included; empty: open).
struct PeriodEnabling {
    enum Kind { Always, Never, Within } kind = Always;
    QString from;
    QString to;
    bool enabledIn(const QString& periodo) const;
};
inline PeriodEnabling fromPeriod(const char* from) { return {PeriodEnabling::Within, QString::fromLatin1(from), {}}; }
inline PeriodEnabling neverEnabled() { return {PeriodEnabling::Never, {}, {}}; }

struct PageCell {
    // Object name: "tnoMonto(13)" for the cell array, or a cell of its own ("tnoLin33_c77",
    // "Chec756" for a box).
    QString name;
    // Index in the cell array; -1 for a cell of its own.
    int index = -1;
    int code = 0;
    // Month-record column; empty when the cell has none (a store code, a computed cell).
    QString column;
    // Code kept as a row of the code-value store for the month.
    bool storeRow = false;
    bool checkBox = false;
    int decimals = 0;
    double minimo = 0;
    double maximo = kPageMax;
    // Shown with its sign; other cells show a negative value as 0.
    bool showSigned = false;
    // What is typed is not stored: the cell shows its stored value only.
    bool readOnly = false;
    // The cell opens a detail (F2 or its button).
    bool navegar = false;
    PeriodEnabling enabling;
    // Hidden row (kept for the rules that read it).
    bool hidden = false;
    // Input the cell refuses is put back to 0 without a message of the page.
    bool silentErrors = false;
    // Name of the code label beside it; empty: "lblCod(index)", or none for a cell of its own
    // without a code.
    QString codeLabel;
};

// One thing placed on a row: a cell (with its code label) or a label.
struct RowItem {
    QString cell;      // a cell's object name
    QString label;     // a label's object name ("lblfrm(28)")
    QString labelText; // its design text
    // Column of the page's amount grid (0 left, 1 right...); -1: packed in order on a line of
    // its own under the row's caption.
    int column = -1;
};

struct PageRow {
    // Index of the line-number label lbllinea; -1 none. A row label of its own name goes in
    // lineLabelName ("lbllineaX2").
    int line = -1;
    QString lineLabelName;
    QString lineText;
    // The caption label ("lblfrm(7)", "Label1") and its design text.
    QString captionLabel;
    QString caption;
    // The sign label's text ("+", "-", "=", " "); null: the row has no sign label. It is named
    // lblSigno(line), or signLabelName on a row without a numbered line.
    QString sign;
    QString signLabelName;
    // A section or column heading (bold, no line number).
    bool heading = false;
    bool hidden = false;
    std::vector<RowItem> items;
};

// A property value handed to a detail dialog: a constant, or the current text (or, with number,
// the amount) of a cell.
struct DetailProperty {
    QString name;
    QVariant value;
    int fromCell = -1;
    bool number = false;
};

struct DetailEntry {
    std::vector<int> cells;
    int line = 0;
    QString dialog;
    std::vector<DetailProperty> properties;
    // The line amount handed to the dialog is the code's stored row (TomaMontoActualCodigo).
    bool codeAmount = false;
    // gCodigoF29 for every cell of the row; 0: the cell's own code.
    int code = 0;
    // The line amount handed to the dialog is that of the field navigated from, as the page shows it.
    bool cellAmount = false;
};

struct PageLayout {
    QString window;
    int page = 1;
    // Cells of the array 0 .. fieldCount-1 have an entry in mCampos.
    int fieldCount = 0;
    // Display test: true shows values of 0 or more, false only those above 0.
    bool showZeroOrMore = false;
    // The cells record the focused cell (gCampoF29) and the calculator's target.
    bool tracksFocus = true;
    // Number of amount columns of the grid.
    int columns = 2;
    // Line labels lbllinea(0 .. numberedLines-1) show their index plus firstLineNumber.
    int numberedLines = 0;
    int firstLineNumber = 1;
    // The cells and boxes shown from the code-value store, in the display's order.
    std::vector<QString> storeRowOrder;
    std::vector<PageCell> cells;
    std::vector<PageRow> rows;
    std::vector<DetailEntry> details;

    // mCampos: the column of each record-bound cell index (empty where none).
    std::vector<QString> campos() const;
    const PageCell* cell(int index) const;
    const PageCell* cellNamed(const QString& name) const;
    const DetailEntry* detail(int index) const;
};

// "tnoMonto(13)".
QString cellName(int index);
// A label of an array: ("lblfrm", 7) -> "lblfrm(7)".
QString arrayName(const char* array, int index);

// Builders for the tables.
PageCell amountCell(int index, int code, const char* column, double maximo = kPageMax);
PageCell storeCell(int index, int code, double maximo = kPageMax);
PageCell namedCell(const char* name, int code, const char* column);

} // namespace vt::f29
