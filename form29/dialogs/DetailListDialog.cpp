// The detail-list dialogs of single Form 29 codes (Dbx01, Dbx06, Dbx08, Dbx11, Dbx09, and the older Dbx02,
// Dbx49, Dbx12, Dbx05 that no page opens): one frame over a DETAn_MM table described by its
// vt::f29::DetailList.

#include "form29/dialogs/DetailListDialog.h"
#include "form29/dialogs/DialogParts.h"

#include "common/InputHelpers.h"
#include "common/ui/AmountEditor.h"
#include "common/ui/GridModels.h"
#include "common/ui/InputControls.h"
#include "common/ui/PictureButtons.h"
#include "form29/recalc/RecalcRecord.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"
#include "session/DialogProperties.h"
#include "session/F29State.h"
#include "session/Routines.h"

#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

using vt::msg::Answer;
using vt::msg::Buttons;
using vt::msg::Icon;

namespace vt::dialogs {

namespace {

// The cell editor of a column: its most characters, or its drop-down of choices.
class ColumnDelegate : public QStyledItemDelegate {
public:
    // Edits a list of detail rows in a grid and keeps one or more totals of it in the month
    // record. A description of columns, checks and totals drives everything: the delegate makes
    // the editors, reviseCell() accepts or refuses a value, afterCellStored() derives amounts, and
    // storeRow() saves a row when the grid accepts it. The user may instead type a single total,
    // and mValidarCambio guards the change between both modes. load() builds the widgets and must
    // run before the dialog is shown; closing by button, box or Escape stores pending rows before
    // the total.
    ColumnDelegate(std::span<const vt::f29::DetailColumn> columns, QObject* parent)
        : QStyledItemDelegate(parent), columns_(columns)
    {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        // The delegate indexes the description by grid column, so the model's columns must be in
        // the same order as list_.columns; build() makes them in one pass over it.
        const auto& c = columns_[static_cast<size_t>(index.column())];
        if (c.choices) {
            auto* combo = new QComboBox(parent);
            combo->setObjectName(QStringLiteral("Editor"));
            // The drop-down is editable, so its choices are suggestions and other text can be
            // typed up to the column's length. The choices come as one string, where "A|B" gives
            // two items.
            combo->setEditable(true);
            combo->addItems(QString::fromUtf8(c.choices).split(QLatin1Char('|')));
            combo->lineEdit()->setMaxLength(c.length);
            return combo;
        }
        auto* e = new QLineEdit(parent);
        e->setObjectName(QStringLiteral("Editor"));
        e->setMaxLength(c.length);
        if (c.amount)
            e->setAlignment(Qt::AlignRight);
        return e;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        const QVariant v = index.data(Qt::EditRole);
        const auto& c = columns_[static_cast<size_t>(index.column())];
        // A null cell opens empty. An amount is turned into its editing form instead of its
        // displayed one, and other text loses its outer blanks.
        const QString t = v.isNull() ? QString() : c.amount ? vt::ui::amountEditText(v) : v.toString().trimmed();
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            combo->setEditText(t);
        else
            static_cast<QLineEdit*>(editor)->setText(t);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        const QString t = qobject_cast<QComboBox*>(editor) ? static_cast<QComboBox*>(editor)->currentText()
                                                           : static_cast<QLineEdit*>(editor)->text();
        // Both editors hand over plain text. Conversion and refusal belong to the model, which
        // asks reviseCell(), so the rules are the same for either editor.
        model->setData(index, t, Qt::EditRole);
    }

private:
    // A span does not own its elements: the column description has to outlive the delegate.
    std::span<const vt::f29::DetailColumn> columns_;
};

// Pixels of a column: its typed characters, within reason for long texts.
int columnWidth(const vt::f29::DetailColumn& c, const QFontMetrics& fm)
{
    // The heading of the current column is drawn bold: its caption must fit that way too.
    QFont negrita;
    negrita.setBold(true);
    const int titulo = QFontMetrics(negrita).horizontalAdvance(QString::fromUtf8(c.caption)) + 16;
    if (c.amount)
        return std::max(fm.horizontalAdvance(QStringLiteral("999.999.999.999")) + 12, titulo);
    // The typed length is held between 12 and 28 characters: a length of 5 is measured as 12 and
    // one of 60 as 28. A caption wider than the result wins.
    const int chars = std::clamp(c.length, 12, 28);
    return std::max(fm.averageCharWidth() * chars + 16, titulo);
}

} // namespace

// --- grid --------------------------------------------------------------------------------------

bool DetailGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // Only a real edit asks: the view also calls here to follow the cursor.
    if (trigger != NoEditTriggers && trigger != CurrentChanged && state() != EditingState && beforeEdit
        && index.isValid() && !beforeEdit(index))
        return false;
    // Passing beforeEdit does not force an editor open: the view still applies its own triggers
    // and item flags.
    return QTableView::edit(index, trigger, event);
}

