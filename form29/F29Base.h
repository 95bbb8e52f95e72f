#pragma once
// Process-wide state of the open period's Form 29: the alias managers of the Form 29 database
// and of the PPM work database, the month record, the current Form 29 field and the values the
// pages and dialogs hand to each other.

#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>

class QWidget;

namespace vt::db {
class AliasManager;
class Database;
class Recordset;
struct Error;
}

// Alias manager of the Form 29 database of the year (alias gAliasF29) and of the PPM work
// database (alias "PPMMIN"); created on first use.
extern std::unique_ptr<vt::db::AliasManager> gGestorBDF29;
extern std::unique_ptr<vt::db::AliasManager> gGestorBDPPM;
extern QString gAliasF29;      // "FORM29"
extern QString gPrefijoBDF29;  // "TOLF29"

// The working month's row of F29_mm, editable, open while the period is open.
extern vt::db::Recordset gRsF29;

// Current Form 29 field: the code whose detail dialog opens (-1 on page load), its line, the
// line's current amount as text (always ending in one blank) and the page open (-1 none).
extern int16_t gCodigoF29;
extern int16_t gLineaF29;
extern QString gMontoLineaF29;
extern int16_t gPaginaF29;

// The amount field of a Form 29 page that last took the focus, into which the calculator pastes
// its result; cleared while a code dialog or a PPM window is open.
extern QPointer<QWidget> gCajaNumeroActiva;

// Code 544 percentage of the month (0.63, 0.39, 0.2965 or the bracket percentage).
extern double gPorcentajeCod544;

// The eight figures a PPM window hands to the detail view.
struct DetalleTasaPPM {
    double PPMActualizado = 0;
    double Base = 0;
    double TasaPromedio = 0;
    double Impuesto = 0;
    double Contribuciones = 0;
    double VariacionPorcentual = 0;
    double Factor = 0;
    double TasaSugerida = 0;
};
extern DetalleTasaPPM gDetalleTasaPPM;

namespace vt::f29 {

inline constexpr const char* kAliasPPM = "PPMMIN";

vt::db::AliasManager& gestorF29();
vt::db::AliasManager& gestorPPM();
// The database object of gAliasF29 (a closed one, failing every call, when not open).
vt::db::Database& baseF29();
vt::db::Database& basePPM();

// "00" + n, last two characters: 3 -> "03".
QString mesDosDigitos(int mes);
// The working month as two digits.
QString mesTrabajo2();
// Last two digits of a year: 2021 -> "21".
QString anioDosDigitos(int anio);

// Folder of the open taxpayer, ending in "/": RUTS/<gCarpetaRut>/ beside the program folder.
QString carpetaContribuyente();
// Form 29 database of a year in the open taxpayer's folder (prefix + yy + ".mdb"), the existing file
// when one of that name exists in any letter case.
QString rutaBaseF29(int anio, const QString& extension = QStringLiteral(".mdb"));

// Shows a message of the Form 29 database services: OK button, no icon, program title.
void avisoF29(const QString& texto);

} // namespace vt::f29
