#pragma once
// The calculator of the main window: hands its result to the page cell that last had the focus,
// or to the clipboard.

#include "form29/Calculator.h"

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

class Calcul : public QDialog {
    Q_OBJECT
public:
    explicit Calcul(QWidget* parent = nullptr);

    void ProcesaTecla(int key);
    void cmdAC_Click();
    void C_Click();
    void Clip_Click();
    const vt::f29::CalculatorEngine& engine() const { return engine_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Routes a typed key to the keypad; true when it was a key of the calculator.
    bool typed(QKeyEvent* event);
    void refresh();

    vt::f29::CalculatorEngine engine_;
    QLineEdit* Displ = nullptr;
    std::array<QPushButton*, 16> Key{};
    QLabel* Cte = nullptr;
};
