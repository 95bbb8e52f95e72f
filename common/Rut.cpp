// RUT check digit, its dotted ("12.345.678-5") and plain ("123456785") forms, and validation.

#include "common/Rut.h"

#include <algorithm>

namespace {

// Weights of the dotted layout "NN.NNN.NNN-" by position; later positions weigh 0.
constexpr int kWeights[10] = {3, 2, 0, 7, 6, 5, 0, 4, 3, 2};

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The digits of a RUT number as the number they make, read in place: how many there are once the
// leading zeros go (at least one, when there was any digit), and the first ten of them, all that
// the check reads of the layout.
struct RutDigits {
    int count = 0;
    char first[10] = {};
    bool zero = false; // a leading zero was seen

    void add(QChar c)
    {
        if (count == 0 && c == QLatin1Char('0')) {
            zero = true;
            return;
        }
        if (count < 10)
            first[count] = char(c.unicode());
        ++count;
    }
    bool any() const { return count > 0 || zero; }
    bool isZero() const { return count == 0; }
    int significant() const { return count == 0 && zero ? 1 : count; }

    // The digit at index j of the number zero-padded to eight digits (j below 10).
    int padded(int j) const
    {
        const int pad = std::max(significant(), 8) - significant();
        return j < pad || count == 0 ? 0 : first[j - pad] - '0';
    }
};

RutDigits digitsOf(QStringView text)
{
    RutDigits d;
    for (QChar c : text)
        if (isDigit(c))
            d.add(c);
    return d;
}

// Which digit of a padded number of m digits stands at position p of its layout "N..N.NNN.NNN-";
// -1 at the dots, the hyphen and past it.
int layoutDigit(int p, int m)
{
    if (p < m - 6)
        return p;
    if (p > m - 6 && p < m - 2)
        return p - 1;
    if (p > m - 2 && p < m + 2)
        return p - 2;
    return -1;
}

// r = 11 - (s mod 11), s weighing the characters of the number laid out as rutNumberLayout lays it
// (extra digits in the first group) by their position.
int checkValue(const RutDigits& d)
{
    const int m = std::max(d.significant(), 8);
    int sum = 0;
    for (int p = 0; p < 10; ++p)
        if (const int j = layoutDigit(p, m); j >= 0)
            sum += d.padded(j) * kWeights[p];
    return 11 - sum % 11;
}

QChar checkCharacter(int r) { return r == 11 ? QLatin1Char('0') : r == 10 ? QLatin1Char('K') : QChar(u'0' + r); }

// What ValidaRut reads of a text, in place: whether it is a RUT to lay out at all (not empty nor
// "0", no character but digits, "." and "-" before the last, some digit), its number part, the
// number's digits and its last character.
struct RutText {
    bool readable = false;
    QStringView number;
    RutDigits digits;
    QChar last;
};

RutText readRut(QStringView rut)
{
    RutText r;
    rut = rut.trimmed();
    if (rut.isEmpty() || rut == QLatin1String("0"))
        return r;
    const QStringView number = rut.chopped(1);
    for (QChar c : number) {
        if (isDigit(c))
            r.digits.add(c);
        else if (c != QLatin1Char('.') && c != QLatin1Char('-'))
            return r;
    }
    if (!r.digits.any())
        return r;
    r.readable = true;
    r.number = number;
    r.last = rut.back();
    return r;
}

// The last character is the number's check digit ("k" for "K"), and the number is not zero.
bool checkMatches(const RutText& r)
{
    const QChar digito = checkCharacter(checkValue(r.digits));
    if (r.digits.isZero() && r.last == QLatin1Char('0'))
        return false; // "00.000.000-0"
    return r.last == digito || (digito == QLatin1Char('K') && r.last == QLatin1Char('k'));
}

// The text with its blanks and then its leading zeros gone (one "0" stays).
QStringView withoutLeadingZeros(QStringView rut)
{
    rut = rut.trimmed();
    while (rut.size() > 1 && rut.front() == QLatin1Char('0'))
        rut = rut.sliced(1);
    return rut;
}

} // namespace

namespace vt {

QString rutNumberLayout(QStringView digitsIn)
{
    QString digits;
    for (QChar c : digitsIn)
        if (isDigit(c))
            digits += c;
    // The number as a number: leading zeros go, then the layout pads to eight digits.
    int first = 0;
    while (first < digits.size() - 1 && digits.at(first) == QLatin1Char('0'))
        ++first;
    digits = digits.mid(first);
    if (digits.size() < 8)
        digits = QString(8 - digits.size(), QLatin1Char('0')) + digits;
    const int n = digits.size();
    return digits.left(n - 6) + QLatin1Char('.') + digits.mid(n - 6, 3) + QLatin1Char('.') + digits.right(3)
           + QLatin1Char('-');
}

} // namespace vt

QString DigitoVerificador(QString numero) { return QString(checkCharacter(checkValue(digitsOf(numero)))); }

QString FormatoRut(QString rut, int16_t conDigito)
{
    if (rut.trimmed().isEmpty())
        return QString();
    if (conDigito != 0)
        rut += DigitoVerificador(rut);
    const QString pad(5, QLatin1Char(' '));
    if (rut.contains(QLatin1Char('.'))) {
        const QString d = (pad + rut).right(12);
        return d.mid(0, 2) + d.mid(3, 3) + d.mid(7, 3) + d.mid(11);
    }
    const QString c = (pad + rut).right(9);
    return c.mid(0, 2) + QLatin1Char('.') + c.mid(2, 3) + QLatin1Char('.') + c.mid(5, 3) + QLatin1Char('-') + c.mid(8);
}

