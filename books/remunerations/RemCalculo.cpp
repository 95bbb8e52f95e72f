// The arithmetic and checks of the employee-month entry: the monthly caps in pesos, the recalculation of
// the dependent amounts (CalculaMontos), the 3 % loan proposal, the check of one amount field as it is left
// (ValidaMontoCampo), the checks before accept (ValidaAceptar) and the save (GrabaRemuneracion).

#include "books/remunerations/RemCalculo.h"

#include "admin/TaxValues.h"
#include "admin/ValorPeriodo.h"
#include "books/remunerations/RemStore.h"
#include "books/store/BooksSession.h"
#include "books/store/CuentasDescuentos.h"
#include "books/store/Establecimientos.h"
#include "books/store/Personas.h"
#include "common/Conversions.h"
#include "form29/CodeStore.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"
#include "session/Parameters.h"
#include "session/Period.h"

#include <algorithm>
#include <cmath>

namespace {

// Recalculates, checks and saves one employee-month, held as form values in a CamposRem and as the
// record to store in a RegRem, under the period and caps of a ContextoRem. CalculaMontos trims and
// derives the amounts in a fixed order, ValidaMontoCampo checks a single field, and ValidaAceptar
// runs that check over the fields without asking questions. GrabaRemuneracion then copies the form
// into the record and stores it; it does not call ValidaAceptar, so the caller does so first.
// Refusals travel back as false with the text in gMensaje and, where a field is to blame, its name
// in foco. The last four functions keep the tax panel's base, credits and final tax in step with
// both objects.
double r(double v) { return Redondear(v, 0); }

// The 3 % loan amount alone rounds halves to even.
double halfEven(double v) { return std::nearbyint(v); }

// Fixed notation without decimals keeps large amounts from turning into exponent form, such as
// 1250000 into 1.25e+06.
QString number(double v) { return QString::number(v, 'f', 0); }

// Caps in UF for a range of years. A 0 in imponible makes remCaps take both the pension and the
// insurance cap from the context; saludTexto is the health cap as the user reads it, so it must
// change together with salud.
struct TopeAnual {
    int desde;        // first year of the range
    double imponible; // UF; 0: the period's own cap
    double seguro;
    double salud;
    const char* saludTexto;
};
// Newest first; the first row whose year is reached applies.
constexpr TopeAnual kTopes[] = {
    {2012, 0, 0, 4.718, "4,718"},
    {2011, 66, 99, 4.529, "4,529"},
    {2010, 64.7, 97.1, 4.2, "4,2"},
    {0, 60, 90, 4.2, "4,2"},
};

// Both sides are year and month digits of fixed width, so the text comparison follows the calendar
// and includes the named month itself.
bool from(const ContextoRem& ctx, const char* periodo) { return ctx.periodo >= QLatin1String(periodo); }

// In the order of the field numbers 1 to 7 of ValidaMontoCampo: ValidaAceptar takes entry campo -
// 1 as the field to focus, so the two orders must change together.
const char* const kCampos[] = {"TnoImponiblePrev", "TnoCotizSalud",       "TnoCotizPension", "TnoGratificacionZF",
                               "TnoImptoUnico",    "TnoMayRetSolicitada", "TnoOtrosDctos"};

} // namespace

