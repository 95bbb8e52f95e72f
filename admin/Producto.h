#pragma once
// The products of the family, one ADM_PRODUCTO row per product code and year. This program is
// code 2; the session's product id is that of code 2 for the release year.

#include "admin/AdminCollection.h"
#include "admin/Edition.h"

#include <QString>

#include <cstdint>
#include <memory>

class Producto {
public:
    double ID_PROD = 0; // the whole key; 0 for a product not yet stored
    int16_t PROD_CODIGO = 0;
    QString PROD_DESCRIPCION;
    int16_t PROD_ESTADO = 0;
    int16_t PROD_ANIO = 0;

    bool Traer();
    bool Guardar();
    // Deletes the row of the given key (not this object's), whatever links it has.
    bool Eliminar(int32_t idProd);
};

class ListProducto : public vt::admin::AdminList<Producto> {
public:
    static constexpr int16_t ProgramCode = 2;

    // The older edition's per-user and per-taxpayer fills keep code 3 and the stored names, and
    // its per-user fill takes every year.
    vt::admin::Edition edicion = vt::admin::Edition::Current;

    // Every fill appends (keyed by ID_PROD as text) and never empties the list.
    void Productos();
    void ProductosAnio(int16_t anio);
    void ProductosUsr(int32_t idUsuario);
    void ProductosContrib(int32_t idContrib, int16_t anio);
    // The ID_PROD of the product of that code and year; 0 when there is none.
    int32_t ProductoPorCodigo(int16_t codigo, int16_t anio);

    std::shared_ptr<Producto> Add(int32_t ID_PROD, int16_t PROD_CODIGO, const QString& PROD_DESCRIPCION,
                                  int16_t PROD_ESTADO, int16_t PROD_ANIO, const QString& sKey = QString());

private:
    // Runs a fill query; nameYear > 0 applies the display names of that year.
    void fill(const QString& sql, const QVariantList& params, int16_t nameYear, bool skipCode3);
};
