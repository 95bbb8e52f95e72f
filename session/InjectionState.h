#pragma once
// State of the injection of the import assistant's files: the kind of the file taken last (the
// main window opens its book afterwards), the progress step of the file being loaded, the
// injection window's cancel switch, which the loaders read after each record, and the last
// database outcome of the support routines.

#include <QString>
#include <cstdint>

namespace vt::session {
struct InjectionState {
    int16_t gTipoUltimoArchivoInyectado = 0;
    int32_t gPasoAvanceImportacion = 1;
    bool bCancel = false; // the injection window's cancel switch
    // Records of the file being loaded that its loader marked as loaded.
    int32_t registrosCargados = 0;
    // Outcome of the last database call of the injection's support routines and loaders: 0 and
    // empty after success.
    double gNumErrImport = 0;
    QString gDesErrImport;
};
extern InjectionState injection;
} // namespace vt::session

inline auto& gTipoUltimoArchivoInyectado = vt::session::injection.gTipoUltimoArchivoInyectado;
inline auto& gPasoAvanceImportacion = vt::session::injection.gPasoAvanceImportacion;
inline double& gNumErrImport = vt::session::injection.gNumErrImport;
inline QString& gDesErrImport = vt::session::injection.gDesErrImport;
