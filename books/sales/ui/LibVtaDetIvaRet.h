#pragma once
// LibVtaDetIvaRet: how much of a national sales document's VAT (with its irrecoverable VAT and other taxes)
// third parties withhold, in full or in part.  Use: fill gDocVtaNac (ndIVA, ndIVAIrrecuperable,
// ndTotOtrosImpto, ndIVARetTotal, ndIVARetPar), Cargar(), then vt::msg::runModal; "Aceptar" writes
// ndIVARetTotal, ndIVARetPar and ndIVARetenido, "Cancelar" leaves the record as it was. Its rules are in
// books/sales/DetalleImpuestosVtaNac.h.

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;
class QRadioButton;
class TextNumero;

class LibVtaDetIvaRet : public QDialog {
    Q_OBJECT
public:
    explicit LibVtaDetIvaRet(QWidget* parent = nullptr);
    void Cargar();
    // False, after its message, when both the total and the partial amount are above 0.
    bool ValidarDatos();

    std::array<QRadioButton*, 2> OptIva{};
    std::array<TextNumero*, 3> TnoIvaRet{}; // 0 total, 1 partial, 2 their sum
    QPushButton *cmdAceptar = nullptr, *cmdCancelar = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OptIva_Click(int index);
    void salir(int index);
    bool ValidarTopesIvaRet();
    void cmdAceptar_Click();

    double ndBaseIvaRet = 0;
};
