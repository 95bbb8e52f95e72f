// The PPM tables of the Form 29 database: the month's PPM table (PPM_mm), the rate carried from December of
// the previous year (PPM_00) and the yearly PPM-zero indicator (F29_PPM0).

#include "form29/PpmTables.h"

#include "common/Conversions.h"
#include "form29/CodeStore.h"
#include "form29/F29Base.h"
#include "form29/Form29Steps.h"
#include "platform/db/AliasManager.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/fs/Files.h"
#include "session/Period.h"

namespace {

bool tieneCampo(vt::db::Database& db, const QString& tabla, const QString& campo)
{
    vt::db::Error err;
    for (const auto& c : db.columns(tabla, err))
        if (c.name == campo)
            return true;
    return false;
}

// The previous year's Form 29 database, opened read-only: older years are never written.
bool abreBaseAnterior(vt::db::Database& db, vt::db::Error& err)
{
    const QString nombre = vt::f29::f29DatabasePath(gAnoTrabajo - 1);
    const QString ruta = vt::fs::findFile(nombre);
    return db.open(ruta.isEmpty() ? nombre : ruta, err, vt::db::OpenOptions{true, 5000});
}

double valorONulo(const vt::db::Recordset& rs, const QString& campo)
{
    if (!rs.hasField(campo))
        return 0;
    const QVariant v = rs.value(campo);
    return v.isNull() ? 0 : v.toDouble();
}

// January carry of December's rates of the previous year into PPM_00.
void traspasoEnero()
{
    double numErr = 0;
    CreaTablaPPM00(numErr);
    if (numErr != 0)
        vt::f29::showF29Notice(QStringLiteral("Problemas en manejo ppm :"));
    if (!AseguraCalcTasaPPM00(numErr))
        vt::f29::showF29Notice(QStringLiteral("Problemas en creacion de campo PPM tasa calculada, Error #: ")
                               + QString::number(numErr));

    auto& base = vt::f29::f29Database();
    vt::db::Database anterior;
    vt::db::Error err;
    if (!abreBaseAnterior(anterior, err)) {
        if (err.number == vt::db::jet::FileNotFound) {
            if (!base.execute(QStringLiteral("UPDATE PPM_00 SET tasaPPM = 0, CalcTasaPPM=0"), err))
                vt::f29::showF29Notice(QStringLiteral(
                    "Problemas para inicializar el valor del ppm del año anterior en base del año actual"));
            return;
        }
        auto rs = base.openEditable(QStringLiteral("SELECT tasaPPM FROM PPM_00"), err);
        const bool vacia = rs.eof();
        rs.close();
        base.execute(vacia ? QStringLiteral("INSERT INTO PPM_00 (tasaPPM) VALUES (0)")
                           : QStringLiteral("UPDATE PPM_00 SET tasaPPM = 0"),
                     err);
        if (!err.ok())
            vt::f29::showF29Notice(
                QStringLiteral("Problemas para inicializar el valor del ppm del año anterior en base del año actual"));
        return;
    }

    // A December table without CalcTasaPPM reads it as Null (0); the older file stays untouched.
    double tasa = 0;
    double calculada = 0;
    const bool conCalculada = tieneCampo(anterior, QStringLiteral("PPM_12"), QStringLiteral("CalcTasaPPM"));
    auto rs12 = anterior.openRecordset(conCalculada ? QStringLiteral("SELECT TasaPPM, CalcTasaPPM FROM PPM_12")
                                                    : QStringLiteral("SELECT TasaPPM FROM PPM_12"),
                                       err);
    if (!err.ok()) {
        vt::f29::showF29Notice(QStringLiteral("No se pudo recuperar PPM del año anterior. Avise este error en soporte "
                                              "Modulo basBases/fncModTablaPPM, Error=")
                               + QString::number(err.number));
    } else if (!rs12.eof()) {
        tasa = valorONulo(rs12, QStringLiteral("TasaPPM"));
        calculada = valorONulo(rs12, QStringLiteral("CalcTasaPPM"));
    }
    rs12.close();
    anterior.close();

    tasa = Redondear(tasa, 2);
    calculada = Redondear(calculada, 2);
    auto rs00 = base.openEditable(QStringLiteral("SELECT tasaPPM, CalcTasaPPM FROM PPM_00"), err);
    const bool vacia = rs00.eof();
    rs00.close();
    if (vacia) {
        if (!base.execute(QStringLiteral("INSERT INTO PPM_00 (tasaPPM, CalcTasaPPM) VALUES (?, ?)"), {tasa, calculada},
                          err))
            vt::f29::showF29Notice(
                QStringLiteral("Problemas para inicializar el valor del ppm del año anterior en el año actual"));
    } else if (!base.execute(QStringLiteral("UPDATE PPM_00 SET tasaPPM = ?, CalcTasaPPM = ?"), {tasa, calculada},
                             err)) {
        vt::f29::showF29Notice(
            QStringLiteral("Problemas para actualizar el valor del ppm del año anterior en al año actual"));
    }
}

} // namespace

