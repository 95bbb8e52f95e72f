#pragma once
// The dialog that splits the non-business sales of lines 4, 6 and 7 (invoices, debit notes,
// credit notes) into document counts and VAT amounts, over the printing's figures
// gVentasActividadF29, checked against the printed value of code 717.

#include <QDialog>

#include <array>

class BtnTR;
class QLabel;
class TextNumero;

class L4L6L7_NG : public QDialog {
    Q_OBJECT
public:
    explicit L4L6L7_NG(QWidget* parent = nullptr);

    // Loads the six cells from the figures.
    void Limpiar();
    // The VAT figures against code 717; shows the warning when they differ.
    void Validar(bool& resultado);

    std::array<TextNumero*, 3> tnoDoc{};
    std::array<TextNumero*, 3> tnoIva{};
    BtnTR* Aceptar = nullptr;
    BtnTR* cmdCerrar = nullptr;

private:
    void Aceptar_Click();
};
