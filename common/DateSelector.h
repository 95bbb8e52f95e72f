#pragma once
// Year, month and day drop-down lists limited to a date range, and window placement.

#include <QDate>
#include <QPointF>
#include <QSizeF>
#include <cstdint>

class QComboBox;
class QWidget;

struct SelectorFecha {
    QDate FechaMinima;
    QDate FechaMaxima;
    QComboBox* ComboDia = nullptr;
    QComboBox* ComboMes = nullptr;
    QComboBox* ComboAnio = nullptr;
};

void LlenaComboAnios(SelectorFecha& sel);
void LlenaComboMeses(SelectorFecha& sel, int16_t anio);
void LlenaComboDias(SelectorFecha& sel, int16_t mes, const int16_t& anio);
// Selects year, month and day of fecha (each selection refills the next list through the
// dialog's change handlers); false when one of them cannot be selected.
bool FijaFechaCombos(SelectorFecha& sel, const QDate& fecha);

// modo 2 centres the window; whatever the mode it is then kept on the screen.
void UbicarForm(QWidget* frm, const int16_t& modo);
// Centres the splash window 2.5 % of the screen height below the middle.
void CentrarPresentacion(QWidget* frm);

namespace vt {
// The placement rules over plain numbers (any unit): the new top-left corner.
QPointF placeOnScreen(QPointF topLeft, QSizeF window, QSizeF screen, int16_t modo);
QPointF splashPosition(QSizeF window, QSizeF screen);
} // namespace vt
