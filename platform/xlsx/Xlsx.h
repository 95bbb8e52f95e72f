#pragma once
// Spreadsheet files (.xlsx) written cell by cell, for the books' exports; the caller then opens the
// file with the desktop's default application (platform/process).

#include <QString>
#include <memory>

namespace vt::xlsx {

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
    // Width in characters of a range of columns.
    void setColumnWidth(int firstColumn, int lastColumn, double width);

    // Writes the file; false with error holding the reason when it could not be written.
    bool close(QString& error);

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

} // namespace vt::xlsx
