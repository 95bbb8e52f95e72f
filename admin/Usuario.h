#pragma once
// A user of the office (one ADM_USUARIO row): load, checks, save, delete, product and taxpayer
// grants, counts, and the login with the two session logs it writes.
//
// Keys are 32-bit: session ids keep growing with every session ever opened.
// USR_CLAVE holds a salted hash (PasswordHash.h); a clear password left by the administration
// console is accepted once by Login on an exact match and replaced by its hash.

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <cstdint>

namespace vt::admin {
class AdminOperation;
}
namespace vt::db {
class Database;
}

class Usuario {
public:
    // The reserved user: no office user; never logged in, listed, counted, granted or deleted.
    static constexpr int32_t ReservedId = 90;
    static constexpr int16_t AdministratorType = 2;

    QString strSql;
    int32_t Id_Sesion_Asignado = 0;

    int32_t Id_Usuario = 0;
    int16_t ID_TIPOUSR = 0;
    int32_t ADM_ID_USUARIO = 0;
    QString USR_RUT;
    QString USR_NOMBRE;
    QString USR_PATERNO;
    QString USR_MATERNO;
    QString USR_LOGIN;
    QString USR_CLAVE;
    QString USR_CORREO;
    QDateTime USR_FECHA_CREACION;
    int16_t USR_ESTADO = 0;
    QString USR_PREGUNTA;
    QString USR_RESPUESTA;
    QVariant USR_FECHA_ULT_MODIF; // a date-time or Null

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
    // On lent, the caller's connection (and its transaction) when not null.
    bool Logout(int32_t Id_Sesion, int32_t ID_PROD, vt::db::Database* lent = nullptr);
    bool LoginExterno(int32_t idUsuario);
    // The login of the installation's only user at session start, without asking for the
    // password (the stored value is a hash, not something to type): the active user Id_Usuario,
    // not the reserved one, holding the product when ID_PROD is above 0. Same result and
    // session row as Login.
    bool LoginUsuarioUnico(int32_t ID_PROD);

    bool ADDProd(int32_t idUsuario, int32_t ID_PROD);
    bool DELProd(int32_t idUsuario, int32_t ID_PROD);
    bool ADDContrib(int32_t idUsuario, int32_t ID_CONTRIB, int32_t admIdUsuario);
    bool DELContrib(int32_t idUsuario, int32_t ID_CONTRIB);

    // Active users holding the product; idUsuario gets the one user's id when the count is 1.
    int32_t TotalUsrActivos(int32_t ID_PROD, int32_t& idUsuario);
    int32_t TotalUsr();
    int32_t IdUnicoUsuario();
    int32_t TotalUsrADMActivos();

    // The user row a login chose (internal).
    struct ChosenUser;

private:
    bool existsWith(const char* column, const QString& value, int32_t idUsuario);
    // Opens the session for the user row already chosen (shared by the three logins).
    bool chooseById(vt::admin::AdminOperation& op, int32_t idUsuario, ChosenUser& chosen, bool& found);
    // Opens a session for the active user idUsuario without a password.
    bool loginById(int32_t idUsuario, int32_t ID_PROD);
    bool openSession(vt::admin::AdminOperation& op, int32_t ID_PROD, const ChosenUser& chosen);
    int32_t count(const QString& sql, const QVariantList& params);
};

// One user type (ADM_TIPO_USUARIO row); type 2 is the administrator.
class TipoUsuario {
public:
    int16_t ID_TIPOUSR = 0;
    QString TU_DESCRIPCION;

    bool Traer();
};
