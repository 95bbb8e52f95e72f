#pragma once
// The withholdings book's windows: the book window LibRet, the two entry dialogs (LibRetDet for
// the Form 29 part, LibRetDetF50 for the Form 50 part), the centralization summary
// LibRetTotCentra, the group and type lists of the dialogs, and the registration of the book in
// the main window's tables.

#include "books/store/Personas.h"
#include "books/withholdings/ReglasRet.h"
#include "books/withholdings/Retenciones.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TextGeneral;
class TextNumero;
class TextRut;

// The group list of a part (1 the Form 29 part, any other the Form 50 part), item data the group.
void LlenaComboGruposRet(QComboBox& lista, int32_t parte);
// Appends the types of a group, item data the type.
void LlenaComboTiposRet(int16_t grupo, QComboBox& lista);

namespace vt::books {
// Installs the book windows in the window map ("LibRet", "LibRetTotCentra").
void registerWithholdingsWindows();
} // namespace vt::books

// What the two entry dialogs share: the payee fields, the day of payment, the commands and the
// remembered texts of the name and address.
class RetDialogBase : public QDialog {
    Q_OBJECT
public:
    explicit RetDialogBase(QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    TextNumero* numero(const QString& nombre, double maximo, int longitud);
    QLabel* etiqueta(const QString& texto, const QString& nombre = QString());
    // The RUT field's events and the payee look-up by RUT into the name and address fields.
    void wirePayee(QLineEdit* nombre);
    void payeeFromRut();
    void dayFinished();
    bool confirmChange(QLineEdit* campo, const QString& antes);
    // Cancel of a new row asks first; Esc and the window's close box ask the same.
    void cancelar();
    void reject() override;
    bool detallado() const;

    TextRut* trtRutEmp = nullptr;
    QLineEdit* nombreCampo_ = nullptr;
    TextGeneral* tglDireccion = nullptr;
    QLineEdit* txtDia = nullptr;
    TextNumero* TnoNumDoc = nullptr;
    TextGeneral* tglDato = nullptr;
    QPushButton* cmdAceptar = nullptr;
    QPushButton* cmdCancelar = nullptr;
    RegRet reg_;
    int32_t claveCarga_ = 0;
    QString rutAntes_, nombreAntes_, direccionAntes_;
    vt::books::EntryPersonReads personas_;
};

class LibRetDet : public RetDialogBase {
    Q_OBJECT
public:
    explicit LibRetDet(QWidget* parent = nullptr);
    void DiplayPrestamo();
    void CalcPrestamo20();
    bool Validar_RET();
    bool Valida_Prestamo();

private:
    void PreparaVentana();
    void MuestraRetencion();
    bool GrabaRetencion();
    void CalculaNeto();
    void SugiereMontos();
    bool ValidaMontos();
    void grupoElegido();
    void tipoElegido();
    void aceptar();
    vt::books::MontosRet montos() const;
    void setMontos(const vt::books::MontosRet& m);

    TextGeneral* tglNombre = nullptr;
    QComboBox* cmbGrpImpto = nullptr;
    QComboBox* cmbImpto = nullptr;
    TextNumero *tnoBruto = nullptr, *tnoIncremento = nullptr, *tnoImpto = nullptr, *tnoCredito = nullptr,
               *tnoNeto = nullptr, *TnoPrestamo = nullptr;
    QCheckBox* ChkPrestamo = nullptr;
    int16_t grupo_ = 0, tipo_ = 0;
    double tasa_ = 0;
    bool cargando_ = false;
};

class LibRetDetF50 : public RetDialogBase {
    Q_OBJECT
public:
    explicit LibRetDetF50(QWidget* parent = nullptr);
    bool Validar_RET();
    void gCargarParamF50();
    void gCargarCMBPaises();
    void gCargarCMBRelacionF50();
    void gCargarCMBOECD();
    void gCargarCMBCodImpuesPAISCOnvenio();

private:
    void PreparaVentana();
    void MuestraRetencion();
    bool GrabaRetencion();
    void CalculaNeto();
    void SugiereMontos(int16_t grupo, int16_t tipo);
    bool ValidaMontos();
    void grupoElegido();
    void tipoElegido();
    void tasaElegida();
    void paisElegido();
    void taxIdFinished();
    void aceptar();
    vt::books::MontosRet montos() const;
    void setMontos(const vt::books::MontosRet& m);
    int16_t grupoActual() const;
    int16_t tipoActual() const;
    double tasaTipoActual() const;

