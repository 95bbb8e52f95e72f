// The totals ranuras of the transfer from the accounting product: every document of the month is summed
// into the slot of its key (book kind, document class, document type), and the document counters of the
// Form 29 are raised on the way.

#include "exchange/transfers/internal/GrenloSlots.h"

#include "common/Conversions.h"
#include "session/BooksState.h"

#include <limits>

using vt::exchange::DocumentoGrenlo;
using vt::exchange::FalloDocumento;

namespace {

// Reads a document's columns the way the summing needs them; the first failure is kept and
// every later read answers a neutral value.
class Lector {
public:
    // Keeps references, so the document and the failure record must outlive the reader. If the
    // record already holds a failure, each read is neutral from the start.
    Lector(const DocumentoGrenlo& doc, FalloDocumento& fallo) : doc_(doc), fallo_(fallo) {}

    // A summed amount: Null, text that is no number and a missing column fail.
    double monto(const char* columna)
    {
        const QVariant v = leer(columna);
        if (!fallo_.ok())
            return 0;
        // Null is told apart from text that is no number, so the failure says which one was met.
        // The earlier test comes first because a missing column also yields a null value.
        if (v.isNull())
            return falla(94, QStringLiteral("Uso no válido de Null"));
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok)
            return falla(13, QStringLiteral("No coinciden los tipos"));
        return d;
    }
    // Reads through monto, so Null and bad text fail here as well. The limits are tested after
    // rounding: 32767.4 is accepted as 32767, while 40000 is reported as an overflow instead of
    // wrapping into a negative type.
    int16_t entero(const char* columna)
    {
        const double d = monto(columna);
        if (!fallo_.ok())
            return 0;
        const double r = std::nearbyint(d);
        if (r < std::numeric_limits<int16_t>::min() || r > std::numeric_limits<int16_t>::max())
            return static_cast<int16_t>(falla(6, QStringLiteral("Desbordamiento")));
        return static_cast<int16_t>(r);
    }
    // A compared amount: Null or text that is no number count as a test not met.
    bool mayorQueCero(const char* columna)
    {
        // Only the value is treated leniently: a column the document lacks still records a
        // failure, because leer does so.
        const QVariant v = leer(columna);
        bool ok = false;
        const double d = v.isNull() ? 0 : v.toDouble(&ok);
        return ok && d > 0;
    }
    bool esIgualA(const char* columna, double valor)
    {
        // For Null the flag ok stays false, so a Null is not equal to 0 even though d is 0.
        const QVariant v = leer(columna);
        bool ok = false;
        const double d = v.isNull() ? 0 : v.toDouble(&ok);
        return ok && d == valor;
    }
    // A yes/no text: only "S" is yes.
    bool si(const char* columna)
    {
        // The comparison is exact, so a lowercase letter or a trailing space counts as no.
        const QVariant v = leer(columna);
        return !v.isNull() && v.toString() == QLatin1String("S");
    }
    QString texto(const char* columna)
    {
        const QVariant v = leer(columna);
        return v.isNull() ? QString() : v.toString();
    }
    bool fallo() const { return !fallo_.ok(); }

private:
    // The reads above go through here. It asks for the column's presence first, since the value
    // alone could not tell a missing column from a Null, and after a failure it no longer consults
    // the document.
    QVariant leer(const char* columna)
    {
        const QString nombre = QString::fromLatin1(columna);
        if (fallo_.ok() && !doc_.tiene(nombre))
            falla(3265, QStringLiteral("Elemento no encontrado en esta colección: ") + nombre);
        return fallo_.ok() ? doc_.valor(nombre) : QVariant();
    }
    // Later failures do not replace the first one, which is the cause worth reporting. It returns
    // 0 so that a caller can record the failure and leave in one statement.
    double falla(int numero, const QString& texto)
    {
        if (fallo_.ok()) {
            fallo_.numero = numero;
            fallo_.descripcion = texto;
        }
        return 0;
    }

    const DocumentoGrenlo& doc_;
    FalloDocumento& fallo_;
};

// Yes is stored as -1, so the flags of a slot must be compared with 0 and not with 1.
int16_t yesNo(bool b) { return b ? -1 : 0; }

