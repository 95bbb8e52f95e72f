#pragma once
// An open Form 29 month for the page windows: UTM set, 14 bis indicated, automatic recalculation
// on, the page windows registered; pages are built by name as the main window builds them.

#include "common/ui/InputControls.h"
#include "form29/pages/PageWindow.h"
#include "form29/pages/PageWindows.h"
#include "platform/msg/ScriptedMessages.h"
#include "session/Parameters.h"
#include "session/Routines.h"
#include "session/UserSession.h"
#include "tests/form29/recalc/RecalcFixture.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QTest>
#include <memory>

namespace vt::test {

struct PageMonth : RecalcTaxpayer {
    PageMonth(int month, int year) : RecalcTaxpayer(month, year)
    {
        gRegimen14Bis = 0;
        gUtmMes[month] = 50000;
        gUtmMesSiguiente = 50400;
        gRecalculoAutomatico = true;
        books();
        exec("ALTER TABLE " + table("F29") + " ADD COLUMN b750 SHORT");
        set({{"b750", 0}});
        vt::pages::registerPageWindows();
    }

    // The page window of a name, built and loaded through the session's table.
    std::unique_ptr<vt::pages::PageWindow> open(const QString& name)
    {
        const auto& pages = vt::session::routines().pageWindows;
        const auto it = pages.find(name);
        if (it == pages.end() || !it->second)
            return nullptr;
        auto* w = qobject_cast<vt::pages::PageWindow*>(it->second());
        if (w)
            w->setAttribute(Qt::WA_DeleteOnClose, false);
        return std::unique_ptr<vt::pages::PageWindow>(w);
    }

    // The stored value of a code of the store in the working month; null when it has no row.
    QVariant storeValue(const char* code)
    {
        return scalar(QStringLiteral("SELECT f29Valor FROM F29_child_1 WHERE f29Mes = ? AND f29Codigo = ?"),
                      {vt::f29::workingMonthTwoDigits(), QString::fromLatin1(code)});
    }
};

// The user enters a cell, types a text and leaves it.
inline void enter(TextNumero* cell)
{
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(cell, &in);
}
inline void leave(TextNumero* cell)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(cell, &out);
}
inline void typeInto(TextNumero* cell, const QString& text)
{
    enter(cell);
    cell->selectAll();
    QTest::keyClicks(cell, text);
    leave(cell);
}

} // namespace vt::test
