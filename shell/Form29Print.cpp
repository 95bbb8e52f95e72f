// What the Form 29 print command checks before the print menu opens.

#include "shell/Form29Print.h"

#include "form29/F29Base.h"
#include "form29/LineCode.h"
#include "form29/recalc/LimitChecks.h"
#include "form29/recalc/PpmSteps.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/HeldFile.h"
#include "platform/msg/Messages.h"
#include "session/F29State.h"
#include "session/Period.h"
#include "session/UserSession.h"
#include "shell/Sections.h"

namespace vt::shell {

namespace {

const QString kTitulo = QStringLiteral("Vantorel");

bool corrijaAntesDeImprimir()
{
    vt::msg::beep();
    vt::msg::MsgBox(QStringLiteral("Corrija antes de imprimir."), vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation,
                    kTitulo);
    return false;
}

} // namespace

bool form29PrintChecks()
{
    if (gRsF29.isOpen() && gRsF29.moveFirst()
        && withdrawalsPending(gMesTrabajo, gAnoTrabajo, gRegimen14Bis,
                              gRsF29.value(QStringLiteral("TotRetiros")).toDouble())) {
        vt::msg::beep();
        vt::msg::MsgBox(withdrawalsLine(gMesTrabajo, gAnoTrabajo, TraerLineaCodigoF29(QStringLiteral("62")))
                            + QLatin1Char('\n')
                            + QStringLiteral("Si el valor es cero, confírmelo pinchando el botón Aceptar en dicha "
                                             "pantalla."),
                        vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation, kTitulo);
        return corrijaAntesDeImprimir();
    }
    // The limit checks run only on a month whose PPM lines pass, as the recalculation orders them.
    int16_t mensajes = -1;
    vt::db::Error err;
    const bool pasan = ValidaPPMF29(mensajes, err) && ValidaTopesF29(mensajes, err);
    // Another program's hold is no figure to correct: one box naming the file, and no print.
    if (vt::db::heldByAnotherProgram(err)) {
        vt::msg::beep();
        vt::msg::MsgBox(vt::db::readFailureText(vt::f29::f29Database().path(), err), vt::msg::Buttons::Ok,
                        vt::msg::Icon::Exclamation, kTitulo);
        return false;
    }
    if (!err.ok())
        vt::msg::MsgBox(QStringLiteral("Error %1: %2").arg(err.number).arg(err.text), vt::msg::Buttons::Ok,
                        vt::msg::Icon::Critical);
    return pasan || corrijaAntesDeImprimir();
}

} // namespace vt::shell
