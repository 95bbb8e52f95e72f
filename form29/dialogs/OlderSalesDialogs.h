#pragma once
// The older layout's sales dialogs that no page opens: the sales summary Dbx18, which shows the
// month's sales summed over the activity classes and writes nothing.

#include "form29/dialogs/DialogParts.h"

#include <QDialog>
#include <array>

class BtnTR;
class TextNumero;

namespace vt::dialogs {

class Dbx18 : public QDialog {
    Q_OBJECT
public:
    explicit Dbx18(QWidget* parent = nullptr);
    // Fills the figures; false when they could not be read (the text was shown).
    bool load();

    std::array<TextNumero*, 14> tnoVta{};
    TextNumero* tnoTotExe = nullptr;
    TextNumero* tnoTotAfe = nullptr;
    BtnTR* Aceptar = nullptr;

private:
    CodeHeading heading_;
};

// Puts Dbx18 in the session's table of windows.
void registerOlderSalesDialogs();

} // namespace vt::dialogs
