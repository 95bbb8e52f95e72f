// The national sales document store: one VentasFacturaNac row per document and its account lines in
// DetFisNac, on the books database of the year (alias "Nol").

#include "books/sales/VentasNac.h"

#include "books/sales/internal/SalesCommon.h"
#include "books/sales/internal/StoreCommon.h"
#include "books/store/BasesLibros.h"
#include "books/store/WholeRows.h"
#include "platform/db/Database.h"
#include "platform/db/Prepared.h"
#include "platform/db/Recordset.h"
#include "platform/msg/Messages.h"
#include "session/BooksState.h"

#include <QHash>

#include <cmath>
#include <type_traits>
#include <utility>
#include <vector>

using namespace vt::books::sales;

RegVtaNac& vt::books::sales::docVtaNac()
{
    static RegVtaNac doc;
    return doc;
}

namespace {

// The amount columns in the order of the record.
struct Monto {
    const char* columna;
    double RegVtaNac::*campo;
};
constexpr Monto kMontos[] = {
    {"ndTotNeto", &RegVtaNac::ndTotNeto},
    {"ndTotExento", &RegVtaNac::ndTotExento},
    {"ndIVA", &RegVtaNac::ndIVA},
    {"ndIVAIrrecuperable", &RegVtaNac::ndIVAIrrecuperable},
    {"ndImpto_c113", &RegVtaNac::ndImpto_c113},
    {"ndImpto_c577", &RegVtaNac::ndImpto_c577},
    {"ndImpto_c32", &RegVtaNac::ndImpto_c32},
    {"ndImpto_c150", &RegVtaNac::ndImpto_c150},
    {"ndImpto_c146", &RegVtaNac::ndImpto_c146},
    {"ndBase_c522", &RegVtaNac::ndBase_c522},
    {"ndImpto_c522", &RegVtaNac::ndImpto_c522},
    {"ndBase_c526", &RegVtaNac::ndBase_c526},
    {"ndImpto_c526", &RegVtaNac::ndImpto_c526},
    {"ndTotOtrosImpto", &RegVtaNac::ndTotOtrosImpto},
    {"ndBaseHarina", &RegVtaNac::ndBaseHarina},
    {"nd12Harina", &RegVtaNac::nd12Harina},
    {"ndBaseCarne", &RegVtaNac::ndBaseCarne},
    {"nd5Carne", &RegVtaNac::nd5Carne},
    {"ndRebaja65", &RegVtaNac::ndRebaja65},
    {"ndIVARetenido", &RegVtaNac::ndIVARetenido},
    {"ndIVARetPar", &RegVtaNac::ndIVARetPar},
    {"ndIVARetTotal", &RegVtaNac::ndIVARetTotal},
    {"ndTotDocumen", &RegVtaNac::ndTotDocumen},
};

void clearRecord(RegVtaNac& reg)
{
    reg.sRut.clear();
    reg.nbTipoDoc = 0;
    reg.nlNumDoctxt = QStringLiteral("0");
    reg.dtFechaDoc = fechaCero();
    reg.bNula = false;
    reg.bDocE = false;
    reg.sCodDatoUsuario = QString(6, QLatin1Char(' '));
    // Kept: the establishment, month, activity, name, other-tax and surcharge totals.
    const double otros = reg.ndTotOtrosImpto;
    const double recargo = reg.ndTotRecargo;
    for (const Monto& m : kMontos)
        reg.*m.campo = 0;
    reg.ndTotOtrosImpto = otros;
    reg.ndTotRecargo = recargo;
    reg.ndvariable752 = 0;
    reg.DelGiro = 0;
    reg.bINMUEBLE = false;
}

} // namespace

QDate fechaCero() { return QDate(1899, 12, 30); }

