// The sales loading classes: the entity objects through which the loading of months prepared with the
// auxiliary-books product adds sales documents.

#include "books/sales/CargaVentas.h"

#include "books/sales/internal/SalesCommon.h"
#include "books/store/WholeRows.h"
#include "common/Conversions.h"
#include "platform/db/AliasManager.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "session/BooksState.h"

#include <functional>
#include <limits>
#include <optional>

using vt::books::sales::fromPeriod;

namespace {

using Setter = std::function<void(const char*, const QVariant&)>;

void record(const vt::db::Error& err, double& numero, QString& texto)
{
    numero = err.number;
    texto = err.text;
}

// Stands in for a database error when the object was used before a connection was set. The add,
// detail and look-up helpers can then report it through the same number and text pair as a real
// failure.
vt::db::Error notLent()
{
    vt::db::Error err;
    err.set(vt::db::jet::NotOpen, QStringLiteral("El objeto no tiene una base de datos asignada"));
    return err;
}

// Reported when a fill callback returns false, that is, when a value could not be formed before
// anything reached the recordset.
vt::db::Error typeMismatch()
{
    vt::db::Error err;
    err.set(13, QStringLiteral("No coinciden los tipos"));
    return err;
}

// The number formed by the first ten characters of a document number text; nothing when they
// are not a whole number that fits a Long.
std::optional<int32_t> leadingNumber(const QString& texto)
{
    // The cut comes before the trim, so leading blanks count towards the ten characters.
    // "1234567890123" gives 1234567890, which fits, while "9999999999" is above 2147483647 and
    // gives nothing. An empty text, or one with a letter or dash among those characters, fails the
    // conversion as well.
    bool ok = false;
    const qlonglong n = texto.left(10).trimmed().toLongLong(&ok);
    if (!ok || n > std::numeric_limits<int32_t>::max() || n < std::numeric_limits<int32_t>::min())
        return std::nullopt;
    return static_cast<int32_t>(n);
}

// Adds one row to the table in a transaction of the lent manager: `fill` sets the columns
// (false: a value could not be formed), `lines` writes the detail with the new key (false: a
// line failed). Any failure rolls the whole document back and gives `codigo`.
int16_t addDocument(vt::db::AliasManager* cn, vt::db::Database* db, const QString& tabla, int16_t codigo,
                    double& numErr, QString& desErr, const std::function<bool(const Setter&)>& fill,
                    const std::function<bool(int32_t)>& lines, int32_t* nuevo)
{
    numErr = 0;
    desErr.clear();
    // Both are needed: the manager opens the transaction and the database opens the recordset.
    // Testing them here also lets the fill callbacks use their database pointer without a check,
    // since they run only past this point.
    if (!cn || !db) {
        record(notLent(), numErr, desErr);
        return codigo;
    }
    vt::db::Error err;
    // The returns below that come before the commit leave the undoing to this object as it goes
    // out of scope, so the header row and its detail lines are stored together or not at all.
    vt::db::Transaction tx(*cn, err);
    if (!err.ok()) {
        record(err, numErr, desErr);
        return codigo;
    }
    // No row is read: the recordset only adds.
    auto rs = db->openEditable(QStringLiteral("SELECT * FROM ") + tabla + QStringLiteral(" WHERE 1 = 0"), err);
    if (!err.ok()) {
        record(err, numErr, desErr);
        return codigo;
    }
    bool ok = rs.addNew();
    // The first column that fails turns ok false and the later calls do nothing, so the
    // recordset's last error stays that of the column at fault. The fill callback does not see
    // this and can still return true; the failure is reported after the update step.
    const Setter set = [&](const char* c, const QVariant& v) { ok = ok && rs.setValue(QLatin1String(c), v); };
    if (!fill(set)) {
        record(typeMismatch(), numErr, desErr);
        return codigo;
    }
    // The amounts and marks the fill leaves out (those of a later period's layout, those the loaded
    // document has none of) are 0.
    if (ok && !vt::books::zeroEmptyFigures(*db, tabla, QStringLiteral("nlNumItem"), rs, err)) {
        record(err, numErr, desErr);
        return codigo;
    }
    ok = ok && rs.update();
    if (!ok) {
        record(rs.lastError(), numErr, desErr);
        return codigo;
    }
    // The key is read back after the update and before the recordset closes, because the detail
    // lines need it to point at their document.
    const int32_t clave = static_cast<int32_t>(rs.value(QStringLiteral("nlNumItem")).toLongLong());
    rs.close();
    // The key is handed out before the lines and the commit, so it identifies a stored document
    // only when the function returns 0.
    if (nuevo)
        *nuevo = clave;
    // No error is recorded here: the lines callback has already put the detail's number and text
    // in the caller's fields. An empty callback means a document without detail.
    if (lines && !lines(clave))
        return codigo;
    if (!tx.commit(err)) {
        record(err, numErr, desErr);
        return codigo;
    }
    return 0;
}

// One detail line keyed by the given columns; kept only when `guardar`.
bool writeLine(vt::db::Database* db, const QString& tabla, const QStringList& claves, const QVariantList& valores,
               bool guardar, const std::vector<std::pair<QString, QVariant>>& montos, double& numErr, QString& desErr)
{
    // The result is reversed from what addDocument expects of its lines callback: true here means
    // that the line failed. The callers turn it round.
    numErr = 0;
    desErr.clear();
    if (!db) {
        record(notLent(), numErr, desErr);
        return true;
    }
    // Builds one condition for each key column: nlNumItemDoc and nlNumItemCta become "nlNumItemDoc
    // = ? AND nlNumItemCta = ?". The values are bound by position, so claves and valores must have
    // the same length and order.
    QStringList condiciones;
    for (const QString& c : claves)
        condiciones << c + QStringLiteral(" = ?");
    vt::db::Error err;
    auto rs = db->openEditable(QStringLiteral("SELECT * FROM ") + tabla + QStringLiteral(" WHERE ")
                                   + condiciones.join(QStringLiteral(" AND ")),
                               valores, err);
    if (!err.ok()) {
        record(err, numErr, desErr);
        return true;
    }
    bool ok = true;
    // Four cases come out of this: a row found is edited when guardar is true and deleted when it
    // is false; with no row, one is added when guardar is true and nothing happens when it is
    // false. Writing the same line twice therefore updates it and does not duplicate it.
    if (!rs.eof()) {
        if (guardar) {
            ok = rs.edit();
            for (const auto& [c, v] : montos)
                ok = ok && rs.setValue(c, v);
            ok = ok && rs.update();
        } else {
            ok = rs.deleteCurrent();
        }
    } else if (guardar) {
        ok = rs.addNew();
        // A new row also needs its key columns, which an edited row already holds from the search.
        for (qsizetype i = 0; i < claves.size(); ++i)
            ok = ok && rs.setValue(claves[i], valores[i]);
        for (const auto& [c, v] : montos)
            ok = ok && rs.setValue(c, v);
        ok = ok && rs.update();
    }
    if (!ok)
        record(rs.lastError(), numErr, desErr);
    return !ok;
}

// A duplicate look-up: true when found or when it could not be made (the failure recorded).
bool lookUp(vt::db::Database* db, const QString& sql, const QVariantList& params, double& numErr, QString& desErr)
{
    numErr = 0;
    desErr.clear();
    vt::db::Error err = db ? vt::db::Error{} : notLent();
    QVariant n;
    if (db)
        n = db->scalar(sql, params, err);
    // The global error pair is overwritten by each look-up, successful or not, so it reflects the
    // latest one.
    gNumErrBD = err.number;
    gDesErrBD = err.text;
    // A failed look-up answers true so that the document is not taken as new. The caller tells
    // this from a real duplicate by the recorded error, which was cleared at the start.
    if (!err.ok()) {
        record(err, numErr, desErr);
        return true;
    }
    return n.toLongLong() > 0;
}

// The tax inside a tax-inclusive receipt amount, to whole units.
double includedTax(double total) { return Redondear(total - total / (gTasaIva / 100 + 1), 0); }

} // namespace

