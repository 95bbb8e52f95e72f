#pragma once
// LibComDet: the entry dialog of one purchase document (national or imported, detailed or totalized entry).
// Everything it writes stands in one transaction on the books alias manager, begun when it loads and
// committed only when OK closes it after a save. Its rules are in books/purchases/ComprasChecks.h and
// ComprasStore.h.

#include "books/purchases/ComprasStore.h"
#include "books/store/Personas.h"
#include "books/store/TransaccionEntrada.h"
#include "common/ui/DateSelector.h"

#include <QDialog>
#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TextGeneral;
class TextNumero;
class TextRut;

class LibComDet : public QDialog {
    Q_OBJECT
public:
    // nFrmIdCompra: 30 national purchases, 31 imports. The document is gIdRegistro (0 new).
    explicit LibComDet(int16_t nFrmIdCompra, QWidget* parent = nullptr);
    ~LibComDet() override;

    // Begins the transaction and loads the document; false (the error shown) when the
    // transaction cannot be begun, since nothing could be undone then.
    bool Cargar();

    bool chkKeyIngReg(const QString& sRut, int16_t nbTipoDoc, const QString& sNumDoc, bool bDocE);
    void CheckSuper();

    const RegCom& documento() const { return mRegCom; }

    // The amount fields, their captions and the other controls, named as the window names them.
    std::array<TextNumero*, 8> TnoMonTotal{};
    std::array<QLabel*, 7> LblDescripc{};
    std::array<QLabel*, 8> LblDesc{};
    QComboBox* cmbTipDoc = nullptr;
    TextNumero* TnoNumDoc = nullptr;
    TextNumero* TnoNumFac = nullptr;
    QComboBox *cmbDia = nullptr, *cmbMes = nullptr, *cmbAno = nullptr;
    TextRut* TrtRutProv = nullptr;
    TextGeneral* TglRefExp = nullptr;
    TextNumero* TnonlNumItemRefExp = nullptr;
    TextGeneral* tglRazSoc = nullptr;
    QGroupBox* frmExp = nullptr;
    TextRut* TextRutExp = nullptr;
    TextGeneral* TglDatUsr = nullptr;
    QCheckBox *chkDocE = nullptr, *chkDocSuper = nullptr, *chkINMUEBLE = nullptr, *chkBienRaiz = nullptr,
              *ChkAcuse = nullptr;
    QGroupBox *FrmDatosBase = nullptr, *FrmMontos = nullptr;
    QPushButton *cmdOK = nullptr, *cmdCancel = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    vt::books::EntryPersonReads personas_;
    void construir();
    void ConfigurarDialogo();
    void CargarDocumento();
    void DeterminarTiposHabilitados();
    void ConfigurarCamposMonto();
    void ConfigurarTipoDocumento(int16_t nTipoDoc);
    void HabilitarEncabezadoDoc(bool b);
    void HabilitarCamposDoc(bool b);
    void MostrarTotalDocumento();
    void ValidarMontoIngresado(int index);
    void AbrirDetalleMonto(int index);
    void GuardarDocumentoCompra(bool& bOk);

    void cmbTipDoc_Click();
    void cmbTipDoc_LostFocus();
    void chkDocE_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void seleccionarTipo(int16_t tipo);
    int16_t tipoSeleccionado() const;
    QString numeroDocumento() const;
    QDate fechaCombos() const;
    bool periodoDesde(int periodo) const;
    void reservarCamposPorTipo();
    bool nacional() const { return nFrmIdCompra_ == 30; }
    double campo(int i) const;
    void fijarCampo(int i, double v);
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool teclaTipo(int key);
    void validarDia();

    int16_t nFrmIdCompra_;
    RegCom mRegCom;
    int32_t mIdRegistro = 0;
    bool mGrabado = false;
    bool mHayFacCompra = false, mHayExento = false, mHayTimbre = false;
    SelectorFecha mSelFecha;
    int16_t mAnoSel = 0, mMesSel = 0;
    bool mIgnorarClickDocE = false;
    bool mIgnorarClickTipo = false;
    bool mPreguntoAfecto = false;
    int16_t mColAfecto = -1, mColExento = -1, mColOtrosImp = -1, mColIvaRet = -1, mColAnticipos = -1;
    vt::books::TransaccionEntrada transaccion_;
    QString razonGuardada_; // the supplier name when its field took the focus
};

namespace vt::books {
// Shows the entry dialog of gIdRegistro on the tab (30 or 31) modally; nothing when its
// transaction cannot be begun.
void showPurchaseEntry(int16_t nFrmIdCompra);
} // namespace vt::books