namespace vt::books {

ContextoRem remContextFromSession()
{
    ContextoRem ctx;
    ctx.anio = gSesionLibros.nAno;
    ctx.mes = gSesionLibros.nMes;
    ctx.periodo = PeriodoActual();
    ctx.sucursal = gSesionLibros.nlNumItemSuc;
    ctx.totalizado = gSesionLibros.nTipoIngreso == 1;
    ctx.soloLectura = gSesionLibros.bSoloLectura != 0;
    // A month outside the UF table, or without its value, reads as UF 0: every cap is then 0,
    // and the openers refuse such a month anyway.
    double uf = 0;
    if (!UFPeriodo(ctx.anio, ctx.mes, uf))
        uf = 0;
    ctx.uf = uf;
    // The guard matches the indexes 0 to 13 this code reads from the table; for any other month
    // utm keeps its initial value.
    if (ctx.mes >= 0 && ctx.mes <= 13)
        ctx.utm = gUtmImptoUnico[ctx.mes];
    ctx.topePrevUF = TopeImponiblePrevUF();
    ctx.topeSeguroUF = TopeImponibleSeguroUF();
    return ctx;
}

TopesRem remCaps(const ContextoRem& ctx)
{
    // The last row starts at year 0 and serves as the fallback, so fila points at a valid row even
    // before the loop.
    const TopeAnual* fila = &kTopes[std::size(kTopes) - 1];
    for (const TopeAnual& t : kTopes)
        if (ctx.anio >= t.desde) {
            fila = &t;
            // Without the break an older row would win: 2011 also satisfies the rows that start in
            // 2010 and 0.
            break;
        }
    const bool propios = fila->imponible == 0;
    TopesRem t;
    t.TopeImponibleMes = r(ctx.uf * (propios ? ctx.topePrevUF : fila->imponible));
    t.TopeSeguroMes = r(ctx.uf * (propios ? ctx.topeSeguroUF : fila->seguro));
    t.TopeSaludMes = r(ctx.uf * fila->salud);
    t.TopeSaludTexto = QLatin1String(fila->saludTexto);
    // This cap limits what health takes off the tax base, and differs from TopeSaludMes. With a UF
    // of 20,000, 2010 gives a pension cap of 1,294,000 and a deduction cap of 7 % of it, 90,580,
    // while TopeSaludMes is 84,000; 2009 gives 84,000 for both.
    t.topeDeduccionSalud = ctx.anio >= 2010 ? r(t.TopeImponibleMes * 0.07) : r(ctx.uf * 4.2);
    t.topeDeduccionAPV = r(ctx.uf * 50);
    t.topeDeduccionSeguro = t.TopeSeguroMes;
    return t;
}

// The position in this list is the meaning of CmbServicio, which GrabaRemuneracion turns back into
// a code: "C" is index 2 from January 2015 and index 0 before. The combo must therefore be filled
// in this order for the same period.
QStringList remServiceCodes(const QString& periodo)
{
    if (periodo >= QLatin1String("201501"))
        return {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("P")};
    return {QStringLiteral("C"), QStringLiteral("P")};
}

} // namespace vt::books

