#pragma once
// The older credit-note detail Dbx36 that no page opens: codes 733 and 734, the credit notes
// outside the line of business per activity class (rules in form29/recalc/OlderCreditNotes.h).

#include "form29/dialogs/DialogParts.h"
#include "form29/recalc/SalesDetails.h"

#include <QDialog>
#include <array>

class BtnTR;
class QLabel;

namespace vt::dialogs {

class Dbx36 : public QDialog {
    Q_OBJECT
public:
    explicit Dbx36(const QVariantMap& properties, QWidget* parent = nullptr);
    // The read step.
    void Carga();

    // tnoVta(12..23): amounts 12-15, documents 16-19, VAT 20-23.
    TextNumero* tnoVta(int i) const { return tnoVta_[size_t(i - 12)]; }
    TextNumero *tnoTotalDoc_NG = nullptr, *tnoTotal_NG = nullptr, *tnoTotalImp_NG = nullptr;
    QLabel* lblNombreTotal = nullptr;
    BtnTR *Aceptar = nullptr, *Resumen = nullptr, *BtElimNG = nullptr;

    void Aceptar_Click();
    void Resumen_Click();

private:
    vt::f29::NonBusinessNotes figures() const;
    void totaliza();
    void sale(int i);
    bool graba();

    vt::f29::ConceptMembers m_;
    int16_t modoIngreso_ = 0;
    CodeHeading heading_;
    std::array<TextNumero*, 12> tnoVta_{};
    std::array<double, 4> anterior_{};
};

void registerDbx36();

} // namespace vt::dialogs
