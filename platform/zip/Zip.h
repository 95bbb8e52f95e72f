#pragma once
// Zip archives: a folder packed into an archive and an archive unpacked into a folder, with an
// optional password (traditional PKWARE encryption, which the peer programs read).
//
// Both return 0 on success, as the classic archive library's split and join did; any other
// value is one of the Result codes below. Unpacking checks every entry name before it writes
// anything: a name that is absolute or climbs out of the target folder ("../x", "/etc/x",
// "C:\x", "a/../../x") refuses the whole archive.

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace vt::zip {

enum Result : int {
    Ok = 0,
    SourceMissing = 1, // the folder to pack or the archive to unpack does not exist
    OpenFailed = 2,    // the archive cannot be opened or created
    WriteFailed = 3,   // a file could not be added, or the archive not written
    ReadFailed = 4,    // an entry could not be read, or a file not written
    BadPassword = 5,   // the password is missing or wrong
    UnsafeEntry = 6,   // an entry name leaves the target folder
    TooLarge = 7,      // the archive passes the unpacking limits
    Refused = 8,       // this copy may no longer write under the installation (describe: why)
};

// Limits of an unpacking, far above any real package; an archive whose directory passes them
// is refused before anything is written, and one whose data turns out larger than its
// directory says is stopped when it passes them.
struct Limits {
    qint64 maxTotalBytes = qint64(1) << 30; // all entries together, unpacked
    qint64 maxEntryBytes = qint64(512) << 20;
    qint64 maxEntries = 20000;
};

// Packs every file of folder (with its subfolders) into archivePath, replacing an existing
// archive. Entry names are relative to folder, with "/" separators. An empty password stores
// the entries unencrypted.
int packFolder(const QString& folder, const QString& archivePath, const QString& password = QString());

// Unpacks archivePath into folder (created when missing), replacing files of the same name.
// All or nothing: the entries are unpacked beside the folder and moved into it only after every
// one was read and its checksum matched; on any failure the folder is left as it was. Damaged
// data is ReadFailed; BadPassword only when the password is missing or wrong. The staging folder
// a killed unpacking left beside the folder is dealt with by the next unpacking into it: finished
// when it held a whole new state, removed with its decrypted files otherwise.
int unpackArchive(const QString& archivePath, const QString& folder, const QString& password = QString(),
                  const Limits& limits = {});

// Packs the given files into archivePath under their bare file names, replacing an existing
// archive; nothing is written when a file cannot be read. An empty password stores the entries
// unencrypted.
int packFiles(const QStringList& files, const QString& archivePath, const QString& password = QString());

// The number of entries of an archive into count; OpenFailed when the file is not a readable zip
// archive.
int entryCount(const QString& archivePath, qint64& count);

// True when the archive can be read and every file entry in it is stored encrypted: what a
// package packed with its password is. Folder entries hold no data and are not looked at.
bool everyFileEncrypted(const QString& archivePath);

// A short Spanish description of a result code, for messages.
QString describe(int result);

// True when an entry name stays inside the folder it is unpacked into.
bool isSafeEntryName(const QString& name);

} // namespace vt::zip
