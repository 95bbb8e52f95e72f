#pragma once
// The open taxpayer's identification as the administration database holds it (read-only; the administration
// console edits it) and the Art. 14 bis choice, stored as soon as it is made. Its rules are in
// shell/TaxpayerData.h.

#include <QDialog>
#include <array>
#include <map>

class BtnTR;
class QLineEdit;
class QRadioButton;

class frmEmpresas : public QDialog {
    Q_OBJECT
public:
    explicit frmEmpresas(QWidget* parent = nullptr);
    void SINO_Click(int index);
    void cmdAceptar_Click();
    void cmdCancelar_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void llenarCampos();
    QLineEdit* campo(const QString& nombre) const;

    bool bSinoCargado = false;
    std::array<QRadioButton*, 2> SINO{};
    BtnTR *cmdAceptar = nullptr, *cmdCancelar = nullptr;
    std::map<QString, QLineEdit*> campos_;
};
