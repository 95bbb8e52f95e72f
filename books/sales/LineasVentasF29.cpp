// The rules of the Form 29 sales-lines dialog (LibVtaDetF29), apart from its widgets: the layout of a code,
// which cells take input, how the cells are filled from the feed's figures (CargaValoresCodigo), the count
// check and which monthly values the counts are stored under.

#include "books/sales/LineasVentasF29.h"

#include "books/sales/internal/SalesCommon.h"
#include "common/Conversions.h"
#include "session/Period.h"

#include <algorithm>
#include <initializer_list>

using vt::books::sales::fromApril2008;
using vt::books::sales::fromPeriod;

namespace {

// Works out a Form 29 sales line from its code, the working period and the entry types of the
// books. FormatoCodigo picks the layout, CargaValoresCodigo turns the feed's named figures into
// cells, and CeldasConEntrada and ValoresMensualesLinea say which cells can be typed in and under
// which names they are kept. They share one grid of columns and rows, so a change to a code in one
// of them has to be checked in the others. The class order here fixes the rows: SP is row 1 in the
// first panel and row 6 in the second.
constexpr const char* kClases[] = {"CP", "SP", "TA", "AM"};
// Used directly as the first index of valor, escrito and apagado, so the values have to stay 0 to
// 3. For the codes filled from FEx, Imp and ImpNo hold the count and amount of BEx instead of
// taxes.
enum Columna { Doc = 0, Mon = 1, Imp = 2, ImpNo = 3 };

// Exact comparison: a code with blanks or leading zeros matches no list and falls through to the
// caller's default.
bool in(const QString& codigo, std::initializer_list<const char*> lista)
{
    return std::any_of(lista.begin(), lista.end(), [&](const char* c) { return codigo == QLatin1String(c); });
}

} // namespace

// The first branch that lists the code wins, so the order matters: the test on the year stands
// before the codes that have a layout of their own only from 2006. Code 733 gets layout 0 in 2005
// and layout 4 in 2006, while 110 goes the other way, from 4 to 0.
FormatoLineaVentas FormatoCodigo(const QString& codigo, int16_t linea)
{
    FormatoLineaVentas f;
    if (in(codigo, {"20", "585", "586", "142", "731", "732", "714", "715"})) {
        f.formato = linea >= 1 && linea <= 5 ? linea : 0;
    } else if (in(codigo, {"515", "587", "720"})) {
        f.formato = 4;
        f.tituloPanel1 = QStringLiteral("Retención Total");
        f.tituloPanel2 = QStringLiteral("Retención Parcial");
    } else if (in(codigo, {"502", "503", "716", "717"})) {
        f.formato = 4;
    } else if (in(codigo, {"509", "510", "512", "513", "500"})) {
        f.formato = 5;
    } else if (gAnoTrabajo < 2006) {
        f.formato = in(codigo, {"110", "111", "763", "764"}) ? 4 : 0;
    } else if (in(codigo, {"733", "734"})) {
        f.formato = 4;
    } else if (in(codigo, {"516", "517"})) {
        f.formato = 4;
        f.tituloPanel1 = QStringLiteral("Retención Total");
        f.tituloPanel2 = QStringLiteral("Retención Parcial");
    } else if (in(codigo, {"708", "709"})) {
        f.formato = 3;
    }
    if (f.formato == 5) {
        f.tituloPanel1.clear();
        f.tituloPanel2.clear();
        f.tercerTitulo = linea == 5 ? QStringLiteral("IVA Débito") : QStringLiteral("IVA Crédito");
    } else if (f.formato == 0) {
        f.tercerTitulo = QStringLiteral("IVA Débito");
        if (linea == 13) {
            f.tituloPanel1 = QStringLiteral("No es Del Giro");
            f.tercerTitulo = QStringLiteral("Impuesto");
        }
    }
    // Only layouts 2 and 4 can show the second panel, and only from April 2008. The height follows
    // from this flag, so it has to be set first.
    f.dosPaneles = (f.formato == 2 || f.formato == 4) && fromApril2008();
    f.altoTwips = f.dosPaneles ? 7080 : 4065;
    switch (f.formato) {
    case 1:
    case 3: f.anchoTwips = 9090 - 1605 - 1605; break; // documents and amount only
    // The divisor 2.0 keeps the half twip: 9090 - 457.5 - 195 = 8437.5.
    case 2: f.anchoTwips = 9090 - 915 / 2.0 - 195; break;
    case 4: f.anchoTwips = 9180; break;
    default: f.anchoTwips = 9090 - 1605; break; // three columns
    }
    return f;
}