// The lookup over a given slot table and counters, so that a document that fails leaves both as
// they were.
int buscaSlot(const std::vector<SlotTotales>& ranuras, ContadoresTraspaso& c, int16_t clase, int16_t& tipo,
              int16_t libro)
{
    // The type is rewritten inside the loop, so with an empty table a type 7 stays 7 and is not
    // counted. Otherwise the first turn changes it to 6, which also keeps the counter from rising
    // more than once per search. The caller sees the change through the reference.
    for (size_t i = 0; i < ranuras.size(); ++i) {
        // An exempt import form found with a slot taken is searched as an import form.
        if (libro == 1 && tipo == 7) {
            ++c.gCantFormImpExento;
            tipo = 6;
        }
        const SlotTotales& s = ranuras[i];
        if (s.nTipoDoc == tipo && s.nClaseDoc == clase && s.nTipoLibro == libro)
            return static_cast<int>(i);
    }
    return -1;
}

// Reads the amounts into locals and tests for failure before touching the slot. The flags read
// further down can still fail, and the caller discards its copies in that case. The slot tells
// which type applies, and nuevo chooses between assigning and adding.
void compra(Lector& l, SlotTotales& s, bool nuevo, ContadoresTraspaso& c)
{
    const double afecto = l.monto("Afecto");
    const double iva = l.monto("Iva");
    const double exento = l.monto("Exento");
    const double ir = l.monto("CIvaIrrecup") + l.monto("CImptoIvarrecOex") + l.monto("CImptoIvarrecPfP")
                      + l.monto("CImptoIvarrecGR") + l.monto("CImptoIvarrecEG") + l.monto("CImptoIvarrecOtr");
    const double rp = l.monto("CRetParcial") + l.monto("CImptoIvaParTrigo") + l.monto("CImptoIvaParMadera")
                      + l.monto("CImptoIvaParGanado") + l.monto("CImptoIvaParLegumbres") + l.monto("CImptoIvaParArroz")
                      + l.monto("CImptoIvaSilvestre") + l.monto("CImptoIvaParHidrobiol") + l.monto("CImptoIvaParFramb")
                      + l.monto("CImptoIvaParSupl");
    const double rt = l.monto("CRetTotal") + l.monto("CImptoIvaTotChatarra") + l.monto("CImptoIvaTotPPA")
                      + l.monto("CImptoIvaTotConstr") + l.monto("CImptoIvaTotCartones") + l.monto("CImptoIvaTotOro");
    struct Especifico {
        const char* columna;
        double SlotTotales::*campo;
    };
    static constexpr Especifico kEspecificos[] = {
        {"CImptoPisLic", &SlotTotales::ndImptoPisLic},
        {"CImptoVinCham", &SlotTotales::ndImptoVinCham},
        {"CImptoCerveza", &SlotTotales::ndImptoCerveza},
        {"CImptoBebAnalc", &SlotTotales::ndImptoBebAnalc},
        {"CImptoCarne", &SlotTotales::ndImptoCarne},
        {"CImptoHarina", &SlotTotales::ndImptoHarina},
        {"CImptoDiesel", &SlotTotales::ndImptoDiesel},
        {"CImptoDieTransp", &SlotTotales::ndImptoDieTransp},
        {"CImptoBebAnalcAltoAzucar", &SlotTotales::ndImptoBebAnalcAltoAzucar},
    };
    double especificos[std::size(kEspecificos)];
    for (size_t i = 0; i < std::size(kEspecificos); ++i)
        especificos[i] = l.monto(kEspecificos[i].columna);
    const bool activoFijo = l.mayorQueCero("CActivofijo");
    // The amount is read strictly only when it is known to be positive, so a Null here means no
    // fixed asset and not a failed document.
    const double cActivoFijo = activoFijo ? l.monto("CActivofijo") : 0;
    // Needs an explicit "N"; an empty or Null value leaves the fixed asset rule off.
    const bool noSuper = l.texto("EsDeSuper") == QLatin1String("N");
    const bool sinIrrecTotal = l.esIgualA("CImptoIvarrecTotal", 0);
    if (l.fallo())
        return;

    // Splits a document between fixed asset and realizable, for types 1 and 6 only. Type 6 raises
    // two counters, since it is also counted among the import documents.
    const bool reglaActivo = activoFijo && noSuper && (s.nTipoDoc == 1 || s.nTipoDoc == 6);
    if (reglaActivo) {
        if (s.nTipoDoc == 1)
            ++c.gNumDocFacAct;
        else {
            ++c.gNumDocImpAct;
            ++c.gNumDocImpSin;
        }
    }
    if (nuevo) {
        s.ndNetoRealizable = afecto;
        s.ndIVA = iva;
        s.ndIvaRealizable = iva;
        if (reglaActivo) {
            // The column holds the tax of the asset, and its net is worked back from it: 190 * 100
            // / 19 = 1000. With an afecto of 1001 the remainder is below 2, taken as rounding, and
            // everything goes to fixed asset; with 1500 the remainder is real and the document is
            // split.
            const double n = Redondear(cActivoFijo * 100 / 19, 0);
            if (afecto - n < 2) {
                s.ndNetoActFijo = afecto;
                s.ndNetoRealizable = 0;
            } else {
                s.ndNetoActFijo = n;
                s.ndNetoRealizable = afecto - Redondear(cActivoFijo * 100 / gTasaIva, 0);
            }
            s.ndIvaActFijo = cActivoFijo;
            s.ndIvaRealizable = iva - cActivoFijo;
        }
        s.ndExentoRealizable = exento;
        s.ndIVAIrrecuperable = ir;
        s.ndIvaIrreRealizable = ir;
        s.ndIvaRetPar = rp;
        s.ndIvaRetTot = rt;
        s.ndTotIvaRetenido = rp + rt;
        // The flags come from the document that opens the slot; those added later change only the
        // amounts and, in the caller, the date and count.
        s.bNula = 0;
        s.bDocE = yesNo(l.si("DTE"));
        s.bINMUEBLE = yesNo(l.si("IVAInmueble"));
        s.bDocSuper = yesNo(l.si("EsDeSuper"));
        for (size_t i = 0; i < std::size(kEspecificos); ++i)
            s.*kEspecificos[i].campo = especificos[i];
    } else {
        s.ndIVA += iva;
        s.ndNetoRealizable += afecto;
        s.ndIvaRealizable += iva;
        if (reglaActivo) {
            // The full amounts were just added to realizable, so the asset's share is moved out of
            // them. With a rate of 19, an afecto of 1500, IVA of 285 and asset tax of 190 leave
            // 500 and 95 in realizable and put 1000 and 190 in fixed asset.
            const double m = Redondear(cActivoFijo * 100 / gTasaIva, 0);
            s.ndNetoActFijo += m;
            s.ndIvaActFijo += cActivoFijo;
            s.ndNetoRealizable -= m;
            s.ndIvaRealizable -= cActivoFijo;
        }
        s.ndExentoRealizable += exento;
        s.ndIVAIrrecuperable += ir;
        s.ndIvaIrreRealizable += ir;
        s.ndIvaRetPar += rp;
        s.ndIvaRetTot += rt;
        s.ndTotIvaRetenido += rp + rt;
        for (size_t i = 0; i < std::size(kEspecificos); ++i)
            s.*kEspecificos[i].campo += especificos[i];
    }
    // Type 2 is left out because GrabaSlotCompras turns it into row type 5 and adds the slot's
    // whole count to this same counter; counting it here would double it.
    if (exento != 0 && s.nTipoDoc != 2)
        ++c.gNumDocExeSin;
    if (s.ndIVAIrrecuperable > 0) {
        if (sinIrrecTotal)
            ++c.gNumDocAfeSinSinIrrec;
        ++c.gNumDocAfeSin;
    }
}