// Each amount is limited by what the earlier ones leave, so the order of the steps matters:
// health, pension, deposits, insurance, zone bonus, tax base, tax, extra withholding, net pay. A
// totalized entry is held to its own totals, without the monthly caps per person, and stops after
// the tax base.
void CalculaMontos(CamposRem& c, RegRem& reg, const ContextoRem& ctx)
{
    const TopesRem topes = vt::books::remCaps(ctx);
    const bool tot = ctx.totalizado;
    const bool acogido = reg.bAcogido;

    const double total = r(c.TnoTotHaber);
    const double trib = r(c.TnoTotHabTrib);
    const double noTrib = r(c.TnoTotHabNoTrib);
    reg.ndBaseSeguro = tot ? trib : std::min(trib, topes.TopeSeguroMes);

    double salud = r(c.TnoCotizSalud);
    double pension = r(c.TnoCotizPension);
    double depos = r(c.tnoDepoyCotiza);
    double segPer = r(c.tnoSeguroDesPer);
    double segEmp = r(c.tnoSeguroDesEmp);
    double grat = r(c.TnoGratificacionZF);
    double impto = r(c.TnoImptoUnico);
    double mayRet = r(c.TnoMayRetSolicitada);
    const double otros = r(c.TnoOtrosDctos);

    double b = total;
    if (!tot) {
        // The pensionable amount is proposed again when one of the three totals differs from the
        // previous run, so a value typed by hand survives recalculations in between. With
        // 3,000,000 taxable and a cap of 2,000,000 the proposal is 2,000,000.
        const bool cambio =
            total != c.ndUltTotalHaber || trib != c.ndUltTotalHaberTrib || noTrib != c.ndUltTotalHaberNoTrib;
        if (cambio) {
            const double tope = std::min(trib, topes.TopeImponibleMes);
            if (b == 0 || b >= tope)
                c.TnoImponiblePrev = tope;
        }
        // From here b is the ceiling for health and pension: the pensionable amount for a person,
        // the total income for a totalized entry.
        b = c.TnoImponiblePrev;
    }

    // Health above the ceiling drops to the lower of ceiling and cap: 600,000 against a ceiling of
    // 500,000 and a cap of 90,000 becomes 90,000. Health over the cap but within the ceiling stays
    // as entered.
    if (b > 0 && salud > b)
        salud = std::min(b, topes.TopeSaludMes);
    if (b <= 0)
        salud = 0;
    c.TnoCotizSalud = salud;

    // Health has the first claim on the ceiling: with 500,000 and health of 35,000, pension is cut
    // to 465,000 at most.
    if (pension > b - salud) {
        pension = b - salud;
        c.TnoCotizPension = pension;
    }

    const double libreDepositos = total - salud - pension;
    // The form holds just the sum of two deposits, so an excess is not trimmed: the user is told
    // and both are to be entered again. This means a recalculation can open a message box.
    if (depos > libreDepositos) {
        vt::msg::MsgBox(QStringLiteral("Los depósitos APV y Cotización Voluntaria, no puede ser superior a: ")
                            + vt::locale::Format(libreDepositos, QStringLiteral("#,##0;(#,##0)"))
                            + QStringLiteral(". Se dejarán los valores en cero, para que los reingrese."),
                        vt::msg::Buttons::Ok, vt::msg::Icon::Information);
        depos = 0;
        // The parts in the record are cleared with the form's sum, otherwise the save would store
        // deposits the form no longer shows.
        reg.ndDepositoAPV = reg.ndCotizacVol = reg.ndDepoyCotizac = 0;
        c.tnoDepoyCotiza = 0;
    }

    // The limit stays 0 for an employee without the insurance, which clears any amount left from
    // before.
    double limite = 0;
    if (acogido) {
        limite = total - salud - pension - depos;
        if (!tot)
            limite = std::min(limite, topes.TopeSeguroMes);
    }
    if (segPer > limite) {
        segPer = limite;
        c.tnoSeguroDesPer = reg.ndSeguroDesPer = segPer;
    }
    // The employer's share does not come out of the employee's pay, so its limit is the taxable
    // income and the cap, not what the other discounts leave.
    limite = acogido ? (tot ? trib : std::min(trib, topes.TopeSeguroMes)) : 0;
    if (segEmp > limite) {
        segEmp = limite;
        c.tnoSeguroDesEmp = reg.ndSeguroDesEmp = segEmp;
    }

    // The zone bonus reduces the tax base and nothing else here, so it may use up what remains of
    // the taxable income but not push it below 0.
    const double restoZona = trib - salud - pension - depos - segPer;
    grat = restoZona > 0 ? std::min(grat, restoZona) : 0;
    c.TnoGratificacionZF = grat;

    // The caps apply to the deduction, not to the discount itself. With a cap of 90,580 and health
    // of 120,000, the tax base loses 90,580 while the net pay further down loses the full 120,000.
    const double dSalud = tot ? salud : std::min(salud, topes.topeDeduccionSalud);
    const double dDepos = tot ? depos : std::min(depos, topes.topeDeduccionAPV);
    const double dSeguro = tot ? segPer : std::min(segPer, topes.topeDeduccionSeguro);
    double base = trib - dSalud - pension - grat - dDepos - dSeguro;
    if (base < 0)
        base = 0;
    // The comparison must come before the field is overwritten. It decides whether the tax is
    // worked out again or the one typed by the user is kept.
    const bool baseCambio = base != c.TnoBaseImponible;
    c.TnoBaseImponible = base;
    // Tax, withholding, net pay and the remembered totals of a totalized entry stay as they were.
    if (tot)
        return;

    if (baseCambio) {
        // A new base replaces the tax with the bracket result and also shows it as the suggestion.
        // With an unchanged base the entered tax stays, cut to the base if it exceeds it.
        impto = r(ImptoUnicoTramos(base, ctx.utm));
        c.TnoImptoUnico = impto;
        c.TxtImpSug = number(impto);
    } else if (impto > base) {
        impto = base;
        c.TnoImptoUnico = impto;
    }

    const double prestamo = from(ctx, "202109") ? c.TnoPrestamo : 0;
    const double restoRet = total - salud - pension - depos - segPer - impto;
    // The withholding gets what is left after the tax: with 30,000 left, a request for 50,000
    // becomes 30,000, and with nothing left it becomes 0.
    mayRet = restoRet > 0 ? std::min(mayRet, restoRet) : 0;
    c.TnoMayRetSolicitada = mayRet;

    // Other discounts and the loan are subtracted last and have not been limited in this function,
    // so the result can be negative here; the field then shows 0.
    double liquido = total - salud - pension - depos - segPer - impto - mayRet - otros;
    if (prestamo > 0)
        liquido -= prestamo;
    c.TnoLiquido = liquido < 0 ? 0 : liquido;

    // The next run compares its totals with these to tell whether the pensionable amount must be
    // proposed again.
    c.ndUltTotalHaber = total;
    c.ndUltTotalHaberTrib = trib;
    c.ndUltTotalHaberNoTrib = noTrib;
}

