// The form's limit and cross-line checks: document counts against their debits, the advance of 598, the
// carry of 504, the lines a tax needs, refunds and credits against what they draw on, and the code-750 box.

#include "form29/recalc/LimitChecks.h"

#include "common/Conversions.h"
#include "form29/CodeStore.h"
#include "form29/recalc/RecalcRecord.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/msg/Messages.h"
#include "session/Period.h"

using vt::f29::met;
using vt::f29::RowReader;
using vt::f29::Tri;
using vt::f29::Var;

namespace {

// ValidaTopesF29 builds one Limits object and passes it through the groups of checks, which
// compare codes of the month record, and a few of the code store, with one another. A broken rule
// shows its message and marks the shared result False, but the checks go on, so one run can show
// several messages. Read errors travel separately in err, which is tested between groups and ends
// the run. The line numbers in most messages come from lineText; some are fixed in the text.
QString L(const char* codigo) { return vt::f29::lineText(QLatin1String(codigo)); }
QString ndc(const char* codigo) { return QStringLiteral("ndc") + QLatin1String(codigo); }

// Holds what the groups share: the message switch, the caller's err, the reader on the month
// record and the result. The result starts True and nothing sets it back, so one failure decides
// the answer however many later checks pass.
class Limits {
public:
    // Any nonzero mensajes turns the switch on. The reader gets the same err that ok() tests, so a
    // failed read shows there.
    Limits(int16_t mensajes, vt::db::Error& err) : on_(mensajes != 0), err_(err), m_(gRsF29, err) {}