bool clsDetVtaNac::dbcActualizar()
{
    // The line is identified by document, account and amount type, so the taxable and exempt
    // amounts of one account are separate rows. An amount of 0 or less removes the row if there is
    // one.
    return writeLine(dbCn, QStringLiteral("DetFisNac"),
                     {QStringLiteral("nlNumItemDoc"), QStringLiteral("nlNumItemCta"), QStringLiteral("nbTipoMonto")},
                     {nlNumItemDoc, nlNumItemCta, nbTipoMonto}, ndTotalMonto > 0,
                     {{QStringLiteral("ndTotalMonto"), ndTotalMonto}}, mdNumErr, mcDesErr);
}

bool clsDetVtaExp::dbcActualizar()
{
    // Export lines have no amount type in their key. The row stays while either the foreign amount
    // or the peso amount is above 0, and goes when neither is.
    return writeLine(dbCn, QStringLiteral("VentasFacExpDetalle"),
                     {QStringLiteral("nlNumItemFacExp"), QStringLiteral("nlNumItemCta")},
                     {nlNumitemFacExp, nlNumItemCta}, ndMontoMonExt > 0 || ndMontoPesos > 0,
                     {{QStringLiteral("ndMontoMonExt"), ndMontoMonExt}, {QStringLiteral("ndMontoPesos"), ndMontoPesos}},
                     mdNumErr, mcDesErr);
}

