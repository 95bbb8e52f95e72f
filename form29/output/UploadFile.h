#pragma once
// The Form 29 upload file FILESEND.TXT of the open taxpayer and working period: the 240-slot code
// table, its filling from the month record and the code-value store, and the writer with the
// hand-over to the tax authority's check (platform/sii).
//
// The file: Windows-1252, no byte-order mark; a header record, then detail records of four
// 20-character fields, every record 81 characters and one line feed.

#include "common/MonthArray.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace vt::output {
// The table the filling writes and the writer reads; a slot of 20 blanks is empty.
vt::IndexedArray<QString, 1, 240>& uploadFields();
// The 15-character value part of an amount field (no "0" before the point, no trailing zeros, a
// fraction rounded to the places left beside the whole part and the point), or nothing when the
// whole part alone needs more than 15 digits.
std::optional<QString> amountDigits(double absoluteValue);
// The nine-character plain RUT of the header and of code 3: eight digits with leading zeros and
// the check digit in capitals ("051266633", "12345678K").
QString plainRutField(const QString& dottedRut);
// A name part as it goes into the file: trimmed, each run of line breaks one blank.
QString nameForFile(const QString& name);
// Full path of FILESEND.TXT in the taxpayer folder.
QString uploadFilePath();
// The taxpayer's eight-character key that names the submission copy: the first eight characters of
// the plain RUT with its number in eight digits ("12345678", "09876543" for 9.876.543-2), the
// name of the taxpayer folder however the dotted RUT was padded.
QString taxpayerKey();
// The period's submission folder ENVIOSII/BVFORM29/<year>/<month> under the installation root,
// spelt as it is on disk once it exists.
QString submissionFolderText();
// Where the upload file is filed for submission when its dialog closes, and stays: the
// submission folder and the taxpayer key in lower case with ".txt".
QString submissionCopyPath();
} // namespace vt::output

// "+" above 0, "-" below, "*" for 0.
QString SignoMonto(double valor);
// Text fields: trimmed code, a blank, the trimmed text; nothing stored when the text is blank.
void AsignaCampoPeriodo(int16_t slot, const QString& codigo, const QString& valor);
void AsignaCampoRut(int16_t slot, const QString& codigo, const QString& valor);
void AsignaCampoMarca(int16_t slot, const QString& codigo, const QString& valor);
// Amount field; a 0 is stored only when forced. False, storing nothing, when the value does not
// fit the field.
bool AsignaCampoMonto(int16_t slot, const QString& codigo, double valor, int16_t forzar);

// Fills the table from the month record and the store. Any failed read or an amount that does not
// fit stops it with its message and False, gEstadoGeneraF29 2.
bool CargaCodigosArchivoF29();
// Writes FILESEND.TXT from the table and hands it to the check; on refusal, or when the names
// cannot be read or the file written, the file is gone, a message says why and
// gEstadoGeneraF29 is 2. True when the file stands accepted.
bool GeneraArchivoF29();
