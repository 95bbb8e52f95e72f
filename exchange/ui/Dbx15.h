#pragma once
// The sworn statement's other details: zone, folios, the month's sales and FOB value, the credits with
// their suggested values and limits, the refund requested in pesos and UTM, and up to three legal
// representatives; it prints the statement and exports it to a spreadsheet. Its rules are in
// exchange/refund/StatementFigures.h and StatementOutput.h.

#include "exchange/refund/StatementFigures.h"
#include "exchange/refund/StatementOutput.h"

#include <QDialog>

class BtnTR;
class QLabel;
class QPushButton;
class TextGeneral;
class TextNumero;
class TextRut;

class Dbx15 : public QDialog {
    Q_OBJECT
public:
    explicit Dbx15(QWidget* parent = nullptr);

    TextGeneral* tglZona;
    TextNumero* tnoVta1;
    TextNumero* tnoVta2;
    TextNumero* tnoLibro;
    TextNumero* tnoFOB;
    TextNumero* tnoTotal;
    TextNumero* tnoDecl[4]{};
    TextNumero* tnoPor;
    TextNumero* tnoIng;
    TextNumero* tnoTotIng;
    TextNumero* tnoPesos;
    TextNumero* tnoUTM;
    TextRut* trtRut[3]{};
    TextGeneral* tglNombre[3]{};
    QLabel* Label1_9;
    QPushButton* ReCalculo;
    BtnTR* CmdExportar;
    BtnTR* ImprimirCR;
    BtnTR* Cerrar;
    QLabel* SSInfoPrt;

    void RecalculaValores();
    void ReCalculo_Click();
    void tnoDecl_Navegar(int indice);
    void ImprimirCR_Click();
    void CmdExportar_Click();
    void Cerrar_Click();
    // Registered representatives when the dialog filled its rows.
    int representantesRegistrados() const { return registrados_; }

private:
    void CargaValoresSugeridos();
    vt::exchange::Figuras figuras() const;
    void muestra(const vt::exchange::Figuras& f);
    vt::exchange::Limites limites() const;
    void aplica(const vt::exchange::Resultado& r, const vt::exchange::Figuras& f);
    void guarda(const std::map<QString, QVariant>& columnas);
    bool hayRepresentante();
    vt::exchange::TextosDeclaracion textos() const;

    vt::exchange::CalculoDeclaracion calculo_;
    int registrados_ = 0;
    bool fuenteLeida_ = true;
};
