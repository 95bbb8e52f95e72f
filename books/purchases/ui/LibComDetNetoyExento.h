#pragma once
// LibComDetNetoyExento: the net, exempt, VAT and irrecoverable VAT of a purchase document by purchase kind,
// exchanged with the entry dialog through gDocCompra. Kinds not broken down by account are written as their
// line without account on Accept. LibComDetNetoyExentoTot is its twin for totalized entry, which also keeps
// the number of documents of each kind. Its rules are in books/purchases/ComprasStore.h and
// ComprasColumnas.h.

#include <QDialog>
#include <array>

class QComboBox;
class QLabel;
class QPushButton;
class TextNumero;

class LibComDetNetoyExento : public QDialog {
    Q_OBJECT
public:
    explicit LibComDetNetoyExento(QWidget* parent = nullptr) : LibComDetNetoyExento(false, parent) {}

    // 0 opened from the net total, 1 from the exempt, VAT or irrecoverable VAT totals.
    int16_t mTipoAfeExe = 0;

    // Sets up and shows gDocCompra; call after mTipoAfeExe is set.
    void Cargar();
    bool ValidaDatos();

    std::array<TextNumero*, 5> TnoMonNeto{}, TnoMonExen{}, TnoMonIva{}, TnoMonIvaIrre{};
    std::array<QComboBox*, 4> cmbTipoIvaIrrecuperable{};
    // Totalized entry only: documents with a net and with an exempt amount.
    std::array<TextNumero*, 5> TnoMonCantidad{}, TnoMonCantidadExen{};
    QPushButton* cmdAceptar = nullptr;

protected:
    LibComDetNetoyExento(bool totalizado, QWidget* parent);

private:
    void FrmSetConfig();
    void frmDisplay();
    void CalcularTotalesMontos();
    void ValidarRecargoIva(const QString& tipo, int fila);
    void GuardarMontos();
    void cmdAceptar_Click();
    void abrirCuentas(int fila, int16_t tipoMonto);
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The check of leaving an amount field (none for other widgets).
    void alSalir(QObject* campo);
    bool importado() const;

    int16_t nbTipoDoc_ = 0;
    std::array<double, 4> netoAnt_{}, ivaAnt_{}, irreAnt_{};
    bool preguntado_ = false;
    bool totalizado_ = false;
    QObject* revisando_ = nullptr; // the field whose check Accept runs: its own focus loss is not checked again
    bool aceptado_ = false;
};

class LibComDetNetoyExentoTot : public LibComDetNetoyExento {
    Q_OBJECT
public:
    explicit LibComDetNetoyExentoTot(QWidget* parent = nullptr) : LibComDetNetoyExento(true, parent) {}
};
