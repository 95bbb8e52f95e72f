#pragma once
// The login window: login name and password of a user of the administration database, three attempts. Its
// rules are in admin/Usuario.h.

#include <QDialog>
#include <cstdint>

class QLineEdit;
class BtnTR;

class frmUsuario : public QDialog {
    Q_OBJECT
public:
    explicit frmUsuario(QWidget* parent = nullptr);

    // The login attempt of cmdAceptar.
    void cmdAceptar_Click();
    void cmdCerrar_Click();

private:
    QLineEdit* txtUsuario_ = nullptr;
    QLineEdit* txtClave_ = nullptr;
    int16_t intentos_ = 0;
};
