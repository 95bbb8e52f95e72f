// Amount codes and activities enabled per establishment (DescVenta/ParamVenta, DescCompra/ParamCompra,
// DescActividad/ParamActividad of the definitions database, "DefL").

#include "books/store/CodigosMonto.h"

#include "books/store/BasesLibros.h"
#include "books/store/BooksSession.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QStringList>

using vt::books::dbCallFailed;
using vt::books::definitionsDatabase;
using vt::books::showDbError;

namespace {

// The codes of a group, as a fixed list for the statement; empty for no restriction.
QString codigosGrupo(bool ventas, int grupo)
{
    // Sales keep one code per group where purchases split it: group 10 gives "10" for sales and
    // "11, 12, 13, 14" for purchases. Groups 40 and 50 are the same in both books. A group that
    // belongs to the other book (63 asked for sales, 80 for purchases) gives an empty text, which
    // the caller takes as no filter.
    switch (grupo) {
    case 10: return ventas ? QStringLiteral("10") : QStringLiteral("11, 12, 13, 14");
    case 20: return ventas ? QStringLiteral("20") : QStringLiteral("21, 22, 23, 24");
    case 40: return QStringLiteral("41, 42, 43, 44, 45, 46, 47, 48");
    case 50: return QStringLiteral("51, 52");
    case 60: return ventas ? QStringLiteral("60") : QStringLiteral("61, 62");
    case 63: return ventas ? QString() : QStringLiteral("63");
    case 80: return ventas ? QStringLiteral("80") : QString();
    default: return {};
    }
}

// Join text shared by the look-up and the listing. Both tables carry nCodMonto, so a statement
// built on it has to name the table before that column.
QString unionCodigos(bool ventas)
{
    const QString k = ventas ? QStringLiteral("Venta") : QStringLiteral("Compra");
    return QStringLiteral("Desc") + k + QStringLiteral(" INNER JOIN Param") + k + QStringLiteral(" ON Desc") + k
           + QStringLiteral(".nCodMonto = Param") + k + QStringLiteral(".nCodMonto");
}

// Answers by opening the enabled rows and testing for a first one. A failed read is shown to the
// user and answered as false, so the caller cannot tell it from "none enabled".
bool hayMontoHabilitado(bool ventas, int32_t sucursal, int16_t grupo)
{
    const QString k = ventas ? QStringLiteral("Venta") : QStringLiteral("Compra");
    QString sql = QStringLiteral("SELECT Desc") + k + QStringLiteral(".nCodMonto FROM ") + unionCodigos(ventas)
                  + QStringLiteral(" WHERE Param") + k + QStringLiteral(".nlNumItemSuc = ? AND Param") + k
                  + QStringLiteral(".nHabilitado = 1");
    // The list goes into the text of the statement because it comes from the fixed literals of
    // codigosGrupo; the establishment travels as a parameter.
    const QString codigos = codigosGrupo(ventas, grupo);
    if (!codigos.isEmpty())
        sql += QStringLiteral(" AND Desc") + k + QStringLiteral(".nCodMonto IN (") + codigos + QStringLiteral(")");
    vt::db::Error err;
    auto rs = definitionsDatabase().openEditable(sql, {sucursal}, err);
    if (dbCallFailed(err)) {
        showDbError(err.number, err.text);
        return false;
    }
    return !rs.eof();
}

// No filter on nHabilitado here: the column is returned so that the caller can show the disabled
// codes too.
bool abrirMontos(bool ventas, vt::db::Recordset& rs, int32_t sucursal)
{
    const QString k = ventas ? QStringLiteral("Venta") : QStringLiteral("Compra");
    return vt::books::openEditableDefinitions(
        rs,
        QStringLiteral("SELECT Desc") + k + QStringLiteral(".*, Param") + k + QStringLiteral(".nHabilitado FROM ")
            + unionCodigos(ventas) + QStringLiteral(" WHERE Param") + k + QStringLiteral(".nlNumItemSuc = ?"),
        {sucursal});
}

// Starts at FROM so that each user puts its own column list in front, and ends inside the WHERE so
// that a further AND can follow. It holds one placeholder, the establishment.
const QString kActividades = QStringLiteral(
    "FROM DescActividad INNER JOIN ParamActividad ON DescActividad.nCodActividad = ParamActividad.nCodActividad "
    "WHERE ParamActividad.nlNumItemSuc = ?");

} // namespace

bool HayMontoVentaHabilitado(int32_t sucursal, int16_t grupo) { return hayMontoHabilitado(true, sucursal, grupo); }

bool HayMontoCompraHabilitado(int32_t sucursal, int16_t grupo) { return hayMontoHabilitado(false, sucursal, grupo); }

bool AbrirMontosVenta(vt::db::Recordset& rs, int32_t sucursal) { return abrirMontos(true, rs, sucursal); }

bool AbrirMontosCompra(vt::db::Recordset& rs, int32_t sucursal) { return abrirMontos(false, rs, sucursal); }

void AbrirActividades(vt::db::Recordset& rs, int32_t sucursal)
{
    vt::books::openEditableDefinitions(
        rs, QStringLiteral("SELECT DescActividad.*, ParamActividad.nHabilitado ") + kActividades, {sucursal});
}

// Number of enabled activities of the establishment; 0 also stands for a failed read, after its
// message.
int16_t CuentaActividadesHabilitadas(int32_t sucursal)
{
    vt::db::Error err;
    auto rs = definitionsDatabase().openRecordset(QStringLiteral("SELECT Count(*) AS nTotAct ") + kActividades
                                                      + QStringLiteral(" AND ParamActividad.nHabilitado = 1"),
                                                  {sucursal}, err);
    if (dbCallFailed(err)) {
        showDbError(err.number, err.text);
        return 0;
    }
    if (rs.eof())
        return 0;
    bool numerico = false;
    // The count is converted with a check: a value that is not a number gives 0.
    const int n = rs.value(QStringLiteral("nTotAct")).toInt(&numerico);
    return numerico ? static_cast<int16_t>(n) : 0;
}
