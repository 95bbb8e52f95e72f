#pragma once
// The users of the office and their types as the Mirenda library hands them out: the fields of
// the administration's user, read and written through the program's own classes.

#include "libraries/Mirenda/MirendaGlobal.h"
#include "libraries/deliverable/Coleccion.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <cstdint>

namespace Mirenda {

class MIRENDA_EXPORT Usuario {
public:
    int32_t Id_Usuario = 0;
    int16_t ID_TIPOUSR = 0;
    int32_t ADM_ID_USUARIO = 0;
    QString USR_RUT;
    QString USR_NOMBRE;
    QString USR_PATERNO;
    QString USR_MATERNO;
    QString USR_LOGIN;
    QString USR_CLAVE; // the stored hash after Traer
    QString USR_CORREO;
    QDateTime USR_FECHA_CREACION;
    int16_t USR_ESTADO = 0;
    QString USR_PREGUNTA;
    QString USR_RESPUESTA;
    QVariant USR_FECHA_ULT_MODIF; // a date-time or Null

    QString strSql;
    int32_t Id_Sesion_Asignado = 0;

    // Loads the user Id_Usuario; false when there is none (a database error is shown).
    bool Traer();
    bool Existe(const QString& RUT, int32_t idUsuario);
    bool ExisteLogin(const QString& Login, int32_t idUsuario);
    bool ExisteOtroAdmin(int32_t idUsuario);
    // Stores the row; a clear USR_CLAVE is stored as its hash.
    bool Guardar();
    // Deletes the user with its sessions, grants and assignments, all or nothing.
    bool Eliminar(int32_t idUsuario);
    // Trimmed login name and password; ID_PROD 0 for a user session, above 0 for a session in
    // that product (which the user must hold).
    bool Login(const QString& login, const QString& clave, int32_t ID_PROD);
    bool Logout(int32_t Id_Sesion, int32_t ID_PROD);
    bool LoginExterno(int32_t idUsuario);
    bool ADDProd(int32_t idUsuario, int32_t ID_PROD);
    bool DELProd(int32_t idUsuario, int32_t ID_PROD);
    bool ADDContrib(int32_t idUsuario, int32_t ID_CONTRIB, int32_t admIdUsuario);
    bool DELContrib(int32_t idUsuario, int32_t ID_CONTRIB);
    // Active users holding the product; idUsuario gets the one user's id when the count is 1.
    int32_t TotalUsrActivos(int32_t ID_PROD, int32_t& idUsuario);
    int32_t TotalUsr();
    int32_t IdUnicoUsuario();
    int32_t TotalUsrADMActivos();
};

// Users by given name and surnames, keyed by Id_Usuario; the reserved user 90 is never listed.
// Each fill appends.
class MIRENDA_EXPORT ListUsuario : public Vantorel::Coleccion<Usuario> {
public:
    void Usuarios();
    void UsuarioProd(int32_t idProd);
    void UsuarioProdContrib(int32_t idProd, int32_t idContrib);

    // Null when the key is already held.
    Ptr Add(int32_t Id_Usuario, int16_t ID_TIPOUSR, int32_t ADM_ID_USUARIO, const QString& USR_RUT,
            const QString& USR_NOMBRE, const QString& USR_PATERNO, const QString& USR_MATERNO, const QString& USR_LOGIN,
            const QString& USR_CLAVE, const QString& USR_CORREO, const QDateTime& USR_FECHA_CREACION,
            int16_t USR_ESTADO, const QString& USR_PREGUNTA, const QString& USR_RESPUESTA,
            const QVariant& USR_FECHA_ULT_MODIF, const QString& sKey = QString());
};

// One user type; type 2 is the administrator.
class MIRENDA_EXPORT TipoUsuario {
public:
    int16_t ID_TIPOUSR = 0;
    QString TU_DESCRIPCION;

    bool Traer();
};

} // namespace Mirenda
