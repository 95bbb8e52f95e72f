// A taxpayer of the office's register and the taxpayer lists, as the Mirenda library hands them out: the
// row without the yearly relations (no regime, and the type as the row stores it), its product links and
// the in-use marks by which one user at a time works on it.

#include "libraries/Mirenda/Contribuyente.h"

#include "admin/Contribuyente.h"
#include "admin/ListContribuyente.h"
#include "libraries/deliverable/internal/Programa.h"

// Methods that load or store the whole row, Traer and Guardar, go through conPrograma. The others
// name the taxpayer, user or session in their arguments and run on the object aPrograma gives,
// with their answer in the return value or a reference parameter. A mark is asked about with
// TomadoXUsrProd and opened with AbrirTomaXUsrProd, whose session number CerrarTomaXUsrProd later
// needs. The lists are filled through conLista, and only Add stores an item without the program's
// classes.
#define CAMPO(campo) VT_CAMPO(Mirenda::Contribuyente, ::Contribuyente, campo)

namespace vt::deliverable {

// Lists every field the library class declares. A field left out would not travel between the two
// classes.
template <>
struct Programa<Mirenda::Contribuyente> {
    using Clase = ::Contribuyente;
    using Tabla =
        Campos<CAMPO(ID_CONTRIB), CAMPO(ID_TIPOCONTRIB), CAMPO(ID_ACTIV), CAMPO(ID_COMUNA), CAMPO(ID_REGION),
               CAMPO(NC_ESTADO), CAMPO(NC_RUT), CAMPO(NC_NOMCORTO), CAMPO(NC_NOMBRE), CAMPO(NC_PATERNO),
               CAMPO(NC_MATERNO), CAMPO(NC_CALLE), CAMPO(NC_VILLA), CAMPO(NC_NRO), CAMPO(NC_DEPTO), CAMPO(NC_CODAREA),
               CAMPO(NC_FONO), CAMPO(NC_CELULAR), CAMPO(NC_CODAREAFAX), CAMPO(NC_FAX), CAMPO(NC_GIRO), CAMPO(NC_CIUDAD),
               CAMPO(NC_NOMFANTA), CAMPO(NC_RUTCONT), CAMPO(NC_NOMCONT), CAMPO(NC_PATCONT), CAMPO(NC_MATCONT),
               CAMPO(NC_CORREO), CAMPO(NC_DIR_POSTAL), CAMPO(ID_REGION_POSTAL), CAMPO(ID_COMUNA_POSTAL)>;
};

} // namespace vt::deliverable

