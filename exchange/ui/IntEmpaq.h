#pragma once
// Sending the client/accountant definition package to the open taxpayer, with the history of the month's
// sendings from its sending log (open under "EnvioCont" while the window is open). Its rules are in
// exchange/internet/SendFileRules.h and exchange/loading/DefinitionPackage.h.

#include <QDialog>

class BtnTR;
class QCheckBox;
class QLabel;
class QLineEdit;
class QTableView;

namespace vt::ui {
class QueryGridModel;
}

class IntEmpaq : public QDialog {
    Q_OBJECT
public:
    explicit IntEmpaq(QWidget* parent = nullptr);
    ~IntEmpaq() override;

    BtnTR* cmdGenera;
    BtnTR* cmdAyuda;
    BtnTR* CmdSalir;
    QTableView* grdEmpaque;
    vt::ui::QueryGridModel* datEmpaque;
    QLabel* lblTitulo;
    QLabel* lblEnvios[2]{};
    QCheckBox* chkServidor;
    QLineEdit* txtUserName;
    QLineEdit* txtClave;
    bool logAbierto = false;

    void HabilitaControlesEnvio(bool bHabilitar);
    bool EnviaDefinicionPorCorreo();
    void cmdGenera_Click();
    void cmdAyuda_Click();
    void CmdSalir_Click();

private:
    bool refresca();
};
