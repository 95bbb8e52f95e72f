/*
 * Keeps texts by name for the printed forms. Writing looks the name up first, replaces the value
 * if it is found and otherwise appends a new entry, both trimmed. Reading uses the same lookup,
 * except that names starting with "x_" bypass the store and go to LeeTextoTidu.
 */
#include "common/NameValueStore.h"

#include "common/Conversions.h"
#include "platform/msg/Messages.h"
#include "printing/PrintStore.h"

TablaImpresion gImpresionF29;

void GuardaVar(TablaImpresion& store, const QString& nombre, const QString& valor)
{
    QString name = nombre;
    const int16_t found = BuscaIndiceVar(store, name);
    if (found > 0) {
        store.Var[found].Valor = valor.trimmed();
        return;
    }
    // With Cantidad at 1499 the next position would be 1500, so the new name is dropped after the
    // message; names already stored can still be updated.
    if (store.Cantidad + 1 >= TablaImpresion::kPosiciones) {
        vt::msg::MsgBox(QStringLiteral("E_VAL_FULL"), vt::msg::Buttons::Ok, vt::msg::Icon::None,
                        vt::msg::programTitle());
        return;
    }
    ++store.Cantidad;
    store.Var[store.Cantidad].Nombre = nombre.trimmed();
    store.Var[store.Cantidad].Valor = valor.trimmed();
}

void GuardaVarLista(TablaImpresion& store, const QString& prefijo, const QString* valores, const int16_t& n)
{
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
