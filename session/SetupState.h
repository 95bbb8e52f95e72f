#pragma once
// What the set-up assistant is opened on: the main window fills it before showing the assistant,
// which reads it and keeps the branch being set up and the definitions version in it.

#include <QString>
#include <cstdint>

struct DatosAsistente {
    QString sCarpetaRut;            // taxpayer folder under Ruts (the eight-digit RUT number)
    QString sDigitoVerificador;     // the RUT's check digit (one character)
    int16_t nAnoAsistente = 0;      // working year
    int16_t nMesAsistente = 0;      // working month, 1 to 12
    QString sCodSucursalAsistente;  // code of the branch set up in the branch steps
    int16_t nVersionDefinicion = 0; // definitions version read at opening (0 without a row)
};

namespace vt::session {
struct SetupState {
    DatosAsistente gDatosAsistente;
};
extern SetupState setup;

// Fills the assistant's context from the open taxpayer and period (folder, the 12th character of
// the dotted RUT, year and month), as every opener does before showing the assistant.
void fillSetupContext();
} // namespace vt::session

inline DatosAsistente& gDatosAsistente = vt::session::setup.gDatosAsistente;
