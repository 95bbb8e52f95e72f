#pragma once
// A user of the office as the Mirenda library hands it out: the fields of the administration's
// user, read and written through the program's own class (admin/Usuario.h).

#include "libraries/Mirenda/MirendaGlobal.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <cstdint>

namespace Mirenda {

class MIRENDA_EXPORT Usuario {
public:
    int32_t Id_Usuario = 0;
    int16_t ID_TIPOUSR = 0;
    int32_t ADM_ID_USUARIO = 0;
    QString USR_RUT;
    QString USR_NOMBRE;
    QString USR_PATERNO;
    QString USR_MATERNO;
    QString USR_LOGIN;
    QString USR_CLAVE; // the stored hash after Traer
    QString USR_CORREO;
    QDateTime USR_FECHA_CREACION;
    int16_t USR_ESTADO = 0;
    QString USR_PREGUNTA;
    QString USR_RESPUESTA;
    QVariant USR_FECHA_ULT_MODIF; // a date-time or Null

    // Loads the user Id_Usuario; false when there is none (a database error is shown).
    bool Traer();
};

} // namespace Mirenda