bool gBARegVtaNac_Read(RegVtaNac& reg)
{
    vt::db::Error err;
    auto rs = vt::books::booksDatabase().openRecordset(
        QStringLiteral("SELECT * FROM VentasFacturaNac WHERE nlNumItem = ?"), {reg.nlNumItem}, err);
    if (failed(err)) {
        gMensaje = routineError("gBARegVtaNac_Read", err);
        return false;
    }
    if (rs.eof()) {
        clearRecord(reg);
        return true;
    }
    reg.nlNumItemSuc = rs.value(QStringLiteral("nlNumItemSuc")).toInt();
    reg.nMesWrk = static_cast<int16_t>(rs.value(QStringLiteral("nMesWrk")).toInt());
    reg.sRut = rs.value(QStringLiteral("sRut")).toString();
    reg.nbActiv = static_cast<int16_t>(rs.value(QStringLiteral("nbActiv")).toInt());
    reg.nbTipoDoc = static_cast<int16_t>(rs.value(QStringLiteral("nbTipoDoc")).toInt());
    reg.nlNumDoctxt = rs.value(QStringLiteral("nlNumDoctxt")).toString().trimmed();
    reg.dtFechaDoc = dateOf(rs.value(QStringLiteral("dtFechaDoc")));
    reg.bNula = rs.value(QStringLiteral("bNula")).toLongLong() != 0;
    reg.bDocE = rs.value(QStringLiteral("bDocE")).toLongLong() == -1;
    reg.sCodDatoUsuario = sixCharacters(rs.value(QStringLiteral("sCodDatoUsuario")).toString());
    for (const Monto& m : kMontos)
        reg.*m.campo = amountOf(rs.value(QLatin1String(m.columna)));
    // The stored surcharge total is not trusted: it is the sum of its two parts.
    reg.ndTotRecargo = reg.nd12Harina + reg.nd5Carne;
    if (fromPeriod("201410"))
        reg.ndvariable752 = amountOf(rs.value(QStringLiteral("ndvariable752")));
    if (fromApril2008())
        reg.DelGiro = static_cast<uint8_t>(rs.value(QStringLiteral("DelGiro")).toInt());
    if (fromPeriod("201601"))
        reg.bINMUEBLE = rs.value(QStringLiteral("bINMUEBLE")).toLongLong() != 0;
    if (!rs.lastError().ok()) {
        failed(rs.lastError());
        gMensaje = routineError("gBARegVtaNac_Read", rs.lastError());
        return false;
    }
    return true;
}

void CalcularTotalesVtaNac(RegVtaNac& reg)
{
    reg.ndTotOtrosImpto = reg.ndImpto_c577 + reg.ndImpto_c113 + reg.ndImpto_c32 + reg.ndImpto_c150 + reg.ndImpto_c146
                          + reg.ndImpto_c522 + reg.ndImpto_c526 + reg.ndvariable752 + reg.ndOtroImpto;
    reg.ndTotRecargo = reg.nd5Carne + reg.nd12Harina;
    reg.ndRebaja65 = std::abs(reg.ndRebaja65);
    const double suma = reg.ndTotExento + reg.ndTotNeto + (reg.ndIVAIrrecuperable + reg.ndIVA) - reg.ndIVARetenido
                        + reg.ndTotOtrosImpto + reg.ndTotRecargo;
    reg.ndTotDocumen = std::abs(reg.nbTipoDoc == 3 ? suma : suma - reg.ndRebaja65);
}