void DetailGrid::keyPressEvent(QKeyEvent* event)
{
    // A handler that returns true consumes the key. Anything else falls through to the table,
    // which keeps its usual cursor movement and starts editing on typed characters.
    if (keyHandler && keyHandler(event))
        return;
    QTableView::keyPressEvent(event);
}

// --- dialog ------------------------------------------------------------------------------------

DetailListDialog::DetailListDialog(const vt::f29::DetailList& list, const QVariantMap& properties, QWidget* parent)
    : QDialog(parent), list_(list), props_(properties)
{
    setObjectName(QString::fromLatin1(list.dialog));
    // The key and the rate are taken once from the properties. Every read, store and duplicate
    // lookup uses this same key, so later changes to the properties do not move the dialog to
    // other rows.
    tipo_ = vt::f29::detailKey(list, props_.value(QString::fromLatin1(list.keyProperty)).toString());
    fPorc_ = props_.value(QString::fromLatin1(list.rateProperty)).toDouble();
}

void DetailListDialog::warn(const QString& text)
{
    // For refused input only: unlike fail() it leaves escrituraFallida_ alone, so closing still
    // writes.
    vt::msg::beep();
    vt::msg::MsgBox(text, Buttons::Ok, Icon::Exclamation, vt::msg::programTitle());
}

void DetailListDialog::fail(const QString& text)
{
    // Database failures end here, reads included. The flag is not cleared again, and it lets
    // reject() close the window without another attempt to write.
    escrituraFallida_ = true;
    vt::msg::MsgBox(text, Buttons::Ok, Icon::Exclamation, vt::msg::programTitle());
}

