// The remunerations store: one employee-month or one other-discount row between its record and the books
// database (alias "Nol").

#include "books/remunerations/RemStore.h"

#include "books/store/BasesLibros.h"
#include "books/store/BooksSession.h"
#include "books/store/RutKeys.h"
#include "books/store/WholeRows.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/msg/Messages.h"
#include "session/Period.h"

// Moves remuneration rows between RegRem and the Remuneraciones and Rem_Desc tables, and checks
// whether an employee is already in a month. One column table drives the clearing, reading and
// writing of the amounts alike, while three period gates decide whether the later columns are
// touched. The writers look their row up first, then edit it when found and add it otherwise. The
// reader and the writers leave their failure text in gMensaje through noteFailure, whose false
// result the writers negate because they answer true for failure.
RegRem gRegRem;

namespace vt::books {

// clearRecord, gBARegRem_Read and gBARegRem_Update all loop over this table, so a column added
// here is cleared, loaded and saved without further code. The size is repeated in the header and
// must change with it: a missing entry would leave a null column name and member. The period-gated
// columns stay out, since the loops apply no gate.
const RemAmountColumn kRemAmountColumns[29] = {
    {"ndTotalHaber", &RegRem::ndTotalHaber},
    {"ndSueldoBase", &RegRem::ndSueldoBase},
    {"ndHorasExtras", &RegRem::ndHorasExtras},
    {"ndGratificacion", &RegRem::ndGratificacion},
    {"ndBonos", &RegRem::ndBonos},
    {"ndRegalias", &RegRem::ndRegalias},
    {"ndOtrasRemTrib", &RegRem::ndOtrasRemTrib},
    {"ndColacion", &RegRem::ndColacion},
    {"ndMovilizacion", &RegRem::ndMovilizacion},
    {"ndAsignacFam", &RegRem::ndAsignacFam},
    {"ndOtrosIngNoRenta", &RegRem::ndOtrosIngNoRenta},
    {"ndTotalHaberTrib", &RegRem::ndTotalHaberTrib},
    {"ndTotalHaberNoTrib", &RegRem::ndTotalHaberNoTrib},
    {"ndImponiblePrev", &RegRem::ndImponiblePrev},
    {"ndCotizSalud", &RegRem::ndCotizSalud},
    {"ndCotizPension", &RegRem::ndCotizPension},
    {"ndGratificacionZF", &RegRem::ndGratificacionZF},
    {"ndBaseImponible", &RegRem::ndBaseImponible},
    {"ndImptoUnico", &RegRem::ndImptoUnico},
    {"ndMayRetSolicitada", &RegRem::ndMayRetSolicitada},
    {"ndOtrosDescuentos", &RegRem::ndOtrosDescuentos},
    {"ndLiquido", &RegRem::ndLiquido},
    {"ndCotizacAdicio", &RegRem::ndCotizacAdicio},
    {"ndCotizacMutual", &RegRem::ndCotizacMutual},
    {"ndProTrabCesan", &RegRem::ndProTrabCesan},
    {"ndDepositoAPV", &RegRem::ndDepositoAPV},
    {"ndCotizacVol", &RegRem::ndCotizacVol},
    {"ndSeguroDesPer", &RegRem::ndSeguroDesPer},
    {"ndSeguroDesEmp", &RegRem::ndSeguroDesEmp},
};

bool remDonationCreditOpen()
{
    // April 2010 is closed, May 2010 is open, and so is January 2011, because a later year passes
    // without looking at the month.
    return gSesionLibros.nAno > 2010 || (gSesionLibros.nAno == 2010 && gSesionLibros.nMes >= 5);
}
// The comparison is textual. It follows the calendar because the year comes first and the month
// has two digits: "201409" sorts before "201410", and "201501" after it.
bool remCode751Open() { return PeriodoActual() >= QLatin1String("201410"); }
bool remLoanOpen() { return PeriodoActual() >= QLatin1String("202109"); }

} // namespace vt::books

namespace {

using vt::books::kRemAmountColumns;

// The store's own form of the last-error text: no blank after the colon.
bool noteFailure(const vt::db::Error& err)
{
    vt::books::recordBooksError(err);
    gMensaje = QStringLiteral("Error ") + QString::number(err.number) + QLatin1Char(':') + err.text;
    // The constant false lets the reader return this call directly, while the writers return its
    // negation, true, as their failure answer.
    return false;
}

// Null and text that is no number both become 0, so an empty column never stops a read.
double amount(const QVariant& v)
{
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : 0;
}

// Leaves the record as a blank employee-month, key 0 included. Fields behind a closed gate keep
// what they held, so a record reused across periods can still carry them.
void clearRecord(RegRem& reg)
{
    reg.nlNumItem = 0;
    reg.sRut.clear();
    reg.nMesWrk = 0;
    reg.nlNumItemSuc = 0;
    for (const auto& c : kRemAmountColumns)
        reg.*c.member = 0;
    reg.sCodDatoUsuario.clear();
    reg.bAcogido = false;
    reg.TipoServ.clear();
    if (vt::books::remDonationCreditOpen())
        reg.ImpUni_CRED = reg.ImpUni_BASE = 0;
    if (vt::books::remCode751Open())
        reg.ndvariable751 = 0;
    if (vt::books::remLoanOpen()) {
        reg.ndChkPrestamo = 0;
        reg.ndPrestamo = 0;
    }
}

} // namespace

