// The taxpayer collection: Contribuyente items keyed by their id in decimal digits, filled from the
// administration database one query per method.

#include "admin/ListContribuyente.h"

#include "admin/AdminOperation.h"
#include "admin/internal/ContribuyenteRow.h"
#include "common/Rut.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "session/Period.h"

using vt::admin::AdminOperation;
using vt::admin::ReservedTaxpayerId;
using vt::admin::trimBlanks;

namespace {

// Name order keys: joined with the Null-propagating concatenation, so a taxpayer with a Null
// part sorts first, as the register always listed them.
const QString NameKeyShort =
    QStringLiteral("(N.NC_NOMBRE || N.NC_PATERNO || N.NC_MATERNO || N.NC_NOMCORTO) COLLATE NOCASE");
// As the key above, with NC_NOMFANTA as the last part. The parts are joined without a separator,
// so "ANA" and "BELLO" sort as "ANABELLO".
const QString NameKeyFantasy =
    QStringLiteral("(N.NC_NOMBRE || N.NC_PATERNO || N.NC_MATERNO || N.NC_NOMFANTA) COLLATE NOCASE");

// The statement of Contribuyentes / ContribuyentesEliminados for a state condition.
QString byStateStatement(const QString& stateCondition, const QString& TxtCond, const QString& TipoCond,
                         const QString& Ordenado_POR, QVariantList& params)
{
    // stateCondition becomes part of the statement text, so it has to be a fixed text of the code,
    // as both callers pass; TxtCond only travels through params.
    QString sql = QStringLiteral("SELECT N.* FROM ADM_NCONTRIB AS N WHERE ") + stateCondition
                  + QStringLiteral(" AND N.ID_CONTRIB <> ?");
    params << ReservedTaxpayerId;
    // Trimming only decides whether there is a filter at all. The text itself is bound untrimmed,
    // so blanks around it count in the comparison.
    if (!trimBlanks(TxtCond).isEmpty()) {
        if (TipoCond == QLatin1String("RUT")) {
            sql += QStringLiteral(" AND N.NC_RUT = ?");
            params << TxtCond;
        } else {
            // A plain substring test: the typed text is searched as typed, wildcard characters
            // included.
            sql += QStringLiteral(" AND (InStr(N.NC_NOMBRE, ?) > 0 OR InStr(N.NC_PATERNO, ?) > 0)");
            // The same text is bound twice, once for each InStr placeholder.
            params << TxtCond << TxtCond;
        }
    }
    // Ordenado_POR is only compared, never put into the statement; any other value falls back to
    // name order.
    if (trimBlanks(Ordenado_POR) == QLatin1String("NC_RUT"))
        sql += QStringLiteral(" ORDER BY N.NC_RUT");
    else
        sql += QStringLiteral(" ORDER BY ") + NameKeyShort;
    return sql;
}

// The optional filters of the product lists: the link's year when above 0, the taxpayer's state
// when 0 or above.
void addYearAndState(QString& sql, QVariantList& params, int16_t ANIO, int16_t Estado)
{
    // The caller's statement must already name the tables P and N and have its own placeholders
    // bound, since these values go at the end. The limits differ on purpose of meaning: year 0
    // means no filter, while state 0 is a state to filter on.
    if (ANIO > 0) {
        sql += QStringLiteral(" AND P.PPNC_ANIO = ?");
        params << ANIO;
    }
    if (Estado >= 0) {
        sql += QStringLiteral(" AND N.NC_ESTADO = ?");
        params << Estado;
    }
}

} // namespace

ListContribuyente::ListContribuyente() = default;
ListContribuyente::~ListContribuyente() = default;

