#pragma once
// LibVtaDetExpMonCtas: an export document's amount (gIdRegistro) split over the credit accounts of
// CuentasAbono, each row with its share in the document's currency and in pesos, stored as a line of
// VentasFacExpDetalle when accepted. The opener gives the currency name and rate; "&Cerrar" checks the
// totals and hands them back as the entry's total texts. Its rules are in books/sales/VentasExp.h.

#include <QDialog>
#include <QVariantMap>
#include <cstdint>

class QLabel;
class QPushButton;
class QTableView;

namespace vt::ui {
class EditableGridModel;
}

class LibVtaDetExpMonCtas : public QDialog {
    Q_OBJECT
public:
    // The exchange: "lblNomMon" and "lblTipoCambio" in; "TnoTotales(0)" (foreign) and
    // "TnoTotales(1)" (pesos) back on a close that passes the limits.
    explicit LibVtaDetExpMonCtas(QVariantMap& exchange, QWidget* parent = nullptr);

    void Cargar();
    void CancelarCmd();

    QTableView* grdFacExp = nullptr;
    vt::ui::EditableGridModel* datFacExp = nullptr;
    QLabel *lblNomMon = nullptr, *lblTipoCambio = nullptr, *lblTotaLMontoExt = nullptr, *lblTotalMontoPeso = nullptr;
    QPushButton *CmdEliminar = nullptr, *cmdCancelar = nullptr, *cmdCerrar = nullptr;

    void cmdCerrar_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cargarFilas();
    void MostrarSumas();
    void EstadoBotones(bool eliminar, bool cerrar, bool cancelar);
    bool escribirFila(int fila);
    void CmdEliminar_Click();

    QVariantMap& exchange_;
    int32_t documento_ = 0;
    double totalExt_ = 0, totalPesos_ = 0;
    bool ajustando_ = false;
};