void venta(Lector& l, SlotTotales& s, bool nuevo, ContadoresTraspaso& c)
{
    // A row may stand for many receipts. A positive CantBoletas is the number of documents; zero,
    // Null or text that is no number makes the row count as one.
    const bool hayBoletas = l.mayorQueCero("CantBoletas");
    const double cantidad = hayBoletas ? l.monto("CantBoletas") : 1;
    struct Suma {
        const char* columna;
        double SlotTotales::*campo;
    };
    // Column and slot field go together, and the table serves both to assign in a new slot and to
    // add to an existing one. The columns are read with monto, so a Null in one of them rejects
    // the document.
    static constexpr Suma kSumas[] = {
        {"Afecto", &SlotTotales::ndTotNeto},
        {"Exento", &SlotTotales::ndTotExento},
        {"Iva", &SlotTotales::ndIVA},
        {"OtroImp", &SlotTotales::ndTotOtrosImpto},
        {"Total", &SlotTotales::ndTotDocumen},
        {"CRebaja65", &SlotTotales::ndRebaja65},
        {"CRetMargCom", &SlotTotales::ndRetMargCom},
        {"CImptoPisLic", &SlotTotales::ndImptoPisLic},
        {"CImptoVinCham", &SlotTotales::ndImptoVinCham},
        {"CImptoCerveza", &SlotTotales::ndImptoCerveza},
        {"CImptoBebAnalc", &SlotTotales::ndImptoBebAnalc},
        {"CImptoAdicAlfom", &SlotTotales::ndImptoAdicAlfom},
        {"CImptoAdicPirot", &SlotTotales::ndImptoAdicPirot},
        {"CIvaAntCarne", &SlotTotales::ndImptoCarne},
        {"CILABebAnalc", &SlotTotales::ndIlaBebAnalc},
        {"CImpJoyas", &SlotTotales::ndImpJoyas},
    };
    double valores[std::size(kSumas)];
    for (size_t i = 0; i < std::size(kSumas); ++i)
        valores[i] = l.monto(kSumas[i].columna);
    static constexpr const char* kParciales[] = {"CImptoIvaParHidrobiol", "CIvaRetParLegumbres", "CIvaRetParGanado",
                                                 "CIvaRetParMadera",      "CIvaRetParTrigo",     "CIvaRetParArroz",
                                                 "CIVARetParBerries"};
    static constexpr const char* kTotales[] = {"CImptoIvaTotChatarra", "CImptoIvaTotHidrobiol", "CIvaRetTotLegumbres",
                                               "CIvaRetTotSilvestres", "CIvaRetTotGanado",      "CIvaRetTotMadera",
                                               "CIvaRetTotTrigo",      "CIvaRetTotArroz",       "CIvaRetTotPPa",
                                               "CIVARetTotCartones",   "CIVARetTotBerries",     "CIVARetFacturaInicio"};
    double parcial = 0, total = 0;
    for (const char* col : kParciales)
        parcial += l.monto(col);
    for (const char* col : kTotales)
        total += l.monto(col);
    // Withholding applies when either the general column or the sum of the specific ones is
    // positive. If only the specific ones are, the general column is still read strictly, so a
    // Null there fails the document.
    const bool retParcial = l.mayorQueCero("CRetParcial") || parcial > 0;
    const bool retTotal = l.mayorQueCero("CRetTotal") || total > 0;
    const double cRetParcial = retParcial ? l.monto("CRetParcial") : 0;
    const double cRetTotal = retTotal ? l.monto("CRetTotal") : 0;
    const QString hasta = l.texto("NumDocHasta").trimmed();
    double rango = 0;
    // A blank upper number is normal and counts as 0; reading it with monto would reject the
    // document.
    if (!hasta.isEmpty())
        rango = l.monto("NumDocHasta");
    const bool exento = l.mayorQueCero("Exento");
    if (l.fallo())
        return;

    if (nuevo) {
        s.ndCantDoc = cantidad;
        for (size_t i = 0; i < std::size(kSumas); ++i)
            s.*kSumas[i].campo = valores[i];
        s.bNula = 0;
        s.bDocE = yesNo(l.si("DTE"));
        s.bINMUEBLE = yesNo(l.si("IVAInmueble"));
        s.bDelGiro = yesNo(l.si("Giro"));
        s.sDescrip = l.texto("Descrip");
        s.ndNumDocHasta = rango;
    } else {
        s.ndCantDoc += cantidad;
        for (size_t i = 0; i < std::size(kSumas); ++i)
            s.*kSumas[i].campo += valores[i];
        s.ndNumDocHasta += rango;
    }
    s.ndNumDocDesde = 0;
    // Adding serves new and existing slots alike, since these fields are not among those assigned
    // above. A general amount of 100 with 50 in the specific columns adds 150 to both the partial
    // sum and the total withheld.
    if (retParcial) {
        s.ndIvaRetPar += cRetParcial + parcial;
        s.ndTotIvaRetenido += cRetParcial + parcial;
    }
    if (retTotal) {
        s.ndIvaRetTot += cRetTotal + total;
        s.ndTotIvaRetenido += cRetTotal + total;
    }

    const bool delGiro = s.bDelGiro != 0;
    switch (s.nTipoDoc) {
    case 7:
    case 16:
    case 18:
    case 12:
    case 19:
        // Types 12 and 19 share the exempt handling below but do not count towards gNumDoc110.
        if (s.nTipoDoc == 7 || s.nTipoDoc == 16 || s.nTipoDoc == 18)
            c.gNumDoc110 += hayBoletas ? cantidad : 1;
        if (exento) {
            if (delGiro) {
                // The receipts counted here are the document's own; a Null count cannot be added.
                const double boletas = l.monto("CantBoletas");
                // Leaving after gNumDoc110 has already been raised does no harm, because c is the
                // caller's copy and is dropped on failure.
                if (l.fallo())
                    return;
                c.gNumDoc586BOL += boletas;
            } else
                c.gNumDoc714 += 1;
        }
        break;
    // Exports raise nothing here; GrabaSlotVentas adds them to gNumDoc585 when it writes their
    // slot.
    case 9:
    case 10:
    case 11: break;
    default:
        // Counted per document and not exclusively: an exempt type 3 document in a del giro slot
        // raises both gNumDoc586 and gNumDoc509.
        if (exento)
            (delGiro ? c.gNumDoc586 : c.gNumDoc714) += 1;
        if (s.nTipoDoc == 4 && delGiro)
            c.gNumDoc512 += 1;
        if (s.nTipoDoc == 3)
            (delGiro ? c.gNumDoc509 : c.gNumDoc733) += 1;
        break;
    }
    if (s.ndIvaRetPar > 0)
        c.gNumDoc516 += 1;
}

