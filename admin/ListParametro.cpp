// The parameter values of a year, a type or the periods around a year (ADM_PARAMETRO), keyed by ID_PAR in
// plain digits.

#include "admin/ListParametro.h"

#include "admin/AdminOperation.h"
#include "platform/db/Recordset.h"

#include <unordered_set>

namespace {
// Reads ADM_PARAMETRO, either into the list or row by row to a callback. The fills by year and
// type name a period, llena turns it into conditions, and llenaConSql runs the statement and
// passes each row to Add, which corrects the value and keeps the item. RecorreValoresMensuales
// applies the same correction but keeps nothing. Both paths hand shared_ to their operation, and
// edicion, which should be set before filling, decides how errors, held keys and the correction
// are treated.
const QString kSelect =
    QStringLiteral("SELECT ID_PAR, ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR, PAR_REAL FROM ADM_PARAMETRO");
const QString kOrden = QStringLiteral(" ORDER BY ID_TPA, PAR_ANIO, PAR_MES");
// Built from the two constants above, which works because constants of one file are initialised in
// the order written; it must stay below them.
const QString kMensuales =
    kSelect + QStringLiteral(" WHERE PAR_ANIO >= ? AND PAR_ANIO <= ? AND ID_TPA IN (1, 2, 3)") + kOrden;
} // namespace

void ListParametro::Parametros() { llenaConSql(kSelect + kOrden, {}, true); }

void ListParametro::ParametrosAnioTipo(int16_t Anio, int16_t Tipo) { llena(Periodo::Anio, Anio, Tipo, false); }
void ListParametro::ParIPCOCTNOVDICAnt(int16_t Anio, int16_t Tipo) { llena(Periodo::OctNovDicAnt, Anio, Tipo, false); }
void ListParametro::ParUTMDICAnt(int16_t Anio, int16_t Tipo) { llena(Periodo::DicAnt, Anio, Tipo, false); }
void ListParametro::ParUTMDIC(int16_t Anio, int16_t Tipo) { llena(Periodo::Dic, Anio, Tipo, false); }
void ListParametro::ParXAnioTipoy2Ant(int16_t Anio, int16_t Tipo) { llena(Periodo::Anio2Ant, Anio, Tipo, true); }
void ListParametro::ParXAnioTipoy1Pos(int16_t Anio, int16_t Tipo) { llena(Periodo::Anio1Pos, Anio, Tipo, true); }

// Both ends are included: 2019 to 2021 reads three years.
void ListParametro::ValoresMensuales(int16_t Desde, int16_t Hasta) { llenaConSql(kMensuales, {Desde, Hasta}, false); }

bool ListParametro::RecorreValoresMensuales(int16_t Desde, int16_t Hasta,
                                            const std::function<void(const Parametro&)>& perRow)
{
    vt::admin::AdminOperation op(shared_);
    op.quiet();
    if (!op.open())
        return op.fail();
    // As the list's fill: a key already seen is skipped, the first row that does not convert
    // ends the pass.
    std::unordered_set<qlonglong> vistas;
    bool convertidas = true;
    // One object is reused for all rows, so the reference given to perRow holds its values only
    // during that call; a caller that needs them later must copy them.
    Parametro fila;
    const bool leidas = op.db().forEachRow(
        kMensuales, {Desde, Hasta},
        [&](const vt::db::Database::RowView& row) {
            // The row callback returns nothing and so cannot stop the read; after a failed
            // conversion the remaining rows are passed over here.
            if (!convertidas)
                return;
            convertidas = fila.readRow(row, op.err);
            // insert(...).second is true only the first time a key is seen. The id is cut to a
            // whole number, the same form llenaConSql uses for its keys.
            if (convertidas && vistas.insert(static_cast<qlonglong>(fila.ID_PAR)).second) {
                corrige(fila);
                perRow(fila);
            }
        },
        op.err);
    if (!leidas || !convertidas)
        op.fail();
    return leidas;
}

