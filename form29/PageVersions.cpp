// Which window stands for each Form 29 page in the period in work, and the two routines that act on the
// open page through that choice.

#include "form29/PageVersions.h"

#include "admin/TaxValues.h"
#include "common/Conversions.h"
#include "form29/F29Base.h"
#include "platform/msg/Messages.h"
#include "session/Period.h"
#include "session/Shell.h"

namespace vt::f29 {

// Turns a page number and a working period into the name of the window that shows the page, and
// acts on the open page by that name. The open page and the period come from the globals
// gPaginaF29, gMesTrabajo and gAnoTrabajo. Enabling and closing resolve the name first and then
// hand it to the shell, skipping the call when the name is empty. The entry-mode lookup is a
// separate table whose answers can differ for the same page and period.
QString pageWindowName(int pagina, int mes, int anio)
{
    const QString p = vt::periodText(static_cast<int16_t>(mes), static_cast<int16_t>(anio));
    const bool desde200804 = (anio == 2008 && mes >= 4) || anio >= 2009;
    if (!desde200804) {
        // Before April 2008 the name is just the page number, with "Old" added for years before
        // 2006: page 3 of 2005 gives frmF29_3Old.
        if (pagina < 1 || pagina > 6)
            return {};
        return QStringLiteral("frmF29_%1").arg(pagina) + (anio >= 2006 ? QString() : QStringLiteral("Old"));
    }
    // Text order equals date order because both sides are YYYYMM. The thresholds below run from
    // newest to oldest, so the first one reached decides.
    auto desde = [&p](const char* umbral) { return p >= QLatin1String(umbral); };
    switch (pagina) {
    case 1:
        return desde("201601")   ? QStringLiteral("frmF29_1_2016")
               : desde("201503") ? QStringLiteral("frmF29_1_2015_1")
               : desde("201411") ? QStringLiteral("frmF29_1_2015")
                                 : QStringLiteral("frmF29_1_2008");
    case 2:
        return desde("202001")   ? QStringLiteral("frmF29_2_2020")
               : desde("201601") ? QStringLiteral("frmF29_2_2016")
               : desde("201507") ? QStringLiteral("frmF29_2_2015_2")
               : desde("201503") ? QStringLiteral("frmF29_2_2015_1")
               : desde("201411") ? QStringLiteral("frmF29_2_2015")
                                 : QStringLiteral("frmF29_2_2008");
    // From 202001 the windows move on by one page: frmF29_3_2020 serves page 3 before that period
    // and page 4 from it on, so a page number alone never identifies a window.
    case 3: return desde("202001") ? QStringLiteral("frmF29_2New_2020") : QStringLiteral("frmF29_3_2020");
    case 4: return desde("202001") ? QStringLiteral("frmF29_3_2020") : QStringLiteral("frmF29_4_2008");
    case 5:
        return desde("202001")   ? QStringLiteral("frmF29_4_2008")
               : desde("201410") ? QStringLiteral("frmF29_5_2014")
                                 : QStringLiteral("frmF29_5_2008");
    case 6:
        return desde("202001")   ? QStringLiteral("frmF29_5_2014")
               : desde("201410") ? QStringLiteral("frmF29_6_2014")
                                 : QStringLiteral("frmF29_6_2008");
    // Page 7 has a window only from 202001; the empty name tells callers there is nothing to act
    // on.
    case 7: return desde("202001") ? QStringLiteral("frmF29_6_2020") : QString();
    default: return {};
    }
}

QString currentPageWindowName() { return pageWindowName(gPaginaF29, gMesTrabajo, gAnoTrabajo); }

// Pages 4 and 5 do not follow the 202001 renumbering here: for 202105, page 5 gives frmF29_5_2014,
// while pageWindowName gives frmF29_4_2008.
QString entryModeWindowName(int pagina, int mes, int anio)
{
    const QString p = vt::periodText(static_cast<int16_t>(mes), static_cast<int16_t>(anio));
    const bool desde200804 = p >= QLatin1String("200804");
    const QString antigua = anio >= 2006 ? QString() : QStringLiteral("Old");
    switch (pagina) {
    case 1:
        if (p >= QLatin1String("201601"))
            return QStringLiteral("frmF29_1_2016");
        if (p >= QLatin1String("201503"))
            return QStringLiteral("frmF29_1_2015_1");
        if (p >= QLatin1String("201411"))
            return QStringLiteral("frmF29_1_2015");
        return desde200804 ? QStringLiteral("frmF29_1_2008") : QStringLiteral("frmF29_1") + antigua;
    case 4: return desde200804 ? QStringLiteral("frmF29_4_2008") : QStringLiteral("frmF29_4") + antigua;
    case 5:
        if (p >= QLatin1String("201410"))
            return QStringLiteral("frmF29_5_2014");
        return desde200804 ? QStringLiteral("frmF29_5_2008") : QStringLiteral("frmF29_5") + antigua;
    default: return {};
    }
}

} // namespace vt::f29

void HabilitaSegunUTM()
{
    const bool habilita = gUtmMesSiguiente != 0;
    // The warning does not end the routine: the page window and the commands still have to be
    // switched off below.
    if (!habilita) {
        vt::msg::beep();
        vt::msg::MsgBox(QStringLiteral("El valor UTM del mes en que declara NO puede ser igual a CERO.\n"
                                       "Seleccione 'Parámetros' desde el menú 'Opciones' e ingrese los valores del IPC "
                                       "correspondiente para actualizar los valores de la UTM."),
                        vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation);
    }
    const QString ventana = vt::f29::currentPageWindowName();
    auto& shell = vt::session::shell();
    if (!ventana.isEmpty())
        shell.setPageWindowEnabled(ventana, habilita);
    shell.setF29CommandsEnabled(habilita);
    for (const auto& c : vt::f29::kUtmSwitchedCommands)
        shell.setCommandEnabled(QLatin1String(c.control), QLatin1String(c.key), habilita);
}

void CierraPaginaF29()
{
    // The name depends on gPaginaF29, so it must be taken before the page is reset.
    const QString ventana = vt::f29::currentPageWindowName();
    if (!ventana.isEmpty())
        vt::session::shell().unloadPageWindow(ventana);
    // Page -1 maps to an empty window name in every period, so later calls find no page to enable
    // or unload.
    gPaginaF29 = -1;
}
