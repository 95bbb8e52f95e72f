#pragma once
// A taxpayer of the office's register and the taxpayer lists, as the Mirenda library hands them
// out: the row without the yearly relations (no regime, and the type as the row stores it), its
// product links and the in-use marks by which one user at a time works on it.

#include "libraries/Mirenda/MirendaGlobal.h"
#include "libraries/deliverable/Coleccion.h"

#include <QString>

#include <cstdint>

namespace Mirenda {

class MIRENDA_EXPORT Contribuyente {
public:
    int32_t ID_CONTRIB = 0; // 0: not yet stored
    int32_t ID_TIPOCONTRIB = 0;
    int32_t ID_ACTIV = 0;
    int32_t ID_COMUNA = 0;
    int32_t ID_REGION = 0;
    int16_t NC_ESTADO = 0; // 1 active, 2 deleted
    QString NC_RUT;
    QString NC_NOMCORTO; // stored in upper case
    QString NC_NOMBRE;
    QString NC_PATERNO;
    QString NC_MATERNO;
    QString NC_CALLE;
    QString NC_VILLA;
    QString NC_NRO;
    QString NC_DEPTO;
    QString NC_CODAREA;
    QString NC_FONO;
    QString NC_CELULAR;
    QString NC_CODAREAFAX;
    QString NC_FAX;
    QString NC_GIRO;
    QString NC_CIUDAD;
    QString NC_NOMFANTA;
    QString NC_RUTCONT;
    QString NC_NOMCONT;
    QString NC_PATCONT;
    QString NC_MATCONT;
    QString NC_CORREO;
    QString NC_DIR_POSTAL;
    int32_t ID_REGION_POSTAL = 0;
    int32_t ID_COMUNA_POSTAL = 0;

    // Loads the row of ID_CONTRIB as stored; false when there is none.
    bool Traer();
    // A registered taxpayer other than ID_CONTRIB (when above 0) holds this RUT.
    bool Existe(const QString& RUT, int32_t ID_CONTRIB);
    // A row with this id exists, whatever its state.
    bool ExisteActivo(int32_t ID_CONTRIB);
    // A taxpayer other than ID_CONTRIB (when above 0) has this short name (trimmed, upper case).
    bool ExisteNomCorto(const QString& NomCorto, int32_t ID_CONTRIB);
    // Inserts (ID_CONTRIB 0, the whole short name in upper case) or updates the row with its type,
    // links the single administrator, and reloads.
    bool Guardar();
    // Marks the taxpayer deleted (state 2).
    bool Eliminar(int32_t ID_CONTRIB);

    bool ADDProd(int32_t ID_CONTRIB, int32_t ID_PROD, int16_t ANIO);
    bool DELProd(int32_t ID_CONTRIB, int32_t ID_PROD, int16_t ANIO);
    // True when a user other than Id_Usuario has an open mark on the taxpayer in the product.
    bool TomadoXUsrProd(int32_t ID_PROD, int32_t Id_Usuario, int32_t ID_CONTRIB, int32_t& IDUsrQTieneTomado);
    bool AbrirTomaXUsrProd(int32_t ID_PROD, int32_t Id_Usuario, int32_t ID_CONTRIB, double& ID_SESION_UCP);
    bool CerrarTomaXUsrProd(double ID_SESION_UCP);
    // Closes every open mark of the user in the product.
    void Cerrar2TomaXUsrProd(int32_t ID_PROD, int32_t Id_Usuario);
    // Moves the closed marks to the history and stores the month.
    bool PasarHistSesContr(int16_t MES_ACTUAL);
};

// Taxpayers keyed by ID_CONTRIB; fills append (a key already held ends the fill with its message)
// and never list the reserved taxpayer. Items keep their type as the row stores it.
class MIRENDA_EXPORT ListContribuyente : public Vantorel::Coleccion<Contribuyente> {
public:
    // Not deleted taxpayers. TipoCond "RUT": NC_RUT equals TxtCond, otherwise the names contain it;
    // Ordenado_POR "NC_RUT": RUT order, otherwise name order.
    void Contribuyentes(const QString& Campos_a_Mostrar = QString(), const QString& TxtCond = QString(),
                        const QString& TipoCond = QString(), const QString& Ordenado_POR = QString());
    void ContribuyenteID(int32_t ID_CONTRIB);
    void ContribuyentesEliminados(const QString& Campos_a_Mostrar = QString(), const QString& TxtCond = QString(),
                                  const QString& TipoCond = QString(), const QString& Ordenado_POR = QString());
    // ANIO 0 or less: every year; Estado below 0: every state.
    void ContribuyenteProd(int32_t ID_PROD, int16_t ANIO, int16_t Estado);
    void ContribuyenteUsr(int32_t Id_Usuario, int16_t Estado);
    void ContribuyenteUsr_SinAsig(int32_t Id_Usuario);
    void ContribuyenteProdUsr(int32_t ID_PROD, int16_t ANIO, int32_t Id_Usuario);
    // Taxpayers not deleted; 0 after a failure.
    int32_t Total_Contribuyentes();

    // A copy of valores; null when the key is already held.
    Ptr Add(const Contribuyente& valores, const QString& sKey = QString());
};

} // namespace Mirenda
