#pragma once
// Page 1 (sales and debits) of the layout shown from 201601.

#include "form29/pages/PageWindow.h"

class frmF29_1_2016 : public vt::pages::PageWindow {
    Q_OBJECT
public:
    explicit frmF29_1_2016(QWidget* parent = nullptr);

protected:
    void afterLoad() override;
    void displayExtras() override;
    void showStoreRows() override;
    void displayLast() override;
    void commitFollowUps(int index, bool changed) override;
    void afterDetail(int index) override;
};
