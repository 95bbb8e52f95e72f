// Bringing the administration database into a new tax year: the per-year relation tables, the rollover
// chain that carries catalogues and product links of year N-1 into year N, its two follow-up steps, and the
// reader of the release marks of Config.ini (section "BVACT").

#include "admin/TraspasoAnio.h"

#include "admin/AdminDb.h"
#include "admin/AdminOperation.h"
#include "admin/internal/AdminTables.h"

#include "platform/db/Transaction.h"
#include "platform/ini/Ini.h"

#include <functional>
#include <utility>
#include <vector>

using vt::admin::AdminOperation;

namespace {

// Runs body on a connection of its own inside one transaction. Any failure (the body returns
// false, or an error is left in err) ends the step with False, silently, and undoes its writes.
bool runStep(const std::function<bool(vt::db::Database&, vt::db::Error&)>& body)
{
    // The operation is declared before the transaction, so it is destroyed after it: on an early
    // return the transaction ends while its connection still exists.
    AdminOperation op;
    if (!op.open())
        return false;
    vt::db::Transaction tx(op.db(), op.err);
    if (!op.err.ok())
        return false;
    // Both checks are needed: a body may return true although one of its calls left an error in
    // err, and that must not reach the commit.
    if (!body(op.db(), op.err) || !op.err.ok())
        return false;
    return tx.commit(op.err);
}

void createQuietly(const char* sql)
{
    // The caller learns nothing of a failure, whether in opening the database or in running the
    // statement: the error stays in op and goes away with it.
    AdminOperation op;
    if (op.open())
        op.db().execute(QString::fromUtf8(sql), op.err);
}

// The rows of a query as lists of values; false on an error or a Null in a required column.
bool readRows(vt::db::Database& db, vt::db::Error& err, const QString& sql, const QVariantList& params,
              std::vector<QVariantList>& rows, int requiredColumns)
{
    // All rows are gathered before the function returns, so callers write to the same connection
    // only after this recordset is gone. Rows are added to the vector without clearing it, and a
    // query that finds nothing is a success.
    auto rs = db.openRecordset(sql, params, err);
    while (err.ok() && !rs.eof()) {
        QVariantList row;
        for (int i = 0; i < rs.fieldCount(); ++i) {
            const QVariant v = rs.value(i);
            // Only the first requiredColumns columns are checked. Later ones may be Null and are
            // passed on as they are, as with a setting's value or a taxpayer's commune.
            if (i < requiredColumns && (v.isNull() || v.toString().isEmpty()))
                return false; // an empty key, code or year ends the step
            row << v;
        }
        rows.push_back(std::move(row));
        rs.moveNext();
        // The error is taken after each move; otherwise a read that broke off halfway could pass
        // for the normal end of the rows.
        err = rs.lastError();
    }
    return err.ok();
}

qlonglong countOf(vt::db::Database& db, vt::db::Error& err, const QString& sql, const QVariantList& params)
{
    // The number means something only while err is ok, so callers check err before they act on it.
    return db.scalar(sql, params, err).toLongLong();
}

// Inserts a row unless the count finds one already there; false on an error.
bool insertUnlessPresent(vt::db::Database& db, vt::db::Error& err, const QString& countSql,
                         const QVariantList& countParams, const QString& insertSql, const QVariantList& insertParams)
{
    // The count makes a step repeatable: a second run finds the rows of the first and adds none.
    // The error is tested before the number, since a failed count must not lead to an insert.
    const qlonglong n = countOf(db, err, countSql, countParams);
    if (!err.ok())
        return false;
    return n != 0 || db.execute(insertSql, insertParams, err);
}

// Products of year N-1 paired with their counterpart in year N (the first row of the same code).
bool productPairs(vt::db::Database& db, vt::db::Error& err, int anio,
                  std::vector<std::pair<qlonglong, qlonglong>>& pairs)
{
    // Products are matched by code because their ids differ from year to year. With anio 2024,
    // product 12 of 2023 and product 31 of 2024 sharing one code give the pair (12, 31).
    std::vector<QVariantList> previous;
    if (!readRows(db, err, QStringLiteral("SELECT ID_PROD, PROD_CODIGO FROM ADM_PRODUCTO WHERE PROD_ANIO = ?"),
                  {anio - 1}, previous, 2))
        return false;
    for (const QVariantList& p : previous) {
        const QVariant counterpart = db.scalar(QStringLiteral("SELECT ID_PROD FROM ADM_PRODUCTO WHERE PROD_ANIO = ? "
                                                              "AND PROD_CODIGO = ? ORDER BY ID_PROD LIMIT 1"),
                                               {anio, p[1]}, err);
        if (!err.ok())
            return false;
        // A product that has no row in the new year is left out, not treated as an error, so
        // nothing linked to it is carried over.
        if (counterpart.isNull() || counterpart.toLongLong() <= 0)
            continue;
        pairs.emplace_back(p[0].toLongLong(), counterpart.toLongLong());
    }
    return true;
}

// Runs body for each product of year N-1 and its year-N counterpart, all as one step (runStep).
bool runForProductPairs(
    int anio, const std::function<bool(vt::db::Database&, vt::db::Error&, qlonglong oldId, qlonglong newId)>& body)
{
    // All pairs share one transaction: a failure on the last product also undoes what was written
    // for the earlier ones.
    return runStep([&](vt::db::Database& db, vt::db::Error& err) {
        std::vector<std::pair<qlonglong, qlonglong>> pairs;
        if (!productPairs(db, err, anio, pairs))
            return false;
        for (const auto& [oldId, newId] : pairs) {
            if (!body(db, err, oldId, newId))
                return false;
        }
        return true;
    });
}

bool copyCatalogue(int anio, const QString& table, const QString& yearColumn, const QString& keyColumn,
                   const QString& carried)
{
    return runStep([&](vt::db::Database& db, vt::db::Error& err) {
        // The copy is all or nothing per year: a single row of the new year is enough to skip it.
        // The result is then true, and false only if the count itself failed.
        if (countOf(db, err, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, yearColumn), {anio}) != 0
            || !err.ok())
            return err.ok();
        // The first parameter is the year written, the second the year read: for 2024, the rows of
        // 2023 are inserted again marked 2024. The key column is not among the inserted ones, so
        // the new rows get ids of their own, and it serves only to copy them in their old order.
        return db.execute(QStringLiteral("INSERT INTO %1 (%2, %3) SELECT %2, ? FROM %1 WHERE %3 = ? ORDER BY %4")
                              .arg(table, carried, yearColumn, keyColumn),
                          {anio, anio - 1}, err);
    });
}

} // namespace

