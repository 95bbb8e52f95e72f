#pragma once
// A legal representative (ADM_REP_LEGAL) and its links to taxpayers (ADM_REP_CONTRIB); the
// taxpayer's only representative is also kept as its "REPRESENTANTE" setting per product.

#include "admin/Edition.h"

#include <QString>

#include <cstdint>

class Rep_Legal {
public:
    // The older edition's Existe asks for links to other taxpayers, and its Guardar takes the
    // products of the products' working year (constant 1) instead of the program year.
    vt::admin::Edition edicion = vt::admin::Edition::Current;

    int32_t ID_REP = 0;
    // The taxpayer Guardar links the representative to; no read fills it.
    int32_t ID_CONTRIB = 0;
    QString REP_RUT;
    QString REP_Nombre;
    QString REP_Paterno;
    QString REP_Materno;
    int16_t REP_ESTADO = 0;

    bool Traer();
    // Loads, row after row, the active representatives of the second link table for the
    // taxpayer; the last one stays. False on every path.
    bool Rep_LegalContribActivo(int32_t ID_CONTRIB);
    // The representative of REP_RUT (in upper case).
    bool TraerXRUT();
    // The representative is active and linked to the taxpayer (older edition: linked, in any
    // state, to a taxpayer other than ID_CONTRIB).
    bool Existe(int32_t ID_CONTRIB, int32_t ID_REP);
    // Links of the taxpayer to active representatives other than ID_REP.
    int32_t CuentaRLegalActivosAsignados(int32_t ID_CONTRIB, int32_t ID_REP);
    // Inserts (ID_REP 0) or updates (the RUT never changes), links to ID_CONTRIB, and records it
    // as the taxpayer's representative for the program year's products when it is the only one.
    bool Guardar();
    // Removes one link and its setting; the representative goes with its last link.
    bool Eliminar(int32_t ID_REP, int32_t ID_CONTRIB);
};
