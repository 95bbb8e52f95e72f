#pragma once
// The name/value store through which printed forms receive their variable texts.

#include <QString>
#include <array>
#include <cstdint>

struct VarImpresion {
    QString Nombre;
    QString Valor;
};

// Entries at positions 1..Cantidad (position 0 is never used); at most 1,499 are stored.
struct TablaImpresion {
    static constexpr int kPosiciones = 1500;
    int16_t Cantidad = 0;
    std::array<VarImpresion, kPosiciones + 1> Var;
};

// The program's one store; empty at start and never emptied.
extern TablaImpresion gImpresionF29;

void GuardaVar(TablaImpresion& store, const QString& nombre, const QString& valor);
// Stores valores[1..n] under prefijo + "1" .. prefijo + n; valores[0] is not used.
void GuardaVarLista(TablaImpresion& store, const QString& prefijo, const QString* valores, const int16_t& n);
QString LeeVar(TablaImpresion& store, const QString& nombre);
