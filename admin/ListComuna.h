#pragma once
// The communes of a year, optionally of one region, keyed by their id in decimal digits.

#include "admin/AdminCollection.h"
#include "admin/Comuna.h"

#include <QString>

#include <cstdint>
#include <memory>

class ListComuna : public vt::admin::AdminList<Comuna> {
public:
    // ID_REGION 0 or below: every region.
    void ComunasAnio(int16_t ANIO, int32_t ID_REGION = 0);
    // The id of the first commune of that code and year; 0 when none (or after a failure).
    int32_t ComunaPorCodigo(const QString& codigo, int16_t anio);

    // Null when the key is already held.
    std::shared_ptr<Comuna> Add(int32_t ID_COMUNA, int32_t ID_REGION, const QString& COM_NOMBRE, int16_t COM_ANIO,
                                int16_t COM_ESTADO, const QString& sKey = QString());
};
