#pragma once
// The PPM rate windows: ppm (rate of code 115), ppmMin (minimum rate, TM_SUG) and the detail view Detppm
// that shows how the suggested rate follows. Its rules are in form29/PpmInputs.h and PpmTables.h.

#include "common/MonthArray.h"
#include "form29/PpmInputs.h"
#include "form29/PpmRate.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QGroupBox;
class QRadioButton;

// Base of the two rate windows: the month grid, the totals and the suggested rate.
class PpmVentanaBase : public QDialog {
    Q_OBJECT
public:
    QString cTasaOK;

    // Shows the detail view of the suggested rate (the rate field's navigation).
    virtual void navegarTasaSugerida() = 0;
    // Accepts the rate: caps, normalises, saves and closes; false when refused.
    virtual bool aceptar() = 0;
    void eliminar();
    void obtenerDatos();
    double valor(QLineEdit* campo) const;
    // The numeric field's input check: a text that is not a number, has decimals where none are
    // allowed or lies outside the range is refused with its message and the field set to 0.
    bool revisaCampo(QLineEdit* campo, int decimales, double minimo, double maximo,
                     const QString& textoEntero = QString());
    void fija(QLineEdit* campo, double valor, int decimales = -1);

protected:
    PpmVentanaBase(bool minimo, QWidget* parent);
    void construye(const QString& titulo);
    void leeCampos(vt::f29::PpmRateData& d) const;
    void muestraDatos(const vt::f29::PpmRateData& d);
    virtual void calcula() = 0;
    virtual void traeDatosAnteriores() = 0;
    void muestraLinea(int codigoTasa);
    int periodo() const;
    // The capped rate: refused with its message (false), or shown normalised in TasaSugerida.
    bool aplicaTope(const vt::f29::RateCap& tope);
    // The monthly PPM and rates of the earlier declarations, and the Form 22 figures.
    void muestraDatosAnteriores(const vt::MonthArray<DatoMesPPM>& datos);

    bool minimo_;
    vt::MonthArray<QLineEdit*> PPMHist;
    vt::MonthArray<QLineEdit*> IPC;
    vt::MonthArray<QLineEdit*> PPMAct;
    vt::MonthArray<QLineEdit*> Tasa;
    QLineEdit* TotPPMHist = nullptr;
    QLineEdit* TotPPMAct = nullptr;
    QLineEdit* TasProm = nullptr;
    QLineEdit* Base = nullptr;
    QLineEdit* Contribuciones = nullptr;
    QLineEdit* TasaSugerida = nullptr;
    QLineEdit* TotLin = nullptr;
    QLabel* ATC = nullptr;
    QLabel* lblPeriodo = nullptr;
    QLabel* Linea = nullptr;
    QGroupBox* fraDetermina = nullptr;
    int decimalesTasa_ = 1;
};

class ppm : public PpmVentanaBase {
    Q_OBJECT
public:
    explicit ppm(QWidget* parent = nullptr);
    void navegarTasaSugerida() override;
    bool aceptar() override;
    void CargaTablaPPM();
    // The suggested rate; also sets the decimals of the page-3 rate field.
    void CalculaTasaSugerida();
    void GrabaTablaPPM();

protected:
    void calcula() override { CalculaTasaSugerida(); }
    void traeDatosAnteriores() override;

private:
    void regimen(bool opcion1);
    QGroupBox* Frame1 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
};

class ppmMin : public PpmVentanaBase {
    Q_OBJECT
public:
    explicit ppmMin(QWidget* parent = nullptr);
    void navegarTasaSugerida() override;
    bool aceptar() override;
    void CargaTablaPPMMin();
    void CalculaTasaSugeridaMin();
    void GrabaTablaPPMMin();

protected:
    void calcula() override { CalculaTasaSugeridaMin(); }
    void traeDatosAnteriores() override;
};

class Detppm : public QDialog {
    Q_OBJECT
public:
    explicit Detppm(QWidget* parent = nullptr);
    QString cTasaOK;
    // Fills the fields from gDetalleTasaPPM and the line label; run when shown.
    void MuestraDetallePPM();
    QString texto(const char* campo) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* lblRate = nullptr;
    QLabel* Linea = nullptr;
};
