// What the data exchange needs of the accountant: the e-mail check and the identity code of the
// accountant's RUT (the process-wide gRutContador, session/ExchangeState.h).

#include "exchange/internet/AccountantIdentity.h"

#include "platform/folders/Folders.h"
#include "platform/ini/Ini.h"

namespace {

// Eleven distinct characters, or empty when the setting is missing or malformed.
QString alfabeto()
{
    const QString a = vt::ini::readString(vt::exchange::archivoAlfabetoRut(), QStringLiteral("Intercambio"),
                                          QStringLiteral("AlfabetoRut"));
    if (a.size() != 11)
        return QString();
    // Two equal characters would let different digits be written alike, so a repeat voids the
    // whole alphabet; each character is looked for only after its own position.
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a.indexOf(a.at(i), i + 1) >= 0)
            return QString();
    return a;
}

} // namespace

QString vt::exchange::archivoAlfabetoRut()
{
    return vt::folders::programFolder() + QStringLiteral("/../CONFIG/CONFIG.INI");
}

bool EsRutNumerico(const QString& texto)
{
    if (texto.size() != 8)
        return false;
    // A plain range test refuses digits of other scripts, so the toInt in CodificaRut always gets
    // 0 to 99999999.
    for (const QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

bool NumeroEnBase(int32_t numero, int16_t base, const QString& alfabeto, QString& digitos)
{
    // Base 1 would never end the loop and base 0 would divide by zero. The size test keeps
    // alfabeto.at() in range and also turns the empty result of alfabeto() into code 2 of
    // CodificaRut.
    if (base < 2 || alfabeto.size() < base || numero < 0)
        return false;
    QString texto;
    for (int32_t n = numero; n != 0; n /= base)
        texto += alfabeto.at(n % base);
    digitos = texto;
    return true;
}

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
    if (!EsRutNumerico(sRut))
        return 1;
    QString digitos;
    if (!NumeroEnBase(sRut.toInt(), 11, alfabeto(), digitos))
        return 2;
    // 99999999 is below 11^8 = 214358881, so at most eight digits come out and the cut drops only
    // filler. 12345678 gives seven digits, with values 4, 4, 5, 2, 7, 10, 6, then one "0".
    sCodigo = (digitos + QStringLiteral("00000000")).left(8);
    return 0;
}
