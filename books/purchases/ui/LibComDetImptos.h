#pragma once
// LibComDetImptos: the other taxes of a purchase document (specific fuel tax, the tax of code 41, the
// additional taxes on beverages paid and imputable, the sugar-drinks tax), exchanged through gDocCompra.
// Its rules are in books/purchases/ComprasStore.h and ComprasColumnas.h.

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;
class TextNumero;

class LibComDetImptos : public QDialog {
    Q_OBJECT
public:
    explicit LibComDetImptos(QWidget* parent = nullptr);
    void Cargar();

    // Rows 0 to 8; row 7 holds the totals.
    std::array<TextNumero*, 9> TnoImptoPag{}, TnoImptoImp{};
    std::array<QLabel*, 9> LblDescripc{};
    // 1 and 2: base and variable of the general specific tax; 3 and 4: of the transport one.
    std::array<TextNumero*, 5> tnoMonto{};
    QLabel *LblResp = nullptr, *LblCambiar = nullptr;
    QPushButton *cmdAceptar = nullptr, *cmdCancelar = nullptr;

private:
    void FrmSetConfig();
    void frmDisplay();
    void frmCalcTotales();
    void frmUpdate();
    void mostrarRespuesta();
    void salirImputable(int fila);
    void cmdAceptar_Click();
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool desde(int periodo) const;

    int16_t respuesta_ = 0;
    bool impEspecifico_ = false;
};
