// Text fields that refuse the characters the stored data's code page lacks.

#include "common/ui/StoredText.h"

#include "common/InputHelpers.h"
#include "platform/msg/Messages.h"
#include "platform/text/Cp1252.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <algorithm>

namespace vt::ui {
namespace {

// Puts a field back to its text before an edit of the user that brought a character the code page
// lacks, and tells the user. The put-back waits until the edit's own signals are through, so that
// whoever follows the field's text sees the put-back last.
class Watcher : public QObject {
public:
    using QObject::QObject;

protected:
    // The field's text changed: `delUsuario` when typed, pasted or dropped.
    void changed(const QString& ahora, bool delUsuario)
    {
        if (pendiente_)
            return;
        const QString caracter = delUsuario ? vt::text::newCharacterOutsideCp1252(ahora, aceptado_) : QString();
        if (caracter.isEmpty()) {
            aceptado_ = ahora;
            return;
        }
        pendiente_ = true;
        const int posicion = std::clamp(cursor() - int(ahora.size() - aceptado_.size()), 0, int(aceptado_.size()));
        QMetaObject::invokeMethod(
            this,
            [this, caracter, posicion] {
                putBack(aceptado_, posicion);
                pendiente_ = false;
                vt::msg::beep();
                vt::msg::MsgBox(vt::characterNotStoredMessage(caracter), vt::msg::Buttons::Ok,
                                vt::msg::Icon::Exclamation);
            },
            Qt::QueuedConnection);
    }
    virtual int cursor() const = 0;
    virtual void putBack(const QString& texto, int posicion) = 0;

    QString aceptado_;

private:
    bool pendiente_ = false;
};

class LineWatcher : public Watcher {
public:
    explicit LineWatcher(QLineEdit* campo) : Watcher(campo), campo_(campo)
    {
        aceptado_ = campo->text();
        // textEdited comes first, and only for what the user did; textChanged for every text.
        connect(campo, &QLineEdit::textEdited, this, [this](const QString& t) { changed(t, true); });
        connect(campo, &QLineEdit::textChanged, this, [this] { changed(campo_->text(), false); });
    }

private:
    int cursor() const override { return campo_->cursorPosition(); }
    void putBack(const QString& texto, int posicion) override
    {
        campo_->setText(texto);
        campo_->setCursorPosition(posicion);
    }

    QLineEdit* campo_;
};

// A plain-text box tells no edit of the user apart: a change while it has the focus is one.
class PlainTextWatcher : public Watcher {
public:
    explicit PlainTextWatcher(QPlainTextEdit* campo) : Watcher(campo), campo_(campo)
    {
        aceptado_ = campo->toPlainText();
        connect(campo, &QPlainTextEdit::textChanged, this,
                [this] { changed(campo_->toPlainText(), campo_->hasFocus() && !campo_->isReadOnly()); });
    }

private:
    int cursor() const override { return campo_->textCursor().position(); }
    void putBack(const QString& texto, int posicion) override
    {
        campo_->setPlainText(texto);
        QTextCursor c = campo_->textCursor();
        c.setPosition(posicion);
        campo_->setTextCursor(c);
    }

    QPlainTextEdit* campo_;
};

// Marks the field as guarded; false the first time only.
bool guarded(QWidget* campo)
{
    static const char* const kMarca = "vtStoredTextGuarded";
    if (campo->property(kMarca).toBool())
        return true;
    campo->setProperty(kMarca, true);
    return false;
}

bool inFileChooser(const QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (qobject_cast<const QFileDialog*>(w))
            return true;
    return false;
}

class Guard : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() != QEvent::Polish)
            return false;
        if (auto* linea = qobject_cast<QLineEdit*>(objeto))
            guardStoredText(linea);
        else if (auto* caja = qobject_cast<QPlainTextEdit*>(objeto))
            guardStoredText(caja);
        return false;
    }
};

} // namespace

void guardStoredText(QApplication& app)
{
    static QPointer<Guard> guard;
    if (guard)
        return;
    guard = new Guard(&app);
    app.installEventFilter(guard);
}

void guardStoredText(QLineEdit* field)
{
    if (!field || field->validator() || inFileChooser(field) || guarded(field))
        return;
    new LineWatcher(field);
}

void guardStoredText(QPlainTextEdit* field)
{
    if (!field || inFileChooser(field) || guarded(field))
        return;
    new PlainTextWatcher(field);
}

} // namespace vt::ui
