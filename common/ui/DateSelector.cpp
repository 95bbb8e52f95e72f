// Year, month and day drop-down lists limited to a date range, and window placement.

#include "common/ui/DateSelector.h"

#include "common/WindowPlacement.h"

#include "common/Conversions.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalBlocker>
#include <QWidget>
#include <cmath>

namespace {

// Lists change quietly while they are refilled: only the final selection runs the dialog's
// change handler, as a selection by the user would.
void clearQuietly(QComboBox* box)
{
    const QSignalBlocker block(box);
    box->clear();
}

void addEntry(QComboBox* box, const QString& text, int value)
{
    const QSignalBlocker block(box);
    box->addItem(text, value);
    // Qt makes the first item added to an empty list current by itself. Going back to -1 while
    // signals are blocked lets the caller's later setCurrentIndex(0) count as a change and run the
    // handler.
    box->setCurrentIndex(-1);
}

// First and last month of the range within a year.
std::pair<int, int> monthBounds(const SelectorFecha& sel, int anio)
{
    // Only the boundary years are cut short: for a range from March 2023 to April 2025, 2023 gives
    // 3 to 12, 2024 gives 1 to 12 and 2025 gives 1 to 4.
    const int first = anio == sel.FechaMinima.year() ? sel.FechaMinima.month() : 1;
    const int last = anio == sel.FechaMaxima.year() ? sel.FechaMaxima.month() : 12;
    return {first, last};
}

bool yearOutside(const SelectorFecha& sel, int anio)
{
    return anio < sel.FechaMinima.year() || anio > sel.FechaMaxima.year();
}

} // namespace

void LlenaComboAnios(SelectorFecha& sel)
{
    // The day and month lists depend on the year, so they are emptied too; they fill again when
    // the year's change handler asks for them.
    clearQuietly(sel.ComboDia);
    clearQuietly(sel.ComboMes);
    clearQuietly(sel.ComboAnio);
    for (int y = sel.FechaMinima.year(); y <= sel.FechaMaxima.year(); ++y)
        addEntry(sel.ComboAnio, EnteroATexto(static_cast<int16_t>(y)), y);
    // This selection is made with signals on, so it starts the refill of the next list. A range
    // whose minimum year exceeds its maximum leaves the list empty and selects nothing.
    if (sel.ComboAnio->count() > 0)
        sel.ComboAnio->setCurrentIndex(0);
}

void LlenaComboMeses(SelectorFecha& sel, int16_t anio)
{
    // A year outside the range only removes the month selection; the entries already listed stay.
    if (yearOutside(sel, anio)) {
        sel.ComboMes->setCurrentIndex(-1);
        return;
    }
    const auto [first, last] = monthBounds(sel, anio);
    clearQuietly(sel.ComboDia);
    clearQuietly(sel.ComboMes);
    for (int m = first; m <= last; ++m)
        addEntry(sel.ComboMes, TextoMes(m), m);
    if (sel.ComboMes->count() > 0)
        sel.ComboMes->setCurrentIndex(0);
}

void LlenaComboDias(SelectorFecha& sel, int16_t mes, int16_t anio)
{
    if (yearOutside(sel, anio)) {
        sel.ComboMes->setCurrentIndex(-1);
        return;
    }
    const auto [firstMonth, lastMonth] = monthBounds(sel, anio);
    if (mes < firstMonth || mes > lastMonth) {
        sel.ComboDia->setCurrentIndex(-1);
        return;
    }
    // The day limits apply only in the first and last month of the whole range: from 15 March 2023
    // to 10 April 2024, March 2023 starts at 15, April 2024 ends at 10, and other months run in
    // full.
    const int first = (anio == sel.FechaMinima.year() && mes == firstMonth) ? sel.FechaMinima.day() : 1;
    const int last = (anio == sel.FechaMaxima.year() && mes == lastMonth) ? sel.FechaMaxima.day() : DiasMes(mes, anio);
    clearQuietly(sel.ComboDia);
    for (int d = first; d <= last; ++d)
        addEntry(sel.ComboDia, EnteroATexto(static_cast<int16_t>(d)), d);
    if (sel.ComboDia->count() > 0)
        sel.ComboDia->setCurrentIndex(0);
}

namespace {

// Selects value at position value - first entry's data; false when that is impossible.
bool selectValue(QComboBox* box, int value)
{
    if (!box || box->count() == 0)
        return false;
    // The lists hold consecutive values, so the offset from the first entry is the position: with
    // months starting at 3, May is at 5 - 3 = 2. Lists with gaps would break this.
    const int position = value - box->itemData(0).toInt();
    if (position < 0 || position >= box->count())
        return false;
    box->setCurrentIndex(position);
    return true;
}

} // namespace

bool FijaFechaCombos(SelectorFecha& sel, const QDate& fecha)
{
    if (!fecha.isValid())
        return false;
    // The order matters: choosing the year refills the months and choosing the month refills the
    // days, so each list is ready before it is searched. A failure stops the chain, and selections
    // already made remain.
    return selectValue(sel.ComboAnio, fecha.year()) && selectValue(sel.ComboMes, fecha.month())
           && selectValue(sel.ComboDia, fecha.day());
}

namespace {

QRect screenOf(QWidget* frm)
{
    QScreen* screen = frm->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // With no screen at all, a fixed 1024 by 768 area keeps the placement arithmetic usable.
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

} // namespace

void UbicarForm(QWidget* frm, int16_t modo)
{
    if (!frm)
        return;
    const QRect screen = screenOf(frm);
    const QRect frame = frm->frameGeometry();
    // placeOnScreen takes the screen's corner as 0,0, so the screen's origin is subtracted here
    // and added back in the move. On a screen starting at x = 1920, a window at 2000 is placed as
    // 80.
    const QPointF p = vt::placeOnScreen(QPointF(frame.topLeft() - screen.topLeft()), QSizeF(frame.size()),
                                        QSizeF(screen.size()), modo);
    frm->move(screen.topLeft() + p.toPoint());
}

void CentrarPresentacion(QWidget* frm)
{
    if (!frm)
        return;
    const QRect screen = screenOf(frm);
    // The frame's size is used, so title bar and borders count in the centring.
    const QPointF p = vt::splashPosition(QSizeF(frm->frameGeometry().size()), QSizeF(screen.size()));
    frm->move(screen.topLeft() + p.toPoint());
}
