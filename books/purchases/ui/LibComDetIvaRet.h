#pragma once
// LibComDetIvaRet: the VAT a purchase document withholds, in total or in part, held against the document's
// VAT, irrecoverable VAT and other taxes; exchanged through gDocCompra. Its rules are in
// books/purchases/ComprasChecks.h and books/store/IvaRetenido.h.

#include <QDialog>
#include <array>

class QPushButton;
class QRadioButton;
class TextNumero;

class LibComDetIvaRet : public QDialog {
    Q_OBJECT
public:
    explicit LibComDetIvaRet(QWidget* parent = nullptr);
    void Cargar();

    std::array<QRadioButton*, 2> OptIva{};
    std::array<TextNumero*, 3> TnoIvaRet{};
    QPushButton *cmdAceptar = nullptr, *cmdCancelar = nullptr;

private:
    void elegir(int opcion);
    void salir(int index);
    void cmdAceptar_Click();
    bool eventFilter(QObject* watched, QEvent* event) override;

    double base_ = 0;
};