// Reads the row into a local taxpayer first, so a row that does not convert leaves nothing in the
// collection. In the current edition Add replaces the ID_TIPOCONTRIB read here with the yearly
// one.
bool ListContribuyente::addRow(const vt::db::Recordset& rs, vt::db::Error& err)
{
    Contribuyente c;
    if (!vt::admin::toInt32(rs.value(QStringLiteral("ID_CONTRIB")), c.ID_CONTRIB, err)
        || !vt::admin::toInt32(rs.value(QStringLiteral("ID_TIPOCONTRIB")), c.ID_TIPOCONTRIB, err)
        || !vt::admin::toDouble(rs.value(QStringLiteral("ID_ACTIV")), c.ID_ACTIV, err)
        || !vt::admin::toInt32(rs.value(QStringLiteral("ID_COMUNA")), c.ID_COMUNA, err)
        || !vt::admin::toInt32(rs.value(QStringLiteral("ID_REGION")), c.ID_REGION, err)
        || !vt::admin::toInt16(rs.value(QStringLiteral("NC_ESTADO")), c.NC_ESTADO, err))
        return false;
    vt::admin::readTaxpayerTexts(rs, c);
    // The postal region and commune are optional: a Null reads as 0 and the fill goes on.
    if (!vt::admin::readTaxpayerPostalIds(rs, c, err))
        return false;
    // Add leaves its reason in lastError_, be it a held key or a failed look-up. It is copied to
    // err because that is the error of the running operation, the one the fill reports.
    if (!Add(c, QString::number(c.ID_CONTRIB))) {
        err = lastError_;
        return false;
    }
    return true;
}

void ListContribuyente::fill(const QString& sql, const QVariantList& params)
{
    eachRow(sql, params, [this](const vt::db::Recordset& rs, vt::db::Error& err) { return addRow(rs, err); });
}

void ListContribuyente::eachRow(const QString& sql, const QVariantList& params,
                                const std::function<bool(const vt::db::Recordset&, vt::db::Error&)>& perRow)
{
    sql_ = sql;
    AdminOperation op;
    // Add runs inside the row callback, and through this pointer yearly finds the open connection
    // instead of opening one for each taxpayer. op is local, so the pointer must be cleared before
    // returning, or a later look-up would use a destroyed operation.
    fillOp_ = &op;
    // op.fail() runs only when perRow returns false; its result then ends the pass.
    op.eachRow(sql, params, [&](const vt::db::Recordset& rs) { return perRow(rs, op.err) || op.fail(); });
    fillOp_ = nullptr;
}

void ListContribuyente::Contribuyentes(const QString& /*Campos_a_Mostrar*/, const QString& TxtCond,
                                       const QString& TipoCond, const QString& Ordenado_POR)
{
    QVariantList params;
    const QString sql = byStateStatement(QStringLiteral("N.NC_ESTADO < 2"), TxtCond, TipoCond, Ordenado_POR, params);
    fill(sql, params);
}

void ListContribuyente::ContribuyentesEliminados(const QString& /*Campos_a_Mostrar*/, const QString& TxtCond,
                                                 const QString& TipoCond, const QString& Ordenado_POR)
{
    QVariantList params;
    // Together with the "< 2" of the method above this splits the taxpayers by state. A Null state
    // satisfies neither comparison, so such a taxpayer is in neither list.
    const QString sql = byStateStatement(QStringLiteral("N.NC_ESTADO = 2"), TxtCond, TipoCond, Ordenado_POR, params);
    fill(sql, params);
}

// Asking for the reserved taxpayer itself gives an empty list, because the second condition
// excludes it.
void ListContribuyente::ContribuyenteID(int32_t ID_CONTRIB)
{
    fill(QStringLiteral("SELECT N.* FROM ADM_NCONTRIB AS N WHERE N.ID_CONTRIB = ? AND N.ID_CONTRIB <> ? ORDER BY ")
             + NameKeyShort,
         {ID_CONTRIB, ReservedTaxpayerId});
}

