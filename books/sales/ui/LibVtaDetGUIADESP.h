#pragma once
// LibVtaDetGUIADESP: one dispatch guide of the working month and establishment, new (gIdRegistro 0) or
// stored. One opening is one transaction on the books alias manager: committed only after an OK whose save
// and checks passed, rolled back on every other way out.  Use: set gIdRegistro, Cargar(), then
// vt::msg::runModal. Its rules are in books/sales/EntradaGuiaDesp.h.

#include "books/sales/GuiasDespacho.h"
#include "books/store/Personas.h"
#include "books/store/TransaccionEntrada.h"
#include "common/ui/DateSelector.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TextGeneral;
class TextNumero;
class TextRut;

class LibVtaDetGUIADESP : public QDialog {
    Q_OBJECT
public:
    explicit LibVtaDetGUIADESP(QWidget* parent = nullptr);
    ~LibVtaDetGUIADESP() override;

    // Begins the transaction and shows the guide; false (after its message) when the transaction
    // cannot begin, and the dialog must not be shown.
    bool Cargar();

    QGroupBox *FrmDatosBase = nullptr, *fraTotales = nullptr;
    QComboBox *cmbDia = nullptr, *cmbMes = nullptr, *cmbAno = nullptr, *cmbTipDoc = nullptr;
    QLabel *lblMesAno = nullptr, *lblNula = nullptr;
    TextNumero* TnoNumDoc = nullptr;
    TextRut* trtClie = nullptr;
    TextGeneral *tglRazSoc = nullptr, *TglDatUsr = nullptr;
    QCheckBox *chkDocE = nullptr, *chkFacNula = nullptr;
    std::array<QLabel*, 1> LblDescripc{};
    std::array<TextNumero*, 1> TnoMonTotal{};
    QPushButton *cmdOK = nullptr, *cmdCancel = nullptr;

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void PrepararDialogo();
    void MostrarDocumento();
    void HabilitarEntrada(bool habilitado);
    bool GrabarDocumento();
    bool ValidarNumeroDocumento(int16_t tipo, const QString& numero);
    void sugerirNumero(int16_t tipo, bool docE, bool anioAnterior);
    int16_t tipoElegido() const;
    void salirDia();
    void salirRut();
    void salirRazonSocial();
    void entrarMonto();
    void salirMonto();
    void salirTipo();
    void cmdOK_Click();
    void cmdCancel_Click();

    RegVtaGuiaDesp regDoc;
    int32_t nlNumItemAbierto = 0;
    bool bGrabado = false;
    SelectorFecha selFecha;
    int16_t nAnoSel = 0, nMesSel = 0;
    QString sRutAnterior;
    vt::books::EntryPersonReads personas_;
    vt::books::TransaccionEntrada transaccion_;
};
