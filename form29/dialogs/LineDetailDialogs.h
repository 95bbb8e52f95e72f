#pragma once
// The older layout's two-amount line details that no page opens: the general pair Dbx30, whose
// opener names its captions, TOLMAR columns, month-record total and book windows, and the partial
// VAT withheld from third parties Dbx31 (bases and taxes for purchases and sales). Both keep their
// amounts in the month's TOLMAR row and their totals in the month record, written together.

#include "form29/dialogs/DialogParts.h"

#include <QDialog>
#include <QVariantMap>
#include <array>

class BtnTR;
class QLabel;

namespace vt::dialogs {

class LineDetailDialog : public QDialog {
    Q_OBJECT
public:
    // `partial`: Dbx31; otherwise Dbx30 with the opener's properties.
    LineDetailDialog(bool partial, const QVariantMap& properties, QWidget* parent = nullptr);
    // The read step; false when the stored amounts could not be read (shown).
    bool load();

    TextNumero* tnoMonto(int i) const { return tnoMonto_[size_t(i)]; }
    TextNumero *tnoTotFinal = nullptr, *tnoTotBase = nullptr, *tnoTotImp = nullptr;
    std::array<QLabel*, 2> LblDetalle{};
    BtnTR* Aceptar = nullptr;
    QWidget* BtElim = nullptr;

    void Totaliza();
    void Aceptar_Click();
    void BtElim_Click();

private:
    int amounts() const { return partial_ ? 4 : 2; }
    QString column(int i) const;
    void navegar(int i);

    bool partial_;
    QVariantMap p_;
    CodeHeading heading_;
    std::array<TextNumero*, 4> tnoMonto_{};
};

// Puts Dbx30 and Dbx31 in the session's table of windows.
void registerLineDetailDialogs();

} // namespace vt::dialogs
