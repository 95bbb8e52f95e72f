#pragma once
// The global constants and a taxpayer's settings per product, with their lists, as the Mirenda
// library hands them out.

#include "libraries/Mirenda/MirendaGlobal.h"
#include "libraries/deliverable/Coleccion.h"

#include <QString>
#include <QVariant>

#include <cstdint>

namespace Mirenda {

class MIRENDA_EXPORT Constante {
public:
    int32_t ID_CONST = 0;
    QString CONST_NOMBRE;
    QString Const_Valor;
    QString Const_Tipo;

    bool Traer();
    // Const_Valor read as Const_Tipo says ("INTEGER", "STRING", "DOUBLE", "DATE"); Null when it
    // does not convert.
    QVariant ComoTipo() const;
    // Stores valor as the value of the constant named nombre, creating it with that type.
    bool Actualizar(const QString& nombre, const QString& valor, const QString& tipo);
    // Writes Const_Valor into the row ID_CONST and reloads; never inserts.
    bool Guardar();
};

// Every constant, keyed by name.
class MIRENDA_EXPORT ListConstante : public Vantorel::Coleccion<Constante> {
public:
    void Constantes();

    // Null when the key is already held.
    Ptr Add(int32_t ID_CONST, const QString& CONST_NOMBRE, const QString& Const_Valor, const QString& Const_Tipo,
            const QString& sKey = QString());
};

// A setting of a taxpayer for a product, or for all its products (ID_PROD 0).
class MIRENDA_EXPORT Constante_CP {
public:
    int32_t ID_CONST_CP = 0;
    int32_t ID_CONTRIB = 0;
    int32_t ID_PROD = 0;
    QString CONST_CP_NOMBRE;
    QString Const_CP_Valor;
    QString Const_CP_Tipo;

    bool Traer();
    // As Constante::ComoTipo, but "INTEGER" gives a 16-bit integer.
    QVariant ComoTipo() const;
    // Stores valor as that setting's value, creating it with that type when missing.
    bool Actualizar(int32_t idContrib, int32_t idProd, const QString& nombre, const QString& valor,
                    const QString& tipo);
    // Writes the whole object and reloads it.
    bool Guardar();
};

// A taxpayer's settings, keyed by name.
class MIRENDA_EXPORT ListConstante_CP : public Vantorel::Coleccion<Constante_CP> {
public:
    // The taxpayer's settings for the product and for all products; false after an error.
    bool Constantes_Contrib_Prod(int32_t idContrib, int32_t idProd);

    // Null when the key is already held.
    Ptr Add(int32_t ID_CONST_CP, int32_t ID_CONTRIB, int32_t ID_PROD, const QString& CONST_CP_NOMBRE,
            const QString& Const_CP_Valor, const QString& Const_CP_Tipo, const QString& sKey = QString());
};

} // namespace Mirenda
