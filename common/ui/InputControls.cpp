// The input fields of the entry windows: a numeric field (TextNumero), a RUT field (TextRut) and a plain
// text field (TextGeneral).

#include "common/ui/InputControls.h"

#include "common/Conversions.h"
#include "common/InputHelpers.h"
#include "common/Rut.h"
#include "common/ui/DeferredIcon.h"
#include "common/ui/PictureButtons.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QIcon>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPalette>
#include <QPointer>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QStyle>
#include <QValidator>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace {

// The text without the regional digit grouping (our own display's, or typed as offices write
// amounts). A grouping symbol that groups nothing stays, so the text reads as no number rather
// than as other digits.
QString sinAgrupar(const QString& texto)
{
    QString t = texto.trimmed();
    const QString grupo = vt::locale::groupingSymbol();
    if (!grupo.isEmpty() && grupo != vt::locale::decimalSymbol()
        && vt::locale::typedGrouping(t) != vt::locale::TypedGrouping::Wrong)
        t.remove(grupo);
    return t;
}

// The number of a text still being typed, whose last group may be short ("1.50" on the way to
// "1.500"); a text left as it is is read by parseTypedNumber, the grids' cells too.
std::optional<double> leeNumeroEnCurso(const QString& texto)
{
    if (!vt::locale::onlyFigureCharacters(texto)
        || vt::locale::typedGrouping(texto) == vt::locale::TypedGrouping::Wrong)
        return std::nullopt;
    // A grouping that stands is skipped by the regional reading itself.
    return vt::locale::parseNumber(texto);
}

QAction* botonDerecho(QLineEdit* campo, QStyle::StandardPixmap icono, const QString& ayuda)
{
    // The style reads the picture from its file on every call and a page holds dozens of fields,
    // most of which never show their button: read once, when first drawn.
    // Never destroyed: a picture must not outlive the application object.
    static auto* iconos = new std::map<QStyle::StandardPixmap, QIcon>;
    auto it = iconos->find(icono);
    if (it == iconos->end())
        it =
            iconos->emplace(icono, vt::ui::deferredIcon([icono] { return QApplication::style()->standardIcon(icono); }))
                .first;
    auto* accion = campo->addAction(it->second, QLineEdit::TrailingPosition);
    accion->setToolTip(ayuda);
    accion->setVisible(false);
    return accion;
}

// Refuses an edit whose result the field cannot hold; typing and pasting both pass here.
class LimitesNumero : public QValidator {
public:
    explicit LimitesNumero(TextNumero* campo) : QValidator(campo), campo_(campo) {}
    State validate(QString& input, int&) const override { return campo_->admite(input) ? Acceptable : Invalid; }

private:
    TextNumero* campo_;
};

// A button that gives a command: a check box or a radio button only sets a choice.
bool isCommandButton(const QWidget* w)
{
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w))
        return false;
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const vt::detail::PictureButtonBase*>(w);
}

// The field last left for its window's cancel with a text it refuses, until it takes the focus again.
QPointer<TextNumero>& leftForCancel()
{
    static QPointer<TextNumero> campo;
    return campo;
}

// The field a leave under way sends the focus to (a click's or Tab's target), until it is entered: while
// the field left tells its refusal, a handler there that takes the focus back leaves that field without
// its ever having been entered, and nothing of it is checked or told.
QPointer<TextNumero>& focusUnderWay()
{
    static QPointer<TextNumero> campo;
    return campo;
}

