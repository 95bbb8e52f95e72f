#include "exchange/ui/RegisterExchange.h"

#include "exchange/CertificatesTransfer.h"
#include "exchange/ImportDriver.h"
#include "exchange/StatementOutput.h"
#include "exchange/ui/Dbx14.h"
#include "platform/msg/Messages.h"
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
    r.RevisaArchivosImportador = [](const QString& carpetaRut, int16_t tipo, int16_t anio) {
        return RevisaArchivosImportador(carpetaRut, tipo, anio);
    };
    r.ImprimeDeclaracionJurada = [] { vt::exchange::ImprimeDeclaracionJurada(gImpresionF29); };
}
