// The purchase document record and its store: one row of FacturaCompras per document and the breakdown of
// its net and exempt amounts by account in FacCompraDetalle (books database, alias "Nol").

#include "books/purchases/ComprasStore.h"

#include "books/purchases/internal/DetailLine.h"
#include "books/store/BasesLibros.h"
#include "books/store/BooksSession.h"
#include "books/store/Personas.h"
#include "books/store/WholeRows.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/msg/Messages.h"
#include "session/Period.h"

#include <cmath>
#include <utility>
#include <vector>

namespace vt::books::purchases {

PurchasesState state;

// Year times 100 plus month, so periods compare as plain numbers: 201512 is below 201601. Text
// that is no number gives 0, and every period rule is then off.
int workingPeriod() { return PeriodoActual().toInt(); }

} // namespace vt::books::purchases

using vt::books::booksDatabase;
using vt::books::purchases::workingPeriod;

namespace {

constexpr int kOverflow = 6;
const QString kOverflowText = QStringLiteral("Desbordamiento");
constexpr int kInvalidNull = 94;
const QString kInvalidNullText = QStringLiteral("Uso no válido de Null");

// With 94 from the read this gives "Error gBARegCom_Read :94:Uso no válido de Null".
QString storeError(const char* routine, int number, const QString& text)
{
    return QStringLiteral("Error ") + QLatin1String(routine) + QStringLiteral(" :") + QString::number(number)
           + QLatin1Char(':') + text;
}

// Fixed-length text fields: cut or padded with blanks to their size.
QString fixedText(const QString& text, int size) { return text.left(size).leftJustified(size, QLatin1Char(' ')); }

// A Date variable never holds "no date": an unset one is day zero of the date system.
QDate storedDate(const QDate& date) { return date.isValid() ? date : QDate(1899, 12, 30); }

// Used when the row is gone: the header fields (numbers, supplier, type, date) stay as the caller
// set them. Fields under a period test are cleared only from that period on, so working in 201512
// clears bDocSuper and leaves bINMUEBLE as it was.
void clearAmounts(RegCom& doc, int periodo)
{
    doc.bNula = false;
    doc.sCodDatoUsuario = fixedText(QString(), 6);
    // An amount added to RegCom must join this list too, or it keeps the value of the document
    // held before.
    for (double* v : {&doc.ndTotNeto,          &doc.ndTotExento,
                      &doc.ndTotOtrosImpto,    &doc.ndTotIvaRetenido,
                      &doc.ndTotAnticipos,     &doc.ndNetoOtros,
                      &doc.ndNetoActFijo,      &doc.ndNetoRealizable,
                      &doc.ndNetoGastos,       &doc.ndExenOtros,
                      &doc.ndExenActFijo,      &doc.ndExenRealizable,
                      &doc.ndExenGastos,       &doc.ndIVA,
                      &doc.ndIvaOtros,         &doc.ndIvaActFijo,
                      &doc.ndIvaRealizable,    &doc.ndIvaGastos,
                      &doc.ndIVAIrrecuperable, &doc.ndIvaIrreOtros,
                      &doc.ndIvaIrreActFijo,   &doc.ndIvaIrreRealizable,
                      &doc.ndIvaIrreGastos,    &doc.ndImpto_c28,
                      &doc.ndImpto_c575,       &doc.ndImpto_c576,
                      &doc.ndImpto_c574,       &doc.ndImpto_c33,
                      &doc.ndImpto_c580,       &doc.ndImpto_c149,
                      &doc.ndImpto_c582,       &doc.ndImpto_c85,
                      &doc.ndImpto_c127,       &doc.ndImpto_c544,
                      &doc.ndvariable753,      &doc.ndvariable754,
                      &doc.nd12Harina,         &doc.nd4Carne,
                      &doc.ndIvaRetTot,        &doc.ndIvaRetPar,
                      &doc.ndTotDocumen})
        *v = 0;
    if (periodo >= 201102)
        doc.ndbase742 = doc.ndvariable743 = doc.ndbase744 = doc.ndvariable745 = 0;
    doc.bDocE = false;
    if (periodo >= 201507)
        doc.bDocSuper = false;
    if (periodo >= 201601)
        doc.bINMUEBLE = false;
    if (periodo >= 201708)
        doc.bBienRaiz = false;
    doc.ARECIBO = 0;
    doc.ndIvairreTipoOtros = doc.ndIvairreTipoActFijo = doc.ndIvairreTipoRealizable = doc.ndIvairreTipoGastos = 0;
}

// Reads the columns of one row; a Null where the row must hold a value fails the read.
class RowReader {
public:
    // Keeps a reference, so the recordset must outlive the reader and stay on the same row while
    // it is read.
    explicit RowReader(const vt::db::Recordset& rs) : rs_(rs) {}

