#pragma once
// The Form 29 print menu: the pre-printed front or back (through the print layout window) or the
// drafts (through the Form 29 print preparation), printing and/or the HTML copy, and the mark that
// the taxpayer's identification data changed. Closing after a print marks the declaration as
// printed through the main window's state command.

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class BtnTR;

class PrtMenu : public QDialog {
    Q_OBJECT
public:
    explicit PrtMenu(QWidget* parent = nullptr);

    QLabel* lblTitulo;
    QGroupBox* FraTipoForm;
    QCheckBox* chkModRev;
    QRadioButton* Formulario[5]{}; // 1..4
    QLabel* lblInfoPrt;
    QCheckBox* chkImprimir;
    QCheckBox* chkGeneraHTML;
    QPushButton* cmdAceptar;
    BtnTR* CmdSalir;
    QGroupBox* fraEstado;
    QLabel* lblIndicarEstado;
    QRadioButton* optSiNo[2]{};

    void cmdAceptar_Click();
    void CmdSalir_Click();
    int16_t formaElegida() const { return elegida_; }

private:
    void habilitaEstado(bool habilitado);
    int16_t elegida_ = 1;
};