namespace {
// Both detail tables have the same columns, including the key nlNumItemVtaBol, so receipts and
// returns differ only in the table name passed in.
bool boletaLine(clsDetVtaBol& d, const QString& tabla)
{
    return writeLine(d.dbCn, tabla,
                     {QStringLiteral("nlNumItemVtaBol"), QStringLiteral("nlNumItemCta"), QStringLiteral("nbTipoMonto")},
                     {d.nlNumItemVtaBol, d.nlNumItemCta, d.nbTipoMonto}, d.ndTotalMonto > 0,
                     {{QStringLiteral("ndTotalMonto"), d.ndTotalMonto}}, d.mdNumErr, d.mcDesErr);
}
} // namespace

bool clsDetVtaBol::dbcActualizar() { return boletaLine(*this, QStringLiteral("VtaBolDetalle")); }
bool clsDetVtaDev::dbcActualizar() { return boletaLine(*this, QStringLiteral("VtaDevDetalle")); }

bool clsVtaNac::dbcValidar()
{
    // The number is compared as text, without outer blanks and ignoring case, so "007" and "7" are
    // different documents. The electronic mark takes part, as -1 or 0, so a paper and an
    // electronic document may share type and number. The month and the RUT play no part.
    return lookUp(
        dbCn,
        QStringLiteral(
            "SELECT Count(*) FROM VentasFacturaNac WHERE nbTipoDoc = ? AND trim(nlNumDoctxt, ' ') = ? COLLATE NOCASE "
            "AND bDocE = ?"),
        {nbTipoDoc, nlNumDoc.trimmed(), bDocE ? -1 : 0}, mdNumErr, mcDesErr);
}

