#pragma once
// Another workstation on a DBF table, as a real process: a child opens the table with an engine of
// its own in the mode given and holds it until released, or only for a while (holdFor) and then
// lets it go by itself, as a workstation's short hold does. The constructor returns once the child
// holds the table (held()) or failed to.

#include "platform/dbf/Dbf.h"

#include <QString>

#include <cerrno>
#include <chrono>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace vt::test {

class TableHeldByAnotherProcess {
public:
    TableHeldByAnotherProcess(const QString& path, int16_t mode,
                              std::chrono::milliseconds holdFor = std::chrono::milliseconds::zero())
    {
        int up[2], down[2];
        if (::pipe(up) != 0 || ::pipe(down) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(up[0]);
            ::close(down[1]);
            {
                vt::dbf::Engine e;
                e.setErrorHook(true);
                const char opened = e.use(path, QStringLiteral("OTRO"), mode) >= 1 ? 'y' : 'n';
                [[maybe_unused]] const auto w = ::write(up[1], &opened, 1);
                if (holdFor > std::chrono::milliseconds::zero()) {
                    std::this_thread::sleep_for(holdFor);
                } else {
                    char c;
                    while (::read(down[0], &c, 1) < 0 && errno == EINTR) {
                    }
                }
                e.closeAll();
            }
            ::_exit(0);
        }
        ::close(up[1]);
        ::close(down[0]);
        release_ = down[1];
        char c = 'n';
        ssize_t n;
        while ((n = ::read(up[0], &c, 1)) < 0 && errno == EINTR) {
        }
        held_ = n == 1 && c == 'y';
        ::close(up[0]);
    }
    ~TableHeldByAnotherProcess() { release(); }
    TableHeldByAnotherProcess(const TableHeldByAnotherProcess&) = delete;
    TableHeldByAnotherProcess& operator=(const TableHeldByAnotherProcess&) = delete;

    bool held() const { return held_; }
    // Lets the table go (a timed hold: waits for its end) and waits for the child.
    void release()
    {
        if (pid_ <= 0)
            return;
        ::close(release_);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
        held_ = false;
    }

private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool held_ = false;
};

} // namespace vt::test
