// The purchase document entity through which loaded purchase records enter the purchases book: dbcValidar
// asks whether the year already holds the document, dbcAgregar adds it with its lines by purchase kind in a
// transaction of its own.

#include "books/purchases/clsCompra.h"

#include "admin/Constante_CP.h"
#include "books/purchases/ComprasStore.h"
#include "books/purchases/clsDetCompra.h"
#include "books/store/RutKeys.h"
#include "books/store/WholeRows.h"
#include "platform/db/AliasManager.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "session/BooksState.h"
#include "session/Period.h"
#include "session/UserSession.h"

#include <cmath>
#include <limits>

namespace {

// dbcAgregar answers with one of these two and nothing finer. The cause of a rejection travels in
// mdNumErr and mcDesErr, so a caller reads those before reusing the entity.
constexpr int16_t kStored = 0;
constexpr int16_t kRejected = 13;

// The document number as loaded files give it: digits, perhaps with leading zeros and blanks.
bool documentNumber(const QString& text, double& value)
{
    bool ok = false;
    value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value);
}

QString numberText(double value)
{
    // A whole number is written without decimals or exponent, so 1234567890 stays "1234567890". A
    // fraction keeps up to 15 significant digits.
    return value == std::trunc(value) ? QString::number(value, 'f', 0) : QString::number(value, 'g', 15);
}

// The numeric column is 32 bits: a number that does not fit is stored as 0, the text keeps it.
int32_t numericColumn(double value)
{
    // 2147483647 still fits, while 2147483648 and 12.5 both give 0. The range test has to come
    // before the cast, since converting an out-of-range double to an integer is undefined.
    if (value != std::trunc(value) || value > std::numeric_limits<int32_t>::max()
        || value < std::numeric_limits<int32_t>::min())
        return 0;
    return static_cast<int32_t>(value);
}

} // namespace

// Copies a freshly built entity over this one, so a property added to the class is cleared without
// touching this method. A member that must survive between records has to be carried into the
// blank here.
void clsCompra::reset()
{
    clsCompra blank;
    blank.Cn = Cn;
    blank.dbCn = dbCn;
    blank.mdNumErr = mdNumErr;
    blank.mcDesErr = mcDesErr;
    *this = blank;
}

