#pragma once
// The form fonts dialog's rules apart from its window: the families of pre-printed forms, the font
// list it offers, the entry it shows for a family's current font, and the store of a new entry
// in the chosen printer's sections of BVPRTIMP.ini and BVREEL.ini.

#include "printing/page/PrtWin.h"

#include <QString>
#include <QStringList>
#include <array>

namespace vt::printing {

// A family of pre-printed forms: its check box, its label, the check box's caption and its key.
struct FamiliaFormulario {
    const char* check;
    const char* label;
    const char* caption;
    const char* clave;
};
// In the order the entries are written.
inline constexpr std::array<FamiliaFormulario, 4> kFamiliasFormulario{{
    {"CHKF22", "lblF22", "Formulario 22 (Pre-impreso)", "Formulario 22"},
    {"CHKF29", "lblF29", "Formulario 29 (Pre-impreso)", "Formulario 29"},
    {"CHK2514", "lblF2514", "Formulario 2514 (Pre-impreso)", "Formulario 2514"},
    {"CHKDECJUR", "lblDecJur", "Declaraciones Juradas de Certificados", "Declaraciones Juradas"},
}};

// Each name once (exact comparison) in the order given, at most 250. A name the settings files
// cannot hold (a character outside Windows-1252) is left out: it would not read back.
QStringList formFontNames(const QStringList& familias);
// A printer font with its own pitch ("CPI" in its name, any case) takes no size.
bool fontTakesSize(const QString& nombre);
// The text shown for a family's current font: the name alone for a size below 8.
QString fontLabel(const FuenteFormulario& fuente);
// The entry written: "name, size", or the name alone when no size applies.
QString fontEntry(const QString& nombre, const QString& tamano, bool conTamano);
// Writes the entry under each key in the printer's section of BVPRTIMP.ini, then of BVREEL.ini
// (the file the prints read). The file whose write failed or did not read back; empty on success.
QString storeFormFont(const QString& impresora, const QStringList& claves, const QString& valor);

} // namespace vt::printing
