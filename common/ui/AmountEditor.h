#pragma once
// The editor of the amount cells of the editable grids.

#include <QStyledItemDelegate>

class QTableView;

namespace vt::ui {

class EditableGridModel;

// The editor of an amount cell: a plain line with the figure in the regional form, whose text goes to
// the model read as the amount fields read it (vt::typedAmount); a text that is no number goes as
// typed, for the window to refuse.
class AmountDelegate : public QStyledItemDelegate {
public:
    explicit AmountDelegate(QObject* parent) : QStyledItemDelegate(parent) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};

// Every editable amount or number column of the view's model edited through an AmountDelegate.
void useAmountEditors(QTableView* view, const EditableGridModel& model);

} // namespace vt::ui
