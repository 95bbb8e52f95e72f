#pragma once
// The activities of a year, or of a search in a year, keyed by their id in decimal digits.

#include "admin/Actividad.h"
#include "admin/AdminCollection.h"

#include <QString>
#include <QVariantList>

#include <cstdint>
#include <memory>

class ListActividad : public vt::admin::AdminList<Actividad> {
public:
    void ActividadesAnio(int16_t ANIO);
    // The id of the first activity of that code and year; 0 when none (or after a failure).
    int32_t ActividadPorCodigo(const QString& codigo, int16_t anio);
    // Txt not empty: the description contains it (any case); otherwise the code equals Cod.
    void ActividadesBusq(int16_t ANIO, const QString& Txt, const QString& Cod);

    // Null when the key is already held.
    std::shared_ptr<Actividad> Add(double ID_ACTIV, const QString& ACT_CODIGO, int16_t ACT_ANIO,
                                   const QString& ACT_DESCRIPCION, int16_t ACT_ESTADO, const QString& sKey = QString());

private:
    void fill(const QString& sql, const QVariantList& params);
};
