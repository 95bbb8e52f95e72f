/*
 * Finds a name's position in the printed forms' name/value store, and turns a "Tidu" name into the
 * printed text its number points to. Both trim the name before using it, and neither changes the
 * store or the texts.
 */
#include "printing/PrintStore.h"

#include "common/NameValueStore.h"

#include <cmath>

QVector<QString> gNombresImpresionF29;

int16_t BuscaIndiceVar(TablaImpresion& store, QString& nombre)
{
    const QString wanted = nombre.trimmed();
    for (int i = 1; i <= store.Cantidad; ++i)
        if (store.Var[i].Nombre.trimmed() == wanted)
            return static_cast<int16_t>(i);
    return 0;
}

QString LeeTextoTidu(QString& nombre)
{
    const QString n = nombre.trimmed();
    // In "xxTidu(12)" characters 3 to 6 match, the eighth starts the number, and the rest "12)"
    // reads as 12. The seventh character is skipped whatever it is.
    if (n.mid(2, 4) != QLatin1String("Tidu"))
        return QString();
    // The leading decimal number of the rest, as the classic Val reads it.
    const QString rest = n.mid(7);
    QString number;
    bool point = false;
    for (QChar c : rest) {
        if (c.isDigit() && c.unicode() < 128)
            number += c;
        else if (c == QLatin1Char('.') && !point) {
            point = true;
            number += c;
        } else if (c != QLatin1Char(' ') || !number.isEmpty())
            break;
    }
    const double value = number.toDouble();
    // Halves go to the even number under the default rounding mode: 12.5 gives 12 and 13.5 gives
    // 14. A name with no number reads as 0 and gets element 0.
    const double index = std::nearbyint(value);
    if (index < 0 || index >= gNombresImpresionF29.size())
        return QString();
    return gNombresImpresionF29.at(static_cast<int>(index)).trimmed();
}