void ListContribuyente::ContribuyenteProd(int32_t ID_PROD, int16_t ANIO, int16_t Estado)
{
    if (ID_PROD < 1)
        return;
    QString sql = QStringLiteral("SELECT N.* FROM ADM_NCONTRIB AS N INNER JOIN ADM_PROD_POR_NCONTRIB AS P "
                                 "ON N.ID_CONTRIB = P.ID_CONTRIB WHERE P.ID_PROD = ? AND N.ID_CONTRIB <> ?");
    QVariantList params{ID_PROD, ReservedTaxpayerId};
    addYearAndState(sql, params, ANIO, Estado);
    // The name key only decides between rows with the same RUT.
    sql += QStringLiteral(" ORDER BY N.NC_RUT, ") + NameKeyFantasy;
    fill(sql, params);
}

void ListContribuyente::ContribuyenteProd_Bsq(int32_t ID_PROD, int16_t ANIO, int16_t Estado, const QString& Bsq,
                                              const std::function<void(const QString&)>& ControlDestino)
{
    if (ID_PROD < 1)
        return;
    QString sql = QStringLiteral(
        "SELECT N.NC_RUT, N.ID_CONTRIB, N.NC_NOMCORTO FROM (ADM_NCONTRIB AS N INNER JOIN ADM_PROD_POR_NCONTRIB AS P "
        "ON N.ID_CONTRIB = P.ID_CONTRIB) INNER JOIN ADM_USUARIO_NCONTRIB AS U ON N.ID_CONTRIB = U.ID_CONTRIB "
        "WHERE P.ID_PROD = ? AND N.ID_CONTRIB <> ? AND N.NC_ESTADO = ? AND P.PPNC_ANIO = ?");
    // The order follows the placeholders: product, reserved id, state, year. State and year always
    // apply here, so ANIO 0 does not mean every year as it does in ContribuyenteProd.
    QVariantList params{ID_PROD, ReservedTaxpayerId, Estado, ANIO};
    if (!Bsq.isEmpty()) {
        // Begins with the typed text, taken as typed (no wildcard characters), without regard to case.
        sql += QStringLiteral(" AND (InStr(N.NC_RUT, ?) = 1 OR InStr(N.NC_NOMCORTO, ?) = 1)");
        params << Bsq << Bsq;
    }
    // The join with the users repeats a taxpayer for each user assigned; grouping by the three
    // selected columns leaves one line for each.
    sql += QStringLiteral(" GROUP BY N.NC_RUT, N.ID_CONTRIB, N.NC_NOMCORTO");
    // These rows go to the callback and not to mCol, so there is no yearly look-up, no key check
    // and no change in Count(). Columns are read by position: 0 is the RUT and 2 the short name,
    // so the SELECT order matters.
    eachRow(sql, params, [&ControlDestino](const vt::db::Recordset& rs, vt::db::Error&) {
        QString rut = trimBlanks(vt::admin::textOf(rs.value(0)).remove(QLatin1Char('-')));
        // Pads to nine characters with zeros on the left: "1234567-4" loses its hyphen to become
        // "12345674" and ends as "012345674".
        rut = (QStringLiteral("000000000") + rut).right(9);
        // The last argument also cuts longer names, so the name part is 30 characters wide in each
        // line and the RUT starts at the same column.
        const QString nombre = vt::admin::textOf(rs.value(2)).leftJustified(30, QLatin1Char(' '), true);
        const int16_t sinDigito = 0;
        // An empty function is accepted and the row is passed over; calling it would throw.
        if (ControlDestino)
            ControlDestino(nombre + FormatoRut(rut, sinDigito));
        return true;
    });
}

