#include "libraries/Tavisk/Parametro.h"

#include "admin/Parametro.h"

namespace Tavisk {

namespace {

// The library's object and the program's share their fields; each call copies them across, runs
// the program's member and copies back what it changed.
template <typename A, typename B>
void copiaParametro(const A& de, B& a)
{
    a.ID_PAR = static_cast<decltype(a.ID_PAR)>(de.ID_PAR);
    a.ID_TPA = de.ID_TPA;
    a.PAR_ANIO = de.PAR_ANIO;
    a.PAR_MES = de.PAR_MES;
    a.PAR_Valor = de.PAR_Valor;
    a.PAR_REAL = de.PAR_REAL;
}

template <typename F>
bool conPrograma(Parametro& par, F&& f)
{
    ::Parametro p;
    copiaParametro(par, p);
    const bool r = f(p);
    copiaParametro(p, par);
    return r;
}

} // namespace

bool Parametro::Traer()
{
    return conPrograma(*this, [](::Parametro& p) { return p.Traer(); });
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

bool Parametro::Eliminar(int32_t id)
{
    return conPrograma(*this, [id](::Parametro& p) { return p.Eliminar(id); });
}

} // namespace Tavisk
