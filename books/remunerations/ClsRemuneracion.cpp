// The entity classes through which the injection of an import process adds employee-months:
// `clsRemuneracion` (one Remuneraciones row, added with its uncoded discount row in a transaction of its
// own) and `ClsDetRemuneracion` (one Rem_Desc row).

#include "books/remunerations/ClsRemuneracion.h"

#include "books/remunerations/RegRem.h"
#include "books/store/BooksSession.h"
#include "books/store/RutKeys.h"
#include "books/store/WholeRows.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "session/Period.h"

#include <memory>

// Writes employee-months into Remuneraciones and Rem_Desc from fields the caller has filled in
// beforehand. dbcAgregar derives the totals, inserts the main row, reads back its key and hands
// that key to a ClsDetRemuneracion, whose dbcActualizar writes the discount row before the commit,
// so both rows stand or fall together. The period rules follow the session's year and month, while
// nMeswrk is what the row stores, so the two have to agree. dbcValidar looks for an existing row
// and is not called by dbcAgregar: a caller that wants no duplicates asks it first.
int16_t ClsDetRemuneracion::dbcActualizar()
{
    if (!dbCn)
        return 4;
    vt::db::Error err;
    auto rs =
        dbCn->openEditable(QStringLiteral("SELECT * FROM Rem_Desc WHERE nlNumItemRemun = ? AND nlNumItemCodigo = ?"),
                           {nlNumItemRemun, nlNumItemCodigo}, err);
    mdNumErr = err.number;
    mcDesErr = err.text;
    if (!err.ok())
        return 4;
    // A pair without a row gets a new one with both key columns; an existing row keeps
    // nlNumItemRemun and has its amount replaced, not added to. The chain stops at the first
    // failing step, so lastError below belongs to that step.
    bool ok = rs.eof() ? rs.addNew() && rs.setValue(QStringLiteral("nlNumItemRemun"), nlNumItemRemun) : rs.edit();
    ok = ok && rs.setValue(QStringLiteral("nlNumItemCodigo"), nlNumItemCodigo)
         && rs.setValue(QStringLiteral("ndMonto"), ndMonto) && rs.setValue(QStringLiteral("nlNumItem"), 0)
         && rs.update();
    if (!ok) {
        mdNumErr = rs.lastError().number;
        mcDesErr = rs.lastError().text;
        rs.cancelUpdate();
        return 4;
    }
    return 0;
}

