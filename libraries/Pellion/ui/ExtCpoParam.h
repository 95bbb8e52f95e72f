#pragma once
// The lister of a report's parameter fields: a report template is chosen, the names of its parameters are
// added to the list, and the list can be appended to a text file. Its rules are in
// libraries/Pellion/internal/Plantillas.h.

#include "libraries/Pellion/Formulario.h"

#include <QWidget>
#include <cstdint>
#include <memory>

class QLabel;
class QListWidget;
class QPushButton;

namespace Pellion {

class PELLION_EXPORT ExtCpoParam : public QWidget {
    Q_OBJECT
public:
    explicit ExtCpoParam(QWidget* parent = nullptr);

    QString ReportPath;
    // Kept for hosts; the lister does nothing with them.
    std::shared_ptr<Formulario> Formu = std::make_shared<Formulario>();
    int16_t SectionIndex = 0;

    // Adds the parameter names of the report at ReportPath; false after showing "Error al cargar
    // reporte: " and the reason.
    bool CargaReporte();
    // Appends the list to the file, one CR LF line per name (an empty list creates the file).
    bool GrabaTexto(const QString& archivo);

private:
    void abrir();
    void grabar();
    QLabel* lblReport_;
    QListWidget* lstCod_;
};

} // namespace Pellion
