// The establishment's purchase amount columns (22 slots, gColumnasCompra) and whether the month already
// holds documents of an amount group.

#include "books/purchases/ComprasColumnas.h"

#include "books/purchases/ComprasChecks.h"
#include "books/store/BasesLibros.h"
#include "books/store/BooksSession.h"
#include "books/store/CodigosMonto.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace vt::books::purchases {
ColumnsState columns;
}

void CargarColumnasCompra(int32_t nlNumItemSuc)
{
    // Resetting first drops the texts of the establishment loaded before and puts nCuentas back to
    // -1; slots whose code is not among the rows stay blank and disabled.
    gColumnasCompra = {};
    vt::db::Recordset rs;
    if (!AbrirMontosCompra(rs, nlNumItemSuc))
        return;
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
        const int16_t slot = SlotColumnaCompra(static_cast<int16_t>(rs.value(QStringLiteral("nCodMonto")).toInt()));
        // The -1 of a code without a slot would, cast to size_t, index far past the array.
        if (slot < 1)
            continue;
        gColumnasCompra[static_cast<size_t>(slot)].cDescDespliegue =
            rs.value(QStringLiteral("cDescDespliegue")).toString().trimmed();
        gColumnasCompra[static_cast<size_t>(slot)].nHabilitado =
            static_cast<int16_t>(rs.value(QStringLiteral("nHabilitado")).toInt());
    }
}

bool ExistenComprasCodigo(int32_t /*nlNumItemSuc*/, int16_t nCodigo)
{
    QString tipos;
    // The group only narrows the month's documents: 60 looks for types 3 and 6, while a code
    // without a case, such as 61, adds no condition and any document of the month answers true.
    switch (nCodigo) {
    case 20: tipos = QStringLiteral(" AND nbTipoDoc = 5"); break;
    case 60: tipos = QStringLiteral(" AND nbTipoDoc IN (3, 6)"); break;
    case 63: tipos = QStringLiteral(" AND nbTipoDoc = 8"); break;
    default: break;
    }
    vt::db::Error err;
    const QVariant hit = vt::books::booksDatabase().scalar(
        QStringLiteral("SELECT 1 FROM FacturaCompras WHERE nMesWrk = ?") + tipos + QStringLiteral(" LIMIT 1"),
        {gSesionLibros.nMes}, err);
    if (vt::books::dbCallFailed(err)) {
        vt::books::showDbError(err.number, err.text);
        return false;
    }
    return !hit.isNull();
}