void CreaTablaComunaContrib() { createQuietly(vt::admin::CreateTaxpayerCommuneTableSql); }
void CreaTablaComunaPostalContrib() { createQuietly(vt::admin::CreateTaxpayerPostalCommuneTableSql); }
void CreaTablaActividadContrib() { createQuietly(vt::admin::CreateTaxpayerActivityTableSql); }
void CreaTablaCtrlCierreAnio() { createQuietly(vt::admin::CreateYearCloseControlTableSql); }

QString LeeMarcaBVACT(const QString& clave)
{
    // A key that isn't in the section reads as empty text, the default passed here.
    QString value = vt::ini::readString(vt::admin::configIniPath(), QStringLiteral("BVACT"), clave, QString(), 100);
    // Null characters are removed wherever they stand, since a QString can hold them and would
    // then differ from the same visible text in a comparison.
    value.remove(QChar(u'\0'));
    return value;
}

bool TraspasaComunasAnio(int anio)
{
    // ID_REGION is carried unchanged, so the communes of both years point at the same regions.
    return copyCatalogue(anio, QStringLiteral("ADM_COMUNA"), QStringLiteral("COM_ANIO"), QStringLiteral("ID_COMUNA"),
                         QStringLiteral("ID_REGION, COM_CODIGO, COM_NOMBRE, COM_ESTADO"));
}