// Derives the totals, inserts the FacturaCompras row, reads its key back and writes the detail
// lines under that key. The commit comes last, so an early return leaves the transaction
// uncommitted.
int16_t clsCompra::dbcAgregar()
{
    mdNumErr = 0;
    mcDesErr.clear();
    // Gives each failure the same exit: the error pair is filled and kRejected returned, so the
    // body can simply return what this gives.
    const auto fail = [this](const vt::db::Error& err) {
        mdNumErr = err.number;
        mcDesErr = err.text;
        return kRejected;
    };
    // Both pointers are needed: Cn opens the transaction and dbCn runs the statements inside it.
    if (!Cn || !dbCn)
        return fail({vt::db::jet::NotOpen, QStringLiteral("No se ha establecido la variable de objeto")});
    vt::db::Error err;
    vt::db::Transaction tx(*Cn, err);
    if (!err.ok())
        return fail(err);

    double numero = 0;
    if (!documentNumber(nlNumDoc, numero))
        return fail({13, QStringLiteral("No coinciden los tipos")});

    // Two periods choose the columns below. This one is the session's working period; the next is
    // built from the working year and the document's own month, so 2017 and month 8 give 201708.
    const int periodo = PeriodoActual().toInt();
    const int periodoDoc = gAnoTrabajo * 100 + nMeswrk;
    const double totNeto = ndNetoOtros + ndNetoActFijo + ndNetoRealizable + ndNetoGastos;
    const double totExento = ndExenOtros + ndExenActFijo + ndExenRealizable + ndExenGastos;
    const double iva = ndIvaActFijo + ndIvaRealizable + ndIvaGastos + ndIvaOtros;
    const double irre = ndIvaIrreActFijo + ndIvaIrreRealizable + ndIvaIrreGastos + ndIvaIrreOtros;
    // c576, c33, c149 and c85 are stored in the row but take no part in this sum. c753 joins it
    // from 201410, the same period from which its column is written.
    double totOtros =
        ndImpto_c575 + ndImpto_c574 + ndImpto_c580 + ndImpto_c582 + ndImpto_c127 + ndImpto_c544 + ndImpto_c28;
    if (periodo >= 201410)
        totOtros += ndImpto_c753;
    const double totRetenido = ndIvaRetTot + ndIvaRetPar;
    const double totAnticipos = nd12Harina + nd4Carne;
    const double v = ndIVA + iva;
    double totDocumen = 0;
    // With net 1000, IVA 190 and 190 withheld, types 3 and 6 total 1000, while the other types add
    // the withholding and reach 1380. Type 8 takes its other-kind IVA alone as the total.
    if (nbTipoDoc == 8)
        totDocumen = ndIvaOtros;
    else if (nbTipoDoc == 3 || nbTipoDoc == 6) // the buyer withholds: the supplier is paid less
        totDocumen = totExento + totNeto + v + totOtros - totRetenido + totAnticipos + irre;
    else
        totDocumen = totExento + totNeto + v + totOtros + totRetenido + totAnticipos + irre;
    // totOtros is tested separately because a type 8 total does not contain it, yet it is stored
    // in the row all the same.
    if (!std::isfinite(totDocumen) || !std::isfinite(totOtros))
        return fail({6, QStringLiteral("Desbordamiento")});

    // The two lists run in parallel, name i with value i. Adding through set keeps them the same
    // length whichever period-dependent columns are included.
    QStringList names;
    QVariantList values;
    const auto set = [&](const char* name, const QVariant& value) {
        names << QLatin1String(name);
        values << value;
    };
    set("nlNumItemSuc", nlNumItemSuc);
    set("nMesWrk", nMeswrk);
    set("sRut", nbTipoDoc == 8 ? QString(9, QLatin1Char(' ')) : cRut);
    set("nlNumItemRefExp", nlNumItemRefExp);
    set("nbTipoDoc", nbTipoDoc);
    set("nbTipoCompra", nbTipoCompra);
    set("nlNumDoc", numericColumn(numero));
    set("nlNumDocTXT", numberText(numero));
    set("nlNumDocRef", nlNumDocRef);
    set("dtFechaDoc", dtFechaDoc.isValid() ? dtFechaDoc : QDate(1899, 12, 30));
    set("sCodDatoUsuario", cCodDatoUsuario);
    set("ndNetoOtros", ndNetoOtros);
    set("ndNetoActFijo", ndNetoActFijo);
    set("ndNetoRealizable", ndNetoRealizable);
    set("ndNetoGastos", ndNetoGastos);
    set("ndTotNeto", totNeto);
    set("ndExenOtros", ndExenOtros);
    set("ndExenActFijo", ndExenActFijo);
    set("ndExenRealizable", ndExenRealizable);
    set("ndExenGastos", ndExenGastos);
    set("ndTotExento", totExento);
    set("ndIvaActFijo", ndIvaActFijo);
    set("ndIvaRealizable", ndIvaRealizable);
    set("ndIvaGastos", ndIvaGastos);
    set("ndIvaOtros", ndIvaOtros);
    set("ndIVA", iva);
    set("ndIvaIrreActFijo", ndIvaIrreActFijo);
    set("ndIvaIrreRealizable", ndIvaIrreRealizable);
    set("ndIvaIrreGastos", ndIvaIrreGastos);
    set("ndIvaIrreOtros", ndIvaIrreOtros);
    set("ndIVAIrrecuperable", irre);
    set("ndImpto_c28", ndImpto_c28);
    set("ndImpto_c575", ndImpto_c575);
    set("ndImpto_c576", ndImpto_c576);
    set("ndImpto_c33", ndImpto_c33);
    set("ndImpto_c574", ndImpto_c574);
    set("ndImpto_c149", ndImpto_c149);
    set("ndImpto_c580", ndImpto_c580);
    set("ndImpto_c85", ndImpto_c85);
    set("ndImpto_c582", ndImpto_c582);
    set("ndImpto_c127", ndImpto_c127);
    set("ndImpto_c544", ndImpto_c544);
    // Before the period tested, the column is not named in the insert at all, which differs from
    // storing a 0 in it.
    if (periodo >= 201102) {
        set("ndbase742", ndBase742);
        set("ndvariable743", ndVariable743);
        set("ndbase744", ndBase744);
        set("ndvariable745", ndVariable745);
    }
    if (periodo >= 201407)
        set("ARECIBO", ndAcuseRecibo);
    if (periodo >= 201410) {
        set("ndvariable753", ndImpto_c753);
        set("ndvariable754", ndImpto_c754);
    }
    if (periodo >= 201507)
        set("bDocSuper", bDocSuper ? -1 : 0);
    if (periodo >= 201601)
        set("bINMUEBLE", bINMUEBLE ? -1 : 0);
    // By the document's month: a late-loaded July document keeps the July layout.
    if (periodoDoc >= 201708) {
        set("bBienRaiz", bBienRaiz ? -1 : 0);
        set("ndIvairreTipoActFijo", ndIvairreTipoActFijo);
        set("ndIvairreTipoRealizable", ndIvairreTipoRealizable);
        set("ndIvairreTipoGastos", ndIvairreTipoGastos);
        set("ndIvairreTipoOtros", ndIvairreTipoOtros);
    }
    set("ndTotOtrosImpto", totOtros);
    set("ndIvaRetTot", ndIvaRetTot);
    set("ndIvaRetPar", ndIvaRetPar);
    set("ndTotIvaRetenido", totRetenido);
    set("nd12Harina", nd12Harina);
    set("nd4Carne", nd4Carne);
    set("ndTotAnticipos", totAnticipos);
    set("bDocE", bDocE ? -1 : 0);
    // A loaded purchase is never void; left Null, no total or Form 29 line would count it.
    set("bNula", 0);
    set("ndTotDocumen", totDocumen);

    if (periodo >= 201102 && !sinRespuestaImpEsp) {
        // The setting is kept whatever becomes of the document; its own failure is shown there.
        Constante_CP setting;
        setting.Actualizar(gIdContribuyente, gIdProducto, QStringLiteral("IMPESP2021"),
                           b60000UTM != 0 ? QStringLiteral("1") : QStringLiteral("0"), QStringLiteral("INTEGER"));
    }

    if (!vt::books::insertWholeRow(*dbCn, QStringLiteral("FacturaCompras"), QStringLiteral("nlNumItem"), names, values,
                                   err))
        return fail(err);
    // The key is read back from the table rather than taken on trust, because the detail lines
    // hang from it. A null answer means no such row and rejects the document.
    const QVariant key = dbCn->scalar(QStringLiteral("SELECT nlNumItem FROM FacturaCompras WHERE nlNumItem = ?"),
                                      {dbCn->lastInsertId()}, err);
    if (!err.ok())
        return fail(err);
    if (key.isNull())
        return fail({vt::db::jet::NoCurrentRecord, QStringLiteral("No hay un registro activo")});

    nlNumItem = key.toInt();
    ndTotNeto = totNeto;
    ndTotExento = totExento;
    ndTotOtrosImpto = totOtros;
    ndTotIvaRetenido = totRetenido;
    ndTotAnticipos = totAnticipos;

    // Detail lines are written for the net and the exempt side separately, and a side whose total
    // is 0 or below is left out. All of them carry -1 as nlNumItemCta.
    if (totNeto > 0 || totExento > 0) {
        clsDetCompra det;
        det.dbCn = dbCn;
        det.nlNumItemFacCom = nlNumItem;
        det.nlNumItemCta = -1;
        // Position k becomes nbTipoCta k + 1. dbcActualizar answers true on failure, hence the
        // inverted result here.
        const auto write = [&](uint8_t tipoMonto, const double(&montos)[4]) {
            det.nbTipoMonto = tipoMonto;
            for (uint8_t k = 0; k < 4; ++k) {
                det.nbTipoCta = static_cast<uint8_t>(k + 1);
                det.ndMonto = montos[k];
                if (det.dbcActualizar())
                    return false;
            }
            return true;
        };
        // The order fixes the kind stored: realizable 1, fixed asset 2, expenses 3, other 4. Net
        // amounts of {0, 500, 0, 0} leave a single line, of kind 2, since a zero amount adds none.
        const double netos[4] = {ndNetoRealizable, ndNetoActFijo, ndNetoGastos, ndNetoOtros};
        const double exentos[4] = {ndExenRealizable, ndExenActFijo, ndExenGastos, ndExenOtros};
        const bool ok = (totNeto <= 0 || write(0, netos)) && (totExento <= 0 || write(1, exentos));
        det.dbCn = nullptr;
        if (!ok)
            return fail({static_cast<int>(det.mdNumErr), det.mcDesErr});
    }
    if (!tx.commit(err))
        return fail(err);
    return kStored;
}

