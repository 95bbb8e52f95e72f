#pragma once
// LibVtaDetNacCtas: the affected or exempt amount of a national sales document broken down by account. Each
// line is written to DetFisNac when accepted, inside the entry dialog's transaction; the part without
// account is written on close, and the composed total is left in gDocVtaNac.  Use: fill
// gDocVtaNac.nlNumItem (the document must be written), set mnTipoMonto, Cargar(), then vt::msg::runModal;
// read gDocVtaNac.ndTotNeto (0) or ndTotExento (1) afterwards. Its rules are in books/sales/VentasNac.h.

#include <QDialog>
#include <QStringList>
#include <array>
#include <cstdint>

class QLabel;
class QPushButton;
class QTableView;
class TextNumero;

namespace vt::ui {
class EditableGridModel;
}

class LibVtaDetNacCtas : public QDialog {
    Q_OBJECT
public:
    explicit LibVtaDetNacCtas(QWidget* parent = nullptr);

    int16_t mnTipoMonto = 0; // 0 affected, 1 exempt

    void Cargar();
    // Drops the edit of the current line.
    void CancelarCmd();

    QTableView* grdMonCtas = nullptr;
    vt::ui::EditableGridModel* datMonCtasGRD = nullptr;
    TextNumero *TnoSinCta = nullptr, *TnoConCta = nullptr, *TnoTotalMonto = nullptr;
    std::array<QLabel*, 3> LblDescripc{};
    QPushButton *CmdEliminar = nullptr, *cmdCancelar = nullptr, *cmdCerrar = nullptr;

    // Every way out (Cerrar, the frame, Escape) writes the amount without account and hands the
    // total back; a failed write keeps the dialog open.
    void done(int result) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cargarLineas();
    void SumarTotalesCtas();
    void ActivarBotonesCtas(bool eliminar, bool cerrar, bool cancelar);
    bool escribirLinea(int fila);
    bool GuardarMontoSinCuenta();
    void cmdEliminar_Click();

    bool cerrado_ = false;
    bool ajustando_ = false;
};
