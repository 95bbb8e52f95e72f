#pragma once
// The client/accountant definition package: the open taxpayer's definitions database of the
// working year packed alone into "<accountant>.<company>.<year>.<version>.ZBV" in the staging
// folder CU<yyyy><mm>, mailed to the taxpayer, and each attempt logged in the month's sending log
// CO<mm><yyyy>.MDB (table ENVIOS, made from NEW/ENVCO2CL.MDB).

#include "platform/db/DbError.h"

#include <QDateTime>
#include <QString>

class QWidget;
namespace vt::db {
class Database;
}

// Deletes the database copy and the package from the staging folder, then the folder; errors are
// ignored.
void EliminaArchivosEmpaque(const QString& sCarpeta, const QString& sBaseDatos, const QString& sPaquete);

namespace vt::exchange {

// The sending log's template: table ENVIOS (Estado, FechaEnvio, HoraEnvio).
bool createSendingLogTemplate(const QString& path);
// The working month's sending log in the taxpayer folder.
QString sendingLogPath();
// Adds one attempt ("<Enviado>" or "<No Enviado>", dd/mm/yyyy, hh:mm:ss).
bool addSendingLogRow(vt::db::Database& log, bool enviado, const QDateTime& cuando, vt::db::Error& err);

QString definitionPackageName();
QString definitionStagingFolder();
QString definitionMailBody(const QString& paquete);

// Packs and mails the definitions: false when the package was made and the mail accepted, true
// otherwise (the staging folder then removed). Logs the attempt in log; shows the messages of the
// packing and the mail layer, and its own on success.
bool sendDefinitionPackage(const QString& usuario, const QString& clave, QWidget* ventana, vt::db::Database& log);

} // namespace vt::exchange
