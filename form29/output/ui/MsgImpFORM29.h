#pragma once
// Asks, when the Form 29 print layout window closes after a print, how to store the adjusted layout: for
// the open taxpayer, or for all (optionally replacing the taxpayers' own). Its rules are in
// form29/output/PrintPreparationF29.h.

#include <QDialog>
#include <cstdint>
#include <functional>

class BtnTR;
class QCheckBox;
class QRadioButton;

class MsgImpFORM29 : public QDialog {
    Q_OBJECT
public:
    // `graba` stores the layout with the chosen kind (1 personal, 2 general, 3 general replacing).
    explicit MsgImpFORM29(std::function<void(int16_t)> graba, QWidget* parent = nullptr);

    QRadioButton* Option1[2]{};
    QCheckBox* Check1;
    BtnTR* cmdAceptar;
    BtnTR* CmdSalir;

    void cmdAceptar_Click();

private:
    std::function<void(int16_t)> graba_;
};

namespace vt::output {
// The save kind of the dialog's choice; 0 when no option is chosen.
int16_t layoutSaveKind(bool personal, bool general, bool reemplaza);
// The Form 29 printers, item lists, figures and templates into the session tables; the print
// menu registered last, which enables the main window's command.
void registerForm29Printing();
} // namespace vt::output
