// The withholdings book's store (table Retenciones of the books database, alias "Nol"): the row record
// RegRet, its read and write, the duplicate checks, the clean-up of an imported row and the deletions; and
// the withholding types, groups and rates of the books parameter database.

#include "books/withholdings/Retenciones.h"

#include "books/store/BasesLibros.h"
#include "books/store/BooksSession.h"
#include "books/store/RutKeys.h"
#include "books/store/WholeRows.h"
#include "books/withholdings/internal/WithholdingsDb.h"
#include "form29/LineCode.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"
#include "session/Period.h"

#include <array>
#include <cmath>

using namespace vt::books::ret;

namespace {

// Day zero of the Access date type. It stands in dtFechaDoc for a missing or unreadable date, on
// reading as well as on writing.
const QDate kFechaCero(1899, 12, 30);
// Marks a row without a certificate date after a read. It is itself a valid date, so saving such a
// record writes this date and not null.
const QDate kSinCertificado(1800, 1, 1);

// Reads and writes of the store put "Error <n>:<text>" (no blank) in gMensaje.
bool storeFailed(const vt::db::Error& err)
{
    // Returns true because true means failure in gBARegRet_Read and gBARegRet_Update. Nothing is
    // shown here; the text waits in gMensaje for the caller.
    vt::books::dbCallFailed(err);
    gMensaje = QStringLiteral("Error ") + QString::number(err.number) + QStringLiteral(":") + err.text;
    return true;
}

// The opposite convention to storeFailed: the error is shown at once and the result is false, so
// that functions answering true for success, or for "exists", can return it directly.
bool shownFailure(const vt::db::Error& err)
{
    vt::books::dbCallFailed(err);
    vt::books::showWithholdingsError(err.number, err.text);
    return false;
}

} // namespace

