#pragma once
// The month's Form 29 items of the flour or meat withholding borne on purchases: the month's withholding,
// the remainder carried in UTM, the imputations, the refund asked and the remainder carried into the next
// month. No window of the program opens it yet. Its rules are in books/purchases/RetencionesCompras.h.

#include <QDialog>

class QPushButton;
class TextNumero;

class LibComF29Ret : public QDialog {
    Q_OBJECT
public:
    // nMode 0: view only, all establishments; 1: editable, the establishment in work.
    // nTipoRetencion 0: flour; 1: meat.
    LibComF29Ret(int nMode, int nTipoRetencion, QWidget* parent = nullptr);

    // The imputations [C], after loading and again on "Aceptar".
    double ndImputa = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PrepararVentana();
    void CargarValoresRetencion();
    void Recalcular();
    void CalcularRemanenteAnterior();
    void CalcularImputaciones();
    void CalcularRemanenteSiguiente();
    void AjustarDevolucion();
    void GrabarValoresRetencion();
    void errorCampo(TextNumero* campo, int32_t codigo);

    int nMode_;
    int nTipoRetencion_;
    TextNumero* tnoRetencion;
    TextNumero* TnoRemAntNro;
    TextNumero* tnoRemAntValor;
    TextNumero* tnoRemAnt;
    TextNumero* tnoImputaciones;
    TextNumero* tnoDevolucion;
    TextNumero* tnoRemSigNro;
    TextNumero* tnoRemSigValor;
    TextNumero* tnoRemSig;
    QPushButton* cmdAceptar;
    QPushButton* cmdCancelar;
    QPushButton* cmdCerrar;
};
