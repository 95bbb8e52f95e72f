// The products of the family, one ADM_PRODUCTO row per product code and year.

#include "admin/Producto.h"

#include "admin/AdminDb.h"
#include "admin/AdminOperation.h"
#include "session/Period.h"

#include <QVariantList>

using vt::admin::AdminOperation;

namespace {

// The name the per-user and per-taxpayer lists show for a code in a year (from 2018 on).
QString displayName(int16_t code, int16_t year, const QString& stored)
{
    // The fills that want the stored names pass year 0, which ends here as well.
    if (year < 2018)
        return stored;
    switch (code) {
    case 1: return QStringLiteral("BV Impuestos Finales / Formulario 22");
    case 2: return QStringLiteral("Vantorel");
    // The name of code 5 depends on the year: 2020 gives "Régimen A y B", 2021 gives "Régimen A y
    // D".
    case 5: return year < 2021 ? QStringLiteral("Régimen A y B") : QStringLiteral("Régimen A y D");
    default: return stored;
    }
}

} // namespace

bool Producto::Traer()
{
    if (ID_PROD <= 0)
        return false;
    AdminOperation op;
    vt::db::Recordset rs;
    if (!op.openFirstRow(QStringLiteral("SELECT ID_PROD, PROD_CODIGO, PROD_DESCRIPCION, PROD_ESTADO, "
                                        "PROD_ANIO FROM ADM_PRODUCTO WHERE ID_PROD = ?"),
                         {ID_PROD}, rs))
        return false;
    const QVariant id = rs.value(QStringLiteral("ID_PROD"));
    const QVariant code = rs.value(QStringLiteral("PROD_CODIGO"));
    const QVariant state = rs.value(QStringLiteral("PROD_ESTADO"));
    const QVariant year = rs.value(QStringLiteral("PROD_ANIO"));
    const auto vId = vt::admin::toDouble(id);
    const auto vCode = vt::admin::toInt16(code);
    const auto vState = vt::admin::toInt16(state);
    const auto vYear = vt::admin::toInt16(year);
    // All four conversions are checked before the first field is assigned, so a row with a bad
    // value leaves the object as it was. The chained conditional picks the first value that
    // failed, in the order id, code, state, year, for the error text.
    if (!vId || !vCode || !vState || !vYear)
        return op.fail(vt::admin::conversionErrorText(!vId ? id : !vCode ? code : !vState ? state : year));
    ID_PROD = *vId;
    PROD_CODIGO = *vCode;
    PROD_ESTADO = *vState;
    PROD_ANIO = *vYear;
    PROD_DESCRIPCION = vt::admin::textOf(rs, "PROD_DESCRIPCION");
    return true;
}

bool Producto::Guardar()
{
    AdminOperation op;
    if (!op.open())
        return op.fail();
    // Any key other than 0 takes the update path; only 0 means a new product.
    if (ID_PROD != 0) {
        if (!op.db().execute(QStringLiteral("UPDATE ADM_PRODUCTO SET PROD_CODIGO = ?, PROD_DESCRIPCION = ?, "
                                            "PROD_ESTADO = ?, PROD_ANIO = ? WHERE ID_PROD = ?"),
                             {PROD_CODIGO, PROD_DESCRIPCION, PROD_ESTADO, PROD_ANIO, ID_PROD}, op.err))
            return op.fail();
    } else {
        if (!op.db().execute(QStringLiteral("INSERT INTO ADM_PRODUCTO (PROD_CODIGO, PROD_DESCRIPCION, PROD_ESTADO, "
                                            "PROD_ANIO) VALUES (?, ?, ?, ?)"),
                             {PROD_CODIGO, PROD_DESCRIPCION, PROD_ESTADO, PROD_ANIO}, op.err))
            return op.fail();
        // The new key must be read while the connection that made the insert is still open, hence
        // before op.close() below.
        ID_PROD = static_cast<double>(op.db().lastInsertId());
    }
    // The connection is given up first because Traer opens an AdminOperation of its own. Traer
    // then reloads the fields from the stored row; its result is not passed on, as the save itself
    // has already succeeded by then.
    op.close();
    if (ID_PROD > 0)
        Traer();
    return true;
}

bool Producto::Eliminar(int32_t idProd)
{
    if (idProd < 1)
        return false;
    AdminOperation op;
    if (!op.open())
        return op.fail();
    if (!op.db().execute(QStringLiteral("DELETE FROM ADM_PRODUCTO WHERE ID_PROD = ?"), {idProd}, op.err))
        return op.fail();
    return true;
}

std::shared_ptr<Producto> ListProducto::Add(int32_t ID_PROD, int16_t PROD_CODIGO, const QString& PROD_DESCRIPCION,
                                            int16_t PROD_ESTADO, int16_t PROD_ANIO, const QString& sKey)
{
    auto product = std::make_shared<Producto>();
    product->ID_PROD = ID_PROD;
    product->PROD_CODIGO = PROD_CODIGO;
    product->PROD_DESCRIPCION = PROD_DESCRIPCION;
    product->PROD_ESTADO = PROD_ESTADO;
    product->PROD_ANIO = PROD_ANIO;
    // The result of keep is handed back unchanged; fill takes a null pointer as a key the list
    // already holds.
    return keep(product, sKey);
}