// A button that takes no focus (a toolbar's), a shortcut or Enter pressed while the field holding the
// focus has a text it refuses: the field's check is told, and the command does nothing this once, as
// a button that takes the focus from it.
class RefusedEntryGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusOut: {
            // A box taking the focus is not the user leaving the field: neither the window's own filters
            // nor the field's end of editing hear of it (a recalculation over a refused text, a second box).
            const auto razon = static_cast<QFocusEvent*>(event)->reason();
            return vt::msg::boxUp() && qobject_cast<TextNumero*>(watched)
                   && (razon == Qt::ActiveWindowFocusReason || razon == Qt::PopupFocusReason);
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto* w = qobject_cast<QWidget*>(watched);
            if (!w) {
                // A new click: the release of the one dropped came while its box was up, elsewhere.
                if (watched->isWindowType() && event->type() == QEvent::MouseButtonPress)
                    dropped_ = nullptr;
                return false;
            }
            if (!isCommandButton(w) || vt::ui::isCancelButton(w))
                return false;
            if (heldForCancel(w)) {
                dropped_ = w;
                return true;
            }
            if (!takesNoFocus(w))
                return false;
            TextNumero* campo = refusing(w);
            if (!campo || campo->checkForCommand())
                return false;
            dropped_ = w;
            return true;
        }
        case QEvent::MouseButtonRelease:
            if (dropped_ && watched == dropped_) {
                dropped_ = nullptr;
                return true;
            }
            return false;
        case QEvent::KeyPress: {
            // Space or Enter on the button the focus went to from the cancel's press.
            auto* w = qobject_cast<QWidget*>(watched);
            const int tecla = static_cast<QKeyEvent*>(event)->key();
            if (!w || (tecla != Qt::Key_Space && tecla != Qt::Key_Return && tecla != Qt::Key_Enter)
                || !isCommandButton(w) || vt::ui::isCancelButton(w))
                return false;
            return heldForCancel(w);
        }
        case QEvent::Shortcut: {
            // The window's cancel always cancels.
            auto* w = qobject_cast<QWidget*>(watched);
            if (w && vt::ui::isCancelButton(w))
                return false;
            if (w && heldForCancel(w))
                return true;
            TextNumero* campo = refusing(nullptr);
            return campo && !campo->checkForCommand();
        }
        default: return false;
        }
    }

private:
    static bool takesNoFocus(const QWidget* w) { return isCommandButton(w) && !(w->focusPolicy() & Qt::ClickFocus); }
    // A field left for its window's cancel keeps its refused text when the cancel did not close the
    // window (its question answered No, its press let go elsewhere): another command of that window
    // would read the text as 0. The field's check first: its box, the focus back in it, and the
    // command does nothing this once.
    static bool heldForCancel(const QWidget* w)
    {
        QPointer<TextNumero>& campo = leftForCancel();
        if (!campo || campo->window() != w->window() || !campo->isVisible() || !campo->isEnabled()
            || campo->isReadOnly() || campo->errorCode() == 0) {
            campo = nullptr;
            return false;
        }
        TextNumero* retenido = std::exchange(campo, nullptr);
        retenido->setFocus(Qt::OtherFocusReason);
        retenido->checkForCommand();
        return true;
    }
    // The focused field of w's window (any window when null) whose text it refuses.
    static TextNumero* refusing(const QWidget* w)
    {
        auto* campo = qobject_cast<TextNumero*>(QApplication::focusWidget());
        if (!campo || campo->isReadOnly() || campo->errorCode() == 0)
            return nullptr;
        if (w && (w == campo || campo->isAncestorOf(w) || w->window() != campo->window()))
            return nullptr;
        return campo;
    }
    QPointer<QObject> dropped_;
};

} // namespace

TextNumero::TextNumero(QWidget* parent) : QLineEdit(parent)
{
    static QPointer<QObject> guardia;
    if (!guardia && qApp) {
        guardia = new RefusedEntryGuard(qApp);
        qApp->installEventFilter(guardia);
    }
    setValidator(new LimitesNumero(this));
    setAlignment(Qt::AlignRight);
    setText(QStringLiteral("0"));
}

// The detail button is made when a field first offers it: a Form 29 page holds dozens of fields,
// most of which never do, and a hidden button adds nothing to the field's look.
void TextNumero::setNavegar(bool on)
{
    navegar_ = on;
    if (on && !boton_) {
        boton_ = botonDerecho(this, QStyle::SP_ArrowRight, QStringLiteral("Detalle (F2)"));
        connect(boton_, &QAction::triggered, this, [this] {
            if (navegar_)
                navigate();
        });
    }
    if (boton_)
        boton_->setVisible(on);
    updateFocusPolicy();
}

// A display field (read-only, no detail behind it) is only read: Tab and the mouse pass it by.
void TextNumero::updateFocusPolicy() { setFocusPolicy(isReadOnly() && !navegar_ ? Qt::NoFocus : Qt::StrongFocus); }

