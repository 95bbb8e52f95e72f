#pragma once
// The new-version notice: a newer version of the product can be downloaded from the maker's site,
// whose address it shows as a link that opens in the browser. Nothing in the program opens it.

#include <QDialog>

class BtnTR;
class QLabel;

class frmDownFile : public QDialog {
    Q_OBJECT
public:
    explicit frmDownFile(QWidget* parent = nullptr);

    QLabel* lblTitulo[2]{};
    QLabel* lblWebCorvanta;
    BtnTR* cmdAceptar;

    void lblWebCorvanta_Click();
};

namespace vt::exchange {
// The version text shown after "La versión disponible es la v"; nothing sets it.
QString& availableVersionText();
} // namespace vt::exchange
