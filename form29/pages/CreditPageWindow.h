#pragma once
// The purchases and credits page (page 2) of the layouts from April 2008 to December 2019
// (frmF29_2_2008, frmF29_2_2015, frmF29_2_2015_1, frmF29_2_2015_2, frmF29_2_2016): one window on
// the page frame, its differences by layout taken from the layout and its rules.

#include "form29/CreditPageRules.h"
#include "form29/pages/PageWindow.h"

namespace vt::pages {

class CreditPageWindow : public PageWindow {
    Q_OBJECT
public:
    explicit CreditPageWindow(vt::f29::CreditLayout layout, QWidget* parent = nullptr);

    // The postponement box applied to the code-755 cell; stores 756 (and 755 where computed).
    Q_INVOKABLE void validacodigo756();

protected:
    void initialGlobals() override;
    void afterLoad() override;
    void displayExtras() override;
    void showStoreRows() override;
    void displayLast() override;
    void commitStart(int index) override;
    void commitStored(int index) override;
    void namedCellNavegar(const QString& name) override;
    void boxClicked(const QString& name) override;

private:
    bool computes755() const;
    void chec756Click();
    void muestraCodigos77y89();
    void storeCode(const char* codigo, int cellIndex);

    vt::f29::CreditLayout variant_;
};

} // namespace vt::pages

// The windows by their names.
class frmF29_2_2008 : public vt::pages::CreditPageWindow {
public:
    explicit frmF29_2_2008(QWidget* parent = nullptr) : CreditPageWindow(vt::f29::CreditLayout::L2008, parent) {}
};
class frmF29_2_2015 : public vt::pages::CreditPageWindow {
public:
    explicit frmF29_2_2015(QWidget* parent = nullptr) : CreditPageWindow(vt::f29::CreditLayout::L2015, parent) {}
};
class frmF29_2_2015_1 : public vt::pages::CreditPageWindow {
public:
    explicit frmF29_2_2015_1(QWidget* parent = nullptr) : CreditPageWindow(vt::f29::CreditLayout::L2015_1, parent) {}
};
class frmF29_2_2015_2 : public vt::pages::CreditPageWindow {
public:
    explicit frmF29_2_2015_2(QWidget* parent = nullptr) : CreditPageWindow(vt::f29::CreditLayout::L2015_2, parent) {}
};
class frmF29_2_2016 : public vt::pages::CreditPageWindow {
public:
    explicit frmF29_2_2016(QWidget* parent = nullptr) : CreditPageWindow(vt::f29::CreditLayout::L2016, parent) {}
};
