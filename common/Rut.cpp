// RUT check digit, its dotted ("12.345.678-5") and plain ("123456785") forms, and validation.

#include "common/Rut.h"

namespace {

// Weights of the dotted layout "NN.NNN.NNN-" by position; later positions weigh 0.
constexpr int kWeights[10] = {3, 2, 0, 7, 6, 5, 0, 4, 3, 2};

// r = 11 - (s mod 11) over the characters of a laid-out number.
int checkValue(const QString& laidOut)
{
    int sum = 0;
    for (int i = 0; i < laidOut.size() && i < 10; ++i) {
        const QChar c = laidOut.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            sum += (c.unicode() - '0') * kWeights[i];
    }
    return 11 - sum % 11;
}

QString checkText(int r)
{
    if (r == 11)
        return QStringLiteral("0");
    if (r == 10)
        return QStringLiteral("K");
    return QString::number(r);
}

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

} // namespace

namespace vt {

QString rutNumberLayout(const QString& digitsIn)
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

QString DigitoVerificador(QString numero)
{
    return checkText(checkValue(vt::rutNumberLayout(numero.remove(QLatin1Char('.')))));
}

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
    rut = rut.trimmed();
    if (rut.isEmpty() || rut == QLatin1String("0"))
        return false;
    QString digits;
    for (int i = 0; i < rut.size() - 1; ++i) {
        const QChar c = rut.at(i);
        if (isDigit(c))
            digits += c;
        else if (c != QLatin1Char('.') && c != QLatin1Char('-'))
            return false;
    }
    if (digits.isEmpty())
        return false;
    const QString laidOut = vt::rutNumberLayout(digits);
    const QString last = rut.right(1).toUpper();
    rutFormateado = laidOut + last;
    if (rutFormateado == QLatin1String("00.000.000-0"))
        return false;
    return last == checkText(checkValue(laidOut));
}

bool vt::validaRutOchoDigitos(QString rut, QString& formateado)
{
    rut = rut.trimmed();
    while (rut.size() > 1 && rut.startsWith(QLatin1Char('0')))
        rut.remove(0, 1);
    const bool valido = ValidaRut(rut, formateado);
    if (formateado.size() > 12) {
        formateado.clear();
        return false;
    }
    return valido;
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