namespace {

// The fields a document's write sets, in the order they are set, beyond the establishment and
// month a new row takes first: `set(column, value)` for each, the value as its own type.
template <class Set>
void eachDocumentField(const RegVtaNac& reg, Set&& set)
{
    set("nbTipoDoc", reg.nbTipoDoc);
    set("nlNumDoctxt", reg.nlNumDoctxt);
    set("nbActiv", reg.nbActiv);
    set("sRut", reg.sRut);
    set("dtFechaDoc", reg.dtFechaDoc);
    set("bNula", reg.bNula);
    set("bDocE", reg.bDocE);
    set("sCodDatoUsuario", sixCharacters(reg.sCodDatoUsuario));
    for (const Monto& m : kMontos)
        set(m.columna, reg.*m.campo);
    set("ndvariable752", reg.ndvariable752);
    set("nEstadoFact", 2);
    if (fromApril2008())
        set("DelGiro", reg.DelGiro == 1 ? 1 : 0);
    else
        set("DelGiro", int(reg.DelGiro));
    set("bINMUEBLE", reg.bINMUEBLE);
}

std::vector<std::pair<QLatin1String, QVariant>> documentFields(const RegVtaNac& reg)
{
    std::vector<std::pair<QLatin1String, QVariant>> f;
    f.reserve(12 + std::size(kMontos));
    eachDocumentField(reg, [&f](const char* columna, const auto& v) { f.emplace_back(QLatin1String(columna), v); });
    return f;
}

// A value bound as execute() binds the same value as a QVariant.
template <class T>
void bindField(vt::db::Prepared& st, int i, const T& v)
{
    if constexpr (std::is_same_v<T, bool>)
        st.bindYesNo(i, v);
    else if constexpr (std::is_integral_v<T>)
        st.bindInteger(i, v);
    else if constexpr (std::is_same_v<T, double>)
        st.bindNumber(i, v);
    else if constexpr (std::is_same_v<T, QString>)
        st.bindText(i, v);
    else
        st.bind(i, QVariant(v));
}

// The insert of a new document into the book file open: the figure columns of the file's table that
// the document leaves empty, or has none of (an older year's file has fewer), are written 0 by the
// insert itself, which a loader runs for tens of thousands of documents. Null on failure.
const QString* documentInsert(vt::db::Database& db, bool again, vt::db::Error& err)
{
    static QHash<QString, QString> porArchivo;
    if (const auto it = porArchivo.constFind(db.path()); it != porArchivo.constEnd() && !again)
        return &*it;
    QStringList columnas{QStringLiteral("nlNumItemSuc"), QStringLiteral("nMesWrk")};
    eachDocumentField(RegVtaNac{}, [&](const char* columna, const auto&) { columnas << QLatin1String(columna); });
    const QString sql = vt::books::wholeRowInsert(db, QStringLiteral("VentasFacturaNac"), QStringLiteral("nlNumItem"),
                                                  columnas, again, err);
    return sql.isEmpty() ? nullptr : &*porArchivo.insert(db.path(), sql);
}

// A new document (no key yet: keys are given from 1) added through one insert, as the editable
// recordset's added row would store it; its values bound by type, none made a QVariant.
bool insertDocument(RegVtaNac& reg)
{
    vt::db::Error err;
    vt::db::Database& db = vt::books::booksDatabase();
    vt::db::Prepared st;
    for (const bool again : {false, true}) {
        const QString* sql = documentInsert(db, again, err);
        if (!sql)
            break;
        st = db.prepareStatement(*sql, err);
        if (st.isValid())
            break;
    }
    if (st.isValid()) {
        int i = 1;
        st.bindInteger(i++, reg.nlNumItemSuc);
        st.bindInteger(i++, reg.nMesWrk);
        eachDocumentField(reg, [&](const char*, const auto& v) { bindField(st, i++, v); });
    }
    if (!st.isValid() || !st.run(err)) {
        failed(err);
        gMensaje = routineError("gBARegVtaNac_Update", err);
        return false;
    }
    reg.nlNumItem = static_cast<int32_t>(db.lastInsertId());
    return true;
}

} // namespace

bool gBARegVtaNac_Update(RegVtaNac& reg)
{
    if (reg.nlNumItem == 0)
        return insertDocument(reg);
    vt::db::Error err;
    auto rs = vt::books::booksDatabase().openEditable(
        QStringLiteral("SELECT * FROM VentasFacturaNac WHERE nlNumItem = ?"), {reg.nlNumItem}, err);
    if (failed(err)) {
        gMensaje = routineError("gBARegVtaNac_Update", err);
        return false;
    }
    bool ok = true;
    auto set = [&](const QLatin1String& columna, const QVariant& v) { ok = ok && rs.setValue(columna, v); };
    const bool nueva = rs.eof();
    if (nueva) {
        ok = rs.addNew();
        set(QLatin1String("nlNumItemSuc"), reg.nlNumItemSuc);
        set(QLatin1String("nMesWrk"), reg.nMesWrk);
    } else {
        ok = rs.edit();
    }
    for (const auto& [columna, valor] : documentFields(reg))
        set(columna, valor);
    // A new row's empty figures are 0 in its own insert: a second write could fail after it.
    if (ok && nueva
        && !vt::books::zeroEmptyFigures(vt::books::booksDatabase(), QStringLiteral("VentasFacturaNac"),
                                        QStringLiteral("nlNumItem"), rs, err)) {
        failed(err);
        gMensaje = routineError("gBARegVtaNac_Update", err);
        rs.cancelUpdate();
        return false;
    }
    ok = ok && rs.update();
    if (!ok) {
        failed(rs.lastError());
        gMensaje = routineError("gBARegVtaNac_Update", rs.lastError());
        rs.cancelUpdate();
        return false;
    }
    reg.nlNumItem = static_cast<int32_t>(rs.value(QStringLiteral("nlNumItem")).toLongLong());
    return true;
}

