#pragma once
// The input fields of the entry windows: a numeric field (TextNumero), a RUT field (TextRut) and
// a plain text field (TextGeneral). They stand in for the outside control library the windows were
// designed with, so they keep its property and event names; the gestures are ours: F2 or the small
// button at the field's right raises TextNumero's Navegar (while `navegar` is on) and asks TextRut
// for a generated person key (while `aceptaficticio` is on).

#include <QLineEdit>
#include <QString>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <utility>

class QAction;
class QDialog;

// A number typed in the regional form. Shown with digit grouping while the field is not being
// edited; the check of decimals, minimum and maximum runs when the field loses the focus (or on
// Validate) and reports through Error with the codes of MsgErrorTextNumero. An edit (keystroke,
// paste) that would pass the maximum length or (unless limitesAlSalir) a limit is refused whole; a
// refused key (a letter, a sign the minimum forbids, a decimal mark where none is allowed, a digit
// past a limit) is told with a beep and the message of its code, a digit past the length with the
// beep alone.
class TextNumero : public QLineEdit {
    Q_OBJECT
public:
    explicit TextNumero(QWidget* parent = nullptr);

    // The number in the field; 0 for an empty text or one that is not a number.
    double value() const;
    // Shows v, rounded to `decimales` decimals.
    void setValue(double v);

    double minimo() const { return minimo_; }
    void setMinimo(double v) { minimo_ = v; }
    double maximo() const { return maximo_; }
    void setMaximo(double v) { maximo_ = v; }
    // The maximum length counts digits only, never the grouping shown; 0 is no limit. Hides the
    // character count of QLineEdit, which would cut the grouped text.
    int maxLength() const { return maxDigitos_; }
    void setMaxLength(int digitos) { maxDigitos_ = digitos < 0 ? 0 : digitos; }
    // A maximum length that counts every typed character (sign and decimal mark too, never the
    // grouping shown), for the fields whose length is given in characters; 0 is no limit.
    int maxCharacters() const { return maxCaracteres_; }
    void setMaxCharacters(int caracteres) { maxCaracteres_ = caracteres < 0 ? 0 : caracteres; }
    // True when the text is one the field lets the user type: within the digit count, and not past
    // the maximum (nor past a negative minimum) unless the limits are checked on leaving.
    // Unfinished texts ("-", "12,") are admitted.
    bool admite(const QString& texto) const;
    // On: a typed number past a limit stays in the field until it is left, where the check raises
    // Error for the window's own message and cap; the digit count still bounds the keystrokes.
    bool limitesAlSalir() const { return limitesAlSalir_; }
    void setLimitesAlSalir(bool on) { limitesAlSalir_ = on; }
    int decimales() const { return decimales_; }
    void setDecimales(int n) { decimales_ = n < 0 ? 0 : n; }
    // On: a figure shown (not being edited) carries all its decimals, a whole one too ("1,000");
    // off, a whole figure is shown without them.
    bool fixedDecimals() const { return fixedDecimals_; }
    void setFixedDecimals(bool on);
    // Digit grouping while the field is not being edited; off for numbers that are no amounts
    // (document numbers).
    bool agrupar() const { return agrupar_; }
    void setAgrupar(bool on);
    // While on, F2 or the field's button raises Navegar (the detail of the amount).
    bool navegar() const { return navegar_; }
    void setNavegar(bool on);

    // Checks the text: true when it is empty or a number within the limits; otherwise raises Error
    // with its code and returns false (the text stays for the window to handle).
    bool Validate();
    // The code Validate would report for the text; 0 when it passes.
    int32_t errorCode() const;
    // For a road out of the window that does not leave the field (Escape, the close box, F2): a
    // text the field refuses gets the check of leaving it (Error, then LostFocus), so what the
    // window then stores is what that check left. Nothing happens for a text that passes.
    void checkAsLeft();
    // For a command taken while the field holds the focus (a button that takes no focus, a shortcut,
    // Enter): a text the field refuses raises Error, and false tells the command to do nothing this
    // once. The field is not left: no LostFocus, so that its window stores nothing.
    bool checkForCommand();
    // While the check of leaving the field runs (its Error and LostFocus): how the focus goes.
    std::optional<Qt::FocusReason> leavingReason() const { return saliendo_; }

signals:
    void Navegar();
    void Error(int32_t codigo);
    // The field took or left the focus inside its window. LostFocus follows the check of the text
    // (and its Error); neither is raised while another window (a message box) takes the focus, and
    // a focus change caused by a handler of these signals raises nothing again.
    void GotFocus();
    void LostFocus();

protected:
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    enum class EditRefusal { None, Length, AboveMaximum, BelowMinimum };
    EditRefusal editRefusal(const QString& texto) const;
    // The text as a typed key would leave it.
    QString textWithTyped(const QString& typed) const;
    // A typed key the field cannot take: a beep and the message of its error code.
    void refuseKey(int32_t codigo);
    void showGrouped();
    // Editable and showing a figure of 0 ("0", "0,00").
    bool showsZero() const;
    void navigate();
    void updateFocusPolicy();

