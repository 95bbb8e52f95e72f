// Checks of a purchase document while it is entered: the next number of the types the taxpayer issues, the
// slot of an amount code, the mandatory fields, the duplicate and month checks and the withheld-VAT
// adjustment.

#include "books/purchases/ComprasChecks.h"

#include "books/store/BasesLibros.h"
#include "books/store/BooksSession.h"
#include "books/store/RutKeys.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <array>

using vt::books::booksDatabase;

namespace {

// Failures of the checks: "Error <number>:<text>" and nothing found.
void noteCheckError(const vt::db::Error& err)
{
    vt::books::recordBooksError(err);
    gMensaje = QStringLiteral("Error ") + QString::number(err.number) + QLatin1Char(':') + err.text;
}

// The whole text as a number (blanks around it allowed); nullopt-like false when it is not one.
bool readNumber(const QString& text, double& value)
{
    bool ok = false;
    value = text.trimmed().toDouble(&ok);
    return ok;
}

} // namespace

void MaxNumDocCompra(int16_t nbTipoDoc, double& ndMaxNumDoc)
{
    // Set first, so a failed query and a type without readable numbers both leave 0; a failure
    // shows in gMensaje.
    ndMaxNumDoc = 0;
    vt::db::Error err;
    auto rs = booksDatabase().openRecordset(
        QStringLiteral("SELECT DISTINCT nlNumDocTxt FROM FacturaCompras WHERE nbTipoDoc = ?"), {nbTipoDoc}, err);
    if (!err.ok()) {
        noteCheckError(err);
        return;
    }
    bool found = false;
    // The column is text, so the highest is picked here by value: of "9", "10" and "A7" the result
    // is 10, where comparing texts would put "9" above "10". The found flag lets the first
    // readable number replace the starting 0 even when it is negative.
    for (; !rs.eof(); rs.moveNext()) {
        double n = 0;
        if (readNumber(rs.value(0).toString(), n) && (!found || n > ndMaxNumDoc)) {
            ndMaxNumDoc = n;
            found = true;
        }
    }
}

int16_t SlotColumnaCompra(int16_t nCodMonto)
{
    struct Slot {
        int16_t codigo, slot;
    };
    // Slots do not simply count up with the codes: no code leads to slot 5, so 14 gives 4 and 21
    // gives 6. Group codes such as 20, 60 and 63 are absent and get -1, which callers must test
    // before indexing gColumnasCompra.
    static constexpr std::array<Slot, 21> kSlots{
        {{11, 1},  {12, 2},  {13, 3},  {14, 4},  {21, 6},  {22, 7},  {23, 8},  {24, 9},  {41, 10}, {42, 11}, {43, 12},
         {44, 13}, {45, 14}, {46, 15}, {47, 16}, {48, 17}, {51, 18}, {52, 19}, {61, 20}, {62, 21}, {64, 22}}};
    for (const Slot& s : kSlots)
        if (s.codigo == nCodMonto)
            return s.slot;
    return -1;
}

void ValidarDatosDocCompra(const RegCom& doc, QString& sMensaje)
{
    sMensaje.clear();
    if (gSesionLibros.nTipoIngreso != 0)
        return;
    QString faltan;
    if (doc.nbTipoCompra == 30 && doc.nbTipoDoc != 8) {
        if (doc.sRut.trimmed().isEmpty())
            faltan += QStringLiteral("- Rut");
        if (doc.sRazonSocial.trimmed().isEmpty())
            faltan += QStringLiteral("- Razón Social");
    }
    // A number that does not read as one is as good as none.
    double numero = 0;
    if (!readNumber(doc.nlNumDocTXT, numero) || numero == 0)
        faltan += QStringLiteral("- Número de Documento");
    if (doc.nbTipoDoc == -1)
        faltan += QStringLiteral("- Tipo de Documento");
    // The items are joined as they stand, each with its own dash: in tab 31 a blank number and no
    // type give "Debe ingresar : - Número de Documento- Tipo de Documento".
    if (!faltan.isEmpty())
        sMensaje = QStringLiteral("Debe ingresar : ") + faltan;
}

