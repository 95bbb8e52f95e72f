#pragma once
// LibVtaDetBolImptos: the other taxes (codes 41 to 47) of a receipt or receipt-return entry, their total
// capped by the entry's taxed amount. The opener's exchange is the dialog's properties:
// "gMontoAfectoBoleta" and "gImptoBoleta1" to "gImptoBoleta5" in, the five amounts and "gTotalImptosBoleta"
// back on "&Aceptar". Its rules are in books/sales/ColumnasVenta.h.

#include <QDialog>
#include <QVariantMap>
#include <array>

class BtnTR;
class QLabel;
class TextNumero;

class LibVtaDetBolImptos : public QDialog {
    Q_OBJECT
public:
    explicit LibVtaDetBolImptos(QVariantMap& exchange, QWidget* parent = nullptr);

    std::array<TextNumero*, 8> TnoMonImpto{};
    std::array<QLabel*, 10> LblDescripc{};
    BtnTR *cmdAceptar = nullptr, *cmdCancelar = nullptr;

    void CalcularTotalImptos();
    void DevolverImptos();

private:
    void CargarImptos();
    void sale(int i);

    QVariantMap& exchange_;
};
