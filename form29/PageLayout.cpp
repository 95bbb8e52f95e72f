// The layout table of a Form 29 page window: its cells (cell to month-record column or store code, limits,
// enabling by period), its rows in screen order (line number, caption, sign and the cells and labels beside
// them) and its detail table (dialog, line and properties per cell).

#include "form29/PageLayout.h"

namespace vt::f29 {

bool PeriodEnabling::enabledIn(const QString& periodo) const
{
    switch (kind) {
    case Always: return true;
    case Never: return false;
    case Within: return (from.isEmpty() || periodo >= from) && (to.isEmpty() || periodo <= to);
    }
    return true;
}

std::vector<QString> PageLayout::campos() const
{
    std::vector<QString> out(static_cast<size_t>(fieldCount));
    for (const PageCell& c : cells)
        if (c.index >= 0 && c.index < fieldCount)
            out[static_cast<size_t>(c.index)] = c.column;
    return out;
}

const PageCell* PageLayout::cell(int index) const
{
    for (const PageCell& c : cells)
        if (c.index == index)
            return &c;
    return nullptr;
}

const PageCell* PageLayout::cellNamed(const QString& name) const
{
    for (const PageCell& c : cells)
        if (c.name == name)
            return &c;
    return nullptr;
}

const DetailEntry* PageLayout::detail(int index) const
{
    for (const DetailEntry& d : details)
        for (int c : d.cells)
            if (c == index)
                return &d;
    return nullptr;
}

QString cellName(int index) { return arrayName("tnoMonto", index); }

QString arrayName(const char* array, int index)
{
    return QString::fromLatin1(array) + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

PageCell amountCell(int index, int code, const char* column, double maximo)
{
    PageCell c;
    c.name = cellName(index);
    c.index = index;
    c.code = code;
    c.column = QString::fromLatin1(column);
    c.maximo = maximo;
    return c;
}

PageCell storeCell(int index, int code, double maximo)
{
    PageCell c = amountCell(index, code, "", maximo);
    c.storeRow = true;
    return c;
}

PageCell namedCell(const char* name, int code, const char* column)
{
    PageCell c;
    c.name = QString::fromLatin1(name);
    c.code = code;
    c.column = QString::fromLatin1(column);
    c.storeRow = c.column.isEmpty() && code > 0;
    return c;
}

} // namespace vt::f29
