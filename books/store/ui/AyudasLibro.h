#pragma once
// Pieces the four book windows and their entry dialogs share: the sort-order, establishment,
// activity, receipt-kind and return-term combos, the day check and window centring (their rules
// are in books/store/BookWindowRules.h).

#include <QString>
#include <cstdint>

class QComboBox;
class QGroupBox;
class QLabel;
class QWidget;

// Fills the window's sort combo "cmbOrden" for the book (1 remunerations, 2 withholdings, 3
// purchases, 4 sales) and adds the entry order to the second combo.
void LlenaComboOrden(QWidget& ventana, int16_t libro, QComboBox& segundo);

// Fills the window's establishment combo "cmbCodSuc" with the establishments available in the
// books month and sets the establishment in work to the first one (9 and "NO DEF." when none).
void LlenaComboSucursales(QWidget& ventana);
// The activities of the establishment: the enabled ones, and a disabled one only when it is the
// document's current activity (-1 for a new document).
void LlenaComboActividades(QComboBox& combo, int32_t sucursal, int16_t actividadActual);
// Receipt kinds offered by the establishment's affected (group 10) and exempt (group 20) codes.
void LlenaComboTipoBoleta(QComboBox& combo, bool afecto, bool exento, int16_t tipoActual);
void LlenaComboPlazoDevolucionBol(QComboBox& combo, bool afecto, bool exento, int16_t tipoActual);
void LlenaComboPlazoDevolucion(QComboBox& combo);
// Checks the typed day against the month; an invalid one is replaced by "01" with a warning.
bool ValidaDiaTexto(QComboBox& dia, int16_t mes, int16_t anio);

// Centres the window on its screen.
void CentrarForm(QWidget& ventana);

namespace vt::books {
// The establishment, sort-order and entry-type frames at the top of every book window, with their
// given names: "fraSucursales" holding "cmbCodSuc" and the hidden "LblSinSuc" ("Sin Sucursales"),
// "fraOrden" ("Ordenar por:") holding "cmbOrden" and the second combo (`segundoOrden`: the
// purchases' and sales' visible "cmbOrdenExp", or the others' hidden "cmbAux"), and "fraTipoIng"
// ("Tipo de Ingreso") holding "lblTipoIng".
struct BookWindowHeader {
    QGroupBox* fraSucursales = nullptr;
    QComboBox* cmbCodSuc = nullptr;
    QLabel* LblSinSuc = nullptr;
    QGroupBox* fraOrden = nullptr;
    QComboBox* cmbOrden = nullptr;
    QComboBox* segundoOrden = nullptr;
    QGroupBox* fraTipoIng = nullptr;
    QLabel* lblTipoIng = nullptr;
};
BookWindowHeader createBookWindowHeader(QWidget* parent, const QString& segundoOrden = QStringLiteral("cmbAux"));
// The sort and entry-kind frames, which some tabs hide, keep their room: the tab bar below them
// stays where the user aims.
void keepHeaderRoom(const BookWindowHeader& header);
} // namespace vt::books
