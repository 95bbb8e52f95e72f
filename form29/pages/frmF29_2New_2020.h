#pragma once
// The second credits page of the 2020 layout (page 3): the special VAT postponements, every code a
// row of the code-value store, each stored when its cell is left or its box clicked.

#include "form29/pages/PageWindow.h"

class frmF29_2New_2020 : public vt::pages::PageWindow {
    Q_OBJECT
public:
    explicit frmF29_2New_2020(QWidget* parent = nullptr);

    void validacodigo756();

protected:
    void Form_Load() override;
    // The values shown are those read at load: a redisplay request changes nothing.
    void ReCa_Change() override {}
    void namedCellLeft(const QString& name) override;
    void boxClicked(const QString& name) override;

private:
    void MuestraCodigosFila();
    void store(int codigo, double valor);
    // A cell or box of the page by code, and its container (the cell with its code label).
    QWidget* control(int codigo) const;
};