bool TraspasaActividadesAnio(int anio)
{
    return copyCatalogue(anio, QStringLiteral("ADM_ACTIVIDAD"), QStringLiteral("ACT_ANIO"), QStringLiteral("ID_ACTIV"),
                         QStringLiteral("ACT_CODIGO, ACT_DESCRIPCION, ACT_ESTADO"));
}

bool TraspasaProductosAnio(int anio)
{
    // These rows are the counterparts productPairs looks for. Until they exist, the steps that
    // work on product pairs find nothing to carry and still return true.
    return copyCatalogue(anio, QStringLiteral("ADM_PRODUCTO"), QStringLiteral("PROD_ANIO"), QStringLiteral("ID_PROD"),
                         QStringLiteral("PROD_CODIGO, PROD_DESCRIPCION, PROD_ESTADO"));
}

bool TraspasaProductosContribAnio(int anio)
{
    // A link holds both year and product, so both are replaced: taxpayer 7 linked to product 12 in
    // 2023 gets a link to product 31 in 2024, if that is the pair. The old link stays.
    return runForProductPairs(anio, [&](vt::db::Database& db, vt::db::Error& err, qlonglong oldId, qlonglong newId) {
        std::vector<QVariantList> links;
        if (!readRows(db, err,
                      QStringLiteral("SELECT ID_CONTRIB FROM ADM_PROD_POR_NCONTRIB WHERE PPNC_ANIO = ? "
                                     "AND ID_PROD = ?"),
                      {anio - 1, oldId}, links, 1))
            return false;
        for (const QVariantList& link : links) {
            if (!insertUnlessPresent(
                    db, err,
                    QStringLiteral("SELECT COUNT(*) FROM ADM_PROD_POR_NCONTRIB "
                                   "WHERE ID_CONTRIB = ? AND PPNC_ANIO = ? AND ID_PROD = ?"),
                    {link[0], anio, newId},
                    QStringLiteral("INSERT INTO ADM_PROD_POR_NCONTRIB (ID_CONTRIB, PPNC_ANIO, ID_PROD) "
                                   "VALUES (?, ?, ?)"),
                    {link[0], anio, newId}))
                return false;
        }
        return true;
    });
}

bool TraspasaProductosUsuarioAnio(int anio)
{
    // User links have no year column; the year follows from the product row they point at. That is
    // why the old links are selected by product id alone.
    return runForProductPairs(anio, [&](vt::db::Database& db, vt::db::Error& err, qlonglong oldId, qlonglong newId) {
        std::vector<QVariantList> links;
        if (!readRows(db, err, QStringLiteral("SELECT ID_USUARIO FROM ADM_PROD_POR_USUARIO WHERE ID_PROD = ?"), {oldId},
                      links, 1))
            return false;
        for (const QVariantList& link : links) {
            if (!insertUnlessPresent(db, err,
                                     QStringLiteral("SELECT COUNT(*) FROM ADM_PROD_POR_USUARIO "
                                                    "WHERE ID_USUARIO = ? AND ID_PROD = ?"),
                                     {link[0], newId},
                                     QStringLiteral("INSERT INTO ADM_PROD_POR_USUARIO (ID_USUARIO, ID_PROD) "
                                                    "VALUES (?, ?)"),
                                     {link[0], newId}))
                return false;
        }
        return true;
    });
}

