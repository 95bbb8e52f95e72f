#pragma once
// LibVtaDetF29: one Form 29 sales line of the working month by activity class, in one or two panels; where
// a book is entered totalized the user types the number of documents, which "&Cerrar" stores as monthly
// values of book 4 (only when the dialog is editable). Its rules are in books/sales/LineasVentasF29.h.

#include "books/sales/LineasVentasF29.h"

#include <QDialog>
#include <array>

class BtnTR;
class QGroupBox;
class QLabel;
class TextNumero;

class LibVtaDetF29 : public QDialog {
    Q_OBJECT
public:
    explicit LibVtaDetF29(QWidget* parent = nullptr);

    // 1 editable (from the sales book window), 0 view only; set before each showing.
    int16_t nMode = 0;

    // The load: lays the dialog out for gCodigoF29Ventas and fills its cells with the figures.
    void cargar(const FigurasF29Ventas& figuras);
    // Resets counts above 0 whose amount is 0, with one message.
    void ValidadCantidad();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormatoCodigo();
    void TotalizaColumnas();
    void GrabaCantidadDoctos();
    CeldasLineaVentas leeCeldas() const;
    void escribeCeldas(const CeldasLineaVentas& celdas);
    TextNumero* celda(int columna, int fila) const { return celdas_[columna][fila]; }

    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    std::array<QLabel*, 24> lblfrm{};
    std::array<QLabel*, 10> lblSigno{};
    std::array<std::array<TextNumero*, 10>, 4> celdas_{}; // tnoVtaDoc, tnoVtaMon, tnoVtaImpto, tnoVtaImptoNo
    BtnTR* cmdCerrar = nullptr;
    IngresoLibrosVenta ingreso_;
    FormatoLineaVentas formato_;
};

namespace vt::books {
// Installs "LibVtaDetF29" in the window map (editable, as the sales book window opens it).
void registerSalesWindows();
// Opens the dialog modally for the code set in gCodigoF29Ventas, with the feed's figures.
void showLibVtaDetF29(int16_t nMode);
} // namespace vt::books
