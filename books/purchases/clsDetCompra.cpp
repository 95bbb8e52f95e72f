// One FacCompraDetalle line of a loaded purchase document, kept in step with one amount.

#include "books/purchases/clsDetCompra.h"

#include "books/purchases/internal/DetailLine.h"
#include "platform/db/Database.h"

bool clsDetCompra::dbcActualizar()
{
    mdNumErr = 0;
    mcDesErr.clear();
    if (!dbCn) {
        mdNumErr = vt::db::jet::NotOpen;
        mcDesErr = QStringLiteral("No se ha establecido la variable de objeto");
        return true;
    }
    vt::db::Error err;
    const RegComDetalle line{nlNumItemFacCom, nlNumItemCta, nbTipoMonto, nbTipoCta, ndMonto};
    if (vt::books::purchases::syncDetailLine(*dbCn, line, vt::books::purchases::NegativeAmount::Deletes, err))
        return false;
    mdNumErr = err.number;
    mcDesErr = err.text;
    return true;
}
