// Code 544 brackets and the fuel specific tax values of the month (tables L36COD544 and IEPD of the Form 29
// database).

#include "form29/Iepd.h"

#include "books/store/BasesLibros.h"
#include "books/store/BooksSession.h"
#include "common/Conversions.h"
#include "form29/F29Base.h"
#include "form29/FuelTax.h"
#include "platform/db/AliasManager.h"
#include "platform/db/Database.h"
#include "platform/db/HeldFile.h"
#include "platform/db/Recordset.h"
#include "session/BooksState.h"
#include "session/F29State.h"
#include "session/Period.h"

#include <QFileInfo>

namespace {

// A Null column counts as 0, so a bracket or component never filled in fails the "> 0" tests below
// instead of needing a case of its own.
double valor(const vt::db::Recordset& rs, const QString& campo)
{
    const QVariant v = rs.value(campo);
    return v.isNull() ? 0 : v.toDouble();
}

// Selects by month alone, the year being that of the open Form 29 database. A month without a row
// comes back at eof with err clear; callers check err first, then eof, because the two lead to
// different results.
vt::db::Recordset filaIepd(vt::db::Error& err)
{
    return vt::f29::f29Database().openEditable(QStringLiteral("SELECT * FROM IEPD WHERE MES = ?"), {int(gMesTrabajo)},
                                               err);
}

} // namespace

namespace vt::f29 {

double bracketPercentage(int tramo, int periodo)
{
    const bool ley2011 = periodo >= 201112 && periodo <= 202212;
    switch (tramo) {
    case 5: return ley2011 ? 0.8 : 0.63;
    case 6: return ley2011 ? 0.7 : 0.39;
    case 7: return ley2011 ? 0.525 : 0.2965;
    case 8: return 0.31;
    case 9: return 0.25;
    default: return 0;
    }
}

} // namespace vt::f29

// A failed read and a month without a bracket both give 0 here; a caller that must tell them apart
// uses the form with err.
double PorcentajeTramo544()
{
    double porcentaje = 0;
    vt::db::Error err;
    PorcentajeTramo544(porcentaje, err);
    return porcentaje;
}

// True with porcentaje 0 means the month has no row or no bracket above 0; false is kept for a
// read that failed, whose text also goes to gMensaje.
bool PorcentajeTramo544(double& porcentaje, vt::db::Error& err)
{
    porcentaje = 0;
    const int periodo = PeriodoActual().toInt();
    auto rs = vt::f29::f29Database().openEditable(QStringLiteral("SELECT * FROM L36COD544 WHERE MES = ? and AGNO = ?"),
                                                  {int(gMesTrabajo), int(gAnoTrabajo)}, err);
    if (!err.ok()) {
        gMensaje = QStringLiteral("Error %1: %2").arg(err.number).arg(err.text);
        return false;
    }
    if (rs.eof())
        return true;
    // The lowest bracket above 0 wins: with TRAMO6 and TRAMO7 both filled in 202005, the result is
    // 0.7 and TRAMO7 is not looked at.
    for (int t = 5; t <= 9; ++t)
        if (valor(rs, QStringLiteral("TRAMO%1").arg(t)) > 0) {
            porcentaje = vt::f29::bracketPercentage(t, periodo);
            break;
        }
    return true;
}

double ValorIEPDCodigo(int16_t codigo)
{
    double v = 0;
    vt::db::Error err;
    ValorIEPDCodigo(codigo, v, err);
    return v;
}

// A code outside the four, like a month without a row, leaves v at 0 and still returns true.
bool ValorIEPDCodigo(int16_t codigo, double& v, vt::db::Error& err)
{
    v = 0;
    auto rs = filaIepd(err);
    if (!err.ok())
        return false;
    if (rs.eof())
        return true;
    switch (codigo) {
    case 730: v = valor(rs, QStringLiteral("imp127A_LT")); break;
    case 729: v = valor(rs, QStringLiteral("imp544_lt")); break;
    case 744: v = valor(rs, QStringLiteral("BASEPOR")); break;
    case 745: v = valor(rs, QStringLiteral("VARIABLEPOR")); break;
    default: break;
    }
    return true;
}

bool CopiaIEPDRegistroF29(double porcentaje)
{
    QString fallo;
    return CopiaIEPDRegistroF29(porcentaje, fallo);
}

