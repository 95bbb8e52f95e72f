#pragma once
// Access to the books data layer's state (session/BooksState.h): the books alias manager, the
// database of an alias, the error pairs and the VAT of a net amount.

#include "session/BooksState.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace vt::db {
class AliasManager;
class Database;
struct Error;
} // namespace vt::db

// The VAT of a net amount at gTasaIva, rounded to whole units (halves away from zero); 0 for
// a net of 0 or less.
void CalculaIVA(double& neto, double& iva);

namespace vt::books {

// gGestorBD, created when it is empty.
vt::db::AliasManager& booksAliasManager();

// The database object of an alias of gGestorBD (a closed one, failing every call, when the
// alias is not open).
vt::db::Database& aliasDatabase(const QString& alias);

// Copies the outcome of one call into an error pair.
void recordBooksError(const vt::db::Error& err);
void recordDefinitionsError(const vt::db::Error& err);

// The working period of the books session as "YYYYMM".
QString sessionPeriod();

} // namespace vt::books
