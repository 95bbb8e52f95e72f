// The books databases by alias: the private manager of an entry dialog and the three ways the books data
// layer reports a failure (shown, silent into gMensaje, passed on to the caller).

#include "books/store/BasesLibros.h"

#include "books/store/BooksSession.h"
#include "platform/db/AliasManager.h"
#include "platform/db/Database.h"
#include "platform/db/HeldFile.h"
#include "platform/db/Recordset.h"
#include "platform/msg/Messages.h"

#include <utility>

// Swaps the alias manager the books code works on, opens its databases and reports their failures.
// AbrirBasesLibros parks the current manager in gGestorBDGuardado, and RecuperaGestorAlias must
// follow before the next opening, as there is one parking place. Outcomes go through
// recordBooksError into gNumErrBD and then to a box, to gMensaje or back to the caller. Two scoped
// objects change what is shown: HeldFilesToldByCaller silences held files, and BookOpening reduces
// a window's unread lists to one box.
bool AbrirBasesLibros()
{
    vt::books::booksAliasManager();
    // The window's manager stays alive with its aliases while the dialog runs on its own.
    gGestorBDGuardado = std::move(gGestorBD);
    gGestorBD = std::make_unique<vt::db::AliasManager>();

    vt::db::Error err;
    gGestorBD->openAlias(gSesionLibros.sRutaLibros, QStringLiteral("Nol"), err, false);
    vt::books::recordBooksError(err);
    if (gNumErrBD != 0) {
        gMensaje = vt::books::cannotOpenDatabaseText(gSesionLibros.sRutaLibros);
        return false;
    }
    gGestorBD->openAlias(gSesionLibros.sRutaDefinicion, QStringLiteral("DefL"), err, false);
    vt::books::recordBooksError(err);
    if (gNumErrBD == 0)
        return true;
    gMensaje = vt::books::cannotOpenDatabaseText(gSesionLibros.sRutaDefinicion);
    return false;
}

bool RecuperaGestorAlias()
{
    // The private manager goes first, before the parked one returns. With nothing parked an empty
    // manager is made, so gGestorBD is not left null.
    gGestorBD.reset();
    if (!gGestorBDGuardado)
        gGestorBDGuardado = std::make_unique<vt::db::AliasManager>();
    gGestorBD = std::move(gGestorBDGuardado);
    return true;
}

namespace vt::books {

QString dbErrorText(double numero, const QString& texto)
{
    // Printed as a whole number, because QString::number on a double keeps six digits: 1234567
    // would read 1.23457e+06.
    return QStringLiteral("Error ") + QString::number(static_cast<qlonglong>(numero)) + QStringLiteral(": ") + texto;
}

namespace {
// A count and not a flag, so that the end of an inner object leaves an outer one in force.
int heldToldByCaller = 0;
quint64 errorsShown = 0;
} // namespace

quint64 dbErrorsShown() { return errorsShown; }
bool heldFilesToldByCaller() { return heldToldByCaller > 0; }

HeldFilesToldByCaller::HeldFilesToldByCaller() { ++heldToldByCaller; }
HeldFilesToldByCaller::~HeldFilesToldByCaller() { --heldToldByCaller; }

void showDbError(double numero, const QString& texto)
{
    // Counted before the held test, so an error that gets no box still shows in dbErrorsShown.
    ++errorsShown;
    vt::db::Error err;
    err.number = static_cast<int>(numero);
    if (heldToldByCaller > 0 && vt::db::heldByAnotherProgram(err))
        return;
    vt::msg::MsgBox(dbErrorText(numero, texto), vt::msg::Buttons::Ok, vt::msg::Icon::Critical);
}

namespace {
BookOpening* opening = nullptr;
quint64 openingsRefused = 0;
} // namespace

// Openings nest: the newest becomes the current one and remembers the one it replaced, which
// finish puts back.
BookOpening::BookOpening() : outer_(std::exchange(opening, this)) {}
BookOpening::~BookOpening() { finish(); }

bool BookOpening::finish()
{
    // The exchange lets the closing steps run once, so the destructor after an explicit finish
    // does not count a refusal twice.
    if (!std::exchange(finished_, true)) {
        opening = outer_;
        if (unread_)
            ++openingsRefused;
    }
    return !unread_;
}

quint64 bookOpeningsRefused() { return openingsRefused; }

void tellBookListUnread(const QString& path, const vt::db::Error& err)
{
    recordBooksError(err);
    // The first unread list marks the innermost opening and goes on to the box; later ones find
    // the mark and return. Without an opening every failure is told.
    if (opening && std::exchange(opening->unread_, true))
        return;
    vt::msg::beep();
    vt::msg::MsgBox(vt::db::readFailureText(path, err), vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation,
                    vt::msg::programTitle());
}

void noteDbMessage(double numero, const QString& texto) { gMensaje = dbErrorText(numero, texto); }

QString cannotOpenDatabaseText(const QString& ruta)
{
    return QStringLiteral("No fue posible abrir la BdD.") + QStringLiteral(" (") + ruta + QStringLiteral(")");
}

vt::db::Database& booksDatabase() { return aliasDatabase(QStringLiteral("Nol")); }

vt::db::Database& definitionsDatabase() { return aliasDatabase(QStringLiteral("DefL")); }

bool dbCallFailed(const vt::db::Error& err)
{
    recordBooksError(err);
    return !err.ok();
}

bool openEditableDefinitions(vt::db::Recordset& rs, const QString& sql, const QVariantList& params)
{
    vt::db::Error err;
    rs = definitionsDatabase().openEditable(sql, params, err);
    if (dbCallFailed(err)) {
        rs.close();
        showDbError(err.number, err.text);
        return false;
    }
    return true;
}

} // namespace vt::books
