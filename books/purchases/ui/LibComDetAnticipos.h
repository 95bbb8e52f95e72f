#pragma once
// LibComDetAnticipos: the flour and meat VAT advances of a purchase document, exchanged through gDocCompra.
// Its rules are in books/purchases/ComprasStore.h and ComprasColumnas.h.

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;
class TextNumero;

class LibComDetAnticipos : public QDialog {
    Q_OBJECT
public:
    explicit LibComDetAnticipos(QWidget* parent = nullptr);
    void Cargar();

    std::array<TextNumero*, 3> TnoMonAnt{};
    std::array<QLabel*, 3> LblDescripc{};
    QPushButton *cmdAceptar = nullptr, *cmdCancelar = nullptr;

private:
    void SumarAnticipos();
};
