#pragma once
// The main program's side of the hand-over with the import assistant: the check for files left
// ready for injection in the taxpayer's IMPNOL21.MDB, and the run that loads each of them into
// its book and records the outcome there and in the assistant's process registry.

#include "platform/db/DbError.h"

#include <QString>
#include <cstdint>
#include <functional>

// True when IMPNOL21.MDB of the taxpayer's folder holds a file in state 4 for the destination and
// year; False when the file is missing or cannot be opened.
bool RevisaArchivosImportador(const QString& carpetaRut, int16_t destino, int16_t anio);

// Loads every ready file, kinds descending. Each file stands or falls whole: its book rows, its
// record marks and its two states are committed together. A file whose load raises a run error
// is rolled back and set aside in state 5, with a message that names the record and says what to
// do in the assistant; the run goes on with the next file. A file whose loader refused records is
// committed with the others in state 5, and one message at the end of the run tells, file by file,
// how many records were not loaded. A run error outside a file's load leaves the files in state 4
// with the run's message; a cancel leaves them so silently.
void InyectaArchivosImportador(const QString& rut, int16_t destino, int16_t anio);

// What the load of one file came to: the loader's result (0 when every record was loaded), the
// records of the file and how many of them were not loaded (0 when the result is 0).
struct ResultadoInyeccion {
    int16_t resultado = 0;
    int32_t registros = 0;
    int32_t noCargados = 0;
};

// Loads one canonical table with the loader of its kind; the loader's result (0 when nothing was
// loaded). err is filled on a run error. confirma, when given, runs before the file's commit
// with the outcome; its failure rolls the file back. The file's state is the caller's to write,
// after this commit.
int16_t InyectaArchivoImportado(const QString& canonica, const QString& tabla, int16_t tipo, int16_t origen,
                                int16_t modo, int16_t destino, int16_t anio, vt::db::Error& err,
                                const std::function<bool(const ResultadoInyeccion&, vt::db::Error&)>& confirma = {});

namespace vt::exchange {

// The progress step of a file of n records: (n + 99) / 100 rounded halves to even, at least 1.
int32_t pasoAvance(int32_t registros);

// Kinds whose loader is built; the others stay ready (state 4) for a later run.
bool tieneCargador(int16_t tipo);

inline constexpr const char* kArchivoIntercambio = "IMPNOL21.MDB";

} // namespace vt::exchange
