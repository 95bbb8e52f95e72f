#pragma once
// The counterpart RUTs a books database stores as keys (persons register and documents), brought to
// the nine-character key form the entry windows store: imports of before stored a RUT below
// 10.000.000 without its leading zero ("98765433" for "098765433").

#include <QString>
#include <QVariantList>

namespace vt::db {
class Database;
struct Error;
} // namespace vt::db

namespace vt::books {

// Rewrites, in one transaction, every stored key that is a valid RUT in another form than its key
// form (vt::rutKey): in the documents always; in mPersonas by renaming the person when the key
// form is not there yet. A person stored in both forms is not merged: the document rows go to the
// key form's person, which takes the roles of the other (roles only add), and the other row stays
// as it is. False, with err, when a statement fails: nothing is changed then.
bool normalizeRutKeys(vt::db::Database& db, vt::db::Error& err);

// normalizeRutKeys once per file and process (an earlier year's database is opened at every
// look-up); a failure is recorded as the books layer's last error, told (rutKeysNotRewritten) and
// tried again next time.
void normalizeRutKeysOnce(vt::db::Database& db);

// A rewrite of db's keys that failed with err: one box naming the file, once per file and process
// (it is tried again at every opening of the file). The look-ups below find its short keys meanwhile.
void rutKeysNotRewritten(vt::db::Database& db, const vt::db::Error& err);

// The condition on a RUT column that matches every form its key may be stored in ("column = ?" or
// "column IN (?, ...)"), and the values it takes (the RUT as given, then the other forms of
// vt::rutStoredForms): a short key that the rewrite did not reach, its file held or not writable,
// is the key form's person or document. While no file's rewrite has failed in this process, every
// stored key is in the key form and the RUT as given is the only value. The count form gives the
// condition for that many values.
QString rutFormsIn(const QString& column, const QString& rut);
QString rutFormsIn(const QString& column, qsizetype count);
QVariantList rutFormsValues(const QString& rut);
// " ORDER BY length(column) DESC" when rut has other forms than itself, so that the key form's row
// comes first; empty otherwise.
QString rutFormsKeyFirst(const QString& column, const QString& rut);
// The key form of a stored key as an SQL expression over the text column `column`: a plain RUT of
// fewer than nine characters padded with zeros, anything else as stored (for statements that
// compare two files' keys).
QString rutKeySql(const QString& column);

} // namespace vt::books