    QVariant value(const char* column)
    {
        const QVariant v = rs_.value(QLatin1String(column));
        // The first Null switches ok_ off for good, but reading goes on with 0 or empty text in
        // its place; fillFromRow can so read every column and test once at the end.
        if (ok_ && v.isNull()) {
            ok_ = false;
            failed_ = QLatin1String(column);
        }
        return v;
    }
    double number(const char* column) { return value(column).toDouble(); }
    // Goes past value(), so a Null becomes 0 and does not fail the read.
    double numberOrZero(const char* column) { return rs_.value(QLatin1String(column)).toDouble(); }
    // Marks are stored as -1 and 0; any other value, 1 included, reads as not set.
    bool mark(const char* column) { return value(column).toLongLong() == -1; }
    bool ok() const { return ok_; }

private:
    const vt::db::Recordset& rs_;
    bool ok_ = true;
    QString failed_;
};

// Copies the row into doc column by column and judges it only at the end, so after a false doc is
// already overwritten and must not be used. Of the totals, ndTotNeto, ndTotExento,
// ndTotOtrosImpto, ndTotAnticipos and ndTotIvaRetenido are not read; CalcularTotalesDocCompra
// derives them.
bool fillFromRow(RegCom& doc, const vt::db::Recordset& rs, int periodo)
{
    RowReader r(rs);
    doc.nlNumItemSuc = r.value("nlNumItemSuc").toInt();
    doc.nMesWrk = static_cast<int16_t>(r.value("nMesWrk").toInt());
    doc.nbTipoCompra = static_cast<int16_t>(r.value("nbTipoCompra").toInt());
    doc.sRut = r.value("sRut").toString();
    doc.nlNumItemRefExp = r.value("nlNumItemRefExp").toInt();
    doc.nbTipoDoc = static_cast<int16_t>(r.value("nbTipoDoc").toInt());
    doc.nlNumDocTXT = r.value("nlNumDocTXT").toString();
    doc.nlNumDocRef = r.value("nlNumDocRef").toInt();
    doc.dtFechaDoc = r.value("dtFechaDoc").toDate();
    // Unlike the marks read through mark(), any value but 0 counts as set.
    doc.bNula = r.value("bNula").toLongLong() != 0;
    doc.sCodDatoUsuario = r.value("sCodDatoUsuario").toString();
    doc.ndNetoOtros = r.number("ndNetoOtros");
    doc.ndNetoActFijo = r.number("ndNetoActFijo");
    doc.ndNetoRealizable = r.number("ndNetoRealizable");
    doc.ndNetoGastos = r.number("ndNetoGastos");
    doc.ndExenOtros = r.number("ndExenOtros");
    doc.ndExenActFijo = r.number("ndExenActFijo");
    doc.ndExenRealizable = r.number("ndExenRealizable");
    doc.ndExenGastos = r.number("ndExenGastos");
    doc.ndIVA = r.number("ndIVA");
    doc.ndIvaOtros = r.number("ndIvaOtros");
    doc.ndIvaActFijo = r.number("ndIvaActFijo");
    doc.ndIvaRealizable = r.number("ndIvaRealizable");
    doc.ndIvaGastos = r.number("ndIvaGastos");
    doc.ndIVAIrrecuperable = r.number("ndIVAIrrecuperable");
    doc.ndIvaIrreOtros = r.number("ndIvaIrreOtros");
    doc.ndIvaIrreActFijo = r.number("ndIvaIrreActFijo");
    doc.ndIvaIrreRealizable = r.number("ndIvaIrreRealizable");
    doc.ndIvaIrreGastos = r.number("ndIvaIrreGastos");
    doc.ndImpto_c28 = r.number("ndImpto_c28");
    doc.ndImpto_c575 = r.number("ndImpto_c575");
    doc.ndImpto_c576 = r.number("ndImpto_c576");
    doc.ndImpto_c574 = r.number("ndImpto_c574");
    doc.ndImpto_c33 = r.number("ndImpto_c33");
    doc.ndImpto_c580 = r.number("ndImpto_c580");
    doc.ndImpto_c149 = r.number("ndImpto_c149");
    doc.ndImpto_c582 = r.number("ndImpto_c582");
    doc.ndImpto_c85 = r.number("ndImpto_c85");
    doc.ndImpto_c127 = r.number("ndImpto_c127");
    doc.ndImpto_c544 = r.number("ndImpto_c544");
    if (periodo >= 201102) {
        // Rows stored before these columns existed hold Null.
        doc.ndbase742 = r.numberOrZero("ndbase742");
        doc.ndvariable743 = r.numberOrZero("ndvariable743");
        doc.ndbase744 = r.numberOrZero("ndbase744");
        doc.ndvariable745 = r.numberOrZero("ndvariable745");
    }
    doc.nd12Harina = r.number("nd12Harina");
    doc.nd4Carne = r.number("nd4Carne");
    doc.ndIvaRetTot = r.number("ndIvaRetTot");
    doc.ndIvaRetPar = r.number("ndIvaRetPar");
    doc.ndTotDocumen = r.number("ndTotDocumen");
    doc.bDocE = r.mark("bDocE");
    // Only 1 counts; any other number is brought to 0, as rowColumns does when it writes.
    doc.ARECIBO = static_cast<int16_t>(r.value("ARECIBO").toInt() == 1 ? 1 : 0);
    // Unlike ndbase742 to ndvariable745, these do not accept Null: from 201410 a row must hold a
    // value in both.
    if (periodo >= 201410) {
        doc.ndvariable753 = r.number("ndvariable753");
        doc.ndvariable754 = r.number("ndvariable754");
    }
    if (periodo >= 201507)
        doc.bDocSuper = r.mark("bDocSuper");
    if (periodo >= 201601)
        doc.bINMUEBLE = r.mark("bINMUEBLE");
    if (periodo >= 201708) {
        doc.bBienRaiz = r.mark("bBienRaiz");
        doc.ndIvairreTipoOtros = static_cast<int16_t>(r.number("ndIvairreTipoOtros"));
        doc.ndIvairreTipoActFijo = static_cast<int16_t>(r.number("ndIvairreTipoActFijo"));
        doc.ndIvairreTipoRealizable = static_cast<int16_t>(r.number("ndIvairreTipoRealizable"));
        doc.ndIvairreTipoGastos = static_cast<int16_t>(r.number("ndIvairreTipoGastos"));
    }
    return r.ok();
}

using Columns = std::vector<std::pair<QString, QVariant>>;

void add(Columns& cols, const char* name, const QVariant& value) { cols.emplace_back(QLatin1String(name), value); }

// The columns an add or edit writes, in the order of the row, with the period rules applied.
Columns rowColumns(const RegCom& doc, int periodo)
{
    // Net and exempt totals are summed again from the four kinds, so a stale doc.ndTotNeto never
    // reaches the row: 1000 + 200 + 0 + 50 stores 1250. ndIVA, ndIVAIrrecuperable and ndTotDocumen
    // are written as the record holds them, so they must be up to date before the save.
    const double totNeto = doc.ndNetoOtros + doc.ndNetoActFijo + doc.ndNetoRealizable + doc.ndNetoGastos;
    const double totExento = doc.ndExenOtros + doc.ndExenActFijo + doc.ndExenRealizable + doc.ndExenGastos;
    // Seven codes make up this total, the same as in CalcularTotalesDocCompra; the two lists must
    // change together. Codes 576, 33, 149 and 85 are stored but not added.
    double totOtros = doc.ndImpto_c575 + doc.ndImpto_c574 + doc.ndImpto_c580 + doc.ndImpto_c582 + doc.ndImpto_c127
                      + doc.ndImpto_c544 + doc.ndImpto_c28;
    if (periodo >= 201410)
        totOtros += doc.ndvariable753;
    double retTot = doc.ndIvaRetTot;
    const double retPar = doc.ndIvaRetPar;
    double totRetenido = retPar + retTot;
    if (doc.nbTipoDoc == 9) { // Factura de Inicio: the whole withholding is total
        // The record's total is the source here, not its parts: with ndTotIvaRetenido 500 and
        // ndIvaRetTot 0, both columns get 500. The read does not fill that total, so
        // CalcularTotalesDocCompra must run between a read and a save, or the stored withholding
        // is replaced by whatever the record held, such as 0.
        totRetenido = doc.ndTotIvaRetenido;
        retTot = doc.ndTotIvaRetenido;
    }
    // -1 is the value RowReader::mark and the bDocE queries look for; a stored 1 would read back
    // as not set.
    const auto yesNo = [](bool b) { return QVariant(b ? -1 : 0); };

    Columns c;
    add(c, "nbTipoDoc", doc.nbTipoDoc);
    add(c, "nlNumDocTXT", doc.nlNumDocTXT);
    // Always nine characters: a text of eight gets one blank at the end, a tenth character is cut.
    add(c, "sRut", fixedText(doc.sRut, 9));
    add(c, "nlNumItemRefExp", doc.nlNumItemRefExp);
    add(c, "nlNumDocRef", doc.nlNumDocRef);
    // An unset date is stored as 30 December 1899 rather than Null, because fillFromRow refuses a
    // row with Null in this column.
    add(c, "dtFechaDoc", storedDate(doc.dtFechaDoc));
    add(c, "bNula", yesNo(doc.bNula));
    add(c, "sCodDatoUsuario", fixedText(doc.sCodDatoUsuario, 6));
    add(c, "ndNetoOtros", doc.ndNetoOtros);
    add(c, "ndNetoActFijo", doc.ndNetoActFijo);
    add(c, "ndNetoRealizable", doc.ndNetoRealizable);
    add(c, "ndNetoGastos", doc.ndNetoGastos);
    add(c, "ndTotNeto", totNeto);
    add(c, "ndExenOtros", doc.ndExenOtros);
    add(c, "ndExenActFijo", doc.ndExenActFijo);
    add(c, "ndExenRealizable", doc.ndExenRealizable);
    add(c, "ndExenGastos", doc.ndExenGastos);
    add(c, "ndTotExento", totExento);
    add(c, "ndIvaOtros", doc.ndIvaOtros);
    add(c, "ndIvaActFijo", doc.ndIvaActFijo);
    add(c, "ndIvaRealizable", doc.ndIvaRealizable);
    add(c, "ndIvaGastos", doc.ndIvaGastos);
    add(c, "ndIVA", doc.ndIVA);
    add(c, "ndIvaIrreOtros", doc.ndIvaIrreOtros);
    add(c, "ndIvaIrreActFijo", doc.ndIvaIrreActFijo);
    add(c, "ndIvaIrreRealizable", doc.ndIvaIrreRealizable);
    add(c, "ndIvaIrreGastos", doc.ndIvaIrreGastos);
    add(c, "ndIVAIrrecuperable", doc.ndIVAIrrecuperable);
    add(c, "ndImpto_c28", doc.ndImpto_c28);
    add(c, "ndImpto_c575", doc.ndImpto_c575);
    add(c, "ndImpto_c576", doc.ndImpto_c576);
    add(c, "ndImpto_c574", doc.ndImpto_c574);
    add(c, "ndImpto_c33", doc.ndImpto_c33);
    add(c, "ndImpto_c580", doc.ndImpto_c580);
    add(c, "ndImpto_c149", doc.ndImpto_c149);
    add(c, "ndImpto_c582", doc.ndImpto_c582);
    add(c, "ndImpto_c85", doc.ndImpto_c85);
    add(c, "ndImpto_c127", doc.ndImpto_c127);
    add(c, "ndImpto_c544", doc.ndImpto_c544);
    // Figures of an earlier form layout: nothing reads them any more.
    for (const char* legacy : {"ndL13C28", "ndL14C147", "ndL15C27", "ndL19C87", "ndL16C33", "ndL17C149", "ndL18C85",
                               "ndL20C127", "ndL24C39", "ndL25C42"})
        add(c, legacy, 0.0);
    add(c, "ndTotOtrosImpto", totOtros);
    add(c, "nd12Harina", doc.nd12Harina);
    add(c, "nd4Carne", doc.nd4Carne);
    add(c, "ndTotAnticipos", doc.nd4Carne + doc.nd12Harina);
    add(c, "ndIvaRetTot", retTot);
    add(c, "ndIvaRetPar", retPar);
    add(c, "ndTotIvaRetenido", totRetenido);
    add(c, "ndTotDocumen", doc.ndTotDocumen);
    add(c, "bDocE", yesNo(doc.bDocE));
    // A column outside its period is left out of the list, so an edit does not touch what the row
    // holds there. The limits match those of fillFromRow except for ARECIBO, which is read in
    // every period.
    if (periodo >= 201102) {
        add(c, "ndbase742", doc.ndbase742);
        add(c, "ndvariable743", doc.ndvariable743);
        add(c, "ndbase744", doc.ndbase744);
        add(c, "ndvariable745", doc.ndvariable745);
    }
    if (periodo >= 201407)
        add(c, "ARECIBO", doc.ARECIBO == 1 ? 1 : 0);
    if (periodo >= 201410) {
        add(c, "ndvariable753", doc.ndvariable753);
        add(c, "ndvariable754", doc.ndvariable754);
    }
    if (periodo >= 201507)
        add(c, "bDocSuper", yesNo(doc.bDocSuper));
    if (periodo >= 201601)
        add(c, "bINMUEBLE", yesNo(doc.bINMUEBLE));
    if (periodo >= 201708) {
        add(c, "bBienRaiz", yesNo(doc.bBienRaiz));
        add(c, "ndIvairreTipoOtros", doc.ndIvairreTipoOtros);
        add(c, "ndIvairreTipoActFijo", doc.ndIvairreTipoActFijo);
        add(c, "ndIvairreTipoRealizable", doc.ndIvairreTipoRealizable);
        add(c, "ndIvairreTipoGastos", doc.ndIvairreTipoGastos);
    }
    return c;
}

// Checks the finished columns and not the record, so it also catches sums that overflow to
// infinity from finite parts. NaN fails too; whole numbers, texts and dates are skipped.
bool finite(const Columns& cols)
{
    for (const auto& [name, value] : cols)
        if (value.typeId() == QMetaType::Double && !std::isfinite(value.toDouble()))
            return false;
    return true;
}

} // namespace