int16_t clsVtaNac::dbcAgregar()
{
    // Only type 5 keeps withheld VAT, and no more than the VAT itself: 2500 withheld on a VAT of
    // 1900 becomes 1900. The object's own field is changed, before the fill uses it in the
    // document total.
    if (nbTipoDoc == 5) {
        if (ndIVARetenido > ndIVA)
            ndIVARetenido = ndIVA;
    } else {
        ndIVARetenido = 0;
    }
    const auto fill = [this](const Setter& set) {
        // The document number is stored twice: as a number taken from its first ten characters,
        // and whole as text. A text with no usable number stops the document with the type
        // mismatch error.
        const auto numero = leadingNumber(nlNumDoc);
        if (!numero)
            return false;
        set("nlNumItemSuc", nlNumItemSuc);
        set("nMeswrk", nMeswrk);
        set("sRut", cRut);
        set("nbActiv", nbActiv);
        set("nbTipoDoc", nbTipoDoc);
        set("nlNumDoc", *numero);
        set("nlNumDoctxt", nlNumDoc);
        // The reference column is missing from some national layouts.
        if (dbCn->columnExists(QStringLiteral("VentasFacturaNac"), QStringLiteral("nlNumDocRef")))
            set("nlNumDocRef", nlNumDocRef);
        set("dtFechaDoc", dtFechaDoc);
        set("bNula", bNula);
        set("sCodDatoUsuario", cCodDatoUsuario);
        set("bDocE", bDocE);
        set("DELGIRO", NOGiro ? 0 : 1);
        set("ndTotNeto", ndTotNeto);
        set("ndTotExento", ndTotExento);
        set("ndIVA", ndIVA);
        set("ndIVARetenido", ndIVARetenido);
        set("ndImpto_c113", ndImpto_c113);
        set("ndImpto_c577", ndImpto_c577);
        set("ndImpto_c32", ndImpto_c32);
        set("ndBase_c522", ndBase_c522);
        set("ndImpto_c522", ndImpto_c522);
        set("ndImpto_c150", ndImpto_c150);
        set("ndImpto_c146", ndImpto_c146);
        set("ndBase_c526", ndBase_c526);
        set("ndImpto_c526", ndImpto_c526);
        set("ndBaseHarina", ndBaseHarina);
        set("nd12Harina", nd12Harina);
        set("ndBaseCarne", ndBaseCarne);
        set("nd5Carne", nd5Carne);
        set("ndRebaja65", ndRebaja65);
        set("ndIVAIrrecuperable", ndIvaIrrecuperable);
        set("nEstadoFact", nEstadoFact);
        // This sum goes to ndTotOtrosImpto and into the document total. The flour and meat amounts
        // are left out because they are added separately as the surcharge.
        double otros =
            ndImpto_c577 + ndImpto_c113 + ndImpto_c32 + ndImpto_c150 + ndImpto_c146 + ndImpto_c522 + ndImpto_c526;
        // The column and its share of the sum depend on the same period test, so an amount that is
        // not stored never enters the totals.
        if (fromPeriod("201410")) {
            set("ndvariable752", ndvariable752);
            otros += ndvariable752;
        }
        set("ndTotOtrosImpto", otros);
        // The surcharge enters the total beside the other taxes. A net of 100000, VAT of 19000,
        // surcharge of 12000 and ndRebaja65 of 1000, the rest being 0, give 19000 + 100000 + 12000
        // - 1000 = 130000. Withheld VAT is subtracted and irrecoverable VAT is added.
        const double recargo = nd12Harina + nd5Carne;
        set("ndTotRecargo", recargo);
        set("ndTotDocumen",
            (ndIVA - ndIVARetenido) + (ndTotNeto + ndTotExento) + otros + recargo - ndRebaja65 + ndIvaIrrecuperable);
        if (fromPeriod("201601"))
            set("bINMUEBLE", bINMUEBLE);
        return true;
    };
    const auto lines = [this](int32_t clave) {
        // One detail object serves both lines; only the amount type and the amount change between
        // them. Account -1 marks a line with no account assigned.
        clsDetVtaNac det;
        det.dbCn = dbCn;
        det.nlNumItemDoc = clave;
        det.nlNumItemCta = -1;
        bool fallo = false;
        // Types other than 0, 1, 2 and 4, such as 5, get no net line even with a net amount. The
        // exempt line below does not depend on the type.
        if ((nbTipoDoc == 0 || nbTipoDoc == 1 || nbTipoDoc == 2 || nbTipoDoc == 4) && ndTotNeto > 0) {
            det.nbTipoMonto = 0;
            det.ndTotalMonto = ndTotNeto;
            fallo = det.dbcActualizar();
        }
        // Skipped after a failed net line, because another call would clear the error held in det
        // before it is copied out.
        if (!fallo && ndTotExento > 0) {
            det.nbTipoMonto = 1;
            det.ndTotalMonto = ndTotExento;
            fallo = det.dbcActualizar();
        }
        if (fallo) {
            mdNumErr = det.mdNumErr;
            mcDesErr = det.mcDesErr;
        }
        return !fallo;
    };
    return addDocument(Cn, dbCn, QStringLiteral("VentasFacturaNac"), 15, mdNumErr, mcDesErr, fill, lines, &nlNumItem);
}

