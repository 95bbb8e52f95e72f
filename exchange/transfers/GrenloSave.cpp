// Writing the totals slots of the transfer into the books: one month-total row per slot, the month's
// document counts and the single tax on wages.

#include "exchange/transfers/internal/GrenloSave.h"

#include "books/purchases/ComprasStore.h"
#include "books/remunerations/RemStore.h"
#include "books/sales/BoletasDevoluciones.h"
#include "books/sales/VentasExp.h"
#include "books/sales/VentasNac.h"
#include "books/store/BooksSession.h"
#include "books/store/ValoresMensuales.h"
#include "books/withholdings/Retenciones.h"
#include "form29/CodeStore.h"
#include "form29/F29Base.h"
#include "form29/feed/BookTotalsFile.h"
#include "form29/feed/FeedSteps.h"
#include "form29/recalc/Recalculation.h"
#include "platform/db/Database.h"
#include "platform/msg/Messages.h"
#include "session/BooksState.h"
#include "session/Period.h"

#include <cmath>

namespace vt::exchange {
namespace {

// Branch number stamped on the rows and monthly values written here, so the totals land on one
// branch.
constexpr int32_t kCasaMatriz = 1;
// Fills the RUT column of the purchase, national sale, withholding and wage rows, which are sums
// over many documents and so have no single counterpart.
const QString kRutTotales = QStringLiteral("TTTTTTTTT");

// Callers pass gMensaje or a database error text straight in. A store that fails without leaving a
// message passes an empty string, and the fallback text keeps the box from being blank.
void muestraFallo(const QString& texto)
{
    vt::msg::MsgBox(texto.isEmpty() ? QStringLiteral("No se pudo grabar el traspaso de Grenlo.") : texto,
                    vt::msg::Buttons::Ok, vt::msg::Icon::Critical);
}

// A monthly value of the head office; false after the store's own message.
bool valorMensual(int16_t libro, const char* campo, double valor)
{
    // The outcome of GrabaValorMensual is read only from this global, so it must be zeroed first;
    // an error left by an earlier call would otherwise be taken for a failure of this write.
    gNumErrBD = 0;
    GrabaValorMensual(libro, gSesionLibros.nMes, kCasaMatriz, QString::fromLatin1(campo), valor);
    return gNumErrBD == 0;
}

// The format must stay equal to the one AcumulaDocumentoGrenlo uses when it fills sFecha. Text
// that does not match gives an invalid QDate, whose month() is 0, and the row would be written
// under month 0.
QDate fechaSlot(const SlotTotales& s) { return QDate::fromString(s.sFecha, QStringLiteral("dd/MM/yyyy")); }

// Pairs a column name with the counter that fills it. A null pointer marks a column that is
// calculated instead of copied, so any reader must test it before dereferencing.
struct CampoCompra {
    const char* campo;
    int32_t ContadoresTraspaso::*contador;
};
constexpr CampoCompra kCamposCompra[] = {
    {"ndNumDocElec", &ContadoresTraspaso::gNumDocElec},
    {"ndNumDocAfeSin", &ContadoresTraspaso::gNumDocAfeSin},
    {"ndNumDocImpSin", &ContadoresTraspaso::gNumDocImpSin},
    {"ndNumDocExeSin", &ContadoresTraspaso::gNumDocExeSin},
    {"ndNumDocFacEsp", nullptr}, // the difference below
    {"ndNumDocFcc", &ContadoresTraspaso::gNumDocFcc},
    {"ndNumDocFacAct", &ContadoresTraspaso::gNumDocFacAct},
    {"ndNumDocNCrTot", &ContadoresTraspaso::gNumDocNCrTot},
    {"ndNumDocNDeTot", &ContadoresTraspaso::gNumDocNDeTot},
    {"ndNumDocImpEsp", &ContadoresTraspaso::gNumDocImpEsp},
    {"ndNumDocImpAct", &ContadoresTraspaso::gNumDocImpAct},
    {"ndNumDocNDFcc", &ContadoresTraspaso::gNumDocNDFcc},
    {"ndNumDocNCFcc", &ContadoresTraspaso::gNumDocNCFcc},
    {"ndNumDocFcSuper", &ContadoresTraspaso::gNumDocFcSuper},
    {"ndNumDocFcINMUEBLE", &ContadoresTraspaso::gNumDocFcINMUEBLE},
};

// The sales counters are doubles, as ndCantDoc of the slot is, while the purchase counters are
// int32_t; hence two structures rather than one.
struct CampoVenta {
    const char* codigo;
    double ContadoresTraspaso::*contador;
    const char* campo;
};
constexpr CampoVenta kCamposVenta[] = {
    {"585", &ContadoresTraspaso::gNumDoc585, "ndNumDocExpCP"},
    {"586", &ContadoresTraspaso::gNumDoc586, "ndNumDocFExCP"},
    {"586BOL", &ContadoresTraspaso::gNumDoc586BOL, "ndNumDocBExCP"},
    {"714", &ContadoresTraspaso::gNumDoc714, "ndNumDocFExCP_NG"},
    {"515", &ContadoresTraspaso::gNumDoc515, "ndNumDocFCTCP"},
    {"716", &ContadoresTraspaso::gNumDoc716, "ndNumDocFacCP_NG"},
    {"110", &ContadoresTraspaso::gNumDoc110, "ndNumDocBolCP"},
    {"512", &ContadoresTraspaso::gNumDoc512, "ndNumDocNDeCP"},
    {"509", &ContadoresTraspaso::gNumDoc509, "ndNumDocNCrCP"},
    {"733", &ContadoresTraspaso::gNumDoc733, "ndNumDocNCrCP_NG"},
    {"516", &ContadoresTraspaso::gNumDoc516, "ndNumDocFCPCP"},
    {"500", &ContadoresTraspaso::gNumDoc500, "ndNumDocOtrCP"},
    {"503", &ContadoresTraspaso::gNumDoc503, "ndNumDocFacCP"},
    {"763", &ContadoresTraspaso::gNumDoc763, "ndNumDocInmueble"},
};

// Stops at the first column that fails, leaving the earlier ones written. The 3 passed as book is
// the monthly values' own numbering, in which sales are 4; the nTipoLibro of a slot uses 1 for
// purchases and 2 for sales, so the two must not be mixed.
bool GrabaCantidadesCompras(const ContadoresTraspaso& c)
{
    for (const CampoCompra& f : kCamposCompra) {
        // The entry without a counter gets the invoices left after taking out two groups. With 10
        // in gNumDocFacturas, 3 in gNumDocAfeSinSinIrrec and 2 in gNumDocFcSuper it stores 10 - (3
        // + 2) = 5.
        const int32_t valor =
            f.contador ? c.*f.contador : c.gNumDocFacturas - (c.gNumDocAfeSinSinIrrec + c.gNumDocFcSuper);
        if (!valorMensual(3, f.campo, valor))
            return false;
    }
    return true;
}

// Called with fresh counters it clears the month's columns, and with the accumulated ones it fills
// them; both uses go through the same table, so a column added there is also reset.
bool GrabaCantidadesVentas(const ContadoresTraspaso& c)
{
    for (const CampoVenta& f : kCamposVenta)
        if (!valorMensual(4, f.campo, c.*f.contador))
            return false;
    return true;
}

// The purchases writer: the row, its net and exempt lines on account -1, then the row again with
// the totals of its lines.
bool GrabaSlotCompras(const SlotTotales& s, ContadoresTraspaso& c)
{
    RegCom r;
    // The row starts without an item number. The detail lines below take r.nlNumItem as their
    // parent after the first gBARegCom_Update, and the second update works on the same r.
    r.nlNumItem = 0;
    r.nlNumItemSuc = kCasaMatriz;
    const QDate fecha = fechaSlot(s);
    r.nMesWrk = static_cast<int16_t>(fecha.month());
    // Besides returning the type, this call sets r.nbTipoCompra through the reference, and the
    // counting below branches on it.
    r.nbTipoDoc = TipoDocCompraGrenlo(s.nTipoDoc, r);
    r.sRut = kRutTotales;
    r.nlNumDocTXT = QStringLiteral("0");
    r.dtFechaDoc = fecha;
    r.bNula = s.bNula != 0;
    r.bDocE = s.bDocE != 0;
    r.bDocSuper = s.bDocSuper != 0;
    r.bINMUEBLE = s.bINMUEBLE != 0;
    r.ndNetoOtros = s.ndNetoOtros;
    r.ndNetoActFijo = s.ndNetoActFijo;
    r.ndNetoRealizable = s.ndNetoRealizable;
    r.ndNetoGastos = s.ndNetoGastos;
    r.ndExenRealizable = s.ndExentoRealizable;
    // The slot's IVA includes the irrecoverable part, and the row keeps the two apart. An IVA of
    // 190 with 40 irrecoverable is stored as 150 and 40, so the document total, which adds both,
    // still comes to 190.
    auto sinIrrec = [](double iva, double irrec) { return irrec > 0 ? iva - irrec : iva; };
    r.ndIvaOtros = sinIrrec(s.ndIvaOtros, s.ndIvaIrreOtros);
    r.ndIvaActFijo = sinIrrec(s.ndIvaActFijo, s.ndIvaIrreActFijo);
    r.ndIvaRealizable = sinIrrec(s.ndIvaRealizable, s.ndIvaIrreRealizable);
    r.ndIvaGastos = sinIrrec(s.ndIvaGastos, s.ndIvaIrreGastos);
    r.ndIvaIrreOtros = s.ndIvaIrreOtros;
    r.ndIvaIrreActFijo = s.ndIvaIrreActFijo;
    r.ndIvaIrreRealizable = s.ndIvaIrreRealizable;
    r.ndIvaIrreGastos = s.ndIvaIrreGastos;
    r.ndIVA = sinIrrec(s.ndIVA, s.ndIVAIrrecuperable);
    r.ndIVAIrrecuperable = s.ndIVAIrrecuperable;
    r.ndTotIvaRetenido = s.ndTotIvaRetenido;
    r.ndIvaRetPar = s.ndIvaRetPar;
    r.ndIvaRetTot = s.ndIvaRetTot;
    r.ndImpto_c575 = s.ndImptoPisLic;
    r.ndImpto_c574 = s.ndImptoVinCham;
    r.ndImpto_c580 = s.ndImptoCerveza;
    r.ndImpto_c582 = s.ndImptoBebAnalc;
    r.nd12Harina = s.ndImptoHarina;
    r.nd4Carne = s.ndImptoCarne;
    r.ndImpto_c127 = r.ndbase742 = s.ndImptoDiesel;
    r.ndImpto_c544 = r.ndbase744 = s.ndImptoDieTransp;
    r.ndvariable753 = r.ndvariable754 = s.ndImptoBebAnalcAltoAzucar;
    // The document total is not known until the detail lines are written; it is calculated after
    // them and saved by the second update.
    r.ndTotDocumen = 0;

    // A purchase slot's count starts at 1 and grows by 1 per document, so the cast to a whole
    // number loses nothing.
    const auto n = static_cast<int32_t>(s.ndCantDoc);
    // 30 and 31 are the two values TipoDocCompraGrenlo assigns; 31 comes from slot types 6 and 7,
    // the import forms. The counters are raised before the row is saved, but they only reach the
    // books if the whole run succeeds.
    if (r.nbTipoCompra == 30) {
        switch (r.nbTipoDoc) {
        case 0:
            // Invoices with a fixed asset amount stay out of gNumDocFacturas and gNumDocElec. The
            // two flags tested next are independent of this condition, so one slot can raise
            // several counters.
            if (r.ndNetoActFijo == 0) {
                c.gNumDocFacturas += n;
                if (r.bDocE)
                    c.gNumDocElec += n;
            }
            if (r.bDocSuper)
                c.gNumDocFcSuper += n;
            if (r.bINMUEBLE)
                c.gNumDocFcINMUEBLE += n;
            break;
        case 1: c.gNumDocNDeTot += n; break;
        case 2: c.gNumDocNCrTot += n; break;
        case 3: c.gNumDocFcc += n; break;
        case 5: c.gNumDocExeSin += n; break;
        case 6: c.gNumDocNCFcc += n; break;
        case 7: c.gNumDocNDFcc += n; break;
        default: break;
        }
    } else {
        // Each import slot adds its documents to the month's counts.
        if (r.ndExenRealizable > 0 || (r.ndIVAIrrecuperable > 0 && r.nbTipoDoc == 0))
            c.gNumDocImpSin += n;
        // The exempt forms searched as import forms come off once, after the last slot.
        if (r.ndNetoRealizable > 0)
            c.gNumDocImpEsp += n;
    }

    gSesionLibros.nTipoIngreso = 1;
    // Cleared before the call so that the text shown on failure belongs to this update and not to
    // an earlier one.
    gMensaje.clear();
    if (!gBARegCom_Update(r)) {
        muestraFallo(gMensaje);
        return false;
    }
    struct Linea {
        uint8_t tipoMonto, tipoCta;
        double monto;
    };
    // tipoMonto is 0 for net and 1 for exempt; tipoCta runs from 1 to 4 for realizable, fixed
    // asset, expenses and others. Eight lines are written for each purchase row, including those
    // whose amount is 0.
    const Linea lineas[] = {{0, 1, r.ndNetoRealizable}, {0, 2, r.ndNetoActFijo},    {0, 3, r.ndNetoGastos},
                            {0, 4, r.ndNetoOtros},      {1, 1, r.ndExenRealizable}, {1, 2, r.ndExenActFijo},
                            {1, 3, r.ndExenGastos},     {1, 4, r.ndExenOtros}};
    for (const Linea& l : lineas) {
        RegComDetalle d;
        d.nlNumItemFacCom = r.nlNumItem;
        d.nlNumItemCta = -1;
        d.nbTipoMonto = l.tipoMonto;
        d.nbTipoCta = l.tipoCta;
        d.ndMonto = l.monto;
        gMensaje.clear();
        gBARegCom_UpdateDetalle(d);
        // The detail call is judged by gMensaje and not by its return value, which is why the
        // message is cleared before each line. A stale text would stop the transfer.
        if (!gMensaje.isEmpty()) {
            muestraFallo(gMensaje);
            return false;
        }
    }
    // From here the totals are rebuilt from the parts, replacing the ndIVA and ndIVAIrrecuperable
    // copied from the slot. With net 1000, exempt 200, IVA 150, irrecoverable 40 and no partial
    // withholding, ndTotDocumen is 1390.
    r.ndTotNeto = r.ndNetoRealizable + r.ndNetoActFijo + r.ndNetoGastos + r.ndNetoOtros;
    r.ndTotExento = r.ndExenRealizable + r.ndExenActFijo + r.ndExenGastos + r.ndExenOtros;
    r.ndIVA = r.ndIvaRealizable + r.ndIvaActFijo + r.ndIvaGastos + r.ndIvaOtros;
    r.ndIVAIrrecuperable = r.ndIvaIrreRealizable + r.ndIvaIrreActFijo + r.ndIvaIrreGastos + r.ndIvaIrreOtros;
    r.ndTotDocumen = r.ndTotExento + r.ndTotNeto + r.ndIVA + r.ndIVAIrrecuperable + r.ndIvaRetPar;
    if (!gBARegCom_Update(r)) {
        muestraFallo(gMensaje);
        return false;
    }
    return true;
}

// Only types 1 and 2 have a row in the withholdings book. Another type is noted in omitidos with
// its count and total and answers true, so an unknown type is reported later and does not stop the
// remaining slots.
bool GrabaSlotRetenciones(const SlotTotales& s, std::vector<SlotOmitido>& omitidos)
{
    if (s.nTipoDoc != 1 && s.nTipoDoc != 2) {
        omitidos.push_back({3, s.nTipoDoc, s.ndCantDoc, s.ndTotDocumen});
        return true;
    }
    RegRet r;
    r.sRut = kRutTotales;
    const QDate fecha = fechaSlot(s);
    r.nMesWrk = static_cast<int16_t>(fecha.month());
    r.dtFechaDoc = fecha;
    r.nlNumDoctxt = QStringLiteral("0");
    r.nbTipo = static_cast<uint8_t>(s.nTipoDoc);
    r.ndBruto = s.ndMontoBruto;
    r.ndIncremento = 0;
    r.ndImpto = s.ndImptoRetenido;
    r.ndCredito = 0;
    r.ndNeto = s.ndTotDocumen;
    r.nlNumItemSuc = kCasaMatriz;
    gMensaje.clear();
    // The result reads the other way round from the purchase and sales stores: here true means
    // failure, as with gBARegRem_Update. Copying the negated test from those writers would turn
    // successes into errors.
    if (gBARegRet_Update(r)) {
        muestraFallo(gMensaje);
        return false;
    }
    return true;
}

// The sales book is kept in four stores with different record types; this says which one a slot
// goes to, with Ninguna for types that have none.
enum class RamaVenta { Nacional, Exportacion, Boletas, Devolucion, Ninguna };

// Groups the slot's own type numbers, before any conversion. A type added here also needs its
// entry in the matching Tipo...Grenlo function, because those answer 0 for numbers they do not
// know.
RamaVenta ramaVenta(int16_t tipo)
{
    switch (tipo) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 17: return RamaVenta::Nacional;
    case 9:
    case 10:
    case 11: return RamaVenta::Exportacion;
    case 7:
    case 12:
    case 16:
    case 18:
    case 19: return RamaVenta::Boletas;
    case 8: return RamaVenta::Devolucion;
    default: return RamaVenta::Ninguna;
    }
}

// The sales writer; a national slot adds its margin withholding to `retMargCom` (code 597).
bool GrabaSlotVentas(const SlotTotales& s, ContadoresTraspaso& c, double& retMargCom, bool& hayNacional,
                     std::vector<SlotOmitido>& omitidos)
{
    const QDate fecha = fechaSlot(s);
    const auto mes = static_cast<int16_t>(fecha.month());
    gSesionLibros.nTipoIngreso = 1;
    gMensaje.clear();
    // In each branch that writes, a failed header update breaks out to the shared message after
    // the switch, while a saved header returns the result of its detail line. The detail needs the
    // item number of the saved header, so the order is fixed.
    switch (ramaVenta(s.nTipoDoc)) {
    case RamaVenta::Nacional: {
        RegVtaNac r;
        r.nlNumItemSuc = kCasaMatriz;
        r.nMesWrk = mes;
        r.sRut = kRutTotales;
        r.nbActiv = 0;
        r.nbTipoDoc = TipoDocVtaNacGrenlo(s.nTipoDoc);
        r.dtFechaDoc = fecha;
        r.bNula = s.bNula != 0;
        r.bDocE = s.bDocE != 0;
        r.bINMUEBLE = s.bINMUEBLE != 0;
        // The sense is inverted: the row stores 0 when the slot is marked as del giro and 1 when
        // it is not.
        r.DelGiro = s.bDelGiro != 0 ? 0 : 1;
        r.ndTotNeto = s.ndTotNeto;
        r.ndTotExento = s.ndTotExento;
        r.ndIVA = s.ndIVA;
        r.ndIVAIrrecuperable = s.ndIVAIrrecuperable;
        // Row type 8 comes from slot type 17, and for it the whole IVA counts as withheld: an IVA
        // of 190 gives 190 in both ndIVARetenido and ndIVARetTotal, whatever the slot's
        // withholding sums hold.
        r.ndIVARetenido = r.nbTipoDoc == 8 ? s.ndIVA : s.ndTotIvaRetenido;
        r.ndIVARetTotal = r.nbTipoDoc == 8 ? s.ndIVA : s.ndIvaRetTot;
        r.ndIVARetPar = s.ndIvaRetPar;
        r.ndTotDocumen = s.ndTotDocumen;
        r.ndTotOtrosImpto = s.ndTotOtrosImpto;
        r.ndRebaja65 = s.ndRebaja65;
        r.ndImpto_c577 = s.ndImptoPisLic;
        r.ndImpto_c32 = s.ndImptoVinCham;
        r.ndImpto_c150 = s.ndImptoCerveza;
        r.ndImpto_c146 = s.ndImptoBebAnalc;
        r.ndBase_c522 = s.ndImptoAdicAlfom;
        r.ndBase_c526 = s.ndImptoAdicPirot;
        r.ndBaseCarne = s.ndImptoCarne;
        r.ndImpto_c113 = s.ndImpJoyas;
        r.ndvariable752 = s.ndIlaBebAnalc;
        retMargCom += s.ndRetMargCom;
        hayNacional = true;
        const bool giro = s.bDelGiro != 0;
        // These tests are not exclusive. A slot of type 1, del giro, with total withholding and
        // bINMUEBLE set adds its count to gNumDoc503, gNumDoc515 and gNumDoc763 alike.
        if (r.nbTipoDoc == 0 && giro)
            c.gNumDoc503 += s.ndCantDoc;
        if (s.ndIvaRetTot > 0 || r.nbTipoDoc == 8)
            c.gNumDoc515 += s.ndCantDoc;
        if ((r.nbTipoDoc == 0 || r.nbTipoDoc == 1) && !giro)
            c.gNumDoc716 += s.ndCantDoc;
        if (r.nbTipoDoc == 4)
            c.gNumDoc500 += s.ndCantDoc;
        if (s.bINMUEBLE != 0)
            c.gNumDoc763 += s.ndCantDoc;
        if (!gBARegVtaNac_Update(r))
            break;
        // One line carries the whole document: quantity 1 at a unit price equal to the total, so
        // that quantity times price agrees with ndTotalMonto.
        RegVtaNacDetalle d;
        d.nlNumItemDoc = r.nlNumItem;
        d.nlNumItemCta = -1;
        d.nbTipoMonto = 0;
        d.ndTotalMonto = r.ndTotDocumen;
        d.ndCantidad = 1;
        d.sDescripcion = QStringLiteral("Detalle Doc.Ing.BV-NOL");
        d.ndPrecioUnitario = r.ndTotDocumen;
        // The comma expression runs only when the detail update answers false; it shows the
        // message and then yields false.
        return gBARegVtaNac_UpdateDetalle(d) || (muestraFallo(gMensaje), false);
    }
    case RamaVenta::Exportacion: {
        RegVtaExp r;
        r.nlNumItemSuc = kCasaMatriz;
        r.nMesWrk = mes;
        r.nbActiv = 0;
        r.nbTipoDoc = TipoDocVtaExpGrenlo(s.nTipoDoc);
        r.dtFechaDoc = fecha;
        r.bNula = s.bNula != 0;
        // The slot's amount is already in pesos, so the currency is the peso, the rate is 1 and
        // both amounts are the same figure.
        r.sNombreMoneda = QStringLiteral("peso chileno");
        r.ndTipoCambio = 1;
        r.ndMontoMonExt = r.ndMontoPesos = s.ndTotExento;
        // The electronic mark is kept only from period 201708 on. The comparison is between texts,
        // which orders correctly while the period is year followed by a two-digit month.
        r.bDocE = PeriodoActual() >= QLatin1String("201708") && s.bDocE != 0;
        c.gNumDoc585 += s.ndCantDoc;
        if (!gBARegVtaExp_Update(r))
            break;
        RegVtaExpDetalle d;
        d.nlNumItemFacExp = r.nlNumItem;
        d.nlNumItemCta = -1;
        d.ndMontoMonExt = d.ndMontoPesos = r.ndMontoMonExt;
        return gBARegVtaExp_UpdateDetalle(d) || (muestraFallo(gMensaje), false);
    }
    case RamaVenta::Boletas: {
        RegVtaBol r;
        r.nlNumItemSuc = kCasaMatriz;
        r.nMesWrk = mes;
        r.dtFechaDoc = fecha;
        r.nbActiv = 0;
        r.nbTipoVta = static_cast<uint8_t>(TipoVtaBolGrenlo(s.nTipoDoc));
        r.bNula = s.bNula != 0;
        r.bDocE = s.bDocE != 0;
        // The slot holds counts and document numbers as doubles and the row as int32_t; they are
        // rounded to the nearest whole number instead of being cut off by the cast.
        r.niCantidad = static_cast<int32_t>(std::nearbyint(s.ndCantDoc));
        if (r.nbTipoVta == 3)
            r.ndCantVCPME = s.ndCantDoc;
        // Receipts are stored gross: a net of 1000 with IVA of 190 goes into ndTotNeto as 1190,
        // and the IVA is repeated in its own column. The detail line takes the same gross figure.
        r.ndTotNeto = s.ndIVA + s.ndTotNeto;
        r.ndTotExento = s.ndTotExento;
        r.ndIVA = s.ndIVA;
        r.ndTotOtrosImpto = s.ndTotOtrosImpto;
        r.ndImpto_c577 = s.ndImptoPisLic;
        r.ndImpto_c32 = s.ndImptoVinCham;
        r.ndImpto_c150 = s.ndImptoCerveza;
        r.ndImpto_c146 = s.ndImptoBebAnalc;
        r.nlBoletaIni = static_cast<int32_t>(std::nearbyint(s.ndNumDocDesde));
        r.nlBoletaFin = static_cast<int32_t>(std::nearbyint(s.ndNumDocHasta));
        r.sDescBolIni = s.sDescrip;
        if (!gBARegVtaBol_Update(r))
            break;
        RegVtaBolDevDetalle d;
        d.nlNumItemVtaBol = r.nlNumItem;
        d.nlNumItemCta = -1;
        d.nbTipoMonto = 0;
        d.ndTotalMonto = r.ndTotNeto;
        // Receipts and returns share this detail call and its record type; the first argument
        // tells them apart, 42 here and 43 for returns.
        return gBARegVtaBolDev_UpdateDetalle(42, d) || (muestraFallo(gMensaje), false);
    }
    case RamaVenta::Devolucion: {
        RegVtaDev r;
        r.nlNumItemSuc = kCasaMatriz;
        r.nMesWrk = mes;
        r.dtFechaDoc = fecha;
        r.nbActiv = 0;
        r.nbTipoVta = static_cast<uint8_t>(TipoVtaDevGrenlo(s.nTipoDoc));
        r.bNula = s.bNula != 0;
        r.bDocE = s.bDocE != 0;
        // Here the other taxes go into the gross figure too, unlike in the receipts branch: 1000
        // net, 190 IVA and 50 of other taxes give 1240.
        r.ndTotNeto = s.ndIVA + s.ndTotNeto + s.ndTotOtrosImpto;
        r.ndIVA = s.ndIVA;
        r.ndTotOtrosImpto = s.ndTotOtrosImpto;
        r.ndImpto_c577 = s.ndImptoPisLic;
        r.ndImpto_c32 = s.ndImptoVinCham;
        r.ndImpto_c150 = s.ndImptoCerveza;
        r.ndImpto_c146 = s.ndImptoBebAnalc;
        r.nlNumBoleta = static_cast<int32_t>(std::nearbyint(s.ndNumDocDesde));
        if (!gBARegVtaDev_Update(r))
            break;
        RegVtaBolDevDetalle d;
        d.nlNumItemVtaBol = r.nlNumItem;
        d.nlNumItemCta = -1;
        d.nbTipoMonto = 0;
        d.ndTotalMonto = r.ndTotNeto;
        return gBARegVtaBolDev_UpdateDetalle(43, d) || (muestraFallo(gMensaje), false);
    }
    case RamaVenta::Ninguna: omitidos.push_back({2, s.nTipoDoc, s.ndCantDoc, s.ndTotDocumen}); return true;
    }
    muestraFallo(gMensaje);
    return false;
}

} // namespace