void TextNumero::navigate()
{
    // The window stores the fields before it opens the detail: a refused text is answered first.
    if (limitesAlSalir_)
        checkAsLeft();
    emit Navegar();
}

double TextNumero::value() const
{
    if (text().trimmed().isEmpty())
        return 0;
    return vt::locale::parseTypedNumber(text()).value_or(0);
}

void TextNumero::setValue(double v)
{
    const double redondo = Redondear(v, static_cast<int16_t>(decimales_));
    if (hasFocus() && !isReadOnly())
        setText(vt::locale::generalNumberText(redondo, vt::locale::decimalSymbol(), true));
    else
        setText(vt::locale::formatFixed(redondo, !fixedDecimals_ && redondo == std::trunc(redondo) ? 0 : decimales_,
                                        agrupar_));
}

void TextNumero::setFixedDecimals(bool on)
{
    fixedDecimals_ = on;
    showGrouped();
}

void TextNumero::changeEvent(QEvent* event)
{
    // A read-only amount (one filled from its detail) must not look like a box to type into.
    if (event->type() == QEvent::ReadOnlyChange) {
        QPalette p = palette();
        p.setBrush(QPalette::Base, isReadOnly()
                                       ? parentWidget() ? parentWidget()->palette().window() : QPalette().window()
                                       : QPalette().base());
        setPalette(p);
        updateFocusPolicy();
        showGrouped();
    }
    QLineEdit::changeEvent(event);
}

void TextNumero::setAgrupar(bool on)
{
    agrupar_ = on;
    showGrouped();
}

bool TextNumero::admite(const QString& texto) const { return editRefusal(texto) == EditRefusal::None; }

TextNumero::EditRefusal TextNumero::editRefusal(const QString& texto) const
{
    const QString t = sinAgrupar(texto);
    if (maxCaracteres_ > 0 && t.size() > maxCaracteres_)
        return EditRefusal::Length;
    if (maxDigitos_ > 0) {
        int digitos = 0;
        for (QChar c : t)
            if (c.isDigit())
                ++digitos;
        if (digitos > maxDigitos_)
            return EditRefusal::Length;
    }
    if (limitesAlSalir_)
        return EditRefusal::None;
    const std::optional<double> v = leeNumeroEnCurso(texto);
    if (!v)
        return EditRefusal::None; // unfinished or not a number: the check on leaving reports it
    if (maximo_ >= 0 && *v > maximo_)
        return EditRefusal::AboveMaximum;
    if (minimo_ <= 0 && *v < minimo_)
        return EditRefusal::BelowMinimum;
    return EditRefusal::None;
}

int32_t TextNumero::errorCode() const
{
    if (text().trimmed().isEmpty())
        return 0;
    const std::optional<double> v = vt::locale::parseTypedNumber(text());
    if (!v || !std::isfinite(*v))
        return vt::kTextNumeroNotNumeric;
    if (decimales_ == 0 && *v != std::trunc(*v))
        return vt::kTextNumeroHasDecimals;
    if (*v > maximo_)
        return vt::kTextNumeroAboveMaximum;
    if (*v < minimo_)
        return vt::kTextNumeroBelowMinimum;
    return 0;
}

bool TextNumero::Validate()
{
    const int32_t codigo = errorCode();
    if (codigo == 0)
        return true;
    if (isSignalConnected(QMetaMethod::fromSignal(&TextNumero::Error))) {
        emit Error(codigo);
        return false;
    }
    // A field whose window has no answer of its own tells the refusal itself: a text held silently
    // would leave every command dead without a word.
    QString mensaje;
    MsgErrorTextNumero(codigo, minimo_, maximo_, decimales_, mensaje);
    vt::msg::MsgBox(mensaje, vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation);
    return false;
}

void TextNumero::showGrouped()
{
    if (errorCode() == 0 && !text().trimmed().isEmpty())
        setValue(value());
}

namespace {
// Focus that moves to or from another window (a message box, a dialog) is not the user leaving or
// entering the field.
bool otherWindowReason(const QFocusEvent* event)
{
    return event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
}
} // namespace

