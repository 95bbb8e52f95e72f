#pragma once
// What the layout preview does apart from its window: applies a page layout to its report
// template, moves codes or the whole sheet in steps, reads positions back, and keeps the layout
// loaded as the initial configuration. Messages are returned for the window to show.

#include "printing/page/PrintLayout.h"
#include "printing/reports/ReportTemplates.h"

#include <QStringList>
#include <optional>

namespace vt::printing {

enum class Direccion { Arriba, Izquierda, Derecha, Abajo };

class LayoutPreview {
public:
    QString ReportPath;
    Formulario Formu = arial();
    int16_t SectionIndex = 0;

    // Opens the template and applies the layout; nothing when ReportPath is empty or
    // SectionIndex negative. Fails with number 1 and "Error al cargar reporte: " + the engine's
    // text, keeping the report shown before. `fuente`/`tamano` are what the font lists select
    // (empty when nothing matches); they go on the fields and into Formu.
    bool carga(const QString& fuente, const QString& tamano, vt::report::ReportError& error);
    bool loaded() const { return report_.has_value(); }
    vt::report::ReportDocument* report() { return report_ ? &*report_ : nullptr; }

    // Every field's position into the codes that fill it (first field of the parameter).
    void ActualizaCodigos();
    // Moves the first field of each named parameter; the limit message for each that would pass 0.
    QStringList moveCodes(const QStringList& parametros, Direccion direccion, int paso);
    // Moves the sheet through the margins; the limit message when refused (nothing moves).
    QString moveSheet(Direccion direccion, int paso);
    // Font and size on every field of the section, then into Formu (empty: Arial / 9, unchanged).
    void AplicaFuenteReporte(const QString& fuente, const QString& tamano);
    // Back to the layout as loaded.
    void RestauraConfiguracionInicial();
    // Prints the page as shown on the current printer, every item moved by the printer's
    // calibration (twips). False when nothing was printed or nothing is loaded; the printer
    // service's lastFailure() then says why.
    bool imprime(const QString& titulo, int calibracionX, int calibracionY);
    const Formulario& initial() const { return FormuInicial_; }

private:
    static Formulario arial()
    {
        Formulario f;
        f.Fuente = QStringLiteral("Arial");
        return f;
    }
    void PosicionaCodigos();
    void RecogeConfiguracion(const QString& fuente, const QString& tamano);
    void RegistraPosicionesIniciales();

    std::optional<vt::report::ReportDocument> report_;
    Formulario FormuInicial_;
};

// Copies settings and codes (new codes, all visible, no keys); the target keeps its name.
void CopiaFormulario(const Formulario& origen, Formulario& destino);
// Twips rounded half to even, as the engine takes them.
int twipsRounded(double valor);

} // namespace vt::printing