std::vector<CeldaVentas> CeldasConEntrada(const FormatoLineaVentas& formato, const QString& codigo, int16_t linea,
                                          int16_t nMode, const IngresoLibrosVenta& ingreso)
{
    std::vector<CeldaVentas> celdas;
    if (nMode != 1)
        return celdas;
    // Adds the four class rows from the given one, 0 to 3 or 5 to 8. The total rows 4 and 9 are
    // never offered, since TotalizaCeldas overwrites them.
    auto filas = [&](int columna, int desde) {
        for (int fila = desde; fila < desde + 4; ++fila)
            celdas.emplace_back(columna, fila);
    };
    const bool nacional = ingreso.nacional == 1;
    switch (formato.formato) {
    case 1:
        // Line 3 (731, 732) stores what the fill showed; its counts are not typed.
        if (ingreso.exportacion == 1 && linea != 3)
            filas(Doc, 0);
        break;
    case 3: break; // 708, 709: no monthly value receives these counts
    case 2:
        if (nacional)
            filas(Doc, 0);
        // In this layout the third column holds receipt counts, so it depends on the entry type of
        // the receipts book and not on the national one.
        if (ingreso.boletas == 1)
            filas(Imp, 0);
        if (formato.dosPaneles && nacional)
            filas(Doc, 5); // the second panel's receipt counts are stored nowhere
        break;
    case 4:
        // 516 and 517 keep only their second panel's counts from April 2008.
        if (nacional && !(in(codigo, {"516", "517"}) && fromApril2008()))
            filas(Doc, 0);
        if (formato.dosPaneles && nacional)
            filas(Doc, 5);
        break;
    default:
        if (nacional)
            filas(Doc, 0);
        break;
    }
    return celdas;
}

// Adds up all four columns, whether or not the fill wrote their cells. Without the second panel
// row 9 keeps its old value. The totals are not marked in escrito.
void TotalizaCeldas(CeldasLineaVentas& c, bool segundoPanel)
{
    for (auto& columna : c.valor) {
        columna[4] = columna[0] + columna[1] + columna[2] + columna[3];
        if (segundoPanel)
            columna[9] = columna[5] + columna[6] + columna[7] + columna[8];
    }
}

// Looks for amounts of exactly 0, so a row with a negative amount keeps its count. A count of 3
// with amount 0 becomes 0 and the result is true. The sums are not redone here; that is the work
// of TotalizaCeldas.
bool ValidaCantidades(CeldasLineaVentas& c)
{
    bool reset = false;
    for (int fila = 0; fila <= 8; ++fila) {
        if (c.valor[Doc][fila] > 0 && c.valor[Mon][fila] == 0) {
            c.valor[Doc][fila] = 0;
            reset = true;
        }
    }
    return reset;
}

namespace {

class Relleno {
public:
    Relleno(const FigurasF29Ventas& f, CeldasLineaVentas& c) : f_(f), c_(c) {}

    // A figure the feed does not bring counts as 0, so a missing name and a real zero look the
    // same to the fill.
    double get(const QString& nombre) const
    {
        const auto it = f_.gF29Ventas.find(nombre);
        return it == f_.gF29Ventas.end() ? 0 : it->second;
    }
    // Builds the feed's name from its parts: "ndMon", "Fac", class 1 and ng give ndMonFacSP_NG.
    double get(const char* medida, const char* familia, int clase, bool ng = false) const
    {
        return get(QLatin1String(medida) + QLatin1String(familia) + QLatin1String(kClases[clase])
                   + (ng ? QStringLiteral("_NG") : QString()));
    }
    // Every value of the fill goes through here so that escrito marks the cell; a direct write to
    // valor would leave it looking untouched.
    void put(int columna, int fila, double v)
    {
        c_.valor[columna][fila] = v;
        c_.escrito[columna][fila] = true;
    }

