#pragma once
// Another program holding a database file during the n-th statement whose text holds a mark, on
// whichever connection of this process opens the file after the hold is made: the period opening
// opens its own, which a hold on a connection of before cannot reach. The statement found waits
// 1 ms (SQLite's own wait, not the program's), and the hold ends as it ends or the next one begins.

#include "platform/db/Database.h"
#include "tests/support/HeldByAnotherProcess.h"

#include <QFileInfo>
#include <QString>
#include <sqlite3.h>

#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace vt::test {

class HeldOnAConnectionToCome {
public:
    HeldOnAConnectionToCome(const QString& path, std::string marca, int n)
        : file_(QFileInfo(path).fileName()), marca_(std::move(marca)), n_(n),
          // Made first: the other process must not inherit the extension.
          other_(std::make_unique<vt::test::HeldByAnotherProcess>(path, "BEGIN EXCLUSIVE", true))
    {
        self_ = this;
        // A file closed leaves its connection kept for its next opening: that one is new.
        vt::db::closeIdleConnections();
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&opened));
    }
    ~HeldOnAConnectionToCome()
    {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&opened));
        for (sqlite3* h : handles_)
            sqlite3_trace_v2(h, 0, nullptr, nullptr);
        other_->release();
        self_ = nullptr;
    }
    bool held() const { return held_; }
    // A connection open already on the file, which the work may use again, is watched too.
    void watch(vt::db::Database& db)
    {
        if (auto* h = static_cast<sqlite3*>(db.nativeHandle()); h && handles_.insert(h).second)
            sqlite3_trace_v2(h, SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE | SQLITE_TRACE_CLOSE, &traced, this);
    }

private:
    static int opened(sqlite3* db, const char**, const sqlite3_api_routines*)
    {
        const char* nombre = sqlite3_db_filename(db, "main");
        if (self_ && nombre && QFileInfo(QString::fromUtf8(nombre)).fileName() == self_->file_) {
            self_->handles_.insert(db);
            sqlite3_trace_v2(db, SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE | SQLITE_TRACE_CLOSE, &traced, self_);
        }
        return SQLITE_OK;
    }
    static int traced(unsigned what, void* context, void* p, void* x)
    {
        auto& self = *static_cast<HeldOnAConnectionToCome*>(context);
        if (what == SQLITE_TRACE_CLOSE) {
            self.handles_.erase(static_cast<sqlite3*>(p));
            return 0;
        }
        // The held statement ended, or the next one begins.
        if (self.other_->taken())
            self.other_->release();
        if (what != SQLITE_TRACE_STMT || self.other_->taken())
            return 0;
        const char* texto = static_cast<const char*>(x);
        if (texto && std::string_view(texto).find(self.marca_) != std::string_view::npos && ++self.vistos_ == self.n_) {
            sqlite3_busy_timeout(sqlite3_db_handle(static_cast<sqlite3_stmt*>(p)), 1);
            self.held_ = self.other_->take();
        }
        return 0;
    }

    static inline HeldOnAConnectionToCome* self_ = nullptr;
    QString file_;
    std::string marca_;
    int n_ = 0, vistos_ = 0;
    bool held_ = false;
    std::unique_ptr<vt::test::HeldByAnotherProcess> other_;
    std::set<sqlite3*> handles_;
};

} // namespace vt::test
