#pragma once
// A register's "Eliminar" raced by another workstation: while its question is up, a real second
// process commits a statement on the books file.

#include "books/store/BooksSession.h"
#include "platform/db/Database.h"
#include "platform/msg/ScriptedMessages.h"
#include "tests/support/HeldByAnotherProcess.h"

#include <QStringList>

#include <functional>
#include <memory>

namespace vt::test {

inline const QString kDeleteQuestion =
    QStringLiteral("¿Está seguro que desea borrar el registro actualmente seleccionado?");

struct DeleteRace {
    bool written = false; // the other process's statement went in
    QStringList boxes;
};

// Runs `eliminar` (the window's delete, answered "Sí"); at its question another process commits
// `sql` (nullptr: nothing) on the books file.
inline DeleteRace deleteWhileAnotherWrites(vt::msg::ScriptedMessages& m, const char* sql,
                                           const std::function<void()>& eliminar)
{
    m.clear();
    DeleteRace r;
    m.onBox([&](const vt::msg::Box& b) {
        if (!sql || b.text != kDeleteQuestion)
            return;
        HeldByAnotherProcess other(vt::books::booksDatabase().path(), sql);
        r.written = other.held();
    });
    eliminar();
    m.onBox(nullptr);
    r.boxes = m.boxTexts();
    return r;
}

// Runs `eliminar` (answered "Sí") while another process, from the question on, holds the books file
// with `lockSql` (a lock it keeps until the delete has ended).
inline DeleteRace deleteWhileHeld(vt::msg::ScriptedMessages& m, const char* lockSql,
                                  const std::function<void()>& eliminar)
{
    m.clear();
    DeleteRace r;
    std::unique_ptr<HeldByAnotherProcess> other;
    m.onBox([&](const vt::msg::Box& b) {
        if (b.text == kDeleteQuestion && !other) {
            other = std::make_unique<HeldByAnotherProcess>(vt::books::booksDatabase().path(), lockSql);
            r.written = other->held();
        }
    });
    eliminar();
    m.onBox(nullptr);
    other.reset();
    r.boxes = m.boxTexts();
    return r;
}

// The locks of another workstation a delete meets, by the statement that takes them.
inline constexpr const char* kBooksLocks[] = {"BEGIN IMMEDIATE", "BEGIN EXCLUSIVE",
                                              "BEGIN; SELECT Count(*) FROM sqlite_master"};

} // namespace vt::test
