#pragma once
// One FacCompraDetalle line of a loaded purchase document, kept in step with one amount. The
// caller hands it the books database and wraps its calls in the document's transaction.

#include <QString>
#include <cstdint>

namespace vt::db {
class Database;
}

class clsDetCompra {
public:
    vt::db::Database* dbCn = nullptr;
    double mdNumErr = 0;
    QString mcDesErr;
    int32_t nlNumItemFacCom = 0;
    int32_t nlNumItemCta = -1;
    uint8_t nbTipoMonto = 0;
    uint8_t nbTipoCta = 0;
    double ndMonto = 0; // 0 or below: no line

    // False when the line is in step with ndMonto, true on failure (the error in mdNumErr and
    // mcDesErr).
    bool dbcActualizar();
};
