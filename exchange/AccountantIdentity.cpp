/*
 * Checks an e-mail address by its shape and turns an eight-digit RUT number into an
 * eight-character code; neither function keeps state.
 */
#include "exchange/AccountantIdentity.h"

namespace {

// The base-11 digits of the code; whoever reads a code must use the same.
const QString kAlfabeto = QStringLiteral("KZ0Q7X3M9AW");

} // namespace

bool ValidaEmail(const QString& sEmail)
{
    if (sEmail.isEmpty())
        return false;
    const qsizetype arroba = sEmail.indexOf(QLatin1Char('@'));
    if (arroba < 1)
        return false;
    const QString dominio = sEmail.mid(arroba + 1);
    const qsizetype punto = dominio.indexOf(QLatin1Char('.'));
    if (dominio.size() < 3 || punto < 0)
        return false;
    return !dominio.left(punto).trimmed().isEmpty() && !dominio.mid(punto + 1).trimmed().isEmpty();
}

int16_t CodificaRut(const QString& sRut, QString& sCodigo)
{
    if (sRut.size() != 8)
        return 1;
    for (const QChar c : sRut)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 1;
    bool ok = false;
    qulonglong n = sRut.toULongLong(&ok);
    if (!ok)
        return 2;
    QString digitos;
    // Remainders come out lowest digit first, hence prepend. "00000012" gives Z, then Z, and is
    // stored as "ZZ000000". The largest input, 99999999, is below 11^8, so the cut to eight drops
    // no digit.
    do {
        digitos.prepend(kAlfabeto.at(static_cast<qsizetype>(n % 11)));
        n /= 11;
    } while (n > 0);
    sCodigo = (digitos + QString(8, QLatin1Char('0'))).left(8);
    return 0;
}
