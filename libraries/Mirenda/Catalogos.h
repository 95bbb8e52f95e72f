#pragma once
// The register's catalogues as the Mirenda library hands them out: activities and communes of a
// year, regions (always the older list) and taxpayer types (always the older catalogue), each
// with its list keyed by id.

#include "libraries/Mirenda/MirendaGlobal.h"
#include "libraries/deliverable/Coleccion.h"

#include <QString>

#include <cstdint>

namespace Mirenda {

class MIRENDA_EXPORT Actividad {
public:
    int32_t ID_ACTIV = 0;
    QString ACT_CODIGO;
    int16_t ACT_ANIO = 0;
    QString ACT_DESCRIPCION;
    int16_t ACT_ESTADO = 0;

    bool Traer();
};

class MIRENDA_EXPORT ListActividad : public Vantorel::Coleccion<Actividad> {
public:
    void ActividadesAnio(int16_t ANIO);
    // Txt not empty: the description contains it (any case); otherwise the code equals Cod.
    void ActividadesBusq(int16_t ANIO, const QString& Txt, const QString& Cod);

    Ptr Add(int32_t ID_ACTIV, const QString& ACT_CODIGO, int16_t ACT_ANIO, const QString& ACT_DESCRIPCION,
            int16_t ACT_ESTADO, const QString& sKey = QString());
};

class MIRENDA_EXPORT Comuna {
public:
    int32_t ID_COMUNA = 0;
    int32_t ID_REGION = 0;
    QString COM_NOMBRE;
    int16_t COM_ANIO = 0;
    int16_t COM_ESTADO = 0;

    bool Traer();
};

class MIRENDA_EXPORT ListComuna : public Vantorel::Coleccion<Comuna> {
public:
    // ID_REGION 0 or below: every region.
    void ComunasAnio(int16_t ANIO, int32_t ID_REGION = 0);

    Ptr Add(int32_t ID_COMUNA, int32_t ID_REGION, const QString& COM_NOMBRE, int16_t COM_ANIO, int16_t COM_ESTADO,
            const QString& sKey = QString());
};

class MIRENDA_EXPORT Region {
public:
    int32_t ID_REGION = 0;
    QString REG_NOMBRE;
    int16_t REG_ESTADO = 0;

    bool Traer();
};

class MIRENDA_EXPORT ListRegion : public Vantorel::Coleccion<Region> {
public:
    // The older region list (ADM_REGION) by its order, whatever the year.
    void Regiones();

    Ptr Add(int32_t ID_REGION, const QString& REG_NOMBRE, int16_t REG_ESTADO, const QString& sKey = QString());
};

class MIRENDA_EXPORT TipoContribuyente {
public:
    int32_t ID_TIPOCONTRIB = 0;
    QString TC_DESCRIPCION;
    int16_t TC_ESTADO = 0;

    bool Traer();
};

// Taxpayer types of the older catalogue (ADM_TIPO_CONTRIB), by description.
class MIRENDA_EXPORT ListTipoContrib : public Vantorel::Coleccion<TipoContribuyente> {
public:
    void TiposContrib();
    // A Persona not blank keeps its types; a blank one keeps every type.
    void TiposContribXPersona(const QString& Persona);

    Ptr Add(int32_t ID_TIPOCONTRIB, const QString& TC_DESCRIPCION, int16_t TC_ESTADO, const QString& sKey = QString());
};

} // namespace Mirenda
