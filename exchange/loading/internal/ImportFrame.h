#pragma once
// What every loader of an injected book shares: reading the canonical records, marking each one
// injected or rejected, the translation of the canonical codes, and the frame that walks a file
// (year check, one month replaced per establishment, progress, cancel) around the per-book step.

#include "platform/db/DbError.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <optional>

namespace vt::db {
class AliasManager;
class Database;
class Recordset;
} // namespace vt::db

namespace vt::exchange {

// The current canonical record, read by column name. A missing column or a value that cannot be
// converted fills err (the run then ends with its message); the readers answer a neutral value.
class RegistroCanonico {
public:
    RegistroCanonico(vt::db::Recordset& rs, vt::db::Error& err) : rs_(rs), err_(err) {}
    QVariant valor(const char* columna);
    // Null gives 0; a text that is no number fills err.
    double monto(const char* columna);
    // Null gives 0; otherwise the whole number nearest to it.
    int32_t entero(const char* columna);
    // The value as text; Null gives the empty text.
    QString texto(const char* columna);
    // The value as text; Null fills err (columns every record must hold).
    QString textoRequerido(const char* columna);
    // A whole number every record must hold; Null fills err.
    int32_t enteroRequerido(const char* columna);
    QDate fecha(const char* columna);
    // A yes/no column: the lower-cased text is "si" or "s". defecto stands for Null and, when
    // blancoEsDefecto, for a text that is blank after trimming.
    bool siNo(const char* columna, const char* defecto, bool blancoEsDefecto = false);
    bool fallo() const { return !err_.ok(); }

private:
    void tipoIncorrecto(const char* columna);
    vt::db::Recordset& rs_;
    vt::db::Error& err_;
};

// What the frame hands the book's step for each record.
struct ContextoCarga {
    int16_t mes = 0;          // the file's month (first record)
    int32_t sucursal = 0;     // the record's establishment
    int16_t anio = 0;         // the file's year (first record)
    QString periodoArchivo;   // year of the file and its month as "YYYYMM"
    int16_t codigoPrevio = 0; // what the book's first step answered for the record
    bool contado = false;     // set by the step when the record reached its mapping (progress)
    bool detener = false;     // set by the step: the file ends after this record's mark
};

// A book as the frame loads it: its code, its month column and the record step, which answers
// the record's code (0 injected) and fills err on a run error. The first step, when given, runs
// before the record's establishment is looked up (the counterpart's registration, which stays
// also when the file then stops for its establishment); its code reaches the record step.
struct LibroImportado {
    int16_t libro = 0;
    const char* columnaMes = "nMesWrk";
    std::function<int16_t(RegistroCanonico&, vt::db::Error&)> previo;
    std::function<int16_t(RegistroCanonico&, ContextoCarga&, vt::db::Error&)> registro;
};

// The entity's duplicate check and add: duplicado when the book already holds the document, else
// the add's code. A check that failed is a run error (err filled), not a duplicate.
template <class Entidad>
int16_t validaYAgrega(Entidad& e, int16_t duplicado, vt::db::Error& err)
{
    e.mdNumErr = 0;
    e.mcDesErr.clear();
    if (e.dbcValidar()) {
        if (e.mdNumErr != 0) {
            err.number = static_cast<int>(e.mdNumErr);
            err.text = e.mcDesErr;
            return 0;
        }
        return duplicado;
    }
    return e.dbcAgregar();
}

// The number of the reference with that item: a reference created under a generated number is
// switched on by that number. numero when given, or when the item has none.
QString numeroDeReferencia(vt::db::Database& libros, const QString& numero, int32_t item);

// A date written in a canonical text column: "dd/mm/yyyy" (leading zeros optional) or ISO.
QDate fechaDeTexto(const QString& texto);

// 0 when every record was injected, 1614 (another year), 22 (an establishment not found) or the
// mark of the last rejected record. A run error or a failed month replacement fills err.
int16_t CargaLibroImportado(vt::db::Database& libros, vt::db::Recordset& rs, int16_t anio, const LibroImportado& libro,
                            vt::db::Error& err);

// The books alias manager, to lend an entity with the database.
vt::db::AliasManager& gestorLibros();

// Loads a file through a book entity lent the books database for the file's length.
template <class Entidad>
int16_t cargaConEntidad(Entidad& e, vt::db::Database& libros, vt::db::Recordset& rs, int16_t anio,
                        const LibroImportado& libro, vt::db::Error& err)
{
    e.Cn = &gestorLibros();
    e.dbCn = &libros;
    const int16_t resultado = CargaLibroImportado(libros, rs, anio, libro, err);
    e.dbCn = nullptr;
    return resultado;
}

} // namespace vt::exchange

// Marks the current record: code 0 injected (" "), any other rejected ("X") with code + 700.
// Answers 0 or code + 700; a failed write fills err.
int16_t MarcaRegistroCanonico(vt::db::Recordset& rs, int16_t codigo, vt::db::Error& err);

// The document type of a canonical text (trimmed, lower-cased); purchases pass 3, the sales 4.
std::optional<int16_t> TipoDocumentoImportado(const QString& texto, int16_t tipoLibro);
int16_t TipoActividadImportada(const QString& texto);
uint8_t TipoRetencionImportada(int16_t codigo);

// Writes the person of mPersonas (added when missing): name, address (also when empty) and, when
// campo is given, that role column set. 0, or 3 with the database's error in gNumErrBD/gDesErrBD.
int16_t GrabaMaestroPersona(vt::db::Database& libros, const QString& rut, const QString& nombre,
                            const QString& direccion, const QString& campo);

// The persons master (kind 17) and the references master (kind 20): every record written and
// marked; no year, month or establishment check. Same results as the book loaders.
int16_t CargaPersonasImportadas(vt::db::Database& libros, vt::db::Recordset& rs, int16_t& modo, int16_t anio,
                                vt::db::Error& err);
int16_t CargaReferenciasImportadas(vt::db::Database& libros, vt::db::Recordset& rs, int16_t& modo, int16_t anio,
                                   vt::db::Error& err);
