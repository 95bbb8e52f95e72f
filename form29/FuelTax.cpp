// The fuel specific tax of the month as the fuel tax dialog (Dbx52) holds it: a grid of 22 amounts (general
// tax, adjustments, code 127 total, carriers' tax and credit, with base and variable components and
// litres), what is derived from it, its month row (table IEPD), the carriers' credit by percentage bracket
// (table L36COD544) and the write-back into the month record.

#include "form29/FuelTax.h"

#include "admin/TaxpayerRules.h"
#include "common/Conversions.h"
#include "form29/F29Base.h"
#include "form29/Iepd.h"
#include "form29/LineCode.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "session/F29State.h"
#include "session/FeedState.h"
#include "session/Period.h"

#include <cmath>
#include <utility>
#include <vector>

namespace vt::f29 {

namespace {

// Periods are compared as year * 100 + month, so this is February 2011. From it on the base and
// variable components drive the amounts, and the IEPD and L36COD544 rows are saved along with the
// month record.
constexpr int kDesde2011 = 201102;

// Both ends are included. The answer decides which percentages are listed, which positions have a
// bracket and whether the close allows a credit of 80% or 63%.
bool ley20561(int periodo) { return periodo >= 201112 && periodo <= 202212; }
// With these two answers the variable component counts in the tax and the credit; with another
// answer only the base does.
bool conVariable(int16_t ingreso) { return ingreso == 1 || ingreso == 99; }

// A null column counts as 0, so callers can't tell an empty amount from a stored 0.
double numero(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }
double registro(const QString& campo) { return numero(gRsF29.value(campo)); }
double casilla(int k) { return TextoAReal(gValoresIni[k]); }

// The columns of the IEPD row and their fields, in the order the row is written.
struct ColumnaIEPD {
    // Column name in IEPD, paired with the index of its amount in GrillaIEPD::v.
    const char* columna;
    int campo;
};
// Loading and saving both go through this table, so a changed pair moves the value in both
// directions. The pairs cover fields 0 to 21 once each. The "a" in a litre column doesn't match
// the month record: imp127_lt holds field 6, which GrabaF29IEPD writes to ndc127A_LT.
constexpr ColumnaIEPD kColumnasIEPD[] = {
    {"imp127", 0},      {"AJNEG", 3},      {"AJPOS", 2},    {"imp127A", 4},     {"imp544", 1},     {"imp544A", 5},
    {"imp127a_lt", 10}, {"AJNEG_lt", 9},   {"AJPOS_lt", 8}, {"imp127_lt", 6},   {"imp544a_lt", 7}, {"imp544_lt", 11},
    {"Base1", 12},      {"Variable1", 13}, {"Base2", 14},   {"Variable2", 15},  {"Base3", 16},     {"Variable3", 17},
    {"Base4", 18},      {"Variable4", 19}, {"BasePOR", 20}, {"VariablePOR", 21}};

// The table name is joined into the SQL, so it must be a fixed name from the code; month and year
// are bound. IEPD is looked up by month alone, L36COD544 by month and year.
vt::db::Recordset filaMes(const QString& tabla, int anio, int mes, bool conAnio, vt::db::Error& err)
{
    if (conAnio)
        return f29Database().openEditable(
            QStringLiteral("SELECT * FROM ") + tabla + QStringLiteral(" WHERE MES = ? AND AGNO = ?"), {mes, anio}, err);
    return f29Database().openEditable(QStringLiteral("SELECT * FROM ") + tabla + QStringLiteral(" WHERE MES = ?"),
                                      {mes}, err);
}

// The period's row opened for writing: added when there is none, else the first edited. err is set
// when it could not be read or opened for writing.
vt::db::Recordset filaParaGrabar(const QString& tabla, int anio, int mes, bool conAnio, bool& agregada,
                                 vt::db::Error& err)
{
    vt::db::Recordset rs = filaMes(tabla, anio, mes, conAnio, err);
    if (!err.ok())
        return rs;
    // The caller learns through agregada whether the row is new, since columns it doesn't set then
    // have no earlier value to keep.
    agregada = rs.eof();
    if (!(agregada ? rs.addNew() : rs.edit()))
        err = rs.lastError();
    return rs;
}

// Expects a recordset already in addNew or edit. Values are set in list order, so a column named
// twice ends with the later value; GrabaF29IEPD relies on this for ndc544. On failure the pending
// edit is cancelled, after its error has been copied.
bool guarda(vt::db::Recordset& rs, const std::vector<std::pair<QString, QVariant>>& valores, vt::db::Error& err)
{
    for (const auto& [columna, valor] : valores)
        if (!rs.setValue(columna, valor)) {
            err = rs.lastError();
            rs.cancelUpdate();
            return false;
        }
    if (!rs.update()) {
        err = rs.lastError();
        rs.cancelUpdate();
        return false;
    }
    return true;
}

// Writes to the first row of the shared month recordset and leaves it positioned there. A closed
// or empty recordset is reported as an error instead of adding a row.
bool guardaRegistro(const std::vector<std::pair<QString, QVariant>>& valores, vt::db::Error& err)
{
    if (!gRsF29.isOpen() || !gRsF29.moveFirst() || gRsF29.eof()) {
        err.set(vt::db::jet::NoCurrentRecord, QStringLiteral("No hay ningún registro activo."));
        return false;
    }
    if (!gRsF29.edit()) {
        err = gRsF29.lastError();
        return false;
    }
    return guarda(gRsF29, valores, err);
}

} // namespace

// Takes a snapshot of the working month and the income answer, so the functions given this context
// keep working on the same period even if the globals change.
ContextoIEPD contextoIEPD(bool selPor, int posicion)
{
    ContextoIEPD c;
    c.anio = gAnoTrabajo;
    c.mes = gMesTrabajo;
    c.periodo = c.anio * 100 + c.mes;
    c.ingreso = LeeImpEsp();
    c.selPor = selPor;
    c.posicion = posicion;
    return c;
}

// The order matters: the entry at position i stands for bracket 5 + i, giving brackets 5 to 8
// within the 2011-12 to 2022-12 range and 5 to 7 outside it.
QStringList porcentajesIEPD(int periodo)
{
    if (ley20561(periodo))
        return {QStringLiteral("80"), QStringLiteral("70"), QStringLiteral("52,5"), QStringLiteral("31")};
    return {QStringLiteral("63"), QStringLiteral("39"), QStringLiteral("29,65")};
}

// The comparison is exact, so the percentage must come from bracketPercentage or be the very same
// double, not a figure worked out another way. In manual-credit mode within the range no position
// is chosen.
int posicionPorcentajeIEPD(double porcentaje, int periodo, bool selPor)
{
    if (ley20561(periodo) && selPor)
        return -1;
    const int items = static_cast<int>(porcentajesIEPD(periodo).size());
    for (int i = 0; i < items; ++i)
        if (porcentaje == bracketPercentage(5 + i, periodo))
            return i;
    return -1;
}

// An index outside the period's list gives 0, which porcentaje544DelMes treats as no percentage.
double porcentajePosicionIEPD(int posicion, int periodo)
{
    if (posicion < 0 || posicion >= static_cast<int>(porcentajesIEPD(periodo).size()))
        return 0;
    return bracketPercentage(5 + posicion, periodo);
}

// The month's own bracket wins over the position carried in. When the carried one is used in
// manual-credit mode, its percentage is returned but the position keeps its default.
Porcentaje544 porcentaje544DelMes(double porcentajeTramo, int periodo, bool selPor, int llevada)
{
    Porcentaje544 r;
    if (porcentajeTramo > 0) {
        r.porcentaje = porcentajeTramo;
        r.posicion = posicionPorcentajeIEPD(porcentajeTramo, periodo, selPor);
        return r;
    }
    r.porcentaje = porcentajePosicionIEPD(llevada, periodo);
    if (r.porcentaje > 0 && !selPor)
        r.posicion = llevada;
    return r;
}

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
double redondeaPar(double x) { return std::nearbyint(x); }

// Clears the amounts only; the abierto flags and the detail texts stay.
void limpiarCajones(GrillaIEPD& g) { g.v.fill(0); }

void CalculaIEPD(GrillaIEPD& g, const ContextoIEPD& c)
{
    auto& v = g.v;
    // The total takes the amounts as they stand; those recomputed below enter at the next run.
    const double total127 = v[0] + v[2] - v[3];
    // For example, 100 + 20 - 150 gives -30, which is held as 0. revisaCierreIEPD repeats the sum
    // from the fields, because the negative result can't be seen here any more.
    v[4] = total127 < 0 ? 0 : total127;
    // Before February 2011 the tax and credit stay as entered, and only the total and the litres
    // are derived.
    if (c.periodo >= kDesde2011) {
        const bool variable = conVariable(c.ingreso);
        g.abierto[5] = false;
        // A negative variable part lowers the credit only where the income answer takes it in, as
        // the close stores it.
        if (v[21] < 0)
            v[5] = v[20] + (variable ? v[21] : 0);
        // Each triple is base, variable and the amount they make. A negative sum gives 0 whatever
        // the income answer: base 100 with variable -150 is 0 either way, while 100 with -30 is 70
        // when the variable part counts and 100 when it doesn't.
        for (const auto [base, var, monto] : {std::array{12, 13, 0}, std::array{14, 15, 2}, std::array{16, 17, 3}}) {
            const double s = v[base] + v[var];
            v[monto] = s < 0 ? 0 : (variable ? s : v[base]);
        }
        const double transportista = v[18] + v[19];
        // A carriers' tax below zero leaves no credit either: 200 with -250 clears both v[1] and
        // v[5], even if a credit was typed.
        if (transportista < 0) {
            v[1] = 0;
            v[5] = 0;
        } else {
            v[1] = variable ? transportista : v[18];
        }
        if (c.selPor)
            g.abierto[1] = false;
        else
            g.abierto[5] = false;
    }
    // Litres are divided by 1000 and kept to two decimals: 12346 becomes 12.35. A net quantity
    // below zero is held as 0.
    const double litros = v[6] + v[8] - v[9];
    v[10] = litros < 0 ? 0 : Redondear(litros / 1000, 2);
    v[11] = v[7] > 0 ? Redondear(v[7] / 1000, 2) : 0;
}

// Turns the carriers' components into their credit at the chosen bracket. It tests v[1], so
// CalculaIEPD must have run first. With v[18] = 1000, v[19] = -200 and a percentage of 0.63, v[20]
// is 630 and v[21] is -126; v[5] is 504 when the variable part counts and 630 otherwise.
void Calcula_Tramos(GrillaIEPD& g, const ContextoIEPD& c)
{
    auto& v = g.v;
    if (!(v[1] > 0 && (c.posicion >= 0 || c.selPor)))
        return;
    // Positions 0 to 4 are brackets 5 to 9; outside 2011-12 to 2022-12 only 5 to 7 have a percentage.
    double p = -1;
    // Within this range manual-credit mode without a position goes on with p at -1, so v[5] is
    // still rebuilt from the typed components. Outside it a missing position returns and leaves
    // v[5] alone.
    if (ley20561(c.periodo)) {
        if (c.posicion >= 0 && c.posicion < 5)
            p = bracketPercentage(5 + c.posicion, c.periodo);
        else if (!(c.posicion < 0 && c.selPor))
            return;
    } else if (c.posicion >= 0 && c.posicion < 3) {
        p = bracketPercentage(5 + c.posicion, c.periodo);
    } else {
        return;
    }
    // With no percentage in manual-credit mode the typed components stand.
    if (p >= 0) {
        // The components are rounded apart, so their sum may differ from rounding the whole: 101
        // and 101 at 0.63 give 64 + 64 = 128, while 202 at 0.63 gives 127.
        v[20] = redondeaPar(v[18] * p);
        v[21] = redondeaPar(v[19] * p);
    }
    v[5] = conVariable(c.ingreso) ? v[20] + v[21] : v[20];
}

// Fills the grid from the month's IEPD row, or from the month record when there is none, then
// recomputes it. On false the grid may be partly filled.
bool CargaIEPD(GrillaIEPD& g, const ContextoIEPD& c, vt::db::Error& err)
{
    auto& v = g.v;
    vt::db::Recordset rs = filaMes(QStringLiteral("IEPD"), c.anio, c.mes, false, err);
    if (!err.ok())
        return false;
    const bool conFila = !rs.eof();
    if (conFila) {
        auto col = [&](const char* nombre) { return numero(rs.value(QLatin1String(nombre))); };
        // Fields 12, 13 and 18 to 21 are skipped because they are filled below from the book
        // totals and the month record.
        for (const ColumnaIEPD& k : kColumnasIEPD)
            if (k.campo < 12 || (k.campo >= 14 && k.campo <= 17))
                v[size_t(k.campo)] = col(k.columna);
        v[0] = std::max(0.0, v[0]);
        // The book totals win over the row where they differ: the book may have changed since.
        const double base1 = casilla(267);
        // With 500 in the row and 450 in the book, 450 enters the grid. A differing negative base
        // enters as 0, whereas the variable part below keeps its sign.
        v[12] = base1 != col("Base1") ? std::max(0.0, base1) : col("Base1");
        const double variable1 = casilla(268);
        v[13] = variable1 != col("Variable1") ? variable1 : col("Variable1");
        v[18] = std::max(0.0, casilla(269));
        v[19] = casilla(270);
        // The credit components come from the month record, not from the IEPD row. Only when both
        // are 0 in manual-credit mode are they looked up by code.
        v[20] = registro(QStringLiteral("ndc744"));
        v[21] = registro(QStringLiteral("ndc745"));
        // A read that failed is no 0: the grid is not to be shown then.
        if (v[20] == 0 && v[21] == 0 && c.selPor
            && (!ValorIEPDCodigo(744, v[20], err) || !ValorIEPDCodigo(745, v[21], err)))
            return false;
    } else {
        // Clearing first keeps amounts of a month loaded earlier out of the fields that the month
        // record doesn't fill.
        limpiarCajones(g);
        v[0] = registro(QStringLiteral("ndc127"));
        v[4] = registro(QStringLiteral("ndc127A"));
        v[1] = registro(QStringLiteral("ndc544"));
        v[12] = registro(QStringLiteral("ndc742"));
        v[13] = registro(QStringLiteral("ndc743"));
        // The carriers' row is the book's tax, a negative variable component with it; the POR slots
        // and the record's 744 and 745 are its credit, already at a percentage: the list applies its
        // own once, below.
        v[18] = std::max(0.0, casilla(269));
        v[19] = casilla(270);
    }
    g.detalle2 = QStringLiteral("Impuesto específico general (Línea %1 Código 127)")
                     .arg(TraerLineaCodigoF29(QStringLiteral("127")));
    g.detalle7 = QStringLiteral("Créd. Impto. específico por transportistas (Línea %1 Cód 544)")
                     .arg(TraerLineaCodigoF29(QStringLiteral("544")));
    // This order is needed: Calcula_Tramos does nothing unless v[1] is positive, and from February
    // 2011 on v[1] is set here from v[18] and v[19].
    CalculaIEPD(g, c);
    // With a percentage the credit is the book's tax at it, as the close stores it: a row may still
    // hold a credit typed while other months' purchases were there.
    if (c.posicion >= 0)
        Calcula_Tramos(g, c);
    return true;
}

// Checks the grid without changing it and returns the first refusal, so the order of the checks
// decides which message the user sees. A default result means the close may go on.
ChequeoIEPD revisaCierreIEPD(const GrillaIEPD& g, const ContextoIEPD& c)
{
    const auto& v = g.v;
    const int p = c.periodo;
    auto refusa = [](const char* texto, bool beep, bool aviso = false, int foco = -1) {
        ChequeoIEPD r;
        r.refusa = true;
        r.mensaje = QString::fromUtf8(texto);
        r.beep = beep;
        r.aviso = aviso;
        r.foco = foco;
        return r;
    };
    // Tests the raw sum, since v[4] has already been raised to 0 when the sum is negative.
    if (v[2] + v[0] - v[3] < 0)
        return refusa("El Impuesto específico general (Línea 29 Código 127), no puede ser MENOR que CERO.", true, true);
    // Only from July 2008 to June 2009: a tax requires a credit, which must stay below the tax and
    // within 80% of it.
    if (p >= 200807 && p <= 200906) {
        if (v[1] > 0 && v[5] == 0)
            return refusa("Si usted tiene derecho al crédito por IEPD, deberá ingresar directamente el monto", false,
                          false, 5);
        if (v[5] > 0 && v[1] <= v[5])
            return refusa(
                "El valor del crédito no puede ser mayor o igual que el Impuesto específico por transportista", false,
                false, 5);
        if (v[5] > Redondear(v[1] * 0.8, 0))
            return refusa("El valor del crédito no puede ser mayor al 80%", false, false, 5);
    }
    // Tax and litres must come together. The litres tested are the rounded thousands, so a
    // quantity such as 4 litres counts as 0 and its tax is refused.
    if (p >= 200909) {
        const char* litros = "Si existen valores de impuestos implica que registre los litros";
        const char* viceversa = "Si existen valores de impuestos implica que registre los litros y viceversa";
        if (v[4] > 0 && v[10] == 0)
            return refusa(litros, true);
        if (v[5] > 0 && v[11] == 0)
            return refusa(litros, true);
        if (p >= kDesde2011) {
            if (v[10] > 0 && v[4] <= 0)
                return refusa(viceversa, true);
            if (v[11] > 0 && v[5] <= 0)
                return refusa("El valor del Cred. Impto. Especifico por transportista debe ser mayor o igual a cero",
                              true);
        } else {
            if (v[10] > 0 && v[4] == 0)
                return refusa(viceversa, true);
            if (v[11] > 0 && v[5] == 0)
                return refusa(viceversa, true);
        }
    }
    if (p >= 200311) {
        // On a carriers' tax of 1000 the ceiling is 800 within the 2011-12 to 2022-12 range and
        // 630 outside it, where a credit of 631 is refused.
        const double z = Redondear(v[1] * (ley20561(p) ? 0.8 : 0.63), 0);
        if (v[5] > 0 && (v[1] <= v[5] || v[5] > z))
            return refusa("El crédito de Impuesto especifico por transportista, no puede ser mayor al impuesto "
                          "especifico, Ley 20.456",
                          false, true);
        // Each positive component needs its own credit; a positive total isn't enough. With v[18]
        // = 100, v[19] = 50, v[20] = 63 and v[21] = 0 the close is refused. The message asks for
        // the amounts in manual-credit mode and for the percentage otherwise.
        if ((v[1] > 0 && v[5] == 0) || (v[19] > 0 && v[21] == 0) || (v[18] > 0 && v[20] == 0)) {
            if (c.selPor)
                return refusa("Ingrese valores de el crédito de Impuesto especifico por transportista", false, true);
            ChequeoIEPD r = refusa("Ingrese el Porcentaje IEPD", false);
            r.sinIcono = true;
            return r;
        }
    }
    return {};
}

// Saves the 22 fields in the month's row and then updates the matching slots in memory. It opens
// no transaction of its own; GrabaF29IEPD supplies it and puts the slots back if a later write
// fails.
bool GrabaIEPD(const GrillaIEPD& g, const ContextoIEPD& c, vt::db::Error& err)
{
    bool agregada = false;
    vt::db::Recordset rs = filaParaGrabar(QStringLiteral("IEPD"), c.anio, c.mes, false, agregada, err);
    if (!err.ok())
        return false;
    std::vector<std::pair<QString, QVariant>> valores{{QStringLiteral("MES"), c.mes}};
    for (const ColumnaIEPD& k : kColumnasIEPD)
        valores.emplace_back(QLatin1String(k.columna), g.v[size_t(k.campo)]);
    if (!guarda(rs, valores, err))
        return false;
    // Until the book-totals file is read again the grid finds its components there.
    const std::pair<int, int> casillas[] = {{269, 18}, {270, 19}, {272, 20}, {273, 21}};
    for (const auto& [k, campo] : casillas)
        gValoresIni[k] = QString::number(g.v[size_t(campo)], 'f', 0);
    return true;
}

// Puts the whole credit in the bracket of the chosen position: position 1 sets TRAMO6 to v[5] and
// the other brackets from 5 to 9 to 0. Here TRAMO and SUMA hold the credit, while GrabaTramos544
// and GrabaDbx63 store amounts before the percentage.
bool GrabaL36COD544(const GrillaIEPD& g, const ContextoIEPD& c, vt::db::Error& err)
{
    bool agregada = false;
    vt::db::Recordset rs = filaParaGrabar(QStringLiteral("L36COD544"), c.anio, c.mes, true, agregada, err);
    if (!err.ok())
        return false;
    const double credito = g.v[5];
    std::vector<std::pair<QString, QVariant>> valores{{QStringLiteral("MES"), c.mes}, {QStringLiteral("AGNO"), c.anio}};
    int tramo = 0;
    if (c.posicion >= 0 && c.posicion <= 4)
        tramo = 5 + c.posicion;
    // A credit typed chooses no bracket: the row's brackets are cleared, since a credit under TRAMO8
    // would read back as the month's own "31" once its purchases of other months are gone.
    const bool tipeado = tramo == 0 && !agregada && c.selPor;
    // With neither a position nor manual-credit mode, the brackets keep what the row held and only
    // the two totals change.
    if (tramo != 0 || tipeado)
        for (int t = 5; t <= 9; ++t)
            valores.emplace_back(QStringLiteral("TRAMO%1").arg(t), t == tramo ? credito : 0.0);
    valores.emplace_back(QStringLiteral("SUMA"), credito);
    valores.emplace_back(QStringLiteral("MUESTRA544A"), credito);
    return guarda(rs, valores, err);
}

// Writes the month record and, from February 2011 on, the IEPD and bracket rows in one
// transaction. alsoWrite runs last, so it finds the other writes done, and its false makes the
// whole save fail.
bool GrabaF29IEPD(const GrillaIEPD& g, const ContextoIEPD& c, vt::db::Error& err,
                  const std::function<bool()>& alsoWrite)
{
    const auto& v = g.v;
    std::vector<std::pair<QString, QVariant>> valores{
        {QStringLiteral("ndc127"), v[0]},         {QStringLiteral("AJPOSndc127"), v[2]},
        {QStringLiteral("AJNEGndc127"), v[3]},    {QStringLiteral("ndc127A"), v[4]},
        {QStringLiteral("ndc544"), v[1]},         {QStringLiteral("ndc544A"), v[5]},
        {QStringLiteral("ndc127A_LT"), v[6]},     {QStringLiteral("AJPOSndc127_LT"), v[8]},
        {QStringLiteral("AJNEGndc127_LT"), v[9]}, {QStringLiteral("ndc730"), v[10]},
        {QStringLiteral("ndc544A_LT"), v[7]},     {QStringLiteral("ndc544_LT"), v[11]},
        {QStringLiteral("ndc729"), v[11]}};
    if (c.periodo >= kDesde2011) {
        const bool variable = conVariable(c.ingreso);
        // Codes 743 and 745 are stored as 0 when the variable part doesn't count, so the record
        // doesn't show a component left out of the amounts.
        const double c743 = variable ? v[15] + v[13] + v[17] : 0.0;
        const double c745 = variable ? v[21] : 0.0;
        valores.emplace_back(QStringLiteral("ndc742"), v[14] + v[12] + v[16]);
        valores.emplace_back(QStringLiteral("ndc744"), v[20]);
        valores.emplace_back(QStringLiteral("ndc743"), c743);
        valores.emplace_back(QStringLiteral("ndc745"), c745);
        // This second ndc544 replaces the tax listed above with the credit. When v[19] is negative
        // it is rebuilt from the components: 630 and -126 give 504 with the variable part and 630
        // without it.
        valores.emplace_back(QStringLiteral("ndc544"), v[19] < 0 ? c745 + v[20] : v[5]);
    }
    const auto antes = gValoresIni; // GrabaIEPD sets the components' slots
    if (writeInTransaction(err, [&] {
            if (c.periodo >= kDesde2011 && (!GrabaIEPD(g, c, err) || !GrabaL36COD544(g, c, err)))
                return false;
            return guardaRegistro(valores, err) && (!alsoWrite || alsoWrite());
        }))
        return true;
    // The transaction covers the database only; the slots in memory have to be restored by hand.
    gValoresIni = antes;
    return false;
}

// --- Dbx61 ---------------------------------------------------------------------------------------

double factorTramo544(int tramo)
{
    // Indexed by bracket less one: bracket 1 stands alone, 2 to 4 and 5 to 7 are the two groups of
    // reglaGrupoTramos544. Bracket 7 gives 0.2965, and one outside 1 to 7 gives 0.
    static constexpr double kFactores[] = {0.8, 0.8, 0.5, 0.38, 0.63, 0.39, 0.2965};
    return tramo >= 1 && tramo <= 7 ? kFactores[tramo - 1] : 0.0;
}

// Rebuilds both totals from zero. An amount of 0 or less adds nothing, and its credit entry is
// left untouched.
void CalculaTramos544(Tramos544& t)
{
    t.suma = 0;
    t.total = 0;
    for (int k = 0; k < 7; ++k) {
        const double monto = t.monto[size_t(k)];
        if (monto <= 0)
            continue;
        const double credito = monto * factorTramo544(k + 1);
        t.suma += monto;
        t.credito[size_t(k)] = redondeaPar(credito);
        // Rounded after every addition: it can differ by 1 from the sum of the credits shown.
        t.total = redondeaPar(credito + t.total);
    }
}

// Allows one amount in each group, and the one already there wins. With 100 in bracket 2, entering
// 50 in bracket 3 sets that 50 back to 0 and clears the group's credits. The totals aren't
// touched: CalculaTramos544 must follow to bring back the credit of 80 and refresh them.
void reglaGrupoTramos544(Tramos544& t, int tramo)
{
    if (tramo < 2 || tramo > 7)
        return;
    const int desde = tramo <= 4 ? 2 : 5;
    auto limpiaCreditos = [&] {
        for (int k = desde; k < desde + 3; ++k)
            t.credito[size_t(k - 1)] = 0;
    };
    if (t.monto[size_t(tramo - 1)] == 0) {
        limpiaCreditos();
        return;
    }
    for (int k = desde; k < desde + 3; ++k)
        if (k != tramo && t.monto[size_t(k - 1)] > 0) {
            t.monto[size_t(tramo - 1)] = 0;
            limpiaCreditos();
            return;
        }
}

// A month without a row is no error: it loads as all zeros. Brackets 8 and 9 aren't read.
bool CargaTramos544(Tramos544& t, int anio, int mes, vt::db::Error& err)
{
    t = Tramos544{};
    vt::db::Recordset rs = filaMes(QStringLiteral("L36COD544"), anio, mes, true, err);
    if (!err.ok())
        return false;
    if (!rs.eof())
        for (int k = 1; k <= 7; ++k)
            t.monto[size_t(k - 1)] = numero(rs.value(QStringLiteral("TRAMO%1").arg(k)));
    CalculaTramos544(t);
    return true;
}

// Stores suma and total as they stand, so CalculaTramos544 must have run after the last change of
// an amount. The bracket row and ndc544A are saved together or not at all; brackets 8 and 9 of an
// existing row are kept.
bool GrabaTramos544(const Tramos544& t, int anio, int mes, vt::db::Error& err)
{
    return writeInTransaction(err, [&] {
        bool agregada = false;
        vt::db::Recordset rs = filaParaGrabar(QStringLiteral("L36COD544"), anio, mes, true, agregada, err);
        if (!err.ok())
            return false;
        std::vector<std::pair<QString, QVariant>> valores{{QStringLiteral("MES"), mes}, {QStringLiteral("AGNO"), anio}};
        for (int k = 1; k <= 7; ++k)
            valores.emplace_back(QStringLiteral("TRAMO%1").arg(k), t.monto[size_t(k - 1)]);
        valores.emplace_back(QStringLiteral("SUMA"), t.suma);
        valores.emplace_back(QStringLiteral("MUESTRA544A"), t.total);
        return guarda(rs, valores, err) && guardaRegistro({{QStringLiteral("ndc544A"), t.total}}, err);
    });
}

// --- Dbx63 ---------------------------------------------------------------------------------------

double creditoDbx63(double monto, int posicion)
{
    // Its three percentages are those of brackets 5 to 7 outside 2011-12 to 2022-12, in any period.
    constexpr int kFueraDeLey = 0;
    // At position 1 an amount of 1000 gives 390. An unknown position gives no credit.
    return posicion >= 0 && posicion < 3 ? redondeaPar(monto * bracketPercentage(5 + posicion, kFueraDeLey)) : 0.0;
}

// The first bracket from 5 to 7 with a positive amount gives the position. A failed read also
// answers -1, so the caller has to look at err to tell it from a month without a bracket.
int posicionDbx63(int anio, int mes, vt::db::Error& err)
{
    vt::db::Recordset rs = filaMes(QStringLiteral("L36COD544"), anio, mes, true, err);
    if (!err.ok() || rs.eof())
        return -1;
    for (int k = 5; k <= 7; ++k)
        if (numero(rs.value(QStringLiteral("TRAMO%1").arg(k))) > 0)
            return k - 5;
    return -1;
}

// The credit is stored as passed, not recomputed from the amount and position.
bool GrabaDbx63(double monto, int posicion, double credito, int anio, int mes, vt::db::Error& err)
{
    return writeInTransaction(err, [&] {
        bool agregada = false;
        vt::db::Recordset rs = filaParaGrabar(QStringLiteral("L36COD544"), anio, mes, true, agregada, err);
        if (!err.ok())
            return false;
        std::vector<std::pair<QString, QVariant>> valores{{QStringLiteral("MES"), mes}, {QStringLiteral("AGNO"), anio}};
        // Without a valid position the row's brackets stay as they were, while SUMA, MUESTRA544A
        // and ndc544A are still written.
        if (posicion >= 0 && posicion < 3)
            for (int k = 5; k <= 7; ++k)
                valores.emplace_back(QStringLiteral("TRAMO%1").arg(k), k - 5 == posicion ? monto : 0.0);
        valores.emplace_back(QStringLiteral("SUMA"), monto);
        valores.emplace_back(QStringLiteral("MUESTRA544A"), credito);
        return guarda(rs, valores, err) && guardaRegistro({{QStringLiteral("ndc544A"), credito}}, err);
    });
}

} // namespace vt::f29