// Shared body of the four list fills: it converts each row, leaves out code 3 when asked, picks
// the name to show and appends the product. Rows added before a failing one stay in the list,
// since nothing here takes them out again.
void ListProducto::fill(const QString& sql, const QVariantList& params, int16_t nameYear, bool skipCode3)
{
    AdminOperation op;
    op.eachRow(sql, params, [&](const vt::db::Recordset& rs) {
        const QVariant id = rs.value(QStringLiteral("ID_PROD"));
        const QVariant code = rs.value(QStringLiteral("PROD_CODIGO"));
        const QVariant state = rs.value(QStringLiteral("PROD_ESTADO"));
        const QVariant year = rs.value(QStringLiteral("PROD_ANIO"));
        const auto vId = vt::admin::toInt32(id);
        const auto vCode = vt::admin::toInt16(code);
        const auto vState = vt::admin::toInt16(state);
        const auto vYear = vt::admin::toInt16(year);
        if (!vId || !vCode || !vState || !vYear)
            return op.fail(vt::admin::conversionErrorText(!vId ? id : !vCode ? code : !vState ? state : year));
        // The skip comes after the conversions, so a code 3 row with an unreadable field still
        // makes the fill fail even though it would not have been listed.
        if (!(skipCode3 && *vCode == 3)) {
            // The name follows nameYear, the year the caller asks for, and not the year of the
            // row. With nameYear 0 a 2021 row keeps its stored description.
            const QString name = displayName(*vCode, nameYear, vt::admin::textOf(rs, "PROD_DESCRIPCION"));
            // ID_PROD as text is the key, so a product that is already in the list ends in the
            // duplicate key error. Running a second fill on the same object therefore works only
            // if the two results have no product in common.
            if (!Add(*vId, *vCode, name, *vState, *vYear, QString::number(*vId)))
                return op.fail(vt::admin::duplicateKeyText());
        }
        return true;
    });
}

void ListProducto::Productos()
{
    fill(QStringLiteral("SELECT ID_PROD, PROD_CODIGO, PROD_DESCRIPCION, PROD_ESTADO, PROD_ANIO FROM ADM_PRODUCTO "
                        "ORDER BY PROD_ANIO, PROD_DESCRIPCION"),
         {}, 0, false);
}

void ListProducto::ProductosAnio(int16_t anio)
{
    if (anio < 1)
        return;
    fill(QStringLiteral("SELECT ID_PROD, PROD_CODIGO, PROD_DESCRIPCION, PROD_ESTADO, PROD_ANIO FROM ADM_PRODUCTO "
                        "WHERE PROD_ANIO = ? ORDER BY PROD_ANIO, PROD_DESCRIPCION"),
         {anio}, 0, false);
}

void ListProducto::ProductosUsr(int32_t idUsuario)
{
    if (idUsuario < 1)
        return;
    QString sql = QStringLiteral("SELECT p.ID_PROD, p.PROD_CODIGO, p.PROD_DESCRIPCION, p.PROD_ESTADO, p.PROD_ANIO "
                                 "FROM ADM_PRODUCTO AS p INNER JOIN ADM_PROD_POR_USUARIO AS u "
                                 "ON p.ID_PROD = u.ID_PROD WHERE u.ID_USUARIO = ?");
    QVariantList params{idUsuario};
    // The older edition leaves before the year condition is added, with name year 0 and no
    // skipping, so its statement has the user as its single parameter.
    if (edicion == vt::admin::Edition::Older)
        return fill(sql, params, 0, false);
    sql += QStringLiteral(" AND p.PROD_ANIO = ?");
    // The parameter is appended together with its condition: the placeholders are filled by
    // position, so the two must stay in the same order.
    params << gAnoPrograma;
    // The program year decides both the names and the skipping. For 2017 the stored names and code
    // 3 remain; from 2018 on the display names apply and code 3 is left out.
    fill(sql, params, gAnoPrograma, gAnoPrograma >= 2018);
}

void ListProducto::ProductosContrib(int32_t idContrib, int16_t anio)
{
    if (idContrib < 1)
        return;
    QString sql = QStringLiteral("SELECT p.ID_PROD, p.PROD_CODIGO, p.PROD_DESCRIPCION, p.PROD_ESTADO, p.PROD_ANIO "
                                 "FROM ADM_PRODUCTO AS p INNER JOIN ADM_PROD_POR_NCONTRIB AS c "
                                 "ON p.ID_PROD = c.ID_PROD WHERE c.ID_CONTRIB = ?");
    QVariantList params{idContrib};
    // An anio of 0 or less adds no condition and takes the links of every year.
    if (anio > 0) {
        sql += QStringLiteral(" AND c.PPNC_ANIO = ?");
        params << anio;
    }
    if (edicion == vt::admin::Edition::Older)
        return fill(sql, params, 0, false);
    // Two different years are at work here: the names follow anio, while leaving out code 3
    // follows the program year. With anio 0 and a program year of 2020 the stored names are shown,
    // yet code 3 is skipped.
    fill(sql, params, anio, gAnoPrograma >= 2018);
}

int32_t ListProducto::ProductoPorCodigo(int16_t codigo, int16_t anio)
{
    AdminOperation op;
    if (!op.open()) {
        op.fail();
        return 0;
    }
    // Should several rows share the code and year, the order by key makes the answer the lowest
    // ID_PROD each time.
    const QVariant v = op.db().scalar(QStringLiteral("SELECT ID_PROD FROM ADM_PRODUCTO WHERE PROD_CODIGO = ? "
                                                     "AND PROD_ANIO = ? ORDER BY ID_PROD LIMIT 1"),
                                      {codigo, anio}, op.err);
    // The error is looked at before the null test, so that a failed query is reported while a
    // product that is simply absent gives 0 quietly. The caller gets 0 in both cases.
    if (!op.err.ok()) {
        op.fail();
        return 0;
    }
    if (v.isNull())
        return 0;
    const auto id = vt::admin::toInt32(v);
    if (!id) {
        op.fail(vt::admin::conversionErrorText(v));
        return 0;
    }
    return *id;
}
