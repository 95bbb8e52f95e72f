#pragma once
// Page 7 of the 2020 layout: change-of-subject advances and withholdings, special credits and the
// remainders carried to the next period.

#include "form29/pages/PageWindow.h"

class frmF29_6_2020 : public vt::pages::PageWindow {
    Q_OBJECT
public:
    explicit frmF29_6_2020(QWidget* parent = nullptr);

protected:
    void initialGlobals() override;
    void afterLoad() override;
    void displayExtras() override;
    void commitStart(int index) override;
    void openDetail(int index) override;
    QString detailDialog(int index) const override;
    void afterDetail(int index) override;

private:
    // A book window was opened from cell 14 or 17 and it answered False: nothing follows.
    bool bookRefused_ = false;
};
