#pragma once
// Connection handling shared by the parameter classes (Parametro, ListParametro, TipoParametro,
// ListTipoParametro). An operation works on its own administration connection, or on the
// connection a caller lends it so that several operations stand or fall together in the
// caller's transaction (the parameter control's saving).

#include "platform/db/Database.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <optional>

namespace vt::admin::param {

class OpConnection {
public:
    // shared: the caller's open connection, or null to open one of our own.
    explicit OpConnection(vt::db::Database* shared) : shared_(shared) {}
    // False with the error filled when the administration database cannot be opened.
    bool open(vt::db::Error& err);
    vt::db::Database& db() { return shared_ ? *shared_ : *own_; }

private:
    vt::db::Database* shared_;
    std::unique_ptr<vt::db::Database> own_;
};

// The error path of the entity operations: the database's text, critical icon, program title.
void showError(const QString& text);

// Column readers that refuse Null and out-of-range values, as a direct field read would.
std::optional<double> readDouble(const QVariant& v, vt::db::Error& err);
std::optional<int16_t> readInt16(const QVariant& v, vt::db::Error& err);

} // namespace vt::admin::param
