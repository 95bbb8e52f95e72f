// The whole-form recalculation of the open month: the two document-count gates and the driver that runs
// every line step and check in its fixed order over the month record gRsF29.

#include "form29/recalc/Recalculation.h"

#include "admin/TaxValues.h"
#include "admin/TaxpayerRules.h"
#include "books/sales/WithheldSales.h"
#include "books/store/BasesLibros.h"
#include "books/store/Establecimientos.h"
#include "common/SystemFiles.h"
#include "form29/F29Base.h"
#include "form29/GeneratedFigures.h"
#include "form29/MonthRecord.h"
#include "form29/feed/FeedSteps.h"
#include "form29/feed/StoredFigures.h"
#include "form29/recalc/CreditLines.h"
#include "form29/recalc/FuelTaxLines.h"
#include "form29/recalc/LimitChecks.h"
#include "form29/recalc/LineSteps.h"
#include "form29/recalc/PairChecks.h"
#include "form29/recalc/PpmSteps.h"
#include "form29/recalc/RecalcRecord.h"
#include "form29/recalc/SalesLines.h"
#include "form29/recalc/TaxSteps.h"
#include "platform/db/Database.h"
#include "platform/db/HeldFile.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/fs/Files.h"
#include "platform/msg/Messages.h"
#include "session/BooksState.h"
#include "session/F29State.h"
#include "session/Period.h"
#include "session/Shell.h"
#include "session/UserSession.h"

using vt::f29::met;
using vt::f29::RowReader;
using vt::f29::Var;

