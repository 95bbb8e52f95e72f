#pragma once
// The Internet connection settings: proxy address, proxy port and connection time-out, shown from
// the session's values and, on acceptance, written to BVREEL.INI section "INTERNET" and put back
// into the session, where every exchange request takes them.

#include <QDialog>
#include <cstdint>

class BtnTR;
class QGroupBox;
class QLineEdit;
class TextNumero;

class frmConfServ : public QDialog {
    Q_OBJECT
public:
    explicit frmConfServ(QWidget* parent = nullptr);

    QGroupBox* Frame1;
    QLineEdit* txtProxy;
    QLineEdit* txtPuerto;
    TextNumero* tnoTiempo;
    BtnTR* cmdAceptar;
    BtnTR* cmdCancelar;

    void cmdAceptar_Click();
    void cmdCancelar_Click();
    // The time-out field's rejected entry: its message, and the field back to 1.
    void tnoTiempo_Error(int32_t codigo);
};

namespace vt::exchange {
// The message of a rejected time-out entry; empty for code 0 and for codes without one.
QString connectionTimeoutMessage(int32_t codigo, double minimo, double maximo);
} // namespace vt::exchange
