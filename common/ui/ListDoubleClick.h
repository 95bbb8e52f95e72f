#pragma once
// A double click on a list of documents: over a row it opens that row, and on an empty list it acts as
// adding one, as the lists' grids did. Qt tells a double click (doubleClicked) only over a row; the
// list's empty area is followed here.

#include <functional>

class QObject;
class QTableView;

namespace vt::ui {
// Calls `open` for a double click on a row of the view, and for one on the view while it shows no
// row (the window's handler then finds no current row: its key 0 adds a document).
void onListDoubleClick(QTableView* view, QObject* context, std::function<void()> open);
} // namespace vt::ui
