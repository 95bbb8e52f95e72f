// A legal representative and its links to taxpayers, with their list, as the Mirenda library hands them
// out.

#include "libraries/Mirenda/Rep_Legal.h"

#include "admin/ListRep_Legal.h"
#include "admin/Rep_Legal.h"
#include "libraries/deliverable/internal/Programa.h"

namespace vt::deliverable {

// This edition spells the names in capitals.
template <>
struct Programa<Mirenda::Rep_Legal> {
    using Clase = ::Rep_Legal;
    using Tabla =
        Campos<VT_CAMPO(Mirenda::Rep_Legal, ::Rep_Legal, ID_REP), VT_CAMPO(Mirenda::Rep_Legal, ::Rep_Legal, ID_CONTRIB),
               VT_CAMPO(Mirenda::Rep_Legal, ::Rep_Legal, REP_RUT),
               Campo<&Mirenda::Rep_Legal::REP_NOMBRE, &::Rep_Legal::REP_Nombre>,
               Campo<&Mirenda::Rep_Legal::REP_PATERNO, &::Rep_Legal::REP_Paterno>,
               Campo<&Mirenda::Rep_Legal::REP_MATERNO, &::Rep_Legal::REP_Materno>,
               VT_CAMPO(Mirenda::Rep_Legal, ::Rep_Legal, REP_ESTADO)>;
};

} // namespace vt::deliverable

namespace Mirenda {

using vt::deliverable::conLista;
using vt::deliverable::conPrograma;
using vt::deliverable::guardaCopia;

// Loads through the paired program object, so the key has to be in the fields beforehand.
bool Rep_Legal::Traer()
{
    return conPrograma(*this, [](::Rep_Legal& p) { return p.Traer(); });
}

// Takes no argument either: what it searches by comes from this object's fields.
bool Rep_Legal::TraerXRUT()
{
    return conPrograma(*this, [](::Rep_Legal& p) { return p.TraerXRUT(); });
}

// The taxpayer comes first here but second in Eliminar. Both are plain integers, so the compiler
// accepts them in the wrong order.
bool Rep_Legal::Existe(int32_t idContrib, int32_t idRep)
{
    return conPrograma(*this, [&](::Rep_Legal& p) { return p.Existe(idContrib, idRep); });
}

bool Rep_Legal::Guardar()
{
    return conPrograma(*this, [](::Rep_Legal& p) { return p.Guardar(); });
}

bool Rep_Legal::Eliminar(int32_t idRep, int32_t idContrib)
{
    // The ids come from the arguments, not from this object's ID_REP and ID_CONTRIB.
    return conPrograma(*this, [&](::Rep_Legal& p) { return p.Eliminar(idRep, idContrib); });
}

bool ListRep_Legal::Rep_Legales()
{
    // The lambda must return the program's result, because conLista's value is this method's
    // answer.
    return conLista<::ListRep_Legal>(*this, [](::ListRep_Legal& p) { return p.Rep_Legales(); });
}

bool ListRep_Legal::Rep_LegalesContrib(int32_t ID_CONTRIB)
{
    return conLista<::ListRep_Legal>(*this, [&](::ListRep_Legal& p) { return p.Rep_LegalesContrib(ID_CONTRIB); });
}

// There is no parameter for ID_CONTRIB, so a caller who needs the link to a taxpayer on the item
// has to set it apart.
ListRep_Legal::Ptr ListRep_Legal::Add(int32_t ID_REP, const QString& REP_RUT, const QString& REP_NOMBRE,
                                      const QString& REP_PATERNO, const QString& REP_MATERNO, int16_t REP_ESTADO,
                                      const QString& sKey)
{
    // The temporary program list lasts until guardaCopia is done with the item. The names pass by
    // position, so the different spelling of the fields matters only in the table above.
    return guardaCopia(*this, ::ListRep_Legal().Add(ID_REP, REP_RUT, REP_NOMBRE, REP_PATERNO, REP_MATERNO, REP_ESTADO),
                       sKey);
}

} // namespace Mirenda
