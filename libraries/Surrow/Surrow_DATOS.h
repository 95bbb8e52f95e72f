#pragma once
// The administration data import as the Surrow library hands it to other programs: the import
// class with its three methods, whose overwrite question about an existing taxpayer of the older
// master is asked in the yes-to-all dialog. The class lives in a versioned inline namespace, so
// that it is named Importar::Surrow_DATOS by its users while never colliding with the program's
// own class of that name.

#include "libraries/Surrow/SurrowGlobal.h"

#include <QVariant>

#include <memory>

namespace Importar {
inline namespace entrega21 {

class SURROW_EXPORT Surrow_DATOS {
public:
    Surrow_DATOS();
    ~Surrow_DATOS();
    Surrow_DATOS(const Surrow_DATOS&) = delete;
    Surrow_DATOS& operator=(const Surrow_DATOS&) = delete;

    // The older generation's taxpayer master, users and rights. Always true; NomArchResult
    // receives the log's name, Mesg_Final the closing message.
    bool Importar_BV2008(QVariant& Mesg_Final, QVariant& NomArchResult);
    // Taxpayers, representatives and products from a text file; the result is always empty.
    QVariant Importar_Contrib(const QVariant& RutaYArch, QVariant& msgFinal, QVariant& NomArchResult);
    // Users and their products from a text file; as Importar_Contrib.
    QVariant Importar_Usuarios(const QVariant& RutaYArch, QVariant& msgFinal, QVariant& NomArchResult);

private:
    struct Nucleo;
    std::unique_ptr<Nucleo> nucleo_;
};

} // namespace entrega21
} // namespace Importar
