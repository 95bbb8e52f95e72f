// The exchange windows the main window opens, and the exchange printers.

#include "exchange/ui/RegisterExchange.h"

#include "exchange/refund/StatementOutput.h"
#include "exchange/ui/SendFile.h"
#include "exchange/ui/frmDirectorio.h"
#include "exchange/ui/frmImportacion.h"
#include "platform/msg/Messages.h"
#include "printing/FormPrinters.h"
#include "session/PrintState.h"

// Connects the rest of the program with the exchange windows: one function installs a print
// routine, the others prepare a window and run it modally. The print flag is read when printing
// starts, not here.
void vt::exchange::registerExchangePrinters()
{
    vt::printing::formPrinters().add(vt::printing::FormPrint::SwornStatement,
                                     [](bool) { vt::exchange::ImprimeDeclaracionJurada(gImpresionF29); });
}

void vt::exchange::showReceivedFiles(const QString& filtro, const QString& titulo, int16_t anchoNombre,
                                     const QString& producto)
{
    // Filled in after construction, which is early enough: the filter, title and product are read
    // on button clicks.
    frmDirectorio w;
    w.cFilter = filtro;
    w.cDialogTitle = titulo;
    w.nWidthFileName = anchoNombre;
    w.cNombreProducto = producto;
    vt::msg::runModal(w);
}

void vt::exchange::showFileSending(const SendFileProperties& propiedades)
{
    SendFile w(propiedades);
    vt::msg::runModal(w);
}

void vt::exchange::showImportProgress()
{
    // A shared instance, so Form_Load prepares it again before each showing.
    frmImportacion& dialogo = frmImportacion::instancia();
    dialogo.Form_Load();
    vt::msg::runModal(dialogo);
}
