#pragma once
// Taxpayer types, keyed by their id in decimal digits: the catalogue from 2021
// (ADM_TIPO_CONTRIB2021) or the older one (ADM_TIPO_CONTRIB).

#include "admin/AdminCollection.h"
#include "admin/Edition.h"
#include "admin/TipoContribuyente.h"

#include <QString>
#include <QVariantList>

#include <cstdint>
#include <memory>

class ListTipoContrib : public vt::admin::AdminList<TipoContribuyente> {
public:
    // The older edition reads the older catalogue whatever the year, and adds no type 10.
    vt::admin::Edition edicion = vt::admin::Edition::Current;

    // The 2021 catalogue for Anio 2021 or later, else the older one, by description.
    void TiposContrib(int16_t Anio);
    // The 2021 catalogue only for Anio exactly 2021. A Persona not blank keeps its types (plus
    // type 10 for exactly "N"); a blank one keeps every type.
    void TiposContribXPersona(const QString& Persona, int16_t Anio);

    // Null when the key is already held.
    std::shared_ptr<TipoContribuyente> Add(int32_t ID_TIPOCONTRIB, const QString& TC_DESCRIPCION, int16_t TC_ESTADO,
                                           const QString& sKey = QString());

private:
    void fill(const QString& sql, const QVariantList& params);
};
