// Installs the exchange windows and printers in the session's routine table.

#include "exchange/ui/RegisterExchange.h"

#include "exchange/refund/StatementOutput.h"
#include "exchange/transfers/CertificatesTransfer.h"
#include "exchange/ui/Dbx14.h"
#include "exchange/ui/IntEmpaq.h"
#include "exchange/ui/SendFile.h"
#include "exchange/ui/frmConfServ.h"
#include "exchange/ui/frmDirectorio.h"
#include "exchange/ui/frmImportacion.h"
#include "platform/msg/Messages.h"
#include "printing/FormPrinters.h"
#include "session/DetailDialogs.h"
#include "session/PrintState.h"
#include "session/Routines.h"

void vt::exchange::registerExchangeWindows()
{
    auto& r = vt::session::routines();
    r.windows[QStringLiteral("Dbx14")] = [] {
        Dbx14 embarques;
        vt::msg::runModal(embarques);
    };
    // The export to the certificates product has no window of its own: the command runs it.
    r.windows[QStringLiteral("frmExpCert")] = [] { ExportaACertificados(); };
    r.windows[QStringLiteral("frmDirectorio")] = [] {
        const QVariantMap& p = vt::session::dialogProperties(QStringLiteral("frmDirectorio"));
        frmDirectorio w;
        w.cFilter = p.value(QStringLiteral("cFilter")).toString();
        w.cDialogTitle = p.value(QStringLiteral("cDialogTitle")).toString();
        w.nWidthFileName = static_cast<int16_t>(p.value(QStringLiteral("nWidthFileName")).toInt());
        w.cNombreProducto = p.value(QStringLiteral("cNombreProducto")).toString();
        vt::msg::runModal(w);
    };
    r.windows[QStringLiteral("SendFile")] = [] {
        const QVariantMap& p = vt::session::dialogProperties(QStringLiteral("SendFile"));
        vt::exchange::SendFileProperties propiedades;
        propiedades.cCaption = p.value(QStringLiteral("cCaption")).toString();
        propiedades.cDirEnvio = p.value(QStringLiteral("cDirEnvio")).toString();
        propiedades.cPathFileNameUpload = p.value(QStringLiteral("cPathFileNameUpload")).toString();
        propiedades.cPathFileNameHTML = p.value(QStringLiteral("cPathFileNameHTML")).toString();
        propiedades.cNameFileHTML = p.value(QStringLiteral("cNameFileHTML")).toString();
        propiedades.cForm = p.value(QStringLiteral("cForm")).toString();
        propiedades.cArchivosGenerados = static_cast<int16_t>(p.value(QStringLiteral("cArchivosGenerados")).toInt());
        SendFile w(propiedades);
        vt::msg::runModal(w);
    };
    r.windows[QStringLiteral("IntEmpaq")] = [] {
        IntEmpaq w;
        vt::msg::runModal(w);
    };
    r.windows[QStringLiteral("frmConfServ")] = [] {
        frmConfServ w;
        vt::msg::runModal(w);
    };
    r.windows[QStringLiteral("frmImportacion")] = [] {
        frmImportacion& dialogo = frmImportacion::instancia();
        dialogo.Form_Load();
        vt::msg::runModal(dialogo);
    };
    vt::printing::formPrinters().add(vt::printing::FormPrint::SwornStatement,
                                     [](bool) { vt::exchange::ImprimeDeclaracionJurada(gImpresionF29); });
}
