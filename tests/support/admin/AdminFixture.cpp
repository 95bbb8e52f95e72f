// A temporary installation with a fresh administration database at PAR/BD_BV_ADMIN.mdb, reachable through
// CadenaConexionAdmin (the database password setting is written to CONFIG/Config.ini, empty by default as
// in our installations).

#include "tests/support/admin/AdminFixture.h"

#include "admin/AdminDb.h"
#include "admin/AdminSchema.h"
#include "admin/SharedInstallation.h"

#include "platform/db/Database.h"
#include "platform/ini/Ini.h"

#include <stdexcept>

namespace vt::test {

AdminInstall::AdminInstall(const QString& databasePassword, const QString& rootName) : TempInstall(rootName)
{
    if (!admin::createAdminDatabase(adminDatabasePath()))
        throw std::runtime_error("cannot build the administration database");
    setConfig(QString::fromLatin1(admin::PasswordSection), QString::fromLatin1(admin::PasswordKey), databasePassword);
}

// A start over this installation announced a presence in it; its heartbeat must not outlive the
// folder, or the next test's session would find a running copy that lost its file.
AdminInstall::~AdminInstall() { admin::endPresence(); }

QString AdminInstall::adminDatabasePath() const { return path(QStringLiteral("PAR/BD_BV_ADMIN.mdb")); }

db::Database& AdminInstall::db()
{
    if (!db_ || !db_->isOpen()) {
        db_ = std::make_unique<db::Database>();
        db::Error err;
        if (!db_->open(adminDatabasePath(), err))
            throw std::runtime_error(err.text.toStdString());
    }
    return *db_;
}

void AdminInstall::exec(const QString& sql, const QVariantList& params)
{
    db::Error err;
    if (!db().execute(sql, params, err))
        throw std::runtime_error((sql + QStringLiteral(": ") + err.text).toStdString());
}

QVariant AdminInstall::scalar(const QString& sql, const QVariantList& params)
{
    db::Error err;
    QVariant v = db().scalar(sql, params, err);
    if (!err.ok())
        throw std::runtime_error((sql + QStringLiteral(": ") + err.text).toStdString());
    return v;
}

qlonglong AdminInstall::lastId() { return db().lastInsertId(); }

int AdminInstall::addUser(const QString& login, const QString& clave, int estado, int tipo, int id,
                          const QString& nombre)
{
    exec(QStringLiteral("INSERT INTO ADM_USUARIO (ID_USUARIO, ID_TIPOUSR, ADM_ID_USUARIO, USR_RUT, USR_NOMBRE, "
                        "USR_PATERNO, USR_MATERNO, USR_LOGIN, USR_CLAVE, USR_CORREO, USR_FECHA_CREACION, USR_ESTADO) "
                        "VALUES (?, ?, 0, '', ?, 'Paterno', 'Materno', ?, ?, NULL, '2021-01-04 09:00:00', ?)"),
         {id > 0 ? QVariant(id) : QVariant(), tipo, nombre, login, clave, estado});
    return static_cast<int>(lastId());
}

int AdminInstall::addProduct(int codigo, int anio, const QString& descripcion, int id)
{
    exec(QStringLiteral("INSERT INTO ADM_PRODUCTO (ID_PROD, PROD_CODIGO, PROD_DESCRIPCION, PROD_ESTADO, PROD_ANIO) "
                        "VALUES (?, ?, ?, 1, ?)"),
         {id > 0 ? QVariant(id) : QVariant(), codigo, descripcion, anio});
    return static_cast<int>(lastId());
}

int AdminInstall::programProductId()
{
    return scalar(QStringLiteral("SELECT ID_PROD FROM ADM_PRODUCTO WHERE PROD_CODIGO = 2 AND PROD_ANIO = 2021"))
        .toInt();
}

void AdminInstall::setConfig(const QString& section, const QString& key, const QString& value)
{
    if (!ini::writeString(path(QStringLiteral("CONFIG/Config.ini")), section, key, value))
        throw std::runtime_error("cannot write Config.ini");
}

} // namespace vt::test
