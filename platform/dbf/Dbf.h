#pragma once
// DBF engine: a small dBASE III table reader/writer with work areas, open modes, index files
// and the navigation the legacy tables need.
//
// Tables
//   Real dBASE III files (.dbf): version byte 0x03 (0x83 and the FoxPro variants are read as
//   well; memo contents are not read), 32-byte header, 32-byte field descriptors ended by 0x0D,
//   fixed-width records that start with the deletion flag (' ' live, '*' deleted), 0x1A end mark.
//   Field types C, N, F, L and D are read and written; M and any other type read as blanks and
//   refuse writes. Text is stored in Windows-1252. N and F fields hold the number right-aligned
//   with the field's decimals; D holds YYYYMMDD; L holds T or F (blank reads false).
//   Field names are matched without regard to case.
//
// Paths
//   '\' is taken as '/'. A path is found by its exact name first, then each part without regard
//   to case (the legacy code spells the same file "TolCi_01" and "Tolci_01").
//
// Work areas
//   use() opens a table in a new work area and returns its 16-bit handle (1 or more); the new
//   area becomes current and stands on its first record in natural order. A failed open returns
//   a value below 1 and leaves the current area as it was. Every other operation acts on the
//   current area. Nothing throws: failures come back as a Status (or a blank/zero value for the
//   getters) and lastStatus()/lastError() tell what went wrong.
//
// Open modes and locking
//   Shared (1): other programs may open the table shared as well. Exclusive (2): nobody else
//   may open it, in any mode. The lock is a Linux open-file-description lock (F_OFD_SETLK) on
//   the .dbf, so it holds against other processes and against a second open description in
//   this process: as on Windows, a table already open in this process in an area cannot be
//   opened exclusively in another area, and an exclusively open table cannot be opened again.
//   Two shared opens (in this or other processes) coexist.
//
// Writes
//   put(), appendBlank(), deleteRecord() and recall() write through to the file at once, so a
//   program opening the table after commit() or close() sees them. The header's date is stamped
//   by commit()/close(). pack() needs exclusive use; it writes the kept records to a temporary
//   file beside the table, flushes it, locks it and renames it over the table, so a failure
//   leaves the original untouched and the exclusive lock never lapses.
//
// Deleted records
//   With setDeleted(true) the area's navigation and seeks skip records marked deleted (each area
//   starts with it off). The current record is not moved when it is deleted.
//
// Indexes (.idx, this engine's own format, not FoxPro's)
//   "VTDBFIDX" magic, 16-bit format version 1, 16-bit key length, 32-bit entry count, 32-bit
//   table record count when written, 16-bit length and the text of the key expression, then the
//   entries sorted by key bytes then record number: key (Windows-1252, key length bytes) and the
//   32-bit record number (all little-endian). Records marked deleted stay in the index.
//   Key expression: a field name or fields joined with '+' ("USUARIO", "ANIO+MES"); the key is
//   the fields' stored text one after the other (N right-aligned, D as YYYYMMDD, L as T/F).
//   indexOpen() loads the index for the current area and makes it the controlling order; when
//   the file no longer matches the table (records added, packed or changed behind it) it is
//   rebuilt on the spot, so a seek never lands on a wrong record. Every open index of an area
//   follows put()/appendBlank()/pack() in memory and is written back by commit(), reindex(),
//   pack() and close(). reindex() rebuilds all open indexes of the area from the table.
//   seek() is xBase's with SET EXACT OFF: the key given matches an index key that starts with
//   it (a shorter key matches the first such entry in order; trailing blanks past the key
//   length are ignored). Found: that record becomes current. Not found: end of file.
//
// Threads: one engine per thread; the process-wide engine() belongs to the main thread.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

#include <cstdint>
#include <memory>

