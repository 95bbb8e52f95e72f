#pragma once
// vt::db::Transaction — a scoped transaction: it begins when made and rolls back when it goes out
// of scope unless it was committed, so every early return undoes the writes of a group that must
// stand or fall together.
//
//     vt::db::Transaction tx(db, err);          // begins
//     if (!err.ok()) return fail(err);
//     if (!writeMonths(db, months, err)) return fail(err);   // rolled back on return
//     return tx.commit(err);
//
// Over a Database it is one level of that connection's transactions (BEGIN, or a savepoint when
// one is open already, see Database). Over an AliasManager it is one level over every alias of the
// manager (AliasManager::beginTrans), for code that works through aliases. Over several managers it
// is one level on each, committed as one over all their files (AliasManager::commitTrans).
//
// The level may end without this object: closing the Database rolls it back, SQLite rolls back
// on some failures, a failed AliasManager commit rolls back. The object then is no longer active
// and its destructor does nothing; commit() fails with 3034. It keeps the connection, not the
// Database object, so a Database closed or destroyed first is safe. A manager must outlive it.

#include "platform/db/DbError.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace vt::db {

class AliasManager;
class Database;
struct Connection;

class Transaction {
public:
    // Begins a level; err is cleared, or filled when the begin fails (the object is then inactive
    // and commit() fails).
    Transaction(Database& db, Error& err);
    Transaction(AliasManager& aliases, Error& err);
    Transaction(std::initializer_list<AliasManager*> managers, Error& err);
    // Rolls back unless committed; a failing rollback is swallowed (the connection's own close
    // rolls back what is left).
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Begun, and neither committed nor rolled back (here or elsewhere).
    bool active() const;

    // Commits this level. A COMMIT refused by a lock leaves the level open (commit may be tried
    // again, or the destructor rolls it back); an AliasManager commit that fails has rolled back.
    // 3034 when the level is not active; 3000 when a level begun inside it is still open.
    bool commit(Error& err);

    // Rolls back this level now, for callers that report the rollback's own outcome. 3034 when
    // the level is not active.
    bool rollback(Error& err);

private:
    struct ManagerLevel {
        AliasManager* manager;
        int depth; // the manager's depth once this level was begun on it
    };
    // Levels at or past this one's: on the connection, or on each manager (all of them, or any).
    bool atLevel(bool all) const;
    bool innerOpen() const;
    bool endLevel(bool commit, Error& err);

    std::shared_ptr<Connection> conn_;
    std::vector<ManagerLevel> managers_;
    int level_ = 0; // the connection's depth once begun, or 1 over managers; 0 when never begun or ended here
};

} // namespace vt::db
