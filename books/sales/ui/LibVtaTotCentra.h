#pragma once
// LibVtaTotCentra: the month's sales posting entry (gTotalesVentas, as the sales book's totals tab last
// computed it) as seven debit/credit lines and their totals, and LibVtaTotCentraCtas, the income line by
// credit account. Both read-only. Its rules are in books/sales/TotalesCuentas.h.

#include <QDialog>
#include <array>
#include <cstdint>

class QLabel;
class QPushButton;
class QTableView;
class TextNumero;

namespace vt::ui {
class EditableGridModel;
}

class LibVtaTotCentraCtas : public QDialog {
    Q_OBJECT
public:
    // modo: 1 the establishment in work only, any other value every establishment.
    explicit LibVtaTotCentraCtas(int16_t modo, QWidget* parent = nullptr);
    // Both true when they failed.
    bool FrmInit_TotalCtasAbono();
    bool FrmEnd_TotalCtasAbono();

    int16_t nMode = 0;

private:
    std::array<TextNumero*, 3> TnoNetos{}, TnoExentos{};
    QTableView* grdTotalCtaAbono = nullptr;
    vt::ui::EditableGridModel* datCtaAbono = nullptr;
    QPushButton* cmdCancel = nullptr;
};

class LibVtaTotCentra : public QDialog {
    Q_OBJECT
public:
    explicit LibVtaTotCentra(QWidget* parent = nullptr);

private:
    void HabilitaCuentasAbono();
    void LlenaResumenCentralizacion();

    std::array<QLabel*, 8> LblDescripc{}, LblDebe{}, LblHaber{};
    QPushButton* cmdCtaAbono = nullptr;
    QPushButton* cmdCerrarTotal = nullptr;
};
