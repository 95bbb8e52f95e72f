#pragma once
// vt::db::AliasManager — the alias manager through which the taxpayer's databases are reached.
//
// A manager opens database files under alias names ("Nol", "DefL", "Form29"...), lends the
// Database of an alias, closes aliases, and runs transactions over all of its aliases. Several
// managers may exist at once, each with connections of its own to the same files: a private
// manager for an entry dialog runs its own transaction while the window's manager keeps reading.
// Every call returns success as a bool and fills an Error (number 0 and empty text on success);
// the books layer copies it into its process-wide gNumErrBD / gDesErrBD.
//
//     vt::db::AliasManager mgr;
//     vt::db::Error err;
//     if (!mgr.openAlias(path, "Nol", err, true)) ... err.number == 3024 when the file is missing
//     mgr.database("Nol")->execute("UPDATE ...", {a, b}, err);
//
// Alias names are compared without regard to letter case. Opening an alias that is already open
// closes the old connection first (its open transaction, if any, is rolled back). Opening never
// creates a file: a missing file fails with 3024 (see Database::open for the other numbers).
// Destroying the manager closes all its aliases (rolling back open transactions).

#include "platform/db/Database.h"
#include "platform/db/DbError.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

namespace vt::db {

class AliasManager {
public:
    AliasManager();
    ~AliasManager();
    AliasManager(const AliasManager&) = delete;
    AliasManager& operator=(const AliasManager&) = delete;

    // Opens `path` under `alias`. The flag is kept for the callers' sake (the period opening passes
    // true, an entry dialog false) and changes nothing. When the manager is inside a transaction,
    // the new alias joins it (a transaction is begun on it to the same depth).
    bool openAlias(const QString& path, const QString& alias, Error& err, bool flag = false);

    // The Database of an alias. Never null: for an alias that is not open it returns a closed
    // Database of the manager, every call of which fails with 3420, so a caller that skipped the
    // open test gets an error number instead of a crash.
    Database* database(const QString& alias);
    bool isOpen(const QString& alias) const;
    QStringList aliases() const;

    // Closes an alias (rolling back its open transaction). 3420 when the alias is not open.
    bool closeAlias(const QString& alias, Error& err);
    void closeAll();

    // Creates a new empty database file (Database::createFile). The locale text
    // (";LANGID=0x0409;CP=1252;COUNTRY=0") is accepted and ignored: files are UTF-8 and compare
    // text through the accent- and case-insensitive NOCASE collation.
    static bool createDatabase(const QString& path, const QString& locale, Error& err);

    // Transactions over every open alias of this manager (nesting as Database: up to 5 levels).
    // The outermost commit over several files that wrote first takes every file's lock (a lock held
    // past the busy timeout on any of them rolls back all and nothing lands); a COMMIT that still
    // fails after an earlier file's (an I/O error) rolls back that alias and the ones not yet
    // committed, and its message says in which files the save was stored and in which not (they are
    // separate files). An alias whose transaction was lost under it (Database) fails the commit of
    // all.
    bool beginTrans(Error& err);
    bool commitTrans(Error& err);
    // The commit of a transaction begun on each of several managers as one over all their aliases:
    // the same locks first, the same message when a COMMIT fails after another file's; each
    // manager's level ends, committed or rolled back.
    static bool commitTrans(const std::vector<AliasManager*>& managers, Error& err);
    bool rollbackTrans(Error& err);
    int transactionDepth() const;

private:
    std::map<QString, std::unique_ptr<Database>> aliases_; // key: alias folded to upper case
    std::map<QString, QString> aliasNames_;                // key -> alias as first given
    Database closed_;
    int depth_ = 0;
};

} // namespace vt::db
