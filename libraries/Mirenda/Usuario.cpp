#include "libraries/Mirenda/Usuario.h"

#include "admin/Usuario.h"

namespace Mirenda {

bool Usuario::Traer()
{
    ::Usuario u;
    u.Id_Usuario = Id_Usuario;
    if (!u.Traer())
        return false;
    Id_Usuario = u.Id_Usuario;
    ID_TIPOUSR = u.ID_TIPOUSR;
    ADM_ID_USUARIO = u.ADM_ID_USUARIO;
    USR_RUT = u.USR_RUT;
    USR_NOMBRE = u.USR_NOMBRE;
    USR_PATERNO = u.USR_PATERNO;
    USR_MATERNO = u.USR_MATERNO;
    USR_LOGIN = u.USR_LOGIN;
    USR_CLAVE = u.USR_CLAVE;
    USR_CORREO = u.USR_CORREO;
    USR_FECHA_CREACION = u.USR_FECHA_CREACION;
    USR_ESTADO = u.USR_ESTADO;
    USR_PREGUNTA = u.USR_PREGUNTA;
    USR_RESPUESTA = u.USR_RESPUESTA;
    USR_FECHA_ULT_MODIF = u.USR_FECHA_ULT_MODIF;
    return true;
}

} // namespace Mirenda
