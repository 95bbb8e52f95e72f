#pragma once
// A parameter type (ADM_TIPO_PARAMETRO): the name of a series of monthly values.
// 1 "UF", 2 "UTM", 3 "IPC", 4 "FACTOR", 5 "VARIPC", 6 "FACTORFUT".

#include <QString>

#include <cstdint>

class TipoParametro {
public:
    int16_t ID_TPA = 0;
    QString TPA_DESCRIPCION;

    bool Traer();
    // Sets the name (upper case) of type ID, inserting a row with that name when no row has
    // the id. A blank name or an id below 1 is refused.
    bool Actualizar(const QString& Nombre, int16_t ID);
};
