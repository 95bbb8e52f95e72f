#pragma once
// What an installation's administration database stores as contador's password (its hash), to
// check a password the installer told against it.

#include "platform/db/Database.h"

#include <QString>

namespace vt::test {

// Empty when the database or the user is not there.
inline QString storedContadorPassword(const QString& root)
{
    vt::db::Database db;
    vt::db::Error err;
    if (!db.open(root + QStringLiteral("/PAR/BD_BV_ADMIN.mdb"), err))
        return QString();
    return db.scalar(QStringLiteral("SELECT USR_CLAVE FROM ADM_USUARIO WHERE USR_LOGIN = 'contador'"), err).toString();
}

} // namespace vt::test