namespace vt::books {

void showWithholdingsError(int number, const QString& text) { showDbError(number, text); }

// Type 96 is left out, so groupOfStoredType has to add it by itself.
bool isForm29Type(int32_t tipo) { return tipo == 1 || tipo == 2 || tipo == 4 || tipo == 30 || tipo == 35; }

// These types are their own group and need no query: 30 gives 30. Any other type is looked up in
// the parameter database, where a failed look-up shows its error and gives 0.
int16_t groupOfStoredType(int32_t tipo)
{
    if (isForm29Type(tipo) || tipo == 96)
        return static_cast<int16_t>(tipo);
    return GrupoRetencionTipo(tipo);
}

// Periods are year and month as six digits, so comparing them as text also compares them in time.
// The table runs from newest to oldest and the first start not after the period wins: "201612"
// gives ParRetenciones_v34. Keep that order when adding a row, or the older entry will match
// first.
QString withholdingRateTable(const QString& periodo)
{
    struct Desde {
        const char* periodo;
        const char* tabla;
    };
    static constexpr std::array<Desde, 5> tabla{{{"202001", "ParRetenciones_v36"},
                                                 {"201701", "ParRetenciones_v35"},
                                                 {"201601", "ParRetenciones_v34"},
                                                 {"201501", "ParRetenciones_v33"},
                                                 {"201209", "ParRetenciones_v32"}}};
    for (const Desde& d : tabla)
        if (periodo >= QLatin1String(d.periodo))
            return QLatin1String(d.tabla);
    return QStringLiteral("ParRetenciones_v31");
}

// Any part but 1 gets the two fixed additional-tax groups and never calls `linea`. For part 1 the
// form's line numbers come through that function pointer, so the caller decides how a code is
// turned into a line; withholdingGroups passes TraerLineaCodigoF29.
std::vector<ComboEntry> withholdingGroupEntries(int32_t parte, const QString& periodo,
                                                int16_t (*linea)(const QString& codigo))
{
    if (parte != 1)
        return {{QStringLiteral("Impuesto Adicional 35%"), 37}, {QStringLiteral("Impuesto Adic. tasas varias"), 3}};
    const int anio = periodo.left(4).toInt();
    const int mes = periodo.mid(4, 2).toInt();
    auto lineaDe = [&](const char* codigo) {
        return QStringLiteral("Linea ") + QString::number(linea(QLatin1String(codigo)));
    };
    ComboEntry capital;
    // Rates written with the regional decimal symbol, as every rate the program shows.
    const auto sug = [](double tasa, int decimales) {
        return QStringLiteral("Sug.") + vt::locale::formatFixed(tasa, decimales) + QStringLiteral("%)");
    };
    const QString rcm = QStringLiteral(" Cód.50 (Rentas Capitales Mobiliarios ");
    // The newest period is tested first and each branch relies on the ones above having failed.
    // Since 2015 and later are already caught, the test for 2014 onward is reached only by October
    // to December 2014, the one case where the entry carries type 96 and not 30. From "201507" the
    // line number is looked up; before that it is written in the text.
    if (periodo >= QLatin1String("201701"))
        capital = {lineaDe("50") + rcm + sug(25, 1), 30};
    else if (periodo >= QLatin1String("201601"))
        capital = {lineaDe("50") + rcm + sug(24, 1), 30};
    else if (periodo >= QLatin1String("201507"))
        capital = {lineaDe("50") + rcm + sug(22.5, 1), 30};
    else if (periodo >= QLatin1String("201501"))
        capital = {QStringLiteral("Linea 44") + rcm + sug(22.5, 1), 30};
    else if (anio >= 2004 && anio <= 2012 && mes >= 1 && mes <= 8)
        capital = {QStringLiteral("Linea 43") + rcm + sug(17, 0), 30};
    else if (anio >= 2014 && mes >= 10)
        capital = {QStringLiteral("Linea 44") + rcm + sug(21, 0), 96};
    else
        capital = {QStringLiteral("Linea 44") + rcm + sug(20, 0), 30};
    // The fees' rate is written as the form prints it, whatever the regional decimal symbol.
    const QString honorarios = anio < 2020 ? QStringLiteral(" Cód.151 (Honorarios Sug.10%)")
                                           : QStringLiteral(" Cód.151 (Honorarios Sug.11.5%)");
    return {capital,
            {lineaDe("151") + honorarios, 1},
            {lineaDe("153") + QStringLiteral(" Cód.153 (Participaciones a Directores Sug.10%)"), 2},
            {lineaDe("56") + QStringLiteral(" Cód.56 (Retención a Mineros)"), 35}};
}

std::vector<ComboEntry> withholdingGroups(int32_t parte)
{
    return withholdingGroupEntries(parte, PeriodoActual(), &TraerLineaCodigoF29);
}

// Lists the types of the group that have a Form 50 line, in line order. Names and groups are read
// from ParRetenciones_v32 whatever the period; only TasaRetencionTipo picks its table by period.
// After a failed query the error has been shown and the list is empty, just as for a group without
// types.
std::vector<ComboEntry> withholdingTypes(int16_t grupo)
{
    std::vector<ComboEntry> out;
    vt::db::Error err;
    auto rs = param().openRecordset(QStringLiteral("SELECT lId, cDescripcion FROM ParRetenciones_v32 "
                                                   "WHERE nbGrpRetenc = ? AND lLineaF50 <> 0 ORDER BY lLineaF50"),
                                    {grupo}, err);
    if (!err.ok()) {
        shownFailure(err);
        return out;
    }
    for (; !rs.eof(); rs.moveNext())
        out.push_back({rs.value(1).toString(), rs.value(0).toInt()});
    return out;
}

} // namespace vt::books

