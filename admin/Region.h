#pragma once
// One region: of the list up to 2018 (ADM_REGION) or of the list from 2019 (ADM_REGION2019).

#include <QString>

#include <cstdint>

class Region {
public:
    int32_t ID_REGION = 0;
    QString REG_NOMBRE;
    int16_t REG_ESTADO = 0;
    // Stored by Insertar and used by EliminarRegion; no read loads it.
    int16_t REG_ORDEN = 0;

    // Seeds an empty 2019 list from the older one, each row stamped with anio. False on every
    // path; a failure is reported.
    bool InsertaRegion2019(int16_t anio);
    // Deletes the regions of the older list with REG_ORDEN. False on every path.
    bool EliminarRegion();
    // Adds a region to the 2019 list and takes its new key.
    bool Insertar(int16_t anio);
    // The region of the 2019 list named REG_NOMBRE.
    bool TraerPorDes();
    // ID_REGION in the older list.
    bool Traer();
    // ID_REGION in the 2019 list.
    bool Traer2019();
};
