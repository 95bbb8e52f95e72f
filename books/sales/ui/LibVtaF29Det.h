#pragma once
// LibVtaF29Det: the invoice counts of Form 29 line 7, code 131, by activity kind for the month and
// establishment in work, stored as monthly values of the sales book (ConteosL7.h). The line 7 total is
// handed back as the property "ndTotal" of the dialog's exchange. Its rules are in books/sales/ConteosL7.h.

#include <QDialog>
#include <array>

class BtnTR;
class QLabel;
class TextNumero;

class LibVtaF29Det : public QDialog {
    Q_OBJECT
public:
    explicit LibVtaF29Det(QWidget* parent = nullptr);

    // The exempt counts (ECP, ESP, ETA, EAM), then the affected ones (CP, SP, TA, AM).
    std::array<TextNumero*, 8> campos{};
    QLabel *lblTotalAfe = nullptr, *lblTotalExe = nullptr, *lblTotalL7 = nullptr;
    BtnTR *cmdAceptar = nullptr, *cmdCancelar = nullptr;
    double ndTotal = 0;

    void cmdAceptar_Click();

private:
    void CalcularTotales();
};