void ListContribuyente::ContribuyenteProd2(int32_t ID_PROD1, int32_t /*ID_PROD2*/, int32_t /*ID_PROD3*/, int16_t ANIO,
                                           int16_t Estado)
{
    if (ID_PROD1 <= 0)
        return;
    // DISTINCT folds the copies that several users or several linked years of one taxpayer
    // produce. Without it the second copy would meet its own key in mCol and end the fill.
    QString sql = QStringLiteral(
        "SELECT DISTINCT N.* FROM (ADM_NCONTRIB AS N INNER JOIN ADM_PROD_POR_NCONTRIB AS P "
        "ON N.ID_CONTRIB = P.ID_CONTRIB) INNER JOIN ADM_USUARIO_NCONTRIB AS U ON N.ID_CONTRIB = U.ID_CONTRIB "
        "WHERE P.ID_PROD = ? AND N.ID_CONTRIB <> ?");
    QVariantList params{ID_PROD1, ReservedTaxpayerId};
    addYearAndState(sql, params, ANIO, Estado);
    sql += QStringLiteral(" ORDER BY N.NC_RUT");
    fill(sql, params);
}

void ListContribuyente::ContribuyenteUsr(int32_t Id_Usuario, int16_t Estado)
{
    if (Id_Usuario <= 0)
        return;
    QString sql = QStringLiteral("SELECT N.* FROM ADM_NCONTRIB AS N INNER JOIN ADM_USUARIO_NCONTRIB AS U "
                                 "ON N.ID_CONTRIB = U.ID_CONTRIB WHERE U.ID_USUARIO = ? AND N.ID_CONTRIB <> ?");
    QVariantList params{Id_Usuario, ReservedTaxpayerId};
    // State 0 is a filter like any other; only a negative value lists every state.
    if (Estado >= 0) {
        sql += QStringLiteral(" AND N.NC_ESTADO = ?");
        params << Estado;
    }
    sql += QStringLiteral(" ORDER BY ") + NameKeyFantasy;
    fill(sql, params);
}

void ListContribuyente::ContribuyenteUsr_SinAsig(int32_t Id_Usuario)
{
    if (Id_Usuario <= 0)
        return;
    // The IS NOT NULL matters: NOT IN against a set holding a Null is never true, so one link
    // without a taxpayer would empty the whole list. The user's placeholder is inside the subquery
    // and comes first, hence its place in the parameters.
    fill(QStringLiteral("SELECT N.* FROM ADM_NCONTRIB AS N WHERE N.NC_ESTADO = 1 AND N.ID_CONTRIB NOT IN "
                        "(SELECT U.ID_CONTRIB FROM ADM_USUARIO_NCONTRIB AS U WHERE U.ID_USUARIO = ? "
                        "AND U.ID_CONTRIB IS NOT NULL) AND N.ID_CONTRIB <> ? ORDER BY ")
             + NameKeyFantasy,
         {Id_Usuario, ReservedTaxpayerId});
}

void ListContribuyente::ContribuyenteProdUsr(int32_t ID_PROD, int16_t ANIO, int32_t Id_Usuario)
{
    if (ID_PROD <= 0 || Id_Usuario <= 0)
        return;
    QString sql = QStringLiteral(
        "SELECT N.* FROM (ADM_NCONTRIB AS N INNER JOIN ADM_PROD_POR_NCONTRIB AS P "
        "ON N.ID_CONTRIB = P.ID_CONTRIB) INNER JOIN ADM_USUARIO_NCONTRIB AS U ON N.ID_CONTRIB = U.ID_CONTRIB "
        "WHERE P.ID_PROD = ? AND U.ID_USUARIO = ? AND N.ID_CONTRIB <> ? AND N.NC_ESTADO = 1");
    // The year is optional and its placeholder comes last, so it can be appended after these
    // three. The state is fixed at 1 in the text and takes no parameter.
    QVariantList params{ID_PROD, Id_Usuario, ReservedTaxpayerId};
    if (ANIO > 0) {
        sql += QStringLiteral(" AND P.PPNC_ANIO = ?");
        params << ANIO;
    }
    sql += QStringLiteral(" ORDER BY N.NC_RUT, ") + NameKeyFantasy;
    fill(sql, params);
}

