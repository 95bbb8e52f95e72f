#pragma once
// The month's export shipments of the sworn statement: a grid of bills of lading with their exchange rate
// and FOB values, the two FOB totals, extraction from the sales book, and the way to the statement's other
// details. Its rules are in exchange/refund/ExportShipments.h.

#include "exchange/refund/ExportShipments.h"

#include <QDialog>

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
    void MostrarTotales();
    bool GrabarTotalesFOB();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int r) override;

private:
    void carga();
    void celdaGuardada(int fila, int columna);
    void HabilitarBotonesEmbarques();
    double total(int columna) const;
    vt::exchange::Embarque embarque(int fila) const;
    bool cerrado_ = false;
};