void DetailListDialog::build()
{
    const QString caption = list_.caption ? QString::fromUtf8(list_.caption)
                                          : props_.value(QString::fromLatin1(list_.titleProperty)).toString();
    setWindowTitle(caption);
    auto* raiz = new QVBoxLayout(this);
    heading_ = addCodeHeading(this, raiz);

    auto* modos = new QHBoxLayout;
    const char* textos[2] = {"Ingreso Detallado", "Ingreso Totalizado"};
    for (int i = 0; i < 2; ++i) {
        optDetalle[i] = new QRadioButton(QString::fromLatin1(textos[i]), this);
        optDetalle[i]->setObjectName(QStringLiteral("optDetalle(%1)").arg(i));
        modos->addWidget(optDetalle[i]);
        // clicked is emitted for the user's press and not for setChecked(), so a mode chosen in
        // code does not come back through this connection.
        connect(optDetalle[i], &QRadioButton::clicked, this, [this, i] { switchMode(i); });
    }
    modos->addStretch();
    raiz->addLayout(modos);

    auto* botones = new QHBoxLayout;
    Add = pictureButton(this, QStringLiteral("Add"), QStringLiteral("Agregar"));
    Del = pictureButton(this, QStringLiteral("Del"), QStringLiteral("Eliminar"));
    botones->addWidget(Add);
    botones->addWidget(Del);
    botones->addStretch();
    raiz->addLayout(botones);
    connect(Add, &BtnTR::Click, this, [this] { Agregar(); });
    // The button puts the cursor on the first row afterwards. The Delete key calls EliminarFila()
    // directly and skips that step.
    connect(Del, &BtnTR::Click, this, [this] {
        EliminarFila();
        if (model_->rowCount() > 0)
            Detalles->setCurrentIndex(model_->index(0, 0));
    });

    std::vector<vt::ui::GridColumn> columnas;
    for (const auto& c : list_.columns)
        columnas.push_back({QString::fromUtf8(c.caption), QString::fromLatin1(c.field),
                            c.amount ? vt::ui::CellFormat::Amount : vt::ui::CellFormat::Text, 0,
                            columnWidth(c, fontMetrics()), true});
    model_ = new vt::ui::EditableGridModel(columnas, this);
    Detalles = new DetailGrid(this);
    Detalles->setObjectName(QStringLiteral("Detalles"));
    Detalles->setItemDelegate(new ColumnDelegate(list_.columns, Detalles));
    Detalles->setSelectionBehavior(QAbstractItemView::SelectItems);
    Detalles->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                              | QAbstractItemView::AnyKeyPressed);
    Detalles->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Detalles->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Detalles->horizontalHeader()->setSectionsMovable(false);
    Detalles->horizontalHeader()->setStretchLastSection(false);
    model_->attach(Detalles);
    // The grid has no horizontal scroll bar, so its width is the sum of row header, vertical bar,
    // frame and all columns. The blocks of totals below take the same width, which is what keeps
    // them aligned.
    int ancho = Detalles->verticalHeader()->sizeHint().width() + Detalles->verticalScrollBar()->sizeHint().width()
                + 2 * Detalles->frameWidth();
    for (const auto& c : columnas)
        ancho += c.width;
    Detalles->setFixedWidth(ancho);
    Detalles->setMinimumHeight(Detalles->verticalHeader()->defaultSectionSize() * 9);
    raiz->addWidget(Detalles);
    Detalles->beforeEdit = [this](const QModelIndex& i) { return startsEdit(i); };
    Detalles->keyHandler = [this](QKeyEvent* e) { return handleKey(e); };
    // These hooks are the dialog's say in the grid: a false from reviseCell() refuses the cell,
    // and the result of storeRow() decides through the reference whether the row is accepted.
    model_->reviseCell = [this](int row, int column, QVariant& value) { return reviseCell(row, column, value); };
    connect(model_, &vt::ui::EditableGridModel::cellStored, this,
            [this](int row, int column) { afterCellStored(row, column); });
    connect(model_, &vt::ui::EditableGridModel::rowAccepted, this,
            [this](int row, bool& accepted) { accepted = storeRow(row); });
    // Connected after attach(), because a view's selection model belongs to the model it shows.
    connect(Detalles->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { HabilitarBotones(); });

    // The totals stand under their columns, which are the last ones.
    auto* totales = new QHBoxLayout;
    totales->setSpacing(0);
    totales->addStretch();
    auto* rotulo = new QLabel(QString::fromLatin1(list_.totalsLabel), this);
    rotulo->setObjectName(QStringLiteral("Label1(3)"));
    totales->addWidget(rotulo);
    totales->addSpacing(6);
    // Each total is kept under its column number, so TotalizarColumnas() can go from label to
    // column. The label takes the column's width to stand exactly below it.
    for (int c : list_.totals) {
        auto* t = new QLabel(QStringLiteral("0"), this);
        t->setObjectName(QStringLiteral("Texto(%1)").arg(c));
        t->setFrameShape(QFrame::Panel);
        t->setFrameShadow(QFrame::Sunken);
        t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        t->setFixedWidth(columnas[static_cast<size_t>(c)].width);
        Texto[c] = t;
        totales->addWidget(t);
    }
    // The room taken by the scroll bar and the frame is left free at the right; without it every
    // total would be shifted away from its column.
    totales->addSpacing(Detalles->verticalScrollBar()->sizeHint().width() + Detalles->frameWidth());
    auto* bloqueTotales = new QWidget(this);
    bloqueTotales->setLayout(totales);
    totales->setContentsMargins(0, 0, 0, 0);
    bloqueTotales->setFixedWidth(ancho);
    raiz->addWidget(bloqueTotales);

    auto* filaTot = new QHBoxLayout;
    filaTot->setContentsMargins(0, 0, 0, 0);
    lblNombreTotal = new QLabel(this);
    lblNombreTotal->setObjectName(QStringLiteral("lblNombreTotal"));
    lblNombreTotal->setText(list_.totalLabel ? QString::fromUtf8(list_.totalLabel)
                                             : props_.value(QStringLiteral("cTituloTotalizado")).toString());
    lblNombreTotal->setWordWrap(true);
    lblNombreTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    tnoTot = amountField(this, QStringLiteral("tnoTot"), -999999999999999.0, 999999999999.0);
    tnoTot->setFixedWidth(columnas[static_cast<size_t>(vt::f29::amountColumn(list_))].width);
    filaTot->addWidget(lblNombreTotal, 1);
    filaTot->addWidget(tnoTot);
    filaTot->addSpacing(Detalles->verticalScrollBar()->sizeHint().width() + Detalles->frameWidth());
    auto* bloqueTot = new QWidget(this);
    bloqueTot->setLayout(filaTot);
    bloqueTot->setFixedWidth(ancho);
    raiz->addWidget(bloqueTot);
    if (!list_.totalFields.empty()) {
        // The totals are the amounts: there is no entry mode to choose.
        optDetalle[0]->hide();
        optDetalle[1]->hide();
        bloqueTot->hide();
    }
    addExtraRows(raiz);

    Ok = pictureButton(this, QStringLiteral("Ok"), QStringLiteral("Cerrar"));
    connect(Ok, &BtnTR::Click, this, [this] {
        if (closeWriting())
            accept();
    });
    // Escape and the close box run the list's own reject, which writes as "Cerrar" does.
    if (list_.bookContext == 0) {
        raiz->addLayout(buttonRow(this, Ok));
    } else {
        QHBoxLayout* cierre = buttonRow(this, Ok, false);
        // A list with a book context gets the help buttons beside the close button; context 0
        // means the plain button row above.
        addOlderHelpButtons(this, cierre, 1, list_.bookContext);
        raiz->addLayout(cierre);
    }
    raiz->setSizeConstraint(QLayout::SetFixedSize);
    QWidget::setTabOrder(optDetalle[0], optDetalle[1]);
    QWidget::setTabOrder(optDetalle[1], Detalles);
    QWidget::setTabOrder(Detalles, tnoTot);
}