int16_t clsRemuneracion::dbcAgregar()
{
    if (!Cn || !dbCn)
        return 6;
    vt::db::Error err;
    vt::db::Transaction tx(*Cn, err);
    mdNumErr = err.number;
    mcDesErr = err.text;
    // The error that caused the failure takes precedence; the rollback's own error is reported
    // when the cause carries no number.
    auto fail = [&](const vt::db::Error& e) {
        vt::db::Error rb;
        if (tx.active())
            tx.rollback(rb);
        mdNumErr = e.number ? e.number : rb.number;
        mcDesErr = e.number ? e.text : rb.text;
        return int16_t{6};
    };
    if (!err.ok())
        return fail(err);
    // Key 0 stands for a row not yet stored, so this recordset serves for adding and loads no
    // existing months.
    auto rs = dbCn->openEditable(QStringLiteral("SELECT * FROM Remuneraciones WHERE nlNumItem = 0"), err);
    if (!err.ok())
        return fail(err);

    const int16_t ano = gSesionLibros.nAno;
    const int16_t mes = gSesionLibros.nMes;
    const QString periodo = PeriodoActual();
    // These resets change the object's own fields and must precede the sums below: in February
    // 2002 the deposits count as 0, in March 2002 they are kept.
    if (!(ano > 2002 || (ano == 2002 && mes >= 3)))
        ndDepositoAPV = ndCotizacVol = 0;
    if (!(ano > 2002 || (ano == 2002 && mes >= 10))) {
        bAcogidoASeg = false;
        ndSeguroDesPer = ndSeguroDesEmp = 0;
    }
    // Totals set by the caller are overwritten here, so they match the components stored in the
    // same row.
    ndTotalHaberTrib = ndSueldoBase + ndHorasExtras + ndGratificacion + ndBonos + ndRegalias + ndOtrasRemTrib;
    ndTotalHaberNoTrib = ndMovilizacion + ndColacion + ndAsignacFam + ndOtrosIngNoRenta;
    ndTotalHaber = ndTotalHaberTrib + ndTotalHaberNoTrib;
    // Deductions are taken in full, without the monthly caps CalculaMontos applies. With taxable
    // income of 1,000,000, health 70,000, pension 100,000 and APV 20,000, the base is 810,000.
    const double base =
        ndTotalHaberTrib
        - (ndCotizSalud + ndCotizPension + ndDepositoAPV + ndCotizacVol + ndSeguroDesPer + ndGratificacionZF);
    ndBaseImponible = base > 0 ? base : 0;
    // The net pay takes the tax actually withheld (after the donation credit) and, as the entry
    // dialog, never goes below 0.
    const double impuestoDefinitivo = ndImptoUnico - ndImpCRED;
    const double liquido = ndTotalHaber - ndCotizSalud - ndCotizPension
                           - (ndDepositoAPV + ndCotizacVol + ndSeguroDesPer) - impuestoDefinitivo - ndMayRetSolicitada
                           - ndOtrosDescuentos;
    ndLiquido = liquido > 0 ? liquido : 0;

    bool ok = rs.addNew();
    // After the first failed column the remaining calls do nothing and ok stays false, so one test
    // after the update covers the whole list.
    auto set = [&](const char* col, const QVariant& v) { ok = ok && rs.setValue(QLatin1String(col), v); };
    set("nlNumItemSuc", nlNumItemSuc);
    set("sRut", cRut);
    set("nMesWrk", nMeswrk);
    set("sCodDatoUsuario", cCodDatoUsuario);
    set("ndSueldoBase", ndSueldoBase);
    set("ndHorasExtras", ndHorasExtras);
    set("ndGratificacion", ndGratificacion);
    set("ndBonos", ndBonos);
    set("ndRegalias", ndRegalias);
    set("ndOtrasRemTrib", ndOtrasRemTrib);
    set("ndColacion", ndColacion);
    set("ndMovilizacion", ndMovilizacion);
    set("ndAsignacFam", ndAsignacFam);
    set("ndOtrosIngNoRenta", ndOtrosIngNoRenta);
    set("ndImponiblePrev", ndImponiblePrev);
    set("ndCotizSalud", ndCotizSalud);
    set("ndCotizPension", ndCotizPension);
    set("ndGratificacionZF", ndGratificacionZF);
    set("ndImptoUnico", impuestoDefinitivo);
    set("ndMayRetSolicitada", ndMayRetSolicitada);
    set("ndOtrosDescuentos", ndOtrosDescuentos);
    set("ndChkPrestamo", static_cast<double>(ndChkPrestamo));
    // Periods are year and month digits of fixed width, so comparing them as text follows the
    // calendar: "202108" sorts before "202109".
    if (periodo >= QLatin1String("202109"))
        set("ndPrestamo", ndPrestamo);
    set("ndCotizacAdicio", ndCotizacAdicio);
    set("ndCotizacMutual", ndCotizacMutual);
    set("TipoServ", ndTipoServ);
    // The row keeps the tax before the credit beside the net one: a tax of 50,000 with a credit of
    // 8,000 stores 42,000 in ndImptoUnico, 8,000 in ImpUni_CRED and 50,000 in ImpUni_BASE.
    if (ano > 2010 || (ano == 2010 && mes >= 5)) {
        set("ImpUni_CRED", ndImpCRED);
        set("ImpUni_BASE", ndImptoUnico);
    }
    if (periodo >= QLatin1String("201410"))
        set("ndvariable751", ndImpCRED751);
    set("ndDepositoAPV", ndDepositoAPV);
    set("ndCotizacVol", ndCotizacVol);
    set("bAcogido", bAcogidoASeg);
    set("ndSeguroDesPer", ndSeguroDesPer);
    set("ndSeguroDesEmp", ndSeguroDesEmp);
    set("ndProTrabCesan", 0.0);
    set("ndTotalHaberTrib", ndTotalHaberTrib);
    set("ndTotalHaberNoTrib", ndTotalHaberNoTrib);
    set("ndTotalHaber", ndTotalHaber);
    set("ndBaseImponible", ndBaseImponible);
    set("ndLiquido", ndLiquido);
    // Runs after the columns are set and before update, while the new row is still being edited.
    // It reports through its own error object, hence the separate exit.
    if (vt::db::Error e;
        ok && !vt::books::zeroEmptyFigures(*dbCn, QStringLiteral("Remuneraciones"), QStringLiteral("nlNumItem"), rs, e))
        return fail(e);
    ok = ok && rs.update();
    if (!ok) {
        // The error is copied before cancelUpdate, which could replace it.
        const vt::db::Error e = rs.lastError();
        rs.cancelUpdate();
        return fail(e);
    }
    // The key exists once update has succeeded, and the discount row needs it. After a later
    // failure it names a row that was rolled back, so read it when the result is 0.
    nlNumItem = static_cast<int32_t>(rs.lastModifiedKey());
    rs.close();

    if (ndOtrosDescuentos > 0) {
        ClsDetRemuneracion det;
        det.dbCn = dbCn;
        det.nlNumItemRemun = nlNumItem;
        det.nlNumItemCodigo = kDescuentoSinCodigo;
        det.ndMonto = ndOtrosDescuentos;
        if (det.dbcActualizar() != 0) {
            vt::db::Error e;
            // A number is needed because fail takes 0 for no error and would report the rollback's
            // outcome, losing this text.
            e.set(det.mdNumErr != 0 ? static_cast<int>(det.mdNumErr) : 3000, det.mcDesErr);
            return fail(e);
        }
    }
    if (!tx.commit(err))
        return fail(err);
    mdNumErr = 0;
    mcDesErr.clear();
    return 0;
}

bool clsRemuneracion::dbcValidar()
{
    // Without a database the answer is the same as for an existing row, which makes the caller
    // skip the employee instead of adding a possible duplicate.
    if (!dbCn)
        return true;
    vt::db::Error err;
    QVariantList params{nMeswrk, nlNumItemSuc};
    // The RUT values must come last and be built from the same cRut as the condition in the query,
    // so that placeholders and values match in number and order.
    params << vt::books::rutFormsValues(cRut);
    auto rs = dbCn->openRecordset(
        QStringLiteral("SELECT nlNumItem FROM Remuneraciones WHERE nMesWrk = ? AND nlNumItemSuc = ? AND ")
            + vt::books::rutFormsIn(QStringLiteral("sRut"), cRut),
        params, err);
    vt::books::recordBooksError(err);
    mdNumErr = err.number;
    mcDesErr = err.text;
    if (!err.ok())
        return true;
    return !rs.eof();
}
