#pragma once
// An open Form 29 month for the page windows: UTM set, 14 bis indicated, automatic recalculation
// on, the page windows registered; pages are built by name as the main window builds them.

#include "admin/ValorPeriodo.h"
#include "books/store/BooksTemplates.h"
#include "common/ui/InputControls.h"
#include "form29/pages/PageWindow.h"
#include "form29/pages/PageWindows.h"
#include "platform/msg/ScriptedMessages.h"
#include "session/BooksState.h"
#include "session/Parameters.h"
#include "session/Routines.h"
#include "session/UserSession.h"
#include "tests/form29/recalc/RecalcFixture.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QFocusEvent>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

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

// The book windows that a page or a dialog opens (1 remunerations, 2 withholdings, 3 purchases,
// 4 sales), recorded in place of the windows, over a definitions database of the year and the
// month's UF so that an opening passes its checks; `inside` runs as the window. With `refuse` the
// taxpayer's 14 bis regime is pending: the book is not opened and the request answers false.
struct BookWindows {
    explicit BookWindows(const QString& folder)
    {
        gSesionLibros.sRutaDefinicion = folder + QStringLiteral("DefL%1.mdb").arg(gAnoTrabajo);
        if (!QFile::exists(gSesionLibros.sRutaDefinicion)) {
            EXPECT_TRUE(vt::books::createDefinitionsDatabase(gSesionLibros.sRutaDefinicion));
        }
        gSesionLibros.bDefinicionAbierta = 0;
        int16_t fila = 0;
        if (IndicePeriodo(gAnoTrabajo, gMesTrabajo, fila) && fila >= 1)
            gTablaParametros[fila].UFMes = 30000;
        auto& ventanas = vt::session::routines().windows;
        for (int16_t libro = 1; libro <= 4; ++libro)
            ventanas[QLatin1String(kNames[libro - 1])] = [this, libro] {
                opened.push_back(libro);
                if (inside)
                    inside(libro);
            };
    }
    ~BookWindows()
    {
        for (const char* nombre : kNames)
            vt::session::routines().windows.erase(QLatin1String(nombre));
        refuse(false);
    }
    BookWindows(const BookWindows&) = delete;
    BookWindows& operator=(const BookWindows&) = delete;

    static void refuse(bool pendiente)
    {
        gRegimen14Bis = pendiente ? 1 : 0;
        gContribCargado = pendiente ? 1 : 0;
    }

    std::vector<int16_t> opened;
    std::function<void(int16_t)> inside;

private:
    static constexpr const char* kNames[] = {"LibRem", "LibRet", "LibCom", "LibVta"};
};

} // namespace vt::test