bool TraspasaConstantesContribProdAnio(int anio)
{
    // A setting the new product already holds for the taxpayer keeps its value. If the old product
    // has the same name twice for one taxpayer, the one with the lowest ID_CONST_CP is carried,
    // because the second then finds the first already inserted.
    return runForProductPairs(anio, [&](vt::db::Database& db, vt::db::Error& err, qlonglong oldId, qlonglong newId) {
        std::vector<QVariantList> settings;
        if (!readRows(db, err,
                      QStringLiteral("SELECT ID_CONTRIB, CONST_CP_NOMBRE, CONST_CP_VALOR, CONST_CP_TIPO "
                                     "FROM ADM_CONSTANTE_CONTRIB_PROD WHERE ID_PROD = ? ORDER BY ID_CONST_CP"),
                      {oldId}, settings, 1))
            return false;
        for (const QVariantList& s : settings) {
            // Per taxpayer and name: every taxpayer's settings follow, also when the new
            // product already holds settings of other taxpayers.
            if (!insertUnlessPresent(db, err,
                                     QStringLiteral("SELECT COUNT(*) FROM ADM_CONSTANTE_CONTRIB_PROD "
                                                    "WHERE ID_PROD = ? AND ID_CONTRIB = ? AND CONST_CP_NOMBRE = ?"),
                                     {newId, s[0], s[1]},
                                     QStringLiteral("INSERT INTO ADM_CONSTANTE_CONTRIB_PROD (ID_CONTRIB, ID_PROD, "
                                                    "CONST_CP_NOMBRE, CONST_CP_VALOR, CONST_CP_TIPO) "
                                                    "VALUES (?, ?, ?, ?, ?)"),
                                     {s[0], newId, s[1], s[2], s[3]}))
                return false;
        }
        return true;
    });
}

bool TraspasaAnioAdministracion(int anio)
{
    // Each step commits by itself, so a later failure doesn't undo an earlier step. The results of
    // the commune and activity steps are not looked at, and the chain goes on after them.
    TraspasaComunasAnio(anio);
    TraspasaActividadesAnio(anio);
    // The three steps below need the new product rows to form their pairs, so the chain stops here
    // without them.
    if (!TraspasaProductosAnio(anio))
        return false;
    TraspasaProductosContribAnio(anio);
    TraspasaConstantesContribProdAnio(anio);
    // The result is that of the user links alone. True means that the products and these links
    // went through; it says nothing about the other four steps.
    return TraspasaProductosUsuarioAnio(anio);
}