namespace {

struct CountPair {
    const char* importe;
    const char* cantidad;
    const char* mensaje;
    bool recordatorio; // a totalized purchase entry adds the reminder
};

const CountPair kSalesPairs[] = {
    {"ndc20", "ndc585", "El código 585 debe ser mayor que cero", false},
    {"ndc142", "ndc586", "El código 586 debe ser mayor que cero, agregue la cant. de documento en Resumen F29 Anv",
     false},
    {"ndc715", "ndc714", "El código 714 debe ser mayor que cero", false},
    {"ndc587", "ndc515", "El código 515 debe ser mayor que cero", false},
    {"ndc502", "ndc503", "El código 503 debe ser mayor que cero", false},
    {"ndc717", "ndc716", "El código 716 debe ser mayor que cero", false},
    {"ndc111", "ndc110", "El código 110 debe ser mayor que cero", false},
    {"ndc513", "ndc512", "El código 512 debe ser mayor que cero", false},
    {"ndc510", "ndc509", "El código 509 debe ser mayor que cero", false},
    {"ndc734", "ndc733", "El código 733 debe ser mayor que cero", false},
    {"ndc517", "ndc516", "El código 516 debe ser mayor que cero", false},
    {"ndc501", "ndc500", "El código 500 debe ser mayor que cero", false},
};

const CountPair kPurchasePairs[] = {
    {"ndc521", "ndc564", "El código 564 debe ser mayor que cero", false},
    {"ndc560", "ndc566", "El código 566 debe ser mayor que cero", false},
    {"ndc562", "ndc584", "El código 584 debe ser mayor que cero", false},
    {"ndc520", "ndc519", "El código 519 debe ser mayor que cero", false},
    {"ndc525", "ndc524", "El código 524 debe ser mayor que cero", true},
    {"ndc524", "ndc525", "El código 525 debe ser mayor que cero", true},
    {"ndc528", "ndc527", "El código 527 debe ser mayor que cero", true},
    {"ndc532", "ndc531", "El código 531 debe ser mayor que cero", false},
    {"ndc535", "ndc534", "El código 534 debe ser mayor que cero", false},
    {"ndc553", "ndc536", "El código 536 debe ser mayor que cero", false},
};

template <std::size_t N>
bool checkPairs(const CountPair (&pares)[N])
{
    if (gRsF29.eof())
        return true;
    vt::db::Error err;
    RowReader m(gRsF29, err);
    for (const CountPair& p : pares) {
        const Var importe = m.var(QLatin1String(p.importe));
        const Var cantidad = m.var(QLatin1String(p.cantidad));
        if (!met((importe > 0.0) && (cantidad == 0.0)))
            continue;
        QString texto = QString::fromUtf8(p.mensaje);
        if (p.recordatorio && TipoIngresoLibro(gSesionLibros.nlNumItemSuc, gSesionLibros.nMes, 3) == 1)
            texto += QStringLiteral(", \n Recuerde que para el Ingreso totalizado se debe ingresar cantidad de "
                                    "documentos antes de salir ");
        vt::f29::checkWarning(texto);
        return false;
    }
    return true;
}

// One of the record's columns greater than 0 (a Null is not).
bool positive(std::initializer_list<const char*> columnas, vt::db::Error& err)
{
    RowReader m(gRsF29, err);
    bool alguna = false;
    for (const char* c : columnas)
        alguna = met(m.var(QLatin1String(c)) > 0.0) || alguna;
    return alguna;
}

// The driver's run after the gates: every step in order, false at the first failure with err set.
// `flag` takes what the checking steps answer.
bool runSteps(int16_t& mensajes, bool& flag, vt::db::Error& err)
{
    // Three steps read the month's withheld notes; the books stay as they are meanwhile.
    const vt::books::WithheldSalesPass notas;
    // A step that enters the flag: a False answer sets it False.
    auto enter = [&](bool answer) {
        if (!answer && err.ok())
            flag = false;
        return err.ok();
    };

    if (!CalculaVentasRetencionTotal(err))
        return false;
    if (!(PeriodoActual() < QLatin1String("201901") ? CalculaVentasRetencionParcial(err) : CalculaCodigo720(err)))
        return false;
    if (!enter(ValidaCodigos738a741(err)) || !CalculaTotalDebitos(err))
        return false;
    for (auto paso : {TraspasaRemanente504, TraspasaRemanente540, TraspasaRemanente508, TraspasaRemanente557,
                      TraspasaRemanente737, TraspasaRemanente705, TraspasaRemanente161, TraspasaRemanente128,
                      TraspasaRemanente568, TraspasaComprasCOMDATA})
        if (!paso(err))
            return false;
    // The fuel credits (127A, 544A) enter the credit total: computed first, so that one run gives
    // the total of its own credits rather than those of the previous run.
    if (!enter(CalculaCodigo127A(mensajes, err)) || !CalculaCodigo544A(err))
        return false;
    for (auto paso : {CalculaTotalCreditos, CalculaCodigo775, CalculaIVADeterminado, NormalizaMarca750,
                      CalculaVentasPPM, CalculaBasePPM, CalculaTasaPPM, CalculaCodigo156})
        if (!paso(err))
            return false;
    CalculaPPMNeto(err);
    if (!err.ok() || !CalculaVentasMineras(err) || !LimpiaTasasSinBase(err) || !CalculaCodigos123y703(err))
        return false;
    if (!enter(ValidaPPMF29(mensajes, err)) || !enter(CalculaPPMTallerArtesanal(mensajes, err)))
        return false;
    for (auto paso : {CalculaSubtotalImpuestos, CalculaCodigos549y550, CalculaCodigo602, CalculaCodigo603,
                      CalculaCodigos506y507, CalculaCodigo556, CalculaCodigo555, CalculaCodigo543, CalculaCodigo89})
        if (!paso(err))
            return false;
    ValidaTopeCodigo712(err);
    if (!err.ok())
        return false;
    for (auto paso : {CalculaCodigo596, CalculaCodigo727, CalculaCodigo706, CalculaCodigo570, CalculaCodigo571,
                      CalculaCodigo590, CalculaCodigo722, CalculaCodigo723, CalculaCodigo724})
        if (!paso(err))
            return false;
    // The credit check can only take the flag down: a True answer never clears an earlier failure.
    if (positive({"A20351"}, err) && !enter(ValidaCreditoLey20351(err)))
        return false;
    // The plain pairs only warn.
    if (err.ok() && positive({"ndc731", "ndc732"}, err))
        ValidaPar731y732(err);
    if (err.ok() && positive({"ndc733", "ndc734"}, err))
        ValidaPar733y734(err);
    if (err.ok() && positive({"ndc708", "ndc709"}, err))
        ValidaPar708y709(err);
    if (!err.ok() || !CalculaSubtotalImpuestos(err) || !CalculaCodigo547(err))
        return false;
    // The fuel pairs, like the credit check, can only take the flag down; the second runs when the
    // first passes. They warn whatever the messages switch says.
    if (positive({"ndc742", "ndc743", "ndc744", "ndc745"}, err)) {
        const bool primera = ValidaCodigos729y730(err);
        if (!err.ok())
            return false;
        if (!primera)
            flag = false;
        else if (!enter(ValidaCodigos127y544(err)))
            return false;
    }
    if (!err.ok())
        return false;
    // Code 94 adds interest and fines to 91: the total to pay goes first, so that 94 and its checks
    // judge this run's 91 rather than the previous run's.
    if (!CalculaTotalAPagar(err))
        return false;
    if (!enter(ValidaLineasPago(mensajes, err)))
        return false;
    return enter(ValidaTopesF29(mensajes, err));
}

} // namespace