// Reads the tax base, so it belongs after CalculaMontos, and the net pay takes in the new amount
// at the following CalculaMontos. A base of 150 gives 4.5, rounded to 4, and a base of 50 gives
// 1.5, rounded to 2. With the box unticked the amount is left alone.
void CalcPrestamo20(CamposRem& c, const ContextoRem& ctx)
{
    if (ctx.soloLectura || ctx.totalizado)
        return;
    if (c.ChkPrestamo)
        c.TnoPrestamo = c.TnoBaseImponible != 0 ? halfEven(c.TnoBaseImponible * 3 / 100) : 0;
}

// True means the field may stay. False means it broke a limit: gMensaje says why and, with the
// exception of field 7 under navegarOtrosDctos, the field has been set to the permitted amount.
// With bPreguntar false the optional adjustments are skipped and the hard limits remain. The
// amounts are rounded copies taken on entry, so a correction made to c does not show in them.
bool ValidaMontoCampo(CamposRem& c, const ContextoRem& ctx, int16_t nCampo, bool bPreguntar)
{
    const TopesRem topes = vt::books::remCaps(ctx);
    const bool tot = ctx.totalizado;
    const double total = r(c.TnoTotHaber);
    const double trib = r(c.TnoTotHabTrib);
    const double imponible = r(c.TnoImponiblePrev);
    const double salud = r(c.TnoCotizSalud);
    const double pension = r(c.TnoCotizPension);
    const double depos = r(c.tnoDepoyCotiza);
    const double segPer = r(c.tnoSeguroDesPer);
    const double grat = r(c.TnoGratificacionZF);
    const double base = r(c.TnoBaseImponible);
    const double impto = r(c.TnoImptoUnico);
    const double mayRet = r(c.TnoMayRetSolicitada);
    const double otros = r(c.TnoOtrosDctos);
    auto pregunta = [](const QString& texto) {
        return vt::msg::MsgBox(texto, vt::msg::Buttons::YesNo, vt::msg::Icon::Question) == vt::msg::Answer::Yes;
    };
    const QString topeSalud = QStringLiteral(
        "El monto máximo 'Cotización Salud' no puede ser superior al Imponible Previsional. Se ajustará valor al "
        "máximo permitido.");

    switch (nCampo) {
    case 1:
        if (imponible > trib) {
            gMensaje = QStringLiteral("El monto máximo 'Imponible Previsional' no puede ser superior al 'Total Haberes "
                                      "tributables'.");
            c.TnoImponiblePrev = trib;
            return false;
        }
        return true;
    case 2: {
        // This case shows its message itself as well as leaving it in gMensaje.
        if (imponible == 0 && salud > 0) {
            gMensaje = topeSalud;
            vt::msg::MsgBox(gMensaje, vt::msg::Buttons::Ok, vt::msg::Icon::Information);
            c.TnoCotizSalud = 0;
            return false;
        }
        if (!tot) {
            // Two optional adjustments that exclude each other: above the pension cap health is
            // compared with the fixed health cap, otherwise with 7 %. Declining leaves the amount
            // as typed.
            if (imponible > topes.TopeImponibleMes && salud > topes.TopeSaludMes && bPreguntar
                && pregunta(QStringLiteral("El valor ingresado por 'Cotización Salud', supera las '")
                            + topes.TopeSaludTexto + QStringLiteral("' ¿Desea ajustar el monto?")))
                c.TnoCotizSalud = topes.TopeSaludMes;
            if (imponible <= topes.TopeImponibleMes) {
                // The year 2010 takes 7 % of the cap whatever the employee's own pensionable
                // amount. With a cap of 1,294,000 and 500,000 pensionable, the limit is 90,580 in
                // 2010 and 35,000 in another year.
                const double limite = ctx.anio == 2010 ? r(0.07 * topes.TopeImponibleMes) : r(0.07 * imponible);
                if (salud > limite && bPreguntar
                    && pregunta(QStringLiteral("El valor ingresado por 'Cotización Salud', supera al '7% Imponible "
                                               "Previsional'. ¿Desea ajustar el monto?")))
                    c.TnoCotizSalud = limite;
            }
        }
        // Reads the field again because an accepted adjustment above changed it, while the local
        // salud still holds the typed amount.
        if (r(c.TnoCotizSalud) > imponible) {
            c.TnoCotizSalud = imponible;
            gMensaje = topeSalud;
            return false;
        }
        return true;
    }
    case 3:
        // With 1,000,000 pensionable and health of 70,000, a pension of 950,000 is set to 930,000.
        if (pension > imponible - salud) {
            gMensaje = QStringLiteral("La Cotización Previsional no debe superar la diferencia entre el Imponible "
                                      "Previsional menos la Cotización Salud.");
            c.TnoCotizPension = imponible - salud;
            return false;
        }
        return true;
    case 4: {
        // The text is set before the tests, so gMensaje changes even when the answer is true; it
        // means something after a false.
        gMensaje = QStringLiteral(
            "El monto por Gratificación de Zona D.L.889 no debe superar la diferencia de Cotización Salud, Cotización "
            "Previsional, Depósito APV y Cotizac. Vol., Seguro de Desempleo y Gratificación D.L.889, no debe superar "
            "al "
            "Total de Haberes Tributables. Se ajustará valor.");
        const double resto = trib - salud - pension - depos - segPer;
        if (resto > 0 && grat > resto) {
            c.TnoGratificacionZF = resto;
            return false;
        }
        // When the other deductions already use up the taxable income there is no room for the
        // bonus, so it becomes 0 and not the negative remainder.
        if (resto <= 0 && grat > 0) {
            c.TnoGratificacionZF = 0;
            return false;
        }
        return true;
    }
    case 5: {
        // Replacing the tax also resets the panel: base and final tax take the same value and the
        // credits go to 0, which keeps the final tax equal to base minus credits.
        auto reiniciaPanel = [&](double valor) {
            c.TnoImptoUnico = c.tnoDef = c.tnoBase = valor;
            c.tnoCred = 0;
            if (from(ctx, "201410"))
                c.tnoCred751 = 0;
        };
        double tax = impto;
        if (!tot) {
            // The calculated tax is a suggestion: a higher one may stay if the user declines, or
            // if no question is asked, as long as it passes the limits below.
            const double calculado = r(ImptoUnicoTramos(base, ctx.utm));
            if (tax > calculado && bPreguntar
                && pregunta(QStringLiteral(
                    "El valor ingresado por 'Impuesto Unico', supera el monto calculado. ¿Desea ajustar el monto?"))) {
                reiniciaPanel(calculado);
                tax = calculado;
            }
        }
        // Other discounts count against the room for the tax, which CalculaMontos does not do. The
        // floor at 0 keeps a negative remainder from becoming the new tax.
        const double resto = std::max(0.0, total - salud - pension - depos - segPer - otros);
        if (tot)
            return true;
        if (tax > base || tax > resto) {
            gMensaje =
                QStringLiteral("El monto máximo por Impuesto Unico no puede ser superior a la Base Imponible del "
                               "Impuesto Unico y a la diferencia ")
                + QStringLiteral("entre el Total Haberes menos: Cotización Salud, Cotización Previsional, "
                                 "Depósitos APV y Cotizac.Vol, Seg.Desempleo Del Empleado y Otros Descuentos. ")
                + QStringLiteral("Se ajustará su valor al monto correspondiente.");
            // The lower limit decides: with a base of 800,000 and a remainder of 600,000, a tax of
            // 700,000 becomes 600,000.
            if (resto < base)
                reiniciaPanel(resto);
            else
                c.TnoImptoUnico = base;
            return false;
        }
        return true;
    }
    case 6: {
        if (tot)
            return true;
        // The tax and the other discounts come first: with 1,000,000 of income and 950,000 already
        // taken, a withholding of 80,000 is set to 50,000.
        const double resto = std::max(0.0, total - salud - pension - depos - segPer - impto - otros);
        if (mayRet > resto) {
            gMensaje = QStringLiteral(
                "La Mayor Retención Impuesto Unico no debe superar la diferencia entre el Total Haberes menos la "
                "Cotización Salud, Cotización Previsional, Impuesto Unico, Depósitos APV y Cotizac.Vol, "
                "Seg.Desempleo Del Empleado y Otros descuentos.");
            c.TnoMayRetSolicitada = resto;
            return false;
        }
        return true;
    }
    case 7: {
        const double resto = std::max(0.0, total - salud - pension - depos - segPer - impto - mayRet);
        if (otros > resto) {
            gMensaje = QStringLiteral(
                "El monto por Otros Descuentos no debe superar la diferencia entre el Total Haberes menos la "
                "Cotización Salud, Cotización Previsional, Impuesto Unico, Depósitos APV y Cotizac.Vol, "
                "Seg.Desempleo Del Empleado y Mayor Retención Solicitada.");
            // While navegarOtrosDctos is set the typed amount is left in place, yet the answer is
            // still false.
            if (!c.navegarOtrosDctos)
                c.TnoOtrosDctos = resto;
            return false;
        }
        return true;
    }
    default: return true;
    }
}

