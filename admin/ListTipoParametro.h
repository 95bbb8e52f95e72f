#pragma once
// The parameter types in name order, keyed by ID_TPA in plain digits.

#include "admin/AdminCollection.h"
#include "admin/TipoParametro.h"

#include <QVariant>

#include <memory>

class ListTipoParametro : public vt::admin::AdminList<TipoParametro> {
public:
    // Appends every type ordered by name; a key already present ends the fill with the
    // collection's message, keeping what was added.
    void TiposParam();

    // Null when the key is already present.
    std::shared_ptr<TipoParametro> Add(int16_t ID_TPA, const QString& TPA_DESCRIPCION, const QString& sKey = QString());
};