void TextNumero::focusInEvent(QFocusEvent* event)
{
    if (leftForCancel() == this)
        leftForCancel() = nullptr;
    // The window coming back (the box gone) with the focus on its way here is still no entry.
    if (focusUnderWay() == this && !otherWindowReason(event))
        focusUnderWay() = nullptr;
    // Edited without grouping, so that what is typed is all that is read; a figure only shown keeps
    // its form.
    if (cursorAfterRefusal_ && otherWindowReason(event)) {
        // Back from the box of a refused key: typing goes on where it stood.
        QLineEdit::focusInEvent(event);
        setCursorPosition(*cursorAfterRefusal_);
        cursorAfterRefusal_.reset();
        return;
    }
    if (!isReadOnly() && errorCode() == 0 && !text().trimmed().isEmpty())
        setText(vt::locale::generalNumberText(value(), vt::locale::decimalSymbol(), true));
    QLineEdit::focusInEvent(event);
    selectAll();
    enteredByClick_ = event->reason() == Qt::MouseFocusReason;
    firstClickPending_ = true;
    if (inFocusHandler_ || otherWindowReason(event))
        return;
    inFocusHandler_ = true;
    emit GotFocus();
    inFocusHandler_ = false;
}

// Entered by a click, the field is selected as by Tab, so that typing replaces the "0" shown; the
// caret of that click would otherwise leave it in place. A field that had the focus already keeps a
// "0" selected at the first click: the digits typed then replace it too. A further click places the
// caret.
void TextNumero::mousePressEvent(QMouseEvent* event)
{
    const bool entering = std::exchange(enteredByClick_, false);
    const bool firstClick = std::exchange(firstClickPending_, false);
    if (event->button() == Qt::LeftButton && (entering || (firstClick && showsZero()))) {
        selectAll();
        event->accept();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

bool TextNumero::showsZero() const
{
    return !isReadOnly() && !text().trimmed().isEmpty() && errorCode() == 0 && value() == 0;
}

void TextNumero::focusOutEvent(QFocusEvent* event)
{
    enteredByClick_ = false;
    firstClickPending_ = false;
    if (focusUnderWay() == this) {
        focusUnderWay() = nullptr;
        const QSignalBlocker quieto(this);
        QLineEdit::focusOutEvent(event);
        return;
    }
    // A message box shown by a handler takes the focus away again: that must not check or commit
    // the field a second time. A window going away (cancelled, closed) has nothing left to tell.
    const bool ventanaSeVa = window()->isHidden() && window()->testAttribute(Qt::WA_WState_Visible);
    if (inFocusHandler_ || ventanaSeVa) {
        QLineEdit::focusOutEvent(event);
        return;
    }
    inFocusHandler_ = true;
    saliendo_ = event->reason();
    const QPointer<TextNumero> encaminado = focusUnderWay();
    focusUnderWay() = qobject_cast<TextNumero*>(QApplication::focusWidget());
    if (focusUnderWay() == this)
        focusUnderWay() = nullptr;
    const auto restituye = qScopeGuard([&encaminado] { focusUnderWay() = encaminado; });
    // Read before the window's box takes the focus.
    QWidget* boton = buttonTakingFocusFrom(this);
    // Only the cancel's own press or shortcut is a cancel: Tab or Shift+Tab onto it only moves the focus.
    const bool cancela = event->reason() == Qt::MouseFocusReason || event->reason() == Qt::ShortcutFocusReason;
    if (boton && cancela && vt::ui::isCancelButton(boton) && errorCode() != 0) {
        // Left for the window's cancel: it always cancels, and nothing is told, stored or recalculated
        // from the refused text the cancel drops.
        {
            const QSignalBlocker quieto(this);
            QLineEdit::focusOutEvent(event);
        }
        leftForCancel() = this;
        saliendo_.reset();
        inFocusHandler_ = false;
        return;
    }
    // Checked before QLineEdit says the editing finished: a handler of that would read a refused
    // text as 0 and the refusal would never be told.
    const bool valido = Validate();
    // Refused as it was left for a button: that button does nothing this once, so that it stores
    // nothing over the figure the user meant; the field is not left, and its window stores nothing.
    const bool retenido = !valido && boton;
    {
        // Nor does the window hear that the editing finished: it would act on the text the refusal
        // left (a recalculation, a question) with the field still being edited.
        const QSignalBlocker quieto(retenido ? this : nullptr);
        QLineEdit::focusOutEvent(event);
    }
    if (retenido)
        keepFocusFromButton(this, boton);
    if (!otherWindowReason(event) && !retenido)
        emit LostFocus();
    saliendo_.reset();
    if (valido)
        showGrouped();
    inFocusHandler_ = false;
}

bool TextNumero::checkForCommand()
{
    if (inFocusHandler_ || errorCode() == 0)
        return true;
    inFocusHandler_ = true;
    Validate();
    if (errorCode() == 0)
        showGrouped();
    inFocusHandler_ = false;
    return false;
}

void TextNumero::checkAsLeft()
{
    if (inFocusHandler_ || errorCode() == 0)
        return;
    inFocusHandler_ = true;
    const bool valido = Validate();
    emit LostFocus();
    if (valido || errorCode() == 0)
        showGrouped();
    inFocusHandler_ = false;
}

namespace {

// Drops the click under way on a widget: its press and its release. Another press, or a second one
// there, ends it and goes through: the next click works.
class ClickDrop : public QObject {
public:
    explicit ClickDrop(QWidget* target) : target_(target) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The window's own copy of a mouse event, before the widget's, is let by.
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w) {
            // A new click begins at its window: the release of the one dropped came while a box was up.
            if (watched->isWindowType() && event->type() == QEvent::MouseButtonPress)
                end();
            return false;
        }
        const bool dentro = target_ && (w == target_ || target_->isAncestorOf(w));
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (dentro && !pressDropped_) {
                pressDropped_ = true;
                return true;
            }
            end();
            return false;
        case QEvent::MouseButtonRelease:
            if (!dentro)
                return false;
            end();
            return true;
        default: return false;
        }
    }

private:
    void end()
    {
        qApp->removeEventFilter(this);
        deleteLater();
    }
    QPointer<QWidget> target_;
    bool pressDropped_ = false;
};

} // namespace

