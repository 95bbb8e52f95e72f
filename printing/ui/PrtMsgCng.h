#pragma once
// The set-up advice the print dialog shows before a print, until the taxpayer turns it off: it
// recommends running the printer set-up of the print section first. The choice is the
// taxpayer's "MsgEXP" setting for the product (1 no more advice).

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

class PrtMsgCng : public QDialog {
    Q_OBJECT
public:
    explicit PrtMsgCng(QWidget* parent = nullptr);

    QLabel* LblMsg;
    QCheckBox* chkMsg;
    QPushButton* cmdAceptar;

    void cmdAceptar_Click();
    // Shown by the print dialog when the setting is 0; its first read creates it, so the advice
    // first appears on the second opening.
    static void showIfDue();
};

namespace vt::printing {
// The advice text for a print section.
QString setupAdviceText(const QString& seccion);
} // namespace vt::printing
