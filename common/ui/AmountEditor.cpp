// The editor of the amount cells of the editable grids.

#include "common/ui/AmountEditor.h"

#include "common/TypedAmount.h"
#include "common/ui/GridModels.h"
#include "platform/locale/Locale.h"

#include <QLineEdit>
#include <QTableView>

namespace vt::ui {

QWidget* AmountDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QStringLiteral("Editor"));
    e->setFrame(false);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return e;
}

QString amountEditText(const QVariant& v)
{
    // Text in the cell is an entry that setModelData could not read as a number; it reopens as
    // typed so the user can correct it.
    if (v.typeId() == QMetaType::QString)
        return v.toString().trimmed();
    // A null cell, or a value that does not convert to a number, falls through and the editor
    // opens empty.
    if (const std::optional<double> n = vt::typedAmount(v))
        return vt::locale::generalNumberText(*n, vt::locale::decimalSymbol(), true);
    return {};
}

void AmountDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    static_cast<QLineEdit*>(editor)->setText(amountEditText(index.data(Qt::EditRole)));
}

void AmountDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const QString t = static_cast<QLineEdit*>(editor)->text();
    const std::optional<double> n = vt::typedAmount(t);
    // The model receives a double or the raw text, never a null: "1.500.000" is stored as 1500000,
    // while "1.5" and an emptied editor are stored as text.
    model->setData(index, n ? QVariant(*n) : QVariant(t), Qt::EditRole);
}

void useAmountEditors(QTableView* view, const EditableGridModel& model)
{
    const auto& columns = model.columns();
    // The position in columns() is also the view's column number, so the two must keep the same
    // order. The view owns each delegate as its parent.
    for (size_t c = 0; c < columns.size(); ++c)
        if (columns[c].editable && (columns[c].format == CellFormat::Amount || columns[c].format == CellFormat::Number))
            view->setItemDelegateForColumn(static_cast<int>(c), new AmountDelegate(view));
}

} // namespace vt::ui
