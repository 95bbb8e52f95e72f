#pragma once
// Upgrades of the books database of the year (alias "Nol" of gGestorBD): the column routines,
// the upgrade by version run at every period open, and the books steps of the period open.
// Every step finds out by itself whether its work is done, so running it again is harmless.

#include <QString>

namespace vt::db {
class Database;
}

// --- column routines -------------------------------------------------------------------------
// Type codes of AgregarCampo: 0 DOUBLE, 1 DATE, 2 STRING(size), 3 BIT.
bool ExisteCampo(const QString& alias, const QString& tabla, const QString& campo);
void AgregarCampo(const QString& alias, const QString& tabla, const QString& campo, long tipo, int tamano);
void EliminarCampo(const QString& alias, const QString& tabla, const QString& campo);

// --- upgrade by version ----------------------------------------------------------------------
void ActualizarEstructuraLibros();
// The index of the loaders' duplicate look-up (type and trimmed number) on purchases, national
// and export sales, added to a database made before it.
void CrearIndicesNumeroDocumento(vt::db::Database& db);
// Drops that index of one table (before its number column is rebuilt); no error when absent.
void QuitaIndiceNumeroDocumento(vt::db::Database& db, const QString& tabla);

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

// March 2011 purchase VAT repair, recorded as the setting "ACTCORR2021" of the open taxpayer
// (gIdContribuyente) and product (gIdProducto) in the administration database.
// The setting's value; 99 when it does not exist, -1 when the administration database cannot be
// read. Only 99 lets the repair run.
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

// The program's minor version and revision as "minor.revision", the tail of some upgrade
// failure messages.
QString minorRevisionVersion();

} // namespace vt::books
