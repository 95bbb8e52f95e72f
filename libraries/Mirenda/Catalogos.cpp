// The register's catalogues as the Mirenda library hands them out: activities and communes of a year,
// regions (always the older list) and taxpayer types (always the older catalogue), each with its list keyed
// by id.

#include "libraries/Mirenda/Catalogos.h"

#include "admin/Actividad.h"
#include "admin/Comuna.h"
#include "admin/ListActividad.h"
#include "admin/ListComuna.h"
#include "admin/ListRegion.h"
#include "admin/ListTipoContrib.h"
#include "admin/Region.h"
#include "admin/TipoContribuyente.h"
#include "libraries/deliverable/internal/Programa.h"

namespace vt::deliverable {

// Each library class is a plain holder of fields, and the work is done by the program's class of
// the same name in the global namespace. The Programa specialisations pair the two classes and
// list the fields they share. Traer goes through conPrograma and the list fills through conLista,
// each handing a lambda the program object on which to call the real method. Add has a program
// list build the item and guardaCopia keep it here under the caller's key. The specialisations
// must stay above the methods, since a template has to be specialised before the first use that
// would instantiate it.
template <>
struct Programa<Mirenda::Actividad> {
    using Clase = ::Actividad;
    using Tabla = Campos<
        VT_CAMPO(Mirenda::Actividad, ::Actividad, ID_ACTIV), VT_CAMPO(Mirenda::Actividad, ::Actividad, ACT_CODIGO),
        VT_CAMPO(Mirenda::Actividad, ::Actividad, ACT_ANIO), VT_CAMPO(Mirenda::Actividad, ::Actividad, ACT_DESCRIPCION),
        VT_CAMPO(Mirenda::Actividad, ::Actividad, ACT_ESTADO)>;
};

// ID_REGION is carried along with the commune's own id, so an item still tells its region after a
// fill that took every region.
template <>
struct Programa<Mirenda::Comuna> {
    using Clase = ::Comuna;
    using Tabla = Campos<VT_CAMPO(Mirenda::Comuna, ::Comuna, ID_COMUNA), VT_CAMPO(Mirenda::Comuna, ::Comuna, ID_REGION),
                         VT_CAMPO(Mirenda::Comuna, ::Comuna, COM_NOMBRE), VT_CAMPO(Mirenda::Comuna, ::Comuna, COM_ANIO),
                         VT_CAMPO(Mirenda::Comuna, ::Comuna, COM_ESTADO)>;
};

template <>
struct Programa<Mirenda::Region> {
    using Clase = ::Region;
    using Tabla =
        Campos<VT_CAMPO(Mirenda::Region, ::Region, ID_REGION), VT_CAMPO(Mirenda::Region, ::Region, REG_NOMBRE),
               VT_CAMPO(Mirenda::Region, ::Region, REG_ESTADO)>;
};

template <>
struct Programa<Mirenda::TipoContribuyente> {
    using Clase = ::TipoContribuyente;
    using Tabla = Campos<VT_CAMPO(Mirenda::TipoContribuyente, ::TipoContribuyente, ID_TIPOCONTRIB),
                         VT_CAMPO(Mirenda::TipoContribuyente, ::TipoContribuyente, TC_DESCRIPCION),
                         VT_CAMPO(Mirenda::TipoContribuyente, ::TipoContribuyente, TC_ESTADO)>;
};

} // namespace vt::deliverable

