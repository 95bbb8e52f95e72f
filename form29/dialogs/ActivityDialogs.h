#pragma once
// The older layout's sales dialogs split by activity class that no page opens: exports (Dbx20),
// internal exempt sales (Dbx21), sales with invoices (Dbx22) and with receipts (Dbx23), and sales
// below the minimum amount (Dbx24). They are one design, told by a table each: the grid of the four
// classes, the lower block of line adjustments and the totals. Each opens on the stored figures;
// "Cerrar" and "Resumen..." write them through vt::f29::writeActivityFigures.

#include "form29/dialogs/DialogParts.h"

#include <QDialog>
#include <QMap>
#include <array>

class BtnTR;

namespace vt::dialogs {

struct ActivityDesign;

class ActivityDialog : public QDialog {
    Q_OBJECT
public:
    ActivityDialog(const ActivityDesign& diseno, QWidget* parent = nullptr);
    // Fills the fields from the stored figures; false when they could not be read (shown).
    bool load();

    // An entry or total by its name: "tnoVta(3)", "tnoDocF(4)", "tnoLinea".
    TextNumero* field(const QString& name) const { return fields_.value(name); }
    BtnTR *Aceptar = nullptr, *Resumen = nullptr, *BtElim = nullptr;

    void Aceptar_Click();
    void Resumen_Click();
    void BtElim_Click();
    void Totaliza();

private:
    double value(const QString& name) const;
    void leave(const QString& name);
    bool write();
    void navegar();

    const ActivityDesign& diseno_;
    CodeHeading heading_;
    QMap<QString, TextNumero*> fields_;
    // The amount of each class whose VAT was last computed.
    std::array<double, 4> anterior_{};
};

// Puts Dbx20 to Dbx24 in the session's table of windows.
void registerActivityDialogs();

} // namespace vt::dialogs
