// The one reading of an amount typed into a grid cell.

#include "common/TypedAmount.h"

#include "platform/locale/Locale.h"

std::optional<double> vt::typedAmount(const QVariant& celda)
{
    if (celda.isNull())
        return std::nullopt;
    if (celda.typeId() == QMetaType::QString) {
        const QString texto = celda.toString().trimmed();
        if (texto.isEmpty())
            return std::nullopt;
        return vt::locale::parseTypedNumber(texto);
    }
    bool ok = false;
    const double v = celda.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}
