#pragma once
// The answer of the Form 29 pages and code dialogs to an amount a numeric field refuses.

#include <QString>
#include <cstdint>

class TextNumero;

namespace vt::f29 {
// The text of a refusal code of a numeric field; empty for any other code.
QString fieldErrorText(int32_t codigo);
// Code 0 does nothing; otherwise a beep, the text with the information icon and the field back to "0".
void answerFieldError(TextNumero* campo, int32_t codigo);
} // namespace vt::f29