int32_t ListContribuyente::Total_Contribuyentes()
{
    // The reserved id is written into the text here, while the fills bind ReservedTaxpayerId;
    // changing that id means changing both.
    sql_ = QStringLiteral("SELECT COUNT(ID_CONTRIB) as CONT FROM ADM_NCONTRIB WHERE NC_ESTADO<>2 AND ID_CONTRIB<>2589");
    QVariant count;
    // A failed count also gives 0 and does not touch lastError_, so a caller cannot tell the two
    // apart there.
    if (!AdminOperation().scalar(sql_, {}, count))
        return 0;
    return static_cast<int32_t>(count.toLongLong());
}

int32_t ListContribuyente::yearly(const QString& sql, int32_t idContrib, int16_t anio)
{
    // 0 stands for both "no row" and "failed", so lastError_ has to start clean for Add to tell
    // them apart afterwards.
    lastError_.clear();
    // Inside a fill the look-up runs on the fill's connection; on its own it opens one.
    AdminOperation op(fillOp_ ? &fillOp_->db() : nullptr);
    if (!op.open()) {
        lastError_ = op.err;
        return 0;
    }
    sql_ = sql;
    // rs is declared after op and so is destroyed before it, while the connection it reads from is
    // still there.
    auto rs = op.db().openRecordset(sql, QVariantList{idContrib, anio}, lastError_);
    if (!lastError_.ok() || rs.eof())
        return 0;
    int32_t value = 0;
    if (!vt::admin::nullableInt32(rs.value(0), value, lastError_))
        return 0;
    return value;
}

// Only the first row is read, so if a taxpayer has several rows for the year, the one with the
// lowest ID_TIPOCONTRIBNCONTRIB counts. Regimen works the same way with ID_ADMREGNCONTRIB.
int32_t ListContribuyente::TipoContribuyenteRela(int32_t ID_CONTRIB, int16_t ANIO)
{
    return yearly(QStringLiteral("SELECT ID_TIPOCONTRIB FROM ADM_TIPOCONTRIB_NCONTRIB WHERE ID_CONTRIB = ? "
                                 "AND RN_ANIO = ? ORDER BY ID_TIPOCONTRIBNCONTRIB"),
                  ID_CONTRIB, ANIO);
}

int32_t ListContribuyente::Regimen(int32_t ID_CONTRIB, int16_t ANIO)
{
    return yearly(QStringLiteral("SELECT ID_TIPOREGIM FROM ADM_REG_NCONTRIB WHERE ID_CONTRIB = ? AND RN_ANIO = ? "
                                 "ORDER BY ID_ADMREGNCONTRIB"),
                  ID_CONTRIB, ANIO);
}

std::shared_ptr<Contribuyente> ListContribuyente::Add(const Contribuyente& valores, const QString& sKey)
{
    lastError_.clear();
    auto item = std::make_shared<Contribuyente>(valores);
    // The older edition makes no yearly look-up: the item keeps what it was given.
    if (edicion == vt::admin::Edition::Current) {
        // With program year 2017 both fields become 0 without a query; with 2019 the regime is
        // looked up and the type is 0; from 2021 both are looked up.
        if (gAnoPrograma < 2018) {
            item->ID_TIPOREGIM = 0;
        } else {
            item->ID_TIPOREGIM = Regimen(item->ID_CONTRIB, gAnoPrograma);
            // This check has to come before the next look-up, which clears lastError_ and would
            // hide the failure.
            if (!lastError_.ok())
                return nullptr;
        }
        if (gAnoPrograma < 2021) {
            item->ID_TIPOCONTRIB = 0;
        } else {
            item->ID_TIPOCONTRIB = TipoContribuyenteRela(item->ID_CONTRIB, gAnoPrograma);
            if (!lastError_.ok())
                return nullptr;
        }
    }
    // The item enters the collection last, so a failed look-up leaves mCol unchanged.
    if (!mCol.add(item, sKey)) {
        lastError_.set(457, vt::admin::duplicateKeyText());
        return nullptr;
    }
    return item;
}