    QLineEdit* TglRefExp = nullptr;
    TextNumero* TnoNumRefExp = nullptr;
    TextGeneral* tglRazSoc = nullptr;
    QComboBox *CmbPais = nullptr, *CmbRelacion = nullptr, *cmbGrpImpto = nullptr, *cmbImpto = nullptr,
              *cmbPorc = nullptr, *CmbConvenio = nullptr, *CmbTRenta = nullptr, *cmbDia = nullptr, *cmbMes = nullptr,
              *cmbAno = nullptr;
    QCheckBox *ChkFUT = nullptr, *ChKObra = nullptr;
    TextNumero *tnoBruto = nullptr, *tnoIncremento = nullptr, *tnoImpto = nullptr, *tnoCredito = nullptr,
               *tnoNeto = nullptr, *tnoMonto = nullptr, *tnoCredDer = nullptr, *tnoCredLIR = nullptr,
               *tnoCredPD = nullptr;
    vt::books::FactoresF50 factores_;
    double mdTasa = 0;
    int16_t grupo_ = 0, tipo_ = 0;
    bool cargando_ = false;
};

class LibRetTotCentra : public QDialog {
    Q_OBJECT
public:
    explicit LibRetTotCentra(QWidget* parent = nullptr);
};

class QTabWidget;
class QTableView;
class QGroupBox;
namespace vt::ui {
class QueryGridModel;
}

// The withholdings book of one establishment and the working month.
class LibRet : public QDialog {
    Q_OBJECT
public:
    explicit LibRet(QWidget* parent = nullptr);

protected:
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The pages built when first shown: the Form 29 and Form 50 summaries, the posting.
    QWidget* creaResumenF29(QWidget* padre);
    QWidget* creaResumenF50(QWidget* padre);
    QWidget* creaCentralizacion(QWidget* padre);
    void llenaSeccionesF50();
    bool InicializaVentana();
    void RecargaLibro();
    void DefineTipoIngreso();
    void MuestraPestana(int tab);
    void CargaLista(int tab);
    void IngresaRetencion(int parte, int32_t item);
    void AbreDetalle(int parte);
    void eliminaRegistro(int parte);
    void eliminaMes(int parte);
    bool loadPart(int parte);
    void MuestraResumenF29();
    void MuestraResumenF50();
    void MuestraSeccionF50(int seccion);
    void MuestraCentralizacion();
    void exportaLibro();
    void exportaF50();
    QString textoSucursal() const;
    QString finPregunta() const;
    QTableView* gridOf(int parte) const;
    QPushButton* addOf(int parte) const;
    int32_t currentItem(int parte) const;

    QComboBox *cmbCodSuc = nullptr, *cmbOrden = nullptr, *cmbAux = nullptr, *cmbSecF50 = nullptr;
    QLabel *LblSinSuc = nullptr, *lblTipoIng = nullptr;
    QGroupBox *fraSucursales = nullptr, *fraOrden = nullptr, *fraTipoIng = nullptr, *fraTipo1 = nullptr,
              *fraTipo2 = nullptr;
    QTabWidget* tabRet = nullptr;
    QTableView *grdRet = nullptr, *grdRetF50 = nullptr, *grdRetLib = nullptr, *grdRetLibSUM = nullptr;
    vt::ui::QueryGridModel *datRet = nullptr, *DatRetF50 = nullptr, *datRetLib = nullptr, *datRetSUM = nullptr;
    QPushButton *cmdAdd = nullptr, *cmdDel = nullptr, *CmdDelMes = nullptr, *cmdAddF50 = nullptr, *cmdDelF50 = nullptr,
                *cmdDelMesF50 = nullptr, *CmdTotalRETC = nullptr, *CmdExpExcel = nullptr, *CmdInf = nullptr,
                *cmdCerrar = nullptr, *cmdImprimirF50 = nullptr;
    bool sinSucursales_ = false;
};
