// The rules of the parameter control ParamControl2018, apart from its widgets: value formatting and key
// filtering of the month boxes, the derivations of the IPC tab (monthly ratios, update factors, UTM of the
// year and of the next January and February), the recomputation of the factors from stored IPC points, the
// IPC variation table and the payment adjustment table.

#include "admin/ParamControlRules.h"

#include "admin/AdminOperation.h"

#include "admin/AdminDb.h"
#include "admin/ListParametro.h"
#include "admin/Parametro.h"
#include "common/Conversions.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Turns the text of twelve month boxes into numbers, derives further series from them and stores
// the results. saveParameterGrid drives the main path: it reads the previous year's rows, has
// prepareGridWrite convert the boxes, writes the changed months, passes everything to
// deriveIpcSave and writes what that returns, committing last. The derivations themselves work on
// input structures and touch no database, so they can be run alone. Rounding goes through this
// helper at each stage, and later steps use the rounded values, so moving a rounding changes the
// stored figures.
double R(double value, int16_t decimals) { return Redondear(value, decimals); }

// Types outside 1 to 5 take their decimals from the number mode: 2 in English, 3 otherwise.
int decimalesTipo(int tipo, bool ingles)
{
    switch (tipo) {
    case 1:
    case 3: return 2;
    case 2:
    case 5: return 0;
    case 4: return 3;
    default: return ingles ? 2 : 3;
    }
}

const QString kDivisionPorCero = QStringLiteral("División por cero");

} // namespace

bool ModoNumeroIngles()
{
    return LeeConfigRegional().trimmed().compare(QStringLiteral("ENG"), Qt::CaseInsensitive) == 0;
}

QString FormateaValorTipo(const QString& texto, int tipo) { return FormateaValorTipo(texto, tipo, ModoNumeroIngles()); }

// Blank or unreadable text comes back untouched, so typing is never replaced by a zero. Outside
// English mode, "1234,5" with type 1 becomes "1234,50".
QString FormateaValorTipo(const QString& texto, int tipo, bool ingles)
{
    if (texto.trimmed().isEmpty())
        return texto;
    const std::optional<double> value = vt::param::parseNumber(texto, ingles);
    if (!value)
        return texto;
    return FormateaValorTipo(*value, tipo, ingles);
}

QString FormateaValorTipo(double valor, int tipo, bool ingles)
{
    return vt::param::formatNumber(valor, decimalesTipo(tipo, ingles), false, ingles);
}

// The codes are the digits 48 to 57, backspace, tab, enter, comma and point. A minus sign (45) is
// refused.
bool EsTeclaNumerica(int tecla)
{
    return (tecla >= 48 && tecla <= 57) || tecla == 8 || tecla == 9 || tecla == 13 || tecla == 44 || tecla == 46;
}

