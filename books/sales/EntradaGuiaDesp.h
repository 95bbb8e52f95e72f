#pragma once
// Rules of the dispatch-guide entry dialog that need no window: the number proposed for a guide,
// the duplicate check of a changed guide, the check of a typed day and the checks that OK makes
// after the save.

#include "books/sales/GuiasDespacho.h"

#include <QString>
#include <cstdint>

namespace vt::books::sales {

// The highest guide number of the type and electronic flag to continue from, plus 1; with
// `anioAnterior` the previous year's books answer when this year has none. A failed look-up
// proposes 1.
double numeroSugeridoGuia(int32_t nlNumItemSuc, int16_t nbTipoDoc, bool bDocE, bool anioAnterior);

enum class RevisionNumeroGuia {
    Sigue,     // unchanged, or no other guide has it
    Duplicado, // another guide of the year has the type, number and flag
    Fallo,     // the look-up failed: its text is in gMensaje
};
// Whether the guide may be saved with the type, number and electronic flag: a guide whose type,
// trimmed number or flag differ from `reg` is looked up over the year's guides.
// The number a refused guide is given instead: the next of its establishment, or the next of the
// company when that is the refused number again.
double numeroTrasDuplicadoGuia(int32_t nlNumItemSuc, int16_t nbTipoDoc, bool bDocE, const QString& rechazado);
RevisionNumeroGuia revisarNumeroGuia(const RegVtaGuiaDesp& reg, int16_t nbTipoDoc, const QString& numero, bool bDocE,
                                     const QString& rut);

// The typed day against the days listed: empty when valid; `numerico` tells the message of a
// text that is no number (error icon) from the others (information icon).
QString revisarDiaGuia(const QString& texto, int diasListados, bool& numerico);

// The RUT values a guide cannot carry: the zero RUT in any of its forms.
bool rutGuiaIncorrecto(const QString& rut);

// OK's checks after the save, in order: the number, the RUT, the amount. Empty when they pass;
// otherwise `campo` says which field takes the focus (0 number, 1 RUT, 2 amount).
QString revisarGuiaAceptada(double numero, const QString& rut, double monto, int& campo);

} // namespace vt::books::sales
