#pragma once
// The delete of a row of the persons or foreign references register (books database, alias "Nol"),
// refused while a book uses it.

#include <QString>
#include <QVariantList>

#include <functional>

namespace vt::shell {

// Runs `sql` (the row's DELETE) unless `eliminable` refuses, asked under the delete's own write
// lock: a document another program records meanwhile is seen, and none can be recorded before the
// delete commits. The lock is taken before the first read, so another workstation's lock refuses
// the delete once, with the file named. False with `mensaje` as `eliminable` gave it, or with
// `mensaje` empty and the failure's text in gMensaje.
bool deleteUnlessUsed(const std::function<bool(QString& mensaje)>& eliminable, const QString& sql,
                      const QVariantList& params, QString& mensaje);

} // namespace vt::shell