bool clsVtaExp::dbcValidar()
{
    QString sql = QStringLiteral(
        "SELECT Count(*) FROM VentasFacturaExp WHERE nbTipoDoc = ? AND trim(nlNumDoctxt, ' ') = ? COLLATE NOCASE");
    QVariantList params{nbTipoDoc, nlNumDoc.trimmed()};
    // Notes are stored without shipping data: only invoices are told apart by it.
    if (nbTipoDoc == 0) {
        sql += QStringLiteral(" AND sNumConocExp = ? AND sNumDeclaExp = ?");
        params << cNumConocExp.trimmed() << cNumDeclaExp.trimmed();
    }
    return lookUp(dbCn, sql, params, mdNumErr, mcDesErr);
}

int16_t clsVtaExp::dbcAgregar()
{
    // A blank currency name is replaced in the object itself, so the caller sees the replacement
    // after the call too.
    if (cNombreMoneda.trimmed().isEmpty())
        cNombreMoneda = QStringLiteral("Sin Inform.");
    const auto fill = [this](const Setter& set) {
        const auto numero = leadingNumber(nlNumDoc);
        if (!numero)
            return false;
        set("nlNumItemSuc", nlNumItemSuc);
        set("nMeswrk", nMeswrk);
        set("nlNumItemRefExp", nlNumItemRefExp);
        set("nbActiv", nbActiv);
        set("nbTipoDoc", nbTipoDoc);
        set("nlNumDoc", *numero);
        set("nlNumDoctxt", nlNumDoc);
        set("nlNumDocRef", nlNumDocRef);
        set("dtFechaDoc", dtFechaDoc);
        set("bNula", bNula);
        set("sCodDatoUsuario", cCodDatoUsuario);
        if (fromPeriod("201707"))
            set("bDocE", bDocE);
        // A note gets empty shipping numbers whatever the object holds, and its three shipping
        // dates are not set.
        if (nbTipoDoc == 0) {
            set("sNumConocExp", cNumConocExp);
            set("sNumDeclaExp", cNumDeclaExp);
            set("dtConocExp", dtConocExp);
            set("dtCumplido", dtCumplido);
            set("dtDeclaExp", dtDeclaExp);
        } else {
            set("sNumConocExp", QString());
            set("sNumDeclaExp", QString());
        }
        set("sNombreMoneda", cNombreMoneda);
        set("ndTipoCambio", ndTipoCambio);
        set("ndMontoMonExt", ndMontoMonExt);
        set("ndMontoPesos", ndMontoPesos);
        return true;
    };
    const auto lines = [this](int32_t clave) {
        // The peso amount alone decides here: a document with only a foreign amount gets no line,
        // although the detail's own rule would keep one.
        if (ndMontoPesos <= 0)
            return true;
        clsDetVtaExp det;
        det.dbCn = dbCn;
        det.nlNumitemFacExp = clave;
        det.nlNumItemCta = -1;
        det.ndMontoMonExt = ndMontoMonExt;
        det.ndMontoPesos = ndMontoPesos;
        if (det.dbcActualizar()) {
            mdNumErr = det.mdNumErr;
            mcDesErr = det.mcDesErr;
            return false;
        }
        return true;
    };
    return addDocument(Cn, dbCn, QStringLiteral("VentasFacturaExp"), 16, mdNumErr, mcDesErr, fill, lines, &nlNumItem);
}

namespace {

// The net and exempt lines without an account of a receipt or return.
template <class Det>
bool receiptLines(vt::db::Database* db, int32_t clave, bool conNeto, double neto, double exento, double& numErr,
                  QString& desErr)
{
    // Det chooses the table through its own dbcActualizar; both detail classes offer the fields
    // used here.
    Det det;
    det.dbCn = db;
    det.nlNumItemVtaBol = clave;
    det.nlNumItemCta = -1;
    bool fallo = false;
    // conNeto lets the caller hold back the net line by kind of document. The exempt line needs
    // only an amount above 0.
    if (conNeto && neto > 0) {
        det.nbTipoMonto = 0;
        det.ndTotalMonto = neto;
        fallo = det.dbcActualizar();
    }
    if (!fallo && exento > 0) {
        det.nbTipoMonto = 1;
        det.ndTotalMonto = exento;
        fallo = det.dbcActualizar();
    }
    if (fallo) {
        numErr = det.mdNumErr;
        desErr = det.mcDesErr;
    }
    return !fallo;
}

} // namespace