void retencion(Lector& l, SlotTotales& s, bool nuevo)
{
    const double bruto = l.monto("CBruto");
    const double impuesto = l.monto("CImpuesto");
    const double total = l.monto("Total");
    if (l.fallo())
        return;
    if (nuevo) {
        s.ndMontoBruto = bruto;
        s.ndImptoRetenido = impuesto;
        s.ndTotDocumen = total;
    } else {
        // A new slot already starts with a count of 1 from AcumulaDocumentoGrenlo, so only later
        // documents add to it. Purchases get this increase in the caller and sales in venta.
        s.ndCantDoc += 1;
        s.ndMontoBruto += bruto;
        s.ndImptoRetenido += impuesto;
        s.ndTotDocumen += total;
    }
}

} // namespace

namespace vt::exchange {

// Keys are lowercased on entry and on lookup, so case does not matter. This is needed: compra asks
// for "CActivofijo" and ClaseDocumentoPorMonto for "CActivoFijo". Of two keys differing only in
// case, the later one in map order wins.
DocumentoEnMapa::DocumentoEnMapa(QVariantMap valores)
{
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        valores_.insert(it.key().toLower(), it.value());
}

bool DocumentoEnMapa::tiene(const QString& columna) const { return valores_.contains(columna.toLower()); }

// An absent column gives an invalid QVariant, which also reports itself as null, so callers that
// must tell the two apart ask tiene first.
QVariant DocumentoEnMapa::valor(const QString& columna) const { return valores_.value(columna.toLower()); }

// The single state shared by the summing here and the writing in GrabaSlotsTotales. It is created
// on first use and lives until the program ends, so nothing clears it between transfers except the
// two resets below.
TraspasoGrenlo& traspaso()
{
    static TraspasoGrenlo t;
    return t;
}

} // namespace vt::exchange