// True means failure, with the text in gMensaje. False covers both a row that was found and one
// that does not exist; in the second case the caller can tell only by the cleared fields, such as
// an empty sRut and a type of 0. The key in `reg` is kept.
bool gBARegRet_Read(RegRet& reg)
{
    vt::db::Error err;
    auto rs =
        nol().openRecordset(QStringLiteral("SELECT * FROM Retenciones WHERE nlNumItem = ?"), {reg.nlNumItem}, err);
    if (!err.ok())
        return storeFailed(err);
    vt::books::dbCallFailed(err);
    if (rs.eof()) {
        reg.sRut.clear();
        reg.nMesWrk = 0;
        reg.nlNumItemSuc = 0;
        reg.nlNumItemRefExp = 0;
        reg.ndTasa = 0;
        reg.nbTipo = 0;
        reg.nlNumDoctxt = QStringLiteral("0");
        reg.dtFechaDoc = kFechaCero;
        reg.ndBruto = reg.ndIncremento = reg.ndImpto = reg.ndCredito = reg.ndNeto = 0;
        reg.sCodDatoUsuario.clear();
        reg.CODPAIS.clear();
        reg.FUT = reg.OBRA = false;
        // -1 means nothing chosen, the same value a null column gives when a row is found.
        reg.TipoRel = -1;
        reg.PAISCONV = -1;
        reg.FECCERT = kSinCertificado;
        reg.MONTODON = reg.CRED1 = reg.CRED2 = reg.CRED3 = 0;
        reg.ndChkPrestamo = reg.ndPrestamo = 0;
        return false;
    }
    const QVariant rut = rs.value(QStringLiteral("sRut"));
    // Checked before anything is copied, so on this error `reg` still holds what the caller
    // passed.
    if (rut.isNull()) {
        vt::db::Error nulo;
        nulo.set(94, QStringLiteral("Uso no válido de Null"));
        return storeFailed(nulo);
    }
    // The row is gathered in a copy and handed over at the end. Whatever is not read from the row
    // keeps the caller's value, as the loan fields do outside the loan period.
    RegRet r = reg;
    auto v = [&](const char* campo) { return rs.value(QLatin1String(campo)); };
    r.sRut = rut.toString().trimmed();
    r.nMesWrk = static_cast<int16_t>(numberOr0(v("nMesWrk")));
    r.nlNumItemSuc = static_cast<int32_t>(numberOr0(v("nlNumItemSuc")));
    r.nbTipo = static_cast<uint8_t>(numberOr0(v("nbTipo")));
    r.ndBruto = numberOr0(v("ndBruto"));
    r.ndIncremento = numberOr0(v("ndIncremento"));
    r.ndImpto = numberOr0(v("ndImpto"));
    r.ndCredito = numberOr0(v("ndCredito"));
    r.ndNeto = numberOr0(v("ndNeto"));
    // A document number that is not numeric reads as "0", the value that ExisteDocumentoRetencion
    // leaves out of its duplicate search.
    r.nlNumDoctxt = isNumeric(v("nlNumDoctxt")) ? v("nlNumDoctxt").toString() : QStringLiteral("0");
    const QDate fecha = dateOf(v("dtFechaDoc"));
    r.dtFechaDoc = fecha.isValid() ? fecha : kFechaCero;
    r.nlNumItemRefExp = static_cast<int32_t>(v("nlNumItemRefExp").toDouble());
    r.ndTasa = v("ndTasa").toDouble();
    r.OECD = v("OECD").toDouble();
    r.MONTODON = v("MONTODON").toDouble();
    r.CRED1 = v("CRED1").toDouble();
    r.CRED2 = v("CRED2").toDouble();
    r.CRED3 = v("CRED3").toDouble();
    r.sCodDatoUsuario = v("sCodDatoUsuario").toString();
    r.CODPAIS = v("CODPAIS").toString();
    // The flags are written as -1 or 0, so any value other than 0 reads as true.
    r.FUT = v("FUT").toDouble() != 0;
    r.OBRA = v("OBRA").toDouble() != 0;
    r.TipoRel = v("TipoRel").isNull() ? -1 : v("TipoRel").toDouble();
    r.PAISCONV = v("PAISCONV").isNull() ? -1 : v("PAISCONV").toDouble();
    const QDate cert = dateOf(v("FECCERT"));
    r.FECCERT = cert.isValid() ? cert : kSinCertificado;
    // The loan columns are touched only in a loan period, here and in the write. The check mark is
    // derived from the amount rather than read, so the two cannot disagree.
    if (loanPeriod()) {
        r.ndPrestamo = v("ndPrestamo").toDouble();
        r.ndChkPrestamo = r.ndPrestamo > 0 ? 1 : 0;
    }
    reg = r;
    return false;
}

