// The typed-date text boxes: rewritten or refused by the regional settings.

#include "common/ui/DateTextBox.h"

#include "common/InputHelpers.h"
#include "platform/msg/Messages.h"

#include <QLineEdit>

using vt::msg::Buttons;
using vt::msg::Icon;

// Rewrites a typed date in place through vt::regionalDateText, where an empty result means the
// text is left unread: one function then keeps it, the other refuses it and empties the box.
void FormateaFechaTexto(QLineEdit* txt)
{
    if (!txt)
        return;
    const QString formatted = vt::regionalDateText(txt->text());
    if (formatted.isEmpty())
        return;
    txt->setText(formatted);
    txt->setCursorPosition(static_cast<int>(formatted.size()));
    txt->setMaxLength(20);
}

void ValidaFechaTexto(QLineEdit* txt)
{
    // An empty box passes with no beep or message, so a date can be left out.
    if (!txt || txt->text().isEmpty())
        return;
    const QString formatted = vt::regionalDateText(txt->text());
    if (!formatted.isEmpty()) {
        txt->setText(formatted);
        return;
    }
    const QString trimmed = txt->text().trimmed();
    // Both signs count together: a refused 45/13-2020 gives 2 and the short message, 45132020
    // gives 0 and the one showing the format.
    const auto separators = trimmed.count(QLatin1Char('/')) + trimmed.count(QLatin1Char('-'));
    vt::msg::beep();
    vt::msg::MsgBox(separators == 2 ? QStringLiteral("Ingreso de fecha no válido.")
                                    : QStringLiteral("Ingreso de fecha no válido. Debe ser ingresada DD-MM-AAAA."),
                    Buttons::Ok, Icon::Exclamation);
    txt->clear();
    txt->setFocus();
}
