#pragma once
// The layout preview control a host places on a window: one page of a form through its report template,
// where the user moves the ticked codes or the whole sheet in steps, changes font and size, and returns to
// the configuration as loaded.  The host sets ReportPath and SectionIndex, fills Formu and calls carga;
// before saving it calls ActualizaCodigos and reads the positions from Formu's codes. From the load on,
// Formu's size, font and margins follow what the preview shows; the control saves nothing itself. Its rules
// are in libraries/Pellion/internal/FormularioPrograma.h.

#include "libraries/Pellion/Formulario.h"

#include <QWidget>

#include <cstdint>
#include <memory>

namespace Pellion {

class PELLION_EXPORT PreviewCFG : public QWidget {
    Q_OBJECT
public:
    explicit PreviewCFG(QWidget* parent = nullptr);
    ~PreviewCFG() override;

    // The full path of the report template.
    QString ReportPath() const;
    void setReportPath(const QString& ruta);
    // The report section whose fields print the codes (the program passes 2); negative: carga
    // does nothing.
    int16_t SectionIndex() const;
    void setSectionIndex(int16_t indice);
    // The layout being edited, the object itself; at start a new one in Arial 9. A null
    // replacement is refused.
    const std::shared_ptr<Formulario>& Formu() const;
    void setFormu(std::shared_ptr<Formulario> formu);

    // Loads the template with the layout; nothing when ReportPath is empty or SectionIndex
    // negative. False with numero 1 and "Error al cargar reporte: " and the reason when the
    // template cannot be shown (the report shown before stays).
    bool carga(int32_t& numero, QString& descripcion);
    // Each code of Formu takes the position of its parameter's first field on the page.
    void ActualizaCodigos();

private:
    struct Estado;
    void sigueControl();
    std::unique_ptr<Estado> d_;
};

} // namespace Pellion
