#pragma once
// The older-master import's question shown in the yes-to-all window, which is made once and
// shown afresh for every question of the run.

#include "admin_import/Surrow.h"
#include "admin_import/ui/MsgYestoall.h"

namespace vt::adminimport {

class PreguntaMsgYestoall : public Pregunta {
public:
    int16_t pregunta(const QString& mensaje) override;

private:
    MsgYestoall dialogo_;
};

} // namespace vt::adminimport
