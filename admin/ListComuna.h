#pragma once
// The communes of a year, optionally of one region, keyed by their id in decimal digits.

#include "admin/AdminCollection.h"
#include "admin/Comuna.h"

#include <QString>

#include <cstdint>
#include <memory>

class ListComuna {
public:
    vt::admin::AdminCollection<Comuna> mCol;

    // ID_REGION 0 or below: every region.
    void ComunasAnio(int16_t ANIO, int32_t ID_REGION = 0);
    // The id of the first commune of that code and year; 0 when none (or after a failure).
    int32_t ComunaPorCodigo(const QString& codigo, int16_t anio);

    // Null when the key is already held.
    std::shared_ptr<Comuna> Add(int32_t ID_COMUNA, int32_t ID_REGION, const QString& COM_NOMBRE, int16_t COM_ANIO,
                                int16_t COM_ESTADO, const QString& sKey = QString());
    std::shared_ptr<Comuna> Item(int position) const { return mCol.item(position); }
    std::shared_ptr<Comuna> Item(const QString& key) const { return mCol.item(key); }
    int32_t Count() const { return mCol.count(); }
    bool Remove(int position) { return mCol.remove(position); }
    bool Remove(const QString& key) { return mCol.remove(key); }
    // The items in insertion order, to walk with a range for.
    const auto& NewEnum() const { return mCol; }
    auto begin() const { return mCol.begin(); }
    auto end() const { return mCol.end(); }
};