// Looks the row up by its key and edits it, or adds one when there is none. True means failure.
// After a successful save `reg` holds the stored key, so saving the same record again edits that
// row instead of adding another.
bool gBARegRet_Update(RegRet& reg)
{
    vt::db::Error err;
    // A number that is not one would be stored and read back as "0".
    bool numero = false;
    const double valorNumero = reg.nlNumDoctxt.trimmed().toDouble(&numero);
    if (!reg.nlNumDoctxt.trimmed().isEmpty() && (!numero || !std::isfinite(valorNumero))) {
        err.set(13, QStringLiteral("No coinciden los tipos"));
        return storeFailed(err);
    }
    auto rs = nol().openEditable(QStringLiteral("SELECT * FROM Retenciones WHERE nlNumItem = ?"), {reg.nlNumItem}, err);
    if (!err.ok())
        return storeFailed(err);
    const bool nueva = rs.eof();
    const bool ok = nueva ? rs.addNew() : rs.edit();
    if (!ok)
        return storeFailed(rs.lastError());
    // Single assignments are not tested; a failure among them is looked for in lastError before
    // the row is written.
    auto set = [&](const char* campo, const QVariant& valor) { rs.setValue(QLatin1String(campo), valor); };
    set("sRut", reg.sRut.isEmpty() ? QStringLiteral("00000000") : reg.sRut);
    set("nMesWrk", reg.nMesWrk);
    set("dtFechaDoc", reg.dtFechaDoc.isValid() ? QVariant(reg.dtFechaDoc) : QVariant(kFechaCero));
    set("nlNumDoctxt", reg.nlNumDoctxt);
    set("nbTipo", reg.nbTipo);
    set("ndBruto", reg.ndBruto);
    set("ndIncremento", reg.ndIncremento);
    set("ndImpto", reg.ndImpto);
    set("ndCredito", reg.ndCredito);
    set("ndNeto", reg.ndNeto);
    set("nlNumItemSuc", reg.nlNumItemSuc);
    set("nlNumItemRefExp", reg.nlNumItemRefExp);
    set("sCodDatoUsuario", reg.sCodDatoUsuario);
    set("ndTasa", reg.ndTasa);
    set("TaxID", reg.TaxID);
    set("FUT", reg.FUT ? -1 : 0);
    set("OBRA", reg.OBRA ? -1 : 0);
    set("CODPAIS", reg.CODPAIS);
    set("TipoRel", reg.TipoRel);
    set("PAISCONV", reg.PAISCONV);
    set("OECD", reg.OECD);
    set("FECCERT", reg.FECCERT.isValid() ? QVariant(reg.FECCERT) : QVariant());
    set("MONTODON", reg.MONTODON);
    set("CRED1", reg.CRED1);
    set("CRED2", reg.CRED2);
    set("CRED3", reg.CRED3);
    // A loan that is not above 0 is stored as 0 with the mark off, so a negative amount does not
    // reach the table.
    if (loanPeriod()) {
        set("ndChkPrestamo", reg.ndPrestamo > 0 ? 1 : 0);
        set("ndPrestamo", reg.ndPrestamo > 0 ? reg.ndPrestamo : 0.0);
    }
    // A new row's empty figures are 0 in its own insert: a second write could fail after it.
    if (rs.lastError().ok() && nueva
        && !vt::books::zeroEmptyFigures(nol(), QStringLiteral("Retenciones"), QStringLiteral("nlNumItem"), rs, err)) {
        rs.cancelUpdate();
        return storeFailed(err);
    }
    if (!rs.lastError().ok() || !rs.update()) {
        // The error is copied before cancelUpdate, since that call on the same recordset could
        // replace it.
        const vt::db::Error fallo = rs.lastError();
        rs.cancelUpdate();
        return storeFailed(fallo);
    }
    reg.nlNumItem = static_cast<int32_t>(rs.lastModifiedKey());
    vt::books::dbCallFailed(vt::db::Error{});
    return false;
}

