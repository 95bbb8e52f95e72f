#include "libraries/Mirenda/Usuario.h"

#include "admin/Usuario.h"

namespace Mirenda {

namespace {

// The library's object and the program's share their fields; each call copies them across, runs
// the program's member and copies back what it changed.
template <typename A, typename B>
void copiaUsuario(const A& de, B& a)
{
    a.strSql = de.strSql;
    a.Id_Sesion_Asignado = de.Id_Sesion_Asignado;
    a.Id_Usuario = de.Id_Usuario;
    a.ID_TIPOUSR = de.ID_TIPOUSR;
    a.ADM_ID_USUARIO = de.ADM_ID_USUARIO;
    a.USR_RUT = de.USR_RUT;
    a.USR_NOMBRE = de.USR_NOMBRE;
    a.USR_PATERNO = de.USR_PATERNO;
    a.USR_MATERNO = de.USR_MATERNO;
    a.USR_LOGIN = de.USR_LOGIN;
    a.USR_CLAVE = de.USR_CLAVE;
    a.USR_CORREO = de.USR_CORREO;
    a.USR_FECHA_CREACION = de.USR_FECHA_CREACION;
    a.USR_ESTADO = de.USR_ESTADO;
    a.USR_PREGUNTA = de.USR_PREGUNTA;
    a.USR_RESPUESTA = de.USR_RESPUESTA;
    a.USR_FECHA_ULT_MODIF = de.USR_FECHA_ULT_MODIF;
}

template <typename F>
auto conPrograma(Usuario& u, F&& f)
{
    ::Usuario p;
    copiaUsuario(u, p);
    auto r = f(p);
    copiaUsuario(p, u);
    return r;
}

} // namespace

bool Usuario::Traer()
{
    return conPrograma(*this, [](::Usuario& p) { return p.Traer(); });
}

bool Usuario::Existe(const QString& RUT, int32_t idUsuario)
{
    return conPrograma(*this, [&](::Usuario& p) { return p.Existe(RUT, idUsuario); });
}

bool Usuario::ExisteLogin(const QString& Login, int32_t idUsuario)
{
    return conPrograma(*this, [&](::Usuario& p) { return p.ExisteLogin(Login, idUsuario); });
}

bool Usuario::ExisteOtroAdmin(int32_t idUsuario)
{
    return conPrograma(*this, [&](::Usuario& p) { return p.ExisteOtroAdmin(idUsuario); });
}

bool Usuario::Guardar()
{
    return conPrograma(*this, [](::Usuario& p) { return p.Guardar(); });
}

bool Usuario::Eliminar(int32_t idUsuario)
{
    return conPrograma(*this, [&](::Usuario& p) { return p.Eliminar(idUsuario); });
}

bool Usuario::Login(const QString& login, const QString& clave, int32_t ID_PROD)
{
    return conPrograma(*this, [&](::Usuario& p) { return p.Login(login, clave, ID_PROD); });
}

bool Usuario::Logout(int32_t Id_Sesion, int32_t ID_PROD)
{
    return conPrograma(*this, [&](::Usuario& p) { return p.Logout(Id_Sesion, ID_PROD); });
}

bool Usuario::LoginExterno(int32_t idUsuario)
{
    return conPrograma(*this, [&](::Usuario& p) { return p.LoginExterno(idUsuario); });
}

bool Usuario::ADDProd(int32_t idUsuario, int32_t ID_PROD)
{
    return conPrograma(*this, [&](::Usuario& p) { return p.ADDProd(idUsuario, ID_PROD); });
}

bool Usuario::DELProd(int32_t idUsuario, int32_t ID_PROD)
{
    return conPrograma(*this, [&](::Usuario& p) { return p.DELProd(idUsuario, ID_PROD); });
}

bool Usuario::ADDContrib(int32_t idUsuario, int32_t ID_CONTRIB, int32_t admIdUsuario)
{
    return conPrograma(*this, [&](::Usuario& p) { return p.ADDContrib(idUsuario, ID_CONTRIB, admIdUsuario); });
}

bool Usuario::DELContrib(int32_t idUsuario, int32_t ID_CONTRIB)
{
    return conPrograma(*this, [&](::Usuario& p) { return p.DELContrib(idUsuario, ID_CONTRIB); });
}

int32_t Usuario::TotalUsrActivos(int32_t ID_PROD, int32_t& idUsuario)
{
    return conPrograma(*this, [&](::Usuario& p) { return p.TotalUsrActivos(ID_PROD, idUsuario); });
}

int32_t Usuario::TotalUsr()
{
    return conPrograma(*this, [](::Usuario& p) { return p.TotalUsr(); });
}

int32_t Usuario::IdUnicoUsuario()
{
    return conPrograma(*this, [](::Usuario& p) { return p.IdUnicoUsuario(); });
}

int32_t Usuario::TotalUsrADMActivos()
{
    return conPrograma(*this, [](::Usuario& p) { return p.TotalUsrADMActivos(); });
}

bool TipoUsuario::Traer()
{
    ::TipoUsuario p;
    p.ID_TIPOUSR = ID_TIPOUSR;
    const bool ok = p.Traer();
    ID_TIPOUSR = p.ID_TIPOUSR;
    TU_DESCRIPCION = p.TU_DESCRIPCION;
    return ok;
}

} // namespace Mirenda
