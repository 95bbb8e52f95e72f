#pragma once
// The figures a period's opening computes (the book totals file, the book totals, the fuel tax,
// the last month's close and the recalculation in the month record, and what they leave in
// memory for later recalculations), kept beside what they were computed from: an opening whose
// sources are exactly those of the last one finds its figures stored and only puts back what they
// left in memory.
//
// The sources are every file of the taxpayer folder (books, definitions, Form 29 database, the
// month close table, the book totals files...), the books parameters, the administration
// database's data but its session tables and its catalogues, Config.ini, the program itself and the period. A file
// restored from a backup, edited by another program or written by this one tells itself by its
// marker (vt::fs::contentsMarker).

#include <QByteArray>
#include <QString>

namespace vt::shell {

// The sources of the working period's figures as they stand now, as one digest.
QByteArray openingSources();

// Where the figures of the working period are kept (a file of our own in the taxpayer folder).
QString openingFiguresFile();

// Whether figures of the working period are kept at all (no sources need reading otherwise).
bool openingFiguresKept();

// True, with what the figures left in memory put back, when the figures kept were computed from
// exactly `sources`; false (nothing changed) otherwise.
bool restoreOpeningFigures(const QByteArray& sources);

// Keeps what the figures left in memory as computed from `sources`; nothing kept when the file
// cannot be written.
void keepOpeningFigures(const QByteArray& sources);

// Drops the kept figures: before the writes of an opening, so that one left unfinished is
// computed again.
void forgetOpeningFigures();

// Drops what the process keeps of the sources between openings (the administration database's
// digest), so that the next opening reads them all as the first of a process does.
void forgetKeptSources();

} // namespace vt::shell
