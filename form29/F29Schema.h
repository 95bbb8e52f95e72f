#pragma once
// The yearly Form 29 database: the template of the NEW folder built by code, the other
// templates delivered with it (the month-close DBF table and the PPM work database), the copy
// into the taxpayer folder, the table-ensuring steps of a period opening and the opening of
// the period's Form 29 data.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <utility>
#include <vector>

namespace vt::db {
class Database;
struct Error;
} // namespace vt::db

void AseguraTablaL36COD544();
void AseguraTablaCOD156();

namespace vt::f29 {

// Template file names in the NEW folder.
QString newFolderPath();   // <program folder>/../NEW/
QString f29TemplateName(); // gPrefijoBDF29 + ".mdb"

// Builds a new template Form 29 database at path (fails when the file exists): the twelve month
// records, detail, PPM and purchase-summary tables with the indexes DETA1 to DETA168.
bool createF29Template(const QString& path, vt::db::Error& err);
// The PPM work database PPM_MIN.MDB with its table TASVARPPM.
bool createPpmMinTemplate(const QString& path, vt::db::Error& err);
// The month-close table TolCier.dbf with its index TolCi_01.idx (on ANIO+MES) in a template folder:
// whole when both are there and the table is one.
bool monthCloseTemplateWhole(const QString& folder);
// Makes both under temporary names and puts them in place, replacing what was there; a kill leaves
// at most the index without its table, which monthCloseTemplateWhole refuses. False when either could
// not be made.
bool makeMonthCloseTemplate(const QString& folder);
// The taxpayer folder's month-close table and its index, each copied from the NEW folder's template
// whenever it is missing (the template made first when it is not whole); an existing file is never
// replaced. False when the template could not be made or a copy failed.
bool ensureMonthCloseFiles(const QString& folder);
// The month table FORM29_mm of the older generation's yearly databases, in db.
bool createOldForm29Table(vt::db::Database& db, int mes, vt::db::Error& err);
// The month work tables of a month that the recalculation reads: "CREATE TABLE" statements of
// VTADATA_mm (CONCEPTO and the 32 amounts of the four activity classes) and of the older layout's
// SINPPM_mm, TOLMAR_mm (44 line columns, then the 20 class counts and amounts) and AJUSTES_mm,
// keyed by table name.
std::vector<std::pair<QString, QString>> monthWorkTables(int mes);
// The 32 amounts of a VTADATA_mm row (counts, nets and VAT by group, then class), in table order.
const QStringList& salesConceptColumns();
// Creates the month work tables missing from db for the twelve months; false with err when one
// cannot be created (those created before it stay).
bool ensureMonthWorkTables(vt::db::Database& db, vt::db::Error& err);
// The columns of the month table in creation order, with their Jet types.
QStringList f29MonthColumns();
// Index name number of a detail table's index: (table 1..9, column "COR"/"TIPO"/"RUT", month).
int detailIndexNumber(int tabla, const QString& columna, int mes);

// The taxpayer opening's copies: the month-close table and the Form 29 database of the working
// year when the folder has no such database, and PPM_MIN.MDB when missing. An existing file is
// never replaced. Missing templates are built first. False when a copy failed.
bool copyTaxpayerTemplates(int anio);
// The Form 29 database of a year from the NEW folder's template when the taxpayer folder has none;
// an existing one is kept. A template missing or not whole (no tables, a journal beside it) is built
// again under a temporary name and renamed into place first; it is never copied as it is. False
// when the template could not be built or the copy failed.
bool ensureF29DatabaseFile(int anio);

// The Form 29 part of a period opening: opens the year's database under gAliasF29, runs the
// table-ensuring steps, opens gRsF29 (adding the blank record when the month has none) and
// opens PPM_MIN.MDB under "PPMMIN". False with err when the database or the month record
// cannot be opened, or the month's rows of codes 751-754 cannot be made sure of.
bool openF29Period(vt::db::Error& err);
// The table-ensuring steps alone, in their order, for the working period; the bool form false with
// err when the month's rows of codes 751-754 could not be made sure of (the other steps still run).
void ensureF29Tables();
bool ensureF29Tables(vt::db::Error& codigos);

} // namespace vt::f29
