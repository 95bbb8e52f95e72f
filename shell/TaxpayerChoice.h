#pragma once
// The rules of the taxpayer, year and month choice: the folder name of a listed row, the periods
// the program refuses or asks about, and the last choice of each taxpayer kept in the shared
// annex table AnxNCon of PAR.

#include <QString>
#include <cstdint>

namespace vt::shell {

// Columns 31 to 42 of a detail-list row (the dotted RUT as listed).
QString rutOfRow(const QString& fila);
// The taxpayer's folder: the first eight characters of the row's RUT without dots and dash.
QString folderNameOfRow(const QString& fila);

enum class PeriodCheck {
    Accepted,
    Before2004, // before September 2004: declared with the earlier product
    Ask2017,    // August to December 2017: the user must confirm
};
PeriodCheck periodCheck(int mes, int anio);

// The last choice stored for a taxpayer.
struct AnnexChoice {
    bool found = false;
    int monthIndex = 0; // INT1, 0 to 11
    int year = 0;       // INT7
};
// Reads (and, for a row not yet moved, moves INT2 into INT7); false when the table could not
// be opened.
bool readAnnexChoice(const QString& carpeta, AnnexChoice& choice);
// Records the choice, adding the taxpayer's row when missing; false when the table could not
// be opened.
bool writeAnnexChoice(const QString& carpeta, int monthIndex, const QString& yearText);
// The message of an annex table that cannot be opened.
QString annexInUseText();

} // namespace vt::shell
