#pragma once
// The name/value store through which printed forms receive their variable texts, and the printed
// texts of the older-layout Form 29 codes.

#include <QString>
#include <QVector>
#include <array>
#include <cstdint>

struct VarImpresion {
    QString Nombre;
    QString Valor;
};

// Entries at positions 1..Cantidad (position 0 is never used); at most 1,499 are stored.
struct TablaImpresion {
    static constexpr int kPosiciones = 1500;
    int16_t Cantidad = 0;
    std::array<VarImpresion, kPosiciones + 1> Var;
};

namespace vt::session {
struct PrintState {
    // The program's one store; empty at start and never emptied by the program.
    TablaImpresion gImpresionF29;
    // Printed texts of the older-layout Form 29 codes, filled by the Form 29 print preparation.
    QVector<QString> gNombresImpresionF29;
    // Kind of job of the print dialog (5 the Form 50) and where a Form 50 print comes from (1 the
    // withholdings book, 0 the consolidation).
    int16_t gTipoImpresion = 0;
    int16_t gImprimeF50Retenciones = 0;
    // The print dialog's draft choice ("Borrador").
    bool gImpresionBorrador = false;
    // The book print engine's page: orientation (1 portrait, 2 landscape), the standard width of an
    // amount column in cm, and the pages one Form 29 summary of a book takes (1 portrait, 2
    // landscape).
    int16_t gOrientacionImpresora = 1;
    float gAnchoColMonto = 2.6f;
    int16_t gPaginasResumenF29 = 1;
    // The sales book's amount column width in cm (3.0; 2.7 in portrait with four amount columns),
    // and which of its four sections (national, export, receipts, returns) had rows for the
    // establishment printed last.
    float gAnchoColMontoVen = 3.0f;
    std::array<bool, 4> gSeccionesConDatosVen{};
    // Printed text of each Form 29 code (index = code, 0 to 1000; empty before the print data is
    // collected, a zero amount as an empty text).
    QVector<QString> gValoresImpresionF29;
    // The month's national taxed sales by document type (0 invoices, 1 debit notes, 2 credit
    // notes): count, net and VAT.
    std::array<std::array<double, 3>, 3> gVentasActividadF29{};
};
extern PrintState print;
} // namespace vt::session

inline auto& gImpresionF29 = vt::session::print.gImpresionF29;
inline auto& gNombresImpresionF29 = vt::session::print.gNombresImpresionF29;
inline int16_t& gTipoImpresion = vt::session::print.gTipoImpresion;
inline int16_t& gImprimeF50Retenciones = vt::session::print.gImprimeF50Retenciones;
inline bool& gImpresionBorrador = vt::session::print.gImpresionBorrador;
inline int16_t& gOrientacionImpresora = vt::session::print.gOrientacionImpresora;
inline float& gAnchoColMonto = vt::session::print.gAnchoColMonto;
inline int16_t& gPaginasResumenF29 = vt::session::print.gPaginasResumenF29;
inline float& gAnchoColMontoVen = vt::session::print.gAnchoColMontoVen;
inline auto& gSeccionesConDatosVen = vt::session::print.gSeccionesConDatosVen;
inline auto& gValoresImpresionF29 = vt::session::print.gValoresImpresionF29;
inline auto& gVentasActividadF29 = vt::session::print.gVentasActividadF29;
