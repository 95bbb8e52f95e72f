#pragma once
// The administration data import: taxpayers, representatives, users and their products carried
// into the administration database from the older generation's tables or from text files, each
// run with a log of every line in the installation's LOGs folder. No method shows a message of
// its own; the caller shows the closing message it hands back.

#include "admin_import/ImportLog.h"

#include <QString>
#include <QVariant>
#include <cstdint>
#include <memory>

namespace vt::db {
class Database;
}

namespace vt::adminimport {
// The question about an existing taxpayer of the older master: the answer codes of MsgYestoall
// (0 no, 1 no to all, 2 yes, 3 yes to all).
class Pregunta {
public:
    virtual ~Pregunta() = default;
    virtual int16_t pregunta(const QString& mensaje) = 0;
};
} // namespace vt::adminimport

namespace Importar {

class Surrow_DATOS {
public:
    // Without a question, an existing taxpayer of the older master is never overwritten.
    explicit Surrow_DATOS(vt::adminimport::Pregunta* pregunta = nullptr);
    ~Surrow_DATOS();
    Surrow_DATOS(const Surrow_DATOS&) = delete;
    Surrow_DATOS& operator=(const Surrow_DATOS&) = delete;

    // Taxpayers ("C"), their legal representatives ("R") and products ("P") from a text file.
    // The result is always empty; NomArchResult receives the log's name, msgFinal the closing
    // message.
    // The older generation's taxpayer master, users and rights (dBASE tables of PAR). Always
    // true; NomArchResult receives the log's name, Mesg_Final the closing message.
    bool Importar_BV2008(QVariant& Mesg_Final, QVariant& NomArchResult);
    QVariant Importar_Contrib(const QVariant& RutaYArch, QVariant& msgFinal, QVariant& NomArchResult);
    // Users ("U") and their products ("P") from a text file; as Importar_Contrib.
    QVariant Importar_Usuarios(const QVariant& RutaYArch, QVariant& msgFinal, QVariant& NomArchResult);

private:
    class Run;
    class UserRun;
    struct Lector;
    // The frame of a text import: the connection, the log, the working year and every line read,
    // a blank line logged, one the layout refuses logged and handed to rechazada.
    void importaTexto(const QString& prefijoLog, const QVariant& RutaYArch, QVariant& msgFinal, QVariant& NomArchResult,
                      Lector& lector);
    int16_t anioTrabajo();
    class OlderMaster;

    vt::adminimport::Pregunta* pregunta_ = nullptr;

    std::unique_ptr<vt::db::Database> Conexion;
    QString RaizInstalacion;
    int16_t AnioTrabajo = 0; // read at the first product line of a run
    QString NomArchLog;
    QString LineaActual;
    vt::adminimport::ImportLog log_;
};

} // namespace Importar
