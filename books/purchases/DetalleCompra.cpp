// The account lines of one amount of a purchase document (document, amount type, kind).

#include "books/purchases/DetalleCompra.h"

#include "books/purchases/ComprasStore.h"
#include "books/store/BasesLibros.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

using vt::books::purchases::Lines;

namespace {

QString accountCondition(Lines which)
{
    switch (which) {
    case Lines::WithAccount: return QStringLiteral(" AND nlNumItemCta <> -1");
    case Lines::WithoutAccount: return QStringLiteral(" AND nlNumItemCta = -1");
    case Lines::All: break;
    }
    return {};
}

const QString kPair = QStringLiteral(" FROM FacCompraDetalle WHERE nlNumItemFacCom = ? AND nbTipoMonto = ? AND "
                                     "nbTipoCta = ?");

} // namespace

bool AbrirDetCompra(std::vector<RegComDetalle>& lines, int32_t nlNumItemFacCom, int16_t nbTipoMonto, int16_t nbTipoCta,
                    Lines which)
{
    lines.clear();
    vt::db::Error err;
    auto rs = vt::books::booksDatabase().openRecordset(QStringLiteral("SELECT nlNumItemCta, ndMonto") + kPair
                                                           + accountCondition(which)
                                                           + QStringLiteral(" ORDER BY nlNumItemCta"),
                                                       {nlNumItemFacCom, nbTipoMonto, nbTipoCta}, err);
    if (vt::books::dbCallFailed(err)) {
        vt::books::showDbError(err.number, err.text);
        return false;
    }
    for (; !rs.eof(); rs.moveNext())
        lines.push_back({nlNumItemFacCom, rs.value(0).toInt(), static_cast<uint8_t>(nbTipoMonto),
                         static_cast<uint8_t>(nbTipoCta), rs.value(1).toDouble()});
    return true;
}

double SumarMontoDetCompra(int32_t nlNumItemFacCom, int16_t nbTipoMonto, int16_t nbTipoCta, Lines which)
{
    vt::db::Error err;
    const QVariant sum =
        vt::books::booksDatabase().scalar(QStringLiteral("SELECT Sum(ndMonto)") + kPair + accountCondition(which),
                                          {nlNumItemFacCom, nbTipoMonto, nbTipoCta}, err);
    if (vt::books::dbCallFailed(err))
        return 0;
    return sum.toDouble();
}

bool ExisteCtaDetCompra(int32_t nlNumItemFacCom, int32_t nlNumItemCta, int16_t nbTipoMonto, int16_t nbTipoCta)
{
    vt::db::Error err;
    const QVariant hit = vt::books::booksDatabase().scalar(
        QStringLiteral("SELECT 1") + kPair + QStringLiteral(" AND nlNumItemCta = ? LIMIT 1"),
        {nlNumItemFacCom, nbTipoMonto, nbTipoCta, nlNumItemCta}, err);
    return !vt::books::dbCallFailed(err) && !hit.isNull();
}
