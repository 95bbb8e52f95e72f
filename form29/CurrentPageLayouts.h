#pragma once
// The layout tables of the Form 29 page windows of the current layout: page 1 from 2016, and
// page 2, the second credits page and page 7 from 2020.

#include "form29/PageLayout.h"

namespace vt::f29 {

const PageLayout& layoutF29_1_2016();
const PageLayout& layoutF29_2_2020();
const PageLayout& layoutF29_2New_2020();
const PageLayout& layoutF29_6_2020();

// Helpers of the tables: an item of the amount grid, a packed cell or label, a line and a heading.
RowItem gridCell(int column, int index);
RowItem gridLabel(int column, int lblfrm, const char* text);
RowItem packedCell(const QString& name);
RowItem packedLabel(const QString& name, const QString& text);
PageRow lineRow(int line, const QString& captionLabel, const QString& caption, const char* sign,
                std::vector<RowItem> items);
PageRow headingRow(int lblfrm, const QString& caption, std::vector<RowItem> items = {});

} // namespace vt::f29
