// The global constants and a taxpayer's settings per product, with their lists, as the Mirenda library
// hands them out.

#include "libraries/Mirenda/Constante.h"

#include "admin/Constante.h"
#include "admin/Constante_CP.h"
#include "libraries/deliverable/internal/Programa.h"

namespace vt::deliverable {

// A constant is a name with its value held as text and a type word that says how to read it.
// Methods that load or store go through conPrograma, while ComoTipo only reads and uses aPrograma.
// To change a value there are two ways: Guardar writes the object's own fields, and Actualizar
// takes the name, value and type as arguments. The lists are filled by the program's lists through
// conLista.
template <>
struct Programa<Mirenda::Constante> {
    using Clase = ::Constante;
    using Tabla = Campos<
        VT_CAMPO(Mirenda::Constante, ::Constante, ID_CONST), VT_CAMPO(Mirenda::Constante, ::Constante, CONST_NOMBRE),
        VT_CAMPO(Mirenda::Constante, ::Constante, Const_Valor), VT_CAMPO(Mirenda::Constante, ::Constante, Const_Tipo)>;
};

// Gives one field name to both classes, so it serves only fields spelt alike on the two sides.
#define CAMPO(campo) VT_CAMPO(Mirenda::Constante_CP, ::Constante_CP, campo)

// A field added to Mirenda::Constante_CP needs its entry here too, or it takes no part in the
// exchange with the program's class.
template <>
struct Programa<Mirenda::Constante_CP> {
    using Clase = ::Constante_CP;
    using Tabla = Campos<CAMPO(ID_CONST_CP), CAMPO(ID_CONTRIB), CAMPO(ID_PROD), CAMPO(CONST_CP_NOMBRE),
                         CAMPO(Const_CP_Valor), CAMPO(Const_CP_Tipo)>;
};

} // namespace vt::deliverable

namespace Mirenda {

using vt::deliverable::aPrograma;
using vt::deliverable::conLista;
using vt::deliverable::conPrograma;
using vt::deliverable::guardaCopia;

bool Constante::Traer()
{
    return conPrograma(*this, [](::Constante& p) { return p.Traer(); });
}

// Const, so the stored text stays as it is: "12" with type "INTEGER" gives the number 12 while
// Const_Valor remains "12".
QVariant Constante::ComoTipo() const { return aPrograma(*this).ComoTipo(); }

bool Constante::Actualizar(const QString& nombre, const QString& valor, const QString& tipo)
{
    return conPrograma(*this, [&](::Constante& p) { return p.Actualizar(nombre, valor, tipo); });
}

// Needs the ID_CONST of a stored row. A new constant has to go through Actualizar, which creates
// it.
bool Constante::Guardar()
{
    return conPrograma(*this, [](::Constante& p) { return p.Guardar(); });
}

void ListConstante::Constantes()
{
    conLista<::ListConstante>(*this, [](::ListConstante& p) { p.Constantes(); });
}

ListConstante::Ptr ListConstante::Add(int32_t ID_CONST, const QString& CONST_NOMBRE, const QString& Const_Valor,
                                      const QString& Const_Tipo, const QString& sKey)
{
    return guardaCopia(*this, ::ListConstante().Add(ID_CONST, CONST_NOMBRE, Const_Valor, Const_Tipo), sKey);
}

bool Constante_CP::Traer()
{
    return conPrograma(*this, [](::Constante_CP& p) { return p.Traer(); });
}

// The 16-bit result tops out at 32767, so a setting of 40000 cannot come back as an "INTEGER"
// here, though it can from Constante.
QVariant Constante_CP::ComoTipo() const { return aPrograma(*this).ComoTipo(); }

bool Constante_CP::Actualizar(int32_t idContrib, int32_t idProd, const QString& nombre, const QString& valor,
                              const QString& tipo)
{
    return conPrograma(*this, [&](::Constante_CP& p) { return p.Actualizar(idContrib, idProd, nombre, valor, tipo); });
}

bool Constante_CP::Guardar()
{
    return conPrograma(*this, [](::Constante_CP& p) { return p.Guardar(); });
}

bool ListConstante_CP::Constantes_Contrib_Prod(int32_t idContrib, int32_t idProd)
{
    // The lambda returns the program's result, which is how a failure reaches the caller. For (5,
    // 3) the list takes taxpayer 5's settings with ID_PROD 3 and those with ID_PROD 0.
    return conLista<::ListConstante_CP>(
        *this, [&](::ListConstante_CP& p) { return p.Constantes_Contrib_Prod(idContrib, idProd); });
}

ListConstante_CP::Ptr ListConstante_CP::Add(int32_t ID_CONST_CP, int32_t ID_CONTRIB, int32_t ID_PROD,
                                            const QString& CONST_CP_NOMBRE, const QString& Const_CP_Valor,
                                            const QString& Const_CP_Tipo, const QString& sKey)
{
    return guardaCopia(
        *this,
        ::ListConstante_CP().Add(ID_CONST_CP, ID_CONTRIB, ID_PROD, CONST_CP_NOMBRE, Const_CP_Valor, Const_CP_Tipo),
        sKey);
}

} // namespace Mirenda
