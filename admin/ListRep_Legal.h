#pragma once
// Legal representatives keyed by their id in decimal digits. The fills return False on every
// path (callers judge by Count()).

#include "admin/AdminCollection.h"
#include "admin/Edition.h"
#include "admin/Rep_Legal.h"

#include <QString>
#include <QVariantList>

#include <cstdint>
#include <memory>

class ListRep_Legal : public vt::admin::AdminList<Rep_Legal> {
public:
    // The older edition lists a taxpayer's representatives in no given order.
    vt::admin::Edition edicion = vt::admin::Edition::Current;

    // Every representative, by names, all states.
    bool Rep_Legales();
    // The same as Rep_Legales; Dato takes no part.
    bool Rep_TraeActivo(const QString& Dato);
    // The representatives linked to the taxpayer, all states, by ID_REP.
    bool Rep_LegalesContrib(int32_t ID_CONTRIB);

    // Null when the key is already held.
    std::shared_ptr<Rep_Legal> Add(double ID_REP, const QString& REP_RUT, const QString& REP_NOMBRE,
                                   const QString& REP_PATERNO, const QString& REP_MATERNO, int16_t REP_ESTADO,
                                   const QString& sKey = QString());

private:
    void fill(const QString& sql, const QVariantList& params);
};