// Runs in three steps, each of which can fail into gMensaje: the query, the copy of the row, the
// supplier's name. The row is chosen by doc.nlNumItem alone.
bool gBARegCom_Read(RegCom& doc)
{
    vt::db::Error err;
    auto rs = booksDatabase().openRecordset(QStringLiteral("SELECT * FROM FacturaCompras WHERE nlNumItem = ?"),
                                            {doc.nlNumItem}, err);
    vt::books::recordBooksError(err);
    if (!err.ok()) {
        gMensaje = storeError("gBARegCom_Read", err.number, err.text);
        return false;
    }
    const int periodo = workingPeriod();
    if (rs.eof()) {
        // A missing row is not a failure. nlNumItem keeps its number, and a later gBARegCom_Update
        // that finds no such row adds the document again.
        clearAmounts(doc, periodo);
        return true;
    }
    if (!fillFromRow(doc, rs, periodo)) {
        gMensaje = storeError("gBARegCom_Read", kInvalidNull, kInvalidNullText);
        return false;
    }
    // The name is saved with the document over the person's: one that could not be read is no name.
    if (!vt::books::personName(doc.sRut, doc.sRazonSocial, err)) {
        gMensaje = storeError("gBARegCom_Read", err.number, err.text);
        return false;
    }
    return true;
}