bool TraspasaRelacionesContribAnio(int anio)
{
    // Each taxpayer's commune, postal commune and activity are translated to the rows of the new
    // year. The catalogues of that year must be filled first: without them no match is found, no
    // relation is written and the step still returns true.
    return runStep([&](vt::db::Database& db, vt::db::Error& err) {
        std::vector<QVariantList> taxpayers;
        // Only the taxpayer id is required. A taxpayer lacking a commune or an activity doesn't
        // end the step, as a Null id matches no row in the joins below.
        if (!readRows(db, err,
                      QStringLiteral("SELECT ID_CONTRIB, ID_COMUNA, ID_COMUNA_POSTAL, ID_ACTIV FROM ADM_NCONTRIB"), {},
                      taxpayers, 1))
            return false;
        // The catalogue is joined to itself: o is the row the taxpayer points at, n the row with
        // the same name in the new year. No match gives 0, and so may a failed query, hence the
        // test of err after each call.
        const auto communeOfYear = [&](const QVariant& idComuna) {
            return db
                .scalar(QStringLiteral("SELECT n.ID_COMUNA FROM ADM_COMUNA AS n INNER JOIN ADM_COMUNA AS o "
                                       "ON n.COM_NOMBRE = o.COM_NOMBRE WHERE o.ID_COMUNA = ? AND n.COM_ANIO = ? "
                                       "ORDER BY n.ID_COMUNA LIMIT 1"),
                        {idComuna, anio}, err)
                .toLongLong();
        };
        const auto relate = [&](const QString& table, const QString& column, const QVariant& taxpayer,
                                qlonglong value) {
            // No counterpart in the new year is no error: the taxpayer simply gets no row in this
            // table.
            if (value <= 0)
                return true;
            // The check is on taxpayer and year, not on the value, so a relation already recorded
            // for the year is kept even if it names another commune or activity.
            return insertUnlessPresent(
                db, err, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID_CONTRIB = ? AND ANIO = ?").arg(table),
                {taxpayer, anio},
                QStringLiteral("INSERT INTO %1 (ID_CONTRIB, %2, ANIO) VALUES (?, ?, ?)").arg(table, column),
                {taxpayer, value, anio});
        };
        for (const QVariantList& t : taxpayers) {
            const qlonglong commune = communeOfYear(t[1]);
            if (!err.ok()
                || !relate(QString::fromUtf8(vt::admin::TaxpayerCommuneTable), QStringLiteral("ID_COMUNA"), t[0],
                           commune))
                return false;
            // The postal commune is looked up the same way and uses the same column name, but goes
            // to a table of its own, so the two may differ.
            const qlonglong postal = communeOfYear(t[2]);
            if (!err.ok()
                || !relate(QString::fromUtf8(vt::admin::TaxpayerPostalCommuneTable), QStringLiteral("ID_COMUNA"), t[0],
                           postal))
                return false;
            // Activities are matched by code, whereas communes are matched by name.
            const qlonglong activity =
                db.scalar(QStringLiteral("SELECT n.ID_ACTIV FROM ADM_ACTIVIDAD AS n INNER JOIN ADM_ACTIVIDAD AS o "
                                         "ON n.ACT_CODIGO = o.ACT_CODIGO WHERE o.ID_ACTIV = ? AND n.ACT_ANIO = ? "
                                         "ORDER BY n.ID_ACTIV LIMIT 1"),
                          {t[3], anio}, err)
                    .toLongLong();
            if (!err.ok()
                || !relate(QString::fromUtf8(vt::admin::TaxpayerActivityTable), QStringLiteral("ID_ACTIV"), t[0],
                           activity))
                return false;
        }
        return true;
    });
}