bool DetailListDialog::load()
{
    build();
    mValidarCambio = true;
    showCodeHeading(heading_);

    std::vector<vt::f29::DetailRow> filas;
    vt::db::Error err;
    // On failure the error has been shown and false is returned, so the registered function does
    // not open the window.
    if (!vt::f29::readDetailRows(list_, tipo_, filas, err)) {
        fail(err.text);
        return false;
    }
    std::vector<vt::ui::EditableGridModel::Row> rows;
    for (auto& f : filas)
        rows.push_back({f.cor, std::move(f.values)});
    model_->setRows(std::move(rows));
    model_->setAllowAdd(true);

    // These lists have no stored entry mode. They are set as detailed, with the change check off,
    // because storing, adding and deleting all depend on the detailed option being selected.
    if (!list_.totalFields.empty()) {
        mValidarCambio = false;
        chooseMode(0);
        TotalizarColumnas();
        return true;
    }
    gRsF29.moveFirst();
    // Without an open recordset standing on a record, entryModeOf() gets a null value and a false
    // flag, and the record is not read at all for the mode.
    const bool hayRegistro = gRsF29.isOpen() && !gRsF29.eof();
    const QString bandera = props_.value(QStringLiteral("cDet_tot")).toString();
    const auto modo = vt::f29::entryModeOf(hayRegistro ? recordValue(bandera) : QVariant(), hayRegistro);
    showStoredAmounts(modo);
    // A flag that is neither 0 nor 1 is shown as the totalized entry that Cerrar writes. The
    // stored mode is taken as it is, whatever the other side holds.
    mValidarCambio = false;
    chooseMode(modo == vt::f29::EntryModeAtLoad::Detailed ? 0 : 1);
    // Nothing can be deleted from the grid in totalized entry, and switchMode() does not touch
    // this button, so it is closed here.
    if (modo != vt::f29::EntryModeAtLoad::Detailed)
        Del->setEnabled(false);
    TotalizarColumnas();
    return true;
}

