#pragma once
// The client of the parameters web service: asks TraerLstTipoParam for a span of months and
// stores every value received as a parameter of its type, year and month (ADM_PARAMETRO).
//
// The call is a SOAP 1.1 POST with a time-out. A record that cannot be read ends the fetch
// with False, the records before it stored; an answer that is no SOAP answer, or one larger or
// deeper than the limits below, stores nothing.
// The service's numbers are read in its own invariant form ("29000.12"), whatever the
// workstation's number format. Known type codes: "UF" (1), "UTM" (2) and "IPC" (3); records of
// any other code are skipped rather than stored under type 0. Failures
// return False and leave their text in lastError(); the caller tells the user.

#include "admin/AdminCollection.h"
#include "admin/WSParametro.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

class WSLstParametro {
public:
    QString Tipo;
    int16_t MesFin = 0;
    int16_t MesIni = 0;
    int16_t AnioFin = 0;
    int16_t AnioIni = 0;

    // Fetches MesIni/AnioIni to MesFin/AnioFin and stores the values (busy cursor meanwhile).
    bool TraerPorPeriodo();
    // Fetches January 2014 to Mes/Anio and stores the values.
    bool TraerHasta(int16_t Mes, int16_t Anio);

    std::shared_ptr<WSParametro> Add(int16_t Anio, int16_t Mes, double Valor, const QString& Tipo,
                                     const QString& sKey = QString());
    std::shared_ptr<WSParametro> Item(const QVariant& vntIndexKey) const;
    int Count() const { return col_.count(); }
    bool Remove(const QVariant& vntIndexKey);

    // Time-out of the call; by default the "TIMEOUT" seconds of section "INTERNET" of
    // BVREEL.INI, 30 seconds when that is missing or not above 0.
    void setTimeoutMs(int ms) { timeoutMs_ = ms; }
    QString lastError() const { return lastError_; }
    // Values stored by the last fetch.
    int storedCount() const { return stored_; }

    // The SOAP envelope of one call.
    static QByteArray envelope(const QString& ns, int16_t mesIni, int16_t anioIni, int16_t mesFin, int16_t anioFin,
                               const QString& tipo);
    struct Registro {
        int16_t idTpa = 0;
        int16_t anio = 0;
        int16_t mes = 0;
        double valor = 0;
    };
    // Limits of an answer, far above a real one (some hundred records, eight levels deep): a
    // larger or deeper answer is refused like a malformed one, nothing stored.
    static constexpr int MaxAnswerBytes = 4 * 1024 * 1024;
    static constexpr int MaxAnswerDepth = 64;
    // Reads the records of an answer; false with the reason in error when the answer cannot be
    // read, registros then holding the records read before the fault. Records of unknown type
    // codes are left out.
    static bool leeRespuesta(const QByteArray& xml, std::vector<Registro>& registros, QString& error);

private:
    bool trae();
    bool guarda(const std::vector<Registro>& registros);

    vt::admin::AdminCollection<WSParametro> col_;
    int timeoutMs_ = 0;
    QString lastError_;
    int stored_ = 0;
};
