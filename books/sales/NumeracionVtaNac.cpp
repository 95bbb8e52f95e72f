// Questions asked of the national sales table before a document is written: the next number to suggest,
// duplicates, totalized rows and their count, purchase invoices with withheld VAT, documents an amount code
// concerns, and the check of a loaded document.

#include "books/sales/NumeracionVtaNac.h"

#include "books/sales/internal/SalesCommon.h"
#include "books/sales/internal/StoreCommon.h"
#include "books/store/AniosAnteriores.h"
#include "books/store/BasesLibros.h"
#include "books/store/RutKeys.h"
#include "platform/db/AliasManager.h"
#include "platform/db/Database.h"
#include "session/BooksState.h"

#include <algorithm>
#include <optional>

using namespace vt::books::sales;

namespace {

// Numbers written with digits only; anything else would not convert and is left out.
const QString kNumerico = vt::books::sales::digitsOnly(QStringLiteral("nlNumDoctxt"));

// False means either that no row matches or that the query failed; only what noteError records
// tells the two apart.
bool exists(const QString& sql, const QVariantList& params)
{
    vt::db::Error err;
    const QVariant n = vt::books::booksDatabase().scalar(sql, params, err);
    if (failed(err)) {
        noteError(err);
        return false;
    }
    return n.toLongLong() > 0;
}

} // namespace

namespace vt::books::sales {

namespace {

// Numbers are stored as text, so they are cast to compare by value: as text "99" would come after
// "100". The table name is joined into the SQL and has to be a fixed name from the code. Callers
// bind the type and the electronic flag first, then whatever they append.
QString highestNumberSql(const QString& tabla)
{
    return QStringLiteral("SELECT Max(CAST(trim(nlNumDoctxt, ' ') AS REAL)) FROM ") + tabla
           + QStringLiteral(" WHERE nbTipoDoc = ? AND bDocE = ?") + kNumerico;
}

} // namespace

// Looks across all establishments. An empty result means the query failed, which callers can tell
// from a highest number of 0. True is stored as -1 in these flags, hence the value bound.
std::optional<double> highestNumberOfCompany(vt::db::Database& db, const QString& tabla, int16_t tipo, bool bDocE)
{
    vt::db::Error err;
    const double m = amountOf(db.scalar(highestNumberSql(tabla), {tipo, bDocE ? -1 : 0}, err));
    if (failed(err)) {
        noteError(err);
        return std::nullopt;
    }
    return m;
}

// Starts from the highest number of the establishment and moves to that of the company when the
// number is already booked. The second look-up has no establishment condition: with 120 here and
// 350 in the company, finding 120 booked gives 350.
std::optional<double> highestNumber(vt::db::Database& db, const QString& tabla, int32_t sucursal, int16_t tipo,
                                    bool bDocE)
{
    const int e = bDocE ? -1 : 0;
    vt::db::Error err;
    const double m = amountOf(
        db.scalar(highestNumberSql(tabla) + QStringLiteral(" AND nlNumItemSuc = ?"), {tipo, e, sucursal}, err));
    if (failed(err)) {
        noteError(err);
        return std::nullopt;
    }
    // The number is compared as text, so it is written without decimals or exponent; the default
    // format would turn 1234567 into 1.23457e+06 and match nothing.
    const QVariant booked = db.scalar(
        QStringLiteral("SELECT Count(*) FROM ") + tabla
            + QStringLiteral(" WHERE nbTipoDoc = ? AND trim(nlNumDoctxt, ' ') = ? COLLATE NOCASE AND bDocE = ?"),
        {tipo, QString::number(m, 'f', 0), e}, err);
    if (failed(err)) {
        noteError(err);
        return std::nullopt;
    }
    if (booked.toLongLong() > 0)
        return highestNumberOfCompany(db, tabla, tipo, bDocE);
    return m;
}

} // namespace vt::books::sales

// Gives the highest number in use, not the next one. A failed query also gives 0, after noteError.
void MaxNumDocVtaNac(int32_t nlNumItemSuc, int16_t nbTipoDoc, double& ndMaxNumDoc, bool bDocE)
{
    ndMaxNumDoc =
        highestNumber(vt::books::booksDatabase(), QStringLiteral("VentasFacturaNac"), nlNumItemSuc, nbTipoDoc, bDocE)
            .value_or(0);
}

void MaxNumDocVtaNacAnterior(int32_t nlNumItemSuc, int16_t nbTipoDoc, double& ndMaxNumDoc, bool bDocE)
{
    ndMaxNumDoc = 0;
    // Has to succeed before gGestorBDAnterior is used below; without last year's books the answer
    // stays 0.
    if (!AbrirBaseAnioAnterior())
        return;
    ndMaxNumDoc = highestNumber(*gGestorBDAnterior->database(QStringLiteral("NolAntes")),
                                QStringLiteral("VentasFacturaNac"), nlNumItemSuc, nbTipoDoc, bDocE)
                      .value_or(0);
}