namespace Mirenda {

using vt::deliverable::conLista;
using vt::deliverable::conPrograma;
using vt::deliverable::guardaCopia;

// Takes no argument, so the key must already be in the object's fields before the call.
bool Actividad::Traer()
{
    // The leading :: is needed: inside this namespace a bare Actividad is the library's class, not
    // the program's.
    return conPrograma(*this, [](::Actividad& p) { return p.Traer(); });
}

void ListActividad::ActividadesAnio(int16_t ANIO)
{
    // ANIO is captured by reference, which holds only because the lambda runs before this method
    // returns.
    conLista<::ListActividad>(*this, [&](::ListActividad& p) { p.ActividadesAnio(ANIO); });
}

void ListActividad::ActividadesBusq(int16_t ANIO, const QString& Txt, const QString& Cod)
{
    // Both texts are always passed on, and the program list chooses between them. With Txt "pan"
    // and Cod "0111" the search goes by description and Cod has no effect.
    conLista<::ListActividad>(*this, [&](::ListActividad& p) { p.ActividadesBusq(ANIO, Txt, Cod); });
}

ListActividad::Ptr ListActividad::Add(int32_t ID_ACTIV, const QString& ACT_CODIGO, int16_t ACT_ANIO,
                                      const QString& ACT_DESCRIPCION, int16_t ACT_ESTADO, const QString& sKey)
{
    // The temporary program list lives until the end of the whole expression, so its item is still
    // there while guardaCopia works. sKey goes to guardaCopia alone, as the key belongs to this
    // list and not to the temporary one.
    return guardaCopia(*this, ::ListActividad().Add(ID_ACTIV, ACT_CODIGO, ACT_ANIO, ACT_DESCRIPCION, ACT_ESTADO), sKey);
}

bool Comuna::Traer()
{
    return conPrograma(*this, [](::Comuna& p) { return p.Traer(); });
}

void ListComuna::ComunasAnio(int16_t ANIO, int32_t ID_REGION)
{
    // ComunasAnio(2020) arrives here as (2020, 0) through the default argument, and so takes the
    // communes of every region.
    conLista<::ListComuna>(*this, [&](::ListComuna& p) { p.ComunasAnio(ANIO, ID_REGION); });
}

ListComuna::Ptr ListComuna::Add(int32_t ID_COMUNA, int32_t ID_REGION, const QString& COM_NOMBRE, int16_t COM_ANIO,
                                int16_t COM_ESTADO, const QString& sKey)
{
    return guardaCopia(*this, ::ListComuna().Add(ID_COMUNA, ID_REGION, COM_NOMBRE, COM_ANIO, COM_ESTADO), sKey);
}

bool Region::Traer()
{
    return conPrograma(*this, [](::Region& p) { return p.Traer(); });
}

void ListRegion::Regiones()
{
    conLista<::ListRegion>(*this, [](::ListRegion& p) { p.Regiones(); });
}

ListRegion::Ptr ListRegion::Add(int32_t ID_REGION, const QString& REG_NOMBRE, int16_t REG_ESTADO, const QString& sKey)
{
    return guardaCopia(*this, ::ListRegion().Add(ID_REGION, REG_NOMBRE, REG_ESTADO), sKey);
}

bool TipoContribuyente::Traer()
{
    return conPrograma(*this, [](::TipoContribuyente& p) { return p.Traer(); });
}

// The older catalogue whatever the year: the year takes no part in this edition.
void ListTipoContrib::TiposContrib()
{
    // The program's method wants a year, and the fixed 0 stands in that place so that callers need
    // not give one.
    conLista<::ListTipoContrib>(*this, [](::ListTipoContrib& p) { p.TiposContrib(0); });
}

void ListTipoContrib::TiposContribXPersona(const QString& Persona)
{
    // Passes the same 0 as TiposContrib, so both fills read the same catalogue and differ only by
    // Persona.
    conLista<::ListTipoContrib>(*this, [&](::ListTipoContrib& p) { p.TiposContribXPersona(Persona, 0); });
}

ListTipoContrib::Ptr ListTipoContrib::Add(int32_t ID_TIPOCONTRIB, const QString& TC_DESCRIPCION, int16_t TC_ESTADO,
                                          const QString& sKey)
{
    return guardaCopia(*this, ::ListTipoContrib().Add(ID_TIPOCONTRIB, TC_DESCRIPCION, TC_ESTADO), sKey);
}

} // namespace Mirenda
