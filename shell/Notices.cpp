// The fixed notice windows' texts and what their "do not show again" tick stores: a taxpayer setting, or a
// key of an INI file.

#include "shell/Notices.h"

#include "admin/Constante_CP.h"
#include "form29/LineCode.h"
#include "platform/folders/Folders.h"
#include "platform/ini/Ini.h"
#include "session/F29State.h"
#include "session/UserSession.h"

namespace vt::shell {

namespace {

// The number comes from a look-up each time a text is built, so Msg5 and Msg8 name the line the
// look-up gives for the code instead of one written into the sentence.
QString lineOf(const char* codigo)
{
    return QString::number(TraerLineaCodigoF29(QString::fromLatin1(codigo))).trimmed();
}

// Only the Msg1 and Msg6 ticks are written here; the frmMsg14 tick goes to an INI file in the
// Windows folder.
QString configIni() { return vt::folders::programFolder() + QStringLiteral("/../CONFIG/Config.ini"); }

} // namespace

// Names are matched exactly, letter case included. `window` and `caption` point at string
// literals, so they stay valid after the returned Notice is gone, while `text` is its own QString.
// A notice given `tick` true here needs its own branch in storeNoticeTick, or its tick is silently
// lost.
Notice notice(const QString& window)
{
    // Msg2 and Msg5 are two sides of one exclusion: this one asks for codes 115 and/or 68 to be
    // cleared before code 30 is filled, Msg5 asks for code 30 to be zero before 563, 115 or 68
    // are.
    if (window == QLatin1String("Msg2"))
        return {"Msg2", "Vantorel",
                QStringLiteral("Para ingresar datos en el Código 30 Monto Pérdida Art. 90 y suspender el pago de PPM, "
                               "debe dejar en CERO la tasa de los PPM que se ingresó en el Código 115 y/o el crédito "
                               "ingresado en el código 68."),
                false};
    // The same rule as Msg2 for another set of codes: 565 against 542 and 122, with Msg8 as its
    // opposite side.
    if (window == QLatin1String("Msg7"))
        return {"Msg7", "Vantorel",
                QStringLiteral("Para ingresar datos en el Código 565 Monto Pérdida Art. 90 y suspender el pago de "
                               "PPM, debe dejar en CERO la tasa de los PPM que se ingresó en el Código 542 y/o el "
                               "crédito ingresado en el código 122."),
                false};
    // One look-up, for code 563, supplies the line number the sentence gives for all three codes.
    if (window == QLatin1String("Msg5"))
        return {"Msg5", "Vantorel",
                QStringLiteral("Para poder ingresar datos en los Códigos 563 ó 115 ó 68 de la línea ") + lineOf("563")
                    + QStringLiteral(", debe dejar el valor del Monto Pérdida Art. 90 (Código 30) en CERO."),
                false};
    if (window == QLatin1String("Msg8"))
        return {"Msg8", "Vantorel",
                QStringLiteral("Para poder ingresar datos en los Códigos 542 ó 122 de la línea ") + lineOf("542")
                    + QStringLiteral(", debe dejar el valor del Monto Pérdida Art. 90 (Código 565) en CERO."),
                false};
    if (window == QLatin1String("Msg3"))
        return {"Msg3", "Vantorel",
                QStringLiteral("Es de responsabilidad de cada Usuario el controlar que los datos registrados en este "
                               "recuadro coincidan con los que se detallen en la pantalla Detalle de Exportaciones, la "
                               "que se encuentra en el Menú Contribuyente, Imprimir, Devolución IVA Exportadores."),
                true};
    if (window == QLatin1String("Msg4"))
        return {"Msg4", "Vantorel",
                QStringLiteral("Es responsabilidad de cada Usuario el controlar que el total de este detalle coincida "
                               "con el registro en el Formulario 29, Línea 1 Código 20."),
                true};
    if (window == QLatin1String("Msg1"))
        return {"Msg1", "Información ",
                QStringLiteral("Señor Usuario :\n\nDebido a que el SII, a partir del 08 de Agosto de 2005, modificó la "
                               "clasificación de actividades económicas, es necesario que Usted verifique la actividad "
                               "económica que tiene asignada para este contribuyente, de modo de elegir el adecuado."),
                true};
    if (window == QLatin1String("Msg6"))
        return {"Msg6", "Advertencia",
                QStringLiteral("Si Ud. tiene declaraciones en los meses de Enero y Febrero del 2002, en que haya hecho "
                               "uso de los valores sugeridos por el programa para los valores de Impuesto Unico, le "
                               "sugerimos revisar tales cálculos."),
                true};
    if (window == QLatin1String("frmMsg14"))
        return {"frmMsg14", "Vantorel Avanzado",
                QStringLiteral("RECUERDE QUE : Si Usted indica estar acogido al Artículo 14 Bis debe ingresar el Total "
                               "de Retiros en la Línea 49 Código 62."),
                true};
    // An unknown name gives empty strings, not null pointers: test `window` for its first
    // character, since a comparison with nullptr would never match.
    return {"", "", QString(), false};
}

// Calling this is what stores the tick: the state of the check box is not looked at here, so call
// it only once the user has ticked it. Nothing is returned, so the caller learns nothing of a
// write that failed.
void storeNoticeTick(const QString& window)
{
    // The setting names are not the window names: Msg3 is stored as "Msg1" and Msg4 as "Msg2",
    // with the value "1". The window Msg1 does not clash with them, as its tick goes to
    // Config.ini, in a section ending in gCarpetaRut and so separate for each such folder. The INI
    // ticks store "NO", and those of Msg6 and frmMsg14 use fixed sections, shared by all
    // taxpayers.
    if (window == QLatin1String("Msg3") || window == QLatin1String("Msg4"))
        Constante_CP().Actualizar(gIdContribuyente, gIdProducto,
                                  window == QLatin1String("Msg3") ? QStringLiteral("Msg1") : QStringLiteral("Msg2"),
                                  QStringLiteral("1"), QStringLiteral("INTEGER"));
    else if (window == QLatin1String("Msg1"))
        vt::ini::writeString(configIni(), QStringLiteral("TOLMARCODACT") + gCarpetaRut, QStringLiteral("INFO"),
                             QStringLiteral("NO"));
    else if (window == QLatin1String("Msg6"))
        vt::ini::writeString(configIni(), QStringLiteral("ADVERTENCIA"), QStringLiteral("IMPTOUNICO"),
                             QStringLiteral("NO"));
    else if (window == QLatin1String("frmMsg14"))
        vt::ini::writeString(vt::folders::windowsFolder() + QStringLiteral("/BRELVANT.INI"),
                             QStringLiteral("IVA14BISRETIROS"), QStringLiteral("IVA14BIS"), QStringLiteral("NO"));
}

// The pointer leads to the session's own global, so a write through it changes the shared flag;
// the caller must not delete it.
bool* noticeOpenFlag(const QString& window)
{
    if (window == QLatin1String("Msg2"))
        return &gMsg2Abierto;
    if (window == QLatin1String("Msg5"))
        return &gMsg5Abierto;
    if (window == QLatin1String("Msg7"))
        return &gMsg7Abierto;
    if (window == QLatin1String("Msg8"))
        return &gMsg8Abierto;
    // Notices with a tick and unknown names both end here, so check for null before dereferencing.
    return nullptr;
}

} // namespace vt::shell
