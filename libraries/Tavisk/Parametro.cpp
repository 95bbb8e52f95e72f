// The monthly economic parameters and their types, with their lists, as the Tavisk library hands them out,
// read and written through the program's own classes.

#include "libraries/Tavisk/Parametro.h"

#include "admin/ListParametro.h"
#include "admin/ListTipoParametro.h"
#include "admin/Parametro.h"
#include "admin/TipoParametro.h"
#include "libraries/deliverable/internal/Programa.h"

// Runs the program's parameter classes on behalf of the library's: a single object's fields are
// copied into a program object, the member of the same name runs there, and the fields are copied
// back whatever it returned. A list sends its items across first and takes back only those the
// fill added. Both directions follow the field tables below, which must be specialised before the
// methods that instantiate them.
#define CAMPO(campo) VT_CAMPO(Tavisk::Parametro, ::Parametro, campo)

namespace vt::deliverable {

// A field left out of Tabla would travel in neither direction: the program would see its default
// and the caller's value would stay as it was.
template <>
struct Programa<Tavisk::Parametro> {
    using Clase = ::Parametro;
    using Tabla =
        Campos<CAMPO(ID_PAR), CAMPO(ID_TPA), CAMPO(PAR_ANIO), CAMPO(PAR_MES), CAMPO(PAR_Valor), CAMPO(PAR_REAL)>;
};

template <>
struct Programa<Tavisk::TipoParametro> {
    using Clase = ::TipoParametro;
    using Tabla = Campos<VT_CAMPO(Tavisk::TipoParametro, ::TipoParametro, ID_TPA),
                         VT_CAMPO(Tavisk::TipoParametro, ::TipoParametro, TPA_DESCRIPCION)>;
};

} // namespace vt::deliverable

namespace Tavisk {

using vt::deliverable::conLista;
using vt::deliverable::conPrograma;
using vt::deliverable::guardaCopia;

bool Parametro::Traer()
{
    return conPrograma(*this, [](::Parametro& p) { return p.Traer(); });
}

// The index is the month itself, so valor_mes[12] reaches meses[12] as December and slot 0 stays
// apart from January. The copy is needed because the program's member takes its own array type
// with bounds 0 to 12.
bool Parametro::GuardarUTMFACTOR(int16_t Anio, int16_t Tipo, const std::array<double, 13>& valor_mes)
{
    vt::IndexedArray<double, 0, 12> meses;
    for (int m = 0; m <= 12; ++m)
        meses[m] = valor_mes[static_cast<size_t>(m)];
    return conPrograma(*this, [&](::Parametro& p) { return p.GuardarUTMFACTOR(Anio, Tipo, meses); });
}

bool Parametro::Guardar()
{
    return conPrograma(*this, [](::Parametro& p) { return p.Guardar(); });
}

bool Parametro::GuardarXMesTipoAnio()
{
    return conPrograma(*this, [](::Parametro& p) { return p.GuardarXMesTipoAnio(); });
}

bool Parametro::Actualizar()
{
    return conPrograma(*this, [](::Parametro& p) { return p.Actualizar(); });
}

// The row is chosen by id, not by the object's ID_PAR, though the object's fields still go across
// and back.
bool Parametro::Eliminar(int32_t id)
{
    return conPrograma(*this, [id](::Parametro& p) { return p.Eliminar(id); });
}

// With three items held, the program's list starts with those three and the copy back begins at
// position 4; items already held are not refreshed.
void ListParametro::Parametros()
{
    conLista<::ListParametro>(*this, [](::ListParametro& p) { p.Parametros(); });
}

void ListParametro::ParametrosAnioTipo(int16_t Anio, int16_t Tipo)
{
    conLista<::ListParametro>(*this, [&](::ListParametro& p) { p.ParametrosAnioTipo(Anio, Tipo); });
}

void ListParametro::ParIPCOCTNOVDICAnt(int16_t Anio, int16_t Tipo)
{
    conLista<::ListParametro>(*this, [&](::ListParametro& p) { p.ParIPCOCTNOVDICAnt(Anio, Tipo); });
}

void ListParametro::ParUTMDICAnt(int16_t Anio, int16_t Tipo)
{
    conLista<::ListParametro>(*this, [&](::ListParametro& p) { p.ParUTMDICAnt(Anio, Tipo); });
}

void ListParametro::ParXAnioTipoy2Ant(int16_t Anio, int16_t Tipo)
{
    conLista<::ListParametro>(*this, [&](::ListParametro& p) { p.ParXAnioTipoy2Ant(Anio, Tipo); });
}

void ListParametro::ParXAnioTipoy1Pos(int16_t Anio, int16_t Tipo)
{
    conLista<::ListParametro>(*this, [&](::ListParametro& p) { p.ParXAnioTipoy1Pos(Anio, Tipo); });
}

// The program's Add runs on a temporary empty list and without the key, so sKey is checked against
// this list alone, in guardaCopia. An empty sKey keeps the item, reachable by position only.
ListParametro::Ptr ListParametro::Add(int32_t ID_PAR, int16_t ID_TPA, int16_t PAR_ANIO, int16_t PAR_MES,
                                      double PAR_VALOR, int16_t PAR_REAL, const QString& sKey)
{
    // This edition keeps the values as given.
    return guardaCopia(
        *this, ::ListParametro(vt::admin::Edition::Older).Add(ID_PAR, ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR, PAR_REAL),
        sKey);
}

bool TipoParametro::Traer()
{
    return conPrograma(*this, [](::TipoParametro& p) { return p.Traer(); });
}

bool TipoParametro::Actualizar(const QString& Nombre, int16_t ID)
{
    return conPrograma(*this, [&](::TipoParametro& p) { return p.Actualizar(Nombre, ID); });
}

void ListTipoParametro::TiposParam()
{
    conLista<::ListTipoParametro>(*this, [](::ListTipoParametro& p) { p.TiposParam(); });
}

// Works as ListParametro::Add does: a temporary program list makes the item, and its copy is kept
// here under sKey.
ListTipoParametro::Ptr ListTipoParametro::Add(int16_t ID_TPA, const QString& TPA_DESCRIPCION, const QString& sKey)
{
    return guardaCopia(*this, ::ListTipoParametro().Add(ID_TPA, TPA_DESCRIPCION), sKey);
}

} // namespace Tavisk