// Stops at the first problem, so foco and gMensaje describe one field at a time. ValidaMontoCampo
// may have corrected that field already, which lets a second attempt get past it. An empty foco
// with a false answer means no field is named, as with the loan limit.
bool ValidaAceptar(CamposRem& c, const ContextoRem& ctx, QString& foco)
{
    foco.clear();
    if (!ctx.totalizado) {
        if (c.trtRutEmp.trimmed().isEmpty()) {
            gMensaje = QStringLiteral("El Rut no debe quedar en blanco");
            foco = QStringLiteral("trtRutEmp");
            return false;
        }
        if (c.tglNombre.trimmed().isEmpty()) {
            gMensaje = QStringLiteral("Debe ingresar el Nombre");
            foco = QStringLiteral("tglNombre");
            return false;
        }
        if (from(ctx, "202109") && c.TnoPrestamo > 0) {
            // Same formula and rounding as CalcPrestamo20, so its proposal passes as long as the
            // base has not changed since.
            const double maximo = halfEven(c.TnoBaseImponible * 3 / 100);
            if (c.TnoPrestamo > maximo) {
                gMensaje = QStringLiteral("El valor de Retencion Adicional 3% Prestamo 2020, no puede ser mayo a :")
                           + vt::locale::Format(maximo, QStringLiteral("#,##0;(#,##0)"));
                return false;
            }
        }
        // The rounded total is tested, so an amount such as 0.4 counts as no income.
        if (r(c.TnoTotHaber) == 0) {
            gMensaje = QStringLiteral("Ingrese el Total de Haberes antes de Aceptar");
            c.TnoTotHaber = 0;
            foco = QStringLiteral("TnoTotHaber");
            return false;
        }
        for (int16_t campo = 1; campo <= 7; ++campo) {
            // ValidaMontoCampo looks for a bonus that is too high and would let a negative one
            // through, so it is set to 0 first.
            if (campo == 4 && c.TnoGratificacionZF < 0)
                c.TnoGratificacionZF = 0;
            if (!ValidaMontoCampo(c, ctx, campo, false)) {
                // Replaces the long text for field 7 with one about the discounts as a whole.
                if (campo == 7)
                    gMensaje = QStringLiteral("El Total de Descuentos no deben superar el Total Haberes");
                foco = QLatin1String(kCampos[campo - 1]);
                return false;
            }
        }
        // A negative index means nothing is selected in the combo; before 2010 the contract type
        // is not demanded.
        if (ctx.anio >= 2010 && c.CmbServicio < 0) {
            gMensaje = QStringLiteral("Seleccione el Tipo Contrato");
            foco = QStringLiteral("CmbServicio");
            return false;
        }
        return true;
    }
    for (int16_t campo : {5, 6})
        if (!ValidaMontoCampo(c, ctx, campo, false)) {
            foco = QLatin1String(kCampos[campo - 1]);
            return false;
        }
    return true;
}

