#pragma once
// The sales and debits page (page 1) of the layouts from April 2008 to December 2015
// (frmF29_1_2008, frmF29_1_2015, frmF29_1_2015_1): one window on the page frame.

#include "form29/SalesPageLayouts.h"
#include "form29/pages/PageWindow.h"

namespace vt::pages {

class SalesPageWindow : public PageWindow {
    Q_OBJECT
public:
    explicit SalesPageWindow(vt::f29::SalesLayout layout, QWidget* parent = nullptr);

protected:
    void afterLoad() override;
    void displayExtras() override;
    void showStoreRows() override;

private:
    void showIepdCaption();

    vt::f29::SalesLayout variant_;
};

} // namespace vt::pages

// The windows by their names.
class frmF29_1_2008 : public vt::pages::SalesPageWindow {
public:
    explicit frmF29_1_2008(QWidget* parent = nullptr) : SalesPageWindow(vt::f29::SalesLayout::L2008, parent) {}
};
class frmF29_1_2015 : public vt::pages::SalesPageWindow {
public:
    explicit frmF29_1_2015(QWidget* parent = nullptr) : SalesPageWindow(vt::f29::SalesLayout::L2015, parent) {}
};
class frmF29_1_2015_1 : public vt::pages::SalesPageWindow {
public:
    explicit frmF29_1_2015_1(QWidget* parent = nullptr) : SalesPageWindow(vt::f29::SalesLayout::L2015_1, parent) {}
};
