#pragma once
// Spreadsheet files (.xlsx) written cell by cell, for the books' exports; the caller then opens the
// file with the desktop's default application (platform/process).

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

namespace vt::xlsx {

// How a cell looks: font, horizontal alignment, a thin continuous border on its four edges and a
// number format. The default is the sheet's own look.
struct CellStyle {
    enum class Align { General, Left, Center, Right, CenterAcross };
    bool bold = false;
    int fontSize = 0;               // points; 0 keeps the default
    std::optional<uint32_t> colour; // font colour 0xRRGGBB; none keeps the default
    Align align = Align::General;
    bool border = false;
    QString numberFormat;
    bool operator==(const CellStyle&) const = default;
};

// One workbook being written. Nothing reaches the disk until close(); a workbook destroyed
// without close() leaves no file behind.
class Workbook {
public:
    explicit Workbook(const QString& path);
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    // Adds a sheet and makes it the one written to; false when the name is not valid (empty,
    // longer than 31 characters, with []:*?/\ or repeated).
    bool addSheet(const QString& name);
    // Cells are 0-based. A number takes an optional number format ("#,###,##0").
    void writeText(int row, int column, const QString& text, bool bold = false);
    void writeNumber(int row, int column, double value, const QString& numberFormat = QString());
    void writeText(int row, int column, const QString& text, const CellStyle& style);
    void writeNumber(int row, int column, double value, const CellStyle& style);
    // A cell without a value that carries a style (a border, an alignment across a range).
    void writeBlank(int row, int column, const CellStyle& style);
    // Width in characters of a range of columns, and the number format of their empty cells.
    void setColumnWidth(int firstColumn, int lastColumn, double width, const QString& numberFormat = QString());

    // The moment the file says it was made; by default the moment it is written. A fixed moment
    // makes the same cells the same bytes (a file of the installation, laid out again alike).
    void setCreated(const QDateTime& when);

    // Writes the file; false with error holding the reason when it could not be written.
    bool close(QString& error);

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

} // namespace vt::xlsx
