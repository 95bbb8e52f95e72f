// The month's detail of the two monthly credit lines of the sworn statement (IVAExport of the Form 29
// database, one row per month): for each line one amount added and one subtracted, each with its gloss.

#include "exchange/refund/ExportCredit.h"

#include "form29/F29Base.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "session/Period.h"

#include <algorithm>

namespace vt::exchange {

namespace {

// The row's columns of one line: gloss and amount added, gloss and amount subtracted.
struct Columnas {
    const char* detalleMas;
    const char* ajusteMas;
    const char* detalleMenos;
    const char* ajusteMenos;
};
constexpr Columnas kColumnas[] = {{"DETALLE1", "AJUSTE1", "DETALLE2", "AJUSTE2"},
                                  {"DETALLE3", "AJUSTE3", "DETALLE4", "AJUSTE4"}};

// A value other than 1 takes the first set, the same fallback as creditLine, so the index stays
// inside the array.
const Columnas& columnas(int linea) { return kColumnas[linea == 1 ? 1 : 0]; }

double numero(const QVariant& v)
{
    bool ok = false;
    const double d = v.toDouble(&ok);
    // A Null and a text that does not convert both count as 0, which keeps the sums going on
    // incomplete rows.
    return v.isNull() || !ok ? 0 : d;
}

// The first row of the month, or none.
vt::db::Recordset filaMes(int mes, vt::db::Error& err)
{
    return vt::f29::f29Database().openRecordset(QStringLiteral("SELECT * FROM IVAExport WHERE MES = ?"), {mes}, err);
}

} // namespace

LineaCredito creditLine(int indice)
{
    if (indice == 1)
        return {1, QStringLiteral("Rem. Créd. Fiscal acumulado por vtas. internas"),
                QStringLiteral("Línea 35 Código 504")};
    return {0, QStringLiteral("Monto Crédito Fiscal del Mes"), QStringLiteral("Crédito Fiscal del Mes")};
}

bool loadCreditDetail(int mes, int linea, DetalleCredito& detalle, bool& existe, vt::db::Error& err)
{
    // Cleared before the read, so after a failure the caller holds an empty detail and not the
    // previous month's.
    detalle = {};
    existe = false;
    vt::db::Recordset rs = filaMes(mes, err);
    if (!err.ok())
        return false;
    // A month without a row is a success; only existe tells it apart from a stored row of zeros.
    if (rs.eof())
        return true;
    existe = true;
    const Columnas& c = columnas(linea);
    detalle.glosaMas = rs.value(QLatin1String(c.detalleMas)).toString().trimmed();
    detalle.glosaMenos = rs.value(QLatin1String(c.detalleMenos)).toString().trimmed();
    detalle.ajusteMas = numero(rs.value(QLatin1String(c.ajusteMas)));
    detalle.ajusteMenos = numero(rs.value(QLatin1String(c.ajusteMenos)));
    return true;
}

bool saveCreditDetail(int mes, int linea, const DetalleCredito& detalle, vt::db::Error& err)
{
    const Columnas& c = columnas(linea);
    // The look for an existing row and the write it decides on run in one transaction, so the
    // choice between INSERT and UPDATE rests on the state being written.
    return vt::f29::writeInTransaction(err, [&] {
        auto& db = vt::f29::f29Database();
        vt::db::Recordset rs = filaMes(mes, err);
        if (!err.ok())
            return false;
        // This order serves both statements: the month comes last, as the MES value of the INSERT
        // and as the parameter of the UPDATE's subquery.
        const QVariantList valores = {detalle.glosaMas.trimmed(), detalle.ajusteMas, detalle.glosaMenos.trimmed(),
                                      detalle.ajusteMenos, mes};
        // Column names cannot be bound as parameters, so they are joined in from the constants of
        // kColumnas; the user's values are always bound.
        const QString asignaciones = QLatin1String(c.detalleMas) + QStringLiteral(" = ?, ") + QLatin1String(c.ajusteMas)
                                     + QStringLiteral(" = ?, ") + QLatin1String(c.detalleMenos)
                                     + QStringLiteral(" = ?, ") + QLatin1String(c.ajusteMenos) + QStringLiteral(" = ?");
        // Only this line's four columns and MES are given; the other line's columns are filled
        // when that line is saved, through the UPDATE below.
        if (rs.eof()) {
            return db.execute(QStringLiteral("INSERT INTO IVAExport (") + QLatin1String(c.detalleMas)
                                  + QLatin1String(", ") + QLatin1String(c.ajusteMas) + QLatin1String(", ")
                                  + QLatin1String(c.detalleMenos) + QLatin1String(", ") + QLatin1String(c.ajusteMenos)
                                  + QStringLiteral(", MES) VALUES (?, ?, ?, ?, ?)"),
                              valores, err);
        }
        // Only the month's first row is the detail, as the readers take it.
        return db.execute(QStringLiteral("UPDATE IVAExport SET ") + asignaciones
                              + QStringLiteral(" WHERE rowid = (SELECT rowid FROM IVAExport WHERE MES = ? LIMIT 1)"),
                          valores, err);
    });
}

double creditTotal(double montoLinea, const DetalleCredito& detalle)
{
    // With 1000 on the line, 200 added and 500 subtracted the total is 700; with 1500 subtracted
    // it would be -300 and 0 is answered.
    return std::max(0.0, montoLinea + detalle.ajusteMas - detalle.ajusteMenos);
}

bool TraeIVAEXPortacionAjuste(int16_t n, double& valor, vt::db::Error& err)
{
    valor = 0;
    // Checked before n becomes part of a column name; an outside number is answered as 0 without a
    // query.
    if (n < 1 || n > 4)
        return true;
    vt::db::Recordset rs = filaMes(gMesTrabajo, err);
    if (!err.ok())
        return false;
    if (!rs.eof())
        valor = numero(rs.value(QStringLiteral("AJUSTE") + QString::number(n)));
    return true;
}

double TraeIVAEXPortacionAjuste(int16_t n)
{
    double valor = 0;
    vt::db::Error err;
    // The error stays in the local variable, so a failed read gives 0 just like a month without a
    // row; a caller that must tell them apart uses the other overload.
    TraeIVAEXPortacionAjuste(n, valor, err);
    return valor;
}

QString TraeIVAEXPortacionDetalle(int16_t n)
{
    if (n < 1 || n > 4)
        return {};
    vt::db::Error err;
    vt::db::Recordset rs = filaMes(gMesTrabajo, err);
    if (!err.ok() || rs.eof())
        return {};
    const QVariant v = rs.value(QStringLiteral("DETALLE") + QString::number(n));
    // Unlike loadCreditDetail, the text is not trimmed here and a Null gives "0" instead of an
    // empty gloss.
    return v.isNull() ? QStringLiteral("0") : v.toString();
}

} // namespace vt::exchange
