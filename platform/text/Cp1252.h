#pragma once
// Windows-1252 (the Western "ANSI" code page) for the files that peer programs and the tax
// authority read or write: DBF tables, the upload file, package texts, INI files.
//
// Bytes 0x00-0x7F and 0xA0-0xFF are Latin-1; 0x80-0x9F carry the code page's own characters
// (euro sign, typographic quotes, dashes, Š, Œ, Ž, ...). The five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control characters of the same number,
// as Windows does, so every byte survives a round trip.

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

namespace vt::text {

QString fromCp1252(const QByteArray& bytes);

// Each UTF-16 unit gives one byte, so fixed-width layouts keep their widths; a character the
// code page lacks (and each half of a surrogate pair) becomes '?'.
QByteArray toCp1252(const QString& text);

// The byte of one character, or '?' when the code page lacks it.
char toCp1252(QChar c);
QChar fromCp1252(char byte);

// True when every character of text has a byte in the code page.
bool fitsCp1252(const QString& text);
// The characters of text the code page lacks, in their order; a character outside the Basic
// Multilingual Plane (an emoji) is one entry of both its UTF-16 halves.
QStringList charactersOutsideCp1252(const QString& text);
// The first character of `after` the code page lacks that `before` did not already hold (each
// one counted as often as it occurs): what an edit or a conversion brought in; empty when none.
QString newCharacterOutsideCp1252(const QString& after, const QString& before);

} // namespace vt::text