    // Count if the class's amount > 0, the amount, and optionally a tax and an untaxed figure.
    void family(const char* familia, int panel, bool ng, const char* impuesto, const char* sinImpuesto = nullptr,
                const char* familiaImpuesto = nullptr)
    {
        // Row panel + k belongs to class k, so panel has to be 0 or 5. A class whose amount is 0
        // or negative shows no documents even if the feed counts some. Without a tax or untaxed
        // measure that column is not written and keeps what it held.
        for (int k = 0; k < 4; ++k) {
            const int fila = panel + k;
            const double monto = get("ndMon", familia, k, ng);
            put(Doc, fila, monto > 0 ? get("ndDoc", familia, k, ng) : 0);
            put(Mon, fila, monto);
            if (impuesto)
                put(Imp, fila, get(impuesto, familiaImpuesto ? familiaImpuesto : familia, k, ng));
            if (sinImpuesto)
                put(ImpNo, fila, get(sinImpuesto, familiaImpuesto ? familiaImpuesto : familia, k, ng));
        }
    }

    const FigurasF29Ventas& f_;
    CeldasLineaVentas& c_;
};

} // namespace

// Fills only the cells of the code's own group; a code in no branch writes none and just gets its
// totals. The withheld-VAT codes share the lambdas below, which combine the feed's figures with
// the notes.
void CargaValoresCodigo(const QString& codigo, const FigurasF29Ventas& f, int16_t ingresoNacional, CeldasLineaVentas& c)
{
    // Debit notes less credit notes with withheld VAT.
    double netoTotal = 0, ivaTotal = 0, netoParcial = 0, retParcial = 0, noRetParcial = 0;
    int cantidadParcial = 0;
    // Amounts are debit notes less credit notes, but the count adds both: debit 100 and credit 30
    // in one note each give 70 and 2 documents. Without such sales all of these stay 0 and the
    // feed's figures stand alone.
    if (f.existenVentasConRetencion) {
        const NotasConRetencion& d = f.notasDebito;
        const NotasConRetencion& n = f.notasCredito;
        netoTotal = d.netoTotal - n.netoTotal;
        ivaTotal = d.ivaTotal - n.ivaTotal;
        netoParcial = d.netoParcial - n.netoParcial;
        retParcial = d.retenidoParcial - n.retenidoParcial;
        noRetParcial = (d.ivaParcial - d.retenidoParcial) - (n.ivaParcial - n.retenidoParcial);
        cantidadParcial = d.cantidadParcial + n.cantidadParcial;
    }
    Relleno r(f, c);
    const bool abril2008 = fromApril2008();
    const bool desde2019 = fromPeriod("201901");

    // Only class CP takes in the notes, and its cells never go below 0: notes of -500 with a feed
    // amount of 300 give -200, shown as 0 with no documents. The other classes come straight from
    // the feed, and there a negative amount still keeps its count.
    auto retencionTotal = [&] {
        const double monto = netoTotal + r.get("ndMonFCTCP");
        r.put(Doc, 0, monto > 0 ? r.get("ndDocFCTCP") : 0);
        r.put(Mon, 0, std::max(monto, 0.0));
        r.put(Imp, 0, std::max(ivaTotal + r.get("ndRetFCTCP"), 0.0));
        for (int k = 1; k < 4; ++k) {
            const double m = r.get("ndMon", "FCT", k);
            r.put(Doc, k, m != 0 ? r.get("ndDoc", "FCT", k) : 0);
            r.put(Mon, k, m);
            r.put(Imp, k, r.get("ndRet", "FCT", k));
        }
    };
    auto otrasClasesParcial = [&] {
        for (int k = 1; k < 4; ++k) {
            const double m = r.get("ndMon", "FCP", k);
            r.put(Doc, 5 + k, m > 0 ? r.get("ndDoc", "FCP", k) : 0);
            r.put(Mon, 5 + k, m);
            r.put(Imp, 5 + k, r.get("ndRet", "FCP", k));
            r.put(ImpNo, 5 + k, r.get("ndImp", "FCP", k));
        }
    };
    auto retencionParcial = [&] {
        const double monto = netoParcial + r.get("ndMonFCPCP");
        r.put(Doc, 5, monto > 0 ? r.get("ndDocFCPCP") : 0);
        r.put(Mon, 5, std::max(monto, 0.0));
        r.put(Imp, 5, std::max(retParcial + r.get("ndRetFCPCP"), 0.0));
        r.put(ImpNo, 5, std::max(noRetParcial + r.get("ndImpFCPCP"), 0.0));
        otrasClasesParcial();
    };
    // Class CP takes its amounts from the figures' own partial totals, not from the FCP names and
    // the notes. The count is the feed's when the national book is totalized, otherwise the number
    // of notes. The first panel is not written at all.
    auto parcialDesde2019 = [&] {
        r.put(Doc, 5, ingresoNacional == 1 ? r.get("ndDocFCPCP") : (cantidadParcial >= 1 ? cantidadParcial : 0));
        r.put(Mon, 5, std::max(f.parcialNeto, 0.0));
        r.put(Imp, 5, std::max(f.parcialRetenido, 0.0));
        r.put(ImpNo, 5, std::max(f.parcialIva - f.parcialRetenido, 0.0));
        otrasClasesParcial();
    };

    if (in(codigo, {"585", "20"})) {
        r.family("Exp", 0, false, nullptr);
    } else if (in(codigo, {"731", "732"})) {
        r.family("RMC", 0, false, nullptr);
    } else if (in(codigo, {"586", "142", "714", "715"})) {
        // The receipts share the rows of the invoices: the BEx count goes to the tax column and
        // the BEx amount to the untaxed one.
        r.family("FEx", 0, false, "ndDoc", "ndMon", "BEx");
        if (abril2008)
            for (int k = 0; k < 4; ++k) {
                r.put(Doc, 5 + k, r.get("ndDoc", "FEx", k, true));
                r.put(Mon, 5 + k, r.get("ndMon", "FEx", k, true));
            }
    } else if (in(codigo, {"515", "587", "720"})) {
        retencionTotal();
        if (abril2008)
            retencionParcial();
    } else if (in(codigo, {"502", "503", "716", "717"})) {
        r.family("Fac", 0, false, "ndImp");
        if (abril2008)
            r.family("Fac", 5, true, "ndImp");
    } else if (in(codigo, {"110", "111"})) {
        r.family("Bol", 0, false, "ndImp");
        // Has to follow family, which writes the unrounded amount in the same cell; the total then
        // adds the rounded one.
        r.put(Mon, 0, Redondear(r.get("ndMonBolCP"), 0));
    } else if (in(codigo, {"758", "759"})) {
        r.family("Vcpme", 0, false, "ndImp");
    } else if (in(codigo, {"512", "513"})) {
        r.family("NDe", 0, false, "ndImp");
    } else if (in(codigo, {"509", "510", "733", "734"})) {
        r.family("NCr", 0, false, "ndImp");
        // Puts back the count that family set to 0 when class CP has tax but no amount: amount 0,
        // tax 190 and 2 documents show 2.
        if (r.get("ndMonNCrCP") > 0 || r.get("ndImpNCrCP") > 0)
            r.put(Doc, 0, r.get("ndDocNCrCP"));
        r.family("NCr", 5, true, "ndImp");
    } else if (in(codigo, {"516", "517"})) {
        if (!desde2019) {
            retencionTotal();
            if (abril2008)
                retencionParcial();
        } else {
            parcialDesde2019();
        }
    } else if (in(codigo, {"500", "501"})) {
        r.family("Otr", 0, false, "ndImp");
    } else if (in(codigo, {"763", "764"})) {
        // Real estate has a single set of figures, kept in row 0. The other three classes are
        // written as 0 and switched off, so that no earlier values stay in them or in the total.
        r.put(Doc, 0, r.get("ndcCanINMUEBLE"));
        r.put(Mon, 0, r.get("ndcMonINMUEBLE"));
        r.put(Imp, 0, r.get("ndcImpINMUEBLE"));
        for (int columna : {Doc, Mon, Imp})
            for (int fila = 1; fila < 4; ++fila) {
                r.put(columna, fila, 0);
                c.apagado[columna][fila] = true;
            }
    }
    // Has to come last, since the totals take in each cell put above. Row 9 is computed even for a
    // layout with one panel.
    TotalizaCeldas(c, true);
}

