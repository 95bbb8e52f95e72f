#pragma once
// The monthly economic parameters and their types, with their lists, as the Tavisk library hands
// them out, read and written through the program's own classes.

#include "libraries/Tavisk/TaviskGlobal.h"
#include "libraries/deliverable/Coleccion.h"

#include <QString>

#include <array>
#include <cstdint>

namespace Tavisk {

class TAVISK_EXPORT Parametro {
public:
    int32_t ID_PAR = 0; // 32-bit as the administration's keys
    int16_t ID_TPA = 0;
    int16_t PAR_ANIO = 0;
    int16_t PAR_MES = 0;
    double PAR_Valor = 0;
    int16_t PAR_REAL = 0;

    // Loads the parameter ID_PAR; false when there is none (a database error is shown).
    bool Traer();
    // Writes months 0 (types 4 and 6 only) to 12 of a year and type: updates the rows that exist,
    // inserts the others.
    bool GuardarUTMFACTOR(int16_t Anio, int16_t Tipo, const std::array<double, 13>& valor_mes);
    bool Guardar();
    // Writes the object's type, year and month: a new row when there is none, else every such row.
    bool GuardarXMesTipoAnio();
    bool Actualizar();
    bool Eliminar(int32_t ID_PAR);
};

// Parameter values keyed by ID_PAR; each fill appends, shows its error, and ends at a key already
// held with the collection's message. Anio and Tipo 0: not a condition (both 0: nothing read).
class TAVISK_EXPORT ListParametro : public Vantorel::Coleccion<Parametro> {
public:
    void Parametros();
    void ParametrosAnioTipo(int16_t Anio = 0, int16_t Tipo = 0);
    void ParIPCOCTNOVDICAnt(int16_t Anio = 0, int16_t Tipo = 0);
    void ParUTMDICAnt(int16_t Anio = 0, int16_t Tipo = 0);
    void ParXAnioTipoy2Ant(int16_t Anio = 0, int16_t Tipo = 0);
    void ParXAnioTipoy1Pos(int16_t Anio = 0, int16_t Tipo = 0);

    // Null when the key is already held.
    Ptr Add(int32_t ID_PAR, int16_t ID_TPA, int16_t PAR_ANIO, int16_t PAR_MES, double PAR_VALOR, int16_t PAR_REAL,
            const QString& sKey = QString());
};

// A parameter type: 1 "UF", 2 "UTM", 3 "IPC", 4 "FACTOR", 5 "VARIPC", 6 "FACTORFUT".
class TAVISK_EXPORT TipoParametro {
public:
    int16_t ID_TPA = 0;
    QString TPA_DESCRIPCION;

    bool Traer();
    // Sets the name (upper case) of type ID, inserting it when no row has the id.
    bool Actualizar(const QString& Nombre, int16_t ID);
};

// The parameter types by name, keyed by ID_TPA.
class TAVISK_EXPORT ListTipoParametro : public Vantorel::Coleccion<TipoParametro> {
public:
    void TiposParam();

    // Null when the key is already held.
    Ptr Add(int16_t ID_TPA, const QString& TPA_DESCRIPCION, const QString& sKey = QString());
};

} // namespace Tavisk
