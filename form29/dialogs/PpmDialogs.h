#pragma once
// The PPM dialogs of the withholdings and PPM page: the PPM rate (Dbx19_2014, and Dbx19 of the
// layouts up to 2008), the sales affected to PPM in its three versions (Dbx27_2016, Dbx27_2015,
// Dbx27) with the summary of the sales detail dialogs (Dbx53), the net PPM (Dbx26 and its
// _aju, _des and _ajudes forms; Dbx25 of the special regime), the rate of codes 542 and 702
// (Dbx56) and the solidarity-loan code 156 (Dbx64). Their rules and stores are vt::f29's
// (form29/recalc/PpmDetails.h).

#include "form29/dialogs/DialogParts.h"
#include "form29/recalc/PpmDetails.h"

#include <QDialog>
#include <array>

class BtnTR;
class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace vt::dialogs {

// Dbx27_2016, Dbx27_2015, Dbx27 and Dbx53: the month's sales lines of a view; the line fields
// open the concept detail dialogs (not in the summary).
class SalesPpmDialog : public QDialog {
    Q_OBJECT
public:
    explicit SalesPpmDialog(vt::f29::SalesPpmView view, QWidget* parent = nullptr);
    TextNumero* tnoVta(int i) const { return tnoVta_[size_t(i)]; }
    TextNumero *tnoTotExe = nullptr, *tnoTotAfe = nullptr, *tnoAfePPM = nullptr;
    BtnTR* Aceptar = nullptr;

    void CargaVentasAfectasPPM();
    void Aceptar_Click();

private:
    void navegar(int index);
    vt::f29::SalesPpmView view_;
    CodeHeading heading_;
    std::array<TextNumero*, vt::f29::kSalesPpmFields> tnoVta_{};
};

// Dbx19_2014 and, with `older`, Dbx19: the base (code 563) and rate (code 115) of the month.
class Dbx19_2014 : public QDialog {
    Q_OBJECT
public:
    explicit Dbx19_2014(bool older = false, QWidget* parent = nullptr);
    TextNumero* tnoMonto(int i) const { return tnoMonto_[size_t(i)]; }
    QRadioButton* optDetalle(int i) const { return optDetalle_[size_t(i)]; }
    QCheckBox* chPPM(int i) const { return chPPM_[size_t(i)]; }
    TextNumero* tnoTotFinal = nullptr;
    BtnTR *Aceptar = nullptr, *BtElim = nullptr, *Command1 = nullptr;
    QGroupBox* Frame1 = nullptr;

    QString ppmAjuste, ppmIngreA;
    int varEntrada = 0;

    void CargaTasaPPM();
    void CalculaTotalAfecto();
    // Saves; a failure is shown and gives false.
    bool GrabaTasaPPM();
    void Aceptar_Click();

private:
    void eligeOpcion(int opcion, bool carga);
    // Sets a box; with `comoClic` a change runs the box's click as the user's would.
    void fijaCasilla(int i, bool marcada, bool comoClic);
    void clicCasilla(int i);
    void dejaTasa();
    void tasaMesAnterior();
    void eliminar();
    void navegar(int index);
    int opcion() const;
    void caption();

    bool older_;
    CodeHeading heading_;
    std::array<TextNumero*, 6> tnoMonto_{};
    std::array<QRadioButton*, 2> optDetalle_{};
    std::array<QCheckBox*, 2> chPPM_{};
};

class Dbx19 : public Dbx19_2014 {
    Q_OBJECT
public:
    explicit Dbx19(QWidget* parent = nullptr) : Dbx19_2014(true, parent) {}
};

// Dbx26, Dbx26_des, Dbx26_aju and Dbx26_ajudes: the net PPM shown (code 62).
class Dbx26 : public QDialog {
    Q_OBJECT
public:
    enum class Form { Plain, Des, Aju, AjuDes };
    explicit Dbx26(Form form = Form::Plain, QWidget* parent = nullptr);
    TextNumero *tnoTasa = nullptr, *tnoTotVta = nullptr, *OtrosTotalAfecto = nullptr, *tnoCredito = nullptr,
               *tnoPPMNeto = nullptr;
    BtnTR* Cancelar = nullptr;

    void CargaPPMNeto();
    void Cancelar_Click();

private:
    void navegar();
};

// Dbx25: the special regime's withdrawals, rate and net PPM.
class Dbx25 : public QDialog {
    Q_OBJECT
public:
    explicit Dbx25(QWidget* parent = nullptr);
    TextNumero *tnondc115 = nullptr, *tnoTotRetiros = nullptr, *tnondc68 = nullptr, *tnondc62 = nullptr;
    BtnTR *Aceptar = nullptr, *Cancelar = nullptr;

    void TotalizaPPMNeto();
    void Aceptar_Click();

private:
    // An entry above the field's maximum: the message with the period's cap, and the cap.
    void capRate();
};

// Dbx56: the rate of code 542 (user's or system's) or of code 702.
class Dbx56 : public QDialog {
    Q_OBJECT
public:
    explicit Dbx56(QWidget* parent = nullptr);
    TextNumero* tnoMonto(int i) const { return tnoMonto_[size_t(i)]; }
    QRadioButton* optDetalle(int i) const { return optDetalle_[size_t(i)]; }
    BtnTR* Aceptar = nullptr;

    void CargaTasaPPMMinima();
    bool GrabaTasaPPMMinima();
    void Aceptar_Click();

private:
    void elige(int opcion);
    void dejaTasa(int index);
    void navegar();
    bool vista702() const;

    CodeHeading heading_;
    std::array<TextNumero*, 2> tnoMonto_{};
    std::array<QRadioButton*, 2> optDetalle_{};
};

// Dbx64: the 3 % solidarity-loan repayment and its adjustments (code 156).
class Dbx64 : public QDialog {
    Q_OBJECT
public:
    explicit Dbx64(QWidget* parent = nullptr);
    TextNumero *tnoBase = nullptr, *TnoPrestamo = nullptr, *TnoPos = nullptr, *tnoNeg = nullptr, *tnoTotal = nullptr;
    QCheckBox* ChkPrestamo = nullptr;
    BtnTR *cmdAceptar = nullptr, *cmdCancelar = nullptr;

    void cmdAceptar_Click();

private:
    void muestra();
    void lee();
    vt::f29::Cod156 c_;
};

// Puts the PPM dialogs in the session's window table.
void registerPpmDialogs();

} // namespace vt::dialogs
