#pragma once
// A taxpayer of the office's register (ADM_NCONTRIB) with its tax regime and type of the
// program year, its product links, the in-use marks by which one user at a time works on it,
// and its relations kept per year (activity, communes, regions, regime, type).
//
// Every operation opens its own administration connection, binds every value, and on a
// database failure shows the database's text (critical icon, program title) and gives False.
// Keys are kept in 32 bits: the register's counters are long integers.

#include "admin/Edition.h"

#include <QString>
#include <QVariant>

#include <cstdint>

namespace vt::admin {

// The outcome of taking a taxpayer for a user in a product in one step.
enum class TakeResult {
    Taken,       // the mark was written; its key is in ID_SESION_UCP
    HeldByOther, // another user has an open mark; that user is in IDUsrQTieneTomado
    Failed       // the database failed (already reported) or an argument was 0 or below
};

// The reserved taxpayer: never reported as existing, never listed, counted or deleted.
inline constexpr int32_t ReservedTaxpayerId = 2589;
// The reserved user: never the administrator here; asks on behalf of every real user.
inline constexpr int32_t ReservedUserId = 90;

} // namespace vt::admin

namespace vt::db {
class Database;
}

class Contribuyente {
public:
    // The older edition reads and writes no yearly relation (Traer, Guardar), writes the type
    // on every update and inserts the whole short name.
    vt::admin::Edition edicion = vt::admin::Edition::Current;

    // --- the row -----------------------------------------------------------------------------
    int32_t ID_CONTRIB = 0;
    int32_t ID_TIPOCONTRIB = 0;
    double ID_ACTIV = 0;
    int32_t ID_TIPOREGIM = 0;
    int32_t ID_COMUNA = 0;
    int32_t ID_REGION = 0;
    int16_t NC_ESTADO = 0;
    QString NC_RUT;
    QString NC_NOMCORTO;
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

    // --- record --------------------------------------------------------------------------------
    // Loads the row of ID_CONTRIB, then the regime (from 2018) and type (from 2021) of the
    // program year; those two are set also when the row is missing.
    bool Traer();
    // A registered taxpayer other than ID_CONTRIB (when above 0) holds this RUT.
    bool Existe(const QString& RUT, int32_t ID_CONTRIB);
    // A row with this id exists, whatever its state.
    bool ExisteActivo(int32_t ID_CONTRIB);
    // A taxpayer other than ID_CONTRIB (when above 0) has this short name (trimmed, upper case).
    bool ExisteNomCorto(const QString& NomCorto, int32_t ID_CONTRIB);
    // Saves without touching the stored type on update, without saving the regime and without
    // reloading.
    bool GuardarRemplazar();
    // Inserts (ID_CONTRIB 0) or updates, links the single administrator, saves the regime of the
    // edition year and reloads.
    bool Guardar();
    // Marks the taxpayer deleted (state 2).
    bool Eliminar(int32_t ID_CONTRIB);

    // --- product links and in-use marks ---------------------------------------------------------
    bool ADDProd(int32_t ID_CONTRIB, int32_t ID_PROD, int16_t ANIO);
    bool DELProd(int32_t ID_CONTRIB, int32_t ID_PROD, int16_t ANIO);
    // True when a user other than Id_Usuario has an open mark on the taxpayer in the product.
    bool TomadoXUsrProd(int32_t ID_PROD, int32_t Id_Usuario, int32_t ID_CONTRIB, int32_t& IDUsrQTieneTomado);
    // Writes an open mark without looking at the others' marks (takeIfFree does both at once).
    bool AbrirTomaXUsrProd(int32_t ID_PROD, int32_t Id_Usuario, int32_t ID_CONTRIB, double& ID_SESION_UCP);
    // Tests that no other user holds the taxpayer in the product and takes it, as one step that
    // two workstations cannot both pass. The caller's own marks never count against him.
    vt::admin::TakeResult takeIfFree(int32_t ID_PROD, int32_t Id_Usuario, int32_t ID_CONTRIB,
                                     int32_t& IDUsrQTieneTomado, double& ID_SESION_UCP);
    bool CerrarTomaXUsrProd(double ID_SESION_UCP);
    // Closes every open mark of the user in the product; on lent, the caller's connection (and
    // its transaction) when not null.
    void Cerrar2TomaXUsrProd(int32_t ID_PROD, int32_t Id_Usuario, vt::db::Database* lent = nullptr);
    // Moves the closed marks to the history and stores the month; open marks stay.
    bool PasarHistSesContr(int16_t MES_ACTUAL);

    // --- yearly relations -----------------------------------------------------------------------
    bool TraerXAnio(int16_t ANIO);
    bool GuardarTipoContri(int16_t ANIO);
    bool GuardarRegimen(int16_t ANIO);
    void GuardarRelacionesAnioreemplazo(int16_t ANIO);
    void GuardarRelacionesAnio(int16_t ANIO);
    // Copies the regime to every year of the regime table other than the program year.
    void RegimenActividad();
    // Taxpayers in state 1, the reserved one included.
    double NumContriActivos();

    // The edition year under which Guardar saves the regime.
    static int16_t edicionPrograma();

private:
    bool guardar(bool remplazar);
    bool GuardarComunaAnio(int16_t ANIO);
    bool GuardarComunaPostalAnio(int16_t ANIO);
    bool GuardarActividadAnio(int16_t ANIO);
    bool GuardarRegionAnio(int16_t ANIO);
    bool GuardarRegionPostalAnio(int16_t ANIO);
    bool upsertAnio(const char* table, const char* valueColumn, const char* yearColumn, const QVariant& value,
                    bool guard, int16_t ANIO);
};
