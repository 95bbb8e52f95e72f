// What the layout preview does apart from its window: applies a page layout to its report template, moves
// codes or the whole sheet in steps, reads positions back, and keeps the layout loaded as the initial
// configuration.

#include "printing/reports/LayoutPreview.h"

#include "printing/reports/ReportControl.h"

#include <cmath>

namespace vt::printing {

// std::nearbyint follows the current rounding mode, which by default takes a tie to the even
// neighbour: 2.5 gives 2 and 3.5 gives 4. Positions and margins both pass through here, so the
// same layout value lands on the same twip.
int twipsRounded(double valor) { return int(std::nearbyint(valor)); }

// Builds a separate list of codes instead of sharing the source's pointer. Formu and FormuInicial_
// are copied into each other, and ActualizaCodigos() writes positions into Formu's codes; with a
// shared list that would change the initial configuration too.
void CopiaFormulario(const Formulario& origen, Formulario& destino)
{
    destino.FontSize = origen.FontSize;
    destino.Fuente = origen.Fuente;
    destino.MargenDer = origen.MargenDer;
    destino.MargenIzq = origen.MargenIzq;
    auto lista = std::make_shared<ListCod>();
    for (const auto& c : *origen.Codigos)
        lista->Add(c->Nombre, c->NomParam, c->Izq, c->Arriba, c->Valor, c->Tipo, true);
    destino.Codigos = lista;
}

// Works on a local document until every check has passed, so a failure returns with report_, Formu
// and FormuInicial_ as they were. An empty path or a negative section counts as success with
// nothing loaded.
bool LayoutPreview::carga(const QString& fuente, const QString& tamano, vt::report::ReportError& error)
{
    error = {};
    if (ReportPath.isEmpty() || SectionIndex < 0)
        return true;
    auto falla = [&](const QString& texto) {
        error = {1, QStringLiteral("Error al cargar reporte: ") + texto};
        return false;
    };
    vt::report::ReportError motor;
    auto doc = vt::report::ReportDocument::open(ReportPath, motor);
    if (!doc)
        return falla(motor.description);
    if (!vt::report::ReportDocument::validSection(SectionIndex))
        return falla(QStringLiteral("Índice de sección fuera de rango"));
    for (const auto& c : *Formu.Codigos) {
        if (!doc->setParameter(c->NomParam, c->Valor))
            return falla(QStringLiteral("No existe el parámetro ") + c->NomParam);
    }
    // From here nothing fails. The order matters: the codes are placed and the margins set before
    // the font step, which reads the margins back into Formu, and only then is Formu copied as the
    // initial configuration.
    report_ = std::move(doc);
    PosicionaCodigos();
    report_->leftMargin = twipsRounded(Formu.MargenIzq);
    // The top margin travels in MargenDer, here and in the other methods that read or write it.
    report_->topMargin = twipsRounded(Formu.MargenDer);
    AplicaFuenteReporte(fuente, tamano);
    CopiaFormulario(Formu, FormuInicial_);
    // The copy still holds negative coordinates for codes left where the template has them; this
    // replaces them with the real positions, so a restore can put those fields back.
    RegistraPosicionesIniciales();
    return true;
}

// Places all the section's fields that carry a code's parameter. A negative coordinate keeps the
// template's own, separately for each axis: Izq -1 with Arriba 500 changes the top alone. When two
// codes name the same parameter, the later one wins.
void LayoutPreview::PosicionaCodigos()
{
    for (auto& o : report_->section(SectionIndex)) {
        for (const auto& c : *Formu.Codigos) {
            if (c->NomParam != o.parameter)
                continue;
            if (c->Izq >= 0)
                o.left = twipsRounded(c->Izq);
            if (c->Arriba >= 0)
                o.top = twipsRounded(c->Arriba);
            o.backColor = vt::report::kBlanco;
            o.borderColor = vt::report::kNegro;
        }
    }
}

void LayoutPreview::RegistraPosicionesIniciales()
{
    // The last field of a parameter wins, so the initial configuration holds what is shown.
    for (const auto& c : *FormuInicial_.Codigos) {
        for (const auto& o : report_->section(SectionIndex)) {
            if (o.parameter == c->NomParam) {
                c->Izq = o.left;
                c->Arriba = o.top;
            }
        }
    }
}

void LayoutPreview::AplicaFuenteReporte(const QString& fuente, const QString& tamano)
{
    if (!report_)
        return;
    // Both values are needed to touch the fields; Formu is brought up to date in either case.
    if (!fuente.isEmpty() && !tamano.isEmpty()) {
        for (auto& o : report_->section(SectionIndex)) {
            o.fontName = fuente;
            o.fontSize = tamano.toInt();
        }
    }
    RecogeConfiguracion(fuente, tamano);
}

void LayoutPreview::RecogeConfiguracion(const QString& fuente, const QString& tamano)
{
    Formu.FontSize = tamano.isEmpty() ? int16_t(9) : int16_t(tamano.toInt());
    Formu.Fuente = fuente.isEmpty() ? QStringLiteral("Arial") : fuente;
    Formu.MargenIzq = report_->leftMargin;
    Formu.MargenDer = report_->topMargin;
}

bool LayoutPreview::imprime(const QString& titulo, int calibracionX, int calibracionY)
{
    if (!report_)
        return false;
    // The margins carry the shown sheet's moves; the calibration moves the printed copy only.
    vt::report::ReportDocument copia = *report_;
    copia.leftMargin += calibracionX;
    copia.topMargin += calibracionY;
    return vt::report::printFieldPage(copia, titulo);
}

// moveCodes() changes the report's fields and not Formu, so this has to run before Formu's
// positions are used elsewhere. A code without a field in the report keeps its values.
void LayoutPreview::ActualizaCodigos()
{
    if (!report_)
        return;
    for (const auto& c : *Formu.Codigos) {
        if (const auto* o = report_->firstField(c->NomParam)) {
            c->Izq = o->left;
            c->Arriba = o->top;
        }
    }
}

QStringList LayoutPreview::moveCodes(const QStringList& parametros, Direccion direccion, int paso)
{
    QStringList mensajes;
    if (!report_)
        return mensajes;
    for (const QString& p : parametros) {
        auto* o = report_->firstField(p);
        if (!o)
            continue;
        // A reference to the coordinate itself, so the assignments below move the field.
        int& eje = direccion == Direccion::Arriba || direccion == Direccion::Abajo ? o->top : o->left;
        const int signo = direccion == Direccion::Arriba || direccion == Direccion::Izquierda ? -1 : 1;
        // A code that would pass zero stops at the edge: at 30, a step of 50 to the left gives 0
        // and a message. At 50 the same step gives 0 without one.
        if (eje + signo * paso < 0) {
            mensajes << QStringLiteral("Ha llegado al límite de movimiento para este código.");
            eje = 0;
        } else {
            eje += signo * paso;
        }
    }
    return mensajes;
}

QString LayoutPreview::moveSheet(Direccion direccion, int paso)
{
    if (!report_)
        return {};
    const bool vertical = direccion == Direccion::Arriba || direccion == Direccion::Abajo;
    int& margen = vertical ? report_->topMargin : report_->leftMargin;
    const int signo = direccion == Direccion::Arriba || direccion == Direccion::Izquierda ? -1 : 1;
    // Unlike a code, the sheet is not taken to the edge: a margin of 30 with a step of 50 towards
    // zero stays at 30.
    if (margen + signo * paso < 0)
        return vertical ? QStringLiteral("Ha llegado al mímino admitido para el Margen Superior.")
                        : QStringLiteral("Ha llegado al mímino admitido para el Margen Izquierdo.");
    margen += signo * paso;
    Formu.MargenIzq = report_->leftMargin;
    Formu.MargenDer = report_->topMargin;
    return {};
}

// The codes come first in Formu and are then applied to the fields, followed by font, size and
// margins. Formu gets a new list of codes, so pointers taken from the former list no longer belong
// to the layout.
void LayoutPreview::RestauraConfiguracionInicial()
{
    if (!report_)
        return;
    CopiaFormulario(FormuInicial_, Formu);
    PosicionaCodigos();
    for (auto& o : report_->section(SectionIndex)) {
        o.fontName = Formu.Fuente;
        o.fontSize = Formu.FontSize;
    }
    report_->leftMargin = twipsRounded(Formu.MargenIzq);
    report_->topMargin = twipsRounded(Formu.MargenDer);
}

} // namespace vt::printing
