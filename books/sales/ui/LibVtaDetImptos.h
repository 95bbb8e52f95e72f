#pragma once
// LibVtaDetImptos ("Detalle Otros Impuestos Ventas"): the other taxes of a national, receipt or return
// document by tax, with their total.  Use: have gColumnasVenta loaded for the establishment, fill
// gOtrosImptosVenta (nLibro, ndMontoAfecto, ndTotal, the amounts the book passes and, for book 40,
// nTipoDoc), Cargar(), then vt::msg::runModal; read the same fields back whatever closed it ("Cancelar"
// changes nothing). Its rules are in books/sales/OtrosImptosVenta.h.

#include "books/sales/OtrosImptosVenta.h"

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;
class TextNumero;

class LibVtaDetImptos : public QDialog {
    Q_OBJECT
public:
    explicit LibVtaDetImptos(QWidget* parent = nullptr);
    void Cargar();

    std::array<TextNumero*, vt::books::sales::kCamposImpto> TnoMonImpto{};
    std::array<QLabel*, vt::books::sales::kCamposImpto> LblDescripc{}; // by the label index of each row
    QPushButton *cmdAceptar = nullptr, *cmdCancelar = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void HabilitarCamposImptos();
    void MostrarMontosImptos();
    void SumarOtrosImptos();
    void GuardarMontosImptos();
    void salirCampo(int campo);
    vt::books::sales::CamposImpto campos() const;

    OtrosImptosVenta pasados_; // as the caller passed them
    bool desde201410_ = false;
};