// Needs gRsF29 open on the month record. True also covers a month without an IEPD row, where the
// record stays untouched. False with an empty fallo means the table does not exist, so callers
// must look at the text before reporting a failure.
bool CopiaIEPDRegistroF29(double porcentaje, QString& fallo)
{
    fallo.clear();
    const QString f29 = vt::f29::f29Database().path();
    vt::db::Error err;
    auto rs = filaIepd(err);
    if (!err.ok()) {
        // A file never widened with the table holds no row to copy.
        if (err.number != vt::db::jet::TableNotFound)
            fallo = vt::db::readFailureText(f29, err);
        return false;
    }
    if (rs.eof())
        return true;
    bool otroMes = false;
    if (!ExistenComprasC544OtroMes(gMesTrabajo, otroMes, err)) {
        fallo = vt::db::readFailureText(vt::books::booksDatabase().path(), err);
        return false;
    }
    double v744 = 0, v745 = 0;
    // With code 544 documents of another month the credit is the one stored in BASEPOR and
    // VARIABLEPOR, and porcentaje is not applied.
    if (otroMes) {
        if (!ValorIEPDCodigo(744, v744, err) || !ValorIEPDCodigo(745, v745, err)) {
            fallo = vt::db::readFailureText(f29, err);
            return false;
        }
    } else {
        // Rounded as the fuel tax dialog rounds the credit.
        v744 = vt::f29::redondeaPar(valor(rs, QStringLiteral("Base4")) * porcentaje);
        // An exact half goes to the even neighbour: at 0.25, 1250 gives 312.5 and is stored as
        // 312, while 1350 gives 337.5 and is stored as 338.
        v745 = vt::f29::redondeaPar(valor(rs, QStringLiteral("Variable4")) * porcentaje);
    }
    gRsF29.moveFirst();
    // The chain stops at the first step that fails, so update is reached only with all six columns
    // set; otherwise the pending edit is cancelled below.
    const bool ok = gRsF29.edit() && gRsF29.setValue(QStringLiteral("ndc127"), valor(rs, QStringLiteral("imp127A")))
                    && gRsF29.setValue(QStringLiteral("ndc544"), valor(rs, QStringLiteral("IMP544A")))
                    && gRsF29.setValue(QStringLiteral("ndc742"), valor(rs, QStringLiteral("Base1")))
                    && gRsF29.setValue(QStringLiteral("ndc743"), valor(rs, QStringLiteral("Variable1")))
                    && gRsF29.setValue(QStringLiteral("ndc744"), v744)
                    && gRsF29.setValue(QStringLiteral("ndc745"), v745) && gRsF29.update();
    if (!ok) {
        fallo = vt::f29::writeFailureText(f29, gRsF29.lastError());
        gRsF29.cancelUpdate();
    }
    return ok;
}

QString vt::f29::writeFailureText(const QString& path, const vt::db::Error& err)
{
    return vt::db::writeFailureText(path, err);
}

bool ExistenComprasC544OtroMes(int16_t mes)
{
    bool existen = false;
    vt::db::Error err;
    ExistenComprasC544OtroMes(mes, existen, err);
    return existen;
}

// Grouping by date gives one row per document date, so the first row is enough to answer.
bool ExistenComprasC544OtroMes(int16_t mes, bool& existen, vt::db::Error& err)
{
    existen = false;
    auto rs = vt::books::booksDatabase().openRecordset(
        QStringLiteral("SELECT dtFechaDoc, Count(*) AS CuentaFechas FROM FacturaCompras WHERE nMesWrk = ? AND "
                       "ndImpto_c544 > 0 AND Month(dtFechaDoc) <> ? GROUP BY dtFechaDoc"),
        {mes, mes}, err);
    if (!err.ok()) {
        rs.close();
        vt::books::dbCallFailed(err);
        gMensaje = QStringLiteral("Error ") + QString::number(err.number) + QStringLiteral(": ") + err.text;
        return false;
    }
    existen = !rs.eof() && rs.value(QStringLiteral("CuentaFechas")).toDouble() > 0;
    return true;
}

// One object for the whole program, built on the first call, so that the signal emitted on
// clearing reaches whoever connected through this function.
vt::f29::FuelTaxRows& vt::f29::fuelTaxRows()
{
    static FuelTaxRows filas;
    return filas;
}

bool vt::f29::clearFuelTaxFigures(vt::db::Error& err)
{
    emit fuelTaxRows().cleared();
    vt::session::f29.Muestra544 = 0;
    if (gRsF29.isOpen() && !gRsF29.eof() && gRsF29.edit()) {
        for (const char* c : {"ndc729", "ndc730", "ndc544A", "ndc127A"})
            gRsF29.setValue(QLatin1String(c), 0.0);
        if (!gRsF29.update()) {
            err = gRsF29.lastError();
            gRsF29.cancelUpdate();
            return false;
        }
    }
    // Worked out again rather than set to 0, since the month's bracket row is not touched here:
    // its own bracket comes first, then the carried position, which the false for manual-credit
    // mode lets count.
    gPorcentajeCod544 =
        porcentaje544DelMes(PorcentajeTramo544(), PeriodoActual().toInt(), false, vt::session::f29.posicionCmbPor544)
            .porcentaje;
    return true;
}

bool vt::f29::deleteMonthBrackets(int16_t mes, vt::db::Error& err)
{
    // From 2011-03 the row is only the percentage list's choice, which no document changes: it stays.
    const QString sql = QStringLiteral("DELETE FROM L36COD544 WHERE MES = ?");
    if (gAnoTrabajo * 100 + mes >= 201103) {
        // Nz turns Null into 0. Without it a row whose brackets are all Null would make the NOT
        // condition Null, and the delete would pass it over.
        if (f29Database().execute(sql
                                      + QStringLiteral(" AND NOT (Nz(TRAMO5, 0) > 0 OR Nz(TRAMO6, 0) > 0 OR "
                                                       "Nz(TRAMO7, 0) > 0 OR Nz(TRAMO8, 0) > 0 OR Nz(TRAMO9, 0) > 0)"),
                                  {mes}, err))
            return true;
        // A table never widened with the list's brackets holds no choice to keep.
        if (err.number != vt::db::jet::TooFewParameters)
            return false;
        // Jet takes an unknown column name for a parameter, which is how a missing bracket column
        // shows up as this error. It is cleared so that the plain delete by month decides the
        // result.
        err = {};
    }
    return f29Database().execute(sql, {mes}, err);
}
