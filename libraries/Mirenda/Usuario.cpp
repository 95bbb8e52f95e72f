// The users of the office and their types as the Mirenda library hands them out: the fields of the
// administration's user, read and written through the program's own classes.

#include "libraries/Mirenda/Usuario.h"

#include "admin/ListUsuario.h"
#include "admin/Usuario.h"
#include "libraries/deliverable/internal/Programa.h"

#define CAMPO(campo) VT_CAMPO(Mirenda::Usuario, ::Usuario, campo)

namespace vt::deliverable {

template <>
struct Programa<Mirenda::Usuario> {
    using Clase = ::Usuario;
    using Tabla =
        Campos<CAMPO(strSql), CAMPO(Id_Sesion_Asignado), CAMPO(Id_Usuario), CAMPO(ID_TIPOUSR), CAMPO(ADM_ID_USUARIO),
               CAMPO(USR_RUT), CAMPO(USR_NOMBRE), CAMPO(USR_PATERNO), CAMPO(USR_MATERNO), CAMPO(USR_LOGIN),
               CAMPO(USR_CLAVE), CAMPO(USR_CORREO), CAMPO(USR_FECHA_CREACION), CAMPO(USR_ESTADO), CAMPO(USR_PREGUNTA),
               CAMPO(USR_RESPUESTA), CAMPO(USR_FECHA_ULT_MODIF)>;
};

template <>
struct Programa<Mirenda::TipoUsuario> {
    using Clase = ::TipoUsuario;
    using Tabla = Campos<VT_CAMPO(Mirenda::TipoUsuario, ::TipoUsuario, ID_TIPOUSR),
                         VT_CAMPO(Mirenda::TipoUsuario, ::TipoUsuario, TU_DESCRIPCION)>;
};

} // namespace vt::deliverable

namespace Mirenda {

using vt::deliverable::conLista;
using vt::deliverable::conPrograma;
using vt::deliverable::guardaCopia;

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

void ListUsuario::Usuarios()
{
    conLista<::ListUsuario>(*this, [](::ListUsuario& p) { p.Usuarios(); });
}

void ListUsuario::UsuarioProd(int32_t idProd)
{
    conLista<::ListUsuario>(*this, [&](::ListUsuario& p) { p.UsuarioProd(idProd); });
}

void ListUsuario::UsuarioProdContrib(int32_t idProd, int32_t idContrib)
{
    conLista<::ListUsuario>(*this, [&](::ListUsuario& p) { p.UsuarioProdContrib(idProd, idContrib); });
}

ListUsuario::Ptr ListUsuario::Add(int32_t Id_Usuario, int16_t ID_TIPOUSR, int32_t ADM_ID_USUARIO,
                                  const QString& USR_RUT, const QString& USR_NOMBRE, const QString& USR_PATERNO,
                                  const QString& USR_MATERNO, const QString& USR_LOGIN, const QString& USR_CLAVE,
                                  const QString& USR_CORREO, const QDateTime& USR_FECHA_CREACION, int16_t USR_ESTADO,
                                  const QString& USR_PREGUNTA, const QString& USR_RESPUESTA,
                                  const QVariant& USR_FECHA_ULT_MODIF, const QString& sKey)
{
    return guardaCopia(*this,
                       ::ListUsuario().Add(Id_Usuario, ID_TIPOUSR, ADM_ID_USUARIO, USR_RUT, USR_NOMBRE, USR_PATERNO,
                                           USR_MATERNO, USR_LOGIN, USR_CLAVE, USR_CORREO, USR_FECHA_CREACION,
                                           USR_ESTADO, USR_PREGUNTA, USR_RESPUESTA, USR_FECHA_ULT_MODIF),
                       sKey);
}

bool TipoUsuario::Traer()
{
    return conPrograma(*this, [](::TipoUsuario& p) { return p.Traer(); });
}

} // namespace Mirenda
