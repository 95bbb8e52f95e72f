#pragma once
// Upgrades of the books database of the year (alias "Nol" of gGestorBD): the column routines,
// the upgrade by version run at every period open, and the books steps of the period open.
// Every step finds out by itself whether its work is done, so running it again is harmless.

#include <QString>
#include <functional>
#include <optional>

namespace vt::db { class Database; }

// --- column routines -------------------------------------------------------------------------
// Type codes of AgregarCampo: 0 DOUBLE, 1 DATE, 2 STRING(size), 3 BIT.
bool ExisteCampo(const QString& alias, const QString& tabla, const QString& campo);
void AgregarCampo(const QString& alias, const QString& tabla, const QString& campo, long tipo, int tamano);
void EliminarCampo(const QString& alias, const QString& tabla, const QString& campo);

// --- upgrade by version ----------------------------------------------------------------------
void ActualizarEstructuraLibros();

// Steps of the upgrade by version.
void AgregarColRemuneraciones();
void ActualizarRetenciones23();
bool AgregarColImpUnicoRemuneraciones();
void AgregarColRetenciones2021();
void AgregarColIvaRetenidoVentas();
void AgregarColOtrosImptosBoletas();
void AgregarColDocE();
bool AgregarColReciboCompras();
void CrearIndiceReferenciaExp(vt::db::Database& db);
void AgregarColIvaIrreTipo();
void AgregarColDocEExportacion();
void ActualizarAT2008();

// National sales columns and the document-number column tests.
bool ModificaTableVentasFacturaNac_AT2008();
bool ModificaTableVentasFacturaNac_AT2015();
void Actualiza_DELGIRO_AT2015(const QString& sColumna);
bool txtNumDoc_Ultimo_VENTAS();
bool txtNumDoc_Ultimo_COMPRAS();
bool txtNumDoc_Ultimo_Retencion();

// March 2011 purchase VAT repair.
int LeerActCorr();
// False when a statement failed (the repair is then not recorded as done).
bool RecalcularIvaComprasMes(int& mes);

// --- books steps of the period open ----------------------------------------------------------
// Step status of the transactional steps: 3 executed and committed, 2 a statement failed and
// the transaction was rolled back (the normal outcome once the work is done), -1 the begin,
// commit or rollback failed.
void Existen_GuiaDespacho(bool& existe);
void CreaGuiaDespacho();
void dbcUpdateNUMDOCTXT_FC(double& numErr, int& estado);
void dbcUpdateNUMDOCTXT_RETENCION(double& numErr, int& estado);
void dbcUpdateNUMDOCTXT_VentasNac(double& numErr, int& estado);
void dbcUpdateNUMDOCTXT_VentasExp(double& numErr, int& estado);
void dbcUpdateTblComData_txtNumDocAux(double& numErr, int& estado);
void dbcUpdateTblComData_CITEAux(double& numErr, int& estado);
void AgregaCampoTipoServ(double& numErr, int& estado);
void dbcUpdateBolVCPME(int sinUso, bool& agregado);

namespace vt::books {

// The taxpayer-and-product settings of the administration database that the March 2011 repair
// reads and writes ("ACTCORR2021"). The main program wires them to the administration layer;
// while they are not set the repair cannot record its run and does not start.
struct AjustesContribuyente {
    // The value of a setting of the open taxpayer and product, empty when it does not exist.
    std::function<std::optional<QString>(const QString& nombre)> leer;
    // Inserts or updates a setting; false on failure.
    std::function<bool(const QString& nombre, const QString& valor, const QString& tipo)> grabar;
};
void setAjustesContribuyente(AjustesContribuyente ajustes);

// The program's minor version and revision as "minor.revision", the tail of some upgrade
// failure messages.
QString versionMenorRevision();

} // namespace vt::books