// The checks come first, then the duplicate test, the copy into the record and the writes. False
// leaves foco empty unless a particular field has to be corrected. Unlike ValidaAceptar, this
// function shows its messages itself.
bool GrabaRemuneracion(CamposRem& c, RegRem& reg, const ContextoRem& ctx, QString& foco)
{
    using vt::msg::Icon;
    foco.clear();
    auto info = [](const QString& texto) { vt::msg::MsgBox(texto, vt::msg::Buttons::Ok, Icon::Information); };
    // The two amounts are compared as entered, without rounding, so they must be identical. This
    // is tested even in a read-only session.
    if (c.TnoCotizMutual != c.TnoCotizAdicio) {
        vt::msg::MsgBox(QStringLiteral("La sobrecotización es igual para el trabajador y el empleador, modifique los "
                                       "datos para poder continuar."),
                        vt::msg::Buttons::Ok, Icon::Exclamation);
        foco = QStringLiteral("TnoCotizAdicio");
        return false;
    }
    if (!ctx.soloLectura) {
        if (ctx.totalizado) {
            // A totalized month has no employee: the fixed key takes the place of the RUT and the
            // persons register is not touched.
            reg.sRut = kRutTotalizado;
        } else {
            if (c.trtRutEmp.trimmed().isEmpty()) {
                info(QStringLiteral("Debe registrar Rut."));
                foco = QStringLiteral("trtRutEmp");
                return false;
            }
            if (c.tglNombre.trimmed().isEmpty()) {
                info(QStringLiteral("Debe registrar Nombre"));
                foco = QStringLiteral("tglNombre");
                return false;
            }
            reg.sRut = c.rutPlano;
            reg.sNombre = c.tglNombre.trimmed();
            // The register is a convenience for the names: its failure does not stop the save.
            GrabaPersona(c.rutPlano.trimmed(), reg.sNombre, QString(), 1);
        }
    }
    // A record that already has a key is being edited, and its own row would make the duplicate
    // test fail. A totalized entry asks with an empty RUT.
    if (reg.nlNumItem == 0) {
        bool fallo = false;
        // A failed test must not pass for "no row": the save would duplicate the employee.
        if (ExisteRutRemunMes(ctx.totalizado ? QString() : c.rutPlano, ctx.mes, ctx.sucursal, &fallo) || fallo) {
            if (!fallo)
                info(QStringLiteral("Error: El RUT ") + c.trtRutEmp
                     + QStringLiteral(" ya tiene datos registrados en "
                                      "este mes."));
            return false;
        }
    }
    // Set once the duplicate test has passed and before the row is written, so it stays set even
    // if a write fails.
    c.rutBloqueado = true;

    reg.nMesWrk = ctx.mes;
    reg.nlNumItemSuc = ctx.sucursal;
    // The income components and the two deposits are not copied here, as the form passes just
    // their totals: reg must already hold them when this is called.
    reg.ndTotalHaber = c.TnoTotHaber;
    reg.ndTotalHaberTrib = c.TnoTotHabTrib;
    reg.ndTotalHaberNoTrib = c.TnoTotHabNoTrib;
    reg.ndImponiblePrev = c.TnoImponiblePrev;
    reg.ndCotizPension = c.TnoCotizPension;
    reg.ndCotizSalud = c.TnoCotizSalud;
    reg.ndGratificacionZF = c.TnoGratificacionZF;
    reg.ndBaseImponible = c.TnoBaseImponible;
    reg.ndImptoUnico = c.TnoImptoUnico;
    reg.ndMayRetSolicitada = c.TnoMayRetSolicitada;
    reg.ndOtrosDescuentos = c.TnoOtrosDctos;
    reg.ndLiquido = c.TnoLiquido;
    reg.ndCotizacAdicio = c.TnoCotizAdicio;
    reg.ndCotizacMutual = c.TnoCotizMutual;
    const QStringList codigos = vt::books::remServiceCodes(ctx.periodo);
    // An index outside the period's list stores an empty code: index 2 is "C" from January 2015
    // but nothing in the two-code list before.
    reg.TipoServ = c.CmbServicio >= 0 && c.CmbServicio < codigos.size() ? codigos.at(c.CmbServicio) : QString();
    reg.ImpUni_BASE = c.tnoBase;
    reg.ImpUni_CRED = c.tnoCred;
    if (from(ctx, "201410"))
        reg.ndvariable751 = c.tnoCred751;
    reg.bAcogido = c.chkAcogido;
    reg.ndSeguroDesEmp = c.tnoSeguroDesEmp;
    reg.ndSeguroDesPer = c.tnoSeguroDesPer;
    reg.sCodDatoUsuario = c.tglDato.trimmed();

    if (ctx.totalizado) {
        reg.ndPrestamo = c.TnoPrestamo;
    } else if (ctx.anio > 2021 || (ctx.anio == 2021 && ctx.mes >= 7)) {
        // The box decides the stored loan: unticked, it is saved as 0 even if the field still
        // shows an amount. In earlier months the record's own loan values stay as they are.
        reg.ndChkPrestamo = c.ChkPrestamo ? 1 : 0;
        reg.ndPrestamo = c.ChkPrestamo ? c.TnoPrestamo : 0;
    }

    // The store functions answer true on failure and leave the reason in gMensaje.
    if (gBARegRem_Update(reg)) {
        vt::msg::MsgBox(gMensaje, vt::msg::Buttons::Ok, Icon::Critical);
        return false;
    }
    // The key is read after the update because a new record enters with 0; the discount row below
    // is tied to the same key.
    gIdRegistro = reg.nlNumItem;
    // With no discounts defined to split the amount over, the whole of it goes into the single
    // uncoded row, even when it is 0.
    if (!HayDescuentos()) {
        const RegRemDetalle det{reg.nlNumItem, kDescuentoSinCodigo, 0, c.TnoOtrosDctos};
        if (gBARegRem_UpdateDetalle(det)) {
            vt::msg::MsgBox(gMensaje, vt::msg::Buttons::Ok, Icon::Critical);
            return false;
        }
    }
    // The month's loan total is passed on to the form from a totalized entry; individual entries
    // do not write the code here.
    if (ctx.totalizado && from(ctx, "202109")) {
        double numErr = 0;
        GrabarCodigoF29(QStringLiteral("49"), reg.ndPrestamo, numErr, 0, false);
    }
    return true;
}

