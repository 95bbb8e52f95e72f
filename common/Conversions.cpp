// Number and text conversions, month names, period texts and rounding.

#include "common/Conversions.h"

#include "platform/locale/Locale.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <stdexcept>

QString EnteroATexto(int16_t n) { return QString::number(n); }

QString RealATexto(double x)
{
    // Zero of either sign ends here as "0". Infinities and NaN must not go further, because their
    // text has no "e" to split at.
    if (x == 0.0 || !std::isfinite(x))
        return x == 0.0 ? QStringLiteral("0") : QString::number(x);

    // The value rounded to 15 significant digits: one digit, the point, 14 digits, exponent (%.14e
    // as the "C" locale writes it, whatever the process's locale).
    char buf[40];
    // The magnitude alone is converted and the sign returns in the last line. to_chars writes no
    // terminating null, so the length has to come from the returned end pointer.
    const char* end = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, 14).ptr;
    const QString s = QString::fromLatin1(buf, end - buf);
    const int ePos = s.indexOf(QLatin1Char('e'));
    // 12.5 arrives as "1.25000000000000e+01": the digits without the point are "125000000000000",
    // trimmed below to "125", and the exponent is 1.
    QString digits = s.left(1) + s.mid(2, ePos - 2);
    const int exponent = s.mid(ePos + 1).toInt();
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);

    QString out;
    // The exponent is read after rounding, so 999999999999999.9 has already become
    // 1.00000000000000e+15 and takes this branch as "1E+15".
    if (exponent < -4 || exponent >= 15) {
        out = digits.left(1);
        if (digits.size() > 1)
            out += QLatin1Char('.') + digits.mid(1);
        out += QStringLiteral("E") + QLatin1Char(exponent < 0 ? '-' : '+')
               + QStringLiteral("%1").arg(std::abs(exponent), 2, 10, QLatin1Char('0'));
    } else if (exponent >= 0) {
        // Too few digits to reach the units place: 1200 has digits "12" and exponent 3, so two
        // zeros are appended.
        if (digits.size() <= exponent + 1) {
            out = digits + QString(exponent + 1 - digits.size(), QLatin1Char('0'));
        } else {
            // With digits "125" and exponent 1 the point goes after two digits, giving "12.5".
            out = digits.left(exponent + 1) + QLatin1Char('.') + digits.mid(exponent + 1);
        }
    } else {
        // A negative exponent counts the point's distance from the first digit, one more than the
        // zeros between them: 0.05 is 5e-02, so one zero, ".05".
        out = QLatin1Char('.') + QString(-exponent - 1, QLatin1Char('0')) + digits;
    }
    return x < 0 ? QLatin1Char('-') + out : out;
}

QString RealConPunto(double x)
{
    QString t = RealATexto(x);
    // Whole values have no bare point to repair; this includes 0 and those in exponent form.
    if (x == std::floor(x))
        return t;
    if (t.startsWith(QLatin1Char('.')))
        t.prepend(QLatin1Char('0'));
    else if (t.startsWith(QStringLiteral("-.")))
        t.insert(1, QLatin1Char('0'));
    return t;
}

namespace {

const char* const kNombres[13] = {"Exceso Anterior", "Enero", "Febrero", "Marzo",      "Abril",   "Mayo",
                                  "Junio",           "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre",
                                  "Diciembre"};

} // namespace

QString NombreMes(int16_t mes)
{
    // Guards the table index. Month 0 is a valid entry here, unlike in TextoMes.
    if (mes < 0 || mes > 12)
        return QString();
    return QString::fromUtf8(kNombres[mes]);
}

QString TextoMes(const QVariant& mes)
{
    if (mes.isNull() || !mes.isValid())
        return QString();
    bool ok = false;
    double v = 0;
    switch (mes.typeId()) {
    case QMetaType::QString: {
        // A text holding a number counts by its value, as a variant comparison would take it.
        v = mes.toString().trimmed().toDouble(&ok);
        break;
    }
    default: v = mes.toDouble(&ok); break;
    }
    if (!ok)
        return QString();
    // The comparison is exact, so 3 and "3" give "Marzo" while 3.5 matches no month. The loop
    // starts at 1, which leaves 0 with an empty text.
    for (int m = 1; m <= 12; ++m)
        if (v == m)
            return QString::fromUtf8(kNombres[m]);
    return QString();
}

int16_t NumeroMes(const QString& nombre)
{
    const QString n = nombre.trimmed();
    // "Exceso" shares its result with unrecognised names, so a caller cannot tell the two apart by
    // the 0. Month names must match in case as well.
    if (n == QLatin1String("Exceso"))
        return 0;
    for (int m = 1; m <= 12; ++m)
        if (n == QString::fromUtf8(kNombres[m]))
            return static_cast<int16_t>(m);
    return 0;
}

