// Keyboard filters, typed-date checks and the messages of the numeric input fields (the date text boxes
// themselves are in ui/DateTextBox.h).

#include "common/InputHelpers.h"

#include "common/Conversions.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"

using vt::msg::Buttons;
using vt::msg::Icon;

namespace vt {

// The date the text reads as by the regional settings, written dd/mm/yyyy with the regional
// separator; empty when it is no date.
QString regionalDateText(const QString& text)
{
    // Reading is left to the regional settings, unlike ValidaFecha, which fixes the order as day,
    // month, year.
    const auto date = vt::locale::CDate(text.trimmed());
    if (!date)
        return QString();
    const QString sep = vt::locale::dateSeparator();
    // Only the date part is kept; a time in the text is dropped.
    const QDate d = date->date();
    return QStringLiteral("%1%2%3%4%5")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(sep)
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(sep)
        .arg(d.year(), 4, 10, QLatin1Char('0'));
}

QString characterNotStoredMessage(const QString& character)
{
    // Going through UCS-4 joins a surrogate pair into one code point, so a character outside the
    // basic plane shows its real number. An empty text shows 0000.
    const uint codigo = character.isEmpty() ? 0 : character.toUcs4().value(0);
    return QStringLiteral("El carácter \"%1\" (U+%2) no puede ingresarse: los datos se guardan en la página de "
                          "códigos Windows-1252, que no lo contiene.")
        .arg(character, QString::number(codigo, 16).toUpper().rightJustified(4, QLatin1Char('0')));
}

} // namespace vt

void SuprimeEnter(int16_t& KeyAscii)
{
    // The key code is changed in place, and the caller sees the result in its own variable.
    if (KeyAscii == 13)
        KeyAscii = 0;
}

void SoloNumeros(int16_t& KeyAscii)
{
    if (KeyAscii == 13 || KeyAscii == 8 || (KeyAscii >= 48 && KeyAscii <= 57))
        return;
    // The message appears before the key is cleared, so the caller gets the 0 only after the box
    // returns.
    vt::msg::MsgBox(QStringLiteral("El ingreso debe ser numérico"), Buttons::Ok, Icon::Exclamation);
    KeyAscii = 0;
}

QString ValidaFecha(const QString& texto)
{
    // Starts with one empty group so that digits always have a last group to join. Each separator
    // opens another: "1/2/2021" gives "1", "2" and "2021", and "1//2021" leaves the middle one
    // empty.
    QStringList groups{QString()};
    bool formatError = false;
    for (QChar c : texto) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            groups.last() += c;
        else if (c == QLatin1Char('/') || c == QLatin1Char('-'))
            groups.append(QString());
        else {
            formatError = true;
            break;
        }
    }
    // Only the year's length is fixed; day and month may have any number of digits at this stage.
    if (!formatError && (groups.size() != 3 || groups.at(2).size() != 4))
        formatError = true;
    if (formatError) {
        vt::msg::beep();
        vt::msg::MsgBox(QStringLiteral("La fecha debe tener el siguiente formato : Dia/Mes/Año (dd/mm/aaaa)."),
                        Buttons::Ok, Icon::Exclamation, vt::msg::programTitle());
        return QStringLiteral("-1");
    }
    // A group too large for a 16-bit integer makes the date invalid.
    auto value = [](const QString& g, bool& ok) {
        ok = true;
        // An empty group counts as 0 without being an error here; the month and day ranges below
        // then refuse it.
        if (g.isEmpty())
            return 0;
        QString digits = g;
        // Leading zeros go first so that the length test counts only digits that matter: "0000012"
        // is 12, not a seven-digit number.
        while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
            digits.remove(0, 1);
        // The length is tested before the conversion, so toInt gets at most five digits and cannot
        // overflow.
        if (digits.size() > 5 || digits.toInt() > 32767) {
            ok = false;
            return 0;
        }
        return digits.toInt();
    };
    bool okDay = false, okMonth = false, okYear = false;
    const int day = value(groups.at(0), okDay);
    const int month = value(groups.at(1), okMonth);
    const int year = value(groups.at(2), okYear);
    // The order matters: the three flags ensure that each value fits in 16 bits before the casts,
    // which would otherwise wrap a large number into a plausible day or year.
    const bool valid =
        okDay && okMonth && okYear && month >= 1 && month <= 12
        && EsDiaValido(static_cast<int16_t>(day), static_cast<int16_t>(month), static_cast<int16_t>(year));
    if (!valid) {
        vt::msg::beep();
        vt::msg::MsgBox(QStringLiteral("La fecha ingresada no es válida. Intente nuevamente."), Buttons::Ok,
                        Icon::Exclamation, vt::msg::programTitle());
        return QStringLiteral("-1");
    }
    // Day and month are padded and the separator becomes "/", whichever was typed: "1-2-2021"
    // returns "01/02/2021". The year is copied as text, which keeps its four digits.
    return QStringLiteral("%1/%2/%3")
        .arg(day, 2, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(groups.at(2));
}

bool MsgErrorTextNumero(int32_t codigo, double minimo, double maximo, int32_t decimales, QString& mensaje)
{
    // Cleared first, so code 0 and codes not listed below leave no text from an earlier call. An
    // unlisted code still returns false, with the message empty.
    mensaje.clear();
    switch (codigo) {
    case 0: return true;
    case vt::kTextNumeroNotNumeric: mensaje = QStringLiteral("El ingreso debe ser numérico"); break;
    case vt::kTextNumeroHasDecimals: mensaje = QStringLiteral("El ingreso debe ser numérico, sin Decimales"); break;
    case vt::kTextNumeroAboveMaximum:
        mensaje = QStringLiteral("El Monto máximo aceptado es ")
                  + (decimales != 0 ? vt::locale::CStr(maximo) : vt::locale::formatAmount(maximo));
        break;
    case vt::kTextNumeroBelowMinimum:
        // A minimum of exactly 0 is worded as a demand for a positive amount instead of quoting
        // the limit.
        mensaje = minimo == 0 ? QStringLiteral("El Monto debe ser Positivo")
                              : QStringLiteral("El Monto mínimo aceptado es ") + vt::locale::formatAmount(minimo);
        break;
    default: break;
    }
    return false;
}