// Takes the higher of both years for the whole company and adds 1: 350 this year and 410 last year
// give 411. A year that cannot be read counts as 0, so the result then rests on the other one.
double NumeroLibreVtaNac(int16_t nbTipoDoc, bool bDocE)
{
    double m = highestNumberOfCompany(vt::books::booksDatabase(), QStringLiteral("VentasFacturaNac"), nbTipoDoc, bDocE)
                   .value_or(0);
    if (AbrirBaseAnioAnterior())
        m = std::max(m, highestNumberOfCompany(*gGestorBDAnterior->database(QStringLiteral("NolAntes")),
                                               QStringLiteral("VentasFacturaNac"), nbTipoDoc, bDocE)
                            .value_or(0));
    return m + 1;
}

bool ExisteDocVtaNac(int16_t nbTipoDoc, const QString& sNumDoc, bool bDocE, const QString& sRut, uint8_t DelGiro)
{
    QString sql = QStringLiteral(
        "SELECT Count(*) FROM VentasFacturaNac WHERE nbTipoDoc = ? AND trim(nlNumDoctxt, ' ') = ? COLLATE NOCASE "
        "AND bDocE = ?");
    QVariantList params{nbTipoDoc, sNumDoc.trimmed(), bDocE ? -1 : 0};
    // A DelGiro of 3 asks for both kinds. Before April 2008 the column is not part of the
    // question, whatever the caller passes.
    if (DelGiro != 3 && fromApril2008()) {
        sql += QStringLiteral(" AND DelGiro = ?");
        params << DelGiro;
    }
    // For type 5 the number alone does not identify a document: the same number under another RUT
    // is no duplicate. The RUT is looked up in each of its written forms.
    if (nbTipoDoc == 5) {
        sql += QStringLiteral(" AND ") + vt::books::rutFormsIn(QStringLiteral("sRut"), sRut);
        params << vt::books::rutFormsValues(sRut);
    }
    return exists(sql, params);
}

namespace {

// Replaces whatever params held and returns the SQL from FROM on, so the caller puts its own
// SELECT in front. Further conditions go after the text and their values after params, in the same
// order, because the placeholders are matched by position.
QString monthRowFilter(QVariantList& params, int32_t sucursal, int16_t mes, int16_t activ, int16_t tipo,
                       uint8_t delGiro, bool bDocE)
{
    params = {sucursal, mes, activ, tipo, bDocE ? -1 : 0};
    QString sql = QStringLiteral(" FROM VentasFacturaNac WHERE nlNumItemSuc = ? AND nMesWrk = ? AND nbActiv = ? AND "
                                 "nbTipoDoc = ? AND bDocE = ?");
    if (fromApril2008()) {
        sql += QStringLiteral(" AND DelGiro = ?");
        params << delGiro;
    }
    return sql;
}

} // namespace

bool ExisteVtaNacTipoMes(int32_t nlNumItemSuc, int16_t nMes, int16_t nbActiv, int16_t nbTipoDoc, uint8_t DelGiro,
                         bool bDocE)
{
    QVariantList params;
    const QString filtro = monthRowFilter(params, nlNumItemSuc, nMes, nbActiv, nbTipoDoc, DelGiro, bDocE);
    return exists(QStringLiteral("SELECT Count(*)") + filtro, params);
}

double ContarVtaNacTipoMes(int32_t nlNumItemSuc, int16_t nMes, int16_t nbActiv, int16_t nbTipoDoc, uint8_t DelGiro,
                           bool bDocE, bool bINMUEBLE)
{
    QVariantList params;
    const QString filtro = monthRowFilter(params, nlNumItemSuc, nMes, nbActiv, nbTipoDoc, DelGiro, bDocE)
                           + QStringLiteral(" AND bINMUEBLE = ?");
    // Added only after monthRowFilter has filled the list, to match the last placeholder of the
    // text.
    params << (bINMUEBLE ? -1 : 0);
    vt::db::Error err;
    const QVariant n = vt::books::booksDatabase().scalar(QStringLiteral("SELECT Count(*)") + filtro, params, err);
    if (failed(err)) {
        noteError(err);
        return 0;
    }
    return n.toDouble();
}

