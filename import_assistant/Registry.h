#pragma once
// The process registry (tblArch of "IPLD") and the hand-over table (DESCFILE of the taxpayer's
// IMPNOL21.MDB, alias "IMPORT") through which the main program injects imported books, with the
// name checks and texts the wizard uses around them.

#include "platform/db/DbError.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <vector>

class Aplicacion;

// Process states (nEstado, nState).
namespace vt::ia::estado {
inline constexpr int NoProcesado = 0;
inline constexpr int EnProceso = 1;
inline constexpr int ConProblemas = 2;
inline constexpr int SinProblemas = 3;
inline constexpr int ListoInyeccion = 4;
inline constexpr int InyeccionConProblemas = 5;
inline constexpr int InyeccionSinProblemas = 6;
} // namespace vt::ia::estado

// The state text of a code 0 to 6; empty outside.
QString textoEstado(int estado);
// The book name of the pending list for codes 0 to 35 ("No conocido" for 0, empty where none).
QString nombreLibroPendiente(int codigo);

// The identity of a process: one registry row per identity.
struct IdentidadProceso {
    QString cRut;      // RutContr: nine characters, zero-padded
    QString cConvenio; // one blank
    int32_t lIdPlt = 0;
    int IdProceso = 0; // book kind code
    QString cNombre;   // source file name
    QString cPath;     // its folder, no trailing separator
    int nMesProceso = 0;
    int nAnoProceso = 0;
};

// A registry row as the pending list shows it.
struct ProcesoRegistrado {
    IdentidadProceso id;
    QString cCanonica;
    int nEstado = 0;
    QVariant dFechaProceso; // null when missing
    QVariant dFechaInyec;
};

// RutContr of a taxpayer-list entry (dotted RUT, two blanks, short name): the plain RUT with its
// check digit, zero-padded to nine characters as the main program names the taxpayer's folder.
QString RutContrDeEntrada(const QString& entrada);

// The identity of a source path: file name and its folder.
IdentidadProceso identidadDeArchivo(IdentidadProceso base, const QString& sourcePath);

// "mis datos.2021.txt" -> "mis_datos_2021_txt": every "." then every blank becomes "_".
QString baseCanonica(const QString& sourcePath);
// cPathWork + "/" + baseCanonica + ".mdb".
QString rutaCanonica(const QString& cPathWork, const QString& sourcePath);
// The record table (base + "_R1") and error table (base + "_ERR") of a canonical path.
QString tablaRegistros(const QString& canonica);
QString tablaErrores(const QString& canonica);

int origenDeLibro(int codigo);  // nOrigen: 5 for 17 to 19, else 4
int destinoDeLibro(int codigo); // nDest: 5 for 25, else 3

// Year, month, day, hour, minute, second without separators or leading zeros.
QString GeneraMarcaTiempo(const QDateTime& momento);
// "m-d-yyyy" and with the flag " h:n:s", nothing padded.
QString FormateaFechaHora(const QDate& fecha, const QTime& hora, bool conHora);
// File name of the path at most 50 characters of letters (ñ, Ñ included), digits, ".", " ", "_".
bool ValidaNombreArchivo(const QString& path);
// True for an empty (trimmed) name or one a template of any book already has; a failure of
// "IPLD" fills err and gives false.
bool ExistePlantilla(Aplicacion& app, const QString& nombre, vt::db::Error& err);

// The use of a template by the taxpayer: tblPltRel row inserted or its folder and date updated.
bool RegistraHistorico(Aplicacion& app, int32_t lIdPlt, const QString& rutSinDigito, const QString& convenio,
                       const QString& carpeta, const QDateTime& momento, vt::db::Error& err);

// The rows of the taxpayer and period whose state is neither 0 nor 6; false when there is none
// (a failure of "IPLD" is shown).
bool ProcesoPendiente(Aplicacion& app, const QString& rut, const QString& convenio, int mes, int ano,
                      std::vector<ProcesoRegistrado>& salida);

// True when a row of another identity, not yet injected without problems, holds that canonical
// path: a second source file of the same name would overwrite its database.
bool canonicaOcupada(Aplicacion& app, const QString& canonica, const IdentidadProceso& id, vt::db::Error& err);

// Writes the registry row and the hand-over row of a process: each table's delete and insert
// stand together, and a failed hand-over write undoes the registry write. Failures are shown
// (the hand-over's with its own text; others with "RegistraProceso" and the source path);
// false then. importDb: the taxpayer's IMPNOL21.MDB.
bool RegistraProceso(Aplicacion& app, const IdentidadProceso& id, int nEstado, const QString& canonica,
                     const QString& importDb, const QDateTime& momento, int nDelType = 0);

enum class Eliminacion { Hecha, EstadoCambiado, Fallida };
// Deletes a pending process: its registry row (identity and the state shown), then its
// hand-over rows and its canonical database. When the row is gone or its state changed,
// nothing else is deleted.
Eliminacion EliminaProcesoPendiente(Aplicacion& app, const ProcesoRegistrado& proceso, const QString& importDb);

// Deletes a template with its record types, fields, uses and processes, in one transaction.
bool EliminaPlantilla(Aplicacion& app, int32_t lIdPlt, vt::db::Error& err);
