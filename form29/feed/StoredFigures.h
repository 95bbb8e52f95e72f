#pragma once
// A piece of work that computes figures from the books and the Form 29 database and stores them (the
// month record, the code store, COMDATA, the book totals file), all or nothing. Its Form 29 writes go in
// one transaction whose write lock is taken before the work reads anything; a book totals file it
// writes is kept as it was. When a read of the work failed, another program held a file during one of
// its statements (even one a reader answered as empty: vt::db::HeldFileWatch) or the commit was
// refused, the transaction is rolled back, the book totals files and the figures in memory are put
// back, and one box names the file; the same work run again once the file is free stores what an
// unheld run stores.
//
// A work begun while another runs is part of it: only the outermost commits, puts back and tells.

#include "platform/db/DbError.h"

#include <QString>
#include <memory>

namespace vt::feed {

class StoredFigures {
public:
    StoredFigures();
    // finish() when it was not called.
    ~StoredFigures();
    StoredFigures(const StoredFigures&) = delete;
    StoredFigures& operator=(const StoredFigures&) = delete;

    // The work may run: false when its transaction could not begin (the Form 29 file held or not
    // writable); finish() then tells it and nothing is to be computed.
    bool ready() const;
    // Whether nothing failed so far.
    bool sound() const;
    // Commits and true; or, after a failure, rolls back, puts back, shows the one box and false.
    // Inside another work, true while nothing failed (the outermost one ends it).
    bool finish();

    // What the outermost work keeps to put back.
    struct State;

private:
    std::unique_ptr<State> state_;
    bool outermost_ = false;
    bool finished_ = false;
    bool stored_ = false;
};

// A read or write of the running work that failed on the database file at path: nothing of the work
// is stored, and its box names the file. Outside any work, nothing.
void workFailed(const QString& path, const vt::db::Error& err);
// The same with the box's line already made.
void workFailed(const QString& text);
// A failure of the running work that its reader has told already: nothing of the work is stored, and
// the work adds no box of its own for it.
void workRefused();
// Whether a work runs: a failure met inside it is told once, at its end, by that work.
bool storingFigures();
// Before a book totals file is written: inside a work its bytes (or its absence) are kept to be put
// back.
void keepTotalsFile(const QString& path);
// How many works stored nothing since the program began.
quint64 refusedWorks();

// While one lives, the box of a work that stored nothing ends with `texto`: the command the work ran
// for says there what became of it (a month close not done). Nested: the innermost's.
class RefusalTail {
public:
    explicit RefusalTail(const QString& texto);
    ~RefusalTail();
    RefusalTail(const RefusalTail&) = delete;
    RefusalTail& operator=(const RefusalTail&) = delete;

private:
    QString anterior_;
};
// What the box of a refused work ends with now; empty outside any RefusalTail.
QString refusalTail();

// The running work feeds the open month from its books; `everyBook` when it takes every book's
// totals from the books again. When the work stores nothing the month is marked behind its books;
// stored, a feed of every book clears the mark. Outside any work, nothing.
void feedsOpenMonth(bool everyBook);
// Whether the open month is marked behind its books: a feed of it stored nothing since the last one
// of every book that was stored. Never for a year without definitions: it has no books to feed from.
bool openMonthBehindBooks();

} // namespace vt::feed
