// What the print dialog decides apart from its window: the output mode of its boxes, and the preparation of
// the printer for the job (page set-up, check, corrections, at most four rounds).

#include "printing/page/PrintPreparation.h"

#include "platform/msg/Messages.h"
#include "platform/print/Printers.h"
#include "printing/page/PrintJob.h"
#include "printing/page/PrinterSettings.h"
#include "printing/page/PrtWin.h"
#include "printing/page/Prtwin32.h"

std::optional<int32_t> vt::printing::outputMode(bool boxesShown, bool imprimir, bool generaHtml)
{
    if (!boxesShown)
        return 0;
    if (imprimir)
        return generaHtml ? 1 : 0;
    if (generaHtml)
        return 2;
    return std::nullopt;
}

vt::printing::Preparation vt::printing::preparePrinter(const QString& impresora)
{
    for (int intento = 1;; ++intento) {
        CalibracionImpresora calibracion;
        LeeCalibracion(impresora, calibracion);
        QString nombre = impresora;
        int16_t codigo = ConfiguraPagina(nombre, calibracion);
        if (codigo != 0) {
            MensajeEstadoImpresora(codigo);
            return Preparation::CancelOnly;
        }
        AreaPaginaPorDefecto();
        codigo = VerificaImpresora();
        if (codigo == 0)
            return Preparation::Ready;
        MensajeEstadoImpresora(codigo);
        if (codigo == -9 || codigo == -11)
            return Preparation::RetryBoth;
        CorrigeImpresora(codigo);
        if (codigo != 0)
            return Preparation::RetryBoth;
        if (intento > 3) {
            vt::msg::MsgBox(QStringLiteral("La impresora no puede ser configurada automáticamente."),
                            vt::msg::Buttons::Ok, vt::msg::Icon::Information);
            return Preparation::CancelOnly;
        }
    }
}

void CorrigeImpresora(int16_t& codigo)
{
    // Every correction starts from portrait (a refusal there is not the correction's); only
    // -11 asks for landscape again.
    vt::print::service().setOrientation(1);
    bool aceptado = true;
    switch (codigo) {
    case -9: break;
    case -11: aceptado = vt::print::service().setOrientation(2); break;
    case -7: aceptado = vt::print::service().setPaperSize(1); break;
    case -8: aceptado = vt::print::service().setPaperSize(5); break;
    default:
        MensajeEstadoImpresora(codigo);
        vt::print::service().setupDialog();
        TerminaDocumento(true);
        break;
    }
    if (!aceptado) {
        vt::msg::beep();
        vt::msg::MsgBox(QStringLiteral("Su impresora no permite setear por programa el tamaño/orientación del papel. "
                                       "Intente desde directamente desde su sistema operativo."));
        return;
    }
    codigo = 0;
}
