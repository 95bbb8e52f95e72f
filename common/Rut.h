#pragma once
// RUT check digit, its dotted ("12.345.678-5") and plain ("123456785") forms, and validation.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>

// Check digit ("0".."9" or "K") of a RUT number given with or without its dots.
QString DigitoVerificador(QString numero);
// Toggles between the dotted and the plain form, padding with blanks. conDigito not 0 appends
// the check digit first.
QString FormatoRut(QString rut, int16_t conDigito);
// Toggles between the dotted and the plain form, padding with zeros.
QString RutConSinPuntos(QString rut);
// True when rut is a valid RUT; rutFormateado receives its 12-character dotted form (also when
// the check digit is wrong, but empty after an early failure).
bool ValidaRut(QString rut, QString& rutFormateado);
// The ASCII letters and digits of texto, upper-cased.
QString FiltraCaracteres(const QVariant& texto);
// True when the first character is an ASCII digit or letter.
bool EsAlfanumerico(const QString& caracter);

namespace vt {
// ValidaRut for a number of at most eight digits (the sibling products' form): leading zeros of
// the number do not count; a longer number is refused with formateado empty.
bool validaRutOchoDigitos(QString rut, QString& formateado);
// validaRutOchoDigitos without the formatted text: read in place, nothing built (an import checks
// every record's RUT).
bool isValidEightDigitRut(QStringView rut);
// The RUT number's digits laid out as "NN.NNN.NNN-" (zero-padded to eight digits, extra digits
// in the first group); other characters are left out.
QString rutNumberLayout(QStringView digits);
// The dotted form as the office reads it, from any form of the RUT: "9.876.543-3", without the
// padding zero or blanks of the fixed-width forms.
QString rutShown(const QString& rut);
// The key form of a RUT, as the entry windows store it wherever a RUT is a key: its letters and
// digits upper-cased, and when that is a RUT (digits, then a digit or "K") the number zero-padded to
// eight digits ("9.876.543-3" and "98765433" give "098765433"; a longer number keeps its digits).
// Anything else (a generated key "R0000001", "XXXXXXXXX", a blank) comes back as its letters and
// digits only.
QString rutKey(const QString& rut);
// The forms a key of this RUT may be stored in: its key form first, then the forms imports of
// before stored, the number without one, two... of its leading zeros ("98765433" for "098765433").
// Anything that is no RUT has its key form only.
QStringList rutStoredForms(const QString& rut);
// A stored key as the prints and the grids show it: its characters laid from the right into the
// pattern NN.NNN.NNN-D ("098765433" gives "09.876.543-3"); places a short key leaves empty are left
// out ("98765433" gives "9.876.543-3"), and characters past the pattern's nine join the first group.
// An empty or blank key gives an empty text.
QString rutPrinted(const QString& stored);
// rutPrinted as an SQL expression over the text column (or expression) `column`, for the
// statements that build the print tables; Null stays Null.
QString rutPrintedSql(const QString& column);
} // namespace vt
