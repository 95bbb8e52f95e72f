// The entity through which the import of books prepared in the auxiliary-books product adds withholding
// rows: one object for the whole import, filled per source row, asked whether the book holds the row
// already and then told to add it, each row in a transaction of its own.

#include "books/withholdings/ClsRetencion.h"

#include "books/store/BasesLibros.h"
#include "books/store/RutKeys.h"
#include "books/store/WholeRows.h"
#include "platform/db/AliasManager.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "session/Period.h"

#include <cmath>

// Works on the fields the importer fills in beforehand, and both methods report failure through
// mdNumErr and mcDesErr. dbcValidar counts the stored rows that match the payee, month, type,
// number and establishment. dbcAgregar inserts the row inside a transaction, computing the net
// itself, and publishes the new key only after the commit. The object is reused, so fields not
// refilled for the next source row keep their old values.
bool ClsRetencion::dbcValidar()
{
    vt::db::Error err;
    if (!dbCn) {
        err.set(vt::db::jet::NotOpen, QStringLiteral("Objeto no establecido"));
    } else {
        // The values bind by position: the RUT forms come first because rutFormsIn opens the WHERE
        // clause, then month, type, trimmed number and establishment.
        QVariantList params = vt::books::rutFormsValues(cRut);
        params << nMeswrk << nbTipo << nlNumDoc.trimmed() << nlNumItemSuc;
        const QVariant n = dbCn->scalar(QStringLiteral("SELECT Count(*) FROM Retenciones WHERE ")
                                            + vt::books::rutFormsIn(QStringLiteral("sRut"), cRut)
                                            + QStringLiteral(" AND nMesWrk = ? AND nbTipo = ? "
                                                             "AND Trim(nlNumDoctxt) = ? AND nlNumItemSuc = ?"),
                                        params, err);
        if (err.ok()) {
            vt::books::dbCallFailed(err);
            return n.toLongLong() > 0;
        }
    }
    vt::books::dbCallFailed(err);
    mdNumErr = err.number;
    mcDesErr = err.text;
    return true;
}

int16_t ClsRetencion::dbcAgregar()
{
    vt::db::Error err;
    // Both pointers are needed: the transaction opens on Cn while the insert goes through dbCn.
    if (!Cn || !dbCn) {
        mdNumErr = vt::db::jet::NotOpen;
        mcDesErr = QStringLiteral("Objeto no establecido");
        return 10;
    }
    auto fail = [&](const vt::db::Error& e) -> int16_t {
        mdNumErr = e.number;
        mcDesErr = e.text;
        return 10;
    };
    vt::db::Transaction tx(*Cn, err);
    if (!err.ok())
        return fail(err);
    bool esNumero = false;
    // Only the first ten characters make the numeric column, so "12345678901" gives 1234567890
    // while nlNumDoctxt keeps the whole text. Empty text fails the conversion, and "inf" or "nan"
    // would pass it, hence the finite test.
    const double numero = nlNumDoc.left(10).trimmed().toDouble(&esNumero);
    if (!esNumero || !std::isfinite(numero)) {
        vt::db::Error e;
        e.set(13, QStringLiteral("No coinciden los tipos"));
        return fail(e);
    }
    const bool tipo37 = nbTipo == 37;
    // Credit counts for type 37 alone: gross 1000, tax 100 and credit 30 give a net of 930 there
    // and 900 for other types.
    const double credito = tipo37 ? ndCredito : 0.0;
    QStringList columnas{
        QStringLiteral("nlNumItemSuc"), QStringLiteral("nMesWrk"),         QStringLiteral("sRut"),
        QStringLiteral("nbTipo"),       QStringLiteral("nlNumDoc"),        QStringLiteral("nlNumDoctxt"),
        QStringLiteral("dtFechaDoc"),   QStringLiteral("ndBruto"),         QStringLiteral("ndIncremento"),
        QStringLiteral("ndImpto"),      QStringLiteral("sCodDatoUsuario"), QStringLiteral("ndCredito"),
        QStringLiteral("ndNeto")};
    // Same order as columnas, value for value; an invalid date goes in as Null.
    QVariantList valores{nlNumItemSuc,
                         nMeswrk,
                         cRut,
                         nbTipo,
                         numero,
                         nlNumDoc,
                         dtFechaDoc.isValid() ? QVariant(dtFechaDoc) : QVariant(),
                         ndBruto,
                         ndIncremento,
                         ndImpto,
                         cCodDatoUsuario,
                         credito,
                         ndBruto - ndImpto + credito};
    // Compared as text, which follows time only for six-digit year-month periods; earlier periods
    // never name the ndPrestamo column.
    if (PeriodoActual() >= QStringLiteral("202109")) {
        columnas << QStringLiteral("ndPrestamo");
        valores << ndPrestamo;
    }
    if (!vt::books::insertWholeRow(*dbCn, QStringLiteral("Retenciones"), QStringLiteral("nlNumItem"), columnas, valores,
                                   err))
        return fail(err);
    // Held in a local until the commit succeeds, so a failed commit leaves nlNumItem unchanged.
    const int32_t clave = static_cast<int32_t>(dbCn->lastInsertId());
    if (!tx.commit(err))
        return fail(err);
    nlNumItem = clave;
    mdNumErr = 0;
    mcDesErr.clear();
    return 0;
}
