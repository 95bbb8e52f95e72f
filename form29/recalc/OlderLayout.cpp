// Steps of the older Form 29 layout, over a month record (gRsF29) opened on the older month table FORM29_mm
// with its numbered TIDU fields, and over the month's work tables SINPPM_mm, TOLMAR_mm and AJUSTES_mm (an
// empty figure of the record or of a work table read as 0, as a row an older release left may hold): the
// activity carry into the family totals (and its locked-detail variant with deductions), the tax lines, the
// PPM lines and the difference, conversion and total lines.

#include "form29/recalc/OlderLayout.h"

#include "admin/TaxpayerRules.h"
#include "common/Conversions.h"
#include "form29/F29Services.h"
#include "form29/recalc/PpmSteps.h"
#include "form29/recalc/RecalcRecord.h"
#include "platform/db/Recordset.h"
#include "platform/msg/Messages.h"
#include "session/F29State.h"
#include "session/Period.h"
#include "session/UserSession.h"

#include <array>

using vt::f29::met;
using vt::f29::RowReader;
using vt::f29::Var;

namespace {

// The ten sales families, in the order the carry adds their parts.
constexpr std::array<const char*, 10> kFamilies = {"TIDU02", "TIDU04", "TIDU12", "TIDU14", "TIDU16",
                                                   "TIDU13", "TIDU15", "TIDU17", "FACMON", "BOLMON"};
// Month-record prefixes parallel to kFamilies: the same position must be the same family, since
// the carry adds prefix plus slot 0 to 6 (Tidu02_3) to the total at that index.
constexpr std::array<const char*, 10> kStems = {"Tidu02_", "Tidu04_", "Tidu12_", "Tidu14_", "Tidu16_",
                                                "Tidu13_", "Tidu15_", "Tidu17_", "FacMon_", "BolMon_"};

// Exact, case-sensitive search. Callers turn the result into an array index without testing for
// -1, so they may pass only names listed in kFamilies.
int familyIndex(const char* family)
{
    for (size_t i = 0; i < kFamilies.size(); ++i)
        if (QLatin1String(kFamilies[i]) == QLatin1String(family))
            return int(i);
    return -1;
}

QString col(const char* name) { return QString::fromLatin1(name); }

vt::db::Recordset openWork(const char* stem, vt::db::Error& err)
{
    return vt::f29::openF29(QStringLiteral("SELECT * FROM ") + vt::f29::monthTable(col(stem)), err);
}

// Sum of record fields, an empty one read as 0.
double sumFields(RowReader& r, std::initializer_list<const char*> campos)
{
    double s = 0;
    for (const char* c : campos)
        s += r.zn(col(c));
    return s;
}

// Stores one field in an edit of its own, so the next step finds it in the record; callers test
// err first, so that a failed read does not store a wrong figure.
bool writeOne(const char* campo, double valor, vt::db::Error& err)
{
    return vt::f29::writeMonthRecord({{col(campo), valor}}, err);
}

// Builds each family total from slot 7 of SINPPM and slots 0 to 6 of the month record, applies the
// AJUSTES deductions (bloqueado) or the TOLMAR line adjustments, then sets the withdrawal and
// sales fields by gRegimen14Bis. Everything goes into one edit saved at the end, so a failed read
// on the way stores nothing. The result is false on an error, otherwise true or the answer of the
// notice.
bool carry(int16_t& mostrarAviso, bool bloqueado, vt::db::Error& err)
{
    vt::f29::MonthRecordEdit e(err);
    if (!e.ok())
        return false;
    std::array<double, 10> t{};
    double exportados = 0, exentasF = 0, exentasB = 0;
    std::array<double, 10> ajustes{};

    {
        auto sinPpm = openWork("SINPPM", err);
        RowReader s(sinPpm, err);
        for (size_t i = 0; i < kFamilies.size(); ++i)
            t[i] = s.zn(col(kFamilies[i]) + QStringLiteral("_7"));
    }
    auto tolmar = openWork("TOLMAR", err);
    RowReader tm(tolmar, err);
    // The four class codes complete the column names (Tidu02CP_F, Tidu04T_NumB); the sums are
    // added to TIDU12 and TIDU14 below.
    for (const char* clase : {"CP", "SP", "T", "M"}) {
        exportados += tm.zn(QStringLiteral("Tidu02%1_F").arg(QLatin1String(clase)));
        exentasF += tm.zn(QStringLiteral("Tidu04%1_NumF").arg(QLatin1String(clase)));
        exentasB += tm.zn(QStringLiteral("Tidu04%1_NumB").arg(QLatin1String(clase)));
    }
    std::array<double, 10> deducciones{};
    if (bloqueado) {
        auto aj = openWork("AJUSTES", err);
        RowReader a(aj, err);
        for (const char* f : {"TIDU02", "TIDU04", "TIDU13", "TIDU15", "TIDU17", "TIDU16", "FACMON", "BOLMON"})
            deducciones[size_t(familyIndex(f))] = a.zn(col(f) + QStringLiteral("_8"));
    }

    RowReader m(gRsF29, err);
    // Adds to the slot 7 already in t: 20 there plus 100 in slot 0 and 50 in slot 3 gives 170.
    for (int i = 0; i <= 6; ++i)
        for (size_t f = 0; f < kStems.size(); ++f)
            t[f] += m.zn(col(kStems[f]) + EnteroATexto(int16_t(i)));

    if (bloqueado) {
        for (const char* f : {"TIDU02", "TIDU04", "TIDU13", "TIDU15", "TIDU16", "TIDU17", "FACMON", "BOLMON"}) {
            // A deduction larger than the total leaves 0: 500 less 700 becomes 0, not -200. TIDU12
            // and TIDU14 are not in the list and take no deduction.
            double& v = t[size_t(familyIndex(f))];
            v -= deducciones[size_t(familyIndex(f))];
            if (v < 0)
                v = 0;
        }
    } else {
        // The order matters because the sums below pick by position: 0 to 3 go to TIDU13, 4 to 6
        // to TIDU15 and 7 to 9 to TIDU17.
        const char* const lineas[] = {"L7C108COM",  "L7AJUSTEL8",  "L7AJUSTEL9", "L7AJUSTEL12", "L8AJUSTEL7",
                                      "L8AJUSTEL9", "L8AJUSTEL12", "L9AJUSTEL7", "L9AJUSTEL8",  "L9AJUSTEL12"};
        for (size_t i = 0; i < std::size(lineas); ++i)
            ajustes[i] = tm.zn(col(lineas[i]));
    }
    if (!err.ok())
        return false;
    auto T = [&t](const char* f) { return t[size_t(familyIndex(f))]; };
    // Without deductions a negative total can still reach this point; only TIDU02 and TIDU04 are
    // raised to 0, the other families are set as summed.
    e.set(QStringLiteral("TIDU02"), T("TIDU02") < 0 ? 0.0 : T("TIDU02"));
    e.set(QStringLiteral("TIDU04"), T("TIDU04") < 0 ? 0.0 : T("TIDU04"));
    e.set(QStringLiteral("TIDU12"), exportados + T("TIDU12") + exentasF);
    e.set(QStringLiteral("TIDU14"), exentasB + T("TIDU14"));
    e.set(QStringLiteral("FACMON"), T("FACMON"));
    e.set(QStringLiteral("BOLMON"), T("BOLMON"));
    e.set(QStringLiteral("TIDU16"), T("TIDU16"));
    // In the locked variant ajustes was never filled, so TIDU13, TIDU15 and TIDU17 get just their
    // own totals.
    e.set(QStringLiteral("TIDU13"), ajustes[1] + T("TIDU13") + ajustes[2] + ajustes[3] + ajustes[0]);
    e.set(QStringLiteral("TIDU15"), ajustes[4] + T("TIDU15") + ajustes[5] + ajustes[6]);
    e.set(QStringLiteral("TIDU17"), T("TIDU17") + ajustes[7] + ajustes[8] + ajustes[9]);

    const Var retiros = m.var(QStringLiteral("TOTRETIROS"));
    if (gRegimen14Bis == -1) {
        // Locked with the taxpayer loaded, a positive withdrawal leaves the stored TIDU75 alone;
        // only zero or a negative amount resets it.
        if (bloqueado && gContribCargado == -1) {
            if (met(retiros < 0.0 || retiros == 0.0))
                e.set(QStringLiteral("TIDU75"), 0.0);
        } else if (met(retiros > 0.0)) {
            // A positive withdrawal in 2001 sets 15; in 2002 or later the unlocked variant keeps
            // the stored value.
            if (bloqueado || gAnoTrabajo < 2002)
                e.set(QStringLiteral("TIDU75"), 15.0);
        } else {
            e.set(QStringLiteral("TIDU75"), 0.0);
        }
        for (const char* c : {"TOTVTA", "TIDU76", "TIDU78"})
            e.set(col(c), 0.0);
    } else if (gRegimen14Bis == 0 || (gRegimen14Bis == 1 && gContribCargado != -1)) {
        // -1 marks withdrawals not entered yet; it stays.
        if (met(retiros != -1.0))
            e.set(QStringLiteral("TOTRETIROS"), 0.0);
        // Slot 0 only, unlike the family totals, and a negative sum becomes 0 just in the unlocked
        // variant.
        const double ventas = sumFields(m, {"TIDU02_0", "TIDU04_0", "FACMON_0", "BOLMON_0", "TIDU16_0"});
        e.set(QStringLiteral("TOTVTA"), !bloqueado && ventas < 0 ? 0.0 : ventas);
    } else if (gRegimen14Bis == 1 && mostrarAviso != 0) {
        // Reached only for regime 1 with the taxpayer loaded, as the branch above takes the other
        // case; with mostrarAviso at 0 no notice appears and the totals are saved below.
        const bool respuesta = AvisoRegimen14Bis(1);
        // The locked variant keeps the totals; the other leaves the record as it was.
        if (bloqueado && !e.save())
            return false;
        return respuesta;
    }
    if (!err.ok())
        return false;
    return e.save();
}

// Only the message depends on mostrar: a silent call still stores 0 or refuses just the same.
void warnNegative(int16_t mostrar, const QString& texto)
{
    if (mostrar != 0)
        vt::f29::checkWarning(texto);
}

} // namespace