// Pairs each stored name with its cell: class TA of "Fac" in the second panel gives
// ndNumDocFacTA_NG with column 0, row 7. A group is listed only when its book is totalized (entry
// type 1). Codes without a branch here, such as 708 or 758, give an empty list.
std::vector<std::pair<QString, CeldaVentas>> ValoresMensualesLinea(const QString& codigo,
                                                                   const IngresoLibrosVenta& ingreso)
{
    std::vector<std::pair<QString, CeldaVentas>> v;
    auto grupo = [&](const char* familia, int columna, int panel, bool ng) {
        for (int k = 0; k < 4; ++k)
            v.push_back({QStringLiteral("ndNumDoc") + QLatin1String(familia) + QLatin1String(kClases[k])
                             + (ng ? QStringLiteral("_NG") : QString()),
                         {columna, panel + k}});
    };
    const bool nacional = ingreso.nacional == 1;
    const bool abril2008 = fromApril2008();
    if (in(codigo, {"585", "20"})) {
        if (ingreso.exportacion == 1)
            grupo("Exp", Doc, 0, false);
    } else if (in(codigo, {"731", "732"})) {
        if (ingreso.exportacion == 1)
            grupo("RMC", Doc, 0, false);
    } else if (in(codigo, {"586", "142", "714", "715"})) {
        if (nacional)
            grupo("FEx", Doc, 0, false);
        // Read from the tax column, because that is where the fill puts the receipt counts of
        // these codes.
        if (ingreso.boletas == 1)
            grupo("BEx", Imp, 0, false);
        if (nacional && abril2008)
            grupo("FEx", Doc, 5, true);
    } else if (in(codigo, {"515", "587", "720"})) {
        if (nacional) {
            grupo("FCT", Doc, 0, false);
            if (abril2008)
                grupo("FCP", Doc, 5, false);
        }
    } else if (in(codigo, {"502", "503", "716", "717"})) {
        if (nacional) {
            grupo("Fac", Doc, 0, false);
            if (abril2008)
                grupo("Fac", Doc, 5, true);
        }
    } else if (in(codigo, {"110", "111"})) {
        if (ingreso.boletas == 1)
            grupo("Bol", Doc, 0, false);
    } else if (in(codigo, {"512", "513"})) {
        if (nacional)
            grupo("NDe", Doc, 0, false);
    } else if (in(codigo, {"509", "510", "733", "734"})) {
        // The second group has no date condition, in line with the fill, which writes rows 5 to 8
        // of these codes in any period.
        if (nacional) {
            grupo("NCr", Doc, 0, false);
            grupo("NCr", Doc, 5, true);
        }
    } else if (in(codigo, {"516", "517"})) {
        // One panel feeds the partial-withholding counts: the first before April 2008, the second from then.
        if (nacional)
            grupo("FCP", Doc, abril2008 ? 5 : 0, false);
    } else if (in(codigo, {"500", "501"})) {
        if (nacional)
            grupo("Otr", Doc, 0, false);
    } else if (in(codigo, {"763", "764"})) {
        if (nacional)
            v.push_back({QStringLiteral("ndNumDocInmueble"), {Doc, 0}});
    }
    return v;
}
