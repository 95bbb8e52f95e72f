#pragma once
// The Form 29 sections of a period: their names in the main window's section list and the
// size the main window keeps in that period.

#include <QSize>
#include <QStringList>

namespace vt::shell {

// The section names of a period, leading blanks included; six, or seven from 202001.
QStringList sectionNames(int mes, int anio);
// The main window's fixed size in twips (width, height).
QSize mainWindowTwips(int mes, int anio);
// Twips to pixels at 96 dots per inch (15 twips a pixel).
inline int twipsToPixels(int twips) { return twips / 15; }

} // namespace vt::shell
