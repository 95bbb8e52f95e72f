#pragma once
// ParamControl2018: the control on which the office keeps the monthly economic parameters (IPC points, UF,
// UTM), sees the update factors and the IPC variation table derived from them, and the year's income-tax
// brackets with the payment adjustment percentage.  The host sets Codigo_Producto (2 in the main program),
// the taxpayer keys and the session's open taxpayer and calls ActivarControl() once; Terminate() runs when
// the control ends. Controls carry the classic names as object names; members of a control array are named
// "<name>(<index>)", e.g. "PAR_Valor(3)", "RotD(1)", "txtMAR(0)".  The older edition (the control
// library's) has the sixth tab captioned "OTROS", no special bracket table (no frmParametroE, no ChkTBI),
// no year constants and no UTA in its saving.  Only what the user typed is stored: loading a year or a tab,
// or showing the control, writes nothing, and a save writes the months the user changed plus what the IPC
// tab derives from them, in one transaction. Its rules are in admin/ParamControlRules.h.

#include "admin/Edition.h"
#include "admin/ParamControlRules.h"
#include "common/MonthArray.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

class Constante_CP;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QTabBar;

namespace vt::db {
class Database;
}

class ParamControl2018 : public QWidget {
    Q_OBJECT
public:
    explicit ParamControl2018(QWidget* parent = nullptr, vt::admin::Edition edicion = vt::admin::Edition::Current);
    ~ParamControl2018() override;

    // Set by the host before ActivarControl.
    int16_t Codigo_Producto = 0;
    int16_t ID_Contribuyente = 0;
    int16_t ID_Producto = 0;
    int16_t MesINI_Act = 1;
    int16_t MesFIN_Act = 12;
    // Owner of the "IGC_ESP" setting when not 0; otherwise the session's open taxpayer
    // (gIdContribuyente).
    int32_t IdContribuyenteSesion = 0;

    void ActivarControl();
    // Stores the tab with that key ("IPC", "UF", "OTROS"); on "IPC" also derives and stores the
    // factors, the UTM of the year and the next year's January and February. Does nothing
    // when the user changed nothing there. False when the save failed (nothing was stored).
    bool Guardar_Final(const QString& Tab_a_Grabar);
    void CargaDatos();
    void BloqueaValoresMes();
    // Fills the IPC variation table of the year (CalculaVariacionIPC, which shows it).
    void CargaVarIPC();
    void CalculaVariacionIPC();
    void MuestraVariacionIPC();
    // The same routines under the names the saving side uses.
    void AjustaGrillaMeses() { BloqueaValoresMes(); }
    void CargaTramosIGC() { CargaTablaIGC(); }
    void CargaTablaIGC();
    void CargaTablaIGCEspecial();
    void MuestraTablaIGC();
    void MuestraTablaIGCEspecial();
    void MuestraPeriodoActividad(bool visible);
    void llenaRIAALR();
    double traerReajuste(int16_t anio) const;
    void cargaUTA();
    void Graba_IGC_ESPECIAL(int16_t opc);
    int16_t FNBusca_IGC_ESPECIAL();
    bool EsNumeroValido(const QString& texto);
    // The control's end: stores the activity period (product 5) and any unsaved typing of the
    // selected tab. Runs once; the destructor calls it when the host did not.
    void Terminate();

    int16_t anioParametros() const { return anioParametros_; }
    int16_t tipoSeleccionado() const { return tipoSeleccionado_; }
    bool modificado() const { return modificado_; }
    double uta() const { return uta_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void construye();
    void construyeEspecial();
    QLineEdit* valor(int i) const { return parValor_[i]; }
    QString captionSeleccionada() const;
    // The caption of the tab that shows frmOtros.
    QString captionOtros() const;
    void ocultaEspecial();
    QString claveSeleccionada() const;
    int16_t IdTipoPorNombre(const QString& nombre) const;
    void tabCambia(int index);
    void tabClick(int index);
    void anioClick();
    void mesActividadClick(bool fin);
    void mesActividadSale(bool fin);
    void teclaValor(int i, QKeyEvent* key, bool& descarta);
    void saleValor(int i);
    void RecalculaFactores();
    bool hayCambios(const QString& clave) const;
    void limpiaCambios();
    std::shared_ptr<Constante_CP> ajusteContribuyente(int32_t idContrib, int32_t idProd, const QString& nombre);
    bool grabaAjusteContribuyente(int32_t idContrib, int32_t idProd, const QString& nombre, const QString& valor);
    int32_t contribuyenteAbierto() const;
    bool modoIngles() const;

    // Controls.
    QTabBar* tabGeneral_ = nullptr;
    QFrame* frmParametro_ = nullptr;
    QFrame* frmOtros_ = nullptr;
    QFrame* frmParametroE_ = nullptr;
    QFrame* frmVARIPC_ = nullptr;
    QWidget* grillaMeses_ = nullptr;
    QComboBox* cmbAnio_ = nullptr;
    QComboBox* cmbMesIni_ = nullptr;
    QComboBox* cmbMesFin_ = nullptr;
    QLabel* tituloParametro_ = nullptr;
    QLabel* tituloIGC_ = nullptr;
    QLabel* lblExeAnterior_ = nullptr;
    QLabel* label76_ = nullptr;
    QLabel* titPerAct_ = nullptr;
    QLabel* titMesIni_ = nullptr;
    QLabel* titMesTer_ = nullptr;
    QCheckBox* chkTBI_ = nullptr;
    vt::IndexedArray<QLineEdit*, 0, 15> parValor_;
    vt::IndexedArray<QLineEdit*, 0, 12> idPar_;
    vt::IndexedArray<vt::IndexedArray<QLabel*, 0, 12>, 1, 12> varIpc_; // [column 1..12][row 0..12]
    vt::IndexedArray<QLabel*, 1, 8> rotD_, rotH_, rotT_, rotR_;
    vt::IndexedArray<QLabel*, 0, 7> rotDE_, rotHE_, rotTE_, rotRE_;
    QLabel* label1_16_ = nullptr;

    // State.
    const vt::admin::Edition edicion_;
    int16_t anioParametros_ = 0;
    int16_t anioTrabajoControl_ = 2021;
    int16_t tipoSeleccionado_ = 0;
    bool modificado_ = false;
    vt::IndexedArray<QString, 0, 12> textosCargados_;
    vt::IndexedArray<bool, 0, 15> cambiado_; // boxes the user typed in since the last load or save
    std::vector<std::pair<int16_t, QString>> tipos_;
    double porcentajeReferencia_ = 0.6;
    double uta_ = 0;
    double topeRebajaAvaluo_ = 0;
    double reajustes_[16][2] = {};
    vt::param::VariacionIPC variacionIPC_;
    int tabAnterior_ = 0;
    bool activando_ = false;
    bool terminado_ = false;
    bool cargando_ = false;
};