// With a base of 50,000 and credits of 8,000 and 2,000, the final tax is 40,000 from October 2014
// and 42,000 before, when the second credit does not count. Nothing here stops it from going below
// 0; validaCreditoImpUnico trims the credits before calling this.
void ReCalc(CamposRem& c, const ContextoRem& ctx)
{
    c.tnoDef = c.tnoBase - c.tnoCred;
    if (from(ctx, "201410"))
        c.tnoDef -= c.tnoCred751;
}

// Loads the panel from the record, unless the form's tax has moved on since. With 40,000 stored
// and 45,000 in the form, 45,000 becomes the new base and a stored credit of 5,000 is taken off it
// again.
void abrePanelImpUnico(CamposRem& c, const RegRem& reg, const ContextoRem& ctx)
{
    c.tnoCred = reg.ImpUni_CRED;
    c.tnoBase = reg.ImpUni_BASE;
    c.tnoCred751 = reg.ndvariable751;
    // Needed for the comparison below; ReCalc then replaces it with base minus credits.
    c.tnoDef = reg.ndImptoUnico;
    if (c.tnoDef != c.TnoImptoUnico || (reg.ImpUni_BASE == 0 && c.TnoImptoUnico > 0))
        c.tnoBase = c.TnoImptoUnico;
    ReCalc(c, ctx);
}