    double minimo_ = -999999999999999.0;
    double maximo_ = 999999999999999.0;
    int decimales_ = 0;
    int maxDigitos_ = 0;
    int maxCaracteres_ = 0;
    bool agrupar_ = true;
    bool fixedDecimals_ = false;
    bool limitesAlSalir_ = false;
    bool navegar_ = false;
    bool inFocusHandler_ = false;
    // The click that gave the field the focus is still to come: it keeps what focusing selected.
    bool enteredByClick_ = false;
    // Nothing clicked or typed since the field took the focus: a first click into a "0" keeps it
    // selected, however the focus came (a dialog opening in the field, Tab).
    bool firstClickPending_ = false;
    std::optional<int> cursorAfterRefusal_;
    std::optional<Qt::FocusReason> saliendo_;
    QAction* boton_ = nullptr;
};

// For a window's answer to a refused TextNumero: the button of the field's window the focus is
// leaving the field for; null when it is not being left for one. Read before the answer's box takes
// the focus.
QWidget* buttonTakingFocusFrom(const TextNumero* campo);
// The refused field keeps the focus from that button: the focus back in the field, and the click that
// took the focus there, when one did, goes no further, so the button does nothing this once.
void keepFocusFromButton(TextNumero* campo, QWidget* boton);

namespace vt::ui {
// The click under way on a widget (its press and release) goes no further: what a refused entry
// does to the button that took the focus from it. The next click there works.
void dropClickUnderWay(QWidget* target);
// The window's cancel, which a refused text never holds: a button captioned "Cancelar", or a part of
// one.
bool isCancelButton(const QWidget* w);
// Escape that reaches the dialog (no control of it took the key) presses the first of `botones` that is
// shown and enabled, as its click would (push or picture buttons); with none shown it does nothing, so
// the dialog never closes past its own closing step. A command other than the cancel first checks the
// field holding the focus, as a click on it does.
void escapePresses(QDialog* dialogo, std::initializer_list<QWidget*> botones);
} // namespace vt::ui

// A RUT, shown dotted ("12.345.678-5") and given and taken in the plain nine-character form
// ("123456785"); with `aceptaficticio` it also takes the generated person keys "R" plus seven
// digits, and F2 or its button asks the window for the highest stored one (generatedKeyRequested) and
// puts the next in the field.
class TextRut : public QLineEdit {
    Q_OBJECT
public:
    // Error code of a RUT whose check digit is wrong.
    static constexpr int32_t kRutInvalido = -2147141503;

    explicit TextRut(QWidget* parent = nullptr);

    // The plain form; empty when the field is empty.
    QString value() const;
    // Shows a plain or dotted RUT (or a generated key) in the field's form.
    void setValue(const QString& rut);

    bool aceptaficticio() const { return aceptaficticio_; }
    void setAceptaficticio(bool on);
    bool formatonuevo() const { return formatonuevo_; }
    void setFormatonuevo(bool on) { formatonuevo_ = on; }

    // Checks the text when the field loses the focus: true for an empty field, a valid RUT or (with
    // aceptaficticio) a generated key; otherwise raises Error and, when no handler marks the error
    // handled, empties the field.
    bool Validate();

    // The key that follows the highest stored generated key ("R0000001" when there is none).
    static QString nextGeneratedKey(const QString& mayor);
    // The generated-key form "R" plus seven digits.
    static bool isGeneratedKey(const QString& texto);

    // Called by a handler of generatedKeyRequested whose look-up failed: the field then puts no key
    // (one made without the highest in use could repeat it) and shows "Error <numero>: <texto>".
    void failKeyRequest(int32_t numero, const QString& texto);

signals:
    void Error(int32_t codigo, bool& manejado);
    // The window fills `mayor` with the highest generated key stored, empty when none; when it
    // cannot read it, it calls failKeyRequest instead.
    void generatedKeyRequested(QString& mayor);

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void putNextGeneratedKey();

    bool aceptaficticio_ = false;
    bool formatonuevo_ = true;
    std::optional<std::pair<int32_t, QString>> falloClave_;
    QAction* boton_ = nullptr;
};

// Free text with a maximum length.
class TextGeneral : public QLineEdit {
    Q_OBJECT
public:
    explicit TextGeneral(QWidget* parent = nullptr) : QLineEdit(parent) {}
    QString texto() const { return text(); }
    void setTexto(const QString& t) { setText(t); }
};
