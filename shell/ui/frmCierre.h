#pragma once
// The month-close choice window of the books: proposes the month after the stored close point, stores the
// chosen one and writes that month's book totals for the Form 29. Its rules are in shell/BooksClosePoint.h
// and MonthClose.h.

#include <QDialog>

class QComboBox;
class QLabel;

class frmCierre : public QDialog {
    Q_OBJECT
public:
    explicit frmCierre(QWidget* parent = nullptr);
    void cmdAceptar_Click();
    void cmdCerrar_Click();

private:
    QComboBox* cmbMes_ = nullptr;
    QLabel* LblYear_ = nullptr;
};
