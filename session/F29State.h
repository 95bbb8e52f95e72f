#pragma once
// State of the open period's Form 29: the alias managers of the Form 29 database and of the PPM
// work database, the month record, the current Form 29 field, the code 544 percentage and the
// month record's field names.

#include "common/MonthArray.h"
#include "platform/db/Recordset.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace vt::db {
class AliasManager;
}

namespace vt::session {
struct F29State {
    // Alias manager of the Form 29 database of the year (alias gAliasF29) and of the PPM work
    // database (alias "PPMMIN"); created on first use.
    std::unique_ptr<vt::db::AliasManager> gGestorBDF29;
    std::unique_ptr<vt::db::AliasManager> gGestorBDPPM;
    QString gAliasF29 = QStringLiteral("FORM29");
    QString gPrefijoBDF29 = QStringLiteral("TOLF29");
    // The working month's row of F29_mm, editable, open while the period is open.
    vt::db::Recordset gRsF29;
    // Current Form 29 field: the code whose detail dialog opens (-1 on page load), its line, the
    // line's current amount as text (always ending in one blank) and the page open (-1 none).
    int16_t gCodigoF29 = -1;
    int16_t gLineaF29 = 0;
    QString gMontoLineaF29;
    int16_t gPaginaF29 = -1;
    // The detail-lock switch of the older layout's detail dialogs and steps (0 or -1): the main
    // window sets it to 0 when it starts.
    int16_t gBloqueoDetalleF29 = 0;
    // Help context a detail dialog takes when it loads.
    int16_t gContextoAyudaF29 = 0;
    // Code 544 percentage of the month (0.63, 0.39, 0.2965 or the bracket percentage).
    double gPorcentajeCod544 = 0;
    // Position of the fuel tax dialog's percentage list (Dbx52's CmbPor) carried in from the
    // previous month's close when a period opens (before 2011-02 also left by the dialog's close
    // for the month close; from then on the month's own choice is its bracket row); 99 none. The
    // dialog takes it when it loads, where the month has no bracket of its own.
    int16_t posicionCmbPor544 = 99;
    // The single-row code 544 dialog's values (Dbx63): the amount it is given and the credit it
    // last stored (the purchases book puts it back to 0 when it deletes documents).
    double COD544 = 0;
    double Muestra544 = 0;
    // The page-3 notices open (Msg2, Msg5, Msg7, Msg8) and the error window open.
    bool gMsg2Abierto = false;
    bool gMsg5Abierto = false;
    bool gMsg7Abierto = false;
    bool gMsg8Abierto = false;
    bool gMsgErrorAbierto = false;
    // State of the upload dialog: 1 while it runs, 2 cancelled or the file rejected.
    int16_t gEstadoGeneraF29 = 0;
    // Column names of the month record, positions 1 to 228.
    vt::IndexedArray<QString, 1, 228> gNombresCamposF29;
    // The automatic recalculation the main window's menu toggles; off when a taxpayer opens or
    // closes.
    bool gRecalculoAutomatico = false;
    // The month (its Form 29 file and period) whose last recalculation a failure stopped, its
    // totals left behind; empty when none. A work whose writes are rolled back puts it back too.
    QString recalculoPendiente;
    // The month (as recalculoPendiente) whose feed from its books stored nothing: its record may
    // still hold figures of documents its books no longer have. Cleared only by a feed of every
    // book that is stored; a work whose writes are rolled back puts it back.
    QString alimentacionPendiente;
    // Month-record columns the form printing and its HTML copy read by position (0 to 182 used).
    vt::IndexedArray<QString, 0, 189> gCamposF29;

    F29State();
    ~F29State();
    F29State(F29State&&) noexcept;
    F29State& operator=(F29State&&) noexcept;
};
extern F29State f29;
} // namespace vt::session

inline auto& gGestorBDF29 = vt::session::f29.gGestorBDF29;
inline auto& gGestorBDPPM = vt::session::f29.gGestorBDPPM;
inline auto& gAliasF29 = vt::session::f29.gAliasF29;
inline auto& gPrefijoBDF29 = vt::session::f29.gPrefijoBDF29;
inline auto& gRsF29 = vt::session::f29.gRsF29;
inline auto& gCodigoF29 = vt::session::f29.gCodigoF29;
inline auto& gLineaF29 = vt::session::f29.gLineaF29;
inline auto& gMontoLineaF29 = vt::session::f29.gMontoLineaF29;
inline auto& gPaginaF29 = vt::session::f29.gPaginaF29;
inline auto& gBloqueoDetalleF29 = vt::session::f29.gBloqueoDetalleF29;
inline auto& gContextoAyudaF29 = vt::session::f29.gContextoAyudaF29;
inline auto& gPorcentajeCod544 = vt::session::f29.gPorcentajeCod544;
inline auto& gNombresCamposF29 = vt::session::f29.gNombresCamposF29;
inline auto& gRecalculoAutomatico = vt::session::f29.gRecalculoAutomatico;
inline auto& gCamposF29 = vt::session::f29.gCamposF29;
inline auto& gEstadoGeneraF29 = vt::session::f29.gEstadoGeneraF29;
inline auto& gMsg2Abierto = vt::session::f29.gMsg2Abierto;
inline auto& gMsg5Abierto = vt::session::f29.gMsg5Abierto;
inline auto& gMsg7Abierto = vt::session::f29.gMsg7Abierto;
inline auto& gMsg8Abierto = vt::session::f29.gMsg8Abierto;
inline auto& gMsgErrorAbierto = vt::session::f29.gMsgErrorAbierto;
