#include "platform/xlsx/Xlsx.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <xlsxwriter.h>

namespace vt::xlsx {

struct Workbook::Impl {
    QString path;
    QString temporary; // written there, moved into place once complete
    lxw_workbook* book = nullptr;
    lxw_worksheet* sheet = nullptr;
    lxw_format* bold = nullptr;
    QHash<QString, lxw_format*> numberFormats;
    QString firstError;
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
    if (!d_->sheet || row < 0 || column < 0)
        return;
    if (bold && !d_->bold) {
        d_->bold = workbook_add_format(d_->book);
        format_set_bold(d_->bold);
    }
    worksheet_write_string(d_->sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                           text.toUtf8().constData(), bold ? d_->bold : nullptr);
}

void Workbook::writeNumber(int row, int column, double value, const QString& numberFormat)
{
    if (!d_->sheet || row < 0 || column < 0)
        return;
    lxw_format* format = nullptr;
    if (!numberFormat.isEmpty()) {
        format = d_->numberFormats.value(numberFormat);
        if (!format) {
            format = workbook_add_format(d_->book);
            format_set_num_format(format, numberFormat.toUtf8().constData());
            d_->numberFormats.insert(numberFormat, format);
        }
    }
    worksheet_write_number(d_->sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column), value, format);
}

void Workbook::setColumnWidth(int firstColumn, int lastColumn, double width)
{
    if (d_->sheet && firstColumn >= 0 && lastColumn >= firstColumn)
        worksheet_set_column(d_->sheet, static_cast<lxw_col_t>(firstColumn), static_cast<lxw_col_t>(lastColumn), width,
                             nullptr);
}

bool Workbook::close(QString& error)
{
    error.clear();
    if (!d_->book) {
        error = d_->firstError;
        return false;
    }
    const lxw_error result = workbook_close(d_->book);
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
