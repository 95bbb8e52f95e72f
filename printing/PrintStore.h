#pragma once
// Look-ups over the name/value store of the printed forms.

#include <QString>
#include <QVector>
#include <cstdint>

struct TablaImpresion;

// Printed texts of the older-layout Form 29 codes, filled by the Form 29 print preparation.
extern QVector<QString> gNombresImpresionF29;

// First position 1..Cantidad whose trimmed name equals nombre trimmed (exact); 0 when none.
int16_t BuscaIndiceVar(TablaImpresion& store, QString& nombre);
// For names whose characters 3 to 6 are "Tidu": the trimmed element of gNombresImpresionF29
// indexed by the number written from character 8 on; otherwise the empty text.
QString LeeTextoTidu(QString& nombre);
