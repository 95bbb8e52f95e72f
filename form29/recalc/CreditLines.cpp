// Codes 738 to 741 with their check, the code-721 credit against the PPM lines (722 restated by the IPC,
// 723 imputed, 724 carried) with its check, and code 775, the month's instalment of 772.

#include "form29/recalc/CreditLines.h"

#include "admin/ValorPeriodo.h"
#include "common/Conversions.h"
#include "form29/CodeStore.h"
#include "form29/recalc/CodeDetails.h"
#include "form29/recalc/RecalcRecord.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/msg/Messages.h"
#include "session/Parameters.h"
#include "session/Period.h"

#include <algorithm>
#include <cmath>

using vt::f29::met;
using vt::f29::RowReader;
using vt::f29::Var;

namespace {

// Each calculation reads its codes from the open month record through a RowReader, checks err once
// the reads are done, and most write their result back with writeMonthRecord. The 721 credit runs
// as a chain through that record: CalculaCodigo722 stores what CalculaCodigo723 adds to 721, and
// CalculaCodigo724 and ValidaCreditoLey20351 then read both 722 and 723, so they have to run in
// that order. CalculaCodigo775 stands apart, as it reads and writes the code store instead of the
// month record.
QString ndc(const char* codigo) { return QStringLiteral("ndc") + QLatin1String(codigo); }

void warn(const QString& texto) { vt::f29::checkWarning(texto); }

int periodNumber() { return gAnoTrabajo * 100 + gMesTrabajo; }

} // namespace

bool ValidaCodigos738a741(vt::db::Error& err)
{
    // The three reads share err, so one test after them covers them all before anything is
    // written.
    RowReader m(gRsF29, err);
    const double a = m.zn(ndc("738"));
    const double b = m.zn(ndc("739"));
    const double c = m.zn(ndc("740"));
    if (!err.ok())
        return false;
    // The write comes first in the &&, so 741 is stored even when the answer handed in is False.
    auto store741 = [&](double valor, bool respuesta) {
        return vt::f29::writeMonthRecord({{ndc("741"), valor}}, err) && respuesta;
    };
    if (a == 0 && b == 0 && c == 0)
        return store741(0, true);
    // From here at least one of the three is not zero. A positive code needs the other two filled
    // in; when that fails, 741 keeps the value it had, since nothing is stored on these three ways
    // out.
    if (a > 0 && !(b != 0 && c != 0)) {
        warn(QStringLiteral(
            "Si cod 738 es mayor que cero implica que cod 739, cod 740 y cod 741 deben ser mayo a cero"));
        return false;
    }
    if (b > 0 && !(c != 0 && a != 0)) {
        warn(QStringLiteral(
            "Si cod 739 es mayor que cero implica que cod 738, cod 740 y cod 741 deben ser mayo a cero"));
        return false;
    }
    if (c > 0 && !(a != 0 && b != 0)) {
        warn(QStringLiteral(
            "Si cod 740 es mayor que cero implica que cod 738, cod 749 y cod 741 deben ser mayo a cero"));
        return false;
    }
    // From February 2011 equal amounts fail too: 739 = 300 with 740 = 300 warns, stores 741 as 0
    // and answers False.
    if (periodNumber() >= 201102 && c - b <= 0) {
        warn(QStringLiteral("Si cod 740 menos 739 es menor o igual a cero implica que los codigos 738, 739, 740 y 741 "
                            "deben ir en blanco"));
        return store741(0, false);
    }
    // Reached with 740 below 739 only for periods before February 2011, where the answer is a
    // silent False with 741 at 0. Equal amounts pass in those periods and store 0.
    if (b + c > 0 && c - b < 0)
        return store741(0, false);
    // With 739 = 300 and 740 = 500 this stores 741 = 200.
    return store741(std::fabs(c - b), true);
}

bool CalculaCodigo722(vt::db::Error& err)
{
    // January has nothing restated; 722 stays as the record holds it.
    if (gMesTrabajo <= 1)
        return true;
    RowReader m(gRsF29, err);
    const Var c722 = m.var(ndc("722"));
    const double anterior = m.zn(QStringLiteral("ndc724_ANT"));
    if (!err.ok())
        return false;
    int16_t k = 0;
    if (!IndicePeriodo(gAnoTrabajo, gMesTrabajo, k)) {
        err.set(6, QStringLiteral("Overflow"));
        return false;
    }
    double factor = 0;
    // The two index rows needed are those of the two months before the open one, k - 1 and k - 2.
    // When k - 2 falls below 1, factor stays 0 and the floor below turns it into 1.
    if (k - 2 >= 1) {
        if (!gTablaParametros.contains(k - 1) || !gTablaParametros.contains(k - 2)) {
            err.set(9, QStringLiteral("Subscript out of range"));
            return false;
        }
        const double previo = gTablaParametros[k - 2].IPCMes;
        if (previo > 0)
            factor = Redondear(gTablaParametros[k - 1].IPCMes / previo, 3);
    }
    // The factor never lowers the remainder. Index values of 101.2 over 100.0 give 1.012, so a
    // carried 100000 becomes 101200; a ratio of 0.997 counts as 1 and leaves 100000.
    const double g = factor >= 1 ? factor : 1;
    double valor = 0;
    // A 722 already above zero wins over the restated remainder and is only rounded, so a second
    // run keeps what the first one stored.
    if (met(c722 > 0.0))
        valor = Redondear(c722.orZero(), 0);
    else if (anterior > 0)
        valor = Redondear(anterior * g, 0);
    return vt::f29::writeMonthRecord({{ndc("722"), valor}}, err);
}