QVariant DetailListDialog::recordValue(const QString& field) const
{
    // A property that was not set gives an empty field name, and that returns a null value instead
    // of asking the recordset for it.
    return field.isEmpty() ? QVariant() : gRsF29.value(field);
}

void DetailListDialog::showStoredAmounts(vt::f29::EntryModeAtLoad mode)
{
    const QString campo = props_.value(QString::fromLatin1(list_.amountProperty)).toString();
    // The stored amount goes into the total field only in totalized mode. In the others it shows
    // 0; in detailed entry the stored amount is that of the rows and would otherwise block
    // switchMode().
    tnoTot->setValue(mode == vt::f29::EntryModeAtLoad::Totalized ? recordValue(campo).toDouble() : 0);
}

bool DetailListDialog::detailed() const { return optDetalle[0]->isChecked(); }

QVariant DetailListDialog::cell(int row, int column) const
{
    const auto& rows = model_->rows();
    // Positions outside the rows give a null value. The blank line for a new row is such a
    // position, since its index equals the number of rows, so callers can ask about it without a
    // test.
    if (row < 0 || row >= static_cast<int>(rows.size()) || column < 0
        || column >= static_cast<int>(list_.columns.size()))
        return {};
    return rows[static_cast<size_t>(row)].values[static_cast<size_t>(column)];
}

QString DetailListDialog::firstCell(int row) const { return cell(row, 0).toString().trimmed(); }

double DetailListDialog::columnTotal(int column) const
{
    // The rows in the grid: the stored ones and the cell just checked, before its row is stored.
    double total = 0;
    // A cell that cannot be read as a number counts as 0: rows of 1500, blank and 2000 give 3500.
    for (const auto& r : model_->rows())
        total += vt::locale::CDbl(r.values[static_cast<size_t>(column)]).value_or(0);
    return total;
}

void DetailListDialog::TotalizarColumnas()
{
    for (const auto& [columna, etiqueta] : Texto)
        etiqueta->setText(totalText(columnTotal(columna)));
}

// --- modes -------------------------------------------------------------------------------------

void DetailListDialog::chooseMode(int index)
{
    {
        // The button's signals are held back while it is checked, and switchMode() is then called
        // exactly once, explicitly. A change made in code and one made by the user so take the
        // same path.
        const QSignalBlocker b(optDetalle[index]);
        optDetalle[index]->setChecked(true);
    }
    switchMode(index);
}

void DetailListDialog::switchMode(int index)
{
    if (index == 0) {
        // With 5000 in the total field, choosing detailed entry warns and goes back to mode 1. The
        // check is turned off first: if both sides held amounts, each refusal would otherwise send
        // the dialog to the other mode and be refused there again.
        if (tnoTot->value() != 0 && mValidarCambio) {
            mValidarCambio = false;
            warn(QStringLiteral("Para poder cambiar a la modalidad de ingreso detallado, primero debe dejar el valor "
                                "totalizado en CERO."));
            chooseMode(1);
            return;
        }
        Detalles->setEnabled(true);
        tnoTot->setEnabled(false);
        Add->setEnabled(true);
    } else {
        // A negative guard column stands for the amount column; a list can name another column
        // whose sum has to be zero.
        const int guarda = list_.totalizedGuardColumn < 0 ? vt::f29::amountColumn(list_) : list_.totalizedGuardColumn;
        if (columnTotal(guarda) != 0 && mValidarCambio) {
            mValidarCambio = false;
            warn(QStringLiteral("Para poder cambiar a la modalidad de ingreso totalizado, primero debe dejar los "
                                "valores detallados en CERO."));
            chooseMode(0);
            return;
        }
        Detalles->setEnabled(false);
        tnoTot->setEnabled(true);
        Add->setEnabled(false);
    }
    // Reached only when a mode has been applied, so a check skipped for one change is back in
    // force for the next.
    mValidarCambio = true;
}

