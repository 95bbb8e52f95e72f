// Keeping one FacCompraDetalle line in step with an amount; shared by the store and the detail entity of
// loaded documents, which differ only in what a negative amount does.

#include "books/purchases/internal/DetailLine.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace vt::books::purchases {

bool syncDetailLine(vt::db::Database& db, const RegComDetalle& line, NegativeAmount negative, vt::db::Error& err)
{
    const QVariantList keys{line.nlNumItemFacCom, line.nlNumItemCta, line.nbTipoMonto, line.nbTipoCta};
    auto rs = db.openRecordset(QStringLiteral("SELECT rowid FROM FacCompraDetalle WHERE nlNumItemFacCom = ? AND "
                                              "nlNumItemCta = ? AND nbTipoMonto = ? AND nbTipoCta = ? LIMIT 1"),
                               keys, err);
    if (!err.ok())
        return false;
    if (rs.eof()) {
        if (line.ndMonto <= 0)
            return true;
        return db.execute(QStringLiteral("INSERT INTO FacCompraDetalle (nlNumItemFacCom, nlNumItemCta, nbTipoMonto, "
                                         "nbTipoCta, ndMonto) VALUES (?, ?, ?, ?, ?)"),
                          keys + QVariantList{line.ndMonto}, err);
    }
    const qlonglong row = rs.value(0).toLongLong();
    const bool remove = negative == NegativeAmount::Replaces ? line.ndMonto == 0 : line.ndMonto <= 0;
    if (remove)
        return db.execute(QStringLiteral("DELETE FROM FacCompraDetalle WHERE rowid = ?"), {row}, err);
    return db.execute(QStringLiteral("UPDATE FacCompraDetalle SET ndMonto = ? WHERE rowid = ?"), {line.ndMonto, row},
                      err);
}

} // namespace vt::books::purchases