namespace {
// 62 + 123 + 703 + 66, the PPM lines the credit covers; a Null fails.
double ppmLines(RowReader& m) { return m.num(ndc("62")) + m.num(ndc("123")) + m.num(ndc("703")) + m.num(ndc("66")); }
} // namespace

bool CalculaCodigo723(vt::db::Error& err)
{
    RowReader m(gRsF29, err);
    const double s = ppmLines(m);
    const double k = m.zn(ndc("721")) + m.zn(ndc("722"));
    if (!err.ok())
        return false;
    // The credit is imputed up to the smaller side: PPM lines of 80000 against a credit of 100000
    // give 723 = 80000, and a credit of 50000 gives 50000.
    return vt::f29::writeMonthRecord({{ndc("723"), s < k ? s : k}}, err);
}

bool CalculaCodigo724(vt::db::Error& err)
{
    // Before February 2009 code 724 is left untouched.
    if (!(gAnoTrabajo >= 2010 || (gAnoTrabajo == 2009 && gMesTrabajo >= 2)))
        return true;
    const int p = periodNumber();
    RowReader m(gRsF29, err);
    double valor = 0;
    // Outside July 2009 to June 2010 there is a remainder only when 723 took the whole of the PPM
    // lines. With 721 = 100000, 722 = 0 and both 723 and the lines at 80000, 20000 is carried;
    // otherwise valor stays 0.
    if (p <= 200906 || p > 201006) {
        const double s = ppmLines(m);
        const Var c723 = m.var(ndc("723"));
        if (met(c723 == s))
            valor = m.zn(ndc("721")) + m.zn(ndc("722")) - c723.orZero();
    } else {
        // The remainder is that of the Article 6 credit; a 721 typed on the page is that credit, split
        // from the stored Article 11 one as the code's dialog shows it, whether or not the dialog was
        // ever closed over it.
        const vt::f29::Code721Parts partes =
            vt::f29::code721Parts(m.zn(QStringLiteral("A20326")), m.zn(QStringLiteral("A20351")), m.zn(ndc("721")));
        valor = partes.a6 + m.zn(ndc("722")) - m.zn(ndc("723"));
    }
    if (!err.ok())
        return false;
    // A credit leaves what the PPM did not take of it, never less than nothing: from July 2009 the
    // PPM it covers takes the Article 11 credit too, which is not carried.
    return vt::f29::writeMonthRecord({{ndc("724"), std::max(valor, 0.0)}}, err);
}

bool ValidaCreditoLey20351(vt::db::Error& err)
{
    RowReader m(gRsF29, err);
    const Var credito = m.var(ndc("721")) + Var(m.zn(ndc("722")));
    const Var c723 = m.var(ndc("723"));
    const Var a20351 = m.var(QStringLiteral("A20351"));
    if (!err.ok())
        return false;
    // Both conditions are needed: 721 plus 722 above what 723 imputed, and an A20351 amount above
    // zero. A False from here leaves err clear.
    if (met((credito > c723) && (a20351 > 0.0))) {
        vt::msg::beep();
        vt::msg::MsgBox(
            QStringLiteral("El Crédito Ley 20351 en el Código 721, se registra con tope de los PPM a cubrir "),
            vt::msg::Buttons::Ok, vt::msg::Icon::Information);
        return false;
    }
    return true;
}

double CuotaMensualRestante(double monto)
{
    if (monto <= 0)
        return 0;
    // The divisor counts the open month, so it runs from 12 in January to 1 in December: 100000 in
    // March is split by 10 into 10000.
    return Redondear(monto / (13 - gMesTrabajo), 0);
}

bool CalculaCodigo775(vt::db::Error& err)
{
    const QString periodo = PeriodoActual();
    // The periods compare as text in year-month form, and both bounds are exclusive, so 202002
    // alone gets past this test.
    if (!(periodo > QLatin1String("202001") && periodo < QLatin1String("202003")))
        return true;
    double monto = 0;
    if (!LeeCodigoChild(QStringLiteral("772"), monto, err))
        return false;
    // A 772 of zero or less leaves the stored 775 as it was. In February the divisor is 11, so
    // 110000 gives 10000.
    if (monto > 0) {
        double numErr = 0;
        GrabarCodigoF29(QStringLiteral("775"), CuotaMensualRestante(monto), numErr);
        if (numErr != 0) {
            err.set(static_cast<int>(numErr), QStringLiteral("No se puede grabar el codigo : 775"));
            return false;
        }
    }
    return true;
}