bool TraspasaTablasActividadF29(int16_t& mostrarAviso, vt::db::Error& err) { return carry(mostrarAviso, false, err); }

bool TraspasaTablasActividadAjustes(int16_t& mostrarAviso, vt::db::Error& err)
{
    return carry(mostrarAviso, true, err);
}

void SinAccionSalida() {}

// Uses the TIDU11 already in the record, so CalculaTidu11 must have run; 2.5 times a factor of
// 34,500.4 is stored as 86,251.
bool CalculaTidu19(vt::db::Error& err)
{
    RowReader m(gRsF29, err);
    const double v = Redondear(m.zn(QStringLiteral("TIDU11")) * m.zn(QStringLiteral("TIDU01")), 0);
    return err.ok() && writeOne("TIDU19", v, err);
}

bool CalculaTidu11(int16_t& mostrar, vt::db::Error& err)
{
    RowReader m(gRsF29, err);
    const double v = m.zn(QStringLiteral("TIDU03")) - m.zn(QStringLiteral("TIDU05")) - m.zn(QStringLiteral("TIDU07"))
                     - m.zn(QStringLiteral("TIDU09"));
    if (!err.ok())
        return false;
    // 10 - 4 - 5 - 3 gives -2: the warning is raised if asked for, 0 is stored and the step still
    // succeeds.
    if (v < 0)
        warnNegative(mostrar, QStringLiteral("Valor en Línea ") + vt::f29::lineText(QStringLiteral("78"))
                                  + QStringLiteral(" Código 78 no puede ser negativo."));
    return writeOne("TIDU11", v < 0 ? 0 : v, err);
}

