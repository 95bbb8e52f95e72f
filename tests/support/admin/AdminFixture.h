#pragma once
// A temporary installation with a fresh administration database at PAR/BD_BV_ADMIN.mdb,
// reachable through CadenaConexionAdmin (the database password setting is written to
// CONFIG/Config.ini, empty by default as in our installations).

#include "tests/support/TempInstall.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>

namespace vt::db {
class Database;
}

namespace vt::test {

class AdminInstall : public TempInstall {
public:
    explicit AdminInstall(const QString& databasePassword = QString(), const QString& rootName = QStringLiteral("BV"));
    ~AdminInstall();

    // The native path of the administration database.
    QString adminDatabasePath() const;

    // A connection of its own to the administration database (the fixture's, for arranging and
    // checking rows); opened again after a close(). Throws when it cannot be opened.
    db::Database& db();

    // Runs one statement with bound values; throws with the database's text on failure.
    void exec(const QString& sql, const QVariantList& params = {});
    // The first column of the first row (null when there is none); throws on failure.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    // Key of the last row inserted through exec().
    qlonglong lastId();

    // Adds a user row; returns its ID_USUARIO. id 0 lets the database give the key.
    int addUser(const QString& login, const QString& clave, int estado = 1, int tipo = 1, int id = 0,
                const QString& nombre = QStringLiteral("Nombre"));
    // ADM_PRODUCTO row; returns its ID_PROD.
    int addProduct(int codigo, int anio, const QString& descripcion = QStringLiteral("Producto"), int id = 0);
    // The ID_PROD of code 2 of 2021 that the template carries.
    int programProductId();

    // Writes key=value in a section of the installation's Config.ini.
    void setConfig(const QString& section, const QString& key, const QString& value);

private:
    std::unique_ptr<db::Database> db_;
};

} // namespace vt::test
