#pragma once
// The name/value store through which printed forms receive their variable texts (the store and
// the printed Form 29 code texts are session state: session/PrintState.h), and its look-ups.

#include "session/PrintState.h"

#include <QString>
#include <cstdint>

void GuardaVar(TablaImpresion& store, const QString& nombre, const QString& valor);
// Stores valores[1..n] under prefijo + "1" .. prefijo + n; valores[0] is not used.
void GuardaVarLista(TablaImpresion& store, const QString& prefijo, const QString* valores, int16_t n);
QString LeeVar(TablaImpresion& store, const QString& nombre);
// First position 1..Cantidad whose trimmed name equals nombre trimmed (exact); 0 when none.
int16_t BuscaIndiceVar(TablaImpresion& store, QString& nombre);
// For names whose characters 3 to 6 are "Tidu": the trimmed element of gNombresImpresionF29
// indexed by the number written from character 8 on; otherwise the empty text.
QString LeeTextoTidu(QString& nombre);
