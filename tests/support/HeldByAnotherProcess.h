#pragma once
// Another workstation on a database file, as a real process: a child opens the file with SQLite
// and runs a statement that takes a lock ("BEGIN IMMEDIATE": the write lock; "BEGIN; SELECT ...": a
// reader's), holding it until released, or only for a while (holdFor) and then letting it go by
// itself, as a workstation's short hold does. Made `onRequest`, it waits with the file open until
// take() asks, so that a test can have the lock taken at a chosen moment of a save (a trace callback).

#include "platform/db/DbError.h" // links the SQLite the child uses

#include <QFile>
#include <QString>
#include <sqlite3.h>

#include <cerrno>
#include <chrono>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace vt::test {

class HeldByAnotherProcess {
public:
    HeldByAnotherProcess(const QString& path, const char* sql, bool onRequest = false,
                         std::chrono::milliseconds holdFor = std::chrono::milliseconds::zero())
    {
        int ready[2], release[2], request[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0 || ::pipe(request) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            // Another workstation shares no open file with this one: a table this process holds
            // (its lock is the open file's) must not stay held through the child's copy.
            for (int fd = 3; fd < 1024; ++fd)
                if (fd != ready[1] && fd != release[0] && fd != request[0])
                    ::close(fd);
            sqlite3* db = nullptr;
            const bool opened = sqlite3_open(QFile::encodeName(path).constData(), &db) == SQLITE_OK;
            char c = 0;
            if (onRequest && !readOne(request[0], c))
                ::_exit(0);
            const char ok = opened && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK ? 'y' : 'n';
            if (::write(ready[1], &ok, 1) == 1) {
                if (holdFor > std::chrono::milliseconds::zero())
                    std::this_thread::sleep_for(holdFor);
                else
                    readOne(release[0], c);
            }
            sqlite3_close(db);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        ::close(request[0]);
        ready_ = ready[0];
        release_ = release[1];
        request_ = request[1];
        if (!onRequest)
            take();
    }
    ~HeldByAnotherProcess() { release(); }
    HeldByAnotherProcess(const HeldByAnotherProcess&) = delete;
    HeldByAnotherProcess& operator=(const HeldByAnotherProcess&) = delete;

    // Has the statement run now (once); true when it took its lock.
    bool take()
    {
        if (pid_ <= 0 || taken_)
            return held_;
        taken_ = true;
        const char go = 'g';
        char c = 'n';
        held_ = ::write(request_, &go, 1) == 1 && readOne(ready_, c) && c == 'y';
        return held_;
    }
    bool taken() const { return taken_; }
    bool held() const { return held_; }
    // Lets the file go (a timed hold: waits for its end) and waits for the child.
    void release()
    {
        if (pid_ <= 0)
            return;
        ::close(release_);
        ::close(request_);
        ::close(ready_);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
        held_ = false;
    }

private:
    static bool readOne(int fd, char& c)
    {
        ssize_t n;
        while ((n = ::read(fd, &c, 1)) < 0 && errno == EINTR) {
        }
        return n == 1;
    }

    pid_t pid_ = -1;
    int ready_ = -1, release_ = -1, request_ = -1;
    bool taken_ = false, held_ = false;
};

} // namespace vt::test
