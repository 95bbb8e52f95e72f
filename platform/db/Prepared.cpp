// vt::db::Prepared — one statement kept prepared over many runs, its values bound by their own type.

#include "platform/db/Prepared.h"

#include "platform/db/internal/DbInternal.h"

#include <sqlite3.h>

#include <cmath>
#include <string>
#include <vector>

namespace vt::db {

using namespace detail;

struct PreparedState {
    std::shared_ptr<Connection> conn;
    // The texts bound, one buffer a parameter kept until the run, so that SQLite reads them in place
    // instead of copying each into memory of its own (a long import binds millions); each buffer
    // keeps its size from row to row. Declared before the statement, so that the statement goes
    // back to the cache, unbound, while the texts it points at still live.
    std::vector<std::string> texts;
    Statement st;
    Error refused;       // the first value refused since the last run
    bool counted = true; // the preparation counted the first run's statement
    bool changesSchema = false;

    sqlite3_stmt* stmt() const { return st.get(); }
    bool inRange(int i)
    {
        if (i >= 1 && i < int(texts.size()))
            return true;
        if (refused.ok())
            setError(refused, jet::InvalidArgument, QStringLiteral("parámetro %1 fuera de la instrucción").arg(i));
        return false;
    }
    void refuse(const QString& what)
    {
        if (refused.ok())
            refused.set(6, what);
    }
};

namespace detail {

Prepared prepareKept(const std::shared_ptr<Connection>& conn, const QString& sql, Error& err)
{
    Statement st = prepare(conn, sql, err);
    if (!st)
        return Prepared();
    auto d = std::make_unique<PreparedState>();
    d->conn = conn;
    d->texts.resize(size_t(sqlite3_bind_parameter_count(st.get())) + 1);
    d->changesSchema = changesSchema(sql);
    d->st = std::move(st);
    return Prepared(std::move(d));
}

} // namespace detail

Prepared::Prepared() = default;
Prepared::Prepared(std::unique_ptr<PreparedState> state) : d_(std::move(state)) {}
Prepared::~Prepared() = default;
Prepared::Prepared(Prepared&&) noexcept = default;
Prepared& Prepared::operator=(Prepared&&) noexcept = default;

bool Prepared::isValid() const { return d_ && d_->stmt(); }

int Prepared::parameterCount() const { return d_ ? int(d_->texts.size()) - 1 : 0; }

void Prepared::bindNull(int i)
{
    if (d_ && d_->inRange(i))
        sqlite3_bind_null(d_->stmt(), i);
}

void Prepared::bindInteger(int i, qint64 v)
{
    if (d_ && d_->inRange(i))
        sqlite3_bind_int64(d_->stmt(), i, v);
}

void Prepared::bindNumber(int i, double v)
{
    if (!d_ || !d_->inRange(i))
        return;
    if (!std::isfinite(v))
        d_->refuse(QStringLiteral("Desbordamiento"));
    sqlite3_bind_double(d_->stmt(), i, v);
}

void Prepared::bindYesNo(int i, bool v) { bindInteger(i, v ? -1 : 0); }

void Prepared::bindText(int i, QStringView v)
{
    if (!d_ || !d_->inRange(i))
        return;
    std::string& text = d_->texts[size_t(i)];
    const qsizetype n = v.size();
    text.resize(size_t(n));
    char16_t all = 0;
    for (qsizetype k = 0; k < n; ++k) {
        const char16_t c = v[k].unicode();
        all |= c;
        text[size_t(k)] = char(c);
    }
    if (all >= 0x80) {
        const QByteArray utf8 = v.toUtf8();
        text.assign(utf8.constData(), size_t(utf8.size()));
    }
    sqlite3_bind_text(d_->stmt(), i, text.data(), int(text.size()), SQLITE_STATIC);
}

void Prepared::bindDate(int i, const QDate& d)
{
    if (!d_ || !d_->inRange(i))
        return;
    if (!d.isValid()) {
        sqlite3_bind_null(d_->stmt(), i);
        return;
    }
    if (d.year() < 100 || d.year() > 9999)
        d_->refuse(QStringLiteral("Desbordamiento"));
    std::string& text = d_->texts[size_t(i)];
    char day[20];
    if (storedDayDigits(d, day))
        text.assign(day, 19);
    else
        text = storedDay(d).toStdString();
    sqlite3_bind_text(d_->stmt(), i, text.data(), int(text.size()), SQLITE_STATIC);
}

void Prepared::bind(int i, const QVariant& v)
{
    if (!d_ || !d_->inRange(i))
        return;
    if (!v.data_ptr().is_null && v.typeId() == QMetaType::QString) {
        bindText(i, *static_cast<const QString*>(v.constData()));
        return;
    }
    Error refused;
    if (!bindChecked(d_->stmt(), i, v, refused)) {
        if (d_->refused.ok())
            d_->refused = refused;
        sqlite3_bind_null(d_->stmt(), i);
    }
}

bool Prepared::run(Error& err)
{
    err.clear();
    if (!d_ || !d_->stmt() || !d_->conn->db) {
        setError(err, jet::NotOpen, QString());
        return false;
    }
    sqlite3_stmt* stmt = d_->stmt();
    if (!d_->refused.ok()) {
        err = d_->refused;
        d_->refused.clear();
        sqlite3_reset(stmt);
        return false;
    }
    if (!beginNow(*d_->conn, err))
        return false;
    if (!d_->counted)
        ++statementCount;
    d_->counted = false;
    const bool ok = runToEnd(d_->conn, stmt, err);
    if (ok && d_->changesSchema)
        schemaChangedBy(*d_->conn);
    return ok;
}

} // namespace vt::db