// Looks for the row first and lets the answer choose between insert and update, so the number 0 of
// a new document and the number of a deleted one take the same path. doc is changed only after
// everything has succeeded.
bool gBARegCom_Update(RegCom& doc)
{
    vt::db::Database& db = booksDatabase();
    vt::db::Error err;
    const QVariant stored =
        db.scalar(QStringLiteral("SELECT nlNumItem FROM FacturaCompras WHERE nlNumItem = ?"), {doc.nlNumItem}, err);
    vt::books::recordBooksError(err);
    if (!err.ok()) {
        gMensaje = storeError("gBARegCom_Update", err.number, err.text);
        return false;
    }
    // Built and checked before any write, so an overflowing amount leaves the table as it was.
    const Columns cols = rowColumns(doc, workingPeriod());
    if (!finite(cols)) {
        gMensaje = storeError("gBARegCom_Update", kOverflow, kOverflowText);
        return false;
    }
    QStringList names;
    QVariantList values;
    for (const auto& [name, value] : cols) {
        names << name;
        values << value;
    }
    int32_t numItem = 0;
    if (stored.isNull()) {
        // The establishment, month and tab are set only here: an edit never moves a document.
        names = QStringList{QStringLiteral("nlNumItemSuc"), QStringLiteral("nMesWrk"), QStringLiteral("nbTipoCompra")}
                + names;
        values = QVariantList{doc.nlNumItemSuc, doc.nMesWrk, doc.nbTipoCompra} + values;
        // The new number is read straight after a successful insert, since another insert on the
        // connection would change it.
        if (vt::books::insertWholeRow(db, QStringLiteral("FacturaCompras"), QStringLiteral("nlNumItem"), names, values,
                                      err))
            numItem = static_cast<int32_t>(db.lastInsertId());
    } else {
        numItem = stored.toInt();
        // Joining with " = ?, " puts a marker after every name but the last, which gets its own
        // from the text that follows: names A and B give "SET A = ?, B = ? WHERE nlNumItem = ?".
        // The row number is therefore bound last.
        db.execute(QStringLiteral("UPDATE FacturaCompras SET ") + names.join(QStringLiteral(" = ?, "))
                       + QStringLiteral(" = ? WHERE nlNumItem = ?"),
                   values + QVariantList{numItem}, err);
    }
    // Serves both branches. After a failure the record keeps its former number, so a new try looks
    // for the same row again.
    if (!err.ok()) {
        gMensaje = storeError("gBARegCom_Update", err.number, err.text);
        return false;
    }
    doc.nlNumItem = numItem;
    return true;
}

