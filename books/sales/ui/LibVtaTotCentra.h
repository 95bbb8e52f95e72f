#pragma once
// LibVtaTotCentra: the month's sales posting entry (gTotalesVentas, as the sales book's totals tab
// last computed it) as seven debit/credit lines and their totals. Read-only.

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;

class LibVtaTotCentra : public QDialog {
    Q_OBJECT
public:
    explicit LibVtaTotCentra(QWidget* parent = nullptr);

private:
    void LlenaResumenCentralizacion();

    std::array<QLabel*, 8> LblDescripc{}, LblDebe{}, LblHaber{};
    QPushButton* cmdCerrarTotal = nullptr;
};
