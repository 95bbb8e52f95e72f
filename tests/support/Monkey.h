#pragma once
// Seeded random acts of a user on a window with a grid or amount fields, on the program's own road: real
// clicks and keys through the window, typed texts, under the program's real boxes (ModalBoxes), from a
// running loop. The program dying fails the test on its own; a train of boxes for one act is a failure
// here. The seed is printed, and VT_MONKEY_SEED gives it again to replay a failure (or "random" for new acts).

#include "tests/support/ModalBoxes.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeySequence>
#include <QPointer>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>
#include <iostream>

namespace vt::test {

struct MonkeyWindow {
    const char* name = "";
    // Opens the window (again, once an act closed it), shown; null when it cannot.
    std::function<QWidget*()> open;
    // The controls a click may land on besides its grids and fields (its own buttons, by name); clicks
    // elsewhere could open windows of their own.
    QStringList buttons;
    int acts = 2000;
    int boxesPerAct = 2; // more for one act is a train of boxes, and so is one box twice for one act
};

// The run's seed: VT_MONKEY_SEED when given ("random" for a new one each run), else the same every run, so
// that the suite gives the same acts each time.
inline quint32 monkeySeed()
{
    const QString dada = qEnvironmentVariable("VT_MONKEY_SEED");
    if (dada == QLatin1String("random"))
        return QRandomGenerator::global()->generate();
    bool ok = false;
    const quint32 n = dada.toUInt(&ok);
    return ok ? n : 20181012u;
}

inline bool repeated(const QStringList& texts)
{
    return QSet<QString>(texts.begin(), texts.end()).size() < texts.size();
}

inline void runMonkey(msg::ScriptedMessages& messages, const MonkeyWindow& m)
{
    const quint32 seed = monkeySeed();
    std::cout << "[ monkey   ] " << m.name << " seed " << seed << " (VT_MONKEY_SEED=" << seed << " replays it)"
              << std::endl;
    SCOPED_TRACE(std::string(m.name) + ", VT_MONKEY_SEED=" + std::to_string(seed));
    QRandomGenerator azar(seed);
    ModalBoxes cajas(messages, azar.bounded(2) ? AnswerBy::Key : AnswerBy::Escape);
    static const char* const textos[] = {"0",   "1",          "7",    "15",   "1.5", "100.000", "5e7",
                                         "-3",  "abc",        "1101", "12,5", "  ",  "2.000",   "999999999999999",
                                         "1,5", "01/09/2021", "BL-1", "1e+05"};
    static const Qt::Key teclas[] = {Qt::Key_Return, Qt::Key_Tab,    Qt::Key_Escape, Qt::Key_F2,     Qt::Key_Backspace,
                                     Qt::Key_Delete, Qt::Key_Insert, Qt::Key_Up,     Qt::Key_Down,   Qt::Key_Right,
                                     Qt::Key_Left,   Qt::Key_0,      Qt::Key_5,      Qt::Key_Period, Qt::Key_Comma,
                                     Qt::Key_A,      Qt::Key_Backtab};
    // VT_MONKEY_TRACE=1 prints each act as it is done, to follow a replay up to a failure.
    const bool traza = qEnvironmentVariableIsSet("VT_MONKEY_TRACE");
    const auto anota = [traza](int acto, const QString& hecho) {
        if (traza)
            std::cout << "[ act " << acto << " ] " << hecho.toStdString() << std::endl;
    };
    QPointer<QWidget> w;
    int abiertas = 0;
    int subventanas = 0;
    // A window of its own an act opens (a breakdown by F2, a search) is closed as the user closes it, by
    // Escape and then by its frame, so that the acts go on in the window under test.
    QTimer cierre;
    QElapsedTimer arriba;
    QPointer<QWidget> otra;
    QObject::connect(&cierre, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == w || modal->inherits("QMessageBox") || modal->inherits("QInputDialog")) {
            otra = nullptr;
            return;
        }
        if (modal != otra) {
            otra = modal;
            arriba.start();
            ++subventanas;
            return;
        }
        if (arriba.elapsed() > 400)
            modal->close();
        else if (arriba.elapsed() > 100 && modal->isActiveWindow())
            QTest::keyClick(modal->windowHandle(), Qt::Key_Escape);
    });
    cierre.start(50);
    // Its windows run as the program runs them.
    messages.onModal([](QDialog& d) { d.exec(); });
    fromEventLoop([&] {
        for (int acto = 0; acto < m.acts; ++acto) {
            if (!w || !w->isVisible()) {
                if (w)
                    delete w.data();
                w = m.open();
                ASSERT_TRUE(w) << "the window does not open";
                ++abiertas;
            }
            // A window behind nothing is in front for the user's next act.
            if (!QApplication::activeModalWidget() || QApplication::activeModalWidget() == w) {
                if (!w->isActiveWindow()) {
                    QApplication::setActiveWindow(w);
                    QTest::qWaitFor([&] { return !w || w->isActiveWindow(); }, 2000);
                }
                ASSERT_TRUE(w && w->isActiveWindow()) << "the window is not in front at act " << acto;
            }
            const qsizetype antes = cajas.shown().size();
            const int tipo = azar.bounded(10);
            QString hecho; // the act, for the failure's message
            const QWidget* foco0 = QApplication::focusWidget();
            hecho = QStringLiteral("focus on %1 %2: ")
                        .arg(foco0 ? QString::fromLatin1(foco0->metaObject()->className()) : QStringLiteral("nothing"),
                             foco0 ? foco0->objectName() : QString());
            if (tipo < 3) {
                // A click: on a grid (a cell or the empty area below its lines), a field or a button.
                QList<QWidget*> blancos;
                for (auto* v : w->findChildren<QAbstractItemView*>())
                    if (v->isVisible())
                        blancos << v->viewport();
                for (auto* c : w->findChildren<QWidget*>())
                    if (c->isVisible() && c->isEnabled()
                        && (m.buttons.contains(c->objectName()) || c->inherits("TextNumero")))
                        blancos << c;
                if (!blancos.isEmpty()) {
                    QWidget* b = blancos.at(azar.bounded(int(blancos.size())));
                    const QPoint p(azar.bounded(std::max(1, b->width())), azar.bounded(std::max(1, b->height())));
                    hecho += QStringLiteral("click on %1 at %2,%3").arg(b->objectName()).arg(p.x()).arg(p.y());
                    anota(acto, hecho);
                    realClick(b, p.isNull() ? QPoint(1, 1) : p);
                }
            } else if (tipo < 7) {
                const Qt::Key k = teclas[azar.bounded(int(std::size(teclas)))];
                hecho += QStringLiteral("key %1").arg(
                    QKeySequence(k == Qt::Key_Backtab ? Qt::Key_Tab | Qt::ShiftModifier : k).toString());
                anota(acto, hecho);
                // Shift+Tab comes from a keyboard as Backtab with Shift held.
                realKey(k, k == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            } else {
                // Typed key by key to whatever has the focus then, each key an act of its own.
                const QByteArray texto = textos[azar.bounded(int(std::size(textos)))];
                hecho += QStringLiteral("typed \"%1\"").arg(QString::fromLatin1(texto));
                anota(acto, hecho);
                for (const char c : texto) {
                    const qsizetype previas = cajas.shown().size();
                    QTest::qWaitFor([] { return QGuiApplication::focusWindow() != nullptr; }, 2000);
                    if (QWindow* ventana = QGuiApplication::focusWindow())
                        QTest::keyClick(ventana, c);
                    QTest::qWait(1);
                    ASSERT_TRUE(cajas.shown().size() - previas <= m.boxesPerAct
                                && !repeated(cajas.texts().mid(previas)))
                        << "a train of boxes at act " << acto << " (" << hecho.toStdString() << ", '" << c
                        << "'): " << cajas.texts().mid(previas).join(QLatin1Char('|')).toStdString();
                }
                continue;
            }
            QTest::qWait(1);
            const qsizetype dadas = cajas.shown().size() - antes;
            if (traza && dadas > 0)
                std::cout << "[ boxes    ] " << cajas.texts().mid(antes).join(QLatin1Char('|')).toStdString()
                          << std::endl;
            ASSERT_TRUE(dadas <= m.boxesPerAct && !repeated(cajas.texts().mid(antes)))
                << "a train of boxes at act " << acto << " (" << hecho.toStdString()
                << "): " << cajas.texts().mid(antes).join(QLatin1Char('|')).toStdString();
        }
    });
    cierre.stop();
    messages.onModal({});
    // Put away first, as the program's windows are before they go: an editor still open is handed over
    // while its window is whole.
    if (w) {
        w->hide();
        QCoreApplication::processEvents();
    }
    if (w)
        delete w.data();
    std::cout << "[ monkey   ] " << m.name << ": " << m.acts << " acts, " << cajas.shown().size() << " boxes, "
              << abiertas << " openings, " << subventanas << " windows of its own closed" << std::endl;
}

} // namespace vt::test
