#pragma once
// Rules of the set-up assistant (frmWizard) apart from its window: the steps' order and texts,
// the definitions file with its backup, the deletions of documents the user agreed to (queued
// until "Actuali&zar"), the branch and book grid rules and the summary text.

#include "books/store/DefinitionsDb.h"
#include "session/SetupState.h"

#include <QString>
#include <QVariant>
#include <cstdint>
#include <vector>

namespace vt::db {
class Database;
struct Error;
} // namespace vt::db

namespace vt::shell::setup {

inline constexpr int kPasos = 20;
inline constexpr int kPasoResumen = 18;

// --- steps ------------------------------------------------------------------------------------
// What the targets of a step depend on: the options of steps 1 and 2 (-1 none chosen) and the
// template's tax codes and the company's books for branches.
struct Navegacion {
    int opcionConfiguracion = -1; // step 1: 0 the company, 1 the branches
    int caracterizacion = -1;     // step 2: 0 to 6
    bool hayImptosCompra = false;
    bool hayImptosVenta = false;
    bool hayLibrosAsignados = false;
};
inline constexpr int kSinOpcion = -1;  // a step 1 or 2 without its option chosen
inline constexpr int kSinDestino = -2; // the button is disabled on that step

int pasoSiguiente(int paso, const Navegacion& nav);
int pasoAnterior(int paso, const Navegacion& nav);
// Help context of a step: 1010 for step 0 up to 1200 for step 19.
inline int contextoAyuda(int paso) { return 1000 + 10 * (paso + 1); }
// The label of a step: heading, line breaks and instruction; the branch code upper-cased.
QString TextoPaso(int paso, const QString& codSucursal);
// "Marzo de 2021"; empty outside 1 to 12.
QString TextoPeriodo(int mes, int anio);

// --- files -------------------------------------------------------------------------------------
struct ArchivosDefinicion {
    QString base;      // Ruts/<folder>/DefL<year>.mdb
    QString respaldo;  // the same with ".wiz"
    QString plantilla; // New/DefL.mdb
    QString carpeta;   // the taxpayer folder
};
ArchivosDefinicion archivosDefinicion(const DatosAsistente& datos);
// "D<year>_<NN>.txt": the last two digits of the version, zero-padded.
QString nombreResumen(int anio, int version);
// "Error " + number + ": " + description, as the windows report a failed file or database step.
QString textoError(double numero, const QString& descripcion);
// Takes the backup of the definitions, with a note beside it naming the file it was taken from (a
// new generation written into the definitions first); false with err.
bool tomarRespaldo(const ArchivosDefinicion& a, vt::db::Error& err);
// The backup and its note removed.
void quitarRespaldo(const ArchivosDefinicion& a);
// Whether a backup left by a session that never ended may still go back over the definitions:
// only over those it was taken from. Definitions of another version, or another file put in their
// place since (a received package), are a change it would undo: the backup is stale. So is one of
// ours without its note; one of an earlier program (no note, no generation) goes by its version.
bool respaldoVigente(const ArchivosDefinicion& a);
// Puts the backup over the database in one rename (the backup disappears); false with err.
bool restaurarRespaldo(const ArchivosDefinicion& a, vt::db::Error& err);
// Replaces the database by the template and takes its backup; false with err, the database as it
// was when the copy failed.
bool cargarPlantilla(const ArchivosDefinicion& a, vt::db::Error& err);
// Writes the summary file (text + CRLF, UTF-8) whole or not at all.
bool escribirResumen(const QString& ruta, const QString& texto, vt::db::Error& err);

// --- deletions of documents --------------------------------------------------------------------
// Assistant book numbers: 0 Rem, 1 Ret, 2 Com, 4 VenNac, 5 VenExp, 6 VenBol (with returns),
// 7 GuiaDesp; kTodosLosLibros every book but the dispatch guides.
inline constexpr int kTodosLosLibros = -1;
struct BorradoMes {
    int32_t sucursal = 0;
    int16_t mes = 0;
    int libro = kTodosLosLibros;
    bool operator==(const BorradoMes&) const = default;
};
// The deletions the user agreed to, run at "Actuali&zar" and dropped by Esc or "&Cancelar".
class ColaBorrados {
public:
    // Already queued, by itself or by a deletion of every book of that establishment and month.
    bool cubre(const BorradoMes& b) const;
    void agregar(const BorradoMes& b);
    void quitar(const BorradoMes& b);
    void vaciar() { pendientes_.clear(); }
    bool vacia() const { return pendientes_.empty(); }
    const std::vector<BorradoMes>& pendientes() const { return pendientes_; }

private:
    std::vector<BorradoMes> pendientes_;
};
// Runs one deletion through the book modules (each shows its own failure).
bool ejecutarBorrado(const BorradoMes& b);

// --- the finish of "Actuali&zar" ----------------------------------------------------------------
// What a finish does after the new version is committed, written down before it: a finish killed
// past its version is completed by the next opening, one killed before it leaves the old state.
struct Finalizacion {
    int version = 0;
    QString resumen; // the summary file's name in the taxpayer folder
    QString texto;   // its text
    std::vector<BorradoMes> borrados;
};
// The error number of a completion stopped by a book module, which has shown its own failure.
inline constexpr int kBorradoRechazado = -1;
// "<database>.fin" beside the definitions.
QString rutaFinalizacion(const ArchivosDefinicion& a);
// Written whole or not at all; false with err.
bool escribirFinalizacion(const ArchivosDefinicion& a, const Finalizacion& f, vt::db::Error& err);
// The written finish; version 0 when there is none or it cannot be read.
Finalizacion leerFinalizacion(const ArchivosDefinicion& a);
// Where the summary of a written finish goes: its file name in the taxpayer folder of `a`, as the
// folder is reached now (a finish of an earlier release names it by a whole path: its last part is
// taken). Empty when the finish names no file.
QString rutaResumen(const ArchivosDefinicion& a, const Finalizacion& f);
// The steps after the committed version: the deletions in one books transaction, the summary
// file, the backup and then the written finish removed. False with err when the deletions failed
// (rolled back; the written finish and the backup stay; a book module has shown its own failure).
// A summary that cannot be written does not stop it: true, with the reason in `aviso`.
bool completarFinalizacion(const ArchivosDefinicion& a, const Finalizacion& f, vt::db::Error& err,
                           vt::db::Error& aviso);
// At an opening: a written finish whose version the definitions hold is completed; any other is
// dropped. False with err when a completion failed (it stays for the next opening); `aviso` as for
// completarFinalizacion.
bool recuperarFinalizacion(const ArchivosDefinicion& a, vt::db::Error& err, vt::db::Error& aviso);
// The message of a summary that could not be written.
QString textoAvisoResumen(const vt::db::Error& aviso);
// Documents of a book (assistant numbering) in the establishment's month; false when the count
// failed (its routine showed why). The dispatch guides are counted only for the company.
bool contarDocumentos(int libro, int32_t sucursal, int16_t mes, double& total);
// Name of a book in messages ("Ventas Nacionales"...).
QString nombreLibroMensaje(int libro);

// --- branch grid --------------------------------------------------------------------------------
inline const QString kCasaMatriz = QStringLiteral("CASMAT");
// A typed branch code: empty accepts it. `silencio` true refuses without a message (the row's own
// code typed again). A failed lookup refuses with its error.
QString revisarCodigoSucursal(vt::db::Database& db, const QString& codigo, int32_t sucursal, bool& silencio);
// Asks, before the availability of a saved branch changes, whether its documents of the month may
// go (only when it has some) and queues the deletion on Yes. False when the count failed.
struct PreguntaDisponibilidad {
    double totalMes = 0;
    bool eliminar = false;
};
bool preguntarDocumentosSucursal(int32_t sucursal, int16_t mes, ColaBorrados& cola, PreguntaDisponibilidad& p);
// The rest-of-months question of the availability; true for "Si".
bool preguntarDisponibilidadMeses();
// Writes a branch row: a new one gets its twelve months (the availability given) and template
// copies; a saved one its texts and the month's availability, and the later months too with
// `hastaDiciembre`. One transaction; false with err and nothing written. The new key in `sucursal`.
struct FilaSucursal {
    int32_t sucursal = 0; // 0 for a new branch
    QString codigo, nombre, direccion;
    int estado = 0;
};
bool grabarSucursal(vt::db::Database& db, FilaSucursal& fila, int16_t mes, bool hastaDiciembre, vt::db::Error& err);

// --- book grids ---------------------------------------------------------------------------------
struct FilaLibro {
    int libro = 0;
    int origen = 0;         // 0 this program, 1 auxiliary books, 2 billing, 9 not assigned
    int ingreso = 0;        // 0 detailed, 1 totalized
    int sucursal = 0;       // company: 1 the book may go to branches
    bool sinCambio = false; // the origin or entry mode cell was given the value it showed
};
enum class ResultadoLibro {
    Acepta,
    Rechaza,           // stays in edit on `columna`
    RestauraAsignacion // company: "Asigna a Sucursales" back to 1, column 0
};
// Checks a committed cell of a book grid (company grid when `empresa`): billing only for national
// sales and only detailed, a book withdrawn from branches that still keep it, and documents of the
// month (asked once, queued on Yes). A failed count or query refuses the change.
ResultadoLibro revisarCambioLibro(vt::db::Database& db, bool empresa, int32_t sucursal, int16_t mes, int columna,
                                  const FilaLibro& fila, ColaBorrados& cola);
// Before the step's settings are written from `mes` to December: each later month whose book they
// would change and that holds documents of it asks, naming the month, as a change in the month
// does; Yes queues that month's deletion, No leaves that month's book as it is (in `conservados`).
// False when a read or a count failed (said).
bool revisarMesesSiguientes(vt::db::Database& db, bool empresa, int32_t sucursal, int16_t mes, ColaBorrados& cola,
                            std::vector<vt::books::MesLibro>& conservados);

// --- company activity and code grids (steps 3, 7 to 10) ------------------------------------------
enum class GrillaCodigos { Actividades, MontosCompra, ImptosCompra, MontosVenta, ImptosVenta };
// "Ingrese Mostrar Como para ..." when the shown description is blank; empty accepts it.
QString revisarMostrarComo(GrillaCodigos grilla, const QString& texto);
// Codes switched together in the tax grids: 42 to 47 with 64 (purchases) or 49 (sales).
bool esGrupoImptos(GrillaCodigos grilla, int codigo);
// Writes a template row: its shown description, and its availability in every establishment
// (the whole tax group in every establishment when `grupo`). One transaction; false with err.
bool grabarCodigoPlantilla(vt::db::Database& db, GrillaCodigos grilla, int codigo, const QString& mostrarComo,
                           int habilitado, bool grupo, vt::db::Error& err);

// --- discounts and charge and credit accounts (steps 4 to 6) ------------------------------------
enum class GrillaCuentas { Descuentos, Cargo, Abono };
// The key cell (discount code or account number) of a row: empty accepts it. A key any stored
// row has is refused, also the row's own; a failed lookup refuses with its error.
QString revisarClaveCuenta(vt::db::Database& db, GrillaCuentas grilla, const QString& clave);
QString revisarNombreCuenta(GrillaCuentas grilla, const QString& nombre);
// At least one use for an account ("Nac", "Imp"/"Exp", "Bol"); empty for discounts.
QString revisarUsoCuenta(GrillaCuentas grilla, bool nacional, bool importado, bool boletas);
struct FilaCuenta {
    int32_t item = 0; // nlNumItem; 0 for a new row
    QString clave;    // sNumero, or nlCodigo as text
    QString nombre;   // sNombre or sDescripcion
    int tipoCargo = 2;
    bool nacional = false, importado = false, boletas = false, disponible = false;
};
// Inserts or updates the row with bound values; the new key into `item`. False with err.
bool grabarCuenta(vt::db::Database& db, GrillaCuentas grilla, FilaCuenta& fila, vt::db::Error& err);

// --- summary ------------------------------------------------------------------------------------
// The summary text of the configuration; `fecha` is today's date in the short date format.
QString GenerarResumen(vt::db::Database& db, const DatosAsistente& datos, const QString& fecha);
// The completeness check before the summary: an establishment without activities or amounts is
// shown and refuses it.
bool ValidarSucursalesCompletas(vt::db::Database& db);

} // namespace vt::shell::setup
