#pragma once
// LibVtaDetExpCtas: an export document's amount broken down by credit account, each account row with its
// foreign amount and its pesos (VentasFacExpDetalle), plus the amounts without account, the currency name
// and the rate. Account rows are written as they are accepted, the amounts without account when the window
// closes; the export entry dialog keeps the transaction and reads the exchange members after the window
// closes. Its rules are in books/sales/VentasExp.h.

#include <QDialog>
#include <QStringList>
#include <array>
#include <cstdint>

class QLabel;
class QPushButton;
class QTableView;
class TextGeneral;
class TextNumero;

namespace vt::ui {
class EditableGridModel;
}

class LibVtaDetExpCtas : public QDialog {
    Q_OBJECT
public:
    explicit LibVtaDetExpCtas(QWidget* parent = nullptr);

    // In: the document (already stored), its currency name and rate; out: the name and rate as
    // left, and the grand totals in foreign currency and in pesos.
    int32_t NumItemFacExp = 0;
    QString NombreMonedaExp;
    double TipoCambioExp = 0;
    double TotMonExtExp = 0;
    double TotPesosExp = 0;
    int16_t mdTipoDoc = 0; // 0 invoice, 1 debit note, 2 credit note

    void CargarDatos();
    void CancelarCmd();

    QTableView* grdMonCtas = nullptr;
    vt::ui::EditableGridModel* modelo = nullptr;
    TextNumero* tnoTipoCambio = nullptr;
    TextGeneral* tglNomMon = nullptr;
    std::array<TextNumero*, 2> TnoSinCta{}, TnoConCta{}, TnoTotalMonto{};
    QPushButton *CmdEliminar = nullptr, *cmdCerrar = nullptr, *cmdCancelar = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cargarFilas();
    void CalcularTotales();
    void HabilitarBotones(bool eliminar, bool cerrar, bool cancelar);
    void celdaCambiada(int fila, int columna);
    bool escribirFila(int fila);
    void tnoTipoCambio_LostFocus();
    void CmdEliminar_Click();
    void cmdCerrar_Click();
    void fijar(int fila, int columna, const QVariant& valor);

    bool ajustando_ = false;
    bool cerrando_ = false;
};
