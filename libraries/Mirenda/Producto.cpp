// The products of the family (one row per product code and year) and their lists, as the Mirenda library
// hands them out.

#include "libraries/Mirenda/Producto.h"

#include "admin/Producto.h"
#include "libraries/deliverable/internal/Programa.h"

// The program's Producto does the loading, storing and deleting, and the table below pairs its
// fields with the library's. Traer, Guardar and Eliminar run on it through conPrograma, and the
// fills through conLista. Since every fill appends, a caller who wants only one selection starts
// from an empty list.
#define CAMPO(campo) VT_CAMPO(Mirenda::Producto, ::Producto, campo)

namespace vt::deliverable {

template <>
struct Programa<Mirenda::Producto> {
    using Clase = ::Producto;
    using Tabla =
        Campos<CAMPO(ID_PROD), CAMPO(PROD_CODIGO), CAMPO(PROD_DESCRIPCION), CAMPO(PROD_ESTADO), CAMPO(PROD_ANIO)>;
};

} // namespace vt::deliverable

namespace Mirenda {

using vt::deliverable::conLista;
using vt::deliverable::conPrograma;
using vt::deliverable::guardaCopia;

bool Producto::Traer()
{
    return conPrograma(*this, [](::Producto& p) { return p.Traer(); });
}

// Saves the fields held here, with ID_PROD 0 marking a product that has no row yet.
bool Producto::Guardar()
{
    return conPrograma(*this, [](::Producto& p) { return p.Guardar(); });
}

bool Producto::Eliminar(int32_t idProd)
{
    // The row deleted is that of idProd, even when this object holds another ID_PROD.
    return conPrograma(*this, [&](::Producto& p) { return p.Eliminar(idProd); });
}

void ListProducto::Productos()
{
    conLista<::ListProducto>(*this, [](::ListProducto& p) { p.Productos(); });
}

void ListProducto::ProductosAnio(int16_t anio)
{
    conLista<::ListProducto>(*this, [&](::ListProducto& p) { p.ProductosAnio(anio); });
}

void ListProducto::ProductosUsr(int32_t idUsuario)
{
    conLista<::ListProducto>(*this, [&](::ListProducto& p) { p.ProductosUsr(idUsuario); });
}

void ListProducto::ProductosContrib(int32_t idContrib, int16_t anio)
{
    conLista<::ListProducto>(*this, [&](::ListProducto& p) { p.ProductosContrib(idContrib, anio); });
}

int32_t ListProducto::ProductoPorCodigo(int16_t codigo, int16_t anio)
{
    // Looks up through a temporary program list, so this list's items are neither searched nor
    // changed.
    return ::ListProducto().ProductoPorCodigo(codigo, anio);
}

ListProducto::Ptr ListProducto::Add(int32_t ID_PROD, int16_t PROD_CODIGO, const QString& PROD_DESCRIPCION,
                                    int16_t PROD_ESTADO, int16_t PROD_ANIO, const QString& sKey)
{
    // The program list builds the item, and sKey is applied only when it is kept here.
    return guardaCopia(*this, ::ListProducto().Add(ID_PROD, PROD_CODIGO, PROD_DESCRIPCION, PROD_ESTADO, PROD_ANIO),
                       sKey);
}

} // namespace Mirenda
