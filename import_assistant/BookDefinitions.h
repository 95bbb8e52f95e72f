#pragma once
// The books the assistant imports, as the engine's definitions database holds them: kind code,
// title, folder under the taxpayer's IMPORT folder and the fields of the one record type, each
// with its column name, display name, user name, mandatory mark and value kind.

#include <QString>
#include <QStringList>

#include <vector>

namespace vt::ia {

struct BookField {
    QString cNombre;     // column of the record table
    QString cNomDisplay; // caption of the results grid
    QString cNomUser;    // name shown in the field lists
    QString cObliga;     // "O" mandatory, "N" optional
    QString cTipo;       // "T" text, "E" whole number, "N" number, "D" date, "L" s/n flag
};

struct BookDefinition {
    int lId = 0;      // book kind code
    QString cNombre;  // title
    QString cCarpeta; // folder name of its templates and canonical databases
    std::vector<BookField> campos;
};

// In the order of the book list (the order of the sample workbooks): 10, 11, 12, 9, 16, 13, 15, 14.
const std::vector<BookDefinition>& bookDefinitions();

// The title of a book kind code; empty for a code without one.
QString bookTitle(int kind);

// The "Proceso :" text of a template's book identifier, after a blank: the certificate kinds 1 to
// 5, the title of a book of the book list, else "No Reconocido".
QString procesoDePlantilla(int lIdDoc);

} // namespace vt::ia
