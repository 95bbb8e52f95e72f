#pragma once
// Pieces the receipt, return and export entry dialogs share: the day of the working month with
// its hidden month and year lists, the check of a typed day, and the message of a numeric field.

#include "common/ui/DateSelector.h"

#include <QDate>
#include <QString>
#include <cstdint>

class QComboBox;
class TextNumero;

namespace vt::books::sales {

// Bounds the selector to the working month, fills its lists (the month and year lists follow the
// selection) and puts the book's last day entered ("UltimoDia"), or "01", in the day list.
void prepararDiaDelMes(SelectorFecha& sel, QComboBox* dia, QComboBox* mes, QComboBox* ano, int16_t libro);
// The typed day, when it leaves the list: an empty, long, non-numeric or impossible day is refused
// with its message and the first day is selected again.
void revisarDiaLista(QComboBox* dia);
// The day text of a stored date, "01" when there is none (or the empty date).
QString textoDia(const QDate& fecha);

} // namespace vt::books::sales
