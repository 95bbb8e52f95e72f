// The PPM tables of the Form 29 database: the month's PPM table (PPM_mm), the rate carried from December of
// the previous year (PPM_00) and the yearly PPM-zero indicator (F29_PPM0).

#include "form29/PpmTables.h"

#include "books/store/BasesLibros.h"
#include "common/Conversions.h"
#include "form29/CodeStore.h"
#include "form29/F29Base.h"
#include "form29/Form29Steps.h"
#include "platform/db/AliasManager.h"
#include "platform/db/Database.h"
#include "platform/db/HeldFile.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/fs/Files.h"
#include "platform/msg/Messages.h"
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

// A read of the previous year's file that failed: another program's hold names that file (told by the
// opening when it runs inside one, and the opening refused); any other failure keeps its own text.
void avisoAnterior(const QString& texto, const vt::db::Error& err, const QString& ruta)
{
    if (!vt::db::heldByAnotherProgram(err)) {
        vt::f29::showF29Notice(texto);
        return;
    }
    vt::f29::noteLayoutFailure(err, ruta);
    if (vt::f29::layoutFailuresToldByCaller() || vt::books::heldFilesToldByCaller())
        return;
    vt::msg::beep();
    vt::msg::MsgBox(vt::db::readFailureText(ruta, err), vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation,
                    vt::msg::programTitle());
}

vt::db::Error conNumero(double numErr)
{
    vt::db::Error err;
    err.number = static_cast<int>(numErr);
    return err;
}

// What PPM_00 holds: its rate and calculated rate (Null when empty), whether it has its row.
struct Traspasado {
    bool leido = false;
    bool vacia = true;
    QVariant tasa, calculada;
};

Traspasado leeTraspasado(vt::db::Database& base, const QString& aviso)
{
    Traspasado t;
    vt::db::Error err;
    auto rs = base.openRecordset(QStringLiteral("SELECT tasaPPM, CalcTasaPPM FROM PPM_00"), err);
    // Unread, the table may have its row: an insert would make a second one.
    if (!err.ok()) {
        vt::f29::showLayoutFailure(aviso, err);
        return t;
    }
    t.leido = true;
    t.vacia = rs.eof();
    if (!t.vacia) {
        t.tasa = rs.value(0);
        t.calculada = rs.value(1);
    }
    return t;
}

bool tiene(const QVariant& v, double x) { return !v.isNull() && v.toDouble() == x; }

// January carry of December's rates of the previous year into PPM_00, written only when PPM_00 does
// not hold them already: a January opened again under another program's write lock has nothing to
// write. A rate that could not be read is not stored: PPM_00 keeps what it holds, and the next opening
// carries it.
void traspasoEnero()
{
    double numErr = 0;
    CreaTablaPPM00(numErr);
    if (numErr != 0)
        vt::f29::showLayoutFailure(QStringLiteral("Problemas en manejo ppm :"), conNumero(numErr));
    if (!AseguraCalcTasaPPM00(numErr))
        vt::f29::showLayoutFailure(QStringLiteral("Problemas en creacion de campo PPM tasa calculada, Error #: ")
                                       + QString::number(numErr),
                                   conNumero(numErr));

    auto& base = vt::f29::f29Database();
    vt::db::Database anterior;
    vt::db::Error err;
    const QString rutaAnterior = vt::f29::f29DatabasePath(gAnoTrabajo - 1);
    const QString avisoBase =
        QStringLiteral("Problemas para inicializar el valor del ppm del año anterior en base del año actual");
    if (!abreBaseAnterior(anterior, err)) {
        if (err.number == vt::db::jet::FileNotFound) {
            const Traspasado t = leeTraspasado(base, avisoBase);
            if (t.leido && !t.vacia && !(tiene(t.tasa, 0) && tiene(t.calculada, 0))
                && !base.execute(QStringLiteral("UPDATE PPM_00 SET tasaPPM = 0, CalcTasaPPM=0"), err))
                vt::f29::showLayoutFailure(avisoBase, err);
            return;
        }
        // A file another program holds is there, with its rate: nothing is carried until it is read.
        if (vt::db::heldByAnotherProgram(err)) {
            avisoAnterior(QString(), err, rutaAnterior);
            return;
        }
        const Traspasado t = leeTraspasado(base, avisoBase);
        if (t.leido && (t.vacia || !tiene(t.tasa, 0))
            && !base.execute(t.vacia ? QStringLiteral("INSERT INTO PPM_00 (tasaPPM) VALUES (0)")
                                     : QStringLiteral("UPDATE PPM_00 SET tasaPPM = 0"),
                             err))
            vt::f29::showLayoutFailure(avisoBase, err);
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
        avisoAnterior(QStringLiteral("No se pudo recuperar PPM del año anterior. Avise este error en soporte "
                                     "Modulo basBases/fncModTablaPPM, Error=")
                          + QString::number(err.number),
                      err, rutaAnterior);
        return;
    }
    if (!rs12.eof()) {
        tasa = valorONulo(rs12, QStringLiteral("TasaPPM"));
        calculada = valorONulo(rs12, QStringLiteral("CalcTasaPPM"));
    }
    rs12.close();
    anterior.close();

    tasa = Redondear(tasa, 2);
    calculada = Redondear(calculada, 2);
    const QString avisoCambio =
        QStringLiteral("Problemas para actualizar el valor del ppm del año anterior en al año actual");
    const Traspasado t = leeTraspasado(base, avisoCambio);
    if (!t.leido || (!t.vacia && tiene(t.tasa, tasa) && tiene(t.calculada, calculada)))
        return;
    if (t.vacia) {
        if (!base.execute(QStringLiteral("INSERT INTO PPM_00 (tasaPPM, CalcTasaPPM) VALUES (?, ?)"), {tasa, calculada},
                          err))
            vt::f29::showLayoutFailure(
                QStringLiteral("Problemas para inicializar el valor del ppm del año anterior en el año actual"), err);
    } else if (!base.execute(QStringLiteral("UPDATE PPM_00 SET tasaPPM = ?, CalcTasaPPM = ?"), {tasa, calculada},
                             err)) {
        vt::f29::showLayoutFailure(avisoCambio, err);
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
                vt::f29::showLayoutFailure(QStringLiteral("Problemas para crear el campo ") + campo, err);
                resultado = static_cast<int16_t>(err.number);
                break;
            }
            if (db.execute(QStringLiteral("UPDATE ") + tabla + QStringLiteral(" SET ") + campo + QStringLiteral(" =0"),
                           err))
                tx.commit(err);
            if (!err.ok()) {
                vt::f29::showLayoutFailure(QStringLiteral("Problemas para inicializar el campo ") + campo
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
    vt::f29::noteLayoutFailure(err);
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
    const QString aviso = QStringLiteral("No se puede grabar el indicador de PPM=0 para el año : ") + anio;
    // Unread, the year may have its row: an insert would make a second one.
    if (!err.ok()) {
        vt::f29::showF29Failure(aviso, err);
        return;
    }
    if (rs.eof()) {
        vt::f29::f29Database().execute(QStringLiteral("INSERT INTO F29_PPM0 (f29PPMAnio, f29PPMIndica) VALUES (?, ?)"),
                                       {anio, indicador}, err);
        if (!err.ok())
            vt::f29::showF29Failure(aviso, err);
        return;
    }
    if (!rs.edit() || !rs.setValue(QStringLiteral("f29PPMIndica"), indicador) || !rs.update())
        vt::f29::showF29Failure(aviso, rs.lastError());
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
