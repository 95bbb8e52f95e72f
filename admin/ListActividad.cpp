// The activities of a year, or of a search in a year, keyed by their id in decimal digits.

#include "admin/ListActividad.h"

#include "admin/AdminOperation.h"
#include "platform/db/Recordset.h"

#include <QVariantList>

using vt::admin::AdminOperation;

// Fills the list from ADM_ACTIVIDAD and looks up single ids there. The two public fills choose a
// statement with bound parameters and hand it to fill, which converts each row and passes it to
// Add; Add builds the item and keeps it under the key it is given. Nothing here empties the list
// first, so a fill adds to what is held and ends at a row whose id is already a key.
// ActividadPorCodigo goes straight to the database and leaves the held items alone.
void ListActividad::fill(const QString& sql, const QVariantList& params)
{
    AdminOperation op;
    op.eachRow(sql, params, [&](const vt::db::Recordset& rs) {
        double id = 0;
        QString codigo;
        int16_t anio = 0;
        int16_t estado = 0;
        // The chain stops at the first value that does not convert, so op.err still describes that
        // column when op.fail() runs.
        if (!vt::admin::toDouble(rs.value(QStringLiteral("ID_ACTIV")), id, op.err)
            || !vt::admin::strictText(rs.value(QStringLiteral("ACT_CODIGO")), codigo, op.err)
            || !vt::admin::toInt16(rs.value(QStringLiteral("ACT_ANIO")), anio, op.err)
            || !vt::admin::toInt16(rs.value(QStringLiteral("ACT_ESTADO")), estado, op.err))
            return op.fail();
        const QString descripcion = vt::admin::textOf(rs, "ACT_DESCRIPCION");
        // Zero decimals in 'f' format write the id in full: 1234567 gives "1234567", while the
        // default format would give "1.23457e+06" and let different ids share a key.
        if (!Add(id, codigo, anio, descripcion, estado, QString::number(id, 'f', 0)))
            return op.fail(vt::admin::duplicateKeyText());
        return true;
    });
}

void ListActividad::ActividadesAnio(int16_t ANIO)
{
    if (ANIO < 1)
        return;
    fill(QStringLiteral("SELECT * FROM ADM_ACTIVIDAD WHERE ACT_ANIO = ? ORDER BY ACT_ANIO, ACT_DESCRIPCION"), {ANIO});
}

// Both sides of the code comparison are upper-cased, so "ab1" finds a code stored as "Ab1".
void ListActividad::ActividadesBusq(int16_t ANIO, const QString& Txt, const QString& Cod)
{
    if (ANIO < 1)
        return;
    if (!Txt.isEmpty())
        // Contains the text as typed, without regard to case.
        fill(QStringLiteral("SELECT * FROM ADM_ACTIVIDAD WHERE ACT_ANIO = ? AND InStr(ACT_DESCRIPCION, ?) > 0 "
                            "ORDER BY ACT_ANIO, ACT_DESCRIPCION"),
             {ANIO, Txt});
    else
        fill(QStringLiteral("SELECT * FROM ADM_ACTIVIDAD WHERE ACT_ANIO = ? AND UCase(ACT_CODIGO) = ? "
                            "ORDER BY ACT_ANIO, ACT_DESCRIPCION"),
             {ANIO, Cod.toUpper()});
}

int32_t ListActividad::ActividadPorCodigo(const QString& codigo, int16_t anio)
{
    // An empty code answers 0 without a query. Unlike the search above, neither side is
    // upper-cased here.
    if (codigo.isEmpty())
        return 0;
    return AdminOperation().firstKey(
        QStringLiteral("SELECT ID_ACTIV FROM ADM_ACTIVIDAD WHERE ACT_CODIGO = ? AND ACT_ANIO = ?"), {codigo, anio});
}

std::shared_ptr<Actividad> ListActividad::Add(double ID_ACTIV, const QString& ACT_CODIGO, int16_t ACT_ANIO,
                                              const QString& ACT_DESCRIPCION, int16_t ACT_ESTADO, const QString& sKey)
{
    auto item = std::make_shared<Actividad>();
    item->ID_ACTIV = ID_ACTIV;
    item->ACT_CODIGO = ACT_CODIGO;
    item->ACT_ANIO = ACT_ANIO;
    item->ACT_DESCRIPCION = ACT_DESCRIPCION;
    item->ACT_ESTADO = ACT_ESTADO;
    return keep(item, sKey);
}