// Trims the credit just edited and keeps the other one. With a base of 50,000 and credits of
// 30,000 and 25,000, nCredito 1 cuts the first to 25,000, and another value cuts the second to
// 20,000. An empty aviso means nothing was trimmed.
void validaCreditoImpUnico(CamposRem& c, RegRem& reg, const ContextoRem& ctx, int nCredito, QString& aviso)
{
    aviso.clear();
    const QString suma = QStringLiteral("El valor de la suma de los créditos no puede ser mayor que el Impuesto unico");
    if (from(ctx, "201410")) {
        if (c.tnoBase < c.tnoCred + c.tnoCred751) {
            aviso = suma;
            if (nCredito == 1)
                c.tnoCred = reg.ImpUni_CRED = c.tnoBase - c.tnoCred751;
            else
                c.tnoCred751 = reg.ndvariable751 = c.tnoBase - c.tnoCred;
        }
    } else if (c.tnoBase < c.tnoCred) {
        aviso = nCredito == 1 ? QStringLiteral("El valor del crédito no puede ser mayor que el Impuesto unico") : suma;
        c.tnoCred = c.tnoBase;
        // The record follows when the first credit was the one edited; otherwise the trimmed value
        // stays in the panel until it is accepted.
        if (nCredito == 1)
            reg.ImpUni_CRED = c.tnoCred;
    }
    ReCalc(c, ctx);
}

// The final tax goes to both the record and the form, and abrePanelImpUnico relies on that
// equality to reopen with the stored base instead of taking the form's tax as a new one.
void aceptaPanelImpUnico(CamposRem& c, RegRem& reg, QString& aviso)
{
    aviso.clear();
    reg.ImpUni_CRED = c.tnoCred;
    reg.ImpUni_BASE = c.tnoBase;
    reg.ndImptoUnico = c.tnoDef;
    c.TnoImptoUnico = c.tnoDef;
    if (c.tnoBase < c.tnoCred) {
        aviso = QStringLiteral("El valor del credito no puede ser mayor que el Impuesto unico");
        c.tnoCred = reg.ImpUni_CRED = c.tnoBase;
    }
}

// Cancelling does not reload the earlier values; it settles credits that exceed the base. From
// October 2014, with a base of 50,000 and credits of 30,000 and 25,000, the first becomes 50,000
// and the second 0. Credits within the base are left as they are.
void cancelaPanelImpUnico(CamposRem& c, RegRem& reg, const ContextoRem& ctx, QString& aviso)
{
    aviso.clear();
    const QString suma = QStringLiteral("El valor de la suma de los créditos no puede ser mayor que el Impuesto unico");
    if (from(ctx, "201410")) {
        if (c.tnoBase < c.tnoCred + c.tnoCred751) {
            aviso = suma;
            c.tnoCred = reg.ImpUni_CRED = r(c.tnoBase);
            c.tnoCred751 = reg.ndvariable751 = 0;
        }
    } else if (c.tnoBase < c.tnoCred) {
        aviso = suma;
        c.tnoCred = reg.ImpUni_CRED = r(c.tnoBase);
    }
}