namespace Mirenda {

using vt::deliverable::aPrograma;
using vt::deliverable::conLista;
using vt::deliverable::conPrograma;

bool Contribuyente::Traer()
{
    return conPrograma(*this, [](::Contribuyente& p) { return p.Traer(); });
}

// When taxpayer 12 is being edited, pass 12 so that its own RUT does not count as taken; pass 0
// for a new one.
bool Contribuyente::Existe(const QString& RUT, int32_t idContrib) { return aPrograma(*this).Existe(RUT, idContrib); }

// A deleted taxpayer counts as well: after Eliminar(12) the row stays with state 2, and
// ExisteActivo(12) is still true.
bool Contribuyente::ExisteActivo(int32_t idContrib) { return aPrograma(*this).ExisteActivo(idContrib); }

bool Contribuyente::ExisteNomCorto(const QString& NomCorto, int32_t idContrib)
{
    return aPrograma(*this).ExisteNomCorto(NomCorto, idContrib);
}

bool Contribuyente::Guardar()
{
    // Uses conPrograma so that the row reloaded after the write comes back into this object.
    return conPrograma(*this, [](::Contribuyente& p) { return p.Guardar(); });
}

// Works on the id given, not on ID_CONTRIB, and leaves this object's NC_ESTADO as it was.
bool Contribuyente::Eliminar(int32_t idContrib) { return aPrograma(*this).Eliminar(idContrib); }

bool Contribuyente::ADDProd(int32_t idContrib, int32_t ID_PROD, int16_t ANIO)
{
    return aPrograma(*this).ADDProd(idContrib, ID_PROD, ANIO);
}

bool Contribuyente::DELProd(int32_t idContrib, int32_t ID_PROD, int16_t ANIO)
{
    return aPrograma(*this).DELProd(idContrib, ID_PROD, ANIO);
}

// If user 4 has an open mark on the taxpayer, a call for user 9 gives true, while user 4's own
// mark does not count against user 4.
bool Contribuyente::TomadoXUsrProd(int32_t ID_PROD, int32_t Id_Usuario, int32_t idContrib, int32_t& IDUsrQTieneTomado)
{
    return aPrograma(*this).TomadoXUsrProd(ID_PROD, Id_Usuario, idContrib, IDUsrQTieneTomado);
}

// The caller must keep ID_SESION_UCP, as it is the only thing CerrarTomaXUsrProd takes to find the
// mark.
bool Contribuyente::AbrirTomaXUsrProd(int32_t ID_PROD, int32_t Id_Usuario, int32_t idContrib, double& ID_SESION_UCP)
{
    return aPrograma(*this).AbrirTomaXUsrProd(ID_PROD, Id_Usuario, idContrib, ID_SESION_UCP);
}

bool Contribuyente::CerrarTomaXUsrProd(double ID_SESION_UCP)
{
    return aPrograma(*this).CerrarTomaXUsrProd(ID_SESION_UCP);
}

// Needs no session number, so it can also close marks whose number the caller no longer holds.
void Contribuyente::Cerrar2TomaXUsrProd(int32_t ID_PROD, int32_t Id_Usuario)
{
    aPrograma(*this).Cerrar2TomaXUsrProd(ID_PROD, Id_Usuario);
}

bool Contribuyente::PasarHistSesContr(int16_t MES_ACTUAL) { return aPrograma(*this).PasarHistSesContr(MES_ACTUAL); }

// The four texts share one type, so a swapped pair still compiles. To find one RUT, pass it second
// and "RUT" third.
void ListContribuyente::Contribuyentes(const QString& Campos_a_Mostrar, const QString& TxtCond, const QString& TipoCond,
                                       const QString& Ordenado_POR)
{
    conLista<::ListContribuyente>(
        *this, [&](::ListContribuyente& p) { p.Contribuyentes(Campos_a_Mostrar, TxtCond, TipoCond, Ordenado_POR); });
}

void ListContribuyente::ContribuyenteID(int32_t ID_CONTRIB)
{
    conLista<::ListContribuyente>(*this, [&](::ListContribuyente& p) { p.ContribuyenteID(ID_CONTRIB); });
}

void ListContribuyente::ContribuyentesEliminados(const QString& Campos_a_Mostrar, const QString& TxtCond,
                                                 const QString& TipoCond, const QString& Ordenado_POR)
{
    conLista<::ListContribuyente>(*this, [&](::ListContribuyente& p) {
        p.ContribuyentesEliminados(Campos_a_Mostrar, TxtCond, TipoCond, Ordenado_POR);
    });
}

void ListContribuyente::ContribuyenteProd(int32_t ID_PROD, int16_t ANIO, int16_t Estado)
{
    // (3, 0, -1) takes the taxpayers of product 3 in every year and state.
    conLista<::ListContribuyente>(*this, [&](::ListContribuyente& p) { p.ContribuyenteProd(ID_PROD, ANIO, Estado); });
}

void ListContribuyente::ContribuyenteUsr(int32_t Id_Usuario, int16_t Estado)
{
    conLista<::ListContribuyente>(*this, [&](::ListContribuyente& p) { p.ContribuyenteUsr(Id_Usuario, Estado); });
}

void ListContribuyente::ContribuyenteUsr_SinAsig(int32_t Id_Usuario)
{
    conLista<::ListContribuyente>(*this, [&](::ListContribuyente& p) { p.ContribuyenteUsr_SinAsig(Id_Usuario); });
}

void ListContribuyente::ContribuyenteProdUsr(int32_t ID_PROD, int16_t ANIO, int32_t Id_Usuario)
{
    conLista<::ListContribuyente>(*this,
                                  [&](::ListContribuyente& p) { p.ContribuyenteProdUsr(ID_PROD, ANIO, Id_Usuario); });
}

// Asks a fresh program list, so the number does not depend on what this list holds.
int32_t ListContribuyente::Total_Contribuyentes() { return ::ListContribuyente().Total_Contribuyentes(); }

ListContribuyente::Ptr ListContribuyente::Add(const Contribuyente& valores, const QString& sKey)
{
    // The item is a separate copy: later changes to valores do not reach it.
    return keep(std::make_shared<Contribuyente>(valores), sKey);
}

} // namespace Mirenda