QWidget* buttonTakingFocusFrom(const TextNumero* campo)
{
    if (!campo || !campo->leavingReason())
        return nullptr;
    QWidget* w = QApplication::focusWidget();
    if (!w || w == campo || w->window() != campo->window())
        return nullptr;
    return isCommandButton(w) ? w : nullptr;
}

bool vt::ui::isCancelButton(const QWidget* w)
{
    for (; w && !w->isWindow(); w = w->parentWidget()) {
        QString caption;
        if (const auto* b = qobject_cast<const QAbstractButton*>(w))
            caption = b->text();
        else if (const auto* p = qobject_cast<const vt::detail::PictureButtonBase*>(w))
            caption = p->captionText();
        caption.remove(QLatin1Char('&'));
        if (!caption.isEmpty())
            return caption.trimmed().compare(QLatin1String("Cancelar"), Qt::CaseInsensitive) == 0;
    }
    return false;
}

namespace {

class EscapePresses : public QObject {
public:
    EscapePresses(QDialog* dialogo, std::initializer_list<QWidget*> botones) : QObject(dialogo)
    {
        for (QWidget* b : botones)
            botones_.push_back(b);
        dialogo->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* tecla = static_cast<QKeyEvent*>(event);
        if (tecla->key() != Qt::Key_Escape || tecla->modifiers() != Qt::NoModifier)
            return false;
        for (const QPointer<QWidget>& b : botones_) {
            if (!b || !b->isVisible() || !b->isEnabled())
                continue;
            auto* campo = qobject_cast<TextNumero*>(QApplication::focusWidget());
            if (campo && !vt::ui::isCancelButton(b)) {
                if (!campo->checkForCommand())
                    return true;
                // The field is left as the button's click leaves it, so that its leave (the figures it works
                // out) comes before the command; a field its window keeps stops the command.
                if (b->focusPolicy() & Qt::ClickFocus) {
                    b->setFocus(Qt::MouseFocusReason);
                    if (QApplication::focusWidget() == campo || !b || !b->isVisible() || !b->isEnabled())
                        return true;
                }
            }
            if (auto* push = qobject_cast<QAbstractButton*>(b.data()))
                push->click();
            else
                QMetaObject::invokeMethod(b.data(), "Click");
            return true;
        }
        return true;
    }

private:
    std::vector<QPointer<QWidget>> botones_;
};

} // namespace

