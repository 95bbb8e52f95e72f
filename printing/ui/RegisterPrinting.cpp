// Puts the printing's routines and windows into the session's tables at start.

#include "printing/ui/RegisterPrinting.h"

#include "platform/msg/Messages.h"
#include "printing/books/BookPrintDriver.h"
#include "printing/books/BookTable.h"
#include "printing/form29/HtmlCopy.h"
#include "printing/page/PrtWin.h"
#include "printing/reports/BookReports.h"
#include "printing/reports/PurchasesSalesReports.h"
#include "printing/ui/CFGPRT.h"
#include "printing/ui/CfgPrtRoute.h"
#include "printing/ui/FrmImpresion.h"
#include "printing/ui/PrtMenu.h"
#include "printing/ui/PrtMsgCng.h"
#include "printing/ui/prtConfig.h"
#include "printing/ui/prtFnt16.h"
#include "printing/ui/prtImpre.h"
#include "session/DialogProperties.h"
#include "session/PrintState.h"
#include "session/Routines.h"

#include <memory>

namespace vt::printing {

void showFormLayout(int16_t pagina, bool mostrar)
{
    CFGPRT ventana;
    ventana.Carga_Cfgprt(pagina);
    if (mostrar)
        vt::msg::runModal(ventana);
}

void saveShownLayout(int16_t tipo)
{
    if (CFGPRT* ventana = CFGPRT::current())
        ventana->GrabarDatREP(tipo);
}

void registerPrinting()
{
    auto& r = vt::session::routines();
    r.windows[QStringLiteral("prtImpre")] = [] {
        // The calibration caption a caller gives this opening (the Form 29 print preparation's),
        // in place of the one of the print section some earlier print left.
        const QVariant boton =
            vt::session::dialogProperties(QStringLiteral("prtImpre")).take(QStringLiteral("CmdConfig"));
        prtImpre ventana;
        if (boton.isValid())
            ventana.setCalibrationCaption(boton.toString());
        vt::msg::runModal(ventana);
    };
    r.windows[QStringLiteral("prtConfig")] = [] {
        prtConfig ventana;
        vt::msg::runModal(ventana);
    };
    r.windows[QStringLiteral("prtFnt16")] = [] {
        std::unique_ptr<prtFnt16> ventana;
        {
            // The hourglass while the font list loads, not while the user chooses.
            vt::msg::BusyCursor reloj;
            ventana = std::make_unique<prtFnt16>();
        }
        vt::msg::runModal(*ventana);
    };
    r.windows[QStringLiteral("PrtMsgCng")] = [] { PrtMsgCng::showIfDue(); };
    r.windows[QStringLiteral("FrmImpresion")] = [] {
        FrmImpresion ventana;
        vt::msg::runModal(ventana);
    };
    registerBookTemplates();
    registerBookReports();
    r.windows[QStringLiteral("CFGPRT")] = [] { showFormLayout(gSubtipoImpresion == 2 ? 2 : 1, true); };
}

void registerPrintMenu()
{
    vt::session::routines().windows[QStringLiteral("PrtMenu")] = [] {
        PrtMenu ventana;
        vt::msg::runModal(ventana);
    };
}

} // namespace vt::printing
