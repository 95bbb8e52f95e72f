#pragma once
// vt::db::Recordset — a Jet-style recordset, got from Database::openRecordset (read-only) or
// Database::openEditable (editable, over one table).
//
// Movable, not copyable. It shares the connection of its Database: when that Database is closed,
// every further call fails with 3420. Every call that can fail returns false and leaves the
// failure in lastError() (cleared by the next move, edit or update that succeeds).
//
// Reading:
//     vt::db::Error err;
//     auto rs = db.openRecordset("SELECT sNombre FROM mPersonas WHERE sRut = ?", {rut}, err);
//     while (err.ok() && !rs.eof()) { names << rs.value("sNombre").toString(); rs.moveNext(); }
// Field names are found without regard to letter case. A name that is not among the fields gives a
// null QVariant and lastError() 3265; reading with no current row (eof) gives 3021.
//
// Editing (editable recordsets only):
//     auto rs = db.openEditable("SELECT * FROM mPersonas WHERE sRut = ?", {rut}, err);
//     if (rs.eof()) rs.addNew(); else rs.edit();
//     rs.setValue("sNombre", name);
//     if (!rs.update()) ... rs.lastError() ...
//     qlonglong key = rs.value("nlNumItem").toLongLong();   // the COUNTER of a new row
// After update() of an addNew() the new row is the current row (its COUNTER key and the column
// defaults are readable) and Database::lastInsertId() holds the key; after update() of an edit()
// the edited row stays current. deleteCurrent() deletes the current row at once; as in Jet the
// deleted row stays current (reading it gives 3167) until you move, so the loop
// `while (!rs.eof()) { rs.deleteCurrent(); rs.moveNext(); }` deletes every row.
// addNew()/edit() start a pending change that update() writes or cancelUpdate() drops; a move or
// close drops it too, as in Jet. While a change is pending, value() gives what was set (Null for
// fields not set after addNew(); the COUNTER is known only after update()). update() of an edit()
// writes only the fields set, so columns changed meanwhile by other statements are not overwritten;
// the values read back afterwards are those the column stored (text "12" in a LONG reads 12). Failures: update() without addNew()/edit() 3020, edit() or
// deleteCurrent() at eof 3021, unique key violated 3022, NOT NULL column left Null 3314, a field
// the statement does not select 3265, a recordset that is not updatable (aggregate, join, computed
// column set) 3027.
//
// Both kinds hold all their rows from the moment they open (random access through recordCount(),
// moveTo(), movePrevious(), moveLast()) and keep no lock on the file; moveFirst() goes back to the
// first row without running the statement again.

#include "platform/db/DbError.h"

#include <QString>
#include <QVariant>

#include <memory>

namespace vt::db {

struct RecordsetState; // internal

class Recordset {
public:
    Recordset();
    ~Recordset();
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    bool isOpen() const;
    // Runs the statement again (same parameters) and starts over at the first row: rows written
    // meanwhile by other statements or connections become visible. Drops a pending change.
    bool requery();
    bool isEditable() const; // opened by openEditable over an updatable statement
    void close();            // drops a pending change; releases the statement

    // --- position --------------------------------------------------------------------------------
    bool eof() const; // no current row: empty result or moved past the last row
    bool bof() const; // moved before the first row (or no rows)
    bool moveFirst();
    bool moveNext(); // 3021 when already at eof
    bool movePrevious();
    bool moveLast();
    bool moveTo(int row);    // 0-based
    int currentRow() const;  // 0-based; -1 when none
    int recordCount() const; // rows not deleted

    // --- fields ----------------------------------------------------------------------------------
    int fieldCount() const;
    QString fieldName(int index) const;
    int fieldIndex(const QString& name) const; // without regard to case; -1 when absent
    bool hasField(const QString& name) const;
    QVariant value(int index) const;
    QVariant value(const QString& name) const;
    // Sets a field of the pending change (after addNew() or edit()); 3020 without one.
    bool setValue(const QString& name, QVariant value);
    bool setValue(int index, QVariant value);

    // --- editing ---------------------------------------------------------------------------------
    bool addNew();
    bool edit();
    bool update();
    void cancelUpdate();
    bool deleteCurrent();
    bool editPending() const; // addNew() or edit() not yet written
    // Key (rowid / COUNTER) of the row last added or changed by update(); 0 when none.
    qlonglong lastModifiedKey() const;

    const Error& lastError() const;

    // Internal: built by Database.
    explicit Recordset(std::unique_ptr<RecordsetState> state);

private:
    std::unique_ptr<RecordsetState> d_;
};

} // namespace vt::db