int16_t clsVtaBol::dbcAgregar()
{
    const auto fill = [this](const Setter& set) {
        // The range counts both ends: receipts 101 to 150 are 50, and 7 to 7 is 1. The subtraction
        // is done in 64 bits so that it cannot overflow, and a count that does not fit 32 bits
        // refuses the document.
        const qlonglong cantidad = static_cast<qlonglong>(nlBoletaFin) - nlBoletaIni + 1;
        if (cantidad > std::numeric_limits<int32_t>::max() || cantidad < std::numeric_limits<int32_t>::min())
            return false;
        set("nMeswrk", nMeswrk);
        set("nbActiv", nbActiv);
        set("dtFechaDoc", dtFechaDoc);
        set("nbTipoVta", nbTipoVta);
        set("bNula", bNula);
        set("sCaja", cCaja);
        set("nlBoletaIni", nlBoletaIni);
        set("nlBoletaFin", nlBoletaFin);
        set("ndTotNeto", ndTotNeto);
        set("ndTotExento", ndTotExento);
        set("nlNumItemSuc", nlNumItemSuc);
        set("niCantidad", cantidad);
        set("ndIVA", includedTax(ndTotNeto));
        set("bDocE", bDocE);
        const bool exenta = nbTipoVta == 2;
        // The two arrays are matched by position, so a tax added to one needs its column at the
        // same place in the other.
        const double impuestos[] = {ndImpto_c113, ndImpto_c577, ndImpto_c32, ndImpto_c150, ndImpto_c146};
        const char* columnas[] = {"ndImpto_c113", "ndImpto_c577", "ndImpto_c32", "ndImpto_c150", "ndImpto_c146"};
        double otros = 0;
        // For type 2 these five columns are stored as 0 and add nothing. For another type, taxes
        // of 100 and 50 are stored as they are and make otros 150.
        for (int i = 0; i < 5; ++i) {
            set(columnas[i], exenta ? 0.0 : impuestos[i]);
            otros += exenta ? 0.0 : impuestos[i];
        }
        if (fromPeriod("201410")) {
            set("ndvariable752", ndvariable752);
            // The total is the sum of the taxes stored, so an exempt receipt's zeroed taxes stay out.
            otros += ndvariable752;
        }
        set("ndTotOtrosImpto", otros);
        if (fromPeriod("201502")) {
            set("sMaqVCPME", sMaqVCPME);
            set("ndCantVCPME", ndCantVCPME);
        }
        set("sDescBolIni", QString());
        set("sDescBolFin", QString());
        return true;
    };
    const auto lines = [this](int32_t clave) {
        // Only types 0 and 1 get a net line; types 2 and 3 can have just the exempt one.
        return receiptLines<clsDetVtaBol>(dbCn, clave, nbTipoVta == 0 || nbTipoVta == 1, ndTotNeto, ndTotExento,
                                          mdNumErr, mcDesErr);
    };
    // The user code column is missing from some receipt layouts: written only where it exists.
    const auto fillCode = [this, fill](const Setter& set) {
        if (dbCn->columnExists(QStringLiteral("VentasBoletas"), QStringLiteral("sCodDatoUsuario")))
            set("sCodDatoUsuario", cCodDatoUsuario);
        return fill(set);
    };
    // Without a database the plain fill is passed, but neither is run, since addDocument returns
    // first with the error of an object that has no database.
    return addDocument(Cn, dbCn, QStringLiteral("VentasBoletas"), 18, mdNumErr, mcDesErr,
                       dbCn ? std::function<bool(const Setter&)>(fillCode) : fill, lines, &nlNumItem);
}