int16_t TipoIngresoLibroSesion(int16_t libro)
{
    const QString ruta = gRutaRaiz + QStringLiteral("/Ruts/") + LimpiaRut(gSesionLibros.sRut.left(10))
                         + QStringLiteral("/DefL") + QString::number(gSesionLibros.nAno) + QStringLiteral(".mdb");
    // The folder is spelt "Ruts" here and "RUTS" on disk: find the file as Windows would.
    const QString real = vt::fs::findFile(ruta);
    if (real.isEmpty() || !ExisteArchivo(real, 32))
        return 0;
    return TipoIngresoLibro(gSesionLibros.nlNumItemSuc, gSesionLibros.nMes, libro);
}

bool ValidaCantidadesF29() { return checkPairs(kSalesPairs); }

bool ValidaCantidadesComprasF29() { return checkPairs(kPurchasePairs); }

namespace {

QString& mesPendiente() { return vt::session::f29.recalculoPendiente; }

void marcaPendiente(bool pendiente)
{
    if (pendiente)
        mesPendiente() = vt::f29::openMonthKey();
    else if (mesPendiente() == vt::f29::openMonthKey())
        mesPendiente().clear();
    vt::session::shell().showFiguresBehind();
}

// After a run inside a work that fed the month: whether it ended (or stopped on the form's own checks).
// One a failure stopped gives the failure to the work, which then stores nothing of the feed either.
bool runEnded(const vt::db::Error& err)
{
    if (!vt::f29::recalculationPending())
        return true;
    if (!err.ok() && !heldByAnotherProgram(err))
        vt::feed::workFailed(QStringLiteral("Error %1: %2").arg(err.number).arg(err.text));
    return false;
}

} // namespace

bool vt::f29::recalculationPending() { return !mesPendiente().isEmpty() && mesPendiente() == vt::f29::openMonthKey(); }

bool vt::f29::recalculateForm(int16_t forzar, int16_t mensajes, vt::db::Error& err)
{
    err.clear();
    if (forzar == 0 && !gRecalculoAutomatico)
        return false;
    // A month whose feed stored nothing is fed from its books first: its record may still hold
    // documents the books no longer have. The feed and this run are one work: a run refused takes the
    // fed figures back with it, so the month is never left with them beside the totals of before.
    // Still behind, the work's box has told why.
    if (!vt::feed::storingFigures() && vt::feed::openMonthBehindBooks()) {
        bool consistente = false;
        const bool alDia = vt::feed::catchUpWithBooks([&] {
            consistente = recalculateForm(forzar, mensajes, err);
            return runEnded(err);
        });
        if (!alDia)
            err.clear();
        return alDia && consistente;
    }
    if (gRegimen14Bis == 1) {
        vt::db::Error e722;
        if (!CalculaCodigo722(e722)) {
            gRsF29.requery();
            vt::msg::MsgBox(QStringLiteral("Error %1: %2").arg(e722.number).arg(e722.text), vt::msg::Buttons::Ok,
                            vt::msg::Icon::Critical);
        }
        AvisoRegimen14Bis(1);
        return false;
    }
    const vt::msg::BusyCursor reloj;
    // Nulls left in place would stop a step further on as a form to correct.
    if (!vt::f29::nullsToZero(err)) {
        marcaPendiente(true);
        return false;
    }
    // The form's own check stops the run as it stops one that nothing held: told once, and the
    // totals are left as that run leaves them, not run again at every leave to tell it again.
    if (!ValidaCantidadesF29() || !ValidaCantidadesComprasF29()) {
        marcaPendiente(false);
        return false;
    }

    bool flag = true;
    {
        // The books answer a read another program's hold refused, or one that failed and was told,
        // as an empty month: the run's writes are then not kept, and its caller names the file.
        const vt::db::HeldFileWatch retenidos;
        const quint64 errores = vt::books::dbErrorsShown();
        vt::db::Transaction tx(vt::f29::f29Database(), err);
        if (err.ok() && runSteps(mensajes, flag, err) && !retenidos.met() && vt::books::dbErrorsShown() == errores
            && tx.commit(err)) {
            marcaPendiente(false);
            return flag;
        }
    }
    // The run's writes are gone: the record shows the month as it was before it, and its totals
    // may omit a figure stored since the last run that ended.
    marcaPendiente(true);
    gRsF29.requery();
    return false;
}

