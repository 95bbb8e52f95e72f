#pragma once
// Rules of the book windows: the ORDER BY list of a sort order, the book view options and the
// centred position of a window.

#include <QString>
#include <cstdint>

// The ORDER BY list of a sort-order code; the key kind "RUT" (exactly) orders by sRut, any
// other by nlNumItemRefExp; the prefix is the caller's table alias.
QString CampoOrden(int16_t codigo, const QString& tipoClave, const QString& prefijo);
int16_t OpcionVistaLibro(int16_t libro);
QString TextoVistaLibro(int16_t opcion);

namespace vt::books {
// The rows of a list statement in the order of its sort terms, which name its columns as "L";
// the list's own statement keeps no ORDER BY, so a statement that selects from it can sort once
// at its own level and SQLite reads only what that statement shows.
QString sortedRows(const QString& sql, const QString& orden);
// The position CentrarForm gives a window of that size on a screen of that size.
void centeredPosition(int anchoPantalla, int altoPantalla, int ancho, int alto, int& x, int& y);
} // namespace vt::books
