#pragma once
// The regions of the list that holds for the program year, in their order, keyed by their id.

#include "admin/AdminCollection.h"
#include "admin/Edition.h"
#include "admin/Region.h"

#include <QString>

#include <cstdint>
#include <memory>

class ListRegion : public vt::admin::AdminList<Region> {
public:
    // The older edition's Regiones always reads the older list.
    vt::admin::Edition edicion = vt::admin::Edition::Current;

    // The 2019 list from program year 2019 on, the older list before, by REG_ORDEN.
    void Regiones();
    // The id of the region with that order number in the list of the year; 0 when none.
    int32_t RegionPorCodigo(int16_t orden, int16_t anio);

    // Null when the key is already held.
    std::shared_ptr<Region> Add(int32_t ID_REGION, const QString& REG_NOMBRE, int16_t REG_ESTADO,
                                const QString& sKey = QString());
};
