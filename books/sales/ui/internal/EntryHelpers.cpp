// Pieces the receipt, return and export entry dialogs share: the day of the working month with its hidden
// month and year lists, the check of a typed day, and the message of a numeric field.

#include "books/sales/ui/internal/EntryHelpers.h"

#include "books/sales/VentasNac.h"
#include "books/store/BooksSession.h"
#include "books/store/ValoresMensuales.h"
#include "books/store/ui/AyudasLibro.h"
#include "common/Conversions.h"
#include "platform/msg/Messages.h"

#include <QComboBox>

using vt::msg::Buttons;
using vt::msg::Icon;
using vt::msg::MsgBox;

namespace vt::books::sales {

// The year handler refills the months and the month handler refills the days, so one year
// selection cascades through the lists. Both handlers keep a reference to `sel`, which must
// therefore stay alive and in place as long as the lists can still signal.
void prepararDiaDelMes(SelectorFecha& sel, QComboBox* dia, QComboBox* mes, QComboBox* ano, int16_t libro)
{
    const int16_t m = gSesionLibros.nMes;
    const int16_t a = gSesionLibros.nAno;
    sel.ComboDia = dia;
    sel.ComboMes = mes;
    sel.ComboAnio = ano;
    sel.FechaMinima = QDate(a, m, 1);
    sel.FechaMaxima = QDate(a, m, DiasMes(m, a));
    QObject::connect(ano, &QComboBox::currentIndexChanged, ano, [&sel, ano] {
        // An emptied list signals index -1, which has no year to read.
        if (ano->currentIndex() >= 0)
            LlenaComboMeses(sel, static_cast<int16_t>(ano->currentData().toInt()));
    });
    QObject::connect(mes, &QComboBox::currentIndexChanged, mes, [&sel, mes, ano] {
        if (ano->currentIndex() >= 0 && mes->currentIndex() >= 0)
            LlenaComboDias(sel, static_cast<int16_t>(mes->currentData().toInt()),
                           static_cast<int16_t>(ano->currentData().toInt()));
    });
    // Filling comes after connecting, since a selection made while the lists fill reaches the
    // dependent lists only through these handlers.
    LlenaComboAnios(sel);
    FijaFechaCombos(sel, sel.FechaMinima);
    // Starting from 0 makes a month without a positive stored value end at "01"; a stored 7 is
    // shown as "07".
    double ultimo = 0;
    LeeValorMensual(libro, m, gSesionLibros.nlNumItemSuc, QStringLiteral("UltimoDia"), ultimo);
    if (ultimo > 0) {
        dia->setEditText(QString::asprintf("%02d", static_cast<int>(ultimo)));
        ValidaDiaTexto(*dia, m, a);
    } else {
        dia->setEditText(QStringLiteral("01"));
    }
}

void revisarDiaLista(QComboBox* dia)
{
    const QString texto = dia->currentText().trimmed();
    bool numerico = false;
    const int n = texto.toInt(&numerico);
    QString mensaje;
    Icon icono = Icon::Information;
    // Length is tested before content, so "abc" gets the invalid day message and "ab" the numeric
    // one. The row count serves as the last day, which needs one row per day: with 30 rows, "31"
    // and "0" are both refused.
    if (texto.isEmpty() || texto.size() > 2)
        mensaje = QString::fromUtf8("El día ingresado no es válido.");
    else if (!numerico) {
        mensaje = QString::fromUtf8("El ingreso debe ser numérico");
        icono = Icon::Critical;
    } else if (n < 1 || n > dia->count())
        mensaje = QString::fromUtf8("El día ingresado no es válido.");
    if (mensaje.isEmpty())
        return;
    MsgBox(mensaje, Buttons::Ok, icono);
    dia->setCurrentIndex(0);
    dia->setEditText(dia->itemText(0));
    dia->setFocus();
}

QString textoDia(const QDate& fecha)
{
    // `fechaCero()` can be a valid QDate, so it is excluded separately.
    return fecha.isValid() && fecha != fechaCero() ? QString::asprintf("%02d", fecha.day()) : QStringLiteral("01");
}

} // namespace vt::books::sales
