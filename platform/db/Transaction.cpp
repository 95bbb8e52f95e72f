// vt::db::Transaction — a scoped transaction: it begins when made and rolls back when it goes out of scope
// unless it was committed, so every early return undoes the writes of a group that must stand or fall
// together.

#include "platform/db/Transaction.h"

#include "platform/db/AliasManager.h"
#include "platform/db/internal/DbInternal.h"

#include <algorithm>

namespace vt::db {

using namespace detail;

Transaction::Transaction(Database& db, Error& err) : conn_(db.connection())
{
    err.clear();
    if (beginLevel(conn_, err))
        level_ = conn_->depth;
}

Transaction::Transaction(AliasManager& aliases, Error& err) : Transaction({&aliases}, err) {}

Transaction::Transaction(std::initializer_list<AliasManager*> managers, Error& err)
{
    err.clear();
    for (AliasManager* m : managers) {
        if (!m->beginTrans(err)) {
            Error ignored;
            for (const ManagerLevel& l : managers_)
                l.manager->rollbackTrans(ignored);
            managers_.clear();
            return;
        }
        managers_.push_back({m, m->transactionDepth()});
    }
    level_ = managers_.empty() ? 0 : 1;
}

Transaction::~Transaction()
{
    // A manager whose level ended elsewhere leaves the others' levels to undo.
    if (level_ == 0 || !atLevel(false))
        return;
    Error ignored;
    rollback(ignored);
}

bool Transaction::atLevel(bool all) const
{
    if (managers_.empty())
        return conn_ && conn_->db && conn_->depth >= level_;
    const auto open = [](const ManagerLevel& l) { return l.manager->transactionDepth() >= l.depth; };
    return all ? std::all_of(managers_.begin(), managers_.end(), open)
               : std::any_of(managers_.begin(), managers_.end(), open);
}

bool Transaction::innerOpen() const
{
    if (managers_.empty())
        return conn_ && conn_->db && conn_->depth > level_;
    return std::any_of(managers_.begin(), managers_.end(),
                       [](const ManagerLevel& l) { return l.manager->transactionDepth() > l.depth; });
}

bool Transaction::active() const { return level_ > 0 && atLevel(true); }

bool Transaction::commit(Error& err)
{
    err.clear();
    if (!active()) {
        setError(err, jet::CommitWithoutBegin, QString());
        return false;
    }
    // Committing now would end the inner level instead of this one.
    if (innerOpen()) {
        setError(err, jet::Reserved, QStringLiteral("una transacción interior sigue abierta"));
        return false;
    }
    return endLevel(true, err);
}

bool Transaction::rollback(Error& err)
{
    err.clear();
    if (level_ == 0 || !atLevel(false)) {
        setError(err, jet::CommitWithoutBegin, QString());
        return false;
    }
    // Levels begun inside this one and left open cannot outlive it.
    if (managers_.empty()) {
        while (innerOpen())
            if (!rollbackLevel(conn_, err))
                return false;
    } else {
        for (const ManagerLevel& l : managers_)
            while (l.manager->transactionDepth() > l.depth)
                if (!l.manager->rollbackTrans(err))
                    return false;
    }
    return endLevel(false, err);
}

bool Transaction::endLevel(bool commit, Error& err)
{
    bool ok = true;
    if (managers_.empty()) {
        ok = commit ? commitLevel(conn_, err) : rollbackLevel(conn_, err);
    } else if (commit) {
        std::vector<AliasManager*> managers;
        for (const ManagerLevel& l : managers_)
            managers.push_back(l.manager);
        ok = AliasManager::commitTrans(managers, err);
    } else {
        for (const ManagerLevel& l : managers_) {
            Error e;
            if (l.manager->transactionDepth() >= l.depth && !l.manager->rollbackTrans(e) && ok) {
                err = e;
                ok = false;
            }
        }
    }
    if (!atLevel(false))
        level_ = 0;
    return ok;
}

} // namespace vt::db
