#pragma once
// The older fuel specific tax detail Dbx62 that no page opens: codes 127 and 544 with their
// adjustments and litres over the month record (rules in form29/recalc/OlderFuelTax.h).

#include "form29/dialogs/DialogParts.h"
#include "form29/recalc/OlderFuelTax.h"

#include <QDialog>
#include <array>

class BtnTR;
class QLabel;

namespace vt::dialogs {

class Dbx62 : public QDialog {
    Q_OBJECT
public:
    explicit Dbx62(QWidget* parent = nullptr);
    // Reads the month record into the fields; false when it could not (shown).
    bool load();

    TextNumero* tnoMonto(int i) const { return tnoMonto_[size_t(i)]; }
    std::array<QLabel*, 9> LblDetalle{};
    BtnTR *cmdAceptar = nullptr, *cmdDel = nullptr;

    void Recalcula();
    void cmdAceptar_Click();

private:
    vt::f29::FuelFigures figures() const;
    void navegar(int i);

    CodeHeading heading_;
    std::array<TextNumero*, 12> tnoMonto_{};
    double ndc544_ = 0, ndc544A_ = 0;
};

void registerDbx62();

} // namespace vt::dialogs
