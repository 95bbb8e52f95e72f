#pragma once
// The country's catalogues in the administration database: the regions (the list up to 2018 and
// the list from 2019), the communes and the tax authority's activity codes of every tax year the
// program works, laid out from the public lists built into the program (admin/data/catalogues,
// with their sources), and the taxpayer types of both type catalogues. A new installation gets them
// whole; one laid out before gets only what it lacks: a row already there keeps its id and its
// text, so no taxpayer's commune, activity or type moves.

#include <QList>
#include <QString>

#include <cstdint>

namespace vt::db {
class Database;
struct Error;
} // namespace vt::db

namespace vt::admin {

// The tax years the catalogues cover: the taxpayer window offers periods from 2010 on.
inline constexpr int16_t kFirstCatalogueYear = 2010;
// The last year whose communes keep Ñuble's in Biobío (the region began in September 2018), and
// whose regions are those of the list up to 2018.
inline constexpr int16_t kLastYearBeforeNuble = 2018;
// The first year of the activity codes based on CIIU4.CL; the years before use the older list.
inline constexpr int16_t kFirstYearOfCiiu4 = 2018;

struct CatalogueRegion {
    int number = 0;      // the region's official number (13 the Metropolitan, 16 Ñuble)
    QString name;        // official name
    int order = 0;       // north-south position in the list from 2019
    int orderBefore = 0; // north-south position in the list of 2007 to 2018; 0: not in it
};
struct CatalogueCommune {
    QString code;   // official territorial code of 2018, five digits
    int region = 0; // region number
    QString name;   // official name
};
struct CatalogueActivity {
    QString code; // six digits
    QString description;
};

// The built-in lists, read once.
const QList<CatalogueRegion>& catalogueRegions();
const QList<CatalogueCommune>& catalogueCommunes();
// The activity list in force in a year.
const QList<CatalogueActivity>& catalogueActivities(int16_t anio);

// The key a region gets in a new installation: its number, except that Maule (7) and Biobío (8)
// trade places, since the start-up fix-up names region 8 "7 Maule".
int32_t preferredRegionId(int number);
// The stored name of a region: "7 Maule".
QString storedRegionName(const CatalogueRegion& r);
// The stored name of a commune, the form the import's commune matching looks for: upper case,
// accents dropped, Ñ kept; Santiago (13101) is "SANTIAGO CENTRO" and Concón (05103) "CON - CON".
QString storedCommuneName(const QString& code, const QString& official);
// A commune of a year as its list gives it: Ñuble's communes before 2019 are in Biobío with
// their earlier codes.
CatalogueCommune communeOfYear(const CatalogueCommune& c, int16_t anio);

// Whether a table of the administration database holds one of the catalogues: rows that only the
// layout above adds (the installer, or a taxpayer's new commune or activity in the console).
bool isCatalogueTable(const QString& table);

// Whether every year up to lastYear has its catalogue rows: a few counts, no change.
bool cataloguesComplete(db::Database& database, int16_t lastYear, db::Error& err);
// Adds what is missing up to lastYear, in one transaction; rows already there (by code, or by
// name where a commune was typed without a code) are left as they are, apart from the order of
// a region the list names.
bool layOutCatalogues(db::Database& database, int16_t lastYear, db::Error& err);

} // namespace vt::admin
