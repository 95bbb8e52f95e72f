#pragma once
// The purchases posting summary of the month (the record the book window's totals left) and the breakdown
// of a purchase kind by account. Its rules are in books/purchases/LibroCompras.h.

#include <QDialog>
#include <cstdint>

class QLabel;
class QPushButton;
class QTableView;
class TextNumero;

namespace vt::ui {
class QueryGridModel;
}

class LibComTotCentraCtas : public QDialog {
    Q_OBJECT
public:
    explicit LibComTotCentraCtas(int16_t modo, int16_t tipoCargo, QWidget* parent = nullptr);
    // True when the contents could not be read in full.
    bool FrmInit_TotalCtasCargo();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int16_t nMode;
    int16_t nbTipoCargo;
    TextNumero* TnoNetos[3] = {};
    TextNumero* TnoExentos[3] = {};
    QTableView* grdTotalCtaCargo = nullptr;
    vt::ui::QueryGridModel* datCtaCargo = nullptr;
    QPushButton* cmdCerrar = nullptr;
};

class LibComTotCentra : public QDialog {
    Q_OBJECT
public:
    explicit LibComTotCentra(QWidget* parent = nullptr);
    void frmDisplay();

private:
    void HabilitarBotonesCtas();
    QPushButton* botones_[4] = {};
};
