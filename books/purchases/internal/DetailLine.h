#pragma once
// Keeping one FacCompraDetalle line in step with an amount; shared by the store and the detail
// entity of loaded documents, which differ only in what a negative amount does.

#include "books/purchases/ComprasStore.h"

namespace vt::db {
class Database;
struct Error;
} // namespace vt::db

namespace vt::books::purchases {

enum class NegativeAmount {
    Replaces, // the store: a negative amount replaces an existing line (0 deletes it)
    Deletes,  // loaded documents: 0 or below deletes the line
};

// Adds, replaces or deletes the first line of the four keys; adds only for an amount above 0.
bool syncDetailLine(vt::db::Database& db, const RegComDetalle& line, NegativeAmount negative, vt::db::Error& err);

} // namespace vt::books::purchases