bool gBARegVtaNac_UpdateDetalle(const RegVtaNacDetalle& det)
{
    // Each statement's text is made once: a load writes a line per document. The row is found by its
    // key and written as the editable recordset would write it: the amount changed, the row deleted
    // when it comes to 0, a new row only for an amount above 0.
    static const QString kBusca = QStringLiteral(
        "SELECT rowid FROM DetFisNac WHERE nlNumItemDoc = ? AND nlNumItemCta = ? AND nbTipoMonto = ? LIMIT 1");
    static const QString kCambia = QStringLiteral("UPDATE DetFisNac SET ndTotalMonto = ? WHERE rowid = ?");
    static const QString kBorra = QStringLiteral("DELETE FROM DetFisNac WHERE rowid = ?");
    static const QString kAgrega =
        QStringLiteral("INSERT INTO DetFisNac (nlNumItemDoc, nlNumItemCta, nbTipoMonto, ndTotalMonto, ndCantidad, "
                       "sDescripcion, ndPrecioUnitario, sCodigo) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    vt::db::Database& db = vt::books::booksDatabase();
    vt::db::Error err;
    const QVariant fila =
        db.scalar(kBusca, {det.nlNumItemDoc, det.nlNumItemCta, static_cast<int>(det.nbTipoMonto)}, err);
    bool ok = !failed(err);
    if (ok) {
        if (!fila.isNull()) {
            if (det.ndTotalMonto != 0)
                ok = db.execute(kCambia, {det.ndTotalMonto, fila}, err);
            else
                ok = db.execute(kBorra, {fila}, err);
        } else if (det.ndTotalMonto > 0) {
            ok = db.execute(kAgrega,
                            {det.nlNumItemDoc, det.nlNumItemCta, static_cast<int>(det.nbTipoMonto), det.ndTotalMonto,
                             det.ndCantidad, det.sDescripcion, det.ndPrecioUnitario, det.sCodigo},
                            err);
        }
        if (!ok)
            failed(err);
    }
    if (ok)
        return true;
    gMensaje = routineError("gBARegVtaNac_UpdateDetalle", err);
    vt::msg::MsgBox(QString::number(err.number) + QLatin1Char(':') + err.text, vt::msg::Buttons::Ok,
                    vt::msg::Icon::Information);
    return false;
}

bool AbrirDetVtaNac(int32_t nlNumItemDoc, int16_t nbTipoMonto, int16_t nFiltroCta, vt::db::Recordset& rs)
{
    rs.close();
    QString sql = QStringLiteral("SELECT * FROM DetFisNac WHERE nlNumItemDoc = ? AND nbTipoMonto = ?")
                  + accountFilter(nFiltroCta);
    if (nFiltroCta != -1)
        sql += QStringLiteral(" ORDER BY nlNumItemCta");
    vt::db::Error err;
    auto abierto = vt::books::booksDatabase().openEditable(sql, {nlNumItemDoc, nbTipoMonto}, err);
    if (failed(err)) {
        showListError(err);
        return false;
    }
    rs = std::move(abierto);
    return true;
}

void SumarMontoDetVtaNac(int32_t nlNumItemDoc, int16_t nbTipoMonto, int16_t nFiltroCta, double& ndTotal)
{
    ndTotal = 0;
    vt::db::Error err;
    const QVariant suma = vt::books::booksDatabase().scalar(
        QStringLiteral("SELECT Sum(ndTotalMonto) FROM DetFisNac WHERE nlNumItemDoc = ? AND nbTipoMonto = ?")
            + accountFilter(nFiltroCta),
        {nlNumItemDoc, nbTipoMonto}, err);
    if (failed(err)) {
        showListError(err);
        return;
    }
    ndTotal = amountOf(suma);
}
