#pragma once
// The rules of the older generation's taxpayer master as the import reads it: its RUT form, the
// phone split, the regime flags of INT2 and the product flags of CAMPO5.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <vector>

namespace vt::adminimport {

// The bare RUT as number, "-" and check digit, without zeros added; empty for an empty RUT.
QString rutMaestro(const QVariant& valor);

struct Telefono {
    QString area;
    QString numero;
};
// A leading "56" of ten or more characters dropped; eight or more left: two of area code.
Telefono divideTelefono(QString texto);

// The regime settings of INT2 (200 plus their bits), in their order; none outside 201 to 231.
QStringList regimenes(const QString& int2);

struct ProductoMaestro {
    int posicion; // 1-based in CAMPO5
    int16_t producto;
    const char* columna; // of PROPUSUA
};
inline constexpr ProductoMaestro kProductosMaestro[] = {
    {1, 8, "F29"}, {4, 10, "FUT"}, {7, 7, "P01"}, {17, 9, "CER"}, {31, 6, "F22"}};

inline int16_t productoDeColumna(const char* columna)
{
    for (const ProductoMaestro& p : kProductosMaestro)
        if (QLatin1String(p.columna) == QLatin1String(columna))
            return p.producto;
    return 0;
}

// The products whose CAMPO5 position holds "1"; none when CAMPO5 is shorter than 32.
std::vector<int16_t> productosMarcados(const QString& campo5);

} // namespace vt::adminimport
