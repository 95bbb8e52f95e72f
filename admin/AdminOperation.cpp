#include "admin/AdminOperation.h"

#include "admin/AdminDb.h"

#include <cmath>
#include <limits>

namespace vt::admin {

bool AdminOperation::open()
{
    db_ = openAdminConnection(err);
    return db_ != nullptr;
}

bool AdminOperation::openFirstRow(const QString& sql, const QVariantList& params, db::Recordset& rs)
{
    if (!open())
        return fail();
    rs = db_->openRecordset(sql, params, err);
    if (!err.ok())
        return fail();
    return !rs.eof();
}

void AdminOperation::eachRow(const QString& sql, const QVariantList& params,
                             const std::function<bool(const db::Recordset& rs)>& perRow)
{
    if (!open()) {
        fail();
        return;
    }
    auto rs = db_->openRecordset(sql, params, err);
    while (err.ok() && !rs.eof()) {
        if (!perRow(rs))
            return;
        rs.moveNext();
        err = rs.lastError();
    }
    if (!err.ok())
        fail();
}

bool AdminOperation::fail()
{
    return fail(err.text);
}

bool AdminOperation::fail(const QString& text)
{
    db_.reset();
    return failAdminOperation(text);
}

namespace {

template <class T, class Convert>
bool readColumn(AdminOperation& op, const db::Recordset& rs, const char* column, T& target, Convert convert)
{
    const QVariant value = rs.value(QString::fromLatin1(column));
    const auto converted = convert(value);
    if (!converted)
        return op.fail(conversionErrorText(value));
    target = *converted;
    return true;
}

} // namespace

bool AdminOperation::read(const db::Recordset& rs, const char* column, int16_t& target)
{
    return readColumn(*this, rs, column, target, toInt16);
}

bool AdminOperation::read(const db::Recordset& rs, const char* column, int32_t& target)
{
    return readColumn(*this, rs, column, target, toInt32);
}

bool AdminOperation::read(const db::Recordset& rs, const char* column, QDateTime& target)
{
    return readColumn(*this, rs, column, target, toDateTime);
}

QString invalidNullText() { return QStringLiteral("Uso no válido de Null"); }
QString overflowText() { return QStringLiteral("Desbordamiento"); }

std::optional<double> toDouble(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

namespace {

template <class T>
std::optional<T> toWhole(const QVariant& value)
{
    const auto d = toDouble(value);
    if (!d)
        return std::nullopt;
    // Stored keys are whole; a fraction rounds as the classic conversions do.
    const double r = std::nearbyint(*d);
    if (r < std::numeric_limits<T>::min() || r > std::numeric_limits<T>::max())
        return std::nullopt;
    return static_cast<T>(r);
}

} // namespace

std::optional<int16_t> toInt16(const QVariant& value) { return toWhole<int16_t>(value); }
std::optional<int32_t> toInt32(const QVariant& value) { return toWhole<int32_t>(value); }

std::optional<QDateTime> toDateTime(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime();
    const QString text = value.toString().trimmed();
    QDateTime dt = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDateTime(QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    if (!dt.isValid())
        return std::nullopt;
    return dt;
}

QString conversionErrorText(const QVariant& value)
{
    return value.isNull() || !value.isValid() ? invalidNullText() : overflowText();
}

QVariant dateForStore(const QDateTime& value)
{
    if (value.isValid())
        return value;
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

QString textOf(const db::Recordset& rs, const char* column)
{
    return NuloAValor(rs.value(QString::fromLatin1(column)), 1).toString();
}

} // namespace vt::admin