bool TraspasaLineas12a19(vt::db::Error& err)
{
    // With the detail locked nothing is written and the step succeeds, so TIDU21 to TIDU35 keep
    // what they hold.
    if (gBloqueoDetalleF29 != 0)
        return true;
    auto tolmar = openWork("TOLMAR", err);
    RowReader r(tolmar, err);
    // Position decides the target, counted from TIDU21: L12C109 goes to TIDU21, L13C113 to TIDU23
    // and the last, L19C31, to TIDU35.
    const char* const lineas[] = {"L12C109", "L13C28",  "L13C113", "L14C147", "L14C148", "L15C27", "L15C45", "L16C33",
                                  "L16C32",  "L17C149", "L17C150", "L18C85",  "L18C146", "L19C87", "L19C31"};
    std::vector<std::pair<QString, QVariant>> valores;
    for (size_t i = 0; i < std::size(lineas); ++i)
        valores.emplace_back(QStringLiteral("TIDU%1").arg(21 + int(i)),
                             r.zn(col(lineas[i]) + QStringLiteral("COM"))
                                 + r.zn(col(lineas[i]) + QStringLiteral("VTA")));
    return err.ok() && vt::f29::writeMonthRecord(valores, err);
}

// Adds stored fields only, so CalculaTidu19 and TraspasaLineas12a19 must come first or old values
// enter the sum.
bool CalculaTidu40(int16_t& mostrar, vt::db::Error& err)
{
    RowReader m(gRsF29, err);
    const double s = sumFields(m, {"TIDU19", "TIDU21", "TIDU22", "TIDU24", "TIDU26", "TIDU28", "TIDU30", "TIDU32",
                                   "TIDU34", "TIDU36", "TIDU39"});
    if (!err.ok())
        return false;
    if (s < 0)
        warnNegative(mostrar, QStringLiteral("Valor en Línea 22 Código 212 no puede ser negativo."));
    return writeOne("TIDU40", s < 0 ? 0 : s, err);
}