bool TraspasaRepresentantesAnio(int anio)
{
    // This step fills in a missing REPRESENTANTE setting on the new product. Where the taxpayer
    // already has one there, for example carried by TraspasaConstantesContribProdAnio, it is left
    // alone.
    return runStep([&](vt::db::Database& db, vt::db::Error& err) {
        std::vector<std::pair<qlonglong, qlonglong>> pairs;
        if (!productPairs(db, err, anio, pairs))
            return false;
        // The lowest ID_CONST_CP decides when a taxpayer has several such settings for one
        // product.
        const QString firstOf =
            QStringLiteral("SELECT CONST_CP_VALOR FROM ADM_CONSTANTE_CONTRIB_PROD WHERE ID_CONTRIB = ? "
                           "AND ID_PROD = ? AND CONST_CP_NOMBRE = 'REPRESENTANTE' "
                           "ORDER BY ID_CONST_CP LIMIT 1");
        const QString countFor = QStringLiteral("SELECT COUNT(*) FROM ADM_CONSTANTE_CONTRIB_PROD WHERE ID_CONTRIB = ? "
                                                "AND ID_PROD = ? AND CONST_CP_NOMBRE = 'REPRESENTANTE'");
        const auto copy = [&](const QVariant& taxpayer, qlonglong product, const QVariant& value) {
            return db.execute(
                QStringLiteral("INSERT INTO ADM_CONSTANTE_CONTRIB_PROD (ID_CONTRIB, ID_PROD, CONST_CP_NOMBRE, "
                               "CONST_CP_VALOR, CONST_CP_TIPO) VALUES (?, ?, 'REPRESENTANTE', ?, 'INTEGER')"),
                {taxpayer, product, value}, err);
        };
        // Copies the first value sql finds as the taxpayer's setting of product; found says
        // whether there was one.
        const auto copyFirst = [&](const QString& sql, const QVariantList& params, const QVariant& taxpayer,
                                   qlonglong product, bool& found) {
            // found depends on whether a row exists, not on its value: a row holding Null is
            // copied and counts as found. The return value tells only of errors, so callers need
            // both.
            auto rs = db.openRecordset(sql, params, err);
            if (!err.ok())
                return false;
            found = !rs.eof();
            if (!found)
                return true;
            const QVariant value = rs.value(0);
            // The value is taken out and the recordset closed before the insert runs on the same
            // connection.
            rs.close();
            return copy(taxpayer, product, value);
        };
        for (const auto& [oldId, newId] : pairs) {
            std::vector<QVariantList> taxpayers;
            // The taxpayers come from the links of the previous year; one linked to the product
            // only in the new year is not visited.
            if (!readRows(db, err,
                          QStringLiteral("SELECT ID_CONTRIB FROM ADM_PROD_POR_NCONTRIB WHERE PPNC_ANIO = ? "
                                         "AND ID_PROD = ? ORDER BY ID_CONTRIB"),
                          {anio - 1, oldId}, taxpayers, 1))
                return false;
            for (const QVariantList& t : taxpayers) {
                const QVariant taxpayer = t[0];
                const qlonglong linkedNew = countOf(db, err,
                                                    QStringLiteral("SELECT COUNT(*) FROM ADM_PROD_POR_NCONTRIB "
                                                                   "WHERE ID_CONTRIB = ? AND PPNC_ANIO = ? "
                                                                   "AND ID_PROD = ?"),
                                                    {taxpayer, anio, newId});
                // Each read starts its error afresh: a link not read must not pass for none.
                if (!err.ok())
                    return false;
                const qlonglong haveNew = countOf(db, err, countFor, {taxpayer, newId});
                if (!err.ok())
                    return false;
                // First case: the taxpayer is already linked to the new product. With the pair
                // (12, 31), taxpayer 7 with a 2024 link to 31 and no setting there gets the one
                // stored for product 12.
                if (linkedNew > 0) {
                    if (haveNew > 0)
                        continue;
                    bool found = false;
                    if (!copyFirst(firstOf, {taxpayer, oldId}, taxpayer, newId, found))
                        return false;
                    // With nothing under the old product, the taxpayer's earliest REPRESENTANTE
                    // under any product is used. If there is none either, the taxpayer is passed
                    // over without an error.
                    if (!found
                        && !copyFirst(QStringLiteral("SELECT CONST_CP_VALOR FROM ADM_CONSTANTE_CONTRIB_PROD "
                                                     "WHERE ID_CONTRIB = ? AND CONST_CP_NOMBRE = 'REPRESENTANTE' "
                                                     "ORDER BY ID_CONST_CP LIMIT 1"),
                                      {taxpayer}, taxpayer, newId, found))
                        return false;
                    continue;
                }
                // A link of year N still pointing at the old product row.
                const qlonglong linkedOld = countOf(db, err,
                                                    QStringLiteral("SELECT COUNT(*) FROM ADM_PROD_POR_NCONTRIB "
                                                                   "WHERE ID_CONTRIB = ? AND PPNC_ANIO = ? "
                                                                   "AND ID_PROD = ?"),
                                                    {taxpayer, anio, oldId});
                if (!err.ok())
                    return false;
                // A second copy would duplicate the setting and cut short the taxpayer's settings
                // list, so an existing one is kept.
                if (linkedOld == 0 || haveNew > 0)
                    continue;
                // Second case: the 2024 link of taxpayer 7 still names product 12, and the setting
                // is copied to product 31. Only the old product is searched here, and finding
                // nothing is accepted, so found is not read afterwards. The link itself is not
                // changed.
                bool found = false;
                if (!copyFirst(firstOf, {taxpayer, oldId}, taxpayer, newId, found))
                    return false;
            }
        }
        return true;
    });
}
