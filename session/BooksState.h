#pragma once
// State of the books data layer: the books session record, the books alias managers, the error
// pairs that every call of the alias manager fills, the book modules' last-error text and the
// VAT rate of the working year.

#include <QString>
#include <cstdint>
#include <memory>

namespace vt::db {
class AliasManager;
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
    int16_t nModoIngreso = 0; // entry mode of the book and establishment in work
    int16_t nModoCuentas = 0;
    int16_t nOrden = 0;
    int16_t nOrdenExp = 0;
    int16_t nTipoIngreso = 0;     // entry type of the book in view: 0 detailed, 1 totalized
    int16_t bSoloLectura = 0;     // non-zero: the book in view is shown read-only
    int16_t nLibroOtroOrigen = 0; // 1 when the book in view comes from another origin
};

namespace vt::session {
struct BooksState {
    SesionLibros gSesionLibros;
    // The books alias manager ("Nol", "DefL", "BVParamNOL_2012"...); empty until first used.
    std::unique_ptr<vt::db::AliasManager> gGestorBD;
    // The window's manager set aside while an entry dialog works on a private one (empty
    // otherwise), and the manager that holds "NolAntes", an earlier year's books database.
    std::unique_ptr<vt::db::AliasManager> gGestorBDGuardado;
    std::unique_ptr<vt::db::AliasManager> gGestorBDAnterior;
    // Error pair of the calls on the books aliases, and the pair of the calls on the definitions
    // database; 0 and an empty text after a call that succeeded.
    double gNumErrBD = 0;
    QString gDesErrBD;
    double gNumErrDef = 0;
    QString gDesErrDef;
    // Last-error text of the book modules; the caller decides whether to show it.
    QString gMensaje;
    // Key of the row a book's entry dialog opens (0 a new row); the dialog's save puts the new
    // key there.
    int32_t gIdRegistro = 0;
    // VAT rate in percent of the working year, set when a taxpayer and period are opened.
    double gTasaIva = 0;

    BooksState();
    ~BooksState();
    BooksState(BooksState&&) noexcept;
    BooksState& operator=(BooksState&&) noexcept;
};
extern BooksState books;
} // namespace vt::session

inline SesionLibros& gSesionLibros = vt::session::books.gSesionLibros;
inline std::unique_ptr<vt::db::AliasManager>& gGestorBD = vt::session::books.gGestorBD;
inline std::unique_ptr<vt::db::AliasManager>& gGestorBDGuardado = vt::session::books.gGestorBDGuardado;
inline std::unique_ptr<vt::db::AliasManager>& gGestorBDAnterior = vt::session::books.gGestorBDAnterior;
inline double& gNumErrBD = vt::session::books.gNumErrBD;
inline QString& gDesErrBD = vt::session::books.gDesErrBD;
inline double& gNumErrDef = vt::session::books.gNumErrDef;
inline QString& gDesErrDef = vt::session::books.gDesErrDef;
inline QString& gMensaje = vt::session::books.gMensaje;
inline int32_t& gIdRegistro = vt::session::books.gIdRegistro;
inline double& gTasaIva = vt::session::books.gTasaIva;
