#pragma once
// The month's export shipments of the sworn statement: a grid of bills of lading with their exchange rate
// and FOB values, the two FOB totals, extraction from the sales book, and the way to the statement's other
// details. Its rules are in exchange/refund/ExportShipments.h.

#include "exchange/refund/ExportShipments.h"

#include <QDialog>

#include <array>
#include <map>

class BtnTR;
class QLabel;
class QTableView;

namespace vt::ui {
class EditableGridModel;
}

class Dbx14 : public QDialog {
    Q_OBJECT
public:
    explicit Dbx14(QWidget* parent = nullptr);

    QTableView* Detalles;
    vt::ui::EditableGridModel* modelo;
    QLabel* Texto[5]{}; // 3 US$ total, 4 peso total
    BtnTR* Add;
    BtnTR* Del;
    BtnTR* cmdExtraer;
    BtnTR* Otros;
    BtnTR* Ok;

    void Add_Click();
    void Del_Click();
    void EliminarEmbarque();
    void cmdExtraer_Click();
    void Otros_Click();
    void Ok_Click();
    // The totals of the stored rows and of those being typed; false after the read's error was shown.
    bool MostrarTotales();
    bool GrabarTotalesFOB();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int r) override;

private:
    void carga();
    void celdaGuardada(int fila, int columna);
    void HabilitarBotonesEmbarques();
    // Stands the two totals under their grid columns, wherever the grid's frame and row heading put them.
    void alineaTotales();
    vt::exchange::Embarque embarque(int fila) const;
    bool cerrado_ = false;
    // The cell being stored holds another figure than before: only a changed rate or dollar FOB works the
    // peso FOB out again (an editor left unchanged keeps a peso FOB typed over it).
    bool celdaCambiada_ = true;
    QLabel* lblTotal_ = nullptr;
    // The stored US$ and peso FOB of each written row, by its key.
    std::map<qint64, std::array<double, 2>> guardado_;
};