namespace vt::dbf {

inline constexpr int16_t kModeShared = 1;
inline constexpr int16_t kModeExclusive = 2;
inline constexpr int16_t kDriverIdx = 2; // the only driver: .idx index files

enum class Status {
    Ok,
    NoArea,       // no work area is current, or the handle names none
    NoIndex,      // no such order, or no controlling index for a seek
    NoField,      // the table has no field of that name
    NoRecord,     // at end of file: no record to read or change
    BadValue,     // the value does not convert to the field's type
    TooWide,      // the number does not fit the field's width; the field is unchanged
    ReadOnly,     // the file could not be opened for writing, or the field type is not writable
    NotExclusive, // the operation needs exclusive use (pack)
    Locked,       // another open holds the table in a conflicting mode
    NotFound,     // the file does not exist
    Exists,       // createTable() on an existing file
    BadFormat,    // not a table/index this engine reads, or damaged
    IoError,      // the system refused a read, write or rename
    Refused,      // the installation's share stopped carrying the locks: nothing more is written (lastError says so)
};

struct FieldDef {
    QString name;     // up to 10 characters, stored in capitals
    char type = 'C';  // 'C', 'N', 'F', 'L', 'D' (and 'M' when read)
    int width = 10;   // C: 1..65535 (above 255 kept in the decimals byte, as Clipper does); N/F: 1..20; L: 1; D: 8
    int decimals = 0; // N/F only
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- work areas -----------------------------------------------------------------------
    // Opens a table; mode kModeShared or kModeExclusive (anything else is taken as exclusive);
    // driver is accepted for the callers' sake (only kDriverIdx exists). The alias is kept for
    // information. Returns the new area's handle (>= 1) or -1 on failure (missing, locked,
    // damaged file): see lastStatus().
    int16_t use(const QString& path, const QString& alias, int16_t mode, int16_t driver = kDriverIdx);
    Status select(int16_t handle); // makes that area current
    int16_t current() const;       // handle of the current area, 0 when none
    QString alias() const;         // alias of the current area
    Status close();                // closes the current area (flushes its indexes); none is current after it
    void closeAll();               // closes every area

    // Stands in for the legacy engine's error hook (its -1 is true, its 0 false): on, a failure
    // is only recorded for the caller (lastStatus/lastError); off (the default), it is also
    // written to the debug log. Nothing is ever thrown either way, so a failed open is simply
    // a handle below 1. Reading at end of file and a seek that finds nothing are no failures.
    void setErrorHook(bool on);
    bool errorHook() const;
    Status lastStatus() const;
    QString lastError() const;

    // --- indexes --------------------------------------------------------------------------
    // Opens an index file on the current area; it becomes the controlling order and the area
    // goes to its first record. Returns the order number (1 for the area's first index, ...)
    // or -1 on failure (no area, missing or damaged file, key naming an unknown field).
    int16_t indexOpen(const QString& indexPath);
    Status setOrder(int16_t order); // 0: natural order; n: the n-th index opened on the area
    int16_t order() const;          // controlling order, 0 for natural
    Status reindex();               // rebuilds every open index of the current area

    // --- navigation -----------------------------------------------------------------------
    Status setDeleted(bool hide); // hide records marked deleted in this area
    Status goTop();
    Status goBottom();
    Status go(int32_t recNo);      // to a record number (deleted or not); past the end: end of file
    Status skip(int32_t n = 1);    // n records forward (backward when negative) in the controlling order
    bool seek(const QString& key); // through the controlling index; true when found
    bool eof() const;              // true with no current area too
    bool bof() const;
    int32_t recNo() const;    // current record number; recCount()+1 at end of file
    int32_t recCount() const; // records in the table, deleted ones included

    // --- fields of the current record ----------------------------------------------------
    QList<FieldDef> fields() const;
    QString getString(const QString& field) const;  // stored text, padded to the field's width; blanks at end of file
    double getDouble(const QString& field) const;   // N/F/C read as a number; blank or not a number reads 0
    int32_t getInteger(const QString& field) const; // getDouble() truncated toward zero
    bool getLogical(const QString& field) const;    // T/t/Y/y are true
    QDate getDate(const QString& field) const;      // null for a blank or invalid date
    // Writes a field of the current record: null variant blanks it; C takes text (cut to the
    // width, characters outside Windows-1252 become '?'); N/F a number (rounded to the
    // decimals, TooWide when it does not fit); L a bool or "T"/"F"/"Y"/"N"; D a QDate,
    // QDateTime or "YYYYMMDD" text.
    Status put(const QString& field, const QVariant& value);
    // Several fields of the current record, written to the file in one piece: all of them or,
    // when one is refused, none.
    using FieldValues = std::vector<std::pair<QString, QVariant>>;
    Status putFields(const FieldValues& values);
    Status appendBlank(); // adds a blank record at the end and makes it current
    // Adds a record holding the given fields (the others blank), written whole before it counts
    // as part of the table, and makes it current.
    Status appendRecord(const FieldValues& values);
    Status deleteRecord(); // marks the current record deleted
    Status recall();       // clears the mark
    bool isDeleted() const;
    Status commit(); // stamps the header, writes the open indexes, flushes
    Status pack();   // removes deleted records (exclusive use); goes to the top

    // --- files for fixtures and templates --------------------------------------------------
    // Creates an empty table; Exists when the file is already there.
    static Status createTable(const QString& path, const QList<FieldDef>& fields);
    // Builds an index of the table (opened shared for the time) by the key expression and
    // writes it to indexPath, replacing what was there.
    static Status createIndex(const QString& tablePath, const QString& indexPath, const QString& keyExpression);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// The process-wide engine the program's DBF helpers use.
Engine& engine();

} // namespace vt::dbf
