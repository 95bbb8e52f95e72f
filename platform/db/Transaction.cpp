// vt::db::Transaction — a scoped transaction: it begins when made and rolls back when it goes out of scope
// unless it was committed, so every early return undoes the writes of a group that must stand or fall
// together.

#include "platform/db/Transaction.h"

#include "platform/db/AliasManager.h"
#include "platform/db/internal/DbInternal.h"

namespace vt::db {

using namespace detail;

Transaction::Transaction(Database& db, Error& err) : conn_(db.connection())
{
    err.clear();
    if (beginLevel(conn_, err))
        level_ = conn_->depth;
}

Transaction::Transaction(AliasManager& aliases, Error& err) : aliases_(&aliases)
{
    if (aliases.beginTrans(err))
        level_ = aliases.transactionDepth();
}

Transaction::~Transaction()
{
    if (!active())
        return;
    Error ignored;
    rollback(ignored);
}

int Transaction::depth() const
{
    if (aliases_)
        return aliases_->transactionDepth();
    return conn_ && conn_->db ? conn_->depth : 0;
}

bool Transaction::active() const { return level_ > 0 && depth() >= level_; }

bool Transaction::commit(Error& err)
{
    err.clear();
    if (!active()) {
        setError(err, jet::CommitWithoutBegin, QString());
        return false;
    }
    // Committing now would end the inner level instead of this one.
    if (depth() > level_) {
        setError(err, jet::Reserved, QStringLiteral("una transacción interior sigue abierta"));
        return false;
    }
    return endLevel(true, err);
}

bool Transaction::rollback(Error& err)
{
    err.clear();
    if (!active()) {
        setError(err, jet::CommitWithoutBegin, QString());
        return false;
    }
    // Levels begun inside this one and left open cannot outlive it.
    while (depth() > level_) {
        if (!endLevel(false, err))
            return false;
    }
    return endLevel(false, err);
}

bool Transaction::endLevel(bool commit, Error& err)
{
    bool ok;
    if (aliases_)
        ok = commit ? aliases_->commitTrans(err) : aliases_->rollbackTrans(err);
    else
        ok = commit ? commitLevel(conn_, err) : rollbackLevel(conn_, err);
    if (ok && depth() < level_)
        level_ = 0;
    return ok;
}

} // namespace vt::db
