#pragma once
// State of the sales book's totals that printing and consolidation read: the posting summary of
// the last month summary computed and the captions of the month's total columns.

#include <QString>
#include <array>
#include <cstdint>
#include <map>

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

// The Form 29 feed's sums of the month's national notes of one type with withheld VAT (business
// line only): partial and total withholding.
struct NotasConRetencion {
    double netoParcial = 0;
    double ivaParcial = 0;
    double retenidoParcial = 0;
    double netoTotal = 0;
    double ivaTotal = 0;
    double retenidoTotal = 0;
    int16_t cantidadParcial = 0;
    int16_t cantidadTotal = 0;
};

// What the Form 29 sales-lines dialog shows, as the feed computed it: the fields of gF29Ventas by
// their key names ("ndDocExpCP", "ndMonFacSP_NG", "ndcCanINMUEBLE"...; a missing name is 0),
// whether the month has notes with withheld VAT, the debit (type 1) and credit (type 2) notes'
// sums, and the partial withholding of class CP purchase invoices (type 5).
struct FigurasF29Ventas {
    std::map<QString, double> gF29Ventas;
    bool existenVentasConRetencion = false;
    NotasConRetencion notasDebito;
    NotasConRetencion notasCredito;
    double parcialNeto = 0;
    double parcialIva = 0;
    double parcialRetenido = 0;
};

namespace vt::session {
struct SalesState {
    // The Form 29 sales line the sales-lines dialog opens on, set by its opener: the code as text,
    // its Form 29 line and the window's caption.
    QString gCodigoF29Ventas;
    int16_t gLineaF29Ventas = 0;
    QString gTituloF29Ventas;
    CentralizacionVentas gTotalesVentas;
    // Captions of the total columns present in a month, indexes 0 to 8; "*" where none.
    std::array<QString, 9> gColumnasTotalesVta;
};
extern SalesState sales;
} // namespace vt::session

inline QString& gCodigoF29Ventas = vt::session::sales.gCodigoF29Ventas;
inline int16_t& gLineaF29Ventas = vt::session::sales.gLineaF29Ventas;
inline QString& gTituloF29Ventas = vt::session::sales.gTituloF29Ventas;
inline CentralizacionVentas& gTotalesVentas = vt::session::sales.gTotalesVentas;
inline std::array<QString, 9>& gColumnasTotalesVta = vt::session::sales.gColumnasTotalesVta;
