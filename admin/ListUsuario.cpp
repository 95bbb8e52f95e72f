// Lists of users: every user, the users granted a product, or granted a product and assigned a taxpayer.

#include "admin/ListUsuario.h"

#include "admin/AdminDb.h"
#include "admin/AdminOperation.h"

using vt::admin::AdminOperation;

// Builds lists of users from three queries that share one row reader and one sort order. Each
// public method supplies SQL and its bound values; fill converts the columns and calls Add, which
// copies them into a new Usuario and files it under the key. Calls accumulate in the same list, so
// a user already loaded by an earlier call ends a later fill with the duplicate key text.
std::shared_ptr<Usuario> ListUsuario::Add(int32_t Id_Usuario, int16_t ID_TIPOUSR, int32_t ADM_ID_USUARIO,
                                          const QString& USR_RUT, const QString& USR_NOMBRE, const QString& USR_PATERNO,
                                          const QString& USR_MATERNO, const QString& USR_LOGIN,
                                          const QString& USR_CLAVE, const QString& USR_CORREO,
                                          const QDateTime& USR_FECHA_CREACION, int16_t USR_ESTADO,
                                          const QString& USR_PREGUNTA, const QString& USR_RESPUESTA,
                                          const QVariant& USR_FECHA_ULT_MODIF, const QString& sKey)
{
    auto user = std::make_shared<Usuario>();
    user->Id_Usuario = Id_Usuario;
    user->ID_TIPOUSR = ID_TIPOUSR;
    user->ADM_ID_USUARIO = ADM_ID_USUARIO;
    user->USR_RUT = USR_RUT;
    user->USR_NOMBRE = USR_NOMBRE;
    user->USR_PATERNO = USR_PATERNO;
    user->USR_MATERNO = USR_MATERNO;
    user->USR_LOGIN = USR_LOGIN;
    user->USR_CLAVE = USR_CLAVE;
    user->USR_CORREO = USR_CORREO;
    user->USR_FECHA_CREACION = USR_FECHA_CREACION;
    user->USR_ESTADO = USR_ESTADO;
    user->USR_PREGUNTA = USR_PREGUNTA;
    user->USR_RESPUESTA = USR_RESPUESTA;
    user->USR_FECHA_ULT_MODIF = USR_FECHA_ULT_MODIF;
    return keep(user, sKey);
}

void ListUsuario::fill(const QString& sql, const QVariantList& params)
{
    AdminOperation op;
    op.eachRow(sql, params, [&](const vt::db::Recordset& rs) {
        const QVariant id = rs.value(QStringLiteral("ID_USUARIO"));
        const QVariant tipo = rs.value(QStringLiteral("ID_TIPOUSR"));
        const QVariant adm = rs.value(QStringLiteral("ADM_ID_USUARIO"));
        const QVariant creada = rs.value(QStringLiteral("USR_FECHA_CREACION"));
        const QVariant estado = rs.value(QStringLiteral("USR_ESTADO"));
        // These overloads return an empty result when a value does not convert, which lets all
        // five required columns be tested together before any is dereferenced.
        const auto vId = vt::admin::toInt32(id);
        const auto vTipo = vt::admin::toInt16(tipo);
        const auto vAdm = vt::admin::toInt32(adm);
        const auto vCreada = vt::admin::toDateTime(creada);
        const auto vEstado = vt::admin::toInt16(estado);
        if (!vId || !vTipo || !vAdm || !vCreada || !vEstado) {
            // The chain takes the first failing column in the order id, type, ADM_ID_USUARIO,
            // creation date, state, and that value goes into the message.
            const QVariant& bad = !vId ? id : !vTipo ? tipo : !vAdm ? adm : !vCreada ? creada : estado;
            return op.fail(vt::admin::conversionErrorText(bad));
        }
        // The modification date is optional: when it does not convert, the raw value is kept and
        // the row is still added, unlike the creation date above, whose failure ends the fill.
        QVariant modif = rs.value(QStringLiteral("USR_FECHA_ULT_MODIF"));
        if (const auto vModif = vt::admin::toDateTime(modif))
            modif = *vModif;
        if (!Add(*vId, *vTipo, *vAdm, vt::admin::textOf(rs, "USR_RUT"), vt::admin::textOf(rs, "USR_NOMBRE"),
                 vt::admin::textOf(rs, "USR_PATERNO"), vt::admin::textOf(rs, "USR_MATERNO"),
                 vt::admin::textOf(rs, "USR_LOGIN"), vt::admin::textOf(rs, "USR_CLAVE"),
                 vt::admin::textOf(rs, "USR_CORREO"), *vCreada, *vEstado, vt::admin::textOf(rs, "USR_PREGUNTA"),
                 vt::admin::textOf(rs, "USR_RESPUESTA"), modif, QString::number(*vId)))
            return op.fail(vt::admin::duplicateKeyText());
        return true;
    });
}

namespace {
// The text starts with a blank because it is appended straight after a WHERE clause, and it relies
// on the queries naming ADM_USUARIO as u.
const QString kOrder = QStringLiteral(" ORDER BY u.USR_NOMBRE, u.USR_PATERNO, u.USR_MATERNO");
}

void ListUsuario::Usuarios()
{
    fill(QStringLiteral("SELECT u.* FROM ADM_USUARIO AS u WHERE u.ID_USUARIO <> ?") + kOrder, {Usuario::ReservedId});
}

void ListUsuario::UsuarioProd(int32_t idProd)
{
    // A product id below 1 runs no query and leaves the list as it was, with no error raised.
    if (idProd < 1)
        return;
    fill(QStringLiteral("SELECT u.* FROM ADM_USUARIO AS u INNER JOIN ADM_PROD_POR_USUARIO AS p "
                        "ON u.ID_USUARIO = p.ID_USUARIO WHERE p.ID_PROD = ? AND u.ID_USUARIO <> ?")
             + kOrder,
         {idProd, Usuario::ReservedId});
}

void ListUsuario::UsuarioProdContrib(int32_t idProd, int32_t idContrib)
{
    if (idProd < 1 || idContrib < 1)
        return;
    // Values bind by position: product, taxpayer, reserved id. The user must have a row in both
    // link tables, and a repeated link row would return the user twice and stop the fill on the
    // second.
    fill(QStringLiteral("SELECT u.* FROM (ADM_USUARIO AS u INNER JOIN ADM_PROD_POR_USUARIO AS p "
                        "ON u.ID_USUARIO = p.ID_USUARIO) INNER JOIN ADM_USUARIO_NCONTRIB AS c "
                        "ON u.ID_USUARIO = c.ID_USUARIO WHERE p.ID_PROD = ? AND c.ID_CONTRIB = ? "
                        "AND u.ID_USUARIO <> ?")
             + kOrder,
         {idProd, idContrib, Usuario::ReservedId});
}
