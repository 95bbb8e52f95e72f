// The layout of one page printed through a report template, as the Pellion library hands it out: the page
// (Formulario) with its font, size and margins, and its list of codes (ListCod of Codigo), each tied by
// parameter name to a field of the template.

#include "libraries/Pellion/Formulario.h"

#include "libraries/Pellion/internal/FormularioPrograma.h"

namespace Pellion {

ListCod::Ptr ListCod::Add(const QString& Nombre, const QString& NomParam, double Izq, double Arriba,
                          const QString& Valor, int16_t Tipo, bool Visible, const QString& sKey)
{
    ::ListCod programa;
    return vt::deliverable::guardaCopia(*this, programa.Add(Nombre, NomParam, Izq, Arriba, Valor, Tipo, Visible), sKey);
}

} // namespace Pellion

namespace vt::pellion {

std::shared_ptr<::ListCod> listaPrograma(const Pellion::ListCod* lista)
{
    auto p = std::make_shared<::ListCod>();
    if (!lista)
        return p;
    for (const auto& c : *lista)
        vt::deliverable::Programa<Pellion::Codigo>::Tabla::haciaPrograma(*c, *p->Add({}, {}, 0, 0, {}, 0));
    return p;
}

std::shared_ptr<Pellion::ListCod> listaBiblioteca(const ::ListCod& lista)
{
    auto l = std::make_shared<Pellion::ListCod>();
    for (const auto& c : lista)
        vt::deliverable::guardaCopia(*l, c, QString());
    return l;
}

} // namespace vt::pellion
