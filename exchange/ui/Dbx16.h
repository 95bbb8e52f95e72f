#pragma once
// The monthly detail of one credit line of the sworn statement: the line amount, one amount added and one
// subtracted with their glosses, and the total handed back. Its rules are in
// exchange/refund/ExportCredit.h.

#include "exchange/refund/ExportCredit.h"

#include <QDialog>

class QLabel;
class TextGeneral;
class TextNumero;
class BtnTR;

class Dbx16 : public QDialog {
    Q_OBJECT
public:
    // The line (0 credit of the month, 1 remainder) and its amount.
    Dbx16(int linea, double montoLinea, QWidget* parent = nullptr);

    // 1 accepted, 2 cancelled (also a close by the frame); the total after "Aceptar".
    int respuesta() const { return respuesta_; }
    double montoFinal() const { return montoFinal_; }

    QLabel* Label[9]{};
    TextNumero* tnoTotLinea;
    TextGeneral* tglGlosa[2]{};
    TextNumero* tnoAjuste[2]{};
    TextNumero* tnoTotFinal;
    BtnTR* Aceptar;
    BtnTR* Cancelar;
    BtnTR* BtElim;

    void CalcularTotalFinalExp();
    void BtElim_Click();
    void Aceptar_Click();
    void Cancelar_Click();

private:
    vt::exchange::DetalleCredito detalle() const;

    int linea_;
    int respuesta_ = 2;
    double montoFinal_ = 0;
};
