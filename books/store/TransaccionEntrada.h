#pragma once
// One opening of an entry dialog as one transaction on the books alias manager: begun at load,
// committed only after an OK whose save and checks passed, rolled back on every other way out.

#include <memory>

namespace vt::db {
class Transaction;
}

namespace vt::books {

class TransaccionEntrada {
public:
    TransaccionEntrada();
    ~TransaccionEntrada(); // rolls back what was not ended
    TransaccionEntrada(const TransaccionEntrada&) = delete;
    TransaccionEntrada& operator=(const TransaccionEntrada&) = delete;

    // Begins; false after showing the error (the dialog must then not open, as Cancel could not
    // undo what it writes).
    bool comenzar();
    // Ends it once: commits when `grabado` (a failed commit is shown and rolls back), else rolls
    // back. Later calls do nothing.
    void terminar(bool grabado);

private:
    std::unique_ptr<vt::db::Transaction> tx_;
};

// Asks before a new entry is thrown away; true when the user confirms.
bool confirmarCancelarNuevo();

} // namespace vt::books
