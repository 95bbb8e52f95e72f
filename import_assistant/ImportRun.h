#pragma once
// The import run of page 10: a fresh canonical database for the process, the engine's import
// with progress and stop, the registry states 1 then 2 or 3, and the assistant's own checks of
// the records against the process period (and, for purchases, the document dates and origins)
// with the marking of the records that fail. Each step reached is written to LogWz.log.

#include "import_assistant/Engine.h"
#include "import_assistant/Registry.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

class Aplicacion;
class WzCallBack;

namespace vt::db {
class Database;
}

// Calendar-month boundaries from a document date to the first day of the process month;
// negative when the document lies in a later month.
int mesesHastaProceso(const QDate& documento, int mesProceso, int anoProceso);

// The editor's check of one field: sets malo for "Mes", "Año", "Fecha Documento" and "Tipo
// Documento" as the run's checks would; never clears it; Ventana 0 changes nothing.
void ValidaMesAno(int Ventana, const QString& Dato, int mesano, bool& malo, const QString& Fechas,
                  const QString& Origen, int mesProceso, int anoProceso);

namespace vt::ia {

// Error codes of the run's own checks.
inline constexpr int kErrorPeriodo = 18169;
inline constexpr int kErrorFecha = 18230;
inline constexpr int kErrorTipoExtranjero = 18149;

struct RevisionRegistros {
    int periodo = 0;    // records marked 18169
    int fecha = 0;      // records marked 18230
    int tipo = 0;       // records marked 18149
    int contDfl = 0;    // purchases with credit three or more months old
    QStringList fallas; // statements the database refused
    int marcados() const { return periodo + fecha + tipo; }
};

// Checks every record of the record table and marks the ones listed, through the canonical
// database (alias "ICN"). libro is the book kind code.
RevisionRegistros RevisaYMarca(vt::db::Database& icn, const QString& tablaRegistros, int libro, int mesProceso,
                               int anoProceso);

// The run log: rewritten by each run, one line per step reached.
class LogCorrida {
public:
    explicit LogCorrida(const QString& path) : path_(path) {}
    bool inicia(const QDate& hoy);
    void paso(const QString& tag);
    QString ultimo() const { return ultimo_; }

private:
    QString path_;
    QString ultimo_;
};

// What the run asks of its page while it works.
class VistaCorrida {
public:
    virtual ~VistaCorrida() = default;
    virtual void detenerHabilitado(bool on) = 0;
    virtual void procesando(bool on) = 0;
};

struct DatosCorrida {
    IdentidadProceso id; // taxpayer, agreement, template, book and period; name and folder are set here
    QString archivo;     // source path
    Plantilla plantilla;
    QString rutaParam; // TolmarPAWZ21.MDB
    QString logPath;   // LogWz.log in the program folder
};

struct ResultadoCorrida {
    bool preparada = false; // reached the engine's import
    bool detenida = false;
    int estado = 0; // last state registered; 0 when none
    QString canonica;
    QString tabla; // first record table
    bool bdDinamicaAbierta = false;
    RevisionRegistros revision;
};

// The whole run. A preparation step that fails is reported with its tag and the run stops with
// the process as the last registration left it; a refused check or mark is reported and the
// process registered with state 2.
ResultadoCorrida CorreImportacion(Aplicacion& app, ImpArchivo& imp, WzCallBack& callBack, const DatosCorrida& datos,
                                  VistaCorrida* vista);

} // namespace vt::ia
