#pragma once
// The engine host: Aplicacion opens the assistant's databases under aliases ("IPLP", "IPLD",
// "PARAM", "ICN", "IMPORT"), closes them, shows the engine's errors and answers its questions
// for folders; WzCallBack carries the counters the engine fills while it imports and writes
// them, with elapsed and remaining time, onto the import page.
//
// The program folder lies directly under the installation root: PAR and RUTS are its siblings.

#include "platform/db/AliasManager.h"

#include <QString>

#include <cstdint>
#include <utility>

// The engine's error object: number 0 when there is no error.
struct ErrorMotor {
    int number = 0;
    QString description;
    QString source;
    QString detail;
    void clear() { *this = ErrorMotor{}; }
};

class Aplicacion {
public:
    // programFolder empty: the program folder in force (vt::folders).
    explicit Aplicacion(const QString& programFolder = QString());

    // Opens "IPLP", "IPLD" and "PARAM" from PAR; each failure is shown ("Fallo en retorno de
    // AddDB para la base de datos " + alias, titled with the error's source) and the next goes on.
    void InitBDPermanente();
    // Closes "IPLP" and "IPLD"; an alias that never opened is no failure.
    void TermBDPermanente();
    void InitBDDinamica(const QString& cPathBase, const QString& cAlias);
    void TermBDDinamica(const QString& cAlias);

    // Shows cMensaje (OK only) titled with the error's source.
    void DisplayError(const ErrorMotor& error, const QString& cMensaje);

    // "PATHPAR" (any letter case): the PAR folder; "PATHAPP": the installation root; else empty.
    QString Param(const QString& cNombre) const;

    // The database list. database(alias) of an alias not open fails every call with 3420.
    vt::db::AliasManager& oCon() { return oDBs_; }
    vt::db::Database& db(const QString& alias) { return *oDBs_.database(alias); }
    bool isOpen(const QString& alias) const { return oDBs_.isOpen(alias); }

    QString programFolder() const { return programFolder_; }
    QString parFolder() const;
    QString rootFolder() const;
    // RUTS/<first eight characters of rut> under the root.
    QString taxpayerFolder(const QString& rutContr) const;

    ErrorMotor oErr;

private:
    QString programFolder_;
    vt::db::AliasManager oDBs_;
};

// What WzCallBack writes on: the import page's labels lblAvance(1) to lblAvance(6).
class VistaAvance {
public:
    virtual ~VistaAvance() = default;
    virtual void setAvance(int index, const QString& text) = 0;
};

class WzCallBack {
public:
    bool bCancelar = false;
    int32_t lPasos = 0;
    double dByteTotal = 0;
    double dByteAvance = 0;
    int32_t lRegMalos = 0;
    int32_t lRegBuenos = 0;
    // 1: the import page's labels; any other value: none.
    int16_t nPasoAviso = 0;

    void setVista(VistaAvance* vista) { vista_ = vista; }

    void Inicio();
    void Avance();
    void Termino();

private:
    void show(int index, const QString& text);
    VistaAvance* vista_ = nullptr;
    float inicio_ = 0;
};

// The clock in seconds since midnight, single precision, as the engine's timings read it.
float relojSegundos();

// A duration as "h hr. m min. s seg. ", each part left out when 0 (3661 s: "1 hr. 1 min. 1 seg. ").
QString textoDuracion(double segundos);
// Elapsed and remaining texts from the bytes to process, the bytes processed and the clock
// at the start and now; remaining is empty while no byte has been processed.
std::pair<QString, QString> MuestraTiempos(double total, double avance, float inicio, float ahora);
