#pragma once
// State of the sales book's totals that printing and consolidation read: the posting summary of
// the last month summary computed and the captions of the month's total columns.

#include <QString>
#include <array>
#include <cstdint>

// The posting summary of the sales book ("CENTRALIZACION DEL LIBRO DE VENTAS"): the scope of the
// last summary, then seven accounts; the first three keep the debit first, the last four the
// credit first. Amounts are magnitudes, but the customers' amount may fall below 0.
struct CentralizacionVentas {
    int16_t nFiltroSuc = 0; // 1 = one establishment
    double ndClientesDebe = 0;
    double ndClientesHaber = 0;
    double ndCredEspDebe = 0;
    double ndCredEspHaber = 0;
    double ndIvaIrrecDebe = 0;
    double ndIvaIrrecHaber = 0;
    double ndIngresosHaber = 0;
    double ndIngresosDebe = 0;
    double ndIvaDebFiscalHaber = 0;
    double ndIvaDebFiscalDebe = 0;
    double ndOtrosImptosHaber = 0;
    double ndOtrosImptosDebe = 0;
    double ndRetRecargoHaber = 0;
    double ndRetRecargoDebe = 0;
};

namespace vt::session {
struct SalesState {
    CentralizacionVentas gTotalesVentas;
    // Captions of the total columns present in a month, indexes 0 to 8; "*" where none.
    std::array<QString, 9> gColumnasTotalesVta;
};
extern SalesState sales;
} // namespace vt::session

inline CentralizacionVentas& gTotalesVentas = vt::session::sales.gTotalesVentas;
inline std::array<QString, 9>& gColumnasTotalesVta = vt::session::sales.gColumnasTotalesVta;