    Var v(const char* codigo) { return m_.var(ndc(codigo)); }
    double n(const char* codigo) { return m_.num(ndc(codigo)); }
    // Starts from False, so an empty list answers False. The values are read by the caller before
    // the call, all of them, even when the first is already above zero.
    Tri anyAbove(std::initializer_list<Var> valores)
    {
        Tri t = Tri::False;
        for (const Var& x : valores)
            t = t || (x > 0.0);
        return t;
    }
    // The usual failure: with the switch on, the beep (unless told), the warning, the answer False.
    void fail(const QString& texto, bool conPitido = true)
    {
        if (!on_)
            return;
        if (conPitido)
            vt::msg::beep();
        vt::msg::MsgBox(texto, vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation);
        result_ = false;
    }
    // A failure shown whatever the switch.
    void failAlways(const QString& texto)
    {
        vt::f29::checkWarning(texto);
        result_ = false;
    }
    bool on() const { return on_; }
    bool ok() const { return err_.ok(); }
    bool result() const { return result_; }
    vt::db::Error& err() { return err_; }

private:
    bool on_;
    vt::db::Error& err_;
    RowReader m_;
    bool result_ = true;
};

// A code of the store for a check: its notice on a failed read (whatever the switch), 0 then,
// without a row and for an empty value.
double storeForCheck(const char* codigo, vt::db::Error& err)
{
    return vt::f29::storeCode(QLatin1String(codigo),
                              QStringLiteral("No se puede recuperar el codigo ") + QLatin1String(codigo)
                                  + QStringLiteral(" en la validacion"),
                              err);
}

void countChecks(Limits& c)
{
    // Check 1: documents of 503 against the debit of 502.
    const double c502 = c.n("502"), c503 = c.n("503");
    if (!c.ok())
        return;
    // Below 5 at most one document is accepted. From 5 on the limit is a tenth, rounded: 502 = 47
    // allows 5 documents, so 503 = 5 passes and 6 fails.
    if (c502 < 5) {
        if (c503 > 1)
            c.fail(
                QStringLiteral("Línea ") + L("502")
                + QStringLiteral(" El codigo 503 supera el limite establecido, Si cód 502 < 5 entonces cód 503 = 1"));
    } else if (c503 > Redondear(c502 * 0.1, 0)) {
        c.fail(QStringLiteral("Línea ") + L("502")
                   + QStringLiteral(" El codigo 503 supera el tope Máximo, cód 503 <= redondear(502*0,1) "),
               false);
    }
    // Check 2: documents of 716 against the debit of 717.
    const double c717 = c.n("717"), c716 = c.n("716");
    if (!c.ok())
        return;
    // The same rule for the second pair: 717 = 1200 allows up to 120 in 716.
    if (c717 < 5) {
        if (c716 > 1)
            c.fail(
                QStringLiteral("Línea ") + L("716")
                + QStringLiteral(" El codigo 716 supera el limite establecido, Si cód 717 < 5 entonces cód 716 = 1"));
    } else if (c716 > Redondear(c717 * 0.1, 0)) {
        c.fail(QStringLiteral("Línea ") + L("716")
               + QStringLiteral(" El codigo 716 supera el tope Máximo, cód 716 <= redondear(717*0,1) "));
    }
}

// The two line numbers are handed in because the form's numbering depends on the period.
QString advanceText(const char* linea598, const char* linea89)
{
    return QStringLiteral("Línea ") + QLatin1String(linea598)
           + QStringLiteral(" Código 598 Anticipo a imputar, debe ser MENOR O IGUAL a Línea ") + QLatin1String(linea89)
           + QStringLiteral(" Código 89 Impuesto Determinado por concepto de remanente de crédito fiscal para el "
                            "período siguiente.");
}

void advanceAndCarry(Limits& c)
{
    // The period is compared as text, which sorts correctly because the year comes first and the
    // month has two digits.
    const QString periodo = PeriodoActual();
    // Check 3: the advance of 598.
    if (periodo < QLatin1String("201509")) {
        if (met(c.v("598") > c.v("89"))) {
            // Runs from the newest numbering back, so each test needs only its lower bound. The
            // rule is the same in all four; only the lines named in the message change.
            if (periodo >= QLatin1String("201503"))
                c.fail(advanceText("99", "45"));
            else if (gAnoTrabajo >= 2008)
                c.fail(advanceText("98", "43"));
            else if (gAnoTrabajo >= 2006)
                c.fail(advanceText("93", "42"));
            else
                c.fail(advanceText("81", "33"));
        }
    } else {
        // From September 2015 the ceiling is 538 less 537, not code 89. With 538 = 900 and 537 =
        // 600 an advance of 300 passes and 400 fails; a difference of zero or less sets no
        // ceiling.
        const Var diferencia = c.v("538") - c.v("537");
        // The month's own code-756 box, as stored with the month.
        if (met(diferencia > 0.0) && met(c.v("598") > diferencia) && c.on() && storeForCheck("756", c.err()) == 1)
            c.fail(QStringLiteral("Línea ") + L("598")
                   + QStringLiteral(" Código 598 Anticipo a imputar, debe ser MENOR O IGUAL al positivo que resulta de "
                                    "la diferencia entre Codigos 538 y 537."));
    }
    // Checks 4 and 5: the carry of 504 covers its parts.
    const Var c504 = c.v("504");
    // This and the next check overlap: 504 = 0 with 593 = 100 breaks both and shows two messages,
    // while 504 = 500 against parts adding up to 550 breaks only the second.
    if (met((c504 == 0.0) && c.anyAbove({c.v("593"), c.v("594"), c.v("592"), c.v("539"), c.v("718")})))
        c.fail(QStringLiteral("Si Línea ") + L("593") + QStringLiteral(" Código 593 mayor que cero ó Línea ") + L("594")
               + QStringLiteral(" Código 594 mayor que cero ó Línea ") + L("592")
               + QStringLiteral(" Código 592 mayor que cero ó Línea 36 Código 539 mayor que cero, entonces Línea ")
               + L("504") + QStringLiteral(" Código 504 DEBE ser MAYOR QUE CERO."));
    if (met(c504 < c.v("593") + c.v("594") + c.v("592") + c.v("539") + c.v("718")))
        c.fail(QStringLiteral("Línea ") + L("504")
               + QStringLiteral(" Código 504 DEBE ser MAYOR o IGUAL que la suma aritmética entre las líneas ")
               + L("593") + QStringLiteral(" Código 593, ") + L("594") + QStringLiteral(" Código 594, ") + L("592")
               + QStringLiteral(" Código 592, ") + L("539") + QStringLiteral(" Código 539 y ") + L("718")
               + QStringLiteral(" Código 718  ."));
}

void requiredLines(Limits& c)
{
    // The shared ending of the first two messages, which name 502 and 111 as the debits that can
    // support the additional tax.
    const QString debitoVentas = QStringLiteral(" Código 502 Débito Facturas emitidas DEBE ser MAYOR que CERO ó Línea ")
                                 + L("111") + QStringLiteral(" Código 111 Débito boletas DEBE ser MAYOR que CERO.");
    // Checks 6 to 9.
    if (met((c.v("522") > 0.0) && (c.v("502") + c.v("111") == 0.0)))
        c.fail(
            QStringLiteral("Si Línea ") + L("522")
            + QStringLiteral(" Código 522 Impuesto adicional letras e), h), i), l) es mayor que cero, entonces Línea ")
            + L("502") + debitoVentas);
    if (met((c.v("526") > 0.0) && (c.v("502") + c.v("111") == 0.0)))
        c.fail(QStringLiteral("Si Línea ") + L("526")
               + QStringLiteral(" Código 526 Impuesto adicional letra j) es mayor que cero, entonces Línea ") + L("502")
               + debitoVentas);
    // Here 502 and 111 are each tested against zero rather than summed.
    if (met((c.v("113") > 0.0) && (c.v("502") == 0.0) && (c.v("111") == 0.0)))
        c.fail(QStringLiteral("Si Línea ") + L("113")
               + QStringLiteral(" Código 113 Débito de impuesto adicional ventas es mayor que cero, entonces Línea ")
               + L("502") + QStringLiteral(" Código 502 Débito Facturas emitidas ó Línea ") + L("111")
               + QStringLiteral(" Código 111 Débito Boletas DEBEN ser MAYOR que CERO."));
    // Code 28 is a credit, so it looks to the purchase side: 520 or the import credit 535 has to
    // be there.
    if (met((c.v("28") > 0.0) && (c.v("520") + c.v("535") == 0.0)))
        c.fail(QStringLiteral("Si Línea ") + L("28")
               + QStringLiteral(" Código 28 Crédito del período impuesto adicional es mayor que cero, entonces Línea ")
               + L("520")
               + QStringLiteral(" Código 520 Crédito por Facturas recibidas del giro y Facturas de compra emitidas ó "
                                "Línea ")
               + L("535")
               + QStringLiteral(" Código 535 Crédito por Pago de importaciones del giro DEBEN ser MAYOR que "
                                "CERO."));

    // Checks 10 and 11: additional-tax debits need a sales debit, credits need code 520.
    const bool desde201410 = PeriodoActual() >= QLatin1String("201410");
    // Both openings are built before the period is tested because each serves the two branches,
    // which add their own endings.
    const QString debitos = QStringLiteral("Si Línea ") + L("577") + QStringLiteral(" Código 577 ó Línea ") + L("32")
                            + QStringLiteral(" Código 32 ó Línea ") + L("150") + QStringLiteral(" Código 150 ó Línea ")
                            + L("146") + QStringLiteral(" Código 146");
    const QString creditos = QStringLiteral("Si Línea ") + L("576") + QStringLiteral(" Código 576 ó Línea ") + L("33")
                             + QStringLiteral(" Código 33 ó Línea ") + L("149") + QStringLiteral(" Código 149 ó Línea ")
                             + L("85") + QStringLiteral(" Código 85");
    // The sum covers three debits, so 501 alone can support the additional tax: 577 = 100 with 502
    // and 111 at zero passes when 501 = 1.
    const Var ventas = c.v("502") + c.v("111") + c.v("501");
    if (desde201410) {
        // Codes 752 and 754 come from the code store, not the month record, and count only from
        // October 2014. A failed read leaves the method at once, so the comparison isn't made on
        // the 0 that stands in for the value.
        const Var c752 = storeForCheck("752", c.err());
        if (!c.ok())
            return;
        if (met(c.anyAbove({c752, c.v("577"), c.v("32"), c.v("150"), c.v("146")}) && (ventas == 0.0)))
            c.fail(debitos + QStringLiteral(" ó Línea ") + L("752")
                   + QStringLiteral(" Código 752 MAYOR que CERO, entonces Línea ") + L("502")
                   + QStringLiteral(" Código 502 o Línea ") + L("111") + QStringLiteral(" Código 111 o Línea ")
                   + L("501") + QStringLiteral(" Código 501 DEBE ser MAYOR que CERO."));
        const Var c754 = storeForCheck("754", c.err());
        if (!c.ok())
            return;
        if (met(c.anyAbove({c754, c.v("576"), c.v("33"), c.v("149"), c.v("85")}) && (c.v("520") == 0.0)))
            c.fail(creditos + QStringLiteral(" ó Línea ") + L("754")
                   + QStringLiteral(" Código 754 MAYOR que CERO, entonces Línea 26 Código 520 Facturas recibidas del "
                                    "giro y Facturas de compra emitidas DEBE ser MAYOR que CERO."));
    } else {
        // The earlier periods apply the same two rules without 752 and 754, and so without
        // touching the store.
        if (met(c.anyAbove({c.v("577"), c.v("32"), c.v("150"), c.v("146")}) && (ventas == 0.0)))
            c.fail(debitos + QStringLiteral(" MAYOR que CERO, entonces Línea ") + L("502")
                   + QStringLiteral(" Código 502 o Línea ") + L("111")
                   + QStringLiteral(" Código 111 DEBE ser MAYOR que CERO."));
        if (met(c.anyAbove({c.v("576"), c.v("33"), c.v("149"), c.v("85")}) && (c.v("520") == 0.0)))
            c.fail(creditos + QStringLiteral(" MAYOR que CERO, entonces Línea ") + L("520")
                   + QStringLiteral(" Código 520 Facturas recibidas del giro y Facturas de compra emitidas DEBE ser "
                                    "MAYOR que CERO."));
    }

    // Check 12: code 126 needs 142, 502 or 764; it never counts as a failure.
    if (met(c.v("126") > 0.0)) {
        // The store is read whenever 126 is above zero, even with messages off. An err left by it
        // is caught by the caller's test right after this method.
        const Var c764 = storeForCheck("764", c.err());
        if (met((c.v("142") == 0.0) && (c.v("502") == 0.0) && (c764 == 0.0)) && c.on()) {
            vt::msg::beep();
            // The message belongs to periods from January 2016; before that the beep is the only
            // sign.
            if (PeriodoActual() >= QLatin1String("201601"))
                vt::msg::MsgBox(QStringLiteral("Si Línea ") + L("126")
                                    + QStringLiteral(" Código 126 > 0  entonces código 142 ó el código 502 ó código "
                                                     "764 deben ser mayor que cero"),
                                vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation);
        }
    }
}

void ceilings(Limits& c)
{
    // The checks in this method share one shape: an amount asked back or used may equal what it
    // draws on but not exceed it. 541 = 300 against 540 = 300 passes, 301 fails.
    if (met(c.v("541") > c.v("540")))
        c.fail(QStringLiteral("Línea ") + L("541")
               + QStringLiteral(" Código 541 Devolución solicitada Art. 36 relativa al Impuesto Adicional, debe ser "
                                "MENOR O IGUAL a la Línea ")
               + L("540") + QStringLiteral(" Código 540 Remanente crédito Art. 37 mes anterior."));
    if (met(c.v("533") > c.v("508")))
        c.fail(QStringLiteral("Línea ") + L("533")
               + QStringLiteral(" Código 533 Devolución Art. 36 D.L.825/74 relativas impuesto Art. 42., debe ser MENOR "
                                "O IGUAL a la Línea ")
               + L("508") + QStringLiteral(" Código 508 Remanente crédito Art. 42 mes anterior."));
    if (met(c.v("558") > c.v("557")))
        c.fail(QStringLiteral("Línea ") + L("558")
               + QStringLiteral(" Código 558 Devolución del mes anterior, debe ser MENOR O IGUAL a la Línea ")
               + L("557") + QStringLiteral(" Código 557 Remanente del mes anterior."));
    // Check 16 counts only before 2006; later it only beeps.
    if (met(c.v("576") > c.v("575")) && c.on()) {
        if (gAnoTrabajo < 2006)
            c.fail(QStringLiteral(
                "En línea 66 Impuesto adicional por concepto de pisco, licores, whisky y aguardiente, el Código 576 "
                "(Crédito imputable del período) debe ser MENOR O IGUAL al Código 575 (Total crédito recargado en "
                "facturas recibidas)."));
        else
            vt::msg::beep();
    }
    // The %1 is filled in by each of the three checks below with the code that sets its ceiling.
    const QString cola = QStringLiteral(
        " (Crédito imputable del período) debe ser MENOR O IGUAL al Código %1 (Total crédito recargado en facturas "
        "recibidas).");
    if (met(c.v("33") > c.v("574")))
        c.fail(QStringLiteral("En línea ") + L("33")
               + QStringLiteral(" Impuesto adicional por concepto de vinos, champaña, chichas, el Código 33")
               + cola.arg(574));
    if (met(c.v("149") > c.v("580")))
        c.fail(QStringLiteral("En línea ") + L("149")
               + QStringLiteral(" Impuesto adicional por concepto de cervezas, el Código 149") + cola.arg(580));
    if (met(c.v("85") > c.v("582")))
        c.fail(QStringLiteral("En línea ") + L("85")
               + QStringLiteral(" Impuesto adicional por concepto de bebidas analcohólicas, el Código 85")
               + cola.arg(582));
}

void box750(Limits& c, vt::db::Error& err)
{
    // The box is checked from May 2013 on; for earlier periods nothing is read.
    if (!(gAnoTrabajo > 2013 || (gAnoTrabajo == 2013 && gMesTrabajo >= 5)))
        return;
    // A reader of its own is needed because Limits puts the ndc prefix before the names it reads
    // and b750 has none. It works on the same row and the same err.
    RowReader m(gRsF29, err);
    const Var marca = m.var(QStringLiteral("b750"));
    // A marked box and an amount in code 30 exclude each other.
    if (met((c.v("30") > 0.0) && (marca == 1.0)))
        c.failAlways(QStringLiteral("si codigo 30 es mayor a cero no debe marcar codigo 750"));
    // A marked box needs all three codes, so a single zero among 115, 563 and 68 fails. This is
    // tested apart from the rule above, and both messages can appear in one run.
    if (met(marca == 1.0) && met((c.v("115") == 0.0) || (c.v("563") == 0.0) || (c.v("68") == 0.0)))
        c.failAlways(QString::fromUtf8("si código 750 esta selecionado, código 563, 115 y 68 debe ser mayor a cero"));
}

} // namespace

// Answers False both for a broken rule and for a read error; err tells the two apart. With
// mensajes at 0 the ordinary checks can't turn the answer False, which leaves the code-750 box and
// errors as the only causes. mensajes is only read here.
bool ValidaTopesF29(int16_t& mensajes, vt::db::Error& err)
{
    Limits c(mensajes, err);
    // The document-count limits apply from January 2016; earlier periods start with the advance.
    if (PeriodoActual() >= QLatin1String("201601"))
        countChecks(c);
    if (!c.ok())
        return false;
    advanceAndCarry(c);
    requiredLines(c);
    // Covers the two calls above, including their store reads, so the ceilings aren't judged on a
    // row that could not be read.
    if (!c.ok())
        return false;
    ceilings(c);
    box750(c, err);
    // err is tested once more because the last two groups read the record too, and a failed read
    // there doesn't mark the result.
    return c.ok() && c.result();
}
