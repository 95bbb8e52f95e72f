// Spreadsheet files (.xlsx) written cell by cell, for the books' exports; the caller then opens the file
// with the desktop's default application (platform/process).

#include "platform/xlsx/Xlsx.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <clocale>
#include <locale.h>
#include <vector>
#include <xlsxwriter.h>

namespace vt::xlsx {

namespace {

// The spreadsheet library writes the file's numbers (widths, margins, cell values) through the C
// library as it closes the workbook, and the C library writes "0,7" under a locale with a decimal
// comma: a file no reader takes. The closing runs under the "C" locale for this thread only, the
// caller's locale given back after it, whatever locale the host program runs in.
class CNumbers {
public:
    CNumbers() : previous_(c() ? uselocale(c()) : nullptr) {}
    ~CNumbers()
    {
        if (previous_)
            uselocale(previous_);
    }
    CNumbers(const CNumbers&) = delete;
    CNumbers& operator=(const CNumbers&) = delete;

private:
    static locale_t c()
    {
        static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(0));
        return locale;
    }
    locale_t previous_;
};

} // namespace

struct Workbook::Impl {
    QString path;
    QString temporary; // written there, moved into place once complete
    lxw_workbook* book = nullptr;
    lxw_worksheet* sheet = nullptr;
    std::vector<std::pair<CellStyle, lxw_format*>> formats; // the workbook owns them
    QString firstError;

    // One format per distinct style; nullptr for the default look.
    lxw_format* format(const CellStyle& style)
    {
        if (style == CellStyle{} || !book)
            return nullptr;
        for (const auto& [s, f] : formats)
            if (s == style)
                return f;
        lxw_format* f = workbook_add_format(book);
        if (style.bold)
            format_set_bold(f);
        if (style.fontSize > 0)
            format_set_font_size(f, style.fontSize);
        if (style.colour)
            // The library reads 0 as "no colour"; black has a code of its own.
            format_set_font_color(f, *style.colour == 0 ? lxw_color_t(LXW_COLOR_BLACK) : lxw_color_t(*style.colour));
        switch (style.align) {
        case CellStyle::Align::General: break;
        case CellStyle::Align::Left: format_set_align(f, LXW_ALIGN_LEFT); break;
        case CellStyle::Align::Center: format_set_align(f, LXW_ALIGN_CENTER); break;
        case CellStyle::Align::Right: format_set_align(f, LXW_ALIGN_RIGHT); break;
        case CellStyle::Align::CenterAcross: format_set_align(f, LXW_ALIGN_CENTER_ACROSS); break;
        }
        if (style.border)
            format_set_border(f, LXW_BORDER_THIN);
        if (!style.numberFormat.isEmpty())
            format_set_num_format(f, style.numberFormat.toUtf8().constData());
        formats.emplace_back(style, f);
        return f;
    }
};

Workbook::Workbook(const QString& path) : d_(std::make_unique<Impl>())
{
    d_->path = path;
    d_->temporary = path + QStringLiteral(".part");
    d_->book = workbook_new(QFile::encodeName(d_->temporary).constData());
    if (!d_->book)
        d_->firstError = QStringLiteral("No se pudo crear el archivo ") + path;
}

Workbook::~Workbook()
{
    if (d_->book) {
        const CNumbers cNumbers;
        workbook_close(d_->book);
        QFile::remove(d_->temporary);
    }
}

bool Workbook::addSheet(const QString& name)
{
    if (!d_->book)
        return false;
    const QByteArray utf8 = name.toUtf8();
    if (workbook_validate_sheet_name(d_->book, utf8.constData()) != LXW_NO_ERROR)
        return false;
    d_->sheet = workbook_add_worksheet(d_->book, utf8.constData());
    return d_->sheet != nullptr;
}

void Workbook::writeText(int row, int column, const QString& text, bool bold)
{
    CellStyle style;
    style.bold = bold;
    writeText(row, column, text, style);
}

void Workbook::writeNumber(int row, int column, double value, const QString& numberFormat)
{
    CellStyle style;
    style.numberFormat = numberFormat;
    writeNumber(row, column, value, style);
}

void Workbook::writeText(int row, int column, const QString& text, const CellStyle& style)
{
    if (!d_->sheet || row < 0 || column < 0)
        return;
    worksheet_write_string(d_->sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                           text.toUtf8().constData(), d_->format(style));
}

void Workbook::writeNumber(int row, int column, double value, const CellStyle& style)
{
    if (!d_->sheet || row < 0 || column < 0)
        return;
    worksheet_write_number(d_->sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column), value,
                           d_->format(style));
}

void Workbook::writeBlank(int row, int column, const CellStyle& style)
{
    if (!d_->sheet || row < 0 || column < 0)
        return;
    worksheet_write_blank(d_->sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column), d_->format(style));
}

void Workbook::setColumnWidth(int firstColumn, int lastColumn, double width, const QString& numberFormat)
{
    if (!d_->sheet || firstColumn < 0 || lastColumn < firstColumn)
        return;
    CellStyle style;
    style.numberFormat = numberFormat;
    worksheet_set_column(d_->sheet, static_cast<lxw_col_t>(firstColumn), static_cast<lxw_col_t>(lastColumn), width,
                         d_->format(style));
}

void Workbook::setCreated(const QDateTime& when)
{
    if (!d_->book)
        return;
    lxw_doc_properties properties{};
    properties.created = static_cast<time_t>(when.toSecsSinceEpoch());
    workbook_set_properties(d_->book, &properties);
}

bool Workbook::close(QString& error)
{
    error.clear();
    if (!d_->book) {
        error = d_->firstError;
        return false;
    }
    lxw_error result = LXW_NO_ERROR;
    {
        const CNumbers cNumbers;
        result = workbook_close(d_->book);
    }
    d_->book = nullptr;
    if (result != LXW_NO_ERROR) {
        error = QStringLiteral("No se pudo grabar el archivo ") + d_->path + QStringLiteral(": ")
                + QString::fromUtf8(lxw_strerror(result));
        QFile::remove(d_->temporary);
        return false;
    }
    // The old file goes only once the new one is complete.
    QFile::remove(d_->path);
    if (!QFile::rename(d_->temporary, d_->path)) {
        error = QStringLiteral("No se pudo grabar el archivo ") + d_->path;
        QFile::remove(d_->temporary);
        return false;
    }
    return true;
}

} // namespace vt::xlsx