// The sum that CalculaTidu42 subtracts from TIDU40; it takes TIDU13, TIDU15 and TIDU17 from the
// activity carry and the odd fields TIDU23 to TIDU35 from TraspasaLineas12a19.
bool CalculaTidu41(int16_t& mostrar, vt::db::Error& err)
{
    RowReader m(gRsF29, err);
    const double s = sumFields(m, {"TIDU13", "TIDU15", "TIDU17", "TIDU18", "TIDU23", "TIDU25", "TIDU27", "TIDU29",
                                   "TIDU31", "TIDU33", "TIDU35"});
    if (!err.ok())
        return false;
    if (s < 0)
        warnNegative(mostrar, QStringLiteral("Valor en Línea ") + vt::f29::lineText(QStringLiteral("114"))
                                  + QStringLiteral(" Código 114 no puede ser negativo."));
    return writeOne("TIDU41", s < 0 ? 0 : s, err);
}

bool CalculaTidu42(vt::db::Error& err)
{
    RowReader m(gRsF29, err);
    const double d = m.zn(QStringLiteral("TIDU40")) - m.zn(QStringLiteral("TIDU41"));
    return err.ok() && writeOne("TIDU42", d > 0 ? d : 0, err);
}

bool CalculaTidu43(vt::db::Error& err)
{
    RowReader m(gRsF29, err);
    const double diferencia = m.zn(QStringLiteral("TIDU42"));
    const double factor = m.zn(QStringLiteral("TIDU01"));
    if (!err.ok())
        return false;
    // A zero or negative factor stores 0 and avoids the division; 700,000 at a factor of 35,000
    // stores 20.
    return writeOne("TIDU43", diferencia > 0 && factor > 0 ? Redondear(diferencia / factor, 2) : 0, err);
}

bool TraspasaLinea25(vt::db::Error& err)
{
    if (gBloqueoDetalleF29 != 0)
        return true;
    auto tolmar = openWork("TOLMAR", err);
    RowReader r(tolmar, err);
    const double compras = r.zn(QStringLiteral("L25COM")), compras42 = r.zn(QStringLiteral("L25C42COM"));
    const double ventas = r.zn(QStringLiteral("L25VTA")), ventas42 = r.zn(QStringLiteral("L25C42VTA"));
    return err.ok()
           && vt::f29::writeMonthRecord(
               {{QStringLiteral("TIDU47"), compras + ventas}, {QStringLiteral("TIDU48"), compras42 + ventas42}}, err);
}

bool ValidaTasaMinera(int16_t& mostrar, vt::db::Error& err)
{
    RowReader m(gRsF29, err);
    const double s = sumFields(m, {"TIDU02_3", "TIDU04_3", "FACMON_3", "BOLMON_3", "TIDU16_3"});
    const double tasa = m.zn(QStringLiteral("TASAL44"));
    if (!err.ok())
        return false;
    // Refused even when mostrar suppresses the message; false with err clear is a refusal, not a
    // failure. A negative sum passes.
    if (s > 0 && tasa == 0) {
        warnNegative(mostrar, QStringLiteral("Usted tiene un monto distinto de CERO para el Tipo de Actividad 'Minera "
                                             "(Art 84 letra d, LIR)', sin embargo el valor de su tasa es CERO."));
        return false;
    }
    return true;
}

