#pragma once
// The reader of the period's book-totals file: fills the numbered slots of gValoresIni
// (session/FeedState.h) that the Form 29 feed, the page windows and the code dialogs read by
// number. The slot numbers are shared with those readers, so a slot keeps its number even where
// no key fills it.

#include <QString>

namespace vt::feed {
// One slot of the table: its number, the section and key that fill it, and the first period
// ("YYYYMM", empty for always) from which the key is read.
struct BookTotalSlot {
    int slot;
    const char* section;
    const char* key;
    const char* fromPeriod;
};

// Every slot "0" and the table marked as not read: what a period without a book-totals file holds.
void forgetBookTotals();
} // namespace vt::feed

// Reads QV<MM><YYYY>.INI of the working period from the taxpayer folder into gValoresIni; every
// slot "0" first, then the values (at most 49 characters, unchanged). gValoresIniCargados is True
// only when a readable file was found; a file that exists but cannot be read is reported and
// leaves the flag False, so the feed does not zero the month.
void LeeIniTotalesLibros();
