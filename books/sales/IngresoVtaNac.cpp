// The rules of the national sales document entry, apart from its window: the document total, the
// recalculation after an amount field is left (its questions and notices go through the message service),
// which amount fields each document type and amount column opens, the number suggestion and the duplicate
// checks.

#include "books/sales/IngresoVtaNac.h"

#include "books/sales/LibroVentas.h"
#include "books/sales/NumeracionVtaNac.h"
#include "books/sales/OtrosImptosVenta.h"
#include "books/store/AniosAnteriores.h"
#include "books/store/CuentasDescuentos.h"
#include "common/Conversions.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"
#include "session/BooksState.h"

#include <cmath>

using vt::msg::Answer;
using vt::msg::Buttons;
using vt::msg::Icon;
using vt::msg::MsgBox;

namespace vt::books::sales {

namespace {

// The ceiling of a plain amount field, twelve nines. A field composed from a detail gets the
// fifteen nines of the next constant instead. Both stay below 2^53, so a double holds them to the
// unit.
constexpr double kMaxImpto = 999999999999.0;
constexpr double kMaxComposicion = 999999999999999.0;
const QString kAjustar = QStringLiteral("¿Desea ajustar el valor ingresado a dicho monto?");

QString text(double v) { return vt::locale::CStr(v); }
QString fmt(double v) { return vt::locale::formatAmount(v); }

// These types take the absolute value of their total and are exempt from the checks that hold VAT
// and other taxes to the net amount.
bool notaDebCred(int16_t t) { return t == 1 || t == 2 || t == 6; }

bool pregunta(const QString& texto) { return MsgBox(texto, Buttons::YesNo, Icon::Question) == Answer::Yes; }
void aviso(const QString& texto) { MsgBox(texto, Buttons::Ok, Icon::Information); }

// 65 % of a base in whole units: the rebate of construction companies.
double tope65(double base)
{
    double tope = 0;
    // The cap comes back through the third argument. A cap of 0 has its own meaning for the
    // callers: the rebate is removed without a question.
    TopeImptoAdicional(13, base, tope);
    return tope;
}

// The other-tax columns in the order of the other-taxes dialog's fields 0 to 9.
std::array<double*, 10> columnasOtrosImptos(RegVtaNac& r)
{
    // The pointers lead into the caller's record, so writing through them changes it, and they
    // last only as long as it does. prepararDetalleMonto and leerDetalleMonto pair them by
    // position with the dialog's amounts, so a changed order would swap taxes.
    return {&r.ndBase_c522,  &r.ndImpto_c522, &r.ndBase_c526,  &r.ndImpto_c526, &r.ndImpto_c113,
            &r.ndImpto_c577, &r.ndImpto_c32,  &r.ndImpto_c150, &r.ndImpto_c146, &r.ndvariable752};
}

// Last step of every recalculation: copies the VAT fields into the record, where the next call
// finds them as the previous values, then refreshes the total. The record keeps the rebate
// positive; the screen shows it negative except for type 3. The sign must be settled before the
// total, which adds field 6 as it stands.
void finComun(RecalculoVtaNac& r, RegVtaNac& regDoc, int16_t tipo)
{
    CamposMonto& f = r.campos;
    regDoc.ndRebaja65 = std::abs(f[6]);
    regDoc.ndIVA = f[2];
    regDoc.ndIVAIrrecuperable = f[5];
    regDoc.ndIVARetenido = f[8];
    if (f[6] > 0)
        f[6] = tipo == 3 ? f[6] : -f[6];
    f[7] = totalDocumentoVtaNac(f, tipo);
}

// Both limits are imposed without asking, in this order. For type 5 with VAT 1900, net 1000 and
// 2500 typed, the first lowers it to 1900 and the second to 1000. With no net amount the second is
// skipped, or it would wipe the withholding.
void chequeoIvaRetenido(double& ret, double iva, double net, int16_t tipo)
{
    if (ret > iva) {
        aviso(QStringLiteral("El Monto por recargo de IVA Retenido es superior al IVA registrado.\nPara este caso el "
                             "valor equivale a ")
              + fmt(iva) + QStringLiteral(". Se ajustará valor ingresado."));
        ret = iva;
    }
    if (ret > net && tipo == 5 && net > 0) {
        aviso(QStringLiteral("El Monto por Recargo de IVA Retenido no debe superar el Monto Afecto. Se ajustará su "
                             "valor."));
        ret = net;
    }
}

// The rebate against the VAT once a VAT amount changed. From 2019 the rebate is 12.35 % of the
// net plus exempt amounts, the same cap as when it is typed directly.
void chequeoRebaja(double& reb, double iva, double irr, double net, double exe, int16_t tipo, const QString& periodo)
{
    const QString m = tipo == 2 || tipo == 6
                          ? QStringLiteral("La 'Rebaja del 65%' supera el 0,65 de la Suma del Monto del IVA mas el "
                                           "IVA Irrecuperable.  El valor máximo es de : ")
                          : QStringLiteral("La 'Rebaja del 65%' supera el 0,65 del Monto del IVA.  El valor máximo es "
                                           "de : ");
    // periodo is compared as text, which gives date order because it is written as four digits of
    // year and two of month. With net 100000 and nothing exempt the newer cap is 12350.
    const double cap = periodo >= QStringLiteral("201901") ? 0.1235 * (net + exe) : tope65(iva + irr);
    if (!(reb > cap))
        return;
    if (cap == 0) {
        aviso(m + text(cap));
        reb = 0;
    } else if (pregunta(m + text(cap) + QLatin1Char('\n') + kAjustar)) {
        // Refusing the cap keeps the typed rebate as long as it does not exceed the two VAT
        // amounts together. With VAT 19000 and a cap of 12350, a refused 15000 stays, while a
        // refused 20000 falls to 19000.
        reb = cap;
    } else if (iva + irr < reb) {
        aviso(tipo == 2 || tipo == 6 ? QStringLiteral("El Monto por Rebaja no puede ser superior a la suma de Monto "
                                                      "IVA e IVA Irrecuperable. Se ajustará monto.")
                                     : QStringLiteral("El Monto por Rebaja no puede ser superior al Monto IVA. Se "
                                                      "ajustará monto."));
        reb = iva + irr;
    }
}

// valor is the figure the field receives on a yes. In the combined case the caller has already
// taken the other VAT amount off it.
QString sobreTasa(const QString& que, double tasa, double valor)
{
    return QStringLiteral("El Monto por recargo de ") + que + QStringLiteral(" es superior al ") + text(tasa)
           + QStringLiteral("% sobre el Monto Afecto.\nPara este caso el valor equivale a ") + fmt(valor)
           + QStringLiteral(".\n") + kAjustar;
}

const QString kMasIrr = QStringLiteral("IVA más IVA Irrecuperable");
const QString kSuperaMasIrr =
    QStringLiteral("El Monto por Recargo de IVA más IVA Irrecuperable no debe superar el Monto Afecto. Se ajustará "
                   "su valor.");

} // namespace

// Field 7, the total itself, is not read. Withheld VAT is subtracted, and the rebate lowers the
// sum because it is held negative; for type 3 it is left out. Net 100000, VAT 19000 and rebate
// -12350 give 106650.
double totalDocumentoVtaNac(const CamposMonto& f, int16_t tipo)
{
    double suma = f[0] + f[1] + f[2] + f[3] + f[4] + f[5] + (tipo == 3 ? 0 : f[6]) - f[8];
    return notaDebCred(tipo) ? std::abs(suma) : suma;
}

// The second condition covers January to March of later years: month 2 of 2009 fails the first
// test but is past April 2008, while month 3 of 2008 fails both.
bool desdeAbril2008(int16_t anio, int16_t mes) { return (anio > 2007 && mes > 3) || anio > 2008; }

// The 522 and 526 columns survive with their bases. With 300 and 200 in them the new total is 500,
// which the callers then copy to field 3.
void limpiarOtrosImpuestos(RegVtaNac& regDoc)
{
    regDoc.ndImpto_c113 = regDoc.ndImpto_c577 = regDoc.ndImpto_c32 = regDoc.ndImpto_c150 = regDoc.ndImpto_c146 = 0;
    regDoc.ndvariable752 = regDoc.ndOtroImpto = 0;
    // The kept columns still count in the saved total, so the field shows both.
    regDoc.ndTotOtrosImpto = regDoc.ndImpto_c522 + regDoc.ndImpto_c526;
}

// indice is the field just left. The checks work on rounded copies, with the rebate as a positive
// magnitude, and compare them with what regDoc kept from the previous pass to tell a real change
// from merely leaving the field. Whatever the case does, even an early break, finComun closes the
// call.
void RecalcularMontos(int indice, RecalculoVtaNac& r, RegVtaNac& regDoc, int16_t tipo, double tasaIva,
                      const QString& periodo)
{
    CamposMonto& f = r.campos;
    const double exe = Redondear(f[1], 0);
    const double net = Redondear(f[0], 0);
    double iva = Redondear(f[2], 0);
    double irr = Redondear(f[5], 0);
    double ret = Redondear(f[8], 0);
    double reb = std::abs(Redondear(f[6], 0));
    // The VAT that belongs to the net amount: 19 on 100000 gives 19000. A zero or negative net
    // gives 0.
    double calc = net > 0 ? Redondear(tasaIva / 100.0 * net, 0) : 0;

    switch (indice) {
    case 0:
        // VAT is derived again only when the net amount differs from the stored one; otherwise
        // passing through the field would overwrite a VAT corrected by hand. A new net also
        // discards the non-recoverable VAT and the rebate, which rested on the old one.
        if (regDoc.ndTotNeto != net) {
            if (f[3] != 0 && !notaDebCred(tipo) && f[0] < f[3]) {
                limpiarOtrosImpuestos(regDoc);
                f[3] = regDoc.ndTotOtrosImpto;
            }
            f[2] = calc;
            f[5] = 0;
            f[6] = 0;
            // Type 8 withholds the whole VAT, so the two cancel in the total: net 100000 with VAT
            // 19000 and 19000 withheld adds up to 100000.
            f[8] = tipo == 8 ? calc : 0;
        }
        regDoc.ndTotNeto = net;
        break;
    case 2:
    case 5:
    case 8: {
        if (net == 0) {
            // The flag lives in r, so the question comes once for as long as the caller keeps that
            // object, not at each VAT field.
            if (!r.avisoSinAfecto) {
                r.avisoSinAfecto = true;
                if (pregunta(QStringLiteral("Ud. no ha ingresado Monto Afecto para este documento.\n¿Desea ingresar "
                                            "dicho monto?"))) {
                    regDoc.ndIVA = regDoc.ndIVAIrrecuperable = regDoc.ndIVARetenido = 0;
                    f[2] = f[5] = f[8] = f[6] = 0;
                    r.foco = 0;
                    // The user goes to type the net amount; nothing typed is left to check.
                    break;
                }
            }
            // Without a net amount the rate would allow 0 and any VAT would be refused. Taking the
            // typed amounts themselves as the allowance lets them pass the rate check.
            calc = iva + irr + ret;
        }
        // Amounts equal to those of the last pass have already been questioned; without this exit
        // the user would have to answer again each time the field is left.
        if (iva == regDoc.ndIVA && irr == regDoc.ndIVAIrrecuperable && ret == regDoc.ndIVARetenido)
            break;
        // The VAT and the non-recoverable VAT share the rate: the one left is adjusted against what
        // the other leaves of it.
        const auto ajustarContraTasa = [&](double& propio, double otro, const QString& nombre) {
            // With rate 19, net 100000 and 5000 in the other field, typing 16000 makes 21000
            // against 19000. A yes sets 14000. A no keeps 16000, because the sum is still within
            // the net amount; only beyond that is the field cut without asking, and not for types
            // 1, 2 and 6.
            if (propio + otro <= calc)
                return;
            if (otro == 0) {
                if (pregunta(sobreTasa(nombre, tasaIva, calc)))
                    propio = calc;
                if (propio > net && !notaDebCred(tipo)) {
                    aviso(QStringLiteral("El Monto por Recargo de ") + nombre
                          + QStringLiteral(" no debe superar el Monto Afecto. Se ajustará su valor."));
                    propio = net;
                }
            } else {
                // The other amount alone can exceed the allowance; the floor of 0 keeps the
                // proposal from turning negative.
                const double c2 = std::max(0.0, calc - otro);
                if (pregunta(sobreTasa(kMasIrr, tasaIva, c2)))
                    propio = c2;
                if (propio + otro > net && !notaDebCred(tipo)) {
                    aviso(kSuperaMasIrr);
                    propio = std::max(0.0, net - otro);
                }
            }
        };
        if (indice == 2) {
            ajustarContraTasa(iva, irr, QStringLiteral("IVA"));
            // This has to follow the VAT adjustment, since a lowered VAT can leave the withholding
            // above it: VAT cut to 10000 brings a withholding of 15000 down to 10000 as well.
            chequeoIvaRetenido(ret, iva, net, tipo);
            f[8] = ret;
            f[2] = iva;
        } else if (indice == 5) {
            ajustarContraTasa(irr, iva, QStringLiteral("IVA Irrecuperable"));
            f[5] = irr;
        } else {
            chequeoIvaRetenido(ret, iva, net, tipo);
            f[8] = ret;
        }
        const double antes = reb;
        chequeoRebaja(reb, iva, irr, net, exe, tipo, periodo);
        // reb is a magnitude, so it goes back negated, and only when the check changed it; an
        // untouched rebate keeps its field as it was.
        if (reb != antes)
            f[6] = -reb;
        break;
    }
    case 3:
        // The same limit as when the net amount changes, here with a notice because the user has
        // just entered the excess. The amount typed is not trimmed: the detail is cleared, and
        // field 3 shows what remains in the 522 and 526 columns.
        if (!notaDebCred(tipo) && f[3] != 0 && f[0] < f[3]) {
            aviso(QStringLiteral("El Monto por Otros Impuestos no puede superar el Monto Afecto. Se eliminarán los "
                                 "montos por otros imptos. ingresados."));
            limpiarOtrosImpuestos(regDoc);
            f[3] = regDoc.ndTotOtrosImpto;
        }
        break;
    case 6:
        // From 2019 the base is net plus exempt, so a document without VAT can carry a rebate. The
        // cap is offered, not imposed: on a no the typed amount stays. Type 6 is not checked here,
        // nor are types 2 and 6 in earlier periods.
        if (periodo >= QStringLiteral("201901")) {
            if (tipo != 6) {
                const QString m = QStringLiteral("La 'Rebaja del 65%' supera el 12,35% (Monto Afecto + el Monto "
                                                 "Exento).  El valor máximo es de : ");
                const double cap = 0.1235 * (net + exe);
                if (reb > cap) {
                    aviso(m + text(cap));
                    if (pregunta(m + text(cap) + QLatin1Char('\n') + kAjustar))
                        reb = cap;
                }
            }
        } else if (tipo != 2 && tipo != 6) {
            const QString m =
                QStringLiteral("La 'Rebaja del 65%' supera el 0,65 del Monto del IVA.  El valor máximo es de : ");
            const double cap = tope65(iva + irr);
            if (reb > cap) {
                if (cap == 0) {
                    aviso(m + text(cap));
                    reb = 0;
                } else if (pregunta(m + text(cap) + QLatin1Char('\n') + kAjustar)) {
                    reb = cap;
                } else if (iva + irr < reb) {
                    aviso(QStringLiteral("El Monto por Rebaja no puede ser superior al Monto IVA. Se ajustará "
                                         "monto."));
                    reb = iva + irr;
                }
            }
        }
        // Gives the magnitude back its screen sign: negative so that the total drops by it,
        // positive for type 3, whose total ignores it.
        f[6] = tipo == 3 ? reb : -reb;
        break;
    // Leaving the exempt amount or the surcharge needs no check; the shared ending still brings
    // the total up to date.
    default: break;
    }
    finComun(r, regDoc, tipo);
}

// Loads the shared buffers gDocVtaNac and gOtrosImptosVenta with what the detail of one amount
// field starts from; leerDetalleMonto takes the result back from them. The document's keys and net
// amount are copied before any check, so gDocVtaNac has changed even when the answer is false.
// foco is -1 unless a field must be filled in first.
bool prepararDetalleMonto(int indice, const CamposMonto& f, RegVtaNac& regDoc, int16_t tipoDoc, const QString& periodo,
                          int& foco)
{
    foco = -1;
    RegVtaNac& d = gDocVtaNac;
    d.nlNumItem = regDoc.nlNumItem;
    d.nlNumItemSuc = regDoc.nlNumItemSuc;
    d.nMesWrk = regDoc.nMesWrk;
    d.nbTipoDoc = regDoc.nbTipoDoc;
    d.ndTotNeto = f[0];
    switch (indice) {
    case 8:
        if (f[2] + f[5] + f[3] == 0) {
            aviso(QStringLiteral("Para ingresar detalle de IVA RETENIDO la suma entre 'IVA', 'IVA Irrecuperable' y "
                                 "'Otros Impuestos' debe ser mayor que cero."));
            foco = 2;
            return false;
        }
        d.ndIVARetenido = f[8];
        d.ndIVA = f[2];
        d.ndIVAIrrecuperable = f[5];
        d.ndTotOtrosImpto = f[3];
        d.ndIVARetTotal = regDoc.ndIVARetTotal;
        d.ndIVARetPar = regDoc.ndIVARetPar;
        return true;
    case 0:
    case 1: d.ndTotExento = f[1]; return true;
    case 3: {
        OtrosImptosVenta& o = gOtrosImptosVenta;
        o.nLibro = 40;
        o.nTipoDoc = regDoc.nbTipoDoc;
        o.ndMontoAfecto = f[0];
        if (f[0] == 0 && tipoDoc != 1 && tipoDoc != 2) {
            aviso(QStringLiteral("Para ingresar detalle de Otros Impuestos debe ingresar Monto Afecto."));
            return false;
        }
        const auto cols = columnasOtrosImptos(regDoc);
        // An emptied field means the user dropped these taxes, so the record's columns are cleared
        // before they are copied; otherwise the detail would open with the old amounts.
        if (f[3] == 0) {
            for (double* c : cols)
                *c = 0;
            regDoc.ndOtroImpto = regDoc.ndTotOtrosImpto = 0;
        }
        // The tenth amount takes part from October 2014 on. leerDetalleMonto must use the same
        // limit, or it would bring back an amount that was not loaded here.
        const int hasta = periodo >= QStringLiteral("201410") ? 10 : 9;
        for (int i = 0; i < hasta; ++i)
            o.ndMonto[static_cast<size_t>(i)] = *cols[static_cast<size_t>(i)];
        o.ndTotal = regDoc.ndTotOtrosImpto;
        return true;
    }
    case 4:
        if (f[0] == 0 && tipoDoc != 1 && tipoDoc != 2) {
            aviso(QStringLiteral("Para ingresar detalle de Otros Impuestos debe ingresar Monto Afecto."));
            return false;
        }
        // As with the other taxes, a field set to 0 discards the breakdown stored behind it.
        if (f[4] == 0)
            regDoc.ndTotRecargo = regDoc.ndBaseHarina = regDoc.nd12Harina = regDoc.ndBaseCarne = regDoc.nd5Carne = 0;
        d.ndTotRecargo = regDoc.ndTotRecargo;
        d.ndBaseHarina = regDoc.ndBaseHarina;
        d.nd12Harina = regDoc.nd12Harina;
        d.ndBaseCarne = regDoc.ndBaseCarne;
        d.nd5Carne = regDoc.nd5Carne;
        return true;
    default: return false;
    }
}

// Takes the detail back into the fields and the record. The answer is true only when the net
// amount came back different, the one case in which the VAT has to be derived again.
bool leerDetalleMonto(int indice, CamposMonto& f, RegVtaNac& regDoc, const QString& periodo)
{
    const RegVtaNac& d = gDocVtaNac;
    switch (indice) {
    case 8:
        f[8] = d.ndIVARetenido;
        regDoc.ndIVARetTotal = d.ndIVARetTotal;
        regDoc.ndIVARetPar = d.ndIVARetPar;
        return false;
    case 0:
        if (f[0] != d.ndTotNeto) {
            // regDoc keeps the old net amount on purpose: RecalcularMontos finds the change by
            // comparing the two, and updating the record here would make it skip the new VAT.
            f[0] = d.ndTotNeto;
            return true;
        }
        return false;
    case 1:
        // The record is set here too because RecalcularMontos does not store the exempt amount.
        regDoc.ndTotExento = d.ndTotExento;
        f[1] = d.ndTotExento;
        return false;
    case 3: {
        const auto cols = columnasOtrosImptos(regDoc);
        const int hasta = periodo >= QStringLiteral("201410") ? 10 : 9;
        for (int i = 0; i < hasta; ++i)
            *cols[static_cast<size_t>(i)] = gOtrosImptosVenta.ndMonto[static_cast<size_t>(i)];
        f[3] = gOtrosImptosVenta.ndTotal;
        return false;
    }
    case 4:
        regDoc.ndBaseHarina = d.ndBaseHarina;
        regDoc.nd12Harina = d.nd12Harina;
        regDoc.ndBaseCarne = d.ndBaseCarne;
        regDoc.nd5Carne = d.nd5Carne;
        f[4] = d.ndTotRecargo;
        return false;
    default: return false;
    }
}

// Turns the columns of the book into field states. It first rebuilds the column numbers in e,
// where -1 means the column is not in use, then opens, closes and limits the fields from them.
// HabilitarEntrada relies on those numbers, so this has to run before it.
void AjustarCamposPorColumnas(EstadoVtaNac& e, ColumnasVenta& columnas, const RegVtaNac& regDoc, int16_t tipo,
                              const QString& periodo)
{
    e.bCompAfectoExento = e.bCompOtrosImp = false;
    e.nColAfecto = e.nColExento = e.nColOtrosImp = e.nColRecargo = e.nColRebaja65 = e.nColIvaRet = -1;
    for (int16_t slot = 1; slot <= 16; ++slot) {
        ColumnaVenta& c = columnas[slot];
        double monto = 0;
        switch (slot) {
        case 1: monto = regDoc.ndTotNeto; break;
        case 2: monto = regDoc.ndTotExento; break;
        case 11: monto = regDoc.nd12Harina; break;
        case 12: monto = regDoc.nd5Carne; break;
        case 13: monto = regDoc.ndRebaja65; break;
        case 14: monto = regDoc.ndIVARetenido; break;
        default: break;
        }
        // A document may hold an amount in a column since switched off. The column is opened again
        // so the amount stays within reach, and the change remains in the caller's columnas.
        if (c.habilitado != 1 && monto > 0)
            c.habilitado = 1;
        if (c.habilitado != 1)
            continue;
        switch (slot) {
        case 1: e.nColAfecto = 1; break;
        case 2: e.nColExento = 2; break;
        case 11:
        // Both surcharge columns feed field 4. If both are open the number kept is 12, which is
        // enough because the readers only test for -1.
        case 12: e.nColRecargo = slot; break;
        case 13: e.nColRebaja65 = 13; break;
        case 14: e.nColIvaRet = 14; break;
        default: break;
        }
        if (slot == 1 || slot == 2)
            c.cuentas = HayCuentasTipo(2, 0, 1) == 1 ? 1 : -1;
    }
    // The lower ceiling is set first and raised below for the fields that turn out to be composed;
    // the other order would undo those raises.
    for (int i : {0, 2, 3, 4, 5, 6})
        e.campo[static_cast<size_t>(i)].maximo = kMaxImpto;
    auto& f = e.campo;
    // Without a net column nothing that depends on the net amount can be entered. The exempt field
    // depends on its own column and closes only if that is missing too.
    if (e.nColAfecto == -1) {
        for (int i : {0, 2, 3, 4, 5, 6, 8})
            f[static_cast<size_t>(i)].habilitado = f[static_cast<size_t>(i)].composicion = false;
        if (e.nColExento == -1)
            f[1].habilitado = f[1].composicion = false;
    } else {
        if (tipo != 3) {
            f[0].habilitado = true;
            f[0].composicion = columnas[1].cuentas == 1;
            if (f[0].composicion) {
                e.bCompAfectoExento = true;
                f[0].maximo = kMaxComposicion;
            }
        }
        if (e.nColExento == -1) {
            f[1].habilitado = false;
        } else {
            f[1].habilitado = true;
            f[1].composicion = columnas[2].cuentas == 1;
            if (f[1].composicion) {
                e.bCompAfectoExento = true;
                f[1].maximo = kMaxComposicion;
            }
        }
        if (tipo != 3) {
            e.bCompOtrosImp = true;
            f[3] = {true, true, kMaxComposicion};
            if (tipo != 5 && tipo != 8) {
                if (e.nColRecargo == -1)
                    f[4].habilitado = false;
                else
                    f[4] = {true, true, kMaxComposicion};
            }
        }
        if (tipo != 3 && tipo != 5 && tipo != 8) {
            // AjustarIvaPorTipo closes the rebate for every type, so after a type change this is
            // where it opens again, provided column 13 is in use.
            f[6].habilitado = e.nColRebaja65 != -1;
        }
        if (tipo == 5)
            f[8].habilitado = e.nColIvaRet != -1;
    }
    // From 2019 the cap also counts the exempt amount, so an exempt invoice can have a rebate.
    // Being last, this holds even when there is no net column.
    if (tipo == 3 && periodo >= QStringLiteral("201901"))
        f[6].habilitado = true;
}

// Opens or closes the entry as a whole, for instance for a voided document. It reads the column
// numbers and composition switches in e, so that most fields without a column are not opened by
// it.
void HabilitarEntrada(EstadoVtaNac& e, bool hab, int16_t tipo)
{
    auto& f = e.campo;
    if (tipo == 3) {
        for (int i : {0, 2, 3, 5, 8})
            f[static_cast<size_t>(i)].habilitado = false;
        f[1].habilitado = f[4].habilitado = hab;
    }
    if (e.bCompAfectoExento) {
        if (e.nColAfecto != -1 && tipo != 3)
            f[0].habilitado = f[0].composicion = hab;
        if (e.nColExento != -1)
            f[1].habilitado = f[1].composicion = hab;
    } else {
        f[0].habilitado = hab;
        f[1].habilitado = hab;
    }
    if (tipo != 3)
        f[2].habilitado = f[5].habilitado = hab;
    // The other taxes are composed whenever the switch is on (no single column is ever chosen),
    // and a voided document must not keep them, or its withheld VAT, open.
    if (e.bCompOtrosImp) {
        if (tipo != 3)
            f[3].habilitado = f[3].composicion = hab;
    } else if (e.nColOtrosImp != -1) {
        f[3].habilitado = hab;
    }
    if (tipo != 3 && e.nColRecargo != -1)
        f[4].habilitado = f[4].composicion = hab;
    if (e.nColRebaja65 != -1 && tipo != 3)
        f[6].habilitado = hab;
    // Type 5 depends on its column for the withheld VAT; types 1, 2 and 6 open the field without
    // one.
    if ((e.nColIvaRet != -1 && tipo == 5) || tipo == 1 || tipo == 2 || tipo == 6)
        f[8].habilitado = hab;
}

// Sets the two VAT labels with their fields and clears the amounts the type cannot keep, so that a
// hidden field does not go on counting in the total. Type 8 keeps its withheld VAT here, as it is
// derived from the net amount.
void AjustarIvaPorTipo(EstadoVtaNac& e, CamposMonto& f, int16_t tipo)
{
    auto& c = e.campo;
    if (tipo == 1 || tipo == 2 || tipo == 5 || tipo == 6) {
        e.etiquetaIvaRetenido = true;
        c[8].habilitado = c[8].composicion = true;
        f[8] = 0;
        e.etiquetaIrrecuperable = true;
        c[5].habilitado = true;
    } else if (tipo == 8) {
        e.etiquetaIvaRetenido = true;
        c[8].habilitado = true;
        f[4] = 0;
        e.etiquetaIrrecuperable = false;
        c[5].habilitado = false;
        f[5] = 0;
        f[6] = 0;
    } else {
        e.etiquetaIvaRetenido = false;
        c[8].habilitado = c[8].composicion = false;
        f[8] = 0;
        e.etiquetaIrrecuperable = false;
        c[5].habilitado = false;
        f[5] = 0;
    }
    c[6].habilitado = false;
}

// Brings fields, record and labels in line with a newly chosen type. The steps build on each
// other: amounts foreign to the type are cleared, fields are opened broadly, and the VAT and
// column rules then narrow that.
void AjustarPorTipo(EstadoVtaNac& e, CamposMonto& f, RegVtaNac& regDoc, ColumnasVenta& columnas, int16_t tipo,
                    bool desdeAbril, const QString& periodo)
{
    auto& c = e.campo;
    e.noGiroVisible = e.inmuebleVisible = false;
    const bool inmuebles = periodo >= QStringLiteral("201601");
    if (tipo == 5 || tipo == 8) {
        e.nulaHabilitada = false;
        regDoc.nd12Harina = regDoc.nd5Carne = regDoc.ndIVAIrrecuperable = regDoc.ndRebaja65 = 0;
        f[4] = f[5] = f[6] = f[8] = 0;
        c[4].habilitado = c[5].habilitado = c[6].habilitado = false;
        c[8].habilitado = tipo == 5;
        for (int i : {0, 2, 3, 4, 5, 6})
            c[static_cast<size_t>(i)].composicion = false;
    } else {
        e.nulaHabilitada = true;
    }
    if (tipo == 3) {
        regDoc.ndTotNeto = 0;
        // Item number 0 skips the call; with any other number it is made at once, while the type
        // is being switched.
        if (regDoc.nlNumItem != 0)
            EliminarDetVtaNac(regDoc.nlNumItem, 0);
        regDoc.ndIVA = regDoc.ndIVARetenido = regDoc.ndIVAIrrecuperable = regDoc.ndTotOtrosImpto = 0;
        regDoc.ndImpto_c113 = regDoc.ndImpto_c577 = regDoc.ndImpto_c32 = regDoc.ndImpto_c150 = 0;
        regDoc.ndImpto_c146 = regDoc.ndBase_c526 = regDoc.ndImpto_c526 = regDoc.ndvariable752 = 0;
        // The total adds the 522 tax too: an exempt invoice carries none of it.
        regDoc.ndBase_c522 = regDoc.ndImpto_c522 = 0;
        regDoc.ndOtroImpto = regDoc.nd12Harina = regDoc.nd5Carne = 0;
        // Field 1 is missing from the list because the exempt amount is what this type keeps.
        for (int i : {0, 2, 3, 4, 5, 6, 8}) {
            f[static_cast<size_t>(i)] = 0;
            c[static_cast<size_t>(i)].composicion = false;
        }
        for (int i : {0, 2, 3, 4, 5, 8})
            c[static_cast<size_t>(i)].habilitado = false;
        e.noGiroVisible = desdeAbril;
        e.inmuebleVisible = inmuebles;
    }
    const auto habilitaMontos = [&] {
        // The column numbers are still those of the previous AjustarCamposPorColumnas run; the
        // call further down renews them and has the last word on these fields.
        if (e.nColAfecto == -1)
            return;
        c[0].habilitado = c[2].habilitado = c[5].habilitado = true;
        if (e.nColOtrosImp != -1)
            c[3].habilitado = true;
        if (e.nColRecargo != -1)
            c[4].habilitado = true;
        if (e.nColRebaja65 != -1)
            c[6].habilitado = true;
        if (e.nColIvaRet != -1)
            c[8].habilitado = true;
    };
    if (tipo == 0 || tipo == 1 || tipo == 4 || tipo == 7 || tipo == 8) {
        habilitaMontos();
        if (tipo == 0 || tipo == 1)
            e.noGiroVisible = desdeAbril;
        if (inmuebles)
            e.inmuebleVisible = tipo == 0;
    } else if (tipo == 2 || tipo == 5 || tipo == 6) {
        habilitaMontos();
        e.noGiroVisible = desdeAbril;
    }
    AjustarIvaPorTipo(e, f, tipo);
    AjustarCamposPorColumnas(e, columnas, regDoc, tipo, periodo);
    // The total comes last because the steps above set amounts to 0 directly, without passing
    // through RecalcularMontos.
    f[7] = totalDocumentoVtaNac(f, tipo);
}

// Returns 0 when no number is found. Last year's books are consulted only if anterior is set and
// this year gave nothing, so numbering can continue across the year change.
double ultimoNumeroVtaNac(int32_t sucursal, int16_t tipo, bool bDocE, bool anterior)
{
    double n = 0;
    MaxNumDocVtaNac(sucursal, tipo, n, bDocE);
    if (n == 0 && anterior)
        MaxNumDocVtaNacAnterior(sucursal, tipo, n, bDocE);
    return n;
}

// Answers 0 when such a summed entry is already registered, 1 when there is none and -1 when a
// query failed. Failures show only in gNumErrBD, so it is cleared first and tested after each
// query, before the result is believed.
int Busca_Dctos_AT_2008(const ClaveVtaNac& c)
{
    gNumErrBD = 0;
    const auto fallo = [] { return gNumErrBD != 0; };
    switch (c.tipo) {
    case 0:
    case 1:
    case 2:
    case 3: {
        const double n = ContarVtaNacTipoMes(c.sucursal, c.mes, c.actividad, c.tipo, c.delGiro, c.bDocE, c.inmueble);
        if (fallo())
            return -1;
        return n >= 1 ? 0 : 1;
    }
    case 5: {
        const double n = ContarVtaNacTipoMes(c.sucursal, c.mes, c.actividad, 5, c.delGiro, c.bDocE, false);
        if (fallo())
            return -1;
        if (n < 1)
            return 1;
        // For type 5 the count alone does not decide: VAT and withheld VAT are compared as well.
        // Equal amounts, such as 19000 and 19000, pass "0"; 19000 with 10000 withheld passes "1".
        const bool existe =
            ExistenVtaFacCompraRetIva(c.sucursal, c.mes, c.actividad, 5, c.iva, c.ivaRetenido,
                                      c.iva != c.ivaRetenido ? QStringLiteral("1") : QStringLiteral("0"));
        if (fallo())
            return -1;
        return existe ? 0 : 1;
    }
    case -1: return 0;
    default: return 1;
    }
}

// True lets the entry go on. A false may mean a failed query, a refusal or a duplicate number;
// only the last also sets renumerado, which otherwise stays -1, so the caller can tell a new
// number from a plain stop.
bool ValidarNumeroDocumento(const ClaveVtaNac& c, const RegVtaNac& regDoc, double& renumerado)
{
    renumerado = -1;
    const auto falla = [] {
        MsgBox(gMensaje, Buttons::Ok, Icon::Critical);
        return false;
    };
    if (c.totalizado) {
        if (c.desdeAbril) {
            const int r = Busca_Dctos_AT_2008(c);
            if (r < 0)
                return falla();
            // A summed entry found from April 2008 on can be modified if the user agrees; the
            // earlier rule further down refuses it outright. In both, escrito lets the entry
            // through without asking.
            if (r == 0 && !c.escrito)
                return pregunta(QStringLiteral("Ya se encuentra registrado el tipo de documento en forma totalizada "
                                               "con este numero de documento. ¿ Desea modificarlo ?"));
            return true;
        }
        gNumErrBD = 0;
        const bool existe = ExisteVtaNacTipoMes(c.sucursal, c.mes, c.actividad, c.tipo, c.delGiro, c.bDocE);
        if (gNumErrBD != 0)
            return falla();
        if (existe && !c.escrito) {
            aviso(QStringLiteral("Ya se encuentra registrado el tipo de documento en forma totalizada. Seleccione "
                                 "otro Tipo de Documento."));
            return false;
        }
        return true;
    }
    const QString numero = c.numero.trimmed();
    // A document that keeps its type, number and electronic mark would find itself in the
    // duplicate search, so it passes beforehand.
    if (regDoc.nbTipoDoc == c.tipo && numero == regDoc.nlNumDoctxt.trimmed() && regDoc.bDocE == c.bDocE)
        return true;
    const uint8_t giro = regDoc.nlNumItem == 0 ? c.delGiro : 3;
    // Last year's books are a courtesy check: a missing or unreadable file does not stop the save.
    bool duplicado = ExisteVentaNacAnterior(c.tipo, numero, c.bDocE, c.rut, 3);
    if (!duplicado) {
        gNumErrBD = 0;
        duplicado = ExisteDocVtaNac(c.tipo, numero, c.bDocE, c.rut, giro);
        if (gNumErrBD != 0)
            return falla();
    }
    if (!duplicado)
        return true;
    aviso(QStringLiteral("El número de documento asignado al RUT, ya se encuentra registrado para el documento "
                         "seleccionado.\nSe le asignará un nuevo número de documento."));
    renumerado = ultimoNumeroVtaNac(c.sucursal, c.tipo, c.bDocE, true) + 1;
    // An establishment without numbers of its own, or a number taken last year, would be given the
    // refused number again and again.
    if (QString::number(renumerado, 'f', 0) == numero)
        renumerado = NumeroLibreVtaNac(c.tipo, c.bDocE);
    // The answer is false even with a new number at hand: the document has not been checked under
    // it yet.
    return false;
}

QString claveNumeroSugerido(int16_t tipo)
{
    // The position in the table is the document type, 0 to 6, so entries cannot be reordered.
    // Other types, 7 and 8 included, get an empty key.
    static const char* const claves[] = {"NumFacturaSug", "NumNotaDebSug", "NumNotaCreSug", "NumFacExenSug",
                                         "NumOtroDocSug", "NumFacCompSug", "NumNCValeSug"};
    return tipo >= 0 && tipo <= 6 ? QString::fromLatin1(claves[tipo]) : QString();
}

} // namespace vt::books::sales