// Searches the session's establishment across all months, in every stored form of the RUT, and
// skips the row being edited. Number "0" never counts as a duplicate, so several rows without a
// number can coexist. A failed query also returns false, so a caller that must tell it from "no
// duplicate" has to pass `fallo`.
bool ExisteDocumentoRetencion(int32_t nlNumItem, const QString& rut, int16_t tipo, const QString& numero, bool* fallo)
{
    if (fallo)
        *fallo = false;
    vt::db::Error err;
    QVariantList params = vt::books::rutFormsValues(rut);
    // The RUT forms are already in the list because rutFormsIn opens the WHERE clause; these
    // values follow in the order of the remaining placeholders.
    params << numero.trimmed() << gSesionLibros.nlNumItemSuc << tipo << nlNumItem;
    const QVariant n = nol().scalar(
        QStringLiteral("SELECT Count(*) FROM Retenciones WHERE ") + vt::books::rutFormsIn(QStringLiteral("sRut"), rut)
            + QStringLiteral(" AND Trim(nlNumDoctxt) = ? AND Trim(nlNumDoctxt) <> '0' AND nlNumItemSuc = ? AND "
                             "nbTipo = ? AND nlNumItem <> ?"),
        params, err);
    if (!err.ok()) {
        if (fallo)
            *fallo = true;
        return shownFailure(err);
    }
    return n.toLongLong() > 0;
}

// Month and establishment come from the session, not from the caller, so the session must already
// stand on the month being entered. As in the document check, false can also mean a failed query,
// which only `fallo` reveals.
bool ExisteTipoRetencionMes(int32_t nlNumItem, int16_t tipo, bool* fallo)
{
    if (fallo)
        *fallo = false;
    vt::db::Error err;
    const QVariant n = nol().scalar(QStringLiteral("SELECT Count(*) FROM Retenciones WHERE nMesWrk = ? "
                                                   "AND nlNumItemSuc = ? AND nbTipo = ? AND nlNumItem <> ?"),
                                    {gSesionLibros.nMes, gSesionLibros.nlNumItemSuc, tipo, nlNumItem}, err);
    if (!err.ok()) {
        if (fallo)
            *fallo = true;
        return shownFailure(err);
    }
    return n.toLongLong() > 0;
}

// `estado` ends as 0 for a new row, 1 when the query failed and 2 when the document exists; only 0
// goes with a true result. The search is not limited to one establishment or month. After a failed
// query the amounts of `reg` are left untouched.
bool ValidaRetencionImportada(RegRet& reg, int32_t& estado)
{
    estado = 0;
    vt::db::Error err;
    QVariantList params = vt::books::rutFormsValues(reg.sRut);
    params << reg.nbTipo << reg.nlNumDoctxt.trimmed();
    const QVariant n = nol().scalar(QStringLiteral("SELECT Count(*) FROM Retenciones WHERE ")
                                        + vt::books::rutFormsIn(QStringLiteral("sRut"), reg.sRut)
                                        + QStringLiteral(" AND nbTipo = ? AND Trim(nlNumDoctxt) = ?"),
                                    params, err);
    if (!err.ok()) {
        vt::books::dbCallFailed(err);
        estado = 1;
        return false;
    }
    const bool existe = n.toLongLong() > 0;
    // A duplicate does not stop here: its amounts are still put in order below.
    if (existe)
        estado = 2;
    // Only type 37 keeps a positive credit, and this must come before the net. Type 85 with gross
    // 1000, tax 350 and credit 100 ends with credit 0 and net 650, whatever net was imported.
    if (reg.ndCredito > 0 && reg.nbTipo != 37)
        reg.ndCredito = 0;
    reg.ndNeto = reg.ndBruto - reg.ndImpto + reg.ndCredito;
    return !existe;
}

