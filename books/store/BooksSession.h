#pragma once
// Process-wide state of the books data layer: the books session record, the books alias
// manager and the error pairs that every call of the alias manager fills.

#include <QString>
#include <cstdint>
#include <memory>

namespace vt::db {
class AliasManager;
class Database;
struct Error;
}

// The books session record, set when a taxpayer and period are opened.
struct SesionLibros {
    QString sRutaParam;             // books parameter database
    QString sRutaLibros;            // books database of the working year
    int16_t bDefinicionAbierta = 0; // the year's definitions database is open under "DefL"
    QString sRutaDefinicion;        // definitions database of the working year
    int16_t nModoLibros = 0;        // origin code of the running program, always 0
    QString sRut;                   // dotted RUT of the taxpayer in work
    int16_t nAno = 0;               // year in work
    int32_t nlNumItemSuc = 1;       // establishment in work, 1 the head office
    int16_t nMes = 0;               // month in work
    int16_t nLibroActual = 0;       // book opened from a Form 29 page, 1 to 4
    int16_t bRegistraEmpleados = 0;
    int16_t bRegistraRetenidos = 0;
    int16_t bRegistraProveedores = 0;
    int16_t nModoIngreso = 0;       // entry mode of the book and establishment in work
    int16_t nModoCuentas = 0;
    int16_t nOrden = 0;
    int16_t nOrdenExp = 0;
    int16_t nTipoIngreso = 0;       // entry type of the book in view: 0 detailed, 1 totalized
    int16_t nLibroOtroOrigen = 0;   // 1 when the book in view comes from another origin
};

extern SesionLibros gSesionLibros;

// The books alias manager ("Nol", "DefL", "BVParamNOL_2012"...); empty until first used.
extern std::unique_ptr<vt::db::AliasManager> gGestorBD;

// The window's manager set aside while an entry dialog works on a private one (empty otherwise),
// and the manager that holds "NolAntes", an earlier year's books database.
extern std::unique_ptr<vt::db::AliasManager> gGestorBDGuardado;
extern std::unique_ptr<vt::db::AliasManager> gGestorBDAnterior;

// Error pair of the calls on the books aliases, and the pair of the calls on the definitions
// database; 0 and an empty text after a call that succeeded.
extern double gNumErrBD;
extern QString gDesErrBD;
extern double gNumErrDef;
extern QString gDesErrDef;

// Last-error text of the book modules; the caller decides whether to show it.
extern QString gMensaje;

// VAT rate in percent of the working year, set when a taxpayer and period are opened.
extern double gTasaIva;

// The VAT of a net amount at gTasaIva, rounded to whole units (halves away from zero); 0 for
// a net of 0 or less.
void CalculaIVA(double& neto, double& iva);

namespace vt::books {

// gGestorBD, created when it is empty.
vt::db::AliasManager& gestorBD();

// The database object of an alias of gGestorBD (a closed one, failing every call, when the
// alias is not open).
vt::db::Database& baseAlias(const QString& alias);

// Copies the outcome of one call into an error pair.
void anotaErrorBD(const vt::db::Error& err);
void anotaErrorDef(const vt::db::Error& err);

// The working period of the books session as "YYYYMM".
QString periodoSesion();

} // namespace vt::books