void DetailListDialog::HabilitarBotones()
{
    // In totalized entry the buttons stay as switchMode() and load() left them, whatever the
    // cursor does.
    if (!detailed())
        return;
    const int fila = Detalles->currentIndex().row();
    // Three cases. On the blank line there is nothing to delete, but a row can be added. On a
    // typed row without a stored key both buttons are off until it is stored. On other rows both
    // are on.
    if (model_->isNewRow(fila)) {
        Del->setEnabled(false);
        Add->setEnabled(true);
    } else if (fila >= 0 && model_->rows()[static_cast<size_t>(fila)].key.isNull() && model_->isDirty(fila)) {
        Del->setEnabled(false);
        Add->setEnabled(false);
    } else {
        Del->setEnabled(true);
        Add->setEnabled(true);
    }
}

// --- grid events -------------------------------------------------------------------------------

bool DetailListDialog::startsEdit(const QModelIndex& index)
{
    // The first column identifies the row, so the others open only once it has text. Column 0
    // itself can always be edited.
    if (index.column() == 0 || !firstCell(index.row()).isEmpty())
        return true;
    warn(QString::fromUtf8(list_.beforeEdit));
    // The move waits for the event loop, so the view has finished the edit request it is in. With
    // this as context, the call is dropped if the dialog is gone by then.
    QTimer::singleShot(0, this, [this, row = index.row()] { Detalles->setCurrentIndex(model_->index(row, 0)); });
    return false;
}

bool DetailListDialog::reviseCell(int row, int column, QVariant& value)
{
    const auto& c = list_.columns[static_cast<size_t>(column)];
    // The cap of a tax is on its row's Base, the column before it.
    using Check = vt::f29::DetailCheck;
    const bool tope = c.check == Check::CappedTax || c.check == Check::CappedTaxOfLine || c.check == Check::SalaryTax
                      || c.check == Check::BaseTax;
    // A capped tax is checked against the cell at its left: a tax in column 4 takes its base from
    // column 3. A blank base counts as 0, and the other checks also receive 0.
    const double base = tope ? vt::locale::CDbl(cell(row, column - 1)).value_or(0) : 0;
    auto r = vt::f29::checkDetailCell(c, value.toString(), cell(row, column), fPorc_, base);
    // The duplicate lookup comes after the column's own check and uses the value that check
    // returned. An empty RUT is not looked up, and a failed lookup refuses the cell, because it
    // could not be proved unique.
    if (!r.refused && c.check == vt::f29::DetailCheck::Rut && !r.value.toString().isEmpty()) {
        bool existe = false;
        vt::db::Error err;
        // With rutSkipsOwnRow the row's key goes along, so typing its own RUT again does not count
        // as a duplicate. A new row has a null key here.
        const QVariant propia = list_.rutSkipsOwnRow ? model_->rows()[static_cast<size_t>(row)].key : QVariant();
        if (!vt::f29::rutInList(list_, tipo_, r.value.toString(), existe, err, propia)) {
            fail(err.text);
            return false;
        }
        if (existe) {
            r.refused = true;
            r.message = QStringLiteral("El RUT ingresado ya existe dentro de la lista.");
        }
    }
    if (!r.refused && c.check == vt::f29::DetailCheck::Date && ValidaFecha(r.value.toString()) == QLatin1String("-1"))
        return false;
    // A message does not imply refusal: a value can be accepted with a warning, and then the one
    // in r.value, not the typed text, is stored.
    if (!r.message.isEmpty())
        warn(r.message);
    if (r.refused)
        return false;
    value = r.value;
    return true;
}