QString RutConSinPuntos(QString rut)
{
    if (rut.trimmed().isEmpty())
        return QString();
    if (rut.contains(QLatin1Char('.')))
        return rut.mid(0, 2) + rut.mid(3, 3) + rut.mid(7, 3) + rut.mid(11, 1);
    if (rut.size() < 9)
        rut = QString(9 - rut.size(), QLatin1Char('0')) + rut;
    return rut.mid(0, 2) + QLatin1Char('.') + rut.mid(2, 3) + QLatin1Char('.') + rut.mid(5, 3) + QLatin1Char('-')
           + rut.mid(8, 1);
}

bool ValidaRut(QString rut, QString& rutFormateado)
{
    rutFormateado.clear();
    const RutText r = readRut(rut);
    if (!r.readable)
        return false;
    rutFormateado = vt::rutNumberLayout(r.number) + QString(r.last).toUpper();
    return checkMatches(r);
}

bool vt::validaRutOchoDigitos(QString rut, QString& formateado)
{
    const bool valido = ValidaRut(withoutLeadingZeros(rut).toString(), formateado);
    if (formateado.size() > 12) {
        formateado.clear();
        return false;
    }
    return valido;
}

bool vt::isValidEightDigitRut(QStringView rut)
{
    const RutText r = readRut(withoutLeadingZeros(rut));
    return r.readable && r.digits.significant() <= 8 && checkMatches(r);
}

bool EsAlfanumerico(const QString& caracter)
{
    if (caracter.isEmpty())
        return false;
    const QChar c = caracter.at(0);
    return isDigit(c) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
           || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

QString FiltraCaracteres(const QVariant& texto)
{
    const QString t = texto.toString();
    QString out;
    for (int i = 0; i < t.size(); ++i)
        if (EsAlfanumerico(t.mid(i, 1)))
            out += t.at(i).toUpper();
    return out;
}

QString vt::rutShown(const QString& rut)
{
    QString plain = FiltraCaracteres(rut);
    while (plain.size() > 1 && plain.startsWith(QLatin1Char('0')))
        plain.remove(0, 1);
    if (plain.size() < 2)
        return plain;
    QString numero = plain.left(plain.size() - 1);
    for (qsizetype i = numero.size() - 3; i > 0; i -= 3)
        numero.insert(i, QLatin1Char('.'));
    return numero + QLatin1Char('-') + plain.right(1);
}

namespace {

// A RUT's letters and digits: one digit or more, then a digit or "K".
bool isPlainRut(const QString& plain)
{
    if (plain.size() < 2)
        return false;
    for (qsizetype i = 0; i + 1 < plain.size(); ++i)
        if (!isDigit(plain.at(i)))
            return false;
    return isDigit(plain.back()) || plain.back() == QLatin1Char('K');
}

} // namespace

QString vt::rutKey(const QString& rut)
{
    // One pass and one text built: an import takes the key of every record it brings. The letters
    // and digits are FiltraCaracteres's (ASCII, upper-cased).
    QString plain(rut.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(plain.data());
    qsizetype n = 0;
    for (QChar c : rut) {
        const char16_t u = c.unicode();
        if (u >= u'a' && u <= u'z')
            out[n++] = u - (u'a' - u'A');
        else if ((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z'))
            out[n++] = u;
    }
    plain.truncate(n);
    if (!isPlainRut(plain))
        return plain;
    qsizetype ceros = 0;
    while (ceros < n - 2 && out[ceros] == u'0')
        ++ceros;
    const qsizetype cifras = n - 1 - ceros;
    if (cifras >= 8)
        return ceros == 0 ? plain : plain.sliced(ceros);
    QString key(9, QLatin1Char('0'));
    std::copy(out + ceros, out + n, reinterpret_cast<char16_t*>(key.data()) + (8 - cifras));
    return key;
}

QStringList vt::rutStoredForms(const QString& rut)
{
    const QString clave = rutKey(rut);
    QStringList formas{clave};
    if (!isPlainRut(clave))
        return formas;
    for (qsizetype i = 0; clave.size() - i > 2 && clave.at(i) == QLatin1Char('0'); ++i)
        formas << clave.mid(i + 1);
    return formas;
}

QString vt::rutPrinted(const QString& stored)
{
    const QString t = stored.trimmed();
    if (t.isEmpty())
        return t;
    // Padded to the pattern's nine places, laid out, and the empty places' blanks and points dropped.
    const QString p = t.rightJustified(9, QLatin1Char(' '));
    const qsizetype n = p.size();
    const QString laid = p.left(n - 7) + QLatin1Char('.') + p.mid(n - 7, 3) + QLatin1Char('.') + p.mid(n - 4, 3)
                         + QLatin1Char('-') + p.right(1);
    qsizetype from = 0;
    while (from < laid.size() && (laid.at(from) == QLatin1Char(' ') || laid.at(from) == QLatin1Char('.')))
        ++from;
    return laid.mid(from);
}

QString vt::rutPrintedSql(const QString& column)
{
    // The same layout as rutPrinted, laid on the trimmed key itself: the blanks that would pad it to
    // nine places come before its first group and are stripped with the dots before it, so they are
    // left out (a printf a piece made a book's work table a third slower).
    const QString t = QStringLiteral("trim(%1)").arg(column);
    return QStringLiteral("CASE WHEN %1 = '' THEN '' WHEN %1 IS NOT NULL THEN ltrim(substr(%1, 1, length(%1) - 7) "
                          "|| '.' || substr(%1, -7, 3) || '.' || substr(%1, -4, 3) || '-' || substr(%1, -1), ' .') END")
        .arg(t);
}
