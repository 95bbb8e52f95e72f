#pragma once
// The proportional non-recoverable VAT of one kind of received document: the amount is stored as a monthly
// value of the purchases book and the credit that remains goes back to the opener. Its rules are in
// shell/NonRecoverableVat.h.

#include <QDialog>
#include <QString>

class TextNumero;

class frmIvaProIrre : public QDialog {
    Q_OBJECT
public:
    // What the opener gives and reads back (dValueFin: in, the row's credit; out, the credit left,
    // unchanged when the dialog is cancelled).
    struct Valores {
        QString cConcepto;
        QString cCampoBueno;
        double dValueIni = 0;
        double dValueFin = 0;
    };
    explicit frmIvaProIrre(const Valores& valores, QWidget* parent = nullptr);
    const Valores& valores() const { return valores_; }

    void cmdAceptar_Click();
    void cmdCancelar_Click();
    // Leaving a field: the amount is capped at the total, then the result is worked out again.
    void tnoMonto_LostFocus();

private:
    void CalculaResultado();

    Valores valores_;
    TextNumero* tnoMonto_[3] = {};
};

namespace vt::shell {
// Opens frmIvaProIrre over its properties in vt::session::dialogProperties("frmIvaProIrre")
// (cConcepto, cCampoBueno, dValueIni, dValueFin) and writes dValueFin back there.
void showNonRecoverableVat();
} // namespace vt::shell
