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

// The text an amount cell's editor opens on: a stored figure as the user reads and types it ("100.000",
// never "1e+05"), read back as the same figure; a typed text as it stands.
QString amountEditText(const QVariant& value);

// Every editable amount or number column of the view's model edited through an AmountDelegate.
void useAmountEditors(QTableView* view, const EditableGridModel& model);

} // namespace vt::ui