void DetailListDialog::afterCellStored(int row, int column)
{
    auto numero = [this, row](int c) { return vt::locale::CDbl(cell(row, c)).value_or(0); };
    switch (list_.derived) {
    case vt::f29::DetailDerived::TaxOfBase: {
        // The tax is the amount column, its base the column before it.
        const int impuesto = vt::f29::amountColumn(list_);
        // The tax is derived only when its base changes. Typing the tax itself leaves it as typed,
        // within the cap already checked by reviseCell().
        if (column == impuesto - 1)
            model_->setCell(row, impuesto, vt::f29::taxCap(numero(column), fPorc_));
        break;
    }
    case vt::f29::DetailDerived::SingleTaxOfSalary:
        if (column == 2)
            model_->setCell(row, 3, vt::f29::salarySingleTax(numero(2)));
        break;
    case vt::f29::DetailDerived::VehiclePpm:
        // Either of two columns recalculates the amount in column 5, and the last argument tells
        // which one was edited.
        if (column == 3 || column == 4)
            model_->setCell(row, 5, vt::f29::vehiclePpm(numero(4), cell(row, 3).toString(), column == 3));
        break;
    case vt::f29::DetailDerived::None: break;
    }
    // Derived cells are set before this point, so the totals already include them.
    TotalizarColumnas();
    if (column == vt::f29::amountColumn(list_) || list_.derived != vt::f29::DetailDerived::None)
        amountsChanged();
    // Pago goes back to the appraisal; the others on to the next column; the last stays.
    if (column == vt::f29::lastColumn(list_))
        return;
    const int destino = list_.derived == vt::f29::DetailDerived::VehiclePpm && column == 3 ? 4 : column + 1;
    QTimer::singleShot(0, this, [this, row, column, destino] {
        // The cursor moves only if it is still on the cell just stored. A click elsewhere, or a
        // key that has already moved it, wins over this automatic step.
        if (Detalles->currentIndex() == model_->index(row, column))
            Detalles->setCurrentIndex(model_->index(row, destino));
    });
}

bool DetailListDialog::storeRow(int row)
{
    const auto& r = model_->rows()[static_cast<size_t>(row)];
    // Only a row never stored is refused for a blank first cell, with that column's own message; a
    // row with a key goes on to the database.
    if (r.key.isNull() && firstCell(row).isEmpty()) {
        warn(QString::fromUtf8(list_.columns[0].refusal));
        return false;
    }
    vt::f29::DetailRow fila{r.key, r.values};
    vt::db::Error err;
    if (!vt::f29::storeDetailRow(list_, tipo_, fila, err)) {
        fail(err.text);
        return false;
    }
    // The key returned by the store goes back into the grid. Without it the row would still look
    // new, and EliminarFila() would take it off the screen but leave it in the table.
    model_->setKey(row, fila.cor);
    return true;
}

bool DetailListDialog::acceptCurrentRow()
{
    // Text in an open editor is not in the rows yet, so it is committed first; a refusal there
    // stops everything.
    if (!model_->commitEditor())
        return false;
    for (int i = 0; i < static_cast<int>(model_->rows().size()); ++i)
        if (model_->isDirty(i) && !model_->acceptRow(i)) {
            Detalles->setCurrentIndex(model_->index(i, 0));
            return false;
        }
    return true;
}

bool DetailListDialog::handleKey(QKeyEvent* event)
{
    const QModelIndex actual = Detalles->currentIndex();
    switch (event->key()) {
    case Qt::Key_Insert: Agregar(); return true;
    case Qt::Key_Delete: EliminarFila(); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Right: {
        // Enter and the right arrow are special only in the last column; elsewhere they return
        // false and keep the table's own behaviour.
        if (actual.column() != vt::f29::lastColumn(list_))
            return false;
        // After the cell editor has stored its text (its commit is queued before this).
        QTimer::singleShot(0, this, [this, fila = actual.row()] {
            // With three rows, leaving row 2 adds a new one and leaving row 1 goes to the start of
            // row 2. The blank line also counts as past the end.
            if (fila >= static_cast<int>(model_->rows().size()) - 1)
                Agregar();
            else
                Detalles->setCurrentIndex(model_->index(fila + 1, 0));
        });
        return true;
    }
    default: return false;
    }
}

// --- buttons -----------------------------------------------------------------------------------

void DetailListDialog::Agregar()
{
    if (!detailed())
        return;
    const int nueva = static_cast<int>(model_->rows().size());
    const QModelIndex destino = model_->index(nueva, 0);
    // Moving the cursor makes the grid accept the row being left, which may run storeRow(). That
    // is why the position is read back below instead of being assumed.
    Detalles->setCurrentIndex(destino);
    // A refused row keeps the cursor: no new row then.
    if (Detalles->currentIndex().row() != nueva)
        return;
    Detalles->setFocus();
    Detalles->edit(destino);
    if (!list_.addStaysEnabled)
        Add->setEnabled(false);
}

