#pragma once
// Page 2 (purchases and credits) of the layout shown from 202001, with the VAT postponement of
// code 756 and the refund request of code 790.

#include "form29/pages/PageWindow.h"

class frmF29_2_2020 : public vt::pages::PageWindow {
    Q_OBJECT
public:
    explicit frmF29_2_2020(QWidget* parent = nullptr);

    void validacodigo756();
    void MuestraCodigos77y89();

protected:
    void initialGlobals() override;
    void afterLoad() override;
    void displayExtras() override;
    void showStoreRows() override;
    void displayLast() override;
    void commitStart(int index) override;
    void commitStored(int index) override;
    void namedCellLeft(const QString& name) override;
    void namedCellNavegar(const QString& name) override;
    void boxClicked(const QString& name) override;

private:
    void Chec756_Click();
    void storeCode(const char* codigo, double valor, bool avisa);
};
