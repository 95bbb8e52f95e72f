#pragma once
// Lists of users: every user, the users granted a product, or granted a product and assigned
// a taxpayer. The reserved user 90 is never listed; users in any state are.

#include "admin/AdminCollection.h"
#include "admin/Usuario.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>

class ListUsuario : public vt::admin::AdminList<Usuario> {
public:
    // Each fill appends, keyed by Id_Usuario as text, ordered by given name and surnames.
    void Usuarios();
    void UsuarioProd(int32_t idProd);
    void UsuarioProdContrib(int32_t idProd, int32_t idContrib);

    std::shared_ptr<Usuario> Add(int32_t Id_Usuario, int16_t ID_TIPOUSR, int32_t ADM_ID_USUARIO, const QString& USR_RUT,
                                 const QString& USR_NOMBRE, const QString& USR_PATERNO, const QString& USR_MATERNO,
                                 const QString& USR_LOGIN, const QString& USR_CLAVE, const QString& USR_CORREO,
                                 const QDateTime& USR_FECHA_CREACION, int16_t USR_ESTADO, const QString& USR_PREGUNTA,
                                 const QString& USR_RESPUESTA, const QVariant& USR_FECHA_ULT_MODIF,
                                 const QString& sKey = QString());

private:
    void fill(const QString& sql, const QVariantList& params);
};
