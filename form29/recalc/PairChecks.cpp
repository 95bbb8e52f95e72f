// Codes of the month record that go together: the plain pairs 731/732, 733/734, 708/709 and the fuel
// specific-tax codes 127/730 and 544/729.

#include "form29/recalc/PairChecks.h"

#include "form29/recalc/RecalcRecord.h"
#include "platform/db/DbError.h"
#include "platform/msg/Messages.h"
#include "session/Period.h"

using vt::f29::met;
using vt::f29::RowReader;
using vt::f29::Tri;
using vt::f29::Var;

namespace {

// Year times 100 plus month, so August 2010 gives 201008 and periods compare in calendar order as
// plain integers. The checks below use it to decide whether their rules apply.
int periodNumber() { return gAnoTrabajo * 100 + gMesTrabajo; }

// What one check needs to test its rules: a reader over the current month record and the caller's
// error, shared so that a failed read is noticed by the rules that follow.
struct Rules {
    vt::db::Error& err;
    RowReader m;
    explicit Rules(vt::db::Error& e) : err(e), m(gRsF29, e) {}

    Var v(const char* codigo) { return m.var(QStringLiteral("ndc") + QLatin1String(codigo)); }
    // One of the codes above 0 (a Null one is not).
    Tri anyAbove(std::initializer_list<const char*> codigos)
    {
        Tri t = Tri::False;
        for (const char* c : codigos)
            t = t || (v(c) > 0.0);
        return t;
    }
    // Fails with the text when the condition is met.
    bool fails(Tri condicion, const char* texto)
    {
        // After a read error no rule warns, because its condition rests on values that were not
        // read. The closing err.ok() of each check then turns that silence into False.
        if (!err.ok() || !met(condicion))
            return false;
        vt::msg::MsgBox(QString::fromUtf8(texto), vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation);
        return true;
    }
    // `a` above 0 calls for `b` not 0.
    bool needs(const char* a, const char* b, const char* texto) { return fails((v(a) > 0.0) && (v(b) == 0.0), texto); }
};

bool plainPair(const char* a, const char* b, int desde, const char* textoA, const char* textoB, vt::db::Error& err)
{
    // Earlier periods pass without the record being read. A `desde` of 0 applies the pair to all
    // periods.
    if (periodNumber() < desde)
        return true;
    Rules r(err);
    // With 731 at 5 and 732 at 0 the first rule warns with textoA and the second is not tried.
    return !r.needs(a, b, textoA) && !r.needs(b, a, textoB) && err.ok();
}

} // namespace

bool ValidaPar731y732(vt::db::Error& err)
{
    return plainPair("731", "732", 201008, "Si el Codigo 731 es mayor a 0, el codigo 732 no puede ser igual 0",
                     "Si el Codigo 732 es mayor a 0, el codigo 731 no puede ser igual 0", err);
}

bool ValidaPar733y734(vt::db::Error& err)
{
    return plainPair("733", "734", 201008, "Si el Codigo 733 es mayor a 0, el codigo 734 no puede ser igual 0",
                     "Si el Codigo 734 es mayor a 0, el codigo 733 no puede ser igual 0", err);
}

bool ValidaPar708y709(vt::db::Error& err)
{
    return plainPair("708", "709", 0, "Si el Codigo 708 es mayor a 0, el codigo 709 no puede ser igual 0",
                     "Si el Codigo 709 es mayor a 0, el codigo 708 no puede ser igual 0", err);
}

bool ValidaCodigos729y730(vt::db::Error& err)
{
    const int p = periodNumber();
    if (p < 200909)
        return true;
    Rules r(err);
    const char* const k544 = "Si el Código 544 es mayor a 0, el código 729 no puede ser igual 0";
    const char* const k127 = "Si el Código 127 es mayor a 0, el código 730 no puede ser igual 0";
    // From 201102 three codes on each side can call for the tax code: 744 at 10 is enough to
    // require 729, even with 544A at 0. The reverse rules test a single code each.
    if (p >= 201102)
        return !r.fails(r.anyAbove({"544A", "744", "745"}) && (r.v("729") == 0.0), k544)
               && !r.fails(r.anyAbove({"127A", "742", "743"}) && (r.v("730") == 0.0), k127)
               && !r.needs("730", "127A", "Si el Código 730 es mayor a 0, el código 127 no puede ser igual 0")
               && !r.needs("729", "544", "Si el Código 729 es mayor a 0, el código 544 no puede ser igual 0")
               && err.ok();
    return !r.needs("544A", "729", k544) && !r.needs("127A", "730", k127) && err.ok();
}

bool ValidaCodigos127y544(vt::db::Error& err)
{
    const int p = periodNumber();
    if (p < 200909)
        return true;
    Rules r(err);
    const char* const k730 = "Si el Codigo 730 es mayor a 0, el codigo 127 no puede ser igual 0";
    const char* const k729 = "Si el Codigo 729 es mayor a 0, el codigo 544 no puede ser igual 0";
    if (p >= 201102) {
        // A warning only: the rules below decide.
        r.fails(r.v("127A") < 0.0, "Si el Codigo 127 no puede ser menor a cero");
        // The rules run left to right, so when both fail it is the 730 text that appears; before
        // 201102 the 729 rule goes first.
        return !r.needs("730", "127A", k730) && !r.needs("729", "544", k729) && err.ok();
    }
    return !r.needs("729", "544A", k729) && !r.needs("730", "127A", k730) && err.ok();
}