// Looks for one row with the same type, number text, origin and electronic mark, plus the
// counterpart. A caller cannot tell "already held" from "could not check" by the result alone;
// mdNumErr separates them.
bool clsCompra::dbcValidar()
{
    if (!dbCn)
        return true;
    QString sql = QStringLiteral("SELECT 1 FROM FacturaCompras WHERE nbTipoDoc = ? AND Trim(nlNumDocTxt) = ? AND "
                                 "nbTipoCompra = ? AND bDocE = ? AND ");
    QVariantList params{nbTipoDoc, nlNumDoc.trimmed(), nbTipoCompra, bDocE ? -1 : 0};
    // Origin 30 identifies the counterpart by its RUT, any other by its reference key. Each branch
    // adds its SQL and its values together, because the placeholders are filled by position.
    if (nbTipoCompra == 30) {
        // A short key of before is the same counterpart's document.
        sql += vt::books::rutFormsIn(QStringLiteral("sRut"), cRut);
        params << vt::books::rutFormsValues(cRut);
    } else {
        sql += QStringLiteral("nlNumItemRefExp = ?");
        params << nlNumItemRefExp;
    }
    vt::db::Error err;
    const QVariant hit = dbCn->scalar(sql + QStringLiteral(" LIMIT 1"), params, err);
    gNumErrBD = err.number;
    gDesErrBD = err.text;
    mdNumErr = err.number;
    mcDesErr = err.text;
    return !err.ok() || !hit.isNull();
}
