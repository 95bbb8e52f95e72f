#pragma once
// Year, month and day drop-down lists limited to a date range, and window placement.

#include <QDate>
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
void LlenaComboDias(SelectorFecha& sel, int16_t mes, int16_t anio);
// Selects year, month and day of fecha (each selection refills the next list through the
// dialog's change handlers); false when one of them cannot be selected.
bool FijaFechaCombos(SelectorFecha& sel, const QDate& fecha);

// modo 2 centres the window; whatever the mode it is then kept on the screen.
void UbicarForm(QWidget* frm, int16_t modo);
// Centres the splash window 2.5 % of the screen height below the middle.
void CentrarPresentacion(QWidget* frm);