// Leaves the counters as they are; a new transfer needs ReiniciaContadores as well, or the counts
// of the previous one are added to.
void VaciaSlotsTotales() { vt::exchange::traspaso().ranuras.clear(); }

void ReiniciaContadores() { vt::exchange::traspaso().contadores = ContadoresTraspaso{}; }

// Not a pure query: it works on the live counters, so searching for an exempt import form can
// raise gCantFormImpExento and change the caller's tipoDoc.
int BuscaSlotTotales(int16_t nClaseDoc, int16_t& tipoDoc, int16_t nTipoLibro)
{
    auto& t = vt::exchange::traspaso();
    return buscaSlot(t.ranuras, t.contadores, nClaseDoc, tipoDoc, nTipoLibro);
}

// Adds one document to its slot, all or nothing. It finds or prepares the slot, lets the book's
// function sum into a copy, and stores slot and counters only if no read failed; the reason is
// then in fallo. A book outside 1 to 3 is ignored without a failure.
void AcumulaDocumentoGrenlo(int16_t nTipoLibro, int16_t nClaseDoc, const DocumentoGrenlo& doc, const QDate& fecha,
                            FalloDocumento& fallo)
{
    if (nTipoLibro < 1 || nTipoLibro > 3)
        return;
    auto& t = vt::exchange::traspaso();
    Lector l(doc, fallo);
    const int16_t tipoFila = l.entero(nTipoLibro == 3 ? "TipoRetencion" : "TipoDoc");
    if (l.fallo())
        return;
    // Worked on copies: a document that fails leaves the ranuras and counters as they were.
    ContadoresTraspaso c = t.contadores;
    // Searched through a separate variable because the search may turn 7 into 6, while a new slot
    // needs the type as read.
    int16_t tipo = tipoFila;
    const int indice = buscaSlot(t.ranuras, c, nClaseDoc, tipo, nTipoLibro);
    const bool nuevo = indice < 0;
    SlotTotales s;
    if (nuevo) {
        s.nTipoLibro = nTipoLibro;
        s.nClaseDoc = nClaseDoc;
        s.nTipoDoc = tipoFila; // a created slot keeps the row's own type
        s.sFecha = fecha.toString(QStringLiteral("dd/MM/yyyy"));
        s.ndCantDoc = 1;
    } else {
        s = t.ranuras[static_cast<size_t>(indice)];
        // A sales slot keeps the date of its first document; the others take that of the latest
        // one. GrabaSlotsTotales' writers use this date for both the row's month and its document
        // date.
        if (nTipoLibro != 2)
            s.sFecha = fecha.toString(QStringLiteral("dd/MM/yyyy"));
        if (nTipoLibro == 1)
            s.ndCantDoc += 1;
    }
    switch (nTipoLibro) {
    case 1: compra(l, s, nuevo, c); break;
    case 2: venta(l, s, nuevo, c); break;
    default: retencion(l, s, nuevo); break;
    }
    // Covers the failures the book's functions met at any point, including after they had begun to
    // change the copies.
    if (l.fallo())
        return;
    t.contadores = c;
    if (nuevo)
        t.ranuras.push_back(s);
    else
        t.ranuras[static_cast<size_t>(indice)] = s;
}

