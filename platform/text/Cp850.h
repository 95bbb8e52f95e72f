#pragma once
// Code page 850 (the multilingual "OEM" page of MS-DOS) for source texts written by DOS
// programs: the import assistant reads them as "DOS" files and shows them, like Windows does,
// converted character for character to the ANSI reading.
//
// Bytes 0x00-0x7F are ASCII; 0x80-0xFF carry the code page's accented letters, box-drawing
// characters and signs. Every byte has a character, so every byte survives a round trip.

#include <QByteArray>
#include <QChar>
#include <QString>

namespace vt::text {

QString fromCp850(const QByteArray& bytes);
QChar fromCp850(char byte);

// Each UTF-16 unit gives one byte; a character the code page lacks becomes '?'.
QByteArray toCp850(const QString& text);
char toCp850(QChar c);

// The OEM-to-ANSI conversion of a text that was read as Windows-1252 although its bytes were
// code page 850: each character goes back to its byte and is read again as code page 850.
QString oemToAnsi(const QString& readAsCp1252);

} // namespace vt::text
