// The calculator of the main window: hands its result to the page cell that last had the focus, or to the
// clipboard.

#include "form29/pages/Calcul.h"

#include "common/ui/InputControls.h"
#include "form29/F29Base.h"
#include "platform/msg/Messages.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Builds the display, the caption row and the sixteen engine keys, and ends in cmdAC_Click, so the
// sample text given to Displ is replaced by what the engine shows. The event filter sits on the
// display and on the sixteen keys, because a focused widget gets key presses before the dialog
// does.
Calcul::Calcul(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Calcul"));
    setWindowTitle(QStringLiteral("Calculadora"));
    auto* grilla = new QGridLayout(this);
    Displ = new QLineEdit(QStringLiteral("(999.999.999.999)"), this);
    Displ->setObjectName(QStringLiteral("Displ"));
    Displ->setAlignment(Qt::AlignRight);
    Displ->setReadOnly(true);
    QFont f = Displ->font();
    f.setPointSize(f.pointSize() + 4);
    Displ->setFont(f);
    // Measured after setFont, since the metrics follow the enlarged font.
    Displ->setMinimumWidth(Displ->fontMetrics().horizontalAdvance(QStringLiteral("-0.00000000000000")));
    Displ->installEventFilter(this);
    grilla->addWidget(Displ, 0, 0, 1, 4);

    Cte = new QLabel(this);
    Cte->setObjectName(QStringLiteral("Cte"));
    Cte->setAlignment(Qt::AlignCenter);
    auto* cmdAC = new QPushButton(QStringLiteral("AC"), this);
    cmdAC->setObjectName(QStringLiteral("cmdAC"));
    auto* botonC = new QPushButton(QStringLiteral("&C"), this);
    botonC->setObjectName(QStringLiteral("C"));
    auto* Clip = new QPushButton(QStringLiteral("!"), this);
    Clip->setObjectName(QStringLiteral("Clip"));
    Clip->setToolTip(QStringLiteral("Traspaso a Formulario"));
    grilla->addWidget(Cte, 1, 0);
    grilla->addWidget(cmdAC, 1, 1);
    grilla->addWidget(botonC, 1, 2);
    grilla->addWidget(Clip, 1, 3);
    connect(cmdAC, &QPushButton::clicked, this, &Calcul::cmdAC_Click);
    connect(botonC, &QPushButton::clicked, this, &Calcul::C_Click);
    connect(Clip, &QPushButton::clicked, this, &Calcul::Clip_Click);

    // The loop index is the engine's key code: it picks the caption, names the button and is
    // captured by value for the click.
    for (int k = 0; k < 16; ++k) {
        Key[static_cast<size_t>(k)] = new QPushButton(vt::f29::CalculatorEngine::keyCaption(k), this);
        Key[static_cast<size_t>(k)]->setObjectName(QStringLiteral("Key(%1)").arg(k));
        Key[static_cast<size_t>(k)]->setAutoDefault(false);
        Key[static_cast<size_t>(k)]->installEventFilter(this);
        connect(Key[static_cast<size_t>(k)], &QPushButton::clicked, this, [this, k] { ProcesaTecla(k); });
    }
    // The keypad: 7 8 9 ÷ / 4 5 6 × / 1 2 3 - / 0 . = +
    const int orden[4][4] = {{7, 8, 9, 15}, {4, 5, 6, 14}, {1, 2, 3, 13}, {0, 10, 11, 12}};
    // orden holds key codes, not positions. Grid rows 0 and 1 are taken, hence 2 + r: code 15 at
    // orden[0][3] lands in grid row 2, column 3.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            grilla->addWidget(Key[static_cast<size_t>(orden[r][c])], 2 + r, c);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // one of these.
    for (QPushButton* b : {cmdAC, botonC, Clip})
        b->setAutoDefault(false);
    cmdAC_Click();
}

void Calcul::refresh()
{
    Displ->setText(engine_.display());
    Cte->setText(engine_.constantCaption());
}

// Takes a key code from a click or from typed. A key the engine refuses beeps and changes neither
// display nor focus; one that leaves the engine in error beeps too, but is still displayed.
void Calcul::ProcesaTecla(int key)
{
    if (!engine_.ProcesaTecla(key)) {
        vt::msg::beep();
        return;
    }
    if (engine_.error())
        vt::msg::beep();
    refresh();
    Key[vt::f29::CalculatorEngine::kEquals]->setFocus();
}

void Calcul::cmdAC_Click()
{
    engine_.AC();
    refresh();
    // The constructor calls this before the dialog is shown, so the focus moves only once the key
    // is visible.
    if (Key[vt::f29::CalculatorEngine::kEquals]->isVisible())
        Key[vt::f29::CalculatorEngine::kEquals]->setFocus();
}

void Calcul::C_Click()
{
    if (!engine_.C())
        vt::msg::beep();
    refresh();
}

void Calcul::Clip_Click()
{
    if (engine_.error()) {
        vt::msg::beep();
        return;
    }
    // The cast gives null when there is no active object or it is not a TextNumero. The display
    // text then goes to the clipboard and the dialog stays open.
    auto* celda = qobject_cast<TextNumero*>(gCajaNumeroActiva.data());
    if (!celda) {
        QApplication::clipboard()->setText(engine_.display());
        return;
    }
    // A cell marked navegar is not written, and the calculator stays open with its result.
    if (celda->navegar())
        return;
    celda->setValue(engine_.value());
    accept();
}

bool Calcul::typed(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Backspace) {
        ProcesaTecla(vt::f29::CalculatorEngine::kBackspace);
        return true;
    }
    // Every key outside the keypad beeps, Escape too: the calculator closes by its buttons.
    if (event->key() == Qt::Key_Escape) {
        vt::msg::beep();
        return true;
    }
    const int key = vt::f29::CalculatorEngine::keyForText(event->text());
    // Code 0 is a valid key, hence the test for 0 or above. Other text beeps and counts as
    // handled, while a key without text, such as an arrow or Shift, returns false and keeps its
    // normal Qt handling.
    if (key >= 0)
        ProcesaTecla(key);
    else if (!event->text().isEmpty())
        vt::msg::beep();
    else
        return false;
    return true;
}

bool Calcul::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(event);
        // Enter on a key button presses it; Tab moves on. Space is no keypad key: it beeps.
        const bool boton =
            watched != Displ
            && (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter || tecla->key() == Qt::Key_Tab);
        if (!boton && typed(tecla))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Receives keys the focused widget did not take, for example from AC, which has no event filter.
void Calcul::keyPressEvent(QKeyEvent* event)
{
    if (!typed(event))
        QDialog::keyPressEvent(event);
}
