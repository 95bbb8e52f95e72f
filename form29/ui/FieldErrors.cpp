// The answer of the Form 29 pages and code dialogs to an amount a numeric field refuses.

#include "form29/ui/FieldErrors.h"

#include "common/InputHelpers.h"
#include "common/ui/InputControls.h"
#include "platform/msg/Messages.h"

namespace vt::f29 {

QString fieldErrorText(int32_t codigo)
{
    switch (codigo) {
    case vt::kTextNumeroNotNumeric: return QStringLiteral("El ingreso debe ser numérico.");
    case vt::kTextNumeroHasDecimals: return QStringLiteral("El ingreso debe ser número entero.");
    case vt::kTextNumeroAboveMaximum: return QStringLiteral("El ingreso supera el máximo permitido.");
    case vt::kTextNumeroBelowMinimum: return QStringLiteral("El Monto debe ser Positivo.");
    default: return {};
    }
}

void answerFieldError(TextNumero* campo, int32_t codigo)
{
    if (codigo == 0)
        return;
    // The field itself stops the button that took the focus from it; the user sees the 0 and clicks
    // again.
    vt::msg::beep();
    vt::msg::MsgBox(fieldErrorText(codigo), vt::msg::Buttons::Ok, vt::msg::Icon::Information, vt::msg::programTitle());
    if (campo)
        campo->setText(QStringLiteral("0"));
}

} // namespace vt::f29
