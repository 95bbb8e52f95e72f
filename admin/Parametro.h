#pragma once
// One monthly economic parameter (ADM_PARAMETRO): the UF, UTM, IPC points or an update factor
// of one type, year and month.
//
// Each operation opens its own administration connection, unless the caller lends one with
// useConnection() so that the operation joins the caller's transaction. Database errors are
// shown (critical icon, program title) and give False; GuardarParametroTipoMesAnio shows
// nothing and leaves its error in lastError().

#include "common/MonthArray.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"

#include <QString>
#include <QVariantList>

#include <cstdint>
#include <optional>

namespace vt::db {
class Recordset;
} // namespace vt::db

class Parametro {
public:
    double ID_PAR = 0;
    int16_t ID_TPA = 0;
    int16_t PAR_ANIO = 0;
    int16_t PAR_MES = 0;
    double PAR_Valor = 0;
    int16_t PAR_REAL = 0;

    bool Traer();
    bool TraerMesAnio();
    // Writes months 0 (types 4 and 6 only) to 12 of a year and type: updates the rows that
    // exist (keeping their PAR_REAL), inserts the others with PAR_REAL 1.
    bool GuardarUTMFACTOR(int16_t Anio, int16_t Tipo, const vt::IndexedArray<double, 0, 12>& valor_mes);
    // The same for the months that have a value only; the others are left as stored.
    bool GuardarUTMFACTOR(int16_t Anio, int16_t Tipo, const vt::IndexedArray<std::optional<double>, 0, 12>& valor_mes);
    bool GuardarParametroTipoMesAnio(int16_t anio, int16_t tipo, int16_t mes, double valor);
    bool Guardar();
    // The class library's edition of writing one month: under the month rule of Guardar, inserts the
    // row when none of ID_TPA, PAR_ANIO and PAR_MES exists (taking its key), otherwise updates every
    // such row with the five values; then reloads when ID_PAR is above 0.
    bool GuardarXMesTipoAnio();
    bool Actualizar();
    bool Eliminar(int32_t ID_PAR);

    // Lends a connection (null: each operation opens its own again).
    void useConnection(vt::db::Database* db) { shared_ = db; }
    const vt::db::Error& lastError() const { return lastError_; }
    // Loads the current row of a statement over ADM_PARAMETRO's columns in table order; false
    // with err set (nothing shown) when a column does not convert, the columns before it loaded.
    bool readRow(const vt::db::Recordset& rs, vt::db::Error& err);
    bool readRow(const vt::db::Database::RowView& row, vt::db::Error& err);

    // Whether the month rule lets a row of this type and month be written.
    static bool mesSeGraba(int16_t tipo, int16_t mes);

private:
    bool fail(const vt::db::Error& err, bool show = true);
    // The first row of the table WHERE where; no row gives false quietly.
    bool traerFila(const QString& where, const QVariantList& params);
    bool guardarMeses(int16_t Anio, int16_t Tipo, const vt::IndexedArray<std::optional<double>, 0, 12>& valores);

    vt::db::Database* shared_ = nullptr;
    vt::db::Error lastError_;
};