// TIDU79 and TIDU80 must be both zero or both nonzero: 1,000 with 0 is refused, and so is 0 with
// 50. The record is not changed, and a refusal leaves err clear.
bool ValidaCodigo152(vt::db::Error& err)
{
    RowReader m(gRsF29, err);
    const Var base = m.var(QStringLiteral("TIDU79")), codigo = m.var(QStringLiteral("TIDU80"));
    if (!err.ok())
        return false;
    if (met(base != 0.0 && codigo == 0.0)) {
        vt::f29::checkWarning(
            QStringLiteral("ADVERTENCIA : Si la Base de la linea ") + vt::f29::lineText(QStringLiteral("152"))
            + QStringLiteral(" es distinta de CERO, el valor del Código 152 debe ser distinto de CERO."));
        return false;
    }
    if (met(base == 0.0 && codigo != 0.0)) {
        vt::f29::checkWarning(QStringLiteral("ADVERTENCIA : Si la Base de la línea ")
                              + vt::f29::lineText(QStringLiteral("152"))
                              + QStringLiteral(" es CERO, el valor del Código 152 debe ser CERO."));
        return false;
    }
    return true;
}

// Applies the unlocked carry's TIDU75 rule on its own. Under any regime but -1, or with a positive
// withdrawal from 2002 on, no field is set and the edit is saved as it is.
bool CalculaTidu75(vt::db::Error& err)
{
    RowReader m(gRsF29, err);
    const Var retiros = m.var(QStringLiteral("TOTRETIROS"));
    vt::f29::MonthRecordEdit e(err);
    if (gRegimen14Bis == -1) {
        if (!met(retiros > 0.0))
            e.set(QStringLiteral("TIDU75"), 0.0);
        else if (gAnoTrabajo < 2002)
            e.set(QStringLiteral("TIDU75"), 15.0);
    }
    return e.save();
}

bool CalculaTidu78(vt::db::Error& err)
{
    // Read before the regime is looked at, so a failure to open AJUSTES fails the step even where
    // its figures go unused.
    auto aj = openWork("AJUSTES", err);
    RowReader a(aj, err);
    const double otros = a.zn(QStringLiteral("oTotAfe"));
    const double deduccion = a.zn(QStringLiteral("TIDU108"));
    if (!err.ok())
        return false;
    const bool cargado = gContribCargado == -1;
    enum class Calculo { Ninguno, Retiros, Ventas } calculo = Calculo::Ninguno;
    if (gRegimen14Bis == -1)
        calculo = Calculo::Retiros;
    else if (gRegimen14Bis == 0 || (gRegimen14Bis == 1 && !cargado))
        calculo = Calculo::Ventas;
    // Regime 1 with the taxpayer loaded ends here: TIDU78 stays as stored and the step succeeds.
    if (calculo == Calculo::Ninguno)
        return true;

    RowReader m(gRsF29, err);
    const double tasa = m.zn(QStringLiteral("TIDU75"));
    const double credito = m.zn(QStringLiteral("TIDU77"));
    double v = 0;
    if (calculo == Calculo::Retiros) {
        double base = m.zn(QStringLiteral("TOTRETIROS"));
        if (base == -1)
            base = 0;
        v = Redondear(base * tasa / 100 - credito, 0);
    } else {
        // The base is cut at 0 before the rate, and otros is added after it: (500,000 + 100,000 -
        // 50,000) at 2% is 11,000; less a credit of 1,000, plus otros of 300, it stores 10,300.
        double base = m.zn(QStringLiteral("TOTVTA")) + m.zn(QStringLiteral("TIDU95")) - deduccion;
        if (base < 0)
            base = 0;
        v = Redondear(base * tasa / 100 - credito + otros, 0);
    }
    // Stored before the limit test, so a refused amount remains in the record; with the taxpayer
    // loaded the limit is not tested.
    if (!err.ok() || !writeOne("TIDU78", v > 0 ? v : 0, err))
        return false;
    if (!cargado && v > vt::f29::kCode62Limit) {
        vt::f29::warnCode62Limit();
        return false;
    }
    return true;
}

