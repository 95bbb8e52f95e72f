#pragma once
// SQL of the set-up assistant over the taxpayer's definitions database (establishments,
// activities, amount and tax codes, accounts, discounts, book settings per establishment and
// month) and the one-off updates of that database. Every routine receives the definitions
// database object and leaves the outcome of each statement in gNumErrDef / gDesErrDef unless
// it says otherwise.

#include "platform/db/Recordset.h"

#include <QString>
#include <memory>
#include <vector>

namespace vt::db {
class AliasManager;
class Database;
} // namespace vt::db

// The assistant's own alias manager (alias "DefNol") and the path it opened there.
extern std::unique_ptr<vt::db::AliasManager> gGestorBDAsistente;
extern QString gRutaDefinicionAsistente;

// --- one-off updates -------------------------------------------------------------------------
bool ExisteParametroDef(const QString& marca, vt::db::Database& db);
void AgregarParametroFecha(const QString& marca, vt::db::Database& db);
// Each update returns true when its work is in the database (done now or found done).
bool AgregarCodigo80Ventas(vt::db::Database& db);
bool CopiarDescTributaria(vt::db::Database& db);
bool AgregarCodigo63Compras(vt::db::Database& db);
bool AgregarColGuiaDespSucDetalles(vt::db::Database& db);
// Print-order rows of the purchases book, on the definitions database of alias "DefL".
void AgregarOrdenImpCompras();

namespace vt::books {
// Runs the one-off updates not yet marked, in their order, marking each one after it succeeded.
void runOneOffDefinitionUpdates(vt::db::Database& db);
} // namespace vt::books

// --- establishments, accounts, discounts -----------------------------------------------------
void CrearSucursalDef(vt::db::Database& db, long sucursal, int estado);
void GrabarEstadoSucursalDesdeMes(vt::db::Database& db, long sucursal, int mes, int estado);
vt::db::Recordset TraerSucursalesMes(vt::db::Database& db, int mes);
QString TraerCodSucursal(vt::db::Database& db, long sucursal);
bool ExisteCodSucursal(vt::db::Database& db, const QString& codigo);
vt::db::Recordset TraerDescuentos(vt::db::Database& db);
vt::db::Recordset TraerCuentasCargo(vt::db::Database& db);
vt::db::Recordset TraerCuentasAbono(vt::db::Database& db);
bool ExisteCuenta(vt::db::Database& db, const QString& numero);
bool ExisteDescuento(vt::db::Database& db, long codigo);

// --- template activities and codes -----------------------------------------------------------
vt::db::Recordset TraerActividadesPlantilla(vt::db::Database& db);
vt::db::Recordset TraerMontosCompraPlantilla(vt::db::Database& db);
vt::db::Recordset TraerImptosCompraPlantilla(vt::db::Database& db);
vt::db::Recordset TraerMontosVentaPlantilla(vt::db::Database& db);
vt::db::Recordset TraerImptosVentaPlantilla(vt::db::Database& db);
bool HayActividadesPlantilla(vt::db::Database& db);
bool HayMontosCompraPlantilla(vt::db::Database& db);
bool HayImptosCompraPlantilla(vt::db::Database& db);
bool HayMontosVentaPlantilla(vt::db::Database& db);
bool HayImptosVentaPlantilla(vt::db::Database& db);
void HabilitarActividad(vt::db::Database& db, int codigo, int habilitado);
void HabilitarCodigoCompra(vt::db::Database& db, int codigo, int habilitado);
void HabilitarCodigoVenta(vt::db::Database& db, int codigo, int habilitado);
void wdbConfigurarMontosCompra(vt::db::Database& db, bool& imptosApagados);
void wdbConfigurarMontosVenta(vt::db::Database& db, bool& imptosApagados);
void AgregarCodigoAltaAzucar(const QString& libro, vt::db::Database& db);