bool gBARegRem_Read(RegRem& reg)
{
    vt::db::Error err;
    auto rs = vt::books::booksDatabase().openRecordset(
        QStringLiteral("SELECT * FROM Remuneraciones WHERE nlNumItem = ?"), {reg.nlNumItem}, err);
    if (!err.ok())
        return noteFailure(err);
    if (rs.eof()) {
        // A missing row is no failure: the reader still answers true, and the caller can recognise
        // the case by nlNumItem having become 0.
        clearRecord(reg);
    } else {
        reg.sRut = rs.value(QStringLiteral("sRut")).toString().trimmed();
        reg.sCodDatoUsuario = rs.value(QStringLiteral("sCodDatoUsuario")).toString().trimmed();
        reg.nMesWrk = static_cast<int16_t>(amount(rs.value(QStringLiteral("nMesWrk"))));
        reg.nlNumItemSuc = static_cast<int32_t>(amount(rs.value(QStringLiteral("nlNumItemSuc"))));
        for (const auto& c : kRemAmountColumns)
            reg.*c.member = amount(rs.value(QLatin1String(c.column)));
        // Any nonzero value counts as true, so both -1 and 1 are accepted as a stored yes.
        reg.bAcogido = rs.value(QStringLiteral("bAcogido")).toLongLong() != 0;
        reg.TipoServ = rs.value(QStringLiteral("TipoServ")).toString();
        if (vt::books::remDonationCreditOpen()) {
            reg.ImpUni_BASE = amount(rs.value(QStringLiteral("ImpUni_BASE")));
            reg.ImpUni_CRED = amount(rs.value(QStringLiteral("ImpUni_CRED")));
        }
        if (vt::books::remCode751Open())
            reg.ndvariable751 = amount(rs.value(QStringLiteral("ndvariable751")));
        if (vt::books::remLoanOpen()) {
            // The flag is derived from the amount; the stored flag is not trusted.
            reg.ndPrestamo = amount(rs.value(QStringLiteral("ndPrestamo")));
            // An amount of 50000 gives 1, and 0 or a negative amount gives 0. The writer stores
            // the flag as the record holds it, so a differing flag changes on the next read.
            reg.ndChkPrestamo = reg.ndPrestamo > 0 ? 1 : 0;
        }
        reg.nlNumItem = static_cast<int32_t>(rs.value(QStringLiteral("nlNumItem")).toLongLong());
    }
    // Derived here and absent from the column table, so it is never written back. It runs after
    // both branches, which makes it 0 for a missing row; 30000 and 20000 give 50000.
    reg.ndDepoyCotizac = reg.ndDepositoAPV + reg.ndCotizacVol;
    return true;
}

bool ExisteRutRemunMes(const QString& rut, int16_t mes, int32_t sucursal, bool* fallo)
{
    if (fallo)
        *fallo = false;
    vt::db::Error err;
    // The values must come from the same RUT text as rutFormsIn below, so that they match its
    // placeholders. They go first because the RUT condition opens the WHERE clause.
    QVariantList params = vt::books::rutFormsValues(rut);
    params << mes << sucursal;
    auto rs = vt::books::booksDatabase().openRecordset(QStringLiteral("SELECT sRut FROM Remuneraciones WHERE ")
                                                           + vt::books::rutFormsIn(QStringLiteral("sRut"), rut)
                                                           + QStringLiteral(" AND nMesWrk = ? AND nlNumItemSuc = ?"),
                                                       params, err);
    if (vt::books::dbCallFailed(err)) {
        vt::books::showDbError(err.number, err.text);
        if (fallo)
            *fallo = true;
        return false;
    }
    return !rs.eof();
}

