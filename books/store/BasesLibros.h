#pragma once
// The books databases by alias: the private manager of an entry dialog and the three ways the
// books data layer reports a failure (shown, silent into gMensaje, passed on to the caller).

#include <QString>
#include <QVariantList>

namespace vt::db {
class Database;
class Recordset;
struct Error;
} // namespace vt::db

// Sets the window's manager aside and opens the books ("Nol") and definitions ("DefL")
// databases of the session on a fresh private manager. False, with gMensaje set, when either
// cannot be opened; the private manager stays in force until RecuperaGestorAlias.
bool AbrirBasesLibros();
// Releases the private manager and puts the window's manager back in gGestorBD.
bool RecuperaGestorAlias();

namespace vt::books {

// "Error <number>: <text>".
QString dbErrorText(double numero, const QString& texto);
// Shown style: the error text in a critical message box with the program's title; not shown, while
// a HeldFilesToldByCaller lives, for a file another program holds.
void showDbError(double numero, const QString& texto);
// How many errors showDbError was given since the program began (told or, held, left to the work):
// a work that met one stores nothing computed from the read that failed.
quint64 dbErrorsShown();
// While one lives, the work that made it tells a held file once, by its name, in place of each
// read's own box (form29/feed/StoredFigures.h).
class HeldFilesToldByCaller {
public:
    HeldFilesToldByCaller();
    ~HeldFilesToldByCaller();
    HeldFilesToldByCaller(const HeldFilesToldByCaller&) = delete;
    HeldFilesToldByCaller& operator=(const HeldFilesToldByCaller&) = delete;
};
// Whether one lives.
bool heldFilesToldByCaller();
// A book's list that could not be read from the books file at path (purchases, sales, withholdings,
// remunerations):
// one box naming the file ("No se pudo leer Nol2021.mdb: otro programa lo tiene en uso."); while a BookOpening lives,
// only its first, and the opening knows it.
void tellBookListUnread(const QString& path, const vt::db::Error& err);
// Until it ends a book window is being made: a list of it that could not be read is told once, and
// the window is not to be shown, as an empty month would stand for the book's. A list read refused once
// the book is shown is told as it comes and is no refused opening: the book's leave feeds the month.
class BookOpening {
public:
    BookOpening();
    ~BookOpening();
    BookOpening(const BookOpening&) = delete;
    BookOpening& operator=(const BookOpening&) = delete;
    // Ends the opening (the destructor, if not ended before): true when every list of it was read and
    // the book is to be shown.
    bool finish();

private:
    friend void tellBookListUnread(const QString& path, const vt::db::Error& err);
    BookOpening* outer_ = nullptr;
    bool unread_ = false;
    bool finished_ = false;
};
// How many book openings were refused since the program began, a list of theirs unread: the command
// that opened one has nothing of the book to carry to the month.
quint64 bookOpeningsRefused();
// Silent style: the error text in gMensaje.
void noteDbMessage(double numero, const QString& texto);
// The standard text of a failed open: "No fue posible abrir la BdD. (<path>)".
QString cannotOpenDatabaseText(const QString& ruta);

// The database of "Nol" on gGestorBD.
vt::db::Database& booksDatabase();
// The database of "DefL" on gGestorBD.
vt::db::Database& definitionsDatabase();

// Copies a call's outcome into gNumErrBD / gDesErrBD; true when the call failed.
bool dbCallFailed(const vt::db::Error& err);

// Opens an editable recordset on the definitions database into rs. A failure is recorded
// (dbCallFailed) and shown, and gives false with rs closed.
bool openEditableDefinitions(vt::db::Recordset& rs, const QString& sql, const QVariantList& params);

} // namespace vt::books
