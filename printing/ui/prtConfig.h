#pragma once
// The printer calibration assistant: test sheets on the printer chosen in the print dialog, the user's
// measures of the cross or counts of the edge lines, and the offsets or printable-area corrections they
// give stored in that printer's section of BVPRTIMP.ini. Its rules are in printing/page/Calibration.h.

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class prtConfig : public QDialog {
    Q_OBJECT
public:
    explicit prtConfig(QWidget* parent = nullptr);

    QGroupBox *grpImpresora, *grpPruebaMP, *grpPrueba, *grpPosicion, *grpArea;
    QRadioButton *optMatriz, *optNoMatriz, *optHoja, *optSizeMP, *optNMPosicion, *optNMSize;
    QLineEdit *txtDistIzq, *TxtDistSup, *TxtHorizontal, *TxtVertical;
    QLabel* lblMensaje;
    QPushButton *cmdPrevio, *cmdSiguiente, *CmdSalir;

    void cmdSiguiente_Click();
    void cmdPrevio_Click();

private:
    void muestra(QGroupBox* paso, int texto);
    QGroupBox* actual() const;
    QString impresora() const;
    void terminaPosicion();
    void terminaArea();

    bool desdeMatriz_ = false; // the area step was reached from the dot-matrix branch
};