void ListParametro::llena(Periodo periodo, int16_t Anio, int16_t Tipo, bool muestraError)
{
    // Past this point at least one of the two conditions exists, so the " WHERE " below never
    // stands alone.
    if (Anio < 1 && Tipo < 1)
        return;
    QStringList condiciones;
    QVariantList params;
    // Without a year the period has no effect on the conditions, and the type alone selects rows
    // of every year.
    if (Anio >= 1) {
        switch (periodo) {
        case Periodo::Anio:
            condiciones << QStringLiteral("PAR_ANIO = ?");
            params << Anio;
            break;
        case Periodo::OctNovDicAnt:
            condiciones << QStringLiteral("(PAR_ANIO = ? AND PAR_MES >= 10)");
            // For 2021 this takes October to December of 2020.
            params << Anio - 1;
            break;
        case Periodo::DicAnt:
            condiciones << QStringLiteral("(PAR_ANIO = ? AND PAR_MES = 12)");
            params << Anio - 1;
            break;
        case Periodo::Dic:
            condiciones << QStringLiteral("(PAR_ANIO = ? AND PAR_MES = 12)");
            params << Anio;
            break;
        case Periodo::Anio2Ant:
            // For 2021: all of 2021 plus November and December of 2020. The outer parentheses are
            // needed because AND binds tighter than OR; without them the type condition would
            // apply to the second half only.
            condiciones << QStringLiteral("(PAR_ANIO = ? OR (PAR_ANIO = ? AND PAR_MES >= 11))");
            params << Anio << Anio - 1;
            break;
        case Periodo::Anio1Pos:
            condiciones << QStringLiteral("(PAR_ANIO = ? OR (PAR_ANIO = ? AND PAR_MES = 1))");
            // For 2021: all of 2021 plus January of 2022.
            params << Anio << Anio + 1;
            break;
        }
    }
    if (Tipo > 0) {
        condiciones << QStringLiteral("ID_TPA = ?");
        params << Tipo;
    }
    // The two December fills carry no ORDER BY, so their callers cannot count on an order of the
    // rows.
    const bool ordenado = periodo != Periodo::DicAnt && periodo != Periodo::Dic;
    const QString sql = kSelect + QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND "))
                        + (ordenado ? kOrden : QString());
    llenaConSql(sql, params, muestraError);
}

void ListParametro::llenaConSql(const QString& sql, const QVariantList& params, bool muestraError)
{
    vt::admin::AdminOperation op(shared_);
    const bool actual = edicion == vt::admin::Edition::Current;
    // Only the current edition silences a fill; in the older one muestraError has no effect.
    if (!muestraError && actual)
        op.quiet();
    op.eachRow(sql, params, [&](const vt::db::Recordset& rs) {
        Parametro fila;
        if (!fila.readRow(rs, op.err))
            return op.fail();
        // A key already held is skipped.
        if (!Add(fila.ID_PAR, fila.ID_TPA, fila.PAR_ANIO, fila.PAR_MES, fila.PAR_Valor, fila.PAR_REAL,
                 QString::number(static_cast<qlonglong>(fila.ID_PAR)))
            && !actual)
            return op.fail(vt::admin::duplicateKeyText());
        return true;
    });
}

std::shared_ptr<Parametro> ListParametro::Add(double ID_PAR, int16_t ID_TPA, int16_t PAR_ANIO, int16_t PAR_MES,
                                              double PAR_VALOR, int16_t PAR_REAL, const QString& sKey)
{
    auto p = std::make_shared<Parametro>();
    p->ID_PAR = ID_PAR;
    p->ID_TPA = ID_TPA;
    p->PAR_ANIO = PAR_ANIO;
    p->PAR_MES = PAR_MES;
    p->PAR_Valor = PAR_VALOR;
    p->PAR_REAL = PAR_REAL;
    // Corrected before it is kept, so the item is never held with the stored value.
    corrige(*p);
    return keep(p, sKey);
}

// Shared by Add and RecorreValoresMensuales so that both give the same figures. A type 2 row of
// January 2013 gets 40005, while the one of March 2013 keeps its own value.
void ListParametro::corrige(Parametro& p) const
{
    // The value the start-up stores for those two months, whatever the row says.
    if (edicion == vt::admin::Edition::Current && p.ID_TPA == 2 && p.PAR_ANIO == 2013
        && (p.PAR_MES == 1 || p.PAR_MES == 2))
        p.PAR_Valor = 40005;
}
