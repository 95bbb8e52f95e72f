#pragma once
// Books parameters (Parametros of the books database) and the row counts the book windows ask:
// rows of a month, a RUT used in a book, and the optional national-documents log.

#include <QString>
#include <cstdint>

// The value of a parameter, empty when it does not exist.
QString LeeParametroLibros(const QString& nombre);
// Adds the parameter or rewrites it.
void GrabaParametroLibros(const QString& nombre, const QString& valor, const QString& descripcion);
// nlNumItem of the first row of the table whose column equals the value; 0 when none. Table and
// column are the program's own names (anything else answers 0, with the failure in gNumErrBD).
int32_t BuscaNumItem(const QString& valor, const QString& campo, const QString& tabla);
// Whether the table has at least `minimo` rows for the session's establishment and month.
// "RetencionesF29" and "RetencionesF50" stand for the withholdings of each form.
bool HayRegistrosMes(const QString& tabla, int16_t minimo);
bool HayRegistrosSucursalMes(int32_t sucursal, const QString& tabla, int16_t minimo);
// Whether a row of the book (1 remunerations, 2 withholdings, 3 purchases, 4 national sales;
// the last one including the national-documents log) names the RUT.
bool RutUsadoEnLibro(const QString& rut, int16_t libro);
namespace vt::books {
// RutUsadoEnLibro that tells a failed look-up from "not used": false when there is no answer (the
// count's error shown, or the national-documents log's in gMensaje).
bool rutUsadoEnLibro(const QString& rut, int16_t libro, bool& usado);
} // namespace vt::books
// Rows of the national-documents log (Ruts/<taxpayer>/DVta<year>.mdb) for the RUT; 0 without it.
double CuentaDocsNacLog(const QString& rut);

namespace vt::books {
// Path of the national-documents log of the session's taxpayer and year.
QString nationalDocsLogPath();
} // namespace vt::books