int16_t fncModTablaPPM()
{
    int16_t resultado = 0;
    const QString mm = vt::f29::workingMonthTwoDigits();
    const QString tabla = QStringLiteral("PPM_") + mm;
    const QString periodo = PeriodoActual();
    if (periodo >= QLatin1String("201410")) {
        for (const QString& campo : {QStringLiteral("ppmAjuste"), QStringLiteral("ppmIngreA")}) {
            if (ExisteCampoTablaF29(tabla, campo))
                continue;
            // The column and its 0 stand or fall together: a column left without its 0 would be Null
            // in every later opening, which finds it and adds nothing.
            vt::db::Error err;
            auto& db = vt::f29::f29Database();
            vt::db::Transaction tx(vt::f29::f29AliasManager(), err);
            if (!err.ok()
                || !db.execute(QStringLiteral("ALTER TABLE ") + tabla + QStringLiteral(" ADD COLUMN ") + campo
                                   + QStringLiteral(" INTEGER"),
                               err)) {
                vt::f29::noteLayoutFailure(err);
                vt::f29::showF29Failure(QStringLiteral("Problemas para crear el campo ") + campo, err);
                resultado = static_cast<int16_t>(err.number);
                break;
            }
            if (db.execute(QStringLiteral("UPDATE ") + tabla + QStringLiteral(" SET ") + campo + QStringLiteral(" =0"),
                           err))
                tx.commit(err);
            if (!err.ok()) {
                vt::f29::noteLayoutFailure(err);
                vt::f29::showF29Failure(QStringLiteral("Problemas para inicializar el campo ") + campo
                                            + QStringLiteral(" de la tabla ") + tabla,
                                        err);
                resultado = static_cast<int16_t>(err.number);
                break;
            }
        }
    }
    if (gAnoTrabajo >= 2015 && periodo == QString::number(gAnoTrabajo) + QStringLiteral("01"))
        traspasoEnero();
    return resultado;
}

vt::db::Recordset TraerAjustePPM(double& numErr)
{
    numErr = fncModTablaPPM();
    if (numErr != 0)
        return {};
    vt::db::Error err;
    auto rs = vt::f29::f29Database().openEditable(
        QStringLiteral("SELECT ppmAjuste, ppmIngreA FROM PPM_") + vt::f29::workingMonthTwoDigits(), err);
    numErr = err.number;
    return rs;
}

int16_t CreaTablaPPM00(double& numErr)
{
    return vt::f29::createTableInTransaction(QStringLiteral("Create Table PPM_00 (tasaPPM DOUBLE)"), numErr);
}

bool AseguraCalcTasaPPM00(double& numErr)
{
    if (!vt::f29::f29Database().tableExists(QStringLiteral("PPM_00")))
        return true;
    if (ExisteCampoTablaF29(QStringLiteral("PPM_00"), QStringLiteral("CalcTasaPPM")))
        return true;
    vt::db::Error err;
    vt::f29::f29Database().execute(QStringLiteral("ALTER TABLE PPM_00 ADD COLUMN CalcTasaPPM DOUBLE"), err);
    numErr = err.number;
    return err.ok();
}

int16_t CreaTablaF29PPM0(double& numErr)
{
    return vt::f29::createTableInTransaction(
        QStringLiteral("Create Table F29_PPM0 (f29PPMAnio CHAR(4), f29PPMIndica Bit)"), numErr);
}

void GrabarIndicadorPPM0(const QString& anio, bool indicador)
{
    vt::db::Error err;
    auto rs =
        vt::f29::f29Database().openEditable(QStringLiteral("SELECT * FROM F29_PPM0 WHERE f29PPMAnio = ?"), {anio}, err);
    if (rs.eof()) {
        vt::f29::f29Database().execute(QStringLiteral("INSERT INTO F29_PPM0 (f29PPMAnio, f29PPMIndica) VALUES (?, ?)"),
                                       {anio, indicador}, err);
        if (!err.ok())
            vt::f29::showF29Notice(QStringLiteral("No se puede grabar el indicador de PPM=0 para el año : ") + anio);
        return;
    }
    rs.edit();
    rs.setValue(QStringLiteral("f29PPMIndica"), indicador);
    rs.update();
    rs.close();
}

vt::db::Recordset TraerIndicadorPPM0(const QString& anio, double& numErr)
{
    vt::db::Error err;
    auto rs = vt::f29::f29Database().openEditable(
        QStringLiteral("SELECT f29PPMIndica FROM F29_PPM0 WHERE f29PPMAnio=?"), {anio}, err);
    numErr = err.number;
    return rs;
}

bool ExisteCampoTablaF29(const QString& tabla, const QString& campo)
{
    return tieneCampo(vt::f29::f29Database(), tabla, campo);
}

bool ExisteCampoTablaF29Anterior(const QString& tabla, const QString& campo)
{
    vt::db::Database anterior;
    vt::db::Error err;
    if (!abreBaseAnterior(anterior, err))
        return false;
    return tieneCampo(anterior, tabla, campo);
}
