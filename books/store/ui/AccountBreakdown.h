#pragma once
// A one-amount breakdown by credit account of a book row: a grid of account rows, each written as soon as
// it is accepted, and the amount without account, written when the window closes. The entry dialog that
// opens it keeps the transaction; a book's breakdown supplies the storage of its own detail table through
// the virtual functions. Its rules are in books/store/CuentasDescuentos.h.

#include <QDialog>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QTableView;
class TextNumero;

namespace vt::ui {
class EditableGridModel;
}

namespace vt::books {

// The amount of an account row: empty when it may be written (`monto` then holds it in whole
// pesos, halves away from zero), else the message that refuses it.
QString revisarMontoFila(const QVariant& celda, double& monto);

class AccountBreakdown : public QDialog {
    Q_OBJECT
public:
    struct Linea {
        int32_t cuenta = 0; // item number in Cuentas
        double monto = 0;
    };

    explicit AccountBreakdown(const QString& objectName, QWidget* parent = nullptr);

    // Reads the stored lines and the accounts offered; call once before showing.
    void Cargar();
    // Leaves the current row's edit, putting back what is stored.
    void CancelarCmd();

    // The total (without account plus the account rows) as the window last computed it.
    double total() const;

    QTableView* grdMonCtas = nullptr;
    vt::ui::EditableGridModel* modelo = nullptr;
    TextNumero *TnoSinCta = nullptr, *TnoConCta = nullptr, *TnoTotalMonto = nullptr;
    QLabel* lblTotal = nullptr;
    QPushButton *CmdEliminar = nullptr, *cmdCerrar = nullptr, *cmdCancelar = nullptr;

protected:
    // The stored lines with an account, in account order.
    virtual std::vector<Linea> leerLineas() = 0;
    // The stored amount without account; 0 when there is none.
    virtual double leerSinCuenta() = 0;
    virtual double sumarConCuenta() = 0;
    // The account item is already a line of this amount.
    virtual bool existeCuenta(int32_t cuenta) = 0;
    // Writes (monto > 0) or deletes (monto 0) the line of an account, -1 the line without account;
    // false with the message shown or left in gMensaje.
    virtual bool grabarLinea(int32_t cuenta, double monto) = 0;
    // Active credit accounts offered: the Cuentas origin flag (1 national, 2 foreign, 3 receipts).
    virtual int16_t origenCuentas() const = 0;
    // Runs when the window closes, after the amount without account was written.
    virtual void alCerrar() {}

    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cargarFilas();
    void CalcularTotales();
    void HabilitarBotones(bool eliminar, bool cerrar, bool cancelar);
    bool escribirFila(int fila);
    bool GrabarSinCuenta();
    void CmdEliminar_Click();

    bool cerrando_ = false;
};

} // namespace vt::books
