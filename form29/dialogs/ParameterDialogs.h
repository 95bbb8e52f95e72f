#pragma once
// The yearly parameter dialogs that no page opens: the update factors (DbxFact), the monthly UTM
// (DbxUTM) and the IPC variation table (DbxVIPC) of the year an opener leaves as the property
// "gAnoParametros", and the new VAT-rate range (DbxRgos), whose result goes back as the property
// "gResultadoRango" (1 a range added, 2 the table unchanged).

#include "admin/EconomicParameters.h"

#include <QDialog>
#include <array>

class BtnTR;
class QComboBox;
class QLabel;
class QPushButton;

namespace vt::dialogs {

// DbxFact and DbxUTM: a column of twelve or thirteen monthly values.
class YearValuesDialog : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Factors, Utm };
    YearValuesDialog(Kind kind, const QString& anio, QWidget* parent = nullptr);

    // TvDbxFact and TvDbxUTM.
    void Carga();

    QLabel* TxtAnio = nullptr;
    std::array<QLabel*, 13> valores{}; // TxtFactores or TxtUTM by element
    BtnTR* cerrar = nullptr;

private:
    Kind kind_;
    QString anio_;
};

class DbxVIPC : public QDialog {
    Q_OBJECT
public:
    explicit DbxVIPC(const QString& anio, QWidget* parent = nullptr);

    // The shared copy of the table that Calc_VarIPC and Calc_VarIPCFUT fill and TvDbxVIPC shows.
    static TablaVariacion& gVariacionIPC();
    void Calc_VarIPC();
    void Calc_VarIPCFUT();
    void TvDbxVIPC();
    void TvDbxNew();

    // The cells by row (1 January .. 12 December) and column 0 to 12.
    QLabel* celda(int fila, int columna) const { return celdas_[size_t(fila - 1)][size_t(columna)]; }
    QPushButton* cmdCerrar = nullptr;

private:
    void muestra(const TablaVariacion& t);
    void calcula(bool arrastra);

    QString anio_;
    TablaVariacion tabla_;
    std::array<std::array<QLabel*, 13>, 12> celdas_{};
};

class DbxRgos : public QDialog {
    Q_OBJECT
public:
    explicit DbxRgos(QWidget* parent = nullptr);
    // Fills the window from the last range.
    void TvDbxRgos();

    QLabel *panAnioIni = nullptr, *panMesIni = nullptr;
    QComboBox *cmbAnios = nullptr, *CmbMeses = nullptr;
    BtnTR *cmdAceptar = nullptr, *cmdCancelar = nullptr;
    int16_t gResultadoRango = 0; // 0 when closed by the close box

private:
    void cmbAnios_Click();
    void cmdAceptar_Click();
};

// Puts DbxFact, DbxUTM, DbxVIPC and DbxRgos in the session's table of windows.
void registerParameterDialogs();

} // namespace vt::dialogs