// There is no return value, so a caller learns of a failure from gMensaje and has to clear it
// beforehand to tell a new message from an old one.
void gBARegCom_UpdateDetalle(RegComDetalle& line)
{
    vt::db::Error err;
    if (!vt::books::purchases::syncDetailLine(booksDatabase(), line, vt::books::purchases::NegativeAmount::Replaces,
                                              err))
        gMensaje = storeError("gBARegCom_UpdateDetalle", err.number, err.text);
}

// Parts first, then the document total that uses them. Net 1000, exempt 200, VAT 190 and the same
// 190 withheld give 1000 + 200 + 190 - 190 = 1200. Totals already in the record are overwritten,
// so it must run after the last change to a part.
void CalcularTotalesDocCompra(RegCom& doc)
{
    doc.ndTotNeto = doc.ndNetoOtros + doc.ndNetoActFijo + doc.ndNetoRealizable + doc.ndNetoGastos;
    doc.ndTotExento = doc.ndExenOtros + doc.ndExenActFijo + doc.ndExenRealizable + doc.ndExenGastos;
    doc.ndIVA = doc.ndIvaOtros + doc.ndIvaActFijo + doc.ndIvaRealizable + doc.ndIvaGastos;
    doc.ndIVAIrrecuperable = doc.ndIvaIrreOtros + doc.ndIvaIrreActFijo + doc.ndIvaIrreRealizable + doc.ndIvaIrreGastos;
    doc.ndTotOtrosImpto = doc.ndImpto_c28 + doc.ndImpto_c575 + doc.ndImpto_c574 + doc.ndImpto_c580 + doc.ndImpto_c582
                          + doc.ndImpto_c127 + doc.ndImpto_c544;
    if (workingPeriod() >= 201410)
        doc.ndTotOtrosImpto += doc.ndvariable753;
    doc.ndTotAnticipos = doc.nd12Harina + doc.nd4Carne;
    doc.ndTotIvaRetenido = doc.ndIvaRetTot + doc.ndIvaRetPar;
    doc.ndTotDocumen = doc.ndTotNeto + doc.ndTotExento + doc.ndIVA + doc.ndIVAIrrecuperable + doc.ndTotOtrosImpto
                       + doc.ndTotAnticipos - doc.ndTotIvaRetenido;
}

void EliminarDetCompra(int32_t nlNumItemFacCom, int16_t nbTipoMonto)
{
    vt::db::Error err;
    // Only 0 and 1 select one kind; a value such as 2 or -1 goes to the other branch and removes
    // net and exempt lines together. The row in FacturaCompras stays.
    if (nbTipoMonto == 0 || nbTipoMonto == 1)
        booksDatabase().execute(
            QStringLiteral("DELETE FROM FacCompraDetalle WHERE nlNumItemFacCom = ? AND nbTipoMonto = ?"),
            {nlNumItemFacCom, nbTipoMonto}, err);
    else
        booksDatabase().execute(QStringLiteral("DELETE FROM FacCompraDetalle WHERE nlNumItemFacCom = ?"),
                                {nlNumItemFacCom}, err);
    if (!err.ok())
        vt::books::showDbError(err.number, err.text);
}
