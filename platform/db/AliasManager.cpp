// vt::db::AliasManager — the alias manager through which the taxpayer's databases are reached.

#include "platform/db/AliasManager.h"

#include "platform/db/internal/DbInternal.h"
#include "platform/fs/SharedFolder.h"

#include <algorithm>

namespace vt::db {

using namespace detail;

namespace {
// Keeps open databases under trimmed, upper-case aliases, so " Caja " and "CAJA" are the same one,
// with a second map under the same keys for the names as typed. Transactions span the whole set:
// depth_ counts the nested levels, and begin, commit and rollback go through each database to keep
// it at that level. A commit can also join several managers, taking file locks first and then
// committing file by file. Pointers handed out by database() last only until their alias is closed
// or reopened.
QString keyOf(const QString& alias) { return alias.trimmed().toUpper(); }
} // namespace

AliasManager::AliasManager() = default;

AliasManager::~AliasManager() { closeAll(); }

bool AliasManager::openAlias(const QString& path, const QString& alias, Error& err, bool flag)
{
    Q_UNUSED(flag);
    err.clear();
    const QString key = keyOf(alias);
    if (key.isEmpty()) {
        setError(err, jet::InvalidArgument, QStringLiteral("alias vacío"));
        return false;
    }
    // The earlier database is closed before the new one is opened, so when the open fails the
    // alias is no longer registered.
    if (auto it = aliases_.find(key); it != aliases_.end()) {
        it->second->close();
        aliases_.erase(it);
        aliasNames_.erase(key);
    }
    auto db = std::make_unique<Database>();
    if (!db->open(path, err))
        return false;
    // A database opened inside a transaction catches up: at depth_ 2 it begins twice. Otherwise
    // the next commit would take it for one whose transaction was lost.
    for (int level = 0; level < depth_; ++level) {
        if (!db->beginTrans(err))
            return false;
    }
    aliases_[key] = std::move(db);
    aliasNames_[key] = alias.trimmed();
    return true;
}

// An unknown alias yields the manager's closed_ member, so the result is not null.
Database* AliasManager::database(const QString& alias)
{
    auto it = aliases_.find(keyOf(alias));
    return it == aliases_.end() ? &closed_ : it->second.get();
}

bool AliasManager::isOpen(const QString& alias) const { return aliases_.count(keyOf(alias)) > 0; }

QStringList AliasManager::aliases() const
{
    QStringList out;
    for (const auto& [key, name] : aliasNames_)
        out << name;
    return out;
}

bool AliasManager::closeAlias(const QString& alias, Error& err)
{
    err.clear();
    auto it = aliases_.find(keyOf(alias));
    if (it == aliases_.end()) {
        setError(err, jet::NotOpen, alias);
        return false;
    }
    it->second->close();
    // The name goes first because it->first lives in the entry that the next line destroys.
    aliasNames_.erase(it->first);
    aliases_.erase(it);
    return true;
}

void AliasManager::closeAll()
{
    for (auto& [key, db] : aliases_)
        db->close();
    aliases_.clear();
    aliasNames_.clear();
    depth_ = 0;
}

bool AliasManager::createDatabase(const QString& path, const QString& locale, Error& err)
{
    Q_UNUSED(locale);
    return Database::createFile(path, err);
}

bool AliasManager::beginTrans(Error& err)
{
    err.clear();
    if (depth_ >= MaxTransactionDepth) {
        setError(err, jet::TooManyTransactions, QString());
        return false;
    }
    // If one database cannot begin, those that already did are rolled back and depth_ stays put,
    // keeping all at one level; ignored protects the first error in err.
    std::vector<Database*> begun;
    for (auto& [key, db] : aliases_) {
        if (!db->beginTrans(err)) {
            Error ignored;
            for (Database* b : begun)
                b->rollbackTrans(ignored);
            return false;
        }
        begun.push_back(db.get());
    }
    ++depth_;
    return true;
}

bool AliasManager::commitTrans(Error& err) { return commitTrans({this}, err); }

bool AliasManager::commitTrans(const std::vector<AliasManager*>& managers, Error& err)
{
    err.clear();
    // Refusal here leaves each manager's depth as it was, unlike a failure further down.
    if (managers.empty() || std::any_of(managers.begin(), managers.end(), [](auto* m) { return m->depth_ == 0; })) {
        setError(err, jet::CommitWithoutBegin, QString());
        return false;
    }
    struct Member {
        AliasManager* manager;
        QString key;
        Database* db;
        // With the manager at 2 and the database at 1, the inner level is already gone.
        bool joined() const { return db->transactionDepth() >= manager->depth_; }
    };
    std::vector<Member> members;
    for (AliasManager* m : managers)
        for (auto& [key, db] : m->aliases_)
            members.push_back({m, key, db.get()});
    // Every alias joined the transaction: one below this depth, or whose transaction was lost under
    // it (a statement refused inside it), holds nothing; what the others hold is not to be
    // committed alone.
    bool failed = false;
    for (const Member& a : members) {
        if (failed)
            break;
        if (!a.joined()) {
            failed = true;
            if (fs::writesAreRefused())
                err.set(jet::ReadOnly, fs::writesRefused());
            else
                setError(err, jet::CommitWithoutBegin,
                         QStringLiteral("la transacción de %1 ya fue deshecha").arg(a.manager->aliasNames_[a.key]));
        } else if (const auto conn = a.db->connection(); conn && transactionLost(*conn, err)) {
            failed = true;
        }
    }
    // Over several files every file's lock is taken before the first COMMIT: a file another copy
    // holds fails the whole save before any file has it.
    std::vector<size_t> writing; // indexes into members, in commit order
    if (!failed) {
        // Only an outermost commit (depth_ 1) reaches the files, so nested levels need no locks.
        for (size_t i = 0; i < members.size(); ++i)
            if (const auto conn = members[i].db->connection();
                members[i].manager->depth_ == 1 && conn && conn->db && !conn->beginPending && wroteToAFile(conn->db))
                writing.push_back(i);
        if (writing.size() > 1)
            for (const size_t i : writing)
                if (!takeCommitLock(*members[i].db->connection(), err)) {
                    failed = true;
                    break;
                }
    }
    QStringList stored;
    for (size_t i = 0; i < members.size(); ++i) {
        const Member& a = members[i];
        // Rolling back a database already below this level would undo an outer one.
        if (!a.joined())
            continue;
        Error e;
        if (failed) {
            a.db->rollbackTrans(e); // keep the aliases together once one commit failed
            continue;
        }
        if (!a.db->commitTrans(e)) {
            err = e;
            failed = true;
            // The failed commit may have ended the transaction itself, so the depth is tested
            // again.
            if (a.joined())
                a.db->rollbackTrans(e);
            if (!stored.isEmpty()) {
                // Files are committed one by one: what the earlier ones got stays in them.
                QStringList notStored;
                // If members 0, 2 and 3 write and 2 fails, 0 is reported as stored, 2 and 3 as
                // not.
                for (const size_t w : writing)
                    if (w >= i)
                        notStored << members[w].db->path();
                err.text = QStringLiteral("El guardado quedó hecho solo en parte: se guardó en %1 y no en %2 (%3).")
                               .arg(stored.join(QStringLiteral(", ")), notStored.join(QStringLiteral(", ")), err.text);
            }
        } else if (std::find(writing.begin(), writing.end(), i) != writing.end()) {
            stored << a.db->path();
        }
    }
    // The level ends on failure too, since its databases were rolled back; the caller must not
    // roll it back again.
    for (AliasManager* m : managers)
        --m->depth_;
    return !failed;
}

bool AliasManager::rollbackTrans(Error& err)
{
    err.clear();
    if (depth_ == 0) {
        setError(err, jet::CommitWithoutBegin, QString());
        return false;
    }
    bool ok = true;
    for (auto& [key, db] : aliases_) {
        if (db->transactionDepth() < depth_)
            continue;
        Error e;
        // Only the first error is kept, and the remaining databases are still rolled back.
        if (!db->rollbackTrans(e) && ok) {
            err = e;
            ok = false;
        }
    }
    --depth_;
    return ok;
}

int AliasManager::transactionDepth() const { return depth_; }

} // namespace vt::db
