#pragma once
// The settings of a taxpayer for a product, or for all its products (ID_PROD 0)
// (ADM_CONSTANTE_CONTRIB_PROD), and their list, keyed by name.

#include "admin/AdminCollection.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>

class Constante_CP {
public:
    double ID_CONST_CP = 0;
    int32_t ID_CONTRIB = 0;
    int32_t ID_PROD = 0;
    QString CONST_CP_NOMBRE;
    QString Const_CP_Valor;
    QString Const_CP_Tipo;

    bool Traer();
    // The "ESTADO" setting of exactly that taxpayer and product.
    bool TraerESTADO(int32_t idContrib, int32_t idProd);
    // As Constante::ComoTipo, but "INTEGER" gives a 16-bit integer rounded half to even.
    QVariant ComoTipo() const;
    // Stores value as that setting's value, creating it with that type when missing.
    bool Actualizar(int32_t idContrib, int32_t idProd, const QString& nombre, const QString& valor,
                    const QString& tipo);
    // Writes the whole object (update with the name and type in upper case, or insert as is)
    // and reloads it.
    bool Guardar();
};

class ListConstante_CP : public vt::admin::AdminList<Constante_CP> {
public:
    // The taxpayer's settings for the product and for all products, by name. Shows nothing on
    // an error: False, keeping what was added.
    bool Constantes_Contrib_Prod(int32_t idContrib, int32_t idProd);
    // True when the taxpayer has a setting of that name for any product; the list is not filled.
    bool Constantes_Contri_Tipo(int32_t idContrib, const QString& nombre);
    // The year-close rows of the taxpayer, product and year.
    bool Constantes_Contrib_Prod2(int32_t idContrib, int32_t idProd, int16_t anio);

    std::shared_ptr<Constante_CP> Add(double ID_CONST_CP, int32_t ID_CONTRIB, int32_t ID_PROD,
                                      const QString& CONST_CP_NOMBRE, const QString& Const_CP_Valor,
                                      const QString& Const_CP_Tipo, const QString& sKey = QString());
};
