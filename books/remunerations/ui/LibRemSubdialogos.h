#pragma once
// The entry dialog's sub-dialogs over the shared record gRegRem: the APV deposit and voluntary
// contribution, the unemployment insurance, and the other discounts broken down by the
// taxpayer's discount catalogue (whose rows are written at once, inside the entry dialog's
// transaction).

#include <QDialog>
#include <map>

class TextNumero;
class QPushButton;
class QTableView;
namespace vt::ui {
class EditableGridModel;
}

class LibRemDetDepoCotiza : public QDialog {
    Q_OBJECT
public:
    explicit LibRemDetDepoCotiza(QWidget* parent = nullptr);
    TextNumero* campo(const QString& nombre) const;
    bool ValidaTopeAPV();
    void aceptar();

private:
    std::map<QString, TextNumero*> campos_;
    double ndTopeAPV = 0;
};

class LibRemDetSeguro : public QDialog {
    Q_OBJECT
public:
    explicit LibRemDetSeguro(QWidget* parent = nullptr);
    TextNumero* campo(const QString& nombre) const;
    bool ValidaSeguro(int16_t nParte);
    void aceptar();

private:
    std::map<QString, TextNumero*> campos_;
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
    QPushButton* CmdEliminar = nullptr;
    QPushButton* cmdCerrar = nullptr;
    QPushButton* cmdCancelar = nullptr;
    int nFilaEdicion = -1;
    std::map<QString, TextNumero*> campos_;
    vt::ui::EditableGridModel* modelo_ = nullptr;
    QTableView* grdDescuentos = nullptr;
    double deducciones_ = 0;
};
