#pragma once
// The import assistant's databases, built by code: the template and registry database
// (TolmarVIRUD21.MDB), the engine's definitions (TolmarGPLTP21.MDB: error texts and book
// definitions), the wizard's conversion tables (TolmarPAWZ21.MDB), the taxpayer's hand-over
// database (IMPNOL21.MDB, copied from NEW) and the empty canonical database (CanClean_97.mdb).
// Each builder makes a new file and fills it in one transaction; none writes over a file.

#include <QString>
#include <QStringList>

#include <functional>

namespace vt::ia {

inline constexpr const char* kTemplatesFile = "TolmarVIRUD21.MDB";   // alias "IPLD"
inline constexpr const char* kDefinitionsFile = "TolmarGPLTP21.MDB"; // alias "IPLP"
inline constexpr const char* kParametersFile = "TolmarPAWZ21.MDB";   // alias "PARAM"
inline constexpr const char* kHandOverFile = "IMPNOL21.MDB";         // alias "IMPORT"
inline constexpr const char* kCleanCanonicalFile = "CanClean_97.mdb";

// Number of character-filter columns of tblPlts (one per character code).
inline constexpr int kFilterCodes = 256;
// The column of tblPlts holding the replacement of a character code ("cFiltro000"...).
QString filterColumn(int code);

// Each builds a new database at path; false (and err filled) when the file exists or any
// statement fails, in which case no file is left behind.
bool createTemplatesDatabase(const QString& path, QString& err);
bool createDefinitionsDatabase(const QString& path, QString& err);
bool createParametersDatabase(const QString& path, QString& err);
bool createHandOverDatabase(const QString& path, QString& err);
bool createCleanCanonicalDatabase(const QString& path, QString& err);

struct StoresReport {
    bool ok = true;
    QStringList created; // relative to the root
    QString error;
};

// Builds the missing file root/relative with make, under a temporary name renamed into place when
// complete (its folder made where needed), and lists it in report as created; false with report's
// error when it could not be made.
bool buildMissingFile(const QString& root, const QString& relative,
                      const std::function<bool(const QString& path, QString& message)>& make, StoresReport& report);

// Lays the five stores out under an installation root (PAR, and NEW for the hand-over template),
// building each one that is missing under a temporary name renamed into place when complete.
// A second run finds them and changes nothing but the definitions of an earlier release: their
// missing error texts and the books' mandatory marks and field kinds are brought up to this one's.
StoresReport layOutImportStores(const QString& root);

} // namespace vt::ia
