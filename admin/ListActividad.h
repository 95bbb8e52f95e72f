#pragma once
// The activities of a year, or of a search in a year, keyed by their id in decimal digits.

#include "admin/Actividad.h"
#include "admin/AdminCollection.h"

#include <QString>
#include <QVariantList>

#include <cstdint>
#include <memory>

class ListActividad {
public:
    vt::admin::AdminCollection<Actividad> mCol;

    void ActividadesAnio(int16_t ANIO);
    // The id of the first activity of that code and year; 0 when none (or after a failure).
    int32_t ActividadPorCodigo(const QString& codigo, int16_t anio);
    // Txt not empty: the description contains it (any case); otherwise the code equals Cod.
    void ActividadesBusq(int16_t ANIO, const QString& Txt, const QString& Cod);

    // Null when the key is already held.
    std::shared_ptr<Actividad> Add(double ID_ACTIV, const QString& ACT_CODIGO, int16_t ACT_ANIO,
                                   const QString& ACT_DESCRIPCION, int16_t ACT_ESTADO, const QString& sKey = QString());
    std::shared_ptr<Actividad> Item(int position) const { return mCol.item(position); }
    std::shared_ptr<Actividad> Item(const QString& key) const { return mCol.item(key); }
    int32_t Count() const { return mCol.count(); }
    bool Remove(int position) { return mCol.remove(position); }
    bool Remove(const QString& key) { return mCol.remove(key); }
    // The items in insertion order, to walk with a range for.
    const auto& NewEnum() const { return mCol; }
    auto begin() const { return mCol.begin(); }
    auto end() const { return mCol.end(); }

private:
    void fill(const QString& sql, const QVariantList& params);
};