// Only the month and the kind of withholding count; the other parameters are ignored. The kind
// comes as text: 0 looks for invoices with all the VAT withheld, any other number for those with
// part of it. VAT 190 with 100 withheld is found with "1" and not with "0".
bool ExistenVtaFacCompraRetIva(int32_t, int16_t nMes, int16_t, int16_t, double, double, const QString& sTipoRet)
{
    bool numero = false;
    const double tipo = sTipoRet.trimmed().toDouble(&numero);
    // Text that is no number runs no query: the error is left in the globals and the answer is
    // false, as for no rows.
    if (!numero) {
        gNumErrBD = 13;
        gDesErrBD = QStringLiteral("No coinciden los tipos");
        gMensaje = QStringLiteral("Error 13:No coinciden los tipos");
        return false;
    }
    const QString retencion =
        tipo != 0 ? QStringLiteral(" AND ndIVA > ndIVARetenido") : QStringLiteral(" AND ndIVA = ndIVARetenido");
    return exists(QStringLiteral("SELECT Count(*) FROM VentasFacturaNac WHERE nMesWrk = ? AND nbTipoDoc = 5 AND "
                                 "ndIVARetenido > 0")
                      + retencion,
                  {nMes});
}

// The month is the session's, not a parameter. Code 20 looks at type 3 and code 80 at type 5; any
// other code is met by any document of the month. A failure is shown at once here, unlike in the
// functions that go through exists.
bool ExistenVtaNacTipoCodigo(int32_t, int16_t nCodMonto)
{
    QString sql = QStringLiteral("SELECT Count(*) FROM VentasFacturaNac WHERE nMesWrk = ?");
    if (nCodMonto == 20)
        sql += QStringLiteral(" AND nbTipoDoc = 3");
    else if (nCodMonto == 80)
        sql += QStringLiteral(" AND nbTipoDoc = 5");
    vt::db::Error err;
    const QVariant n = vt::books::booksDatabase().scalar(sql, {gSesionLibros.nMes}, err);
    if (failed(err)) {
        showListError(err);
        return false;
    }
    return n.toLongLong() > 0;
}

// Looks for a duplicate and recomputes the record's totals in place. The code is 2 for a duplicate
// and 1 for a failed query or a negative total; when a duplicate also has a negative total, 1
// replaces 2. After a failed query the totals are left as they came.
bool ValidarDocVtaNacCarga(RegVtaNac& reg, int32_t& nCodError)
{
    nCodError = 0;
    bool resultado = true;
    // Rows written by the store keep only the text number: compare both (a number that is not
    // numeric meets no numeric column). Two look-ups, so that each half has its own index.
    bool numero = false;
    const QString texto = reg.nlNumDoctxt.trimmed();
    const double valor = texto.toDouble(&numero);
    const QVariant tipo = reg.nbTipoDoc, electronico = reg.bDocE ? -1 : 0;
    vt::db::Error err;
    // A number that is not numeric is bound as NULL, and a comparison with NULL is never true, so
    // only the text half can find it.
    const QVariant n = vt::books::booksDatabase().scalar(
        QStringLiteral("SELECT EXISTS (SELECT 1 FROM VentasFacturaNac WHERE nbTipoDoc = ? AND bDocE = ? AND "
                       "nlNumDoc = ?) OR EXISTS (SELECT 1 FROM VentasFacturaNac WHERE nbTipoDoc = ? AND bDocE = ? AND "
                       "trim(nlNumDoctxt, ' ') = ? COLLATE NOCASE)"),
        {tipo, electronico, numero ? QVariant(valor) : QVariant(), tipo, electronico, texto}, err);
    if (failed(err)) {
        nCodError = 1;
        return false;
    }
    if (n.toLongLong() > 0) {
        nCodError = 2;
        resultado = false;
    }
    reg.ndTotOtrosImpto = reg.ndImpto_c113 + reg.ndImpto_c577 + reg.ndImpto_c32 + reg.ndImpto_c150 + reg.ndImpto_c146
                          + reg.ndImpto_c522 + reg.ndImpto_c526;
    reg.ndTotRecargo = reg.nd5Carne + reg.nd12Harina;
    reg.ndTotDocumen =
        reg.ndTotExento + reg.ndTotNeto + reg.ndIVA + reg.ndIVAIrrecuperable + reg.ndTotOtrosImpto + reg.ndTotRecargo;
    // The rebate may arrive with either sign. It is made positive so that the subtraction below
    // always lowers the total: -50 on 1190 gives 1140, not 1240.
    if (reg.ndRebaja65 < 0)
        reg.ndRebaja65 = -reg.ndRebaja65;
    // Withheld VAT is not part of what the document collects: net 1000 with VAT 190, all withheld,
    // totals 1000.
    reg.ndTotDocumen = reg.ndTotDocumen - reg.ndRebaja65 - reg.ndIVARetenido;
    if (reg.ndTotDocumen < 0) {
        nCodError = 1;
        resultado = false;
    }
    return resultado;
}
