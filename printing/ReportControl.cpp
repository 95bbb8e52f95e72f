/*
 * Collects the settings of one report print and then draws its template through the print service.
 * A caller normally resets the shared control, sets file, margins, fonts and parameters, and
 * starts it with setAction(1) or PrintReport, which both end in run. run opens the template, fills
 * the parameters, picks the printer for a preview and draws. A failure leaves its number and text
 * in LastErrorNumber and LastErrorString.
 */
#include "printing/ReportControl.h"

#include "platform/print/Printers.h"
#include "printing/Despacha.h"
#include "printing/ReportTemplates.h"

namespace vt::printing {

QString CrystalReport::previewPrinter = vt::print::kPreviewPrinter;

CrystalReport& Cry()
{
    static CrystalReport control;
    return control;
}

void splitParameter(const QString& entrada, QString& nombre, QString& valor)
{
    // Only the first semicolon separates, so a value may hold others: "Giro;a;b;true" gives Giro
    // and "a;b". Without a semicolon the whole entry is the name and the value is empty.
    const int primero = entrada.indexOf(QLatin1Char(';'));
    if (primero < 0) {
        nombre = entrada;
        valor.clear();
        return;
    }
    nombre = entrada.left(primero);
    QString resto = entrada.mid(primero + 1);
    if (resto.endsWith(QLatin1String(";true"), Qt::CaseInsensitive))
        resto.chop(5);
    valor = resto;
}

void CrystalReport::Reset()
{
    *this = CrystalReport{};
    // The assignment above empties the trace too, so "Reset" is its first entry afterwards.
    // previewPrinter is static and survives a reset.
    trace << QStringLiteral("Reset");
}

void CrystalReport::setDiscardSavedData(bool v) { trace << QStringLiteral("DiscardSavedData=%1").arg(v); }

void CrystalReport::setReportFileName(const QString& path)
{
    ReportFileName = path;
    trace << QStringLiteral("ReportFileName=") + path;
}

void CrystalReport::setMargins(int left, int top)
{
    MarginLeft = left;
    MarginTop = top;
    trace << QStringLiteral("Margins=%1,%2").arg(left).arg(top);
}

void CrystalReport::setSectionFont(int entrada, const QString& texto)
{
    SectionFont[entrada] = texto;
    trace << QStringLiteral("SectionFont(%1)=").arg(entrada) + texto;
}

// A second text for the same number replaces the first. The map hands them to run in ascending
// number, whatever order they were set in.
void CrystalReport::setParameterField(int entrada, const QString& texto) { ParameterFields[entrada] = texto; }

void CrystalReport::setWindowState(int16_t estado)
{
    WindowState = estado;
    trace << QStringLiteral("WindowState=%1").arg(estado);
}

void CrystalReport::setWindowShowPrintSetupBtn(bool v) { trace << QStringLiteral("ShowPrintSetupBtn=%1").arg(v); }

void CrystalReport::setDestination(int16_t destino)
{
    Destination = destino;
    trace << QStringLiteral("Destination=%1").arg(destino);
}

bool CrystalReport::setAction(int16_t accion)
{
    trace << QStringLiteral("Action=%1").arg(accion);
    // An action other than 1 is only traced and counts as done.
    return accion != 1 || run();
}

int16_t CrystalReport::PrintReport()
{
    trace << QStringLiteral("PrintReport");
    // The error number is narrowed to 16 bits; the 20545 that run sets for a cancelled job fits.
    return run() ? int16_t(0) : int16_t(LastErrorNumber);
}

bool CrystalReport::run()
{
    // Nothing has been sent to the print service yet, so a template that cannot be opened leaves
    // the current printer alone.
    vt::report::ReportError error;
    auto doc = vt::report::ReportDocument::open(ReportFileName, error);
    if (!doc) {
        LastErrorNumber = error.number;
        LastErrorString = error.description;
        return false;
    }
    for (const auto& [entrada, texto] : ParameterFields) {
        QString nombre, valor;
        splitParameter(texto, nombre, valor);
        doc->setParameter(nombre, valor);
    }
    // The section font: "HEADER;name;size ;X;X;X;X".
    vt::print::SurfaceFont fuenteValores{QStringLiteral("Arial"), 9};
    bool soloValores = false;
    // Only entry 1 is looked at, and it needs HEADER and at least three parts. "HEADER;Courier
    // New;10 ;X;X;X;X" gives Courier New 10 and values only; without a matching entry the whole
    // template is drawn, with values in Arial 9.
    if (const auto it = SectionFont.find(1); it != SectionFont.end()) {
        const QStringList partes = it->second.split(QLatin1Char(';'));
        if (partes.size() > 2 && partes[0] == QLatin1String("HEADER")) {
            fuenteValores.name = partes[1];
            fuenteValores.size = partes[2].trimmed().toInt();
            // The official sheet is pre-printed: only the values go on paper.
            soloValores = true;
        }
    }
    auto& servicio = vt::print::service();
    const QString anterior = servicio.currentPrinter();
    // aVista is true only if the preview printer could really be selected; otherwise the job goes
    // to the current printer and there is nothing to put back.
    const bool aVista = Destination == 0 && servicio.select(previewPrinter);
    const int mx = MarginLeft, my = MarginTop;
    auto dibuja = [&] {
        auto& s = vt::print::service().surface();
        const vt::report::ReportTemplate& p = doc->plantilla();
        if (!soloValores) {
            s.setFont({QStringLiteral("Arial"), 8});
            for (const auto& l : p.lines)
                s.line(l.x1 + mx, l.y1 + my, l.x2 + mx, l.y2 + my);
            for (const auto& t : p.texts) {
                s.setCurrentX(t.left + mx);
                s.setCurrentY(t.top + my);
                s.print(t.text);
            }
        }
        // A font the surface refuses is replaced by Arial 9, so the values do not come out in the
        // label font set above.
        if (!s.setFont(fuenteValores))
            s.setFont({QStringLiteral("Arial"), 9});
        for (const auto& f : doc->section(2)) {
            const QString valor = doc->parameter(f.parameter);
            if (valor.isEmpty())
                continue;
            // Alignment 2 is right, 3 is centred, and others start at the left edge. A text 40
            // wide in a field 100 wide at left 10 starts at 70 when right-aligned and at 40 when
            // centred, plus the margin.
            const double ancho = s.textWidth(valor);
            double x = f.left + mx;
            if (f.alignment == 2)
                x += f.width - ancho;
            else if (f.alignment == 3)
                x += (f.width - ancho) / 2;
            s.setCurrentX(x);
            s.setCurrentY(f.top + my);
            s.print(valor);
        }
        s.endDocument();
    };
    const bool hecho = servicio.runJob({QStringLiteral("Formulario 29"), pdfProposal()}, dibuja);
    // Restored before the result is looked at, so a cancelled preview also gives the user's
    // printer back.
    if (aVista)
        servicio.select(anterior);
    if (!hecho) {
        // The print service answers only yes or no, so any job it did not complete is reported as
        // cancelled.
        LastErrorNumber = 20545;
        LastErrorString = QStringLiteral("Trabajo cancelado por el usuario.");
        return false;
    }
    return true;
}

} // namespace vt::printing