// Returns the row's document type and sets reg.nbTipoCompra. Slot type 6 gives type 0 with 31, and
// slot type 2 gives type 5 with 30. A number not in the table falls back to type 0 with 30, and is
// therefore counted as an invoice.
int16_t TipoDocCompraGrenlo(int16_t tipo, RegCom& reg)
{
    reg.nbTipoCompra = 30;
    struct Par {
        int16_t grenlo, tipo, compra;
    };
    static constexpr Par kTipos[] = {{1, 0, 30}, {2, 5, 30},  {3, 2, 30},  {4, 1, 30},  {5, 3, 30}, {6, 0, 31},
                                     {7, 0, 31}, {10, 6, 30}, {11, 7, 30}, {12, 8, 30}, {13, 9, 30}};
    for (const Par& p : kTipos)
        if (p.grenlo == tipo) {
            reg.nbTipoCompra = p.compra;
            return p.tipo;
        }
    return 0;
}

// Translates by pairs, the slot's type first: 2 becomes 3, 3 becomes 2 and 17 becomes 8. Unlisted
// numbers become 0, the same as type 1, so ramaVenta must let through only types listed here.
int16_t TipoDocVtaNacGrenlo(int16_t tipo)
{
    static constexpr int16_t kTipos[][2] = {{1, 0}, {2, 3}, {3, 2}, {4, 1}, {5, 5}, {6, 4}, {17, 8}};
    for (const auto& t : kTipos)
        if (t[0] == tipo)
            return t[1];
    return 0;
}

