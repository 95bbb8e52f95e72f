#pragma once
// LibComMonCtas: one net or exempt amount of a purchase document spread over accounts. Each account row is
// written when accepted; the part without account is written on close, and the amount's total is left in
// gDocCompra. Its rules are in books/purchases/DetalleCompra.h.

#include <QDialog>
#include <QStringList>
#include <memory>

class QLabel;
class QPushButton;
class QTableView;
class TextNumero;

namespace vt::ui {
class EditableGridModel;
}

class LibComMonCtas : public QDialog {
    Q_OBJECT
public:
    explicit LibComMonCtas(QWidget* parent = nullptr);
    // The same breakdown under the sales-book name LibVtaMonCtas: the accounts' origin is the
    // opener's mnOrigen, not the document's kind, and a purchase kind outside 1 to 4 hands nothing
    // back.
    static std::unique_ptr<LibComMonCtas> comoLibVtaMonCtas();

    int16_t mnTipoMonto = 0; // 0 net, 1 exempt
    int16_t mnTipoCargo = 1; // purchase kind 1 to 4
    int16_t mnOrigen = 1;    // 1 national, 2 imported

    void Cargar();
    void CancelarCmd();

    QTableView* grdMonCtas = nullptr;
    vt::ui::EditableGridModel* modelo = nullptr;
    TextNumero *TnoSinCta = nullptr, *TnoConCta = nullptr, *TnoTotalMonto = nullptr;
    QLabel* lblTotal = nullptr;
    QPushButton *CmdEliminar = nullptr, *cmdCerrar = nullptr, *cmdCancelar = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The question before a changed line is dropped, Escape and Cancelar alike.
    QString pregunta() const;
    void cargarFilas();
    void CalcularTotales();
    void FijarBotones(bool eliminar, bool cerrar, bool cancelar);
    bool escribirFila(int fila);
    bool GuardarMontoSinCuenta();
    void cmdEliminar_Click();
    void cmdCerrar_Click();

    bool cerrando_ = false;
    bool origenDelOpener_ = false;
};