bool gBARegRem_Update(RegRem& reg)
{
    vt::db::Error err;
    auto rs = vt::books::booksDatabase().openEditable(
        QStringLiteral("SELECT * FROM Remuneraciones WHERE nlNumItem = ?"), {reg.nlNumItem}, err);
    if (!err.ok())
        return !noteFailure(err);
    // The lookup decides between insert and edit, not the key's value: a record with key 0, or
    // with the key of a row since deleted, is added as a new row.
    const bool nueva = rs.eof();
    bool ok = nueva ? rs.addNew() : rs.edit();
    // After the first refused value the later ones are skipped, so the error read below belongs to
    // the column that failed.
    auto set = [&](const QString& col, const QVariant& v) { ok = ok && rs.setValue(col, v); };
    set(QStringLiteral("sRut"), reg.sRut);
    set(QStringLiteral("nMesWrk"), reg.nMesWrk);
    set(QStringLiteral("nlNumItemSuc"), reg.nlNumItemSuc);
    set(QStringLiteral("sCodDatoUsuario"), reg.sCodDatoUsuario);
    for (const auto& c : kRemAmountColumns)
        set(QLatin1String(c.column), reg.*c.member);
    set(QStringLiteral("bAcogido"), reg.bAcogido);
    set(QStringLiteral("TipoServ"), reg.TipoServ);
    // With a gate closed the column is not set, and an edited row keeps the value it already had.
    if (vt::books::remDonationCreditOpen()) {
        set(QStringLiteral("ImpUni_CRED"), reg.ImpUni_CRED);
        set(QStringLiteral("ImpUni_BASE"), reg.ImpUni_BASE);
    }
    if (vt::books::remCode751Open())
        set(QStringLiteral("ndvariable751"), reg.ndvariable751);
    if (vt::books::remLoanOpen()) {
        set(QStringLiteral("ndChkPrestamo"), static_cast<double>(reg.ndChkPrestamo));
        set(QStringLiteral("ndPrestamo"), reg.ndPrestamo);
    }
    // A new row's empty figures are 0 in its own insert: a second write could fail after it.
    if (ok && nueva
        && !vt::books::zeroEmptyFigures(vt::books::booksDatabase(), QStringLiteral("Remuneraciones"),
                                        QStringLiteral("nlNumItem"), rs, err)) {
        // The insert is still pending here, so cancelling leaves no partial row behind. The error
        // comes from err, which the call filled, and not from the recordset.
        rs.cancelUpdate();
        return !noteFailure(err);
    }
    ok = ok && rs.update();
    if (!ok) {
        // Copied before the cancel, so that cancelling cannot replace the reason for the failure.
        const vt::db::Error failure = rs.lastError();
        rs.cancelUpdate();
        return !noteFailure(failure);
    }
    // Gives a new record its key, so saving the same record again edits that row instead of adding
    // a second one.
    reg.nlNumItem = static_cast<int32_t>(rs.lastModifiedKey());
    return false;
}

// The employee-month and the discount code together identify the row. Saving the same pair twice
// therefore replaces the amount: 10000 and then 15000 leaves 15000, not 25000.
bool gBARegRem_UpdateDetalle(const RegRemDetalle& det)
{
    vt::db::Error err;
    auto rs = vt::books::booksDatabase().openEditable(
        QStringLiteral("SELECT * FROM Rem_Desc WHERE nlNumItemRemun = ? AND nlNumItemCodigo = ?"),
        {det.nlNumItemRemun, det.nlNumItemCodigo}, err);
    if (!err.ok())
        return !noteFailure(err);
    const bool ok = (rs.eof() ? rs.addNew() : rs.edit())
                    && rs.setValue(QStringLiteral("nlNumItemRemun"), det.nlNumItemRemun)
                    && rs.setValue(QStringLiteral("nlNumItemCodigo"), det.nlNumItemCodigo)
                    && rs.setValue(QStringLiteral("nlNumItem"), det.nlNumItem)
                    && rs.setValue(QStringLiteral("ndMonto"), det.ndMonto) && rs.update();
    if (!ok) {
        const vt::db::Error failure = rs.lastError();
        rs.cancelUpdate();
        return !noteFailure(failure);
    }
    return false;
}

// The totals are worked out when the employee is new and also when a row already exists (estado
// 2). A failed query returns before them, leaving the record's totals as they came.
bool ValidaRemunImportada(RegRem& reg, int32_t& estado)
{
    estado = 0;
    vt::db::Error err;
    // Month and establishment come first here, the reverse of ExisteRutRemunMes, because this
    // WHERE clause names them before the RUT.
    QVariantList params{reg.nMesWrk, reg.nlNumItemSuc};
    params << vt::books::rutFormsValues(reg.sRut);
    auto rs = vt::books::booksDatabase().openRecordset(
        QStringLiteral("SELECT * FROM Remuneraciones WHERE nMesWrk = ? AND nlNumItemSuc = ? AND ")
            + vt::books::rutFormsIn(QStringLiteral("sRut"), reg.sRut),
        params, err);
    if (vt::books::dbCallFailed(err)) {
        estado = 1;
        return false;
    }
    const bool libre = rs.eof();
    if (!libre)
        estado = 2;
    reg.ndTotalHaberTrib =
        reg.ndSueldoBase + reg.ndHorasExtras + reg.ndGratificacion + reg.ndBonos + reg.ndRegalias + reg.ndOtrasRemTrib;
    reg.ndTotalHaberNoTrib = reg.ndColacion + reg.ndMovilizacion + reg.ndAsignacFam + reg.ndOtrosIngNoRenta;
    reg.ndTotalHaber = reg.ndTotalHaberNoTrib + reg.ndTotalHaberTrib;
    // Earnings of 900000 less 63000 for health and 90000 for pension leave 747000. The additional
    // contribution, the mutual and ndSeguroDesEmp are not subtracted, and a negative remainder is
    // stored as 0.
    const double resto = reg.ndTotalHaber - reg.ndCotizSalud - reg.ndCotizPension - reg.ndImptoUnico
                         - reg.ndMayRetSolicitada - reg.ndOtrosDescuentos - reg.ndDepositoAPV - reg.ndCotizacVol
                         - reg.ndSeguroDesPer;
    reg.ndLiquido = resto > 0 ? resto : 0;
    return libre;
}