// Of the three types ramaVenta sends to exports, 10 becomes 2, 11 becomes 1 and 9 takes the
// default 0.
int16_t TipoDocVtaExpGrenlo(int16_t tipo) { return tipo == 10 ? 2 : tipo == 11 ? 1 : 0; }

// Types 7, 16 and 18 share the default 0. The 3 given for type 19 is also what makes
// GrabaSlotVentas fill ndCantVCPME.
int16_t TipoVtaBolGrenlo(int16_t tipo) { return tipo == 12 ? 2 : tipo == 19 ? 3 : 0; }

int16_t TipoVtaDevGrenlo(int16_t tipo) { return tipo == 8 ? 1 : 0; }

// Writes default counters through the writers a transfer uses, then sets code 763 of the form to
// 0. That code's error comes back through numErr, so it is tested apart from the message of the
// monthly values.
bool ReiniciaCantidades()
{
    if (!GrabaCantidadesCompras(ContadoresTraspaso{}) || !GrabaCantidadesVentas(ContadoresTraspaso{}))
        return false;
    double numErr = 0;
    ActualizarCodigoListaF29(QStringLiteral("'763'"), 0, numErr);
    if (numErr != 0) {
        muestraFallo(QStringLiteral("No se puede grabar el codigo : 763"));
        return false;
    }
    return true;
}

