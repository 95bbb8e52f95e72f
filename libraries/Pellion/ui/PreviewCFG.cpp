// The layout preview control a host places on a window: one page of a form through its report template,
// where the user moves the ticked codes or the whole sheet in steps, changes font and size, and returns to
// the configuration as loaded. Its rules are in libraries/Pellion/internal/FormularioPrograma.h.

#include "libraries/Pellion/ui/PreviewCFG.h"

#include "libraries/Pellion/internal/FormularioPrograma.h"
#include "libraries/Pellion/internal/Plantillas.h"
#include "printing/ui/PreviewCFG.h"

#include <QVBoxLayout>

namespace Pellion {

// The program's control works on a layout of its own: the host's is copied into it at each load
// and read back from it whenever the control changes it.
struct PreviewCFG::Estado {
    ::PreviewCFG* control = nullptr;
    std::shared_ptr<Formulario> formu = std::make_shared<Formulario>();
    // The code list last handed to the control; another one there means it replaced the codes.
    std::shared_ptr<::ListCod> enviada;
};

PreviewCFG::PreviewCFG(QWidget* parent) : QWidget(parent), d_(std::make_unique<Estado>())
{
    setObjectName(QStringLiteral("PreviewCFG"));
    d_->control = new ::PreviewCFG(this);
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(d_->control);
    vt::pellion::AjustesFormulario::haciaBiblioteca(d_->control->Formu, *d_->formu);
    d_->enviada = d_->control->Formu.Codigos;
    connect(d_->control, &::PreviewCFG::formuChanged, this, &PreviewCFG::sigueControl);
}

PreviewCFG::~PreviewCFG() = default;

QString PreviewCFG::ReportPath() const { return d_->control->ReportPath; }
void PreviewCFG::setReportPath(const QString& ruta) { d_->control->ReportPath = ruta; }
int16_t PreviewCFG::SectionIndex() const { return d_->control->SectionIndex; }
void PreviewCFG::setSectionIndex(int16_t indice) { d_->control->SectionIndex = indice; }
const std::shared_ptr<Formulario>& PreviewCFG::Formu() const { return d_->formu; }

void PreviewCFG::setFormu(std::shared_ptr<Formulario> formu)
{
    if (formu)
        d_->formu = std::move(formu);
}

bool PreviewCFG::carga(int32_t& numero, QString& descripcion)
{
    vt::pellion::registraPlantillas();
    ::Formulario& programa = d_->control->Formu;
    vt::pellion::AjustesFormulario::haciaPrograma(*d_->formu, programa);
    programa.Codigos = d_->enviada = vt::pellion::listaPrograma(d_->formu->Codigos.get());
    vt::report::ReportError error;
    const bool ok = d_->control->carga(error);
    vt::pellion::AjustesFormulario::haciaBiblioteca(programa, *d_->formu);
    numero = error.number;
    descripcion = error.description;
    return ok;
}

void PreviewCFG::ActualizaCodigos()
{
    // The host's codes as they stand now, positioned by the program and read back one for one.
    const Formulario& f = *d_->formu;
    d_->control->Formu.Codigos = d_->enviada = vt::pellion::listaPrograma(f.Codigos.get());
    d_->control->ActualizaCodigos();
    for (int i = 1; f.Codigos && i <= f.Codigos->Count(); ++i) {
        const auto leido = d_->enviada->Item(i);
        f.Codigos->Item(i)->Izq = leido->Izq;
        f.Codigos->Item(i)->Arriba = leido->Arriba;
    }
}

void PreviewCFG::sigueControl()
{
    const ::Formulario& programa = d_->control->Formu;
    vt::pellion::AjustesFormulario::haciaBiblioteca(programa, *d_->formu);
    if (programa.Codigos != d_->enviada) {
        d_->formu->Codigos = vt::pellion::listaBiblioteca(*programa.Codigos);
        d_->enviada = programa.Codigos;
    }
}

} // namespace Pellion
