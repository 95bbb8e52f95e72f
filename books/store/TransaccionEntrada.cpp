// One opening of an entry dialog as one transaction on the books alias manager: begun at load, committed
// only after an OK whose save and checks passed, rolled back on every other way out.

#include "books/store/TransaccionEntrada.h"

#include "books/store/BasesLibros.h"
#include "books/store/BooksSession.h"
#include "platform/db/Transaction.h"
#include "platform/msg/Messages.h"

namespace vt::books {

TransaccionEntrada::TransaccionEntrada() = default;
TransaccionEntrada::~TransaccionEntrada() = default;

bool TransaccionEntrada::comenzar()
{
    vt::db::Error err;
    tx_ = std::make_unique<vt::db::Transaction>(booksAliasManager(), err);
    if (err.ok())
        return true;
    tx_.reset();
    vt::msg::MsgBox(dbErrorText(err.number, err.text), vt::msg::Buttons::Ok, vt::msg::Icon::Critical);
    return false;
}

void TransaccionEntrada::terminar(bool grabado)
{
    if (!tx_)
        return;
    vt::db::Error err;
    if (grabado) {
        if (!tx_->commit(err))
            vt::msg::MsgBox(dbErrorText(err.number, err.text), vt::msg::Buttons::Ok, vt::msg::Icon::Critical);
    } else {
        tx_->rollback(err);
    }
    tx_.reset();
}

bool confirmarCancelarNuevo()
{
    return vt::msg::MsgBox(
               QStringLiteral("¿Está seguro que desea cancelar el ingreso de datos para el nuevo Registro?"),
               vt::msg::Buttons::YesNo, vt::msg::Icon::Question)
           != vt::msg::Answer::No;
}

} // namespace vt::books
