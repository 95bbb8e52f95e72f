#pragma once
// The Form 29 sections of a period: their names in the main window's section list and the
// size the main window keeps in that period.

#include <QSize>
#include <QStringList>
#include <cstdint>

namespace vt::shell {

// The section names of a period, leading blanks included; six, or seven from 202001.
QStringList sectionNames(int mes, int anio);
// The main window's fixed size in twips (width, height).
QSize mainWindowTwips(int mes, int anio);
// Twips to pixels at 96 dots per inch (15 twips a pixel).
inline int twipsToPixels(int twips) { return twips / 15; }

} // namespace vt::shell

namespace vt::shell {

// The first line of the withdrawals notice of the Form 29 print: the line of code 62 of the
// period (lineOfCode62 from the line-and-code table, used from 201503).
QString withdrawalsLine(int mes, int anio, int lineOfCode62);
// Whether the print must first ask for the total of withdrawals: before 201704, under the 14 bis
// regime, with the total still -1.
bool withdrawalsPending(int mes, int anio, int16_t regimen14Bis, double totRetiros);

} // namespace vt::shell