bool vt::f29::recalculateFedMonth(int16_t forzar, int16_t mensajes)
{
    vt::db::Error err;
    recalculateForm(forzar, mensajes, err);
    return runEnded(err);
}

bool vt::f29::feedAndRecalculate(bool everyBook, int16_t forzar, int16_t mensajes)
{
    vt::feed::StoredFigures trabajo;
    ActualizaF29DesdeLibros(everyBook);
    if (trabajo.sound() && !recalculateFedMonth(forzar, mensajes))
        vt::feed::workRefused();
    if (!trabajo.finish())
        return false;
    // Inside another work nothing is stored yet: what follows that work tells it.
    if (!vt::feed::storingFigures())
        vt::f29::tellChangedDeclarationFigures();
    return true;
}

void vt::f29::registerLeftBookRecalculation()
{
    vt::feed::setLeftBookFeed([] { feedAndRecalculate(false, 0, 0); });
}

bool vt::f29::monthFiguresCurrent()
{
    // A month whose last recalculation a failure stopped is behind as well: its record may hold a
    // figure fed since beside totals of before.
    if (!vt::feed::openMonthBehindBooks() && !vt::f29::recalculationPending())
        return true;
    // Fed and recalculated in one work (recalculateForm), as after a book is left from the menu; a form
    // to correct is no stale figure, a run a failure stopped is.
    RecalculaF29(0, -1, 0);
    return !vt::feed::openMonthBehindBooks() && !vt::f29::recalculationPending();
}

bool RecalculaF29(int16_t sinUso, int16_t forzar, int16_t mensajes)
{
    (void)sinUso;
    vt::db::Error err;
    const vt::db::HeldFileWatch retenidos;
    const bool consistente = vt::f29::recalculateForm(forzar, mensajes, err);
    // A work that recalculates (the opening) tells a change of a printed declaration at its end.
    if ((forzar != 0 || gRecalculoAutomatico) && !vt::feed::storingFigures() && !vt::feed::openMonthBehindBooks())
        vt::f29::tellChangedDeclarationFigures();
    // A work that runs the recalculation tells a held file itself, once; so did the feed of a month
    // left behind its books.
    if (vt::books::heldFilesToldByCaller() || vt::feed::openMonthBehindBooks())
        return consistente;
    // The act that ran it may say what became of it (a figure typed and not stored). A hold the work
    // met before the run (a cell left as another page is chosen, then the new page's) was told there.
    const QString cola = vt::feed::refusalTail();
    if (retenidos.met()) {
        if (const QString texto = retenidos.untoldText(); !texto.isEmpty())
            vt::msg::MsgBox(texto + cola, vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation);
    } else if (heldByAnotherProgram(err))
        vt::msg::MsgBox(vt::db::readFailureText(vt::f29::f29Database().path(), err) + cola, vt::msg::Buttons::Ok,
                        vt::msg::Icon::Exclamation);
    else if (!err.ok())
        vt::msg::MsgBox(QStringLiteral("Error %1: %2").arg(err.number).arg(err.text) + cola, vt::msg::Buttons::Ok,
                        vt::msg::Icon::Critical);
    return consistente;
}
