// ParamControl: the control on which a host keeps the monthly economic parameters (IPC points, UF, UTM),
// sees the update factors, the IPC variation table and the year's income-tax brackets.

#include "libraries/Pellion/ui/ParamControl.h"

#include "admin/ui/ParamControl2018.h"

#include <QVBoxLayout>

namespace Pellion {

ParamControl::ParamControl(QWidget* parent)
    : QWidget(parent), control_(new ParamControl2018(this, vt::admin::Edition::Older))
{
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(control_);
}

// The program's control stores what is left to store as it is destroyed with this widget.
ParamControl::~ParamControl() = default;

int16_t ParamControl::Codigo_Producto() const { return control_->Codigo_Producto; }
void ParamControl::setCodigo_Producto(int16_t valor) { control_->Codigo_Producto = valor; }
int16_t ParamControl::ID_Contribuyente() const { return control_->ID_Contribuyente; }
void ParamControl::setID_Contribuyente(int16_t valor) { control_->ID_Contribuyente = valor; }
int16_t ParamControl::ID_Producto() const { return control_->ID_Producto; }
void ParamControl::setID_Producto(int16_t valor) { control_->ID_Producto = valor; }
int16_t ParamControl::MesINI_Act() const { return control_->MesINI_Act; }
void ParamControl::setMesINI_Act(int16_t valor) { control_->MesINI_Act = valor; }
int16_t ParamControl::MesFIN_Act() const { return control_->MesFIN_Act; }
void ParamControl::setMesFIN_Act(int16_t valor) { control_->MesFIN_Act = valor; }

void ParamControl::ActivarControl() { control_->ActivarControl(); }

} // namespace Pellion