// The parts split the types exactly as totalizedListing does, so the rows that listing shows for a
// part are the ones deleted. Any `parte` other than 1 or 2 deletes the whole month of the
// establishment.
bool EliminaMesRetenciones(int16_t mes, int32_t sucursal, int32_t parte)
{
    QString sql = QStringLiteral("DELETE FROM Retenciones WHERE nMesWrk = ? AND nlNumItemSuc = ?");
    if (parte == 1)
        sql += QStringLiteral(" AND nbTipo IN (1, 2, 30, 35)");
    else if (parte == 2)
        sql += QStringLiteral(" AND nbTipo NOT IN (1, 2, 30, 35)");
    vt::db::Error err;
    if (!nol().execute(sql, {mes, sucursal}, err))
        return shownFailure(err);
    vt::books::dbCallFailed(err);
    return true;
}

// Deleting a key that has no row is not an error in SQL, so true does not prove that a row was
// there.
bool EliminaRetencion(int32_t nlNumItem)
{
    vt::db::Error err;
    if (!nol().execute(QStringLiteral("DELETE FROM Retenciones WHERE nlNumItem = ?"), {nlNumItem}, err))
        return shownFailure(err);
    vt::books::dbCallFailed(err);
    return true;
}

// 0 has two sources: a failed query, whose error has been shown, and an empty result, which
// converts to 0 silently.
int16_t GrupoRetencionTipo(int32_t tipo)
{
    vt::db::Error err;
    const QVariant g =
        param().scalar(QStringLiteral("SELECT nbGrpRetenc FROM ParRetenciones_v32 WHERE lId = ?"), {tipo}, err);
    if (!err.ok()) {
        shownFailure(err);
        return 0;
    }
    return static_cast<int16_t>(g.toInt());
}

// The rate depends on the current period through the table chosen. A table name cannot be a bound
// value, so it is joined into the statement; it can only be one of the fixed names in
// withholdingRateTable.
double TasaRetencionTipo(int32_t tipo)
{
    vt::db::Error err;
    const QVariant t =
        param().scalar(QStringLiteral("SELECT fTasa FROM ") + vt::books::withholdingRateTable(PeriodoActual())
                           + QStringLiteral(" WHERE lId = ?"),
                       {tipo}, err);
    if (!err.ok()) {
        shownFailure(err);
        return 0;
    }
    return t.toDouble();
}

// Counts first, so that the user is told before anything is removed. If the count fails, its error
// is shown and nothing is deleted.
void EliminaRetencionesL37L38()
{
    vt::db::Error err;
    const QVariant n =
        nol().scalar(QStringLiteral("SELECT Count(*) FROM Retenciones WHERE nbTipo = 37 OR nbTipo = 3"), err);
    if (!err.ok()) {
        shownFailure(err);
        return;
    }
    if (n.toLongLong() == 0)
        return; // nothing to delete: no write at each opening
    // The box has only an OK button: it informs and does not ask, and the deletion follows once it
    // is closed.
    if (n.toLongLong() > 0)
        vt::msg::MsgBox(QStringLiteral("Mensaje TENTATIVO\nSe han detectado Ingreso en Retenciones asociadas a las "
                                       "líneas 37 y 38. Estás retenciones serán eliminadas, deberá registrarlas de "
                                       "acuerdo a las normativas impuestas por el SII."),
                        vt::msg::Buttons::Ok, vt::msg::Icon::Information);
    if (!nol().execute(QStringLiteral("DELETE FROM Retenciones WHERE nbTipo = 37 OR nbTipo = 3"), err))
        shownFailure(err);
}
