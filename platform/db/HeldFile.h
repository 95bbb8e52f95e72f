#pragma once
// Whether a database failure is a file that another program (another workstation, a backup) held
// past the wait: the same step goes through once it lets the file go. And a watch over a piece of
// work that tells whether any statement of it met such a hold, even one whose caller answered it
// as an empty datum: the work then must not put out what it made.

#include "platform/db/DbError.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace vt::db {

inline bool heldByAnotherProgram(const Error& err)
{
    return err.number == jet::LockedForUpdate || err.number == jet::FileInUse || err.number == jet::LockedByOther;
}

// What a read of the database file at path that failed with err tells the user: the file, and
// that another program holds it where that is the cause ("No se pudo leer TOLF2921.mdb: otro
// programa lo tiene en uso.").
QString readFailureText(const QString& path, const Error& err);
// The same for a write: "No se pudo grabar TOLF2921.mdb: otro programa lo tiene en uso.".
QString writeFailureText(const QString& path, const Error& err);

// Whether the work running now gave up waiting for a file another program held: its step has told it,
// and a new try would meet the same hold at once.
bool holdMetInThisWork();

// One act of the user's run as a whole (an opening, with the page it shows), its end its scope's end
// rather than the loop's next wait: a hold it gave up waiting for is not waited for again by its later
// steps, whatever loops run inside it (a box, a process), and is waited for again by the next act.
// Only the user's own keys and clicks inside it (a dialog it opened) are acts of their own. Nested:
// the outermost ends it.
class HeldFileAct {
public:
    HeldFileAct();
    ~HeldFileAct();
    HeldFileAct(const HeldFileAct&) = delete;
    HeldFileAct& operator=(const HeldFileAct&) = delete;
};
// Whether a HeldFileAct runs and gave up waiting for a file another program holds: the step that met
// the hold has told it.
bool holdMetInThisAct();

// Called by the data layer for each statement or schema read another program's hold refused.
void noteHeldFile(const QString& path);

// While it lives, counts the holds met (process-wide, any database).
class HeldFileWatch {
public:
    HeldFileWatch();
    bool met() const;
    // Whether a hold on the file at path was met.
    bool metOn(const QString& path) const;
    // "No se pudo leer <file>: otro programa lo tiene en uso." for the first file held since the
    // watch began; empty when none was.
    QString text() const;
    // The same for the first file held since the watch began that the work running now had not met a
    // hold on before it began: the step that met that one told it, and every statement on that file
    // after it is refused at once. Empty when there is none: the work's holds are told already.
    QString untoldText() const;

private:
    uint64_t start_;
    // The files the work running now had given up waiting for as the watch began.
    QStringList toldBefore_;
};

} // namespace vt::db
