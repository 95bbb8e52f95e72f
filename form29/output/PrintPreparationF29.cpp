// The road from a Form 29 print choice to the print dispatcher: before 2006 and for the sworn statement
// through the print dialog, otherwise at once with the output chosen on the Form 29 print menu.

#include "form29/output/PrintPreparationF29.h"

#include "platform/msg/Messages.h"
#include "printing/Despacha.h"
#include "printing/page/PrintPreparation.h"
#include "printing/page/PrtWin.h"
#include "session/DialogProperties.h"
#include "session/Period.h"
#include "session/PrintState.h"
#include "session/Routines.h"

void EjecutaImpresionF29()
{
    // The menu's boxes are always shown while it is open; its state outlives the window.
    const auto modo =
        vt::printing::outputMode(true, gSalidaPrtMenu.chkImprimir == 1, gSalidaPrtMenu.chkGeneraHTML == 1);
    if (!modo) {
        vt::msg::beep();
        vt::msg::MsgBox(QStringLiteral("Debe definir una opción de Salida."), vt::msg::Buttons::Ok,
                        vt::msg::Icon::Information, vt::msg::programTitle());
        return;
    }
    int32_t salida = *modo;
    vt::msg::BusyCursor reloj;
    DespachaImpresion(0, 0, 0, QString(), QString(), 0, 0, 0, QString(), salida);
}

void PreparaImpresionF29(int16_t opcion)
{
    gSubtipoImpresion = opcion;
    gHabilitaHTML = opcion != 3;
    if (gAnoTrabajo < 2006 || opcion == 3) {
        const auto& ventanas = vt::session::routines().windows;
        if (const auto it = ventanas.find(QStringLiteral("prtImpre")); it != ventanas.end() && it->second) {
            // The button names the Form 29, not the section of whichever print came before.
            vt::session::dialogProperties(QStringLiteral("prtImpre"))[QStringLiteral("CmdConfig")] =
                opcion == 3 ? QStringLiteral("&Configurar Impresión")
                            : QStringLiteral("&Configurar Impresión\n     Formulario 29");
            it->second();
        }
    } else {
        EjecutaImpresionF29();
    }
    TerminaDocumento(true);
}
