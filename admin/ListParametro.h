#pragma once
// The parameter values of a year, a type or the periods around a year (ADM_PARAMETRO),
// keyed by ID_PAR in plain digits. Fills append to mCol and never clear it; a row whose key
// is already there is skipped quietly.

#include "admin/AdminCollection.h"
#include "admin/Edition.h"
#include "admin/Parametro.h"

#include <QVariant>

#include <functional>
#include <memory>

namespace vt::db {
class Database;
}

class ListParametro : public vt::admin::AdminList<Parametro> {
public:
    // The older edition shows the error of every fill, ends a fill at a key already held (with
    // the collection's message) and keeps the stored values of 2013.
    vt::admin::Edition edicion = vt::admin::Edition::Current;

    ListParametro() = default;
    explicit ListParametro(vt::admin::Edition e) : edicion(e) {}

    void Parametros();
    void ParametrosAnioTipo(int16_t Anio = 0, int16_t Tipo = 0);
    void ParIPCOCTNOVDICAnt(int16_t Anio = 0, int16_t Tipo = 0);
    void ParUTMDICAnt(int16_t Anio = 0, int16_t Tipo = 0);
    void ParUTMDIC(int16_t Anio = 0, int16_t Tipo = 0);
    void ParXAnioTipoy2Ant(int16_t Anio = 0, int16_t Tipo = 0);
    void ParXAnioTipoy1Pos(int16_t Anio = 0, int16_t Tipo = 0);
    // The UF, UTM and IPC values (types 1 to 3) of the years Desde to Hasta, quietly.
    void ValoresMensuales(int16_t Desde, int16_t Hasta);
    // The rows ValoresMensuales keeps in the current edition (quietly, a held key skipped, ended
    // at a row that does not convert), in its order and with its corrections, handed to perRow
    // one by one and not kept: for a caller that only folds them into a table. False when the
    // database could not be read (a row that does not convert ends the pass, and is no failure).
    bool RecorreValoresMensuales(int16_t Desde, int16_t Hasta, const std::function<void(const Parametro&)>& perRow);

    // Null when the key is already present.
    std::shared_ptr<Parametro> Add(double ID_PAR, int16_t ID_TPA, int16_t PAR_ANIO, int16_t PAR_MES, double PAR_VALOR,
                                   int16_t PAR_REAL, const QString& sKey = QString());

    void useConnection(vt::db::Database* db) { shared_ = db; }

private:
    enum class Periodo { Anio, OctNovDicAnt, DicAnt, Dic, Anio2Ant, Anio1Pos };
    void llena(Periodo periodo, int16_t Anio, int16_t Tipo, bool muestraError);
    void llenaConSql(const QString& sql, const QVariantList& params, bool muestraError);
    void corrige(Parametro& p) const;

    vt::db::Database* shared_ = nullptr;
};
