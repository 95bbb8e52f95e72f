#pragma once
// Private-profile (INI) files with the semantics of the Windows profile functions, which
// the peer programs reading the same files rely on.
//
// Files: Windows-1252 text with CRLF line ends ("[Section]" lines, then "key=value" lines;
// lines starting with ";" are comments). Paths may use "\" or "/"; an existing file is found
// without regard to letter case (vt::fs::findFile). A bare file name without any folder lies
// in the Windows folder (vt::folders::windowsFolder()), as the profile functions take it.
//
// Reading: section and key names compare without regard to case and without surrounding
// blanks; the first matching section and the first matching key in it win. The value is
// trimmed of blanks and tabs, then of one pair of matching surrounding quotes ("..." or
// '...'). A missing file, section or key gives the default; a key present with an empty
// value gives the empty text, not the default.
//
// Writing: an existing key's value is replaced in place, a missing key is added at the end of
// its section, a missing section at the end of the file, a missing file is created; every
// other line (comments, other sections, key order, blank lines) stays as it was. The folder
// is never created: writing into a missing folder fails. The file is replaced as a whole
// (written beside it under ".<name>.XXXXXX", locked, then renamed), so a failed write leaves the
// old file intact; such a temporary file that no writer holds any more (its writer was killed)
// is removed at the next write of the file. A write that would leave the file byte for byte as it
// is does not touch it. Section and key names must be spelled in Windows-1252: any other name is
// refused, since it could not be found again.
//
// A file read is kept parsed for the process while its inode, size and times stay those it was
// read with (and were not within the file system's clock step of the reading); any change by
// another process or by our own write is read anew.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

namespace vt::ini {

// The value of key in section, or defaultValue when the file, section or key is missing.
// bufferSize > 0 stands for the classic caller's buffer of that many characters: the result
// (value or default) is cut to bufferSize - 1 characters. 0 means no limit.
QString readString(const QString& file, const QString& section, const QString& key,
                   const QString& defaultValue = QString(), int bufferSize = 0);

// The leading whole number of the value ("12abc" gives 12, "-3" gives -3, "abc" gives 0);
// defaultValue when the key is missing or its value is empty.
int readInt(const QString& file, const QString& section, const QString& key, int defaultValue = 0);

// True when the file has the key in the section (whatever its value).
bool hasKey(const QString& file, const QString& section, const QString& key);

// Writes key=value in section. A null value (std::nullopt) deletes the key. The result is
// non-zero when the file was written (or nothing needed deleting), 0 when the write failed:
// missing folder, no permission, an empty section or key name, a name outside Windows-1252.
int writeString(const QString& file, const QString& section, const QString& key, const std::optional<QString>& value);

// writeString with a text; a null QVariant deletes the key, any other value is written as its
// text (QVariant::toString()).
int writeValue(const QString& file, const QString& section, const QString& key, const QVariant& value);

// Deletes a key; non-zero on success (also when there was nothing to delete).
int deleteKey(const QString& file, const QString& section, const QString& key);

// Deletes a whole section with its keys; non-zero on success (also when it was absent).
int deleteSection(const QString& file, const QString& section);

// Section names in file order (as spelled in the file); empty for a missing file.
QStringList sectionNames(const QString& file);

// Key names of a section in file order (as spelled in the file), without comment lines.
QStringList keyNames(const QString& file, const QString& section);

// Every key and its value (trimmed and unquoted as readString does) of a section, in file order.
std::vector<std::pair<QString, QString>> readSection(const QString& file, const QString& section);

// Writes several keys of one section in one file write, with the same result, byte for byte, as
// writeString for each in turn: other keys, sections and lines stay. Non-zero on success; 0 when
// the file cannot be written or a name is empty (then nothing is written).
int writeKeys(const QString& file, const QString& section, const std::vector<std::pair<QString, QString>>& entries);

// Replaces a whole section with the given keys and values (the section is created when
// missing); non-zero on success.
int writeSection(const QString& file, const QString& section, const std::vector<std::pair<QString, QString>>& entries);

// The full path a file argument stands for (bare names in the Windows folder, "\" turned to
// "/", an existing file found without regard to case).
QString resolvePath(const QString& file);

} // namespace vt::ini
