#pragma once
// LibVtaDetRetencion ("Retenciones"): the flour (code 51) and meat (code 52) withholdings of a national
// sales document with their bases.  Use: fill gDocVtaNac (nbTipoDoc, ndBaseHarina, nd12Harina, ndBaseCarne,
// nd5Carne), have gColumnasVenta loaded, Cargar(), then vt::msg::runModal; "Aceptar" writes the four
// amounts and ndTotRecargo, "Cancelar" leaves the record as it was. Its rules are in
// books/sales/DetalleImpuestosVtaNac.h.

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;
class TextNumero;

class LibVtaDetRetencion : public QDialog {
    Q_OBJECT
public:
    explicit LibVtaDetRetencion(QWidget* parent = nullptr);
    void Cargar();
    // Shows gDocVtaNac's amounts and their totals.
    void frmDisplay();

    std::array<TextNumero*, 3> tnoBase{}, TnoMonRet{}; // index 2: the totals
    std::array<QLabel*, 5> LblDescripc{};
    QPushButton *cmdAceptar = nullptr, *cmdCancelar = nullptr;

private:
    void PrepararLineasRet();
    void SumarTotalesRet();
    void GuardarRetencion();
    void salirBase(int linea);
    void salirRetencion(int index);

    double ndBaseAntHarina = 0, ndBaseAntCarne = 0;
};
