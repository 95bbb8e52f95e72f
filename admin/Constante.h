#pragma once
// The global constants (ADM_CONSTANTE) and their list, keyed by name.

#include "admin/AdminCollection.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>

class Constante {
public:
    int32_t ID_CONST = 0;
    QString CONST_NOMBRE;
    QString Const_Valor;
    QString Const_Tipo;

    bool Traer();
    // Const_Valor read by Const_Tipo: "INTEGER" a Double cut down to a whole number, "STRING" the
    // text, "DOUBLE" a Double, "DATE" a date-time (all through the regional settings); any
    // other type the empty text. A value that does not convert gives Null.
    QVariant ComoTipo() const;
    // Stores value as the value of the constant of that name, creating it with that type.
    bool Actualizar(const QString& nombre, const QString& valor, const QString& tipo);
    // Writes Const_Valor (normalised as a number: "1.234,5" is stored "1234.5") into the row
    // ID_CONST and reloads; never inserts.
    bool Guardar();
};

class ListConstante : public vt::admin::AdminList<Constante> {
public:
    // Appends every constant by ID_CONST, keyed by name; never empties the list.
    void Constantes();

    std::shared_ptr<Constante> Add(int32_t ID_CONST, const QString& CONST_NOMBRE, const QString& Const_Valor,
                                   const QString& Const_Tipo, const QString& sKey = QString());
};