bool ExisteDocCompra(int16_t nbTipoCompra, int16_t nbTipoDoc, const QString& sNumDoc, const QString& sRut, bool bDocE)
{
    vt::db::Error err;
    // Values follow the order of the markers in the SQL below: tab, type, number, the forms of the
    // RUT, then the mark. rutFormsValues and rutFormsIn get the same sRut so that their values and
    // markers agree.
    QVariantList params{nbTipoCompra, nbTipoDoc, sNumDoc.trimmed()};
    params << vt::books::rutFormsValues(sRut) << (bDocE ? -1 : 0);
    const QVariant hit = booksDatabase().scalar(
        QStringLiteral("SELECT 1 FROM FacturaCompras WHERE nbTipoCompra = ? AND nbTipoDoc = ? AND "
                       "Trim(nlNumDocTxt) = ? AND ")
            + vt::books::rutFormsIn(QStringLiteral("sRut"), sRut) + QStringLiteral(" AND bDocE = ? LIMIT 1"),
        params, err);
    if (!err.ok()) {
        noteCheckError(err);
        // A failure answers the same as no duplicate; the caller sees the difference in gMensaje.
        return false;
    }
    return !hit.isNull();
}

namespace {

// Both month checks share this text and must bind its five markers in this order: tab,
// establishment, month, type, electronic mark.
QString monthCondition()
{
    return QStringLiteral(" FROM FacturaCompras WHERE nbTipoCompra = ? AND nlNumItemSuc = ? AND nMesWrk = ? AND "
                          "nbTipoDoc = ? AND bDocE = ?");
}

} // namespace

bool ExisteCompraTipoMes(int32_t nlNumItemSuc, int16_t nMes, int16_t nbTipoCompra, int16_t bDocE, int16_t nbTipoDoc)
{
    vt::db::Error err;
    const QVariant hit =
        booksDatabase().scalar(QStringLiteral("SELECT 1") + monthCondition() + QStringLiteral(" LIMIT 1"),
                               {nbTipoCompra, nlNumItemSuc, nMes, nbTipoDoc, bDocE == -1 ? -1 : 0}, err);
    if (!err.ok()) {
        noteCheckError(err);
        return false;
    }
    return !hit.isNull();
}

int16_t ContarCompraTipoMes(int32_t nlNumItemSuc, int16_t nMes, int16_t nbTipoCompra, int16_t bDocE, int16_t nbTipoDoc,
                            int16_t bDocSuper, int16_t bINMUEBLE)
{
    QString sql = QStringLiteral("SELECT Count(*)") + monthCondition();
    // A mark other than -1 is compared as 0, so passing 1 counts the unmarked rows.
    QVariantList params{nbTipoCompra, nlNumItemSuc, nMes, nbTipoDoc, bDocE == -1 ? -1 : 0};
    const int periodo = vt::books::purchases::workingPeriod();
    // Each condition adds its marker and its value together, keeping the list in step with the
    // SQL. Working in 201512 adds the supermarket mark only; 201601 adds both. These are the
    // months from which rowColumns writes the two columns.
    if (periodo >= 201507) {
        sql += QStringLiteral(" AND bDocSuper = ?");
        params << (bDocSuper == -1 ? -1 : 0);
    }
    if (periodo >= 201601) {
        sql += QStringLiteral(" AND bINMUEBLE = ?");
        params << (bINMUEBLE == -1 ? -1 : 0);
    }
    vt::db::Error err;
    const QVariant n = booksDatabase().scalar(sql, params, err);
    if (!err.ok()) {
        noteCheckError(err);
        return 0;
    }
    return static_cast<int16_t>(n.toInt());
}
