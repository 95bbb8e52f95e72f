// The pocket calculator of the main window without its window: immediate execution from left to right, a
// constant mode for repeated operations and an error state.

#include "form29/Calculator.h"

#include "common/Conversions.h"

#include <cmath>

namespace vt::f29 {

// Zero gets the leading blank too. A result shown by the calculator can therefore start with a
// blank, which is why value() trims the display before reading it.
QString vbStr(double x) { return (x >= 0 ? QStringLiteral(" ") : QString()) + RealATexto(x); }

// Multiply and divide give the printed signs, not the typed "*" and "/", so a caption passed to
// keyForText does not lead back to those two keys.
QString CalculatorEngine::keyCaption(int key)
{
    if (key >= 0 && key <= 9)
        return QString::number(key);
    switch (key) {
    case kPoint: return QStringLiteral(".");
    case kEquals: return QStringLiteral("=");
    case 12: return QStringLiteral("+");
    case 13: return QStringLiteral("-");
    case 14: return QStringLiteral("×");
    case 15: return QStringLiteral("÷");
    default: return {};
    }
}

// The code for an unknown character differs from kBackspace (-1), so a stray key cannot delete
// anything; ProcesaTecla refuses -2. A comma is unknown here, as the decimal separator is the
// point.
int CalculatorEngine::keyForText(const QString& text)
{
    if (text.size() != 1)
        return -2;
    const QChar c = text.at(0);
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return c.unicode() - '0';
    switch (c.unicode()) {
    case '.': return kPoint;
    case '=': return kEquals;
    case '+': return 12;
    case '-': return 13;
    case '*': return 14;
    case '/': return 15;
    default: return -2;
    }
}

// Text that is not a number counts as 0, which covers a display emptied by backspace and the word
// "Error".
double CalculatorEngine::value() const
{
    bool ok = false;
    const double v = display_.trimmed().toDouble(&ok);
    return ok ? v : 0;
}

// The one way out of the error state, since C and ProcesaTecla both refuse while mError is set.
// The constructor uses it as well.
void CalculatorEngine::AC()
{
    display_ = QStringLiteral("0");
    mAcumulado = 0;
    mPunto = false;
    mNuevoNumero = true;
    mOperador = 0;
    mOperadorConstante = 0;
    mPulsaciones = 0;
    mError = false;
    cteCaption_.clear();
    cteTag_.clear();
}

// Accumulator, pending operator and constant survive, so a mistyped operand can be entered again:
// 12 + 5, C, 3 = gives 15.
bool CalculatorEngine::C()
{
    if (mError)
        return false;
    display_ = QStringLiteral("0");
    return true;
}

void CalculatorEngine::fail()
{
    display_ = QStringLiteral("Error");
    mError = true;
}

bool CalculatorEngine::ProcesaTecla(int key)
{
    if (mError)
        return false;
    if (key >= 0 && key <= 9) {
        mPulsaciones = 0;
        // A full display swallows the digit but still returns true, so it does not count as a
        // refused key. When a new number is due the digit replaces the text, so the length does
        // not matter.
        if (display_.size() > 10 && !mNuevoNumero)
            return true;
        const QString d = QString::number(key);
        // A lone zero is replaced, so 0 then 5 shows "5". Once the point is typed, zeros must stay
        // even though the value is still 0: "0.0" then 5 gives "0.05".
        display_ = (value() == 0 && !mPunto) || mNuevoNumero ? d : display_ + d;
        mNuevoNumero = false;
        return true;
    }
    if (key == kPoint) {
        if (display_.size() <= 10 && !mPunto) {
            display_ = mNuevoNumero ? QStringLiteral("0.") : display_ + QLatin1Char('.');
            mPunto = true;
            mNuevoNumero = false;
        }
        mPulsaciones = 0;
        return true;
    }
    if (key == kBackspace) {
        mPulsaciones = 0;
        if (!display_.isEmpty())
            display_.chop(1);
        return true;
    }
    if (key < kEquals || key > 15)
        return false;

    // Counts operator and "=" presses in a row; digits, the point and backspace set it back to 0.
    // A count above 1 therefore means no new operand was entered.
    ++mPulsaciones;
    const double operando = value();
    mNuevoNumero = true;
    mPunto = false;
    if (key != kEquals && mPulsaciones > 1) {
        // Pressing the pending operator again turns the constant mode on and keeps the display as
        // the constant. After 5 + +, each "=" adds 5: 10, then 15; typing 3 = then gives 8.
        if (key == mOperador + 11 && mOperadorConstante == 0) {
            mOperadorConstante = mOperador;
            cteCaption_ = keyCaption(key);
            cteTag_ = display_;
            return true;
        }
        // A different operator, or a further press with the constant on, ends the mode and drops
        // the pending operation. With mOperador at 0 the display is taken as it stands, so 5 + - 3
        // = computes 5 - 3.
        cteCaption_.clear();
        cteTag_.clear();
        mOperadorConstante = 0;
        mOperador = 0;
    } else if (mOperadorConstante != 0) {
        // While a constant is active it takes the place of any pending operator; case 0 below
        // applies it with the display as the left operand.
        mOperador = 0;
    }
    double r = mAcumulado;
    switch (mOperador) {
    case 0:
        if (!cteTag_.isEmpty()) {
            const double constante = cteTag_.trimmed().toDouble();
            switch (mOperadorConstante) {
            case 1: r = operando + constante; break;
            case 2: r = operando - constante; break;
            case 3: r = operando * constante; break;
            case 4:
                if (constante == 0) {
                    fail();
                    return true;
                }
                r = operando / constante;
                break;
            default: r = operando; break;
            }
        } else {
            r = operando;
        }
        break;
    case 1: r = operando + mAcumulado; break;
    case 2: r = mAcumulado - operando; break;
    case 3: r = operando * mAcumulado; break;
    case 4:
        if (operando == 0) {
            fail();
            return true;
        }
        r = mAcumulado / operando;
        break;
    default: break;
    }
    // Catches an overflow before it is stored, so mAcumulado holds only finite values.
    if (!std::isfinite(r)) {
        fail();
        return true;
    }
    mAcumulado = r;
    // Maps the keys 12 to 15 onto operators 1 to 4 and "=" onto 0, nothing pending. The operator
    // just pressed waits for the next operand, which gives the left-to-right order: 2 + 3 × 4 =
    // yields 20.
    mOperador = key - 11;
    display_ = vbStr(mAcumulado);
    return true;
}

} // namespace vt::f29
