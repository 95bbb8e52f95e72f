// clang-format off
#include "libraries/Surrow/internal/ImportacionPrograma.h"
#include "libraries/Surrow/Surrow_DATOS.h"
// clang-format on

namespace Importar {
// Each call goes straight to the program's import object, which a Nucleo holds together with the
// dialog it asks through. One Nucleo serves all calls on an instance, and the messages and log
// name come back through the caller's own QVariant references.
inline namespace entrega21 {

// The dialog outlives the import that asks through it.
struct Surrow_DATOS::Nucleo {
    vt::adminimport::PreguntaMsgYestoall pregunta;
    vt::surrow::ImportacionPrograma importacion{&pregunta};
};

Surrow_DATOS::Surrow_DATOS() : nucleo_(new Nucleo) {}

// Defaulted here because unique_ptr can delete a Nucleo only where that type is complete.
Surrow_DATOS::~Surrow_DATOS() = default;

bool Surrow_DATOS::Importar_BV2008(QVariant& Mesg_Final, QVariant& NomArchResult)
{
    return nucleo_->importacion.Importar_BV2008(Mesg_Final, NomArchResult);
}

QVariant Surrow_DATOS::Importar_Contrib(const QVariant& RutaYArch, QVariant& msgFinal, QVariant& NomArchResult)
{
    return nucleo_->importacion.Importar_Contrib(RutaYArch, msgFinal, NomArchResult);
}

QVariant Surrow_DATOS::Importar_Usuarios(const QVariant& RutaYArch, QVariant& msgFinal, QVariant& NomArchResult)
{
    return nucleo_->importacion.Importar_Usuarios(RutaYArch, msgFinal, NomArchResult);
}

} // namespace entrega21
} // namespace Importar