bool CalculaTidu85Tidu86(vt::db::Error& err)
{
    RowReader m(gRsF29, err);
    double base = sumFields(m, {"TIDU02_3", "TIDU04_3", "FACMON_3", "BOLMON_3", "TIDU16_3"});
    const double tasa = m.zn(QStringLiteral("TASAL44"));
    if (!err.ok())
        return false;
    // A negative base is stored as 0 as well, not just left out of the product. The rate is a
    // percentage: 3,000,000 at 1.5 gives 45,000.
    if (base < 0)
        base = 0;
    return vt::f29::writeMonthRecord(
        {{QStringLiteral("TIDU85"), base}, {QStringLiteral("TIDU86"), Redondear(tasa * base / 100, 0)}}, err);
}

namespace {

// A difference of two fields, 0 when not positive.
bool positiveDifference(const char* destino, const char* a, const char* b, vt::db::Error& err)
{
    RowReader m(gRsF29, err);
    const double d = m.zn(col(a)) - m.zn(col(b));
    return err.ok() && writeOne(destino, d > 0 ? d : 0, err);
}

// A field times the factor TIDU01, in whole units.
bool timesFactor(const char* destino, const char* campo, vt::db::Error& err)
{
    RowReader m(gRsF29, err);
    const double v = Redondear(m.zn(QStringLiteral("TIDU01")) * m.zn(col(campo)), 0);
    return err.ok() && writeOne(destino, v, err);
}

// A field divided by the factor TIDU01, two decimals; 0 when the factor is 0.
bool byFactor(const char* destino, const char* campo, vt::db::Error& err)
{
    RowReader m(gRsF29, err);
    const double valor = m.zn(col(campo));
    const double factor = m.zn(QStringLiteral("TIDU01"));
    // Only a zero factor is replaced, and negative results are kept, unlike in CalculaTidu43;
    // 100,000 at a factor of 40,000 stores 2.5.
    return err.ok() && writeOne(destino, factor != 0 ? Redondear(valor / factor, 2) : 0, err);
}

} // namespace

// Follows CalculaTidu85Tidu86, which stores the TIDU86 used here; a larger TIDU87 gives 0.
bool CalculaTidu88(vt::db::Error& err) { return positiveDifference("TIDU88", "TIDU86", "TIDU87", err); }
bool CalculaTidu91(vt::db::Error& err) { return positiveDifference("TIDU91", "TIDU89", "TIDU90", err); }
bool CalculaTidu94(vt::db::Error& err) { return timesFactor("TIDU94", "TIDU93", err); }
bool CalculaTidu98(vt::db::Error& err) { return timesFactor("TIDU98", "TIDU97", err); }
bool CalculaTidu101(vt::db::Error& err) { return byFactor("TIDU101", "TIDU100", err); }
bool CalculaTidu104(vt::db::Error& err) { return byFactor("TIDU104", "TIDU103", err); }

bool CalculaTidu102(vt::db::Error& err)
{
    RowReader m(gRsF29, err);
    double v = m.zn(QStringLiteral("TIDU99"));
    if (!err.ok())
        return false;
    if (v < 0)
        v = 0;
    bool resultado = true;
    // The limit itself passes; 100,000,000,000 warns. The amount is not cut, only the return value
    // changes.
    if (v > 99999999999.0) {
        vt::f29::checkWarning(QStringLiteral("Por disposición del SII, el valor de la Línea ")
                              + vt::f29::lineText(QStringLiteral("91"))
                              + QStringLiteral(" Código 91 no puede ser superior a : $ 99.999.999.999"));
        resultado = false;
    }
    if (!writeOne("TIDU102", v, err))
        return false;
    // Comes after the write, so the amount on display is one the record holds; a failed write
    // shows nothing.
    MuestraMontoAPagar(v);
    return resultado;
}

bool CalculaTidu107(vt::db::Error& err)
{
    RowReader m(gRsF29, err);
    const double c105 = m.zn(QStringLiteral("TIDU105"));
    const double c102 = m.zn(QStringLiteral("TIDU102"));
    const double c106 = m.zn(QStringLiteral("TIDU106"));
    if (!err.ok())
        return false;
    // With TIDU105 and TIDU106 both 0 the total is 0, even if TIDU102 is 50,000; a TIDU105 of
    // 1,000 makes it 51,000. CalculaTidu102 must have run before.
    return writeOne("TIDU107", c105 == 0 && c106 == 0 ? 0 : c105 + c102 + c106, err);
}
