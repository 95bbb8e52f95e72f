// The delete of a row of the persons or foreign references register, refused while a book uses it.

#include "shell/RegisterDelete.h"

#include "books/store/BasesLibros.h"
#include "platform/db/Database.h"
#include "platform/db/HeldFile.h"
#include "platform/db/Transaction.h"
#include "session/BooksState.h"
#include "shell/SetupAssistant.h"

namespace vt::shell {

bool deleteUnlessUsed(const std::function<bool(QString& mensaje)>& eliminable, const QString& sql,
                      const QVariantList& params, QString& mensaje)
{
    mensaje.clear();
    gMensaje.clear();
    vt::db::Error err;
    auto& db = vt::books::booksDatabase();
    vt::db::Transaction tx(db, err);
    // The level begins at its first statement: a lock refused there would refuse each read of the
    // use again, each with a box of its own.
    if (err.ok() && db.execute(QStringLiteral("SELECT 1"), err)) {
        if (!eliminable(mensaje))
            return false;
        if (db.execute(sql, params, err) && tx.commit(err))
            return true;
    }
    gMensaje = vt::db::heldByAnotherProgram(err) ? vt::db::writeFailureText(db.path(), err)
                                                 : vt::shell::setup::textoError(err.number, err.text);
    return false;
}

} // namespace vt::shell
