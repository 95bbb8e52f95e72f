#pragma once
// Pieces shared by the sales stores: the error text of a row routine and the fixed-width user
// code.

#include <QDate>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>

namespace vt::db {
class Database;
struct Error;
} // namespace vt::db

namespace vt::books::sales {

// "Error <routine> :<n>:<text>".
QString routineError(const char* rutina, const vt::db::Error& err);
// Blank-padded or cut to 6 characters.
QString sixCharacters(const QString& s);
// A stored date; the zero date for Null.
QDate dateOf(const QVariant& v);
// The account filter of the line lists and sums: 0 all, -1 the line without an account, any
// other the lines with one.
QString accountFilter(int filtro);
// A number text made of digits only (after trimming), as SQL over a column. Number look-ups
// trim with SQLite's own two-argument trim(x, ' '), which is what Jet's Trim does and several
// times faster over a year of documents.
QString digitsOnly(const QString& columna);

// The highest number of the type and electronic flag in the establishment, or in the whole
// company when that number is booked anywhere; numbers made of digits only. Nothing after a
// failure, whose text is then in gMensaje.
std::optional<double> highestNumber(vt::db::Database& db, const QString& tabla, int32_t sucursal, int16_t tipo,
                                    bool bDocE);
// The highest number of the type and electronic flag in every establishment.
std::optional<double> highestNumberOfCompany(vt::db::Database& db, const QString& tabla, int16_t tipo, bool bDocE);

} // namespace vt::books::sales