// The first positive column in this order decides, and the rest are not looked at. With base 50,
// an exempt amount of 0 and an irrecoverable IVA of 30 give 51; with none positive the class is
// 55. A missing column also ends in base + 5, because later reads answer no.
int16_t ClaseDocumentoPorMonto(int16_t base, const DocumentoGrenlo& doc)
{
    FalloDocumento ignorado;
    Lector l(doc, ignorado);
    int16_t paso = 0;
    for (const char* col : {"CExento", "CIvaIrrecup", "CActivoFijo", "CRetParcial", "CRetTotal"}) {
        if (l.mayorQueCero(col))
            return static_cast<int16_t>(base + paso);
        ++paso;
    }
    return static_cast<int16_t>(base + 5);
}

int16_t ClaseDocumento(const DocumentoGrenlo& doc)
{
    FalloDocumento ignorado;
    Lector l(doc, ignorado);
    const bool dte = l.si("DTE");
    const bool inmueble = l.si("IVAInmueble");
    // Failures are ignored here: a Null or missing TipoLib reads as 0 and follows the path for
    // books other than purchases.
    const int tipoLib = static_cast<int>(l.monto("TipoLib"));
    const int tipoDoc = static_cast<int>(l.monto("TipoDoc"));
    if (tipoLib == 1) {
        if (tipoDoc != 1)
            return dte ? 1 : 2;
        const bool super = l.si("EsDeSuper");
        // The bases lie 10 apart, from 10 to 80, and the amount step adds at most 5, so the
        // classes cannot collide. An electronic invoice that is neither inmueble nor super starts
        // at 50 + 10 = 60, and with only CRetParcial positive ends as 63.
        const int16_t base = static_cast<int16_t>((inmueble ? (dte ? 10 : 30) : (dte ? 50 : 70)) + (super ? 0 : 10));
        return ClaseDocumentoPorMonto(base, doc);
    }
    const bool giro = l.si("Giro");
    // Takes classes 1 to 4: electronic del giro is 1, electronic not del giro 2, and the same pair
    // on paper 3 and 4. Purchases also use 1 and 2, which is harmless because the slot key
    // includes the book.
    if (inmueble)
        return static_cast<int16_t>((dte ? 1 : 3) + (giro ? 0 : 1));
    // Only type 5 with a positive partial withholding takes the base itself; the rest take the
    // next number. The bases 5, 7, 9 and 11 therefore fill 5 to 12 without overlap: an electronic
    // del giro document is 5 if withheld and 6 otherwise.
    const bool retenida = tipoDoc == 5 && l.mayorQueCero("CRetParcial");
    const int16_t base = static_cast<int16_t>(dte ? (giro ? 5 : 7) : (giro ? 9 : 11));
    return static_cast<int16_t>(base + (retenida ? 0 : 1));
}
