#pragma once
// The pocket calculator of the main window without its window: immediate execution from left to
// right, a constant mode for repeated operations and an error state.

#include <QString>
#include <cstdint>

namespace vt::f29 {

class CalculatorEngine {
public:
    // Key indexes: 0 to 9 digits, 10 point, 11 "=", 12 "+", 13 "-", 14 multiply, 15 divide;
    // kBackspace removes the last character.
    static constexpr int kPoint = 10;
    static constexpr int kEquals = 11;
    static constexpr int kBackspace = -1;

    CalculatorEngine() { AC(); }

    // One key; false when it was refused (the error state: the window beeps).
    bool ProcesaTecla(int key);
    void AC();
    // Clears the display only; false in the error state.
    bool C();

    const QString& display() const { return display_; }
    bool error() const { return mError; }
    // The caption of the constant-mode label: the operator's key caption, empty when off.
    const QString& constantCaption() const { return cteCaption_; }
    // The display's value, read with the point as decimal separator.
    double value() const;

    // The caption of a key of the keypad.
    static QString keyCaption(int key);
    // The key of a typed character ("0".."9", ".", "=", "+", "-", "*", "/"); -2 for any other.
    static int keyForText(const QString& text);

private:
    void fail();

    QString display_ = QStringLiteral("0");
    double mAcumulado = 0;
    bool mPunto = false;
    bool mNuevoNumero = true;
    int mOperador = 0;
    int mOperadorConstante = 0;
    int mPulsaciones = 0;
    bool mError = false;
    QString cteCaption_;
    QString cteTag_;
};

// VB's Str: a leading blank for a value that is not negative, then the number as RealATexto.
QString vbStr(double x);

} // namespace vt::f29