// Writes one wage row for the session's month that carries only the single tax. As with the
// withholdings, a true result from the store means failure.
bool GrabaRemuneracionTotal(double ndMonto)
{
    RegRem r;
    r.sRut = kRutTotales;
    r.nMesWrk = gSesionLibros.nMes;
    r.nlNumItemSuc = kCasaMatriz;
    r.ndImptoUnico = ndMonto;
    gMensaje.clear();
    if (gBARegRem_Update(r)) {
        muestraFallo(gMensaje);
        return false;
    }
    return true;
}

// Saves the slots in table order and the month's counts last, because the writers keep raising
// counters as they go. Those are the shared counters themselves, so a second run without
// ReiniciaContadores would add the same documents again. A failure returns at once; rows already
// saved are not undone here.
bool GrabaSlotsTotales(std::vector<SlotOmitido>& omitidos)
{
    auto& t = traspaso();
    ContadoresTraspaso& c = t.contadores;
    double retMargCom = 0;
    bool hayNacional = false;
    for (const SlotTotales& s : t.ranuras) {
        if (s.ndCantDoc <= 0)
            continue;
        bool ok = true;
        switch (s.nTipoLibro) {
        case 1: ok = GrabaSlotCompras(s, c); break;
        case 2: ok = GrabaSlotVentas(s, c, retMargCom, hayNacional, omitidos); break;
        case 3: ok = GrabaSlotRetenciones(s, omitidos); break;
        default: break;
        }
        if (!ok)
            return false;
    }
    // Without a national slot, ndc597 keeps its present value instead of being overwritten with 0.
    // The month is part of the table name, which cannot be a bound parameter, so it is
    // concatenated while the amount is bound.
    if (hayNacional) {
        // Every national slot's margin withholding counts, not only the last one written.
        vt::db::Error err;
        if (!vt::f29::f29Database().execute(QStringLiteral("UPDATE F29_") + vt::f29::workingMonthTwoDigits()
                                                + QStringLiteral(" SET ndc597 = ?"),
                                            {retMargCom}, err)) {
            muestraFallo(err.text);
            return false;
        }
    }
    // gCantFormImpExento is raised by the slot search. With 5 import documents and 2 exempt forms
    // searched as imports, 3 remain; the lower limit of 0 prevents a negative count.
    c.gNumDocImpEsp = std::max(0, c.gNumDocImpEsp - c.gCantFormImpExento);
    return GrabaCantidadesCompras(c) && GrabaCantidadesVentas(c);
}

void PasosFinales()
{
    // Month and year come from the session, so the session must still be on the transferred period
    // when this runs.
    GrabaIniLibros(gSesionLibros.nMes, gSesionLibros.nAno);
    vt::f29::feedAndRecalculate(false, -1, -1);
}

} // namespace vt::exchange