void vt::ui::escapePresses(QDialog* dialogo, std::initializer_list<QWidget*> botones)
{
    if (dialogo)
        new EscapePresses(dialogo, botones);
}

void keepFocusFromButton(TextNumero* campo, QWidget* boton)
{
    if (!campo || !boton)
        return;
    const bool porClic = campo->leavingReason() == Qt::MouseFocusReason;
    campo->setFocus(Qt::OtherFocusReason);
    if (porClic)
        vt::ui::dropClickUnderWay(boton);
}

void vt::ui::dropClickUnderWay(QWidget* target)
{
    if (target)
        new ClickDrop(target);
}

void TextNumero::keyPressEvent(QKeyEvent* event)
{
    enteredByClick_ = false;
    firstClickPending_ = false;
    // Enter would go on to the window's default button with a text read as 0: the text is checked
    // and the key goes no further.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !isReadOnly() && !checkForCommand()) {
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_F2) {
        if (navegar_)
            navigate();
        return;
    }
    const QString t = event->text();
    if (t.size() == 1 && t.at(0).isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // A field filled from its detail takes no typing: the key is told, not dropped unheard.
        if (isReadOnly()) {
            vt::msg::beep();
            return;
        }
        const QChar c = t.at(0);
        const QString decimal = vt::locale::decimalSymbol();
        // The keypad's point stands for the regional decimal symbol.
        const bool puntoTeclado =
            (event->modifiers() & Qt::KeypadModifier) && (c == QLatin1Char('.') || c == QLatin1Char(','));
        const bool esDecimal = puntoTeclado || QString(c) == decimal;
        // Amounts are written grouped ("1.500.000"): the grouping symbol is taken where it can
        // still group the digits by threes, and told where it groups nothing ("0.25").
        const bool esGrupo = !esDecimal && QString(c) == vt::locale::groupingSymbol();
        const QString inserto = esDecimal ? decimal : QString(c);
        int32_t codigo = 0;
        if (esDecimal && decimales_ == 0)
            codigo = vt::kTextNumeroHasDecimals;
        else if (c == QLatin1Char('-') && minimo_ >= 0)
            codigo = vt::kTextNumeroBelowMinimum;
        else if (!esDecimal && !esGrupo && !(c.isDigit() && c.unicode() < 128) && c != QLatin1Char('-'))
            codigo = vt::kTextNumeroNotNumeric;
        else if (vt::locale::typedGrouping(text()) != vt::locale::TypedGrouping::Wrong
                 && vt::locale::typedGrouping(textWithTyped(inserto)) == vt::locale::TypedGrouping::Wrong)
            codigo = vt::kTextNumeroNotNumeric;
        if (codigo == 0) {
            switch (editRefusal(textWithTyped(inserto))) {
            case EditRefusal::None:
                if (puntoTeclado) {
                    insert(inserto);
                    return;
                }
                break;
            case EditRefusal::Length: vt::msg::beep(); return;
            case EditRefusal::AboveMaximum: codigo = vt::kTextNumeroAboveMaximum; break;
            case EditRefusal::BelowMinimum: codigo = vt::kTextNumeroBelowMinimum; break;
            }
        }
        if (codigo != 0) {
            refuseKey(codigo);
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

QString TextNumero::textWithTyped(const QString& typed) const
{
    QString t = text();
    if (hasSelectedText())
        return t.replace(selectionStart(), selectedText().size(), typed);
    return t.insert(cursorPosition(), typed);
}

void TextNumero::refuseKey(int32_t codigo)
{
    // The key is dropped and the user told why, with the text of the field's own error; what the
    // field holds, and where the caret stands, stay as they were.
    QString mensaje;
    MsgErrorTextNumero(codigo, minimo_, maximo_, decimales_, mensaje);
    cursorAfterRefusal_ = cursorPosition();
    const bool enHandler = inFocusHandler_;
    inFocusHandler_ = true;
    vt::msg::beep();
    vt::msg::MsgBox(mensaje, vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation);
    inFocusHandler_ = enHandler;
    // The focus may come back only after the box has gone: then the focus-in puts the caret back.
    if (hasFocus()) {
        setCursorPosition(*cursorAfterRefusal_);
        cursorAfterRefusal_.reset();
    }
}

TextRut::TextRut(QWidget* parent) : QLineEdit(parent)
{
    setMaxLength(12);
    boton_ = botonDerecho(this, QStyle::SP_FileDialogNewFolder, QStringLiteral("Clave generada (F2)"));
    connect(boton_, &QAction::triggered, this, &TextRut::putNextGeneratedKey);
}

void TextRut::setAceptaficticio(bool on)
{
    aceptaficticio_ = on;
    boton_->setVisible(on);
}

bool TextRut::isGeneratedKey(const QString& texto)
{
    const QString t = texto.trimmed().toUpper();
    if (t.size() != 8 || t.at(0) != QLatin1Char('R'))
        return false;
    for (int i = 1; i < 8; ++i)
        if (!t.at(i).isDigit() || t.at(i).unicode() >= 128)
            return false;
    return true;
}

QString TextRut::nextGeneratedKey(const QString& mayor)
{
    const int n = isGeneratedKey(mayor) ? mayor.trimmed().mid(1).toInt() : 0;
    return QStringLiteral("R") + QString::number(n + 1).rightJustified(7, QLatin1Char('0'));
}

QString TextRut::value() const
{
    const QString t = text().trimmed();
    if (t.isEmpty())
        return {};
    if (isGeneratedKey(t))
        return t.toUpper();
    return vt::rutKey(t);
}

void TextRut::setValue(const QString& rut)
{
    const QString t = rut.trimmed();
    if (t.isEmpty() || isGeneratedKey(t)) {
        setText(t.toUpper());
        return;
    }
    const QString plano = FiltraCaracteres(t).rightJustified(9, QLatin1Char('0'));
    QString punteado;
    ValidaRut(plano, punteado);
    setText(punteado.isEmpty() ? t : vt::rutShown(punteado));
}

bool TextRut::Validate()
{
    const QString t = text().trimmed();
    if (t.isEmpty())
        return true;
    if (isGeneratedKey(t)) {
        if (aceptaficticio_) {
            setText(t.toUpper());
            return true;
        }
    } else {
        QString punteado;
        if (ValidaRut(FiltraCaracteres(t).rightJustified(9, QLatin1Char('0')), punteado)) {
            setText(vt::rutShown(punteado));
            return true;
        }
    }
    bool manejado = false;
    emit Error(kRutInvalido, manejado);
    if (!manejado)
        clear();
    return false;
}

void TextRut::putNextGeneratedKey()
{
    if (!aceptaficticio_)
        return;
    QString mayor;
    falloClave_.reset();
    emit generatedKeyRequested(mayor);
    if (falloClave_) {
        const auto [numero, texto] = *falloClave_;
        falloClave_.reset();
        vt::msg::MsgBox(QStringLiteral("Error ") + QString::number(numero) + QStringLiteral(": ") + texto,
                        vt::msg::Buttons::Ok, vt::msg::Icon::Critical);
        return;
    }
    setText(nextGeneratedKey(mayor));
}

void TextRut::failKeyRequest(int32_t numero, const QString& texto) { falloClave_ = std::make_pair(numero, texto); }

void TextRut::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    Validate();
}

void TextRut::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F2) {
        putNextGeneratedKey();
        return;
    }
    const QString t = event->text();
    if (t.size() == 1 && t.at(0).isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const QChar c = t.at(0).toUpper();
        const bool permitido = (c.isDigit() && c.unicode() < 128) || c == QLatin1Char('K') || c == QLatin1Char('.')
                               || c == QLatin1Char('-') || (aceptaficticio_ && c == QLatin1Char('R'));
        if (!permitido)
            return;
        if (c != t.at(0)) {
            insert(QString(c));
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}