int16_t clsVtaDev::dbcAgregar()
{
    const auto fill = [this](const Setter& set) {
        set("nMeswrk", nMeswrk);
        set("nbActiv", nbActiv);
        set("dtFechaDoc", dtFechaDoc);
        set("nlNumBoleta", nlNumBoleta);
        set("ndTotNeto", ndTotNeto);
        set("ndTotExento", ndTotExento);
        set("niMesDev", niMesDev);
        set("sCodDatoUsuario", cCodDatoUsuario);
        set("sDescBol", QString());
        set("nlNumItemSuc", nlNumItemSuc);
        set("bDocE", bDocE);
        // The tax inside the net amount goes to one of two columns and the other gets 0. With a
        // rate of 19, a return of 5950 holds 950: it is stored in ndIVA when niMesDev is 0, and in
        // ndIvaIrrecuperable otherwise.
        const double impuesto = includedTax(ndTotNeto);
        set("ndIVA", niMesDev == 0 ? impuesto : 0.0);
        set("ndIvaIrrecuperable", niMesDev == 0 ? 0.0 : impuesto);
        // A return of exempt receipts ignores the taxes in the object and stores zeros. The early
        // return also skips ndvariable752, which is left to the zeroing step in addDocument.
        if (niMesDev == 2) {
            for (const char* c : {"ndImpto_c113", "ndImpto_c577", "ndImpto_c32", "ndImpto_c150", "ndImpto_c146",
                                  "ndL19C31", "ndTotOtrosImpto"})
                set(c, 0.0);
            return true;
        }
        set("ndImpto_c113", ndImpto_c113);
        set("ndImpto_c577", ndImpto_c577);
        set("ndImpto_c32", ndImpto_c32);
        set("ndImpto_c150", ndImpto_c150);
        set("ndImpto_c146", ndImpto_c146);
        double otros = ndImpto_c577 + ndImpto_c113 + ndImpto_c32 + ndImpto_c150 + ndImpto_c146;
        if (fromPeriod("201410")) {
            set("ndvariable752", ndvariable752);
            otros += ndvariable752;
        }
        set("ndTotOtrosImpto", otros);
        return true;
    };
    const auto lines = [this](int32_t clave) {
        // Returns with niMesDev 2 get no net line, only an exempt one if there is an amount.
        return receiptLines<clsDetVtaDev>(dbCn, clave, niMesDev == 0 || niMesDev == 1, ndTotNeto, ndTotExento, mdNumErr,
                                          mcDesErr);
    };
    return addDocument(Cn, dbCn, QStringLiteral("VentasDevolucion"), 17, mdNumErr, mcDesErr, fill, lines, &nlNumItem);
}

bool clsGuiaDesp::dbcValidar()
{
    // The type is fixed at 7 here and in the row that dbcAgregar writes; the two must agree for
    // the look-up to find stored guides.
    return lookUp(
        dbCn,
        QStringLiteral(
            "SELECT Count(*) FROM VENTASGUIADESPACHO WHERE nbTipoDoc = 7 AND trim(nlNumDoctxt, ' ') = ? COLLATE NOCASE "
            "AND bDocE = ?"),
        {nlNumDoc.trimmed(), bDocE ? -1 : 0}, mdNumErr, mcDesErr);
}

int16_t clsGuiaDesp::dbcAgregar()
{
    // The number is kept only as text, so, unlike invoices, a guide whose number is not numeric is
    // accepted and this fill never refuses a document.
    const auto fill = [this](const Setter& set) {
        set("nlNumItemSuc", nlNumItemSuc);
        set("nMeswrk", nMeswrk);
        set("sRut", cRut);
        set("nbTipoDoc", 7);
        set("nlNumDoctxt", nlNumDoc);
        set("dtFechaDoc", dtFechaDoc);
        set("bNula", bNula);
        set("sCodDatoUsuario", cCodDatoUsuario);
        set("bDocE", bDocE);
        set("ndTotNeto", ndTotNeto);
        return true;
    };
    // A guide has no detail lines and its new key is not kept. The failure code 15 is the same one
    // clsVtaNac returns, so the code alone does not tell the two apart.
    return addDocument(Cn, dbCn, QStringLiteral("VENTASGUIADESPACHO"), 15, mdNumErr, mcDesErr, fill, {}, nullptr);
}
