#include "exchange/ui/RegisterExchange.h"

#include "exchange/GrenloTransfer.h"
#include "exchange/ImportDriver.h"
#include "exchange/StatementOutput.h"
#include "exchange/ui/Dbx14.h"
#include "exchange/ui/frmImportacion.h"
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
    r.windows[QStringLiteral("frmImportacion")] = [] {
        frmImportacion& dialogo = frmImportacion::instancia();
        dialogo.Form_Load();
        vt::msg::runModal(dialogo);
    };
    r.RevisaArchivosImportador = [](const QString& carpetaRut, int16_t tipo, int16_t anio) {
        return RevisaArchivosImportador(carpetaRut, tipo, anio);
    };
    r.TraspasaDesdeContabilidad = [] { TraspasaDesdeContabilidad(); };
    r.ImprimeDeclaracionJurada = [] { vt::exchange::ImprimeDeclaracionJurada(gImpresionF29); };
}
