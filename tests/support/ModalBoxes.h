#pragma once
// The program's own message boxes in a test: while a ModalBoxes lives, each box the scripted service is
// asked for is the real modal box of the program (platform/msg/ui/GuiMessages), offscreen; it takes the
// focus from the field or the cell's editor and runs its own loop until it is answered, the scripted
// answer given from a timer inside that loop as a real key (Enter on the default button) or a real click
// on the answer's button, through the box's window. realKey and realClick play the user's key and click
// on the window in front: the release of a press that raised a box comes while that box is up, sent to
// whatever has the focus then (a key) or to the window the press went to (a click), as on a desktop.

#include "platform/msg/ScriptedMessages.h"
#include "platform/msg/ui/GuiMessages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

namespace vt::test {

namespace detail {
// The release of the key or click whose press is being delivered; sent by the box that press raises.
inline std::function<void()>& pendingRelease()
{
    static std::function<void()> release;
    return release;
}
inline void sendPendingRelease()
{
    if (auto release = std::exchange(pendingRelease(), nullptr))
        release();
}
// The window a box gone is to give the activation back to, until it has it.
inline QPointer<QWidget>& windowToActivate()
{
    static QPointer<QWidget> window;
    return window;
}
} // namespace detail

// A key pressed on the window that has the focus and released on the one that has it then.
inline void realKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Once a box is gone the window system gives the activation back in its own time: the user types
    // when the window is in front again.
    (void)QTest::qWaitFor([] { return QGuiApplication::focusWindow() != nullptr; }, 2000);
    QWindow* ventana = QGuiApplication::focusWindow();
    if (!ventana) {
        ADD_FAILURE() << "no window has the focus for the key";
        return;
    }
    detail::pendingRelease() = [key, modifiers] {
        if (QWindow* ahora = QGuiApplication::focusWindow())
            QTest::keyRelease(ahora, key, modifiers);
    };
    QTest::keyPress(ventana, key, modifiers);
    detail::sendPendingRelease();
}

// A click at a point of a widget (its middle when none), through its window: pressed and released there.
inline void realClick(QWidget* widget, QPoint at = {}, Qt::MouseButton button = Qt::LeftButton)
{
    QWidget* raiz = widget->window();
    QWindow* ventana = raiz->windowHandle();
    if (!ventana) {
        ADD_FAILURE() << "the widget clicked is not shown";
        return;
    }
    const QPoint punto = widget->mapTo(raiz, at.isNull() ? widget->rect().center() : at);
    QPointer<QWindow> destino(ventana);
    detail::pendingRelease() = [destino, punto, button] {
        if (destino)
            QTest::mouseRelease(destino, button, {}, punto);
    };
    QTest::mousePress(ventana, button, {}, punto);
    detail::sendPendingRelease();
}

// Runs the user's steps from inside a running event loop, as the program's handlers run once its
// window is up (after exec()): what the steps leave for later (a deleted editor) goes when the program's
// own loop would take it.
inline void fromEventLoop(const std::function<void()>& steps)
{
    QEventLoop bucle;
    QTimer::singleShot(0, &bucle, [&] {
        const auto fin = qScopeGuard([&bucle] { bucle.quit(); });
        // The user goes on once the window a box covered is in front again.
        if (QPointer<QWidget> ventana = std::exchange(detail::windowToActivate(), nullptr);
            ventana && ventana->isVisible())
            (void)QTest::qWaitFor([ventana] { return !ventana || ventana->isActiveWindow(); }, 2000);
        steps();
    });
    bucle.exec();
}

// How the boxes are answered: Enter on the default button (another answer is clicked), Escape where it
// gives the answer (else as Key), or every answer clicked.
enum class AnswerBy { Key, Escape, Click };

class ModalBoxes {
public:
    struct Shown {
        QString text;
        bool tookFocus = false;        // the box held the focus when it was answered
        QPointer<QWidget> focusBefore; // what had the focus as the box was asked for
    };

    explicit ModalBoxes(msg::ScriptedMessages& scripted, AnswerBy by = AnswerBy::Key) : scripted_(scripted), by_(by)
    {
        auto previo = msg::install(nullptr);
        msg::installGuiMessages();
        gui_ = msg::install(std::move(previo));
        scripted_.showBoxesWith([this](const msg::Box& box, msg::Answer respuesta) { return show(box, respuesta); });
    }
    ~ModalBoxes() { scripted_.showBoxesWith(nullptr); }
    ModalBoxes(const ModalBoxes&) = delete;
    ModalBoxes& operator=(const ModalBoxes&) = delete;

