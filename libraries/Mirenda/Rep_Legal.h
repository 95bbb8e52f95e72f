#pragma once
// A legal representative and its links to taxpayers, with their list, as the Mirenda library
// hands them out.

#include "libraries/Mirenda/MirendaGlobal.h"
#include "libraries/deliverable/Coleccion.h"

#include <QString>

#include <cstdint>

namespace Mirenda {

class MIRENDA_EXPORT Rep_Legal {
public:
    int32_t ID_REP = 0;
    // The taxpayer Guardar links the representative to; no read fills it.
    int32_t ID_CONTRIB = 0;
    QString REP_RUT;
    QString REP_NOMBRE;
    QString REP_PATERNO;
    QString REP_MATERNO;
    int16_t REP_ESTADO = 0;

    bool Traer();
    // The representative of REP_RUT (in upper case).
    bool TraerXRUT();
    // The representative is linked, in any state, to a taxpayer other than ID_CONTRIB.
    bool Existe(int32_t ID_CONTRIB, int32_t ID_REP);
    // Inserts (ID_REP 0) or updates, links to ID_CONTRIB and, when it is the taxpayer's only one,
    // records it as its representative for the products of the products' working year.
    bool Guardar();
    // Removes one link and its setting; the representative goes with its last link.
    bool Eliminar(int32_t ID_REP, int32_t ID_CONTRIB);
};

// Representatives keyed by ID_REP; the fills return false on every path (judge by Count).
class MIRENDA_EXPORT ListRep_Legal : public Vantorel::Coleccion<Rep_Legal> {
public:
    // Every representative by names, all states.
    bool Rep_Legales();
    // The representatives linked to the taxpayer, all states.
    bool Rep_LegalesContrib(int32_t ID_CONTRIB);

    Ptr Add(int32_t ID_REP, const QString& REP_RUT, const QString& REP_NOMBRE, const QString& REP_PATERNO,
            const QString& REP_MATERNO, int16_t REP_ESTADO, const QString& sKey = QString());
};

} // namespace Mirenda
