#pragma once
// The book print dialog: what to print (a book through its report templates, or a listing through the print
// dialog), the month, the establishment, the order, official or draft and the parts of the book. "Aceptar"
// makes them one print request (printing/BookPrintRequest.h), copies it into the print switches of
// session/PrintState.h and hands it to the print. Its rules are in
// printing/books/BookPrintRules.h.

#include <QDialog>
#include <array>

namespace vt::printing {
struct BookPrintRequest;
}

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class FrmImpresion : public QDialog {
    Q_OBJECT
public:
    explicit FrmImpresion(QWidget* parent = nullptr);

    QGroupBox *grpImprimir, *fraOrden, *FRAOriOBor, *Frame2, *Frame1, *grpRespaldos, *grpLibAux, *grpImprimirLibro;
    QComboBox *cmbOrden, *CmbSucursal, *CmbMeses;
    std::array<QRadioButton*, 2> OptOriOBor{}, OptTipoImpresion{}, OptSucursal{};
    std::array<QRadioButton*, 9> OptRespaldoaimprimir{};
    std::array<QRadioButton*, 4> OptLibroaImprimir{};
    std::array<QCheckBox*, 3> ChkImp{};
    QLabel *Label2, *LblAno;
    QPushButton *cmdAceptar, *cmdCancelar;

    // Disables cmdAceptar while the chosen book is entered totalized.
    void ConfigTotalizado();
    void cmdAceptar_Click();

private:
    void LlenaMeses();
    void LlenaOrden();
    void HabilitaLibrosConOrigen(int16_t mes);
    void HabilitaLibrosConDatos(int16_t mes);
    void SeleccionaPrimerLibro();
    void HabilitaLibros();
    void LlenaSucursales();
    void LlenaSucursalesMes(int16_t libro, int16_t mes, int32_t sucursal);
    void MuestraSucursales();
    void FijaSucursalEmpresa();
    void ModoLibrosAuxiliares(bool activo);
    // The book or listing chosen, into the request.
    void LeeEleccionImpresion(vt::printing::BookPrintRequest& pedido) const;
    void aplicaPartes(bool oficial);

    void CmbMeses_Click();
    void OptLibroaImprimir_Click(int index);
    void OptOriOBor_Click(int index);
    void OptTipoImpresion_Click(int index);
    void OptRespaldoaimprimir_Click();
    void OptSucursal_Click(int index);
    void cmbOrden_Click();

    int16_t libroElegido() const; // -1 when no book option is selected
    bool modoLibros_ = true;
};
