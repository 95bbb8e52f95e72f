// The recoverable specific tax on fuel: code 127A (with 743) of the general tax and 544A (with 745) of the
// carriers' diesel tax, by period.

#include "form29/recalc/FuelTaxLines.h"

#include "admin/TaxpayerRules.h"
#include "common/Conversions.h"
#include "form29/recalc/RecalcRecord.h"
#include "platform/db/DbError.h"
#include "platform/msg/Messages.h"
#include "session/BooksState.h"
#include "session/FeedState.h"
#include "session/Period.h"

using vt::f29::met;
using vt::f29::RowReader;
using vt::f29::Var;

namespace {

// Both calculations pick their rule by the open period, read the month record through a RowReader
// and store the recoverable amount back in it. From February 2011 they work alike: the amount is
// built from a pair of codes, or from the first alone when the taxpayer's setting keeps them
// separate, and the second is then set to 0. For earlier periods 127A is only checked, while 544A
// is a share of the tax or a typed amount.
QString ndc(const char* codigo) { return QStringLiteral("ndc") + QLatin1String(codigo); }
int periodNumber() { return gAnoTrabajo * 100 + gMesTrabajo; }
// The taxpayer's specific-tax setting asks for 742 and 744 alone.
bool separateSetting()
{
    // The settings 99 and 1 add both codes of a pair; any other value leaves the second code out.
    const int16_t ajuste = LeeImpEsp();
    return ajuste != 99 && ajuste != 1;
}

} // namespace

bool CalculaCodigo127A(int16_t& mensajes, vt::db::Error& err)
{
    (void)mensajes;
    RowReader m(gRsF29, err);
    const double pos = m.num(QStringLiteral("AJPOSndc127"));
    const double neg = m.num(QStringLiteral("AJNEGndc127"));
    // The adjustments count before the sign is judged: a 127 of 1000 with a negative adjustment of
    // 1500 gives -500 and fails.
    const double t = m.num(ndc("127")) + pos - neg;
    if (!err.ok())
        return false;
    const int p = periodNumber();
    if (t < 0) {
        vt::f29::checkWarning(QStringLiteral("El Impuesto específico general (Línea ") + vt::f29::lineText("127")
                              + (p >= 201102 ? QStringLiteral(" Código 127), no puede ser MENOR que CERO.")
                                             : QStringLiteral(", Código 127), no puede ser MENOR que CERO.")));
        // The answer is False whether or not this write succeeds; err tells the caller of a failed
        // one.
        vt::f29::writeMonthRecord({{QStringLiteral("ndc127A"), 0.0}}, err);
        return false;
    }
    // With 742 = 1000, 743 = 400 and a positive adjustment of 50, 127A becomes 1450. Under the
    // separate setting it is 1050 and 743 is cleared, so the stored 743 can't disagree with the
    // total.
    if (p >= 201102) {
        const double c742 = m.num(ndc("742"));
        if (separateSetting())
            return vt::f29::writeMonthRecord({{QStringLiteral("ndc127A"), c742 + pos - neg}, {ndc("743"), 0.0}}, err);
        const double c743 = m.num(ndc("743"));
        if (!err.ok())
            return false;
        return vt::f29::writeMonthRecord({{QStringLiteral("ndc127A"), c742 + c743 + pos - neg}}, err);
    }
    // Before February 2011 127A isn't written here; this only refuses a negative adjustment when
    // there is no 730 to take it from.
    if (met(m.var(ndc("730")) == 0.0) && neg > 0) {
        vt::f29::checkWarning(QStringLiteral("El Código 730, línea ") + vt::f29::lineText("730")
                              + QStringLiteral(", no puede ser MENOR que CERO."));
        return false;
    }
    return err.ok();
}

bool CalculaCodigo544A(vt::db::Error& err)
{
    const int p = periodNumber();
    RowReader m(gRsF29, err);
    // The periods are tested from the newest back, each branch returning, so a later test can rely
    // on the period being older than the ones above it.
    if (p >= 201102) {
        const double c744 = m.num(ndc("744"));
        if (separateSetting())
            return err.ok() && vt::f29::writeMonthRecord({{QStringLiteral("ndc544A"), c744}, {ndc("745"), 0.0}}, err);
        const double c745 = m.num(ndc("745"));
        return err.ok() && vt::f29::writeMonthRecord({{QStringLiteral("ndc544A"), c744 + c745}}, err);
    }
    // From July 2009 to January 2011 the amount is the user's to type. The notice only reminds of
    // a missing one: nothing is stored and the answer stays True.
    if (p >= 200907) {
        if (met(m.var(ndc("544")) > 0.0 && m.var(QStringLiteral("ndc544A")) == 0.0))
            vt::msg::MsgBox(
                QStringLiteral("Tiene IEPD regsitrado como transportista y no ha ingresado el monto que tiene derecho"),
                vt::msg::Buttons::Ok, vt::msg::Icon::Information);
        return err.ok();
    }
    if (p >= 200807) {
        // Each part is rounded on its own before the sum: 100000 after the change date at 80% and
        // 40000 before it at 25% give 80000 + 10000 = 90000. The purchase sums must already be in
        // gF29Compras.
        if (gSesionLibros.nTipoIngreso != 1) {
            // The purchases' diesel tax after 30/06/2008 and on or before it, as the feed summed them.
            const double posterior = gF29Compras.ndc544Desde0708, anterior = gF29Compras.ndc544Hasta0608;
            return vt::f29::writeMonthRecord(
                {{QStringLiteral("ndc544A"), Redondear(posterior * 0.8, 0) + Redondear(anterior * 0.25, 0)}}, err);
        }
        // With nTipoIngreso at 1 a typed 544A is kept, except that it drops to 0 when there is no
        // 544 behind it.
        if (met(m.var(ndc("544")) == 0.0))
            return vt::f29::writeMonthRecord({{QStringLiteral("ndc544A"), 0.0}}, err);
        return err.ok();
    }
    const double c544 = m.num(ndc("544"));
    if (!err.ok())
        return false;
    // A 544 of 100000 gives 25000 from July 2006 and 20000 before.
    return vt::f29::writeMonthRecord({{QStringLiteral("ndc544A"), Redondear(c544 * (p >= 200607 ? 0.25 : 0.2), 0)}},
                                     err);
}
