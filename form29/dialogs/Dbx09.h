#pragma once
// The fee receipts dialog (code 152): the detail list of the receipts, the PPM at the working
// year's rate, and from 202109 the 3 % loan withholding of code 157 for taxpayers of type 7.

#include "form29/dialogs/DetailListDialog.h"

class QCheckBox;

namespace vt::dialogs {

class Dbx09 : public DetailListDialog {
    Q_OBJECT
public:
    explicit Dbx09(const QVariantMap& properties, QWidget* parent = nullptr);
    bool load();
    void CalculaPPM();
    void Calc3Porciento();
    bool GrabarTotalF29() override;

protected:
    void addExtraRows(QVBoxLayout* layout) override;
    void showStoredAmounts(vt::f29::EntryModeAtLoad mode) override;
    void amountsChanged() override { CalculaPPM(); }

private:
    double feeTotal() const;
    TextNumero* tnoPPM = nullptr;
    QCheckBox* ChkPrestamo = nullptr;
    TextNumero* TnoPrestamo = nullptr;
    double mTotalAnterior = 0;
};

} // namespace vt::dialogs
