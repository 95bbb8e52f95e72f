#pragma once
// One economic activity of a year's catalogue (ADM_ACTIVIDAD).

#include <QString>

#include <cstdint>

class Actividad {
public:
    double ID_ACTIV = 0;
    int32_t ID_TIPOREGIM = 0;
    QString ACT_CODIGO;
    int16_t ACT_ANIO = 0;
    QString ACT_DESCRIPCION;
    int16_t ACT_ESTADO = 0;

    // Always the empty text; the regime year is accepted and has no effect.
    QString REGIMEN_CODIGO() const { return QString(); }
    void setREGIMEN_ANIO(int16_t) {}
    void REGIMEN_ANIO(int16_t) {}

    // Inserts the activity (ACT_CODIGO not empty); the new key is not read back.
    bool GuardarActividad();
    // A row with ACT_CODIGO and ACT_ANIO exists.
    bool Existe2019();
    // The year ACT_ANIO has a list.
    bool Existe();
    // Deletes the year's list when it exists.
    bool Elimna();
    bool Traer();
};
