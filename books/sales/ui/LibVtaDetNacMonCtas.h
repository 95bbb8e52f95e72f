#pragma once
// The two-amount grids of a sales entry by credit account of CuentasAbono, one row per account:
// LibVtaDetNacMonCtas (a national document's net and exempt amounts, with their totals) and
// LibVtaDetBolDevMonCtas (a receipt's or a return's gross and exempt amounts). Each row is written to the
// store's account lines when accepted (MontosCuentasAbono.h); nothing else is written. Its rules are in
// books/sales/MontosCuentasAbono.h.

#include "books/sales/MontosCuentasAbono.h"

#include <QDialog>
#include <cstdint>
#include <optional>

class QLabel;
class QPushButton;
class QTableView;

namespace vt::ui {
class EditableGridModel;
}

// What tells the two grids apart: captions, messages and the sale kind of their accounts.
struct MontosCuentasAbonoTextos;

class MontosCuentasAbonoDialog : public QDialog {
    Q_OBJECT
public:
    // The rows of `documento` in the book; without a book (`libro` empty) the grid lists nothing.
    MontosCuentasAbonoDialog(const MontosCuentasAbonoTextos& textos, std::optional<LibroCuentasAbono> libro,
                             int32_t documento, QWidget* parent);

    // CargarDatos and MostrarTotales; call once before showing.
    void Cargar();
    // Leaves the current row's edit, putting back what is stored.
    void CancelarCmd();

    QTableView* grilla = nullptr;
    vt::ui::EditableGridModel* modelo = nullptr;
    // Only the national grid has totals.
    QLabel *lblTotalNeto = nullptr, *lblTotalExento = nullptr;
    QPushButton *CmdEliminar = nullptr, *cmdCancelar = nullptr, *cmdCerrar = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cargarFilas();
    void MostrarSumas();
    void EstadoBotones(bool eliminar, bool cerrar, bool cancelar);
    bool escribirFila(int fila);
    void CmdEliminar_Click();

    const MontosCuentasAbonoTextos& t_;
    std::optional<LibroCuentasAbono> libro_;
    int32_t documento_ = 0;
    bool ajustando_ = false;
};

// The national document gIdRegistro.
class LibVtaDetNacMonCtas : public MontosCuentasAbonoDialog {
    Q_OBJECT
public:
    explicit LibVtaDetNacMonCtas(QWidget* parent = nullptr);
};

// The receipt (gTipoLibroBolDev 1) or return (2) gIdRegistro.
class LibVtaDetBolDevMonCtas : public MontosCuentasAbonoDialog {
    Q_OBJECT
public:
    explicit LibVtaDetBolDevMonCtas(int16_t gTipoLibroBolDev, QWidget* parent = nullptr);
};
