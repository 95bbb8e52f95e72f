#pragma once
// The products of the family (one row per product code and year) and their lists, as the Mirenda
// library hands them out. Its per-user and per-taxpayer lists show every product code under its
// stored name, and the per-user list takes every year.

#include "libraries/Mirenda/MirendaGlobal.h"
#include "libraries/deliverable/Coleccion.h"

#include <QString>

#include <cstdint>

namespace Mirenda {

class MIRENDA_EXPORT Producto {
public:
    int32_t ID_PROD = 0; // 0 for a product not yet stored
    int16_t PROD_CODIGO = 0;
    QString PROD_DESCRIPCION;
    int16_t PROD_ESTADO = 0;
    int16_t PROD_ANIO = 0;

    bool Traer();
    bool Guardar();
    // Deletes the row of the given key (not this object's).
    bool Eliminar(int32_t idProd);
};

// Products keyed by ID_PROD; every fill appends.
class MIRENDA_EXPORT ListProducto : public Vantorel::Coleccion<Producto> {
public:
    void Productos();
    void ProductosAnio(int16_t anio);
    void ProductosUsr(int32_t idUsuario);
    // anio 0 or below: every year.
    void ProductosContrib(int32_t idContrib, int16_t anio);
    // The ID_PROD of the product of that code and year; 0 when there is none.
    int32_t ProductoPorCodigo(int16_t codigo, int16_t anio);

    // Null when the key is already held.
    Ptr Add(int32_t ID_PROD, int16_t PROD_CODIGO, const QString& PROD_DESCRIPCION, int16_t PROD_ESTADO,
            int16_t PROD_ANIO, const QString& sKey = QString());
};

} // namespace Mirenda
