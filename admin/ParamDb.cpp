#include "admin/ParamDb.h"

#include "admin/AdminDb.h"

#include <cmath>
#include <limits>

namespace vt::admin::param {

bool OpConnection::open(vt::db::Error& err)
{
    if (shared_)
        return true;
    own_ = vt::admin::openAdminConnection(err);
    return own_ != nullptr;
}

void showError(const QString& text)
{
    vt::admin::failAdminOperation(text);
}

namespace {
const QString kNull = QStringLiteral("Uso no válido de Null");
const QString kOverflow = QStringLiteral("Desbordamiento");
} // namespace

std::optional<double> readDouble(const QVariant& v, vt::db::Error& err)
{
    if (v.isNull()) {
        err.set(94, kNull);
        return std::nullopt;
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || !std::isfinite(d)) { // a text "nan" or "inf" converts, but is no number
        err.set(13, QStringLiteral("No coinciden los tipos"));
        return std::nullopt;
    }
    return d;
}

std::optional<int16_t> readInt16(const QVariant& v, vt::db::Error& err)
{
    const std::optional<double> d = readDouble(v, err);
    if (!d)
        return std::nullopt;
    const double r = std::nearbyint(*d);
    if (r < std::numeric_limits<int16_t>::min() || r > std::numeric_limits<int16_t>::max()) {
        err.set(6, kOverflow);
        return std::nullopt;
    }
    return static_cast<int16_t>(r);
}

} // namespace vt::admin::param
