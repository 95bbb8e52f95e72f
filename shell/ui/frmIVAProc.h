#pragma once
// The processed declarations of a year for the open taxpayer: a check mark for each month whose Form 29 was
// printed or turned into the upload file. Its rules are in shell/ProcessedDeclarations.h.

#include "printing/reports/ReportControl.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

class frmIVAProc : public QDialog {
    Q_OBJECT
public:
    explicit frmIVAProc(QWidget* parent = nullptr);
    void cmbAnios_Click();
    // The report of every taxpayer of the product for the chosen year, into the preview.
    void cmdImprimirRUT_Click();
    void cmdImprimirTODOS_Click();
    void Aceptar_Click();

    vt::report::ReportControl Cryst;

private:
    QComboBox* cmbAnios_ = nullptr;
    QLabel* picTick_[13] = {};
    QLabel* picNoTick_[13] = {};
};