// --- activities and codes of one establishment (the check-box lists of ui/DefinitionsLists.h) ---
namespace vt::books {
struct CodeChoice {
    QString text;       // cDescDespliegue
    qlonglong code = 0; // activity or amount code
    bool checked = false;
};
enum class EstablishmentCodeList { Activities, PurchaseAmounts, PurchaseTaxes, SalesAmounts, SalesTaxes };
// The codes enabled in the template (establishment 0), checked where the establishment of the
// given code has them enabled; a read failure is shown and leaves the list as read so far.
void loadEstablishmentCodes(vt::db::Database& db, EstablishmentCodeList cual, const QString& codSucursal,
                            std::vector<CodeChoice>& lista);
// Writes the choice for the establishment in one transaction. The amounts of a book with no
// taxable amount left on turn the book's taxes off too (imptosApagados true; only set for the
// amount lists).
void saveEstablishmentCodes(vt::db::Database& db, EstablishmentCodeList cual, long sucursal,
                            const std::vector<CodeChoice>& lista, bool& imptosApagados);
} // namespace vt::books

// --- book settings per establishment and month -----------------------------------------------
// Books in the assistant's numbering: 0 Rem, 1 Ret, 2 Com, 4 VenNac, 5 VenExp, 6 VenBol, 7 GuiaDesp.
bool LeerTiposIngresoSucursal(vt::db::Database& db, long sucursal, int mes, int& rem, int& ret, int& com, int& venNac,
                              int& venExp, int& venBol, int& guiaDesp);
vt::db::Recordset CargarTiposIngreso(vt::db::Database& db, long sucursal, int mes, bool casaMatriz);
namespace vt::books {
// A book (assistant numbering) in a month.
struct MesLibro {
    int mes = 0;
    int libro = 0;
    bool operator==(const MesLibro&) const = default;
};
// The books of the months after `mes` (to December) whose entry mode or origin the work table
// would change, the month given no more: what a write "desde este Mes hasta Diciembre" changes
// there. casaMatriz: the company's seven books; otherwise the books the company assigns to
// branches in `mes`. False on a read failure (gNumErrDef).
bool tiposIngresoMesesSiguientes(vt::db::Database& db, long sucursal, int mes, bool casaMatriz,
                                 std::vector<MesLibro>& cambios);
} // namespace vt::books
// `conservados`: books of later months that keep their entry mode and origin when the write runs
// to December. The months are written in one transaction.
void GrabarTiposIngreso(vt::db::Database& db, long sucursal, int mes, bool diciembre,
                        const std::vector<vt::books::MesLibro>& conservados = {});
void GrabarTiposIngresoSucursal(vt::db::Database& db, long sucursal, int mes, bool diciembre,
                                const std::vector<vt::books::MesLibro>& conservados = {});
void EliminarTiposIngreso(vt::db::Database& db);
bool ExisteOrigenLibroSucursales(vt::db::Database& db, int libro, int mes);
bool HayLibrosAsignadosMes(vt::db::Database& db, int mes);
// Opens the session's definitions file under "DefNol" of gGestorBDAsistente, gives the
// establishment default settings and closes the alias again; db is left null afterwards.
void AsignarDefinicionBasica(vt::db::Database*& db, long sucursal, int mes, bool diciembre);
// The same settings written on a definitions database the caller holds (inside its own
// transaction, when it has one); false with err on a failure, nothing then changed.
bool AsignarDefinicionBasicaEn(vt::db::Database& db, long sucursal, int mes, bool diciembre, vt::db::Error& err);

// --- code checks, tax-code switching, version ------------------------------------------------
bool SucursalesSinActividad(vt::db::Database& db, vt::db::Recordset& rs);
bool SucursalesSinMontosCompra(vt::db::Database& db, vt::db::Recordset& rs);
bool SucursalesSinMontosVenta(vt::db::Database& db, vt::db::Recordset& rs);
bool HayMontosAfectosCompra(vt::db::Database& db, long sucursal);
bool HayMontosAfectosVenta(vt::db::Database& db, long sucursal);
void HabilitarImptosCompraSucursal(vt::db::Database& db, long sucursal, int habilitado);
void HabilitarImptosVentaSucursal(vt::db::Database& db, long sucursal, int habilitado);
void GrabarVersionDefinicion(vt::db::Database& db, int version);

namespace vt::books {
// The definitions file's generation: a random id in Parametros ("Generacion") that every new file
// laid out from received definitions and every backup the set-up assistant takes write anew, and
// that writes in place keep. Empty when the file has none (the template, an earlier program's
// file) or it cannot be read.
QString definitionsGeneration(vt::db::Database& db);
// Writes a new generation over any the file has; false with err, the file then unchanged.
bool renewDefinitionsGeneration(vt::db::Database& db, vt::db::Error& err);
} // namespace vt::books
