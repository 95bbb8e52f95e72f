#pragma once
// The detail-list dialogs of single Form 29 codes (Dbx01, Dbx06, Dbx08, Dbx11, Dbx09, and the older
// Dbx02, Dbx49, Dbx12, Dbx05 that no page opens): one frame
// over a DETAn_MM table described by its vt::f29::DetailList. The code's rows are edited in the
// grid `Detalles` and written as the cursor leaves a changed row; the code's amount and its
// entry-mode flag go into the month record by GrabarTotalF29, run on every closing and after each
// deletion.

#include "form29/dialogs/DialogParts.h"
#include "form29/recalc/CodeDetails.h"

#include <QDialog>
#include <QTableView>
#include <QVariantMap>
#include <functional>
#include <map>

class QRadioButton;
class QVBoxLayout;

namespace vt::ui {
class EditableGridModel;
}

namespace vt::dialogs {

// The grid of the family: asks its window before a cell edit starts and hands it the keys it
// handles itself.
class DetailGrid : public QTableView {
    Q_OBJECT
public:
    using QTableView::edit;
    using QTableView::QTableView;
    std::function<bool(const QModelIndex& index)> beforeEdit;
    std::function<bool(QKeyEvent* event)> keyHandler; // true: the key is consumed

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

class DetailListDialog : public QDialog {
    Q_OBJECT
public:
    // `properties` are the dialog's public variables as the page set them.
    DetailListDialog(const vt::f29::DetailList& list, const QVariantMap& properties, QWidget* parent = nullptr);

    // Builds the controls and runs the load; false when the rows could not be read (the text
    // was shown).
    bool load();

    // Routines of the window.
    void TotalizarColumnas();
    void EliminarFila();
    void HabilitarBotones();
    virtual bool GrabarTotalF29();

    void reject() override;

protected:
    bool detailed() const;
    double columnTotal(int column) const;
    // Extra controls below the totalized amount (the fee receipts' PPM and loan rows).
    virtual void addExtraRows(QVBoxLayout* layout) { (void)layout; }
    // The amounts shown at load for a mode read from the month record.
    virtual void showStoredAmounts(vt::f29::EntryModeAtLoad mode);
    // The fee total changed (a stored amount cell, a deletion, tnoTot left changed).
    virtual void amountsChanged() {}
    QVariant recordValue(const QString& field) const;

    const vt::f29::DetailList& list_;
    QVariantMap props_;
    QString tipo_;
    double fPorc_ = 0;
    bool mValidarCambio = true;

    CodeHeading heading_;
    QRadioButton* optDetalle[2] = {};
    BtnTR* Add = nullptr;
    BtnTR* Del = nullptr;
    BtnTR* Ok = nullptr;
    DetailGrid* Detalles = nullptr;
    vt::ui::EditableGridModel* model_ = nullptr;
    std::map<int, QLabel*> Texto;
    QLabel* lblNombreTotal = nullptr;
    TextNumero* tnoTot = nullptr;

private:
    void build();
    void chooseMode(int index);
    void switchMode(int index);
    void Agregar();
    bool acceptCurrentRow();
    bool closeWriting();
    bool reviseCell(int row, int column, QVariant& value);
    void afterCellStored(int row, int column);
    bool storeRow(int row);
    bool startsEdit(const QModelIndex& index);
    bool handleKey(QKeyEvent* event);
    void warn(const QString& text);
    void fail(const QString& text);
    QString firstCell(int row) const;
    // A write failed and was reported: closing by the box or Escape no longer writes, so a locked
    // or damaged database still lets the dialog go, its stored data as it was.
    bool escrituraFallida_ = false;
    QVariant cell(int row, int column) const;
};

// Puts the detail-list dialogs in the session's table of windows.
void registerDetailListDialogs();

} // namespace vt::dialogs
