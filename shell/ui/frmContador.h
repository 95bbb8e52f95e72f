#pragma once
// The accountant's identity in CONFIG.INI [NOLCONTADOR], which the data exchange reads. Its rules are in
// exchange/internet/AccountantIdentity.h.

#include <QDialog>

class BtnTR;
class QLineEdit;
class TextRut;

class frmContador : public QDialog {
    Q_OBJECT
public:
    // mbCancelar: the user may leave without saving ("Cancelar" shown).
    explicit frmContador(bool mbCancelar = false, QWidget* parent = nullptr);
    void cmdAceptar_Click();

private:
    TextRut* trtRutCont = nullptr;
    QLineEdit *TglNombres = nullptr, *TglApellidos = nullptr, *tglEmail = nullptr;
};

// The configuration file of the installation: CONFIG/CONFIG.INI beside the program folder.
QString archivoConfigContador();