    const QList<Shown>& shown() const { return shown_; }
    QStringList texts() const
    {
        QStringList t;
        for (const Shown& s : shown_)
            t << s.text;
        return t;
    }
    // Whether every box shown took the focus.
    bool allTookFocus() const
    {
        return std::all_of(shown_.begin(), shown_.end(), [](const Shown& s) { return s.tookFocus; });
    }

private:
    static QString caption(msg::Answer a)
    {
        switch (a) {
        case msg::Answer::Ok: return QStringLiteral("Aceptar");
        case msg::Answer::Cancel: return QStringLiteral("Cancelar");
        case msg::Answer::Abort: return QStringLiteral("Anular");
        case msg::Answer::Retry: return QStringLiteral("Reintentar");
        case msg::Answer::Ignore: return QStringLiteral("Omitir");
        case msg::Answer::Yes: return QStringLiteral("Sí");
        case msg::Answer::No: return QStringLiteral("No");
        }
        return {};
    }

    msg::Answer show(const msg::Box& request, msg::Answer respuesta)
    {
        const qsizetype i = shown_.size();
        shown_.append(Shown{request.text, false, QApplication::focusWidget()});
        const int nivel = ++depth_;
        // The window in front as the box is asked for: a desktop gives it the focus back once the box is
        // gone (the offscreen platform does not).
        const QPointer<QWidget> enFrente = QApplication::activeWindow();
        QElapsedTimer reloj;
        reloj.start();
        int paso = 0;
        QTimer usuario;
        QObject::connect(&usuario, &QTimer::timeout, [&] {
            // Only the box of this level, in front; a box raised over it answers first.
            auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!caja || depth_ != nivel || !caja->isVisible() || !caja->windowHandle())
                return;
            QWidget* foco = QApplication::focusWidget();
            const bool enfrente = foco && caja->isAncestorOf(foco);
            if (!enfrente && reloj.elapsed() < 1000)
                return;
            if (paso++ == 0) {
                // The user lets go of the key or the button that raised the box.
                detail::sendPendingRelease();
                return;
            }
            usuario.stop();
            shown_[i].tookFocus = enfrente;
            QAbstractButton* boton = nullptr;
            for (QAbstractButton* b : caja->buttons())
                if (b->text() == caption(respuesta))
                    boton = b;
            if (!boton) {
                ADD_FAILURE() << "no button for the scripted answer on " << request.text.toStdString();
                boton = caja->buttons().value(0);
            }
            // A box of one button takes Escape for it.
            const bool escape = by_ == AnswerBy::Escape
                                && (boton == caja->escapeButton() || caja->buttons() == QList<QAbstractButton*>{boton});
            if ((escape || by_ != AnswerBy::Click) && (escape || boton == caja->defaultButton()) && enfrente) {
                // The key's release comes a moment later, once the work the box held up has gone on.
                const Qt::Key tecla = escape ? Qt::Key_Escape : Qt::Key_Return;
                QTest::keyPress(caja->windowHandle(), tecla);
                QTimer::singleShot(30, qApp, [tecla] {
                    if (QWindow* ahora = QGuiApplication::focusWindow())
                        QTest::keyRelease(ahora, tecla);
                });
            } else {
                realClick(boton);
            }
        });
        usuario.start(5);
        const msg::Answer dada = gui_->box(request);
        --depth_;
        // The window system gives the activation back once the box is gone: after its loop has returned
        // and the program has gone on from there, from its own loop.
        // A box raised meanwhile keeps it until it is gone in turn.
        detail::windowToActivate() = enFrente;
        QTimer::singleShot(0, &vida_, [this, enFrente, nivel] {
            if (depth_ < nivel && enFrente && enFrente->isVisible() && QApplication::activeWindow() != enFrente)
                QApplication::setActiveWindow(enFrente);
        });
        if (dada != respuesta)
            ADD_FAILURE() << "the box of " << request.text.toStdString() << " was answered otherwise";
        return dada;
    }

    msg::ScriptedMessages& scripted_;
    AnswerBy by_;
    std::unique_ptr<msg::Service> gui_;
    QList<Shown> shown_;
    int depth_ = 0;
    QObject vida_; // what is left for later goes with the boxes
};

} // namespace vt::test
