// A print job and the hooks by print kind (gTipoImpresion) that the print dialog calls while it runs: the
// PDF file proposed for it, the run that tells the user why it failed, the cancel and progress questions,
// the orientation and the printer check.

#include "printing/page/PrintJob.h"

#include "form29/F29Base.h"
#include "platform/msg/Messages.h"
#include "session/BooksState.h"
#include "session/Period.h"
#include "session/PrintState.h"
#include "session/UserSession.h"

// Gives a print job its proposed PDF name, runs it, and answers the print dialog's questions about
// the job in hand. The hooks take no job argument: they depend on gTipoImpresion and, in
// VerificaImpresora, on the paper, orientation and book globals, which must be set before the
// dialog asks.
QString vt::printing::pdfProposal() { return pdfProposal(gMesTrabajo); }

// March 2024 gives Impresion_202403.pdf. No separator is added after the taxpayer's folder.
QString vt::printing::pdfProposal(int16_t mes)
{
    return vt::session::taxpayerFolder() + QStringLiteral("Impresion_") + QString::number(gAnoTrabajo)
           + vt::f29::twoDigitMonth(mes) + QStringLiteral(".pdf");
}

void vt::printing::reportPrintFailure(const QString& reason)
{
    vt::msg::MsgBox(QStringLiteral("No se pudo imprimir.\n") + reason, vt::msg::Buttons::Ok, vt::msg::Icon::Critical,
                    vt::msg::programTitle());
}

bool vt::printing::printJob(const vt::print::JobRequest& request, const std::function<void()>& job)
{
    if (vt::print::run(request, job))
        return true;
    // An empty reason marks a cancelled file chooser, so that case returns false without a
    // message.
    if (const QString motivo = vt::print::service().lastFailure(); !motivo.isEmpty())
        reportPrintFailure(motivo);
    return false;
}

bool PermiteCancelarImpresion() { return true; }

void EstadoProgresoImpresion(int16_t& paginas, int16_t& pagina, int16_t& avance)
{
    paginas = 0;
    pagina = 0;
    avance = 0;
}

// The kind is returned even when it is not listed and the orientation is left untouched.
int16_t OrientacionImpresion(int16_t& orientacion)
{
    switch (gTipoImpresion) {
    case 1: orientacion = 2; break;
    case 0:
    case 2:
    case 3:
    case 4:
    case 9:
    case 10: orientacion = 1; break;
    default: break;
    }
    return gTipoImpresion;
}

// Reports one mismatch at a time, paper before orientation, so a second one appears only when the
// caller checks again after correcting the first. Kinds not listed accept the printer as it is.
int16_t VerificaImpresora()
{
    const vt::print::PrinterInfo i = vt::print::service().info();
    const bool carta = i.paperSize == 1;
    const bool vertical = i.orientation == 1;
    switch (gTipoImpresion) {
    case 0:
        if (gPapelCarta && !carta)
            return -7;
        if (!gPapelCarta && i.paperSize != 5)
            return -8;
        if (gExigeVertical && !vertical)
            return -9;
        if (!gExigeVertical && vertical)
            return -11;
        return 0;
    case 1:
        if (!carta)
            return -7;
        // Only books 0 and 1 insist on landscape; the others pass in either orientation.
        if ((gLibroAImprimir == 0 || gLibroAImprimir == 1) && vertical)
            return -11;
        return 0;
    case 2:
    case 3:
    case 4:
        if (!carta)
            return -7;
        if (!vertical)
            return -9;
        return 0;
    default: return 0;
    }
}
