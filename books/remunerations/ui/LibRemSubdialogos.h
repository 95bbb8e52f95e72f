#pragma once
// The entry dialog's sub-dialogs over the shared record gRegRem: the APV deposit and voluntary
// contribution, the unemployment insurance, and the other discounts broken down by the taxpayer's discount
// catalogue (whose rows are written at once, inside the entry dialog's transaction). Its rules are in
// books/remunerations/RemSubdialogos.h.

#include <QDialog>
#include <map>

class BtnTR;
class TextNumero;
class QTableView;
namespace vt::ui {
class EditableGridModel;
}

class LibRemDetDepoCotiza : public QDialog {
    Q_OBJECT
public:
    explicit LibRemDetDepoCotiza(QWidget* parent = nullptr);
    TextNumero* campo(const QString& nombre) const;
    // True when deposit and contribution fit the cap; otherwise the message and all three at 0.
    bool ValidaTopeAPV();
    void aceptar();

private:
    void PrepararModoDepoCotiza();
    void CargarDepoCotiza();

    std::map<QString, TextNumero*> campos_;
    BtnTR* cmdAceptar = nullptr;
    BtnTR* cmdCancelar = nullptr;
    double ndTopeAPV = 0;
};

class LibRemDetSeguro : public QDialog {
    Q_OBJECT
public:
    explicit LibRemDetSeguro(QWidget* parent = nullptr);
    TextNumero* campo(const QString& nombre) const;
    // nParte 0 every check (accept), 1 the employee's part, 2 the employer's.
    bool ValidaSeguro(int16_t nParte);
    void aceptar();

private:
    void PrepararModoSeguro();
    void CargarSeguro();
    void ProponerSeguro();

    std::map<QString, TextNumero*> campos_;
    BtnTR* cmdAceptar = nullptr;
    BtnTR* cmdCancelar = nullptr;
    double ndTopeSeguro = 0;
};

class LibRemDetOtrosDctos : public QDialog {
    Q_OBJECT
public:
    explicit LibRemDetOtrosDctos(QWidget* parent = nullptr);
    TextNumero* campo(const QString& nombre) const;
    vt::ui::EditableGridModel* grilla() const { return modelo_; }
    // Accepts row `fila` of the grid as the grid does when the user leaves it; false when refused.
    bool aceptaFila(int fila);
    void eliminarFila(int fila);
    void MostrarTotalesDescuentos();
    // Enabled and visible state of the three buttons; while editable the unassigned amount can be
    // typed exactly while "&Cerrar" is there.
    void MostrarBotonesDescuentos(bool bEliminar, bool bCerrar, bool bCancelar);
    // Abandons the edit of the current grid row.
    void CancelarCmd();

protected:
    void done(int r) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cargar();
    // The code cell as accepted: "Debe ingresar Código del Descuento." for a code 0, the description
    // of a known one.
    void codigoAceptado(int fila);
    BtnTR* CmdEliminar = nullptr;
    BtnTR* cmdCerrar = nullptr;
    BtnTR* cmdCancelar = nullptr;
    int nFilaEdicion = -1;
    std::map<QString, TextNumero*> campos_;
    vt::ui::EditableGridModel* modelo_ = nullptr;
    QTableView* grdDescuentos = nullptr;
    double deducciones_ = 0;
};
