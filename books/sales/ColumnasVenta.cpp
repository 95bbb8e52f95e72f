// The sales amount columns of the last establishment loaded: sixteen slots, one per sales amount code, that
// the entry dialogs read to show or hide their amount fields.

#include "books/sales/ColumnasVenta.h"

#include "books/store/CodigosMonto.h"
#include "platform/db/Recordset.h"
#include "session/BooksState.h"

namespace vt::books {

ColumnasVenta& columnasVenta()
{
    static ColumnasVenta tabla;
    return tabla;
}

} // namespace vt::books

namespace {

struct CodigoSlot {
    int16_t codigo;
    int16_t slot;
};
constexpr CodigoSlot kSlots[] = {{10, 1}, {20, 2},  {41, 3},  {42, 4},  {43, 5},  {44, 6},  {45, 7}, {46, 8},
                                 {47, 9}, {48, 10}, {51, 11}, {52, 12}, {60, 13}, {80, 14}, {49, 15}};

// Loads the slots; false when a row could not be read (the slots read so far stay).
bool load(int32_t sucursal)
{
    for (ColumnaVenta& c : gColumnasVenta)
        c = ColumnaVenta{};
    vt::db::Recordset rs;
    if (!AbrirMontosVenta(rs, sucursal))
        return true;
    for (; !rs.eof(); rs.moveNext()) {
        bool numero = false;
        const int codigo = rs.value(QStringLiteral("nCodMonto")).toInt(&numero);
        if (!numero) {
            gNumErrBD = 13;
            gDesErrBD = QStringLiteral("No coinciden los tipos");
            return false;
        }
        const int16_t slot = IndiceColumnaVenta(static_cast<int16_t>(codigo));
        if (slot == -1)
            continue;
        gColumnasVenta[slot].descripcion = rs.value(QStringLiteral("cDescDespliegue")).toString().trimmed();
        gColumnasVenta[slot].habilitado = static_cast<int16_t>(rs.value(QStringLiteral("nHabilitado")).toInt());
    }
    return true;
}

} // namespace

int16_t IndiceColumnaVenta(int16_t nCodMonto)
{
    for (const CodigoSlot& c : kSlots)
        if (c.codigo == nCodMonto)
            return c.slot;
    return -1;
}

void CargarColumnasVenta(int32_t nlNumItemSuc) { load(nlNumItemSuc); }

bool ExistenImptosVtaHabilitados(int32_t nlNumItemSuc, int16_t, const QString&)
{
    if (!load(nlNumItemSuc)) {
        gMensaje = QStringLiteral("Error ") + QString::number(gNumErrBD) + QStringLiteral(": ") + gDesErrBD;
        return false;
    }
    for (int slot = 3; slot <= 9; ++slot)
        if (gColumnasVenta[slot].habilitado == 1)
            return true;
    return false;
}
