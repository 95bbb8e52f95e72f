#pragma once
// The form fonts dialog: the font in which each family of pre-printed forms is printed on the printer
// chosen in the print dialog, written into that printer's sections of the settings files. Its rules are in
// printing/page/FormFonts.h.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

class prtFnt16 : public QDialog {
    Q_OBJECT
public:
    // familias: the fonts offered, in the printer's order (the font database's families by default).
    explicit prtFnt16(QWidget* parent = nullptr, const QStringList& familias = {});

    QComboBox* CmbFont;
    QComboBox* CmbSize;
    QCheckBox* CHKF22;
    QCheckBox* CHKF29;
    QCheckBox* CHK2514;
    QCheckBox* CHKDECJUR;
    QLabel* lblF22;
    QLabel* lblF29;
    QLabel* lblF2514;
    QLabel* lblDecJur;
    QLabel* lblMensaje;
    QPushButton* CmdFont;
    QPushButton* CmdSalir;

    void CmdFont_Click();

private:
    void CmbFont_Click();
    void muestraFuentes();

    QString impresora_; // the section written
};
