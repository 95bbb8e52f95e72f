// The older-master import's question shown in the yes-to-all window, which is made once and shown afresh
// for every question of the run.

#include "admin_import/ui/OverwriteQuestion.h"

#include "platform/msg/Messages.h"

namespace vt::adminimport {

int16_t PreguntaMsgYestoall::pregunta(const QString& mensaje)
{
    dialogo_.Msg = mensaje;
    vt::msg::runModal(dialogo_);
    return dialogo_.Resp;
}

} // namespace vt::adminimport