void DetailListDialog::EliminarFila()
{
    const int fila = Detalles->currentIndex().row();
    if (fila < 0 || model_->isNewRow(fila) || firstCell(fila).isEmpty())
        return;
    // The Delete key arrives here without passing through the button, so the button's state is
    // tested again, except in lists whose buttons are not managed that way.
    if (!list_.addStaysEnabled && !Del->isEnabled())
        return;
    if (vt::msg::MsgBox(QString::fromUtf8(list_.deleteQuestion), Buttons::YesNo, Icon::Exclamation, QString(), 2)
        != Answer::Yes)
        return;
    const QVariant cor = model_->rows()[static_cast<size_t>(fila)].key;
    vt::db::Error err;
    // The stored row is deleted before the grid row, so a failure leaves both in place. A row with
    // a null key exists only on screen and skips the database.
    if (!cor.isNull() && !vt::f29::deleteDetailRow(list_, cor, err)) {
        fail(err.text);
        return;
    }
    model_->removeRow(fila);
    TotalizarColumnas();
    amountsChanged();
    // The month total is written at once, so it matches the remaining rows even before the dialog
    // is closed.
    GrabarTotalF29();
}

bool DetailListDialog::GrabarTotalF29()
{
    if (!list_.totalFields.empty()) {
        std::vector<std::pair<QString, QVariant>> campos;
        // totalFields and totals run in parallel: entry i names the property holding the field,
        // and totals[i] is the column summed into it. All the fields go in one write.
        for (size_t i = 0; i < list_.totalFields.size(); ++i)
            campos.emplace_back(props_.value(QString::fromLatin1(list_.totalFields[i])).toString(),
                                columnTotal(list_.totals[i]));
        vt::db::Error err;
        if (!vt::f29::writeMonthRecord(campos, err)) {
            fail(err.text);
            return false;
        }
        return true;
    }
    const bool detallado = detailed();
    // In detailed entry the amount is the sum of the rows, so rows of 1000 and 250 write 1250; in
    // totalized entry it is the typed figure. The mode goes along with it, so load() can restore
    // it.
    const double monto = detallado ? columnTotal(vt::f29::amountColumn(list_)) : tnoTot->value();
    vt::db::Error err;
    if (!vt::f29::writeDetailTotal(props_.value(QString::fromLatin1(list_.amountProperty)).toString(),
                                   props_.value(QStringLiteral("cDet_tot")).toString(), monto, detallado, err)) {
        fail(err.text);
        return false;
    }
    return true;
}

bool DetailListDialog::closeWriting()
{
    // A total typed past its limit is answered before anything is written; a row being typed is
    // stored first, so the amount written is that of the stored rows.
    checkFieldBeingLeft(this);
    // A refused row returns false and keeps the window open, with the month record still
    // unwritten.
    if (!acceptCurrentRow())
        return false;
    return GrabarTotalF29();
}

void DetailListDialog::reject()
{
    // Closed by its box or Escape the month record still follows the stored rows; after a failed
    // write the dialog closes without trying again.
    if (escrituraFallida_ || closeWriting())
        QDialog::reject();
}

// --- registration ------------------------------------------------------------------------------

void registerDetailListDialogs()
{
    // Each function captures its own copy of the name and looks up the properties when called.
    // detailList() is dereferenced directly, so every name in this loop needs a list described
    // under it.
    for (const char* nombre : {"Dbx01", "Dbx06", "Dbx08", "Dbx11", "Dbx02", "Dbx49", "Dbx12", "Dbx05"}) {
        const QString n = QString::fromLatin1(nombre);
        vt::session::routines().windows[n] = [n] {
            LoadWatch carga;
            DetailListDialog d(*vt::f29::detailList(n), vt::session::dialogProperties(n));
            if (d.load() && carga.loaded())
                vt::msg::runModal(d);
        };
    }
}

} // namespace vt::dialogs