QString NombreMesLista(int mes)
{
    static const char* const nombres[12] = {"Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
                                            "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};
    return mes >= 1 && mes <= 12 ? QString::fromLatin1(nombres[mes - 1]) : QString();
}

// Years not in the table give 0, the same answer as 2009 and 2005, so a 0 does not tell whether
// the year is listed.
double traerReajuste(int anio)
{
    // Payment adjustment percentages by year (the table of llenaRIAALR).
    static const std::pair<int, double> tabla[] = {
        {2019, 1.0}, {2018, 0.5}, {2017, 0.9}, {2016, 1.0}, {2015, 1.1}, {2014, 0.6},  {2013, 2.1}, {2012, 1.3},
        {2011, 1.4}, {2010, 0.6}, {2009, 0.0}, {2008, 1.7}, {2007, 0.7}, {2006, 0.52}, {2005, 0.0}, {0, 0.0}};
    for (const auto& [year, value] : tabla)
        if (year == anio)
            return value;
    return 0;
}

namespace vt::param {

// Outside English mode points are dropped as grouping, so "1.234,5" reads as 1234.5. In English
// mode a comma is taken as a decimal point: "1,5" reads as 1.5, while "1,234.5" ends up with two
// points and yields no value. The finite check turns away "inf" and "nan", which QLocale can
// accept.
std::optional<double> parseNumber(const QString& text, bool ingles)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    if (ingles) {
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    } else {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool ok = false;
    const double value = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Digits are built from the absolute value and the sign is added last, so grouping never has to
// step around it. With two decimals and grouping, -1234.5 outside English mode goes from "1234.50"
// to "1.234" and "50", then to "-1.234,50".
QString formatNumber(double value, int decimals, bool grouping, bool ingles)
{
    const double rounded = R(value, static_cast<int16_t>(decimals));
    QString digits = QString::number(std::fabs(rounded), 'f', decimals);
    QString whole = decimals > 0 ? digits.left(digits.indexOf(QLatin1Char('.'))) : digits;
    const QString fraction = decimals > 0 ? digits.mid(digits.indexOf(QLatin1Char('.')) + 1) : QString();
    if (grouping) {
        const QChar sep = ingles ? QLatin1Char(',') : QLatin1Char('.');
        // Separators go in from the right, so an insertion does not shift the positions still to
        // come.
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, sep);
    }
    QString out = whole;
    if (decimals > 0)
        out += (ingles ? QLatin1Char('.') : QLatin1Char(',')) + fraction;
    // The sign appears only if a nonzero digit is shown, which prevents "-0,00".
    const bool negative = rounded < 0
                          && (whole.contains(QRegularExpression(QStringLiteral("[1-9]")))
                              || fraction.contains(QRegularExpression(QStringLiteral("[1-9]"))));
    return negative ? QLatin1Char('-') + out : out;
}

bool tabSavesOnLeave(const QString& caption, bool modificado)
{
    return modificado && caption != QLatin1String("VAR IPC") && caption != QLatin1String("FACTOR")
           && caption != QLatin1String("UTM");
}

// Every filled box is parsed, disabled ones included, because the derivations need the whole year;
// one unreadable box empties the list of months to write. Only boxes both enabled and changed
// enter that list, and one the user cleared enters it as 0.
GridWrite prepareGridWrite(const vt::MonthArray<MonthBox>& cajas, bool ingles)
{
    GridWrite g;
    for (int m = 1; m <= 12; ++m) {
        const MonthBox& caja = cajas[m];
        const bool blanca = caja.text.trimmed().isEmpty();
        const std::optional<double> v = parseNumber(caja.text, ingles);
        if (!blanca && !v) {
            g.error = QStringLiteral("No coinciden los tipos");
            g.months.clear();
            return g;
        }
        if (!blanca)
            g.boxes[m] = *v;
        if (caja.enabled && caja.changed)
            g.months.emplace_back(m, v.value_or(0));
    }
    return g;
}

IpcSaveResult deriveIpcSave(const IpcSaveInput& in)
{
    IpcSaveResult r;
    // The year the year constants look at; none in the older edition.
    const int anio = in.edicion == vt::admin::Edition::Current ? in.year : 0;
    // A missing row becomes 0, which the tests for values above 0 further down treat as not
    // available.
    double oct = in.previousOctober.value_or(0);
    double nov = in.previousNovember.value_or(0);
    double dic = in.previousDecember.value_or(0);
    // Fixed previous-year points of two years; they replace the rows met only.
    if (anio == 2009) {
        if (in.previousOctober)
            oct = 101.35;
        if (in.previousNovember)
            nov = 101.21;
        if (in.previousDecember)
            dic = 100.0;
    } else if (anio == 2019) {
        if (in.previousOctober)
            oct = 100.74;
        if (in.previousNovember)
            nov = 100.74;
        if (in.previousDecember)
            dic = 100.64;
    }
    // Out-of-range months answer 0, which matters because the base below asks for activityEndMonth
    // - 1, and that is 0 when activity ends in January.
    const auto caja = [&](int m) { return m >= 1 && m <= 12 ? in.boxes[m].value_or(0) : 0.0; };
    const auto llena = [&](int m) { return m >= 1 && m <= 12 && in.boxes[m].has_value(); };

    // Monthly ratios.
    auto& ra = r.ratios;
    // Each ratio lags two months: ra[m] compares the points of month m-2 with those of m-3. With
    // the 2019 values all present, ra[1] is 100.74 / 100.74 = 1 and ra[2] is 100.64 / 100.74,
    // rounded to 0.999.
    if (oct > 0)
        ra[1] = R(nov / oct, 3);
    if (nov > 0)
        ra[2] = R(dic / nov, 3);
    if (dic > 0 && llena(1))
        ra[3] = R(caja(1) / dic, 3);
    for (int k = 1; k <= 9; ++k)
        if (llena(k) && llena(k + 1) && caja(k) > 0)
            ra[k + 3] = R(caja(k + 1) / caja(k), 3);

    // The base every factor divides.
    double base = caja(11);
    // Product 5 takes the month before the end of activity as its base, or the previous December
    // when endMonthItemData is not above 1; other products use November.
    if (in.productCode == 5)
        base = in.endMonthItemData > 1 ? caja(in.activityEndMonth - 1) : dic;

    // Factors: only those with a base and a divisor are derived, so a partial year leaves
    // the stored factors of the months it cannot derive alone.
    if (base > 0) {
        if (anio == 2010) {
            // For 2010 both factors rest on constants, so they are derived even when the previous
            // year's rows are absent.
            r.factors[0] = R(base / 99.51 * 0.996967, 3);
            r.factors[1] = R(base / 99.51, 3);
        } else {
            if (nov > 0)
                r.factors[0] = R(base / nov, 3);
            if (dic > 0)
                r.factors[1] = R(base / dic, 3);
        }
        // Slots 0 and 1 belong to the previous November and December, so month k goes to slot k +
        // 1. Only these monthly factors are held at 1 or more: with base 103, a January of 100
        // gives 1.03 in slot 2, and one of 104 gives 1.
        for (int k = 1; k <= 11; ++k) {
            if (llena(k) && caja(k) > 0) {
                const double q = R(base / caja(k), 3);
                r.factors[k + 1] = q >= 1 ? q : 1.0;
            }
        }
    }

    // UTM of the year.
    vt::MonthArray<double> u;
    u[1] = R(in.previousDecemberUtm * ra[1], 0);
    bool diciembre = false;
    for (int m = 2; m <= 12; ++m) {
        // The UTM is a chain, each month built on the rounded one before it: 50000 with a ratio of
        // 1.002 gives 50100, which the next ratio multiplies. A month that cannot be derived stays
        // 0 and so stops all later ones. The fixed values below replace only months the chain
        // reaches.
        if (!(u[m - 1] > 0 && ra[m] > 0))
            continue;
        double v = R(ra[m] * u[m - 1], 0);
        if (anio == 2010 && m == 3)
            v = R(u[2] * 1.005, 0);
        else if (anio == 2013 && m == 3)
            v = R(ra[3] * 40005, 0);
        else if (anio == 2014 && m == 8)
            v = 42220;
        else if (anio == 2019 && m == 3)
            v = 48353;
        else if (anio == 2020 && m == 4)
            v = 50221;
        else if (anio == 2020 && m == 7)
            v = 50322;
        u[m] = v;
        if (m == 12)
            diciembre = true;
    }
    for (int m = 1; m <= 12; ++m)
        if (u[m] > 0)
            r.utm[m] = u[m];
    // No yearly figure is set unless the chain got as far as December. Product 1 uses twelve times
    // the December UTM; other products get the constant.
    if (diciembre && in.edicion == vt::admin::Edition::Current) {
        if (u[12] > 0 && in.productCode == 1) {
            r.uta = u[12] * 12;
        } else {
            r.utaWarning = in.productCode == 1 && !(u[12] > 0);
            r.uta = 489264;
        }
    }

    // January and February of the following year (stored rows only).
    double eneNuevo = 0;
    // January continues the chain from December with the November over October ratio. November
    // filled with October at 0 returns the division error, except for 2012 and 2013, which do not
    // divide.
    if (in.hasNextJanuary && (caja(11) > 0 || caja(10) > 0)) {
        double v = 0;
        if (anio == 2012 || anio == 2013) {
            v = R(u[12] - u[12] * 0.005, 0);
        } else {
            if (caja(10) == 0) {
                r.error = kDivisionPorCero;
                return r;
            }
            v = R(R(caja(11) / caja(10), 3) * u[12], 0);
        }
        eneNuevo = v;
        if (v > 0)
            r.nextJanuaryUtm = v;
    }
    // February multiplies the January value computed just above, so the order matters. Without a
    // stored January row that value is 0, and no February figure is returned.
    if (in.hasNextFebruary && (caja(12) > 0 || caja(11) > 0)) {
        if (caja(11) == 0) {
            r.error = kDivisionPorCero;
            return r;
        }
        const double v = R(R(caja(12) / caja(11), 3) * eneNuevo, 0);
        if (v > 0)
            r.nextFebruaryUtm = v;
    }
    return r;
}

MonthSeries recomputeFactorsFromPoints(const FactorRecomputeInput& in)
{
    MonthSeries f;
    const int anio = in.edicion == vt::admin::Edition::Current ? in.year : 0;
    double nov = in.previousNovember.value_or(0);
    double dic = in.previousDecember.value_or(0);
    if (anio == 2009) {
        if (in.previousNovember)
            nov = 101.21;
        if (in.previousDecember)
            dic = 100.0;
    } else if (anio == 2010 && in.previousDecember) {
        dic = 99.51;
    }
    const auto punto = [&](int m) { return m >= 1 && m <= 12 ? in.points[m] : 0.0; };

    double base = 0;
    if (in.productCode == 5)
        base = in.endMonthItemData > 1 ? punto(in.activityEndMonth - 1) : dic;
    else
        base = punto(11) > 0 ? punto(11) : 0;

    // Activity starting after January fixes both previous-year factors at 1, whatever the points
    // say.
    if (in.activityStartMonth != 1) {
        f[0] = 1.0;
        f[1] = 1.0;
    } else if (base > 0) {
        if (anio == 2010) {
            f[0] = R(base / 99.51 * 0.996967, 3);
            f[1] = R(base / 99.51, 3);
        } else {
            if (nov > 0)
                f[0] = R(base / nov, 3);
            if (dic > 0)
                f[1] = R(base / dic, 3);
        }
    }
    for (int k = 1; k <= 11; ++k) {
        // With a start in May (5), k from 1 to 3 is set to 1, and division begins at k = 4, the
        // month before the start.
        if (k < in.activityStartMonth - 1) {
            f[k + 1] = 1.0;
        } else if (punto(k) > 0 && base > 0) {
            const double q = R(base / punto(k), 3);
            f[k + 1] = q >= 1 ? q : 1.0;
        }
    }
    return f;
}

// A zero divisor gives 1, and so does any quotient below 1, so a fall in the index never lowers an
// amount.
double FactorIPC(double a, double b)
{
    if (b == 0)
        return 1;
    const double r = R(a / b, 3);
    return r >= 1 ? r : 1;
}

double FactorIPC2010(double a)
{
    const double r = R(a / 99.51 * 0.996967, 3);
    return r >= 1 ? r : 1;
}

VariacionIPC CalculaVariacionIPC(const IpcVariationInput& in)
{
    int y = in.year;
    double n0 = in.previousNovember.value_or(0);
    double d0 = in.previousDecember.value_or(0);
    if (in.previousNovember) {
        if (y == 2009)
            n0 = 101.213;
        else if (y == 2019)
            n0 = 100.74;
    }
    if (in.previousDecember) {
        if (y == 2009)
            d0 = 100.0;
        else if (y == 2010)
            d0 = 99.51;
        else if (y == 2019)
            d0 = 100.64;
    }
    if (y == 0)
        y = 2012;

    vt::IndexedArray<double, 0, 12> m; // 0: December of the previous year
    int k = 0;
    for (const auto& [mes, valor] : in.rows) {
        if (mes >= 1 && mes <= 12) {
            // December adds to the count but its point is not stored, since column c of the table
            // reads month c - 1 and never needs it.
            ++k;
            if (mes <= 11)
                m[mes] = R(valor, 3);
        }
    }
    // With five rows, months 5 to 11 are zeroed, the fifth included. Factors that use a zeroed
    // month then come out as 1.
    if (k < 12)
        for (int i = std::max(k, 1); i <= 11; ++i)
            m[i] = 0;
    m[0] = d0;

    VariacionIPC t;
    for (int c = 1; c <= 12; ++c) {
        // Row 0 compares with the previous November; row r, column c divides month c - 1 by month
        // r - 1, so row 2, column 4 is March over January. Cells below the diagonal hold 0, which
        // the display shows as blank.
        t.v[0][c] = y == 2010 ? FactorIPC2010(m[c - 1]) : FactorIPC(m[c - 1], n0);
        for (int r = 1; r <= 12; ++r)
            t.v[r][c] = c >= r ? FactorIPC(m[c - 1], m[r - 1]) : 0.0;
    }
    // These cells overwrite computed results, so they must come after the loop.
    if (y == 2013) {
        t.v[0][2] = 1.001;
        t.v[0][10] = 1.0;
        t.v[2][7] = 1.007;
    } else if (y == 2014) {
        t.v[6][7] = 1.001;
    } else if (y == 2020) {
        t.v[2][3] = 1.004;
    }
    return t;
}

IpcVariationTexts MuestraVariacionIPC(const VariacionIPC& tabla, int mesFinAct, bool ingles)
{
    IpcVariationTexts texts;
    const int f = mesFinAct;
    const QString uno = QStringLiteral("1,000");
    for (int c = 1; c <= 12; ++c) {
        for (int j = 0; j <= 12; ++j) {
            QString text;
            const double v = tabla.v[j][c];
            if (v == 0) {
                text.clear();
            } else if (f >= c) {
                // Up to the end month f, rows before f show their own factor and row f shows one.
                // Columns after f repeat column f: with f = 6, column 8 shows the values of column
                // 6 for rows 0 to 6.
                text = j < f ? formatNumber(v, 3, false, ingles) : uno;
            } else {
                text = (f >= 1 && j <= f) ? formatNumber(tabla.v[j][f], 3, false, ingles) : uno;
            }
            // The texts are indexed column first, the reverse of the table.
            texts[c][j] = text.trimmed();
        }
    }
    return texts;
}

bool saveParameterGrid(const GridSave& in, GridSaveResult& out, vt::db::Error& err)
{
    // The error numbers of a type mismatch and a division by zero, shown with the failure.
    constexpr int kTiposNoCoinciden = 13;
    constexpr int kDivision = 11;

    out = {};
    vt::admin::AdminOperation op;
    op.quiet(); // the caller shows the failure
    if (!op.open()) {
        err = op.err;
        return false;
    }
    vt::db::Database& db = op.db();
    vt::db::Transaction tx(db, err);
    if (!err.ok())
        return false;

    IpcSaveInput ipc;
    ipc.year = in.year;
    ipc.edicion = in.edicion;
    ipc.productCode = in.productCode;
    ipc.activityEndMonth = in.activityEndMonth;
    ipc.endMonthItemData = in.endMonthItemData;
    if (in.ipc) {
        ListParametro previos(in.edicion);
        previos.useConnection(&db);
        previos.ParIPCOCTNOVDICAnt(in.year, 3);
        for (const auto& p : previos.mCol) {
            if (p->PAR_MES == 10)
                ipc.previousOctober = p->PAR_Valor;
            if (p->PAR_MES == 11)
                ipc.previousNovember = p->PAR_Valor;
            if (p->PAR_MES == 12)
                ipc.previousDecember = p->PAR_Valor;
        }
        ListParametro utmAnt(in.edicion);
        utmAnt.useConnection(&db);
        utmAnt.ParUTMDICAnt(in.year, 2);
        // Item counts from 1, so Count() addresses the last row.
        if (utmAnt.Count() > 0)
            ipc.previousDecemberUtm = utmAnt.Item(utmAnt.Count())->PAR_Valor;
    }

    // The boxes are converted before the first write, so unreadable text returns with no row
    // touched.
    const GridWrite grilla = prepareGridWrite(in.boxes, in.english);
    if (!grilla.error.isEmpty()) {
        err.set(kTiposNoCoinciden, grilla.error);
        return false;
    }
    ipc.boxes = grilla.boxes;
    // Product 5 keeps its factors under type 6 instead of 4; the factor write further down makes
    // the same choice.
    const int16_t tipo = in.productCode == 5 && in.type == 4 ? int16_t(6) : in.type;
    const auto falloFila = [&](const Parametro& p) {
        err = p.lastError();
        out.shown = true;
        return false;
    };
    // These writes use the transaction's connection, as do all the others here. A later failure
    // returns before the commit, even though months were already written.
    for (const auto& [m, v] : grilla.months) {
        Parametro p;
        p.useConnection(&db);
        p.ID_TPA = tipo;
        p.PAR_ANIO = in.year;
        p.PAR_REAL = 0;
        p.PAR_MES = static_cast<int16_t>(m);
        p.PAR_Valor = v;
        if (!p.Actualizar())
            return falloFila(p);
        out.keys[m] = static_cast<qlonglong>(p.ID_PAR);
    }

    if (in.ipc) {
        ListParametro siguiente(in.edicion);
        siguiente.useConnection(&db);
        // Next year's rows are read before deriving because January and February are only updated
        // where they exist; none is created.
        siguiente.ParametrosAnioTipo(static_cast<int16_t>(in.year + 1), 2);
        for (const auto& p : siguiente.mCol) {
            if (p->PAR_MES == 1)
                ipc.hasNextJanuary = true;
            if (p->PAR_MES == 2)
                ipc.hasNextFebruary = true;
        }
        const IpcSaveResult r = deriveIpcSave(ipc);
        if (!r.error.isEmpty()) {
            err.set(kDivision, r.error);
            return false;
        }
        Parametro escritor;
        escritor.useConnection(&db);
        if (!escritor.GuardarUTMFACTOR(in.year, in.productCode == 5 ? 6 : 4, r.factors))
            return falloFila(escritor);
        for (const auto& p : siguiente.mCol) {
            std::optional<double> v;
            if (p->PAR_MES == 1)
                v = r.nextJanuaryUtm;
            if (p->PAR_MES == 2)
                v = r.nextFebruaryUtm;
            // A month with no derived value is skipped, so its stored figure stays.
            if (!v)
                continue;
            p->useConnection(&db);
            p->PAR_Valor = *v;
            if (!p->Guardar())
                return falloFila(*p);
        }
        if (!escritor.GuardarUTMFACTOR(in.year, 2, r.utm))
            return falloFila(escritor);
        out.uta = r.uta;
        out.utaWarning = r.utaWarning;
    }
    // out is already filled at this point, so its keys count only when the commit returns true.
    return tx.commit(err);
}

// An absent percentage is stored as 0. This updates an existing setting row and inserts none.
bool savePaymentAdjustment(std::optional<double> porcentaje, vt::db::Error& err)
{
    vt::admin::AdminOperation op;
    op.quiet(); // the caller shows the failure
    if (!op.open()) {
        err = op.err;
        return false;
    }
    // Stored in the invariant form the setting's readers expect.
    return op.db().execute(QStringLiteral("UPDATE ADM_CONSTANTE SET CONST_VALOR = ? WHERE ID_CONST = 6"),
                           {RealConPunto(porcentaje.value_or(0))}, err);
}

} // namespace vt::param
