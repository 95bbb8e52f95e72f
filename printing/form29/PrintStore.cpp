// The name/value store through which printed forms receive their variable texts (the store and the printed
// Form 29 code texts are session state: session/PrintState.h), and its look-ups.

#include "printing/form29/PrintStore.h"

#include "common/Conversions.h"
#include "platform/msg/Messages.h"

#include <cmath>

// Keeps the printed forms' texts as name and value pairs in the caller's table, and finds them by
// exact name, blanks at the ends aside. GuardaVar and LeeVar share this search, so saving a name
// again overwrites its value. Entries fill positions 1 to Cantidad, which leaves 0 free to mean
// "not found". Names that begin with "x_" are read from gNombresImpresionF29 instead of the table.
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
    const double index = std::nearbyint(value);
    if (index < 0 || index >= gNombresImpresionF29.size())
        return QString();
    return gNombresImpresionF29.at(static_cast<int>(index)).trimmed();
}

void GuardaVar(TablaImpresion& store, const QString& nombre, const QString& valor)
{
    QString name = nombre;
    const int16_t found = BuscaIndiceVar(store, name);
    if (found > 0) {
        store.Var[found].Valor = valor.trimmed();
        return;
    }
    // The last position used is kPosiciones - 1. Beyond it the new variable is not stored, and the
    // user gets a message.
    if (store.Cantidad + 1 >= TablaImpresion::kPosiciones) {
        vt::msg::MsgBox(QStringLiteral("E_VAL_FULL"), vt::msg::Buttons::Ok, vt::msg::Icon::None,
                        vt::msg::programTitle());
        return;
    }
    ++store.Cantidad;
    store.Var[store.Cantidad].Nombre = nombre.trimmed();
    store.Var[store.Cantidad].Valor = valor.trimmed();
}

void GuardaVarLista(TablaImpresion& store, const QString& prefijo, const QString* valores, int16_t n)
{
    // Reads valores[1] to valores[n], so the array needs n + 1 elements; element 0 is ignored.
    for (int16_t i = 1; i <= n; ++i)
        GuardaVar(store, prefijo + EnteroATexto(i), valores[i]);
}

QString LeeVar(TablaImpresion& store, const QString& nombre)
{
    QString name = nombre;
    if (nombre.trimmed().startsWith(QLatin1String("x_")))
        return LeeTextoTidu(name);
    const int16_t found = BuscaIndiceVar(store, name);
    return found > 0 ? store.Var[found].Valor : QString();
}
