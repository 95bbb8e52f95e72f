// The establishments a book print goes over and the order its document kinds print in: the establishments
// of the month ("Todas") or the one chosen, the number of an establishment row, and the print order of the
// purchases or sales document kinds.

#include "printing/books/BookEstablishments.h"

#include "books/store/Establecimientos.h"
#include "platform/db/Recordset.h"
#include "printing/books/ImpNolCom.h"
#include "printing/books/ImpNolVen.h"

void CargaTiposDocImpresion(int16_t libro)
{
    if (libro == 2)
        CargarTiposDocImpCom();
    else if (libro == 3)
        CargarTiposDocImpVen();
}

bool AbreSucursalesImpresion(int16_t /*libro*/, int16_t mes, vt::db::Recordset& rs, int32_t sucursal)
{
    return sucursal == 0 ? AbrirSucursalesMes(rs, mes) : AbrirSucursal(rs, sucursal);
}

int32_t vt::printing::establishmentNumber(const vt::db::Recordset& rs)
{
    return rs
        .value(rs.hasField(QStringLiteral("nlNumItemSuc")) ? QStringLiteral("nlNumItemSuc")
                                                           : QStringLiteral("nlNumItem"))
        .toInt();
}