int16_t DiasMes(int16_t mes, int16_t anio)
{
    switch (mes) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12: return 31;
    case 4:
    case 6:
    case 9:
    case 11: return 30;
    case 2: return anio % 4 == 0 ? 29 : 28;
    // Zero days for an unknown month makes EsDiaValido refuse every day of it, with no separate
    // month check there.
    default: return 0;
    }
}

bool EsDiaValido(int16_t dia, int16_t mes, int16_t anio) { return dia >= 1 && dia <= DiasMes(mes, anio); }

double Redondear(double valor, int16_t decimales)
{
    // Only the fraction is scaled, so a large whole part does not use up precision in the
    // multiplication.
    const double whole = std::trunc(valor);
    const double fraction = valor - whole;
    // The print converts every position through here: the usual powers come from a table (exact
    // doubles, the same the products give).
    static constexpr double kPotencias[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    double p = 1.0;
    if (decimales >= 0 && decimales < int16_t(std::size(kPotencias))) {
        p = kPotencias[decimales];
    } else {
        // Reached with more than 15 decimals, or with a negative count, for which the loop does
        // not run and p stays 1, rounding to a whole number. From 309 decimals on the power
        // becomes infinite and throws.
        for (int i = 0; i < decimales; ++i) {
            p *= 10.0;
            if (std::isinf(p))
                throw std::overflow_error("Redondear: decimal count out of range");
        }
    }
    const double sign = valor > 0 ? 1.0 : (valor < 0 ? -1.0 : 0.0);
    // The excess over one half absorbs binary error. 1.005 is stored slightly low, so its fraction
    // times 100 is just under 0.5; adding 0.500000001 passes 1, trunc gives 1 and the result is
    // 1.01. The sign makes negative values round away from zero too.
    const double r = fraction * p + sign * 0.500000001;
    return whole + std::trunc(r) / p;
}

namespace vt {

QString periodText(int16_t mes, int16_t anio)
{
    // Taking the last two characters pads the month: "0" + "3" stays "03", "0" + "12" is cut to
    // "12". Putting the year first lets the texts of four-digit years be compared in date order.
    return EnteroATexto(anio) + (QLatin1Char('0') + EnteroATexto(mes)).right(2);
}

} // namespace vt

bool EsMismoPeriodo(int16_t mes, int16_t anio, int16_t mes2, int16_t anio2)
{
    return vt::periodText(mes, anio) == vt::periodText(mes2, anio2);
}

namespace {

// The period two months before (mes, anio).
QString lowerPeriod(int16_t mes, int16_t anio)
{
    // January and February would give months -1 and 0 by subtraction, so they wrap into the
    // previous year: (1, 2021) gives "202011".
    if (mes == 1)
        return vt::periodText(11, static_cast<int16_t>(anio - 1));
    if (mes == 2)
        return vt::periodText(12, static_cast<int16_t>(anio - 1));
    return vt::periodText(static_cast<int16_t>(mes - 2), anio);
}

} // namespace

int16_t RangoPeriodoDocumento(int16_t mes, int16_t anio, int16_t mesDoc, int16_t anioDoc)
{
    const QString lower = lowerPeriod(mes, anio);
    // December's next month is January of the following year. For (12, 2021) the window runs from
    // "202110" to "202201", both ends included.
    const QString upper = mes == 12 ? vt::periodText(1, static_cast<int16_t>(anio + 1))
                                    : vt::periodText(static_cast<int16_t>(mes + 1), anio);
    const QString doc = vt::periodText(mesDoc, anioDoc);
    if (doc < lower)
        return -1;
    if (doc > upper)
        return 1;
    return 0;
}

bool EsPeriodoDocumentoValido(int16_t mes, int16_t anio, int16_t mesDoc, int16_t anioDoc)
{
    if (anioDoc < 2020)
        return false;
    const QString doc = vt::periodText(mesDoc, anioDoc);
    // Narrower than the window of RangoPeriodoDocumento: it ends at the working period itself, so
    // a document of the following month is refused here though it counts as inside there.
    return doc >= lowerPeriod(mes, anio) && doc <= vt::periodText(mes, anio);
}

double TextoAReal(const QString& texto)
{
    if (texto.trimmed().isEmpty())
        return 0.0;
    // Unreadable text gives the same 0 as blank text; a caller that must tell them apart has to
    // check the text itself.
    return vt::locale::parseNumber(texto).value_or(0.0);
}
