#pragma once
// The pages of the layouts before April 2008 on a real month record: the page window shown as
// the main window builds it, and the detail windows it asks for recorded with their properties.

#include "tests/form29/pages/PageFixture.h"

#include "common/ui/InputControls.h"
#include "form29/CodeStore.h"
#include "form29/DbfRegistry.h"
#include "form29/PageVersions.h"
#include "form29/pages/OldPages.h"
#include "session/DialogProperties.h"
#include "session/F29State.h"
#include "session/FeedState.h"
#include "session/Routines.h"
#include "session/UserSession.h"

#include <QString>
#include <QVariantMap>

#include <memory>
#include <vector>

namespace vt::test {

// A detail window opened by a page: its name and its properties as the page left them.
struct Opened {
    QString window;
    QVariantMap properties;
    int line = 0;
    int code = 0;
};

struct OldPage : vt::test::PageMonth {
    OldPage(int month, int year) : PageMonth(month, year)
    {
        IniciaRegistroDbf();
        // The opening adds the code-value store only from 201410, yet the recalculation reads
        // code 779 in every period.
        double numErr = 0;
        CreaTablaF29Child(numErr);
        for (const char* w :
             {"Dbx01", "Dbx06", "Dbx08", "Dbx09", "Dbx11", "Dbx19", "Dbx25", "Dbx26", "Dbx40", "Dbx42", "Dbx43",
              "Dbx44", "Dbx45", "Dbx46", "Dbx47", "Dbx48", "Dbx52", "Dbx54", "Dbx55", "Dbx56", "Dbx17"})
            vt::session::routines().windows[w] = [this, n = QString(w)] {
                opened.push_back({n, vt::session::dialogProperties(n), gLineaF29, gCodigoF29});
            };
    }
    ~OldPage() { window.reset(); }

    vt::pages::PageWindow& show(int pagina)
    {
        gPaginaF29 = static_cast<int16_t>(pagina);
        const QString name = vt::f29::pageWindowName(pagina, gMesTrabajo, gAnoTrabajo);
        auto& pages = vt::session::routines().pageWindows;
        EXPECT_TRUE(pages.count(name)) << name.toStdString();
        window = open(name);
        window->resize(1280, 800);
        window->show();
        return *window;
    }
    void set(const QString& column, const QVariant& v)
    {
        const QByteArray c = column.toLatin1();
        PageMonth::set({{c.constData(), v}});
    }
    QVariant stored(const QString& column) { return PageMonth::stored(column.toLatin1().constData()); }
    TextNumero* cell(int i) { return window->tnoMonto(i); }
    // Types into a cell and leaves it.
    void type(int i, const QString& text)
    {
        cell(i)->setText(text);
        window->tnoMonto_LostFocus(i);
    }

    std::unique_ptr<vt::pages::PageWindow> window;
    std::vector<Opened> opened;
};

} // namespace vt::test
